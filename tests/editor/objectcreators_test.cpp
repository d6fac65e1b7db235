// The object creators of the drawing tools: each tool's object with the
// defaults of the preferences, in front and unselected as one undo step,
// rasterised on a paint layer; the property editor of the selected object;
// the Insert menu's notes and stamps; the program's own dialogs opened by a
// double click and by the text tool.

#include "tests/editor/editorfixture.h"

#include "common/services.h"
#include "common/ucTextbox.h"
#include "document/layers/clsCollObj.h"
#include "document/layers/clsLayer.h"
#include "document/objects/boxshape.h"
#include "document/objects/clsGradient.h"
#include "document/objects/clsImage.h"
#include "document/objects/clsLine.h"
#include "document/objects/clsObject.h"
#include "document/objects/clsText.h"
#include "document/objects/objectfactory.h"
#include "document/objects/objecttype.h"
#include "document/objects/propertyeditors.h"
#include "document/services.h"
#include "editor/canvasinput.h"
#include "editor/clsEditHistory.h"
#include "editor/documentcanvas.h"
#include "editor/modDocumentOperations.h"
#include "editor/modFileOpen.h"
#include "editor/modFileSave.h"
#include "common/frmScratchPicBoxes.h"
#include "datamerge/clsDBField.h"
#include "datamerge/clsDBPicture.h"
#include "datamerge/clsDatabase.h"
#include "datamerge/datamergeobjects.h"
#include "editor/propertydialogs.h"
#include "editor/services.h"
#include "editor/toolpalette.h"
#include "platform/richedit.h"
#include "platform/services.h"
#include "tests/support/modaldialog.h"
#include "tests/support/scripteddialogs.h"

#include <QFile>
#include <QLabel>
#include <QPainter>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>
#include <QToolBar>

namespace {

using vlm::test::EditorTest;

// Foreground and Background are two different colours set as the preferences, so a test can tell
// from a property's value which of the two preferences it came from.
constexpr vlm::Color Foreground = 0x123456;
constexpr vlm::Color Background = 0x00AB00;

// Each test starts with a shown business-card window whose preferred colours are Foreground and
// Background and whose tool palette is reset. TearDown resets the palette again so the tool chosen
// by one test does not carry into the next. The helpers drive the canvas with mouse events and
// read back the current layer's objects and the document's edit history.
class ObjectCreators : public EditorTest {
protected:
    void SetUp() override
    {
        EditorTest::SetUp();
        // Both services are passed to fakes.keep before registerEditHistory and the empty install
        // below change them.
        fakes.keep(vlm::services::documentHistoryMaker);
        fakes.keep(vlm::services::propertyEditors);
        vlm::registerEditHistory();
        // An empty set of editors means no object type has a property editor until a test
        // registers one with editorAnswers.
        vlm::services::propertyEditors.install({});
        clsPreferences &preferences = getApplicationPreferences();
        preferences.setForegroundColor(Foreground);
        preferences.setBackgroundColor(Background);
        vlm::toolPalette().reset();
        window = shownWindow(DocumentType::BusinessCard);
        // A fatal failure here stops the test before its body can run against a null window.
        ASSERT_TRUE(window);
        window->getDocumentData()->assignDocumentHistory(nullptr);
    }
    void TearDown() override
    {
        vlm::toolPalette().reset();
        EditorTest::TearDown();
    }

    // The press, move and release go to canvasInput in screen pixels at the canvas's current zoom.
    // Tests that call redisplayCanvas(50, ...) expect the created object at twice these
    // coordinates in document dots. Passing the same point twice makes a click rather than a drag.
    void drag(int32_t tool, QPoint from, QPoint to)
    {
        vlm::toolPalette().setCurrentTool(tool);
        window->canvasInput().picDoc_MouseDown(Qt::LeftButton, 0, from.x(), from.y());
        window->canvasInput().picDoc_MouseMove(Qt::LeftButton, 0, to.x(), to.y());
        window->canvasInput().picDoc_MouseUp(Qt::LeftButton, 0, to.x(), to.y());
    }
    // The layer, its objects and the history are looked up anew on each call, so they follow the
    // window's current layer and document at that moment.
    clsLayer &layer() { return *window->getDocLayers().getCurrentLayer(); }
    clsCollObj &objects() { return *layer().getObjects(); }
    clsEditHistory &history() { return *vlm::editHistory(*window->getDocumentData()); }
    // Object 1 is the front of the collection, where a new object lands. The reference cast throws
    // std::bad_cast if the front object's data is of another class, which fails the test.
    template <typename T> T &front()
    {
        return dynamic_cast<T &>(*objects().getObjectItem(1)->getObjectData());
    }
    // An object of the type at the box, in front of the current layer.
    clsCollObj::Object placed(int32_t type, QRect dots, const QString &name)
    {
        // The data comes from ObjectFactory for the same type, and addObject puts the object at
        // position 1, in front of anything placed before. With A placed and then B, B is 1 and A
        // is 2, as the properties test relies on. No history step is recorded, so placed objects
        // never count in getBackwardHistoryCount.
        auto object = std::make_shared<clsObject>();
        object->setObjectData(type, vlm::ObjectFactory::create(type).get());
        object->reshapeObject(dots.x(), dots.y(), dots.width(), dots.height());
        object->setObjectName(name);
        objects().addObject(object);
        return object;
    }
    // Registers an editor of the type that answers so and counts its calls;
    // on OK it edits the object.
    void editorAnswers(int32_t type, bool answer, std::function<void(vlm::DrawingObject &)> edit = {})
    {
        // setEditor replaces any editor of the type registered earlier, which lets a test switch
        // one type from cancel to OK. The counter rises on every call, cancelled or not. edit only
        // runs when answer is true, so a cancelling editor leaves the object unchanged even when
        // it is given an edit.
        vlm::PropertyEditors::setEditor(type,
                                        [this, answer, edit](vlm::DrawingObject &object, clsDocument *) {
                                            ++editorCalls;
                                            if (edit && answer)
                                                edit(object);
                                            return answer;
                                        });
    }

    // Set in SetUp for every test; it stays null only if that setup failed.
    frmVLDoc *window = nullptr;
    // Counts calls to every editor registered through editorAnswers, of any type, for the whole
    // test.
    int editorCalls = 0;
};

TEST_F(ObjectCreators, TheLineAtHalfZoomIsInDocumentDotsWithThePreferredPen)
{
    // The line tool reads style 2 and width 5 at creation; the pen's colour comes from the
    // Foreground preference.
    getApplicationPreferences().setLineStyle(2);
    getApplicationPreferences().setLineWidth(5);
    // At zoom 50 each screen pixel is two document dots, so the drag from (10,10) to (60,30) must
    // give the line (20,20)-(120,60).
    window->redisplayCanvas(50, true, RenderFlag::AllLayers);
    drag(ToolNumber::Line, {10, 10}, {60, 30});
    ASSERT_EQ(objects().getNumberOfObjects(), 1);
    const clsLine &line = front<clsLine>();
    EXPECT_EQ(QLine(line.getX1(), line.getY1(), line.getX2(), line.getY2()), QLine(20, 20, 120, 60));
    EXPECT_EQ(line.getLineProperties().getLineColor(), Foreground);
    EXPECT_EQ(line.getLineProperties().getLineStyle(), 2);
    EXPECT_EQ(line.getLineProperties().getLineWidth(), 5);
    // The canvas's linDoc must no longer be visible once the mouse is released.
    EXPECT_FALSE(window->picDoc()->linDoc.visible);
}

TEST_F(ObjectCreators, ShapesTakeTheirColoursAndFillByTheShapeStyle)
{
    // Each case pairs a shape style with the fill colour and fill style the new shape must get.
    struct Case {
        int shapeStyle;
        vlm::Color fillColor;
        int32_t fillStyle;
    };
    // Hollow is transparent whatever the preferred fill style (4).
    const Case cases[] = {{0, Background, 1}, {1, Background, 4}, {2, Foreground, 4}};
    // With a preferred fill style of 4, style 0 still gets fill style 1 and the background colour.
    // Styles 1 and 2 keep fill style 4 and differ only in colour: background for 1, foreground for
    // 2.
    getApplicationPreferences().setFillStyle(4);
    getApplicationPreferences().setBorderStyle(3);
    getApplicationPreferences().setBorderWidth(2);
    // At zoom 100 screen and document coordinates agree, so the drag from (10,20) to (50,45) gives
    // the box at (10,20), 40 by 25.
    window->redisplayCanvas(100, true, RenderFlag::AllLayers);
    for (const int32_t tool : {ToolNumber::Rectangle, ToolNumber::Ellipse})
        for (const Case &c : cases) {
            SCOPED_TRACE(testing::Message() << "tool " << tool << " style " << c.shapeStyle);
            getApplicationPreferences().setShapeStyle(c.shapeStyle);
            drag(tool, {10, 20}, {50, 45});
            // Each drag adds one more shape and the newest is item 1, so the loop checks the shape
            // it just made without clearing the layer.
            const clsObject &envelope = *objects().getObjectItem(1);
            EXPECT_EQ(envelope.getObjectType(),
                      tool == ToolNumber::Rectangle ? ObjectType::Rectangle : ObjectType::Ellipse);
            const vlm::BoxShape &shape = front<vlm::BoxShape>();
            EXPECT_EQ(QRect(shape.getLeft(), shape.getTop(), shape.getWidth(), shape.getHeight()),
                      QRect(10, 20, 40, 25));
            const clsShapeProperties &properties = shape.getShapeProperties();
            EXPECT_EQ(properties.getFillColor(), c.fillColor);
            EXPECT_EQ(properties.getFillStyle(), c.fillStyle);
            // The border always takes the foreground colour, the preferred border style 3 and
            // width 2, whatever the shape style.
            EXPECT_EQ(properties.getLineProperties().getLineColor(), Foreground);
            EXPECT_EQ(properties.getLineProperties().getLineStyle(), 3);
            EXPECT_EQ(properties.getLineProperties().getLineWidth(), 2);
        }
}

TEST_F(ObjectCreators, TheGradientTakesThePreferredColoursAndTypeAndAClickMakesNone)
{
    getApplicationPreferences().setGradientType(1);
    window->redisplayCanvas(100, true, RenderFlag::AllLayers);
    // Press and release at the same point must make no gradient and record no step.
    drag(ToolNumber::Gradient, {30, 30}, {30, 30});
    EXPECT_EQ(objects().getNumberOfObjects(), 0);
    EXPECT_EQ(history().getBackwardHistoryCount(), 0);
    // The drag spans 60 by 40 at zoom 100, which is the box checked below.
    drag(ToolNumber::Gradient, {30, 30}, {90, 70});
    ASSERT_EQ(objects().getNumberOfObjects(), 1);
    const clsGradient &gradient = front<clsGradient>();
    EXPECT_EQ(QRect(gradient.getLeft(), gradient.getTop(), gradient.getWidth(), gradient.getHeight()),
              QRect(30, 30, 60, 40));
    EXPECT_EQ(gradient.getStartColor(), Foreground);
    EXPECT_EQ(gradient.getEndColor(), Background);
    EXPECT_EQ(gradient.getGradientType(), 1);
    // A non-null picture shows the gradient was rendered when it was created.
    EXPECT_FALSE(gradient.getObjectPicture().isNull());
}

TEST_F(ObjectCreators, ANewObjectLandsInFrontUnselectedAsOneStepThatUndoAndRedoFollow)
{
    // An older, selected object lets the test show that the new object lands in front of it and is
    // not selected itself.
    const clsCollObj::Object old = placed(ObjectType::Rectangle, {200, 200, 30, 30}, "A");
    old->setSelected(true);
    window->redisplayCanvas(100, true, RenderFlag::AllLayers);
    drag(ToolNumber::Ellipse, {10, 10}, {40, 40});
    ASSERT_EQ(objects().getNumberOfObjects(), 2);
    const clsCollObj::Object added = objects().getObjectItem(1);
    EXPECT_EQ(added->getObjectType(), ObjectType::Ellipse);
    EXPECT_FALSE(added->isSelected());
    // The creator gives the new object a name of its own.
    EXPECT_FALSE(added->getObjectName().isEmpty());
    EXPECT_EQ(objects().getObjectItem(2), old);
    ASSERT_EQ(history().getBackwardHistoryCount(), 1);
    // The whole press, move and release records exactly one step, of kind AddObject.
    EXPECT_EQ(history().getBackwardHistory().getItem(1)->getOperationKind(), EditOperationKind::AddObject);
    // That step marks the document as needing to be saved.
    EXPECT_TRUE(history().needToSave());

    // Undo takes out the new ellipse and leaves the old object in front. Redo puts the ellipse
    // back at position 1, not behind the old one.
    ASSERT_TRUE(history().undoLastOperation(window->getDocLayers()));
    ASSERT_EQ(objects().getNumberOfObjects(), 1);
    EXPECT_EQ(objects().getObjectItem(1), old);
    ASSERT_TRUE(history().redoLastUndo(window->getDocLayers()));
    ASSERT_EQ(objects().getNumberOfObjects(), 2);
    EXPECT_EQ(objects().getObjectItem(1)->getObjectType(), ObjectType::Ellipse);
}

TEST_F(ObjectCreators, OnAPaintLayerTheTextIsPaintedInAndItsUndoRestoresThePicture)
{
    // On a paint layer the text is painted into the layer's picture instead of being kept, so no
    // object remains afterwards and the picture changes.
    layer().setDrawMode(LayerDrawMode::Paint);
    layer().recreatePicture(window->getPageSettings());
    // copy() takes a deep copy, so before keeps the picture as it was prior to the drag.
    const QImage before = layer().getLayerPicture().copy();
    // The editor fills the text with a 20-point "PAID" through a RichEdit, setting both the rich
    // text and the plain string.
    editorAnswers(ObjectType::Text, true, [](vlm::DrawingObject &object) {
        vlm::RichEdit box;
        box.setDefaultFont(QStringLiteral("DejaVu Sans"), 20);
        box.setText(QStringLiteral("PAID"));
        auto &text = dynamic_cast<clsText &>(object);
        text.setTextRTF(box.textRTF());
        text.setTextStr(box.text());
    });
    drag(ToolNumber::Text, {20, 20}, {20, 20});
    EXPECT_EQ(editorCalls, 1);
    EXPECT_EQ(objects().getNumberOfObjects(), 0);
    ASSERT_EQ(history().getBackwardHistoryCount(), 1);
    // The step is ModifyLayer, not AddObject, because what changed is the layer's picture.
    EXPECT_EQ(history().getBackwardHistory().getItem(1)->getOperationKind(), EditOperationKind::ModifyLayer);
    EXPECT_NE(layer().getLayerPicture(), before);

    ASSERT_TRUE(history().undoLastOperation(window->getDocLayers()));
    // The layer's picture is rebuilt after the undo and only then compared with the saved copy.
    layer().recreatePicture(window->getPageSettings());
    EXPECT_EQ(layer().getLayerPicture(), before);
}

TEST_F(ObjectCreators, TheEditorToolsCreateOnlyOnOkAndNothingWithoutAnEditor)
{
    // These three tools each open a property editor before making their object.
    const int32_t tools[] = {ToolNumber::Text, ToolNumber::Barcode, ToolNumber::AutoNumber};
    // No editor registered: nothing.
    for (const int32_t tool : tools)
        drag(tool, {20, 20}, {20, 20});
    // Without a registered editor, none of the three tools creates anything.
    EXPECT_EQ(objects().getNumberOfObjects(), 0);
    for (const int32_t type : {ObjectType::Text, ObjectType::Barcode, ObjectType::AutoNumber})
        editorAnswers(type, false);
    for (const int32_t tool : tools)
        drag(tool, {20, 20}, {20, 20});
    // With editors that cancel, nothing is created, no step is recorded and the document is not
    // marked as changed.
    EXPECT_EQ(objects().getNumberOfObjects(), 0);
    EXPECT_EQ(history().getBackwardHistoryCount(), 0);
    EXPECT_FALSE(history().needToSave());

    // On OK the text lands at the band's corner in document dots.
    editorAnswers(ObjectType::Text, true, [](vlm::DrawingObject &object) {
        dynamic_cast<clsText &>(object).setTextStr(QStringLiteral("x"));
    });
    // At zoom 50 the click at (15,25) puts the text's corner at (30,50) in document dots.
    window->redisplayCanvas(50, true, RenderFlag::AllLayers);
    drag(ToolNumber::Text, {15, 25}, {15, 25});
    ASSERT_EQ(objects().getNumberOfObjects(), 1);
    const clsText &text = front<clsText>();
    EXPECT_EQ(QPoint(text.getLeft(), text.getTop()), QPoint(30, 50));
    EXPECT_EQ(history().getBackwardHistoryCount(), 1);
}

TEST_F(ObjectCreators, EditingPropertiesRecordsOneStepOnOkAndNoneOnCancel)
{
    // A is placed first and so ends at position 2, behind B.
    const clsCollObj::Object a = placed(ObjectType::Rectangle, {10, 10, 40, 40}, "A");
    const clsCollObj::Object b = placed(ObjectType::Rectangle, {100, 10, 40, 40}, "B");
    vlm::toolPalette().setCurrentTool(ToolNumber::ObjectSelection);
    auto recolour = [](vlm::DrawingObject &object) {
        dynamic_cast<vlm::BoxShape &>(object).getShapeProperties().setFillColor(0x0000FF);
    };
    // The editor cancels, so even when it is called it must leave A's fill colour as it is.
    editorAnswers(ObjectType::Rectangle, false, recolour);
    // Nothing without exactly one selected object.
    window->canvasInput().picDoc_DblClick();
    a->setSelected(true);
    b->setSelected(true);
    // The first double click had nothing selected and this one has two objects selected; neither
    // may call an editor.
    window->canvasInput().picDoc_DblClick();
    EXPECT_EQ(editorCalls, 0);

    b->setSelected(false);
    // With only A selected, the editor is called once, and its cancel records no step.
    window->canvasInput().picDoc_DblClick();
    EXPECT_EQ(editorCalls, 1);
    EXPECT_EQ(history().getBackwardHistoryCount(), 0);

    // The editor is registered again, now answering OK and applying the recolouring.
    editorAnswers(ObjectType::Rectangle, true, recolour);
    window->canvasInput().picDoc_DblClick();
    ASSERT_EQ(history().getBackwardHistoryCount(), 1);
    const auto &step = *history().getBackwardHistory().getItem(1);
    EXPECT_EQ(step.getOperationKind(), EditOperationKind::ModifyObject);
    // The step records A's position, 2, because B lies in front of it.
    EXPECT_EQ(step.getObjectNewPosition(), 2);
    ASSERT_TRUE(history().undoLastOperation(window->getDocLayers()));
    // After undo, A is still item 2 and its fill is no longer the 0x0000FF the editor set.
    const auto &undone = dynamic_cast<vlm::BoxShape &>(*objects().getObjectItem(2)->getObjectData());
    EXPECT_NE(undone.getShapeProperties().getFillColor(), vlm::Color(0x0000FF));
}

TEST_F(ObjectCreators, TheInsertMenusNoteAndStampLandAtTheCorner)
{
    vlm::RichEdit box;
    box.setDefaultFont(QStringLiteral("DejaVu Sans"), 12);
    box.setText(QStringLiteral("AIR MAIL"));
    // A note made from rich text lands at the document's corner (0,0) with a width greater than
    // zero.
    modDocumentOperations::loadTextOnDocument(window, box.textRTF());
    ASSERT_EQ(objects().getNumberOfObjects(), 1);
    const clsText &note = front<clsText>();
    EXPECT_EQ(QPoint(note.getLeft(), note.getTop()), QPoint(0, 0));
    EXPECT_GT(note.getWidth(), 0);

    // The expected stamp size of 300 by 300 dots assumes a document of 300 dots per inch, so that
    // is asserted first.
    ASSERT_EQ(window->getDocumentDPI(), 300);
    modDocumentOperations::loadImageFromResourceOnDocument(window, QStringLiteral("PREPAID"));
    ASSERT_EQ(objects().getNumberOfObjects(), 2);
    const clsImage &stamp = front<clsImage>();
    EXPECT_EQ(QRect(stamp.getLeft(), stamp.getTop(), stamp.getWidth(), stamp.getHeight()),
              QRect(0, 0, 300, 300));
    EXPECT_FALSE(stamp.getOriginalImage().isNull());
    // Each of the two insertions recorded one step.
    EXPECT_EQ(history().getBackwardHistoryCount(), 2);

    // No such picture, no name, no window: nothing.
    modDocumentOperations::loadImageFromResourceOnDocument(window, QStringLiteral("prepaid"));
    // The lower-case "prepaid" is not the name that worked above and adds nothing; the empty name
    // adds nothing either.
    modDocumentOperations::loadImageFromResourceOnDocument(window, QString());
    modDocumentOperations::loadImageFromResourceOnDocument(nullptr, QStringLiteral("PREPAID"));
    modDocumentOperations::loadTextOnDocument(nullptr, box.textRTF());
    EXPECT_EQ(objects().getNumberOfObjects(), 2);
}

} // namespace

namespace {

// An ASSERT_TRUE inside a void helper returns only from the helper. The calling test goes on, but
// the failure is still recorded.
void clickChild(QDialog &dialog, const char *name)
{
    auto *button = dialog.findChild<QAbstractButton *>(QString::fromLatin1(name));
    ASSERT_TRUE(button) << name;
    QTest::mouseClick(button, Qt::LeftButton);
}

// findText gives -1 for an absent entry, and setCurrentIndex(-1) leaves the combo box with no
// current item. A missing entry therefore shows up as a wrong value in the test's later check, not
// here.
void chooseEntry(QDialog &dialog, const char *list, const char *entry)
{
    auto *combo = dialog.findChild<QComboBox *>(QString::fromLatin1(list));
    ASSERT_TRUE(combo) << list;
    combo->setCurrentIndex(combo->findText(QString::fromLatin1(entry)));
}

} // namespace

TEST_F(ObjectCreators, TheProgramsDialogsEditADoubleClickedObjectAsOneStep)
{
    // pictureChooser is kept, and screenFontProvider answers with the single font DejaVu Sans,
    // which is what the dialogs see as the screen fonts.
    fakes.keep(vlm::services::pictureChooser);
    fakes.install(vlm::services::screenFontProvider,
                  [] { return QStringList{QStringLiteral("DejaVu Sans")}; });
    vlm::registerPropertyDialogs();
    // Each case names a type, the action taken in its dialog, a reader of the edited value and the
    // value expected after OK.
    struct Case {
        const char *name;
        int32_t type;
        std::function<void(QDialog &)> edit;
        std::function<QVariant(const vlm::DrawingObject &)> value;
        QVariant edited;
    };
    // Rectangle and ellipse both hold BoxShape data, so one border-width reader serves both.
    const auto lineWidth = [](const vlm::DrawingObject &o) {
        return QVariant(
            dynamic_cast<const vlm::BoxShape &>(o).getShapeProperties().getLineProperties().getLineWidth());
    };
    const Case cases[] = {
        {"line", ObjectType::Line, [](QDialog &d) { chooseEntry(d, "cboDrawWidth", "3"); },
         [](const vlm::DrawingObject &o) {
             return QVariant(dynamic_cast<const clsLine &>(o).getLineProperties().getLineWidth());
         },
         3},
        {"rectangle", ObjectType::Rectangle, [](QDialog &d) { chooseEntry(d, "cboBorderWidth", "4"); },
         lineWidth, 4},
        {"ellipse", ObjectType::Ellipse, [](QDialog &d) { chooseEntry(d, "cboBorderWidth", "5"); }, lineWidth,
         5},
        {"gradient", ObjectType::Gradient,
         [](QDialog &d) {
             // The gradient dialog's style toolbar is clicked at its second action, index 1, which
             // must give gradient type 1.
             auto *styles = d.findChild<QToolBar *>(QStringLiteral("tlbGradientStyle"));
             QTest::mouseClick(styles->widgetForAction(styles->actions().at(1)), Qt::LeftButton);
         },
         [](const vlm::DrawingObject &o) {
             return QVariant(dynamic_cast<const clsGradient &>(o).getGradientType());
         },
         1},
        {"text", ObjectType::Text,
         [](QDialog &d) { QTest::keyClicks(d.findChild<QTextEdit *>(QStringLiteral("rtfFont")), "Hi"); },
         [](const vlm::DrawingObject &o) { return QVariant(dynamic_cast<const clsText &>(o).getTextStr()); },
         QStringLiteral("Hi")},
        {"image", ObjectType::Image,
         [](QDialog &d) {
             // The width is typed into the integer part inside the ucTextbox named txt_width.
             // selectAll comes first so that "40" replaces the old value rather than being added
             // to it.
             QLineEdit *whole = d.findChild<ucTextbox *>(QStringLiteral("txt_width"))
                                    ->findChild<QLineEdit *>(QStringLiteral("txt_integer_part"));
             whole->selectAll();
             QTest::keyClicks(whole, "40");
         },
         [](const vlm::DrawingObject &o) { return QVariant(dynamic_cast<const clsImage &>(o).getWidth()); },
         40},
    };
    vlm::toolPalette().setCurrentTool(ToolNumber::ObjectSelection);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const clsCollObj::Object object = placed(c.type, {10, 10, 60, 30}, QString::fromLatin1(c.name));
        // Only an image object gets a 60 by 30 RGB32 picture before its dialog opens.
        if (auto *image = dynamic_cast<clsImage *>(object->getObjectData().get()))
            image->setOriginalImage(QImage(60, 30, QImage::Format_RGB32));
        // Only the new object is selected, because the double click edits a lone selection only.
        for (int32_t i = 1; i <= objects().getNumberOfObjects(); ++i)
            objects().getObjectItem(i)->setSelected(objects().getObjectItem(i) == object);
        // The serialised bytes taken before editing let the test check that undo restores the
        // object exactly.
        const QByteArray before = object->getObjectData()->writeObject();
        // The first function acts on the modal dialog that the double click opens; the second is
        // the action that opens it.
        vlm::test::onModalDialog(
            [&](QDialog &dialog) {
                c.edit(dialog);
                clickChild(dialog, "cmdOk");
            },
            [&] {
                window->canvasInput().picDoc_DblClick();
                return 0;
            });
        // Each case's undo below takes its step off the backward history, so every double click
        // starts from a count of 0 and leaves it at 1.
        ASSERT_EQ(history().getBackwardHistoryCount(), 1);
        EXPECT_EQ(history().getBackwardHistory().getItem(1)->getOperationKind(),
                  EditOperationKind::ModifyObject);
        EXPECT_EQ(c.value(*object->getObjectData()), c.edited);
        ASSERT_TRUE(history().undoLastOperation(window->getDocLayers()));
        // The edited object is item 1 because each case's object is placed in front of the earlier
        // ones.
        EXPECT_EQ(objects().getObjectItem(1)->getObjectData()->writeObject(), before);
        objects().getObjectItem(1)->setSelected(false);
    }
    // No message box was shown during any of the six edits.
    EXPECT_TRUE(vlm::test::messages().shown().empty());
}

TEST_F(ObjectCreators, TheTextAndAutoNumberToolsPlaceWhatTheirDialogsTake)
{
    fakes.keep(vlm::services::pictureChooser);
    // Both pictureChooser and objectCreators are passed to fakes.keep before the registrations
    // below.
    fakes.keep(vlm::services::objectCreators);
    fakes.install(vlm::services::screenFontProvider,
                  [] { return QStringList{QStringLiteral("DejaVu Sans")}; });
    vlm::registerDataMergeObjects();
    vlm::registerPropertyDialogs();
    struct Case {
        int32_t tool;
        const char *title;
        int32_t type;
    };
    // Each tool's dialog must carry this window title.
    const Case cases[] = {{ToolNumber::Text, "Text Properties", ObjectType::Text},
                          {ToolNumber::AutoNumber, "Auto Number", ObjectType::AutoNumber}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.title);
        // The count taken before each tool lets the second case be checked after the first has
        // added its object.
        const int32_t count = objects().getNumberOfObjects();
        // The dialog is first closed with Escape and then with OK. Only the OK pass may add an
        // object, so each case adds exactly one.
        for (const bool ok : {false, true})
            vlm::test::onModalDialog(
                [&](QDialog &dialog) {
                    EXPECT_EQ(dialog.windowTitle(), QString::fromLatin1(c.title));
                    // Typing happens only when the dialog has a QTextEdit named rtfFont.
                    if (auto *editor = dialog.findChild<QTextEdit *>(QStringLiteral("rtfFont")))
                        QTest::keyClicks(editor, "Dear");
                    if (ok)
                        clickChild(dialog, "cmdOk");
                    else
                        QTest::keyClick(&dialog, Qt::Key_Escape);
                },
                [&] {
                    drag(c.tool, {20, 20}, {20, 20});
                    return 0;
                });
        ASSERT_EQ(objects().getNumberOfObjects(), count + 1);
        EXPECT_EQ(objects().getObjectItem(1)->getObjectType(), c.type);
        // The history also grows by one per case, so it matches the object count, both starting at
        // 0.
        ASSERT_EQ(history().getBackwardHistoryCount(), count + 1);
        EXPECT_EQ(history().getBackwardHistory().getItem(1)->getOperationKind(),
                  EditOperationKind::AddObject);
    }
    // The text made in the first case is now last, behind the auto number placed after it.
    const clsCollObj::Object text = objects().getObjectItem(objects().getNumberOfObjects());
    ASSERT_EQ(text->getObjectType(), ObjectType::Text);
    EXPECT_EQ(dynamic_cast<const clsText &>(*text->getObjectData()).getTextStr(), QStringLiteral("Dear"));
}

TEST_F(ObjectCreators, ThePictureToolPlacesTheChosenPictureInItsOwnSizeOnOk)
{
    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(Qt::red);
    // Cancelled chooser, then a cancelled image editor: nothing.
    drag(ToolNumber::Image, {20, 20}, {20, 20});
    vlm::test::pictureChooser().answer(picture);
    editorAnswers(ObjectType::Image, false);
    drag(ToolNumber::Image, {20, 20}, {20, 20});
    // Only the second click reached the image editor, so the first stopped at the chooser.
    EXPECT_EQ(editorCalls, 1);
    EXPECT_EQ(objects().getNumberOfObjects(), 0);

    vlm::test::pictureChooser().answer(picture);
    editorAnswers(ObjectType::Image, true);
    // At zoom 50 the click at (10,15) becomes the corner (20,30), and the picture keeps its own 40
    // by 30 pixels as its size.
    window->redisplayCanvas(50, true, RenderFlag::AllLayers);
    drag(ToolNumber::Image, {10, 15}, {10, 15});
    ASSERT_EQ(objects().getNumberOfObjects(), 1);
    const clsImage &image = front<clsImage>();
    EXPECT_EQ(QRect(image.getLeft(), image.getTop(), image.getWidth(), image.getHeight()),
              QRect(20, 30, 40, 30));
    EXPECT_EQ(history().getBackwardHistoryCount(), 1);
    EXPECT_TRUE(vlm::test::messages().shown().empty());
}

TEST_F(ObjectCreators, APhotoTheCardTakesIsShownAgainAfterSaveAndReopenAndALargerOneIsRefused)
{
    editorAnswers(ObjectType::Image, true);
    // One pixel beyond the card's single-picture limit (2^26 pixels): refused,
    // and the message says why.
    vlm::test::pictureChooser().answer(QImage(8193, 8192, QImage::Format_Mono));
    drag(ToolNumber::Image, {20, 20}, {20, 20});
    EXPECT_EQ(objects().getNumberOfObjects(), 0);
    ASSERT_EQ(vlm::test::messages().shown().size(), 1u);
    EXPECT_EQ(
        vlm::test::messages().shown()[0].text,
        QStringLiteral("The picture of 8193 x 8192 pixels is too large for this document: a picture on it "
                       "may hold at most 67108864 pixels."));
    // Clearing the messages makes the later no-message check apply only to placing, saving and
    // reopening.
    vlm::test::messages().clear();

    // A 48-megapixel phone photo is placed, saved and shown again when the
    // file is opened.
    QImage photo(8000, 6000, QImage::Format_RGB32);
    // 8000 by 6000 is 48000000 pixels, under the limit. The filled band gives the picture more
    // than one colour, so the comparison after reopening tests real content.
    photo.fill(qRgb(40, 120, 180));
    QPainter(&photo).fillRect(QRect(1000, 1500, 5000, 2000), QColor(230, 200, 90));
    vlm::test::pictureChooser().answer(photo);
    drag(ToolNumber::Image, {0, 0}, {0, 0});
    ASSERT_EQ(objects().getNumberOfObjects(), 1);
    const QString saved = folder.file(QStringLiteral("photo.vlm"));
    // The document is written to one file and read back from a copy of it under a name that
    // contains a space.
    ASSERT_TRUE(modFileSave::writeDocumentFile(window, saved));
    const QString copy = folder.file(QStringLiteral("photo copy.vlm"));
    ASSERT_TRUE(QFile::copy(saved, copy));
    frmVLDoc *reopened = modFileOpen::openDocument(copy);
    ASSERT_NE(reopened, nullptr);
    EXPECT_TRUE(vlm::test::messages().shown().empty());
    const clsCollObj &read = *reopened->getDocLayers().getCurrentLayer()->getObjects();
    ASSERT_EQ(read.getNumberOfObjects(), 1);
    const auto &image = dynamic_cast<const clsImage &>(*read.getObjectItem(1)->getObjectData());
    // The reopened picture must equal the placed photo pixel for pixel, and its object picture
    // must have been made again.
    EXPECT_TRUE(image.getOriginalImage() == photo);
    EXPECT_FALSE(image.getObjectPicture().isNull());
}

TEST_F(ObjectCreators, APictureThatFailedToLoadIsRefusedWithAMessage)
{
    editorAnswers(ObjectType::Image, true);
    // The chooser answers with a null QImage. The tool must refuse it before the image editor, so
    // editorCalls stays 0 and no step is recorded.
    vlm::test::pictureChooser().answer(QImage());
    drag(ToolNumber::Image, {20, 20}, {20, 20});
    EXPECT_EQ(objects().getNumberOfObjects(), 0);
    EXPECT_EQ(editorCalls, 0);
    EXPECT_EQ(history().getBackwardHistoryCount(), 0);
    ASSERT_EQ(vlm::test::messages().shown().size(), 1u);
    EXPECT_EQ(vlm::test::messages().shown()[0].text, QStringLiteral("The picture could not be loaded."));
}

TEST_F(ObjectCreators, TheDatabaseToolsPlaceTheColumnPickedInInsertDatabaseFields)
{
    fakes.keep(vlm::services::objectCreators);
    vlm::registerDataMergeObjects();
    // Without a database the picker refuses: an error box, tool 1, nothing.
    drag(ToolNumber::DatabaseField, {20, 20}, {20, 20});
    EXPECT_EQ(vlm::toolPalette().currentTool(), ToolNumber::ObjectSelection);
    ASSERT_EQ(vlm::test::messages().shown().size(), 1u);
    EXPECT_EQ(vlm::test::messages().shown()[0].text,
              QStringLiteral("No database is associated with the current document"));
    EXPECT_EQ(objects().getNumberOfObjects(), 0);

    // A database is made in the test folder with one table, People, holding two text columns, Name
    // and Town, and is associated with the window.
    auto database = std::make_shared<clsDatabase>();
    ASSERT_TRUE(database->associateNewDatabase(folder.file(QStringLiteral("fields.db"))));
    database->getDatabaseObject()->createTable(
        "People", {{"Name", vlm::FieldType::Text, 50}, {"Town", vlm::FieldType::Text, 50}});
    database->setAssociatedTable(QStringLiteral("People"));
    window->setDatabaseSettings(database);

    // A double click on "Town" picks it.
    EXPECT_TRUE(vlm::test::onModalDialog(
        [](QDialog &dialog) {
            // The picker lists both columns with the first, Name, current. A click followed by a
            // double click on Town's row chooses it.
            auto *list = dialog.findChild<QListWidget *>(QStringLiteral("lstFields"));
            EXPECT_EQ(dialog.findChild<QLabel *>(QStringLiteral("lblTable"))->text(),
                      QStringLiteral("[People]"));
            EXPECT_EQ(dialog.findChild<QLabel *>(QStringLiteral("lblPrompt"))->text(),
                      QStringLiteral("Pick a field."));
            ASSERT_EQ(list->count(), 2);
            EXPECT_EQ(list->currentRow(), 0);
            const QRect town = list->visualItemRect(list->item(1));
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, town.center());
            QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, town.center());
        },
        [&] {
            drag(ToolNumber::DatabaseField, {30, 40}, {30, 40});
            return true;
        }));
    ASSERT_EQ(objects().getNumberOfObjects(), 1);
    const auto &field = front<clsDBField>();
    EXPECT_EQ(field.getFieldName(), QStringLiteral("Town"));
    // The field shows its column name in angle brackets, and its corner is the click point
    // converted through screenToDocument.
    EXPECT_EQ(field.getTextProperties().getTextStr(), QStringLiteral("<Town>"));
    const clsDocument &document = *window->getDocumentData();
    EXPECT_EQ(QPointF(field.getLeft(), field.getTop()),
              QPointF(document.screenToDocument(30), document.screenToDocument(40)));
    // Only the chosen field recorded a step.
    EXPECT_EQ(history().getBackwardHistoryCount(), 1);

    // Escape creates nothing; the picture tool offers no binary column.
    vlm::test::onModalDialog([](QDialog &dialog) { QTest::keyClick(&dialog, Qt::Key_Escape); },
                             [&] {
                                 drag(ToolNumber::DatabaseField, {30, 40}, {30, 40});
                                 return true;
                             });
    // With no LongBinary column, the picture tool's dialog says so and OK only closes it.
    vlm::test::onModalDialog(
        [](QDialog &dialog) {
            EXPECT_EQ(dialog.findChild<QLabel *>(QStringLiteral("lblPrompt"))->text(),
                      QStringLiteral("No picture field present."));
            QTest::mouseClick(dialog.findChild<QPushButton *>(QStringLiteral("cmdOK")), Qt::LeftButton);
        },
        [&] {
            drag(ToolNumber::DatabasePicture, {30, 40}, {30, 40});
            return true;
        });
    // Neither the Escape nor the picture tool added an object or a step.
    EXPECT_EQ(objects().getNumberOfObjects(), 1);
    EXPECT_EQ(history().getBackwardHistoryCount(), 1);
}

TEST_F(ObjectCreators, TheDatabasePictureLandsAtTheBandAndAFieldWithoutARichTextBoxIsReported)
{
    fakes.keep(vlm::services::objectCreators);
    vlm::registerDataMergeObjects();
    auto database = std::make_shared<clsDatabase>();
    ASSERT_TRUE(database->associateNewDatabase(folder.file(QStringLiteral("photos.db"))));
    database->getDatabaseObject()->createTable(
        "People", {{"Name", vlm::FieldType::Text, 50}, {"Photo", vlm::FieldType::LongBinary, 0}});
    database->setAssociatedTable(QStringLiteral("People"));
    window->setDatabaseSettings(database);
    window->redisplayCanvas(50, true, RenderFlag::AllLayers);
    // The picker's button is named cmdOK, while the property dialogs above use cmdOk.
    auto pressOk = [](QDialog &dialog) { clickChild(dialog, "cmdOK"); };

    vlm::test::onModalDialog(pressOk, [&] {
        drag(ToolNumber::DatabasePicture, {30, 40}, {30, 40});
        return true;
    });
    ASSERT_EQ(objects().getNumberOfObjects(), 1);
    const clsObject &envelope = *objects().getObjectItem(1);
    EXPECT_EQ(envelope.getObjectType(), ObjectType::DatabasePicture);
    EXPECT_EQ(front<clsDBPicture>().getFieldName(), QStringLiteral("Photo"));
    // At zoom 50 the click at (30,40) puts the bounding box's corner at (60,80).
    EXPECT_EQ(QPoint(envelope.getBoundingBox()->getX(), envelope.getBoundingBox()->getY()), QPoint(60, 80));
    // The new picture field is not left selected.
    EXPECT_EQ(window->getSelectedObjects()->getNumberOfObjects(), 0);
    EXPECT_EQ(history().getBackwardHistoryCount(), 1);

    // With the pool's three rich-text boxes taken the field is not made,
    // and the failure is told.
    std::vector<vlm::RichTextBoxLease> held;
    // The leases stay in held until the test ends, so the boxes remain taken while the field tool
    // runs.
    for (int i = 0; i < 3; ++i)
        held.push_back(scratchPicBoxes().allocateRtfTmp(vlm::White));
    vlm::test::onModalDialog(pressOk, [&] {
        drag(ToolNumber::DatabaseField, {30, 40}, {30, 40});
        return true;
    });
    EXPECT_EQ(objects().getNumberOfObjects(), 1);
    EXPECT_EQ(history().getBackwardHistoryCount(), 1);
    ASSERT_EQ(vlm::test::messages().shown().size(), 1u);
    // The message names addNewDBFieldObject, and the object count and history stay as they were
    // after the picture was placed.
    EXPECT_TRUE(vlm::test::messages().shown()[0].text.contains(QStringLiteral("addNewDBFieldObject")));
}
