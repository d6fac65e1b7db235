// What the editor lets a design's pictures hold is what the design's
// reader opens again: a picture larger than the page's single-picture
// limit (2^26 pixels on a business card), or pictures past the page's
// total (2^28 pixels on a card, 2^31 at the most), are refused wherever
// the user would make them, with the size and the limit, and the design
// stays as it was; paintings past what the reader held before open. (The
// largest picture a card keeps comes back: tests/shell/roundtrip_test.cpp.)

#include "tests/editor/editorfixture.h"

#include "common/ucTextbox.h"
#include "datamerge/clsDBPicture.h"
#include "document/layers/clsCollObj.h"
#include "document/layers/clsLayer.h"
#include "document/objects/clsImage.h"
#include "document/objects/clsObject.h"
#include "document/objects/objectfactory.h"
#include "document/objects/objecttype.h"
#include "document/objects/propertyeditors.h"
#include "editor/canvasinput.h"
#include "editor/clsEditHistory.h"
#include "editor/documentcanvas.h"
#include "editor/frmVLDocSettings.h"
#include "editor/modDrag.h"
#include "editor/modFileOpen.h"
#include "editor/objectcreators.h"
#include "editor/picturelimits.h"
#include "editor/services.h"
#include "editor/toolpalette.h"
#include "tests/support/bytes.h"
#include "tests/support/hostilefixtures.h"
#include "tests/support/modaldialog.h"
#include "tests/support/programobjects.h"
#include "tests/support/registereddialogs.h"
#include "tests/support/scripteddialogs.h"

#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>

#include <iterator>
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
        installEditing();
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

    // An image of the box with an original of one pixel, whose picture is
    // not drawn: it counts as its reader would make it, without the memory.
    void undrawnImage(QSize box)
    {
        clsImage data;
        data.setOriginalImage(QImage(1, 1, QImage::Format_RGB32));
        data.setWidth(box.width());
        data.setHeight(box.height());
        auto object = std::make_shared<clsObject>();
        object->setObjectData(ObjectType::Image, &data);
        objects().addObject(object);
    }
    // The card's pictures 3108860 pixels short of its total, 2^28: three
    // images of 8192 x 8192 and one of 8000 x 8000 with their originals.
    void fillCard()
    {
        for (int i = 0; i < 3; ++i)
            undrawnImage({8192, 8192});
        undrawnImage({8000, 8000});
        ASSERT_EQ(vlm::countPictures(window->getDocLayers(), window->getPageSettings()).pixels, 265326596);
    }
    // The picture tool with the chooser answering the picture and the
    // image's editor taking it as it is.
    void placePicture(const QImage &picture)
    {
        vlm::test::pictureChooser().answer(picture);
        vlm::toolPalette().setCurrentTool(ToolNumber::Image);
        window->canvasInput().picDoc_MouseDown(Qt::LeftButton, 0, 20, 20);
        window->canvasInput().picDoc_MouseUp(Qt::LeftButton, 0, 20, 20);
        vlm::toolPalette().setCurrentTool(ToolNumber::ObjectSelection);
    }
    static QString beyondTheCardsTotal(qint64 pixels)
    {
        return QStringLiteral("The pictures of this document would then hold %1 pixels in all; it may hold "
                              "at most 268435456 pixels.")
            .arg(pixels);
    }

    frmVLDoc *window = nullptr;
};

// Each kind of object tells the pictures its reader makes of it: none for
// the shapes drawn straight onto their layer, the picture of the box for
// the rest (twice for the texts, each begun as one pixel), and the stored
// picture of an image (twice for a merge picture, whose placeholder is
// drawn again). Every type code has its row, so a new kind is counted as
// it is written, not by default.
TEST_F(PictureLimits, EachKindOfObjectTellsThePicturesItsReaderMakes)
{
    vlm::test::registerProgramObjectsFor(fakes);
    struct Case {
        int32_t type;
        bool drawnFromItsBox;
        qint64 storedTimes, boxTimes, more;
    };
    const Case cases[] = {
        {ObjectType::Line, false, 0, 0, 0},         {ObjectType::Rectangle, false, 0, 0, 0},
        {ObjectType::Ellipse, false, 0, 0, 0},      {ObjectType::Gradient, true, 0, 1, 0},
        {ObjectType::Image, true, 1, 1, 0},         {ObjectType::Text, true, 0, 2, 2},
        {ObjectType::AutoNumber, true, 0, 2, 2},    {ObjectType::Barcode, true, 0, 1, 0},
        {ObjectType::DatabaseField, true, 0, 2, 2}, {ObjectType::DatabasePicture, true, 2, 1, 0},
    };
    ASSERT_EQ(std::size(cases), size_t(ObjectType::Count)) << "a row for every type code";
    const QImage stored(30, 20, QImage::Format_RGB32);
    for (const Case &c : cases) {
        const std::shared_ptr<vlm::DrawingObject> object = vlm::ObjectFactory::create(c.type);
        ASSERT_TRUE(object) << c.type;
        object->reshapeObject(10, 10, 300, 200);
        if (auto *image = dynamic_cast<clsImage *>(object.get()))
            image->setOriginalImage(stored);
        if (auto *merge = dynamic_cast<clsDBPicture *>(object.get()))
            merge->getImageProperties().setOriginalImage(stored);
        const QSize box = object->boxSize();
        ASSERT_FALSE(box.isEmpty()) << c.type;
        const vlm::KeptPictures kept = object->keptPictures();
        EXPECT_EQ(kept.stored, c.storedTimes > 0 ? stored.size() : QSize()) << c.type;
        EXPECT_EQ(kept.drawn, c.drawnFromItsBox ? box : QSize()) << c.type;
        EXPECT_EQ(kept.pixels, c.storedTimes * 600 + c.boxTimes * box.width() * box.height() + c.more)
            << c.type;
    }
}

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

// Any object's dialog (the barcode editor's size, a text grown by its font)
// is held as the image dialog is: a gradient its editor made 8200 x 8200
// stays as it was, and no step is recorded.
TEST_F(PictureLimits, AnObjectItsDialogMadeTooLargeStaysAsItWas)
{
    fakes.keep(vlm::services::propertyEditors);
    vlm::services::propertyEditors.install({});
    vlm::PropertyEditors::setEditor(ObjectType::Gradient, [](vlm::DrawingObject &object, clsDocument *) {
        object.resizeObject(8200, 8200);
        return true;
    });
    auto object = std::make_shared<clsObject>();
    object->setObjectData(ObjectType::Gradient, vlm::ObjectFactory::create(ObjectType::Gradient).get());
    object->reshapeObject(10, 10, 200, 100);
    objects().addObject(object);
    object->setSelected(true);
    window->canvasInput().picDoc_DblClick();
    ASSERT_EQ(vlm::test::messages().shown().size(), 1u);
    EXPECT_EQ(vlm::test::messages().shown()[0].text, tooLargeForACard(8200, 8200));
    EXPECT_EQ(sizeOf(*object), QSize(200, 100));
    EXPECT_EQ(object->getObjectPicture().size(), QSize(200, 100));
    EXPECT_EQ(history().getBackwardHistoryCount(), 0);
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

// A card holds 2^28 pixels of pictures in all, as its reader does: three
// large images and a fourth leave room for a small one only, and a picture
// placed or enlarged past that room is refused, the design left as it was.
TEST_F(PictureLimits, PicturesPastTheCardsTotalAreRefusedWhereTheyAreMade)
{
    fillCard();
    fakes.keep(vlm::services::propertyEditors);
    vlm::services::propertyEditors.install({});
    vlm::PropertyEditors::setEditor(ObjectType::Image,
                                    [](vlm::DrawingObject &, clsDocument *) { return true; });
    // 1500 x 1500: its original and its picture, 4500000 pixels.
    placePicture(QImage(1500, 1500, QImage::Format_RGB32));
    ASSERT_EQ(vlm::test::messages().shown().size(), 1u);
    EXPECT_EQ(vlm::test::messages().shown()[0].text, beyondTheCardsTotal(265326596 + 4500000));
    EXPECT_EQ(objects().getNumberOfObjects(), 4);
    EXPECT_EQ(history().getBackwardHistoryCount(), 0);
    vlm::test::messages().clear();
    placePicture(QImage(1000, 1000, QImage::Format_RGB32));
    EXPECT_TRUE(vlm::test::messages().shown().empty());
    ASSERT_EQ(objects().getNumberOfObjects(), 5);

    // The image placed, enlarged in its dialog: to 1500 x 1500 its picture
    // grows by 1250000 pixels, past the room left; 1300 x 1300 fits.
    const vlm::test::RegisteredPropertyDialogs dialogs;
    objects().getObjectItem(1)->setSelected(true);
    EXPECT_EQ(typeSizes({{"1500", "1500"}, {"1300", "1300"}}), std::vector<bool>({true, false}));
    ASSERT_EQ(vlm::test::messages().shown().size(), 1u);
    EXPECT_EQ(vlm::test::messages().shown()[0].text, beyondTheCardsTotal(267326596 + 1250000));
    EXPECT_EQ(sizeOf(*objects().getObjectItem(1)), QSize(1300, 1300));
}

// A design that holds more than its total (as no editor would leave one)
// may still be made smaller; it may not grow.
TEST_F(PictureLimits, AChangeThatAddsNothingIsTakenThoughTheDesignHoldsTooMuch)
{
    fillCard();
    undrawnImage({8192, 8192});
    const vlm::test::RegisteredPropertyDialogs dialogs;
    const clsCollObj::Object object = image(QImage(400, 300, QImage::Format_RGB32), {10, 10, 400, 300});
    object->setSelected(true);
    EXPECT_EQ(typeSizes({{"500", "400"}, {"200", "150"}}), std::vector<bool>({true, false}));
    ASSERT_EQ(vlm::test::messages().shown().size(), 1u);
    EXPECT_EQ(vlm::test::messages().shown()[0].text,
              beyondTheCardsTotal(265326596 + 67108865 + 120000 + 500 * 400));
    EXPECT_EQ(sizeOf(*object), QSize(200, 150));
}

// Each paint layer holds a painting of the page: a page of 4096 x 4096
// dots with 120 of them holds 2^31 pixels at most, its ceiling, and at 400
// dpi in place of 300 (5461 x 5461 dots) they would hold more. The
// paintings are not drawn anew.
TEST_F(PictureLimits, DocumentSettingsRefuseAPageWhosePaintingsWouldPassItsCeiling)
{
    frmVLDoc *poster = shownWindow(DocumentType::Label, 4096, 4096);
    ASSERT_TRUE(poster);
    const QImage painting(4096, 4096, QImage::Format_RGB32);
    for (int i = 0; i < 120; ++i) {
        clsCollLayers::Layer layer = std::make_shared<clsLayer>();
        layer->setDrawMode(LayerDrawMode::Paint);
        layer->setPaintPicture(painting);
        layer->setVisible(false);
        poster->getDocLayers().addLayer(layer);
    }
    frmVLDocSettings dialog;
    dialog.setDestForm(poster);
    ASSERT_TRUE(dialog.loadFromDocument());
    dialog.show();
    dialog.findChild<QLineEdit *>(QStringLiteral("txtResolution"))->setText(QStringLiteral("400"));
    QTest::mouseClick(dialog.findChild<QPushButton *>(QStringLiteral("cmdOk")), Qt::LeftButton);
    EXPECT_TRUE(dialog.isVisible());
    ASSERT_FALSE(vlm::test::messages().shown().empty());
    EXPECT_EQ(vlm::test::messages().shown().back().text,
              QStringLiteral("The pictures of this document would then hold %1 pixels in all; it may hold at "
                             "most 2147483648 pixels.")
                  .arg(qint64(120) * 5461 * 5461));
    EXPECT_EQ(poster->getPageSettings().getDocumentDPI(), 300);
    int kept = 0;
    for (int32_t i = 1; i <= poster->getDocLayers().getNumberOfLayers(); ++i)
        kept += poster->getDocLayers().getLayerItem(i)->getPaintPicture().size() == QSize(4096, 4096);
    EXPECT_EQ(kept, 120);
}

// Nine paintings of a 600-dpi Letter page, more than the eight pages its
// reader held before, open and are each shown: each paint layer brings its
// page to the total.
TEST_F(PictureLimits, NinePaintingsOfA600DpiLetterPageOpenAndAreShown)
{
    const QString file = folder.file(QStringLiteral("nine.vlm"));
    vlm::test::writeBytes(file, vlm::test::documentWithOneBitPaintings(5100, 6600, 600, 9));
    frmVLDoc *opened = modFileOpen::openDocument(file);
    ASSERT_NE(opened, nullptr);
    EXPECT_TRUE(vlm::test::messages().shown().empty());
    const clsCollLayers &layers = opened->getDocLayers();
    ASSERT_EQ(layers.getNumberOfLayers(), 9);
    for (int32_t i = 1; i <= 9; ++i) {
        EXPECT_EQ(layers.getLayerItem(i)->getDrawMode(), LayerDrawMode::Paint);
        EXPECT_EQ(layers.getLayerItem(i)->getPaintPicture().size(), QSize(5100, 6600));
    }
}

} // namespace
