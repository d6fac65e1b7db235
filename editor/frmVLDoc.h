#pragma once
// A document window: the child window of the main window that shows one
// open document and owns its clsDocument for its whole life. Everything
// else reaches the document through the accessors here.
//
// The client area holds the canvas picDoc (the design at the zoom), the
// two scroll bars, the rulers picRuler and picRulerV with their position
// markers, and the corner pieces picH and picV. It is grey with a hatched
// box around the canvas.
//
// The caption and the file path name the document: a new one is captioned
// with its type word and a number and has no file path; one read from or
// saved to a file is captioned with the file's name and keeps the file's
// path, whose folder (up to and including the last separator) is where
// the file lies.
//
// Closing asks first whether to write back a changed database, then
// whether to save a changed document; either answer Cancel keeps the
// window open.

#include "document/layers/clsCollLayers.h"
#include "document/clsDocument.h"
#include "editor/canvaslayout.h"
#include "platform/filecontents.h"

#include <QMdiSubWindow>
#include <QPoint>
#include <QRect>

#include <cstdint>
#include <memory>
#include <optional>

class QScrollBar;
class clsCollObj;
class clsCursorControl;
class clsEditOperation;
class clsImage;
class frmFields;
class clsShapeProperties;
class clsDatabase;
class clsPageSettings;
class clsPrintContext;
class clsUpdateArea;

namespace vlm {
class DocumentCanvas;
struct ToolRow;
class DrawingObject;
class PictureBoxWidget;
class PictureBox;
class PixelChange;
class SelectorHost;
} // namespace vlm

namespace vlm {
// The range in which a drag point may move, in canvas pixels, edges
// included.
struct MotionLimits {
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;
    bool contains(QPoint point) const
    {
        return point.x() >= left && point.x() <= right && point.y() >= top && point.y() <= bottom;
    }
    bool operator==(const MotionLimits &) const = default;
};
} // namespace vlm

namespace DragState {
constexpr int32_t None = 0;
constexpr int32_t Moving = 1;
constexpr int32_t Resizing = 2;
} // namespace DragState

class frmVLDoc : public QMdiSubWindow {
    Q_OBJECT
public:
    // A hidden window with a new document at zoom 100; not loaded yet.
    explicit frmVLDoc(QWidget *parent = nullptr);
    ~frmVLDoc() override;

    // The load: the cursor control on the canvas, one new layer in the
    // document, the white canvas and the ruler colours, the handle
    // template; the shared paint buffer taken.
    void Form_Load();

    // ---- the document
    // The window's document becomes a deep copy of the given one (its zoom
    // stays the window's).
    void assignDocumentData(const clsDocument &documentData);
    // The window's own document (never empty).
    const std::shared_ptr<clsDocument> &getDocumentData() const { return windowDocument_; }
    clsCollLayers &getDocLayers() const;
    // Gives the document a copy of the layer stack (nullptr: a new empty one).
    void reInitDocLayers(const clsCollLayers *layers);
    // The same, then the canvas is redrawn with every layer rendered anew,
    // the commands left as they are.
    void setLayersCollectionClass(const clsCollLayers *layers);
    void setDatabaseSettings(std::shared_ptr<clsDatabase> databaseSettings);
    std::shared_ptr<clsDatabase> getDatabaseSettings() const;
    void assignPrintContext(const clsPrintContext *printContext);
    clsPrintContext &getPrintContext() const;
    void assignPageSettings(const clsPageSettings *pageSettings);
    clsPageSettings &getPageSettings() const;
    // The design's size in dots, rounded to whole dots.
    int32_t getDocWidth() const;
    int32_t getDocHeight() const;
    void setDocumentDPI(int16_t documentDPI);
    int16_t getDocumentDPI() const;
    DocumentType getDocType() const;
    // The selected objects of the current layer's list; an empty list
    // without a current layer.
    std::shared_ptr<clsCollObj> getSelectedObjects() const;

    // ---- window state for the editing tools
    // The absolute path of the document's file; empty for a new document.
    const QString &filePath() const { return filePath_; }
    void setFilePath(const QString &filePath) { filePath_ = filePath; }
    void setNewDocument(bool isNewDocument) { newDocument_ = isNewDocument; }
    bool isNewDocument() const { return newDocument_; }
    // The file was found damaged when it was opened: a Save asks before it
    // writes over it. A write that succeeds clears the mark.
    void setDamagedFile(bool damagedFile) { damagedFile_ = damagedFile; }
    bool isDamagedFile() const { return damagedFile_; }
    // The stamp of the document's file as this window last read or wrote
    // it; none for a new document. A save asks before it writes over a file
    // whose stamp has changed since (another program wrote it).
    void setFileStamp(std::optional<vlm::FileStamp> stamp) { fileStamp_ = stamp; }
    const std::optional<vlm::FileStamp> &getFileStamp() const { return fileStamp_; }
    // Also sets the drag state to none.
    void setKeyPressed(bool isKeyPressed);
    bool isKeyPressed() const { return keyPressed_; }
    int32_t getDragState() const { return dragState_; }
    // None also puts both cursor points at (0, 0).
    void setDragState(int32_t dragState);
    int16_t getDragHandle() const { return dragHandle_; }
    void setDragHandle(int16_t dragHandleIndex) { dragHandle_ = dragHandleIndex; }
    int32_t getAreaStartX() const { return areaStart_.x(); }
    int32_t getAreaStartY() const { return areaStart_.y(); }
    int32_t getAreaEndX() const { return areaEnd_.x(); }
    int32_t getAreaEndY() const { return areaEnd_.y(); }
    void setAreaStartPoint(int32_t x, int32_t y) { areaStart_ = QPoint(x, y); }
    void setAreaEndPoint(int32_t x, int32_t y) { areaEnd_ = QPoint(x, y); }
    int32_t getCursorStartX() const { return cursorStart_.x(); }
    int32_t getCursorStartY() const { return cursorStart_.y(); }
    int32_t getCursorEndX() const { return cursorEnd_.x(); }
    int32_t getCursorEndY() const { return cursorEnd_.y(); }
    void setCursorStartPoint(int32_t x, int32_t y) { cursorStart_ = QPoint(x, y); }
    void setCursorEndPoint(int32_t x, int32_t y) { cursorEnd_ = QPoint(x, y); }
    // Computed when a move starts, kept until the next one starts.
    const vlm::MotionLimits &getMotionLimits() const { return motionLimits_; }
    void setMotionLimits(const vlm::MotionLimits &motionLimits) { motionLimits_ = motionLimits; }
    // The imaginary pointer that the arrow keys move.
    QPoint getKeyCursor() const { return keyCursor_; }
    void setKeyCursor(QPoint keyCursor) { keyCursor_ = keyCursor; }

    // ---- the cursor control
    // Drops it: no capture, no clipping, the pointer restored.
    void releaseCursorControl();
    // A new control bound to the canvas (the handlers that capture the
    // mouse make one).
    clsCursorControl &newCursorControl();
    clsCursorControl *cursorControl() const { return cursorControl_.get(); }
    // Forwarded to the cursor control when there is one.
    void restrictCursorToPicBox();
    void showNewPointer(int32_t newPointer);
    void restrictCursorMovement(int32_t xmin, int32_t ymin, int32_t xmax, int32_t ymax);

    // ---- the shared paint buffer
    // The main window's paint buffer (picFreehand), taken at load.
    vlm::PictureBox *picPaint = nullptr;
    // Clears the buffer and removes its picture; nothing without one.
    void clearPaintPicture();
    // On a paint layer the buffer takes the current layer's picture again
    // (cleared first), unless it holds that picture already: neither has
    // changed since the paint tools last made the buffer's pixels the
    // layer's (notePaintBufferShown). Nothing without a buffer.
    void reloadPaintBuffer();
    // The buffer and the current layer's painting now hold the same pixels.
    void notePaintBufferShown();
    // True when neither has changed since.
    bool paintBufferShowsLayer() const;
    // A painting's step undone or redone on the current layer is done in
    // the buffer as well, which then holds the painting's pixels again.
    void followPaintChange(const vlm::PixelChange &change, bool redo);
    // With ChangeFreehandPicSize the buffer is sized (cleared) to the
    // design's size in dots from the page settings; otherwise nothing.
    void resizePictureBuffers(const clsPageSettings &documentSettings, bool changeFreehandPicSize);

    // ---- layout, zoom, redraws
    // Lays the client area out; the scroll bars start at 0.
    void Form_Resize();
    // Applies a zoom and redraws the canvas: nothing when the zoom is the
    // document's and not forced. Otherwise the canvas takes the design's
    // size at the zoom, is rendered with the flag, and the rulers follow.
    // A failure puts the previous zoom back and is reported as
    // "redisplayCanvas".
    void redisplayCanvas(int32_t zoomValue, bool forceZoomValue, int32_t renderFlag);
    // Fills the main window's zoom list with the document's levels and
    // selects the document's zoom (none when it is not a level).
    void fillZoomLevelsCombo();
    // picRuler's width and picRulerV's height.
    void setRulerLength(int32_t rulerWidth, int32_t rulerHeight);
    // Puts the ruler markers on the canvas point and shows it in document
    // dots, "x , y", in the main window.
    void setPositionValues(int32_t x, int32_t y);

    // ---- the canvas's input (editor/canvasinput.cpp)
    // The mouse handlers of picDoc, in canvas pixels (rounded half to
    // even), with the shift state 1 Shift, 2 Ctrl, 4 Alt. A press of the
    // left button (or of the right one with the zoom tool or the colour
    // picker) on a visible current layer starts a gesture that the current
    // tool gets (editor/canvastools.h); only that gesture's moves and
    // release reach the tool. The right button's release with any other
    // tool opens the Edit menu at the point. Failures are reported under
    // the handlers' names.
    void picDoc_MouseDown(Qt::MouseButton button, int shiftState, int32_t x, int32_t y);
    void picDoc_MouseMove(Qt::MouseButtons buttons, int shiftState, int32_t x, int32_t y);
    void picDoc_MouseUp(Qt::MouseButton button, int shiftState, int32_t x, int32_t y);
    // A press on selection handle number `handle` of the selected object:
    // with tool 1 and the left button the start of a resize, whose moves
    // and release reach the canvas's handlers.
    void imgSelector_MouseDown(int32_t handle, Qt::MouseButton button, int32_t x, int32_t y);
    // On the canvas or on a selection handle: the object-selection tool on
    // an object layer edits the selected object's properties.
    void picDoc_DblClick();
    // The canvas's keys after the zoom keys: the object-selection tool's
    // keyboard moves (editor/canvastools.h).
    void picDoc_KeyDown(int keyCode, int shiftState);
    void picDoc_KeyUp(int keyCode, int shiftState);
    // Hides the hover highlight and clears the highlighted flag of every
    // object of the current layer; nothing while none is shown.
    void unHighlightObject();
    // True while a press was handed to the current tool and not released.
    bool isGestureDispatched() const { return gestureDispatched_; }

    // ---- the paint tools' outlines (editor/painttools.cpp)
    // The brush or eraser outline, a circle of the size in canvas pixels
    // centred on the point.
    void showBrushCursor(int32_t x, int32_t y, int32_t size);
    void hideBrushCursor();
    // The move pointer over a selected paint area, and the pointer back.
    void showAreaSelectionCursor(int32_t x, int32_t y);
    void hideAreaSelectionCursor();
    // The brush or eraser stroke in progress, from its press to its
    // release; none between strokes.
    std::shared_ptr<clsEditOperation> freehandOperation;

    // ---- the object creators (editor/objectcreators.cpp)
    // The creators of the tool table, from the rubber band or line; each
    // reports its own failures under its name, and a cancelled dialog
    // creates nothing.
    void addLineObject();
    void addRectangleObject();
    void addEllipseObject();
    void addNewGradientObject();
    // The picture chooser, then the image's property editor; the image at
    // the band's corner in the picture's own size.
    void addPictureObject();
    // The clip-art gallery (its message when it holds no picture); the
    // chosen clip art at the band's corner in its own size.
    void addClipArtObject();
    // The text, barcode and auto-number tools: the property editor first,
    // then the object at the band's corner.
    void addTextObject();
    void addBarcodeObject();
    void addAutoNumberObject();
    void addNewDBImageObject();
    // A new object in the current layer: in front on an object layer, not
    // selected, as an AddObject step; rasterised into a paint layer as a
    // ModifyLayer step. The step's area is redrawn. Failures are reported
    // as "addObjectToDocument" and record nothing.
    void addObjectToDocument(int32_t objectType, const vlm::DrawingObject &newObject);
    // The property editor of the single selected object of the current
    // layer; on OK a ModifyObject step, the area redrawn and the handles
    // loaded and shown again.
    void editObjectProperties();
    // The merge-field tool: the field picker, then a merge field showing
    // "<" column ">" at the band's corner. Failures, a rich-text pool run
    // dry among them, are reported as "addNewDBFieldObject".
    void addNewDBFieldObject();
    // ---- the Edit menu's commands (editor/editcommands.cpp)
    // The newest step of the document's history undone (redone): the
    // handles unloaded, the canvas drawn anew with the current layer
    // rendered and the command states refreshed, the handles loaded and
    // shown again. Nothing without a step.
    void undoLastEdit();
    void redoLastEdit();
    // The selection handles of the current layer's selection loaded and
    // shown at the document's zoom.
    void showSelectionHandles();
    // Unloads every handle of the canvas.
    void unloadAllSelectors();
    // The edit step pushed on the document's history and its area redrawn.
    void recordOperation(const std::shared_ptr<clsEditOperation> &operation);

    // ---- activation
    void Form_Activate();
    // Another window became active: the cursor control goes, the handles of
    // an object layer are unloaded, the brush and document outlines hidden.
    void deactivate();

    // ---- closing
    // The close questions and the tear-down; true when the window may go.
    bool queryUnload();
    bool unloadRoutine();
    // True once the window has closed for good.
    bool isClosed() const { return closed_; }

    // ---- the controls
    vlm::DocumentCanvas *picDoc() const { return picDoc_; }
    vlm::SelectorHost &imgSelector() const;
    QScrollBar *hsbVLDoc() const { return hsbVLDoc_; }
    QScrollBar *vsbVLDoc() const { return vsbVLDoc_; }
    vlm::PictureBoxWidget *picRuler() const { return picRuler_; }
    vlm::PictureBoxWidget *picRulerV() const { return picRulerV_; }
    vlm::PictureBoxWidget *picH() const { return picH_; }
    vlm::PictureBoxWidget *picV() const { return picV_; }
    QWidget *imgHorizontal() const { return imgHorizontal_; }
    QWidget *imgVertical() const { return imgVertical_; }
    // The client area that holds them.
    QWidget *client() const { return client_; }
    // The last layout (the canvas area and what it placed).
    const vlm::CanvasLayout &layout() const { return layout_; }

    // The thickness of the ruler strips, in pixels.
    static constexpr int RulerThickness = 20;

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildControls();
    // Leaves the window menu only keys that the main window does not bind.
    void keepWindowKeysFree();
    void scrollCanvas();
    void paintWindowBackground(QWidget &client);
    bool handleZoomKey(QKeyEvent &event);
    void sizePaintBufferForActivation();
    bool rulersShown() const;
    // The canvas's input (editor/canvasinput.cpp).
    void connectCanvasInput();
    bool isCurrentLayerHidden() const;
    void dispatchTool(int32_t tool, int32_t phase, Qt::MouseButton button, int shiftState, QPoint point);
    void dispatchBand(const vlm::ToolRow &row, int32_t phase, int shiftState, QPoint point);
    // The rubber band of the row's tool (phase 0 down, 1 move, 2 up; an
    // oval or a box) and the rubber line; failures are reported as
    // "drawShape" and "drawLine" and hide them.
    void drawShape(const vlm::ToolRow &row, int32_t x, int32_t y, int32_t phase, int shiftState);
    void drawLine(const vlm::ToolRow &row, int32_t x, int32_t y, int32_t phase, int shiftState);
    // The object under the point, highlighted blue.
    void highlightObject(int32_t x, int32_t y);
    // The row's creator (or the stand-in that a test installed,
    // services::objectCreation), then the band or line hidden.
    void createObject(const vlm::ToolRow &row);
    // What the creators share (editor/objectcreators.cpp).
    void addShapeObject(int32_t objectType);
    void addImageObject(clsImage &image);
    // The merge-field and merge-picture tools through the field picker.
    std::optional<frmFields *> pickField(frmFields &picker, bool picture);
    void addEditedBoxObject(int32_t objectType);
    void stepThroughHistory(bool forwards);
    // The band's corner and size in document dots.
    QRect bandInDocument() const;

    std::shared_ptr<clsDocument> windowDocument_;
    std::unique_ptr<clsCursorControl> cursorControl_;
    QString filePath_;
    bool newDocument_ = false;
    bool damagedFile_ = false;
    std::optional<vlm::FileStamp> fileStamp_;
    bool keyPressed_ = false;
    int32_t dragState_ = DragState::None;
    int16_t dragHandle_ = 0;
    QPoint areaStart_, areaEnd_, cursorStart_, cursorEnd_;
    vlm::MotionLimits motionLimits_;
    QPoint keyCursor_;
    bool loaded_ = false;
    bool closed_ = false;
    bool gestureDispatched_ = false;
    Qt::MouseButton gestureButton_ = Qt::NoButton;

    QWidget *client_ = nullptr;
    vlm::DocumentCanvas *picDoc_ = nullptr;
    QScrollBar *hsbVLDoc_ = nullptr;
    QScrollBar *vsbVLDoc_ = nullptr;
    vlm::PictureBoxWidget *picRuler_ = nullptr;
    vlm::PictureBoxWidget *picRulerV_ = nullptr;
    vlm::PictureBoxWidget *picH_ = nullptr;
    vlm::PictureBoxWidget *picV_ = nullptr;
    QWidget *imgHorizontal_ = nullptr;
    QWidget *imgVertical_ = nullptr;
    vlm::CanvasLayout layout_;
    // What notePaintBufferShown saw: the layer, its painting's and the
    // buffer's cache keys (which any change of the pixels changes).
    struct PaintBufferShown {
        const clsLayer *layer = nullptr;
        qint64 painting = 0;
        qint64 buffer = 0;
    } paintBufferShown_;
};
