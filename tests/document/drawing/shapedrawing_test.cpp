/*
 * Checks how line, rectangle and ellipse objects paint onto a PictureBox filled with a key colour.
 * The tests cover which colours appear, where fills and outlines fall, the bounds of ellipses and
 * degenerate ellipses, drawing order in an object list, thumbnails, rescaling, and an object
 * layer's cropped picture. The ShapeDrawing fixture builds objects through the document-object
 * helpers, sets their pen and fill to fixed colours, and reads the pixels back through colours and
 * painted. Pen, Fill and Key are distinct, so any pixel that is none of them marks a blended or
 * stray colour.
 */
#include "common/clsPreferences.h"
#include "common/modColor.h"
#include "document/layers/clsCollObj.h"
#include "document/layers/clsLayer.h"
#include "document/clsPageSettings.h"
#include "platform/picturebox.h"
#include "platform/picturebudget.h"
#include "platform/scriptedprinters.h"
#include "platform/services.h"
#include "tests/document/shapefixture.h"

#include <QRect>
#include <QSet>

#include <gtest/gtest.h>

using vlm::PictureBox;
using vlm::test::messages;

namespace {

// The pictures start filled with Key, so painted treats any other colour as drawn.
constexpr vlm::Color Key = vlm::rgb(0, 1, 0);
constexpr vlm::Color Pen = vlm::rgb(200, 30, 40);
constexpr vlm::Color Fill = vlm::rgb(20, 90, 250);

class ShapeDrawing : public vlm::test::DocumentObjects {
protected:
    // A layer picture on the transparent key colour.
    static std::unique_ptr<PictureBox> keyPicture(int width = 120, int height = 90)
    {
        auto box = std::make_unique<PictureBox>();
        box->resize(width, height);
        box->setBackColor(Key);
        return box;
    }
    static QSet<vlm::Color> colours(const PictureBox &box)
    {
        QSet<vlm::Color> found;
        for (int y = 0; y < box.height(); ++y)
            for (int x = 0; x < box.width(); ++x)
                found.insert(box.pixel(x, y));
        return found;
    }
    // The smallest rectangle around every pixel that is not the key colour.
    static QRect painted(const PictureBox &box)
    {
        // The rectangle starts null and grows by each off-key pixel, so a result that is still
        // null means nothing was drawn, which several tests check with isNull.
        QRect r;
        for (int y = 0; y < box.height(); ++y)
            for (int x = 0; x < box.width(); ++x)
                if (box.pixel(x, y) != Key)
                    r |= QRect(x, y, 1, 1);
        return r;
    }
    // Style and width pass through as given; the colour is always Pen, so outline pixels can be
    // told apart from fill pixels.
    static void pen(clsLineProperties &p, int32_t style, int32_t width)
    {
        p.setLineStyle(style);
        p.setLineWidth(width);
        p.setLineColor(Pen);
    }
    // Sets outline and fill together and returns the same object, so it can be drawn or added in
    // one expression; the fill colour is always Fill.
    static std::shared_ptr<clsObject> styled(std::shared_ptr<clsObject> o, int32_t lineStyle, int32_t width,
                                             int32_t fillStyle)
    {
        auto &shape = shapeOf(*o).getShapeProperties();
        pen(shape.getLineProperties(), lineStyle, width);
        shape.setFillStyle(fillStyle);
        shape.setFillColor(Fill);
        return o;
    }
};

} // namespace

TEST_F(ShapeDrawing, OnTheKeyColourEveryPixelIsTheKeyOrAUserColour)
{
    // Runs every fill style 0..7 with every line style 0..5 and three pen widths. The expectations
    // treat line style 5 as no pen and fill style 1 as no fill, so only those styles may take the
    // colour away.
    for (int32_t fillStyle = 0; fillStyle <= 7; ++fillStyle) {
        for (int32_t lineStyle = 0; lineStyle <= 5; ++lineStyle) {
            for (const int32_t width : {1, 2, 5}) {
                auto box = keyPicture();
                auto l = line(3, 80, 110, 7);
                pen(lineOf(*l).getLineProperties(), lineStyle, width);
                l->draw(*box);
                styled(rectangle(10, 10, 45, 30), lineStyle, width, fillStyle)->draw(*box);
                styled(ellipse(50, 35, 63, 41), lineStyle, width, fillStyle)->draw(*box);
                styled(ellipse(20, 50, 20, 37), lineStyle, width, fillStyle)->draw(*box);
                // Any anti-aliased or blended edge would add a colour outside these three and
                // leave the subtraction non-empty.
                const QSet<vlm::Color> expected = {Key, Pen, Fill};
                EXPECT_TRUE(colours(*box).subtract(expected).isEmpty())
                    << "fill " << fillStyle << ", line " << lineStyle << ", width " << width;
                EXPECT_EQ(colours(*box).contains(Pen), lineStyle != 5)
                    << "fill " << fillStyle << ", line " << lineStyle << ", width " << width;
                EXPECT_EQ(colours(*box).contains(Fill), fillStyle != 1)
                    << "fill " << fillStyle << ", line " << lineStyle << ", width " << width;
            }
        }
    }
}

TEST_F(ShapeDrawing, RectanglesFillInsideAndOutlineTheEdges)
{
    struct Case {
        int32_t lineStyle, fillStyle;
        vlm::Color edge, inside;
    };
    // rectangle(10, 20, 30, 40) covers x 10..39 and y 20..59, so (10, 20) and (39, 59) are edge
    // pixels and (40, 59) and (39, 60) are the first pixels outside.
    const Case cases[] = {
        {0, 0, Pen, Fill},  // solid outline, solid fill
        {0, 1, Pen, Key},   // no fill
        {5, 0, Fill, Fill}, // no outline: the fill reaches the edges
        {5, 1, Key, Key},   // neither
    };
    for (const Case &c : cases) {
        auto box = keyPicture();
        styled(rectangle(10, 20, 30, 40), c.lineStyle, 1, c.fillStyle)->draw(*box);
        EXPECT_EQ(box->pixel(10, 20), c.edge) << c.lineStyle << "/" << c.fillStyle;
        EXPECT_EQ(box->pixel(39, 59), c.edge) << c.lineStyle << "/" << c.fillStyle;
        EXPECT_EQ(box->pixel(25, 40), c.inside) << c.lineStyle << "/" << c.fillStyle;
        EXPECT_EQ(box->pixel(9, 20), Key);
        EXPECT_EQ(box->pixel(40, 59), Key);
        EXPECT_EQ(box->pixel(39, 60), Key);
    }
}

TEST_F(ShapeDrawing, AHatchLeavesTheGapsBetweenItsLines)
{
    auto box = keyPicture();
    // With line style 5 there is no outline, so only the hatch of fill style 2 can mark the
    // picture.
    styled(rectangle(0, 0, 60, 60), 5, 1, 2)->draw(*box); // horizontal lines, no outline
    // One column read top to bottom must show both hatch lines and gaps, and nothing else.
    const QSet<vlm::Color> column = [&] {
        QSet<vlm::Color> s;
        for (int y = 0; y < 60; ++y)
            s.insert(box->pixel(30, y));
        return s;
    }();
    EXPECT_EQ(column, (QSet<vlm::Color>{Key, Fill}));
    for (int x = 0; x < 60; ++x)
        EXPECT_EQ(box->pixel(x, 30), box->pixel(30, 30)) << x; // a row is all line or all gap
}

TEST_F(ShapeDrawing, EllipsesTouchTheEdgesOfTheirBox)
{
    struct Case {
        clsBoundingBox box;
    };
    // The cases mix odd and even sizes; (10, 10, 61, 31) covers x 10..70 and y 10..40, so its
    // centre pixel is (40, 25).
    const Case cases[] = {
        {clsBoundingBox(10, 10, 61, 31)}, // wider than high
        {clsBoundingBox(20, 5, 21, 71)},  // higher than wide
        {clsBoundingBox(30, 30, 40, 40)}, // a circle with a centre between dots
    };
    for (const Case &c : cases) {
        auto box = keyPicture(120, 100);
        styled(ellipse(c.box.getX(), c.box.getY(), c.box.getWidth(), c.box.getHeight()), 0, 1, 0)->draw(*box);
        const QRect drawn = painted(*box);
        const QRect expected(c.box.getXMin(), c.box.getYMin(), c.box.getWidth(), c.box.getHeight());
        // The platform decides the outline's last pixel; the ellipse lies
        // within a dot of each edge and never leaves the box by more.
        EXPECT_LE(std::abs(drawn.left() - expected.left()), 1) << c.box.getX();
        EXPECT_LE(std::abs(drawn.right() - expected.right()), 1) << c.box.getX();
        EXPECT_LE(std::abs(drawn.top() - expected.top()), 1) << c.box.getX();
        EXPECT_LE(std::abs(drawn.bottom() - expected.bottom()), 1) << c.box.getX();
        EXPECT_EQ(box->pixel(c.box.getXMin(), c.box.getYMin()), Key); // corners stay clear
        EXPECT_EQ(
            box->pixel((c.box.getXMin() + c.box.getXMax()) / 2, (c.box.getYMin() + c.box.getYMax()) / 2),
            Fill);
    }
}

TEST_F(ShapeDrawing, AnEllipseOneDotWideOrHighDrawsNothing)
{
    // Even a pen 3 wide adds nothing when a side is one dot, so degenerate ellipses do not turn
    // into lines or dots.
    for (const auto &o : {ellipse(10, 10, 1, 30), ellipse(10, 10, 30, 1), ellipse(10, 10, 1, 1)}) {
        auto box = keyPicture();
        styled(o, 0, 3, 0)->draw(*box);
        EXPECT_TRUE(painted(*box).isNull())
            << o->getBoundingBox()->getWidth() << "x" << o->getBoundingBox()->getHeight();
    }
    // Two dots wide (a = 1): a radius of 0.5 rounds to 0, still nothing.
    auto box = keyPicture();
    styled(ellipse(10, 10, 2, 2), 0, 1, 0)->draw(*box);
    EXPECT_TRUE(painted(*box).isNull());
}

TEST_F(ShapeDrawing, LinesUseTheirPen)
{
    auto box = keyPicture();
    // A one-dot pen covers both ends inclusive and stays on its row.
    auto l = line(10, 20, 60, 20);
    pen(lineOf(*l).getLineProperties(), 0, 1);
    l->draw(*box);
    EXPECT_EQ(box->pixel(10, 20), Pen);
    EXPECT_EQ(box->pixel(60, 20), Pen);
    EXPECT_EQ(box->pixel(35, 21), Key);
    // After drawing, the box keeps the line's width and colour as its current pen; thumbnails, by
    // contrast, restore their settings below.
    EXPECT_EQ(box->drawWidth(), 1);
    EXPECT_EQ(box->foreColor(), Pen);

    pen(lineOf(*l).getLineProperties(), 0, 5);
    // The line is moved 30 down to y 50; a 5-dot pen reaches two rows either side, 48 and 52.
    l->moveObject(0, 30);
    l->draw(*box);
    EXPECT_EQ(box->pixel(35, 52), Pen); // a wide pen covers both sides
    EXPECT_EQ(box->pixel(35, 48), Pen);

    // A fresh key picture, so only this transparent draw could mark it.
    auto clear = keyPicture();
    pen(lineOf(*l).getLineProperties(), 5, 1); // transparent
    l->draw(*clear);
    EXPECT_TRUE(painted(*clear).isNull());
}

TEST_F(ShapeDrawing, TheListDrawsItsFrontObjectLast)
{
    clsCollObj list;
    // Neither square has an outline. The back one covers 0..49 and the front one 25..74, filled in
    // Pen, so the overlap shows which square was drawn last.
    auto back = styled(rectangle(0, 0, 50, 50), 5, 1, 0);
    auto front = styled(rectangle(25, 25, 50, 50), 5, 1, 0);
    shapeOf(*front).getShapeProperties().setFillColor(Pen);
    ASSERT_TRUE(list.addObject(back));
    ASSERT_TRUE(list.addObject(front)); // position 1
    auto box = keyPicture();
    list.GeneratePicture(*box);
    EXPECT_EQ(box->pixel(30, 30), Pen);
    EXPECT_EQ(box->pixel(10, 10), Fill);
    EXPECT_EQ(box->pixel(70, 70), Pen);
    EXPECT_EQ(box->pixel(100, 10), Key);

    // The picture is drawn again over its old pixels without clearing, so only the overlap is
    // checked: the back square, now drawn after the front one, covers it with Fill.
    ASSERT_TRUE(list.sendObjectToBottom(1));
    list.GeneratePicture(*box);
    EXPECT_EQ(box->pixel(30, 30), Fill);
}

TEST_F(ShapeDrawing, ThumbnailsRestoreTheBoxSettings)
{
    struct Case {
        std::shared_ptr<clsObject> object;
        vlm::Color centre; // at the thumbnail's middle
    };
    auto l = line(0, 0, 1, 1);
    pen(lineOf(*l).getLineProperties(), 0, 3);
    const Case cases[] = {
        {l, Pen},
        {styled(rectangle(0, 0, 5, 5), 0, 9, 0), Fill},
        {styled(ellipse(0, 0, 5, 5), 0, 9, 0), Fill},
    };
    for (const Case &c : cases) {
        auto thumb = keyPicture(40, 30);
        // The thumbnail gets settings no shape here uses, so a setting the thumbnail left changed
        // would show in the checks below.
        thumb->setDrawStyle(2), thumb->setDrawWidth(1), thumb->setForeColor(vlm::White);
        thumb->setFillStyle(1), thumb->setFillColor(vlm::Black);
        c.object->getThumbnailPicture(*thumb, 40, 30);
        const std::string id = c.object->getObjectIdentifier().toStdString();
        EXPECT_EQ(thumb->pixel(20, 15), c.centre) << id;
        EXPECT_EQ(thumb->drawStyle(), 2) << id;
        EXPECT_EQ(thumb->drawWidth(), 1) << id;
        EXPECT_EQ(thumb->foreColor(), vlm::White) << id;
        EXPECT_EQ(thumb->fillStyle(), 1) << id;
        EXPECT_EQ(thumb->fillColor(), vlm::Black) << id;
    }
    // The box shapes draw with the thumbnail's own pen.
    auto thumb = keyPicture(40, 30);
    thumb->setDrawStyle(0), thumb->setForeColor(vlm::White);
    // The rectangle's own pen is 9 dots wide in Pen, yet its thumbnail outline shows White one dot
    // in from the corner, with (1, 1) left clear.
    cases[1].object->getThumbnailPicture(*thumb, 40, 30);
    EXPECT_EQ(thumb->pixel(2, 2), vlm::White);
    EXPECT_EQ(thumb->pixel(1, 1), Key);
    EXPECT_TRUE(messages().shown().empty());
}

TEST_F(ShapeDrawing, AnEllipseThumbnailWithoutWidthIsReported)
{
    auto thumb = keyPicture(40, 30);
    // A width of 0 is reported through the message service under the method's name, and nothing is
    // drawn.
    ellipse(0, 0, 5, 5)->getThumbnailPicture(*thumb, 0, 30);
    ASSERT_EQ(messages().shown().size(), 1u);
    EXPECT_TRUE(messages().shown()[0].text.startsWith("Error in : getThumbnailPicture\r\n"));
    EXPECT_TRUE(painted(*thumb).isNull());
}

TEST_F(ShapeDrawing, RescalingRoundsHalvesToEven)
{
    // A scripted printer system stands in for the platform's while the page settings are built and
    // used for rescaling.
    vlm::ScriptedPrinters noPrinter;
    vlm::test::FakeServices guard;
    guard.install(vlm::services::printerSystem, &noPrinter);
    clsPageSettings page;
    struct Case {
        double wr, hr;
        std::array<int32_t, 4> line; // x1, y1, x2, y2 from (5, 3, 15, 7)
        clsBoundingBox box;          // from (5, 3, 15, 7)
    };
    // Each of x, y, width and height is scaled and rounded on its own, halves to the even number:
    // at 1.1, 5.5 gives 6 but 16.5 gives 16; at 0.5, 2.5 gives 2 and 1.5 also gives 2.
    const Case cases[] = {
        {0.5, 0.5, {2, 2, 8, 4}, clsBoundingBox(2, 2, 8, 4)}, // 2.5, 1.5, 7.5, 3.5
        {2, 3, {10, 9, 30, 21}, clsBoundingBox(10, 9, 30, 21)},
        {1.1, 0.9, {6, 3, 16, 6}, clsBoundingBox(6, 3, 16, 6)}, // 5.5, 2.7, 16.5, 6.3
    };
    for (const Case &c : cases) {
        clsCollObj list;
        auto l = line(5, 3, 15, 7);
        auto r = rectangle(5, 3, 15, 7);
        auto e = ellipse(5, 3, 15, 7);
        ASSERT_TRUE(list.addObject(l) && list.addObject(r) && list.addObject(e));
        list.rescaleObjects(c.wr, c.hr, page);
        const clsLine &data = lineOf(*l);
        EXPECT_EQ((std::array{data.getX1(), data.getY1(), data.getX2(), data.getY2()}), c.line) << c.wr;
        EXPECT_EQ(*r->getBoundingBox(), c.box) << c.wr;
        EXPECT_EQ(*e->getBoundingBox(), c.box) << c.wr;
    }
}

// Each shape alone on an object layer of a large page, at places that are
// no multiple of the hatches' period, with pens from one dot to wide ones
// and past the page's corner: the layer draws on about the shape's box
// only, and its picture is what a drawing on the whole page shows there.
TEST_F(ShapeDrawing, AShapesLayerDrawsOnlyAboutItsBoxAsTheWholePageShowsIt)
{
    modColor::initializeTransparentColors();
    const vlm::Color key = modColor::transparentKeyColor();
    clsPageSettings page;
    page.setDocumentDimensions(0, 1200, 900, 300);
    const auto lineWith = [](std::shared_ptr<clsObject> l, int32_t style, int32_t width) {
        pen(lineOf(*l).getLineProperties(), style, width);
        return l;
    };
    // The odd positions and sizes keep the hatch periods from lining up with the origin. The
    // 12-dot pen at (5, 7), the ellipse at (1150, 861) running past 1200 x 900, and the line
    // ending at x 1199 test cutting at the page's edges and corner.
    const std::shared_ptr<clsObject> shapes[] = {
        styled(rectangle(301, 203, 57, 33), 0, 1, 6), styled(rectangle(613, 411, 40, 70), 1, 1, 4),
        styled(rectangle(5, 7, 90, 31), 0, 12, 7),    styled(ellipse(777, 555, 61, 43), 0, 9, 5),
        styled(ellipse(1150, 861, 80, 80), 3, 1, 2),  lineWith(line(403, 97, 517, 130), 2, 1),
        lineWith(line(100, 800, 263, 641), 0, 25),    lineWith(line(1190, 3, 1199, 3), 0, 4),
    };
    for (const std::shared_ptr<clsObject> &shape : shapes) {
        clsLayer layer;
        auto object = shape;
        layer.addObjectToLayer(1, object);

        // The reference is the shape drawn on a picture of the whole page; its off-key bounds are
        // the area the layer picture must cover.
        PictureBox whole;
        whole.setBackColor(key);
        whole.resize(1200, 900);
        shape->draw(whole);
        QRect expected;
        for (int y = 0; y < whole.height(); ++y)
            for (int x = 0; x < whole.width(); ++x)
                if (whole.pixel(x, y) != key)
                    expected |= QRect(x, y, 1, 1);
        ASSERT_FALSE(expected.isEmpty());

        // Pictures are capped at a tenth of the page, 108000 pixels, while the layer is rebuilt,
        // so a layer that allocated the whole page would report the budget exceeded.
        const vlm::PictureBudgetScope budget({vlm::MostPicturePixels, 1200 * 900 / 10});
        layer.recreatePicture(page);
        const clsBoundingBox box = *shape->getBoundingBox();
        EXPECT_FALSE(budget.exceeded()) << "at " << box.getX() << ", " << box.getY();
        // The layer picture's origin and contents must equal the reference cropped to those
        // bounds, pixel for pixel.
        EXPECT_EQ(layer.getLayerPictureOrigin(), expected.topLeft());
        EXPECT_EQ(layer.getLayerPicture(), whole.image().copy(expected))
            << "at " << box.getX() << ", " << box.getY();
    }
}
