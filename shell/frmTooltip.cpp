/*
 * Shows the "Tip of the Day" dialog. Tips are read from the tips file, one per line, skipping
 * blank lines and lines that start with "#". The dialog opens on the tip after the number stored
 * under Vellumo/Options/CurrentTip in the user settings. Every tip shown writes its 1-based number
 * back, so the next opening carries on from there. Previous and Next wrap around the list. OK
 * stores the startup checkbox in preferences read fresh for that purpose. Closing the window in
 * any other way saves nothing from the checkbox.
 */
#include "shell/frmTooltip.h"

#include "common/clsPreferences.h"
#include "common/dialogbutton.h"
#include "platform/cp1252.h"
#include "platform/paths.h"
#include "platform/usersettings.h"

#include <QCheckBox>
#include <QFile>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStringDecoder>
#include <QVBoxLayout>

namespace {

const QString Application = QStringLiteral("Vellumo");
const QString Section = QStringLiteral("Options");
const QString Key = QStringLiteral("CurrentTip");

// The whole file is tried as UTF-8. If it has any invalid sequence, the whole file is decoded as
// CP1252 instead, so the two encodings are never mixed.
QString decoded(const QByteArray &bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString text = utf8(bytes);
    return utf8.hasError() ? vlm::fromCp1252(bytes) : text;
}

} // namespace

frmTooltip::frmTooltip(QWidget *parent)
    : QDialog(parent,
              Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("frmTooltip"));
    setWindowTitle(QStringLiteral("Tip of the Day"));
    setAccessibleName(windowTitle());

    // The white picture area: the heading over the tip.
    auto *picture = new QFrame(this);
    picture->setObjectName(QStringLiteral("picTip"));
    picture->setFrameShape(QFrame::Panel);
    picture->setFrameShadow(QFrame::Sunken);
    picture->setAutoFillBackground(true);
    QPalette white = picture->palette();
    white.setColor(QPalette::Window, Qt::white);
    white.setColor(QPalette::WindowText, Qt::black);
    picture->setPalette(white);
    auto *heading = new QLabel(QStringLiteral("Did you know..."), picture);
    heading->setObjectName(QStringLiteral("lblDidYouKnow"));
    QFont bold = heading->font();
    bold.setBold(true);
    bold.setPointSizeF(bold.pointSizeF() * 1.4);
    heading->setFont(bold);
    lblTipText_ = new QLabel(picture);
    lblTipText_->setObjectName(QStringLiteral("lblTipText"));
    lblTipText_->setAccessibleName(QStringLiteral("Tip"));
    lblTipText_->setWordWrap(true);
    lblTipText_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblTipText_->setMinimumSize(300, 110);
    auto *inside = new QVBoxLayout(picture);
    inside->setContentsMargins(12, 10, 12, 10);
    inside->addWidget(heading);
    inside->addWidget(lblTipText_, 1);

    QPushButton *ok = vlm::dialogButton(this, "cmdOK", QStringLiteral("&Ok"));
    QPushButton *previous = vlm::dialogButton(this, "cmdPreviousTip", QStringLiteral("&Previous Tip"));
    QPushButton *next = vlm::dialogButton(this, "cmdNextTip", QStringLiteral("&Next Tip"));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &frmTooltip::accept);
    connect(previous, &QPushButton::clicked, this, &frmTooltip::showPreviousTip);
    connect(next, &QPushButton::clicked, this, &frmTooltip::showNextTip);
    auto *buttons = new QVBoxLayout;
    buttons->addWidget(ok);
    buttons->addWidget(previous);
    buttons->addWidget(next);
    buttons->addStretch(1);

    // Its text is its label: a click on it, or Alt+S, toggles it.
    chkLoadTipsAtStartup_ = new QCheckBox(QStringLiteral("&Show Tips at Startup"), this);
    chkLoadTipsAtStartup_->setObjectName(QStringLiteral("chkLoadTipsAtStartup"));
    chkLoadTipsAtStartup_->setAccessibleName(QStringLiteral("Show Tips at Startup"));
    chkLoadTipsAtStartup_->setChecked(true);

    auto *row = new QHBoxLayout;
    row->addWidget(picture, 1);
    row->addLayout(buttons);
    auto *column = new QVBoxLayout(this);
    column->addLayout(row);
    column->addWidget(chkLoadTipsAtStartup_);
    setTabOrder(ok, previous);
    setTabOrder(previous, next);
    setTabOrder(next, chkLoadTipsAtStartup_);
    layout()->setSizeConstraint(QLayout::SetFixedSize);

    // LoadTips fails on an empty path, a file that cannot be opened, or a file with no tips. In
    // that case this fixed text shows, tips_ stays empty, and Previous and Next change nothing.
    if (!LoadTips(vlm::Paths::tipsPath()))
        lblTipText_->setText(QStringLiteral("Vellumo offers you fast and easy access to a variety of tools.  "
                                            "These may be accessed through the Menus, the Toolbar, and the "
                                            "Toolbox."));
}

bool frmTooltip::LoadTips(const QString &sFile)
{
    if (sFile.isEmpty())
        return false;
    QFile file(sFile);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    QStringList tips;
    // The text is split on "\n" and a trailing "\r" is removed, so files with CRLF line ends read
    // the same. A kept line keeps its leading spaces.
    for (QString line : decoded(file.readAll()).split(QLatin1Char('\n'))) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        if (!line.trimmed().isEmpty() && !line.startsWith(QLatin1Char('#')))
            tips.append(line);
    }
    // A file without a tip counts as missing.
    if (tips.isEmpty())
        return false;
    tips_ = tips;
    // The stored value is the number of the last tip shown, and adding 1 moves on to the next. A
    // missing or non-numeric value gives 0, so tip 1 shows. A value past the end wraps: a stored 5
    // with 5 tips gives 6, which DisplayCurrentTip turns into 1.
    currentTip_ = vlm::userSettings().value(Application, Section, Key).toInt() + 1;
    DisplayCurrentTip();
    return true;
}

void frmTooltip::DisplayCurrentTip()
{
    if (tips_.isEmpty())
        return;
    // Any number outside 1 to the tip count falls back to the first tip.
    if (currentTip_ <= 0 || currentTip_ > tips_.size())
        currentTip_ = 1;
    lblTipText_->setText(tips_.at(currentTip_ - 1));
    // The position is saved at every display, so it is kept even when the dialog is cancelled.
    vlm::userSettings().setValue(Application, Section, Key, QString::number(currentTip_));
}

void frmTooltip::showNextTip()
{
    if (!tips_.isEmpty())
        currentTip_ = currentTip_ % int(tips_.size()) + 1;
    DisplayCurrentTip();
}

void frmTooltip::showPreviousTip()
{
    if (!tips_.isEmpty())
        currentTip_ = currentTip_ < 2 ? int(tips_.size()) : currentTip_ - 1;
    DisplayCurrentTip();
}

void frmTooltip::accept()
{
    // A separate clsPreferences is read, given only the checkbox's state, and written before the
    // dialog closes. The dialog keeps no preferences object of its own.
    clsPreferences stored;
    stored.readPreferences();
    stored.setTipsWindowVisibililty(chkLoadTipsAtStartup_->isChecked());
    stored.writeObject();
    QDialog::accept();
}
