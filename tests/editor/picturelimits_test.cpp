// What the editor lets a design's pictures hold is what the design's
// reader opens again: a picture larger than the page's single-picture
// limit (2^26 pixels on a business card) is refused wherever the user
// would make it, with its size and the limit, and the design stays as it
// was. (The largest it keeps comes back: tests/shell/roundtrip_test.cpp.)

#include "tests/editor/editorfixture.h"

#include "common/ucTextbox.h"
#include "document/layers/clsCollObj.h"
#include "document/layers/clsLayer.h"
#include "document/objects/clsImage.h"
#include "document/objects/clsObject.h"
#include "document/objects/objectfactory.h"
#include "document/objects/objecttype.h"
#include "editor/canvasinput.h"
#include "editor/clsEditHistory.h"
#include "editor/documentcanvas.h"
#include "editor/frmVLDocSettings.h"
#include "editor/modDrag.h"
#include "editor/objectcreators.h"
#include "editor/services.h"
#include "editor/toolpalette.h"
#include "tests/support/modaldialog.h"
#include "tests/support/registereddialogs.h"

#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>

#include <utility>
#include <vector>

namespace {

using vlm::test::EditorTest;

// What the placing check says of a picture of that size on a card.
QString tooLargeForACard(int width, int height)
{
    return QStringLiteral("The picture of %1 x %2 pixels is too large for this document: a picture on it "
                          "may hold at most 67108864 pixels.")
        .arg(width)
        .arg(height);
}

class PictureLimits : public EditorTest {
protected:
    void SetUp() override
    {
        EditorTest::SetUp();
        fakes.keep(vlm::services::documentHistoryMaker);
        fakes.keep(vlm::services::selectionTool);
        vlm::registerEditHistory();
        vlm::registerSelectionTool();
        vlm::toolPalette().reset();
        vlm::toolPalette().setCurrentTool(ToolNumber::ObjectSelection);
        window = shownWindow(DocumentType::BusinessCard);
        ASSERT_TRUE(window);
        window->redisplayCanvas(100, true, RenderFlag::AllLayers);
        window->getDocumentData()->assignDocumentHistory(nullptr);
    }
    void TearDown() override
    {
        vlm::toolPalette().reset();
        EditorTest::TearDown();
    }

    clsCollObj &objects() { return *window->getDocLayers().getCurrentLayer()->getObjects(); }
    clsEditHistory &history() { return *vlm::editHistory(*window->getDocumentData()); }
    vlm::DocumentCanvas &canvas() { return *window->picDoc(); }

    // An image of the picture at the box, in front.
    clsCollObj::Object image(const QImage &picture, QRect dots)
    {
        auto object = std::make_shared<clsObject>();
        object->setObjectData(ObjectType::Image, vlm::ObjectFactory::create(ObjectType::Image).get());
        dynamic_cast<clsImage &>(*object->getObjectData()).setOriginalImage(picture);
        object->reshapeObject(dots.x(), dots.y(), dots.width(), dots.height());
        objects().addObject(object);
        return object;
    }
    static QSize sizeOf(const clsObject &object)
    {
        return {object.getBoundingBox()->getWidth(), object.getBoundingBox()->getHeight()};
    }

    void mouse(QEvent::Type type, QPoint point, Qt::MouseButton button, Qt::MouseButtons buttons)
    {
        QMouseEvent event(type, QPointF(point), QPointF(canvas().mapToGlobal(point)), button, buttons, {});
        QApplication::sendEvent(&canvas(), &event);
    }
    void click(QPoint point)
    {
        mouse(QEvent::MouseButtonPress, point, Qt::LeftButton, Qt::LeftButton);
        mouse(QEvent::MouseButtonRelease, point, Qt::LeftButton, Qt::NoButton);
    }
    // The selected object's bottom-right handle dragged by the offset.
    void dragCorner(QPoint offset)
    {
        const auto handles = canvas().shownHandles();
        ASSERT_EQ(handles.size(), 8u);
        ASSERT_EQ(handles[4]->number, 5);
        const QPoint from = handles[4]->geometry.center();
        mouse(QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
        mouse(QEvent::MouseMove, from + offset, Qt::NoButton, Qt::LeftButton);
        mouse(QEvent::MouseButtonRelease, from + offset, Qt::LeftButton, Qt::NoButton);
    }

    // The image dialog of the selected object, opened by a double click:
    // each size typed in pixels and OK pressed; whether the dialog was still
    // open after each.
    std::vector<bool> typeSizes(const std::vector<std::pair<const char *, const char *>> &sizes)
    {
        std::vector<bool> open;
        vlm::test::onModalDialog(
            [&](QDialog &dialog) {
                for (const auto &[width, height] : sizes) {
                    for (const auto &[name, value] :
                         {std::pair{"txt_width", width}, std::pair{"txt_height", height}}) {
                        QLineEdit *whole = dialog.findChild<ucTextbox *>(QString::fromLatin1(name))
                                               ->findChild<QLineEdit *>(QStringLiteral("txt_integer_part"));
                        whole->selectAll();
                        QTest::keyClicks(whole, value);
                    }
                    QTest::mouseClick(dialog.findChild<QPushButton *>(QStringLiteral("cmdOk")),
                                      Qt::LeftButton);
                    open.push_back(dialog.isVisible());
                }
            },
            [&] {
                window->canvasInput().picDoc_DblClick();
                return 0;
            });
        return open;
    }

    frmVLDoc *window = nullptr;
};

// Before, the dialog made a picture of 9000 x 9000 that was drawn, saved,
// and refused when the card was opened again: the image came back blank,
// with a message about the print resolution.
TEST_F(PictureLimits, TheImageDialogRefusesASizeItsReaderWouldNotTake)
{
    const vlm::test::RegisteredPropertyDialogs dialogs;
    const clsCollObj::Object object = image(QImage(400, 300, QImage::Format_RGB32), {10, 10, 400, 300});
    object->setSelected(true);
    // OK with 9000 x 9000 keeps the dialog open and says why; then a size
    // within the limit is taken.
    EXPECT_EQ(typeSizes({{"9000", "9000"}, {"2000", "1000"}}), std::vector<bool>({true, false}));
    ASSERT_EQ(vlm::test::messages().shown().size(), 1u);
    EXPECT_EQ(vlm::test::messages().shown()[0].text, tooLargeForACard(9000, 9000));
    EXPECT_EQ(sizeOf(*object), QSize(2000, 1000));
    EXPECT_EQ(object->getObjectPicture().size(), QSize(2000, 1000));
    EXPECT_EQ(history().getBackwardHistoryCount(), 1);
}

TEST_F(PictureLimits, AHandleDragPastWhatTheReaderTakesLeavesTheImageAsItWas)
{
    // The bottom-right corner at (689, 389) on the card shown at 100 %.
    const clsCollObj::Object object =
        image(QImage(400, 300, QImage::Format_RGB32), {-7500, -7800, 8190, 8190});
    click({300, 200});
    ASSERT_TRUE(object->isSelected());
    dragCorner({100, 100});
    ASSERT_EQ(vlm::test::messages().shown().size(), 1u);
    EXPECT_EQ(vlm::test::messages().shown()[0].text, tooLargeForACard(8290, 8290));
    EXPECT_EQ(sizeOf(*object), QSize(8190, 8190));
    EXPECT_EQ(object->getObjectPicture().size(), QSize(8190, 8190));
    EXPECT_EQ(history().getBackwardHistoryCount(), 0);
    vlm::test::messages().clear();

    // One dot more each way stays within 2^26 pixels, and its handles
    // follow it.
    dragCorner({1, 1});
    EXPECT_TRUE(vlm::test::messages().shown().empty());
    EXPECT_EQ(sizeOf(*object), QSize(8191, 8191));
    EXPECT_EQ(history().getBackwardHistoryCount(), 1);
    EXPECT_EQ(canvas().shownHandles().size(), 8u);
}

TEST_F(PictureLimits, DocumentSettingsRefuseAPageTooSmallForAPictureOnIt)
{
    // A page of 5000 x 5000 dots takes pictures of up to 10^8 pixels; the
    // same page at 72 dpi (1200 x 1200) takes 2^26.
    frmVLDoc *poster = shownWindow(DocumentType::Label, 5000, 5000);
    ASSERT_TRUE(poster);
    QImage photo(9000, 9000, QImage::Format_Mono);
    photo.fill(1);
    clsImage data;
    data.setOriginalImage(photo);
    data.setWidth(100);
    data.setHeight(100);
    auto object = std::make_shared<clsObject>();
    object->setObjectData(ObjectType::Image, &data);
    poster->getDocLayers().getCurrentLayer()->getObjects()->addObject(object);
    frmVLDocSettings dialog;
    dialog.setDestForm(poster);
    ASSERT_TRUE(dialog.loadFromDocument());
    dialog.show();
    dialog.findChild<QLineEdit *>(QStringLiteral("txtResolution"))->setText(QStringLiteral("72"));
    QTest::mouseClick(dialog.findChild<QPushButton *>(QStringLiteral("cmdOk")), Qt::LeftButton);
    EXPECT_TRUE(dialog.isVisible());
    ASSERT_FALSE(vlm::test::messages().shown().empty());
    EXPECT_EQ(vlm::test::messages().shown().back().text, tooLargeForACard(9000, 9000));
    EXPECT_EQ(poster->getPageSettings().getDocumentWidth(), 5000);
    EXPECT_EQ(poster->getPageSettings().getDocumentDPI(), 300);
}

} // namespace
