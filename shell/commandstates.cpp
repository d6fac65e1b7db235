/*
 * Works out from a CommandContext which commands are enabled, checked or shown, as a CommandStates
 * map keyed by action names and by palette button names. commandStates picks one of two builders
 * according to whether a window is open. noDocumentStates switches almost everything off.
 * documentStates switches on the window's commands and then applies the rules of the selection,
 * the tool, the mode, the layers, the zoom and the clipboard. A name that no step touches gets no
 * entry, and a later call for a name overwrites that field, so the order of the steps decides the
 * result.
 */
#include "shell/commandstates.h"

#include "editor/tooltable.h"
#include "shell/actionregistry.h"

#include <initializer_list>

namespace modToolbarMenuEnableControl {
namespace {

using vlm::buttonName;
namespace Toolbar = vlm::Toolbar;

// The palette buttons that choose no tool; the tools' buttons are the
// tool table's.
struct PaletteButton {
    const char *toolbar;
    const char *key;
};

// The names of these buttons are built in the registry's toolbar/KEY form by palette(), just like
// the names of the tools' buttons.
const PaletteButton OtherPaletteButtons[] = {
    {Toolbar::ToolMode, "PAINT MODE"},
    {Toolbar::ToolMode, "OBJECT MODE"},
    {Toolbar::ToolBoxProperties, "GRADIENT"},
    {Toolbar::ToolBoxProperties, "FILL STYLE"},
    {Toolbar::ToolBoxProperties, "BORDER STYLE"},
    {Toolbar::ToolBoxProperties, "BORDER WIDTH"},
    {Toolbar::ToolBoxProperties, "LINE STYLE"},
    {Toolbar::ToolBoxProperties, "LINE WIDTH"},
    {Toolbar::ToolBoxProperties, "BRUSH SIZE"},
    {Toolbar::ToolBoxProperties, "ERASER SIZE"},
};

// These two arrays are only ever switched as a whole here. AlignToObject needs at least two
// selected objects, while AlignToDocument needs just one.
const char *const AlignToObject[] = {"ObjectsAlignObjLeft", "ObjectsAlignObjCentre", "ObjectsAlignObjRight",
                                     "ObjectsAlignObjTop",  "ObjectsAlignObjMiddle", "ObjectsAlignObjBottom"};
const char *const AlignToDocument[] = {"ObjectsAlignDocLeft",   "ObjectsAlignDocCentre",
                                       "ObjectsAlignDocRight",  "ObjectsAlignDocTop",
                                       "ObjectsAlignDocMiddle", "ObjectsAlignDocBottom"};

// Envelope-only entries: documentStates enables them exactly when the document type is Envelope,
// and noDocumentStates turns them off.
const char *const NotesAndStamps[] = {"SpecialNotesAirMail",
                                      "SpecialNotesCertifiedMail",
                                      "SpecialNotesConfidential",
                                      "SpecialNotesDoNotBend",
                                      "SpecialNotesExpressMail",
                                      "SpeicalNotesComputerDisk",
                                      "StampImage_1",
                                      "StampImage_2",
                                      "StampImage_3",
                                      "StampImage_4"};

// These are widgets, not actions. Their states still go into the same map by name, and apply
// leaves names without an action to their widgets.
const char *const ColorBoxes[] = {"picForegroundColor", "picBackgroundColor", "picColorPicker", "imgSwap"};
const char *const DimensionBoxes[] = {"txtLeftPos", "txtTopPos", "txtWidth", "txtHeight"};

// The commands that only a document makes sense of, on with a window.
const char *const DocumentCommands[] = {"FileAcquire",
                                        "FileClose",
                                        "FileSave",
                                        "FileSaveAs",
                                        "mnuExport",
                                        "DocumentsDocumentSettings",
                                        "PrintPageSettings",
                                        "PrintPreview",
                                        "PrintPrinterSettings",
                                        "PrintBulkPrintOptions",
                                        "mnuDatabaseSettings",
                                        "LayersAddPaintLayer",
                                        "LayersAddLayer",
                                        "LayersRenameLayer",
                                        "LayerPreview",
                                        "LayerWindow",
                                        "GridPropertiesWindow",
                                        "RulerPropertiesWindow",
                                        "EditDrawMode",
                                        "WindowCascade",
                                        "WindowTHorizontal",
                                        "WindowTVertical"};

// The document commands that stay on while some document is still open.
const char *const OpenDocumentCommands[] = {"FileAcquire",
                                            "FileClose",
                                            "FileSave",
                                            "FileSaveAs",
                                            "mnuShowGrid",
                                            "mnuDatabaseSettings",
                                            "DocumentsDocumentSettings",
                                            "PrintPageSettings",
                                            "PrintPreview",
                                            "PrintPrinterSettings",
                                            "PrintBulkPrintOptions",
                                            "WindowCascade",
                                            "WindowTHorizontal",
                                            "WindowTVertical"};

// The edit, view and layer commands off without a window.
const char *const EditingCommands[] = {"EditCopy",
                                       "EditCut",
                                       "EditPaste",
                                       "EditUndo",
                                       "EditRedo",
                                       "EditSB",
                                       "EditBF",
                                       "EditProperties",
                                       "EditDelete",
                                       "EditSelectAll",
                                       "EditUnSelectAll",
                                       "EditClearAll",
                                       "EditStretchBoth",
                                       "EditStretchHeight",
                                       "EditStretchWidth",
                                       "EditMoveOneDown",
                                       "EditMoveOneUp",
                                       "mnuZoomIn",
                                       "mnuZoomOut",
                                       "GridPropertiesWindow",
                                       "RulerPropertiesWindow",
                                       "LayerWindow",
                                       "EditDrawMode",
                                       "mnuExport",
                                       "LayerBF",
                                       "LayerSB",
                                       "LayerMoveOneDown",
                                       "LayerMoveOneUp",
                                       "LayersAddPaintLayer",
                                       "LayersAddLayer",
                                       "LayersDeleteLayer",
                                       "LayersRenameLayer",
                                       "LayerNext",
                                       "LayerPrevious",
                                       "LayerPreview",
                                       "mnuHighlightActiveLayer"};

// Collects states by name. The map's operator[] creates an entry on first use, so enable, check
// and show each set one field of that entry and leave its other fields as they are.
class States {
public:
    void enable(const QString &name, bool on) { states_[name].enabled = on; }
    // The array overload takes the size N from the array type, so a named list such as
    // DocumentCommands can be passed without a count. The initializer_list overload serves lists
    // written in place.
    template <size_t N> void enable(const char *const (&names)[N], bool on)
    {
        for (const char *name : names)
            enable(QString::fromLatin1(name), on);
    }
    void enable(std::initializer_list<const char *> names, bool on)
    {
        for (const char *name : names)
            enable(QString::fromLatin1(name), on);
    }
    void check(const QString &name, bool on) { states_[name].checked = on; }
    void show(const QString &name, bool on) { states_[name].visible = on; }
    // Moves the map out, which leaves this object's map valid but unspecified, so each States is
    // taken once at the end of a build.
    CommandStates take() { return std::move(states_); }

private:
    CommandStates states_;
};

// Gives a palette button's name in the registry's toolbar/KEY form, for example
// tlbToolBoxProperties/GRADIENT.
QString palette(const char *toolbar, const char *key)
{
    return buttonName(QLatin1String(toolbar), QLatin1String(key));
}

// The palette of a tool's button.
const char *toolbarOf(const vlm::ToolRow &row)
{
    // A tool of the Professional pane sits on tlbProfessionalTools; every other tool sits on
    // tlbToolBoxObjects.
    return row.pane == vlm::ToolPane::Professional ? Toolbar::ProfessionalTools : Toolbar::ToolBoxObjects;
}

QString toolButton(const vlm::ToolRow &row)
{
    return palette(toolbarOf(row), row.key);
}

// The database field and database picture tools: with a database that has
// tables, on exactly when asked and the current layer holds objects.
void databaseTools(States &states, const CommandContext &context, bool enable)
{
    // All four conditions must hold. For example, with a window and a database that has tables but
    // in paint mode, documentStates passes enable as false, so both the buttons and the menu
    // entries go off. The same value is written to the button and to the entry.
    const bool on = context.window && context.databaseWithTables && enable && context.objectLayer;
    for (const vlm::ToolRow &row : vlm::toolTable())
        if (row.needsDatabase) {
            states.enable(toolButton(row), on);
            states.enable(QLatin1String(row.action), on);
        }
}

// The six style buttons for the kind, or all off.
void styleButtons(States &states, std::optional<vlm::StyleButtons> kind)
{
    using vlm::StyleButtons;
    // kind is an optional. Comparing an empty optional with an enum value is false, so
    // std::nullopt leaves all three flags false and all six buttons off, while All turns every one
    // of them on.
    const bool shape = kind == StyleButtons::Shape || kind == StyleButtons::All;
    const bool line = kind == StyleButtons::Line || kind == StyleButtons::All;
    const bool gradient = kind == StyleButtons::Gradient || kind == StyleButtons::All;
    for (const char *key : {"FILL STYLE", "BORDER WIDTH", "BORDER STYLE"})
        states.enable(palette(Toolbar::ToolBoxProperties, key), shape);
    for (const char *key : {"LINE WIDTH", "LINE STYLE"})
        states.enable(palette(Toolbar::ToolBoxProperties, key), line);
    states.enable(palette(Toolbar::ToolBoxProperties, "GRADIENT"), gradient);
}

// Used when no window is open. Each state here is written as off; nothing is switched on.
void noDocumentStates(States &states, const CommandContext &context)
{
    states.enable(QStringLiteral("cboZooming"), false);
    for (const PaletteButton &button : OtherPaletteButtons)
        states.enable(palette(button.toolbar, button.key), false);
    // Every tool that has a button or a menu entry goes off, including the database tools,
    // whatever the rest of the context holds.
    for (const vlm::ToolRow &row : vlm::toolTable()) {
        if (row.key)
            states.enable(toolButton(row), false);
        if (row.action)
            states.enable(QLatin1String(row.action), false);
    }
    states.enable(ColorBoxes, false);
    states.enable(palette(Toolbar::ShapeTypes, "SHAPE TYPE"), false);
    // The command toolbar from Save on and the whole properties toolbar:
    // their buttons are the actions of these entries.
    states.enable({"FileSave",
                   "EditCut",
                   "EditCopy",
                   "EditPaste",
                   "EditUndo",
                   "EditRedo",
                   "PrintPageSettings",
                   "PrintBulkPrintOptions",
                   "PrintPrinterSettings",
                   "PrintPreview",
                   "LayerWindow",
                   "LayerPreview",
                   "DocumentsDocumentSettings",
                   "mnuDatabaseSettings",
                   "RulerPropertiesWindow",
                   "GridPropertiesWindow",
                   "EditSB",
                   "EditBF",
                   "EditDelete",
                   "mnuShowGrid",
                   "mnuHighlightActiveLayer",
                   "EditStretchWidth",
                   "EditStretchHeight",
                   "EditStretchBoth"},
                  false);
    states.enable(AlignToObject, false);
    states.enable(AlignToDocument, false);
    states.enable(palette(Toolbar::Properties, "RULERS"), false);
    states.enable(EditingCommands, false);
    // Only with zero open documents are the OpenDocumentCommands and the database tools switched
    // off here. While some document is still open, the names of that list that are not set
    // elsewhere in this function get no entry, so their actions are not written.
    if (context.openDocuments == 0) {
        states.enable(OpenDocumentCommands, false);
        databaseTools(states, context, false);
    }
    states.enable(DimensionBoxes, false);
    states.enable(NotesAndStamps, false);
    states.enable({"ObjectsAlign", "EditStretch", "mnuSpecialNotes", "mnuStamp"}, false);
}

// Used when a window is open. The steps first switch on what every window offers, then the mode
// and tool palettes, and then the rules that depend on the present selection and layers.
void documentStates(States &states, const CommandContext &context)
{
    const bool paint = context.paintMode;
    const int32_t s = context.selected;
    // area is true when an area-selection band of positive size is shown. It counts as a selection
    // for Cut, Copy and Delete even when no object is selected.
    const bool area = checkForFreehandCutCopyDel(context);

    // Switched on with the window.
    states.enable(QStringLiteral("cboZooming"), true);
    states.enable(ColorBoxes, true);
    states.enable(DocumentCommands, true);
    states.enable(palette(Toolbar::Properties, "RULERS"), true);
    states.enable({"mnuShowGrid"}, true);
    states.check(QStringLiteral("mnuShowGrid"), context.gridShown);
    states.check(QStringLiteral("mnuHighlightActiveLayer"), context.highlightActiveLayer);
    states.check(palette(Toolbar::Properties, "RULERS"), context.rulersShown);
    states.enable(NotesAndStamps, context.documentType == DocumentType::Envelope);
    // The submenus whose entries the window may switch on.
    states.enable({"ObjectsAlign", "EditStretch"}, true);
    states.enable({"mnuSpecialNotes", "mnuStamp"}, context.documentType == DocumentType::Envelope);

    // The palettes in the window's mode, the current tool's button pressed.
    states.enable(palette(Toolbar::ToolMode, "PAINT MODE"), true);
    states.enable(palette(Toolbar::ToolMode, "OBJECT MODE"), true);
    states.check(palette(Toolbar::ToolMode, "PAINT MODE"), paint);
    states.check(palette(Toolbar::ToolMode, "OBJECT MODE"), !paint);
    // Each tool's button and menu entry in the modes that offer it; the two
    // selection tools' entries while their button shows; the database
    // tools by their own rule below.
    const uint8_t mode = paint ? vlm::InPaintMode : vlm::InObjectMode;
    for (const vlm::ToolRow &row : vlm::toolTable()) {
        if (row.needsDatabase)
            continue;
        // offeredIn is tested as a bit mask against the flag of the current mode.
        const bool offered = row.offeredIn & mode;
        bool shown = true;
        // A tool that shares its place with the selection tools is shown only while
        // objectSelectionShown matches its place. Its button stays enabled whenever it is offered,
        // even while hidden, but its menu entry needs both.
        if (row.place != vlm::ToolPlace::Own)
            shown = context.objectSelectionShown == (row.place == vlm::ToolPlace::WithObjectSelection);
        if (row.key) {
            states.enable(toolButton(row), offered);
            if (row.place != vlm::ToolPlace::Own)
                states.show(toolButton(row), shown);
        }
        if (row.action)
            states.enable(QLatin1String(row.action), offered && shown);
    }
    // This second pass checks every row that has a button, including the database tools that the
    // first pass skipped. Each button whose number equals context.tool is pressed and every other
    // button is released.
    for (const vlm::ToolRow &row : vlm::toolTable())
        if (row.key)
            states.check(toolButton(row), row.number == context.tool);
    states.enable(palette(Toolbar::ToolBoxProperties, "BRUSH SIZE"), true);
    states.enable(palette(Toolbar::ToolBoxProperties, "ERASER SIZE"), true);
    states.enable(palette(Toolbar::ShapeTypes, "SHAPE TYPE"), true);

    // The database tools can be on only in object mode, and then only under databaseTools' other
    // conditions.
    databaseTools(states, context, !paint);

    // The rules of the present state.
    states.enable({"EditCut", "EditCopy", "EditDelete"}, s > 0 || area);
    // In paint mode Select All and Clear All stay on even when the layer has no objects.
    states.enable({"EditSelectAll", "EditClearAll"}, context.objects > 0 || paint);
    states.enable({"EditUnSelectAll"}, s > 0);
    states.enable({"EditSB", "EditMoveOneDown"}, checkForSendToBack(context));
    states.enable({"EditBF", "EditMoveOneUp"}, checkForBringToFront(context));
    states.enable({"EditProperties"}, s == 1 && !paint);
    states.enable({"EditStretchWidth", "EditStretchHeight", "EditStretchBoth"}, checkForStretch(context));
    states.enable(AlignToDocument, s > 0 && !paint);
    states.enable(AlignToObject, s > 1 && !paint);
    states.enable({"EditPaste"}, context.clipboardObjects > 0);
    states.enable({"EditUndo"}, checkForUnDo(context));
    states.enable({"EditRedo"}, checkForReDo(context));
    states.enable({"LayersDeleteLayer", "LayerPrevious", "LayerNext", "mnuHighlightActiveLayer"},
                  context.layers > 1);
    // For layerIndex, 1 is the position from which Bring Forward is refused, and layers is the one
    // from which Send Back is refused. With 3 layers and layerIndex 3, LayerSB and
    // LayerMoveOneDown go off while LayerBF and LayerMoveOneUp stay on.
    states.enable({"LayerSB", "LayerMoveOneDown"}, context.layerIndex != context.layers);
    states.enable({"LayerBF", "LayerMoveOneUp"}, context.layerIndex != 1);
    // Zoom In and Out step from the selected entry to the next or previous.
    states.enable({"mnuZoomIn"}, context.zoomIndex < context.zoomLevels - 1);
    states.enable({"mnuZoomOut"}, context.zoomIndex > 0);

    // The style buttons follow the current tool's kind only while nothing is selected; with any
    // selection all six go off.
    styleButtons(states, s == 0 ? std::optional(context.styleButtons) : std::nullopt);

    // The dimension boxes of the one selected object.
    const bool one = context.activeObject && s == 1;
    states.enable({"txtLeftPos", "txtTopPos"}, one);
    states.enable({"txtWidth", "txtHeight"}, one && context.activeResizable);
}

} // namespace

CommandStates commandStates(const CommandContext &context)
{
    States states;
    // The hint pane's check is written before either builder runs, whether or not a window is
    // open.
    states.check(QStringLiteral("mnuShowHintWindow"), context.hintPaneShown);
    if (context.window)
        documentStates(states, context);
    else
        noDocumentStates(states, context);
    return states.take();
}

// Only these six names get an entry, so applying the result turns them off and leaves every other
// command's state as it was.
CommandStates selectionCommandsOff()
{
    States states;
    states.enable(
        {"EditSB", "EditBF", "EditDelete", "ObjectsAlignObjLeft", "ObjectsAlignObjCentre", "EditProperties"},
        false);
    return states.take();
}

// Each checkFor function requires a window first, so with no window it is false whatever the
// counters hold.
bool checkForUnDo(const CommandContext &context)
{
    return context.window && context.undoSteps > 0;
}

bool checkForReDo(const CommandContext &context)
{
    return context.window && context.redoSteps > 0;
}

bool checkForStretch(const CommandContext &context)
{
    // Stretching needs exactly one selected object that is resizable; with two selected objects it
    // is off.
    return context.window && context.selected == 1 && context.selectedResizable;
}

bool checkForBringToFront(const CommandContext &context)
{
    // Bring to Front needs exactly one selected object that is not already at the front. With two
    // selected it is off, even when neither of them is at the front.
    return context.window && context.selected == 1 && !context.activeAtFront;
}

bool checkForSendToBack(const CommandContext &context)
{
    return context.window && context.selected == 1 && !context.activeAtBack;
}

bool checkForFreehandCutCopyDel(const CommandContext &context)
{
    // True only for the area selection tool while its band is shown and both its height and its
    // width are positive; a band with a zero side gives false.
    return context.window && context.tool == ToolNumber::AreaSelection && context.bandShown
           && context.bandHeight > 0 && context.bandWidth > 0;
}

vlm::StyleButtons styleButtonsForKey(const QString &key)
{
    // A key that the tool table does not know gives All, so every style button is offered for it.
    const vlm::ToolRow *row = vlm::toolOfKey(key);
    return row ? row->styleButtons : vlm::StyleButtons::All;
}

} // namespace modToolbarMenuEnableControl
