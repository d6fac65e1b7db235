/*
 * Builds a fixed-size modal box of wrapped labels that describes the add-ons package and shows its
 * download address as a blue, underlined label. The constructor installs the dialog as an event
 * filter on that address label, so eventFilter sees its mouse releases: a left-button release
 * opens downloadAddress() in the browser and accepts the dialog. keyPressEvent turns every key
 * press into reject(), so the box needs no buttons and closes on any key.
 */
#include "shell/newdoc/frmMoreTemplates.h"

#include "platform/webaddress.h"
#include "shell/maker.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>

namespace {

QLabel *textLabel(QWidget *parent, const QString &name, const QString &text)
{
    // Every label gets its own text as accessible name and word wrap; callers override either one
    // afterwards where they need to.
    auto *label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setAccessibleName(text);
    label->setWordWrap(true);
    return label;
}

} // namespace

frmMoreTemplates::frmMoreTemplates(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmMoreTemplates"));
    setWindowTitle(QStringLiteral("Vellumo Add-Ons"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    setModal(true);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(18, 14, 18, 14);
    auto *title = textLabel(this, QStringLiteral("lblTitle"), QStringLiteral("Vellumo Add-Ons"));
    QFont titleFont(QStringLiteral("Times New Roman"));
    titleFont.setStyleHint(QFont::Serif);
    titleFont.setPointSize(20);
    titleFont.setBold(true);
    title->setFont(titleFont);
    layout->addWidget(title);
    layout->addSpacing(6);
    QLabel *description =
        textLabel(this, QStringLiteral("lblDescription"),
                  QStringLiteral("Vellumo provides a set of auxiliary components in a separate "
                                 "package, Vellumo Add-Ons. which contains:"));
    description->setMinimumWidth(380);
    layout->addWidget(description);
    auto *contents =
        textLabel(this, QStringLiteral("lblContents"), QStringLiteral("Templates\nCliparts\nTutorial"));
    // The visible text breaks at line feeds; the accessible name uses spaces so the three items
    // read as one phrase.
    contents->setAccessibleName(QStringLiteral("Templates Cliparts Tutorial"));
    contents->setContentsMargins(24, 0, 0, 0);
    layout->addWidget(contents);
    layout->addSpacing(6);
    layout->addWidget(textLabel(this, QStringLiteral("lblDownload"),
                                QStringLiteral("Vellumo Add-Ons can be downloaded from:")));
    lblAddress_ = textLabel(this, QStringLiteral("lblAddress"), downloadAddress());
    // The address stays on one line, undoing the wrap that textLabel turned on, so it cannot be
    // split across lines.
    lblAddress_->setWordWrap(false);
    QFont linkFont = lblAddress_->font();
    linkFont.setUnderline(true);
    lblAddress_->setFont(linkFont);
    QPalette palette = lblAddress_->palette();
    palette.setColor(QPalette::WindowText, Qt::blue);
    lblAddress_->setPalette(palette);
    lblAddress_->setCursor(Qt::PointingHandCursor);
    // Routes the address label's events through eventFilter below, which is what makes the plain
    // label act as a link.
    lblAddress_->installEventFilter(this);
    layout->addWidget(lblAddress_);
    // SetFixedSize pins the dialog to its layout's size hint, so the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

QString frmMoreTemplates::downloadAddress()
{
    return QLatin1String(maker::AddOnsPage);
}

void frmMoreTemplates::keyPressEvent(QKeyEvent *event)
{
    event->accept();
    reject();
}

bool frmMoreTemplates::eventFilter(QObject *watched, QEvent *event)
{
    // Only a left-button release over the address counts, and returning true consumes it; other
    // buttons, other events and other widgets go on to the base filter.
    if (watched == lblAddress_ && event->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        vlm::openWebAddress(downloadAddress());
        accept();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}
