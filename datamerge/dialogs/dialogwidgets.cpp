/*
 * Builds the small widgets that the database dialogs share, and can turn a line edit into a front
 * for a chooser button. setChooser installs a ChooserKeys filter, owned by the box, that turns a
 * left click or Space, F4 or Alt+Down on the box into a click of the button. A later setChooser
 * call first deletes any earlier filter, so a box never carries two. showAsReadOnly supplies the
 * look of a box that cannot be typed into, and setChooser builds on it.
 */
#include "datamerge/dialogs/dialogwidgets.h"

#include "common/dialogbutton.h"
#include "platform/help.h"

#include <QDialog>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPalette>
#include <QPointer>
#include <QPushButton>

namespace vlm::dbwidgets {
namespace {

// Event filter that forwards the box's opening gestures to the chooser button; it is parented to
// the box, so it is deleted with it.
class ChooserKeys final : public QObject {
public:
    ChooserKeys(QLineEdit &box, QPushButton &chooser)
        : QObject(&box)
        , chooser_(&chooser)
    {
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // The button is held through QPointer, so once it is destroyed or disabled the box gets
        // its events as if no filter were there.
        if (!chooser_ || !chooser_->isEnabled())
            return QObject::eventFilter(watched, event);
        bool opens = false;
        if (event->type() == QEvent::MouseButtonRelease) {
            // Only the release of the left button counts; presses and other buttons pass through
            // untouched.
            opens = static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton;
        } else if (event->type() == QEvent::KeyPress) {
            const auto *key = static_cast<QKeyEvent *>(event);
            opens = key->key() == Qt::Key_Space || key->key() == Qt::Key_F4
                    || (key->key() == Qt::Key_Down && key->modifiers().testFlag(Qt::AltModifier));
        }
        if (!opens)
            return QObject::eventFilter(watched, event);
        chooser_->click();
        // Returning true consumes the event, so the box itself does not also react to the click or
        // key.
        return true;
    }

private:
    QPointer<QPushButton> chooser_;
};

} // namespace

QPushButton *helpButton(QWidget *parent, int32_t context)
{
    QPushButton *b = dialogButton(parent, QStringLiteral("cmdHelp"), QStringLiteral("&Help"));
    QObject::connect(b, &QPushButton::clicked, b, [context] { showHelpContext(context); });
    return b;
}

QLineEdit *textBox(QWidget *parent, const QString &name, const QString &accessibleName)
{
    auto *box = new QLineEdit(parent);
    box->setObjectName(name);
    box->setAccessibleName(accessibleName);
    return box;
}

QLabel *label(QWidget *parent, const QString &caption, QWidget *buddy)
{
    auto *l = new QLabel(caption, parent);
    // The ampersand only marks the mnemonic, so it is stripped for the spoken name: "&Help"
    // becomes "Help".
    l->setAccessibleName(QString(caption).remove(QLatin1Char('&')));
    if (buddy)
        l->setBuddy(buddy);
    return l;
}

void showAsReadOnly(QLineEdit &box)
{
    box.setReadOnly(true);
    QPalette palette = box.palette();
    // The field background takes the window colour, so the box reads as a label rather than an
    // input.
    palette.setColor(QPalette::Base, palette.color(QPalette::Window));
    box.setPalette(palette);
    box.setCursor(Qt::ArrowCursor);
}

void setChooser(QLineEdit &box, QPushButton *chooser)
{
    // Drops the filter left by an earlier call, so repeated calls never stack two handlers on one
    // box.
    for (QObject *child : box.children()) {
        if (auto *keys = dynamic_cast<ChooserKeys *>(child)) {
            box.removeEventFilter(keys);
            delete keys;
        }
    }
    if (!chooser) {
        box.setReadOnly(false);
        // A default QPalette replaces whatever palette the box had, including the window-coloured
        // base from showAsReadOnly.
        box.setPalette(QPalette());
        box.unsetCursor();
        box.setToolTip(QString());
        return;
    }
    showAsReadOnly(box);
    // The pointing hand replaces the arrow that showAsReadOnly just set, since a click here does
    // something.
    box.setCursor(Qt::PointingHandCursor);
    box.setToolTip(chooser->toolTip());
    box.installEventFilter(new ChooserKeys(box, *chooser));
}

void makeFixedDialog(QDialog &dialog, const QString &name, const QString &title)
{
    dialog.setObjectName(name);
    dialog.setWindowTitle(title);
    dialog.setAccessibleName(title);
    dialog.setModal(true);
    // CustomizeWindowHint with only the title and close hints leaves out the minimise and maximise
    // buttons.
    dialog.setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
                          | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);
    // Only a layout that is already set gets the fixed-size constraint, so this has to run after
    // the dialog's layout is built.
    if (dialog.layout())
        dialog.layout()->setSizeConstraint(QLayout::SetFixedSize);
}

} // namespace vlm::dbwidgets
