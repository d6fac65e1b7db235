#pragma once
// Every command of the main window as one QAction, named (objectName) by
// its menu entry's control name ("EditCut") or, for a toolbar button of
// its own, by its key ("LINE", "RULERS"). The menus, the two command
// toolbars and the palettes place these actions; a toolbar button that runs
// a menu entry's command is that entry's action ("CUT" of tlbMenuOptions is
// EditCut), so the entry and the button always agree. The tools' menu
// entries and palette buttons are made from the tool table
// (editor/tooltable.h).
//
// Each action carries its caption (with "&" before the access key), its
// shortcut and the tooltip of its button; the palette buttons are
// checkable and captioned with their tooltips. The command states are
// written onto the actions by name (apply).

#include "shell/commandstates.h"

#include <QList>
#include <QString>

#include <map>

class QAction;
class QWidget;

namespace vlm {

// The toolbars, by their control names.
namespace Toolbar {
inline constexpr char MenuOptions[] = "tlbMenuOptions";
inline constexpr char Properties[] = "tlbProperties";
inline constexpr char ToolMode[] = "tlbToolMode";
inline constexpr char ToolBoxObjects[] = "tlbToolBoxObjects";
inline constexpr char ProfessionalTools[] = "tlbProfessionalTools";
inline constexpr char ToolBoxProperties[] = "tlbToolBoxProperties";
inline constexpr char ShapeTypes[] = "tlbShapeTypes";
} // namespace Toolbar

class ActionRegistry {
public:
    // Makes every action, owned by the window and added to it, so that the
    // shortcuts work wherever the actions are placed.
    explicit ActionRegistry(QWidget &owner);
    ActionRegistry(const ActionRegistry &) = delete;
    ActionRegistry &operator=(const ActionRegistry &) = delete;

    // The action of a command by its name: a menu entry's control name, or
    // "toolbar/KEY" for a button of its own ("tlbToolBoxObjects/LINE");
    // nullptr for an unknown name.
    QAction *action(const QString &name) const;
    // The action of a toolbar's button by its key (the menu entry's action
    // when the button runs one); nullptr for an unknown key.
    QAction *button(const QString &toolbar, const QString &key) const;
    // A toolbar's buttons in their order.
    QList<QAction *> buttons(const QString &toolbar) const;
    // Their keys, in the same order.
    QList<QString> keys(const QString &toolbar) const;
    // Every name that action() knows.
    QList<QString> names() const;

    // Writes the states onto the actions of their names; states of names
    // that are no action are left to their widgets.
    void apply(const modToolbarMenuEnableControl::CommandStates &states) const;

private:
    std::map<QString, QAction *> actions_;
    std::map<QString, QList<std::pair<QString, QAction *>>> toolbars_;
};

// The name of a toolbar button that has an action of its own.
QString buttonName(const QString &toolbar, const QString &key);

} // namespace vlm
