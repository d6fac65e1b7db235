/*
 * Builds the two-part numeric box: a whole-part line edit, a separator label and a fraction-part
 * line edit inside one sunken frame, with the spin pair to their right, all at fixed pixel
 * positions. setTextValue rounds and formats a value, and showFormatted splits that text at its
 * separator into the two parts with eventsOn_ off, then raises valueChanged once itself. Typed
 * changes reach partChanged, which refills an emptied part and, once events are on, drops the
 * stored value so getValue reads the parts. The event filter on both parts tracks which part has
 * the focus and moves between them, and spinUp and spinDown step by 1 or 0.1 by that state.
 */
#include "common/ucTextbox.h"

#include "common/modStringHandler.h"
#include "common/numbertext.h"
#include "common/ucUpDownButton.h"
#include "platform/accessibility.h"
#include "platform/rounding.h"

#include <QFocusEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>

namespace {

// What an emptied part is set back to; setting it fires textChanged again, this time with text.
const QString IntegerEmpty = QStringLiteral("0");
const QString FractionEmpty = QStringLiteral("00");

// All of the text selected with the caret at its start, which keeps the
// first digits in view.
void selectFromStart(QLineEdit &edit)
{
    // A negative length selects backwards from the end, so the caret lands at position 0: for
    // "4500", setSelection(4, -4) selects all four digits with the caret before the "4".
    edit.setSelection(int(edit.text().size()), -int(edit.text().size()));
}

// The fraction part shows its first digits whenever it is not being typed
// in: Tab selects its text from the start, and leaving it puts the caret
// back there (a line edit otherwise scrolls to its last digits).
class FractionPart final : public QLineEdit {
public:
    using QLineEdit::QLineEdit;

protected:
    // Runs only when the base class has selected the whole text on focusing, as it does for Tab;
    // the same selection is then redone from the start.
    void focusInEvent(QFocusEvent *event) override
    {
        QLineEdit::focusInEvent(event);
        if (hasSelectedText() && selectedText() == text())
            selectFromStart(*this);
    }
    void focusOutEvent(QFocusEvent *event) override
    {
        QLineEdit::focusOutEvent(event);
        // A context menu works on the selection it opened over.
        if (event->reason() != Qt::PopupFocusReason)
            setCursorPosition(0);
    }
};

// Sets up one borderless part; frame_ draws the border around both. The validator accepts an empty
// text too (with maxTyped 4, anything from "" to "9999"), which is why partChanged has to refill
// emptied parts.
QLineEdit *part(QLineEdit *edit, const QString &name, const QString &accessibleName, int maxTyped,
                const QString &text, Qt::Alignment alignment)
{
    edit->setObjectName(name);
    edit->setAccessibleName(accessibleName);
    edit->setFrame(false);
    edit->setAlignment(alignment | Qt::AlignVCenter);
    edit->setTextMargins(0, 0, 0, 0);
    // A limit on typing only: a value set by the box may be longer.
    edit->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[0-9]{0,%1}").arg(maxTyped)), edit));
    edit->setText(text);
    return edit;
}

} // namespace

ucTextbox::ucTextbox(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("ucTextbox"));
    frame_ = new QFrame(this);
    frame_->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    frame_->setAutoFillBackground(true);
    frame_->setBackgroundRole(QPalette::Base);
    txt_integer_part_ = part(new QLineEdit(this), QStringLiteral("txt_integer_part"),
                             QStringLiteral("Whole part"), 4, IntegerEmpty, Qt::AlignRight);
    lblDot_ = new QLabel(QStringLiteral(","), this);
    lblDot_->setObjectName(QStringLiteral("lblDot"));
    lblDot_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    lblDot_->setBackgroundRole(QPalette::Base);
    txt_fraction_part_ = part(new FractionPart(this), QStringLiteral("txt_fraction_part"),
                              QStringLiteral("Fraction part"), 12, FractionEmpty, Qt::AlignLeft);
    vlm::markFractionDigits(*txt_fraction_part_);
    ucUpDownButton1_ = new ucUpDownButton(this);
    ucUpDownButton1_->setObjectName(QStringLiteral("ucUpDownButton1"));

    // Four digits of the whole part, the separator and the shown digits of
    // the fraction are visible.
    const QFontMetrics metrics(txt_integer_part_->font());
    const int digit = metrics.horizontalAdvance(QLatin1Char('0'));
    const int height = ucUpDownButton::FixedHeight;
    // With a digit 7 pixels wide and a separator 3 wide: integer 32, separator 4, fraction 16, box
    // 2 + 32 + 4 + 16 + 2 = 56, and the widget 56 + 13 = 69 by 21 pixels.
    const int integerWidth = 4 * digit + 4;
    const int dotWidth = metrics.horizontalAdvance(QLatin1Char(',')) + 1;
    const int fractionWidth = ShownDecimals * digit + 2;
    const int boxWidth = 2 + integerWidth + dotWidth + fractionWidth + 2;
    frame_->setGeometry(0, 0, boxWidth, height);
    txt_integer_part_->setGeometry(2, 2, integerWidth, height - 4);
    lblDot_->setGeometry(2 + integerWidth, 2, dotWidth, height - 4);
    txt_fraction_part_->setGeometry(2 + integerWidth + dotWidth, 2, fractionWidth, height - 4);
    ucUpDownButton1_->move(boxWidth, 0);
    setFixedSize(boxWidth + ucUpDownButton::FixedWidth, height);
    // Focusing the box as a whole puts the focus in the whole part.
    setFocusProxy(txt_integer_part_);

    // The filter sees each part's focus, mouse and key events before the line edit handles them.
    for (QLineEdit *edit : {txt_integer_part_, txt_fraction_part_})
        edit->installEventFilter(this);
    // textChanged comes both for typing and for setText, so partChanged also runs while
    // showFormatted fills the parts.
    connect(txt_integer_part_, &QLineEdit::textChanged, this,
            [this] { partChanged(txt_integer_part_, IntegerEmpty); });
    connect(txt_fraction_part_, &QLineEdit::textChanged, this,
            [this] { partChanged(txt_fraction_part_, FractionEmpty); });
    connect(ucUpDownButton1_, &ucUpDownButton::SpinUp, this, &ucTextbox::spinUp);
    connect(ucUpDownButton1_, &ucUpDownButton::SpinDown, this, &ucTextbox::spinDown);
}

void ucTextbox::setAccessibleName(const QString &name)
{
    QWidget::setAccessibleName(name);
    txt_integer_part_->setAccessibleName(name + QStringLiteral(", whole part"));
    txt_fraction_part_->setAccessibleName(name + QStringLiteral(", fraction part"));
    ucUpDownButton1_->nameAfter(name);
}

void ucTextbox::setTextValue(double value)
{
    setValue_ = value;
    showFormatted(vlm::formatFixedDecimals(vlm::roundHalfEven(value, ShownDecimals), 12));
}

void ucTextbox::setTextValue(const QString &value)
{
    // parseDouble is tried on the cut text first; when it gives no value, vlm::leadingNumber reads
    // it instead.
    const QString number = modStringHandler::replaceWildcard(value, QStringLiteral(" *"), QString());
    setTextValue(vlm::parseDouble(number).value_or(vlm::leadingNumber(number)));
}

// The separator is a comma when the formatted text holds one, else ".", and the label is set to
// match.
void ucTextbox::showFormatted(const QString &formatted)
{
    const QString separator =
        formatted.contains(QLatin1Char(',')) ? QStringLiteral(",") : QStringLiteral(".");
    // With eventsOn_ off, the two setText calls below neither clear setValue_ nor emit; the single
    // valueChanged at the end stands for both.
    eventsOn_ = false;
    txt_integer_part_->setText(modStringHandler::getTextBetween(formatted, QString(), separator, 0,
                                                                modStringHandler::BinaryCompare));
    txt_fraction_part_->setText(
        modStringHandler::replaceWildcard(formatted, QStringLiteral("*") + separator, QString()));
    txt_fraction_part_->setCursorPosition(0); // the first fraction digits show
    lblDot_->setText(separator);
    eventsOn_ = true;
    emit valueChanged();
}

// Always joined with ".", whatever the label shows, so "12" and "50" give "12.50" in any locale.
QString ucTextbox::getValueAsString() const
{
    return txt_integer_part_->text() + QLatin1Char('.') + txt_fraction_part_->text();
}

double ucTextbox::getValue() const
{
    // Reading the parts is the fallback only after a typed change has cleared setValue_.
    return setValue_.value_or(vlm::leadingNumber(getValueAsString()));
}

void ucTextbox::disableFractionTextBox()
{
    txt_fraction_part_->setEnabled(false);
}

void ucTextbox::enableFractionTextBox()
{
    txt_fraction_part_->setEnabled(true);
}

// An emptied part is refilled and the method returns; the setText call comes back here with the
// refilled text, and that call does the clearing and emitting.
void ucTextbox::partChanged(QLineEdit *part, const QString &emptyText)
{
    if (part->text().isEmpty()) {
        part->setText(emptyText); // comes back here with the restored text
        return;
    }
    // eventsOn_ is false until the first showFormatted and while one runs, so typing before the
    // host sets a value raises nothing.
    if (eventsOn_) {
        setValue_.reset();
        emit valueChanged();
    }
}

// A disabled part is never focused, and integerFocused_ then stays as it was.
void ucTextbox::focusPart(bool integerPart)
{
    QLineEdit *part = integerPart ? txt_integer_part_ : txt_fraction_part_;
    if (!part->isEnabled())
        return;
    integerFocused_ = integerPart;
    part->setFocus();
}

// Returning true swallows a key; every other event reaches the base filter and then the line edit
// as usual.
bool ucTextbox::eventFilter(QObject *watched, QEvent *event)
{
    const bool integerPart = watched == txt_integer_part_;
    switch (event->type()) {
    case QEvent::FocusIn: integerFocused_ = integerPart; break;
    case QEvent::MouseButtonPress: focusPart(integerPart); break;
    case QEvent::KeyPress: {
        const auto *key = static_cast<QKeyEvent *>(event);
        // The Right arrow leaves the whole part wherever the caret is; with the fraction part
        // disabled it goes on to the line edit.
        if (integerPart && key->key() == Qt::Key_Right && txt_fraction_part_->isEnabled()) {
            focusPart(false);
            return true;
        }
        // A decimal separator typed in the whole part goes on in the
        // fraction part, whose digits the next ones replace ("0.45").
        if (integerPart && (key->text() == QLatin1String(".") || key->text() == QLatin1String(","))) {
            if (txt_fraction_part_->isEnabled()) {
                focusPart(false);
                selectFromStart(*txt_fraction_part_);
            }
            // A separator key is swallowed even when the fraction part is disabled, so it never
            // reaches the digit validator.
            return true;
        }
        if (!integerPart && key->key() == Qt::Key_Left) {
            focusPart(true);
            return true;
        }
        // Backspace with nothing left before the caret goes on in the whole part.
        if (!integerPart && key->key() == Qt::Key_Backspace && txt_fraction_part_->cursorPosition() == 0
            && !txt_fraction_part_->hasSelectedText()) {
            focusPart(true);
            return true;
        }
        break;
    }
    default: break;
    }
    return QWidget::eventFilter(watched, event);
}

// The whole part steps by 1 after rounding to two decimals: 1.125 becomes 1.12 + 1 = 2.12.
void ucTextbox::spinUp()
{
    const double value = getValue();
    if (integerFocused_) {
        setTextValue(vlm::roundHalfEven(value, 2) + 1);
    } else if (vlm::leadingNumber(txt_fraction_part_->text().left(2)) < 90) {
        setTextValue(vlm::roundHalfEven(value, 1) + 0.1);
    } else {
        focusPart(true);
        setTextValue(vlm::roundHalfEven(value, 0));
    }
}

void ucTextbox::spinDown()
{
    const double value = getValue();
    // At a whole part of 0 the focus goes to the fraction part instead, so the value never falls
    // below 0 by steps of 1.
    if (integerFocused_) {
        if (vlm::leadingNumber(txt_integer_part_->text()) != 0)
            setTextValue(vlm::roundHalfEven(value, 2) - 1);
        else
            focusPart(false);
    } else if (vlm::roundHalfEven(value, 1) >= 0.1) {
        setTextValue(vlm::roundHalfEven(value, 1) - 0.1);
    }
}
