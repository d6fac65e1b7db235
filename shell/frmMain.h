#pragma once
// The main window: a multiple-document frame captioned "Vellumo" with one
// child window for each open document. It builds the application-wide
// objects when it loads, hands them out while it runs and lets them go when
// it unloads.
//
// The active document window is the document area's current child window,
// which stays current while a floating window or a dialog has the focus.

#include "common/frmScratchPicBoxes.h"
#include "common/modFileOperations.h"
#include "document/layers/clsCollObj.h"
#include "editor/documenthost.h"
#include "editor/documentsaving.h"
#include "shell/clsLogo.h"
#include "shell/commandstates.h"
#include "shell/lifecyclesteps.h"

#include <QCoreApplication>

#include <QMainWindow>
#include <QStringList>

#include <array>
#include <memory>

class QAction;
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

namespace vlm {
class ActionRegistry;
class PictureBoxWidget;
} // namespace vlm

class frmMain : public QMainWindow, public modFileOperations::RecentFilesMenu, public vlm::DocumentHost {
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
    // Set at the end of the load; the first activation clears it.
    bool isFirstActivationPending() const { return firstActivation_; }
    // The steps, in order, bound to this window.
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

    // ---- File menu
    // Closes the active document window (it asks its own questions).
    void closeActiveDocument();
    // Closes every document window, then the main window; a document window
    // that stays open keeps the program running.
    void exitProgram();
    // Opens the document whose path the Recent files entry shows.
    void openRecentFile(int index);
    // Open: the open dialog ("Open Document") in the working directory,
    // which becomes the chosen file's folder; a file that does not open
    // gives "Vellumo is unable to open the document.".
    void openDocumentFile();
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
    void buildMenus();
    void connectCommands();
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
    bool prepareFolders();
    bool createClipboard();
    bool setUpLogo();
    bool resetDocumentCount();
    bool selectFirstZoom();
    bool readPreferences();
    bool openCommandLineDocument();
    bool setFirstActivation();
    bool warnMissingCatalogue();
    // Activation steps.
    bool clearFirstActivation();
    // Unload steps.
    bool cleanTempFolderOnExit();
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

    QMdiArea *mdiArea_ = nullptr;
    vlm::PictureBoxWidget *picLogo_ = nullptr;
    clsLogo logo_;
    QWidget *picHint_ = nullptr;
    QFrame *fraHint_ = nullptr;
    QLabel *lblHint_ = nullptr;
    QTextEdit *txtHint_ = nullptr;
    QProgressBar *pbFile_ = nullptr;
    QComboBox *cboFonts_ = nullptr;
    QComboBox *cboZooming_ = nullptr;
    QLabel *lblXPos_ = nullptr;
    std::unique_ptr<vlm::ActionRegistry> actions_;
    QMenu *mnuFileRecent_ = nullptr;
    QMenu *mnuWindow_ = nullptr;
    QList<QAction *> windowEntries_;
    std::array<QAction *, 3> mnuFilesRecent_{};
};
