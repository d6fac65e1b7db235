#pragma once
// "Auto Number": the editor of an auto-number's number settings (tab
// "Settings": start, increment and digit count, prefix, suffix, what the
// padding digits become, and a preview of the first number), its font (tab
// "Font") and a picture of numbered cards (tab "Example"), on a copy of the
// object.
//
// The boxes keep each other in bounds as they change: the digit count stays
// within 1 to 128 and limits the start and increment boxes to that many
// characters; an increment of 0 or none reads 1, an empty start 0; and
// start + increment never needs more digits than the count (the other box
// is lowered to fit).
//
// OK refuses an increment above 32767, a prefix that is the token itself,
// and a start that is not a 32-bit whole number, each with its message.

#include "datamerge/clsAutoNumber.h"
#include "editor/propertydialog.h"

class QLabel;
class QLineEdit;
class QRadioButton;
class QTabWidget;
class ucFontProperties;

class frmAutoNumber : public vlm::PropertyDialog {
    Q_OBJECT
public:
    explicit frmAutoNumber(QWidget *parent = nullptr);

    // The dialog's copy: the given object copied into it (its own new
    // object kept when none is given), and the controls loaded from it.
    void setObject(const clsAutoNumber *autoNumber);
    const clsAutoNumber &getObject() const { return copy_; }

protected:
    bool readControls() override;

private:
    QWidget *settingsTab();
    QWidget *exampleTab();
    void digitsChanged();
    void incrementChanged();
    void startChanged();
    // start + increment within the digit count: the other box becomes the
    // largest number of that many digits less the changed one.
    void fit(QLineEdit *changed, QLineEdit *other);
    int32_t digits() const;
    int32_t prependOption() const;
    void showPreview();
    // Runs a change handler unless another one is running, then the preview.
    template <typename Step> void updating(Step step);

    clsAutoNumber copy_;
    QTabWidget *tabs_;
    QLineEdit *txtMinimumValue_;
    QLineEdit *txtIncrement_;
    QLineEdit *txtFixedLength_;
    QLineEdit *txtPrefix_;
    QLineEdit *txtSuffix_;
    QRadioButton *optZeros_;
    QRadioButton *optSpaces_;
    QRadioButton *optCompact_;
    QLabel *lblPreview_;
    ucFontProperties *fontProperties_;
    bool updating_ = false;
};
