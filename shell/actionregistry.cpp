/*
 * Builds every QAction of the main window from one static command table and the tool table, and
 * keeps two indexes: actions by name, and for each toolbar its buttons as key and action pairs in
 * order. The constructor adds the commands and the stand-alone buttons, then each tool's menu
 * entry and palette buttons, and finally reorders two toolbars to fixed key lists. The lookups and
 * apply, which sets enabled, checked and visible states from a state map, only read these indexes
 * afterwards. The actions are children of the owner widget.
 */
#include "shell/actionregistry.h"

#include "editor/tooltable.h"

#include <QAction>
#include <QKeySequence>
#include <QWidget>

namespace vlm {
namespace {

// Bits are combined with | and tested with & in addCommand. CheckedAtStart takes effect only
// together with Checkable, because setChecked comes after setCheckable and Qt leaves a
// non-checkable action unchecked.
enum Flag : unsigned {
    Plain = 0,
    Checkable = 1,
    CheckedAtStart = 2,
    Hidden = 4, // hidden and disabled for good
};

// One command: its menu entry (none for a button of its own), its
// caption and shortcut, and the toolbar button that runs it.
struct Command {
    // When null, the registry name is built by buttonName from toolbar and key, so such an entry
    // needs both; its object name is then the bare key and its text is the tooltip.
    const char *name;     // the control name; nullptr for a button of its own
    const char *caption;  // with "&" before the access key
    // Parsed by QKeySequence::listFromString, which splits at "; "; the first sequence becomes the
    // primary shortcut.
    const char *shortcut; // keys separated by "; ", the first shown in the menu
    const char *toolbar;  // the toolbar of its button, or nullptr
    // The button's key within its toolbar, matched by the order lists and by button(); it is
    // ignored when toolbar is null.
    const char *key;
    const char *tooltip;
    unsigned flags;
};

// The commands in menu order, then the buttons of their own in toolbar
// order; each toolbar's buttons are listed in its order.
const Command Commands[] = {
    // File
    {"FileNew", "&New", "Ctrl+N", Toolbar::MenuOptions, "NEW", "New", Plain},
    {"FileOpen", "&Open...", "Ctrl+O", Toolbar::MenuOptions, "OPEN", "Open (CTRL + O)", Plain},
    {"FileClose", "&Close", nullptr, nullptr, nullptr, nullptr, Plain},
    {"FileSave", "&Save", "Ctrl+S", Toolbar::MenuOptions, "SAVE", "Save (CTRL + S)", Plain},
    {"FileSaveAs", "Save &As...", "Ctrl+Shift+S", nullptr, nullptr, nullptr, Plain},
    {"mnuExport", "&Export...", nullptr, nullptr, nullptr, nullptr, Plain},
    {"FileAcquire", "Acquire", nullptr, nullptr, nullptr, nullptr, Hidden},
    {"FilePreferences", "&Preferences...", nullptr, nullptr, nullptr, nullptr, Plain},
    {"mnuFileRecent", "&Recent files", nullptr, nullptr, nullptr, nullptr, Plain},
    {"mnuFilesRecent_0", "<FILE1>", nullptr, nullptr, nullptr, nullptr, Plain},
    {"mnuFilesRecent_1", "<FILE2>", nullptr, nullptr, nullptr, nullptr, Plain},
    {"mnuFilesRecent_2", "<FILE3>", nullptr, nullptr, nullptr, nullptr, Plain},
    {"FileExit", "E&xit", nullptr, nullptr, nullptr, nullptr, Plain},
    // Edit
    {"EditUndo", "&Undo", "Ctrl+Z", Toolbar::MenuOptions, "UNDO", "Undo (CTRL + Z)", Plain},
    {"EditRedo", "&Redo", "Ctrl+Y; Ctrl+Shift+Z", Toolbar::MenuOptions, "REDO", "Redo (CTRL + Y)", Plain},
    {"EditCut", "Cu&t", "Ctrl+X", Toolbar::MenuOptions, "CUT", "Cut (CTRL + X)", Plain},
    {"EditCopy", "&Copy", "Ctrl+C", Toolbar::MenuOptions, "COPY", "Copy (CTRL + C)", Plain},
    {"EditPaste", "&Paste", "Ctrl+V", Toolbar::MenuOptions, "PASTE", "Paste (CTRL + V)", Plain},
    {"EditDelete", "&Delete", nullptr, Toolbar::Properties, "DELETE", "Delete", Plain},
    {"EditProperties", "Prop&erties", nullptr, nullptr, nullptr, nullptr, Plain},
    {"EditSelectAll", "Select &All", "Ctrl+A", nullptr, nullptr, nullptr, Plain},
    {"EditClearAll", "Clear A&ll", "Ctrl+E", nullptr, nullptr, nullptr, Plain},
    {"EditUnSelectAll", "U&nselect All", nullptr, nullptr, nullptr, nullptr, Plain},
    {"ObjectsAlign", "Al&ign ", nullptr, nullptr, nullptr, nullptr, Plain},
    {"ObjectsAlignObjLeft", "&Lefts", nullptr, Toolbar::Properties, "ALIGNOBJLEFT",
     "Align Lefts according to the active object", Plain},
    {"ObjectsAlignObjCentre", "&Centres", nullptr, Toolbar::Properties, "ALIGNOBJCENTRE",
     "Align Centres according to the active object", Plain},
    {"ObjectsAlignObjRight", "&Rights", nullptr, Toolbar::Properties, "ALIGNOBJRIGHT",
     "Align Rights according to the active object", Plain},
    {"ObjectsAlignObjTop", "&Tops", nullptr, Toolbar::Properties, "ALIGNOBJTOP",
     "Align Tops according to the active object", Plain},
    {"ObjectsAlignObjMiddle", "&Middles", nullptr, Toolbar::Properties, "ALIGNOBJMIDDLE",
     "Align Middles according to the active object", Plain},
    {"ObjectsAlignObjBottom", "&Bottoms", nullptr, Toolbar::Properties, "ALIGNOBJBOTTOM",
     "Align Bottoms according to the active object", Plain},
    {"ObjectsAlignDocLeft", "L&eft", nullptr, Toolbar::Properties, "ALIGNDOCLEFT",
     "Align Left according to the active document", Plain},
    {"ObjectsAlignDocCentre", "Ce&ntre", nullptr, Toolbar::Properties, "ALIGNDOCCENTRE",
     "Align Centre according to the active document", Plain},
    {"ObjectsAlignDocRight", "R&ight", nullptr, Toolbar::Properties, "ALIGNDOCRIGHT",
     "Align Right according to the active document", Plain},
    {"ObjectsAlignDocTop", "To&p", nullptr, Toolbar::Properties, "ALIGNDOCTOP",
     "Align Top according to the active document", Plain},
    {"ObjectsAlignDocMiddle", "Mi&ddle", nullptr, Toolbar::Properties, "ALIGNDOCMIDDLE",
     "Align Middle according to the active document", Plain},
    {"ObjectsAlignDocBottom", "B&ottom", nullptr, Toolbar::Properties, "ALIGNDOCBOTTOM",
     "Align Bottom according to the active document", Plain},
    {"EditStretch", "&Stretch to", nullptr, nullptr, nullptr, nullptr, Plain},
    {"EditStretchWidth", "&Width", nullptr, Toolbar::Properties, "STRETCH TO WIDTH", "Stretch to width",
     Plain},
    {"EditStretchHeight", "&Height", nullptr, Toolbar::Properties, "STRETCH TO HEIGHT", "Stretch to height",
     Plain},
    {"EditStretchBoth", "&Both", nullptr, Toolbar::Properties, "STRETCH TO BOTH", "Stretch to width & height",
     Plain},
    {"EditDrawMode", "Switch to Paint &Mode", "Ctrl+M", nullptr, nullptr, nullptr, Plain},
    {"EditBF", "Bring To &Front", "Ctrl+K", Toolbar::Properties, "BF", "Bring To Front", Plain},
    {"EditSB", "Send To &Back", "Ctrl+J", Toolbar::Properties, "SB", "Send To Back", Plain},
    {"EditMoveOneUp", "&Raise Object", nullptr, nullptr, nullptr, nullptr, Plain},
    {"EditMoveOneDown", "Lo&wer Object", nullptr, nullptr, nullptr, nullptr, Plain},
    // View
    {"mnuZoomIn", "Zoom &In", "Ctrl++; Ctrl+=", nullptr, nullptr, nullptr, Plain},
    {"mnuZoomOut", "Zoom &Out", "Ctrl+-", nullptr, nullptr, nullptr, Plain},
    {"ViewToolBox", "&Toolbox", nullptr, nullptr, nullptr, nullptr, Checkable | CheckedAtStart},
    {"RulerPropertiesWindow", "&Ruler Properties", "F4", Toolbar::MenuOptions, "RULER PROPERTIES",
     "Ruler Properties (F4)", Plain},
    {"GridPropertiesWindow", "&Grid Properties", "F5", Toolbar::MenuOptions, "GRID PROPERTIES",
     "Grid Properties (F5)", Plain},
    {"mnuShowHintWindow", "&Hint Window", "Ctrl+H", nullptr, nullptr, nullptr, Checkable},
    {"mnuShortcuts", "Short&cuts", nullptr, nullptr, nullptr, nullptr, Plain},
    {"mnuShowGrid", "Show &Grid", nullptr, Toolbar::Properties, "SHOWGRID", "Show Grid", Checkable},
    {"ViewSnapToGrd", "&Snap To Grid", nullptr, nullptr, nullptr, nullptr, Hidden},
    // Tools and Insert: the tools' entries come from the tool table.
    {"mnuSpecialNotes", "Special Handling Notes", nullptr, nullptr, nullptr, nullptr, Plain},
    {"SpecialNotesAirMail", "&AIR MAIL", nullptr, nullptr, nullptr, nullptr, Plain},
    {"SpecialNotesCertifiedMail", "&CERTIFIED MAIL", nullptr, nullptr, nullptr, nullptr, Plain},
    {"SpecialNotesConfidential", "C&ONFIDENTIAL", nullptr, nullptr, nullptr, nullptr, Plain},
    {"SpeicalNotesComputerDisk", "COMPUTER &DISK - DO NOT BEND", nullptr, nullptr, nullptr, nullptr, Plain},
    {"SpecialNotesDoNotBend", "DO &NOT BEND", nullptr, nullptr, nullptr, nullptr, Plain},
    {"SpecialNotesExpressMail", "&EXPRESS MAIL", nullptr, nullptr, nullptr, nullptr, Plain},
    {"mnuStamp", "Stamp ", nullptr, nullptr, nullptr, nullptr, Plain},
    {"StampImage_1", "&Blank", nullptr, nullptr, nullptr, nullptr, Plain},
    {"StampImage_2", "Please &Affix Stamp ", nullptr, nullptr, nullptr, nullptr, Plain},
    {"StampImage_3", "&Prepaid Postage", nullptr, nullptr, nullptr, nullptr, Plain},
    {"StampImage_4", "&No Postage Needed", nullptr, nullptr, nullptr, nullptr, Plain},
    // Layers
    {"LayersAddLayer", "&Add Layer", nullptr, nullptr, nullptr, nullptr, Plain},
    {"LayersAddPaintLayer", "Add &Paint Layer", nullptr, nullptr, nullptr, nullptr, Plain},
    {"LayersDeleteLayer", "&Delete Layer", nullptr, nullptr, nullptr, nullptr, Plain},
    {"LayersRenameLayer", "&Rename Layer", nullptr, nullptr, nullptr, nullptr, Plain},
    {"LayerBF", "Bring To &Front", nullptr, nullptr, nullptr, nullptr, Plain},
    {"LayerSB", "Send To &Back", nullptr, nullptr, nullptr, nullptr, Plain},
    {"LayerMoveOneUp", "Ra&ise Layer", nullptr, nullptr, nullptr, nullptr, Plain},
    {"LayerMoveOneDown", "&Lower Layer", nullptr, nullptr, nullptr, nullptr, Plain},
    {"LayerPrevious", "&Previous Layer", "Ctrl+B", nullptr, nullptr, nullptr, Plain},
    {"LayerNext", "&Next Layer", "Ctrl+F", nullptr, nullptr, nullptr, Plain},
    {"LayerWindow", "Show &Layers Dialog", "Ctrl+L", Toolbar::MenuOptions, "LAYERS", "Show Layers (CTRL + L)",
     Checkable},
    {"LayerPreview", "Show Layer &Preview", "Ctrl+U", Toolbar::MenuOptions, "LAYERPREVIEW",
     "Preview Layer (CTRL + U)", Checkable},
    {"mnuHighlightActiveLayer", "&Highlight Active Layer", "Ctrl+I", Toolbar::Properties,
     "HIGHLIGHT ACTIVE LAYER", "Highlight Active Layer", Checkable},
    // Database, Document
    {"mnuDatabaseSettings", "&Settings", "Ctrl+D", Toolbar::MenuOptions, "DATABASE",
     "Database Settings (CTRL + D)", Plain},
    {"DocumentsDocumentSettings", "&Settings", nullptr, Toolbar::MenuOptions, "DOCUMENTSETTINGS",
     "Document Settings (width, height, and resolution)", Plain},
    // Printing
    {"PrintPageSettings", "Pa&ge Settings", "Ctrl+G", Toolbar::MenuOptions, "PAGESETUP",
     "Page Setup (CTRL + G)", Plain},
    {"PrintPreview", "Previe&w", "Ctrl+W", Toolbar::MenuOptions, "PREVIEW", "Preview (CTRL + W)", Plain},
    {"PrintPrinterSettings", "&Print", "Ctrl+P", Toolbar::MenuOptions, "PRINT", "Print (CTRL + P)", Plain},
    {"PrintBulkPrintOptions", "Print Op&tions", "Ctrl+T", Toolbar::MenuOptions, "BULKPRINTING",
     "Print Options (CTRL + T)", Plain},
    // Window
    {"WindowCascade", "&Cascade", nullptr, nullptr, nullptr, nullptr, Plain},
    {"WindowTHorizontal", "Tile &Horizontal", nullptr, nullptr, nullptr, nullptr, Plain},
    {"WindowTVertical", "Tile &Vertical", nullptr, nullptr, nullptr, nullptr, Plain},
    // Help
    {"HelpVellumo", "&Help", "F1", nullptr, nullptr, nullptr, Plain},
    {"mnuTutorial", "&Tutorial", nullptr, nullptr, nullptr, nullptr, Plain},
    {"mnuShowTips", "Show Tips", nullptr, nullptr, nullptr, nullptr, Plain},
    {"HelpBrowser", "&Corvane", nullptr, nullptr, nullptr, nullptr, Plain},
    {"HelpTechnicalSupport", "Technical &Support", nullptr, nullptr, nullptr, nullptr, Plain},
    {"HelpDownloadAddons", "&Download Add-Ons", nullptr, nullptr, nullptr, nullptr, Plain},
    {"HelpUpgrade", "&Upgrade", nullptr, nullptr, nullptr, nullptr, Plain},
    {"HelpAbout", "&About", nullptr, nullptr, nullptr, nullptr, Plain},

    // Buttons of their own.
    {nullptr, nullptr, nullptr, Toolbar::Properties, "RULERS", "Show Rulers", Checkable},
    {nullptr, nullptr, nullptr, Toolbar::ToolMode, "PAINT MODE", "Paint Mode (CTRL + M)", Checkable},
    {nullptr, nullptr, nullptr, Toolbar::ToolMode, "OBJECT MODE", "Object Mode (CTRL + M)", Checkable},
    // The tools' palette buttons come from the tool table.
    {nullptr, nullptr, nullptr, Toolbar::ToolBoxProperties, "GRADIENT", "Gradient Style", Plain},
    {nullptr, nullptr, nullptr, Toolbar::ToolBoxProperties, "FILL STYLE", "Fill Style", Plain},
    {nullptr, nullptr, nullptr, Toolbar::ToolBoxProperties, "BORDER STYLE", "Border Style", Plain},
    {nullptr, nullptr, nullptr, Toolbar::ToolBoxProperties, "BORDER WIDTH", "Border Width", Plain},
    {nullptr, nullptr, nullptr, Toolbar::ToolBoxProperties, "LINE STYLE", "Line Style", Plain},
    {nullptr, nullptr, nullptr, Toolbar::ToolBoxProperties, "LINE WIDTH", "Line Width", Plain},
    {nullptr, nullptr, nullptr, Toolbar::ToolBoxProperties, "BRUSH SIZE", "Brush Size", Plain},
    {nullptr, nullptr, nullptr, Toolbar::ToolBoxProperties, "ERASER SIZE", "Eraser Size", Plain},
    {nullptr, nullptr, nullptr, Toolbar::ShapeTypes, "SHAPE TYPE", "Shape Type", Plain},
};

// The order of tlbMenuOptions, which differs from the menus' order.
const char *const MenuOptionsOrder[] = {"NEW",
                                        "OPEN",
                                        "SAVE",
                                        "CUT",
                                        "COPY",
                                        "PASTE",
                                        "UNDO",
                                        "REDO",
                                        "PAGESETUP",
                                        "BULKPRINTING",
                                        "PRINT",
                                        "PREVIEW",
                                        "LAYERS",
                                        "LAYERPREVIEW",
                                        "DOCUMENTSETTINGS",
                                        "DATABASE",
                                        "RULER PROPERTIES",
                                        "GRID PROPERTIES"};
// And of tlbProperties.
const char *const PropertiesOrder[] = {"SB",
                                       "BF",
                                       "DELETE",
                                       "ALIGNOBJLEFT",
                                       "ALIGNOBJCENTRE",
                                       "ALIGNOBJRIGHT",
                                       "ALIGNOBJTOP",
                                       "ALIGNOBJMIDDLE",
                                       "ALIGNOBJBOTTOM",
                                       "ALIGNDOCLEFT",
                                       "ALIGNDOCCENTRE",
                                       "ALIGNDOCRIGHT",
                                       "ALIGNDOCTOP",
                                       "ALIGNDOCMIDDLE",
                                       "ALIGNDOCBOTTOM",
                                       "SHOWGRID",
                                       "RULERS",
                                       "HIGHLIGHT ACTIVE LAYER",
                                       "STRETCH TO WIDTH",
                                       "STRETCH TO HEIGHT",
                                       "STRETCH TO BOTH"};

// Rebuilds the list in the order of the key list. An entry appears at its key's place, a key
// matched by two entries adds both, and an entry whose key is missing from order is dropped from
// the toolbar, although its action stays registered by name. Every button of a reordered toolbar
// must therefore have its key listed.
template <size_t N>
void putInOrder(QList<std::pair<QString, QAction *>> &buttons, const char *const (&order)[N])
{
    QList<std::pair<QString, QAction *>> ordered;
    for (const char *key : order)
        for (const auto &button : buttons)
            if (button.first == QLatin1String(key))
                ordered.append(button);
    buttons = ordered;
}

// Makes the command's action, owned by the window and added to it, under
// its name and on its toolbar.
void addCommand(QWidget &owner, const Command &command, std::map<QString, QAction *> &actions,
                std::map<QString, QList<std::pair<QString, QAction *>>> &toolbars)
{
    // The owner is the action's parent, so the action is deleted together with the window.
    auto *action = new QAction(&owner);
    QString name;
    if (command.name) {
        name = QLatin1String(command.name);
        action->setObjectName(name);
        action->setText(QString::fromLatin1(command.caption));
    } else {
        // A stand-alone button is registered as "toolbar/key" (toolbar T with key RULERS gives
        // "T/RULERS"), which keeps it apart from menu names.
        name = buttonName(QLatin1String(command.toolbar), QLatin1String(command.key));
        action->setObjectName(QLatin1String(command.key));
        action->setText(QString::fromLatin1(command.tooltip));
    }
    if (command.shortcut)
        action->setShortcuts(QKeySequence::listFromString(QLatin1String(command.shortcut)));
    if (command.tooltip)
        action->setToolTip(QString::fromLatin1(command.tooltip));
    // Both flag tests collapse to bool, so any other set bit has no effect here.
    action->setCheckable(command.flags & Checkable);
    action->setChecked(command.flags & CheckedAtStart);
    if (command.flags & Hidden) {
        action->setVisible(false);
        action->setEnabled(false);
    }
    owner.addAction(action);
    // If a later command uses the same name, it replaces the earlier one in this map, while both
    // actions stay added to the owner.
    actions[name] = action;
    if (command.toolbar)
        toolbars[QLatin1String(command.toolbar)].append({QLatin1String(command.key), action});
}

} // namespace

// Joins toolbar and key with a slash, giving the registry name of a stand-alone button.
QString buttonName(const QString &toolbar, const QString &key)
{
    return toolbar + QLatin1Char('/') + key;
}

ActionRegistry::ActionRegistry(QWidget &owner)
{
    // The table comes first, so its menu commands and buttons precede the tools in every toolbar
    // list.
    for (const Command &command : Commands)
        addCommand(owner, command, actions_, toolbars_);
    // The tools: each menu entry, then each palette's buttons in order.
    for (const ToolRow &row : toolTable())
        if (row.action)
            addCommand(owner, {row.action, row.caption, row.shortcut, nullptr, nullptr, nullptr, Plain},
                       actions_, toolbars_);
    // Palette buttons are checkable and land on one of two toolbars by pane. They keep the order
    // of paletteTools, because neither toolbar is reordered below.
    for (const ToolPane pane : {ToolPane::Objects, ToolPane::Professional})
        for (const ToolRow *row : paletteTools(pane))
            addCommand(owner,
                       {nullptr, nullptr, nullptr,
                        pane == ToolPane::Objects ? Toolbar::ToolBoxObjects : Toolbar::ProfessionalTools,
                        row->key, row->tooltip, Checkable},
                       actions_, toolbars_);
    // Runs last so that buttons from every source are already present. operator[] creates an empty
    // list if a toolbar had no buttons, and the reorder then leaves it empty.
    putInOrder(toolbars_[QLatin1String(Toolbar::MenuOptions)], MenuOptionsOrder);
    putInOrder(toolbars_[QLatin1String(Toolbar::Properties)], PropertiesOrder);
}

// Returns nullptr for a name that was never registered.
QAction *ActionRegistry::action(const QString &name) const
{
    const auto found = actions_.find(name);
    return found == actions_.end() ? nullptr : found->second;
}

// Searches the toolbar's list in order; the first pair with a matching key wins, and nullptr means
// an unknown toolbar or key.
QAction *ActionRegistry::button(const QString &toolbar, const QString &key) const
{
    const auto found = toolbars_.find(toolbar);
    if (found == toolbars_.end())
        return nullptr;
    for (const auto &button : found->second)
        if (button.first == key)
            return button.second;
    return nullptr;
}

// Returns the toolbar's actions in their current order, or an empty list for an unknown toolbar.
QList<QAction *> ActionRegistry::buttons(const QString &toolbar) const
{
    QList<QAction *> list;
    if (const auto found = toolbars_.find(toolbar); found != toolbars_.end())
        for (const auto &button : found->second)
            list.append(button.second);
    return list;
}

// Returns the keys in the same order as buttons(), so index i of each list refers to the same
// button.
QList<QString> ActionRegistry::keys(const QString &toolbar) const
{
    QList<QString> list;
    if (const auto found = toolbars_.find(toolbar); found != toolbars_.end())
        for (const auto &button : found->second)
            list.append(button.first);
    return list;
}

// Names come out sorted by QString's ordering, since actions_ is a std::map; the "toolbar/key"
// names of stand-alone buttons are among them.
QList<QString> ActionRegistry::names() const
{
    QList<QString> list;
    for (const auto &entry : actions_)
        list.append(entry.first);
    return list;
}

// Names that are not registered are skipped. Each of the three optional states is applied only
// when set, in the order enabled, checked, visible. A checked state on a non-checkable action has
// no effect in Qt.
void ActionRegistry::apply(const modToolbarMenuEnableControl::CommandStates &states) const
{
    for (const auto &[name, state] : states) {
        QAction *target = action(name);
        if (!target)
            continue;
        if (state.enabled)
            target->setEnabled(*state.enabled);
        if (state.checked)
            target->setChecked(*state.checked);
        if (state.visible)
            target->setVisible(*state.visible);
    }
}

} // namespace vlm
