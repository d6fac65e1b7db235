// A document window's accessors, its activation and deactivation as the
// current window changes, and its close questions.

#include "tests/editor/editorfixture.h"
#include "tests/support/scripteddialogs.h"

#include "datamerge/clsDatabase.h"
#include "datamerge/databasefiledialog.h"
#include "common/modFileOperations.h"
#include "datamerge/services.h"
#include "document/layers/clsCollObj.h"
#include "document/objects/clsObject.h"
#include "editor/clsCursorControl.h"
#include "editor/documentcanvas.h"
#include "printsetup/clsPrintContext.h"

#include <QFileInfo>
#include <QMdiArea>

namespace {

using namespace vlm::test;
using vlm::MessageAnswer;

// Adds nothing to EditorTest; the close-question suite below derives from it too, so every check
// here runs with the same windows, host and scripted dialogs.
class DocumentWindow : public EditorTest {};

TEST_F(DocumentWindow, AccessorsReachTheWindowsOwnDocument)
{
    frmVLDoc *window = newWindow();
    // Holding the window's document lets each accessor be checked by address, which tells an
    // accessor that forwards to the document from one that keeps its own object.
    clsDocument &document = *window->getDocumentData();

    clsPageSettings settings;
    settings.setDocumentType(DocumentType::Envelope);
    // The last argument is the DPI, read back as 600. The width 1200.5 lies halfway between 1200
    // and 1201 and lands on the even 1200; the height 601.5 lands on 602.
    settings.setDocumentDimensions(0, 1200.5, 601.5, 600);
    // The settings go in by pointer, but afterwards the window answers from its document's
    // settings, which is why the address differs from the local object and matches the document's.
    window->assignPageSettings(&settings);
    EXPECT_NE(&window->getPageSettings(), &settings); // a copy
    EXPECT_EQ(&window->getPageSettings(), &document.getPageSettings());
    EXPECT_EQ(window->getDocType(), DocumentType::Envelope);
    EXPECT_EQ(window->getDocumentDPI(), 600);
    // Whole dots, halves to even.
    EXPECT_EQ(window->getDocWidth(), 1200);
    EXPECT_EQ(window->getDocHeight(), 602);
    // The DPI change is read back from the document, so the window keeps no DPI of its own that
    // could drift from the page settings.
    window->setDocumentDPI(150);
    EXPECT_EQ(document.getPageSettings().getDocumentDPI(), 150);

    clsPrintContext context;
    context.setPrintSequence(1);
    // The print context follows the page settings' pattern: the sequence value 1 arrives, and the
    // window's accessor returns the document's object.
    window->assignPrintContext(&context);
    EXPECT_EQ(window->getPrintContext().getPrintSequence(), 1);
    EXPECT_EQ(&window->getPrintContext(), &document.getPrintContext());

    auto database = std::make_shared<clsDatabase>();
    // Unlike the page settings and the print context, the database goes in as a shared pointer and
    // the same pointer comes back, so window and caller see one database.
    window->setDatabaseSettings(database);
    EXPECT_EQ(window->getDatabaseSettings(), database); // the same source

    EXPECT_EQ(&window->getDocLayers(), &document.getDocumentLayers());
}

TEST_F(DocumentWindow, AssigningADocumentCopiesItAndKeepsTheZoom)
{
    frmVLDoc *window = newWindow();
    // The window's zoom is 50 before the assignment. The source carries 200, and the last check
    // shows that the window still has 50.
    window->redisplayCanvas(50, true, RenderFlag::AllLayers);
    clsDocument source;
    clsPageSettings settings;
    settings.setDocumentDimensions(0, 700, 300, 300);
    source.assignPageSettings(&settings);
    clsCollLayers::Layer a, b;
    source.getDocumentLayers().addLayer(a);
    source.getDocumentLayers().addLayer(b);
    source.setZoomValue(200);

    window->assignDocumentData(source);
    // The width of 700 and both layers come from the source, but the layer pointers differ, so the
    // layers are copied rather than shared.
    EXPECT_EQ(window->getDocWidth(), 700);
    EXPECT_EQ(window->getDocLayers().getNumberOfLayers(), 2);
    EXPECT_NE(window->getDocLayers().getLayerItem(1), source.getDocumentLayers().getLayerItem(1));
    EXPECT_EQ(window->getDocumentData()->getZoomValue(), 50);
}

TEST_F(DocumentWindow, SelectedObjectsAreThoseOfTheCurrentLayer)
{
    frmVLDoc *window = newWindow();
    const std::shared_ptr<clsCollObj> &objects = window->getDocLayers().getCurrentLayer()->getObjects();
    for (int i = 0; i < 3; ++i) {
        clsCollObj::Object object;
        // The object is added before it is selected, and the later selection still counts. i != 1
        // selects the first and third of three objects, hence 2.
        objects->addObject(object);
        object->setSelected(i != 1);
    }
    EXPECT_EQ(window->getSelectedObjects()->getNumberOfObjects(), 2);

    clsCollLayers::Layer other;
    // The selection is gathered from the current layer only. The two selected objects on the first
    // layer drop out once the empty new layer is current.
    window->getDocLayers().addLayer(other); // now current, nothing in it
    EXPECT_EQ(window->getSelectedObjects()->getNumberOfObjects(), 0);
}

TEST_F(DocumentWindow, DragStateAndKeyFlagResetTheCursorPoints)
{
    frmVLDoc *window = newWindow();
    window->drag().setDragState(DragState::Moving);
    window->drag().setCursorStartPoint(5, 6);
    window->drag().setCursorEndPoint(7, 8);
    // After the key flag is set, the drag state reads None and both points read (0,0), although
    // the state was Moving with (5,6) and (7,8).
    window->drag().setKeyPressed(true);
    EXPECT_TRUE(window->drag().isKeyPressed());
    EXPECT_EQ(window->drag().getDragState(), DragState::None);
    EXPECT_EQ(QPoint(window->drag().getCursorStartX(), window->drag().getCursorStartY()), QPoint(0, 0));
    EXPECT_EQ(QPoint(window->drag().getCursorEndX(), window->drag().getCursorEndY()), QPoint(0, 0));

    window->drag().setDragState(DragState::Resizing);
    window->drag().setCursorEndPoint(7, 8);
    // Going from Resizing to Moving keeps the end point at (7,8).
    window->drag().setDragState(DragState::Moving);
    EXPECT_EQ(window->drag().getCursorEndX(), 7); // only none resets them
}

TEST_F(DocumentWindow, ReleasingTheCursorControlEndsCaptureAndRestoresThePointer)
{
    // The window is shown so that capturing cursor events can make its canvas the mouse grabber.
    frmVLDoc *window = shownWindow();
    clsCursorControl &control = window->newCursorControl();
    control.captureCursorEvents();
    control.showNewPointer(15);
    EXPECT_EQ(QWidget::mouseGrabber(), window->picDoc());
    EXPECT_EQ(clsCursorControl::pointerOf(*window->picDoc()), 15);

    // Releasing has three effects that the checks count on: the window's control becomes null, the
    // mouse grab ends and the canvas pointer goes back to 0.
    window->releaseCursorControl();
    EXPECT_EQ(window->cursorControl(), nullptr);
    EXPECT_EQ(QWidget::mouseGrabber(), nullptr);
    EXPECT_EQ(clsCursorControl::pointerOf(*window->picDoc()), 0);
    window->showNewPointer(2); // without a control: nothing
    EXPECT_EQ(clsCursorControl::pointerOf(*window->picDoc()), 0);
}

TEST_F(DocumentWindow, PaintBufferFollowsTheActiveDocumentsPaintLayers)
{
    // The first shown window has no paint layer, so the host's paint buffer stays at 1 by 1.
    frmVLDoc *objects = shownWindow();
    EXPECT_EQ(QSize(host.paint.width(), host.paint.height()), QSize(1, 1));

    frmVLDoc *painting = newWindow();
    // The page is 300 by 200 so that the picture, which recreatePicture builds from these settings
    // after the layer is added, matches the 300 by 200 image filled with (10,20,30).
    painting->getPageSettings().setDocumentDimensions(0, 300, 200, 300);
    auto paint = std::make_shared<clsLayer>();
    paint->setDrawMode(LayerDrawMode::Paint);
    QImage picture(300, 200, QImage::Format_RGB32);
    picture.fill(qRgb(10, 20, 30));
    paint->setPaintPicture(picture);
    painting->getDocLayers().addLayer(paint);
    paint->recreatePicture(painting->getPageSettings());
    painting->redisplayCanvas(100, true, RenderFlag::AllLayers);
    // Showing the painting window makes it active, and the host's buffer takes its size and
    // pixels: 300 by 200, with the fill colour at (5,5).
    showInArea(painting);

    EXPECT_EQ(QSize(host.paint.width(), host.paint.height()), QSize(300, 200));
    EXPECT_EQ(host.paint.pixel(5, 5), vlm::rgb(10, 20, 30));

    host.area->setActiveSubWindow(objects);
    // Activation reaches the host through the event loop, so events are processed before the
    // buffer is read. Going back to the window without a paint layer shrinks the buffer to 1 by 1
    // again.
    QApplication::processEvents();
    EXPECT_EQ(QSize(host.paint.width(), host.paint.height()), QSize(1, 1));
}

TEST_F(DocumentWindow, ActivationFollowsTheCurrentWindowAndDeactivatesThePreviousOne)
{
    frmVLDoc *first = shownWindow(DocumentType::Label, 1050, 600);
    // The two windows differ in type and size. The second, shown last, is current and is the last
    // entry of the host's enabledFor list.
    frmVLDoc *second = shownWindow(DocumentType::BusinessCard, 3000, 2000);
    ASSERT_EQ(host.area->currentSubWindow(), second);
    EXPECT_EQ(host.enabledFor.value(host.enabledFor.size() - 1), second);
    // The zoom list holds the second document's levels, its zoom selected.
    const QList<int32_t> levels = second->getPageSettings().getZoomLevels();
    ASSERT_EQ(host.zoom->count(), levels.size());
    for (int i = 0; i < levels.size(); ++i)
        EXPECT_EQ(host.zoom->itemText(i).toInt(), levels[i]);
    EXPECT_EQ(host.zoom->currentText().toInt(), second->getDocumentData()->getZoomValue());

    // Deactivation drops the first window's cursor control and the handles
    // of its object layer.
    first->newCursorControl();
    // Activating the first window goes through the MDI area and the event loop. Afterwards the
    // host's last activation and the length of the zoom list both follow the first window.
    host.area->setActiveSubWindow(first);
    QApplication::processEvents();
    ASSERT_EQ(host.area->currentSubWindow(), first);
    EXPECT_EQ(host.enabledFor.last(), first);
    EXPECT_EQ(host.zoom->count(), first->getPageSettings().getZoomLevels().size());
    // Both windows now hold a cursor control. Switching to the second drops only the first one's,
    // so a window does not lose its own control when it is activated.
    second->newCursorControl();
    host.area->setActiveSubWindow(second);
    QApplication::processEvents();
    EXPECT_EQ(first->cursorControl(), nullptr);
    EXPECT_NE(second->cursorControl(), nullptr);
}

TEST_F(DocumentWindow, AFloatingWindowTakingTheFocusIsNoChangeOfDocument)
{
    frmVLDoc *window = shownWindow();
    window->newCursorControl();
    const qsizetype activations = host.enabledFor.size();

    // A Qt::Tool child of the host frame takes the focus. The MDI area's current window and the
    // manager's active window stay the same, and the cursor control survives, so this loss of
    // focus is not a deactivation.
    QWidget floating(&host.frame, Qt::Tool);
    floating.show();
    floating.activateWindow();
    QApplication::processEvents();
    EXPECT_EQ(host.area->currentSubWindow(), window);
    EXPECT_EQ(modDocumentManagement::activeDocumentWindow(), window);
    EXPECT_NE(window->cursorControl(), nullptr);

    // Giving the focus back to the frame brings the same window forward, and the host records no
    // new activation.
    host.frame.activateWindow();
    QApplication::processEvents();
    EXPECT_EQ(host.enabledFor.size(), activations); // the same window: no new activation
}

// ---- closing --------------------------------------------------------------------

// The buttons of "Save database changes", by their place.
constexpr int SaveDatabase = 0;
constexpr int DiscardDatabase = 1;
constexpr int CancelDatabase = 2;
// NotAsked marks a case whose database has no unsaved changes, so no database question is expected
// and close is called directly.
constexpr int NotAsked = -1;

// One close scenario. It holds the scripted database and document answers and whether the save
// flow succeeds. It also holds what must follow: whether the document question is shown, whether
// the window closes and how many times the save flow runs.
struct CloseCase {
    const char *name;
    int databaseAnswer; // the button of "Save database changes", or NotAsked
    bool documentChanged;
    MessageAnswer documentAnswer;
    bool saveSucceeds;
    bool documentAsked;
    bool closes;
    int saves; // runs of the save flow
};

// Closes the window, answering "Save database changes" with the button;
// whether the question came, asked as the dialog gives it.
bool closeAnswering(frmVLDoc &window, int button, bool &asked)
{
    // The answer is scripted before close because close asks its question during the call; the
    // recorded requests then tell whether it was asked.
    messages().choice(button);
    const bool closed = window.close();
    asked = !messages().asked().empty();
    if (asked) {
        const vlm::ChoiceRequest &question = messages().asked()[0];
        EXPECT_EQ(question.title, "Save database changes");
        EXPECT_EQ(
            question.lines,
            QStringList({"Changes made to the to the working copy of the database have not been saved back "
                         "in to the original (master) database.",
                         "Do you want to save database changes?"}));
        EXPECT_EQ(question.buttons, QStringList({"&Save", "&Discard Changes", "&Cancel"}));
        // Buttons are identified by their index in the list above: Save, at 0, is the default.
        EXPECT_EQ(question.defaultButton, SaveDatabase);
        EXPECT_EQ(question.cancelButton, CancelDatabase); // Escape and the close box
    }
    return closed;
}

// Each CloseCase runs as its own instance, named from its name field through testNameOf.
class CloseQuestions : public DocumentWindow, public ::testing::WithParamInterface<CloseCase> {};

TEST_P(CloseQuestions, DatabaseFirstThenTheDocument)
{
    const CloseCase c = GetParam();
    // A second window stays open throughout. Closing the window under check therefore never closes
    // the last one, and the host's disabled count must stay at 0.
    frmVLDoc *keep = shownWindow();
    frmVLDoc *window = shownWindow();
    // The caption reappears in the text of the document question checked below.
    window->setCaption(QStringLiteral("Label - 9"));
    setChanged(*window, c.documentChanged);
    auto database = std::make_shared<clsDatabase>();
    // The database gets a master file in the test folder so that a Save answer has somewhere to
    // write back. It is marked changed only in the cases that expect the database question.
    const QString master = folder.file(QStringLiteral("master.db"));
    ASSERT_TRUE(database->associateNewDatabase(master));
    database->setDatabaseChanged(c.databaseAnswer != NotAsked);
    window->setDatabaseSettings(database);
    int saves = 0;
    vlm::test::FakeServices flow;
    // The save flow is replaced by a counter. It checks that it is called for this window in Save
    // mode and returns the case's saveSucceeds, so "save fails" runs once and keeps the window
    // open.
    flow.install(vlm::services::saveDocumentFlow, [&](frmVLDoc &saved, vlm::SaveMode mode, bool) {
        EXPECT_EQ(&saved, window);
        EXPECT_EQ(mode, vlm::SaveMode::Save);
        ++saves;
        return c.saveSucceeds;
    });
    // Earlier messages are cleared so that the count of shown boxes covers this close only; the
    // answer to the Confirmation box is scripted next.
    messages().clear();
    messages().answer(c.documentAnswer);

    // The QPointer goes null if the window is deleted, so a window that should stay can be checked
    // before it is touched.
    const QPointer<frmVLDoc> watched(window);
    bool databaseAsked = false;
    // closeAnswering is used only when the database question is expected, so no choice is scripted
    // for a question that never comes.
    const bool closed = c.databaseAnswer != NotAsked
                            ? closeAnswering(*window, c.databaseAnswer, databaseAsked)
                            : window->close();

    EXPECT_EQ(closed, c.closes);
    EXPECT_EQ(databaseAsked, c.databaseAnswer != NotAsked);
    EXPECT_EQ(messages().shown().size(), c.documentAsked ? 1u : 0u);
    if (c.documentAsked) {
        const vlm::MessageRequest &box = messages().shown().back();
        EXPECT_EQ(box.title, QStringLiteral("Confirmation"));
        EXPECT_EQ(box.text, QStringLiteral("Do you want to save  Label - 9 ? "));
        EXPECT_EQ(box.icon, vlm::MessageIcon::Question);
        EXPECT_EQ(box.buttons, vlm::MessageButtons::YesNoCancel);
    }
    EXPECT_EQ(saves, c.saves);
    // When the window closes, only the kept window remains, giving 1; otherwise both remain,
    // giving 2.
    EXPECT_EQ(modDocumentManagement::openDocumentCount(), c.closes ? 1 : 2);
    EXPECT_EQ(modDocumentManagement::documentWindows().contains(window), !c.closes);
    if (!c.closes) {
        ASSERT_FALSE(watched.isNull());
        EXPECT_TRUE(window->isVisible());
    }
    // The database is written back only on Save, and then it is unchanged.
    if (c.databaseAnswer == SaveDatabase)
        EXPECT_FALSE(database->hasDatabaseChanged());
    else
        EXPECT_EQ(database->hasDatabaseChanged(), c.databaseAnswer != NotAsked);
    EXPECT_EQ(host.disabled, 0); // another window is still open
    (void)keep;
}

// "database cancel asks nothing more" has a changed document yet expects no document question, no
// save and an open window, so Cancel on the database question ends the close there. "database
// discarded then saved" goes on to the document question and one save.
INSTANTIATE_TEST_SUITE_P(
    Window, CloseQuestions,
    ::testing::Values(CloseCase{"nothing changed", NotAsked, false, MessageAnswer::Yes, true, false, true, 0},
                      CloseCase{"save", NotAsked, true, MessageAnswer::Yes, true, true, true, 1},
                      CloseCase{"save fails", NotAsked, true, MessageAnswer::Yes, false, true, false, 1},
                      CloseCase{"dont save", NotAsked, true, MessageAnswer::No, true, true, true, 0},
                      CloseCase{"cancel", NotAsked, true, MessageAnswer::Cancel, true, true, false, 0},
                      CloseCase{"database saved", SaveDatabase, false, MessageAnswer::Yes, true, false, true,
                                0},
                      CloseCase{"database discarded then saved", DiscardDatabase, true, MessageAnswer::Yes,
                                true, true, true, 1},
                      CloseCase{"database cancel asks nothing more", CancelDatabase, true, MessageAnswer::Yes,
                                true, false, false, 0}),
    [](const auto &info) { return vlm::test::testNameOf(info.param.name); });

TEST_F(DocumentWindow, AFailedDatabaseWriteBackKeepsTheWindow)
{
    frmVLDoc *window = shownWindow();
    auto database = std::make_shared<clsDatabase>(); // no database to write to
    database->setDatabaseChanged(true);
    window->setDatabaseSettings(database);
    bool asked = false;
    // With no master to write to, Save fails. Close returns false, the database stays changed, the
    // window stays open and one error box is shown.
    EXPECT_FALSE(closeAnswering(*window, SaveDatabase, asked));
    EXPECT_TRUE(database->hasDatabaseChanged());
    EXPECT_EQ(modDocumentManagement::openDocumentCount(), 1);
    ASSERT_EQ(messages().shown().size(), 1u); // why it failed
    EXPECT_EQ(messages().shown()[0].icon, vlm::MessageIcon::Error);
}

TEST_F(DocumentWindow, ADatabaseNeverSavedUnderANameAsksForOneAndCancelKeepsTheWindow)
{
    // The database file dialog service is installed from fileDialogDatabaseNames, and its save
    // requests are counted and answered through fileDialogs().
    fakes.install(vlm::services::databaseFileDialog, &vlm::fileDialogDatabaseNames());
    frmVLDoc *window = shownWindow();
    auto database = std::make_shared<clsDatabase>();
    ASSERT_TRUE(database->associateNewDatabase({})); // a temporary master
    database->setDatabaseChanged(true);
    window->setDatabaseSettings(database);
    bool asked = false;

    // The first close shows one save dialog that has no scripted answer. The database stays
    // changed and the window stays open.
    EXPECT_FALSE(closeAnswering(*window, SaveDatabase, asked));
    ASSERT_EQ(vlm::test::fileDialogs().savesShown().size(), 1u);
    EXPECT_TRUE(database->hasDatabaseChanged());
    EXPECT_EQ(modDocumentManagement::openDocumentCount(), 1);

    const QString named = folder.file(QStringLiteral("named.db"));
    // Once a file name in the test folder is scripted, the same close writes that file and
    // succeeds, and the working directory becomes the file's folder.
    vlm::test::fileDialogs().answerSave(vlm::FileChoice{named, 1});
    EXPECT_TRUE(closeAnswering(*window, SaveDatabase, asked));
    EXPECT_TRUE(QFileInfo(named).isFile());
    EXPECT_EQ(getApplicationPreferences().getWorkingDirectory(), modFileOperations::getFolderPart(named));
}

TEST_F(DocumentWindow, ClosingTheLastWindowSwitchesTheDocumentCommandsOff)
{
    frmVLDoc *first = shownWindow();
    frmVLDoc *second = shownWindow();
    // Closing one of two windows leaves the commands on. Events are processed so that the
    // remaining window becomes current before it is closed.
    ASSERT_TRUE(second->close());
    EXPECT_EQ(host.disabled, 0);
    QApplication::processEvents();
    EXPECT_EQ(host.area->currentSubWindow(), first);
    ASSERT_TRUE(first->close());
    // Only closing the last window switches the commands off, exactly once, and it leaves the
    // document manager with no windows.
    EXPECT_EQ(host.disabled, 1);
    EXPECT_EQ(modDocumentManagement::openDocumentCount(), 0);
    EXPECT_TRUE(modDocumentManagement::documentWindows().isEmpty());
}

} // namespace
