// Saving and opening a document that holds ten 1500 x 1500 pictures (ten
// paint layers), beside zlib's own compress and uncompress of the same
// picture bytes in the same run.
//
// Every figure is in bytes per second of picture data: the ten pictures as
// the 24-bit bitmap files that the document stores (6,750,054 bytes each).
// Saving includes the quarter-size snapshot; opening includes reading every
// picture back.
//
// openPaint600Letter opens a card of 8.5 x 11 inches at 600 dpi (5100 x
// 6600 dots) with two painted paint layers, and in the same run inflates
// the two pictures' zlib streams with zlib alone: its counters are the
// peak memory and the time of the opening, and both as ratios against the
// inflating ("peak ratio", "time ratio"). Peak memory is the growth of the
// resident set over the step (Linux: VmHWM after resetting it).

#include "common/modColor.h"
#include "document/clsDocument.h"
#include "document/file/clsVLMFile.h"
#include "platform/bmpcodec.h"
#include "platform/display.h"
#include "platform/messages.h"

#include <QGuiApplication>
#include <QImage>

#include <benchmark/benchmark.h>
#include <zlib.h>

#include <QFile>

#include <chrono>
#include <memory>
#include <random>
#include <vector>

namespace {

constexpr int Side = 1500;
constexpr int Pictures = 10;

// A photograph-like picture: smooth gradients with a little noise, so that
// it compresses about as well as real pictures do. None is the key colour.
QImage picture(int seed)
{
    QImage image(Side, Side, QImage::Format_RGB32);
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> noise(0, 7);
    for (int y = 0; y < Side; ++y) {
        auto *row = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < Side; ++x)
            row[x] = qRgb((x / 6 + seed * 20 + noise(random)) & 0xFF, (y / 6 + noise(random)) & 0xFF,
                          ((x + y) / 12 + noise(random)) | 0x10);
    }
    return image;
}

struct Fixture {
    std::shared_ptr<clsDocument> document = std::make_shared<clsDocument>();
    std::vector<QByteArray> bitmaps;    // the pictures' files
    std::vector<QByteArray> compressed; // their zlib streams
    QByteArray file;                    // the saved document
    int64_t pictureBytes = 0;

    Fixture()
    {
        document->getPageSettings().setDocumentDimensions(0, Side, Side, 300);
        clsCollLayers &layers = document->getDocumentLayers();
        for (int i = 0; i < Pictures; ++i) {
            auto layer = std::make_shared<clsLayer>();
            layer->setDrawMode(LayerDrawMode::Paint);
            layer->setPaintPicture(picture(i));
            layers.addLayer(layer);
            layer->recreatePicture(document->getPageSettings());
            bitmaps.push_back(vlm::encodeBmp(layer->getPaintPicture()));
            pictureBytes += bitmaps.back().size();
        }
        for (const QByteArray &bitmap : bitmaps)
            compressed.push_back(zlibCompress(bitmap));
        clsVLMFile container;
        container.setActiceDocument(document);
        file = container.writeObject();
    }

    static QByteArray zlibCompress(const QByteArray &bytes)
    {
        uLongf length = compressBound(uLong(bytes.size()));
        QByteArray out(qsizetype(length), Qt::Uninitialized);
        if (compress(reinterpret_cast<Bytef *>(out.data()), &length,
                     reinterpret_cast<const Bytef *>(bytes.constData()), uLong(bytes.size()))
            != Z_OK)
            return {};
        out.truncate(qsizetype(length));
        return out;
    }
};

Fixture &fixture()
{
    static Fixture f;
    return f;
}

void SaveDocument(benchmark::State &state)
{
    Fixture &f = fixture();
    for (auto _ : state) {
        clsVLMFile container;
        container.setActiceDocument(f.document);
        const QByteArray text = container.writeObject();
        if (text.isEmpty())
            state.SkipWithError("the document could not be written");
        benchmark::DoNotOptimize(text.constData());
    }
    state.SetBytesProcessed(state.iterations() * f.pictureBytes);
    state.counters["file MB"] = double(f.file.size()) / 1e6;
}

void OpenDocument(benchmark::State &state)
{
    Fixture &f = fixture();
    for (auto _ : state) {
        clsVLMFile container;
        if (container.readObject(f.file) != clsVLMFile::ReadSucceeded
            || container.getDocumentData()->getDocumentLayers().getNumberOfLayers() != Pictures)
            state.SkipWithError("the document could not be read");
    }
    state.SetBytesProcessed(state.iterations() * f.pictureBytes);
}

void ZlibCompress(benchmark::State &state)
{
    Fixture &f = fixture();
    for (auto _ : state) {
        for (const QByteArray &bitmap : f.bitmaps) {
            const QByteArray out = Fixture::zlibCompress(bitmap);
            benchmark::DoNotOptimize(out.constData());
        }
    }
    state.SetBytesProcessed(state.iterations() * f.pictureBytes);
}

void ZlibUncompress(benchmark::State &state)
{
    Fixture &f = fixture();
    for (auto _ : state) {
        for (size_t i = 0; i < f.compressed.size(); ++i) {
            QByteArray out(f.bitmaps[i].size(), Qt::Uninitialized);
            uLongf length = uLongf(out.size());
            if (uncompress(reinterpret_cast<Bytef *>(out.data()), &length,
                           reinterpret_cast<const Bytef *>(f.compressed[i].constData()),
                           uLong(f.compressed[i].size()))
                != Z_OK)
                state.SkipWithError("zlib could not uncompress");
            benchmark::DoNotOptimize(out.constData());
        }
    }
    state.SetBytesProcessed(state.iterations() * f.pictureBytes);
}

// The resident set's peak is set back to what the process holds now.
void resetPeakMemory()
{
    QFile refs(QStringLiteral("/proc/self/clear_refs"));
    if (refs.open(QIODevice::WriteOnly))
        refs.write("5");
}

// A field of /proc/self/status in bytes: "VmHWM" the peak, "VmRSS" now.
int64_t residentBytes(const char *field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray name = QByteArray(field) + ':';
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith(name))
            return line.mid(name.size()).trimmed().split(' ').value(0).toLongLong() * 1024;
    return 0;
}

// How much more than now the process held at most while the step ran, and
// how long the step took.
struct Measured {
    int64_t peakBytes = 0;
    double seconds = 0;
};

template <typename Step> Measured measure(Step step)
{
    resetPeakMemory();
    const int64_t before = residentBytes("VmRSS");
    const auto start = std::chrono::steady_clock::now();
    step();
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    return {std::max<int64_t>(0, residentBytes("VmHWM") - before), took.count()};
}

struct Letter600 {
    static constexpr int Width = 5100, Height = 6600;
    std::vector<QByteArray> bitmaps;    // the two paintings' files
    std::vector<QByteArray> compressed; // their zlib streams
    QByteArray file;                    // the saved card

    // A painting as the brush leaves one: strokes on the key colour.
    static QImage painting(int seed)
    {
        QImage image(Width, Height, QImage::Format_RGB32);
        image.fill(vlm::toQRgb(modColor::transparentKeyColor()));
        std::mt19937 random(seed);
        std::uniform_int_distribution<int> x(0, Width - 1), y(0, Height - 1);
        const QRgb colour = seed ? qRgb(20, 60, 160) : qRgb(200, 30, 30);
        for (int stroke = 0; stroke < 400; ++stroke) {
            const int cx = x(random), cy = y(random);
            for (int dy = -16; dy <= 16; ++dy)
                for (int dx = -300; dx <= 300; ++dx)
                    if (cx + dx >= 0 && cx + dx < Width && cy + dy + dx / 4 >= 0 && cy + dy + dx / 4 < Height)
                        image.setPixel(cx + dx, cy + dy + dx / 4, colour);
        }
        return image;
    }

    Letter600()
    {
        modColor::initializeTransparentColors();
        auto document = std::make_shared<clsDocument>();
        document->getPageSettings().setDocumentDimensions(0, Width, Height, 600);
        clsCollLayers &layers = document->getDocumentLayers();
        for (int i = 0; i < 2; ++i) {
            auto layer = std::make_shared<clsLayer>();
            layer->setDrawMode(LayerDrawMode::Paint);
            layer->setPaintPicture(painting(i));
            layers.addLayer(layer);
            layer->recreatePicture(document->getPageSettings());
            bitmaps.push_back(vlm::encodeBmp(layer->getPaintPicture()));
            compressed.push_back(Fixture::zlibCompress(bitmaps.back()));
        }
        clsVLMFile container;
        container.setActiceDocument(document);
        file = container.writeObject();
    }
};

void openPaint600Letter(benchmark::State &state)
{
    static const Letter600 letter;
    Measured open, inflate;
    for (auto _ : state) {
        const Measured opened = measure([&] {
            clsVLMFile container;
            if (container.readObject(letter.file) != clsVLMFile::ReadSucceeded
                || container.getUnshownPictures() != 0)
                state.SkipWithError("the card could not be read with both paintings");
        });
        const Measured inflated = measure([&] {
            std::vector<QByteArray> out;
            for (size_t i = 0; i < letter.compressed.size(); ++i) {
                out.emplace_back(letter.bitmaps[i].size(), Qt::Uninitialized);
                uLongf length = uLongf(out.back().size());
                if (uncompress(reinterpret_cast<Bytef *>(out.back().data()), &length,
                               reinterpret_cast<const Bytef *>(letter.compressed[i].constData()),
                               uLong(letter.compressed[i].size()))
                    != Z_OK)
                    state.SkipWithError("zlib could not uncompress");
            }
            benchmark::DoNotOptimize(out.data());
        });
        state.SetIterationTime(opened.seconds);
        open.seconds += opened.seconds;
        inflate.seconds += inflated.seconds;
        open.peakBytes = std::max(open.peakBytes, opened.peakBytes);
        inflate.peakBytes = std::max(inflate.peakBytes, inflated.peakBytes);
    }
    state.counters["peak MB"] = double(open.peakBytes) / 1e6;
    state.counters["inflate peak MB"] = double(inflate.peakBytes) / 1e6;
    state.counters["peak ratio"] =
        inflate.peakBytes > 0 ? double(open.peakBytes) / double(inflate.peakBytes) : 0;
    state.counters["time ratio"] = inflate.seconds > 0 ? open.seconds / inflate.seconds : 0;
    state.counters["file MB"] = double(letter.file.size()) / 1e6;
}

BENCHMARK(openPaint600Letter)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(3);
BENCHMARK(SaveDocument)->Unit(benchmark::kMillisecond)->MinTime(3);
BENCHMARK(ZlibCompress)->Unit(benchmark::kMillisecond)->MinTime(3);
BENCHMARK(OpenDocument)->Unit(benchmark::kMillisecond)->MinTime(3);
BENCHMARK(ZlibUncompress)->Unit(benchmark::kMillisecond)->MinTime(3);

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    vlm::Display::setBitsPerPixel(24);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
