/*
 * Builds the "Serialized" group box: numeric line edits for start, increment and digit count,
 * plain ones for prefix and suffix, and a preview label. Each numeric box's textChanged signal
 * goes to its handler, which clamps the box, trims it with fit and refreshes the preview inside
 * updating. The updating_ flag makes the setText calls inside a handler, which emit textChanged
 * again, return without running a second handler. Prefix and suffix changes only refresh the
 * preview. load, store and readSerialValuesFromUI move the values between the boxes and a
 * clsSerializedData, and problem checks them before OK.
 */
#include "barcode/serialframe.h"

#include "common/helpcontexts.h"
#include "common/modNumericHandler.h"
#include "common/numbertext.h"
#include "common/ucHyperlink.h"
#include "datamerge/clsSerializedData.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include <cmath>
#include <optional>

namespace vlm {
namespace {

// The largest digit count digitsChanged lets the count box keep; anything above becomes this.
constexpr int MostDigits = 128;

double valueOf(const QLineEdit *box)
{
    return box->text().toDouble();
}

// The box is parented to the frame, and its accessible name repeats the tool tip.
QLineEdit *numberBox(const QString &name, const QString &text, const QString &toolTip, QWidget *parent)
{
    auto *box = new QLineEdit(text, parent);
    box->setObjectName(name);
    box->setToolTip(toolTip);
    box->setAccessibleName(toolTip);
    modNumericHandler::setNumericOnly(box);
    return box;
}

} // namespace

// Leading zeros are stripped but one character is always kept, so "000" stays "0" and "" becomes
// "0". rightJustified pads without cutting: prefix "12-", start "007", 4 digits, suffix "-43"
// gives "12-0007-43", while start "12345" with 3 digits stays "12345".
QString serialPreview(const QString &prefix, const QString &start, int digits, const QString &suffix)
{
    QString number = start;
    while (number.size() > 1 && number.startsWith(QLatin1Char('0')))
        number.remove(0, 1);
    if (number.isEmpty())
        number = QStringLiteral("0");
    return prefix + number.rightJustified(digits, QLatin1Char('0')) + suffix;
}

// The increment is checked first, so with both out of range only its message is returned; text
// that is not a number reads 0 and passes.
QString serialProblem(const QString &start, const QString &increment)
{
    if (increment.toDouble() > 32767)
        return QStringLiteral("Increment value should be between 0 and 32767");
    if (start.toDouble() >= 1000000000)
        return QStringLiteral("Start value should be between 0 and 1000000000");
    return {};
}

SerialFrame::SerialFrame(QWidget *parent)
    : QGroupBox(QStringLiteral("Serialized"), parent)
{
    setObjectName(QStringLiteral("fraSerialized"));
    txtMinimumValue_ = numberBox(QStringLiteral("txtMinimumValue"), QStringLiteral("1"),
                                 QStringLiteral("starting number"), this);
    // Nine characters keep a typed start below 1000000000; digitsChanged later replaces this limit
    // with the digit count.
    txtMinimumValue_->setMaxLength(9);
    txtIncrement_ = numberBox(QStringLiteral("txtIncrement"), QStringLiteral("1"),
                              QStringLiteral("increment value"), this);
    txtMaxDigits_ = numberBox(QStringLiteral("txtMaxDigits"), QStringLiteral("3"),
                              QStringLiteral("increment value"), this);
    txtMaxDigits_->setMaxLength(3);
    txtPrefix_ = new QLineEdit(this);
    txtPrefix_->setObjectName(QStringLiteral("txtPrefix"));
    txtPrefix_->setAccessibleName(QStringLiteral("prefix"));
    txtSuffix_ = new QLineEdit(this);
    txtSuffix_->setObjectName(QStringLiteral("txtSuffix"));
    txtSuffix_->setAccessibleName(QStringLiteral("suffix"));

    auto *serialData = new QGroupBox(QStringLiteral("serial data"), this);
    serialData->setObjectName(QStringLiteral("fraSerialData"));
    auto *numbers = new QGridLayout(serialData);
    numbers->addWidget(new ucHyperlink(QStringLiteral("start"), HelpContext::Start, serialData), 0, 0);
    numbers->addWidget(new ucHyperlink(QStringLiteral("increment"), HelpContext::Increment, serialData), 0,
                       1);
    numbers->addWidget(new ucHyperlink(QStringLiteral("digits"), HelpContext::Digits, serialData), 0, 2);
    numbers->addWidget(txtMinimumValue_, 1, 0);
    numbers->addWidget(txtIncrement_, 1, 1);
    numbers->addWidget(txtMaxDigits_, 1, 2);
    // Wide enough for four "0" characters plus a margin of 14 pixels.
    txtMaxDigits_->setFixedWidth(txtMaxDigits_->fontMetrics().horizontalAdvance(QStringLiteral("0000")) + 14);

    auto *preview = new QGroupBox(QStringLiteral("preview"), this);
    preview->setObjectName(QStringLiteral("fraSerialPreview"));
    lblSerialPreview_ = new QLabel(preview);
    lblSerialPreview_->setObjectName(QStringLiteral("lblSerialPreview"));
    (new QVBoxLayout(preview))->addWidget(lblSerialPreview_);

    auto *note =
        new QLabel(QStringLiteral("Note: Use a hyphen ('-') in prefix (eg. '12-') and in suffix (eg. '-43') "
                                  "to indicate grouping (eg. 12-0001-43)"),
                   this);
    note->setWordWrap(true);

    auto *grid = new QGridLayout(this);
    grid->addWidget(serialData, 0, 0, 1, 2);
    grid->addWidget(new ucHyperlink(QStringLiteral("prefix"), HelpContext::Prefix, this), 1, 0);
    grid->addWidget(new ucHyperlink(QStringLiteral("suffix"), HelpContext::Suffix, this), 1, 1);
    grid->addWidget(txtPrefix_, 2, 0);
    grid->addWidget(txtSuffix_, 2, 1);
    grid->addWidget(preview, 3, 0, 1, 2);
    grid->addWidget(note, 4, 0, 1, 2);
    grid->setRowStretch(5, 1);

    // textChanged also fires on setText, so load and the handlers' own corrections reach these
    // slots as well.
    connect(txtMinimumValue_, &QLineEdit::textChanged, this, &SerialFrame::startChanged);
    connect(txtIncrement_, &QLineEdit::textChanged, this, &SerialFrame::incrementChanged);
    connect(txtMaxDigits_, &QLineEdit::textChanged, this, &SerialFrame::digitsChanged);
    connect(txtPrefix_, &QLineEdit::textChanged, this, &SerialFrame::showPreview);
    connect(txtSuffix_, &QLineEdit::textChanged, this, &SerialFrame::showPreview);
    // Fills the label at once from the defaults: empty prefix, start "1", 3 digits, giving "001".
    showPreview();
}

// The flag is set before the step and cleared after the preview, so the textChanged signals the
// step's setText calls emit hit the early return instead of re-running a handler.
template <typename Step> void SerialFrame::updating(Step step)
{
    if (updating_)
        return;
    updating_ = true;
    step();
    showPreview();
    updating_ = false;
}

// Truncates toward zero; an empty count box reads 0.
int SerialFrame::digits() const
{
    return int(valueOf(txtMaxDigits_));
}

// One character is cut only when the sum has more characters than the count and the changed value
// alone exceeds 10^digits - 1. With 3 digits, start "1000" and increment "1", the sum "1001" is 4
// characters and 1000 > 999, so the start becomes "100". Start "999" with increment "5" sums to
// "1004" but 999 is not above 999, so it stays. Only one character goes per call, because the
// setText here does not re-enter.
void SerialFrame::fit(QLineEdit *changed, const QLineEdit *other)
{
    const double value = valueOf(changed);
    const QString sum = QString::number(valueOf(other) + value, 'f', 0);
    if (sum.size() > digits() && value > std::pow(10.0, digits()) - 1) {
        QString text = changed->text();
        text.chop(1);
        changed->setText(text);
    }
}

void SerialFrame::startChanged()
{
    updating([this] {
        // An empty or negative start is reset to "0" before being fitted against the increment.
        if (txtMinimumValue_->text().isEmpty() || valueOf(txtMinimumValue_) < 0)
            txtMinimumValue_->setText(QStringLiteral("0"));
        fit(txtMinimumValue_, txtIncrement_);
    });
}

void SerialFrame::incrementChanged()
{
    updating([this] {
        // Zero, negative, empty and non-numeric increments all read as 0 or less and become "1".
        if (valueOf(txtIncrement_) <= 0)
            txtIncrement_->setText(QStringLiteral("1"));
        fit(txtIncrement_, txtMinimumValue_);
    });
}

void SerialFrame::digitsChanged()
{
    updating([this] {
        // After these setText calls, digits() reads the clamped count, so the loop below uses the
        // value in range.
        if (digits() <= 0)
            txtMaxDigits_->setText(QStringLiteral("1"));
        else if (digits() > MostDigits)
            txtMaxDigits_->setText(QString::number(MostDigits));
        // The leftmost characters are kept: with a count of 2, a start of "12345" becomes "12".
        for (QLineEdit *box : {txtMinimumValue_, txtIncrement_}) {
            box->setMaxLength(digits());
            if (box->text().size() > digits())
                box->setText(box->text().left(digits()));
        }
        fit(txtIncrement_, txtMinimumValue_);
    });
}

void SerialFrame::showPreview()
{
    lblSerialPreview_->setText(
        serialPreview(txtPrefix_->text(), txtMinimumValue_->text(), digits(), txtSuffix_->text()));
}

void SerialFrame::load(const clsSerializedData &settings)
{
    // The digit count first: under the design's count a longer start would
    // lose its last digit to the fit rule.
    txtMaxDigits_->setText(QString::number(settings.getFixedLength()));
    txtMinimumValue_->setText(QString::number(settings.getMin()));
    txtIncrement_->setText(QString::number(settings.getIncrement()));
    txtPrefix_->setText(settings.getPrefix());
    txtSuffix_->setText(settings.getSuffix());
}

void SerialFrame::readSerialValuesFromUI(clsSerializedData &settings) const
{
    // Prefix and suffix are written unconditionally; the numbers only when parseLong yields a
    // value.
    if (const std::optional<int32_t> start = parseLong(txtMinimumValue_->text()))
        settings.setMin(*start);
    if (const std::optional<int32_t> increment = parseLong(txtIncrement_->text()))
        settings.setIncrement(*increment);
    settings.setPrefix(txtPrefix_->text());
    settings.setSuffix(txtSuffix_->text());
}

void SerialFrame::store(clsSerializedData &settings) const
{
    readSerialValuesFromUI(settings);
    // The digit count is written after the other values.
    if (const std::optional<int32_t> count = parseLong(txtMaxDigits_->text()))
        settings.setFixedLength(*count);
}

QString SerialFrame::problem() const
{
    return serialProblem(txtMinimumValue_->text(), txtIncrement_->text());
}

} // namespace vlm
