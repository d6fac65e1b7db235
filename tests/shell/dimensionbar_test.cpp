// The dimension bar: the active object's box in the document's unit, and
// typing into the four boxes; the View switches of the main window.

#include "shell/dimensionbar.h"
#include "shell/frmMain.h"
#include "tests/shell/mainwindowfixture.h"

#include "common/clsPreferences.h"
#include "document/clsPageSettings.h"
#include "document/layers/clsCollObj.h"
#include "document/layers/clsLayer.h"
#include "document/objects/clsGradient.h"
#include "document/objects/clsImage.h"
#include "document/objects/clsObject.h"
#include "document/objects/clsText.h"
#include "document/objects/documentobjects.h"
#include "document/objects/objecttype.h"
#include "common/modConversion.h"
#include "editor/clsEditHistory.h"
#include "editor/documentcanvas.h"
#include "editor/documentsaving.h"
#include "editor/frmVLDoc.h"
#include "editor/modDocumentManagement.h"
#include "editor/modDrag.h"
#include "editor/objectcreators.h"
#include "editor/picturelimits.h"
#include "editor/services.h"
#include "editor/toolpalette.h"
#include "editor/pictureboxwidget.h"
#include "shell/actionregistry.h"
#include "shell/modHint.h"
#include "document/services.h"
#include "platform/services.h"
#include "tests/support/modaldialog.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>
#include <QToolButton>

#include <utility>

namespace vlm::test {
namespace {

class DimensionBarTest : public MainWindowFixture {
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        registerDocumentObjects();
    }

    // A 3.5 x 2 inch card at 300 dpi in the unit, shown at full size, with a
    // gradient at (x, 20) 200 x 100 that is selected and active.
    frmVLDoc *cardWithObject(int32_t unit, int32_t x = 118)
    {
        clsPageSettings settings;
        settings.setDocumentType(DocumentType::BusinessCard);
        frmVLDoc *doc = modDocumentManagement::createNewDocumentWindow(settings);
        settings.setDocumentDimensions(0, 1050, 600, 300);
        settings.setDisplayScaleMode(unit);
        doc->assignPageSettings(&settings);
        clsGradient gradient;
        gradient.reshapeObject(x, 20, 200, 100);
        gradient.setStartColor(rgb(200, 0, 0));
        gradient.setEndColor(rgb(200, 0, 0));
        object = std::make_shared<clsObject>();
        object->setObjectData(ObjectType::Gradient, &gradient);
        EXPECT_TRUE(doc->getDocLayers().getCurrentLayer()->addObjectToLayer(1, object));
        doc->redisplayCanvas(100, true, RenderFlag::AllLayers);
        doc->fillZoomLevelsCombo();
        doc->showMaximized();
        QApplication::processEvents();
        // Selected once the window is active (activation selects nothing).
        object->setSelected(true);
        doc->getDocLayers().getCurrentLayer()->getObjects()->setActiveObject(object);
        window->refreshControls(doc);
        return doc;
    }

    // The card in pixels, its document with an edit history.
    frmVLDoc *cardWithHistory()
    {
        fakes.keep(services::documentHistoryMaker);
        registerEditHistory();
        loadedWindow();
        return cardWithObject(modConversion::Pixels);
    }
    void trigger(const char *command) { window->actionRegistry().action(QLatin1String(command))->trigger(); }

    QLineEdit *box(Dimension dimension) { return window->dimensionBar().box(dimension); }

    // Types the text over the box's text key by key, as the user does, and
    // presses Return.
    void typeInto(Dimension dimension, const QString &text)
    {
        QLineEdit *edit = box(dimension);
        edit->selectAll();
        QTest::keyClicks(edit, text);
        QTest::keyClick(edit, Qt::Key_Return);
    }
    // Puts the text into the box whole, as a paste does, and presses Return.
    void enter(Dimension dimension, const QString &text)
    {
        box(dimension)->setText(text);
        QTest::keyClick(box(dimension), Qt::Key_Return);
    }

    int32_t left() const { return object->getBoundingBox()->getX(); }
    // The box of the layer's front object: a step undone or redone puts
    // copies of the objects it kept into the layer.
    static clsBoundingBox frontBox(frmVLDoc &doc)
    {
        return doc.getDocLayers().getCurrentLayer()->getObjects()->getObjectItem(1)->getBoundingBox().value();
    }

    std::shared_ptr<clsObject> object;
};

TEST_F(DimensionBarTest, TheBoxesShowTheActiveObjectInTheDocumentsUnit)
{
    frmMain &w = loadedWindow();
    cardWithObject(modConversion::Inches, 150);
    EXPECT_EQ(box(Dimension::Left)->text(), QStringLiteral("0.5"));
    EXPECT_EQ(box(Dimension::Width)->text(), QStringLiteral("0.67"));
    EXPECT_EQ(w.findChild<QLabel *>(QStringLiteral("lblLeftPosScale"))->text(), QStringLiteral("in"));
    EXPECT_EQ(w.findChild<QLabel *>(QStringLiteral("lblLayerName"))->text(), QStringLiteral("Layer 1"));
    EXPECT_TRUE(box(Dimension::Width)->isEnabled());
}

TEST_F(DimensionBarTest, EachUnitShowsItsValuesAndItsCaption)
{
    frmMain &w = loadedWindow();
    struct Case {
        int32_t unit;
        int32_t x;
        QStringList shown; // left, top, width, height
        const char *caption;
        const char *typed; // into the left box: the object moves by the
        int32_t moved;     // difference from what the box remembers
    };
    const Case cases[] = {
        {modConversion::Pixels, 150, {"150", "20", "200", "100"}, "px", "160", 10},
        {modConversion::Inches, 150, {"0.5", "0.07", "0.67", "0.33"}, "in", "0.6", 30},
        {modConversion::Inches, 300, {"1.0", "0.07", "0.67", "0.33"}, "in", "1.1", 30},
        {modConversion::Centimetres, 150, {"1.27", "0.17", "1.69", "0.85"}, "cm", "2.27", 118},
        {modConversion::Millimetres, 150, {"12.7", "1.69", "16.93", "8.47"}, "mm", "22.7", 118},
    };
    const char *const captions[] = {"lblLeftPosScale", "lblTopPosScale", "lblWidthPosScale",
                                    "lblHeightPosScale"};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.caption);
        frmVLDoc *doc = cardWithObject(c.unit, c.x);
        QStringList shown;
        for (Dimension d : {Dimension::Left, Dimension::Top, Dimension::Width, Dimension::Height})
            shown.append(box(d)->text());
        EXPECT_EQ(shown, c.shown);
        for (const char *caption : captions)
            EXPECT_EQ(w.findChild<QLabel *>(QLatin1String(caption))->text(), QLatin1String(c.caption))
                << caption;
        // What a box shows is what it remembers.
        typeInto(Dimension::Left, QLatin1String(c.typed));
        EXPECT_EQ(left(), c.x + c.moved);
        doc->close();
        QApplication::processEvents();
    }
    // Without an active object the boxes are empty and off; without a
    // window the layer name goes too.
    EXPECT_EQ(modDocumentManagement::openDocumentCount(), 0);
    EXPECT_TRUE(box(Dimension::Left)->text().isEmpty());
    EXPECT_FALSE(box(Dimension::Width)->isEnabled());
    EXPECT_TRUE(w.findChild<QLabel *>(QStringLiteral("lblLayerName"))->text().isEmpty());
}

TEST_F(DimensionBarTest, TypingMovesTheObjectByTheRoundedDifference)
{
    loadedWindow();
    frmVLDoc *doc = cardWithObject(modConversion::Millimetres);
    ASSERT_EQ(box(Dimension::Left)->text(), QStringLiteral("9.99"));
    // 9.99 to 10 mm is less than half a pixel: the box remembers 10.
    typeInto(Dimension::Left, QStringLiteral("10"));
    const int32_t before = left();
    // 20 mm is 236.2 pixels, 10 mm 118.1: the object moves by 118.
    typeInto(Dimension::Left, QStringLiteral("20"));
    EXPECT_EQ(left(), before + 118);
    // Either decimal separator.
    typeInto(Dimension::Left, QStringLiteral("20,5"));
    EXPECT_EQ(left(), before + 118 + 6);
    // A letter puts the remembered value back and moves nothing.
    typeInto(Dimension::Left, QStringLiteral("20,5x"));
    EXPECT_EQ(box(Dimension::Left)->text(), QStringLiteral("20,5"));
    EXPECT_EQ(left(), before + 124);

    // The width moves the right edge; a width of 0 is ignored.
    const int32_t width = object->getBoundingBox()->getWidth();
    typeInto(Dimension::Width, QStringLiteral("0"));
    EXPECT_EQ(object->getBoundingBox()->getWidth(), width);
    enter(Dimension::Height, QStringLiteral("-5")); // "-" cannot be typed
    EXPECT_EQ(box(Dimension::Height)->text(), QStringLiteral("8.47")) << "what is not taken gives way";
    EXPECT_EQ(object->getBoundingBox()->getHeight(), 100);
    typeInto(Dimension::Width, QStringLiteral("17"));
    EXPECT_EQ(object->getBoundingBox()->getWidth(), width + 1); // 16.93 mm to 17
    // The canvas shows the object where it now is.
    EXPECT_NE(doc->picDoc()->box().pixel(before + 124 + 1, 50), White);
    EXPECT_EQ(doc->picDoc()->box().pixel(before + 1, 50), White);
}

TEST_F(DimensionBarTest, ATypedValueAppliesAtReturnOrWhenTheBoxIsLeftAndStays)
{
    frmMain &w = loadedWindow();
    cardWithObject(modConversion::Inches, 150);
    QApplication::setActiveWindow(&w);
    QLineEdit *edit = box(Dimension::Left);
    ASSERT_EQ(edit->text(), QStringLiteral("0.5"));
    edit->setFocus();
    edit->selectAll();
    // Half typed, nothing moves: not to 1 in, nor to 1.2 in.
    for (const char key : {'1', '.', '2', '5'}) {
        QTest::keyClick(edit, key);
        EXPECT_EQ(left(), 150) << "after " << key;
    }
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_EQ(left(), 375) << "0.75 in to the right";
    EXPECT_EQ(edit->text(), QStringLiteral("1.25"));

    // Ctrl+A with Ctrl let go before the A, then Return: the value stays.
    QTest::keyPress(edit, Qt::Key_Control);
    QTest::keyPress(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyRelease(edit, Qt::Key_Control);
    QTest::keyRelease(edit, Qt::Key_A);
    EXPECT_EQ(edit->selectedText(), QStringLiteral("1.25"));
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_EQ(edit->text(), QStringLiteral("1.25"));
    EXPECT_EQ(left(), 375);

    // A context menu over the box does not leave it; leaving the box
    // applies what it holds.
    QTest::keyClicks(edit, QStringLiteral("2"));
    QFocusEvent toContextMenu(QEvent::FocusOut, Qt::PopupFocusReason);
    QApplication::sendEvent(edit, &toContextMenu);
    EXPECT_EQ(left(), 375);
    window->dimensionBar().cboZooming()->setFocus();
    ASSERT_FALSE(edit->hasFocus());
    EXPECT_EQ(left(), 600);
    EXPECT_EQ(edit->text(), QStringLiteral("2"));

    // Escape, like a letter, puts back what the box last applied.
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, QStringLiteral("3"));
    QTest::keyClick(edit, Qt::Key_Escape);
    EXPECT_EQ(edit->text(), QStringLiteral("2"));
    window->dimensionBar().cboZooming()->setFocus();
    EXPECT_EQ(left(), 600);
}

// The gradient's picture is of its box: a box past the card's
// single-picture limit (2^26 pixels), which its reader would refuse, is not
// kept, and the box shows the size the gradient still has.
TEST_F(DimensionBarTest, ASizeWhosePictureTheReaderWouldRefuseIsTypedBack)
{
    loadedWindow();
    cardWithObject(modConversion::Pixels);
    typeInto(Dimension::Width, QStringLiteral("9000"));
    ASSERT_EQ(object->getBoundingBox()->getWidth(), 9000);
    // The message takes the focus from the box, as a message box does.
    int boxes = 0;
    fakes.install(services::beforeMessageBox, [this, &boxes] {
        ++boxes;
        QFocusEvent toMessage(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
        QApplication::sendEvent(box(Dimension::Height), &toMessage);
    });
    typeInto(Dimension::Height, QStringLiteral("8000"));
    EXPECT_EQ(object->getBoundingBox()->getHeight(), 100);
    EXPECT_EQ(object->getObjectPicture().size(), QSize(9000, 100));
    EXPECT_EQ(box(Dimension::Height)->text(), QStringLiteral("100"));
    EXPECT_EQ(boxes, 1);
    ASSERT_EQ(messages().shown().size(), 1u);
    EXPECT_EQ(messages().shown()[0].text,
              QStringLiteral("The picture of 9000 x 8000 pixels is too large for this document: a picture on "
                             "it may hold at most 67108864 pixels."));
    typeInto(Dimension::Height, QStringLiteral("150"));
    EXPECT_EQ(object->getBoundingBox()->getHeight(), 150);
}

// Each typed change is an undo step of its own: undo and redo take the
// object from and to its typed place, and an older step undone or redone
// around it leaves the typed move as it was.
TEST_F(DimensionBarTest, EachTypedChangeIsAnUndoStepOfItsOwn)
{
    frmVLDoc *doc = cardWithHistory();
    const std::shared_ptr<clsEditHistory> history = editHistory(*doc->getDocumentData());
    ASSERT_TRUE(history);
    // A letter, or a value that changes nothing, makes no step and leaves
    // the document clean.
    typeInto(Dimension::Left, QStringLiteral("118x"));
    typeInto(Dimension::Left, QStringLiteral("118"));
    EXPECT_FALSE(documentNeedsSaving(*doc->getDocumentData()));
    EXPECT_EQ(history->getBackwardHistoryCount(), 0);

    // An earlier step from the menu, then the typed move.
    trigger("ObjectsAlignDocRight");
    ASSERT_EQ(left(), 850);
    typeInto(Dimension::Left, QStringLiteral("300"));
    EXPECT_EQ(left(), 300);
    EXPECT_TRUE(documentNeedsSaving(*doc->getDocumentData()));
    EXPECT_EQ(history->getBackwardHistoryCount(), 2);
    const struct {
        const char *command;
        int32_t left;
    } steps[] = {{"EditUndo", 850}, {"EditUndo", 118}, {"EditRedo", 850},
                 {"EditRedo", 300}, {"EditUndo", 850}, {"EditRedo", 300}};
    for (const auto &step : steps) {
        trigger(step.command);
        EXPECT_EQ(frontBox(*doc).getX(), step.left) << step.command;
        EXPECT_EQ(box(Dimension::Left)->text(), QString::number(step.left)) << "the box follows";
        EXPECT_EQ(frontBox(*doc).getY(), 20);
    }
}

// Fifteen undos, the history's depth, over typed moves and sizes mixed with
// menu commands bring every place back in turn, to where the object began;
// fifteen redos take it through them again to where it ended.
TEST_F(DimensionBarTest, FifteenUndosAndRedosOverTypedAndMenuStepsEndWhereTheyBegan)
{
    frmVLDoc *doc = cardWithHistory();
    const std::shared_ptr<clsEditHistory> history = editHistory(*doc->getDocumentData());
    ASSERT_TRUE(history);
    const auto place = [&] { return frontBox(*doc); };
    const auto same = [](const clsBoundingBox &a, const clsBoundingBox &b) {
        return a.getX() == b.getX() && a.getY() == b.getY() && a.getWidth() == b.getWidth()
               && a.getHeight() == b.getHeight();
    };
    struct Edit {
        const char *command; // a menu command, or nullptr for typing
        Dimension dimension;
        const char *typed;
    };
    const Edit edits[] = {{nullptr, Dimension::Left, "300"},     {"ObjectsAlignDocRight", {}, nullptr},
                          {nullptr, Dimension::Top, "150"},      {nullptr, Dimension::Width, "250"},
                          {"ObjectsAlignDocTop", {}, nullptr},   {nullptr, Dimension::Left, "40"},
                          {nullptr, Dimension::Height, "120"},   {"ObjectsAlignDocBottom", {}, nullptr},
                          {nullptr, Dimension::Left, "500"},     {"ObjectsAlignDocLeft", {}, nullptr},
                          {nullptr, Dimension::Top, "60"},       {"EditStretchWidth", {}, nullptr},
                          {nullptr, Dimension::Width, "400"},    {nullptr, Dimension::Left, "222"},
                          {"ObjectsAlignDocMiddle", {}, nullptr}};
    static_assert(std::size(edits) == clsEditHistory::MaximumSteps);
    std::vector<clsBoundingBox> places{place()};
    for (const Edit &edit : edits) {
        if (edit.command)
            trigger(edit.command);
        else
            typeInto(edit.dimension, QLatin1String(edit.typed));
        ASSERT_FALSE(same(place(), places.back())) << (edit.command ? edit.command : edit.typed);
        places.push_back(place());
    }
    ASSERT_EQ(history->getBackwardHistoryCount(), clsEditHistory::MaximumSteps);
    for (size_t i = places.size() - 1; i > 0; --i) {
        trigger("EditUndo");
        EXPECT_TRUE(same(place(), places[i - 1])) << "undo to place " << i - 1;
    }
    EXPECT_EQ(history->getBackwardHistoryCount(), 0);
    for (size_t i = 1; i < places.size(); ++i) {
        trigger("EditRedo");
        EXPECT_TRUE(same(place(), places[i])) << "redo to place " << i;
        EXPECT_EQ(box(Dimension::Left)->text(), QString::number(places[i].getX()));
    }
    EXPECT_EQ(history->getForwardHistoryCount(), 0);
}

// Undo and redo bring back no design past the card's picture total, 2^28
// pixels: a step whose objects another object grew into the room of by a
// change that made no step (the model changed directly here) is refused,
// with the reason, and the design and the history stay as they are.
TEST_F(DimensionBarTest, UndoAndRedoBringBackNoDesignPastThePictureTotal)
{
    frmVLDoc *doc = cardWithHistory();
    clsCollObj &objects = *doc->getDocLayers().getCurrentLayer()->getObjects();
    const std::shared_ptr<clsEditHistory> history = editHistory(*doc->getDocumentData());
    ASSERT_TRUE(history);
    // Images of a box with an original of one pixel, whose pictures are not
    // drawn: they count as their reader would make them, without the memory.
    const auto undrawnImage = [](int width, int height) {
        clsImage image;
        image.setOriginalImage(QImage(1, 1, QImage::Format_RGB32));
        image.setWidth(width);
        image.setHeight(height);
        return image;
    };
    for (const auto &[width, height] : {std::pair{8192, 8192}, {8192, 8192}, {8192, 8192}, {8000, 8000}}) {
        auto filler = std::make_shared<clsObject>();
        const clsImage image = undrawnImage(width, height);
        filler->setObjectData(ObjectType::Image, &image);
        objects.addObject(filler);
    }
    const auto pixels = [&] { return countPictures(doc->getDocLayers(), doc->getPageSettings()).pixels; };
    ASSERT_EQ(pixels(), 265326596 + 200 * 100); // the gradient's too
    const auto beyondTheTotal = [](qint64 held) {
        return QStringLiteral(
                   "The pictures of this document would then hold %1 pixels in all; it may hold at "
                   "most 268435456 pixels.")
            .arg(held);
    };
    const auto activate = [&](const clsCollObj::Object &active) {
        for (int32_t i = 1; i <= objects.getNumberOfObjects(); ++i)
            objects.getObjectItem(i)->setSelected(objects.getObjectItem(i) == active);
        objects.setActiveObject(active);
        window->refreshControls(doc);
    };
    const auto widenWithoutAStep = [&](int32_t width) {
        object->modifyObject(0, 0, width - object->getBoundingBox()->getWidth(), 0);
    };

    // A step that adds an image of 1500 x 1500 (and its original's pixel),
    // undone; the gradient grown to 30000 x 100 into its room: the redo
    // would hold too much and is refused, the history as it was.
    ToolCreators(*doc).addObjectToDocument(ObjectType::Image, undrawnImage(1500, 1500));
    ASSERT_EQ(objects.getNumberOfObjects(), 6);
    trigger("EditUndo");
    ASSERT_EQ(objects.getNumberOfObjects(), 5);
    widenWithoutAStep(30000);
    ASSERT_EQ(object->getBoundingBox()->getWidth(), 30000);
    messages().clear();
    trigger("EditRedo");
    EXPECT_EQ(objects.getNumberOfObjects(), 5);
    EXPECT_EQ(pixels(), 265326596 + 30000 * 100);
    EXPECT_EQ(history->getBackwardHistoryCount(), 0);
    EXPECT_EQ(history->getForwardHistoryCount(), 1);
    ASSERT_EQ(messages().shown().size(), 1u);
    EXPECT_EQ(messages().shown()[0].text, beyondTheTotal(265326596 + 30000 * 100 + 2250001));

    // Smaller again, the redo is taken. A step that deletes the image keeps
    // its layer as it was: its undo, after the gradient grew again, brings
    // the gradient back as it was too, adds nothing and is taken.
    widenWithoutAStep(200);
    trigger("EditRedo");
    ASSERT_EQ(objects.getNumberOfObjects(), 6);
    activate(objects.getObjectItem(1));
    trigger("EditDelete");
    ASSERT_EQ(objects.getNumberOfObjects(), 5);
    widenWithoutAStep(30000);
    ASSERT_EQ(object->getBoundingBox()->getWidth(), 30000);
    messages().clear();
    trigger("EditUndo");
    EXPECT_EQ(doc->getDocLayers().getCurrentLayer()->getObjects()->getNumberOfObjects(), 6);
    EXPECT_EQ(pixels(), 265326596 + 200 * 100 + 2250001);
    EXPECT_TRUE(messages().shown().empty());
}

// Mouse and key events as the system sends them to a widget of the canvas.
void send(QWidget &widget, QEvent::Type type, QPoint point, Qt::MouseButton button, Qt::MouseButtons buttons,
          Qt::KeyboardModifiers modifiers = {})
{
    QMouseEvent event(type, QPointF(point), QPointF(widget.mapToGlobal(point)), button, buttons, modifiers);
    QApplication::sendEvent(&widget, &event);
}

void sendKey(QWidget &widget, QEvent::Type type, Qt::Key key)
{
    QKeyEvent event(type, key, Qt::NoModifier);
    QApplication::sendEvent(&widget, &event);
}

TEST_F(DimensionBarTest, TheBoxesFollowTheSelectionAMoveAndAResizeOnTheCanvas)
{
    fakes.keep(services::documentHistoryMaker);
    fakes.keep(services::selectionTool);
    registerEditHistory();
    registerSelectionTool();
    toolPalette().setCurrentTool(ToolNumber::ObjectSelection);
    loadedWindow();
    frmVLDoc *doc = cardWithObject(modConversion::Pixels);
    DocumentCanvas &canvas = *doc->picDoc();
    auto shown = [this] {
        QStringList texts;
        for (Dimension d : {Dimension::Left, Dimension::Top, Dimension::Width, Dimension::Height})
            texts << box(d)->text();
        return texts.join(QLatin1Char(' ')).toStdString();
    };
    auto click = [&](QPoint point, Qt::KeyboardModifiers modifiers = {}) {
        send(canvas, QEvent::MouseButtonPress, point, Qt::LeftButton, Qt::LeftButton, modifiers);
        send(canvas, QEvent::MouseButtonRelease, point, Qt::LeftButton, Qt::NoButton, modifiers);
    };
    ASSERT_EQ(shown(), "118 20 200 100");

    // The press on the empty canvas ends the selection: the boxes empty at
    // once, the layer's name stays.
    send(canvas, QEvent::MouseButtonPress, {600, 400}, Qt::LeftButton, Qt::LeftButton);
    EXPECT_EQ(shown(), "   ");
    EXPECT_FALSE(box(Dimension::Left)->isEnabled());
    EXPECT_EQ(window->findChild<QLabel *>(QStringLiteral("lblLayerName"))->text(), QStringLiteral("Layer 1"));
    send(canvas, QEvent::MouseButtonRelease, {600, 400}, Qt::LeftButton, Qt::NoButton);

    // A click selects; a drag shows where the object went.
    click({150, 50});
    EXPECT_EQ(shown(), "118 20 200 100");
    EXPECT_TRUE(box(Dimension::Left)->isEnabled());
    send(canvas, QEvent::MouseButtonPress, {150, 50}, Qt::LeftButton, Qt::LeftButton);
    send(canvas, QEvent::MouseMove, {180, 60}, Qt::NoButton, Qt::LeftButton);
    send(canvas, QEvent::MouseButtonRelease, {180, 60}, Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(shown(), "148 30 200 100");

    // The bottom-right handle (the fifth) widens and heightens it.
    const auto &handles = canvas.shownHandles();
    ASSERT_EQ(handles.size(), 8u);
    const QPoint corner = handles[4]->geometry.topLeft() + QPoint(2, 2);
    send(canvas, QEvent::MouseButtonPress, corner, Qt::LeftButton, Qt::LeftButton);
    send(canvas, QEvent::MouseMove, corner + QPoint(20, 10), Qt::NoButton, Qt::LeftButton);
    send(canvas, QEvent::MouseButtonRelease, corner + QPoint(20, 10), Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(shown(), "148 30 220 110");

    // One press and release of Right moves it a pixel.
    sendKey(canvas, QEvent::KeyPress, Qt::Key_Right);
    sendKey(canvas, QEvent::KeyRelease, Qt::Key_Right);
    EXPECT_EQ(shown(), "149 30 220 110");

    // Ctrl-click on the only selected object unselects it: nothing to show.
    click({200, 80}, Qt::ControlModifier);
    EXPECT_EQ(doc->getSelectedObjects()->getNumberOfObjects(), 0);
    EXPECT_EQ(shown(), "   ");
    EXPECT_FALSE(window->actionRegistry().action(QStringLiteral("EditCut"))->isEnabled());
}

TEST_F(DimensionBarTest, TypingALeftValueTakesTheHandlesAlong)
{
    fakes.keep(services::selectionTool);
    registerSelectionTool();
    toolPalette().setCurrentTool(ToolNumber::ObjectSelection);
    loadedWindow();
    frmVLDoc *doc = cardWithObject(modConversion::Inches, 150);
    DocumentCanvas &canvas = *doc->picDoc();
    send(canvas, QEvent::MouseButtonPress, {200, 50}, Qt::LeftButton, Qt::LeftButton);
    send(canvas, QEvent::MouseButtonRelease, {200, 50}, Qt::LeftButton, Qt::NoButton);
    const auto handles = [&canvas] {
        std::vector<QPoint> centres;
        for (const auto &handle : canvas.shownHandles())
            centres.push_back(handle->geometry.center());
        return centres;
    };
    const std::vector<QPoint> before = handles();
    ASSERT_EQ(before.size(), 8u);
    ASSERT_EQ(box(Dimension::Left)->text(), QStringLiteral("0.5"));
    typeInto(Dimension::Left, QStringLiteral("1.5"));
    ASSERT_EQ(left(), 450);
    const std::vector<QPoint> after = handles();
    ASSERT_EQ(after.size(), 8u);
    for (size_t i = 0; i < after.size(); ++i)
        EXPECT_EQ(after[i], before[i] + QPoint(300, 0)) << "handle " << i + 1;
}

TEST_F(DimensionBarTest, TheUnitCaptionsFollowANewUnitWithNothingSelected)
{
    frmMain &w = loadedWindow();
    frmVLDoc *doc = cardWithObject(modConversion::Inches);
    object->setSelected(false);
    doc->getDocLayers().getCurrentLayer()->getObjects()->setActiveObject(nullptr);
    w.refreshControls(doc);
    const char *const captions[] = {"lblLeftPosScale", "lblTopPosScale", "lblWidthPosScale",
                                    "lblHeightPosScale"};
    for (const char *caption : captions)
        ASSERT_EQ(w.findChild<QLabel *>(QLatin1String(caption))->text(), QStringLiteral("in")) << caption;
    onModalDialog(
        [](QDialog &dialog) {
            dialog.findChild<QComboBox *>(QStringLiteral("cboScaleMode"))
                ->setCurrentIndex(modConversion::Millimetres);
            QTest::mouseClick(dialog.findChild<QPushButton *>(QStringLiteral("cmdOk")), Qt::LeftButton);
        },
        [&] {
            w.actionRegistry().action(QStringLiteral("DocumentsDocumentSettings"))->trigger();
            return 0;
        });
    ASSERT_EQ(doc->getPageSettings().getDisplayScaleMode(), modConversion::Millimetres);
    for (const char *caption : captions)
        EXPECT_EQ(w.findChild<QLabel *>(QLatin1String(caption))->text(), QStringLiteral("mm")) << caption;
    EXPECT_TRUE(box(Dimension::Left)->text().isEmpty());
}

TEST_F(DimensionBarTest, TwoSelectedObjectsOrATextLeaveBoxesDisabled)
{
    frmMain &w = loadedWindow();
    frmVLDoc *doc = cardWithObject(modConversion::Pixels);
    clsGradient second;
    second.reshapeObject(400, 20, 100, 100);
    auto other = std::make_shared<clsObject>();
    other->setObjectData(ObjectType::Gradient, &second);
    ASSERT_TRUE(doc->getDocLayers().getCurrentLayer()->addObjectToLayer(1, other));
    other->setSelected(true);
    w.refreshControls(doc);
    for (Dimension d : {Dimension::Left, Dimension::Top, Dimension::Width, Dimension::Height})
        EXPECT_FALSE(box(d)->isEnabled());

    // One text object: only left and top.
    other->setSelected(false);
    object->setSelected(false);
    clsText text;
    auto textObject = std::make_shared<clsObject>();
    textObject->setObjectData(ObjectType::Text, &text);
    ASSERT_TRUE(doc->getDocLayers().getCurrentLayer()->addObjectToLayer(1, textObject));
    textObject->setSelected(true);
    doc->getDocLayers().getCurrentLayer()->getObjects()->setActiveObject(textObject);
    w.refreshControls(doc);
    EXPECT_TRUE(box(Dimension::Left)->isEnabled());
    EXPECT_TRUE(box(Dimension::Top)->isEnabled());
    EXPECT_FALSE(box(Dimension::Width)->isEnabled());
    EXPECT_FALSE(box(Dimension::Height)->isEnabled());
}

TEST_F(DimensionBarTest, TheDifferenceRulesAsATable)
{
    struct Case {
        const char *name;
        Dimension dimension;
        const char *remembered, *typed;
        int32_t unit;
        std::optional<int32_t> change;
    } cases[] = {
        {"millimetres", Dimension::Left, "10", "20", modConversion::Millimetres, 118},
        {"two decimals", Dimension::Left, "1", "1.004", modConversion::Inches, std::nullopt},
        {"pixels", Dimension::Top, "10", "7", modConversion::Pixels, -3},
        {"empty", Dimension::Top, "10", "", modConversion::Pixels, std::nullopt},
        {"zero width", Dimension::Width, "10", "0", modConversion::Pixels, std::nullopt},
        {"negative left", Dimension::Left, "10", "-5", modConversion::Pixels, -15},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(
            dimensionChange(c.dimension, QLatin1String(c.remembered), QLatin1String(c.typed), c.unit, 300),
            c.change);
    }
}

using ViewSwitches = DimensionBarTest;

TEST_F(ViewSwitches, TheHintPaneClosesWithItsButtonAndComesBackWithCtrlH)
{
    frmMain &w = loadedWindow();
    getApplicationPreferences().setHintWindowVisibililty(true);
    QWidget *pane = w.findChild<QWidget *>(QStringLiteral("picHint"));
    QAction *entry = w.actionRegistry().action(QStringLiteral("mnuShowHintWindow"));
    ASSERT_FALSE(pane->isHidden());
    QTest::mouseClick(w.findChild<QToolButton *>(QStringLiteral("cmdHint")), Qt::LeftButton);
    EXPECT_TRUE(pane->isHidden());
    EXPECT_FALSE(entry->isChecked());
    QApplication::setActiveWindow(&w);
    QTest::keyClick(&w, Qt::Key_H, Qt::ControlModifier);
    EXPECT_FALSE(pane->isHidden());
    EXPECT_TRUE(entry->isChecked());
    EXPECT_TRUE(getApplicationPreferences().isHintWindowVisible());
}

TEST_F(ViewSwitches, TheGridButtonSwitchesThePreferenceAndRedrawsEveryDocument)
{
    frmMain &w = loadedWindow();
    clsPreferences &preferences = getApplicationPreferences();
    preferences.setGridVisibililty(true);
    preferences.setGridStyle(2);
    preferences.setGridColor(rgb(0, 0, 255));
    frmVLDoc *first = cardWithObject(modConversion::Pixels);
    frmVLDoc *second = cardWithObject(modConversion::Pixels);
    QAction *grid = w.actionRegistry().action(QStringLiteral("mnuShowGrid"));
    ASSERT_TRUE(grid->isChecked());
    EXPECT_EQ(w.actionRegistry().button(QLatin1String(Toolbar::Properties), QStringLiteral("SHOWGRID")),
              grid);
    // A grid line runs along the top edge of the canvas.
    EXPECT_EQ(first->picDoc()->box().pixel(1000, 0), rgb(0, 0, 255));

    grid->trigger();
    EXPECT_FALSE(preferences.isGridVisible());
    EXPECT_FALSE(grid->isChecked());
    for (frmVLDoc *doc : {first, second})
        EXPECT_EQ(doc->picDoc()->box().pixel(1000, 0), White);
}

TEST_F(ViewSwitches, TheRulersButtonHidesAndShowsTheRulers)
{
    frmMain &w = loadedWindow();
    frmVLDoc *doc = cardWithObject(modConversion::Inches);
    QAction *rulers = w.actionRegistry().button(QLatin1String(Toolbar::Properties), QStringLiteral("RULERS"));
    ASSERT_TRUE(doc->getPageSettings().getRulerVisibility());
    ASSERT_TRUE(rulers->isChecked());
    rulers->trigger();
    EXPECT_FALSE(doc->getPageSettings().getRulerVisibility());
    EXPECT_TRUE(doc->frame().picRuler->isHidden());
    EXPECT_TRUE(doc->frame().picH->isHidden());
    EXPECT_FALSE(rulers->isChecked());
    rulers->trigger();
    EXPECT_TRUE(doc->getPageSettings().getRulerVisibility());
    EXPECT_FALSE(doc->frame().picRulerV->isHidden());
    EXPECT_EQ(doc->frame().picRuler->width(), doc->picDoc()->box().width());
    EXPECT_TRUE(rulers->isChecked());
}

TEST_F(ViewSwitches, TheHighlightSwitchShowsItsHint)
{
    frmMain &w = loadedWindow();
    cardWithObject(modConversion::Pixels);
    QAction *highlight = w.actionRegistry().action(QStringLiteral("mnuHighlightActiveLayer"));
    const bool before = getApplicationPreferences().getHighlightActiveLayer();
    highlight->setEnabled(true);
    highlight->trigger();
    EXPECT_EQ(getApplicationPreferences().getHighlightActiveLayer(), !before);
    EXPECT_TRUE(w.hintText().startsWith(QStringLiteral("H I G H L I G H T   L A Y E R\n\n\n")));
}

TEST_F(ViewSwitches, GridPropertiesCancelledRenderNothingAndOkRedraws)
{
    frmMain &w = loadedWindow();
    clsPreferences &preferences = getApplicationPreferences();
    preferences.setGridVisibililty(false);
    preferences.setGridStyle(2);
    preferences.setGridColor(rgb(0, 0, 255));
    frmVLDoc *doc = cardWithObject(modConversion::Pixels);
    ASSERT_EQ(doc->picDoc()->box().pixel(1000, 0), White);
    // Shown from now on, but nothing has drawn the documents again yet.
    preferences.setGridVisibililty(true);
    onModalDialog([](QDialog &dialog) { QTest::keyClick(&dialog, Qt::Key_Escape); },
                  [&] {
                      w.actionRegistry().action(QStringLiteral("GridPropertiesWindow"))->trigger();
                      return 0;
                  });
    EXPECT_EQ(doc->picDoc()->box().pixel(1000, 0), White);
    EXPECT_TRUE(w.hintText().startsWith(QStringLiteral("G R I D   P R O P E R T Y")));

    onModalDialog(
        [](QDialog &dialog) {
            dialog.findChild<QLineEdit *>(QStringLiteral("txtSizeOfGrid"))->setText(QStringLiteral("20"));
            QTest::mouseClick(dialog.findChild<QPushButton *>(QStringLiteral("cmdOk")), Qt::LeftButton);
        },
        [&] {
            w.actionRegistry().action(QStringLiteral("GridPropertiesWindow"))->trigger();
            return 0;
        });
    EXPECT_EQ(preferences.getGridSize(), 20);
    EXPECT_EQ(doc->picDoc()->box().pixel(1000, 0), rgb(0, 0, 255));
    EXPECT_TRUE(w.actionRegistry().action(QStringLiteral("mnuShowGrid"))->isChecked());
}

TEST_F(ViewSwitches, DocumentSettingsOpenOnTheActiveDocument)
{
    frmMain &w = loadedWindow();
    frmVLDoc *doc = cardWithObject(modConversion::Pixels);
    onModalDialog(
        [doc](QDialog &dialog) {
            EXPECT_TRUE(dialog.windowTitle().contains(doc->caption()));
            QTest::keyClick(&dialog, Qt::Key_Escape);
        },
        [&] {
            w.actionRegistry().action(QStringLiteral("DocumentsDocumentSettings"))->trigger();
            return 0;
        });
    EXPECT_TRUE(w.hintText().startsWith(QStringLiteral("D O C U M E N T   S E T T I N G S")));
}

} // namespace
} // namespace vlm::test
