#pragma once
// The canvas of a document window (picDoc): it shows the composed canvas
// picture at its own size, then the outlines of a drag and the rubber
// bands over it, and hosts the selection handles of the selected objects.
//
// Outlines and bands are overlays: the canvas picture is never drawn into
// for them. Inverting ones turn every pixel under their 2-pixel pen (1
// pixel for bands) into its inverse; the hover highlight is blue.

#include "document/drawing/ghostoverlay.h"
#include "document/selection/selectorhost.h"
#include "platform/picturebox.h"

#include <QLine>
#include <QRect>
#include <QWidget>

#include <functional>
#include <vector>

namespace vlm {

// A shape of the canvas's overlay: a box, the oval in a box, or a line.
struct OverlayShape {
    bool visible = false;
    bool isLine = false;
    bool isOval = false;
    QRect box; // corners inclusive
    QLine line;
};

// A mouse event of the canvas, or of a selection handle on it, in canvas
// pixels: the button that was pressed or released (none at a move), the
// buttons held, the keys held and the point on the canvas and the screen.
struct CanvasMouse {
    Qt::MouseButton button = Qt::NoButton;
    Qt::MouseButtons buttons;
    Qt::KeyboardModifiers modifiers;
    QPointF position;
    QPoint globalPosition;
    // The event came from a selection handle.
    bool overHandle = false;
};

// Where the canvas sends its mouse: the document window's handlers.
struct CanvasMouseHandlers {
    std::function<void(const CanvasMouse &)> pressed, moved, released, doubleClicked;
    // A press on a selection handle, with the handle's number in its
    // object's set.
    std::function<void(int32_t handle, const CanvasMouse &)> handlePressed;
    // The pointer left the canvas.
    std::function<void()> left;
};

class DocumentCanvas : public QWidget, public SelectorHost {
    Q_OBJECT
public:
    explicit DocumentCanvas(QWidget *parent = nullptr);
    ~DocumentCanvas() override;

    // The canvas picture; the canvas takes its size with refresh().
    PictureBox &box() { return box_; }
    const PictureBox &box() const { return box_; }
    // Takes the picture's size and repaints.
    void refresh();

    // The outlines of a drag (inverting, 2-pixel pen, no fill).
    GhostOverlay &ghosts() { return ghosts_; }
    // The rubber band of area selection and the box tools (inverting,
    // dotted), the rubber line of the line tool (inverting, dotted), the
    // brush outline (inverting) and the hover highlights (blue).
    OverlayShape shpDoc, linDoc, shpBrush, shpHighlight, lineHighlight;

    // The picture with every overlay on it, as the canvas shows it (the
    // picture itself while no overlay shows).
    QImage composedImage() const;

    // ---- selection handles
    // The size of the hidden handle template.
    static constexpr int HandleSize = 5;
    std::shared_ptr<SelectionHandle> loadHandle() override;
    Color highlightColor() const override;
    Color highlightTextColor() const override;
    // The handle widgets loaded now, in load order.
    std::vector<QWidget *> handleWidgets() const;
    // Unloads every handle that is still loaded.
    void unloadHandles();

    // The canvas's presses, moves, releases and double clicks, and the
    // moves, releases and double clicks over a handle (which count as the
    // canvas's) and the presses on a handle;
    // a double click is its own event, never a second press. The canvas
    // tracks the mouse with no button held, and shows no context menu of
    // its own.
    void setMouseHandlers(CanvasMouseHandlers handlers) { mouse_ = std::move(handlers); }

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool hasOverlays() const;
    void paintOverlays(QImage &image) const;

    PictureBox box_;
    GhostOverlay ghosts_;
    std::vector<std::weak_ptr<SelectionHandle>> handles_;
    CanvasMouseHandlers mouse_;
};

} // namespace vlm
