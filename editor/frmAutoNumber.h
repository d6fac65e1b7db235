#pragma once
// "Auto Number": the editor of an auto-number's number settings (tab
// "Settings": start, increment and digit count, prefix, suffix, what the
// padding digits become, and a preview of the first number), its font (tab
// "Font") and a picture of numbered cards (tab "Example"), on a copy of the
// object.
//
// The settings are the shared number-settings editor's
// (datamerge/dialogs/numbersettingseditor), which here lets the padding be
// chosen and keeps start + increment within the digit count (the other box
// is lowered to fit).
//
// OK refuses an increment above 32767, a start that is not a 32-bit whole
// number, a start or increment of more digits than the count, and a prefix
// that is the token itself, each with its message.

#include "datamerge/clsAutoNumber.h"
#include "editor/propertydialog.h"

class QTabWidget;
class ucFontProperties;

namespace vlm {
class NumberSettingsEditor;
}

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

    clsAutoNumber copy_;
    QTabWidget *tabs_;
    vlm::NumberSettingsEditor *numbers_;
    ucFontProperties *fontProperties_;
};
