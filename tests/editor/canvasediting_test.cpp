// An object on a document window's canvas edited in its property dialog:
// OK changes the object in the window's document, and the canvas shows it
// at the next redraw.

#include "document/objects/clsGradient.h"
#include "document/objects/clsObject.h"
#include "document/objects/objecttype.h"
#include "editor/documentcanvas.h"
#include "editor/propertydialogs.h"
#include "tests/editor/editorfixture.h"
#include "tests/support/modaldialog.h"
#include "tests/support/registereddialogs.h"
#include "tests/support/scripteddialogs.h"

#include <QAbstractButton>
#include <QTest>

namespace {

class CanvasEditing : public vlm::test::EditorTest {
protected:
    vlm::test::RegisteredPropertyDialogs dialogs;
};

QColor centreOf(const frmVLDoc &window)
{
    const QImage canvas = window.picDoc()->box().image();
    return canvas.pixelColor(canvas.width() / 2, canvas.height() / 2);
}

} // namespace

TEST_F(CanvasEditing, OkChangesTheObjectThatTheCanvasShows)
{
    frmVLDoc *window = shownWindow();
    ASSERT_TRUE(window);
    // A gradient of one colour over the whole page.
    clsGradient red;
    red.reshapeObject(0, 0, 1050, 600);
    red.setStartColor(vlm::rgb(200, 0, 0));
    red.setEndColor(vlm::rgb(200, 0, 0));
    auto object = std::make_shared<clsObject>();
    object->setObjectData(ObjectType::Gradient, &red);
    ASSERT_TRUE(window->getDocLayers().getCurrentLayer()->addObjectToLayer(1, object));
    const int32_t zoom = window->getDocumentData()->getZoomValue();
    window->redisplayCanvas(zoom, true, RenderFlag::AllLayers);
    ASSERT_EQ(centreOf(*window), QColor(200, 0, 0));

    vlm::test::colorChooser().answer(vlm::rgb(0, 0, 200));
    vlm::test::colorChooser().answer(vlm::rgb(0, 0, 200));
    EXPECT_TRUE(vlm::test::onModalDialog(
        [](QDialog &dialog) {
            for (const char *swatch : {"picStartColor", "picEndColor", "cmdOk"})
                QTest::mouseClick(dialog.findChild<QAbstractButton *>(QString::fromLatin1(swatch)),
                                  Qt::LeftButton);
        },
        [&] { return object->showPropertyEditor(*window->getDocumentData()); }));
    window->redisplayCanvas(zoom, true, RenderFlag::AllLayers);
    EXPECT_EQ(centreOf(*window), QColor(0, 0, 200));

    // Escape leaves the object, and so the canvas, as they were.
    vlm::test::colorChooser().answer(vlm::rgb(0, 200, 0));
    EXPECT_FALSE(vlm::test::onModalDialog(
        [](QDialog &dialog) {
            QTest::mouseClick(dialog.findChild<QAbstractButton *>(QStringLiteral("picStartColor")),
                              Qt::LeftButton);
            QTest::keyClick(&dialog, Qt::Key_Escape);
        },
        [&] { return object->showPropertyEditor(*window->getDocumentData()); }));
    window->redisplayCanvas(zoom, true, RenderFlag::AllLayers);
    EXPECT_EQ(centreOf(*window), QColor(0, 0, 200));
}
