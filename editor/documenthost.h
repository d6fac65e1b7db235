#pragma once
// What the document windows need of the main window. The main window
// implements it and installs itself (services::documentHost) while it
// exists; the document windows never know the main window's class.

class QComboBox;
class clsCollObj;
class QPoint;
class QMdiArea;
class QProgressBar;
class QString;
class QWidget;
class frmVLDoc;

namespace vlm {

class PictureBox;

class DocumentHost {
public:
    virtual ~DocumentHost() = default;

    // The area that holds the document windows.
    virtual QMdiArea *documentArea() const = 0;
    // The paint buffer that every document window shares (picFreehand);
    // none outside the main window's load and unload.
    virtual PictureBox *paintBuffer() const = 0;
    // The progress bar of file input and output (pbFile).
    virtual QProgressBar *progressBar() const = 0;
    // The zoom list (cboZooming). Selecting an entry zooms the current
    // document window to that level.
    virtual QComboBox *zoomList() const = 0;
    // The pointer position readout (lblXPos).
    virtual void setPositionText(const QString &text) = 0;

    // The command states: every document command on for the window that
    // became active, off once no document window is left, and all of them
    // recomputed from the window's state after a change.
    virtual void controlsEnable(frmVLDoc &window) = 0;
    virtual void controlsDisable() = 0;
    virtual void refreshControls(frmVLDoc *window) = 0;
    // A new window has nothing selected: the commands that act on a
    // selection go off.
    virtual void disableSelectionCommands() = 0;
    // The dimension bar shows the window's current layer and the box of its
    // active object again, and is emptied when there is none; the command
    // states stay as they are.
    virtual void updateObjectDimensions(frmVLDoc *window) = 0;

    // The Edit menu as a popup at the point (screen coordinates), for the
    // canvas's right button.
    virtual void popupEditMenu(QPoint globalPosition) = 0;

    // The foreground and background colour boxes show the preferred
    // colours again (the colour picker has changed them).
    virtual void showColorBoxes() = 0;
    // The program's object clipboard (clipboard_objects) that every
    // document window shares: deep copies of the last copied selection.
    virtual clsCollObj *objectClipboard() const = 0;
};

// The main window that owns the flows' dialogs; nullptr without one.
QWidget *hostWindow();

} // namespace vlm
