#pragma once
// The nine style pickers: small popups at the pointer, each one grid of
// picture buttons, that set one drawing default of a preferences object
// (the application's, from the main window's style palette, or the
// preferences dialog's own). A picker shows the present value pressed,
// writes the value of the clicked button into the preferences (with the
// side effects of its kind: a dashed, dotted or transparent line or border
// is one dot wide, a line or border wider than one dot is solid), tells its
// opener to show the stored values and closes. Escape (and F9 for the fill
// style), a click outside or the loss of the focus close it unchanged. A
// picker deletes itself when it closes.

#include <QPointer>
#include <QWidget>

#include <cstdint>
#include <optional>

class QAction;
class QGridLayout;
class clsPreferences;

namespace vlm {

// What a picker's opener shows: the picture of a drawing default on its
// style button, by the button's key ("LINE STYLE") and the value. The main
// window and the preferences dialog implement it.
class StyleImages {
public:
    virtual ~StyleImages() = default;
    virtual void setStyleImage(const QString &buttonKey, int32_t value) = 0;
};

// Shows every drawing default of the preferences on its style button.
void showStyleImages(StyleImages &opener, const clsPreferences &preferences);

enum class PickerKind {
    FillStyle,     // frmFillStyle
    LineStyle,     // frmLineStyles
    BorderStyle,   // frmBorderStyle
    ShapeType,     // frmShapeType
    GradientStyle, // frmGradientStyle
    BorderWidth,   // frmBorderWidth
    LineWidth,     // frmLineWidth
    EraserSize,    // frmEraserSize
    BrushSize,     // frmBrushSize
};

// The picker that a style button opens, by the button's key ("GRADIENT",
// "FILL STYLE", "BORDER STYLE", "BORDER WIDTH", "LINE STYLE", "LINE WIDTH",
// "BRUSH SIZE", "ERASER SIZE", "SHAPE TYPE").
std::optional<PickerKind> pickerForButton(const QString &key);

class StylePicker : public QWidget {
    Q_OBJECT
public:
    // A hidden picker of the kind, named by its form ("frmFillStyle"), its
    // buttons in a grid named by its toolbar ("tlbFillStyle"), each a
    // checkable action named by its key with its tip.
    explicit StylePicker(PickerKind kind, QWidget *parent = nullptr);

    // The preferences it edits (kept, not copied); the button of their
    // present value is pressed, none for a value outside the list.
    void setObject(clsPreferences &preferences);
    clsPreferences *getObject() const { return preferences_; }
    // Who shows the values after a pick; none shows nothing.
    void setParentForm(StyleImages *opener) { opener_ = opener; }

    // Shows the picker with its corner at the screen point, kept on the
    // screen.
    void popUp(QPoint screenPoint);

    PickerKind kind() const { return kind_; }
    // The buttons in their order.
    QList<QAction *> buttons() const { return buttons_; }

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void pick(int index);

    PickerKind kind_;
    clsPreferences *preferences_ = nullptr;
    StyleImages *opener_ = nullptr;
    QList<QAction *> buttons_;
};

} // namespace vlm
