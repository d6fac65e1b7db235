// Zooming a document window through its list and keys, its scroll bars at
// several zooms, and the redraws: whole, by dirty tiles, every window.

#include "tests/editor/editorfixture.h"

#include "document/geometry/clsUpdateArea.h"
#include "editor/documentcanvas.h"
#include "editor/modDocumentOperations.h"
#include "editor/pictureboxwidget.h"
#include "editor/zoomsteps.h"

#include <QMdiArea>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTest>

namespace {

using namespace vlm::test;

// Builds on EditorTest, which supplies the windows and the host that records the zoom list,
// refreshes and position readout checked below.
class ZoomAndRedraw : public EditorTest {
protected:
    // A window whose one layer paints the picture.
    frmVLDoc *paintedWindow(const QImage &picture)
    {
        frmVLDoc *window = newWindow();
        // The document is sized to the picture, so one dot of the design is one pixel of the
        // picture at zoom 100.
        window->getPageSettings().setDocumentDimensions(0, picture.width(), picture.height(), 300);
        clsCollLayers::Layer layer = window->getDocLayers().getCurrentLayer();
        layer->setDrawMode(LayerDrawMode::Paint);
        layer->setPaintPicture(picture);
        // A forced redisplay at zoom 100 puts the painted picture on the canvas before the window
        // is shown in the area.
        window->redisplayCanvas(100, true, RenderFlag::AllLayers);
        showInArea(window);
        return window;
    }

    // Draws a two-colour check of 7-by-5 blocks. A pixel gets a when x / 7 + y / 5 is odd: (0,0)
    // gives 0 and so b, (7,0) gives 1 and so a, and (7,5) gives 2 and so b. Filling the same area
    // with two other colours then changes nearly every pixel.
    static QImage stripes(int width, int height, QRgb a, QRgb b)
    {
        QImage picture(width, height, QImage::Format_RGB32);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                picture.setPixel(x, y, (x / 7 + y / 5) % 2 ? a : b);
        return picture;
    }

    // The window's design composed afresh at its zoom.
    static QImage freshRender(frmVLDoc &window)
    {
        // Composes into a new box of its own, so the reference does not share pixels with the
        // window's canvas.
        vlm::PictureBox fresh;
        window.getDocumentData()->generateCanvasPicture(fresh, false, false, RenderFlag::AllLayers);
        return fresh.image();
    }
};

TEST_F(ZoomAndRedraw, ZoomKeysStepThroughTheListAndResizeTheCanvas)
{
    frmVLDoc *window = shownWindow(); // 1050 x 600 at its first zoom, 20 %
    const QList<int32_t> levels = window->getPageSettings().getZoomLevels();
    ASSERT_GE(levels.size(), 3);
    ASSERT_EQ(host.zoom->currentIndex(), 0);
    // At 20 % the scale ratio is 5, so the canvas is 1050 / 5 by 600 / 5, that is 210 by 120.
    EXPECT_EQ(window->picDoc()->size(), QSize(1050 / 5, 600 / 5));

    QTest::keyClick(window->picDoc(), Qt::Key_PageDown, Qt::ControlModifier);
    EXPECT_EQ(host.zoom->currentIndex(), 1);
    EXPECT_EQ(window->getDocumentData()->getZoomValue(), levels[1]);
    // Below 100 % the scale ratio divides the document size; at the last, enlarged zoom it
    // multiplies it.
    const int32_t ratio = window->getDocumentData()->getScaleRatio();
    EXPECT_EQ(window->picDoc()->size(), QSize(1050 / ratio, 600 / ratio));

    // Shift with Ctrl is no zoom key.
    QTest::keyClick(window->picDoc(), Qt::Key_PageDown, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(host.zoom->currentIndex(), 1);

    // To the last entry and one more: it stays.
    for (qsizetype i = 0; i < levels.size(); ++i)
        QTest::keyClick(window->picDoc(), Qt::Key_Plus, Qt::ControlModifier | Qt::KeypadModifier);
    EXPECT_EQ(host.zoom->currentIndex(), levels.size() - 1);
    EXPECT_EQ(window->getDocumentData()->getZoomValue(), levels.last());
    const int32_t enlarge = window->getDocumentData()->getScaleRatio();
    EXPECT_EQ(window->picDoc()->size(), QSize(1050 * enlarge, 600 * enlarge));
    // Both rulers take the canvas's length at the new zoom.
    EXPECT_EQ(window->frame().picRuler->width(), 1050 * enlarge);
    EXPECT_EQ(window->frame().picRulerV->height(), 600 * enlarge);

    // PageUp with Ctrl alone steps back one entry.
    QTest::keyClick(window->picDoc(), Qt::Key_PageUp, Qt::ControlModifier);
    EXPECT_EQ(host.zoom->currentIndex(), levels.size() - 2);
    EXPECT_EQ(window->getDocumentData()->getZoomValue(), levels[levels.size() - 2]);
}

TEST_F(ZoomAndRedraw, TheZoomToolStepsAndShowsItsPointer)
{
    frmVLDoc *window = shownWindow();
    const int last = host.zoom->count() - 1;
    // A left click with no modifiers steps in and sets a bitmap pointer. At the last entry a left
    // click changes neither the index nor the zoom; a right click with Shift does nothing; a plain
    // right click steps out.
    modDocumentOperations::zoomDocument(window, Qt::LeftButton, 0);
    EXPECT_EQ(host.zoom->currentIndex(), 1);
    EXPECT_EQ(window->picDoc()->cursor().shape(), Qt::BitmapCursor);
    host.zoom->setCurrentIndex(last);
    const int32_t zoom = window->getDocumentData()->getZoomValue();
    modDocumentOperations::zoomDocument(window, Qt::LeftButton, 0);
    EXPECT_EQ(host.zoom->currentIndex(), last);
    EXPECT_EQ(window->getDocumentData()->getZoomValue(), zoom);
    modDocumentOperations::zoomDocument(window, Qt::RightButton, vlm::ShiftMask);
    EXPECT_EQ(host.zoom->currentIndex(), last);
    modDocumentOperations::zoomDocument(window, Qt::RightButton, 0);
    EXPECT_EQ(host.zoom->currentIndex(), last - 1);
}

TEST_F(ZoomAndRedraw, RedisplayAtTheSameZoomDoesNothingUnlessForced)
{
    frmVLDoc *window = shownWindow();
    const int32_t zoom = window->getDocumentData()->getZoomValue();
    vlm::PictureBox &canvas = window->picDoc()->box();
    // The red dot marks the canvas, so a redisplay that composes the design again shows up as the
    // dot going away.
    canvas.setPixel(3, 3, vlm::rgb(255, 0, 0));
    const qsizetype refreshes = host.refreshedFor.size();

    // Same zoom and not forced: the canvas keeps the mark and the host gets no refresh.
    window->redisplayCanvas(zoom, false, RenderFlag::AllLayers);
    EXPECT_EQ(canvas.pixel(3, 3), vlm::rgb(255, 0, 0));
    EXPECT_EQ(host.refreshedFor.size(), refreshes);

    // Forced: the design is composed again over the mark and the host is refreshed.
    window->redisplayCanvas(zoom, true, RenderFlag::AllLayers);
    EXPECT_EQ(canvas.pixel(3, 3), vlm::White);
    EXPECT_GT(host.refreshedFor.size(), refreshes);
}

TEST_F(ZoomAndRedraw, ScrollBarRangesCoverTheHiddenPartAtEveryZoom)
{
    frmVLDoc *window = shownWindow(DocumentType::Label, 1500, 900);
    window->resize(640, 480);
    // Lets the resize take effect before the client size is read.
    QApplication::processEvents();
    const QSize client = window->frame().client->size();
    for (int i = 0; i < host.zoom->count(); ++i) {
        host.zoom->setCurrentIndex(i);
        const QSize canvas = window->picDoc()->size();
        const int ruler = frmVLDoc::RulerThickness;
        QScrollBar *h = window->frame().hsbVLDoc;
        QScrollBar *v = window->frame().vsbVLDoc;
        // The visible part is the client less the ruler and less the other scroll bar when that
        // bar is shown.
        const int visibleWidth = client.width() - ruler - (v->isVisible() ? v->width() : 0);
        const int visibleHeight = client.height() - ruler - (h->isVisible() ? h->height() : 0);
        SCOPED_TRACE(host.zoom->currentText().toStdString());
        // A scroll bar shows only when the canvas is longer than the visible part on its axis.
        EXPECT_EQ(h->isVisible(), canvas.width() > visibleWidth);
        EXPECT_EQ(v->isVisible(), canvas.height() > visibleHeight);
        if (h->isVisible()) {
            // The range maximum is the hidden length. The steps follow from it: a maximum of 320
            // gives a single step of 21 and a page step of 81.
            EXPECT_EQ(h->maximum(), canvas.width() - visibleWidth);
            EXPECT_EQ(h->singleStep(), h->maximum() / 16 + 1);
            EXPECT_EQ(h->pageStep(), h->maximum() / 4 + 1);
            // The far end of the range shows the canvas's last column.
            h->setValue(h->maximum());
            EXPECT_EQ(window->picDoc()->x() + canvas.width(), ruler + visibleWidth);
            EXPECT_EQ(window->frame().picRuler->x(), window->picDoc()->x());
        } else {
            // Centred in the area.
            const QRect area = window->frame().layout.area;
            // Compares twice the canvas's offset in the area with the spare width, so an odd spare
            // width may leave the canvas one pixel off centre.
            EXPECT_LE(std::abs(2 * (window->picDoc()->x() - area.left()) - (area.width() - canvas.width())),
                      1);
        }
        if (v->isVisible()) {
            EXPECT_EQ(v->maximum(), canvas.height() - visibleHeight);
            // Scrolling by 17 moves the canvas up by 17 from just below the ruler, and the
            // vertical ruler moves with it.
            v->setValue(17);
            EXPECT_EQ(window->picDoc()->y(), ruler - 17);
            EXPECT_EQ(window->frame().picRulerV->y(), window->picDoc()->y());
        }
    }
}

TEST_F(ZoomAndRedraw, HiddenRulersLeaveTheCanvasAloneInTheClient)
{
    frmVLDoc *window = shownWindow();
    window->getPageSettings().setRulerVisibility(false);
    // Form_Resize lays the window out again, so the hidden rulers take effect.
    window->Form_Resize();
    for (QWidget *piece :
         {static_cast<QWidget *>(window->frame().picRuler), static_cast<QWidget *>(window->frame().picRulerV),
          static_cast<QWidget *>(window->frame().picH), static_cast<QWidget *>(window->frame().picV)})
        EXPECT_TRUE(piece->isHidden()) << piece->objectName().toStdString();
    // With the rulers and their corner pieces hidden, the layout area is the whole client.
    EXPECT_EQ(window->frame().layout.area, QRect(QPoint(0, 0), window->frame().client->size()));
}

TEST_F(ZoomAndRedraw, DirtyTilesChangeExactlyTheirPixels)
{
    const QImage before = stripes(240, 160, qRgb(200, 40, 40), qRgb(30, 90, 200));
    const QImage after = stripes(240, 160, qRgb(20, 160, 60), qRgb(250, 220, 10));
    for (int32_t zoom : {100, 50, 200}) {
        SCOPED_TRACE(zoom);
        // Each pass makes a new window from the first picture and shows it at that pass's zoom.
        frmVLDoc *window = paintedWindow(before);
        window->redisplayCanvas(zoom, false, RenderFlag::AllLayers);
        const QImage shown = window->picDoc()->box().image();

        // The layer's picture changes without a redisplay, so only the tile update below can bring
        // the new colours onto the canvas.
        window->getDocLayers().getCurrentLayer()->setPaintPicture(after);
        clsUpdateArea tiles;
        const QRect dots[] = {QRect(10, 20, 60, 40), QRect(150, 100, 50, 30)};
        for (const QRect &r : dots)
            tiles.addTile(std::make_shared<clsBoundingBox>(r.x(), r.y(), r.width(), r.height()));
        modDocumentOperations::updateDocumentAreas(window, window->picDoc()->box(), tiles, false);

        const QImage updated = window->picDoc()->box().image();
        const QImage target = freshRender(*window);
        ASSERT_EQ(updated.size(), shown.size());
        const clsDocument &document = *window->getDocumentData();
        // Maps each tile to screen pixels at the current zoom with the document's own conversion,
        // so the check holds at 50 % and 200 % as well as 100 %.
        auto inTile = [&](int x, int y) {
            for (const QRect &r : dots) {
                const QRect pixels(
                    int(document.documentToScreen(r.x())), int(document.documentToScreen(r.y())),
                    int(document.documentToScreen(r.width())), int(document.documentToScreen(r.height())));
                if (pixels.contains(x, y))
                    return true;
            }
            return false;
        };
        int changed = 0;
        for (int y = 0; y < updated.height(); ++y)
            for (int x = 0; x < updated.width(); ++x) {
                // Inside a tile a pixel must match a fresh composition; outside it must keep what
                // was shown before the update.
                if (inTile(x, y)) {
                    ASSERT_EQ(updated.pixel(x, y), target.pixel(x, y)) << x << "," << y;
                    changed += updated.pixel(x, y) != shown.pixel(x, y);
                } else {
                    ASSERT_EQ(updated.pixel(x, y), shown.pixel(x, y)) << x << "," << y;
                }
            }
        // Checks that the tiles were actually painted again, and not merely left as they were.
        EXPECT_GT(changed, 0);
        // Each pass deletes its window before the next pass makes another.
        delete window;
    }
}

TEST_F(ZoomAndRedraw, RenderAllOpenDocumentsComposesEveryWindowAgain)
{
    frmVLDoc *first = paintedWindow(stripes(120, 80, qRgb(1, 2, 3), qRgb(200, 200, 200)));
    frmVLDoc *second = paintedWindow(stripes(90, 60, qRgb(100, 0, 0), qRgb(0, 100, 0)));
    // New layer pictures that no canvas shows yet.
    for (frmVLDoc *window : {first, second}) {
        clsCollLayers::Layer layer = window->getDocLayers().getCurrentLayer();
        // The new picture is sized to the document, in the second pair of colours.
        layer->setPaintPicture(
            stripes(window->getDocWidth(), window->getDocHeight(), qRgb(9, 9, 240), qRgb(240, 9, 9)));
        layer->recreatePicture(window->getPageSettings());
        // Both canvases still show the old pictures, so the command below has work to do in every
        // window.
        ASSERT_NE(window->picDoc()->box().image(), freshRender(*window));
    }
    // Cleared so that only the refreshes made by the command are counted.
    host.refreshedFor.clear();
    modDocumentOperations::renderAllOpenDocuments();
    for (frmVLDoc *window : {first, second})
        EXPECT_EQ(window->picDoc()->box().image(), freshRender(*window));
    // The command states once, for the current window.
    EXPECT_EQ(host.refreshedFor, QList<frmVLDoc *>{second});
}

TEST_F(ZoomAndRedraw, PositionReadoutShowsDocumentDots)
{
    frmVLDoc *window = shownWindow();
    // Selects the entry by its text, not by its position in the list.
    host.zoom->setCurrentIndex(host.zoom->findText(QStringLiteral("50")));
    ASSERT_EQ(window->getDocumentData()->getZoomValue(), 50);
    QMouseEvent move(QEvent::MouseMove, QPointF(75, 40), window->picDoc()->mapToGlobal(QPointF(75, 40)),
                     Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(window->picDoc(), &move);
    // At 50 % one canvas pixel is two dots, so the pointer at (75, 40) reads as 150 , 80.
    EXPECT_EQ(host.position, QStringLiteral("150 , 80"));
    // The ruler markers are centred on the pointer's x and y.
    EXPECT_EQ(window->frame().imgHorizontal->x() + window->frame().imgHorizontal->width() / 2, 75);
    EXPECT_EQ(window->frame().imgVertical->y() + window->frame().imgVertical->height() / 2, 40);
}

} // namespace

TEST_F(ZoomAndRedraw, ARedisplayThatFailsKeepsThePreviousZoomAndSaysSo)
{
    frmVLDoc *window = shownWindow();
    const int32_t zoom = window->getDocumentData()->getZoomValue();
    const QSize canvasSize = window->picDoc()->size();
    // Cleared so that the count below holds only the messages from this redisplay.
    vlm::test::messages().clear();

    // A canvas of some 10^6 dots a side cannot be had.
    window->redisplayCanvas(100000000, false, RenderFlag::AllLayers);

    // The failed redisplay leaves the zoom value and the canvas size as they were.
    EXPECT_EQ(window->getDocumentData()->getZoomValue(), zoom);
    EXPECT_EQ(window->picDoc()->size(), canvasSize);
    // The design shows again at that zoom, and the list names it.
    EXPECT_EQ(window->picDoc()->box().image().size(), canvasSize);
    EXPECT_EQ(window->picDoc()->box().image(), freshRender(*window));
    EXPECT_EQ(host.zoom->currentText(), QString::number(zoom));
    // Exactly one message is shown for the failure.
    ASSERT_EQ(vlm::test::messages().shown().size(), 1u);
    // The box of a canvas that cannot be had.
    EXPECT_TRUE(vlm::test::messages().shown().front().text.startsWith(
        QStringLiteral("Your system is unable to provide required resources for the selected document.")));
}
