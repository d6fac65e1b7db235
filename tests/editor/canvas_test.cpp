// The canvas shows its picture with the drag outlines, bands and selection
// handles over it, never drawn into the picture; a press on a handle is the
// handle's, and every shown handle is an accessible child.

#include "tests/editor/editorfixture.h"

#include "document/layers/clsCollObj.h"
#include "document/objects/clsObject.h"
#include "document/objects/clsLine.h"
#include "editor/documentcanvas.h"

#include <QAccessible>
#include <QTest>

namespace {

using namespace vlm::test;
using vlm::DocumentCanvas;

// Each test starts from a 60 x 40 picture where red grows with x and green with y, so every pixel
// differs from every other and from its own inverse; any overlay drawn over it therefore shows up
// as changed pixels.
class Canvas : public EditorTest {
protected:
    void SetUp() override
    {
        EditorTest::SetUp();
        // The size is set before painting so every setPixel below stays inside the picture; for
        // example (10, 8) gets rgb(40, 48, 100).
        canvas.box().resize(60, 40);
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 60; ++x)
                canvas.box().setPixel(x, y, vlm::rgb(x * 4, y * 6, 100));
        canvas.refresh();
    }

    // The pixels that differ between two pictures of one size.
    static QList<QPoint> differences(const QImage &a, const QImage &b)
    {
        // Only a's width and height bound the loop, so b must be at least as large as a.
        QList<QPoint> points;
        for (int y = 0; y < a.height(); ++y)
            for (int x = 0; x < a.width(); ++x)
                if (a.pixel(x, y) != b.pixel(x, y))
                    points.append(QPoint(x, y));
        return points;
    }

    DocumentCanvas canvas;
};

TEST_F(Canvas, OutlinesInvertThePixelsUnderTheirPenAndLeaveThePictureAlone)
{
    // copy() takes a separate image, so the comparison below is against the picture as it was
    // before any ghost was drawn.
    const QImage picture = canvas.box().image().copy();
    canvas.ghosts().drawRectangle(10, 8, 30, 20);
    const QImage shown = canvas.composedImage();
    // The ghost exists only in composedImage; the picture in box() must come out unchanged.
    EXPECT_EQ(canvas.box().image(), picture);

    // The dark pixels of a drawn outline are read back as the difference between the plain picture
    // and the composed one.
    const QList<QPoint> changed = differences(picture, shown);
    ASSERT_FALSE(changed.isEmpty());
    for (const QPoint &p : changed) {
        // Every changed pixel is the inverse of the picture's, on the edges
        // of the box (a 2-pixel pen), none deep inside it.
        EXPECT_EQ(shown.pixel(p) & 0xFFFFFF, ~picture.pixel(p) & 0xFFFFFF);
        // Both bounds sit outside the corners (10, 8) and (30, 20), so a pen that straddles the
        // edges still fits between them.
        EXPECT_TRUE(QRect(QPoint(9, 7), QPoint(31, 21)).contains(p)) << p.x() << "," << p.y();
        EXPECT_FALSE(QRect(QPoint(12, 10), QPoint(28, 18)).contains(p)) << p.x() << "," << p.y();
    }
    // (20, 8) is mid-way along the top edge and (10, 14) mid-way down the left edge, so both edges
    // really were drawn.
    EXPECT_TRUE(changed.contains(QPoint(20, 8)));
    EXPECT_TRUE(changed.contains(QPoint(10, 14)));

    // Drawing the same ghost again takes it away.
    canvas.ghosts().drawRectangle(10, 8, 30, 20);
    // Inverting twice restores each pixel, so the second identical draw leaves exactly the
    // picture.
    EXPECT_EQ(canvas.composedImage(), picture);
}

TEST_F(Canvas, BandsInvertAndTheHighlightIsBlue)
{
    const QImage picture = canvas.box().image().copy();
    // Only the band is turned on here; the highlight stays off until the second half of the test.
    canvas.shpDoc.visible = true;
    canvas.shpDoc.box = QRect(QPoint(5, 5), QPoint(40, 30));
    QImage shown = canvas.composedImage();
    const QList<QPoint> band = differences(picture, shown);
    ASSERT_FALSE(band.isEmpty());
    for (const QPoint &p : band)
        EXPECT_EQ(shown.pixel(p) & 0xFFFFFF, ~picture.pixel(p) & 0xFFFFFF);
    // Dotted: not every pixel of the top edge.
    int onTop = 0;
    // The top edge runs from x 5 to x 40, which is 36 pixels, so a count strictly between 5 and 36
    // means dotted: neither missing nor solid.
    for (const QPoint &p : band)
        onTop += p.y() == 5 ? 1 : 0;
    EXPECT_GT(onTop, 5);
    EXPECT_LT(onTop, 36);

    canvas.shpDoc.visible = false;
    // The highlight is drawn in solid blue over the picture rather than inverted, and the band is
    // switched off first.
    canvas.lineHighlight.visible = true;
    canvas.lineHighlight.isLine = true;
    canvas.lineHighlight.line = QLine(0, 35, 59, 35);
    shown = canvas.composedImage();
    for (int x = 0; x < 60; ++x)
        EXPECT_EQ(shown.pixel(x, 35) & 0xFFFFFF, 0x0000FFu) << x;
    // Exactly 60 changed pixels means row 35 alone changed, so the hidden band left no trace.
    EXPECT_EQ(differences(picture, shown).size(), 60);
}

// Any part of the canvas painted alone (as an update of a few pixels
// paints it) shows what the whole canvas shows there: with outlines, bands
// and the highlight over the picture, and without.
TEST_F(Canvas, APartPaintedShowsWhatTheWholeShowsThere)
{
    // The parts reach the right column and the bottom row, and they cross the outline, the band
    // and the highlight, so clipping at edges and overlays is checked.
    const QRect parts[] = {QRect(7, 5, 11, 9), QRect(25, 15, 35, 25), QRect(0, 33, 60, 7),
                           QRect(50, 0, 10, 40)};
    // The first pass checks the plain picture; the second draws each overlay once, since overlays
    // is true only once.
    for (const bool overlays : {false, true}) {
        canvas.shpDoc.visible = canvas.lineHighlight.visible = overlays;
        if (overlays) {
            canvas.ghosts().drawRectangle(10, 8, 30, 20);
            canvas.shpDoc.box = QRect(QPoint(5, 5), QPoint(40, 30));
            canvas.lineHighlight.isLine = true;
            canvas.lineHighlight.line = QLine(0, 35, 59, 35);
        }
        const QImage whole = canvas.composedImage();
        // Both grabs are converted to Format_RGB32 so they compare equal to composedImage pixel
        // for pixel.
        EXPECT_EQ(canvas.grab().toImage().convertToFormat(QImage::Format_RGB32), whole);
        for (const QRect &part : parts)
            EXPECT_EQ(canvas.grab(part).toImage().convertToFormat(QImage::Format_RGB32), whole.copy(part))
                << part.x() << ", " << part.y() << (overlays ? " with overlays" : "");
    }
}

TEST_F(Canvas, SelectionHandlesAreDrawnOverThePictureAndNeverIntoIt)
{
    clsCollObj objects;
    clsCollObj::Object line;
    objects.addObject(line);
    // The test relies on the added object's data being a clsLine, whose ends become the handle
    // positions.
    auto &ends = static_cast<clsLine &>(*line->getObjectData());
    ends.setX1(10);
    ends.setY1(10);
    ends.setX2(39);
    ends.setY2(29);
    line->setSelected(true);
    // Loading creates handles of HandleSize squares with the move cursor but leaves them hidden,
    // so nothing is drawn yet.
    ASSERT_TRUE(objects.loadSelectors(canvas, true));
    const std::vector<DocumentCanvas::Handle> loaded = canvas.loadedHandles();
    ASSERT_EQ(loaded.size(), 2u); // a line has two
    for (const DocumentCanvas::Handle &handle : loaded) {
        EXPECT_EQ(handle.geometry.size(), QSize(DocumentCanvas::HandleSize, DocumentCanvas::HandleSize));
        EXPECT_FALSE(handle.visible);
        EXPECT_EQ(handle.cursor, Qt::SizeAllCursor);
    }
    EXPECT_TRUE(canvas.shownHandles().empty());
    EXPECT_EQ(canvas.composedImage(), canvas.box().image());
    // The canvas has no child widgets for them.
    EXPECT_TRUE(canvas.findChildren<QWidget *>().isEmpty());

    // With the default Zoom the handle centres land on the line's ends, (10, 10) and (39, 29),
    // unchanged.
    ASSERT_TRUE(objects.showSelectors(true, vlm::Zoom{}));
    const auto &shown = canvas.shownHandles();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0]->number, 1);
    EXPECT_EQ(shown[1]->number, 2);
    const QImage before = canvas.box().image().copy();
    const QImage composed = canvas.composedImage();
    EXPECT_EQ(canvas.box().image(), before);
    // Each handle's square covers exactly its pixels.
    QList<QPoint> squares;
    for (const auto &handle : shown) {
        EXPECT_EQ(handle->geometry.center(), handle->number == 1 ? QPoint(10, 10) : QPoint(39, 29));
        for (int y = handle->geometry.top(); y <= handle->geometry.bottom(); ++y)
            for (int x = handle->geometry.left(); x <= handle->geometry.right(); ++x) {
                squares.append(QPoint(x, y));
                // A pixel inside a square must be the handle's own picture at that offset from the
                // square's top-left corner.
                EXPECT_EQ(composed.pixel(x, y),
                          handle->picture.pixel(x - handle->geometry.left(), y - handle->geometry.top()));
            }
    }
    // Any changed pixel outside every square would mean the selection leaked into the canvas.
    for (const QPoint &point : differences(before, composed))
        EXPECT_TRUE(squares.contains(point)) << point.x() << ", " << point.y();
    canvas.show();
    EXPECT_EQ(canvas.grab().toImage().convertToFormat(QImage::Format_RGB32), composed);

    // Unloading removes the handles entirely, and the composed image falls back to the bare
    // picture.
    ASSERT_TRUE(objects.unloadSelectors());
    EXPECT_TRUE(canvas.loadedHandles().empty());
    EXPECT_EQ(canvas.composedImage(), canvas.box().image());
}

TEST_F(Canvas, APressOnAHandleIsTheHandlesAndTheLastLoadedLiesOnTop)
{
    std::vector<std::pair<int32_t, QPoint>> pressedHandles;
    std::vector<vlm::CanvasMouse> pressed, moved;
    vlm::CanvasMouseHandlers handlers;
    handlers.pressed = [&](const vlm::CanvasMouse &mouse) { pressed.push_back(mouse); };
    handlers.moved = [&](const vlm::CanvasMouse &mouse) { moved.push_back(mouse); };
    // Handle presses report the handle's number and the press point in canvas coordinates, not
    // coordinates relative to the handle.
    handlers.handlePressed = [&](int32_t number, const vlm::CanvasMouse &mouse) {
        pressedHandles.emplace_back(number, mouse.position.toPoint());
    };
    canvas.setMouseHandlers(handlers);
    canvas.show();
    const std::shared_ptr<vlm::SelectionHandle> under = canvas.loadHandle();
    // The handle loaded later lies on top where two squares overlap.
    const std::shared_ptr<vlm::SelectionHandle> over = canvas.loadHandle();
    under->setNumber(3);
    over->setNumber(7);
    // move sets the top-left corner, so (13, 13) lies in both squares, while (10, 10) lies only in
    // the lower one.
    under->move(10, 10);
    over->move(12, 12);
    over->setCursorShape(Qt::SizeVerCursor);
    under->setVisible(true);
    over->setVisible(true);

    QTest::mouseClick(&canvas, Qt::LeftButton, {}, QPoint(10, 10));
    QTest::mouseClick(&canvas, Qt::LeftButton, {}, QPoint(13, 13)); // both: the later one
    over->setVisible(false);
    // With the upper handle hidden, the same point goes to the lower handle, number 3.
    QTest::mouseClick(&canvas, Qt::LeftButton, {}, QPoint(13, 13));
    QTest::mouseClick(&canvas, Qt::LeftButton, {}, QPoint(30, 30));
    EXPECT_EQ(pressedHandles, (std::vector<std::pair<int32_t, QPoint>>{
                                  {3, QPoint(10, 10)}, {7, QPoint(13, 13)}, {3, QPoint(13, 13)}}));
    // Presses on handles never reach the plain pressed handler; only the click at (30, 30) does.
    ASSERT_EQ(pressed.size(), 1u);
    EXPECT_FALSE(pressed[0].overHandle);

    // Resting on a handle shows its cursor; leaving it, the canvas's own.
    canvas.setCursor(Qt::CrossCursor);
    over->setVisible(true);
    // (15, 15) lies on the upper handle, so its vertical-resize cursor replaces the canvas's
    // cross.
    QTest::mouseMove(&canvas, QPoint(15, 15));
    EXPECT_EQ(canvas.cursor().shape(), Qt::SizeVerCursor);
    QTest::mouseMove(&canvas, QPoint(40, 30));
    EXPECT_EQ(canvas.cursor().shape(), Qt::CrossCursor);
    ASSERT_GE(moved.size(), 2u);
    // Moves still reach the moved handler, with overHandle telling whether the pointer rests on a
    // handle.
    EXPECT_TRUE(moved[moved.size() - 2].overHandle);
    EXPECT_FALSE(moved.back().overHandle);
    // An unloaded handle takes no press.
    over->unload();
    under->unload();
    QTest::mouseClick(&canvas, Qt::LeftButton, {}, QPoint(11, 11));
    EXPECT_EQ(pressedHandles.size(), 3u);
    // The click at (11, 11) now lands on bare canvas and counts as a second plain press.
    EXPECT_EQ(pressed.size(), 2u);
}

TEST_F(Canvas, EveryShownHandleIsAnAccessibleChildNamedImgSelector)
{
    canvas.show();
    std::vector<std::shared_ptr<vlm::SelectionHandle>> handles;
    // Handles 1 to 3 sit at x 10, 20 and 30 with y 5; number 2 is hidden, so only 1 and 3 count as
    // children.
    for (int n = 1; n <= 3; ++n) {
        handles.push_back(canvas.loadHandle());
        handles.back()->setNumber(n);
        handles.back()->move(10 * n, 5);
        handles.back()->setVisible(n != 2);
    }
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(&canvas);
    ASSERT_TRUE(accessible);
    ASSERT_EQ(accessible->childCount(), 2);
    for (int i = 0; i < 2; ++i) {
        QAccessibleInterface *child = accessible->child(i);
        ASSERT_TRUE(child);
        EXPECT_EQ(child->text(QAccessible::Name), QStringLiteral("imgSelector"));
        // Child indices 0 and 1 map to handle numbers 1 and 3 through i * 2 + 1.
        EXPECT_EQ(child->text(QAccessible::Description),
                  QStringLiteral("Selection handle %1").arg(i * 2 + 1));
        EXPECT_EQ(child->role(), QAccessible::Grip);
        // Child rectangles are in global coordinates, the handle's top-left corner mapped out of
        // the canvas.
        EXPECT_EQ(child->rect(), QRect(canvas.mapToGlobal(QPoint(10 * (i * 2 + 1), 5)),
                                       QSize(DocumentCanvas::HandleSize, DocumentCanvas::HandleSize)));
        EXPECT_EQ(child->parent(), accessible);
        EXPECT_EQ(accessible->indexOfChild(child), i);
    }
    // (32, 7) lies inside handle 3's square at (30, 5), which is child 1.
    EXPECT_EQ(
        accessible->childAt(canvas.mapToGlobal(QPoint(32, 7)).x(), canvas.mapToGlobal(QPoint(32, 7)).y()),
        accessible->child(1));
    handles[0]->unload();
    // Children are re-indexed after an unload, so handle 3 becomes child 0.
    ASSERT_EQ(accessible->childCount(), 1);
    EXPECT_EQ(accessible->child(0)->text(QAccessible::Description), QStringLiteral("Selection handle 3"));
    canvas.unloadHandles();
    EXPECT_EQ(accessible->childCount(), 0);
}

} // namespace
