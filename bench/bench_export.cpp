// Exporting a 10 x 6 inch design at 300 dpi (3000 x 1800 dots) as JPEG:
// the program's way (the design as a bitmap file, loaded into a DIB section
// and written through the JPEG adapter at its quality 150, taken as 100),
// beside Qt's own QImage::save as JPEG at quality 100 of the same picture.

#include "common/clsDIBSection.h"
#include "platform/bmpcodec.h"

#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

// Positions step by fixed multiples, wrapped to stay inside the picture: square 39 starts at x =
// 39 × 173 mod 2700 = 1347 and y = 39 × 97 mod 1500 = 783, and the 2700 limit keeps every 300-dot
// square within the 3000-dot width.
QImage design()
{
    QImage picture(3000, 1800, QImage::Format_RGB32);
    picture.fill(Qt::white);
    QPainter p(&picture);
    for (int i = 0; i < 40; ++i) {
        // Hues step 37 degrees apart, so neighbouring squares differ in colour.
        p.setBrush(QColor::fromHsv((i * 37) % 360, 200, 220));
        p.drawRect((i * 173) % 2700, (i * 97) % 1500, 300, 300);
        p.drawText((i * 211) % 2800, (i * 131) % 1700, QStringLiteral("Vellumo %1").arg(i));
    }
    return picture;
}

// Times the whole path each iteration: encoding the bitmap, writing it to the file, loading it
// into a DIB section and writing the JPEG.
void BM_ExportThroughDibSection(benchmark::State &state)
{
    const QImage picture = design();
    QTemporaryDir dir;
    const QString bitmap = dir.filePath("$$tmp.tmp"), jpeg = dir.filePath("design.jpg");
    for (auto _ : state) {
        QFile file(bitmap);
        file.open(QIODevice::WriteOnly);
        file.write(vlm::encodeBmp(picture));
        file.close();
        clsDIBSection dib;
        dib.Load(bitmap);
        benchmark::DoNotOptimize(saveDIBSectionAsJPEG(dib, jpeg, 150));
        dib.cleanUp();
    }
    // Items are dots: 3000 × 1800 = 5,400,000 each iteration.
    state.SetItemsProcessed(state.iterations() * picture.width() * picture.height());
}
BENCHMARK(BM_ExportThroughDibSection)->Unit(benchmark::kMillisecond);

// The bitmap is written and loaded once, before the loop, so only the JPEG adapter is timed; set
// beside the first benchmark, it shows the cost of the bitmap round trip.
void BM_JpegAdapterOnly(benchmark::State &state)
{
    const QImage picture = design();
    QTemporaryDir dir;
    const QString bitmap = dir.filePath("$$tmp.tmp"), jpeg = dir.filePath("design.jpg");
    QFile file(bitmap);
    file.open(QIODevice::WriteOnly);
    file.write(vlm::encodeBmp(picture));
    file.close();
    clsDIBSection dib;
    dib.Load(bitmap);
    for (auto _ : state)
        benchmark::DoNotOptimize(saveDIBSectionAsJPEG(dib, jpeg, 150));
    state.SetItemsProcessed(state.iterations() * picture.width() * picture.height());
}
BENCHMARK(BM_JpegAdapterOnly)->Unit(benchmark::kMillisecond);

// The reference: the same picture saved straight from memory, with no bitmap file.
void BM_QImageSaveJpeg(benchmark::State &state)
{
    const QImage picture = design();
    QTemporaryDir dir;
    const QString jpeg = dir.filePath("design.jpg");
    for (auto _ : state)
        benchmark::DoNotOptimize(picture.save(jpeg, "JPG", 100));
    state.SetItemsProcessed(state.iterations() * picture.width() * picture.height());
}
BENCHMARK(BM_QImageSaveJpeg)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    // The text that design draws with QPainter needs the GUI application's fonts.
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
