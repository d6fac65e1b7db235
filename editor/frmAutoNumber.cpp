#include "editor/frmAutoNumber.h"

#include "common/failures.h"
#include "common/helpcontexts.h"
#include "common/modError.h"
#include "common/modNumericHandler.h"
#include "common/numbertext.h"
#include "common/ucFontProperties.h"
#include "common/ucHyperlink.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <cmath>
#include <optional>

namespace {

constexpr int32_t MostDigits = 128;
constexpr int32_t MostIncrement = 32767;

double valueOf(const QLineEdit *box)
{
    return vlm::parseDouble(box->text()).value_or(0);
}

QLineEdit *textBox(const QString &name, const QString &toolTip, QWidget *parent)
{
    auto *box = new QLineEdit(parent);
    box->setObjectName(name);
    box->setToolTip(toolTip);
    box->setAccessibleName(toolTip);
    return box;
}

QRadioButton *optionButton(const QString &name, const QString &caption, QWidget *parent)
{
    auto *option = new QRadioButton(caption, parent);
    option->setObjectName(name);
    option->setAccessibleName(caption);
    return option;
}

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

    for (QLineEdit *box : {txtMinimumValue_, txtIncrement_, txtFixedLength_})
        modNumericHandler::setNumericOnly(box);
    connect(txtFixedLength_, &QLineEdit::textChanged, this, &frmAutoNumber::digitsChanged);
    connect(txtIncrement_, &QLineEdit::textChanged, this, &frmAutoNumber::incrementChanged);
    connect(txtMinimumValue_, &QLineEdit::textChanged, this, &frmAutoNumber::startChanged);
    for (QLineEdit *box : {txtPrefix_, txtSuffix_})
        connect(box, &QLineEdit::textChanged, this, [this] { updating([] {}); });
    for (QRadioButton *option : {optZeros_, optSpaces_, optCompact_})
        connect(option, &QRadioButton::toggled, this, [this] { updating([] {}); });
    setObject(nullptr);
}

QWidget *frmAutoNumber::settingsTab()
{
    auto *tab = new QWidget(this);
    auto *serialData = new QGroupBox(QStringLiteral("serial data"), tab);
    txtMinimumValue_ =
        textBox(QStringLiteral("txtMinimumValue"), QStringLiteral("starting number"), serialData);
    txtIncrement_ = textBox(QStringLiteral("txtIncrement"), QStringLiteral("increment value"), serialData);
    txtFixedLength_ = textBox(QStringLiteral("txtFixedLength"), QStringLiteral("digits"), serialData);
    txtFixedLength_->setMaxLength(3);
    auto *numbers = new QGridLayout(serialData);
    numbers->addWidget(new ucHyperlink(QStringLiteral("start"), HelpContext::Start, serialData), 0, 0);
    numbers->addWidget(new ucHyperlink(QStringLiteral("increment"), HelpContext::Increment, serialData), 0,
                       1);
    numbers->addWidget(new ucHyperlink(QStringLiteral("digits"), HelpContext::Digits, serialData), 0, 2);
    numbers->addWidget(txtMinimumValue_, 1, 0);
    numbers->addWidget(txtIncrement_, 1, 1);
    numbers->addWidget(txtFixedLength_, 1, 2);

    txtPrefix_ = textBox(QStringLiteral("txtPrefix"), QStringLiteral("prefix text"), tab);
    txtSuffix_ = textBox(QStringLiteral("txtSuffix"), QStringLiteral("suffix text"), tab);
    optZeros_ = optionButton(QStringLiteral("optPrependZeros"), QStringLiteral("prepend zeros"), tab);
    optSpaces_ = optionButton(QStringLiteral("optPrependSpaces"), QStringLiteral("prepend spaces"), tab);
    optCompact_ = optionButton(QStringLiteral("optCompact"), QStringLiteral("compact"), tab);
    auto *options = new QHBoxLayout;
    options->addWidget(optZeros_);
    options->addWidget(optSpaces_);
    options->addWidget(optCompact_);
    options->addStretch();

    auto *preview = new QGroupBox(QStringLiteral("preview"), tab);
    lblPreview_ = new QLabel(preview);
    lblPreview_->setObjectName(QStringLiteral("lblPreview"));
    lblPreview_->setMinimumWidth(300);
    lblPreview_->setTextFormat(Qt::PlainText);
    (new QVBoxLayout(preview))->addWidget(lblPreview_);

    auto *grid = new QGridLayout(tab);
    grid->addWidget(serialData, 0, 0, 1, 2);
    grid->addWidget(new ucHyperlink(QStringLiteral("prefix"), HelpContext::Prefix, tab), 1, 0);
    grid->addWidget(new ucHyperlink(QStringLiteral("suffix"), HelpContext::Suffix, tab), 1, 1);
    grid->addWidget(txtPrefix_, 2, 0);
    grid->addWidget(txtSuffix_, 2, 1);
    grid->addLayout(options, 3, 0, 1, 2);
    grid->addWidget(preview, 4, 0, 1, 2);
    grid->setRowStretch(5, 1);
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

template <typename Step> void frmAutoNumber::updating(Step step)
{
    if (updating_)
        return;
    updating_ = true;
    step();
    showPreview();
    updating_ = false;
}

int32_t frmAutoNumber::digits() const
{
    return int32_t(valueOf(txtFixedLength_));
}

int32_t frmAutoNumber::prependOption() const
{
    if (optSpaces_->isChecked())
        return PrependOption::Spaces;
    if (optCompact_->isChecked())
        return PrependOption::Dropped;
    return PrependOption::Zeros;
}

void frmAutoNumber::fit(QLineEdit *changed, QLineEdit *other)
{
    const double limit = std::pow(10.0, digits()) - 1;
    double value = valueOf(changed);
    if (QString::number(valueOf(other) + value, 'f', 0).size() <= digits())
        return;
    if (value == limit) {
        value -= 1;
        changed->setText(QString::number(value, 'f', 0));
    }
    other->setText(QString::number(limit - value, 'f', 0));
}

void frmAutoNumber::digitsChanged()
{
    updating([this] {
        if (txtFixedLength_->text().isEmpty() || digits() <= 0)
            txtFixedLength_->setText(QStringLiteral("1"));
        else if (digits() > MostDigits)
            txtFixedLength_->setText(QString::number(MostDigits));
        for (QLineEdit *box : {txtMinimumValue_, txtIncrement_}) {
            if (box->text().size() > digits())
                box->setText(box->text().left(digits()));
            box->setMaxLength(digits());
        }
        fit(txtIncrement_, txtMinimumValue_);
    });
}

void frmAutoNumber::incrementChanged()
{
    updating([this] {
        if (txtIncrement_->text().isEmpty() || valueOf(txtIncrement_) <= 0)
            txtIncrement_->setText(QStringLiteral("1"));
        fit(txtIncrement_, txtMinimumValue_);
    });
}

void frmAutoNumber::startChanged()
{
    updating([this] {
        if (txtMinimumValue_->text().isEmpty() || valueOf(txtMinimumValue_) < 0)
            txtMinimumValue_->setText(QStringLiteral("0"));
        fit(txtMinimumValue_, txtIncrement_);
    });
}

void frmAutoNumber::showPreview()
{
    // The first number as it prints: the settings in the boxes, sequence 0.
    clsSerializedData first;
    const std::optional<int32_t> start = vlm::parseLong(txtMinimumValue_->text());
    first.setFixedLength(digits());
    first.setMin(start.value_or(0));
    first.setPrefix(txtPrefix_->text());
    first.setSuffix(txtSuffix_->text());
    first.setPrependOption(prependOption());
    lblPreview_->setText(start ? vlm::skippingFailures([&] { return first.generateAutoNumber(0); })
                               : QString());
}

void frmAutoNumber::setObject(const clsAutoNumber *autoNumber)
{
    if (autoNumber)
        vlm::skippingFailures([&] { copy_.assignObject(*autoNumber); });
    const clsSerializedData &settings = copy_.getSerialDataProperties();
    vlm::skippingFailures([&] { fontProperties_->setTextObject(&copy_.getTextProperties()); });
    vlm::skippingFailures([&] { txtFixedLength_->setText(QString::number(settings.getFixedLength())); });
    vlm::skippingFailures([&] { txtIncrement_->setText(QString::number(settings.getIncrement())); });
    vlm::skippingFailures([&] { txtMinimumValue_->setText(QString::number(settings.getMin())); });
    txtPrefix_->setText(settings.getPrefix());
    txtSuffix_->setText(settings.getSuffix());
    optZeros_->setAutoExclusive(false);
    optSpaces_->setAutoExclusive(false);
    optCompact_->setAutoExclusive(false);
    optZeros_->setChecked(settings.getPrependOption() == PrependOption::Zeros);
    optSpaces_->setChecked(settings.getPrependOption() == PrependOption::Spaces);
    optCompact_->setChecked(settings.getPrependOption() == PrependOption::Dropped);
    optZeros_->setAutoExclusive(true);
    optSpaces_->setAutoExclusive(true);
    optCompact_->setAutoExclusive(true);
    showPreview();
}

bool frmAutoNumber::readControls()
{
    if (valueOf(txtIncrement_) > MostIncrement) {
        modError::showMessage(modError::ErrorKind,
                              QStringLiteral("Increment value should be less than 32767"));
        return false;
    }
    if (txtPrefix_->text() == clsAutoNumber::Token) {
        modError::showMessage(modError::ErrorKind,
                              QStringLiteral("Prefix should not be ") + clsAutoNumber::Token);
        return false;
    }
    const std::optional<int32_t> start = vlm::parseLong(txtMinimumValue_->text());
    if (!start) {
        modError::showMessage(modError::ErrorKind,
                              QStringLiteral("Start value should be between 0 and 2147483647"));
        return false;
    }
    clsSerializedData &settings = copy_.getSerialDataProperties();
    settings.setFixedLength(digits());
    settings.setIncrement(int32_t(valueOf(txtIncrement_)));
    settings.setMin(*start);
    settings.setPrefix(txtPrefix_->text());
    settings.setSuffix(txtSuffix_->text());
    settings.setPrependOption(prependOption());
    fontProperties_->getTextObject();
    return true;
}
