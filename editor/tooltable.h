#pragma once
// The one table of the drawing tools: one row a tool with everything that
// the program wires to it (its number, its menu entry, its palette button,
// picture and hint, its canvas pointer, the band it draws, its creator, the
// style buttons it leaves on and the modes it works in). The palettes, the
// action registry, the menus and their pictures, the command states, the
// canvas dispatch, the pointers and the creators all read it; a new tool is
// a new row.

#include "editor/toolpalette.h"

#include <QCursor>
#include <QString>

#include <cstdint>
#include <span>
#include <vector>

namespace vlm {

class ToolCreators;

// The menu that offers a tool.
enum class ToolMenu { None, Tools, Insert };

// The palette that holds a tool's button.
enum class ToolPane { None, Objects, Professional };

// What the canvas draws between the press and the release: nothing, a box
// that follows the pointer, the same as an oval, the rubber line, or a box
// that stays at the pressed point (the object is placed there).
enum class ToolBand { None, Box, Oval, Line, Placed };

// What a tool without a band does with the canvas's gestures.
enum class ToolGesture { None, Selection, BucketFill, Zoom, Stroke, PickColor };

// Which of the two buttons of the object-selection place shows the tool
// (the two selection tools share one place in the palette).
enum class ToolPlace { Own, WithObjectSelection, WithAreaSelection };

// The modes, as flags.
enum ToolModes : uint8_t { InObjectMode = 1, InPaintMode = 2, InBothModes = 3 };

struct ToolRow {
    int32_t number;

    // The menu entry (its control name, caption, picture), the menu and its
    // group (a separator between groups; in a group the entries stand in
    // the table's order); nullptr for a tool without an entry.
    const char *action;
    const char *caption;
    const char *shortcut;
    const char *menuPicture;
    ToolMenu menu;
    int8_t menuGroup;

    // The palette button: key, tooltip, palette (its buttons stand in the
    // table's order), picture key, and the hint that a click shows; nullptr
    // for none.
    const char *key;
    const char *tooltip;
    ToolPane pane;
    ToolPlace place;
    const char *picture;
    const char *hint;

    // The canvas pointer: a named one, or the shape when name is nullptr.
    const char *pointerName;
    Qt::CursorShape pointerShape;
    // The canvas's gesture: the band, or what a tool without one does; the
    // right button too; the brush outline or the move pointer follows the
    // pointer.
    ToolBand band;
    ToolGesture gesture;
    bool takesRightButton;
    bool followsPointer;
    // A box of a pixel or less creates nothing.
    bool needsDrag;
    // Makes the object at the release (editor/objectcreators.h); nullptr
    // for a tool that makes none.
    void (ToolCreators::*creator)();

    // The style buttons that a click on its button leaves on.
    StyleButtons styleButtons;
    // The modes it stays current in when the mode changes, and the modes in
    // which its button and menu entry are on.
    uint8_t worksIn;
    uint8_t offeredIn;
    // Offered only with a database that has tables and on an object layer.
    bool needsDatabase;
};

// Every tool, in the order of the palettes' buttons (the numbers, which
// documents and settings store, stay as they are wherever a row stands).
std::span<const ToolRow> toolTable();
// The row of a number, a palette key or a menu entry; nullptr for none.
const ToolRow *toolRow(int32_t number);
const ToolRow *toolOfKey(const QString &key);
const ToolRow *toolOfAction(const QString &action);
// The tools of a palette in the table's order, of a menu group by group
// (each in the table's order).
std::vector<const ToolRow *> paletteTools(ToolPane pane);
std::vector<const ToolRow *> menuTools(ToolMenu menu);
// The canvas pointer of a tool; the arrow for a number of none.
QCursor toolPointer(int32_t number);

} // namespace vlm
