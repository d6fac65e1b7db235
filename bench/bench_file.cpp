// Saving and opening a document that holds ten 1500 x 1500 pictures (ten
// paint layers), beside zlib's own compress and uncompress of the same
// picture bytes in the same run.
//
// Every figure is in bytes per second of picture data: the ten pictures as
// the 24-bit bitmap files that the document stores (6,750,054 bytes each).
// Saving includes the quarter-size snapshot; opening includes reading every
// picture back.

#include "document/clsDocument.h"
#include "document/file/clsVLMFile.h"
#include "platform/bmpcodec.h"
#include "platform/display.h"
#include "platform/messages.h"

#include <QGuiApplication>
#include <QImage>

#include <benchmark/benchmark.h>
#include <zlib.h>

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
