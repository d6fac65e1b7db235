#pragma once
// An editor of the font name, size and colour and the angle of a text
// object, applied to the whole text. setTextObject fills the controls from
// the object; getTextObject applies them to it. The object stays the
// caller's: the editor keeps a pointer to it, and starts on an empty text
// of its own.

#include "common/richtextobject.h"
#include "platform/richedit.h"

#include <QWidget>

class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class ucUpDownButton;

namespace vlm {
class ColorSwatch;
}

class ucFontProperties : public QWidget {
    Q_OBJECT
public:
    explicit ucFontProperties(QWidget *parent = nullptr);
    ~ucFontProperties() override;

    // Keeps the object and, when there is one, fills the controls from it.
    void setTextObject(vlm::RichTextObject *textObject);
    // Applies the controls to the object held (font name, size and colour
    // on all of its text, and the angle) and gives it back.
    vlm::RichTextObject *getTextObject();

private:
    void fillFrom(const vlm::RichTextObject &text);
    void applyTo(vlm::RichTextObject &text);
    void spin(int step);
    void previewFontChosen(int index);
    void previewSizeChosen(int index);

    // The editor's own text until the caller hands in one.
    vlm::RichTextObject ownText_;
    vlm::RichTextObject *text_ = nullptr;
    vlm::RichEdit rtbHidden_;
    QComboBox *cboFontNames_;
    int filledFontEntry_ = -1; // the font list's entry once the text was filled in
    QComboBox *cboFontSizes_;
    vlm::ColorSwatch *picFontColor_;
    QLineEdit *txtAngle_;
    ucUpDownButton *spinAngle_;
    QRadioButton *optClockWise_;
    QRadioButton *optAntiClockWise_;
    QLabel *lblfontPreview_;
};
