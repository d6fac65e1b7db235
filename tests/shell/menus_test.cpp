// The main window's eleven menus and its two command toolbars as the user
// sees them (entries, captions, shortcuts, tooltips, order, separators),
// and the file, zoom, stretch, insert, web and window commands that they
// run.

#include "shell/actionregistry.h"
#include "shell/frmMain.h"
#include "tests/shell/mainwindowfixture.h"
#include "tests/support/bytes.h"
#include "tests/support/scripteddialogs.h"
#include "tests/support/modaldialog.h"

#include "tests/support/programobjects.h"
#include "document/clsPageSettings.h"
#include "editor/documentcanvas.h"
#include "editor/frmVLDoc.h"
#include "editor/modDocumentManagement.h"
#include "editor/clsEditHistory.h"
#include "editor/documentsaving.h"
#include "editor/modFileOpen.h"
#include "editor/modDrag.h"
#include "editor/modToolboxImageControl.h"
#include "editor/objectcreators.h"
#include "editor/services.h"
#include "editor/toolpalette.h"
#include "document/objects/boxshape.h"
#include "document/objects/objectfactory.h"
#include "platform/paths.h"
#include "platform/webaddress.h"
#include "shell/services.h"
#include "common/modConversion.h"
#include "common/webaddresses.h"
#include "document/layers/clsCollLayers.h"
#include "document/layers/clsCollObj.h"
#include "document/layers/clsLayer.h"
#include "document/objects/clsLine.h"
#include "document/objects/clsObject.h"
#include "document/objects/clsRectangle.h"
#include "document/objects/clsText.h"
#include "document/services.h"
#include "platform/services.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>
#include <QMouseEvent>
#include <QFileInfo>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QSet>
#include <QTemporaryDir>
#include <QToolBar>
#include <QToolButton>

namespace {

using vlm::test::MainWindowFixture;

// A menu's entries: "-" for a separator, else name | caption | shortcut,
// and a sub-menu's entries indented under it.
QStringList dump(const QMenu &menu, const QString &indent = {})
{
    // Lists a menu line by line. A separator becomes "-" and any other entry "name | caption |
    // shortcut"; an entry with no shortcut keeps the trailing "| ", as in "FileClose | &Close | ".
    QStringList lines;
    for (QAction *action : menu.actions()) {
        if (action->isSeparator()) {
            lines.append(indent + "-");
            continue;
        }
        lines.append(indent + action->objectName() + " | " + action->text() + " | "
                     + action->shortcut().toString());
        // A sub-menu's entries follow its own line, recursively, with two more spaces per level,
        // so "Al&ign" is followed by "  ObjectsAlignObjLeft | &Lefts | ".
        if (action->menu())
            lines.append(dump(*action->menu(), indent + "  "));
    }
    return lines;
}

class MainWindowMenus : public MainWindowFixture {
protected:
    // The fixture's setup runs first; the program's objects are then registered through the same
    // fakes.
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        vlm::test::registerProgramObjectsFor(fakes);
    }
    // Label documents serve every test here unless a test asks the fixture for another type.
    frmVLDoc *openDocument() { return MainWindowFixture::openDocument(DocumentType::Label); }

    static void trigger(frmMain &w, const char *name)
    {
        // Commands run through the action registry by object name, triggering the same QAction
        // that a menu click triggers. A failed ASSERT here ends only this helper, and the calling
        // test goes on.
        QAction *action = w.actionRegistry().action(QLatin1String(name));
        ASSERT_NE(action, nullptr) << name;
        action->trigger();
    }
};

TEST_F(MainWindowMenus, TheMenuBarHoldsTheElevenMenusWithTheirEntriesInOrder)
{
    frmMain &w = loadedWindow();
    QStringList menus;
    for (QAction *menu : w.menuBar()->actions())
        menus.append(menu->objectName() + " | " + menu->text());
    // The top-level menus in menu-bar order, each with its caption and access key.
    EXPECT_EQ(menus, QStringList({"mnuFile | &File", "mnuEdit | &Edit", "mnuView | &View",
                                  "mnuTools | &Tools", "mnuInsert | &Insert", "mnuLayerS | &Layers",
                                  "mnuDatabase | &Database", "mnuDocument | Do&cument",
                                  "mnuPrinting | &Printing", "mnuWindow | &Window", "mnuHelp | &Help"}));

    auto menu = [&](const char *name) { return dump(*w.menuBar()->findChild<QMenu *>(name)); };
    // Every menu entry by name, caption and shortcut, with the separators and
    // the sub-menus indented, as the menu tables give them.
    const std::pair<const char *, QStringList> tables[] = {
        {"mnuFile",
         {"FileNew | &New | Ctrl+N", "FileOpen | &Open... | Ctrl+O", "FileClose | &Close | ", "-",
          "FileSave | &Save | Ctrl+S", "FileSaveAs | Save &As... | Ctrl+Shift+S", "mnuExport | &Export... | ",
          "-", "FileAcquire | Acquire | ", "-", "FilePreferences | &Preferences... | ", "-",
          "mnuFileRecent | &Recent files | ", "  mnuFilesRecent_0 | <FILE1> | ",
          "  mnuFilesRecent_1 | <FILE2> | ", "  mnuFilesRecent_2 | <FILE3> | ", "-", "FileExit | E&xit | "}},
        {"mnuEdit",
         {"EditUndo | &Undo | Ctrl+Z",
          "EditRedo | &Redo | Ctrl+Y",
          "-",
          "EditCut | Cu&t | Ctrl+X",
          "EditCopy | &Copy | Ctrl+C",
          "EditPaste | &Paste | Ctrl+V",
          "EditDelete | &Delete | ",
          "-",
          "EditProperties | Prop&erties | ",
          "-",
          "EditSelectAll | Select &All | Ctrl+A",
          "EditClearAll | Clear A&ll | Ctrl+E",
          "EditUnSelectAll | U&nselect All | ",
          "-",
          "ObjectsAlign | Al&ign  | ",
          "  ObjectsAlignObjLeft | &Lefts | ",
          "  ObjectsAlignObjCentre | &Centres | ",
          "  ObjectsAlignObjRight | &Rights | ",
          "  ObjectsAlignObjTop | &Tops | ",
          "  ObjectsAlignObjMiddle | &Middles | ",
          "  ObjectsAlignObjBottom | &Bottoms | ",
          "  -",
          "  ObjectsAlignDocLeft | L&eft | ",
          "  ObjectsAlignDocCentre | Ce&ntre | ",
          "  ObjectsAlignDocRight | R&ight | ",
          "  ObjectsAlignDocTop | To&p | ",
          "  ObjectsAlignDocMiddle | Mi&ddle | ",
          "  ObjectsAlignDocBottom | B&ottom | ",
          "EditStretch | &Stretch to | ",
          "  EditStretchWidth | &Width | ",
          "  EditStretchHeight | &Height | ",
          "  EditStretchBoth | &Both | ",
          "-",
          "EditDrawMode | Switch to Paint &Mode | Ctrl+M",
          "-",
          "EditBF | Bring To &Front | Ctrl+K",
          "EditSB | Send To &Back | Ctrl+J",
          "EditMoveOneUp | &Raise Object | ",
          "EditMoveOneDown | Lo&wer Object | "}},
        {"mnuView",
         {"mnuZoomIn | Zoom &In | Ctrl++", "mnuZoomOut | Zoom &Out | Ctrl+-", "-",
          "ViewToolBox | &Toolbox | ", "RulerPropertiesWindow | &Ruler Properties | F4",
          "GridPropertiesWindow | &Grid Properties | F5", "mnuShowHintWindow | &Hint Window | Ctrl+H",
          "mnuShortcuts | Short&cuts | ", "-", "mnuShowGrid | Show &Grid | ",
          "ViewSnapToGrd | &Snap To Grid | "}},
        {"mnuTools",
         {"ObjectsSelectionTool | &Object Selector | Ctrl+Q", "ObjectsAreaTool | &Area Selector | Ctrl+R",
          "ObjectsZoomTool | &Zoom | ", "-", "ObjectsFreehandTool | &Brush | ",
          "ObjectsEraserTool | &Eraser | ", "ObjectsBucketFill | Bucket &Fill | "}},
        {"mnuInsert",
         {"ObjectsLine | &Line | ",
          "ObjectsRect | &Rectangle | ",
          "ObjectsEllipse | &Ellipse | ",
          "ObjectsText | &Text | ",
          "ObjectsGradientTool | &Gradient | ",
          "ObjectsPicture | &Image | ",
          "ObjectsClipArtTool | &Clipart | ",
          "-",
          "ObjectsAddDbFields | &Database Field | ",
          "ObjectsBarcode | &Barcode | ",
          "ObjectsAutoNumber | &Auto Number | ",
          "ObjectsDBImageField | Database I&mage Field | ",
          "-",
          "mnuSpecialNotes | Special Handling Notes | ",
          "  SpecialNotesAirMail | &AIR MAIL | ",
          "  SpecialNotesCertifiedMail | &CERTIFIED MAIL | ",
          "  SpecialNotesConfidential | C&ONFIDENTIAL | ",
          "  SpeicalNotesComputerDisk | COMPUTER &DISK - DO NOT BEND | ",
          "  SpecialNotesDoNotBend | DO &NOT BEND | ",
          "  SpecialNotesExpressMail | &EXPRESS MAIL | ",
          "mnuStamp | Stamp  | ",
          "  StampImage_1 | &Blank | ",
          "  StampImage_2 | Please &Affix Stamp  | ",
          "  StampImage_3 | &Prepaid Postage | ",
          "  StampImage_4 | &No Postage Needed | "}},
        {"mnuLayerS",
         {"LayersAddLayer | &Add Layer | ", "LayersAddPaintLayer | Add &Paint Layer | ",
          "LayersDeleteLayer | &Delete Layer | ", "LayersRenameLayer | &Rename Layer | ", "-",
          "LayerBF | Bring To &Front | ", "LayerSB | Send To &Back | ", "LayerMoveOneUp | Ra&ise Layer | ",
          "LayerMoveOneDown | &Lower Layer | ", "-", "LayerPrevious | &Previous Layer | Ctrl+B",
          "LayerNext | &Next Layer | Ctrl+F", "-", "LayerWindow | Show &Layers Dialog | Ctrl+L",
          "LayerPreview | Show Layer &Preview | Ctrl+U",
          "mnuHighlightActiveLayer | &Highlight Active Layer | Ctrl+I"}},
        {"mnuDatabase", {"mnuDatabaseSettings | &Settings | Ctrl+D"}},
        {"mnuDocument", {"DocumentsDocumentSettings | &Settings | "}},
        {"mnuPrinting",
         {"PrintPageSettings | Pa&ge Settings | Ctrl+G", "PrintPreview | Previe&w | Ctrl+W", "-",
          "PrintPrinterSettings | &Print | Ctrl+P", "PrintBulkPrintOptions | Print Op&tions | Ctrl+T"}},
        {"mnuWindow",
         {"WindowCascade | &Cascade | ", "WindowTHorizontal | Tile &Horizontal | ",
          "WindowTVertical | Tile &Vertical | "}},
        {"mnuHelp",
         {"HelpVellumo | &Help | F1", "mnuTutorial | &Tutorial | ", "mnuShowTips | Show Tips | ", "-",
          "HelpBrowser | &Corvane | ", "HelpTechnicalSupport | Technical &Support | ",
          "HelpDownloadAddons | &Download Add-Ons | ", "HelpUpgrade | &Upgrade | ", "-",
          "HelpAbout | &About | "}},
    };
    // Each menu's full dump must match its table exactly, including order, separators and
    // sub-menus.
    for (const auto &[name, entries] : tables)
        EXPECT_EQ(menu(name), entries) << name;
    const vlm::ActionRegistry &actions = w.actionRegistry();
    // FileAcquire and ViewSnapToGrd still appear in the dumps above, because dump lists actions
    // whatever their visibility, yet they are hidden and disabled.
    for (const char *hidden : {"FileAcquire", "ViewSnapToGrd"}) {
        EXPECT_FALSE(actions.action(hidden)->isVisible()) << hidden;
        EXPECT_FALSE(actions.action(hidden)->isEnabled()) << hidden;
    }
    // The switches carry checks; only the toolbox starts checked.
    for (const char *name : {"ViewToolBox", "mnuShowHintWindow", "mnuShowGrid", "LayerWindow", "LayerPreview",
                             "mnuHighlightActiveLayer"})
        EXPECT_TRUE(actions.action(name)->isCheckable()) << name;
    // Of the six checkable switches, only the toolbox starts checked; the others are not tested
    // for their initial state here.
    EXPECT_TRUE(actions.action("ViewToolBox")->isChecked());
}

TEST_F(MainWindowMenus, TheCoolBarIsTheTwoCommandToolbarsAboveTheDimensionBar)
{
    frmMain &w = loadedWindow();
    auto *commands = w.findChild<QToolBar *>("tlbMenuOptions");
    auto *properties = w.findChild<QToolBar *>("tlbProperties");
    auto *dimensions = w.findChild<QToolBar *>("tlbDimensions");
    ASSERT_TRUE(commands && properties && dimensions);
    // The three bars stack by their y positions: the command bar above the properties bar, which
    // is above the dimension bar.
    EXPECT_LT(commands->y(), properties->y());
    EXPECT_LT(properties->y(), dimensions->y());

    // Each toolbar's buttons in their order: the key; the tooltip, which
    // names the real shortcut; the menu entry whose command the button runs,
    // the button being that entry's action (none for the ruler switch, a
    // button of its own); and whether a separator follows.
    struct Button {
        const char *key;
        const char *tooltip;
        const char *runs;
        bool separatorAfter;
    };
    // Eighteen buttons. Separators follow NEW, SAVE, PASTE, REDO, PREVIEW, LAYERPREVIEW and GRID
    // PROPERTIES, so this bar ends with a separator.
    const Button commandButtons[] = {
        {"NEW", "New", "FileNew", true},
        {"OPEN", "Open (CTRL + O)", "FileOpen", false},
        {"SAVE", "Save (CTRL + S)", "FileSave", true},
        {"CUT", "Cut (CTRL + X)", "EditCut", false},
        {"COPY", "Copy (CTRL + C)", "EditCopy", false},
        {"PASTE", "Paste (CTRL + V)", "EditPaste", true},
        {"UNDO", "Undo (CTRL + Z)", "EditUndo", false},
        {"REDO", "Redo (CTRL + Y)", "EditRedo", true},
        {"PAGESETUP", "Page Setup (CTRL + G)", "PrintPageSettings", false},
        {"BULKPRINTING", "Print Options (CTRL + T)", "PrintBulkPrintOptions", false},
        {"PRINT", "Print (CTRL + P)", "PrintPrinterSettings", false},
        {"PREVIEW", "Preview (CTRL + W)", "PrintPreview", true},
        {"LAYERS", "Show Layers (CTRL + L)", "LayerWindow", false},
        {"LAYERPREVIEW", "Preview Layer (CTRL + U)", "LayerPreview", true},
        {"DOCUMENTSETTINGS", "Document Settings (width, height, and resolution)", "DocumentsDocumentSettings",
         false},
        {"DATABASE", "Database Settings (CTRL + D)", "mnuDatabaseSettings", false},
        {"RULER PROPERTIES", "Ruler Properties (F4)", "RulerPropertiesWindow", false},
        {"GRID PROPERTIES", "Grid Properties (F5)", "GridPropertiesWindow", true},
    };
    // Twenty-one buttons with no separators; RULERS is the only button of either bar with no menu
    // entry behind it.
    const Button propertiesButtons[] = {
        {"SB", "Send To Back", "EditSB", false},
        {"BF", "Bring To Front", "EditBF", false},
        {"DELETE", "Delete", "EditDelete", false},
        {"ALIGNOBJLEFT", "Align Lefts according to the active object", "ObjectsAlignObjLeft", false},
        {"ALIGNOBJCENTRE", "Align Centres according to the active object", "ObjectsAlignObjCentre", false},
        {"ALIGNOBJRIGHT", "Align Rights according to the active object", "ObjectsAlignObjRight", false},
        {"ALIGNOBJTOP", "Align Tops according to the active object", "ObjectsAlignObjTop", false},
        {"ALIGNOBJMIDDLE", "Align Middles according to the active object", "ObjectsAlignObjMiddle", false},
        {"ALIGNOBJBOTTOM", "Align Bottoms according to the active object", "ObjectsAlignObjBottom", false},
        {"ALIGNDOCLEFT", "Align Left according to the active document", "ObjectsAlignDocLeft", false},
        {"ALIGNDOCCENTRE", "Align Centre according to the active document", "ObjectsAlignDocCentre", false},
        {"ALIGNDOCRIGHT", "Align Right according to the active document", "ObjectsAlignDocRight", false},
        {"ALIGNDOCTOP", "Align Top according to the active document", "ObjectsAlignDocTop", false},
        {"ALIGNDOCMIDDLE", "Align Middle according to the active document", "ObjectsAlignDocMiddle", false},
        {"ALIGNDOCBOTTOM", "Align Bottom according to the active document", "ObjectsAlignDocBottom", false},
        {"SHOWGRID", "Show Grid", "mnuShowGrid", false},
        {"RULERS", "Show Rulers", nullptr, false},
        {"HIGHLIGHT ACTIVE LAYER", "Highlight Active Layer", "mnuHighlightActiveLayer", false},
        {"STRETCH TO WIDTH", "Stretch to width", "EditStretchWidth", false},
        {"STRETCH TO HEIGHT", "Stretch to height", "EditStretchHeight", false},
        // one "&", shown as it stands
        {"STRETCH TO BOTH", "Stretch to width & height", "EditStretchBoth", false},
    };
    const vlm::ActionRegistry &registry = w.actionRegistry();
    // Builds the expected bar from the table, with nullptr for each separator, and maps the bar's
    // own actions the same way, so buttons, their order and the separators compare as one list.
    auto expectButtons = [&](QToolBar *bar, const auto &table) {
        SCOPED_TRACE(bar->objectName().toStdString());
        QStringList keys;
        QList<QAction *> shown;
        for (const Button &b : table) {
            keys.append(QLatin1String(b.key));
            // A button backed by a menu entry must be that entry's own QAction, so button and
            // entry share text, enabled state and check. RULERS is instead looked up as a button
            // by bar name and key.
            QAction *action = b.runs ? registry.action(QLatin1String(b.runs))
                                     : registry.button(bar->objectName(), QLatin1String(b.key));
            ASSERT_NE(action, nullptr) << b.key;
            EXPECT_EQ(registry.button(bar->objectName(), QLatin1String(b.key)), action) << b.key;
            EXPECT_EQ(action->toolTip(), QLatin1String(b.tooltip)) << b.key;
            shown.append(action);
            if (b.separatorAfter)
                shown.append(nullptr);
        }
        // The registry's keys for the bar follow the table's order.
        EXPECT_EQ(registry.keys(bar->objectName()), keys);
        QList<QAction *> onBar;
        for (QAction *action : bar->actions()) {
            if (action->isSeparator()) {
                onBar.append(nullptr);
                continue;
            }
            onBar.append(action);
            // A screen reader names each button by its tooltip.
            EXPECT_EQ(bar->widgetForAction(action)->accessibleName(), action->toolTip());
        }
        EXPECT_EQ(onBar, shown);
    };
    expectButtons(commands, commandButtons);
    expectButtons(properties, propertiesButtons);

    // The New button keeps its own action and opens a drop-down (MenuButtonPopup) that lists the
    // four document types in order.
    auto *newButton =
        qobject_cast<QToolButton *>(commands->widgetForAction(w.actionRegistry().action("FileNew")));
    ASSERT_NE(newButton, nullptr);
    EXPECT_EQ(newButton->popupMode(), QToolButton::MenuButtonPopup);
    ASSERT_NE(newButton->menu(), nullptr);
    QStringList types;
    for (QAction *type : newButton->menu()->actions())
        types.append(type->objectName() + " | " + type->text());
    EXPECT_EQ(types, QStringList({"BusinessCard | &Business Card", "Envelope | &Envelope", "Label | &Label",
                                  "Barcode | Barco&de"}));
}

TEST_F(MainWindowMenus, TheToolbarButtonsShowPicturesNamedByTheirTooltipsAndFitTheWindow)
{
    frmMain &w = loadedWindow();
    // At 1280 px wide, each bar must fit in one row, which the sizeHint check in the loop
    // confirms.
    w.resize(1280, 800);
    QStringList tooltips;
    for (const char *name : {"tlbMenuOptions", "tlbProperties"}) {
        auto *bar = w.findChild<QToolBar *>(name);
        ASSERT_NE(bar, nullptr) << name;
        for (QAction *action : bar->actions()) {
            if (action->isSeparator())
                continue;
            auto *button = qobject_cast<QToolButton *>(bar->widgetForAction(action));
            ASSERT_NE(button, nullptr) << action->toolTip().toStdString();
            // Each button, separators skipped, shows only an icon. Its tooltip is non-empty and
            // also serves as its accessible name.
            EXPECT_FALSE(button->icon().isNull()) << action->toolTip().toStdString();
            EXPECT_EQ(button->toolButtonStyle(), Qt::ToolButtonIconOnly);
            EXPECT_FALSE(action->toolTip().isEmpty()) << action->objectName().toStdString();
            EXPECT_EQ(button->accessibleName(), action->toolTip());
            tooltips.append(action->toolTip());
        }
        // Every button in one row: the bar asks for no more than the window's width.
        EXPECT_LE(bar->sizeHint().width(), 1280) << name;
    }
    // 18 command buttons plus 21 properties buttons give 39 tooltips; the set of them has the same
    // size, so no two buttons share a tooltip.
    EXPECT_EQ(tooltips.size(), 39);
    EXPECT_EQ(QSet<QString>(tooltips.begin(), tooltips.end()).size(), tooltips.size());

    // The menu entries of the picture table show theirs; a button's picture
    // stays out of the menu when its entry has none.
    const vlm::ActionRegistry &actions = w.actionRegistry();
    // These entries show their pictures in the menus as well.
    for (const char *entry :
         {"FileClose", "EditProperties", "ObjectsAlignDocBottom", "ObjectsBucketFill", "ObjectsDBImageField",
          "LayerNext", "DocumentsDocumentSettings", "PrintBulkPrintOptions"}) {
        EXPECT_FALSE(actions.action(entry)->icon().isNull()) << entry;
        EXPECT_TRUE(actions.action(entry)->isIconVisibleInMenu()) << entry;
    }
    // These entries' buttons show pictures, yet the entries show none in the menus.
    for (const char *entry : {"LayerWindow", "mnuDatabaseSettings", "mnuShowGrid", "RulerPropertiesWindow"})
        EXPECT_FALSE(actions.action(entry)->isIconVisibleInMenu()) << entry;
}

TEST_F(MainWindowMenus, TheDimensionBarGoesOnInANewRowWhereTheWindowIsTooNarrow)
{
    frmMain &w = loadedWindow();
    auto *bar = w.findChild<QToolBar *>("tlbDimensions");
    ASSERT_NE(bar, nullptr);
    const char *const controls[] = {"lblLayerName", "lblDrawMode", "lblXPos",    "txtLeftPos", "txtTopPos",
                                    "txtWidth",     "txtHeight",   "cboZooming", "lblPercent"};
    // rowsAt resizes the window, lets events run three times, then gathers the distinct window y
    // of each control's parent group. Each control must stay visible and end within the window's
    // width.
    auto rowsAt = [&](int width) {
        w.resize(width, 700);
        for (int i = 0; i < 3; ++i) // the bar settles its rows, then the window its layout
            QApplication::processEvents();
        QSet<int> rows;
        for (const char *name : controls) {
            auto *control = bar->findChild<QWidget *>(name);
            EXPECT_TRUE(control && control->isVisible()) << name << " at " << width;
            if (!control)
                continue;
            const QRect place(control->mapTo(&w, QPoint(0, 0)), control->size());
            EXPECT_LE(place.right(), w.width()) << name << " at " << width;
            rows.insert(control->parentWidget()->mapTo(&w, QPoint(0, 0)).y()); // its group's row
        }
        return rows.size();
    };
    // One row at 1280 px, two at 800 and 640, and one again back at 1280, so the bar rejoins a
    // single row when the window widens.
    EXPECT_EQ(rowsAt(1280), 1);
    EXPECT_EQ(rowsAt(800), 2);
    EXPECT_EQ(rowsAt(640), 2);
    EXPECT_EQ(rowsAt(1280), 1);
}

// The desktop's key of Save As, pressed in the window, opens the save
// dialog. The window's title marks a document that holds changes no save
// has written: after an edit, and no longer once the save wrote it.
TEST_F(MainWindowMenus, CtrlShiftSSavesAsAndTheTitleMarksUnsavedChanges)
{
    // Documents keep their history of edits, as the program's start makes them.
    fakes.keep(vlm::services::documentHistoryMaker);
    vlm::registerEditHistory();
    frmMain &w = loadedWindow();
    frmVLDoc *doc = openDocument();
    // The main window is made active so the key press below reaches its shortcut.
    QApplication::setActiveWindow(&w);
    doc->showMaximized();
    // Maximised, the document's title is shown in the main window's.
    const auto shownTitle = [&w] { return w.windowHandle()->title(); };
    const QString caption = doc->caption();
    EXPECT_FALSE(doc->isWindowModified());
    // The caption appears in brackets at the end of the title, with no change mark yet.
    EXPECT_TRUE(shownTitle().endsWith("[" + caption + "]")) << shownTitle().toStdString();

    // A rectangle added as its tool adds it.
    const std::shared_ptr<vlm::DrawingObject> data = vlm::ObjectFactory::create(ObjectType::Rectangle);
    auto *box = dynamic_cast<vlm::BoxShape *>(data.get());
    ASSERT_NE(box, nullptr);
    box->setWidth(40);
    box->setHeight(30);
    // Adding the rectangle through the tool creators marks the document as needing a save. That
    // sets the window's modified flag and puts "*" inside the brackets.
    vlm::ToolCreators(*doc).addObjectToDocument(ObjectType::Rectangle, *box);
    ASSERT_TRUE(vlm::documentNeedsSaving(*doc->getDocumentData()));
    EXPECT_TRUE(doc->isWindowModified());
    EXPECT_TRUE(shownTitle().endsWith("[" + caption + "*]")) << shownTitle().toStdString();

    const QTemporaryDir folder;
    // The dialog is answered with a name that has no extension; the save writes "copy.vlm", so
    // ".vlm" is appended.
    vlm::test::fileDialogs().answerSave(vlm::FileChoice{folder.filePath("copy")});
    // Ctrl+Shift+S sent to the main window shows the save dialog once, writes the file, renames
    // the caption and clears the modified mark.
    QTest::keyClick(&w, Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
    ASSERT_EQ(vlm::test::fileDialogs().savesShown().size(), 1u);
    EXPECT_EQ(vlm::test::fileDialogs().savesShown()[0].title, "Save file as...");
    EXPECT_TRUE(QFileInfo(folder.filePath("copy.vlm")).isFile());
    EXPECT_EQ(doc->caption(), "copy.vlm");
    EXPECT_FALSE(doc->isWindowModified());
    EXPECT_TRUE(shownTitle().endsWith("[copy.vlm]")) << shownTitle().toStdString();

    // A name that holds the mark's placeholder is shown as it is.
    doc->setCaption("odd[*].vlm");
    // Qt reads "[*]" in a window title as the placeholder for the modified mark, yet a caption
    // that contains those characters still shows them literally.
    EXPECT_TRUE(shownTitle().endsWith("[odd[*].vlm]")) << shownTitle().toStdString();
}

// Rename Layer and Raise Layer, which once shared R, each have an access
// key that no other entry of the Layers menu has.
TEST_F(MainWindowMenus, RenameLayerAndRaiseLayerHaveAccessKeysOfTheirOwn)
{
    frmMain &w = loadedWindow();
    auto *layers = w.findChild<QMenu *>("mnuLayerS");
    ASSERT_NE(layers, nullptr);
    QMap<QChar, QStringList> entries;
    for (QAction *entry : layers->actions()) {
        const QString text = entry->text();
        // For each entry whose caption has '&' followed by a character, that character upper-cased
        // is its access key; an '&' at the end of a caption gives none.
        if (const qsizetype amp = text.indexOf('&'); amp >= 0 && amp + 1 < text.size())
            entries[text.at(amp + 1).toUpper()].append(entry->objectName());
    }
    EXPECT_EQ(entries.value('R'), QStringList{"LayersRenameLayer"});
    EXPECT_EQ(entries.value('I'), QStringList{"LayerMoveOneUp"});
}

TEST_F(MainWindowMenus, SaveAsOnASavedDocumentShowsTheDialogAndWritesThere)
{
    frmMain &w = loadedWindow();
    frmVLDoc *doc = openDocument();
    const QTemporaryDir folder;
    // Giving the window a file and clearing its new flag makes it a document that was saved
    // before.
    modFileOpen::setDocumentFile(*doc, folder.filePath("saved.vlm"));
    doc->setNewDocument(false);
    vlm::test::fileDialogs().answerSave(vlm::FileChoice{folder.filePath("copy")});

    // Even for a saved document, Save As asks for a name, writes "copy.vlm" and renames the
    // caption; the document stays not new.
    trigger(w, "FileSaveAs");
    ASSERT_EQ(vlm::test::fileDialogs().savesShown().size(), 1u);
    EXPECT_EQ(vlm::test::fileDialogs().savesShown()[0].title, "Save file as...");
    EXPECT_TRUE(QFileInfo(folder.filePath("copy.vlm")).isFile());
    EXPECT_EQ(doc->caption(), "copy.vlm");
    EXPECT_FALSE(doc->isNewDocument());

    // Cancelled, the window keeps its file and is no new document.
    trigger(w, "FileSaveAs");
    // The dialog was shown a second time, and the window's state is unchanged.
    EXPECT_EQ(vlm::test::fileDialogs().savesShown().size(), 2u);
    EXPECT_FALSE(doc->isNewDocument());

    // Save writes in place without asking; Export asks with its own title.
    trigger(w, "FileSave");
    // Save writes without a dialog, so the count stays at 2; Export adds a third request with its
    // own title.
    EXPECT_EQ(vlm::test::fileDialogs().savesShown().size(), 2u);
    trigger(w, "mnuExport");
    ASSERT_EQ(vlm::test::fileDialogs().savesShown().size(), 3u);
    EXPECT_EQ(vlm::test::fileDialogs().savesShown()[2].title, "Export file as...");
}

TEST_F(MainWindowMenus, OpenTakesTheChosenFileAndSaysWhenItDoesNotOpen)
{
    frmMain &w = loadedWindow();
    const QTemporaryDir folder;
    const QString broken = folder.filePath("broken.vlm");
    // Bytes that are not a document make the open fail after the dialog has answered.
    vlm::test::writeBytes(broken, "no document");
    vlm::test::fileDialogs().answerOpen(vlm::FileChoice{broken});

    trigger(w, "FileOpen");
    ASSERT_EQ(vlm::test::fileDialogs().opensShown().size(), 1u);
    const vlm::FileDialogRequest &asked = vlm::test::fileDialogs().opensShown()[0];
    // The open dialog offers one filter, "*.vlm", along with a preview function.
    EXPECT_EQ(asked.title, "Open Document");
    ASSERT_EQ(asked.filters.size(), 1);
    EXPECT_EQ(asked.filters[0].pattern, "*.vlm");
    EXPECT_TRUE(bool(asked.preview));
    QStringList texts;
    for (const vlm::MessageRequest &box : vlm::test::messages().shown())
        texts.append(box.text);
    // The first box names the cause, the second keeps the command's own text.
    EXPECT_EQ(texts, QStringList({"Error opening  document [ " + broken
                                      + " ] \r\n\r\nThe file is not a Vellumo document.",
                                  "Vellumo is unable to open the document."}));
    // Even a failed open moves the working directory to the chosen file's folder, stored with a
    // trailing "/".
    EXPECT_EQ(getApplicationPreferences().getWorkingDirectory(), folder.path() + "/");

    // A cancelled dialog opens nothing and says nothing more.
    trigger(w, "FileOpen");
    // The message count stays at 2.
    EXPECT_EQ(vlm::test::messages().shown().size(), 2u);
}

TEST_F(MainWindowMenus, ThePictureDialogStartsInTheWorkingDirectoryElseTheProgramFolder)
{
    frmMain &w = loadedWindow();
    const QTemporaryDir pictures;
    getApplicationPreferences().setWorkingDirectory(pictures.path());
    vlm::test::fileDialogs().answerOpen(vlm::FileChoice{pictures.filePath("logo.gif")});
    // With a working directory set, the dialog starts there and the chosen path is returned
    // unchanged.
    EXPECT_EQ(w.openImageFile("Choose a Logo"), pictures.filePath("logo.gif"));

    getApplicationPreferences().setWorkingDirectory({});
    vlm::test::fileDialogs().answerOpen(std::nullopt);
    // With no working directory the dialog starts in the program folder; a cancelled dialog
    // returns an empty string.
    EXPECT_EQ(w.openImageFile("Choose a Logo"), "");

    const std::vector<vlm::FileDialogRequest> &asked = vlm::test::fileDialogs().opensShown();
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[0].folder, pictures.path());
    EXPECT_EQ(asked[1].folder, vlm::Paths::programFolder());
    // Both requests carry the caller's title, the main window as owner, a preview, and the three
    // picture types in order.
    for (const vlm::FileDialogRequest &request : asked) {
        EXPECT_EQ(request.title, "Choose a Logo");
        EXPECT_EQ(request.owner, &w);
        EXPECT_TRUE(bool(request.preview));
        QStringList types;
        for (const vlm::FileFilter &filter : request.filters)
            types.append(filter.description);
        EXPECT_EQ(types,
                  QStringList({"Bitmap files (*.bmp)", "JPG/JPEG files (*.jpg)", "GIF files (*.gif)"}));
    }
}

TEST_F(MainWindowMenus, HelpAndTheRulerAndGridPropertiesCommitAKeyboardMoveFirst)
{
    fakes.keep(vlm::services::documentHistoryMaker);
    fakes.keep(vlm::services::selectionTool);
    // The edit history and the selection tool are registered, so a click can select an object and
    // a move can be recorded for undo.
    vlm::registerEditHistory();
    vlm::registerSelectionTool();
    frmMain &w = loadedWindow();
    for (const char *command : {"HelpVellumo", "RulerPropertiesWindow", "GridPropertiesWindow"}) {
        SCOPED_TRACE(command);
        // Each pass opens a new document, so its undo count starts at zero.
        frmVLDoc *doc = openDocument();
        ASSERT_TRUE(doc);
        modToolboxImageControl::selectTool(doc, ToolNumber::ObjectSelection);
        auto box = std::make_shared<clsObject>();
        box->setObjectData(ObjectType::Rectangle, vlm::ObjectFactory::create(ObjectType::Rectangle).get());
        // The rectangle starts at x = 100.
        box->reshapeObject(100, 100, 100, 100);
        doc->getDocLayers().getCurrentLayer()->getObjects()->addObject(box);
        QWidget &canvas = *doc->picDoc();
        // A left press and release at (150, 150), inside the rectangle, select it with the
        // selection tool.
        for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            QMouseEvent click(
                type, QPointF(150, 150), QPointF(canvas.mapToGlobal(QPoint(150, 150))), Qt::LeftButton,
                type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(&canvas, &click);
        }
        // A Right key press with no release leaves a keyboard move under way.
        QKeyEvent right(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier);
        QApplication::sendEvent(&canvas, &right); // held: the move is under way
        ASSERT_TRUE(doc->drag().isKeyPressed());

        // Help runs directly. The other two commands open modal dialogs, which the helper rejects
        // as soon as they show, while its second function triggers the command.
        if (std::string_view(command) == "HelpVellumo")
            trigger(w, command);
        else
            vlm::test::onModalDialog([](QDialog &dialog) { dialog.reject(); },
                                     [&] {
                                         trigger(w, command);
                                         return 0;
                                     });
        // The command ends the move first: the key state is cleared, the rectangle's x is 101 (one
        // step right of 100), and the move is one undo step.
        EXPECT_FALSE(doc->drag().isKeyPressed());
        EXPECT_EQ(box->getBoundingBox()->getX(), 101);
        EXPECT_EQ(vlm::editHistory(*doc->getDocumentData())->getBackwardHistoryCount(), 1);
    }
    // The shared tool palette is reset after the loop.
    vlm::toolPalette().reset();
}

TEST_F(MainWindowMenus, EachDialogCommandOpensItsDialogOnTheActiveDocument)
{
    frmMain &w = loadedWindow();
    openDocument();
    // The modal ones; the printing commands are in printcommands_test.
    const std::pair<const char *, const char *> modal[] = {
        {"FileNew", "frmNewWindow"},
        {"mnuDatabaseSettings", "frmDatabase"},
        {"DocumentsDocumentSettings", "frmVLDocSettings"},
        {"RulerPropertiesWindow", "frmRulers"},
        {"GridPropertiesWindow", "frmGridProperties"},
        {"mnuShowTips", "frmTooltip"},
        {"mnuShortcuts", "frmShortcuts"},
        {"HelpAbout", "VLAboutForm"},
        {"mnuTutorial", "frmMoreTemplates"},
        {"FilePreferences", "frmPreferences"},
    };
    // Each command's dialog is recognised by its class name from the meta-object and rejected at
    // once, so the trigger returns.
    for (const auto &[command, dialog] : modal) {
        SCOPED_TRACE(command);
        QString opened;
        vlm::test::onModalDialog(
            [&](QDialog &shown) {
                opened = QLatin1String(shown.metaObject()->className());
                // Preferences opens a third of the way in and down; for a window at (0, 0) sized
                // 900 × 600, its top-left is (300, 200).
                if (opened == QLatin1String("frmPreferences")) { // a third of the way in and down
                    EXPECT_EQ(shown.pos(), w.geometry().topLeft()
                                               + QPoint(w.geometry().width() / 3, w.geometry().height() / 3));
                }
                shown.reject();
            },
            [&] {
                trigger(w, command);
                return 0;
            });
        EXPECT_EQ(opened, QLatin1String(dialog));
    }
    // The ones shown without waiting.
    const std::pair<const char *, const char *> modeless[] = {{"LayerWindow", "frmLayers"},
                                                              {"LayerPreview", "frmLayerPicture"}};
    // Modeless windows return at once; after events run, a visible top-level widget must have the
    // expected class name.
    for (const auto &[command, window] : modeless) {
        SCOPED_TRACE(command);
        trigger(w, command);
        QApplication::processEvents();
        QStringList shown;
        for (QWidget *top : QApplication::topLevelWidgets())
            if (top->isVisible())
                shown.append(QLatin1String(top->metaObject()->className()));
        EXPECT_TRUE(shown.contains(QLatin1String(window))) << shown.join(", ").toStdString();
    }
}

TEST_F(MainWindowMenus, ZoomInStopsAtTheLastEntryAndZoomOutAtTheFirst)
{
    frmMain &w = loadedWindow();
    frmVLDoc *doc = openDocument();
    QComboBox *zoom = w.cboZooming();
    ASSERT_GT(zoom->count(), 1);
    // The last zoom entry is selected first.
    zoom->setCurrentIndex(zoom->count() - 1);
    const int32_t last = doc->getDocumentData()->getZoomValue();
    // At the last entry, zoom in changes neither the selected index nor the document's zoom.
    trigger(w, "mnuZoomIn");
    EXPECT_EQ(zoom->currentIndex(), zoom->count() - 1);
    EXPECT_EQ(doc->getDocumentData()->getZoomValue(), last);

    // Zoom out moves back one entry, sets the document's zoom to that entry's text read as a
    // number, and gives the canvas focus.
    trigger(w, "mnuZoomOut");
    EXPECT_EQ(zoom->currentIndex(), zoom->count() - 2);
    EXPECT_EQ(doc->getDocumentData()->getZoomValue(), zoom->currentText().toInt());
    EXPECT_TRUE(doc->picDoc()->hasFocus());

    // At the first entry, zoom out leaves the selection where it is.
    zoom->setCurrentIndex(0);
    trigger(w, "mnuZoomOut");
    EXPECT_EQ(zoom->currentIndex(), 0);
}

TEST_F(MainWindowMenus, TheWindowMenuListsTheWindowsAndTilesThem)
{
    frmMain &w = loadedWindow();
    frmVLDoc *first = openDocument();
    frmVLDoc *second = openDocument();
    first->setCaption("first");
    second->setCaption("second");
    auto *menu = w.menuBar()->findChild<QMenu *>("mnuWindow");
    // aboutToShow is emitted directly to build the window list, as opening the menu would.
    emit menu->aboutToShow();
    QStringList listed;
    for (QAction *entry : menu->actions())
        if (entry->objectName().startsWith("mnuWindowList_"))
            listed.append(entry->text() + (entry->isChecked() ? " *" : ""));
    // The entries are numbered with access keys in opening order, and the active document, the one
    // opened last, is checked.
    EXPECT_EQ(listed, QStringList({"&1 first", "&2 second *"}));

    // Tiled vertically, the two windows share a row and their widths add up to the viewport's
    // width. Tiled horizontally, they share a column and their heights add up to its height.
    trigger(w, "WindowTVertical"); // side by side
    EXPECT_EQ(first->y(), second->y());
    EXPECT_LT(first->x(), second->x());
    EXPECT_EQ(first->width() + second->width(), w.documentArea()->viewport()->width());
    trigger(w, "WindowTHorizontal"); // one above the other
    EXPECT_EQ(first->x(), second->x());
    EXPECT_LT(first->y(), second->y());
    EXPECT_EQ(first->height() + second->height(), w.documentArea()->viewport()->height());
}

// ---- Stretch to --------------------------------------------------------------

class StretchCommands : public MainWindowMenus {
protected:
    void SetUp() override
    {
        MainWindowMenus::SetUp();
        fakes.keep(vlm::services::documentHistoryMaker);
        vlm::registerEditHistory();
    }

    // A document of the page size in dots, its current layer holding the
    // object, selected.
    frmVLDoc *documentWith(int width, int height, int32_t type, const vlm::DrawingObject &object)
    {
        // The page is set in pixels and keeps its DPI. The object is wrapped, selected and added
        // to the current layer, and `envelope` keeps it so the test can read it back after the
        // command.
        frmVLDoc *doc = openDocument();
        if (!doc)
            return nullptr;
        clsPageSettings &page = doc->getPageSettings();
        page.setDocumentDimensions(modConversion::Pixels, width, height, page.getDocumentDPI());
        envelope = std::make_shared<clsObject>();
        envelope->setObjectData(type, &object);
        envelope->setSelected(true);
        doc->getDocLayers().getCurrentLayer()->getObjects()->addObject(envelope);
        window->refreshControls(doc); // the command states follow the selection
        return doc;
    }

    // A dynamic_cast to a reference throws std::bad_cast when the object's data is not a T.
    template <typename T> T &data() const { return dynamic_cast<T &>(*envelope->getObjectData()); }

    std::shared_ptr<clsObject> envelope;
};

TEST_F(StretchCommands, ALineKeepsItsDirectionAcrossThePage)
{
    struct Case {
        const char *entry;
        QLine stretched;
    };
    // Page 600 × 400, line from (300, 40) to (100, 90). Stretching the width sends the right end
    // (x1 = 300) to 600 and the other end to 0, keeping both y values. Stretching the height sends
    // the upper end (y1 = 40) to 0 and the lower end to 400. Both does both, giving (600, 0)-(0,
    // 400).
    const Case cases[] = {
        {"EditStretchWidth", QLine(600, 40, 0, 90)},
        {"EditStretchHeight", QLine(300, 0, 100, 400)},
        {"EditStretchBoth", QLine(600, 0, 0, 400)},
    };
    frmMain &w = loadedWindow();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.entry);
        // A new line and document for each case, so one case's stretch does not carry into the
        // next.
        clsLine line;
        line.setX1(300);
        line.setY1(40);
        line.setX2(100);
        line.setY2(90);
        frmVLDoc *doc = documentWith(600, 400, ObjectType::Line, line);
        ASSERT_TRUE(doc);
        trigger(w, c.entry);
        const clsLine &after = data<clsLine>();
        EXPECT_EQ(QLine(after.getX1(), after.getY1(), after.getX2(), after.getY2()), c.stretched);
    }
}

TEST_F(StretchCommands, ARectangleTakesThePageHeightAndUndoPutsItBack)
{
    frmMain &w = loadedWindow();
    clsRectangle rectangle;
    rectangle.setLeft(50);
    rectangle.setTop(60);
    rectangle.setWidth(100);
    rectangle.setHeight(40);
    frmVLDoc *doc = documentWith(1200, 900, ObjectType::Rectangle, rectangle);
    ASSERT_TRUE(doc);

    // Stretching the height keeps left 50 and width 100, sets top 0 and height 900, and records
    // one undo step.
    trigger(w, "EditStretchHeight");
    EXPECT_EQ(envelope->getBoundingBox(), clsBoundingBox(50, 0, 100, 900));
    const std::shared_ptr<clsEditHistory> history = vlm::editHistory(*doc->getDocumentData());
    ASSERT_TRUE(history);
    EXPECT_EQ(history->getBackwardHistoryCount(), 1);

    // Undo restores the original box; the layer still holds one object, at index 1, since items
    // are counted from 1.
    trigger(w, "EditUndo");
    const clsCollLayers::Layer layer = doc->getDocLayers().getCurrentLayer();
    ASSERT_EQ(layer->getObjects()->getNumberOfObjects(), 1);
    EXPECT_EQ(layer->getObjects()->getObjectItem(1)->getBoundingBox(), clsBoundingBox(50, 60, 100, 40));
}

TEST_F(StretchCommands, NothingUnlessExactlyOneObjectIsSelected)
{
    frmMain &w = loadedWindow();
    clsRectangle rectangle;
    rectangle.setWidth(10);
    rectangle.setHeight(10);
    frmVLDoc *doc = documentWith(600, 400, ObjectType::Rectangle, rectangle);
    ASSERT_TRUE(doc);
    // A second object on the same layer, also selected, makes two selected objects.
    auto second = std::make_shared<clsObject>();
    second->setObjectData(ObjectType::Rectangle, &rectangle);
    second->setSelected(true);
    doc->getDocLayers().getCurrentLayer()->getObjects()->addObject(second);
    w.refreshControls(doc);

    // With two selected, the stretch leaves the first box at (0, 0, 10, 10).
    trigger(w, "EditStretchWidth"); // two selected
    EXPECT_EQ(envelope->getBoundingBox(), clsBoundingBox(0, 0, 10, 10));
    second->setSelected(false);
    envelope->setSelected(false);
    w.refreshControls(doc);
    // With none selected nothing changes either, and neither attempt recorded an undo step.
    trigger(w, "EditStretchWidth"); // none selected
    EXPECT_EQ(envelope->getBoundingBox(), clsBoundingBox(0, 0, 10, 10));
    EXPECT_EQ(vlm::editHistory(*doc->getDocumentData())->getBackwardHistoryCount(), 0);
}

// ---- the Insert menu's notes and stamps, the Help menu's web entries ---------

TEST_F(MainWindowMenus, TheNotesAndStampsLandOnTheActiveEnvelope)
{
    frmMain &w = loadedWindow();
    frmVLDoc *doc = MainWindowFixture::openDocument(DocumentType::Envelope);
    ASSERT_TRUE(doc);
    // The note and the stamp both land on the envelope's current layer.
    trigger(w, "SpeicalNotesComputerDisk");
    trigger(w, "StampImage_3");
    const clsCollObj &objects = *doc->getDocLayers().getCurrentLayer()->getObjects();
    ASSERT_EQ(objects.getNumberOfObjects(), 2);
    // Index 1 is the stamp, the object added last.
    const clsCollObj::Object stamp = objects.getObjectItem(1); // the newest in front
    const clsCollObj::Object note = objects.getObjectItem(2);
    EXPECT_EQ(stamp->getObjectType(), ObjectType::Image);
    ASSERT_EQ(note->getObjectType(), ObjectType::Text);
    // The note's text is the menu caption without its access-key "&".
    EXPECT_EQ(dynamic_cast<const clsText &>(*note->getObjectData()).getTextStr(),
              "COMPUTER DISK - DO NOT BEND");
}

TEST_F(MainWindowMenus, TheWebEntriesOpenTheMakersAddresses)
{
    frmMain &w = loadedWindow();
    QStringList opened;
    // The fake opener records each address and reports failure, so each entry should also show a
    // message.
    fakes.install(vlm::services::webAddressOpener, [&](const QString &address) {
        opened.append(address);
        return false; // nothing could open it
    });
    for (const char *entry : {"HelpBrowser", "HelpTechnicalSupport", "HelpDownloadAddons", "HelpUpgrade"})
        trigger(w, entry);
    // The support entry opens its mail address behind a "mailto:" prefix.
    const QStringList addresses{vlm::homePageAddress(), "mailto:" + vlm::supportMailAddress(),
                                vlm::addOnsAddress(), vlm::downloadPageAddress()};
    EXPECT_EQ(opened, addresses);
    // Each entry that could not open its address says so.
    QStringList said;
    for (const vlm::MessageRequest &box : vlm::test::messages().shown())
        said.append(box.text);
    QStringList owed;
    for (const QString &address : addresses)
        owed.append(vlm::notOpenedMessage(address));
    // One message per address that failed to open, in the order the entries ran.
    EXPECT_EQ(said, owed);
}

} // namespace
TEST_F(MainWindowMenus, AFocusedDimensionBoxKeepsItsEditingKeysAndLeavesTheOtherCtrlKeysToTheWindow)
{
    frmMain &w = loadedWindow();
    openDocument();
    QApplication::setActiveWindow(&w);
    auto *box = w.findChild<QLineEdit *>("txtLeftPos");
    ASSERT_NE(box, nullptr);
    box->setEnabled(true); // as with one object selected
    box->setText("1.25");
    box->setFocus();
    QMap<QString, int> triggered;
    for (const char *name : {"EditUndo", "EditRedo", "EditCut", "EditCopy", "EditPaste", "EditSelectAll"}) {
        // Each of the six window commands is enabled and counted, so a shortcut that reached one
        // of them would show up in `triggered`.
        QAction *action = w.actionRegistry().action(name);
        action->setEnabled(true);
        QObject::connect(action, &QAction::triggered, [&triggered, name] { ++triggered[name]; });
    }
    // The clipboard holds "9" for the paste case.
    QApplication::clipboard()->setText("9");
    // Each key in turn acts on the box's text: the text, the selection and
    // the cursor afterwards.
    struct Case {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        const char *text, *selected;
        int cursor;
    };
    // Traced: End puts the cursor at 4; Ctrl+V inserts "9" there, giving "1.259"; Ctrl+Z undoes
    // the box's own paste. Home and End move the cursor to 0 and 4, Ctrl+A selects all four
    // characters, Ctrl+C copies them, and Ctrl+X cuts them, leaving an empty box with the cursor
    // at 0.
    const Case cases[] = {
        {Qt::Key_End, Qt::NoModifier, "1.25", "", 4},
        {Qt::Key_V, Qt::ControlModifier, "1.259", "", 5},
        {Qt::Key_Z, Qt::ControlModifier, "1.25", "", 4},
        {Qt::Key_Home, Qt::NoModifier, "1.25", "", 0},
        {Qt::Key_End, Qt::NoModifier, "1.25", "", 4},
        {Qt::Key_A, Qt::ControlModifier, "1.25", "1.25", 4},
        {Qt::Key_C, Qt::ControlModifier, "1.25", "1.25", 4},
        {Qt::Key_X, Qt::ControlModifier, "", "", 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(QKeySequence(c.key | c.modifiers).toString().toStdString());
        // Each key goes to whatever has focus, and focus must still be on the box afterwards.
        QTest::keyClick(QApplication::focusWidget(), c.key, c.modifiers);
        EXPECT_EQ(QApplication::focusWidget(), box);
        EXPECT_EQ(box->text(), c.text);
        EXPECT_EQ(box->selectedText(), c.selected);
        EXPECT_EQ(box->cursorPosition(), c.cursor);
    }
    // The copy and the cut left "1.25" on the clipboard, and none of the counted window commands
    // ran.
    EXPECT_EQ(QApplication::clipboard()->text(), "1.25");
    EXPECT_TRUE(triggered.isEmpty()) << triggered.keys().join(' ').toStdString();
    EXPECT_TRUE(box->isEnabled());
    // The window's other Ctrl keys still work from the box; keys without
    // Ctrl are the box's.
    QTest::keyClick(box, Qt::Key_Y, Qt::ControlModifier);
    // Ctrl+Y passes through the box and triggers the window's Redo once.
    EXPECT_EQ(triggered.value("EditRedo"), 1);
    // Enabled state and focus are set again before typing; the plain digits then go into the box,
    // which the cut emptied, giving "12".
    box->setEnabled(true);
    box->setFocus();
    QTest::keyClicks(box, "12");
    EXPECT_EQ(box->text(), "12");
}
