#pragma once
// "Line Properties": the style, width, colour and orientation of a line.
// A width other than 1 goes with the solid style, any other style with
// width 1. The display option turns the line upright or level about one
// of its ends, keeping its length.

#include "document/objects/clsLine.h"
#include "editor/propertydialog.h"

#include <memory>

class QComboBox;
class QToolBar;

namespace vlm {
class ColorSwatch;
}

class frmNewLineStyle : public vlm::PropertyDialog {
    Q_OBJECT
public:
    // cboDisplay's entries.
    enum Orientation { None = 0, Vertical = 1, Horizontal = 2 };

    explicit frmNewLineStyle(QWidget *parent = nullptr);

    // Fills the controls from a copy of the line (from a new line for
    // nullptr, keeping no copy).
    void setObject(const clsLine *lineObject);
    // The dialog's own copy.
    std::shared_ptr<clsLine> getObject() const { return line_; }
    // Colour, style, width and orientation, each on its own: a step that
    // fails leaves its property as it was.
    void readValuesFromUI(clsLine &lineObject);
    void writeValuesToUI(const clsLine &lineObject);
    static void resetCoordinatesForOrientation(clsLine &lineObject, int lineOrientation);

protected:
    bool readControls() override;

private:
    QToolBar *tlbLineStyles_;
    QComboBox *cboDrawWidth_;
    vlm::ColorSwatch *picLineColor_;
    QComboBox *cboDisplay_;
    std::shared_ptr<clsLine> line_;
};
