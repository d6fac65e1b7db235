// Whole-design renders through the layer stack, beside QPainter drawing
// the same shapes straight into one picture in the same run.
//
// The business card is 1050 x 600 dots with 100 rectangles and ellipses
// over three layers (100 %, 70 % and 50 % opaque), rendered at 100 %, 50 %
// and 200 %; the letter page is 5100 x 6600 dots (8.5 x 11 inches at
// 600 dpi) with the same shapes spread over it, rendered at its smallest
// zoom. "redraw" renders every layer's picture anew and composes them (the
// full redraw after opening a document); "compose" composes the pictures as
// they are (a zoom change); "QPainter" draws the shapes at the zoom with
// each layer's opacity. The letter page also goes through a document
// window, as the editor redraws it: "window-redraw" is redisplayCanvas with
// every layer drawn anew, "window-compose" the same with the pictures as
// they are, and "layer-pictures" the three layers' pictures drawn anew
// alone, without composing. Figures are milliseconds an iteration.

#include "common/modColor.h"
#include "document/geometry/clsBoundingBox.h"
#include "document/clsDocument.h"
#include "document/objects/clsEllipse.h"
#include "document/objects/clsRectangle.h"
#include "document/objects/documentobjects.h"
#include "editor/documentcanvas.h"
#include "editor/frmVLDoc.h"
#include "editor/modDocumentManagement.h"
#include "platform/picturebox.h"
#include "platform/vlmimg.h"

#include <QApplication>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <random>
#include <vector>

namespace {

constexpr int ShapeCount = 100;
const uint8_t Opacities[3] = {100, 70, 50}; // top to bottom

struct Shape {
    bool ellipse;
    QRect box;
    vlm::Color fill;
    vlm::Color pen;
    int layer; // 1 top to 3 bottom
};

// The same 100 shapes for every design, placed over its size.
std::vector<Shape> shapes(int width, int height)
{
    std::mt19937 random(7);
    std::vector<Shape> out;
    for (int i = 0; i < ShapeCount; ++i) {
        const int w = std::uniform_int_distribution<int>(width / 20, width / 4)(random);
        const int h = std::uniform_int_distribution<int>(height / 20, height / 4)(random);
        const int x = std::uniform_int_distribution<int>(0, width - w)(random);
        const int y = std::uniform_int_distribution<int>(0, height - h)(random);
        const auto channel = [&] { return std::uniform_int_distribution<int>(0, 255)(random); };
        out.push_back({i % 2 == 1, QRect(x, y, w, h),
                       modColor::getNonTransparentColor(vlm::rgb(channel(), channel(), channel())),
                       modColor::getNonTransparentColor(vlm::rgb(channel(), channel(), channel())),
                       1 + i % 3});
    }
    return out;
}

std::unique_ptr<clsDocument> document(int width, int height, int dpi)
{
    auto doc = std::make_unique<clsDocument>();
    clsPageSettings page;
    page.setDocumentDimensions(0, width, height, dpi);
    doc->assignPageSettings(&page);
    clsCollLayers &layers = doc->getDocumentLayers();
    for (int i = 3; i >= 1; --i) {
        auto layer = std::make_shared<clsLayer>();
        layer->setOpacity(Opacities[i - 1]);
        layers.addLayer(layer);
    }
    for (const Shape &s : shapes(width, height)) {
        std::shared_ptr<vlm::BoxShape> data;
        if (s.ellipse)
            data = std::make_shared<clsEllipse>();
        else
            data = std::make_shared<clsRectangle>();
        data->setLeft(s.box.x());
        data->setTop(s.box.y());
        data->setWidth(s.box.width());
        data->setHeight(s.box.height());
        data->getShapeProperties().setFillStyle(0);
        data->getShapeProperties().setFillColor(s.fill);
        data->getShapeProperties().getLineProperties().setLineColor(s.pen);
        data->getShapeProperties().getLineProperties().setLineWidth(2);
        auto object = std::make_shared<clsObject>();
        object->setObjectData(s.ellipse ? ObjectType::Ellipse : ObjectType::Rectangle, data.get());
        layers.getLayerItem(s.layer)->addObjectToLayer(1, object);
    }
    return doc;
}

// The letter page's smallest zoom, as the zoom list offers it.
int smallestZoom(const clsDocument &doc)
{
    return doc.getPageSettings().getZoomLevels().value(0, 100);
}

void render(benchmark::State &state, int width, int height, int dpi, int zoom, int32_t flag)
{
    const std::unique_ptr<clsDocument> doc = document(width, height, dpi);
    doc->setZoomValue(zoom > 0 ? zoom : smallestZoom(*doc));
    vlm::PictureBox canvas;
    if (!doc->generateCanvasPicture(canvas, false, false, RenderFlag::AllLayers)) {
        state.SkipWithError("the render failed");
        return;
    }
    for (auto _ : state) {
        const bool done = doc->generateCanvasPicture(canvas, false, false, flag);
        benchmark::DoNotOptimize(done);
    }
    state.counters["zoom %"] = doc->getZoomValue();
}

void painter(benchmark::State &state, int width, int height, int dpi, int zoom)
{
    const std::unique_ptr<clsDocument> doc = document(width, height, dpi);
    doc->setZoomValue(zoom > 0 ? zoom : smallestZoom(*doc));
    const double scale = doc->documentToScreen(1);
    const std::vector<Shape> all = shapes(width, height);
    QImage canvas(int(width * scale), int(height * scale), QImage::Format_RGB32);
    for (auto _ : state) {
        canvas.fill(Qt::white);
        QPainter p(&canvas);
        p.scale(scale, scale);
        for (int layer = 3; layer >= 1; --layer) {
            p.setOpacity(Opacities[layer - 1] / 100.0);
            for (auto it = all.rbegin(); it != all.rend(); ++it) {
                if (it->layer != layer)
                    continue;
                p.setPen(QPen(vlm::toQColor(it->pen), 2));
                p.setBrush(vlm::toQColor(it->fill));
                if (it->ellipse)
                    p.drawEllipse(it->box);
                else
                    p.drawRect(it->box);
            }
        }
        p.end();
        benchmark::DoNotOptimize(canvas.constBits());
    }
    state.counters["zoom %"] = doc->getZoomValue();
}

// The letter page in a document window, its canvas at the smallest zoom:
// made by the first window benchmark's set-up, outside the timing, and kept.
constexpr int LetterWidth = 5100, LetterHeight = 6600, LetterDpi = 600;
frmVLDoc *letterWindow = nullptr;

void openLetterWindow(const benchmark::State &)
{
    if (letterWindow)
        return;
    const std::unique_ptr<clsDocument> doc = document(LetterWidth, LetterHeight, LetterDpi);
    clsPageSettings settings;
    settings.assignObject(doc->getPageSettings());
    letterWindow = modDocumentManagement::createNewDocumentWindow(settings);
    if (!letterWindow)
        return;
    letterWindow->assignPageSettings(&settings);
    letterWindow->getDocLayers().assignObject(doc->getDocumentLayers());
    letterWindow->redisplayCanvas(smallestZoom(*doc), true, RenderFlag::AllLayers);
}

void windowRedraw(benchmark::State &state, int32_t flag)
{
    if (!letterWindow) {
        state.SkipWithError("no document window");
        return;
    }
    const int32_t zoom = letterWindow->getDocumentData()->getZoomValue();
    for (auto _ : state) {
        letterWindow->redisplayCanvas(zoom, true, flag);
        benchmark::DoNotOptimize(letterWindow->picDoc()->box().image().constBits());
    }
    state.counters["zoom %"] = zoom;
}

void layerPictures(benchmark::State &state)
{
    if (!letterWindow) {
        state.SkipWithError("no document window");
        return;
    }
    clsCollLayers &layers = letterWindow->getDocLayers();
    for (auto _ : state) {
        for (int32_t i = 1; i <= layers.getNumberOfLayers(); ++i)
            layers.getLayerItem(i)->recreatePicture(letterWindow->getPageSettings());
        benchmark::DoNotOptimize(layers.getLayerItem(1)->getLayerPicture().constBits());
    }
}

void registerAll()
{
    struct Design {
        const char *name;
        int width, height, dpi;
        std::vector<int> zooms; // 0: the smallest
    };
    const Design designs[] = {{"card", 1050, 600, 300, {100, 50, 200}},
                              {"letter600dpi", LetterWidth, LetterHeight, LetterDpi, {0}}};
    for (const Design &d : designs) {
        for (int zoom : d.zooms) {
            const std::string at =
                std::string(d.name) + "/" + (zoom ? std::to_string(zoom) + "%" : "smallest");
            benchmark::RegisterBenchmark(("redraw/" + at).c_str(), render, d.width, d.height, d.dpi, zoom,
                                         RenderFlag::AllLayers)
                ->Unit(benchmark::kMillisecond);
            benchmark::RegisterBenchmark(("compose/" + at).c_str(), render, d.width, d.height, d.dpi, zoom,
                                         RenderFlag::AsTheyAre)
                ->Unit(benchmark::kMillisecond);
            benchmark::RegisterBenchmark(("QPainter/" + at).c_str(), painter, d.width, d.height, d.dpi, zoom)
                ->Unit(benchmark::kMillisecond);
        }
    }
    benchmark::RegisterBenchmark("window-redraw/letter600dpi/smallest", windowRedraw, RenderFlag::AllLayers)
        ->Setup(openLetterWindow)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("window-compose/letter600dpi/smallest", windowRedraw, RenderFlag::AsTheyAre)
        ->Setup(openLetterWindow)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("layer-pictures/letter600dpi", layerPictures)
        ->Setup(openLetterWindow)
        ->Unit(benchmark::kMillisecond);
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    modColor::initializeTransparentColors();
    vlm::registerDocumentObjects();
    // The blits beside the benchmark.
    const QString library = vlm::ImageLibrary::libraryPath();
    if (!vlm::ImageLibrary::load(library)) {
        std::fprintf(stderr, "cannot load %s\n", qPrintable(library));
        return 1;
    }
    registerAll();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    delete letterWindow;
    benchmark::Shutdown();
    return 0;
}
