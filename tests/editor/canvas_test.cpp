// The canvas shows its picture with the drag outlines and bands over it,
// never drawn into the picture, and hosts the selection handles.

#include "tests/editor/editorfixture.h"

#include "document/layers/clsCollObj.h"
#include "document/objects/clsObject.h"
#include "editor/documentcanvas.h"

namespace {

using namespace vlm::test;
using vlm::DocumentCanvas;

class Canvas : public EditorTest {
protected:
    void SetUp() override
    {
        EditorTest::SetUp();
        canvas.box().resize(60, 40);
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 60; ++x)
                canvas.box().setPixel(x, y, vlm::rgb(x * 4, y * 6, 100));
        canvas.refresh();
    }

    // The pixels that differ between two pictures of one size.
    static QList<QPoint> differences(const QImage &a, const QImage &b)
    {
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
    const QImage picture = canvas.box().image().copy();
    canvas.ghosts().drawRectangle(10, 8, 30, 20);
    const QImage shown = canvas.composedImage();
    EXPECT_EQ(canvas.box().image(), picture);

    const QList<QPoint> changed = differences(picture, shown);
    ASSERT_FALSE(changed.isEmpty());
    for (const QPoint &p : changed) {
        // Every changed pixel is the inverse of the picture's, on the edges
        // of the box (a 2-pixel pen), none deep inside it.
        EXPECT_EQ(shown.pixel(p) & 0xFFFFFF, ~picture.pixel(p) & 0xFFFFFF);
        EXPECT_TRUE(QRect(QPoint(9, 7), QPoint(31, 21)).contains(p)) << p.x() << "," << p.y();
        EXPECT_FALSE(QRect(QPoint(12, 10), QPoint(28, 18)).contains(p)) << p.x() << "," << p.y();
    }
    EXPECT_TRUE(changed.contains(QPoint(20, 8)));
    EXPECT_TRUE(changed.contains(QPoint(10, 14)));

    // Drawing the same ghost again takes it away.
    canvas.ghosts().drawRectangle(10, 8, 30, 20);
    EXPECT_EQ(canvas.composedImage(), picture);
}

TEST_F(Canvas, BandsInvertAndTheHighlightIsBlue)
{
    const QImage picture = canvas.box().image().copy();
    canvas.shpDoc.visible = true;
    canvas.shpDoc.box = QRect(QPoint(5, 5), QPoint(40, 30));
    QImage shown = canvas.composedImage();
    const QList<QPoint> band = differences(picture, shown);
    ASSERT_FALSE(band.isEmpty());
    for (const QPoint &p : band)
        EXPECT_EQ(shown.pixel(p) & 0xFFFFFF, ~picture.pixel(p) & 0xFFFFFF);
    // Dotted: not every pixel of the top edge.
    int onTop = 0;
    for (const QPoint &p : band)
        onTop += p.y() == 5 ? 1 : 0;
    EXPECT_GT(onTop, 5);
    EXPECT_LT(onTop, 36);

    canvas.shpDoc.visible = false;
    canvas.lineHighlight.visible = true;
    canvas.lineHighlight.isLine = true;
    canvas.lineHighlight.line = QLine(0, 35, 59, 35);
    shown = canvas.composedImage();
    for (int x = 0; x < 60; ++x)
        EXPECT_EQ(shown.pixel(x, 35) & 0xFFFFFF, 0x0000FFu) << x;
    EXPECT_EQ(differences(picture, shown).size(), 60);
}

// Any part of the canvas painted alone (as an update of a few pixels
// paints it) shows what the whole canvas shows there: with outlines, bands
// and the highlight over the picture, and without.
TEST_F(Canvas, APartPaintedShowsWhatTheWholeShowsThere)
{
    const QRect parts[] = {QRect(7, 5, 11, 9), QRect(25, 15, 35, 25), QRect(0, 33, 60, 7),
                           QRect(50, 0, 10, 40)};
    for (const bool overlays : {false, true}) {
        canvas.shpDoc.visible = canvas.lineHighlight.visible = overlays;
        if (overlays) {
            canvas.ghosts().drawRectangle(10, 8, 30, 20);
            canvas.shpDoc.box = QRect(QPoint(5, 5), QPoint(40, 30));
            canvas.lineHighlight.isLine = true;
            canvas.lineHighlight.line = QLine(0, 35, 59, 35);
        }
        const QImage whole = canvas.composedImage();
        EXPECT_EQ(canvas.grab().toImage().convertToFormat(QImage::Format_RGB32), whole);
        for (const QRect &part : parts)
            EXPECT_EQ(canvas.grab(part).toImage().convertToFormat(QImage::Format_RGB32), whole.copy(part))
                << part.x() << ", " << part.y() << (overlays ? " with overlays" : "");
    }
}

TEST_F(Canvas, SelectionHandlesAreSmallHiddenControlsOnTheCanvas)
{
    clsCollObj objects;
    clsCollObj::Object line;
    objects.addObject(line);
    line->setSelected(true);
    ASSERT_TRUE(objects.loadSelectors(canvas, true));
    const std::vector<QWidget *> handles = canvas.handleWidgets();
    ASSERT_EQ(handles.size(), 2u); // a line has two
    for (QWidget *handle : handles) {
        EXPECT_EQ(handle->parentWidget(), &canvas);
        EXPECT_EQ(handle->size(), QSize(DocumentCanvas::HandleSize, DocumentCanvas::HandleSize));
        EXPECT_TRUE(handle->isHidden());
        EXPECT_EQ(handle->objectName(), QStringLiteral("imgSelector"));
    }
    ASSERT_TRUE(objects.showSelectors(true, vlm::Zoom{}));
    canvas.show();
    for (QWidget *handle : handles)
        EXPECT_TRUE(handle->isVisible());

    ASSERT_TRUE(objects.unloadSelectors());
    EXPECT_TRUE(canvas.handleWidgets().empty());
    EXPECT_TRUE(canvas.findChildren<QWidget *>(QStringLiteral("imgSelector")).isEmpty());
}

} // namespace
