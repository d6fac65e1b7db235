// Encoding and rendering EAN-13 barcodes with sequential numbers at 300 dpi,
// as a merge run prints them: one barcode re-rendered for each copy.

#include "barcode/barcodetype.h"
#include "barcode/clsBarcode.h"
#include "barcode/modBarcode.h"
#include "common/modColor.h"
#include "document/clsPageSettings.h"

#include <QGuiApplication>

#include <benchmark/benchmark.h>

#include <stdexcept>

namespace {

// Each timed iteration renders the one serialized barcode 10,000 times, passing the copy number as
// a merge run does; the tables, the page and the barcode's settings are made before the loop and
// are not timed.
void EncodeAndRender10000Ean13(benchmark::State &state)
{
    modColor::initializeTransparentColors();
    modBarcode::initializeBarcodeTables();
    clsPageSettings page;
    page.setDocumentDPI(300);

    clsBarcode barcode;
    barcode.setCodeType(BarcodeType::Ean13);
    barcode.setFontSize(10);
    barcode.resizeObject(315, 150); // three dots a module, about 1.05 x 0.5 inches
    barcode.setSerialized(true);
    clsSerializedData serial;
    serial.setPrefix("400638");
    serial.setFixedLength(6);
    serial.setMin(1);
    barcode.setSerialDataProperties(serial);

    constexpr int Barcodes = 10000;
    for (auto _ : state) {
        for (int copy = 0; copy < Barcodes; ++copy) {
            barcode.recreatePicture(page, true, copy, nullptr);
            // Throwing ends the whole run, so no rate is reported over barcodes that failed to
            // draw.
            if (barcode.getDrawingError())
                throw std::runtime_error("a barcode failed to render");
            // Reading the picture's bits keeps the rendering from being optimised away.
            benchmark::DoNotOptimize(barcode.getObjectPicture().constBits());
        }
    }
    // A rate counter divides by the measured time: 3 iterations in 1.5 seconds give 30,000
    // barcodes, 20,000 a second.
    state.counters["barcodes_per_second"] =
        benchmark::Counter(double(Barcodes) * double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(EncodeAndRender10000Ean13)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace

int main(int argc, char **argv)
{
    // Offscreen unless the caller chose a platform, so the run needs no display.
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
