// Moving a selection one step with an arrow key (the key's press and its
// release, and the painting that follows) in a real main window at 100 %,
// right and left by turns:
// N rectangles of 8 x 8 dots, 12 dots apart in rows on a card of 3000 x
// 2000 dots, all selected. nudgeSelection/objects:N for N = 1,000, 4,000,
// 10,000 and 16,000: a move costs in proportion to what it moves. Figures are
// milliseconds an iteration.

#include "bench/mainprogram.h"
#include "document/layers/clsCollObj.h"
#include "document/layers/clsLayer.h"
#include "document/objects/clsObject.h"
#include "document/objects/objectfactory.h"
#include "document/objects/objecttype.h"
#include "editor/documentcanvas.h"
#include "editor/modDrag.h"
#include "editor/modSelection.h"

#include <QKeyEvent>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int CardWidth = 3000;
constexpr int CardHeight = 2000;
constexpr int Pitch = 12;
constexpr int Side = 8;
constexpr int PerRow = CardWidth / Pitch - 1;

std::unique_ptr<vlm::bench::MainProgram> program;

// A new card window of the rectangles, all selected.
frmVLDoc *cardOf(int count)
{
    if (!program) {
        vlm::registerSelectionTool();
        program = std::make_unique<vlm::bench::MainProgram>();
    }
    clsPageSettings settings;
    settings.setDocumentType(DocumentType::BusinessCard);
    settings.setDocumentDimensions(0, CardWidth, CardHeight, 300);
    frmVLDoc *window = program->open(settings);
    clsCollObj &objects = *window->getDocLayers().getCurrentLayer()->getObjects();
    for (int i = 0; i < count; ++i) {
        auto object = std::make_shared<clsObject>();
        object->setObjectData(ObjectType::Rectangle, vlm::ObjectFactory::create(ObjectType::Rectangle).get());
        object->reshapeObject(Pitch * (1 + i % PerRow), Pitch * (1 + i / PerRow), Side, Side);
        object->setObjectName(QStringLiteral("box%1").arg(i));
        objects.addObject(object);
    }
    window->redisplayCanvas(100, true, RenderFlag::AllLayers);
    modSelection::selectAll(window);
    QApplication::processEvents();
    return window;
}

void send(frmVLDoc &window, QEvent::Type type, Qt::Key key)
{
    QKeyEvent event(type, key, Qt::NoModifier);
    QApplication::sendEvent(window.picDoc(), &event);
}

void nudgeSelection(benchmark::State &state)
{
    const int count = int(state.range(0));
    frmVLDoc *window = cardOf(count);
    const clsCollObj &objects = *window->getDocLayers().getCurrentLayer()->getObjects();
    const int32_t before = objects.getObjectItem(1)->getBoundingBox()->getX();
    // Right and left by turns, so that the selection stays clear of the
    // card's edges.
    bool right = true;
    for (auto _ : state) {
        const Qt::Key key = right ? Qt::Key_Right : Qt::Key_Left;
        send(*window, QEvent::KeyPress, key);
        send(*window, QEvent::KeyRelease, key);
        QApplication::processEvents();
        right = !right;
    }
    if (objects.getSelection()->getNumberOfObjects() != count
        || objects.getObjectItem(1)->getBoundingBox()->getX() != before + (right ? 0 : 1))
        state.SkipWithError("the selection did not move one dot a step");
    delete window;
}

} // namespace

BENCHMARK(nudgeSelection)
    ->ArgName("objects")
    ->Arg(1000)
    ->Arg(4000)
    ->Arg(10000)
    ->Arg(16000)
    ->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    return vlm::bench::runBenchmarks(argc, argv, [] { program.reset(); });
}
