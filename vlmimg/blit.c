/*
 * The blits: a tiled driver, a tile worker and the pixel kernels.
 *
 * The kernels work straight on the surfaces. Cells and replicated blocks
 * are counted from the bottom-left corner of each tile, as a bottom-up
 * 24-bit device-independent bitmap of the tile would count them: rows left
 * over by a shrink are dropped at the top of the tile, columns at its right.
 * When the two surfaces share memory, the source tile is copied first, so
 * that every tile reads both sides before it writes.
 */

#include "vlmimg/tiles.h"

#include <stdlib.h>
#include <string.h>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

#define VLM_EXPORT __attribute__((visibility("default")))

#define OPAQUE 0xFF000000u
#define RGB_MASK 0x00FFFFFFu

/* ---- surfaces and views ------------------------------------------------ */

static int surfaceIsUsable(const vlm_surface *s)
{
    if (!s || s->format != VLM_FORMAT_XRGB32 || s->width < 0 || s->height < 0)
        return 0;
    if (s->width == 0 || s->height == 0)
        return 1; /* nothing inside it: every pixel is skipped */
    if (!s->bits || (uintptr_t)s->bits % 4 != 0)
        return 0;
    return s->stride % 4 == 0 && (int64_t)s->stride >= (int64_t)s->width * 4;
}

static uintptr_t surfaceSpan(const vlm_surface *s)
{
    if (s->width == 0 || s->height == 0)
        return 0;
    return (uintptr_t)((int64_t)(s->height - 1) * s->stride + (int64_t)s->width * 4);
}

static int surfacesShareMemory(const vlm_surface *a, const vlm_surface *b)
{
    const uintptr_t a0 = (uintptr_t)a->bits, a1 = a0 + surfaceSpan(a);
    const uintptr_t b0 = (uintptr_t)b->bits, b1 = b0 + surfaceSpan(b);
    return a0 != a1 && b0 != b1 && a0 < b1 && b0 < a1;
}

/* Pixels that may be read: those of [x0, x1) x [y0, y1); the pixel (ox, oy)
   lies at base. */
typedef struct view {
    const unsigned char *base;
    int64_t stride, ox, oy;
    int64_t x0, y0, x1, y1;
} view;

static view viewOf(const vlm_surface *s)
{
    view v = {s->bits, s->stride, 0, 0, 0, 0, s->width, s->height};
    return v;
}

static const uint32_t *viewAt(const view *v, int64_t x, int64_t y)
{
    return (const uint32_t *)(v->base + (y - v->oy) * v->stride + (x - v->ox) * 4);
}

static uint32_t *surfaceAt(const vlm_surface *s, int64_t x, int64_t y)
{
    return (uint32_t *)(s->bits + y * s->stride + x * 4);
}

static int64_t min64(int64_t a, int64_t b)
{
    return a < b ? a : b;
}
static int64_t max64(int64_t a, int64_t b)
{
    return a > b ? a : b;
}

static int64_t floorDiv(int64_t a, int64_t b)
{
    const int64_t q = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

static int64_t ceilDiv(int64_t a, int64_t b)
{
    return -floorDiv(-a, b);
}

/* ---- pixels ------------------------------------------------------------- */

/* The key colour as the surface stores it (red in bits 16-23). */
static uint32_t surfaceKey(uint32_t colorref)
{
    return ((colorref & 0xFFu) << 16) | (colorref & 0xFF00u) | ((colorref >> 16) & 0xFFu);
}

/* (alpha*s + (255-alpha)*d) div 255 for each channel; the division by 255
   is exact for every value up to 255*255. */
static uint32_t blendPixel(uint32_t s, uint32_t d, uint32_t alpha)
{
    const uint32_t beta = 255 - alpha;
    uint32_t rb = (s & 0x00FF00FFu) * alpha + (d & 0x00FF00FFu) * beta;
    uint32_t g = ((s >> 8) & 0xFFu) * alpha + ((d >> 8) & 0xFFu) * beta;
    rb = ((rb + 0x00010001u + ((rb >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
    g = (g + 1 + (g >> 8)) >> 8;
    return OPAQUE | rb | (g << 8);
}

typedef enum pixel_mode { MODE_COPY, MODE_KEY_COPY, MODE_BLEND } pixel_mode;

/* What a kernel does with each pixel it produces. */
typedef struct finisher {
    pixel_mode mode;
    uint32_t key; /* surface layout */
    uint32_t alpha;
} finisher;

static void finishPixel(const finisher *f, uint32_t *d, uint32_t s)
{
    if (f->mode == MODE_COPY) {
        *d = s | OPAQUE;
    } else if ((s & RGB_MASK) != f->key) {
        *d = f->mode == MODE_BLEND ? blendPixel(s, *d, f->alpha) : (s | OPAQUE);
    }
}

/* Rows of blends and key copies run four or eight pixels at a time where
   the processor can, skipping groups whose source pixels are all the key. */
#if defined(__x86_64__)
#include <cpuid.h>

static int detectAvx2(void)
{
    unsigned a, b, c, d;
    if (!__get_cpuid(1, &a, &b, &c, &d))
        return 0;
    const unsigned osxsave = 1u << 27, avx = 1u << 28;
    if ((c & (osxsave | avx)) != (osxsave | avx))
        return 0;
    unsigned lo, hi;
    __asm__ volatile("xgetbv" : "=a"(lo), "=d"(hi) : "c"(0));
    if ((lo & 6u) != 6u || __get_cpuid_max(0, 0) < 7)
        return 0;
    __cpuid_count(7, 0, a, b, c, d);
    return (b & (1u << 5)) != 0;
}

/* The processor's answer never changes; it is asked once, when the library
   is loaded, before any thread draws. */
static int avx2Known;

__attribute__((constructor)) static void askForAvx2(void)
{
    avx2Known = detectAvx2();
}

static int haveAvx2(void)
{
    return avx2Known;
}

__attribute__((target("avx2"))) static int64_t finishRowAvx2(const finisher *f, uint32_t *d,
                                                             const uint32_t *s, int64_t n)
{
    const __m256i rgb = _mm256_set1_epi32((int)RGB_MASK);
    const __m256i opaque = _mm256_set1_epi32((int)OPAQUE);
    const __m256i key = _mm256_set1_epi32((int)f->key);
    const __m256i zero = _mm256_setzero_si256();
    const __m256i divide255 = _mm256_set1_epi16((short)0x8081); /* x div 255 = (x * 0x8081) >> 23 */
    const __m256i alpha = _mm256_set1_epi16((short)f->alpha);
    const __m256i beta = _mm256_set1_epi16((short)(255 - f->alpha));
    const int blend = f->mode == MODE_BLEND;
    int64_t i = 0;
    for (; i + 8 <= n; i += 8) {
        const __m256i sv = _mm256_loadu_si256((const __m256i *)(s + i));
        const __m256i transparent = _mm256_cmpeq_epi32(_mm256_and_si256(sv, rgb), key);
        const int mask = _mm256_movemask_epi8(transparent);
        if (mask == -1)
            continue;
        const __m256i dv = _mm256_loadu_si256((const __m256i *)(d + i));
        __m256i result;
        if (blend) {
            __m256i lo = _mm256_add_epi16(_mm256_mullo_epi16(_mm256_unpacklo_epi8(sv, zero), alpha),
                                          _mm256_mullo_epi16(_mm256_unpacklo_epi8(dv, zero), beta));
            __m256i hi = _mm256_add_epi16(_mm256_mullo_epi16(_mm256_unpackhi_epi8(sv, zero), alpha),
                                          _mm256_mullo_epi16(_mm256_unpackhi_epi8(dv, zero), beta));
            lo = _mm256_srli_epi16(_mm256_mulhi_epu16(lo, divide255), 7);
            hi = _mm256_srli_epi16(_mm256_mulhi_epu16(hi, divide255), 7);
            result = _mm256_or_si256(_mm256_packus_epi16(lo, hi), opaque);
        } else {
            result = _mm256_or_si256(sv, opaque);
        }
        if (mask != 0)
            result = _mm256_blendv_epi8(result, dv, transparent);
        _mm256_storeu_si256((__m256i *)(d + i), result);
    }
    return i;
}
#endif

static void finishRow(const finisher *f, uint32_t *d, const uint32_t *s, int64_t n)
{
    int64_t i = 0;
    if (f->mode == MODE_COPY) {
        for (; i < n; ++i)
            d[i] = s[i] | OPAQUE;
        return;
    }
#if defined(__x86_64__)
    if (haveAvx2())
        i = finishRowAvx2(f, d, s, n);
#endif
#if defined(__SSE2__)
    const __m128i rgb = _mm_set1_epi32((int)RGB_MASK);
    const __m128i opaque = _mm_set1_epi32((int)OPAQUE);
    const __m128i key = _mm_set1_epi32((int)f->key);
    const __m128i zero = _mm_setzero_si128();
    const __m128i divide255 = _mm_set1_epi16((short)0x8081);
    const __m128i alpha = _mm_set1_epi16((short)f->alpha);
    const __m128i beta = _mm_set1_epi16((short)(255 - f->alpha));
    for (; i + 4 <= n; i += 4) {
        const __m128i sv = _mm_loadu_si128((const __m128i *)(s + i));
        const __m128i transparent = _mm_cmpeq_epi32(_mm_and_si128(sv, rgb), key);
        const int mask = _mm_movemask_epi8(transparent);
        if (mask == 0xFFFF)
            continue;
        const __m128i dv = _mm_loadu_si128((const __m128i *)(d + i));
        __m128i result;
        if (f->mode == MODE_BLEND) {
            __m128i lo = _mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(sv, zero), alpha),
                                       _mm_mullo_epi16(_mm_unpacklo_epi8(dv, zero), beta));
            __m128i hi = _mm_add_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(sv, zero), alpha),
                                       _mm_mullo_epi16(_mm_unpackhi_epi8(dv, zero), beta));
            lo = _mm_srli_epi16(_mm_mulhi_epu16(lo, divide255), 7);
            hi = _mm_srli_epi16(_mm_mulhi_epu16(hi, divide255), 7);
            result = _mm_or_si128(_mm_packus_epi16(lo, hi), opaque);
        } else {
            result = _mm_or_si128(sv, opaque);
        }
        if (mask != 0)
            result = _mm_or_si128(_mm_and_si128(transparent, dv), _mm_andnot_si128(transparent, result));
        _mm_storeu_si128((__m128i *)(d + i), result);
    }
#endif
    for (; i < n; ++i)
        finishPixel(f, d + i, s[i]);
}

/* ---- kernels -------------------------------------------------------------- */

/* Source and destination of one size: row k from the bottom of one tile
   goes to row k from the bottom of the other. */
static void sameSizeKernel(const vlm_surface *dst, const vlm_rect *dt, const view *src, const vlm_rect *st,
                           const finisher *f)
{
    const int64_t rows = min64(dt->h, st->h), cols = min64(dt->w, st->w);
    const int64_t c0 = max64(0, max64(-dt->x, src->x0 - st->x));
    const int64_t c1 = min64(cols, min64(dst->width - dt->x, src->x1 - st->x));
    if (c0 >= c1)
        return;
    /* Rows in address order: memory is read as one stream. */
    for (int64_t k = rows - 1; k >= 0; --k) {
        const int64_t yd = dt->y + dt->h - 1 - k, ys = st->y + st->h - 1 - k;
        if (yd < 0 || yd >= dst->height || ys < src->y0 || ys >= src->y1)
            continue;
        finishRow(f, surfaceAt(dst, dt->x + c0, yd), viewAt(src, st->x + c0, ys), c1 - c0);
    }
}

/* Kernels that produce a row of pixels build it in pieces of this many
   pixels and hand each piece to finishRow. */
#define PIECE 512

/* Division of a channel sum S <= 255 * d by a fixed d: for d below 4104,
   S * ceil(2^32 / d) >> 32 is exactly S div d, and saves a division. */
typedef struct divider {
    uint64_t multiplier; /* 0: divide plainly */
    uint32_t divisor;
} divider;

static divider dividerFor(uint32_t d)
{
    divider v = {d < 4104 ? ((UINT64_C(1) << 32) + d - 1) / d : 0, d};
    return v;
}

static uint32_t divide(const divider *v, uint32_t s)
{
    return v->multiplier ? (uint32_t)(((uint64_t)s * v->multiplier) >> 32) : s / v->divisor;
}

/* One cell of a shrink. The plain shrink averages the whole cell; the
   key-aware shrink ignores key pixels, gives the key for a cell of key
   pixels only, and otherwise counts half of the key pixels, rounded down, as
   white. A cell lies inside one tile, so its sums fit in 32 bits. */
typedef struct cell_sums {
    uint32_t r, g, b, n;
} cell_sums;

/* The sums of the pixels that count in one row of a cell, added on. */
static void addRow(const uint32_t *p, int64_t count, int keyAware, uint32_t key, cell_sums *sums)
{
    for (int64_t i = 0; i < count; ++i) {
        const uint32_t v = p[i];
        const uint32_t counts = !keyAware || (v & RGB_MASK) != key;
        const uint32_t mask = 0u - counts;
        sums->r += (v >> 16) & 0xFFu & mask;
        sums->g += (v >> 8) & 0xFFu & mask;
        sums->b += v & 0xFFu & mask;
        sums->n += counts;
    }
}

#if defined(__SSE2__)
/* The sums of one cell four pixels at a time, in 32-bit lanes (none can
   overflow: a cell lies inside one tile). */
static void addCellSse2(const view *src, int64_t x, int64_t yTop, int64_t factor, int keyAware, uint32_t key,
                        cell_sums *sums)
{
    const __m128i rgb = _mm_set1_epi32((int)RGB_MASK);
    const __m128i low = _mm_set1_epi32(0xFF);
    const __m128i keys = _mm_set1_epi32((int)key);
    const __m128i none = _mm_setzero_si128();
    __m128i r = none, g = none, b = none, n = none;
    const int64_t whole = factor / 4 * 4;
    for (int64_t y = yTop; y < yTop + factor; ++y) {
        const uint32_t *p = viewAt(src, x, y);
        for (int64_t i = 0; i < whole; i += 4) {
            const __m128i v = _mm_and_si128(_mm_loadu_si128((const __m128i *)(p + i)), rgb);
            const __m128i skipped = keyAware ? _mm_cmpeq_epi32(v, keys) : none;
            const __m128i counted = _mm_andnot_si128(skipped, v);
            b = _mm_add_epi32(b, _mm_and_si128(counted, low));
            g = _mm_add_epi32(g, _mm_and_si128(_mm_srli_epi32(counted, 8), low));
            r = _mm_add_epi32(r, _mm_srli_epi32(counted, 16));
            n = _mm_sub_epi32(n, _mm_andnot_si128(skipped, _mm_set1_epi32(-1)));
        }
        addRow(p + whole, factor - whole, keyAware, key, sums);
    }
    uint32_t lanes[4][4];
    _mm_storeu_si128((__m128i *)lanes[0], r);
    _mm_storeu_si128((__m128i *)lanes[1], g);
    _mm_storeu_si128((__m128i *)lanes[2], b);
    _mm_storeu_si128((__m128i *)lanes[3], n);
    for (int i = 0; i < 4; ++i) {
        sums->r += lanes[0][i];
        sums->g += lanes[1][i];
        sums->b += lanes[2][i];
        sums->n += lanes[3][i];
    }
}
#endif

#if defined(__x86_64__)
/* The sums of n cells side by side, read row by row across them all, eight
   pixels at a time: one stream through memory instead of one a row of each
   cell. Red and blue share a lane, as do green and the count, in halves of
   16 bits, which hold a row of a cell of up to 256 pixels. */
__attribute__((target("avx2"))) static void addCellsAvx2(const view *src, int64_t x, int64_t yTop,
                                                         int64_t factor, int64_t n, int keyAware,
                                                         uint32_t key, cell_sums *sums)
{
    const __m256i rgb = _mm256_set1_epi32((int)RGB_MASK);
    const __m256i low = _mm256_set1_epi32(0xFF);
    const __m256i keys = _mm256_set1_epi32((int)key);
    const __m256i none = _mm256_setzero_si256();
    const int64_t whole = factor / 8 * 8;
    for (int64_t y = yTop; y < yTop + factor; ++y) {
        const uint32_t *row = viewAt(src, x, y);
        for (int64_t j = 0; j < n; ++j) {
            const uint32_t *p = row + j * factor;
            __m256i rb = none, gn = none;
            for (int64_t i = 0; i < whole; i += 8) {
                const __m256i v = _mm256_and_si256(_mm256_loadu_si256((const __m256i *)(p + i)), rgb);
                const __m256i skipped = keyAware ? _mm256_cmpeq_epi32(v, keys) : none;
                const __m256i counted = _mm256_andnot_si256(skipped, v);
                rb = _mm256_add_epi32(rb, _mm256_and_si256(counted, _mm256_set1_epi32(0x00FF00FF)));
                gn = _mm256_add_epi32(
                    gn, _mm256_or_si256(_mm256_and_si256(_mm256_srli_epi32(counted, 8), low),
                                        _mm256_andnot_si256(skipped, _mm256_set1_epi32(0x10000))));
            }
            uint32_t lanes[2][8];
            _mm256_storeu_si256((__m256i *)lanes[0], rb);
            _mm256_storeu_si256((__m256i *)lanes[1], gn);
            uint32_t rbSum = 0, gnSum = 0;
            for (int i = 0; i < 8; ++i) {
                rbSum += lanes[0][i];
                gnSum += lanes[1][i];
            }
            sums[j].r += rbSum >> 16;
            sums[j].b += rbSum & 0xFFFFu;
            sums[j].g += gnSum & 0xFFFFu;
            sums[j].n += gnSum >> 16;
            addRow(p + whole, factor - whole, keyAware, key, &sums[j]);
        }
    }
}
#endif

#if defined(__x86_64__)
/* The sums of n cells of 4 x 4 side by side, two at a time: a row of both
   is one load of eight pixels. Red and blue share a lane, as do green and
   the count, in halves of 16 bits; the four lanes of a cell are added at
   the end. */
__attribute__((target("avx2"))) static void addCells4Avx2(const view *src, int64_t x, int64_t yTop, int64_t n,
                                                          int keyAware, uint32_t key, cell_sums *sums)
{
    const __m256i rgb = _mm256_set1_epi32((int)RGB_MASK);
    const __m256i low = _mm256_set1_epi32(0xFF);
    const __m256i keys = _mm256_set1_epi32((int)key);
    const __m256i none = _mm256_setzero_si256();
    const __m256i redBlue = _mm256_set1_epi32(0x00FF00FF);
    const __m256i one = _mm256_set1_epi32(0x10000);
    int64_t j = 0;
    for (; j + 2 <= n; j += 2) {
        __m256i rb = none, gn = none;
        for (int64_t y = yTop; y < yTop + 4; ++y) {
            const __m256i v =
                _mm256_and_si256(_mm256_loadu_si256((const __m256i *)viewAt(src, x + j * 4, y)), rgb);
            const __m256i skipped = keyAware ? _mm256_cmpeq_epi32(v, keys) : none;
            const __m256i counted = _mm256_andnot_si256(skipped, v);
            rb = _mm256_add_epi32(rb, _mm256_and_si256(counted, redBlue));
            gn = _mm256_add_epi32(gn, _mm256_or_si256(_mm256_and_si256(_mm256_srli_epi32(counted, 8), low),
                                                      _mm256_andnot_si256(skipped, one)));
        }
        /* Each half: the cell's red-blue and green-count sums first. */
        __m256i both = _mm256_hadd_epi32(rb, gn);
        both = _mm256_hadd_epi32(both, both);
        uint32_t lanes[8];
        _mm256_storeu_si256((__m256i *)lanes, both);
        for (int c = 0; c < 2; ++c) {
            const uint32_t rbSum = lanes[4 * c], gnSum = lanes[4 * c + 1];
            sums[j + c].r += rbSum >> 16;
            sums[j + c].b += rbSum & 0xFFFFu;
            sums[j + c].g += gnSum & 0xFFFFu;
            sums[j + c].n += gnSum >> 16;
        }
    }
    for (; j < n; ++j)
        for (int64_t y = yTop; y < yTop + 4; ++y)
            addRow(viewAt(src, x + j * 4, y), 4, keyAware, key, &sums[j]);
}
#endif

/* The sums of one cell, as many pixels at a time as the processor can. */
static void addCell(const view *src, int64_t x, int64_t yTop, int64_t factor, int keyAware, uint32_t key,
                    cell_sums *sums)
{
#if defined(__SSE2__)
    if (factor >= 4) {
        addCellSse2(src, x, yTop, factor, keyAware, key, sums);
        return;
    }
#endif
    for (int64_t y = yTop; y < yTop + factor; ++y)
        addRow(viewAt(src, x, y), factor, keyAware, key, sums);
}

/* A cell's shrunk value from its sums. */
static uint32_t cellValue(const cell_sums *sums, uint32_t key, const divider *whole)
{
    const uint32_t r = sums->r, g = sums->g, b = sums->b, n = sums->n;
    if (n == whole->divisor)
        return divide(whole, r) << 16 | divide(whole, g) << 8 | divide(whole, b);
    if (n == 0)
        return key;
    const uint32_t white = (whole->divisor - n) / 2, weight = n + white;
    return ((r + 255 * white) / weight) << 16 | ((g + 255 * white) / weight) << 8
           | ((b + 255 * white) / weight);
}

/* The n cells of one row of cells from x, into the piece. */
static void shrinkCells(const view *src, int64_t x, int64_t yTop, int64_t factor, int64_t n, int keyAware,
                        uint32_t key, const divider *whole, uint32_t *piece)
{
    cell_sums sums[PIECE];
    memset(sums, 0, sizeof(cell_sums) * (size_t)n);
#if defined(__x86_64__)
    if (factor >= 8 && factor <= 256 && haveAvx2())
        addCellsAvx2(src, x, yTop, factor, n, keyAware, key, sums);
    else if (factor == 4 && haveAvx2())
        addCells4Avx2(src, x, yTop, n, keyAware, key, sums);
    else
#endif
        for (int64_t j = 0; j < n; ++j)
            addCell(src, x + j * factor, yTop, factor, keyAware, key, &sums[j]);
    for (int64_t j = 0; j < n; ++j)
        piece[j] = cellValue(&sums[j], key, whole);
}

/* Shrink by the factor: output row k from the bottom of the tile is made of
   the cells of source rows k*factor to k*factor + factor - 1 from the
   bottom. A key result stays transparent for the blend or key copy. */
static void shrinkKernel(const vlm_surface *dst, const vlm_rect *dt, const view *src, const vlm_rect *st,
                         int64_t factor, int keyAware, const finisher *f)
{
    const int64_t rows = min64(st->h / factor, dt->h), cols = min64(st->w / factor, dt->w);
    const int64_t c0 = max64(0, max64(-dt->x, ceilDiv(src->x0 - st->x, factor)));
    const int64_t c1 = min64(cols, min64(dst->width - dt->x, floorDiv(src->x1 - st->x - factor, factor) + 1));
    if (rows <= 0 || c0 >= c1)
        return;
    const divider whole = dividerFor((uint32_t)(factor * factor));
    uint32_t piece[PIECE];
    for (int64_t k = rows - 1; k >= 0; --k) { /* top row first: address order */
        const int64_t yd = dt->y + dt->h - 1 - k;
        const int64_t yBottom = st->y + st->h - 1 - k * factor, yTop = yBottom - factor + 1;
        if (yd < 0 || yd >= dst->height || yTop < src->y0 || yBottom >= src->y1)
            continue;
        uint32_t *out = surfaceAt(dst, dt->x + c0, yd);
        for (int64_t c = c0; c < c1; c += PIECE) {
            const int64_t n = min64(PIECE, c1 - c);
            shrinkCells(src, st->x + c * factor, yTop, factor, n, keyAware, f->key, &whole, piece);
            finishRow(f, out + (c - c0), piece, n);
        }
    }
}

/* Enlarge by the factor: each source pixel becomes a factor x factor block,
   counted from the bottom-left of the tile. */
static void enlargeKernel(const vlm_surface *dst, const vlm_rect *dt, const view *src, const vlm_rect *st,
                          int64_t factor, const finisher *f)
{
    const int64_t rows = min64(st->h * factor, dt->h), cols = min64(st->w * factor, dt->w);
    const int64_t c0 = max64(0, max64(-dt->x, (src->x0 - st->x) * factor));
    const int64_t c1 = min64(cols, min64(dst->width - dt->x, (src->x1 - st->x) * factor));
    if (c0 >= c1)
        return;
    uint32_t piece[PIECE];
    for (int64_t k = rows - 1; k >= 0; --k) { /* top row first: address order */
        const int64_t yd = dt->y + dt->h - 1 - k, ys = st->y + st->h - 1 - k / factor;
        if (yd < 0 || yd >= dst->height || ys < src->y0 || ys >= src->y1)
            continue;
        uint32_t *out = surfaceAt(dst, dt->x + c0, yd);
        const uint32_t *in = viewAt(src, st->x + c0 / factor, ys);
        int64_t repeat = c0 % factor;
        for (int64_t c = c0; c < c1; c += PIECE) {
            const int64_t n = min64(PIECE, c1 - c);
            for (int64_t j = 0; j < n; ++j) {
                piece[j] = *in;
                if (++repeat == factor) {
                    repeat = 0;
                    ++in;
                }
            }
            finishRow(f, out + (c - c0), piece, n);
        }
    }
}

/* ---- tile worker and driver ------------------------------------------- */

static int rectIsValid(const vlm_rect *r)
{
    return r->w > 0 && r->h > 0 && r->x >= 0 && r->y >= 0;
}

static finisher finisherFor(const vlm_operation *op)
{
    finisher f = {MODE_COPY, surfaceKey(op->key), (uint32_t)op->alpha};
    switch (op->kind) {
    case VLM_OP_BLEND:
    case VLM_OP_SHRINK_BLEND:
    case VLM_OP_ENLARGE_BLEND: f.mode = MODE_BLEND; break;
    case VLM_OP_KEY_COPY:
    case VLM_OP_SHRINK_KEY_COPY:
    case VLM_OP_ENLARGE_KEY_COPY: f.mode = MODE_KEY_COPY; break;
    default: break;
    }
    return f;
}

static void runOperation(const vlm_surface *dst, const vlm_rect *dt, const view *src, const vlm_rect *st,
                         const vlm_operation *op)
{
    const finisher f = finisherFor(op);
    switch (op->kind) {
    case VLM_OP_BLEND:
    case VLM_OP_KEY_COPY: sameSizeKernel(dst, dt, src, st, &f); break;
    case VLM_OP_SHRINK: shrinkKernel(dst, dt, src, st, op->factor, 0, &f); break;
    case VLM_OP_SHRINK_BLEND:
    case VLM_OP_SHRINK_KEY_COPY: shrinkKernel(dst, dt, src, st, op->factor, 1, &f); break;
    case VLM_OP_ENLARGE:
    case VLM_OP_ENLARGE_BLEND:
    case VLM_OP_ENLARGE_KEY_COPY: enlargeKernel(dst, dt, src, st, op->factor, &f); break;
    }
}

int32_t vlm_work_tile(void *context, const vlm_surface *dst, const vlm_rect *dt, const vlm_surface *src,
                      const vlm_rect *st, const vlm_operation *op)
{
    (void)context;
    if (!rectIsValid(dt) || !rectIsValid(st))
        return -4;
    if (dt->w * dt->h > VLM_TILE_PIXEL_LIMIT || st->w * st->h > VLM_TILE_PIXEL_LIMIT)
        return -5;

    const view direct = viewOf(src);
    if (!surfacesShareMemory(dst, src)) {
        runOperation(dst, dt, &direct, st, op);
        return 0;
    }
    /* Read the part of the source tile inside the source before writing. */
    const int64_t x0 = st->x, y0 = st->y;
    const int64_t x1 = min64(st->x + st->w, src->width), y1 = min64(st->y + st->h, src->height);
    if (x0 >= x1 || y0 >= y1)
        return 0;
    const int64_t stride = (x1 - x0) * 4;
    unsigned char *copy = malloc((size_t)(stride * (y1 - y0)));
    if (!copy)
        return -2;
    for (int64_t y = y0; y < y1; ++y)
        memcpy(copy + (y - y0) * stride, viewAt(&direct, x0, y), (size_t)stride);
    const view copied = {copy, stride, x0, y0, x0, y0, x1, y1};
    runOperation(dst, dt, &copied, st, op);
    free(copy);
    return 0;
}

static int argumentsAreValid(const vlm_surface *dst, int64_t dx, int64_t dy, int64_t dw, int64_t dh,
                             const vlm_surface *src, int64_t sx, int64_t sy, int64_t sw, int64_t sh)
{
    if (dw <= 0 || dh <= 0 || sw <= 0 || sh <= 0 || dx < 0 || dy < 0 || sx < 0 || sy < 0)
        return 0;
    if (dw > INT32_MAX || dh > INT32_MAX || sw > INT32_MAX || sh > INT32_MAX)
        return 0;
    return surfaceIsUsable(dst) && surfaceIsUsable(src);
}

/* The tiles of one blit: their full sizes on either side and their count. */
typedef struct tiling {
    int64_t dtw, dth, stw, sth, columns, rows;
} tiling;

static int32_t planTiles(int64_t dw, int64_t dh, int64_t sw, int64_t sh, tiling *t)
{
    const int64_t side = VLM_TILE_SIDE;
    t->dtw = t->dth = t->stw = t->sth = side;
    if (dw == sw && dh == sh) {
        t->columns = ceilDiv(dw, side);
        t->rows = ceilDiv(dh, side);
    } else if (dw < sw && dh < sh) {
        t->stw = side * (sw / dw);
        t->sth = side * (sh / dh);
        t->columns = ceilDiv(dw, side);
        t->rows = ceilDiv(dh, side);
    } else if (dw > sw && dh > sh) {
        t->dtw = side * (dw / sw);
        t->dth = side * (dh / sh);
        t->columns = ceilDiv(sw, side);
        t->rows = ceilDiv(sh, side);
    } else {
        return -6;
    }
    return 0;
}

int32_t vlm_drive_tiles(const vlm_surface *dst, int64_t dx, int64_t dy, int64_t dw, int64_t dh,
                        const vlm_surface *src, int64_t sx, int64_t sy, int64_t sw, int64_t sh,
                        const vlm_operation *op, vlm_tile_worker worker, void *context)
{
    if (!argumentsAreValid(dst, dx, dy, dw, dh, src, sx, sy, sw, sh))
        return -4;
    tiling t;
    const int32_t planned = planTiles(dw, dh, sw, sh, &t);
    if (planned != 0)
        return planned;
    for (int64_t row = 0; row < t.rows; ++row) {
        for (int64_t column = 0; column < t.columns; ++column) {
            const vlm_rect d = {dx + column * t.dtw, dy + row * t.dth, min64(t.dtw, dw - column * t.dtw),
                                min64(t.dth, dh - row * t.dth)};
            const vlm_rect s = {sx + column * t.stw, sy + row * t.sth, min64(t.stw, sw - column * t.stw),
                                min64(t.sth, sh - row * t.sth)};
            const int32_t result = worker(context, dst, &d, src, &s, op);
            if (result != 0)
                return result;
        }
    }
    return 0;
}

/* The same result as the tiles, drawn one row of tiles at a time in full
   rows, for surfaces that share no memory (nothing then needs a buffer).
   The first tile is the largest, so it alone decides the tile limit, and no
   later tile can fail. A row of tiles is as wide as the rectangle: a tile
   that is not the last of its row is a whole number of cells wide (when the
   limit holds, the tiles' factor is the blit's factor wherever a row has
   more than one tile), so cells counted from the left of the row are the
   tiles' cells. Rows left over by a shrink stay at the top of each row of
   tiles, as they do in the tiles. */
static int32_t driveInBands(const vlm_surface *dst, int64_t dx, int64_t dy, int64_t dw, int64_t dh,
                            const vlm_surface *src, int64_t sx, int64_t sy, int64_t sw, int64_t sh,
                            const vlm_operation *op)
{
    tiling t;
    const int32_t planned = planTiles(dw, dh, sw, sh, &t);
    if (planned != 0)
        return planned;
    if (min64(t.dtw, dw) * min64(t.dth, dh) > VLM_TILE_PIXEL_LIMIT
        || min64(t.stw, sw) * min64(t.sth, sh) > VLM_TILE_PIXEL_LIMIT)
        return -5;
    const view direct = viewOf(src);
    const int64_t bandDw = min64(t.dtw * t.columns, dw), bandSw = min64(t.stw * t.columns, sw);
    for (int64_t row = 0; row < t.rows; ++row) {
        const vlm_rect d = {dx, dy + row * t.dth, bandDw, min64(t.dth, dh - row * t.dth)};
        const vlm_rect s = {sx, sy + row * t.sth, bandSw, min64(t.sth, sh - row * t.sth)};
        runOperation(dst, &d, &direct, &s, op);
    }
    return 0;
}

/* ---- exports ------------------------------------------------------------- */

static int32_t drive(const vlm_surface *dst, int32_t dx, int32_t dy, int64_t dw, int64_t dh,
                     const vlm_surface *src, int32_t sx, int32_t sy, int32_t sw, int32_t sh, vlm_op_kind kind,
                     int32_t factor, uint32_t key, int32_t alpha)
{
    const vlm_operation op = {kind, factor, key & RGB_MASK, alpha};
    if (!argumentsAreValid(dst, dx, dy, dw, dh, src, sx, sy, sw, sh))
        return -4;
    if (!surfacesShareMemory(dst, src))
        return driveInBands(dst, dx, dy, dw, dh, src, sx, sy, sw, sh, &op);
    return vlm_drive_tiles(dst, dx, dy, dw, dh, src, sx, sy, sw, sh, &op, vlm_work_tile, NULL);
}

VLM_EXPORT int32_t vlmShrinkBlt(const vlm_surface *dst, int32_t dx, int32_t dy, const vlm_surface *src,
                                int32_t sx, int32_t sy, int32_t w, int32_t h, int32_t factor)
{
    if (factor < 1)
        return -4;
    return drive(dst, dx, dy, w / factor, h / factor, src, sx, sy, w, h, VLM_OP_SHRINK, factor, 0, 0);
}

VLM_EXPORT int32_t vlmEnlargeBlt(const vlm_surface *dst, int32_t dx, int32_t dy, const vlm_surface *src,
                                 int32_t sx, int32_t sy, int32_t w, int32_t h, int32_t factor)
{
    if (factor < 1)
        return -4;
    return drive(dst, dx, dy, (int64_t)w * factor, (int64_t)h * factor, src, sx, sy, w, h, VLM_OP_ENLARGE,
                 factor, 0, 0);
}

VLM_EXPORT int32_t vlmBlendBlt(const vlm_surface *dst, int32_t dx, int32_t dy, const vlm_surface *src,
                               int32_t sx, int32_t sy, int32_t w, int32_t h, uint32_t key, int32_t alpha)
{
    if (alpha < 0 || alpha > 255)
        return -4;
    if (alpha == 0)
        return 0;
    return drive(dst, dx, dy, w, h, src, sx, sy, w, h, alpha == 255 ? VLM_OP_KEY_COPY : VLM_OP_BLEND, 1, key,
                 alpha);
}

VLM_EXPORT int32_t vlmMaskBlt(const vlm_surface *dst, int32_t dx, int32_t dy, const vlm_surface *src,
                              int32_t sx, int32_t sy, int32_t w, int32_t h, uint32_t key)
{
    return drive(dst, dx, dy, w, h, src, sx, sy, w, h, VLM_OP_KEY_COPY, 1, key, 255);
}

VLM_EXPORT int32_t vlmShrinkAndBlendBlt(const vlm_surface *dst, int32_t dx, int32_t dy,
                                        const vlm_surface *src, int32_t sx, int32_t sy, int32_t w, int32_t h,
                                        int32_t factor, uint32_t key, int32_t alpha)
{
    if (factor < 1 || alpha < 0 || alpha > 255)
        return -4;
    if (alpha == 0)
        return 0;
    if (factor == 1)
        return vlmBlendBlt(dst, dx, dy, src, sx, sy, w, h, key, alpha);
    return drive(dst, dx, dy, w / factor, h / factor, src, sx, sy, w, h,
                 alpha == 255 ? VLM_OP_SHRINK_KEY_COPY : VLM_OP_SHRINK_BLEND, factor, key, alpha);
}

VLM_EXPORT int32_t vlmEnlargeAndBlendBlt(const vlm_surface *dst, int32_t dx, int32_t dy,
                                         const vlm_surface *src, int32_t sx, int32_t sy, int32_t w, int32_t h,
                                         int32_t factor, uint32_t key, int32_t alpha)
{
    if (factor < 1 || alpha < 0 || alpha > 255)
        return -4;
    if (alpha == 0)
        return 0;
    if (factor == 1)
        return vlmBlendBlt(dst, dx, dy, src, sx, sy, w, h, key, alpha);
    return drive(dst, dx, dy, (int64_t)w * factor, (int64_t)h * factor, src, sx, sy, w, h,
                 alpha == 255 ? VLM_OP_ENLARGE_KEY_COPY : VLM_OP_ENLARGE_BLEND, factor, key, alpha);
}

VLM_EXPORT int32_t vlmShrinkAndMaskBlt(const vlm_surface *dst, int32_t dx, int32_t dy, const vlm_surface *src,
                                       int32_t sx, int32_t sy, int32_t w, int32_t h, int32_t factor,
                                       uint32_t key)
{
    if (factor < 1)
        return -4;
    if (factor == 1)
        return vlmMaskBlt(dst, dx, dy, src, sx, sy, w, h, key);
    return drive(dst, dx, dy, w / factor, h / factor, src, sx, sy, w, h, VLM_OP_SHRINK_KEY_COPY, factor, key,
                 255);
}

VLM_EXPORT int32_t vlmEnlargeAndMaskBlt(const vlm_surface *dst, int32_t dx, int32_t dy,
                                        const vlm_surface *src, int32_t sx, int32_t sy, int32_t w, int32_t h,
                                        int32_t factor, uint32_t key)
{
    if (factor < 1)
        return -4;
    if (factor == 1)
        return vlmMaskBlt(dst, dx, dy, src, sx, sy, w, h, key);
    return drive(dst, dx, dy, (int64_t)w * factor, (int64_t)h * factor, src, sx, sy, w, h,
                 VLM_OP_ENLARGE_KEY_COPY, factor, key, 255);
}
