// The main window's eleven menus and its two command toolbars as the user
// sees them (entries, captions, shortcuts, tooltips, order, separators),
// and the file, zoom and window commands that they run.

#include "shell/actionregistry.h"
#include "shell/frmMain.h"
#include "tests/shell/mainwindowfixture.h"
#include "tests/support/bytes.h"
#include "tests/support/scripteddialogs.h"

#include "document/clsPageSettings.h"
#include "editor/documentcanvas.h"
#include "editor/frmVLDoc.h"
#include "editor/modDocumentManagement.h"
#include "editor/modFileOpen.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFileInfo>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QToolBar>
#include <QToolButton>

namespace {

using vlm::test::MainWindowFixture;

// A menu's entries: "-" for a separator, else name | caption | shortcut,
// and a sub-menu's entries indented under it.
QStringList dump(const QMenu &menu, const QString &indent = {})
{
    QStringList lines;
    for (QAction *action : menu.actions()) {
        if (action->isSeparator()) {
            lines.append(indent + "-");
            continue;
        }
        lines.append(indent + action->objectName() + " | " + action->text() + " | "
                     + action->shortcut().toString());
        if (action->menu())
            lines.append(dump(*action->menu(), indent + "  "));
    }
    return lines;
}

class MainWindowMenus : public MainWindowFixture {
protected:
    frmVLDoc *openDocument()
    {
        clsPageSettings settings;
        settings.setDocumentType(DocumentType::Label);
        frmVLDoc *doc = modDocumentManagement::createNewDocumentWindow(settings);
        EXPECT_NE(doc, nullptr);
        if (!doc)
            return nullptr;
        doc->assignPageSettings(&settings);
        doc->redisplayCanvas(settings.getZoomLevels().value(0, 100), true, RenderFlag::AllLayers);
        doc->fillZoomLevelsCombo();
        doc->showMaximized();
        QApplication::processEvents();
        return doc;
    }

    static void trigger(frmMain &w, const char *name)
    {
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
    EXPECT_EQ(menus, QStringList({"mnuFile | &File", "mnuEdit | &Edit", "mnuView | &View",
                                  "mnuTools | &Tools", "mnuInsert | &Insert", "mnuLayerS | &Layers",
                                  "mnuDatabase | &Database", "mnuDocument | Do&cument",
                                  "mnuPrinting | &Printing", "mnuWindow | &Window", "mnuHelp | &Help"}));

    auto menu = [&](const char *name) { return dump(*w.menuBar()->findChild<QMenu *>(name)); };
    EXPECT_EQ(menu("mnuFile"),
              QStringList({"FileNew | &New | Ctrl+N", "FileOpen | &Open... | Ctrl+O", "FileClose | &Close | ",
                           "-", "FileSave | &Save | Ctrl+S", "FileSaveAs | Save &As... | ",
                           "mnuExport | &Export... | ", "-", "FileAcquire | Acquire | ", "-",
                           "FilePreferences | &Preferences... | ", "-", "mnuFileRecent | &Recent files | ",
                           "  mnuFilesRecent_0 | <FILE1> | ", "  mnuFilesRecent_1 | <FILE2> | ",
                           "  mnuFilesRecent_2 | <FILE3> | ", "-", "FileExit | E&xit | "}));
    const QStringList edit = menu("mnuEdit");
    EXPECT_EQ(edit.mid(0, 4), QStringList({"EditUndo | &Undo | Ctrl+Z", "EditRedo | &Redo | Ctrl+Y", "-",
                                           "EditCut | Cu&t | Ctrl+X"}));
    EXPECT_TRUE(edit.contains("  ObjectsAlignObjBottom | &Bottoms | "));
    const qsizetype bottoms = edit.indexOf("  ObjectsAlignObjBottom | &Bottoms | ");
    EXPECT_EQ(edit.value(bottoms + 1), "  -"); // between the object and the document references
    EXPECT_EQ(edit.value(bottoms + 2), "  ObjectsAlignDocLeft | L&eft | ");
    EXPECT_TRUE(edit.contains("  EditStretchBoth | &Both | "));
    EXPECT_EQ(edit.back(), "EditMoveOneDown | Lo&wer Object | ");
    EXPECT_EQ(menu("mnuView").mid(0, 2), QStringList({"mnuZoomIn | Zoom &In       Ctrl+'+' | ",
                                                      "mnuZoomOut | Zoom &Out     Ctrl+'-' | "}));
    EXPECT_TRUE(menu("mnuView").contains("RulerPropertiesWindow | &Ruler Properties | F4"));
    EXPECT_TRUE(menu("mnuView").contains("GridPropertiesWindow | &Grid Properties | F5"));
    EXPECT_TRUE(menu("mnuInsert").contains("  SpeicalNotesComputerDisk | COMPUTER &DISK - DO NOT BEND | "));
    EXPECT_TRUE(menu("mnuInsert").contains("  StampImage_2 | Please &Affix Stamp  | "));
    EXPECT_TRUE(menu("mnuLayerS").contains("LayerWindow | Show &Layers Dialog | Ctrl+L"));
    EXPECT_EQ(menu("mnuDatabase"), QStringList({"mnuDatabaseSettings | &Settings | Ctrl+D"}));
    EXPECT_EQ(menu("mnuDocument"), QStringList({"DocumentsDocumentSettings | &Settings | "}));
    EXPECT_EQ(menu("mnuPrinting"),
              QStringList({"PrintPageSettings | Pa&ge Settings | Ctrl+G", "PrintPreview | Previe&w | Ctrl+W",
                           "-", "PrintPrinterSettings | &Print | Ctrl+P",
                           "PrintBulkPrintOptions | Print Op&tions | Ctrl+T"}));
    EXPECT_EQ(menu("mnuWindow"),
              QStringList({"WindowCascade | &Cascade | ", "WindowTHorizontal | Tile &Horizontal | ",
                           "WindowTVertical | Tile &Vertical | "}));
    EXPECT_EQ(menu("mnuHelp").front(), "HelpVellumo | &Help | F1");
    EXPECT_EQ(menu("mnuHelp").back(), "HelpAbout | &About | ");
    EXPECT_FALSE(w.actionRegistry().action("FileAcquire")->isVisible());
}

TEST_F(MainWindowMenus, TheCoolBarIsTheTwoCommandToolbarsAboveTheDimensionBar)
{
    frmMain &w = loadedWindow();
    auto *commands = w.findChild<QToolBar *>("tlbMenuOptions");
    auto *properties = w.findChild<QToolBar *>("tlbProperties");
    auto *dimensions = w.findChild<QToolBar *>("tlbDimensions");
    ASSERT_TRUE(commands && properties && dimensions);
    EXPECT_LT(commands->y(), properties->y());
    EXPECT_LT(properties->y(), dimensions->y());

    QStringList buttons;
    for (QAction *action : commands->actions()) {
        if (action->isSeparator()) {
            buttons.append("-");
            continue;
        }
        buttons.append(action->toolTip());
        // A screen reader names each button by its tooltip.
        EXPECT_EQ(commands->widgetForAction(action)->accessibleName(), action->toolTip());
    }
    EXPECT_EQ(buttons, QStringList({"New",
                                    "-",
                                    "Open (CTRL + O)",
                                    "Save (CTRL + S)",
                                    "-",
                                    "Cut (CTRL + X)",
                                    "Copy (CTRL + C)",
                                    "Paste (CTRL + V)",
                                    "-",
                                    "Undo (CTRL + Z)",
                                    "Redo (CTRL + Y)",
                                    "-",
                                    "Page Setup (CTRL + G)",
                                    "Print Options (CTRL + T)",
                                    "Print (CTRL + P)",
                                    "Preview (CTRL + W)",
                                    "-",
                                    "Show Layers (CTRL + L)",
                                    "Preview Layer (CTRL + U)",
                                    "-",
                                    "Document Settings (width, height, and resolution)",
                                    "Database Settings (CTRL + D)",
                                    "Ruler Properties (F4)",
                                    "Grid Properties (F5)",
                                    "-"}));
    // A button runs its menu entry's command: it is that entry's action.
    EXPECT_EQ(commands->actions().at(2), w.actionRegistry().action("FileOpen"));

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

    QStringList properties_;
    for (QAction *action : properties->actions())
        properties_.append(action->toolTip());
    EXPECT_EQ(properties_.mid(0, 3), QStringList({"Send To Back", "Bring To Front", "Delete"}));
    EXPECT_EQ(properties_.back(), "Stretch to width && height");
    EXPECT_EQ(properties_.size(), 21);
}

TEST_F(MainWindowMenus, SaveAsOnASavedDocumentShowsTheDialogAndWritesThere)
{
    frmMain &w = loadedWindow();
    frmVLDoc *doc = openDocument();
    const QTemporaryDir folder;
    modFileOpen::setDocumentFile(*doc, folder.filePath("saved.vlm"));
    doc->setNewDocument(false);
    vlm::test::fileDialogs().answerSave(vlm::FileChoice{folder.filePath("copy")});

    trigger(w, "FileSaveAs");
    ASSERT_EQ(vlm::test::fileDialogs().savesShown().size(), 1u);
    EXPECT_EQ(vlm::test::fileDialogs().savesShown()[0].title, "Save file as...");
    EXPECT_TRUE(QFileInfo(folder.filePath("copy.vlm")).isFile());
    EXPECT_EQ(doc->windowTitle(), "copy.vlm");
    EXPECT_FALSE(doc->isNewDocument());

    // Cancelled, the window keeps its file and is no new document.
    trigger(w, "FileSaveAs");
    EXPECT_EQ(vlm::test::fileDialogs().savesShown().size(), 2u);
    EXPECT_FALSE(doc->isNewDocument());

    // Save writes in place without asking; Export asks with its own title.
    trigger(w, "FileSave");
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
    vlm::test::writeBytes(broken, "no document");
    vlm::test::fileDialogs().answerOpen(vlm::FileChoice{broken});

    trigger(w, "FileOpen");
    ASSERT_EQ(vlm::test::fileDialogs().opensShown().size(), 1u);
    const vlm::FileDialogRequest &asked = vlm::test::fileDialogs().opensShown()[0];
    EXPECT_EQ(asked.title, "Open Document");
    ASSERT_EQ(asked.filters.size(), 1);
    EXPECT_EQ(asked.filters[0].pattern, "*.vlm");
    EXPECT_TRUE(bool(asked.preview));
    QStringList texts;
    for (const vlm::MessageRequest &box : vlm::test::messages().shown())
        texts.append(box.text);
    EXPECT_EQ(texts, QStringList({"Error opening  document [ " + broken + " ] ",
                                  "Vellumo is unable to open the document."}));
    EXPECT_EQ(getApplicationPreferences().getWorkingDirectory(), folder.path() + "/");

    // A cancelled dialog opens nothing and says nothing more.
    trigger(w, "FileOpen");
    EXPECT_EQ(vlm::test::messages().shown().size(), 2u);
}

TEST_F(MainWindowMenus, ZoomInStopsAtTheLastEntryAndZoomOutAtTheFirst)
{
    frmMain &w = loadedWindow();
    frmVLDoc *doc = openDocument();
    QComboBox *zoom = w.cboZooming();
    ASSERT_GT(zoom->count(), 1);
    zoom->setCurrentIndex(zoom->count() - 1);
    const int32_t last = doc->getDocumentData()->getZoomValue();
    trigger(w, "mnuZoomIn");
    EXPECT_EQ(zoom->currentIndex(), zoom->count() - 1);
    EXPECT_EQ(doc->getDocumentData()->getZoomValue(), last);

    trigger(w, "mnuZoomOut");
    EXPECT_EQ(zoom->currentIndex(), zoom->count() - 2);
    EXPECT_EQ(doc->getDocumentData()->getZoomValue(), zoom->currentText().toInt());
    EXPECT_TRUE(doc->picDoc()->hasFocus());

    zoom->setCurrentIndex(0);
    trigger(w, "mnuZoomOut");
    EXPECT_EQ(zoom->currentIndex(), 0);
}

TEST_F(MainWindowMenus, TheWindowMenuListsTheWindowsAndTilesThem)
{
    frmMain &w = loadedWindow();
    frmVLDoc *first = openDocument();
    frmVLDoc *second = openDocument();
    first->setWindowTitle("first");
    second->setWindowTitle("second");
    auto *menu = w.menuBar()->findChild<QMenu *>("mnuWindow");
    emit menu->aboutToShow();
    QStringList listed;
    for (QAction *entry : menu->actions())
        if (entry->objectName().startsWith("mnuWindowList_"))
            listed.append(entry->text() + (entry->isChecked() ? " *" : ""));
    EXPECT_EQ(listed, QStringList({"&1 first", "&2 second *"}));

    trigger(w, "WindowTVertical"); // side by side
    EXPECT_EQ(first->y(), second->y());
    EXPECT_LT(first->x(), second->x());
    EXPECT_EQ(first->width() + second->width(), w.documentArea()->viewport()->width());
    trigger(w, "WindowTHorizontal"); // one above the other
    EXPECT_EQ(first->x(), second->x());
    EXPECT_LT(first->y(), second->y());
    EXPECT_EQ(first->height() + second->height(), w.documentArea()->viewport()->height());
}

} // namespace
