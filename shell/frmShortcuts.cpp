/*
 * Builds the shortcuts window. Two fixed tables of key and command pairs are turned into text by
 * columnOf, and each text goes into a read-only, fixed-width column whose size is set by column().
 * The dialog installs itself as an event filter on both columns, so every key event passes through
 * its own key handlers first. Only the release of Escape, and not an auto-repeated one, rejects
 * the dialog.
 */
#include "shell/frmShortcuts.h"

#include <QFontDatabase>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace {

// Both strings are literals from the tables below, and columnOf reads them as Latin-1.
struct Shortcut {
    const char *key;
    const char *command;
};

// Keys A to N make 14 entries. The right column also has 14: O to Z plus "+" and "-".
const Shortcut LeftColumn[] = {
    {"A", "Select All"},        {"B", "Previous Layer"}, {"C", "Copy"},
    {"D", "Database Settings"}, {"E", "Erase All"},      {"F", "Next Layer"},
    {"G", "Page Settings"},     {"H", "Hint Window"},    {"I", "Highlight Active Layer"},
    {"J", "Send To Back"},      {"K", "Bring To Front"}, {"L", "Layer Window"},
    {"M", "Switch Draw Mode"},  {"N", "New Document"},
};
const Shortcut RightColumn[] = {
    {"O", "Open Document"},
    {"P", "Print"},
    {"Q", "Select Object"},
    {"R", "Select Area"},
    {"S", "Save"},
    {"T", "Print Options"},
    {"U", "Current Layer Preview"},
    {"V", "Paste"},
    {"W", "Print Preview"},
    {"X", "Cut"},
    {"Y", "Redo"},
    {"Z", "Undo"},
    {"+", "Zoom In"},
    {"-", "Zoom Out"},
};

// N comes from the array itself, so a table can grow without a separate count. For example, {"C",
// "Copy"} gives "CTRL + C     Copy".
template <size_t N> QString columnOf(const Shortcut (&entries)[N])
{
    QStringList lines;
    for (const Shortcut &entry : entries)
        lines.append(
            QStringLiteral("CTRL + %1     %2").arg(QLatin1String(entry.key), QLatin1String(entry.command)));
    // An empty line separates the entries, so 14 entries take 27 lines, which fits the 28-line
    // height set in column().
    return lines.join(QStringLiteral("\n\n"));
}

QPlainTextEdit *column(QWidget *parent, const char *name, const QString &accessibleName, const QString &text)
{
    auto *edit = new QPlainTextEdit(text, parent);
    edit->setObjectName(QLatin1String(name));
    edit->setAccessibleName(accessibleName);
    edit->setReadOnly(true);
    // Every key is one character, so in a fixed font all the commands start at the same column,
    // and the measured width of the longest line holds for the others.
    edit->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    edit->setLineWrapMode(QPlainTextEdit::NoWrap);
    // No scroll bars are needed because the size below is fixed to hold the whole text.
    edit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    edit->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    const QFontMetrics metrics(edit->font());
    // The width is the longest line in either table plus 24 pixels. The height is 28 line spacings
    // plus 16 pixels.
    edit->setFixedSize(metrics.horizontalAdvance(QStringLiteral("CTRL + I     Highlight Active Layer")) + 24,
                       metrics.lineSpacing() * 28 + 16);
    return edit;
}

} // namespace

QString frmShortcuts::columnText(int column)
{
    // Any value other than 0 gives the right column.
    return column == 0 ? columnOf(LeftColumn) : columnOf(RightColumn);
}

frmShortcuts::frmShortcuts(QWidget *parent)
    : QDialog(parent,
              Qt::Tool | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("frmShortcuts"));
    setWindowTitle(QStringLiteral("Vellumo Shortcuts"));
    setAccessibleName(windowTitle());
    QPlainTextEdit *left =
        column(this, "txtShortcutsLeft", QStringLiteral("Shortcuts A to N"), columnText(0));
    QPlainTextEdit *right =
        column(this, "txtShortcutsRight", QStringLiteral("Shortcuts O to -"), columnText(1));
    // The window sees the keys before its columns do.
    left->installEventFilter(this);
    right->installEventFilter(this);
    auto *quit = new QLabel(QStringLiteral("ESC to quit"), this);
    quit->setObjectName(QStringLiteral("lblQuit"));
    quit->setAlignment(Qt::AlignCenter);
    auto *columns = new QHBoxLayout;
    columns->addWidget(left);
    columns->addWidget(right);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(columns);
    layout->addWidget(quit);
    // The dialog takes its layout's size and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    // Over its owner.
    if (parent)
        move(parent->geometry().center() - QPoint(sizeHint().width() / 2, sizeHint().height() / 2));
}

bool frmShortcuts::eventFilter(QObject *watched, QEvent *event)
{
    // keyPressEvent only accepts the press. Only Escape is stopped here; other keys still go on to
    // the column.
    if (event->type() == QEvent::KeyPress) {
        keyPressEvent(static_cast<QKeyEvent *>(event));
        return static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape;
    }
    // Every release is stopped after keyReleaseEvent has seen it, so Escape closes the dialog
    // whichever column has the focus.
    if (event->type() == QEvent::KeyRelease) {
        keyReleaseEvent(static_cast<QKeyEvent *>(event));
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void frmShortcuts::keyPressEvent(QKeyEvent *event)
{
    // Escape closes as it comes back up; no other key closes.
    event->accept();
}

void frmShortcuts::keyReleaseEvent(QKeyEvent *event)
{
    event->accept();
    // Holding Escape produces auto-repeated releases, and those are ignored. Only the real release
    // rejects the dialog.
    if (event->key() == Qt::Key_Escape && !event->isAutoRepeat())
        reject();
}
