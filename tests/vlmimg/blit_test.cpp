// The eight blits: arithmetic, key handling, argument checks, tiles, and
// that no blit reaches outside its surfaces.

#include "tests/vlmimg/surfaces.h"
#include "vlmimg/tiles.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

using namespace vlmtest;

namespace {

// Checks the eight blit exports against fixed expectations and against a reference model, and
// drives the tile walker directly. Export names each export, and Call holds one call's arguments.
// callLibrary hands a Call to the real export. callModel repeats that export's own argument checks
// and choice of operation, then calls modelBlit, so random trials can compare both the return code
// and every pixel. The tile tests pass vlm_drive_tiles a Recorder callback, which logs each tile's
// rectangles and can fail at a chosen index. Guarded and exactly sized surfaces show that no blit
// writes outside its surfaces.
enum class Export {
    Shrink,
    Enlarge,
    Blend,
    Mask,
    ShrinkAndBlend,
    EnlargeAndBlend,
    ShrinkAndMask,
    EnlargeAndMask
};

// Gives the export's function name, used only in failure messages so that a failing case shows
// which export it called.
const char *name(Export e)
{
    switch (e) {
    case Export::Shrink: return "vlmShrinkBlt";
    case Export::Enlarge: return "vlmEnlargeBlt";
    case Export::Blend: return "vlmBlendBlt";
    case Export::Mask: return "vlmMaskBlt";
    case Export::ShrinkAndBlend: return "vlmShrinkAndBlendBlt";
    case Export::EnlargeAndBlend: return "vlmEnlargeAndBlendBlt";
    case Export::ShrinkAndMask: return "vlmShrinkAndMaskBlt";
    case Export::EnlargeAndMask: return "vlmEnlargeAndMaskBlt";
    }
    return "";
}

// Lists all eight exports in enumerator order, so an index drawn from 0 to 7 picks any of them
// with equal chance.
const Export AllExports[] = {Export::Shrink,        Export::Enlarge,        Export::Blend,
                             Export::Mask,          Export::ShrinkAndBlend, Export::EnlargeAndBlend,
                             Export::ShrinkAndMask, Export::EnlargeAndMask};

// The defaults let an aggregate initialiser stop after w and h. For example, {Export::Mask, 0, -1,
// 0, 0, 4, 4} gets factor 1, key KeyRef and alpha 255. Exports that take no factor, key or alpha
// ignore those fields.
struct Call {
    Export e;
    int dx, dy, sx, sy, w, h;
    int factor = 1;
    uint32_t key = KeyRef;
    int alpha = 255;
};

// Passes each export only the fields it takes. The final return is reached only if c.e holds none
// of the eight enumerators.
int32_t callLibrary(const vlm_surface *dst, const vlm_surface *src, const Call &c)
{
    switch (c.e) {
    case Export::Shrink: return vlmShrinkBlt(dst, c.dx, c.dy, src, c.sx, c.sy, c.w, c.h, c.factor);
    case Export::Enlarge: return vlmEnlargeBlt(dst, c.dx, c.dy, src, c.sx, c.sy, c.w, c.h, c.factor);
    case Export::Blend: return vlmBlendBlt(dst, c.dx, c.dy, src, c.sx, c.sy, c.w, c.h, c.key, c.alpha);
    case Export::Mask: return vlmMaskBlt(dst, c.dx, c.dy, src, c.sx, c.sy, c.w, c.h, c.key);
    case Export::ShrinkAndBlend:
        return vlmShrinkAndBlendBlt(dst, c.dx, c.dy, src, c.sx, c.sy, c.w, c.h, c.factor, c.key, c.alpha);
    case Export::EnlargeAndBlend:
        return vlmEnlargeAndBlendBlt(dst, c.dx, c.dy, src, c.sx, c.sy, c.w, c.h, c.factor, c.key, c.alpha);
    case Export::ShrinkAndMask:
        return vlmShrinkAndMaskBlt(dst, c.dx, c.dy, src, c.sx, c.sy, c.w, c.h, c.factor, c.key);
    case Export::EnlargeAndMask:
        return vlmEnlargeAndMaskBlt(dst, c.dx, c.dy, src, c.sx, c.sy, c.w, c.h, c.factor, c.key);
    }
    return 1;
}

// The exports' own checks and choice of operation, then the model.
int callModel(TestSurface &dst, const TestSurface *src, const Call &c)
{
    // A null src means the model reads its source from dst itself, which matches a library call
    // that passes the same surface as destination and source. The source sizes then come from dst.
    const int sw = src ? src->width() : dst.width(), sh = src ? src->height() : dst.height();
    const std::vector<uint32_t> *sp = src ? &src->pixels() : nullptr;
    // Only the low 24 bits of the key take part in comparisons, as the key test further down
    // shows.
    const uint32_t key = c.key & 0xFFFFFF;
    // The destination sizes are long long so that enlarged sizes such as 70000 times 70000 reach
    // modelBlit without int overflow; modelBlit then decides whether to refuse them.
    auto run = [&](long long dw, long long dh, Op op) {
        return modelBlit(dst.pixels(), dst.width(), dst.height(), c.dx, c.dy, dw, dh, sp, sw, sh, c.sx, c.sy,
                         c.w, c.h, op, c.factor, key, c.alpha);
    };
    // Alpha is valid from 0 to 255 inclusive; any other value answers -4 before alpha 0 is treated
    // as drawing nothing.
    const bool badAlpha = c.alpha < 0 || c.alpha > 255;
    switch (c.e) {
    // The shrunk size rounds down, so w = 10 with factor 4 gives 2, and the two leftover source
    // columns and rows are never read. A factor below 1 is refused before anything else.
    case Export::Shrink: return c.factor < 1 ? -4 : run(c.w / c.factor, c.h / c.factor, Op::Shrink);
    case Export::Enlarge:
        return c.factor < 1 ? -4 : run(1LL * c.w * c.factor, 1LL * c.h * c.factor, Op::Enlarge);
    case Export::Blend:
        if (badAlpha)
            return -4;
        // Alpha 0 answers 0 before any surface or rectangle is looked at, so the modelled call
        // then draws nothing, as in AlphaZeroAnswersAtOnceWhateverTheRectangle.
        if (c.alpha == 0)
            return 0;
        // Full alpha is modelled as a key copy rather than a blend, so a 255 blend must match a
        // mask blit exactly.
        return run(c.w, c.h, c.alpha == 255 ? Op::KeyCopy : Op::Blend);
    case Export::Mask: return run(c.w, c.h, Op::KeyCopy);
    case Export::ShrinkAndBlend:
    case Export::EnlargeAndBlend: {
        // The factor is checked together with alpha and before the alpha 0 early return, so factor
        // 0 with alpha 0 still answers -4.
        if (c.factor < 1 || badAlpha)
            return -4;
        if (c.alpha == 0)
            return 0;
        // Factor 1 falls back to the unscaled operation, so a scaling export called with factor 1
        // must produce the same pixels as Blend or Mask.
        if (c.factor == 1)
            return run(c.w, c.h, c.alpha == 255 ? Op::KeyCopy : Op::Blend);
        // Four cases follow: shrink or enlarge, each with key copy at alpha 255 or with blend
        // below it.
        const bool shrink = c.e == Export::ShrinkAndBlend;
        const Op op = shrink ? (c.alpha == 255 ? Op::ShrinkKeyCopy : Op::ShrinkBlend)
                             : (c.alpha == 255 ? Op::EnlargeKeyCopy : Op::EnlargeBlend);
        return shrink ? run(c.w / c.factor, c.h / c.factor, op)
                      : run(1LL * c.w * c.factor, 1LL * c.h * c.factor, op);
    }
    case Export::ShrinkAndMask:
        if (c.factor < 1)
            return -4;
        // As with the blend variants, factor 1 becomes a plain key copy, and the key-aware
        // averaging of the shrink is not used.
        if (c.factor == 1)
            return run(c.w, c.h, Op::KeyCopy);
        return run(c.w / c.factor, c.h / c.factor, Op::ShrinkKeyCopy);
    case Export::EnlargeAndMask:
        if (c.factor < 1)
            return -4;
        if (c.factor == 1)
            return run(c.w, c.h, Op::KeyCopy);
        return run(1LL * c.w * c.factor, 1LL * c.h * c.factor, Op::EnlargeKeyCopy);
    }
    return 1;
}

// Builds a one-line summary of a call for assertion messages. Factor and alpha are printed even
// for exports that ignore them.
std::string describe(const Call &c)
{
    return std::string(name(c.e)) + " dst(" + std::to_string(c.dx) + "," + std::to_string(c.dy) + ") src("
           + std::to_string(c.sx) + "," + std::to_string(c.sy) + ") " + std::to_string(c.w) + "x"
           + std::to_string(c.h) + " factor " + std::to_string(c.factor) + " alpha "
           + std::to_string(c.alpha);
}

} // namespace

TEST(BlendBlt, AlphaDecidesHowMuchOfTheSourceShows)
{
    struct Case {
        int alpha;
        uint32_t source, destination;
        int32_t result;
        uint32_t expected;
    };
    // Each expected value agrees with (source times alpha plus destination times (255 minus
    // alpha)) div 255 for each channel. At alpha 1, blue is (10 + 20 × 254) div 255 = 5090 div 255
    // = 19, so the division rounds down. Out-of-range alphas answer -4 and leave the destination
    // as it was.
    const Case cases[] = {
        {0, px(255, 255, 255), px(0, 0, 0), 0, px(0, 0, 0)},         // nothing drawn
        {255, px(12, 200, 7), px(90, 90, 90), 0, px(12, 200, 7)},    // exact replacement
        {128, px(255, 255, 255), px(0, 0, 0), 0, px(128, 128, 128)}, // 32640 div 255
        {1, px(255, 0, 10), px(0, 255, 20), 0, px(1, 254, 19)},
        {254, px(255, 0, 10), px(0, 255, 20), 0, px(254, 1, 10)},
        {-1, px(255, 255, 255), px(0, 0, 0), -4, px(0, 0, 0)},
        {256, px(255, 255, 255), px(0, 0, 0), -4, px(0, 0, 0)},
    };
    // Every pixel of the 7 x 3 destination must hold the expected colour, so a blit that covers
    // only part of the rectangle fails.
    for (const Case &c : cases) {
        TestSurface src(7, 3, c.source), dst(7, 3, c.destination);
        EXPECT_EQ(vlmBlendBlt(dst.get(), 0, 0, src.get(), 0, 0, 7, 3, KeyRef, c.alpha), c.result) << c.alpha;
        for (uint32_t p : dst.pixels())
            ASSERT_EQ(p, c.expected) << "alpha " << c.alpha;
    }
}

TEST(BlendBlt, AlphaZeroAnswersAtOnceWhateverTheRectangle)
{
    TestSurface src(4, 4), dst(4, 4, px(9, 9, 9));
    // Even a negative dx, a negative width and null surfaces pass, because alpha 0 returns before
    // any of them is checked.
    EXPECT_EQ(vlmBlendBlt(dst.get(), -3, 0, src.get(), 0, 0, -5, 0, KeyRef, 0), 0);
    EXPECT_EQ(vlmBlendBlt(nullptr, 0, 0, nullptr, 0, 0, 4, 4, KeyRef, 0), 0);
    EXPECT_EQ(vlmShrinkAndBlendBlt(dst.get(), 0, 0, src.get(), 0, 0, 4, 4, 2, KeyRef, 0), 0);
    EXPECT_EQ(vlmEnlargeAndBlendBlt(dst.get(), 0, 0, src.get(), 0, 0, 4, 4, 2, KeyRef, 0), 0);
    // The factor is checked before the alpha is looked at.
    EXPECT_EQ(vlmShrinkAndBlendBlt(dst.get(), 0, 0, src.get(), 0, 0, 4, 4, 0, KeyRef, 0), -4);
    EXPECT_EQ(vlmEnlargeAndBlendBlt(dst.get(), 0, 0, src.get(), 0, 0, 4, 4, 0, KeyRef, 0), -4);
    for (uint32_t p : dst.pixels())
        ASSERT_EQ(p, px(9, 9, 9));
}

// A source made wholly of the key pixel must draw nothing in any key-aware export, at any factor
// or alpha. The destination is 36 x 36, so an enlarge by 3 of the 12 x 12 source fits whole.
TEST(Blits, AllKeySourceLeavesTheDestinationAlone)
{
    const struct {
        Export e;
        int factor, alpha;
    } cases[] = {
        {Export::Blend, 1, 128},          {Export::Blend, 1, 255},          {Export::Mask, 1, 255},
        {Export::ShrinkAndBlend, 3, 100}, {Export::ShrinkAndBlend, 3, 255}, {Export::ShrinkAndMask, 2, 255},
        {Export::EnlargeAndBlend, 2, 77}, {Export::EnlargeAndMask, 3, 255},
    };
    for (const auto &c : cases) {
        TestSurface src(12, 12, KeyPx), dst(36, 36, px(40, 50, 60));
        const Call call{c.e, 0, 0, 0, 0, 12, 12, c.factor, KeyRef, c.alpha};
        EXPECT_EQ(callLibrary(dst.get(), src.get(), call), 0) << name(c.e);
        for (uint32_t p : dst.pixels())
            ASSERT_EQ(p, px(40, 50, 60)) << name(c.e);
    }
}

TEST(Blits, KeyComparesTheLowTwentyFourBitsOfBothSides)
{
    // The source's unused byte and the colour's top byte do not matter.
    TestSurface src(2, 1), dst(2, 1, px(5, 5, 5));
    // The mask key's top byte 0xAB differs from this pixel's, yet the pixel is still skipped,
    // because only the low 24 bits are compared.
    src.at(0, 0) = 0x00000100u; // the key with an empty top byte
    src.at(1, 0) = px(7, 7, 7);
    EXPECT_EQ(vlmMaskBlt(dst.get(), 0, 0, src.get(), 0, 0, 2, 1, 0xAB000100u), 0);
    EXPECT_EQ(dst.at(0, 0), px(5, 5, 5));
    EXPECT_EQ(dst.at(1, 0), px(7, 7, 7));

    // A written pixel is opaque in the surface's unused byte.
    TestSurface src2(1, 1, 0x00102030u), dst2(1, 1, 0x00000000u);
    EXPECT_EQ(vlmMaskBlt(dst2.get(), 0, 0, src2.get(), 0, 0, 1, 1, KeyRef), 0);
    EXPECT_EQ(dst2.at(0, 0), 0xFF102030u);
}

TEST(KeyAwareShrink, KeyPixelsHalfCountAsWhite)
{
    // One cell of factor x factor pixels: n grey pixels of value v, the rest key.
    struct Case {
        int factor, nonKey, value;
        int expected;
    };
    // In the first case, factor 4 with 10 grey pixels leaves 6 key pixels, half of which (3) count
    // as 255. That gives (400 + 765) div 13 = 89. Key pixels that are not counted leave both the
    // sum and the divisor.
    const Case cases[] = {
        {4, 10, 40, (10 * 40 + 3 * 255) / 13}, // 3 of the 6 key pixels count as white
        {4, 16, 40, 40},                       // no key pixel: plain average
        {2, 2, 0, 85},                         // 2 black, 2 key: (0 + 255) div 3
        {3, 1, 200, (200 + 4 * 255) / 5},
        {3, 8, 30, 30}, // one key pixel: half of it rounds down to none
    };
    // The source starts as all key pixels. The first nonKey pixels in storage order are then
    // overwritten with grey, so the key pixels fill the rest of the single cell.
    for (const Case &c : cases) {
        TestSurface src(c.factor, c.factor, KeyPx), dst(1, 1, px(1, 2, 3));
        for (int i = 0; i < c.nonKey; ++i)
            src.pixels()[size_t(i)] = px(c.value, c.value, c.value);
        ASSERT_EQ(vlmShrinkAndMaskBlt(dst.get(), 0, 0, src.get(), 0, 0, c.factor, c.factor, c.factor, KeyRef),
                  0);
        EXPECT_EQ(dst.at(0, 0), px(c.expected, c.expected, c.expected)) << c.factor << " " << c.nonKey;
    }
}

TEST(ShrinkBlt, CellsCountFromTheBottomLeft)
{
    // By 4 from 10 x 10: 2 x 2 pixels from rows 2-9 and columns 0-7; the two
    // top rows and two right columns are not used.
    TestSurface src(10, 10, px(100, 100, 100)), dst(4, 4, px(1, 1, 1));
    // Red in rows 0 and 1 and blue in columns 8 and 9 would show in the output if those leftover
    // rows or columns were averaged.
    for (int x = 0; x < 10; ++x)
        src.at(x, 0) = src.at(x, 1) = px(255, 0, 0);
    for (int y = 0; y < 10; ++y)
        src.at(8, y) = src.at(9, y) = px(0, 0, 255);
    // Red rises by 16 in one pixel of a 16-pixel cell, so the cell's average red rises by exactly
    // 1, from 100 to 101.
    src.at(0, 2) = px(116, 100, 100); // lifts the top-left cell's red by one
    ASSERT_EQ(vlmShrinkBlt(dst.get(), 1, 1, src.get(), 0, 0, 10, 10, 4), 0);
    EXPECT_EQ(dst.at(1, 1), px(101, 100, 100));
    EXPECT_EQ(dst.at(2, 1), px(100, 100, 100));
    EXPECT_EQ(dst.at(1, 2), px(100, 100, 100));
    EXPECT_EQ(dst.at(2, 2), px(100, 100, 100));
    int untouched = 0;
    // The output is drawn at (1,1) and covers 2 x 2 of the 16 destination pixels, so the other 12
    // must keep their fill.
    for (uint32_t p : dst.pixels())
        untouched += p == px(1, 1, 1);
    EXPECT_EQ(untouched, 12);
}

TEST(ScalingBlits, FactorOneCopiesAndPlainShrinkAverages)
{
    TestSurface src(6, 4);
    std::mt19937 random(7);
    fillRandom(src.pixels(), random);
    for (Export e : {Export::Shrink, Export::Enlarge}) {
        TestSurface dst(6, 4, px(3, 3, 3));
        // At factor 1 both plain scaling exports copy every pixel unchanged, key-coloured pixels
        // included.
        ASSERT_EQ(callLibrary(dst.get(), src.get(), {e, 0, 0, 0, 0, 6, 4, 1}), 0) << name(e);
        EXPECT_EQ(dst.pixels(), src.pixels()) << name(e); // key pixels included: no key here
    }
    TestSurface two(2, 2), one(1, 1);
    two.at(0, 0) = px(10, 0, 255), two.at(1, 0) = px(11, 0, 255), two.at(0, 1) = px(12, 0, 255),
              two.at(1, 1) = px(0, 1, 0);
    ASSERT_EQ(vlmShrinkBlt(one.get(), 0, 0, two.get(), 0, 0, 2, 2, 2), 0);
    // The average rounds down in each channel: red 33/4 = 8, green 1/4 = 0 and blue 765/4 = 191.
    EXPECT_EQ(one.at(0, 0), px(33 / 4, 1 / 4, 765 / 4)); // the key colour is just a colour here
}

TEST(ScalingBlits, EnlargeReplicatesEachPixel)
{
    TestSurface src(2, 2), dst(6, 6);
    src.at(0, 0) = px(1, 0, 0), src.at(1, 0) = px(2, 0, 0), src.at(0, 1) = px(3, 0, 0),
              src.at(1, 1) = px(4, 0, 0);
    ASSERT_EQ(vlmEnlargeBlt(dst.get(), 0, 0, src.get(), 0, 0, 2, 2, 3), 0);
    // With factor 3, destination pixel (x, y) must equal source pixel (x div 3, y div 3), so each
    // source pixel fills a 3 x 3 block.
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 6; ++x)
            ASSERT_EQ(dst.at(x, y), src.at(x / 3, y / 3)) << x << "," << y;
}

TEST(Blits, InvalidArgumentsAnswerMinusFour)
{
    TestSurface src(20, 20), dst(20, 20, px(8, 8, 8));
    // Format 7 is one the exports refuse, and the shortRows stride of 40 bytes is below the 80
    // bytes that 20 pixels of 32 bits need.
    const vlm_surface badFormat = {7, 20, 20, 80, reinterpret_cast<unsigned char *>(src.pixels().data())};
    const vlm_surface noPixels = {VLM_FORMAT_XRGB32, 20, 20, 80, nullptr};
    const vlm_surface shortRows = {VLM_FORMAT_XRGB32, 20, 20, 40,
                                   reinterpret_cast<unsigned char *>(src.pixels().data())};
    struct Case {
        const char *what;
        Call call;
        const vlm_surface *dstSurface, *srcSurface;
    };
    // Each row must answer -4 and leave the destination's fill untouched. A factor above the width
    // or height would shrink the rectangle to nothing, and 70000 × 70000 and 2 × INT_MAX overflow
    // a 32-bit int.
    const Case cases[] = {
        {"negative dx", {Export::Blend, -1, 0, 0, 0, 4, 4, 1, KeyRef, 128}, dst.get(), src.get()},
        {"negative dy", {Export::Mask, 0, -1, 0, 0, 4, 4}, dst.get(), src.get()},
        {"negative sx", {Export::Shrink, 0, 0, -1, 0, 4, 4, 2}, dst.get(), src.get()},
        {"negative sy", {Export::EnlargeAndBlend, 0, 0, 0, -1, 4, 4, 2, KeyRef, 9}, dst.get(), src.get()},
        {"zero width", {Export::Blend, 0, 0, 0, 0, 0, 4, 1, KeyRef, 128}, dst.get(), src.get()},
        {"negative height", {Export::Mask, 0, 0, 0, 0, 4, -4}, dst.get(), src.get()},
        {"factor above the width", {Export::Shrink, 0, 0, 0, 0, 4, 20, 5}, dst.get(), src.get()},
        {"factor above the height", {Export::ShrinkAndMask, 0, 0, 0, 0, 20, 4, 5}, dst.get(), src.get()},
        {"overflowing enlarge", {Export::Enlarge, 0, 0, 0, 0, 70000, 1, 70000}, dst.get(), src.get()},
        {"overflowing enlarge and blend",
         {Export::EnlargeAndBlend, 0, 0, 0, 0, 2, 2, INT_MAX, KeyRef, 5},
         dst.get(),
         src.get()},
        {"null destination", {Export::Blend, 0, 0, 0, 0, 4, 4, 1, KeyRef, 128}, nullptr, src.get()},
        {"null source", {Export::ShrinkAndBlend, 0, 0, 0, 0, 4, 4, 2, KeyRef, 128}, dst.get(), nullptr},
        {"unknown format", {Export::Mask, 0, 0, 0, 0, 4, 4}, dst.get(), &badFormat},
        {"no pixels", {Export::Mask, 0, 0, 0, 0, 4, 4}, &noPixels, src.get()},
        {"stride below the width", {Export::Enlarge, 0, 0, 0, 0, 4, 4, 2}, dst.get(), &shortRows},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(callLibrary(c.dstSurface, c.srcSurface, c.call), -4) << c.what;
        for (uint32_t p : dst.pixels())
            ASSERT_EQ(p, px(8, 8, 8)) << c.what;
    }
}

TEST(Blits, EveryFactorBelowOneAnswersMinusFour)
{
    TestSurface src(8, 8), dst(8, 8);
    // Factors 0, -1 and INT_MIN are refused by all six scaling exports, with alpha 128 so that the
    // blend variants reach their factor check.
    for (Export e : {Export::Shrink, Export::Enlarge, Export::ShrinkAndBlend, Export::EnlargeAndBlend,
                     Export::ShrinkAndMask, Export::EnlargeAndMask})
        for (int factor : {0, -1, INT_MIN})
            EXPECT_EQ(callLibrary(dst.get(), src.get(), {e, 0, 0, 0, 0, 8, 8, factor, KeyRef, 128}), -4)
                << name(e) << " " << factor;
}

TEST(Tiles, TileLimitStopsAtTheFirstTile)
{
    // A 4000 x 4000 source: by 12 the source tiles are 3072 x 3072, the limit;
    // by 13 they are 3328 x 3328 and the first tile fails before any drawing.
    TestSurface src(4000, 4000, px(50, 60, 70));
    struct Case {
        int factor;
        int32_t result;
    };
    // The tile limit is given in source pixels per side: 12 × 256 = 3072 passes and 13 × 256 =
    // 3328 fails. On failure both corners of the would-be output stay unchanged, so nothing was
    // drawn.
    for (const Case &c : {Case{12, 0}, Case{13, -5}}) {
        TestSurface dst(400, 400, px(1, 1, 1));
        EXPECT_EQ(vlmShrinkBlt(dst.get(), 0, 0, src.get(), 0, 0, 4000, 4000, c.factor), c.result) << c.factor;
        EXPECT_EQ(dst.at(0, 0), c.result == 0 ? px(50, 60, 70) : px(1, 1, 1)) << c.factor;
        EXPECT_EQ(dst.at(4000 / c.factor - 1, 4000 / c.factor - 1),
                  c.result == 0 ? px(50, 60, 70) : px(1, 1, 1));
    }
    // Enlarging by 13 makes destination tiles of 3328 x 3328.
    TestSurface small(300, 300), big(10, 10);
    // The destination is only 10 x 10, yet enlarging by 13 still answers -5, while by 12 it
    // answers 0.
    EXPECT_EQ(vlmEnlargeBlt(big.get(), 0, 0, small.get(), 0, 0, 300, 300, 13), -5);
    EXPECT_EQ(vlmEnlargeBlt(big.get(), 0, 0, small.get(), 0, 0, 300, 300, 12), 0);
}

namespace {

// Logs each tile's destination and source rectangles in call order. failAt is the zero-based tile
// whose callback returns failure; -1 never matches, since the first tile has index 0.
struct Recorder {
    std::vector<vlm_rect> dst, src;
    int failAt = -1;
    int32_t failure = -2;
};

int32_t record(void *context, const vlm_surface *, const vlm_rect *d, const vlm_surface *, const vlm_rect *s,
               const vlm_operation *)
{
    auto *r = static_cast<Recorder *>(context);
    r->dst.push_back(*d);
    r->src.push_back(*s);
    // The index of the tile just logged is the vector size minus one, so failAt = 2 fails the
    // third call.
    return int(r->dst.size()) - 1 == r->failAt ? r->failure : 0;
}

bool same(const vlm_rect &a, const vlm_rect &b)
{
    // Compares the four fields one by one, so two rectangles match whatever else they contain.
    return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}

} // namespace

TEST(Tiles, WalkedRowByRowFromTheTop)
{
    // A 1 x 1 surface does here because record never touches pixels. Only the rectangles passed to
    // it are compared, and they are not clipped to the surface.
    TestSurface s(1, 1);
    const vlm_operation blend = {VLM_OP_BLEND, 1, KeyRef, 100};
    struct Case {
        const char *what;
        long long dx, dy, dw, dh, sx, sy, sw, sh;
        vlm_operation op;
        std::vector<vlm_rect> dst, src;
    };
    const vlm_operation shrink = {VLM_OP_SHRINK, 3, 0, 0};
    const vlm_operation enlarge = {VLM_OP_ENLARGE, 2, 0, 0};
    // Destination tiles are 256 wide, walked left to right and then down, with the remainder last:
    // 600 = 256 + 256 + 88 and 300 = 256 + 44. When shrinking by 3, each source tile spans 768 and
    // the last takes 1000 - 768 = 232. When enlarging by 2, the 256 applies to the source side and
    // the destination tiles are 512 wide.
    const Case cases[] = {
        {"600 x 300 at one size",
         5,
         6,
         600,
         300,
         7,
         8,
         600,
         300,
         blend,
         {{5, 6, 256, 256},
          {261, 6, 256, 256},
          {517, 6, 88, 256},
          {5, 262, 256, 44},
          {261, 262, 256, 44},
          {517, 262, 88, 44}},
         {{7, 8, 256, 256},
          {263, 8, 256, 256},
          {519, 8, 88, 256},
          {7, 264, 256, 44},
          {263, 264, 256, 44},
          {519, 264, 88, 44}}},
        // Shrink: the factor of the tiles is source div destination (1000 div 333 = 3).
        {"shrink 1000 x 800 to 333 x 266",
         0,
         0,
         333,
         266,
         0,
         0,
         1000,
         800,
         shrink,
         {{0, 0, 256, 256}, {256, 0, 77, 256}, {0, 256, 256, 10}, {256, 256, 77, 10}},
         {{0, 0, 768, 768}, {768, 0, 232, 768}, {0, 768, 768, 32}, {768, 768, 232, 32}}},
        {"enlarge 300 x 100 to 600 x 200",
         1,
         2,
         600,
         200,
         3,
         4,
         300,
         100,
         enlarge,
         {{1, 2, 512, 200}, {513, 2, 88, 200}},
         {{3, 4, 256, 100}, {259, 4, 44, 100}}},
    };
    for (const Case &c : cases) {
        Recorder r;
        EXPECT_EQ(vlm_drive_tiles(s.get(), c.dx, c.dy, c.dw, c.dh, s.get(), c.sx, c.sy, c.sw, c.sh, &c.op,
                                  record, &r),
                  0)
            << c.what;
        ASSERT_EQ(r.dst.size(), c.dst.size()) << c.what;
        for (size_t i = 0; i < c.dst.size(); ++i) {
            EXPECT_TRUE(same(r.dst[i], c.dst[i])) << c.what << " destination tile " << i;
            EXPECT_TRUE(same(r.src[i], c.src[i])) << c.what << " source tile " << i;
        }
    }
}

TEST(Tiles, FirstFailureEndsTheWalkAndMixedSizesAreRefused)
{
    TestSurface s(1, 1);
    const vlm_operation op = {VLM_OP_BLEND, 1, KeyRef, 100};
    Recorder r;
    // The third tile fails. The walk returns the callback's -2 and calls no tile after it, so
    // exactly three are recorded.
    r.failAt = 2;
    EXPECT_EQ(vlm_drive_tiles(s.get(), 0, 0, 600, 300, s.get(), 0, 0, 600, 300, &op, record, &r), -2);
    EXPECT_EQ(r.dst.size(), 3u);

    const struct {
        long long dw, dh, sw, sh;
    } mixed[] = {{20, 10, 10, 20}, {20, 10, 10, 10}, {10, 5, 10, 10}};
    for (const auto &m : mixed) {
        Recorder none;
        EXPECT_EQ(vlm_drive_tiles(s.get(), 0, 0, m.dw, m.dh, s.get(), 0, 0, m.sw, m.sh, &op, record, &none),
                  -6);
        EXPECT_TRUE(none.dst.empty());
    }
}

TEST(Tiles, LaterTileFailureKeepsEarlierTilesDrawn)
{
    // The second of six tiles fails: the first stays drawn, the rest are
    // never drawn.
    TestSurface src(600, 300, px(9, 8, 7)), dst(600, 300, px(0, 0, 0));
    Recorder r;
    r.failAt = 1;
    const vlm_operation op = {VLM_OP_KEY_COPY, 1, KeyRef, 255};
    // Logs the tile, then draws it with vlm_work_tile only if record reported success, so the
    // failing tile is never drawn.
    auto workThenFail = [](void *context, const vlm_surface *d, const vlm_rect *dt, const vlm_surface *s,
                           const vlm_rect *st, const vlm_operation *o) -> int32_t {
        const int32_t result = record(context, d, dt, s, st, o);
        return result != 0 ? result : vlm_work_tile(nullptr, d, dt, s, st, o);
    };
    EXPECT_EQ(vlm_drive_tiles(dst.get(), 0, 0, 600, 300, src.get(), 0, 0, 600, 300, &op, workThenFail, &r),
              -2);
    // (0,0) and (255,255) lie in the first 256 x 256 tile, (256,0) in the second tile that failed,
    // and (0,256) in the fourth tile that never ran.
    EXPECT_EQ(dst.at(0, 0), px(9, 8, 7));
    EXPECT_EQ(dst.at(255, 255), px(9, 8, 7));
    EXPECT_EQ(dst.at(256, 0), px(0, 0, 0));
    EXPECT_EQ(dst.at(0, 256), px(0, 0, 0));
}

TEST(Blits, MatchTheTiledModelOnRandomRectangles)
{
    // A fixed seed makes every trial repeat exactly. Shrinks use factors up to 5 over larger
    // rectangles, and about one alpha in four is 255.
    std::mt19937 random(20240611);
    auto between = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
    for (int trial = 0; trial < 160; ++trial) {
        const Export e = AllExports[between(0, 7)];
        const bool shrinking =
            e == Export::Shrink || e == Export::ShrinkAndBlend || e == Export::ShrinkAndMask;
        const bool enlarging =
            e == Export::Enlarge || e == Export::EnlargeAndBlend || e == Export::EnlargeAndMask;
        const int factor = between(1, shrinking ? 5 : 3);
        const int alpha = between(0, 3) == 0 ? 255 : between(1, 254);
        const int w = between(1, shrinking ? 900 : 400), h = between(1, shrinking ? 700 : 300);
        const int outW = shrinking ? w / factor : enlarging ? w * factor : w;
        const int outH = shrinking ? h / factor : enlarging ? h * factor : h;
        // In about one trial in four, the library gets the destination as its source too. The
        // model is then given null, which makes it read from its own copy of the destination.
        const bool shared = between(0, 3) == 0;
        // Surfaces a little smaller or larger than the rectangles, which
        // therefore often hang over an edge.
        TestSurface src(std::max(1, w + between(-40, 40)), std::max(1, h + between(-40, 40)));
        TestSurface dst(std::max(1, outW + between(-40, 40)), std::max(1, outH + between(-40, 40)));
        fillRandom(src.pixels(), random);
        fillRandom(dst.pixels(), random);
        const Call call{e, between(0, 30), between(0, 30), between(0, 30), between(0, 30), w,
                        h, factor,         KeyRef,         alpha};

        // The model draws on a copy taken before the library call, so both start from the same
        // pixels even when source and destination share a surface.
        TestSurface expected = dst;
        const int want = callModel(expected, shared ? nullptr : &src, call);
        const int got = callLibrary(dst.get(), shared ? dst.get() : src.get(), call);
        ASSERT_EQ(got, want) << describe(call);
        ASSERT_TRUE(dst.pixels() == expected.pixels()) << describe(call) << (shared ? " onto itself" : "");
    }
}

// Factors of four and more (the layer preview's, the smallest zooms'):
// cells of key pixels only, of no key pixel, of both, and of pixels that
// are the key but for their top byte, each shrink against the model, also
// over a surface edge.
TEST(Blits, FactorsOfFourAndMoreMatchTheModel)
{
    std::mt19937 random(20261216);
    for (const int factor : {4, 5, 7, 8, 9, 15, 16, 17, 38, 50}) {
        for (const Export e : {Export::Shrink, Export::ShrinkAndBlend, Export::ShrinkAndMask}) {
            // The source is factor div 2 columns narrower than the rectangle, so the last cells
            // overhang the right edge.
            const int w = factor * 7 + 3, h = factor * 6 + 3;
            TestSurface src(w - factor / 2, h);
            fillRandom(src.pixels(), random);
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < src.width(); ++x) {
                    uint32_t &p = src.pixels()[size_t(y) * size_t(src.width()) + size_t(x)];
                    // Rows below 2 × factor are all key, giving key-only cells. The next 2 ×
                    // factor rows have any key colour replaced, giving key-free cells. Other rows
                    // mix in pixels that match the key in their low 24 bits but carry a top byte
                    // of 0x12.
                    if (y < 2 * factor)
                        p = KeyPx;
                    else if (y < 4 * factor && (p & 0xFFFFFF) == (KeyPx & 0xFFFFFF))
                        p = px(9, 8, 7);
                    else if ((x + y) % 11 == 0)
                        p = (KeyPx & 0xFFFFFF) | 0x12000000u;
                }
            TestSurface dst(w / factor + 2, h / factor + 2);
            fillRandom(dst.pixels(), random);
            // ShrinkAndBlend uses alpha 100 so that the blending path is compared. The other two
            // exports take 255 but ignore alpha.
            const Call call{e, 1, 2, 0, 0, w, h, factor, KeyRef, e == Export::ShrinkAndBlend ? 100 : 255};
            TestSurface expected = dst;
            ASSERT_EQ(callLibrary(dst.get(), src.get(), call), callModel(expected, &src, call))
                << describe(call);
            EXPECT_TRUE(dst.pixels() == expected.pixels()) << describe(call);
        }
    }
}

TEST(Blits, NeverTouchPixelsOutsideEitherSurface)
{
    // Rectangles that hang over each edge of both surfaces, and rectangles
    // that start beyond them; guard bands around the surfaces stay intact,
    // and under AddressSanitizer no read leaves the pixels either.
    struct Place {
        int dx, dy, sx, sy;
    };
    // With 48 x 48 surfaces, offsets of 30 hang over an edge, and 45, 100 and 45 start nearly or
    // wholly past it; every call must still answer 0.
    const Place places[] = {{0, 0, 0, 0},     {30, 0, 0, 0},  {0, 30, 0, 0},  {0, 0, 30, 0},   {0, 0, 0, 30},
                            {30, 30, 30, 30}, {100, 0, 0, 0}, {0, 0, 0, 100}, {45, 45, 45, 45}};
    for (Export e : AllExports)
        for (const Place &p : places) {
            const bool shrinking =
                e == Export::Shrink || e == Export::ShrinkAndBlend || e == Export::ShrinkAndMask;
            const bool enlarging =
                e == Export::Enlarge || e == Export::EnlargeAndBlend || e == Export::EnlargeAndMask;
            const int factor = shrinking || enlarging ? 3 : 1;
            GuardedSurface dst(48, 48, px(5, 6, 7)), src(48, 48, px(200, 100, 50));
            // Enlarging uses a 20 x 20 rectangle, which grows to 60 x 60 by factor 3 and so still
            // overhangs the 48 x 48 destination.
            const Call call{e,      p.dx,   p.dy, p.sx, p.sy, enlarging ? 20 : 48, enlarging ? 20 : 48,
                            factor, KeyRef, 128};
            EXPECT_EQ(callLibrary(dst.get(), src.get(), call), 0) << describe(call);
            EXPECT_TRUE(dst.guardIntact()) << describe(call);
            EXPECT_TRUE(src.guardIntact()) << describe(call);

            // Exactly sized pixels, so that a stray read leaves the allocation.
            TestSurface exactDst(48, 48), exactSrc(48, 48, px(1, 2, 3));
            EXPECT_EQ(callLibrary(exactDst.get(), exactSrc.get(), call), 0) << describe(call);
        }
}

TEST(Blits, EmptySurfacesDrawNothing)
{
    TestSurface src(10, 10, px(4, 4, 4));
    // A 0 x 0 surface with null pixels is accepted and draws nothing, whereas the 20 x 20 surface
    // with null pixels above answers -4.
    const vlm_surface empty = {VLM_FORMAT_XRGB32, 0, 0, 0, nullptr};
    EXPECT_EQ(vlmBlendBlt(&empty, 0, 0, src.get(), 0, 0, 10, 10, KeyRef, 200), 0);
    TestSurface dst(10, 10, px(1, 1, 1));
    EXPECT_EQ(vlmShrinkAndBlendBlt(dst.get(), 0, 0, &empty, 0, 0, 10, 10, 2, KeyRef, 200), 0);
    for (uint32_t p : dst.pixels())
        ASSERT_EQ(p, px(1, 1, 1));
}

TEST(ShrinkBlt, LeftOverRowsDropAtTheTopOfEachRowOfTiles)
{
    // By 2 from 4 x 515: the first row of tiles takes source rows 0-511, the
    // second rows 512-514, of which row 512 is left over.
    TestSurface src(4, 515, px(100, 100, 100)), dst(2, 257, px(1, 1, 1));
    for (int x = 0; x < 4; ++x) {
        src.at(x, 0) = px(0, 0, 200);
        src.at(x, 512) = px(250, 0, 0);
    }
    for (bool onItself : {false, true}) {
        // Once between two surfaces and once within one (tile by tile).
        TestSurface shared(4, 515 + 257, px(1, 1, 1));
        for (int y = 0; y < 515; ++y)
            for (int x = 0; x < 4; ++x)
                shared.at(x, y) = src.at(x, y);
        const vlm_surface *target = onItself ? shared.get() : dst.get();
        const vlm_surface *source = onItself ? shared.get() : src.get();
        const int top = onItself ? 515 : 0;
        ASSERT_EQ(vlmShrinkBlt(target, 0, top, source, 0, 0, 4, 515, 2), 0);
        auto out = [&](int x, int y) { return onItself ? shared.at(x, top + y) : dst.at(x, y); };
        // Rows 0 and 1 average to red 50, green 50 and blue (200 + 100) div 2 = 150. The red row
        // 512 never shows, because the second row of tiles drops it and averages rows 513 and 514.
        EXPECT_EQ(out(0, 0), px(50, 50, 150)) << onItself;     // rows 0 and 1
        EXPECT_EQ(out(1, 255), px(100, 100, 100)) << onItself; // rows 510 and 511
        EXPECT_EQ(out(0, 256), px(100, 100, 100)) << onItself; // rows 513 and 514
    }
}
