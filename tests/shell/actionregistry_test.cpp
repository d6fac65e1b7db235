// Every command of the main window is one named action that its menu entry
// and its toolbar button share; the command states reach the actions
// through the window's real activation and closing.

#include "shell/actionregistry.h"
#include "shell/frmMain.h"
#include "tests/shell/mainwindowfixture.h"
#include "tests/support/programobjects.h"

#include "document/clsPageSettings.h"
#include "document/layers/clsCollLayers.h"
#include "document/layers/clsCollObj.h"
#include "document/layers/clsLayer.h"
#include "document/objects/clsObject.h"
#include "document/objects/drawingobject.h"
#include "document/objects/objectfactory.h"
#include "document/objects/objecttype.h"
#include "document/services.h"
#include "editor/clsEditHistory.h"
#include "editor/documentsaving.h"
#include "editor/frmVLDoc.h"
#include "editor/documentcanvas.h"
#include "editor/modDocumentManagement.h"
#include "editor/modToolboxImageControl.h"
#include "editor/objectcreators.h"
#include "editor/toolpalette.h"
#include "platform/paths.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QMdiArea>
#include <QMenu>

namespace {

using vlm::test::MainWindowFixture;
namespace Toolbar = vlm::Toolbar;

// Each name must resolve through the registry to an action whose objectName equals the name and
// whose text is not empty.
const QStringList MenuEntries = {"FileNew",
                                 "FileOpen",
                                 "FileClose",
                                 "FileSave",
                                 "FileSaveAs",
                                 "mnuExport",
                                 "FileAcquire",
                                 "FilePreferences",
                                 "mnuFileRecent",
                                 "mnuFilesRecent_0",
                                 "mnuFilesRecent_1",
                                 "mnuFilesRecent_2",
                                 "FileExit",
                                 "EditUndo",
                                 "EditRedo",
                                 "EditCut",
                                 "EditCopy",
                                 "EditPaste",
                                 "EditDelete",
                                 "EditProperties",
                                 "EditSelectAll",
                                 "EditClearAll",
                                 "EditUnSelectAll",
                                 "ObjectsAlign",
                                 "ObjectsAlignObjLeft",
                                 "ObjectsAlignObjCentre",
                                 "ObjectsAlignObjRight",
                                 "ObjectsAlignObjTop",
                                 "ObjectsAlignObjMiddle",
                                 "ObjectsAlignObjBottom",
                                 "ObjectsAlignDocLeft",
                                 "ObjectsAlignDocCentre",
                                 "ObjectsAlignDocRight",
                                 "ObjectsAlignDocTop",
                                 "ObjectsAlignDocMiddle",
                                 "ObjectsAlignDocBottom",
                                 "EditStretch",
                                 "EditStretchWidth",
                                 "EditStretchHeight",
                                 "EditStretchBoth",
                                 "EditDrawMode",
                                 "EditBF",
                                 "EditSB",
                                 "EditMoveOneUp",
                                 "EditMoveOneDown",
                                 "mnuZoomIn",
                                 "mnuZoomOut",
                                 "ViewToolBox",
                                 "RulerPropertiesWindow",
                                 "GridPropertiesWindow",
                                 "mnuShowHintWindow",
                                 "mnuShortcuts",
                                 "mnuShowGrid",
                                 "ViewSnapToGrd",
                                 "ObjectsSelectionTool",
                                 "ObjectsAreaTool",
                                 "ObjectsZoomTool",
                                 "ObjectsFreehandTool",
                                 "ObjectsEraserTool",
                                 "ObjectsBucketFill",
                                 "ObjectsLine",
                                 "ObjectsRect",
                                 "ObjectsEllipse",
                                 "ObjectsText",
                                 "ObjectsGradientTool",
                                 "ObjectsPicture",
                                 "ObjectsClipArtTool",
                                 "ObjectsAddDbFields",
                                 "ObjectsBarcode",
                                 "ObjectsAutoNumber",
                                 "ObjectsDBImageField",
                                 "mnuSpecialNotes",
                                 "SpecialNotesAirMail",
                                 "SpecialNotesCertifiedMail",
                                 "SpecialNotesConfidential",
                                 "SpeicalNotesComputerDisk",
                                 "SpecialNotesDoNotBend",
                                 "SpecialNotesExpressMail",
                                 "mnuStamp",
                                 "StampImage_1",
                                 "StampImage_2",
                                 "StampImage_3",
                                 "StampImage_4",
                                 "LayersAddLayer",
                                 "LayersAddPaintLayer",
                                 "LayersDeleteLayer",
                                 "LayersRenameLayer",
                                 "LayerBF",
                                 "LayerSB",
                                 "LayerMoveOneUp",
                                 "LayerMoveOneDown",
                                 "LayerPrevious",
                                 "LayerNext",
                                 "LayerWindow",
                                 "LayerPreview",
                                 "mnuHighlightActiveLayer",
                                 "mnuDatabaseSettings",
                                 "DocumentsDocumentSettings",
                                 "PrintPageSettings",
                                 "PrintPreview",
                                 "PrintPrinterSettings",
                                 "PrintBulkPrintOptions",
                                 "WindowCascade",
                                 "WindowTHorizontal",
                                 "WindowTVertical",
                                 "HelpVellumo",
                                 "mnuTutorial",
                                 "mnuShowTips",
                                 "HelpBrowser",
                                 "HelpTechnicalSupport",
                                 "HelpDownloadAddons",
                                 "HelpUpgrade",
                                 "HelpAbout"};

// Runs on MainWindowFixture and resets the shared tool palette after the base setup, so each test
// starts from that reset state rather than one left behind by an earlier test.
class ActionRegistryTest : public MainWindowFixture {
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        vlm::toolPalette().reset();
    }

    // Collects the names of the enabled actions, sorts them and joins them with ", ". Two sets
    // then compare as one string whatever the registry's order, and a failure prints both lists
    // readably.
    static std::string enabledActions(const vlm::ActionRegistry &registry)
    {
        QStringList on;
        for (const QString &name : registry.names())
            if (registry.action(name)->isEnabled())
                on.append(name);
        on.sort();
        return on.join(QStringLiteral(", ")).toStdString();
    }

    // Only File New, Open, Preferences, the recent files and Exit, View
    // Toolbox, Hint Window and Shortcuts, and the Help menu (the command
    // toolbar's New and Open are File New and Open).
    static std::string noDocumentCommands()
    {
        QStringList names = {"FileNew",
                             "FileOpen",
                             "FilePreferences",
                             "mnuFileRecent",
                             "mnuFilesRecent_0",
                             "mnuFilesRecent_1",
                             "mnuFilesRecent_2",
                             "FileExit",
                             "ViewToolBox",
                             "mnuShowHintWindow",
                             "mnuShortcuts",
                             "HelpVellumo",
                             "mnuTutorial",
                             "mnuShowTips",
                             "HelpBrowser",
                             "HelpTechnicalSupport",
                             "HelpDownloadAddons",
                             "HelpUpgrade",
                             "HelpAbout"};
        // Sorted and joined the same way as enabledActions, so equal sets give equal strings.
        names.sort();
        return names.join(QStringLiteral(", ")).toStdString();
    }
};

TEST_F(ActionRegistryTest, EveryCommandIsOneNamedActionThatItsButtonShares)
{
    frmMain &w = makeWindow();
    const vlm::ActionRegistry &registry = w.actionRegistry();
    for (const QString &name : MenuEntries) {
        QAction *action = registry.action(name);
        ASSERT_TRUE(action) << name.toStdString();
        EXPECT_EQ(action->objectName(), name);
        EXPECT_FALSE(action->text().isEmpty()) << name.toStdString();
    }
    // Looking up a button by toolbar and key returns the same QAction as the menu entry, so
    // enabling or checking one changes the other.
    EXPECT_EQ(registry.button(Toolbar::MenuOptions, "CUT"), registry.action("EditCut"));
    EXPECT_EQ(registry.button(Toolbar::Properties, "SHOWGRID"), registry.action("mnuShowGrid"));
    EXPECT_EQ(registry.button(Toolbar::MenuOptions, "LAYERS"), registry.action("LayerWindow"));
    // The tooltip carries the shortcut in its text, while shortcut() holds the key sequence
    // itself.
    EXPECT_EQ(registry.action("EditCut")->toolTip(), QStringLiteral("Cut (CTRL + X)"));
    EXPECT_EQ(registry.action("EditCut")->shortcut(), QKeySequence(QStringLiteral("Ctrl+X")));

    // Lists the objectNames of one toolbar's buttons in toolbar order.
    auto keys = [&](const char *toolbar) {
        QStringList list;
        for (QAction *action : registry.buttons(toolbar))
            list.append(action->objectName());
        return list;
    };
    QStringList menuOptions;
    // The command toolbar is checked by tooltip, in order. Its 18 entries start with "New", which
    // shows no shortcut.
    for (QAction *action : registry.buttons(Toolbar::MenuOptions))
        menuOptions.append(action->toolTip());
    EXPECT_EQ(menuOptions,
              (QStringList{"New", "Open (CTRL + O)", "Save (CTRL + S)", "Cut (CTRL + X)", "Copy (CTRL + C)",
                           "Paste (CTRL + V)", "Undo (CTRL + Z)", "Redo (CTRL + Y)", "Page Setup (CTRL + G)",
                           "Print Options (CTRL + T)", "Print (CTRL + P)", "Preview (CTRL + W)",
                           "Show Layers (CTRL + L)", "Preview Layer (CTRL + U)",
                           "Document Settings (width, height, and resolution)",
                           "Database Settings (CTRL + D)", "Ruler Properties (F4)", "Grid Properties (F5)"}));
    EXPECT_EQ(registry.buttons(Toolbar::Properties).size(), 21);
    // The button at index 16 is an action named from its toolbar and key, "tlbProperties/RULERS",
    // with no menu entry of its own.
    EXPECT_EQ(registry.buttons(Toolbar::Properties).at(16), registry.action("tlbProperties/RULERS"));
    EXPECT_EQ(keys(Toolbar::ToolBoxObjects),
              (QStringList{"OBJECT SELECTION", "AREA SELECTION", "LINE", "RECTANGLE", "ELLIPSE", "BRUSH",
                           "ERASER", "TEXT", "ZOOM", "GRADIENT", "FILL COLOR", "IMAGE", "CLIP ART"}));
    EXPECT_EQ(keys(Toolbar::ProfessionalTools),
              (QStringList{"DATABASE FIELD", "BARCODE", "AUTONUMBER", "DATABASE IMAGE"}));
    EXPECT_EQ(keys(Toolbar::ToolBoxProperties),
              (QStringList{"GRADIENT", "FILL STYLE", "BORDER STYLE", "BORDER WIDTH", "LINE STYLE",
                           "LINE WIDTH", "BRUSH SIZE", "ERASER SIZE"}));
    // The two "GRADIENT" buttons are two commands.
    EXPECT_NE(registry.button(Toolbar::ToolBoxObjects, "GRADIENT"),
              registry.button(Toolbar::ToolBoxProperties, "GRADIENT"));
    EXPECT_TRUE(registry.button(Toolbar::ToolBoxObjects, "LINE")->isCheckable());
    EXPECT_EQ(registry.button(Toolbar::ToolBoxObjects, "LINE")->text(), QStringLiteral("Line"));
    EXPECT_FALSE(registry.action("FileAcquire")->isVisible());
    EXPECT_TRUE(registry.action("ViewToolBox")->isChecked());
}

TEST_F(ActionRegistryTest, ActivationSwitchesTheDocumentCommandsOnAndTheLastCloseOff)
{
    // Writes three CRLF-separated recent paths before the window loads.
    write(vlm::Paths::recentFilesPath(), "/docs/a.vlm\r\n/docs/b.vlm\r\n/docs/c.vlm\r\n");
    frmMain &w = loadedWindow();
    const vlm::ActionRegistry &registry = w.actionRegistry();
    // With no document open, the enabled set must equal exactly the no-document list, neither more
    // nor less.
    EXPECT_EQ(enabledActions(registry), noDocumentCommands());
    EXPECT_FALSE(w.cboZooming()->isEnabled());

    // Opening a card turns on the document commands. Commands that need a selection, an undo step,
    // the clipboard, a second layer or an envelope stay off.
    frmVLDoc *card = openDocument(DocumentType::BusinessCard);
    ASSERT_TRUE(card);
    for (const char *name : {"FileSave", "FileClose", "PrintPreview", "LayersAddLayer", "ObjectsLine",
                             "ObjectsSelectionTool", "ObjectsAlign"})
        EXPECT_TRUE(registry.action(name)->isEnabled()) << name;
    for (const char *name : {"EditCut", "EditUndo", "EditPaste", "EditSelectAll", "LayersDeleteLayer",
                             "SpecialNotesAirMail", "StampImage_1", "ObjectsFreehandTool", "ObjectsAreaTool"})
        EXPECT_FALSE(registry.action(name)->isEnabled()) << name;
    EXPECT_TRUE(w.cboZooming()->isEnabled());
    // A new card is in object mode with the selection tool checked, and the area selection button
    // is hidden.
    EXPECT_TRUE(registry.button(Toolbar::ToolMode, "OBJECT MODE")->isChecked());
    QAction *selector = registry.button(Toolbar::ToolBoxObjects, "OBJECT SELECTION");
    EXPECT_TRUE(selector->isEnabled());
    EXPECT_TRUE(selector->isChecked());
    EXPECT_FALSE(registry.button(Toolbar::ToolBoxObjects, "AREA SELECTION")->isVisible());

    // The envelope turns on its special notes and stamps. Making the card active again through the
    // document area, and processing the activation event, turns them back off.
    frmVLDoc *envelope = openDocument(DocumentType::Envelope);
    ASSERT_TRUE(envelope);
    EXPECT_TRUE(registry.action("SpecialNotesAirMail")->isEnabled());
    EXPECT_TRUE(registry.action("StampImage_4")->isEnabled());
    w.documentArea()->setActiveSubWindow(card);
    QApplication::processEvents();
    EXPECT_FALSE(registry.action("SpeicalNotesComputerDisk")->isEnabled());

    // The zoom list at its first entry.
    w.cboZooming()->setCurrentIndex(0);
    QApplication::processEvents();
    // At index 0 only Zoom In stays available.
    EXPECT_FALSE(registry.action("mnuZoomOut")->isEnabled());
    EXPECT_TRUE(registry.action("mnuZoomIn")->isEnabled());

    // Events must be processed after both closes so that the last close reaches the actions. The
    // enabled set then falls back to the no-document list.
    card->close();
    envelope->close();
    QApplication::processEvents();
    EXPECT_EQ(modDocumentManagement::openDocumentCount(), 0);
    EXPECT_EQ(enabledActions(registry), noDocumentCommands());
}

TEST_F(ActionRegistryTest, TheRulesReachTheActionsAfterTheRealActivation)
{
    frmMain &w = loadedWindow();
    const vlm::ActionRegistry &registry = w.actionRegistry();
    frmVLDoc *card = openDocument(DocumentType::BusinessCard);
    ASSERT_TRUE(card);
    clsCollObj &objects = *card->getDocLayers().getCurrentLayer()->getObjects();
    // Two 50 × 50 rectangles at x 0 and x 100 on the current layer.
    for (int i = 0; i < 2; ++i) {
        auto object = std::make_shared<clsObject>();
        object->setObjectData(ObjectType::Rectangle, vlm::ObjectFactory::create(ObjectType::Rectangle).get());
        object->reshapeObject(100 * i, 100, 50, 50);
        objects.addObject(object);
    }
    auto on = [&](const char *name) { return registry.action(QLatin1String(name))->isEnabled(); };
    // Selects the first count objects and clears the rest, makes object 1 active, then calls
    // refreshControls so the actions follow the new selection.
    auto select = [&](int count) {
        for (int i = 1; i <= objects.getNumberOfObjects(); ++i)
            objects.getObjectItem(i)->setSelected(i <= count);
        objects.setActiveObject(objects.getObjectItem(1));
        w.refreshControls(card);
    };
    // With one object selected, properties, align to document, cut, copy and delete are on.
    // Aligning to objects needs at least two.
    select(1);
    for (const char *name : {"EditProperties", "ObjectsAlignDocLeft", "EditCut", "EditCopy", "EditDelete"})
        EXPECT_TRUE(on(name)) << name;
    EXPECT_FALSE(on("ObjectsAlignObjLeft"));
    // With two selected, align to objects turns on and properties turns off.
    select(2);
    EXPECT_TRUE(on("ObjectsAlignObjLeft"));
    EXPECT_TRUE(on("ObjectsAlignDocBottom"));
    EXPECT_FALSE(on("EditProperties"));
    select(0);

    // One object copied: Paste in every document.
    EXPECT_FALSE(on("EditPaste"));
    clsCollObj::Object copied = std::make_shared<clsObject>();
    w.clipboard_objects()->addObject(copied);
    w.refreshControls(card);
    EXPECT_TRUE(on("EditPaste"));
    frmVLDoc *envelope = openDocument(DocumentType::Envelope);
    ASSERT_TRUE(envelope);
    EXPECT_TRUE(on("EditPaste"));

    // A paint layer: its activation enters paint mode; an area band cuts.
    envelope->getDocLayers().getCurrentLayer()->setDrawMode(LayerDrawMode::Paint);
    w.controlsEnable(*envelope);
    EXPECT_TRUE(registry.button(Toolbar::ToolMode, "PAINT MODE")->isChecked());
    // The area selection tool with no band leaves nothing to cut. A visible band box then turns on
    // cut, copy, delete and the paint tools, while object commands stay off.
    modToolboxImageControl::selectAreaSelectionTool(envelope);
    EXPECT_FALSE(on("EditCut"));
    vlm::OverlayShape &band = envelope->picDoc()->shpDoc;
    band.box = QRect(10, 10, 20, 20);
    band.visible = true;
    w.refreshControls(envelope);
    for (const char *name : {"EditCut", "EditCopy", "EditDelete", "ObjectsFreehandTool", "ObjectsEraserTool",
                             "ObjectsBucketFill"})
        EXPECT_TRUE(on(name)) << name;
    for (const char *name : {"EditProperties", "ObjectsAlignDocLeft", "ObjectsAlignObjLeft"})
        EXPECT_FALSE(on(name)) << name;
}

TEST_F(ActionRegistryTest, UndoAndRedoFollowTheDocumentsEditHistory)
{
    // Keeps the history maker service and registers the edit history before the window loads, so
    // the card opened below has a history for editHistory to return.
    fakes.keep(vlm::services::documentHistoryMaker);
    vlm::registerEditHistory();
    frmMain &w = loadedWindow();
    const vlm::ActionRegistry &registry = w.actionRegistry();
    frmVLDoc *card = openDocument(DocumentType::BusinessCard);
    ASSERT_TRUE(card);
    const std::shared_ptr<clsEditHistory> history = vlm::editHistory(*card->getDocumentData());
    ASSERT_TRUE(history);
    // A single modify-layer step on layer 1. After the push only Undo is on; after undoing it only
    // Redo is on.
    auto step = std::make_shared<clsEditOperation>();
    step->defineOperationModifyLayer(*card->getDocLayers().getLayerItem(1),
                                     *card->getDocLayers().getLayerItem(1), 1);
    history->pushOperation(step);
    w.refreshControls(card);
    EXPECT_TRUE(registry.action("EditUndo")->isEnabled());
    EXPECT_FALSE(registry.action("EditRedo")->isEnabled());
    ASSERT_TRUE(history->undoLastOperation(card->getDocLayers()));
    w.refreshControls(card);
    EXPECT_FALSE(registry.action("EditUndo")->isEnabled());
    EXPECT_TRUE(registry.action("EditRedo")->isEnabled());
    // Undoing still leaves the document needing to be saved.
    EXPECT_TRUE(vlm::documentNeedsSaving(*card->getDocumentData()));
    // The canvas's right button pops the Edit menu up with them.
    EXPECT_TRUE(w.mnuEdit()->actions().contains(registry.action("EditUndo")));
    w.popupEditMenu(QPoint(40, 40));
    EXPECT_TRUE(w.mnuEdit()->isVisible());
    // Hides the popup so it does not stay open after the test.
    w.mnuEdit()->hide();
}

TEST_F(ActionRegistryTest, TheUndoAndRedoCommandsStepTheActiveDocumentsHistory)
{
    // Registers the program objects on the fakes before the window loads.
    vlm::test::registerProgramObjectsFor(fakes); // the rectangle added below is made by the factory
    fakes.keep(vlm::services::documentHistoryMaker);
    vlm::registerEditHistory();
    frmMain &w = loadedWindow();
    const vlm::ActionRegistry &registry = w.actionRegistry();
    frmVLDoc *card = openDocument(DocumentType::BusinessCard);
    ASSERT_TRUE(card);
    const std::shared_ptr<clsEditHistory> history = vlm::editHistory(*card->getDocumentData());
    ASSERT_TRUE(history);
    clsCollObj &objects = *card->getDocLayers().getCurrentLayer()->getObjects();
    // Nothing to undo or redo: nothing happens.
    registry.action("EditUndo")->trigger();
    registry.action("EditRedo")->trigger();
    EXPECT_FALSE(history->needToSave());

    // Adding the rectangle through ToolCreators records a step. Undo removes the object and moves
    // the step to forward history; Redo restores the object and moves the step back.
    vlm::ToolCreators(*card).addObjectToDocument(ObjectType::Rectangle,
                                                 *vlm::ObjectFactory::create(ObjectType::Rectangle));
    ASSERT_EQ(objects.getNumberOfObjects(), 1);
    registry.action("EditUndo")->trigger();
    EXPECT_EQ(objects.getNumberOfObjects(), 0);
    EXPECT_EQ(history->getForwardHistoryCount(), 1);
    EXPECT_TRUE(registry.action("EditRedo")->isEnabled());
    EXPECT_FALSE(registry.action("EditUndo")->isEnabled());
    registry.action("EditRedo")->trigger();
    EXPECT_EQ(objects.getNumberOfObjects(), 1);
    EXPECT_EQ(history->getBackwardHistoryCount(), 1);
    EXPECT_TRUE(registry.action("EditUndo")->isEnabled());
}

TEST_F(ActionRegistryTest, ANewWindowHasTheSelectionCommandsOff)
{
    frmMain &w = loadedWindow();
    const vlm::ActionRegistry &registry = w.actionRegistry();
    // Turns these commands on by hand so the test can show that disableSelectionCommands clears
    // them.
    for (const char *name : {"EditSB", "EditBF", "EditProperties", "EditDelete", "ObjectsAlignObjLeft"})
        registry.action(name)->setEnabled(true);
    w.disableSelectionCommands();
    // ObjectsAlignObjCentre is checked as well, though it was never switched on here.
    for (const char *name :
         {"EditSB", "EditBF", "EditProperties", "EditDelete", "ObjectsAlignObjLeft", "ObjectsAlignObjCentre"})
        EXPECT_FALSE(registry.action(name)->isEnabled()) << name;
}

} // namespace
