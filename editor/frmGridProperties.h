#pragma once
// "Grid Properties": the grid's size, colour, visibility and style on a
// copy of the preferences. OK refuses an empty size and a size outside 5 to
// 100 (the focus goes back to the size box); the caller copies the edited
// preferences when the exit status is True.

#include "common/clsPreferences.h"
#include "editor/propertydialog.h"

class QCheckBox;
class QLineEdit;
class QToolBar;

namespace vlm {
class ColorSwatch;
}

class frmGridProperties : public vlm::PropertyDialog {
    Q_OBJECT
public:
    explicit frmGridProperties(QWidget *parent = nullptr);

    // Edits a copy of the preferences (of new default ones for none).
    void setObject(const clsPreferences *preferences);
    const clsPreferences &getObject() const { return preferences_; }

protected:
    bool readControls() override;

private:
    clsPreferences preferences_;
    QLineEdit *txtSizeOfGrid_;
    vlm::ColorSwatch *picGrdClr_;
    QCheckBox *chkShowGrid_;
    QToolBar *tlbGridStyle_;
};
