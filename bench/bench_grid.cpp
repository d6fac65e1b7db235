// The canvas's helpers over a letter page (8.5 x 11 inches at 600 dpi, 5100
// x 6600 dots): the dotted grid over the whole canvas and both rulers in
// inches along it, at 100 % (ratio 1) and at the page's smallest zoom
// (reduce ratio 38, 134 x 173 screen pixels), beside QImage::fill of the
// same areas in the same run. The grid is 40 dots apart, since the
// smallest zoom rounds a grid of 5 to none; the rulers are 24 pixels deep.
// Figures are microseconds an iteration.

#include "common/clsPreferences.h"
#include "document/geometry/clsBoundingBox.h"
#include "editor/modGrid.h"
#include "editor/modRulers.h"
#include "platform/picturebox.h"

#include <QApplication>
#include <QImage>

#include <benchmark/benchmark.h>

#include <string>

namespace {

constexpr int PageWidth = 5100;
constexpr int PageHeight = 6600;
constexpr int Dpi = 600;
constexpr int GridSize = 40;
constexpr int RulerDepth = 24;

void grid(benchmark::State &state, int ratio)
{
    vlm::PictureBox canvas;
    canvas.resize(PageWidth / ratio, PageHeight / ratio);
    const clsBoundingBox whole(0, 0, canvas.width(), canvas.height());
    for (auto _ : state) {
        modGrid::drawGrid(canvas, whole, ratio);
        benchmark::DoNotOptimize(canvas.image().constBits());
    }
}

void rulers(benchmark::State &state, int ratio)
{
    using namespace modRulers;
    // A tick every tenth of an inch, labelled every inch.
    const Fixed step = toFixed(Dpi / 10.0 / ratio);
    const Fixed labelStep = toFixed(0.1);
    vlm::PictureBox horizontal;
    horizontal.resize(PageWidth / ratio, RulerDepth);
    vlm::PictureBox vertical;
    vertical.resize(RulerDepth, PageHeight / ratio);
    for (auto _ : state) {
        drawHorizontalRuler(horizontal, 0, toFixed(PageWidth / double(ratio)), step, labelStep);
        drawVerticalRuler(vertical, 0, toFixed(PageHeight / double(ratio)), step, labelStep);
        benchmark::DoNotOptimize(horizontal.image().constBits());
        benchmark::DoNotOptimize(vertical.image().constBits());
    }
}

// The reference: filling the canvas, or the two ruler boxes.
void fill(benchmark::State &state, int ratio, bool rulerBoxes)
{
    QImage canvas(PageWidth / ratio, PageHeight / ratio, QImage::Format_RGB32);
    QImage horizontal(PageWidth / ratio, RulerDepth, QImage::Format_RGB32);
    QImage vertical(RulerDepth, PageHeight / ratio, QImage::Format_RGB32);
    // Once before the count, so that the pages are the process's, as the
    // canvas's are.
    canvas.fill(Qt::black);
    horizontal.fill(Qt::black);
    vertical.fill(Qt::black);
    for (auto _ : state) {
        if (rulerBoxes) {
            horizontal.fill(Qt::white);
            vertical.fill(Qt::white);
            benchmark::DoNotOptimize(horizontal.constBits());
            benchmark::DoNotOptimize(vertical.constBits());
        } else {
            canvas.fill(Qt::white);
            benchmark::DoNotOptimize(canvas.constBits());
        }
    }
}

void registerAll()
{
    for (const int ratio : {1, 38}) {
        const std::string at = ratio == 1 ? "letter-600dpi/100%" : "letter-600dpi/ratio38";
        benchmark::RegisterBenchmark(("grid-dotted-40/" + at).c_str(), grid, ratio)
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(("fill-canvas/" + at).c_str(), fill, ratio, false)
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(("rulers-inches/" + at).c_str(), rulers, ratio)
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(("fill-rulers/" + at).c_str(), fill, ratio, true)
            ->Unit(benchmark::kMicrosecond);
    }
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    clsPreferences &preferences = getApplicationPreferences();
    preferences.setGridSize(GridSize);
    preferences.setGridStyle(1);
    registerAll();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
