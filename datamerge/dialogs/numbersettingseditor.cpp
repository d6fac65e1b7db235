/*
 * Edits serial-number settings (start, increment, digits, prefix, suffix and, when the host asks,
 * padding) and shows a live preview of the first number. Host supplies object names, whether
 * padding is offered, whether start plus increment must fit the digit count, the largest start and
 * the range messages. Every change goes through updating(), which blocks re-entry while a step
 * corrects boxes with setText, then refreshes the preview once. load fills the boxes from
 * clsSerializedData and store writes them back. problem returns the first validation message, or
 * an empty string when all checks pass.
 */
#include "datamerge/dialogs/numbersettingseditor.h"

#include "common/failures.h"
#include "common/helpcontexts.h"
#include "common/modNumericHandler.h"
#include "common/numbertext.h"
#include "common/ucHyperlink.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

#include <cmath>
#include <optional>

namespace vlm {
namespace {

// digitsChanged clamps the digits box to 1 through this value.
constexpr int32_t MostDigits = 128;
// problem reports any increment above this value.
constexpr int32_t MostIncrement = 32767;

// Empty or unparseable text counts as 0.
double valueOf(const QLineEdit *box)
{
    return parseDouble(box->text()).value_or(0);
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

// The message of a number with more digits than the count; "" for one
// that fits or is no whole number.
QString tooManyDigits(const QString &name, const QString &what, const QString &text, int32_t digits)
{
    // Text that parseLong rejects gives an empty result, so no message is produced.
    const std::optional<int32_t> value = parseLong(text);
    if (!value)
        return {};
    // Digits are counted on the re-rendered number, so leading zeros in the text do not count; a
    // minus sign does. For example, start "12345" with digits 3 gives "Start value 12345 has 5
    // digits, more than digits (3). Raise digits to 5 or shorten the start."
    const QString number = QString::number(*value);
    if (number.size() <= digits)
        return {};
    return QStringLiteral("%1 value %2 has %3 digits, more than digits (%4). Raise digits to %3 or shorten "
                          "the %5.")
        .arg(name, number)
        .arg(number.size())
        .arg(digits)
        .arg(what);
}

} // namespace

// serialDataFrame creates the start, increment and digits boxes, so it must run before the
// connections below. The padding options are built only when the host chooses padding;
// paddingOption allows for their absence.
NumberSettingsEditor::NumberSettingsEditor(Host host, QWidget *parent)
    : QWidget(parent)
    , host_(std::move(host))
{
    setObjectName(QStringLiteral("NumberSettingsEditor"));
    txtPrefix_ = textBox(QStringLiteral("txtPrefix"), QStringLiteral("prefix text"), this);
    txtSuffix_ = textBox(QStringLiteral("txtSuffix"), QStringLiteral("suffix text"), this);
    auto *preview = new QGroupBox(QStringLiteral("preview"), this);
    lblPreview_ = new QLabel(preview);
    lblPreview_->setObjectName(host_.previewName);
    lblPreview_->setMinimumWidth(300);
    // Plain text stops a prefix or suffix from being read as rich text.
    lblPreview_->setTextFormat(Qt::PlainText);
    (new QVBoxLayout(preview))->addWidget(lblPreview_);

    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->addWidget(serialDataFrame(), 0, 0, 1, 2);
    grid->addWidget(new ucHyperlink(QStringLiteral("prefix"), HelpContext::Prefix, this), 1, 0);
    grid->addWidget(new ucHyperlink(QStringLiteral("suffix"), HelpContext::Suffix, this), 1, 1);
    grid->addWidget(txtPrefix_, 2, 0);
    grid->addWidget(txtSuffix_, 2, 1);
    if (host_.choosesPadding)
        grid->addWidget(paddingOptions(), 3, 0, 1, 2);
    grid->addWidget(preview, 4, 0, 1, 2);

    // The defaults 1, 1 and 3 were set in serialDataFrame before these connections, so they
    // trigger no corrections.
    connect(txtDigits_, &QLineEdit::textChanged, this, &NumberSettingsEditor::digitsChanged);
    connect(txtIncrement_, &QLineEdit::textChanged, this, &NumberSettingsEditor::incrementChanged);
    connect(txtMinimumValue_, &QLineEdit::textChanged, this, &NumberSettingsEditor::startChanged);
    for (QLineEdit *box : {txtPrefix_, txtSuffix_})
        connect(box, &QLineEdit::textChanged, this, [this] { updating([] {}); });
    showPreview();
}

QWidget *NumberSettingsEditor::serialDataFrame()
{
    auto *frame = new QGroupBox(QStringLiteral("serial data"), this);
    frame->setObjectName(QStringLiteral("fraSerialData"));
    txtMinimumValue_ = textBox(QStringLiteral("txtMinimumValue"), QStringLiteral("starting number"), frame);
    txtMinimumValue_->setText(QStringLiteral("1"));
    txtIncrement_ = textBox(QStringLiteral("txtIncrement"), QStringLiteral("increment value"), frame);
    txtIncrement_->setText(QStringLiteral("1"));
    txtDigits_ = textBox(host_.digitsName, QStringLiteral("digits"), frame);
    txtDigits_->setText(QStringLiteral("3"));
    txtDigits_->setMaxLength(3);
    // The box is wide enough for four zeros plus 14 pixels, with at most 3 characters typed.
    txtDigits_->setFixedWidth(txtDigits_->fontMetrics().horizontalAdvance(QStringLiteral("0000")) + 14);
    for (QLineEdit *box : {txtMinimumValue_, txtIncrement_, txtDigits_})
        modNumericHandler::setNumericOnly(box);
    auto *numbers = new QGridLayout(frame);
    numbers->addWidget(new ucHyperlink(QStringLiteral("start"), HelpContext::Start, frame), 0, 0);
    numbers->addWidget(new ucHyperlink(QStringLiteral("increment"), HelpContext::Increment, frame), 0, 1);
    numbers->addWidget(new ucHyperlink(QStringLiteral("digits"), HelpContext::Digits, frame), 0, 2);
    numbers->addWidget(txtMinimumValue_, 1, 0);
    numbers->addWidget(txtIncrement_, 1, 1);
    numbers->addWidget(txtDigits_, 1, 2);
    return frame;
}

QWidget *NumberSettingsEditor::paddingOptions()
{
    auto *row = new QWidget(this);
    optZeros_ = optionButton(QStringLiteral("optPrependZeros"), QStringLiteral("prepend zeros"), row);
    optSpaces_ = optionButton(QStringLiteral("optPrependSpaces"), QStringLiteral("prepend spaces"), row);
    optCompact_ = optionButton(QStringLiteral("optCompact"), QStringLiteral("compact"), row);
    auto *options = new QHBoxLayout(row);
    options->setContentsMargins(0, 0, 0, 0);
    for (QRadioButton *option : {optZeros_, optSpaces_, optCompact_}) {
        options->addWidget(option);
        // A switch between options makes two buttons emit toggled, the one turning off and the one
        // turning on; each refreshes the preview.
        connect(option, &QRadioButton::toggled, this, [this] { updating([] {}); });
    }
    options->addStretch();
    return row;
}

// setText inside a step emits textChanged, which re-enters the handlers. They return at once here,
// so one correction never cascades into another, and the preview is drawn only after the outermost
// step.
template <typename Step> void NumberSettingsEditor::updating(Step step)
{
    if (updating_)
        return;
    updating_ = true;
    step();
    showPreview();
    updating_ = false;
}

int32_t NumberSettingsEditor::digits() const
{
    // The value is truncated to an integer, and empty text gives 0.
    return int32_t(valueOf(txtDigits_));
}

int32_t NumberSettingsEditor::paddingOption() const
{
    // With no padding options, or none checked, the result is Zeros.
    if (optSpaces_ && optSpaces_->isChecked())
        return PrependOption::Spaces;
    if (optCompact_ && optCompact_->isChecked())
        return PrependOption::Dropped;
    return PrependOption::Zeros;
}

void NumberSettingsEditor::fit(QLineEdit *changed, QLineEdit *other)
{
    if (!host_.keepsSumWithinDigits)
        return;
    // With digits 3 the limit is 999.
    const double limit = std::pow(10.0, digits()) - 1;
    double value = valueOf(changed);
    // A number beyond the count is the user's to mend at OK, not this rule's.
    if (value > limit || valueOf(other) > limit
        || QString::number(valueOf(other) + value, 'f', 0).size() <= digits())
        return;
    // Example with digits 3: start typed as 950 with increment 100 sums to "1050", four
    // characters, so the increment becomes 999 - 950 = 49. Start typed as 999 with increment 1
    // hits the limit, so start drops to 998 and the increment becomes 1.
    if (value == limit) {
        value -= 1;
        changed->setText(QString::number(value, 'f', 0));
    }
    other->setText(QString::number(limit - value, 'f', 0));
}

void NumberSettingsEditor::digitsChanged()
{
    updating([this] {
        // Empty or non-positive digits become 1, and digits above 128 become 128. digits() is read
        // again after the correction, so fit uses the corrected count.
        if (txtDigits_->text().isEmpty() || digits() <= 0)
            txtDigits_->setText(QStringLiteral("1"));
        else if (digits() > MostDigits)
            txtDigits_->setText(QString::number(MostDigits));
        fit(txtIncrement_, txtMinimumValue_);
    });
}

void NumberSettingsEditor::incrementChanged()
{
    updating([this] {
        // An empty or non-positive increment becomes 1.
        if (txtIncrement_->text().isEmpty() || valueOf(txtIncrement_) <= 0)
            txtIncrement_->setText(QStringLiteral("1"));
        fit(txtIncrement_, txtMinimumValue_);
    });
}

void NumberSettingsEditor::startChanged()
{
    updating([this] {
        // Zero is a valid start; only empty or negative text becomes 0.
        if (txtMinimumValue_->text().isEmpty() || valueOf(txtMinimumValue_) < 0)
            txtMinimumValue_->setText(QStringLiteral("0"));
        fit(txtMinimumValue_, txtIncrement_);
    });
}

void NumberSettingsEditor::showPreview()
{
    // The first number as it prints: the settings in the boxes, sequence 0.
    clsSerializedData first;
    // The preview starts from default settings overlaid with the boxes' values, and stays blank
    // while the start is not a whole number.
    store(first);
    lblPreview_->setText(parseLong(txtMinimumValue_->text())
                             ? skippingFailures([&] { return first.generateAutoNumber(0); })
                             : QString());
}

void NumberSettingsEditor::load(const clsSerializedData &settings)
{
    // Each setText triggers its handler, so the corrections and fit run against a mix of loaded
    // and earlier values. Digits is set first so the later checks use the loaded count.
    txtDigits_->setText(QString::number(settings.getFixedLength()));
    txtIncrement_->setText(QString::number(settings.getIncrement()));
    txtMinimumValue_->setText(QString::number(settings.getMin()));
    txtPrefix_->setText(settings.getPrefix());
    txtSuffix_->setText(settings.getSuffix());
    if (host_.choosesPadding) {
        const std::pair<QRadioButton *, int32_t> options[] = {{optZeros_, PrependOption::Zeros},
                                                              {optSpaces_, PrependOption::Spaces},
                                                              {optCompact_, PrependOption::Dropped}};
        for (const auto &[option, code] : options) {
            // Exclusivity is lifted while setting checks, because an auto-exclusive button cannot
            // be unchecked with setChecked(false). This way each button takes exactly the loaded
            // state; if no code matches, all end up unchecked.
            option->setAutoExclusive(false);
            option->setChecked(settings.getPrependOption() == code);
        }
        for (const auto &[option, code] : options)
            option->setAutoExclusive(true);
    }
    showPreview();
}

void NumberSettingsEditor::readSerialValuesFromUI(clsSerializedData &settings) const
{
    // An unparseable start or increment leaves the value already in settings.
    if (const std::optional<int32_t> start = parseLong(txtMinimumValue_->text()))
        settings.setMin(*start);
    if (const std::optional<int32_t> increment = parseLong(txtIncrement_->text()))
        settings.setIncrement(*increment);
    settings.setPrefix(txtPrefix_->text());
    settings.setSuffix(txtSuffix_->text());
}

void NumberSettingsEditor::store(clsSerializedData &settings) const
{
    readSerialValuesFromUI(settings);
    // An unparseable digit count also leaves the stored length unchanged.
    if (const std::optional<int32_t> count = parseLong(txtDigits_->text()))
        settings.setFixedLength(*count);
    if (host_.choosesPadding)
        settings.setPrependOption(paddingOption());
}

QString NumberSettingsEditor::problem() const
{
    // The checks run in this order: increment above 32767, start not a whole number or above the
    // host's largest start, too many digits in the start, then too many digits in the increment.
    if (valueOf(txtIncrement_) > MostIncrement)
        return host_.incrementRangeMessage;
    const std::optional<int32_t> start = parseLong(txtMinimumValue_->text());
    if (!start || *start > host_.largestStart)
        return host_.startRangeMessage;
    const QString longStart =
        tooManyDigits(QStringLiteral("Start"), QStringLiteral("start"), txtMinimumValue_->text(), digits());
    if (!longStart.isEmpty())
        return longStart;
    return tooManyDigits(QStringLiteral("Increment"), QStringLiteral("increment"), txtIncrement_->text(),
                         digits());
}

} // namespace vlm
