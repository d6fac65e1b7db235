#pragma once
// A numeric box for a non-negative decimal value: a whole-number part, the
// decimal separator of the user's locale and a fraction part of up to twelve
// digits, with spin buttons at the right. The box has a fixed size.
//
// Each part takes only digits (four typed into the whole part, twelve into
// the fraction); an emptied part is set back to "0" or "00". A "." or ","
// typed into the whole part goes on to the fraction part, its text selected
// for the digits that follow, so "0.45" types 0.45. The fraction part shows
// its first digits whenever it is not being typed in. The spin
// buttons step by 1 while the whole part has the focus and by 0.1 while the
// fraction part has it, never below 0. Which part has the focus is kept as
// the box's own state: it follows focus changes and mouse presses on the
// parts, and the box's own moves between them.
//
// valueChanged comes once for every setTextValue, and, once the host has
// called setTextValue, for every change of either part's text.

#include <QWidget>

#include <optional>

class QFrame;
class QLabel;
class QLineEdit;
class ucUpDownButton;

class ucTextbox : public QWidget {
    Q_OBJECT
public:
    // The fraction digits the box shows whole.
    static constexpr int ShownDecimals = 2;

    explicit ucTextbox(QWidget *parent = nullptr);

    // Shows the value rounded half to even to the decimals the box has room
    // for (ShownDecimals), with twelve decimals in the user's number format;
    // getValue answers the value itself until the user changes a part.
    void setTextValue(double value);
    // A text is cut at its first blank ("3.5 in" shows 3.5) and read with
    // either separator; a text that holds no number shows 0.
    void setTextValue(const QString &value);
    // The whole part, ".", the fraction part.
    QString getValueAsString() const;
    // The value last set while the parts show it, else their text as a
    // number, whatever the locale.
    double getValue() const;
    void disableFractionTextBox();
    void enableFractionTextBox();

    bool isIntegerPartFocused() const { return integerFocused_; }

    // The box's accessible name, which names its parts for a screen reader
    // too: "Width" gives "Width, whole part", "Width, fraction part" (read
    // without the zeros that fill it), "Width up" and "Width down". Hosts
    // name the box after its label.
    void setAccessibleName(const QString &name);

signals:
    void valueChanged();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void showFormatted(const QString &formatted);
    void partChanged(QLineEdit *part, const QString &emptyText);
    void focusPart(bool integerPart);
    void spinUp();
    void spinDown();

    QFrame *frame_;
    QLineEdit *txt_integer_part_;
    QLabel *lblDot_;
    QLineEdit *txt_fraction_part_;
    ucUpDownButton *ucUpDownButton1_;
    bool eventsOn_ = false;
    bool integerFocused_ = false;
    // What setTextValue was given, until the user changes a part.
    std::optional<double> setValue_;
};
