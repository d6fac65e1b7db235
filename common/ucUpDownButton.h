#pragma once
// A pair of small spin buttons, "+" above "-", that raise SpinUp and
// SpinDown. The pair has a fixed size. Its enabled state is the widget's:
// disabling it disables both buttons.

#include <QWidget>

class QToolButton;

class ucUpDownButton : public QWidget {
    Q_OBJECT
public:
    static constexpr int FixedWidth = 13;
    static constexpr int FixedHeight = 21;

    explicit ucUpDownButton(QWidget *parent = nullptr);

    // Names the buttons for a screen reader after what they change
    // ("Width up", "Width down"); they are "+" and "-" until then.
    void nameAfter(const QString &label);

signals:
    // A mouse press on "+", or a key released on it.
    void SpinUp();
    // A mouse press on "-", or a key pressed on it.
    void SpinDown();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QToolButton *cmdUp_;
    QToolButton *cmdDown_;
};
