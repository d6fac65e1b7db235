/*
 * Builds the Auto Number dialog on a PropertyDialog base, with three tabs (number settings, font
 * properties and a drawn example) above the base's button row, all working on copy_, a
 * clsAutoNumber the dialog owns. setObject copies a given object into copy_ and loads both editors
 * from it. On OK, readControls first checks the typed settings on a throwaway clsSerializedData
 * and stores them into copy_ only after every check passes, so a refused entry leaves copy_'s
 * number settings as they were.
 */
#include "editor/frmAutoNumber.h"

#include "common/failures.h"
#include "common/helpcontexts.h"
#include "common/modError.h"
#include "common/ucFontProperties.h"
#include "datamerge/dialogs/numbersettingseditor.h"

#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <limits>

namespace {

// Three tickets numbered one after the other.
QPixmap examplePicture()
{
    QPixmap picture(330, 150);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(15);
    font.setBold(true);
    for (int n = 0; n < 3; ++n) {
        // Each ticket sits 106 px right of and 14 px below the one before: the third starts at x
        // 224, y 48 and ends at x 318, y 132, inside the 330 by 150 picture.
        const QRect ticket(12 + n * 106, 20 + n * 14, 94, 84);
        painter.setPen(QPen(QColor(90, 90, 90), 1));
        painter.setBrush(QColor(255, 248, 220));
        painter.drawRect(ticket);
        painter.setPen(QColor(120, 120, 120));
        painter.drawText(ticket.adjusted(0, 8, 0, 0), Qt::AlignHCenter | Qt::AlignTop,
                         QStringLiteral("TICKET"));
        painter.setPen(QColor(150, 20, 20));
        painter.setFont(font);
        painter.drawText(ticket, Qt::AlignCenter,
                         QStringLiteral("No. %1").arg(n + 1, 3, 10, QLatin1Char('0')));
        painter.setFont(QFont());
    }
    return picture;
}

} // namespace

frmAutoNumber::frmAutoNumber(QWidget *parent)
    : PropertyDialog(QStringLiteral("frmAutoNumber"), QStringLiteral("Auto Number"),
                     HelpContext::AutoNumberProperties, parent)
{
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
    okButton()->setText(QStringLiteral("&OK"));
    okButton()->setAccessibleName(QStringLiteral("OK"));
    tabs_ = new QTabWidget(this);
    tabs_->setObjectName(QStringLiteral("sstAutoNumber"));
    tabs_->setAccessibleName(QStringLiteral("Auto Number"));
    tabs_->addTab(settingsTab(), QStringLiteral("Settings"));
    auto *fontTab = new QWidget(tabs_);
    fontProperties_ = new ucFontProperties(fontTab);
    (new QVBoxLayout(fontTab))->addWidget(fontProperties_);
    tabs_->addTab(fontTab, QStringLiteral("Font"));
    tabs_->addTab(exampleTab(), QStringLiteral("Example"));

    auto *column = new QVBoxLayout(this);
    column->addWidget(tabs_);
    column->addLayout(buttonRow());
    column->setSizeConstraint(QLayout::SetFixedSize);

    // Runs last because it dereferences numbers_ and fontProperties_; with nullptr it only loads
    // the controls from copy_'s own values.
    setObject(nullptr);
}

QWidget *frmAutoNumber::settingsTab()
{
    auto *tab = new QWidget(this);
    numbers_ = new vlm::NumberSettingsEditor(
        {.digitsName = QStringLiteral("txtFixedLength"),
         .previewName = QStringLiteral("lblPreview"),
         .keepsSumWithinDigits = true,
         .choosesPadding = true,
         .largestStart = std::numeric_limits<int32_t>::max(),
         .startRangeMessage = QStringLiteral("Start value should be between 0 and 2147483647"),
         .incrementRangeMessage = QStringLiteral("Increment value should be less than 32767")},
        tab);
    auto *column = new QVBoxLayout(tab);
    column->addWidget(numbers_);
    column->addStretch(1);
    return tab;
}

QWidget *frmAutoNumber::exampleTab()
{
    auto *tab = new QWidget(this);
    auto *picture = new QLabel(tab);
    picture->setObjectName(QStringLiteral("imgExample"));
    picture->setPixmap(examplePicture());
    picture->setAccessibleName(QStringLiteral("Example"));
    picture->setAlignment(Qt::AlignCenter);
    (new QVBoxLayout(tab))->addWidget(picture);
    return tab;
}

void frmAutoNumber::setObject(const clsAutoNumber *autoNumber)
{
    if (autoNumber)
        vlm::skippingFailures([&] { copy_.assignObject(*autoNumber); });
    vlm::skippingFailures([&] { fontProperties_->setTextObject(&copy_.getTextProperties()); });
    vlm::skippingFailures([&] { numbers_->load(copy_.getSerialDataProperties()); });
}

bool frmAutoNumber::readControls()
{
    clsSerializedData typed;
    numbers_->store(typed);
    QString problem = numbers_->problem();
    // The token check runs only when the editor reports no problem, so the editor's own message
    // comes first and only one message is shown at a time.
    if (problem.isEmpty() && typed.getPrefix() == clsAutoNumber::Token)
        problem = QStringLiteral("Prefix should not be ") + clsAutoNumber::Token;
    if (!problem.isEmpty()) {
        modError::showMessage(modError::ErrorKind, problem);
        return false;
    }
    // Stored a second time, now into copy_, once nothing was refused.
    numbers_->store(copy_.getSerialDataProperties());
    fontProperties_->getTextObject();
    return true;
}
