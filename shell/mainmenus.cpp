// The main window's menus and its two command toolbars, placed from the
// action registry; and the menu commands that the window runs itself:
// Open, Save, Save As, Export, Zoom In and Zoom Out, Stretch to, the
// special handling notes and stamps of the Insert menu, and the Help
// menu's web entries.

#include "shell/frmMain.h"

#include "common/clsPreferences.h"
#include "common/modError.h"
#include "common/modCommon.h"
#include "common/modFileOperations.h"
#include "common/webaddresses.h"
#include "editor/frmVLDoc.h"
#include "editor/modDocumentOperations.h"
#include "editor/modDrag.h"
#include "editor/modFileOpen.h"
#include "editor/modFileSave.h"
#include "editor/palettepictures.h"
#include "editor/tooltable.h"
#include "editor/ucOpenDialog.h"
#include "platform/paths.h"
#include "platform/webaddress.h"
#include "shell/actionregistry.h"
#include "shell/newdoc/newdocumentcommands.h"

#include <QComboBox>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <QToolButton>

#include <algorithm>
#include <string_view>

namespace {

// A menu's entries by their action names: "-" is a separator, "*" the
// menu's tools from the tool table (a separator between their groups), and
// an entry whose action carries a sub-menu lists that sub-menu's entries
// after ">" up to "<".
using Entries = std::initializer_list<const char *>;

// One menu of the menu bar. name becomes the object name of both the menu and its menu-bar action.
// caption carries the & mnemonic.
struct MenuTable {
    const char *name;
    const char *caption;
    Entries entries;
};

// The menus, in their menu-bar order from left to right. A "-" between ">" and "<" goes into the
// sub-menu. ">" needs a named entry before it in the same table, since it opens a sub-menu on that
// entry.
const MenuTable Menus[] = {
    {"mnuFile",
     "&File",
     {"FileNew",
      "FileOpen",
      "FileClose",
      "-",
      "FileSave",
      "FileSaveAs",
      "mnuExport",
      "-",
      "FileAcquire",
      "-",
      "FilePreferences",
      "-",
      "mnuFileRecent",
      ">",
      "mnuFilesRecent_0",
      "mnuFilesRecent_1",
      "mnuFilesRecent_2",
      "<",
      "-",
      "FileExit"}},
    {"mnuEdit",
     "&Edit",
     {"EditUndo",
      "EditRedo",
      "-",
      "EditCut",
      "EditCopy",
      "EditPaste",
      "EditDelete",
      "-",
      "EditProperties",
      "-",
      "EditSelectAll",
      "EditClearAll",
      "EditUnSelectAll",
      "-",
      "ObjectsAlign",
      ">",
      "ObjectsAlignObjLeft",
      "ObjectsAlignObjCentre",
      "ObjectsAlignObjRight",
      "ObjectsAlignObjTop",
      "ObjectsAlignObjMiddle",
      "ObjectsAlignObjBottom",
      "-",
      "ObjectsAlignDocLeft",
      "ObjectsAlignDocCentre",
      "ObjectsAlignDocRight",
      "ObjectsAlignDocTop",
      "ObjectsAlignDocMiddle",
      "ObjectsAlignDocBottom",
      "<",
      "EditStretch",
      ">",
      "EditStretchWidth",
      "EditStretchHeight",
      "EditStretchBoth",
      "<",
      "-",
      "EditDrawMode",
      "-",
      "EditBF",
      "EditSB",
      "EditMoveOneUp",
      "EditMoveOneDown"}},
    {"mnuView",
     "&View",
     {"mnuZoomIn", "mnuZoomOut", "-", "ViewToolBox", "RulerPropertiesWindow", "GridPropertiesWindow",
      "mnuShowHintWindow", "mnuShortcuts", "-", "mnuShowGrid", "ViewSnapToGrd"}},
    {"mnuTools", "&Tools", {"*"}},
    {"mnuInsert",
     "&Insert",
     {"*", "-", "mnuSpecialNotes", ">", "SpecialNotesAirMail", "SpecialNotesCertifiedMail",
      "SpecialNotesConfidential", "SpeicalNotesComputerDisk", "SpecialNotesDoNotBend",
      "SpecialNotesExpressMail", "<", "mnuStamp", ">", "StampImage_1", "StampImage_2", "StampImage_3",
      "StampImage_4", "<"}},
    {"mnuLayerS",
     "&Layers",
     {"LayersAddLayer", "LayersAddPaintLayer", "LayersDeleteLayer", "LayersRenameLayer", "-", "LayerBF",
      "LayerSB", "LayerMoveOneUp", "LayerMoveOneDown", "-", "LayerPrevious", "LayerNext", "-", "LayerWindow",
      "LayerPreview", "mnuHighlightActiveLayer"}},
    {"mnuDatabase", "&Database", {"mnuDatabaseSettings"}},
    {"mnuDocument", "Do&cument", {"DocumentsDocumentSettings"}},
    {"mnuPrinting",
     "&Printing",
     {"PrintPageSettings", "PrintPreview", "-", "PrintPrinterSettings", "PrintBulkPrintOptions"}},
    {"mnuWindow", "&Window", {"WindowCascade", "WindowTHorizontal", "WindowTVertical"}},
    {"mnuHelp",
     "&Help",
     {"HelpVellumo", "mnuTutorial", "mnuShowTips", "-", "HelpBrowser", "HelpTechnicalSupport",
      "HelpDownloadAddons", "HelpUpgrade", "-", "HelpAbout"}},
};

// The buttons of tlbMenuOptions after which a separator follows.
const char *const MenuOptionsBreaks[] = {"NEW",     "SAVE",         "PASTE",          "REDO",
                                         "PREVIEW", "LAYERPREVIEW", "GRID PROPERTIES"};

// The entries of the New drop-down: caption and key. The new-document
// dialog opens on the key's document type.
struct NewEntry {
    // Shown in the drop-down, with its & mnemonic.
    const char *caption;
    // Used only as the action's object name. The document type itself comes from the entry's
    // position.
    const char *key;
};
// The position in this array is cast to DocumentType, so the order must match that enum: Business
// Card 0, Envelope 1, Label 2, Barcode 3.
const NewEntry NewEntries[] = {{"&Business Card", "BusinessCard"},
                               {"&Envelope", "Envelope"},
                               {"&Label", "Label"},
                               {"Barco&de", "Barcode"}};

// The Insert menu's special handling notes: entry and text.
struct Note {
    // The action name, spelled exactly as in the Insert table and the action registry, since it is
    // looked up by this string.
    const char *entry;
    // The text placed on the active document.
    const char *text;
};
const Note Notes[] = {
    {"SpecialNotesAirMail", "AIR MAIL"},          {"SpecialNotesCertifiedMail", "CERTIFIED MAIL"},
    {"SpecialNotesConfidential", "CONFIDENTIAL"}, {"SpeicalNotesComputerDisk", "COMPUTER DISK - DO NOT BEND"},
    {"SpecialNotesDoNotBend", "DO NOT BEND"},     {"SpecialNotesExpressMail", "EXPRESS MAIL"}};

// The tools of a menu, in the tool table's order for it.
void addTools(QMenu &menu, const vlm::ActionRegistry &actions, vlm::ToolMenu tools)
{
    // A separator goes only between two rows whose menuGroup differs, never before the first or
    // after the last. Groups A, A, B give one separator, between the second and third tools.
    const vlm::ToolRow *previous = nullptr;
    for (const vlm::ToolRow *row : vlm::menuTools(tools)) {
        if (previous && previous->menuGroup != row->menuGroup)
            menu.addSeparator();
        menu.addAction(actions.action(QLatin1String(row->action)));
        previous = row;
    }
}

} // namespace

// Builds the menu bar from Menus, then picks out the recent-file entries, then builds the two
// command toolbars and places them above the dimension bar.
void frmMain::buildMenus()
{
    for (const MenuTable &table : Menus) {
        QMenu *menu = menuBar()->addMenu(QLatin1String(table.caption));
        menu->setObjectName(QLatin1String(table.name));
        // The menu-bar action gets the menu's name too, so both can be found under it.
        menu->menuAction()->setObjectName(QLatin1String(table.name));
        QMenu *target = menu;
        // The most recent named entry. A following ">" hangs its sub-menu on this entry.
        QAction *last = nullptr;
        for (const char *entry : table.entries) {
            const QLatin1String name(entry);
            if (name == QLatin1String("-")) {
                target->addSeparator();
            } else if (name == QLatin1String(">")) {
                auto *sub = new QMenu(this);
                // The sub-menu takes its entry's name, and setMenu makes the action's menu()
                // return it, which is how mnuFileRecent_ is found below.
                sub->setObjectName(last->objectName());
                last->setMenu(sub);
                target = sub;
            } else if (name == QLatin1String("<")) {
                // "<" always returns to the top menu, so sub-menus are one level deep.
                target = menu;
            } else if (name == QLatin1String("*")) {
                // "*" lists the Tools menu's tools in mnuTools and the Insert menu's tools in any
                // other menu.
                addTools(*target, *actions_,
                         table.name == std::string_view("mnuTools") ? vlm::ToolMenu::Tools
                                                                    : vlm::ToolMenu::Insert);
            } else {
                last = actions_->action(name);
                target->addAction(last);
            }
        }
        // The Edit menu is kept for popupEditMenu. The Window menu rebuilds its window list
        // through listWindows each time it is about to show.
        if (table.name == std::string_view("mnuEdit"))
            mnuEdit_ = menu;
        if (table.name == std::string_view("mnuWindow")) {
            mnuWindow_ = menu;
            connect(menu, &QMenu::aboutToShow, this, [this] { listWindows(); });
        }
    }
    // Depends on the ">" after mnuFileRecent in the File table, which gave this action its menu.
    mnuFileRecent_ = actions_->action(QStringLiteral("mnuFileRecent"))->menu();
    mnuFileRecent_->setToolTipsVisible(true); // the whole path of a shortened entry
    // Each slot i of mnuFilesRecent_ gets the action named mnuFilesRecent_i.
    for (int i = 0; i < int(mnuFilesRecent_.size()); ++i)
        mnuFilesRecent_[size_t(i)] = actions_->action(QStringLiteral("mnuFilesRecent_%1").arg(i));

    // The cool bar: the command toolbar and the properties toolbar, each on
    // a row of its own above the dimension bar.
    auto *commands = new QToolBar(QStringLiteral("Commands"), this);
    commands->setObjectName(QLatin1String(vlm::Toolbar::MenuOptions));
    // Buttons come in the registry's key order. A separator follows each key listed in
    // MenuOptionsBreaks.
    for (const QString &key : actions_->keys(QLatin1String(vlm::Toolbar::MenuOptions))) {
        commands->addAction(actions_->button(QLatin1String(vlm::Toolbar::MenuOptions), key));
        if (std::any_of(std::begin(MenuOptionsBreaks), std::end(MenuOptionsBreaks),
                        [&](const char *after) { return key == QLatin1String(after); }))
            commands->addSeparator();
    }
    // New drops down the document types.
    auto *types = new QMenu(this);
    types->setObjectName(QStringLiteral("mnuNewTypes"));
    for (const NewEntry &entry : NewEntries) {
        QAction *type = types->addAction(QLatin1String(entry.caption));
        type->setObjectName(QLatin1String(entry.key));
        // The entry's index in NewEntries, found by pointer difference: Envelope, for example,
        // gives 1.
        const auto documentType = DocumentType(&entry - NewEntries);
        connect(type, &QAction::triggered, this,
                [this, documentType] { vlm::showNewDocument(documentType, this); });
    }
    // widgetForAction gives the tool button that the toolbar made for NEW. With MenuButtonPopup, a
    // click on the button still runs New, and the document types open from its arrow.
    if (auto *button = qobject_cast<QToolButton *>(commands->widgetForAction(
            actions_->button(QLatin1String(vlm::Toolbar::MenuOptions), QStringLiteral("NEW"))))) {
        button->setMenu(types);
        button->setPopupMode(QToolButton::MenuButtonPopup);
    }
    auto *properties = new QToolBar(QStringLiteral("Properties"), this);
    properties->setObjectName(QLatin1String(vlm::Toolbar::Properties));
    for (QAction *button : actions_->buttons(QLatin1String(vlm::Toolbar::Properties)))
        properties->addAction(button);
    // The dimension bar, found by its object name. Each bar is inserted before it and followed by
    // a break, so each stands on a row of its own.
    auto *dimensions = findChild<QToolBar *>(QStringLiteral("tlbDimensions"));
    for (QToolBar *bar : {commands, properties}) {
        bar->setAccessibleName(bar->windowTitle());
        bar->setIconSize(QSize(vlm::PalettePictureSize, vlm::PalettePictureSize));
        insertToolBar(dimensions, bar);
        insertToolBarBreak(dimensions);
        // Each button's widget gets its tooltip as its accessible name. Separators and actions
        // without a widget are skipped.
        for (QAction *button : bar->actions())
            if (QWidget *widget = bar->widgetForAction(button); widget && !button->isSeparator())
                widget->setAccessibleName(button->toolTip());
    }
}

// Connects the menu commands that frmMain runs itself.
void frmMain::connectMenuCommands()
{
    auto run = [this](const QString &name, auto command) {
        connect(actions_->action(name), &QAction::triggered, this, command);
    };
    // Looked up when a command fires. It gives null when the active window is no document window,
    // and that null is passed on unchecked.
    auto active = [this] { return qobject_cast<frmVLDoc *>(activeDocumentWindow()); };
    run(QStringLiteral("FileOpen"), [this] { openDocumentFile(); });
    run(QStringLiteral("FileSave"), [this] { saveActiveDocument(vlm::SaveMode::Save); });
    run(QStringLiteral("FileSaveAs"), [this] { saveActiveDocument(vlm::SaveMode::SaveAs); });
    run(QStringLiteral("mnuExport"), [this] { saveActiveDocument(vlm::SaveMode::Export); });
    run(QStringLiteral("mnuZoomIn"), [this] { stepZoom(+1); });
    run(QStringLiteral("mnuZoomOut"), [this] { stepZoom(-1); });
    const char *const stretches[] = {"EditStretchWidth", "EditStretchHeight", "EditStretchBoth"};
    // The direction passed to StretchTo is the index into stretches: 0 for width, 1 for height and
    // 2 for both.
    for (int direction = 0; direction < 3; ++direction)
        run(QLatin1String(stretches[direction]),
            [this, active, direction] { StretchTo(active(), direction); });
    for (const Note &note : Notes)
        run(QLatin1String(note.entry), [active, text = QByteArray(note.text)] {
            modDocumentOperations::loadTextOnDocument(active(), text);
        });
    // Stamps 1 to 4: entry StampImage_n loads the picture named by getStampPictureName(n).
    for (int stamp = 1; stamp <= 4; ++stamp)
        run(QStringLiteral("StampImage_%1").arg(stamp), [active, stamp] {
            modDocumentOperations::loadImageFromResourceOnDocument(active(),
                                                                   modCommon::getStampPictureName(stamp));
        });
    // The web entries: a failure to hand an address on is ignored.
    run(QStringLiteral("HelpBrowser"), [] { vlm::openWebAddress(vlm::homePageAddress()); });
    run(QStringLiteral("HelpUpgrade"), [] { vlm::openWebAddress(vlm::downloadPageAddress()); });
    run(QStringLiteral("HelpDownloadAddons"), [] { vlm::openWebAddress(vlm::addOnsAddress()); });
    run(QStringLiteral("HelpTechnicalSupport"),
        [] { vlm::openWebAddress(QStringLiteral("mailto:") + vlm::supportMailAddress()); });
}

void frmMain::popupEditMenu(QPoint globalPosition)
{
    // mnuEdit_ is set by buildMenus, so that must have run first.
    mnuEdit_->popup(globalPosition);
}

// ---- the commands of the File and View menus that the window runs itself

void frmMain::stepZoom(int step)
{
    // Moves the zoom box by step. Nothing changes when no item is selected (index -1) or when the
    // new index falls outside 0..count-1. With 10 items and the last selected, +1 gives 10 and
    // leaves the selection as it is.
    const int index = cboZooming_->currentIndex() + step;
    if (cboZooming_->currentIndex() >= 0 && index >= 0 && index < cboZooming_->count())
        cboZooming_->setCurrentIndex(index);
}

void frmMain::openDocumentFile()
{
    ucOpenDialog dialog;
    dialog.initialize();
    clsPreferences &preferences = ::getApplicationPreferences();
    dialog.setInitDir(preferences.getWorkingDirectory());
    dialog.setTitle(QStringLiteral("Open Document"));
    const QString path = dialog.OpenVLM();
    // An empty path means the dialog was cancelled.
    if (path.isEmpty())
        return;
    // The working folder is updated before the document opens, so it is kept even when opening
    // fails.
    preferences.setWorkingDirectory(modFileOperations::getFolderPart(path));
    if (!modFileOpen::openDocument(path))
        modError::showMessage(modError::ErrorKind, QStringLiteral("Vellumo is unable to open the document."));
}

QString frmMain::openImageFile(const QString &title)
{
    ucOpenDialog dialog;
    dialog.initialize();
    dialog.setParentForm(this);
    const QString folder = ::getApplicationPreferences().getWorkingDirectory();
    // Falls back to the program folder when no working folder is set.
    dialog.setInitDir(folder.isEmpty() ? vlm::Paths::programFolder() : folder);
    dialog.setTitle(title);
    return dialog.OpenImage();
}

void frmMain::endKeyboardMove()
{
    auto *window = qobject_cast<frmVLDoc *>(activeDocumentWindow());
    // Ends a keyboard move only while a key is held for a drag in the active document window.
    if (window && window->drag().isKeyPressed())
        modDrag::endKeyEvents(window);
}

void frmMain::saveActiveDocument(vlm::SaveMode mode)
{
    auto *window = qobject_cast<frmVLDoc *>(activeDocumentWindow());
    if (!window)
        return;
    // Save As always asks for a name: the flag that makes the flow ask is
    // set, and the flow gets the one before to put back after a cancel.
    const bool previous = window->isNewDocument();
    // Save As sets the flag so the flow asks for a name. The third argument is the earlier flag
    // for Save As, and true for Save and Export.
    if (mode == vlm::SaveMode::SaveAs)
        window->setNewDocument(true);
    modFileSave::saveDocument(window, mode, mode == vlm::SaveMode::SaveAs ? previous : true);
}
