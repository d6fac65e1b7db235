#pragma once
// A width and height editor in a chosen unit at a resolution: two numeric
// boxes, the unit list ("Pixels", "Inches", "Centimeters", "Milimeters",
// the scale-mode codes 0 to 3), the unit abbreviations and a dpi box, with
// help links beside the unit list and the dpi box. The size is kept in
// pixels; every change of a box, the dpi or the unit recomputes it and
// raises sizeChanged with the values after the change.

#include <QWidget>

#include <cstdint>

class DocumentSize;
class QComboBox;
class QLabel;
class QLineEdit;
class ucHyperlink;
class ucTextbox;

class ucSizes : public QWidget {
    Q_OBJECT
public:
    explicit ucSizes(QWidget *parent = nullptr);

    // Enables or disables the width and height boxes.
    void setTextBoxEditable(bool editable);
    // Shows or hides the dpi box, its label and the "Resolution" link.
    void showDPIBox(bool visible);
    // Stores the size in pixels, the dpi and the scale mode, shows the size
    // in the scale mode and the dpi, and selects the scale mode in the list
    // (which shows the size again, as any choice of a unit does).
    void setSizes(int32_t scaleMode, double width, double height, int32_t dpi);
    // The same with the size a document type starts with.
    void setSizes(const DocumentSize &size);
    double getWidth() const { return width_; }
    double getHeight() const { return height_; }
    // The stored values alone; nothing shown changes.
    void setScaleMode(int32_t scaleMode) { scaleMode_ = scaleMode; }
    double getScaleMode() const { return scaleMode_; }
    void setDPI(int32_t dpi) { dpi_ = dpi; }
    int32_t getDPI() const { return dpi_; }

signals:
    void sizeChanged(int32_t scaleMode, double width, double height, int32_t dpi);

private:
    void sizeBoxChanged(ucTextbox *box, double &pixels);
    void dpiChanged();
    void unitChosen(int index);
    double shown(double pixels) const;
    void emitSizeChanged();

    QComboBox *cboScaleMode_;
    ucTextbox *txtWidth_;
    ucTextbox *txtHeight_;
    QLabel *lblMode_[2];
    QLineEdit *txtDPI_;
    QLabel *lblDPI_;
    ucHyperlink *resolutionLink_;
    double width_ = 0;
    double height_ = 0;
    int32_t dpi_ = 0;
    int32_t scaleMode_ = 0;
};
