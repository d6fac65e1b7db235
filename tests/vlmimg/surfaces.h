#pragma once
// Test surfaces for the blit library, and a second, literal model of the
// blits to compare it with.
//
// A TestSurface owns exactly its pixels (stride = 4 * width), so that a read
// or write past either end leaves the allocation and AddressSanitizer sees
// it. A GuardedSurface is a window into a larger block whose border must
// stay untouched.
//
// The model works as the library is described: every tile is read into
// 24-bit buffers whose row 0 is the tile's bottom row, the operation runs on
// the buffers, and the destination buffer is written back. Pixels outside a
// surface are marked missing: an output pixel that needs a missing source
// pixel is not written, and missing destination pixels are not written back.

#include "vlmimg/vlmimg.h"

#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

namespace vlmtest {

// A pixel as the surface stores it, and a colour as the arguments pass it.
constexpr uint32_t px(int r, int g, int b)
{
    return 0xFF000000u | uint32_t(r) << 16 | uint32_t(g) << 8 | uint32_t(b);
}
constexpr uint32_t colorref(int r, int g, int b)
{
    return uint32_t(r) | uint32_t(g) << 8 | uint32_t(b) << 16;
}
constexpr uint32_t KeyRef = colorref(0, 1, 0);
constexpr uint32_t KeyPx = px(0, 1, 0);

class TestSurface {
public:
    TestSurface(int width, int height, uint32_t fill = px(0, 0, 0))
        : pixels_(size_t(width) * size_t(height), fill)
    {
        surface_ = {VLM_FORMAT_XRGB32, width, height, width * 4,
                    reinterpret_cast<unsigned char *>(pixels_.data())};
    }
    int width() const { return surface_.width; }
    int height() const { return surface_.height; }
    uint32_t &at(int x, int y) { return pixels_[size_t(y) * size_t(width()) + size_t(x)]; }
    uint32_t at(int x, int y) const { return pixels_[size_t(y) * size_t(width()) + size_t(x)]; }
    const vlm_surface *get() const { return &surface_; }
    const std::vector<uint32_t> &pixels() const { return pixels_; }
    std::vector<uint32_t> &pixels() { return pixels_; }

private:
    std::vector<uint32_t> pixels_;
    vlm_surface surface_;
};

class GuardedSurface {
public:
    static constexpr int Border = 8;
    static constexpr uint32_t Guard = 0x5AA55AA5u;

    GuardedSurface(int width, int height, uint32_t fill)
        : block_(size_t(width + 2 * Border) * size_t(height + 2 * Border), Guard)
        , width_(width)
        , height_(height)
    {
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                at(x, y) = fill;
        surface_ = {VLM_FORMAT_XRGB32, width, height, (width + 2 * Border) * 4,
                    reinterpret_cast<unsigned char *>(&at(0, 0))};
    }
    uint32_t &at(int x, int y)
    {
        return block_[size_t(y + Border) * size_t(width_ + 2 * Border) + size_t(x + Border)];
    }
    const vlm_surface *get() const { return &surface_; }

    bool guardIntact() const
    {
        const int blockWidth = width_ + 2 * Border;
        for (int y = 0; y < height_ + 2 * Border; ++y)
            for (int x = 0; x < blockWidth; ++x) {
                const bool inside = x >= Border && x < Border + width_ && y >= Border && y < Border + height_;
                if (!inside && block_[size_t(y) * size_t(blockWidth) + size_t(x)] != Guard)
                    return false;
            }
        return true;
    }

private:
    std::vector<uint32_t> block_;
    int width_, height_;
    vlm_surface surface_;
};

// Fills a surface with colours from a small palette that holds the key, so
// that key pixels are frequent, and with random colours.
inline void fillRandom(std::vector<uint32_t> &pixels, std::mt19937 &random, uint32_t keyPx = KeyPx)
{
    const uint32_t palette[] = {keyPx, keyPx, px(255, 255, 255), px(0, 0, 0), px(0, 1, 1), px(1, 1, 0)};
    std::uniform_int_distribution<int> pick(0, 9);
    std::uniform_int_distribution<uint32_t> any(0, 0xFFFFFF);
    for (uint32_t &p : pixels) {
        const int n = pick(random);
        p = n < 6 ? palette[n] : (0xFF000000u | any(random));
    }
}

// ---- the model ------------------------------------------------------------

enum class Op { Shrink, Enlarge, Blend, KeyCopy, ShrinkBlend, EnlargeBlend, ShrinkKeyCopy, EnlargeKeyCopy };

struct ModelPixel {
    int b = 0, g = 0, r = 0;
    bool present = false;
    bool operator==(const ModelPixel &o) const
    {
        return b == o.b && g == o.g && r == o.r && present == o.present;
    }
};

// A tile buffer: row 0 is the bottom row.
struct ModelBuffer {
    int width = 0, height = 0;
    std::vector<ModelPixel> pixels;
    ModelBuffer(int w, int h)
        : width(w)
        , height(h)
        , pixels(size_t(w) * size_t(h))
    {
    }
    ModelPixel &at(int x, int row) { return pixels[size_t(row) * size_t(width) + size_t(x)]; }
};

inline ModelBuffer readTile(const std::vector<uint32_t> &pixels, int sw, int sh, long long x, long long y,
                            int w, int h)
{
    ModelBuffer buffer(w, h);
    for (int row = 0; row < h; ++row)
        for (int i = 0; i < w; ++i) {
            const long long X = x + i, Y = y + h - 1 - row;
            if (X < 0 || Y < 0 || X >= sw || Y >= sh)
                continue;
            const uint32_t v = pixels[size_t(Y) * size_t(sw) + size_t(X)];
            buffer.at(i, row) = {int(v & 0xFF), int((v >> 8) & 0xFF), int((v >> 16) & 0xFF), true};
        }
    return buffer;
}

inline bool isKey(const ModelPixel &p, uint32_t key)
{
    return p.r == int(key & 0xFF) && p.g == int((key >> 8) & 0xFF) && p.b == int((key >> 16) & 0xFF);
}

// Shrinks a buffer into an output buffer, cells counted from buffer row 0
// and column 0; a cell with a missing pixel gives a missing output pixel.
inline void modelShrink(ModelBuffer &src, ModelBuffer &out, int f, bool keyAware, uint32_t key)
{
    for (int row = 0; row < src.height / f && row < out.height; ++row)
        for (int i = 0; i < src.width / f && i < out.width; ++i) {
            long long r = 0, g = 0, b = 0, n = 0;
            bool complete = true;
            for (int cy = 0; cy < f; ++cy)
                for (int cx = 0; cx < f; ++cx) {
                    const ModelPixel &p = src.at(i * f + cx, row * f + cy);
                    complete = complete && p.present;
                    if (keyAware && isKey(p, key))
                        continue;
                    r += p.r, g += p.g, b += p.b, ++n;
                }
            ModelPixel result;
            if (!complete) {
                if (keyAware)
                    out.at(i, row).present = false;
                continue;
            }
            if (!keyAware) {
                result = {int(b / (f * f)), int(g / (f * f)), int(r / (f * f)), true};
            } else if (n == 0) {
                result = {int((key >> 16) & 0xFF), int((key >> 8) & 0xFF), int(key & 0xFF), true};
            } else {
                const long long white = (f * f - n) / 2;
                result = {int((b + 255 * white) / (n + white)), int((g + 255 * white) / (n + white)),
                          int((r + 255 * white) / (n + white)), true};
            }
            if (keyAware) {
                out.at(i, row) = result;
            } else if (out.at(i, row).present) {
                out.at(i, row) = result;
            }
        }
}

inline void modelEnlarge(ModelBuffer &src, ModelBuffer &out, int f, bool intoIntermediate)
{
    for (int row = 0; row < src.height * f && row < out.height; ++row)
        for (int i = 0; i < src.width * f && i < out.width; ++i) {
            const ModelPixel &p = src.at(i / f, row / f);
            if (intoIntermediate)
                out.at(i, row) = p;
            else if (p.present && out.at(i, row).present)
                out.at(i, row) = p;
        }
}

// Blend (alpha below 255) or key copy (alpha 255) of a buffer onto another.
inline void modelCompose(ModelBuffer &src, ModelBuffer &dst, uint32_t key, int alpha)
{
    for (int row = 0; row < std::min(src.height, dst.height); ++row)
        for (int i = 0; i < std::min(src.width, dst.width); ++i) {
            const ModelPixel &s = src.at(i, row);
            ModelPixel &d = dst.at(i, row);
            if (!s.present || !d.present || isKey(s, key))
                continue;
            if (alpha == 255) {
                d = s;
            } else {
                d.r = (alpha * s.r + (255 - alpha) * d.r) / 255;
                d.g = (alpha * s.g + (255 - alpha) * d.g) / 255;
                d.b = (alpha * s.b + (255 - alpha) * d.b) / 255;
            }
        }
}

// Runs one blit of the model on pixel vectors (which may be the same one).
// Answers 0, or the first failing code of the driver and the worker.
inline int modelBlit(std::vector<uint32_t> &dst, int dstW, int dstH, long long dx, long long dy, long long dw,
                     long long dh, const std::vector<uint32_t> *srcPixels, int srcW, int srcH, long long sx,
                     long long sy, long long sw, long long sh, Op op, int f, uint32_t key, int alpha)
{
    const std::vector<uint32_t> &src = srcPixels ? *srcPixels : dst;
    if (dw <= 0 || dh <= 0 || sw <= 0 || sh <= 0 || dx < 0 || dy < 0 || sx < 0 || sy < 0)
        return -4;
    long long dtw = 256, dth = 256, stw = 256, sth = 256, cols, rows;
    if (dw == sw && dh == sh) {
        cols = (dw + 255) / 256, rows = (dh + 255) / 256;
    } else if (dw < sw && dh < sh) {
        stw = 256 * (sw / dw), sth = 256 * (sh / dh);
        cols = (dw + 255) / 256, rows = (dh + 255) / 256;
    } else if (dw > sw && dh > sh) {
        dtw = 256 * (dw / sw), dth = 256 * (dh / sh);
        cols = (sw + 255) / 256, rows = (sh + 255) / 256;
    } else {
        return -6;
    }
    for (long long row = 0; row < rows; ++row)
        for (long long col = 0; col < cols; ++col) {
            const long long tdx = dx + col * dtw, tdy = dy + row * dth, tsx = sx + col * stw,
                            tsy = sy + row * sth;
            const int tdw = int(std::min(dtw, dw - col * dtw)), tdh = int(std::min(dth, dh - row * dth));
            const int tsw = int(std::min(stw, sw - col * stw)), tsh = int(std::min(sth, sh - row * sth));
            if (1LL * tdw * tdh > 9437184 || 1LL * tsw * tsh > 9437184)
                return -5;
            ModelBuffer s = readTile(src, srcW, srcH, tsx, tsy, tsw, tsh);
            ModelBuffer d = readTile(dst, dstW, dstH, tdx, tdy, tdw, tdh);
            ModelBuffer mid(tdw, tdh);
            switch (op) {
            case Op::Shrink: modelShrink(s, d, f, false, key); break;
            case Op::Enlarge: modelEnlarge(s, d, f, false); break;
            case Op::Blend: modelCompose(s, d, key, alpha); break;
            case Op::KeyCopy: modelCompose(s, d, key, 255); break;
            case Op::ShrinkBlend:
                modelShrink(s, mid, f, true, key);
                modelCompose(mid, d, key, alpha);
                break;
            case Op::ShrinkKeyCopy:
                modelShrink(s, mid, f, true, key);
                modelCompose(mid, d, key, 255);
                break;
            case Op::EnlargeBlend:
                modelEnlarge(s, mid, f, true);
                modelCompose(mid, d, key, alpha);
                break;
            case Op::EnlargeKeyCopy:
                modelEnlarge(s, mid, f, true);
                modelCompose(mid, d, key, 255);
                break;
            }
            for (int r = 0; r < tdh; ++r)
                for (int i = 0; i < tdw; ++i) {
                    const ModelPixel &p = d.at(i, r);
                    if (!p.present)
                        continue;
                    const long long X = tdx + i, Y = tdy + tdh - 1 - r;
                    dst[size_t(Y) * size_t(dstW) + size_t(X)] = px(p.r, p.g, p.b);
                }
        }
    return 0;
}

} // namespace vlmtest
