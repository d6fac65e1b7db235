/*
 * Supplies the program's own screen-reader interfaces for some Qt widgets, and the marks that opt
 * widgets into several of them. installAccessibleInterfaces registers programInterface as a
 * QAccessible factory. The factory builds the combo-box, list-view and tab-bar interfaces, and
 * builds the fraction-digit, display-only check box and value-label interfaces only for widgets
 * that carry the matching dynamic property. The mark functions set those properties and drop any
 * interface made earlier, so the next query reaches the factory. The list and tab-bar interfaces
 * register child interfaces for items and tabs, keep their ids, and delete them when they are
 * rebuilt or destroyed. An application-wide filter makes tab bars show their focus mark when the
 * keyboard or an opening window focuses them.
 */
#include "platform/accessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPersistentModelIndex>
#include <QPointer>
#include <QTabBar>
#include <QToolButton>

#include <algorithm>
#include <utility>
#include <vector>

namespace vlm {
namespace {

// The dynamic property names that the mark functions set and programInterface checks.
const char FractionDigitsProperty[] = "vlmFractionDigits";
const char DisplayOnlyProperty[] = "vlmDisplayOnly";
const char ValueNameProperty[] = "vlmValueName";

// A control whose value, and the text a reader reads, is the text it shows
// a screen reader (its choice, its digits): read but not changed through
// the interface unless a control says otherwise; no selection, the caret
// at the start, characters laid out in the control's font.
class ShownTextAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    ShownTextAccessible(QWidget *widget, QAccessible::Role role)
        : QAccessibleWidget(widget, role)
    {
    }

    QString text(QAccessible::Text t) const override
    {
        // The Value text is the shown text; every other kind, such as the name, stays
        // QAccessibleWidget's.
        return t == QAccessible::Value ? shownText() : QAccessibleWidget::text(t);
    }
    void *interface_cast(QAccessible::InterfaceType type) override
    {
        // Offers this object as the text interface; every other interface type goes to
        // QAccessibleWidget.
        return type == QAccessible::TextInterface ? static_cast<QAccessibleTextInterface *>(this)
                                                  : QAccessibleWidget::interface_cast(type);
    }
    // The base reports no selection and the caret at 0, and its setters ignore every write, so
    // readers can read the text but not change it.
    void selection(int, int *startOffset, int *endOffset) const override { *startOffset = *endOffset = 0; }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    QString text(int startOffset, int endOffset) const override
    {
        const QString shown = shownText();
        // Both offsets are clamped into the text: asking 3..99 of "Arial" gives "ial", and an end
        // before the start gives "".
        startOffset = std::clamp(startOffset, 0, int(shown.size()));
        endOffset = std::clamp(endOffset, startOffset, int(shown.size()));
        return shown.mid(startOffset, endOffset - startOffset);
    }
    int characterCount() const override { return int(shownText().size()); }
    QRect characterRect(int offset) const override
    {
        const QString shown = shownText();
        // An offset outside the text gets an empty rectangle.
        if (offset < 0 || offset >= shown.size())
            return {};
        const QFontMetrics metrics(widget()->font());
        // The box is measured in the widget's font from the widget's left edge. Its x is the
        // advance of the text before the character, its width the character's own advance, and its
        // height the widget's height. It is then mapped to screen coordinates.
        const QRect place(metrics.horizontalAdvance(shown.left(offset)), 0,
                          metrics.horizontalAdvance(shown.at(offset)), widget()->height());
        return QRect(widget()->mapToGlobal(place.topLeft()), place.size());
    }
    int offsetAtPoint(const QPoint &) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    // No attributes: the answered range is the offset itself, and it is empty.
    QString attributes(int offset, int *startOffset, int *endOffset) const override
    {
        *startOffset = *endOffset = offset;
        return {};
    }

protected:
    virtual QString shownText() const = 0;
};

// The name: the accessible name or the label (QAccessibleWidget's); the
// value, and the text a reader reads: the choice.
class ComboBoxAccessible final : public ShownTextAccessible {
public:
    explicit ComboBoxAccessible(QComboBox *box)
        : ShownTextAccessible(box, QAccessible::ComboBox)
    {
    }

    // The drop-down list, and the edit field of an editable box.
    int childCount() const override { return box()->isEditable() && box()->lineEdit() ? 2 : 1; }
    QAccessibleInterface *child(int index) const override
    {
        // Child 0 is the drop-down view's interface. Child 1 is the edit field, which only an
        // editable box with a line edit has; any other index gives null.
        if (index == 0)
            return QAccessible::queryAccessibleInterface(box()->view());
        if (index == 1 && box()->isEditable())
            return QAccessible::queryAccessibleInterface(box()->lineEdit());
        return nullptr;
    }
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        // Finds the child by comparing against child(i); queryAccessibleInterface answers the same
        // interface each time for one widget.
        for (int i = 0; i < childCount(); ++i)
            if (this->child(i) == child)
                return i;
        return -1;
    }
    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.expandable = true;
        // Expanded while the drop-down list is visible.
        state.expanded = box()->view()->isVisible();
        state.editable = box()->isEditable();
        return state;
    }

    QStringList actionNames() const override
    {
        // ShowMenu and Press come first, ahead of the base's actions; both open the popup.
        return QStringList{showMenuAction(), pressAction()} + QAccessibleWidget::actionNames();
    }
    void doAction(const QString &action) override
    {
        if (action == showMenuAction() || action == pressAction())
            box()->showPopup();
        else
            QAccessibleWidget::doAction(action);
    }

protected:
    QString shownText() const override
    {
        // An editable box reads its edit field's text, which is what was typed; otherwise it reads
        // the current item's text.
        return box()->isEditable() && box()->lineEdit() ? box()->lineEdit()->text() : box()->currentText();
    }

private:
    QComboBox *box() const { return static_cast<QComboBox *>(widget()); }
};

// The fraction part of a number box: its digits without the trailing zeros
// that fill it to twelve ("5" for "500000000000", "0" for "00"); the caret
// and the selection within those digits.
class FractionDigitsAccessible final : public ShownTextAccessible {
public:
    explicit FractionDigitsAccessible(QLineEdit *edit)
        : ShownTextAccessible(edit, QAccessible::EditableText)
    {
    }

    QAccessible::State state() const override
    {
        // Editable unless the edit is read-only; its text is always selectable and focusable for a
        // reader.
        QAccessible::State state = QAccessibleWidget::state();
        state.editable = !edit()->isReadOnly();
        state.selectableText = true;
        state.focusable = true;
        return state;
    }
    // The edit's selection offsets are clamped into the shown digits. With text "500000000000" and
    // shown text "5", a selection of 0..4 reads as 0..1.
    void selection(int, int *startOffset, int *endOffset) const override
    {
        *startOffset = shown(edit()->selectionStart());
        *endOffset = shown(edit()->selectionEnd());
    }
    int selectionCount() const override
    {
        // A selection that lies only among the hidden trailing zeros clamps to an empty range and
        // counts as none.
        return edit()->hasSelectedText() && shown(edit()->selectionStart()) < shown(edit()->selectionEnd())
                   ? 1
                   : 0;
    }
    // Adding a selection replaces the current one, since a line edit holds only one.
    void addSelection(int startOffset, int endOffset) override { setSelection(0, startOffset, endOffset); }
    void removeSelection(int) override { edit()->deselect(); }
    void setSelection(int, int startOffset, int endOffset) override
    {
        // The reader's offsets are clamped to the shown digits before they reach the edit, so a
        // selection set this way cannot reach into the hidden zeros.
        edit()->setSelection(shown(startOffset), shown(endOffset) - shown(startOffset));
    }
    int cursorPosition() const override { return shown(edit()->cursorPosition()); }
    void setCursorPosition(int position) override { edit()->setCursorPosition(shown(position)); }

protected:
    QString shownText() const override
    {
        QString digits = edit()->text();
        // Always keeps one digit: "00" reads "0", and "" stays "".
        while (digits.size() > 1 && digits.endsWith(QLatin1Char('0')))
            digits.chop(1);
        return digits;
    }

private:
    QLineEdit *edit() const { return static_cast<QLineEdit *>(widget()); }
    // An offset of the edit's text within the shown digits.
    int shown(int offset) const { return std::clamp(offset, 0, int(shownText().size())); }
};

// The combo box whose drop-down list the view is, if it is one.
const QComboBox *comboBoxOf(const QListView *view)
{
    // Walks up to the nearest combo-box ancestor. Only that box's own view counts; any other list
    // inside it gives null.
    for (const QObject *up = view->parent(); up; up = up->parent())
        if (const auto *box = qobject_cast<const QComboBox *>(up))
            return box->view() == view ? box : nullptr;
    return nullptr;
}

// A part of a widget that has no children of its own (an item, a tab),
// which its press makes the widget's current one.
class PartAccessible : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    explicit PartAccessible(QWidget *owner)
        : owner_(owner)
    {
    }

    QObject *object() const override { return nullptr; }
    // A part has no QObject of its own. Its window and parent are those of the owning widget, and
    // they become null once the owner is gone, through the QPointer.
    QWindow *window() const override { return owner_ ? owner_->window()->windowHandle() : nullptr; }
    QAccessibleInterface *parent() const override { return QAccessible::queryAccessibleInterface(owner_); }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    QAccessibleInterface *focusChild() const override { return nullptr; }
    void setText(QAccessible::Text, const QString &) override {}

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        // Only the action interface is offered; any other interface type is null.
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface *>(this)
                                                    : nullptr;
    }
    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString &action) override
    {
        // A press is ignored once the part is no longer valid, for example when its owner or its
        // row has gone.
        if (isValid() && action == pressAction())
            press();
    }
    QStringList keyBindingsForAction(const QString &) const override { return {}; }

protected:
    virtual void press() = 0;

    QPointer<QWidget> owner_;
};

// One item of a list view, found by its model index while the list keeps it.
class ListItemAccessible final : public PartAccessible {
public:
    ListItemAccessible(QListView *view, const QModelIndex &index)
        : PartAccessible(view)
        , view_(view)
        , index_(index)
    {
    }

    // A persistent index turns invalid when the model removes its row, so the item reports invalid
    // instead of pointing at another row.
    bool isValid() const override { return view_ && index_.isValid(); }
    QAccessible::Role role() const override { return QAccessible::ListItem; }

    QString text(QAccessible::Text t) const override
    {
        if (!isValid())
            return {};
        switch (t) {
        case QAccessible::Name: {
            // The name is the accessible-text role, else the display text. The description is the
            // accessible-description role, else the tooltip.
            const QString name = index_.data(Qt::AccessibleTextRole).toString();
            return name.isEmpty() ? index_.data(Qt::DisplayRole).toString() : name;
        }
        case QAccessible::Description: {
            const QString description = index_.data(Qt::AccessibleDescriptionRole).toString();
            return description.isEmpty() ? index_.data(Qt::ToolTipRole).toString() : description;
        }
        default: return {};
        }
    }

    QRect rect() const override
    {
        if (!isValid())
            return {};
        const QRect shown = view_->visualRect(index_);
        // visualRect is in viewport coordinates, so the viewport maps it to the screen.
        return QRect(view_->viewport()->mapToGlobal(shown.topLeft()), shown.size());
    }

    QAccessible::State state() const override
    {
        QAccessible::State state;
        if (!isValid()) {
            state.invalid = true;
            return state;
        }
        const Qt::ItemFlags flags = index_.flags();
        state.disabled = !(flags & Qt::ItemIsEnabled);
        // Invisible while the list is hidden or while the item is scrolled out of the viewport.
        state.invisible =
            !view_->isVisible() || !view_->viewport()->rect().intersects(view_->visualRect(index_));
        if (flags & Qt::ItemIsSelectable) {
            state.selectable = true;
            state.focusable = true;
            // Multi or extended selection follows the view's selection mode; a list in any other
            // mode reports neither.
            state.multiSelectable = view_->selectionMode() == QAbstractItemView::MultiSelection;
            state.extSelectable = view_->selectionMode() == QAbstractItemView::ExtendedSelection;
        }
        if (QItemSelectionModel *selection = view_->selectionModel()) {
            // In the list of a combo box, its choice is the selected item.
            const QComboBox *box = comboBoxOf(view_);
            state.selected = box ? index_.row() == box->currentIndex() : selection->isSelected(index_);
            // The focus is the list's only while the list has it.
            state.focused = view_->hasFocus() && selection->currentIndex() == index_;
        }
        if (flags & Qt::ItemIsUserCheckable) {
            state.checkable = true;
            // Only a fully checked item reads as checked; a partly checked one reads as unchecked.
            state.checked = index_.data(Qt::CheckStateRole).toInt() == Qt::Checked;
        }
        return state;
    }

    const QPersistentModelIndex &index() const { return index_; }

private:
    // A press goes through the view's setCurrentIndex, as a click on the row would.
    void press() override { view_->setCurrentIndex(index_); }

    QPointer<QListView> view_;
    QPersistentModelIndex index_;
};

class ListAccessible final : public QAccessibleWidget {
public:
    explicit ListAccessible(QListView *view)
        : QAccessibleWidget(view, QAccessible::List)
    {
    }
    ~ListAccessible() override
    {
        // Deletes every item interface this list registered, by the ids it kept.
        for (const auto &[item, id] : items_)
            QAccessible::deleteAccessibleInterface(id);
    }

    int childCount() const override
    {
        const QAbstractItemModel *model = view()->model();
        // Counts the rows under the view's root index; without a model there are no children.
        return model ? model->rowCount(view()->rootIndex()) : 0;
    }
    QAccessibleInterface *child(int row) const override
    {
        const QAbstractItemModel *model = view()->model();
        if (!model || row < 0 || row >= childCount())
            return nullptr;
        // Items come from the view's model column, under its root index.
        return item(model->index(row, view()->modelColumn(), view()->rootIndex()));
    }
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        // Searches only the items already made; an interface that is not among them gives −1.
        for (const auto &[item, id] : items_)
            if (item == child && item->index().isValid())
                return item->index().row();
        return -1;
    }
    QAccessibleInterface *childAt(int x, int y) const override
    {
        // childAt gets screen coordinates, which are mapped into the viewport before the lookup.
        const QModelIndex index = view()->indexAt(view()->viewport()->mapFromGlobal(QPoint(x, y)));
        return index.isValid() ? item(index) : nullptr;
    }
    QAccessibleInterface *focusChild() const override
    {
        const QModelIndex current = view()->currentIndex();
        // The current item is the focus child only while the view has focus.
        return view()->hasFocus() && current.isValid() ? item(current) : nullptr;
    }

private:
    QListView *view() const { return static_cast<QListView *>(widget()); }

    // The item's interface, made once for as long as the model keeps the
    // item; those of items gone are dropped.
    QAccessibleInterface *item(const QModelIndex &index) const
    {
        // Each lookup first drops the entries whose rows have left the model and deletes their
        // interfaces. A live match is returned, so one row keeps one interface across queries.
        for (auto it = items_.begin(); it != items_.end();) {
            if (!it->first->index().isValid()) {
                QAccessible::deleteAccessibleInterface(it->second);
                it = items_.erase(it);
            } else if (it->first->index() == index) {
                return it->first;
            } else {
                ++it;
            }
        }
        // A new item is registered; its id is kept so that the item can be deleted later.
        auto *made = new ListItemAccessible(view(), index);
        items_.emplace_back(made, QAccessible::registerAccessibleInterface(made));
        return made;
    }

    mutable std::vector<std::pair<ListItemAccessible *, QAccessible::Id>> items_;
};

// One tab of a tab bar, by its position.
class TabAccessible final : public PartAccessible {
public:
    TabAccessible(QTabBar *bar, int index)
        : PartAccessible(bar)
        , bar_(bar)
        , index_(index)
    {
    }

    // Valid while the bar exists and the position is below the tab count; a tab at a position that
    // no longer exists turns invalid.
    bool isValid() const override { return bar_ && index_ < bar_->count(); }
    QAccessible::Role role() const override { return QAccessible::PageTab; }

    QString text(QAccessible::Text t) const override
    {
        if (!isValid())
            return {};
        if (t == QAccessible::Name) {
            const QString name = bar_->accessibleTabName(index_);
            // The name is the bar's accessible tab name, else the caption without access-key
            // marks; the description is the tab's tooltip.
            return name.isEmpty() ? withoutAccessKey(bar_->tabText(index_)) : name;
        }
        return t == QAccessible::Description ? bar_->tabToolTip(index_) : QString();
    }

    QRect rect() const override
    {
        if (!isValid())
            return {};
        const QRect shown = bar_->tabRect(index_);
        // tabRect is in the bar's coordinates, so the bar maps it to the screen.
        return QRect(bar_->mapToGlobal(shown.topLeft()), shown.size());
    }

    QAccessible::State state() const override
    {
        QAccessible::State state;
        if (!isValid()) {
            state.invalid = true;
            return state;
        }
        state.selectable = true;
        state.focusable = true;
        // The selected tab is the current one; it is focused only while the bar itself has focus.
        state.selected = bar_->currentIndex() == index_;
        // The focus is the tab bar's only while the bar has it.
        state.focused = state.selected && bar_->hasFocus();
        state.disabled = !bar_->isTabEnabled(index_);
        // Invisible while the bar is hidden or while the tab itself is hidden.
        state.invisible = !bar_->isVisible() || !bar_->isTabVisible(index_);
        return state;
    }

private:
    // Pressing the tab shows its page.
    void press() override { bar_->setCurrentIndex(index_); }

    // "&Print" as "Print", "R&&D" as "R&D".
    static QString withoutAccessKey(const QString &caption)
    {
        QString text;
        for (qsizetype i = 0; i < caption.size(); ++i) {
            // An ampersand is skipped and the character after it is kept. For "R&&D", the first
            // "&" is skipped and the second appended, giving "R&D". A final "&" has nothing after
            // it and is kept.
            if (caption[i] == QLatin1Char('&') && i + 1 < caption.size())
                ++i;
            text += caption[i];
        }
        return text;
    }

    QPointer<QTabBar> bar_;
    int index_;
};

// A tab bar: its tabs, then its scroll buttons.
class TabBarAccessible final : public QAccessibleWidget {
public:
    explicit TabBarAccessible(QTabBar *bar)
        : QAccessibleWidget(bar, QAccessible::PageTabList)
    {
    }
    ~TabBarAccessible() override { dropTabs(); }

    // The bar's accessible name, else the current tab's.
    QString text(QAccessible::Text t) const override
    {
        const QString own = QAccessibleWidget::text(t);
        // Answers the bar's own text, except when the name is asked for, the bar's own name is
        // empty and there is a current tab; then it answers that tab's name. With no tabs, the
        // index is −1 and the empty own name stays.
        if (t != QAccessible::Name || !own.isEmpty() || bar()->currentIndex() < 0)
            return own;
        return tab(bar()->currentIndex())->text(t);
    }

    // The tabs come first, then the bar's direct QToolButton children, which are its scroll
    // buttons; child() subtracts the tab count to index them.
    int childCount() const override { return bar()->count() + int(scrollButtons().size()); }
    QAccessibleInterface *child(int index) const override
    {
        if (index < 0)
            return nullptr;
        if (index < bar()->count())
            return tab(index);
        const QList<QToolButton *> buttons = scrollButtons();
        index -= bar()->count();
        return index < buttons.size() ? QAccessible::queryAccessibleInterface(buttons.at(index)) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        for (int i = 0; i < childCount(); ++i)
            if (this->child(i) == child)
                return i;
        return -1;
    }
    QAccessibleInterface *focusChild() const override
    {
        // The current tab is the focus child only while the bar has focus and some tab is current.
        return bar()->hasFocus() && bar()->currentIndex() >= 0 ? tab(bar()->currentIndex()) : nullptr;
    }

private:
    QTabBar *bar() const { return static_cast<QTabBar *>(widget()); }
    QList<QToolButton *> scrollButtons() const
    {
        // Direct children only, so tool buttons placed deeper inside a tab are not counted.
        return bar()->findChildren<QToolButton *>(Qt::FindDirectChildrenOnly);
    }
    // The tabs' interfaces, made again when the number of tabs changed.
    QAccessibleInterface *tab(int index) const
    {
        // Rebuilds every tab interface when the count changes. Each interface stands for a
        // position, so after a move or rename at the same count it describes whichever tab now
        // stands there.
        if (int(tabs_.size()) != bar()->count()) {
            dropTabs();
            for (int i = 0; i < bar()->count(); ++i)
                tabs_.push_back(QAccessible::registerAccessibleInterface(new TabAccessible(bar(), i)));
        }
        // Answers the interface registered under that position's id.
        return QAccessible::accessibleInterface(tabs_.at(size_t(index)));
    }
    void dropTabs() const
    {
        // Deletes each registered tab interface by its id and forgets the ids.
        for (const QAccessible::Id id : tabs_)
            QAccessible::deleteAccessibleInterface(id);
        tabs_.clear();
    }

    mutable std::vector<QAccessible::Id> tabs_;
};

// A check box that only shows a setting: read-only, checked or not, with
// nothing that a reader could press or toggle.
class DisplayOnlyCheckAccessible final : public QAccessibleWidget {
public:
    explicit DisplayOnlyCheckAccessible(QCheckBox *box)
        : QAccessibleWidget(box, QAccessible::CheckBox)
    {
    }
    QString text(QAccessible::Text kind) const override
    {
        const auto *box = static_cast<const QCheckBox *>(object());
        // The name is the accessible name, else the caption with every "&" removed, so "&Show"
        // reads "Show".
        if (kind == QAccessible::Name)
            return box->accessibleName().isEmpty() ? QString(box->text()).remove(QLatin1Char('&'))
                                                   : box->accessibleName();
        return QAccessibleWidget::text(kind);
    }
    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.checkable = true;
        // Checked follows the box, but it reads as read-only and not focusable, matching the
        // NoFocus policy that markDisplayOnly sets.
        state.checked = static_cast<const QCheckBox *>(object())->isChecked();
        state.readOnly = true;
        state.focusable = false;
        return state;
    }
    // No actions, so a reader has nothing to press or toggle.
    QStringList actionNames() const override { return {}; }
};

// A label that shows a value: named by what it shows with the value it
// shows now ("Memory required: 1.8 MB"), its value that text.
class ValueLabelAccessible final : public QAccessibleWidget {
public:
    explicit ValueLabelAccessible(QLabel *label)
        : QAccessibleWidget(label, QAccessible::StaticText)
    {
    }
    QString text(QAccessible::Text kind) const override
    {
        const auto *label = static_cast<const QLabel *>(object());
        if (kind == QAccessible::Name)
            return label->property(ValueNameProperty).toString() + QStringLiteral(": ") + label->text();
        if (kind == QAccessible::Value)
            return label->text();
        return QAccessibleWidget::text(kind);
    }
};

// Drops an interface that was made for the widget before its mark, so that
// the next one asked for is the mark's.
template <typename Marked> void forgetUnmarked(QWidget &widget)
{
    // If no interface exists yet, this query makes one through the factory with the property
    // already set. That interface is the marked kind, so it stays.
    QAccessibleInterface *made = QAccessible::queryAccessibleInterface(&widget);
    // dynamic_cast tells whether the cached interface is already the marked kind; if not, it is
    // deleted by id so that the next query builds the marked one.
    if (made && !dynamic_cast<Marked *>(made))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
}

// A tab bar that gets the focus from the keyboard or as its window opens
// (the first focus stop of a tabbed dialog) shows its focus mark at once:
// the style draws focus marks only in a window that has seen a key move
// the focus.
class TabBarFocusMark final : public QObject {
protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Only a focus-in that did not come from the mouse goes on. The filter always answers
        // false, so every event still reaches its widget.
        if (event->type() != QEvent::FocusIn
            || static_cast<QFocusEvent *>(event)->reason() == Qt::MouseFocusReason)
            return false;
        // The attribute is set once per window; later focus events in that window skip the
        // repaint.
        if (auto *bar = qobject_cast<QTabBar *>(watched);
            bar && !bar->window()->testAttribute(Qt::WA_KeyboardFocusChange)) {
            bar->window()->setAttribute(Qt::WA_KeyboardFocusChange);
            // Repaints the bar so that its focus mark shows now rather than at the next key move.
            bar->update();
        }
        return false;
    }
};

QAccessibleInterface *programInterface(const QString &className, QObject *object)
{
    // For any class not handled here, the factory answers nullptr and Qt makes its own interface.
    if (className == QLatin1String("QComboBox"))
        if (auto *box = qobject_cast<QComboBox *>(object))
            return new ComboBoxAccessible(box);
    // Only marked widgets take the next three interfaces; unmarked line edits, check boxes and
    // labels keep Qt's.
    if (className == QLatin1String("QLineEdit") && object->property(FractionDigitsProperty).toBool())
        if (auto *edit = qobject_cast<QLineEdit *>(object))
            return new FractionDigitsAccessible(edit);
    if (className == QLatin1String("QCheckBox") && object->property(DisplayOnlyProperty).toBool())
        if (auto *box = qobject_cast<QCheckBox *>(object))
            return new DisplayOnlyCheckAccessible(box);
    // Any value counts as a mark, even an empty name, because the test is isValid.
    if (className == QLatin1String("QLabel") && object->property(ValueNameProperty).isValid())
        if (auto *label = qobject_cast<QLabel *>(object))
            return new ValueLabelAccessible(label);
    if (className == QLatin1String("QListView"))
        if (auto *view = qobject_cast<QListView *>(object))
            return new ListAccessible(view);
    if (className == QLatin1String("QTabBar"))
        if (auto *bar = qobject_cast<QTabBar *>(object))
            return new TabBarAccessible(bar);
    return nullptr;
}

} // namespace

void markFractionDigits(QLineEdit &edit)
{
    // The property is set before forgetUnmarked, so the factory sees it when the interface is made
    // again.
    edit.setProperty(FractionDigitsProperty, true);
    // Naming a widget makes its interface: one made before the mark gives
    // way to the fraction's.
    forgetUnmarked<FractionDigitsAccessible>(edit);
}

void markDisplayOnly(QCheckBox &box)
{
    box.setProperty(DisplayOnlyProperty, true);
    // The mouse passes through the box and it takes no focus, so the user cannot change it either.
    box.setAttribute(Qt::WA_TransparentForMouseEvents);
    box.setFocusPolicy(Qt::NoFocus);
    forgetUnmarked<DisplayOnlyCheckAccessible>(box);
}

void markValueLabel(QLabel &label, const QString &name)
{
    label.setProperty(ValueNameProperty, name);
    forgetUnmarked<ValueLabelAccessible>(label);
}

void installAccessibleInterfaces()
{
    // A static local's initialiser runs once, so repeated calls install one factory and one
    // filter.
    static const bool installed = [] {
        QAccessible::installFactory(&programInterface);
        auto *marks = new TabBarFocusMark;
        // Parented to the application object, which owns and deletes it. A QCoreApplication must
        // exist before the first call.
        marks->setParent(QCoreApplication::instance());
        QCoreApplication::instance()->installEventFilter(marks);
        return true;
    }();
    (void)installed;
}

} // namespace vlm
