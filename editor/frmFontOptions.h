#pragma once
// "Text Properties": the editor of a text object's rich text, with a
// formatting toolbar (bold, italic, underline, the three alignments,
// bullets and the text colour), the font and size lists and the angle of
// the text (0 to 359 degrees, clockwise or anti-clockwise). The toolbar and
// the lists follow the editor's selection; a style that the selection mixes
// shows its button in a mixed state ("mixed" property of the action). A
// text that may not be retyped (a merge field's) is locked with its whole
// text selected, so that only its formatting changes.

#include "document/objects/clsText.h"
#include "editor/propertydialog.h"
#include "platform/richedit.h"

#include <memory>

class QAction;
class QComboBox;
class QLineEdit;
class QRadioButton;
class QToolBar;
class ucUpDownButton;

namespace vlm {
class ColorSwatch;
class RichTextEditor;
} // namespace vlm

class frmFontOptions : public vlm::PropertyDialog {
    Q_OBJECT
public:
    explicit frmFontOptions(QWidget *parent = nullptr);
    ~frmFontOptions() override;

    // Fills the editor and the angle from a copy of the text (from a new
    // text for nullptr, keeping no copy).
    void setObject(const clsText *textObject);
    // The dialog's own copy.
    std::shared_ptr<clsText> getObject() const { return text_; }

protected:
    bool readControls() override;
    void showEvent(QShowEvent *event) override;

private:
    void buildToolbar();
    void selectionMoved();
    void selectionChanged();
    void showToggle(const QString &key, std::optional<bool> on);
    void toggle(const QString &key);
    void align(vlm::Alignment alignment);
    void formatted();
    void angleChanged();
    void spinAngle(int step);

    vlm::RichEdit rich_;
    vlm::RichTextEditor *rtfFont_;
    QToolBar *tlbFont_;
    vlm::ColorSwatch *picColor_;
    QComboBox *cboFontType_;
    QComboBox *cboFontSize_;
    QLineEdit *txtAngle_;
    ucUpDownButton *SpinButton1_;
    QRadioButton *optClockWise_;
    QRadioButton *optAntiClockWise_;
    std::shared_ptr<clsText> text_;
    bool editable_ = true;
    bool loading_ = false;
    bool guard_ = false;
};
