// The tile renderer: tiles against the whole design, the pixels against
// the blits' rules, alphas, render flags, the grid and scratch pictures.

#include "common/modPictureBox.h"
#include "document/geometry/clsBoundingBox.h"
#include "document/geometry/clsUpdateArea.h"
#include "common/zoom.h"
#include "document/services.h"
#include "platform/vlmimg.h"
#include "tests/document/layerfixture.h"
#include "tests/support/fakeservices.h"
#include "tests/support/scriptedmessages.h"

#include <gtest/gtest.h>

#include <vector>

using layertest::colorAt;

namespace {

// The first pixel where two pictures differ inside the area, as text; empty
// when they agree there.
std::string firstDifference(const QImage &a, const QImage &b, const QRect &area)
{
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y))
                return "at (" + std::to_string(x) + ", " + std::to_string(y) + "): "
                       + std::to_string(colorAt(a, x, y)) + " against " + std::to_string(colorAt(b, x, y));
    return {};
}

// The size a zoom gives a length, as the canvas is sized.
int zoomed(int length, vlm::Zoom zoom)
{
    clsBoundingBox b(0, 0, length, 1);
    b.scaleBox(zoom);
    return b.getWidth();
}

// Tiles whose edges lie at the given places across and down.
clsUpdateArea tilesAt(const std::vector<int> &xs, const std::vector<int> &ys)
{
    clsUpdateArea area;
    for (size_t j = 0; j + 1 < ys.size(); ++j)
        for (size_t i = 0; i + 1 < xs.size(); ++i)
            area.addTile(
                std::make_shared<clsBoundingBox>(xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]));
    return area;
}

// The edges, each lowered to a whole number of cells.
std::vector<int> aligned(std::vector<int> edges, vlm::Zoom zoom)
{
    if (zoom.isReducing())
        for (int &e : edges)
            e = e / zoom.ratio * zoom.ratio;
    return edges;
}

class TileRenderer : public layertest::LayerTest {
protected:
    vlm::PictureBox canvas(vlm::Zoom zoom, vlm::Color back)
    {
        vlm::PictureBox box;
        box.setBackColor(back);
        modPictureBox::resizePictureBoxByRatio(box, docWidth(), docHeight(), zoom);
        return box;
    }
    // The part of the canvas that the page's dots cover at the zoom.
    QRect covered(vlm::Zoom zoom) const
    {
        const int w = zoom.isReducing() ? docWidth() / zoom.ratio : zoomed(docWidth(), zoom);
        const int h = zoom.isReducing() ? docHeight() / zoom.ratio : zoomed(docHeight(), zoom);
        return QRect(0, 0, w, h);
    }
};

struct ZoomCase {
    vlm::Zoom zoom;
    bool highlight;
};
void PrintTo(const ZoomCase &c, std::ostream *os)
{
    *os << "method " << int(c.zoom.method) << " ratio " << c.zoom.ratio
        << (c.highlight ? " highlighted" : "");
}

class TilesAgainstWhole : public TileRenderer, public testing::WithParamInterface<ZoomCase> {};

// Dirty tiles that cover the page, composed onto a canvas that shows
// something else, give the pixels of the whole design rendered at once:
// both as the editor passes them (grown and aligned by clipArea, so that
// they overlap) and as an exact partition.
TEST_P(TilesAgainstWhole, TilesCoveringThePageGiveTheWholeRender)
{
    const auto [zoom, highlight] = GetParam();
    clsCollLayers layers;
    buildDesign(layers);

    vlm::PictureBox whole = canvas(zoom, vlm::White);
    ASSERT_TRUE(layers.renderLayers(whole, page, zoom, false, highlight, RenderFlag::AsTheyAre));

    const std::vector<int> xs{0, 17, 60, 111, 190, docWidth()};
    const std::vector<int> ys{0, 33, 97, docHeight()};
    clsUpdateArea grown = tilesAt(xs, ys);
    grown.clipArea(page.getBoundingBox(), zoom);
    const clsUpdateArea exact = tilesAt(aligned(xs, zoom), aligned(ys, zoom));

    for (const clsUpdateArea *tiles : {static_cast<const clsUpdateArea *>(&grown), &exact}) {
        vlm::PictureBox byTiles = canvas(zoom, vlm::rgb(255, 0, 255));
        ASSERT_TRUE(
            layers.renderTiles(byTiles, *tiles, page, zoom, false, highlight, true, RenderFlag::AsTheyAre));
        EXPECT_EQ(firstDifference(byTiles.image(), whole.image(), covered(zoom)), "")
            << (tiles == &grown ? "grown tiles" : "exact tiles");
    }
}

// The whole render against the blits' rules: reduced and one to one, the
// reference shrinks and blends each layer's picture; enlarged, every pixel
// of the one-to-one render becomes a block of ratio x ratio pixels.
TEST_P(TilesAgainstWhole, WholeRenderFollowsTheBlits)
{
    const auto [zoom, highlight] = GetParam();
    clsCollLayers layers;
    buildDesign(layers);
    vlm::PictureBox whole = canvas(zoom, vlm::White);
    ASSERT_TRUE(layers.renderLayers(whole, page, zoom, false, highlight, RenderFlag::AsTheyAre));

    // Top layer current at 100 %, the paint layer at 100 %, the bottom at
    // 50 %; faded to a quarter when the current layer is highlighted.
    const std::vector<int> alphas =
        highlight ? std::vector<int>{255, 64, 32} : std::vector<int>{255, 255, 127};
    const QImage oneToOne = layertest::reducedReference(layers, docWidth(), docHeight(), 1, alphas);
    if (zoom.isEnlarging()) {
        QImage expected(whole.width(), whole.height(), QImage::Format_RGB32);
        for (int y = 0; y < expected.height(); ++y)
            for (int x = 0; x < expected.width(); ++x)
                expected.setPixel(x, y, oneToOne.pixel(x / zoom.ratio, y / zoom.ratio));
        EXPECT_EQ(firstDifference(whole.image(), expected, covered(zoom)), "");
    } else {
        const QImage expected =
            layertest::reducedReference(layers, docWidth(), docHeight(), zoom.ratio, alphas);
        EXPECT_EQ(firstDifference(whole.image(), expected, covered(zoom)), "");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Zooms, TilesAgainstWhole,
    testing::Values(ZoomCase{ScaleMethod::OneToOne, 1, false}, ZoomCase{ScaleMethod::Reduce, 2, false},
                    ZoomCase{ScaleMethod::Reduce, 3, false}, ZoomCase{ScaleMethod::Reduce, 4, false},
                    ZoomCase{ScaleMethod::Enlarge, 2, false}, ZoomCase{ScaleMethod::Enlarge, 3, false},
                    ZoomCase{ScaleMethod::OneToOne, 1, true}, ZoomCase{ScaleMethod::Reduce, 3, true},
                    ZoomCase{ScaleMethod::Enlarge, 2, true}));

class TileGivenTwice : public TileRenderer, public testing::WithParamInterface<ZoomCase> {};

// A tile that comes twice (as the old and new places of a small move
// overlap) is composed once: a layer at 50 % shows as it does alone, also
// when enlarging, where the layers are composed at document size first.
TEST_P(TileGivenTwice, ComposesAsOnce)
{
    const auto [zoom, highlight] = GetParam();
    clsCollLayers layers;
    buildDesign(layers);
    clsUpdateArea once;
    once.addTile(std::make_shared<clsBoundingBox>(48, 24, 96, 72));
    clsUpdateArea twice;
    twice.addTile(std::make_shared<clsBoundingBox>(48, 24, 96, 72));
    twice.addTile(std::make_shared<clsBoundingBox>(60, 36, 72, 48));

    vlm::PictureBox a = canvas(zoom, vlm::White);
    vlm::PictureBox b = canvas(zoom, vlm::White);
    ASSERT_TRUE(layers.renderTiles(a, once, page, zoom, false, highlight, true, RenderFlag::AsTheyAre));
    ASSERT_TRUE(layers.renderTiles(b, twice, page, zoom, false, highlight, true, RenderFlag::AsTheyAre));
    EXPECT_EQ(firstDifference(a.image(), b.image(), a.image().rect()), "");
}

INSTANTIATE_TEST_SUITE_P(Zooms, TileGivenTwice,
                         testing::Values(ZoomCase{ScaleMethod::OneToOne, 1, false},
                                         ZoomCase{ScaleMethod::Reduce, 2, false},
                                         ZoomCase{ScaleMethod::Enlarge, 2, false},
                                         ZoomCase{ScaleMethod::Enlarge, 3, true}));

struct AlphaCase {
    uint8_t opacity;
    bool faded; // another layer is current and the current one highlighted
    int alpha;  // what a white layer over black shows
};
void PrintTo(const AlphaCase &c, std::ostream *os)
{
    *os << "opacity " << int(c.opacity) << (c.faded ? " faded" : "");
}

class LayerAlpha : public TileRenderer, public testing::WithParamInterface<AlphaCase> {};

TEST_P(LayerAlpha, WhiteOverBlackShowsTheAlpha)
{
    const AlphaCase c = GetParam();
    setDocumentSize(8, 8);
    clsCollLayers layers;
    QImage white(8, 8, QImage::Format_RGB32);
    white.fill(Qt::white);
    addLayer(layers, LayerDrawMode::Paint, c.opacity)->setPaintPicture(white);
    addLayer(layers); // an empty object layer on top, current

    vlm::PictureBox black = canvas({}, vlm::Black);
    ASSERT_TRUE(layers.renderLayers(black, page, vlm::Zoom{}, false, c.faded, RenderFlag::AllLayers));
    for (const QPoint p : {QPoint(0, 0), QPoint(7, 7)})
        EXPECT_EQ(colorAt(black.image(), p.x(), p.y()), vlm::rgb(c.alpha, c.alpha, c.alpha));
}

INSTANTIATE_TEST_SUITE_P(Opacities, LayerAlpha,
                         testing::Values(AlphaCase{40, false, 102}, AlphaCase{50, false, 127},
                                         AlphaCase{100, false, 255}, AlphaCase{40, true, 26},
                                         AlphaCase{100, true, 64}, AlphaCase{0, false, 0},
                                         // Opacities above 100 come only from files.
                                         AlphaCase{150, false, 255}, AlphaCase{255, false, 255}));

struct FlagCase {
    int32_t flag;
    bool moveCurrent; // else the layer under it
    bool shown;       // the moved box shows at its new place
};
void PrintTo(const FlagCase &c, std::ostream *os)
{
    *os << "flag " << c.flag << (c.moveCurrent ? ", current layer moved" : ", lower layer moved");
}

class RenderFlags : public TileRenderer, public testing::WithParamInterface<FlagCase> {};

// A box is moved without rendering its layer; which render shows the move.
TEST_P(RenderFlags, DrawAnewTheLayersTheFlagNames)
{
    const FlagCase c = GetParam();
    setDocumentSize(60, 40);
    clsCollLayers layers;
    auto lower = addLayer(layers);
    auto upper = addLayer(layers);
    auto a = box(0, 0, 10, 10, vlm::rgb(200, 0, 0));
    auto b = box(0, 20, 10, 10, vlm::rgb(0, 0, 200));
    lower->addObjectToLayer(1, a);
    upper->addObjectToLayer(1, b);
    lower->recreatePicture(page);
    upper->recreatePicture(page);

    clsCollObj::Object &moved = c.moveCurrent ? b : a;
    moved->moveObject(40, 0);
    vlm::PictureBox out = canvas({}, vlm::White);
    ASSERT_TRUE(layers.renderLayers(out, page, vlm::Zoom{}, false, false, c.flag));
    const int y = c.moveCurrent ? 25 : 5;
    const vlm::Color color = c.moveCurrent ? vlm::rgb(0, 0, 200) : vlm::rgb(200, 0, 0);
    // (45, y) and (5, y) are not on the pattern's complement or holes.
    EXPECT_EQ(colorAt(out.image(), 45, y) == color, c.shown);
    EXPECT_EQ(colorAt(out.image(), 5, y) == color, !c.shown);
}

INSTANTIATE_TEST_SUITE_P(Flags, RenderFlags,
                         testing::Values(FlagCase{RenderFlag::AsTheyAre, true, false},
                                         FlagCase{RenderFlag::CurrentLayer, true, true},
                                         FlagCase{RenderFlag::CurrentLayer, false, false},
                                         FlagCase{RenderFlag::AllLayers, false, true}));

TEST_F(TileRenderer, HiddenLayersAreNeitherDrawnNorRendered)
{
    clsCollLayers layers;
    auto hidden = addLayer(layers);
    auto object = box(0, 0, 50, 50, vlm::rgb(200, 0, 0));
    hidden->addObjectToLayer(1, object);
    hidden->setVisible(false);
    vlm::PictureBox out = canvas({}, vlm::White);
    ASSERT_TRUE(layers.renderLayers(out, page, vlm::Zoom{}, false, false, RenderFlag::AllLayers));
    EXPECT_TRUE(hidden->getLayerPicture().isNull());
    EXPECT_EQ(colorAt(out.image(), 10, 10), vlm::White);
}

// A layer picture of another size than the document (as after a size
// change, before it is rendered again) sits at the top-left, cut at the
// page, transparent beyond itself.
TEST_F(TileRenderer, APictureOfAnotherSizeSitsAtTheTopLeft)
{
    const vlm::Color key = modColor::transparentKeyColor();
    const auto dot = [key](int x, int y) {
        return (x * y) % 5 == 1 ? key : vlm::rgb((x * 5) % 256, y % 256, 90);
    };
    for (const QSize size : {QSize(100, 60), QSize(300, 200)}) {
        QImage odd(size, QImage::Format_RGB32);
        QImage padded(docWidth(), docHeight(), QImage::Format_RGB32);
        padded.fill(vlm::toQRgb(key));
        for (int y = 0; y < size.height(); ++y)
            for (int x = 0; x < size.width(); ++x) {
                odd.setPixel(x, y, vlm::toQRgb(dot(x, y)));
                if (x < docWidth() && y < docHeight())
                    padded.setPixel(x, y, vlm::toQRgb(dot(x, y)));
            }
        for (const vlm::Zoom zoom : {vlm::Zoom{}, vlm::Zoom{ScaleMethod::Reduce, 3}}) {
            clsCollLayers a, b;
            addLayer(a, LayerDrawMode::Paint)->setPaintPicture(odd);
            addLayer(b, LayerDrawMode::Paint)->setPaintPicture(padded);
            vlm::PictureBox ca = canvas(zoom, vlm::White), cb = canvas(zoom, vlm::White);
            ASSERT_TRUE(a.renderLayers(ca, page, zoom, false, false, RenderFlag::AllLayers));
            ASSERT_TRUE(b.renderLayers(cb, page, zoom, false, false, RenderFlag::AllLayers));
            EXPECT_EQ(firstDifference(ca.image(), cb.image(), covered(zoom)), "")
                << size.width() << " x " << size.height() << " at ratio " << zoom.ratio;
        }
    }
}

// A layer picture on a document-sized picture in the key colour, at its
// origin: pixels of alpha below 128 stay the key.
QImage padded(const QImage &picture, QPoint origin, int width, int height)
{
    QImage out(width, height, QImage::Format_RGB32);
    out.fill(vlm::toQRgb(modColor::transparentKeyColor()));
    const QImage argb = picture.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < argb.height(); ++y)
        for (int x = 0; x < argb.width(); ++x) {
            const QPoint at = origin + QPoint(x, y);
            if (out.rect().contains(at) && qAlpha(argb.pixel(x, y)) >= 128)
                out.setPixel(at, argb.pixel(x, y) | 0xFF000000u);
        }
    return out;
}

// The tiles as the blits compose them from every visible layer's picture
// padded to the document's size (reducing or one to one, onto white, no
// highlight): what the renderer must show.
QImage composedFromPadded(const clsCollLayers &layers, const clsUpdateArea &tiles, int width, int height,
                          vlm::Zoom zoom, QImage canvas)
{
    const vlm::Color key = modColor::transparentKeyColor();
    vlm_surface target = vlm::vlmimg::surfaceOf(canvas);
    target.bits = canvas.bits();
    for (int t = 1; t <= tiles.getNumberOfTiles(); ++t) {
        const clsBoundingBox tile = *tiles.getTile(t);
        clsBoundingBox box(tile);
        box.scaleBox(zoom);
        for (int y = std::max(0, box.getYMin()); y <= std::min(canvas.height() - 1, box.getYMax()); ++y)
            for (int x = std::max(0, box.getXMin()); x <= std::min(canvas.width() - 1, box.getXMax()); ++x)
                canvas.setPixel(x, y, qRgb(255, 255, 255));
        for (int i = layers.getNumberOfLayers(); i >= 1; --i) {
            const auto layer = layers.getLayerItem(i);
            if (!layer->isVisible() || layer->getLayerPicture().isNull())
                continue;
            const QImage source =
                padded(layer->getLayerPicture(), layer->getLayerPictureOrigin(), width, height);
            const int alpha = std::clamp(vlm::roundHalfEven(layer->getOpacity() * 2.55), 0, 255);
            if (zoom.isReducing())
                vlm::vlmimg::shrinkAndBlendBlt(target, box.getX(), box.getY(), vlm::vlmimg::surfaceOf(source),
                                               tile.getX(), tile.getY(), tile.getWidth(), tile.getHeight(),
                                               zoom.ratio, key, alpha);
            else
                vlm::vlmimg::blendBlt(target, tile.getX(), tile.getY(), vlm::vlmimg::surfaceOf(source),
                                      tile.getX(), tile.getY(), tile.getWidth(), tile.getHeight(), key,
                                      alpha);
        }
    }
    return canvas;
}

class AgainstPadded : public TileRenderer, public testing::WithParamInterface<vlm::Zoom> {};

// Layer pictures of only the rectangle their objects paint, wherever that
// lies against the cells of the zoom (smaller than a cell, across cells,
// the whole page, past its edges, two boxes far apart), and a picture with
// transparency of another size, compose as they would padded to the
// document's size: for the whole page, and for tiles of whole and of
// partial cells at any place, also reaching past the page.
TEST_P(AgainstPadded, LayerPicturesComposeAsPaddedToThePage)
{
    const vlm::Zoom zoom = GetParam();
    const std::vector<std::vector<QRect>> placements = {{QRect(37, 41, 5, 4)},
                                                        {QRect(13, 7, 101, 93)},
                                                        {QRect(0, 0, 250, 170)},
                                                        {QRect(200, 140, 80, 60)},
                                                        {QRect(3, 5, 20, 20), QRect(211, 150, 30, 15)}};
    QImage translucent(121, 91, QImage::Format_ARGB32);
    for (int y = 0; y < translucent.height(); ++y)
        for (int x = 0; x < translucent.width(); ++x)
            translucent.setPixel(x, y, qRgba(x * 2, y * 2, 90, (x + y) % 5 == 0 ? 100 : 255));
    clsUpdateArea unaligned;
    for (const QRect &r :
         {QRect(5, 3, 47, 31), QRect(17, 9, 80, 64), QRect(100, 60, 150, 110), QRect(150, 100, 120, 90)})
        unaligned.addTile(std::make_shared<clsBoundingBox>(r.x(), r.y(), r.width(), r.height()));

    for (const std::vector<QRect> &boxes : placements) {
        clsCollLayers layers;
        addLayer(layers, LayerDrawMode::Paint)
            ->setPaintPicture(
                layertest::painting(docWidth(), docHeight(), QRect(0, 0, 250, 170), vlm::rgb(40, 60, 220)));
        auto objects = addLayer(layers, LayerDrawMode::Object, 70);
        for (const QRect &r : boxes) {
            auto object = box(r.x(), r.y(), r.width(), r.height(), vlm::rgb(200, 30, 60));
            objects->addObjectToLayer(1, object);
        }
        addLayer(layers, LayerDrawMode::Paint, 50)->setPaintPicture(translucent);
        for (int i = 1; i <= layers.getNumberOfLayers(); ++i)
            layers.getLayerItem(i)->recreatePicture(page);

        clsUpdateArea whole;
        whole.addTile(std::make_shared<clsBoundingBox>(0, 0, docWidth(), docHeight()));
        whole.clipArea(page.getBoundingBox(), zoom);
        for (const clsUpdateArea *tiles :
             {static_cast<const clsUpdateArea *>(&whole), static_cast<const clsUpdateArea *>(&unaligned)}) {
            vlm::PictureBox out = canvas(zoom, vlm::rgb(255, 0, 255));
            const QImage expected =
                composedFromPadded(layers, *tiles, docWidth(), docHeight(), zoom, out.image().copy());
            ASSERT_TRUE(
                layers.renderTiles(out, *tiles, page, zoom, false, false, true, RenderFlag::AsTheyAre));
            EXPECT_EQ(firstDifference(out.image(), expected, out.image().rect()), "")
                << "boxes from (" << boxes[0].x() << ", " << boxes[0].y() << ")"
                << (tiles == &whole ? ", whole page" : ", loose tiles");
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Zooms, AgainstPadded,
                         testing::Values(vlm::Zoom{}, vlm::Zoom{ScaleMethod::Reduce, 2},
                                         vlm::Zoom{ScaleMethod::Reduce, 3}, vlm::Zoom{ScaleMethod::Reduce, 8},
                                         vlm::Zoom{ScaleMethod::Reduce, 13}));

class SmallObjectLayers : public TileRenderer, public testing::WithParamInterface<vlm::Zoom> {};

// Object layers of a few small boxes on a large page, drawn anew by the
// render (one box on a layer of its own, two far apart on another, one
// past the page's corner), compose at every zoom as the same boxes drawn
// on a painting of the whole page do.
TEST_P(SmallObjectLayers, ComposeAsTheirDrawingOnTheWholePage)
{
    const vlm::Zoom zoom = GetParam();
    setDocumentSize(1000, 700);
    const std::vector<std::vector<QRect>> layerBoxes = {
        {QRect(301, 203, 3, 2)}, {QRect(17, 11, 25, 19), QRect(811, 523, 40, 9)}, {QRect(990, 695, 30, 30)}};
    clsCollLayers objects, paintings;
    for (clsCollLayers *layers : {&objects, &paintings})
        addLayer(*layers, LayerDrawMode::Paint)
            ->setPaintPicture(layertest::painting(docWidth(), docHeight(), QRect(100, 50, 700, 500),
                                                  vlm::rgb(40, 60, 220)));
    for (const std::vector<QRect> &boxes : layerBoxes) {
        auto layer = addLayer(objects, LayerDrawMode::Object, 60);
        vlm::PictureBox drawn;
        drawn.setBackColor(modColor::transparentKeyColor());
        drawn.resize(docWidth(), docHeight());
        for (const QRect &r : boxes) {
            auto object = box(r.x(), r.y(), r.width(), r.height(), vlm::rgb(200, 30, 60));
            object->draw(drawn);
            layer->addObjectToLayer(1, object);
        }
        addLayer(paintings, LayerDrawMode::Paint, 60)->setPaintPicture(drawn.image());
    }

    vlm::PictureBox expected = canvas(zoom, vlm::White);
    ASSERT_TRUE(paintings.renderLayers(expected, page, zoom, false, false, RenderFlag::AllLayers));
    vlm::PictureBox out = canvas(zoom, vlm::White);
    ASSERT_TRUE(objects.renderLayers(out, page, zoom, false, false, RenderFlag::AllLayers));
    EXPECT_EQ(objects.getLayerItem(3)->getLayerPicture().size(), QSize(3, 2));
    EXPECT_EQ(firstDifference(out.image(), expected.image(), out.image().rect()), "");
}

INSTANTIATE_TEST_SUITE_P(Zooms, SmallObjectLayers,
                         testing::Values(vlm::Zoom{ScaleMethod::Reduce, 3}, vlm::Zoom{ScaleMethod::Reduce, 4},
                                         vlm::Zoom{}, vlm::Zoom{ScaleMethod::Enlarge, 2}));

// At the smallest zooms of a large design one tile's source passes the
// image library's limit (a reduction by 13 of 3120 x 3120 dots); the
// picture is still the one the blits' rules give, and the one that small
// tiles give.
TEST_F(TileRenderer, LargeDesignsAtTheSmallestZoomsStillDraw)
{
    setDocumentSize(3120, 3120);
    clsCollLayers layers;
    addLayer(layers, LayerDrawMode::Paint)
        ->setPaintPicture(layertest::painting(3120, 3120, QRect(13, 0, 3100, 3107), vlm::rgb(180, 40, 20)));
    const vlm::Zoom zoom{ScaleMethod::Reduce, 13};
    vlm::PictureBox whole = canvas(zoom, vlm::White);
    ASSERT_TRUE(layers.renderLayers(whole, page, zoom, false, false, RenderFlag::AllLayers));
    const QImage expected = layertest::reducedReference(layers, 3120, 3120, zoom.ratio, {255});
    EXPECT_EQ(firstDifference(whole.image(), expected, covered(zoom)), "");

    vlm::PictureBox byTiles = canvas(zoom, vlm::White);
    ASSERT_TRUE(layers.renderTiles(byTiles, tilesAt({0, 1560, 3120}, {0, 1560, 3120}), page, zoom, false,
                                   false, true, RenderFlag::AsTheyAre));
    EXPECT_EQ(firstDifference(byTiles.image(), whole.image(), covered(zoom)), "");
}

// The grid goes onto the canvas over the zoomed tile with the zoom's
// ratio, or, when enlarging, onto the document-sized picture over the tile
// itself with ratio 1, where the enlargement then covers it.
TEST_F(TileRenderer, TheGridIsDrawnWhereTheZoomNeedsIt)
{
    struct Call {
        int pictureWidth;
        clsBoundingBox box;
        int ratio;
    };
    std::vector<Call> calls;
    vlm::test::FakeServices guard;
    guard.install(vlm::services::gridPainter,
                  [&](vlm::PictureBox &picture, const clsBoundingBox &area, int32_t ratio) {
                      calls.push_back({picture.width(), area, ratio});
                      picture.setPixel(area.getXMin(), area.getYMin(), vlm::rgb(255, 0, 0));
                  });
    clsCollLayers layers;
    addLayer(layers);
    clsUpdateArea tiles;
    tiles.addTile(std::make_shared<clsBoundingBox>(30, 60, 90, 60));

    for (const vlm::Zoom zoom : {vlm::Zoom{ScaleMethod::Reduce, 3}, vlm::Zoom{ScaleMethod::Enlarge, 2}}) {
        calls.clear();
        vlm::PictureBox out = canvas(zoom, vlm::White);
        ASSERT_TRUE(layers.renderTiles(out, tiles, page, zoom, true, false, true, RenderFlag::AsTheyAre));
        ASSERT_EQ(calls.size(), 1u);
        if (zoom.isReducing()) {
            EXPECT_EQ(calls[0].pictureWidth, out.width());
            EXPECT_EQ(calls[0].box, clsBoundingBox(10, 20, 30, 20));
            EXPECT_EQ(calls[0].ratio, 3);
            EXPECT_EQ(colorAt(out.image(), 10, 20), vlm::rgb(255, 0, 0));
        } else {
            EXPECT_EQ(calls[0].pictureWidth, docWidth());
            EXPECT_EQ(calls[0].box, clsBoundingBox(30, 60, 90, 60));
            EXPECT_EQ(calls[0].ratio, 1);
            for (const QPoint p : {QPoint(60, 120), QPoint(61, 121)})
                EXPECT_EQ(colorAt(out.image(), p.x(), p.y()), vlm::rgb(255, 0, 0));
        }
    }
}

// With no scratch picture to be had the render answers false and leaves
// the canvas as it was; the pool has said why.
TEST_F(TileRenderer, WithoutScratchPicturesNothingIsDrawn)
{
    clsCollLayers layers;
    buildDesign(layers);
    for (const auto &[zoom, free] :
         {std::pair{vlm::Zoom{ScaleMethod::Reduce, 2}, 0}, std::pair{vlm::Zoom{ScaleMethod::Enlarge, 2}, 1},
          std::pair{vlm::Zoom{ScaleMethod::Enlarge, 2}, 0}}) {
        std::vector<vlm::PictureBoxLease> taken;
        for (int i = 0; i < frmScratchPicBoxes::PictureBoxCount - free; ++i)
            taken.push_back(modPictureBox::allocateScratchPictureBox(1, 1, vlm::White));
        vlm::test::messages().clear();
        vlm::PictureBox out = canvas(zoom, vlm::rgb(1, 2, 3));
        const QImage before = out.image().copy();
        EXPECT_FALSE(layers.renderLayers(out, page, zoom, false, false, RenderFlag::AsTheyAre));
        EXPECT_EQ(out.image(), before);
        EXPECT_FALSE(vlm::test::messages().shown().empty());
    }
}

// Tiles wholly off the page (clipArea leaves them without size) draw
// nothing, not even their white.
TEST_F(TileRenderer, EmptyTilesDrawNothing)
{
    clsCollLayers layers;
    buildDesign(layers);
    clsUpdateArea tiles;
    tiles.addTile(std::make_shared<clsBoundingBox>(400, 50, 20, 20));
    tiles.clipArea(page.getBoundingBox(), vlm::Zoom{});
    ASSERT_LE(tiles.getTile(1)->getWidth(), 0);
    vlm::PictureBox out = canvas({}, vlm::rgb(1, 2, 3));
    const QImage before = out.image().copy();
    EXPECT_TRUE(layers.renderTiles(out, tiles, page, vlm::Zoom{}, false, false, true, RenderFlag::AsTheyAre));
    EXPECT_EQ(out.image(), before);
}

} // namespace
