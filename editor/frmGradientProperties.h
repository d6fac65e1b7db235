#pragma once
// "Gradient Properties": the start and end colours and the direction of a
// gradient, with a preview drawn again after every change and a button that
// swaps the two colours.

#include "document/objects/clsGradient.h"
#include "editor/propertydialog.h"

#include <memory>

class QLabel;
class QToolBar;
class QToolButton;

namespace vlm {
class ColorSwatch;
}

class frmGradientProperties : public vlm::PropertyDialog {
    Q_OBJECT
public:
    static constexpr int PreviewSize = 65;

    explicit frmGradientProperties(QWidget *parent = nullptr);

    // Fills the controls from a copy of the gradient (from a new gradient
    // for nullptr, keeping no copy).
    void setObject(const clsGradient *gradientObject);
    // The dialog's own copy.
    std::shared_ptr<clsGradient> getObject() const { return gradient_; }

protected:
    bool readControls() override;

private:
    void fillControls(const clsGradient &gradient);
    void drawPreview();

    vlm::ColorSwatch *picStartColor_;
    vlm::ColorSwatch *picEndColor_;
    QToolButton *imgSwap_;
    QToolBar *tlbGradientStyle_;
    QLabel *picPreview_;
    std::shared_ptr<clsGradient> gradient_;
    int32_t gradientType_ = 0;
};
