#pragma once
// What a screen reader is told about a window, through the accessibility
// interface: the controls it reports as focused, and the combo boxes whose
// name is not their label or whose value is not their choice.

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <QLabel>
#include <QStringList>
#include <QWidget>

namespace vlm::test {

// The name and role of every accessible of the window's tree that reports
// the focus, in the tree's order.
inline QStringList focusedAccessibles(QWidget &window)
{
    QStringList focused;
    const auto walk = [&](const auto &self, QAccessibleInterface *node, int depth) -> void {
        if (!node || depth > 40)
            return;
        if (node->state().focused)
            focused.append(node->text(QAccessible::Name) + QStringLiteral(" (")
                           + QString::number(int(node->role()), 16) + QLatin1Char(')'));
        for (int i = 0; i < node->childCount(); ++i)
            self(self, node->child(i), depth + 1);
    };
    walk(walk, QAccessible::queryAccessibleInterface(&window), 0);
    return focused;
}

// The name a combo box should have: its accessible name, else its label's
// text without the access key's "&".
inline QString labelOf(const QComboBox &box)
{
    if (!box.accessibleName().isEmpty())
        return box.accessibleName();
    for (const QLabel *label : box.window()->findChildren<QLabel *>())
        if (label->buddy() == &box) {
            QString text = label->text();
            return text.replace(QStringLiteral("&&"), QStringLiteral("\x01"))
                .remove(QLatin1Char('&'))
                .replace(QLatin1Char('\x01'), QLatin1Char('&'));
        }
    return {};
}

// Each combo box of the window, shown or on a hidden tab, whose accessible
// name is not its label (or that has none), or whose value is not its
// choice: "objectName: name / value".
inline QStringList misnamedComboBoxes(QWidget &window)
{
    QStringList wrong;
    for (QComboBox *box : window.findChildren<QComboBox *>()) {
        QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(box);
        const QString name = accessible ? accessible->text(QAccessible::Name) : QString();
        const QString value = accessible ? accessible->text(QAccessible::Value) : QString();
        const QString label = labelOf(*box);
        if (label.trimmed().isEmpty() || name != label || value != box->currentText())
            wrong.append(box->objectName() + QStringLiteral(": ") + name + QStringLiteral(" / ") + value);
    }
    return wrong;
}

// The controls that the Tab key stops at, from the window's first focus
// stop round to it again, each as the window's accessibility interface
// reports its focus: "name (role)".
inline QStringList tabStops(QWidget &window)
{
    window.show();
    QApplication::setActiveWindow(&window);
    window.nextInFocusChain()->setFocus(Qt::TabFocusReason);
    QStringList stops;
    QWidget *first = QApplication::focusWidget();
    for (int presses = 0; first && presses < 200; ++presses) {
        QAccessibleInterface *focus = QAccessible::queryAccessibleInterface(&window)->focusChild();
        stops.append(focus ? focus->text(QAccessible::Name) + QStringLiteral(" (")
                                 + QString::number(int(focus->role()), 16) + QLatin1Char(')')
                           : QStringLiteral("(none)"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        if (QApplication::focusWidget() == first)
            break;
    }
    return stops;
}

// The window's shown controls that take input: buttons of every kind, combo
// boxes and edits.
inline int shownControls(QWidget &window)
{
    int count = 0;
    for (QWidget *widget : window.findChildren<QWidget *>())
        if (widget->isVisibleTo(&window) && widget->isEnabled()
            && (qobject_cast<QAbstractButton *>(widget) || qobject_cast<QComboBox *>(widget)
                || qobject_cast<QLineEdit *>(widget)))
            ++count;
    return count;
}

} // namespace vlm::test
