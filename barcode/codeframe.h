#pragma once
// One symbology's fixed-input frame of the barcode editor: its boxes in a
// row with their captions, the check digit box, and the explanations of the
// parts lettered A to E.
//
// The boxes take digits only (Code 39's box its 43 characters, a to z made
// capitals); a digit beyond the frame's limit over all its boxes is refused
// with an information box before it lands. The code, the boxes' texts
// joined, and the check display follow every change of a box; a box that
// the user fills hands the focus to the next one. A UPC-A box that loses
// the focus holding fewer digits than its length (but some) is filled up
// with "0" at its right.

#include "barcode/codeentry.h"

#include <QGroupBox>
#include <QList>
#include <QStringList>

class QLineEdit;

namespace vlm {

class CodeFrame : public QGroupBox {
    Q_OBJECT
public:
    CodeFrame(const CodeFrameSpec &spec, QWidget *parent = nullptr);

    int type() const { return spec_.type; }
    const CodeFrameSpec &spec() const { return spec_; }
    QStringList boxTexts() const;
    // The boxes' texts without separators.
    QString code() const { return code_; }
    // The check digit shown, or Code 39's check character.
    QString checkText() const { return check_; }
    // Puts the parts into the boxes in order.
    void load(const QStringList &parts);
    QLineEdit *box(int index) const { return boxes_.value(index); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void codeEdited();
    void boxEdited(int index);
    // Digits over all boxes with the box's selection left out.
    int digitsBeside(const QLineEdit *box) const;

    CodeFrameSpec spec_;
    QList<QLineEdit *> boxes_;
    QLineEdit *txtCheck_ = nullptr;
    QString code_;
    QString check_;
};

} // namespace vlm
