#pragma once
// The canvas of a document window (picDoc): it shows the composed canvas
// picture at its own size, then the outlines of a drag and the rubber
// bands over it, and on top the selection handles of the selected objects.
//
// Outlines, bands and handles are overlays: the canvas picture is never
// drawn into for them. Inverting ones turn every pixel under their 2-pixel
// pen (1 pixel for bands) into its inverse; the hover highlight is blue.
// A handle is no widget of its own (a selection of thousands of objects
// would make tens of thousands of them): the canvas draws its picture, tells
// its presses from the canvas's own by where they fall (the handle loaded
// last lies on top), shows its cursor while the pointer rests on it, and
// answers each shown handle as an accessible child named "imgSelector".

#include "document/drawing/ghostoverlay.h"
#include "document/selection/selectorhost.h"
#include "platform/picturebox.h"

#include <QCursor>
#include <QLine>
#include <QRect>
#include <QWidget>

#include <functional>
#include <optional>
#include <memory>
#include <vector>

class QAccessibleInterface;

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
    // The event fell on a shown selection handle.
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
    // What every handle answers as its accessible name.
    static constexpr const char *HandleName = "imgSelector";
    std::shared_ptr<SelectionHandle> loadHandle() override;
    Color highlightColor() const override;
    Color highlightTextColor() const override;

    // A loaded handle as the canvas holds it.
    struct Handle {
        int32_t number = 0; // in its object's set
        QRect geometry;     // in canvas pixels
        bool visible = false;
        Qt::CursorShape cursor = Qt::ArrowCursor;
        QImage picture;
        bool loaded = true;
        int accessibleId = 0; // its accessible child, once asked for
    };
    // The handles loaded now, in load order (the last on top).
    std::vector<Handle> loadedHandles() const;
    // The shown handles, in load order: the canvas's accessible children.
    const std::vector<std::shared_ptr<Handle>> &shownHandles() const;
    // The shown handle on top at a canvas point, or nullptr.
    const Handle *handleAt(QPoint point) const;
    // Unloads every handle that is still loaded.
    void unloadHandles();

    // The canvas's presses, moves, releases and double clicks, and the
    // moves, releases and double clicks over a handle (which count as the
    // canvas's, marked overHandle) and the presses on a handle;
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

private:
    class HandleControl;
    class Accessible;
    class HandleAccessible;
    static QAccessibleInterface *accessibleOf(const QString &className, QObject *object);

    bool hasOverlays() const;
    // The picture with the overlays on it, whole in that part and stale
    // elsewhere.
    const QImage &composedPart(const QRect &part);
    // The overlays drawn on the image, only within that part of it.
    void paintOverlays(QImage &image, const QRect &part) const;
    // The event, marked when it falls on a shown handle.
    CanvasMouse mouseOf(const QMouseEvent &event) const;
    // A handle changed where or whether it shows.
    void handleChanged();
    void handleUnloaded(Handle &handle);
    // The cursor of the handle under the pointer while no button is held;
    // the canvas's own cursor again once it leaves the handles.
    void followHandleCursor(const Handle *under);

    PictureBox box_;
    // Where the parts painted with overlays are composed; kept while
    // overlays show, so that painting a part copies only that part.
    QImage composed_;
    GhostOverlay ghosts_;
    std::vector<std::shared_ptr<Handle>> handles_;
    size_t unloaded_ = 0; // handles_ entries unloaded and not yet dropped
    int32_t shown_ = 0;   // visible handles
    mutable std::vector<std::shared_ptr<Handle>> shownList_;
    mutable bool shownListValid_ = false;
    bool updatePending_ = false; // an update asked for and not yet painted
    // The cursor the canvas had before a handle's cursor replaced it.
    struct OwnCursor {
        bool set; // not the parent's
        QCursor cursor;
    };
    std::optional<OwnCursor> ownCursor_;
    Qt::CursorShape handleCursor_ = Qt::ArrowCursor;
    CanvasMouseHandlers mouse_;
};

} // namespace vlm
