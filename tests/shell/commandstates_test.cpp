// The command-state rules as a function of their context: the states of a
// document in its present state, the palettes by mode and tool, and the
// no-document state.

#include "shell/actionregistry.h"
#include "shell/commandstates.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QWidget>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

namespace {

using modToolbarMenuEnableControl::CommandContext;
using modToolbarMenuEnableControl::CommandStates;
using modToolbarMenuEnableControl::commandStates;
using vlm::buttonName;
using vlm::StyleButtons;
namespace Toolbar = vlm::Toolbar;

// A window on a one-layer object document with three objects, nothing
// selected, the object-selection tool, the zoom list in its middle.
CommandContext documentContext()
{
    CommandContext c;
    c.window = true;
    c.openDocuments = 1;
    c.objects = 3;
    c.layers = 1;
    // Layers count from 1 at the top, so index 1 of 1 is both the top and the bottom layer.
    c.layerIndex = 1;
    // Entry 2 of entries 0 to 4 allows zooming both ways. The zoom cases move it to 0 and to 4.
    c.zoomIndex = 2;
    c.zoomLevels = 5;
    return c;
}

// The active object exists only with a selection, and selectedResizable holds only for exactly one
// object. For example, 2 selected gives activeObject true and selectedResizable false, which turns
// the stretch commands off.
CommandContext withSelection(CommandContext c, int selected)
{
    c.selected = selected;
    c.activeObject = selected > 0;
    c.activeResizable = true;
    c.selectedResizable = selected == 1;
    return c;
}

// A paint layer with no objects, the area-selection tool current and the object-selection button
// hidden.
CommandContext inPaintMode(CommandContext c)
{
    c.paintMode = true;
    c.objectLayer = false;
    c.objectSelectionShown = false;
    c.tool = ToolNumber::AreaSelection;
    c.objects = 0;
    return c;
}

// Fails the test when the command has no enabled state at all, apart from the state being false,
// so a missing entry cannot pass as off.
bool enabled(const CommandStates &states, const QString &name)
{
    const auto found = states.find(name);
    EXPECT_TRUE(found != states.end() && found->second.enabled)
        << name.toStdString() << " has no enabled state";
    return found != states.end() && found->second.enabled.value_or(false);
}

bool checked(const CommandStates &states, const QString &name)
{
    const auto found = states.find(name);
    EXPECT_TRUE(found != states.end() && found->second.checked)
        << name.toStdString() << " has no checked state";
    return found != states.end() && found->second.checked.value_or(false);
}

bool visible(const CommandStates &states, const QString &name)
{
    const auto found = states.find(name);
    EXPECT_TRUE(found != states.end() && found->second.visible)
        << name.toStdString() << " has no visible state";
    return found != states.end() && found->second.visible.value_or(false);
}

// The button's state name, built by buttonName from toolbar and key.
QString button(const char *toolbar, const char *key)
{
    return buttonName(QLatin1String(toolbar), QLatin1String(key));
}

const QStringList AlignToDocument = {"ObjectsAlignDocLeft", "ObjectsAlignDocCentre", "ObjectsAlignDocRight",
                                     "ObjectsAlignDocTop",  "ObjectsAlignDocMiddle", "ObjectsAlignDocBottom"};
const QStringList AlignToObject = {"ObjectsAlignObjLeft", "ObjectsAlignObjCentre", "ObjectsAlignObjRight",
                                   "ObjectsAlignObjTop",  "ObjectsAlignObjMiddle", "ObjectsAlignObjBottom"};
// The six style buttons of the properties palette. Each StyleButtons set turns on some of them.
const QStringList StyleSix = {"FILL STYLE", "BORDER WIDTH", "BORDER STYLE",
                              "LINE WIDTH", "LINE STYLE",   "GRADIENT"};

// Which commands a context switches on and off.
struct Case {
    const char *what;
    CommandContext context;
    // Commands that must be enabled; off lists commands that must be present and disabled.
    // Commands not listed are not checked for that context.
    QStringList on;
    QStringList off;
};

TEST(CommandStates, FollowTheDocumentsPresentState)
{
    CommandContext oneLayer = documentContext();
    CommandContext twoLayersTop = documentContext();
    twoLayersTop.layers = 2;
    CommandContext twoLayersBottom = twoLayersTop;
    twoLayersBottom.layerIndex = 2;
    CommandContext paintBand = inPaintMode(documentContext());
    // A band of 20 by 10 under the area tool enables cut, copy and delete. Height 0, or the brush
    // tool with the band shown, turns them off.
    paintBand.bandShown = true;
    paintBand.bandWidth = 20;
    paintBand.bandHeight = 10;
    CommandContext flatBand = paintBand;
    flatBand.bandHeight = 0;
    CommandContext bandOtherTool = paintBand;
    bandOtherTool.tool = ToolNumber::Brush;
    CommandContext atFront = withSelection(documentContext(), 1);
    atFront.activeAtFront = true;
    CommandContext atBack = withSelection(documentContext(), 1);
    atBack.activeAtBack = true;
    CommandContext textSelected = withSelection(documentContext(), 1);
    // A selected text that is resizable neither as the active object nor as the selection.
    textSelected.selectedResizable = false;
    textSelected.activeResizable = false;
    CommandContext clipboard = documentContext();
    clipboard.clipboardObjects = 1;
    CommandContext firstZoom = documentContext();
    firstZoom.zoomIndex = 0;
    CommandContext lastZoom = documentContext();
    lastZoom.zoomIndex = 4;
    CommandContext history = documentContext();
    history.undoSteps = 1;
    CommandContext future = documentContext();
    future.redoSteps = 2;
    CommandContext empty = documentContext();
    empty.objects = 0;

    // With two selected, alignment to objects joins alignment to the document, while properties,
    // stretching and front or back are off. At the front, send-to-back stays on; at the back,
    // bring-to-front.
    const Case cases[] = {
        {"one selected object", withSelection(documentContext(), 1),
         QStringList{"EditProperties", "EditCut", "EditCopy", "EditDelete", "EditUnSelectAll", "EditSB",
                     "EditBF", "EditStretchWidth", "txtLeftPos", "txtWidth"}
             + AlignToDocument,
         AlignToObject},
        {"two selected objects",
         withSelection(documentContext(), 2),
         QStringList{"EditCut"} + AlignToDocument + AlignToObject,
         {"EditProperties", "EditSB", "EditBF", "EditStretchBoth", "txtLeftPos", "txtHeight"}},
        {"nothing selected",
         documentContext(),
         {"EditSelectAll", "EditClearAll"},
         QStringList{"EditCut", "EditCopy", "EditDelete", "EditUnSelectAll", "EditProperties", "txtTopPos"}
             + AlignToDocument},
        {"an empty object layer", empty, {}, {"EditSelectAll", "EditClearAll"}},
        {"the active object at the front",
         atFront,
         {"EditSB", "EditMoveOneDown"},
         {"EditBF", "EditMoveOneUp"}},
        {"the active object at the back", atBack, {"EditBF", "EditMoveOneUp"}, {"EditSB", "EditMoveOneDown"}},
        {"a text that cannot be resized",
         textSelected,
         {"txtLeftPos", "txtTopPos"},
         {"EditStretchWidth", "EditStretchHeight", "EditStretchBoth", "txtWidth", "txtHeight"}},
        {"paint mode with an area band",
         paintBand,
         {"EditCut", "EditCopy", "EditDelete", "ObjectsFreehandTool", "ObjectsEraserTool",
          "ObjectsBucketFill", "EditSelectAll", "ObjectsAreaTool"},
         QStringList{"EditProperties", "ObjectsSelectionTool", "ObjectsText", "ObjectsBarcode"}
             + AlignToDocument + AlignToObject},
        {"a band without height", flatBand, {}, {"EditCut", "EditCopy", "EditDelete"}},
        {"a band under another tool", bandOtherTool, {}, {"EditCut", "EditCopy", "EditDelete"}},
        {"one layer",
         oneLayer,
         {},
         {"LayersDeleteLayer", "LayerPrevious", "LayerNext", "mnuHighlightActiveLayer", "LayerBF",
          "LayerSB"}},
        {"two layers, the top one current",
         twoLayersTop,
         {"LayersDeleteLayer", "LayerNext", "LayerPrevious", "mnuHighlightActiveLayer", "LayerSB",
          "LayerMoveOneDown"},
         {"LayerBF", "LayerMoveOneUp"}},
        {"two layers, the bottom one current",
         twoLayersBottom,
         {"LayerBF", "LayerMoveOneUp"},
         {"LayerSB", "LayerMoveOneDown"}},
        {"an empty clipboard", documentContext(), {}, {"EditPaste"}},
        {"an object on the clipboard", clipboard, {"EditPaste"}, {}},
        {"the first zoom entry", firstZoom, {"mnuZoomIn"}, {"mnuZoomOut"}},
        {"the last zoom entry", lastZoom, {"mnuZoomOut"}, {"mnuZoomIn"}},
        {"a step to undo", history, {"EditUndo"}, {"EditRedo"}},
        {"steps to redo", future, {"EditRedo"}, {"EditUndo"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets a fresh state map, so no case depends on the one before.
        const CommandStates states = commandStates(c.context);
        for (const QString &name : c.on)
            EXPECT_TRUE(enabled(states, name)) << name.toStdString();
        for (const QString &name : c.off)
            EXPECT_FALSE(enabled(states, name)) << name.toStdString();
    }
}

TEST(CommandStates, PalettesFollowTheModeAndPressTheCurrentToolsButton)
{
    struct Expected {
        const char *toolbar;
        const char *key;
        bool objectMode;
        bool paintMode;
    };
    // Which buttons are on in object mode and in paint mode. For example, LINE is on in both, TEXT
    // and BARCODE only in object mode, and BRUSH only in paint mode.
    const Expected buttons[] = {
        {Toolbar::ToolBoxObjects, "OBJECT SELECTION", true, false},
        {Toolbar::ToolBoxObjects, "AREA SELECTION", false, true},
        {Toolbar::ToolBoxObjects, "LINE", true, true},
        {Toolbar::ToolBoxObjects, "BRUSH", false, true},
        {Toolbar::ToolBoxObjects, "ERASER", false, true},
        {Toolbar::ToolBoxObjects, "FILL COLOR", false, true},
        {Toolbar::ToolBoxObjects, "TEXT", true, false},
        {Toolbar::ToolBoxObjects, "ZOOM", true, true},
        {Toolbar::ToolBoxObjects, "CLIP ART", true, true},
        {Toolbar::ProfessionalTools, "BARCODE", true, false},
        {Toolbar::ProfessionalTools, "AUTONUMBER", true, true},
        {Toolbar::ToolMode, "PAINT MODE", true, true},
        {Toolbar::ToolBoxProperties, "BRUSH SIZE", true, true},
    };
    const CommandStates object = commandStates(documentContext());
    const CommandStates paint = commandStates(inPaintMode(documentContext()));
    for (const Expected &b : buttons) {
        SCOPED_TRACE(b.key);
        EXPECT_EQ(enabled(object, button(b.toolbar, b.key)), b.objectMode);
        EXPECT_EQ(enabled(paint, button(b.toolbar, b.key)), b.paintMode);
    }
    // The two mode buttons are checked as a pair, each only in its own mode.
    EXPECT_TRUE(checked(object, button(Toolbar::ToolMode, "OBJECT MODE")));
    EXPECT_FALSE(checked(object, button(Toolbar::ToolMode, "PAINT MODE")));
    EXPECT_TRUE(checked(paint, button(Toolbar::ToolMode, "PAINT MODE")));
    // Each mode shows its own selection button. In paint mode the area-selection button is also
    // pressed as the current tool.
    EXPECT_TRUE(visible(object, button(Toolbar::ToolBoxObjects, "OBJECT SELECTION")));
    EXPECT_FALSE(visible(object, button(Toolbar::ToolBoxObjects, "AREA SELECTION")));
    EXPECT_FALSE(visible(paint, button(Toolbar::ToolBoxObjects, "OBJECT SELECTION")));
    EXPECT_TRUE(visible(paint, button(Toolbar::ToolBoxObjects, "AREA SELECTION")));
    EXPECT_TRUE(checked(paint, button(Toolbar::ToolBoxObjects, "AREA SELECTION")));

    // A lifted paint area brings the object-selection button back.
    CommandContext lifted = inPaintMode(documentContext());
    // With a lifted area, the object-selection button is shown, but neither the area tool nor the
    // selection-tool menu entry is enabled.
    lifted.objectSelectionShown = true;
    lifted.tool = ToolNumber::ObjectSelection;
    const CommandStates floating = commandStates(lifted);
    EXPECT_TRUE(visible(floating, button(Toolbar::ToolBoxObjects, "OBJECT SELECTION")));
    EXPECT_FALSE(enabled(floating, QStringLiteral("ObjectsAreaTool")));
    EXPECT_FALSE(enabled(floating, QStringLiteral("ObjectsSelectionTool")));

    // The barcode tool presses only its own button; the colour picker none.
    CommandContext barcode = documentContext();
    barcode.tool = ToolNumber::Barcode;
    CommandContext picker = documentContext();
    picker.tool = ToolNumber::ColorPicker;
    // Counting checked buttons over both tool palettes proves that no other button is pressed
    // alongside the barcode's.
    for (const auto &[context, pressed] : {std::pair{barcode, 1}, std::pair{picker, 0}}) {
        const CommandStates states = commandStates(context);
        int count = 0;
        for (const auto &[name, state] : states)
            if ((name.startsWith(QLatin1String(Toolbar::ToolBoxObjects))
                 || name.startsWith(QLatin1String(Toolbar::ProfessionalTools)))
                && state.checked.value_or(false))
                ++count;
        EXPECT_EQ(count, pressed);
    }
    EXPECT_TRUE(checked(commandStates(barcode), button(Toolbar::ProfessionalTools, "BARCODE")));

    // The shape-type button with every tool, in both modes.
    for (int32_t tool = 1; tool <= 18; ++tool) {
        CommandContext c = documentContext();
        c.tool = tool;
        EXPECT_TRUE(enabled(commandStates(c), button(Toolbar::ShapeTypes, "SHAPE TYPE"))) << tool;
        EXPECT_TRUE(enabled(commandStates(inPaintMode(c)), button(Toolbar::ShapeTypes, "SHAPE TYPE")))
            << tool;
    }
}

TEST(CommandStates, StyleButtonsFollowThePaletteAndGoOffWithASelection)
{
    // Line, shape and gradient each turn on only their own subset, and All turns on all six. Any
    // selection, one or two, turns all six off whatever the set.
    struct StyleCase {
        StyleButtons buttons;
        int selected;
        QStringList on;
    };
    const StyleCase cases[] = {
        {StyleButtons::Line, 0, {"LINE WIDTH", "LINE STYLE"}},
        {StyleButtons::Shape, 0, {"FILL STYLE", "BORDER WIDTH", "BORDER STYLE"}},
        {StyleButtons::Gradient, 0, {"GRADIENT"}},
        {StyleButtons::All, 0, StyleSix},
        {StyleButtons::Line, 1, {}},
        {StyleButtons::All, 2, {}},
    };
    for (const StyleCase &c : cases) {
        SCOPED_TRACE(c.selected);
        CommandContext context = withSelection(documentContext(), c.selected);
        context.styleButtons = c.buttons;
        const CommandStates states = commandStates(context);
        // All six are checked in each case, so a button outside the case's set must be off.
        for (const QString &key : StyleSix)
            EXPECT_EQ(enabled(states, buttonName(Toolbar::ToolBoxProperties, key)), c.on.contains(key))
                << key.toStdString();
        // The brush and eraser sizes stay on.
        EXPECT_TRUE(enabled(states, button(Toolbar::ToolBoxProperties, "BRUSH SIZE")));
        EXPECT_TRUE(enabled(states, button(Toolbar::ToolBoxProperties, "ERASER SIZE")));
    }
    using modToolbarMenuEnableControl::styleButtonsForKey;
    EXPECT_EQ(styleButtonsForKey("LINE"), StyleButtons::Line);
    EXPECT_EQ(styleButtonsForKey("RECTANGLE"), StyleButtons::Shape);
    EXPECT_EQ(styleButtonsForKey("ELLIPSE"), StyleButtons::Shape);
    EXPECT_EQ(styleButtonsForKey("GRADIENT"), StyleButtons::Gradient);
    // The set is chosen from the tool's key; ZOOM gets All, so all six stay on with it.
    EXPECT_EQ(styleButtonsForKey("ZOOM"), StyleButtons::All);
}

TEST(CommandStates, DatabaseToolsNeedADatabaseWithTablesAndAnObjectLayer)
{
    const QStringList tools = {"ObjectsAddDbFields", "ObjectsDBImageField",
                               button(Toolbar::ProfessionalTools, "DATABASE FIELD"),
                               button(Toolbar::ProfessionalTools, "DATABASE IMAGE")};
    struct DatabaseCase {
        bool tables;
        bool paint;
        bool on;
    };
    // No tables gives off; tables in object mode give on; tables in paint mode give off, as
    // inPaintMode clears objectLayer.
    for (const DatabaseCase &c : {DatabaseCase{false, false, false}, DatabaseCase{true, false, true},
                                  DatabaseCase{true, true, false}}) {
        CommandContext context = c.paint ? inPaintMode(documentContext()) : documentContext();
        context.databaseWithTables = c.tables;
        const CommandStates states = commandStates(context);
        for (const QString &tool : tools)
            EXPECT_EQ(enabled(states, tool), c.on) << tool.toStdString() << c.tables << c.paint;
    }
}

TEST(CommandStates, NotesAndStampsOnlyForAnEnvelope)
{
    const QStringList entries = {"SpecialNotesAirMail",
                                 "SpecialNotesCertifiedMail",
                                 "SpecialNotesConfidential",
                                 "SpecialNotesDoNotBend",
                                 "SpecialNotesExpressMail",
                                 "SpeicalNotesComputerDisk",
                                 "StampImage_1",
                                 "StampImage_2",
                                 "StampImage_3",
                                 "StampImage_4",
                                 "mnuSpecialNotes",
                                 "mnuStamp"};
    // Business card and label disable every listed entry; only the envelope enables them.
    for (DocumentType type : {DocumentType::BusinessCard, DocumentType::Envelope, DocumentType::Label}) {
        CommandContext context = documentContext();
        context.documentType = type;
        const CommandStates states = commandStates(context);
        for (const QString &entry : entries)
            EXPECT_EQ(enabled(states, entry), type == DocumentType::Envelope) << entry.toStdString();
    }
}

TEST(CommandStates, ChecksShowTheGridTheHighlightTheRulersAndTheHintPane)
{
    CommandContext context = documentContext();
    context.gridShown = true;
    context.rulersShown = true;
    context.hintPaneShown = true;
    CommandStates states = commandStates(context);
    EXPECT_TRUE(checked(states, "mnuShowGrid"));
    // The highlight flag was never set, so its entry is present but unchecked.
    EXPECT_FALSE(checked(states, "mnuHighlightActiveLayer"));
    EXPECT_TRUE(checked(states, button(Toolbar::Properties, "RULERS")));
    EXPECT_TRUE(checked(states, "mnuShowHintWindow"));

    // A default context resets every field, hintPaneShown included, so the entry reads unchecked.
    context = CommandContext{};
    states = commandStates(context);
    EXPECT_FALSE(checked(states, "mnuShowHintWindow"));
}

TEST(CommandStates, PredicatesAreFalseWithoutAWindow)
{
    CommandContext context = withSelection(documentContext(), 1);
    context.undoSteps = 1;
    context.redoSteps = 1;
    context.tool = ToolNumber::AreaSelection;
    context.bandShown = true;
    context.bandWidth = context.bandHeight = 4;
    using namespace modToolbarMenuEnableControl;
    // The predicates are called directly. Each one holds here, with one resizable selection, an
    // undo step, a redo step and a 4 by 4 band under the area tool. Each must turn false once
    // window alone is cleared.
    const std::function<bool(const CommandContext &)> predicates[] = {
        checkForUnDo,         checkForReDo,       checkForStretch,
        checkForBringToFront, checkForSendToBack, checkForFreehandCutCopyDel};
    for (const auto &predicate : predicates) {
        EXPECT_TRUE(predicate(context));
        CommandContext none = context;
        none.window = false;
        EXPECT_FALSE(predicate(none));
    }
}

TEST(CommandStates, WithoutADocumentTheDocumentCommandsAreOff)
{
    // A default context has no window and no open document.
    CommandContext none;
    const CommandStates states = commandStates(none);
    for (const char *name : {"FileSave", "FileClose", "EditUndo", "EditPaste", "LayerWindow", "mnuZoomIn",
                             "PrintPreview", "WindowCascade", "ObjectsLine", "ObjectsAlign", "cboZooming",
                             "picForegroundColor", "imgSwap", "txtLeftPos"})
        EXPECT_FALSE(enabled(states, QLatin1String(name))) << name;
    EXPECT_FALSE(enabled(states, button(Toolbar::ToolBoxObjects, "LINE")));
    EXPECT_FALSE(enabled(states, button(Toolbar::ShapeTypes, "SHAPE TYPE")));

    // While another document is still open, its window commands stay.
    none.openDocuments = 1;
    const CommandStates open = commandStates(none);
    // A count of 0 means no state is written for these commands at all. Document commands such as
    // EditCut are still written as off.
    EXPECT_EQ(open.count(QStringLiteral("WindowCascade")), 0u);
    EXPECT_EQ(open.count(QStringLiteral("FileClose")), 0u);
    EXPECT_FALSE(enabled(open, "EditCut"));
}

// The rules of a document's present state, one row a rule, in object and
// paint mode: each name is a menu entry's control name or "toolbar/KEY"
// for a button, and is checked on the registry's actions after the states
// are written onto them (controls that are no action on the states).
TEST(CommandStates, EveryRuleOfThePresentStateInObjectAndPaintMode)
{
    // Object mode: one selected object at the front (selection tool); two
    // selected; nothing on an empty single layer (line tool). Paint mode:
    // an area band and no selection (area tool); one object left selected
    // at the back while a lifted area floats (brush).
    CommandContext one = documentContext();
    one.selected = 1;
    one.activeObject = one.activeAtFront = one.activeResizable = one.selectedResizable = true;
    // Top of two layers: moving the layer down is possible, moving it up is not.
    one.layers = 2;
    // The first zoom entry: zoom in on, zoom out off.
    one.zoomIndex = 0;
    one.undoSteps = 1;
    one.databaseWithTables = true;
    CommandContext two = documentContext();
    two.selected = 2;
    two.activeObject = two.activeResizable = true;
    two.layers = 2;
    two.databaseWithTables = true;
    two.tool = ToolNumber::Barcode;
    CommandContext none = documentContext();
    none.objects = 0;
    // The last zoom entry turns zoom in off and zoom out on. Two objects on the clipboard enable
    // paste, and a redo step enables redo.
    none.zoomIndex = 4;
    none.clipboardObjects = 2;
    none.redoSteps = 1;
    none.tool = ToolNumber::Line;
    CommandContext band = inPaintMode(documentContext());
    band.bandShown = true;
    band.bandWidth = 20;
    band.bandHeight = 10;
    // The bottom of two layers: the layer can move up, not down.
    band.layers = band.layerIndex = 2;
    band.clipboardObjects = 1;
    band.redoSteps = 1;
    band.databaseWithTables = true;
    CommandContext left = inPaintMode(documentContext());
    left.objects = 2;
    left.selected = 1;
    left.activeObject = left.activeAtBack = left.activeResizable = left.selectedResizable = true;
    left.objectSelectionShown = true;
    left.tool = ToolNumber::Brush;
    // The middle of three layers, so the layer can move both ways.
    left.layers = 3;
    left.layerIndex = 2;
    left.undoSteps = 1;
    // The order here is the order of the columns in each rule's on array.
    const CommandContext contexts[] = {one, two, none, band, left};
    const char *const names[] = {"object, one selected", "object, two selected", "object, empty layer",
                                 "paint, area band", "paint, one left selected"};

    struct Rule {
        QStringList commands;
        bool on[5]; // one, two, none, band, left
    };
    auto props = [](const char *key) { return button(Toolbar::Properties, key); };
    auto pro = [](const char *key) { return button(Toolbar::ProfessionalTools, key); };
    auto cmd = [](const char *key) { return button(Toolbar::MenuOptions, key); };
    // Alignment rules cover both the menu entries and the properties buttons of the same command.
    QStringList alignDocument = AlignToDocument, alignObject = AlignToObject;
    for (const char *key : {"ALIGNDOCLEFT", "ALIGNDOCCENTRE", "ALIGNDOCRIGHT", "ALIGNDOCTOP",
                            "ALIGNDOCMIDDLE", "ALIGNDOCBOTTOM"})
        alignDocument << props(key);
    for (const char *key : {"ALIGNOBJLEFT", "ALIGNOBJCENTRE", "ALIGNOBJRIGHT", "ALIGNOBJTOP",
                            "ALIGNOBJMIDDLE", "ALIGNOBJBOTTOM"})
        alignObject << props(key);
    // Cut, copy, delete and select-all follow the band in paint mode, while unselect-all needs an
    // actual selection. Paste needs clipboard objects, and the database tools need tables and an
    // object layer.
    std::vector<Rule> rules = {
        {{"EditCut", "EditCopy", cmd("CUT"), cmd("COPY")}, {true, true, false, true, true}},
        {{"EditDelete", props("DELETE")}, {true, true, false, true, true}},
        {{"EditSelectAll", "EditClearAll"}, {true, true, false, true, true}},
        {{"EditUnSelectAll"}, {true, true, false, false, true}},
        {{"EditSB", "EditMoveOneDown", props("SB")}, {true, false, false, false, false}},
        {{"EditBF", "EditMoveOneUp", props("BF")}, {false, false, false, false, true}},
        {{"EditProperties"}, {true, false, false, false, false}},
        {{"EditStretchWidth", "EditStretchHeight", "EditStretchBoth", props("STRETCH TO WIDTH"),
          props("STRETCH TO HEIGHT"), props("STRETCH TO BOTH")},
         {true, false, false, false, true}},
        {alignDocument, {true, true, false, false, false}},
        {alignObject, {false, true, false, false, false}},
        {{"EditPaste", cmd("PASTE")}, {false, false, true, true, false}},
        {{"EditUndo", cmd("UNDO")}, {true, false, false, false, true}},
        {{"EditRedo", cmd("REDO")}, {false, false, true, true, false}},
        {{"LayersDeleteLayer"}, {true, true, false, true, true}},
        {{"LayerSB", "LayerMoveOneDown"}, {true, true, false, false, true}},
        {{"LayerBF", "LayerMoveOneUp"}, {false, false, false, true, true}},
        {{"LayerPrevious", "LayerNext", "mnuHighlightActiveLayer", props("HIGHLIGHT ACTIVE LAYER")},
         {true, true, false, true, true}},
        {{"ObjectsBucketFill", "ObjectsEraserTool", "ObjectsFreehandTool"},
         {false, false, false, true, true}},
        {{"ObjectsAreaTool"}, {false, false, false, true, false}},
        {{"ObjectsSelectionTool"}, {true, true, true, false, false}},
        {{"ObjectsBarcode", pro("BARCODE")}, {true, true, true, false, false}},
        {{"ObjectsAddDbFields", "ObjectsDBImageField", pro("DATABASE FIELD"), pro("DATABASE IMAGE")},
         {true, true, false, false, false}},
        {{"mnuZoomIn"}, {true, true, false, true, true}},
        {{"mnuZoomOut"}, {false, true, true, true, true}},
    };
    // What a window's activation switches on, in its order: the zoom list
    // and the palettes (whose tool and style buttons follow rules of their
    // own), then the colour boxes, the shape type, the menu entries, the
    // command buttons and the properties buttons. The Acquire entry, hidden
    // for good, is left out.
    const QStringList activation = {"cboZooming",
                                    button(Toolbar::ToolMode, "PAINT MODE"),
                                    button(Toolbar::ToolMode, "OBJECT MODE"),
                                    button(Toolbar::ToolBoxProperties, "BRUSH SIZE"),
                                    button(Toolbar::ToolBoxProperties, "ERASER SIZE"),
                                    pro("DATABASE FIELD"),
                                    pro("BARCODE"),
                                    pro("AUTONUMBER"),
                                    pro("DATABASE IMAGE"),
                                    "picForegroundColor",
                                    "picBackgroundColor",
                                    "picColorPicker",
                                    "imgSwap",
                                    button(Toolbar::ShapeTypes, "SHAPE TYPE"),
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
                                    "LayerBF",
                                    "LayerSB",
                                    "LayerMoveOneDown",
                                    "LayerMoveOneUp",
                                    "LayersAddPaintLayer",
                                    "LayersAddLayer",
                                    "LayersRenameLayer",
                                    "LayerNext",
                                    "LayerPrevious",
                                    "LayerPreview",
                                    "LayerWindow",
                                    "mnuZoomIn",
                                    "mnuZoomOut",
                                    "GridPropertiesWindow",
                                    "RulerPropertiesWindow",
                                    "EditDrawMode",
                                    "WindowCascade",
                                    "WindowTHorizontal",
                                    "WindowTVertical",
                                    "ObjectsDBImageField",
                                    "ObjectsAutoNumber",
                                    cmd("SAVE"),
                                    cmd("LAYERPREVIEW"),
                                    cmd("LAYERS"),
                                    cmd("DOCUMENTSETTINGS"),
                                    cmd("PAGESETUP"),
                                    cmd("BULKPRINTING"),
                                    cmd("PREVIEW"),
                                    cmd("PRINT"),
                                    cmd("DATABASE"),
                                    cmd("RULER PROPERTIES"),
                                    cmd("GRID PROPERTIES"),
                                    props("SHOWGRID"),
                                    props("RULERS"),
                                    props("HIGHLIGHT ACTIVE LAYER")};
    // Those that no rule above decides stay on in every state.
    Rule stayOn{{}, {true, true, true, true, true}};
    // Any activation name that no rule mentions joins stayOn, so, for example, FileSave must be on
    // in all five contexts.
    for (const QString &name : activation)
        if (std::none_of(rules.begin(), rules.end(),
                         [&](const Rule &rule) { return rule.commands.contains(name); }))
            stayOn.commands.append(name);
    rules.push_back(stayOn);

    // A registry whose every action starts in the given state, then takes
    // the states of the context.
    QWidget owner;
    // Builds a registry, forces every action's enabled flag to the given start value, then applies
    // the states.
    auto shown = [&owner](const CommandStates &states, bool before) {
        auto registry = std::make_unique<vlm::ActionRegistry>(owner);
        for (const QString &name : registry->names())
            registry->action(name)->setEnabled(before);
        registry->apply(states);
        return registry;
    };
    for (size_t i = 0; i < std::size(contexts); ++i) {
        SCOPED_TRACE(names[i]);
        const CommandStates states = commandStates(contexts[i]);
        // Two registries per context, one started all off and one all on.
        const auto fromOff = shown(states, false);
        const auto fromOn = shown(states, true);
        for (const Rule &rule : rules)
            for (const QString &name : rule.commands) {
                const QStringList parts = name.split(QLatin1Char('/'));
                // A command expected on is read where it started off, and one expected off where
                // it started on. A command the states leave alone therefore fails either way
                // instead of passing by its start value.
                const vlm::ActionRegistry &registry = rule.on[i] ? *fromOff : *fromOn;
                // Names of the form toolbar/KEY are looked up as buttons; all others as actions by
                // name.
                QAction *action =
                    parts.size() == 2 ? registry.button(parts[0], parts[1]) : registry.action(name);
                // Where the registry has no such action, the state map itself is checked instead.
                if (action)
                    EXPECT_EQ(action->isEnabled(), rule.on[i]) << name.toStdString();
                else
                    EXPECT_EQ(enabled(states, name), rule.on[i]) << name.toStdString();
            }
    }
}

} // namespace
