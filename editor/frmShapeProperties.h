#pragma once
// "Shape Properties": the fill style and colour and the border style, width
// and colour of a rectangle or an ellipse. A border width other than 1 goes
// with the solid border style, any other border style with width 1; a width
// beyond the list (read from a file) shows none and is kept.

#include "document/objects/clsShapeProperties.h"
#include "editor/propertydialog.h"

#include <memory>

class QComboBox;
class QToolBar;

namespace vlm {
class ColorSwatch;
}

class frmShapeProperties : public vlm::PropertyDialog {
    Q_OBJECT
public:
    explicit frmShapeProperties(QWidget *parent = nullptr);

    // Fills the controls from a copy of the properties (from new ones for
    // nullptr, keeping no copy).
    void assignShapeProperties(const clsShapeProperties *shapeProperties);
    // The dialog's own copy.
    std::shared_ptr<clsShapeProperties> getObject() const { return properties_; }

protected:
    bool readControls() override;

private:
    void fillControls(const clsShapeProperties &properties);

    QToolBar *tlbFillStyle_;
    vlm::ColorSwatch *picFillColor_;
    QToolBar *tlbBorderStyles_;
    QComboBox *cboBorderWidth_;
    vlm::ColorSwatch *picBorderColor_;
    std::shared_ptr<clsShapeProperties> properties_;
    bool loading_ = false;
};
