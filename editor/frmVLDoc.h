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
// What the editing tools do on the canvas lives in classes of its own that
// take the window: the canvas's mouse and keys (vlm::CanvasInput,
// editor/canvasinput.h) and the drag they follow (vlm::CanvasDrag,
// editor/canvasdrag.h), which the window keeps for its life; what the
// paint tools keep and show on it (vlm::WindowPaintTools,
// editor/painttools.h), kept as well; and the creators of the drawing
// tools (vlm::ToolCreators, editor/objectcreators.h), made when needed.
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
#include "editor/canvasdrag.h"
#include "editor/canvaslayout.h"
#include "platform/filecontents.h"

#include <QMdiSubWindow>
#include <QPoint>

#include <cstdint>
#include <memory>
#include <optional>

class QScrollBar;
class clsCollObj;
class clsCursorControl;
class clsEditOperation;
class clsDatabase;
class clsPageSettings;
class clsPrintContext;

namespace vlm {
class CanvasInput;
class DocumentCanvas;
class PictureBoxWidget;
class PictureBox;
class SelectorHost;
class WindowPaintTools;

// The controls of a document window's client area around its canvas, and
// the last layout that placed them (Form_Resize).
struct WindowFrame {
    // The client area that holds them and the canvas.
    QWidget *client = nullptr;
    QScrollBar *hsbVLDoc = nullptr;
    QScrollBar *vsbVLDoc = nullptr;
    // The rulers, each with its position marker, and the two corner pieces.
    PictureBoxWidget *picRuler = nullptr;
    PictureBoxWidget *picRulerV = nullptr;
    QWidget *imgHorizontal = nullptr;
    QWidget *imgVertical = nullptr;
    PictureBoxWidget *picH = nullptr;
    PictureBoxWidget *picV = nullptr;
    CanvasLayout layout;
};
} // namespace vlm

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
    // The document's name: its type word and number, or its file's name.
    // The title shows it, marked ("*") while the document holds changes
    // that no save has written.
    const QString &caption() const { return caption_; }
    void setCaption(const QString &caption);
    // The title's mark follows what the document's history tells.
    void showSavedState();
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
    // The drag on the canvas: band corners, drag points and state.
    vlm::CanvasDrag &drag() { return drag_; }
    const vlm::CanvasDrag &drag() const { return drag_; }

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
    // With ChangeFreehandPicSize the buffer is sized (cleared) to the
    // design's size in dots from the page settings; otherwise nothing.
    void resizePictureBuffers(const clsPageSettings &documentSettings, bool changeFreehandPicSize);
    // What the paint tools keep and show on this window: the stroke in
    // progress, the outlines and what the buffer holds of the layer.
    vlm::WindowPaintTools &paintTools() const { return *paintTools_; }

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

    // ---- the canvas's mouse and keys (editor/canvasinput.h)
    vlm::CanvasInput &canvasInput() const { return *canvasInput_; }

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
    // The save question and the tear-down; true when the window may go.
    bool unloadRoutine();
    // True once the window has closed for good.
    bool isClosed() const { return closed_; }
    // Closes the window without its questions: unsaved changes of the
    // design and of its database's working copy are dropped (the program
    // ends on a signal).
    void closeUnasked();

    // ---- the controls
    vlm::DocumentCanvas *picDoc() const { return picDoc_; }
    vlm::SelectorHost &imgSelector() const;
    // The rest of the client area.
    const vlm::WindowFrame &frame() const { return frame_; }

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
    // The database question of a close; true when the close goes on.
    bool queryUnload();
    void stepThroughHistory(bool forwards);

    std::shared_ptr<clsDocument> windowDocument_;
    std::unique_ptr<clsCursorControl> cursorControl_;
    QString caption_;
    QString filePath_;
    bool newDocument_ = false;
    bool damagedFile_ = false;
    std::optional<vlm::FileStamp> fileStamp_;
    vlm::CanvasDrag drag_;
    bool loaded_ = false;
    bool closed_ = false;
    bool unasked_ = false; // closeUnasked: the close asks nothing

    vlm::DocumentCanvas *picDoc_ = nullptr;
    vlm::WindowFrame frame_;
    std::unique_ptr<vlm::CanvasInput> canvasInput_;
    std::unique_ptr<vlm::WindowPaintTools> paintTools_;
};
