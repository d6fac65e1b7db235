// The blits on a 3000 x 1800 surface (a 10 x 6 inch design at 300 dpi),
// beside two references measured in the same run: memcpy of the same bytes,
// and Qt's own composition of the same picture at opacity 0.5.
//
// Every figure is in items per second, one item being one pixel of the
// 3000 x 1800 surface (the source of the shrink, the destination of the
// enlarge).

#include "vlmimg/vlmimg.h"

#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <cstring>
#include <random>

namespace {

constexpr int Width = 3000, Height = 1800;
constexpr uint32_t KeyRef = 0x000100; // RGB(0, 1, 0), Windows layout
constexpr QRgb KeyRgb = 0xFF000100u;

// A layer picture: blocks of colour on the key, about half of it transparent.
QImage layerPicture()
{
    QImage image(Width, Height, QImage::Format_RGB32);
    std::mt19937 random(1);
    std::uniform_int_distribution<uint32_t> colour(0, 0xFFFFFF);
    for (int y = 0; y < Height; ++y) {
        auto *row = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < Width; ++x)
            row[x] = ((x / 37 + y / 23) % 2) ? KeyRgb : (0xFF000000u | colour(random));
    }
    return image;
}

QImage canvas()
{
    QImage image(Width, Height, QImage::Format_RGB32);
    image.fill(QColor(240, 240, 230));
    return image;
}

vlm_surface surfaceOf(QImage &image)
{
    return {VLM_FORMAT_XRGB32, image.width(), image.height(), int(image.bytesPerLine()), image.bits()};
}

void countPixels(benchmark::State &state)
{
    state.SetItemsProcessed(int64_t(state.iterations()) * Width * Height);
}

void memcpyReference(benchmark::State &state)
{
    QImage src = layerPicture(), dst = canvas();
    for (auto _ : state) {
        std::memcpy(dst.bits(), src.constBits(), size_t(src.sizeInBytes()));
        benchmark::ClobberMemory();
    }
    countPixels(state);
}

void qtCompositionReference(benchmark::State &state)
{
    QImage picture = layerPicture().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < Height; ++y) {
        auto *row = reinterpret_cast<QRgb *>(picture.scanLine(y));
        for (int x = 0; x < Width; ++x)
            if (row[x] == KeyRgb)
                row[x] = 0;
    }
    QImage dst = canvas();
    for (auto _ : state) {
        QPainter painter(&dst);
        painter.setOpacity(0.5);
        painter.drawImage(0, 0, picture);
        painter.end();
        benchmark::ClobberMemory();
    }
    countPixels(state);
}

void blendAlpha128(benchmark::State &state)
{
    QImage src = layerPicture(), dst = canvas();
    vlm_surface s = surfaceOf(src), d = surfaceOf(dst);
    for (auto _ : state)
        benchmark::DoNotOptimize(vlmBlendBlt(&d, 0, 0, &s, 0, 0, Width, Height, KeyRef, 128));
    countPixels(state);
}

void keyCopy(benchmark::State &state)
{
    QImage src = layerPicture(), dst = canvas();
    vlm_surface s = surfaceOf(src), d = surfaceOf(dst);
    for (auto _ : state)
        benchmark::DoNotOptimize(vlmBlendBlt(&d, 0, 0, &s, 0, 0, Width, Height, KeyRef, 255));
    countPixels(state);
}

void shrinkAndBlendBy3(benchmark::State &state)
{
    QImage src = layerPicture(), dst = canvas();
    vlm_surface s = surfaceOf(src), d = surfaceOf(dst);
    for (auto _ : state)
        benchmark::DoNotOptimize(vlmShrinkAndBlendBlt(&d, 0, 0, &s, 0, 0, Width, Height, 3, KeyRef, 128));
    countPixels(state);
}

void enlargeBy2(benchmark::State &state)
{
    QImage src = layerPicture().copy(0, 0, Width / 2, Height / 2), dst = canvas();
    vlm_surface s = surfaceOf(src), d = surfaceOf(dst);
    for (auto _ : state)
        benchmark::DoNotOptimize(vlmEnlargeBlt(&d, 0, 0, &s, 0, 0, Width / 2, Height / 2, 2));
    countPixels(state);
}

} // namespace

BENCHMARK(memcpyReference)->Unit(benchmark::kMillisecond);
BENCHMARK(qtCompositionReference)->Unit(benchmark::kMillisecond);
BENCHMARK(blendAlpha128)->Unit(benchmark::kMillisecond);
BENCHMARK(keyCopy)->Unit(benchmark::kMillisecond);
BENCHMARK(shrinkAndBlendBy3)->Unit(benchmark::kMillisecond);
BENCHMARK(enlargeBy2)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
