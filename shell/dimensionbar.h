#pragma once
// The dimension bar of the main window (the toolbar "tlbDimensions"): the
// current layer's name, the layer mode, the pointer position, the left, top,
// width and height of the active object with their units, and the zoom
// list. A value typed into one of the four boxes is applied when the user
// presses Return or leaves the box (a context menu over it is no leaving,
// nor a message that the change opens): the object or one of its edges moves by
// the rounded difference between the box's remembered value and its text,
// which the box then remembers. A key that types no number (a letter, say)
// and Escape put the remembered value back. Each edit applied is an undo
// step of its own.

#include <QObject>
#include <QString>

#include <array>
#include <cstdint>
#include <optional>

class QComboBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QToolBar;
class frmVLDoc;

namespace vlm {

enum class Dimension { Left, Top, Width, Height };

// The pixels that the typed text moves the object or its edge by: both
// texts rounded to two decimals (either decimal separator) and converted
// from the unit to pixels at the resolution, the difference rounded half to
// even. Nothing when either text is no number, when both give the same
// number, or when a width or height is not above 0.
std::optional<int32_t> dimensionChange(Dimension dimension, const QString &remembered, const QString &typed,
                                       int32_t unit, int32_t dpi);

class DimensionBar : public QObject {
    Q_OBJECT
public:
    // Builds the controls into the toolbar, in their order on screen.
    explicit DimensionBar(QToolBar &toolbar);

    QComboBox *cboZooming() const { return cboZooming_; }
    QLabel *lblXPos() const { return lblXPos_; }
    QLineEdit *box(Dimension dimension) const { return boxes_[size_t(dimension)].edit; }

    // The layer name and the active object's box in the document's display
    // unit; each box remembers what it shows. Without a window the name
    // is emptied too.
    void updateObjectDimensions(frmVLDoc *window);
    // Empty texts and remembered values, the boxes disabled.
    void clearDimensionBoxes();
    // "Paint" or "object".
    void showDrawMode(bool paint);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Box {
        QLineEdit *edit = nullptr;
        QLabel *unit = nullptr;
        QString remembered;
    };
    // The box's text applied to the active object; what is not taken gives
    // way to the remembered value. The focus leaving while it is applied
    // applies nothing again.
    void apply(Box &box, Dimension dimension);

    QLabel *lblLayerName_ = nullptr;
    QLabel *lblDrawMode_ = nullptr;
    QLabel *lblXPos_ = nullptr;
    QComboBox *cboZooming_ = nullptr;
    std::array<Box, 4> boxes_{};
    bool applying_ = false;
};

} // namespace vlm
