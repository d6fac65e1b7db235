#pragma once
// "Ruler Properties": the ruler unit and the ruler visibility of the active
// document window. OK stores both (the display unit follows the ruler
// unit), shows or hides the rulers, draws them when shown and lays the
// window out; without an active window it only closes.

#include "editor/propertydialog.h"

class QCheckBox;
class QComboBox;

class frmRulers : public vlm::PropertyDialog {
    Q_OBJECT
public:
    explicit frmRulers(QWidget *parent = nullptr);

protected:
    bool readControls() override;

private:
    QComboBox *cboScaleMode_;
    QCheckBox *chkShowRulers_;
};
