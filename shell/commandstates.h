#pragma once
// The command-state rules of the main window: from what the active
// document window, its document, the palettes and the main window hold,
// which commands are enabled, checked (pressed) and visible. The rules are
// one function of a context value, so that they keep no state and read no
// widget; the main window gathers the context, runs the side effects that
// go with the states (the paint buffer, the mode, the floating windows) and
// writes the states onto its actions and controls.
//
// With an active document window the states are those that its activation
// leaves (every document command switched on, the mode of its current
// layer entered, then the rules of the present state); without one, the
// no-document state.

#include "document/documenttype.h"
#include "editor/toolpalette.h"

#include <QString>

#include <cstdint>
#include <map>
#include <optional>

namespace modToolbarMenuEnableControl {

struct CommandContext {
    // An active document window; without one only openDocuments and
    // hintPaneShown count.
    bool window = false;
    int openDocuments = 0;

    int32_t selected = 0;   // S: selected objects of the current layer
    int32_t objects = 0;    // N: objects of the current layer
    int32_t layers = 0;     // L
    int32_t layerIndex = 0; // i: the current layer's position, 1 the top
    // The current layer is an object layer; a layer stack that cannot be
    // read counts as one.
    bool objectLayer = true;
    // The active object of the current layer, and where it stands.
    bool activeObject = false;
    bool activeAtFront = false;
    bool activeAtBack = false;
    bool activeResizable = false;
    // The one selected object (S = 1) can be resized.
    bool selectedResizable = false;

    // The palettes.
    int32_t tool = ToolNumber::ObjectSelection;
    bool paintMode = false; // P
    bool objectSelectionShown = true;
    vlm::StyleButtons styleButtons = vlm::StyleButtons::All;

    // The area band of the window: shown, and its size in canvas pixels.
    bool bandShown = false;
    int32_t bandWidth = 0;
    int32_t bandHeight = 0;

    int32_t undoSteps = 0;
    int32_t redoSteps = 0;
    int32_t clipboardObjects = 0;
    // The selected zoom entry (-1 for none) and the number of entries.
    int32_t zoomIndex = -1;
    int32_t zoomLevels = 0;
    // The document's data source is associated with a database that has
    // tables.
    bool databaseWithTables = false;
    DocumentType documentType = DocumentType::BusinessCard;

    bool gridShown = false;
    bool highlightActiveLayer = false;
    bool rulersShown = false;
    bool hintPaneShown = false;
};

// The state of one command or control; what is not given is left as it is.
struct CommandState {
    std::optional<bool> enabled;
    std::optional<bool> checked;
    std::optional<bool> visible;
};

// By name: a menu entry's control name ("EditCut"), a button of its own
// as "toolbar/KEY" (vlm::buttonName), or a control of the main window
// ("picForegroundColor", "cboZooming", "txtLeftPos").
using CommandStates = std::map<QString, CommandState>;

CommandStates commandStates(const CommandContext &context);

// The commands that act on a selection, off for a new window: the first
// five buttons of the properties toolbar, Send To Back, Bring To Front,
// Properties and Delete.
CommandStates selectionCommandsOff();

// The predicates of the rules; each is false without a window.
bool checkForUnDo(const CommandContext &context);
bool checkForReDo(const CommandContext &context);
bool checkForStretch(const CommandContext &context);
bool checkForBringToFront(const CommandContext &context);
bool checkForSendToBack(const CommandContext &context);
// The area-selection tool with a band of some width and height.
bool checkForFreehandCutCopyDel(const CommandContext &context);

// The style buttons that a palette button's key leaves enabled: "LINE" the
// line buttons, "RECTANGLE" and "ELLIPSE" the fill and border buttons,
// "GRADIENT" the gradient button, any other key all six.
vlm::StyleButtons styleButtonsForKey(const QString &key);

} // namespace modToolbarMenuEnableControl
