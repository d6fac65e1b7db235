// The paint tools on an envelope's paint layer with the layer preview open,
// in a real main window at 100 % (canvas pixels are document dots): at 300
// dpi (2850 x 1236 dots) and at 600 dpi (5700 x 2472 dots), a brush stroke
// of 200 points across the envelope (press, moves, release) and a bucket
// fill of the whole empty layer, beside QImage::fill of the same area and
// QPainter drawing the same polyline into a plain picture, in the same
// run; and the undo of such a stroke and of such a fill (the stroke or
// fill itself untimed). Figures are milliseconds an iteration.

#include "bench/mainprogram.h"
#include "common/clsPreferences.h"
#include "common/modConversion.h"
#include "document/clsPageSettings.h"
#include "editor/frmVLDoc.h"
#include "editor/modToolboxImageControl.h"
#include "editor/painttools.h"
#include "editor/toolpalette.h"
#include "shell/actionregistry.h"
#include "shell/frmLayerPicture.h"

#include <QAction>
#include <QApplication>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <vector>

namespace {

constexpr int Width300 = 2850;
constexpr int Height300 = 1236;
constexpr int StrokePoints = 200;
constexpr int BrushSize = 4;

// One main window with one envelope window per dpi open on a paint layer
// and the layer preview open.
struct Program : vlm::bench::MainProgram {
    Program()
    {
        vlm::registerPaintTools();
        getApplicationPreferences().setBrushSize(BrushSize);
    }

    // An envelope of the dpi (scale 1 or 2 of the 300-dpi size) on a new
    // paint layer, active, with the preview open over it.
    frmVLDoc *envelope(int scale)
    {
        clsPageSettings settings;
        settings.setDocumentType(DocumentType::Envelope);
        settings.setDocumentDimensions(modConversion::Pixels, Width300 * scale, Height300 * scale,
                                       300 * scale);
        frmVLDoc *doc = open(settings);
        main->actionRegistry().button(vlm::Toolbar::ToolMode, QStringLiteral("PAINT MODE"))->trigger();
        if (!frmLayerPicture::instance())
            main->actionRegistry().action(QStringLiteral("LayerPreview"))->trigger();
        QApplication::processEvents();
        return doc;
    }
};

std::unique_ptr<Program> program;
frmVLDoc *window = nullptr;
int windowScale = 0;

// The envelope of the dpi, the only window open: the one of the other dpi
// closes first.
frmVLDoc *envelopeWindow(int scale)
{
    if (windowScale != scale) {
        delete window;
        if (!program)
            program = std::make_unique<Program>();
        window = program->envelope(scale);
        windowScale = scale;
    }
    return window;
}

// The stroke: 200 points zigzagging across the envelope.
std::vector<QPoint> strokePoints(int scale)
{
    std::vector<QPoint> points;
    const int width = Width300 * scale;
    const int height = Height300 * scale;
    for (int i = 0; i < StrokePoints; ++i)
        points.emplace_back(20 + (width - 40) * i / (StrokePoints - 1), i % 2 ? height / 4 : 3 * height / 4);
    return points;
}

void strokeOnce(frmVLDoc *doc, const std::vector<QPoint> &points)
{
    for (size_t i = 0; i < points.size(); ++i)
        modPaintTools::drawBrush(doc, points[i].x(), points[i].y(),
                                 i == 0                   ? 0
                                 : i + 1 == points.size() ? 2
                                                          : 1);
}

void brush(benchmark::State &state, int scale)
{
    frmVLDoc *doc = envelopeWindow(scale);
    modToolboxImageControl::selectTool(doc, ToolNumber::Brush);
    const std::vector<QPoint> points = strokePoints(scale);
    for (auto _ : state) {
        strokeOnce(doc, points);
        QApplication::processEvents();
    }
    state.counters["preview"] = frmLayerPicture::instance() ? 1 : 0;
}

void brushUndo(benchmark::State &state, int scale)
{
    frmVLDoc *doc = envelopeWindow(scale);
    modToolboxImageControl::selectTool(doc, ToolNumber::Brush);
    const std::vector<QPoint> points = strokePoints(scale);
    for (auto _ : state) {
        state.PauseTiming();
        strokeOnce(doc, points);
        QApplication::processEvents();
        state.ResumeTiming();
        doc->undoLastEdit();
        QApplication::processEvents();
    }
    state.counters["preview"] = frmLayerPicture::instance() ? 1 : 0;
}

// The first fill is of the empty layer; each later one refills the whole
// layer in the other colour, the same region.
void fillOnce(frmVLDoc *doc, bool red)
{
    getApplicationPreferences().setForegroundColor(red ? vlm::rgb(255, 0, 0) : vlm::rgb(0, 0, 255));
    modPaintTools::bucketFill(doc, 10, 10);
}

void bucket(benchmark::State &state, int scale)
{
    frmVLDoc *doc = envelopeWindow(scale);
    modToolboxImageControl::selectTool(doc, ToolNumber::BucketFill);
    bool red = true;
    for (auto _ : state) {
        fillOnce(doc, red);
        red = !red;
        QApplication::processEvents();
    }
    state.counters["preview"] = frmLayerPicture::instance() ? 1 : 0;
}

void bucketUndo(benchmark::State &state, int scale)
{
    frmVLDoc *doc = envelopeWindow(scale);
    modToolboxImageControl::selectTool(doc, ToolNumber::BucketFill);
    bool red = true;
    for (auto _ : state) {
        state.PauseTiming();
        fillOnce(doc, red);
        red = !red;
        QApplication::processEvents();
        state.ResumeTiming();
        doc->undoLastEdit();
        QApplication::processEvents();
    }
    state.counters["preview"] = frmLayerPicture::instance() ? 1 : 0;
}

// The references: filling the envelope's area, and the same polyline with
// a pen of the brush's size into a plain picture of that size.
void fill(benchmark::State &state, int scale)
{
    QImage picture(Width300 * scale, Height300 * scale, QImage::Format_ARGB32);
    picture.fill(Qt::transparent);
    bool red = true;
    for (auto _ : state) {
        picture.fill(red ? Qt::red : Qt::blue);
        red = !red;
        benchmark::DoNotOptimize(picture.constBits());
    }
}

void polyline(benchmark::State &state, int scale)
{
    QImage picture(Width300 * scale, Height300 * scale, QImage::Format_ARGB32);
    picture.fill(Qt::transparent);
    const std::vector<QPoint> points = strokePoints(scale);
    for (auto _ : state) {
        QPainter painter(&picture);
        painter.setPen(QPen(Qt::red, BrushSize, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.drawPolyline(points.data(), int(points.size()));
        painter.end();
        benchmark::DoNotOptimize(picture.constBits());
    }
}

} // namespace

BENCHMARK_CAPTURE(brush, dpi300, 1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(polyline, dpi300, 1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(bucket, dpi300, 1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(fill, dpi300, 1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(brushUndo, dpi300, 1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(bucketUndo, dpi300, 1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(brush, dpi600, 2)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(polyline, dpi600, 2)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(bucket, dpi600, 2)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(fill, dpi600, 2)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(brushUndo, dpi600, 2)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(bucketUndo, dpi600, 2)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    return vlm::bench::runBenchmarks(argc, argv, [] {
        delete window;
        program.reset();
    });
}
