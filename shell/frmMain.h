#pragma once
// The main window: a multiple-document frame captioned "Vellumo" with one
// child window for each open document. It builds the application-wide
// objects when it loads, hands them out while it runs and lets them go when
// it unloads.
//
// The active document window is the document area's current child window,
// which stays current while a floating window or a dialog has the focus.
//
// Defined in: frmMain.cpp and the files of shell/ named at the members they hold below.

#include "common/frmScratchPicBoxes.h"
#include "common/modFileOperations.h"
#include "document/layers/clsCollObj.h"
#include "document/layers/clsLayer.h"
#include "editor/documenthost.h"
#include "editor/documentsaving.h"
#include "shell/clsLogo.h"
#include "shell/commandstates.h"
#include "shell/lifecyclesteps.h"
#include "shell/stylepickers.h"

#include <QCoreApplication>
#include <QMainWindow>
#include <QPointer>
#include <QStringList>

#include <array>
#include <memory>

class QAction;
class QKeyEvent;
class clsLabels;
class QComboBox;
class QFrame;
class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QProgressBar;
class QTextEdit;
class clsPreferences;

namespace modHelp {
class HelpViewer;
}

namespace vlm {
class ActionRegistry;
class ColorSwatch;
class HelpService;
class DimensionBar;
class PictureBoxWidget;
} // namespace vlm

class frmMain : public QMainWindow,
                public modFileOperations::RecentFilesMenu,
                public vlm::DocumentHost,
                public vlm::StyleImages {
    Q_OBJECT
public:
    // The window with its panes and menus; nothing of the load has run.
    explicit frmMain(QStringList arguments = QCoreApplication::arguments().mid(1), QWidget *parent = nullptr);
    ~frmMain() override;

    // ---- lifecycle
    // Runs the load's steps in order. When one of them fails, the window
    // unloads itself and the answer is False: the program ends.
    bool load();
    // Between the load and the unload.
    bool isLoaded() const { return loaded_ && !unloaded_; }
    // SIGINT or SIGTERM (platform/stopsignals.h): the program ends as at
    // File, Exit without its questions. A print run is stopped and a modal
    // dialog closed first, each as its Cancel would, and the ending goes
    // on once they have returned.
    void endOnStopSignal();
    // Set at the end of the load; the first activation clears it.
    bool isFirstActivationPending() const { return firstActivation_; }
    // The steps, in order, bound to this window (shell/lifecyclesteps.cpp).
    vlm::LifecycleSteps loadSteps();
    vlm::LifecycleSteps activationSteps();
    vlm::LifecycleSteps unloadSteps();

    // ---- what the main window hands out
    // The program's preferences, read from the ini file during the load.
    clsPreferences &getApplicationPreferences();
    // The label-stock catalogue, made on first use; the page settings read
    // it from the load to the unload.
    clsLabels &getLabelsDB();
    // The path of the label-stock catalogue beside the program.
    static QString labelDatabasePath();
    // The label categories, product names and full product listings of the
    // label-stock catalogue; empty until the catalogue fills them.
    const QStringList &getLabelCatagory() const { return labelCategories_; }
    const QStringList &getLabelProducts() const { return labelProducts_; }
    const QStringList &getAllLabelTypeAndName() const { return labelListings_; }
    // The document path given on the command line ("" when none).
    const QString &commandLineDocumentPath() const { return commandLineDocument_; }
    // The active document window: the document area's current child
    // window (none without one).
    QMdiSubWindow *activeDocumentWindow() const;
    // The paint buffer that every document window shares: a scratch picture
    // box of the pool, 1 x 1 on the key colour after the load (each document
    // window sizes it to its document); none outside the load and unload.
    vlm::PictureBox *picFreehand() const { return picFreehand_.get(); }
    // The object clipboard that every document shares: empty after the
    // load; none outside the load and unload.
    clsCollObj *clipboard_objects() const { return clipboard_objects_.get(); }
    // The logo strip at the window's left edge.
    const clsLogo &logo() const { return logo_; }
    // The progress bar that document input and output step; hidden.
    QProgressBar *pbFile() const { return pbFile_; }
    // Every screen font, sorted; hidden.
    QComboBox *cboFonts() const { return cboFonts_; }
    // The zoom list of the active document and the pointer position.
    QComboBox *cboZooming() const { return cboZooming_; }
    QLabel *lblXPos() const { return lblXPos_; }
    // The layer name, the layer mode and the active object's dimensions.
    vlm::DimensionBar &dimensionBar() const { return *dimensionBar_; }
    // The help viewer from the load to the unload (none outside).
    modHelp::HelpViewer *helpViewer() const { return help_.get(); }
    // The hint pane's text (txtHint), whether the pane is shown or not.
    void setHintText(const QString &text);
    QString hintText() const;
    // While set, choosing a zoom level does nothing; nothing sets it.
    bool initializing_zoom = false;
    // Every command of the window as an action, for the menus and toolbars.
    const vlm::ActionRegistry &actionRegistry() const { return *actions_; }
    // What the command states are computed from, for the window or none.
    modToolbarMenuEnableControl::CommandContext commandContext(frmVLDoc *window) const;

    // ---- what the document windows ask of the main window
    // The document area.
    QMdiArea *documentArea() const override { return mdiArea_; }
    vlm::PictureBox *paintBuffer() const override { return picFreehand(); }
    QProgressBar *progressBar() const override { return pbFile_; }
    QComboBox *zoomList() const override { return cboZooming_; }
    void setPositionText(const QString &text) override;
    void controlsEnable(frmVLDoc &window) override;
    void controlsDisable() override;
    void refreshControls(frmVLDoc *window) override;
    void disableSelectionCommands() override;
    void updateObjectDimensions(frmVLDoc *window) override;
    // Pops the Edit menu up (shell/mainmenus.cpp).
    void popupEditMenu(QPoint globalPosition) override;
    void showColorBoxes() override;
    clsCollObj *objectClipboard() const override { return clipboard_objects(); }
    // The Edit menu.
    QMenu *mnuEdit() const { return mnuEdit_; }

    // ---- the tool palettes (shell/toolpalettes.cpp)
    // The style picture showing a preference's value on its button ("SHAPE
    // TYPE" on the shape types' palette, the others on the style palette); a
    // value outside its list leaves the button's picture as it is.
    void setStyleImage(const QString &buttonKey, int32_t value) override;
    // Applies the preferences to the running window (at load and after the
    // preferences dialog): the colour boxes, the hint pane and its entry, the
    // style pictures and the grid's style.
    void resetUIAccordingToPreferences(const clsPreferences &preferences);
    // The pane between the logo strip and the document area that holds the
    // palettes and the colour boxes.
    QWidget *picObjectAdd() const { return picObjectAdd_; }
    vlm::ColorSwatch *picForegroundColor() const { return picForegroundColor_; }
    vlm::ColorSwatch *picBackgroundColor() const { return picBackgroundColor_; }
    // The style picker that a style button opened, while it is open.
    vlm::StylePicker *stylePicker() const { return stylePicker_; }

    // ---- File menu
    // Closes the active document window (it asks its own questions).
    void closeActiveDocument();
    // Closes every document window, then the main window; a document window
    // that stays open keeps the program running.
    void exitProgram();
    // Opens the document whose path the Recent files entry shows.
    void openRecentFile(int index);
    // Open, the picture open dialog, Save and the zoom steps are in shell/mainmenus.cpp.
    // Open: the open dialog ("Open Document") in the working directory,
    // which becomes the chosen file's folder; a file that does not open
    // gives "Vellumo is unable to open the document.".
    void openDocumentFile();
    // The picture open dialog (bitmaps, JPEG and GIF files, each previewed)
    // with the title, starting in the working directory, else in the program
    // folder: the chosen file's path, "" when cancelled.
    QString openImageFile(const QString &title);
    // Save, Save As (which always asks for a name) and Export of the active
    // document window; nothing without one.
    void saveActiveDocument(vlm::SaveMode mode);

    // ---- View and Window menus
    // Zoom In (+1) and Zoom Out (-1): the next or previous entry of the zoom
    // list, none past either end.
    void stepZoom(int step);
    // The open document windows side by side (Qt::Horizontal) or one above
    // another (Qt::Vertical), each filling its share of the area.
    void tileDocumentWindows(Qt::Orientation along);

    // ---- Database menu
    // "&Settings" (Ctrl+D): the "Database" dialog on the window's document
    // (nothing without a window); with Ok the document takes the data
    // source back, and the database tools follow the data source it keeps.
    void showDatabase(frmVLDoc *window);

    // ---- Layers menu (shell/layercommands.cpp)
    // "Show Layer &Preview": opens the layer preview when it is closed and
    // closes it when it is open.
    void showLayerPreview();
    // "Show &Layers Dialog": opens the layers window when it is closed (and
    // a document window is open) and closes it when it is open.
    void showLayers();
    // A key that a tool window does not use, as the main window's own keys
    // take it: the enabled command whose shortcut it is, else the active
    // document canvas's key handling (picDoc_KeyDown and picDoc_KeyUp).
    void keyFromToolWindow(const QKeyEvent &key);

    // ---- View switches (shell/viewswitches.cpp; the hint pane and the tool palette are not
    // preferences; the grid and the highlight are)
    void switchHintWindow();
    void closeHintWindow();
    void switchToolbox();
    void switchGrid();
    void switchHighlightActiveLayer();
    // The active window's rulers on or off.
    void switchRulers();
    void showRulerProperties();
    void showGridProperties();
    // File, Preferences, shown modally a third of the way into the window.
    void showPreferences();
    // Document, Settings: the active document's size, unit and resolution.
    void showDocumentSettings();

    // ---- Help menu (shell/helpcommands.cpp)
    // Show Tips: the tip of the day, modally.
    void showTips();

    // ---- the Recent files entries (modFileOperations drives them)
    QString entryCaption(int index) const override;
    void showEntry(int index, const QString &caption) override;
    void hideEntry(int index) override;
    void setMenuEnabled(bool enabled) override;

protected:
    bool event(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void buildPanes();
    // The menus and command toolbars (shell/mainmenus.cpp).
    void buildMenus();
    void connectCommands();
    // The commands of the menus that shell/mainmenus.cpp runs.
    void connectMenuCommands();
    // A keyboard move in progress in the active document window is
    // committed, as the canvas commits it at a key other than an arrow
    // (Help, Ruler Properties and Grid Properties take their keys first).
    void endKeyboardMove();
    // Edit, Stretch to (shell/stretchcommand.cpp):
    // With exactly one object selected in the window: the object fills the
    // page's width (direction 0), height (1) or both (2) as one undoable
    // step, its handles shown again. A line keeps its direction: the end
    // with the smaller coordinate goes to 0, the other to the page's edge.
    // Nothing otherwise; a failure is reported as "StretchTo".
    void StretchTo(frmVLDoc *window, int direction);
    // The tool palettes (shell/toolpalettes.cpp).
    QWidget *buildPalettes(QWidget *parent);
    void connectPaletteCommands();
    // The Layers menu's commands (shell/layercommands.cpp).
    void connectLayerCommands();
    // The Edit menu's commands on the selection (shell/editactions.cpp).
    void connectEditCommands();
    // The Help menu's windows (shell/helpcommands.cpp).
    void connectHelpCommands();
    // A click on a button of the object or professional palette, of the
    // mode toolbar, or on the colour boxes' swap.
    void toolButtonClicked(const QString &key);
    void modeButtonClicked(const QString &key);
    // A change of the palette's mode, however it came, shows the mode's
    // hint in place of the previous tool's.
    void followPaletteMode();
    void swapColors();
    // A style button opens its picker on the application's preferences.
    void styleButtonClicked(const QString &key);
    void showStylePopup(vlm::StylePicker *picker);
    // Writes the command states for the window (or none) onto the actions
    // and controls.
    void showCommandStates(frmVLDoc *window);
    void applyToControls(const modToolbarMenuEnableControl::CommandStates &states);
    void Form_Activate();
    // Zooms the active document window to the chosen level (nothing while
    // no document is open) and gives its canvas the focus.
    void zoomToChosenLevel();
    // The Window menu lists the document windows after its entries.
    void listWindows();
    // Closes the document windows one after another, the active one first;
    // False at the first that stays open.
    bool closeDocumentWindows();
    void unload();

    // Load steps.
    bool loadLabelDatabase();
    bool getCommandLineDocument();
    bool initializeTransparentColors();
    bool listScreenFonts();
    bool loadScratchPictures();
    // The pictures beside the menu entries and on the command toolbars
    // (shell/menubitmaps.cpp).
    bool setMenuBitmaps();
    bool prepareFolders();
    bool createClipboard();
    bool setUpLogo();
    bool selectFirstZoom();
    bool readPreferences();
    bool openCommandLineDocument();
    bool setFirstActivation();
    bool warnMissingCatalogue();
    bool setHelpFile();
    // Activation steps.
    bool clearFirstActivation();
    bool showTipOfTheDay();
    // Unload steps.
    bool cleanTempFolderOnExit();
    bool closeAllHelp();
    bool returnPaintBuffer();
    bool dropLabelsDB();
    bool dropMainWindowReference();
    bool dropClipboard();
    bool unloadAllWindows();

    QStringList arguments_;
    QString commandLineDocument_;
    std::unique_ptr<clsLabels> labels_;
    QStringList labelCategories_;
    QStringList labelProducts_;
    QStringList labelListings_;
    bool loaded_ = false;
    bool unloaded_ = false;
    bool firstActivation_ = false;
    vlm::PictureBoxLease picFreehand_;
    std::unique_ptr<clsCollObj> clipboard_objects_;
    std::unique_ptr<modHelp::HelpViewer> help_;
    vlm::HelpService *helpBefore_ = nullptr;

    QMdiArea *mdiArea_ = nullptr;
    vlm::PictureBoxWidget *picLogo_ = nullptr;
    clsLogo logo_;
    QWidget *picHint_ = nullptr;
    QWidget *picObjectAdd_ = nullptr;
    vlm::ColorSwatch *picForegroundColor_ = nullptr;
    vlm::ColorSwatch *picBackgroundColor_ = nullptr;
    QWidget *imgSwap_ = nullptr;
    QWidget *picColorPicker_ = nullptr;
    QPointer<vlm::StylePicker> stylePicker_;
    int32_t hintMode_ = LayerDrawMode::Object; // the mode whose hint followPaletteMode showed last
    QFrame *fraHint_ = nullptr;
    QLabel *lblHint_ = nullptr;
    QTextEdit *txtHint_ = nullptr;
    QWidget *cmdHint_ = nullptr;
    QProgressBar *pbFile_ = nullptr;
    QComboBox *cboFonts_ = nullptr;
    QComboBox *cboZooming_ = nullptr;
    QLabel *lblXPos_ = nullptr;
    vlm::DimensionBar *dimensionBar_ = nullptr;
    std::unique_ptr<vlm::ActionRegistry> actions_;
    QMenu *mnuFileRecent_ = nullptr;
    QMenu *mnuEdit_ = nullptr;
    QMenu *mnuWindow_ = nullptr;
    QList<QAction *> windowEntries_;
    std::array<QAction *, 3> mnuFilesRecent_{};
};
