/*
 * Builds and runs the program's main window: a row of logo strip, tool palettes, document area and
 * hint pane, with a dimension toolbar and a hidden progress bar in the status bar. The constructor
 * wires the registry's named actions to their commands and installs this window and several
 * callbacks into the global vlm::services hooks; the destructor takes them back out only while
 * this window is still the document host. The lifecycle runs in stages: load() runs the load steps
 * once, the first activation runs the activation steps, and closing asks each document window
 * before unload() runs the unload steps. After each change that matters, showCommandStates
 * computes a CommandContext and writes the resulting states onto the actions, the extra controls
 * and the layers window.
 */
#include "shell/frmMain.h"

#include "common/clsPreferences.h"
#include "common/failures.h"
#include "common/modColor.h"
#include "common/modConversion.h"
#include "common/modError.h"
#include "common/modFileOperations.h"
#include "common/programicons.h"
#include "common/services.h"
#include "common/shortenedname.h"
#include "datamerge/dialogs/frmDatabasePath.h"
#include "datamerge/services.h"
#include "document/clsLabels.h"
#include "document/services.h"
#include "datamerge/clsDatabase.h"
#include "common/colorswatch.h"
#include "editor/clsEditHistory.h"
#include "editor/databasemanagerwindow.h"
#include "editor/documentcanvas.h"
#include "editor/painttools.h"
#include "editor/toolpalette.h"
#include "editor/frmVLDoc.h"
#include "editor/modGrid.h"
#include "editor/modDocumentManagement.h"
#include "editor/modFileOpen.h"
#include "editor/modLayerMode.h"
#include "editor/modFileSave.h"
#include "editor/services.h"
#include "platform/paths.h"
#include "platform/printingsystemthread.h"
#include "platform/services.h"
#include "platform/help.h"
#include "platform/installedfonts.h"
#include "platform/rounding.h"
#include "shell/actionregistry.h"
#include "shell/commandline.h"
#include "shell/dimensionbar.h"
#include "shell/frmLayerPicture.h"
#include "shell/frmLayers.h"
#include "shell/modHint.h"
#include "shell/maker.h"
#include "shell/modHelp.h"
#include "shell/modMain.h"
#include "shell/newdoc/newdocumentcommands.h"
#include "shell/print/frmPrintProgress.h"
#include "shell/print/printcommands.h"
#include "editor/pictureboxwidget.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDialog>
#include <QFontDatabase>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QProgressBar>
#include <QSignalBlocker>
#include <QStatusBar>
#include <QTextEdit>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// A length in twips as screen pixels.
int twipsToPixels(const QWidget &widget, int twips)
{
    // twips / 1440.0 turns twips into inches, at 1440 twips to the inch (360 twips is 0.25 inch).
    // convertUnitToPixels scales that by the widget's vertical logical DPI, and roundHalfEven
    // gives a whole pixel count.
    return int(vlm::roundHalfEven(
        modConversion::convertUnitToPixels(modConversion::Inches, twips / 1440.0, widget.logicalDpiY())));
}

// Fixed sizes in twips: the logo strip is 0.25 inch wide, the hint pane about 1.72 inch wide, and
// the space under the hint text about 0.59 inch.
constexpr int LogoWidthTwips = 360;
constexpr int HintWidthTwips = 2475;
constexpr int HintBelowTextTwips = 850;

// Menu captions show "&" as "&&".
QString menuText(const QString &caption)
{
    // In Qt menu text a single "&" marks the mnemonic letter, so a file named "R&D.vlm" is turned
    // into "R&&D.vlm" to show its ampersand literally.
    QString text = caption;
    return text.replace(QLatin1Char('&'), QLatin1String("&&"));
}

bool isOpen(const QMdiSubWindow *window)
{
    // A null window counts as closed, and so does a hidden one; closeDocumentWindows and
    // tileDocumentWindows skip both.
    return window && !window->isHidden();
}

} // namespace

frmMain::frmMain(QStringList arguments, QWidget *parent)
    : QMainWindow(parent)
    , arguments_(std::move(arguments))
{
    // The order matters: the registry exists before the panes and menus are built, and
    // connectCommands runs last because it looks actions up by name and connects the Recent files
    // entries.
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(QStringLiteral("Vellumo"));
    setWindowIcon(vlm::programIcon());
    actions_ = std::make_unique<vlm::ActionRegistry>(*this);
    buildPanes();
    buildMenus();
    connectCommands();
    // The palettes show their state as it changes.
    connect(&vlm::toolPalette(), &vlm::ToolPalette::changed, this, [this] {
        // followPaletteMode runs first so the hint shows the new mode; the command states then use
        // the active window, or none when the current child is not a frmVLDoc.
        followPaletteMode();
        showCommandStates(qobject_cast<frmVLDoc *>(activeDocumentWindow()));
    });
    // These are process-wide hooks that other modules call; the destructor clears them again.
    vlm::services::recentFilesMenu.install(this);
    vlm::services::documentHost.install(this);
    vlm::services::databasePathPrompt.install(&vlm::askDatabasePath);
    vlm::services::saveDocumentFlow.install([](frmVLDoc &window, vlm::SaveMode mode, bool previousNewFlag) {
        return modFileSave::saveDocument(&window, mode, previousNewFlag);
    });
    vlm::services::gridPainter.install(&modGrid::drawGrid);
    vlm::services::addOnsBox.install([this] { vlm::showAddOnsBox(this); });
    vlm::services::screenFontProvider.install([this] {
        // The list is read when the provider is called, so it stays empty until the
        // listScreenFonts load step fills cboFonts_.
        QStringList fonts;
        for (int i = 0; i < cboFonts_->count(); ++i)
            fonts.append(cboFonts_->itemText(i));
        return fonts;
    });
    // No error box while the active document holds the mouse.
    vlm::services::beforeErrorReport.install([] {
        // Nothing is released when no document window is active.
        if (frmVLDoc *window = modDocumentManagement::activeDocumentWindow())
            window->releaseCursorControl();
    });
}

frmMain::~frmMain()
{
    // unload does nothing if the load never started or the unload already ran, so destroying an
    // unloaded window runs no step twice.
    unload();
    vlm::services::recentFilesMenu.install(nullptr);
    // The remaining hooks are cleared only while this window is still the host, so hooks that
    // another host installed later survive this destructor.
    if (vlm::services::documentHost.current() == this) {
        vlm::services::documentHost.install(nullptr);
        vlm::services::saveDocumentFlow.install({});
        vlm::services::databaseFileDialog.install(nullptr);
        vlm::services::databasePathPrompt.install({});
        vlm::services::gridPainter.install({});
        vlm::services::addOnsBox.install({});
        vlm::services::screenFontProvider.install({});
        vlm::services::beforeErrorReport.install({});
    }
}

void frmMain::buildPanes()
{
    auto *frame = new QWidget(this);
    // Zero margins and spacing put the four panes edge to edge; only the document area stretches.
    auto *row = new QHBoxLayout(frame);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);

    // The logo strip at the left edge, drawn again whenever its size changes.
    picLogo_ = new vlm::PictureBoxWidget(frame);
    picLogo_->setObjectName(QStringLiteral("picLogo"));
    picLogo_->setFixedWidth(twipsToPixels(*this, LogoWidthTwips));
    picLogo_->box().setFontName(QStringLiteral("Arial"));
    picLogo_->box().setFontSize(9.75);
    picLogo_->box().setFontBold(true);
    picLogo_->box().setForeColor(vlm::White);
    // logo_ has no drawing object until the setUpLogo load step, so resizes before then reach a
    // logo with nothing to draw on.
    picLogo_->setResizeHandler([this] { logo_.draw(); });
    row->addWidget(picLogo_);
    row->addWidget(buildPalettes(frame));

    mdiArea_ = new QMdiArea(frame);
    mdiArea_->setObjectName(QStringLiteral("mdiArea"));
    // Stretch factor 1 gives the document area every pixel the fixed-width panes leave.
    row->addWidget(mdiArea_, 1);

    // The hint pane at the right edge: its frame as high as the pane, the
    // text as high as the frame less the title and the space below the text.
    picHint_ = new QWidget(frame);
    picHint_->setObjectName(QStringLiteral("picHint"));
    picHint_->setFixedWidth(twipsToPixels(*this, HintWidthTwips));
    auto *pane = new QVBoxLayout(picHint_);
    pane->setContentsMargins(0, 0, 0, 0);
    fraHint_ = new QFrame(picHint_);
    fraHint_->setObjectName(QStringLiteral("fraHint"));
    fraHint_->setFrameShape(QFrame::Box);
    pane->addWidget(fraHint_);
    auto *inside = new QVBoxLayout(fraHint_);
    // The bottom margin keeps HintBelowTextTwips of empty frame below the text box.
    inside->setContentsMargins(0, 0, 0, twipsToPixels(*this, HintBelowTextTwips));
    inside->setSpacing(0);
    auto *title = new QHBoxLayout;
    title->setSpacing(0);
    // The leading space pads the title text away from the edge of its highlighted background.
    lblHint_ = new QLabel(QStringLiteral(" Hints"), fraHint_);
    lblHint_->setObjectName(QStringLiteral("lblHint"));
    QFont bold = lblHint_->font();
    bold.setBold(true);
    lblHint_->setFont(bold);
    lblHint_->setAutoFillBackground(true);
    // Highlight and HighlightedText colour the title bar like a selected caption in the current
    // style.
    lblHint_->setBackgroundRole(QPalette::Highlight);
    lblHint_->setForegroundRole(QPalette::HighlightedText);
    title->addWidget(lblHint_, 1);
    auto *close = new QToolButton(fraHint_);
    close->setObjectName(QStringLiteral("cmdHint"));
    close->setText(QStringLiteral("x"));
    close->setFont(bold);
    close->setAccessibleName(QStringLiteral("Close Hints"));
    close->setAutoRaise(true);
    connect(close, &QToolButton::clicked, this, [this] { closeHintWindow(); });
    cmdHint_ = close;
    title->addWidget(close);
    inside->addLayout(title);
    txtHint_ = new QTextEdit(fraHint_);
    txtHint_->setObjectName(QStringLiteral("txtHint"));
    txtHint_->setAccessibleName(QStringLiteral("Hints"));
    // Read-only: only setHintText changes its contents.
    txtHint_->setReadOnly(true);
    inside->addWidget(txtHint_, 1);
    row->addWidget(picHint_);

    // It is never placed in a layout and stays hidden; it only holds the sorted font names for
    // cboFonts() and the screen font provider.
    cboFonts_ = new QComboBox(frame);
    cboFonts_->setObjectName(QStringLiteral("cboFonts"));
    cboFonts_->setAccessibleName(QStringLiteral("Screen Fonts"));
    cboFonts_->hide();

    setCentralWidget(frame);

    // The dimension bar with the zoom list of the active document.
    QToolBar *dimensions = addToolBar(QStringLiteral("Dimensions"));
    dimensions->setObjectName(QStringLiteral("tlbDimensions"));
    dimensionBar_ = new vlm::DimensionBar(*dimensions);
    // The bar owns these widgets; the window keeps shortcuts to them for the zoom and position
    // code.
    cboZooming_ = dimensionBar_->cboZooming();
    lblXPos_ = dimensionBar_->lblXPos();
    // Every index change triggers a zoom, including ones made in code; controlsDisable blocks the
    // signal while it resets the list, and selectFirstZoom does not block it.
    connect(cboZooming_, &QComboBox::currentIndexChanged, this, [this] { zoomToChosenLevel(); });

    // Hidden until document input or output shows it; the permanent area keeps it at the right of
    // the status bar.
    pbFile_ = new QProgressBar(this);
    pbFile_->setObjectName(QStringLiteral("pbFile"));
    pbFile_->hide();
    statusBar()->addPermanentWidget(pbFile_);
}

// The commands of the actions that this window runs itself.
void frmMain::connectCommands()
{
    auto run = [this](const char *name, auto command) {
        // Each command is looked up by its registered name and runs whenever that action is
        // triggered.
        connect(actions_->action(QLatin1String(name)), &QAction::triggered, this, command);
    };
    run("FileNew", [this] { vlm::showNewDocument(DocumentType::BusinessCard, this); });
    run("FileClose", [this] { closeActiveDocument(); });
    run("FileExit", [this] { exitProgram(); });
    run("WindowCascade", [this] { mdiArea_->cascadeSubWindows(); });
    // Tile Horizontally stacks full-width bands, which tileDocumentWindows lays out along
    // Qt::Vertical; Tile Vertically gives side-by-side columns along Qt::Horizontal.
    run("WindowTHorizontal", [this] { tileDocumentWindows(Qt::Vertical); });
    run("WindowTVertical", [this] { tileDocumentWindows(Qt::Horizontal); });
    run("EditUndo", [this] {
        // Undo and Redo do nothing unless the current child window is a document window.
        if (auto *window = qobject_cast<frmVLDoc *>(activeDocumentWindow()))
            window->undoLastEdit();
    });
    run("EditRedo", [this] {
        if (auto *window = qobject_cast<frmVLDoc *>(activeDocumentWindow()))
            window->redoLastEdit();
    });
    // A null window (no document active) makes showDatabase return at once.
    run("mnuDatabaseSettings", [this] { showDatabase(qobject_cast<frmVLDoc *>(activeDocumentWindow())); });
    run("mnuShowHintWindow", [this] { switchHintWindow(); });
    run("ViewToolBox", [this] { switchToolbox(); });
    run("mnuShowGrid", [this] { switchGrid(); });
    run("mnuHighlightActiveLayer", [this] { switchHighlightActiveLayer(); });
    run("RulerPropertiesWindow", [this] { showRulerProperties(); });
    run("GridPropertiesWindow", [this] { showGridProperties(); });
    run("DocumentsDocumentSettings", [this] { showDocumentSettings(); });
    run("FilePreferences", [this] { showPreferences(); });
    run("HelpVellumo", [this] {
        // The Help command stands for "HelpVellumo_Click" in failure reports.
        vlm::reportingFailures(QStringLiteral("HelpVellumo_Click"), [this] {
            // The keyboard move is committed before the help context opens.
            endKeyboardMove();
            vlm::showHelpContext(0);
        });
    });
    // The rulers switch is a toolbar button keyed "RULERS" on the Properties toolbar rather than
    // an action looked up by name.
    connect(actions_->button(QLatin1String(vlm::Toolbar::Properties), QStringLiteral("RULERS")),
            &QAction::triggered, this, [this] { switchRulers(); });
    // The Printing menu: each dialog for the active document window.
    auto onWindow = [this](auto command) {
        // Wraps a command taking a document window into a slot with no arguments that does nothing
        // while no document window is active.
        return [this, command] {
            if (auto *window = qobject_cast<frmVLDoc *>(activeDocumentWindow()))
                command(*window);
        };
    };
    run("PrintPageSettings", onWindow([this](frmVLDoc &window) { vlm::showPageSettings(window, this); }));
    run("PrintPreview", onWindow([this](frmVLDoc &window) {
            // The preview's settings are prepared from the window before the preview dialog is
            // shown.
            vlm::initializeSettingsForPreview(window);
            vlm::showPreview(window, this);
        }));
    run("PrintPrinterSettings", onWindow([this](frmVLDoc &window) { vlm::showPrintDialog(window, this); }));
    run("PrintBulkPrintOptions", onWindow([this](frmVLDoc &window) { vlm::showPrintOptions(window, this); }));
    for (int i = 0; i < int(mnuFilesRecent_.size()); ++i)
        connect(mnuFilesRecent_[size_t(i)], &QAction::triggered, this, [this, i] { openRecentFile(i); });
    connectPaletteCommands();
    connectLayerCommands();
    connectEditCommands();
    connectHelpCommands();
    connectMenuCommands();
}

// ---- lifecycle --------------------------------------------------------------

bool frmMain::load()
{
    // The load runs at most once; later calls only say whether the window is still between load
    // and unload, e.g. true after a successful load and false after unload.
    if (loaded_)
        return !unloaded_;
    // Set before the steps run, so unload() (which needs loaded_) can undo a load that fails
    // partway.
    loaded_ = true;
    bool loaded = false;
    // The window shows at once whatever the printing system does: what its
    // load asks of it (the printers, the papers of a document it opens) goes
    // on what is known, and every run asks again.
    const vlm::QuietPrintingSystem quiet;
    // load stands for "Form_Load" in failure reports.
    vlm::reportingFailures(QStringLiteral("Form_Load"), [&] { loaded = vlm::runSteps(loadSteps()); });
    if (!loaded)
        unload();
    return loaded;
}

bool frmMain::event(QEvent *event)
{
    // WindowActivate arrives on every activation; Form_Activate filters out all but the first, and
    // the base class still handles the event.
    if (event->type() == QEvent::WindowActivate)
        Form_Activate();
    return QMainWindow::event(event);
}

void frmMain::Form_Activate()
{
    // firstActivation_ is set at the end of the load and cleared by the first activation, so the
    // activation steps run once, and never before a load.
    if (!firstActivation_)
        return;
    const vlm::QuietPrintingSystem quiet; // as the load
    vlm::reportingFailures(QStringLiteral("Form_Activate"), [this] { vlm::runSteps(activationSteps()); });
}

void frmMain::closeEvent(QCloseEvent *event)
{
    // Every document window asks its own questions as it closes.
    if (!closeDocumentWindows()) {
        // The main window and the remaining documents stay open, and the unload does not run.
        event->ignore();
        return;
    }
    // Runs only after every document window has closed.
    unload();
    event->accept();
}

bool frmMain::closeDocumentWindows()
{
    // The snapshot only sets how many rounds to try: each round closes one window, and nextOpen
    // asks the area again because closing changes the list.
    const QList<QMdiSubWindow *> windows = mdiArea_->subWindowList();
    auto nextOpen = [this]() -> QMdiSubWindow * {
        // The active document closes first; after it, the first open window in the area's order.
        if (QMdiSubWindow *active = activeDocumentWindow(); isOpen(active))
            return active;
        for (QMdiSubWindow *window : mdiArea_->subWindowList())
            if (isOpen(window))
                return window;
        return nullptr;
    };
    for (qsizetype n = 0; n < windows.size(); ++n) {
        QMdiSubWindow *window = nextOpen();
        if (!window)
            return true;
        // A document that refuses to close (its user cancelled) stops the whole shutdown.
        if (!window->close())
            return false;
    }
    // With three windows at the start there are at most three rounds; a window still open after
    // them, such as one opened while closing, makes the answer false.
    return nextOpen() == nullptr;
}

void frmMain::endOnStopSignal()
{
    // Each call stops every print run and then reschedules itself 20 ms later; the timer is tied
    // to this window, so the repetition ends when the window is destroyed or the program quits.
    frmPrintProgress::stopEveryRun();
    // Again until the program has ended: a run stops, a modal dialog's loop
    // returns, and one that the start shows afterwards goes too.
    QTimer::singleShot(20, this, &frmMain::endOnStopSignal);
    // While a watched print run is still winding down, nothing else happens on this pass.
    if (frmPrintProgress::anyRunWatched())
        return;
    if (QWidget *modal = QApplication::activeModalWidget()) {
        if (auto *dialog = qobject_cast<QDialog *>(modal))
            dialog->done(QDialog::Rejected);
        else
            modal->close();
        return;
    }
    // Trace: the first pass with nothing modal closes the documents unasked and calls close(),
    // whose closeEvent unloads; the next pass sees unloaded_ and quits.
    if (unloaded_) {
        QCoreApplication::quit();
        return;
    }
    for (QMdiSubWindow *window : mdiArea_->subWindowList())
        if (auto *document = qobject_cast<frmVLDoc *>(window))
            document->closeUnasked();
    close();
}

void frmMain::unload()
{
    // Nothing to undo before the load started, and the unload never runs twice.
    if (!loaded_ || unloaded_)
        return;
    // Set before the steps, so a re-entrant call (from the destructor or a second close) returns
    // at once and isLoaded is false during the steps.
    unloaded_ = true;
    // unload stands for "Form_Unload" in failure reports.
    vlm::reportingFailures(QStringLiteral("Form_Unload"), [this] { vlm::runSteps(unloadSteps()); });
}

// ---- what the main window hands out ------------------------------------------

clsPreferences &frmMain::getApplicationPreferences()
{
    // The global scope qualifier calls the free function of that name instead of recursing into
    // this member.
    return ::getApplicationPreferences();
}

clsLabels &frmMain::getLabelsDB()
{
    // Made on first use; after dropLabelsDB resets it, another call makes a new, unopened
    // catalogue.
    if (!labels_)
        labels_ = std::make_unique<clsLabels>();
    return *labels_;
}

QString frmMain::labelDatabasePath()
{
    // The catalogue file vlml.vdb inside the templates folder.
    return vlm::Paths::templatesFolder() + QStringLiteral("/vlml.vdb");
}

QMdiSubWindow *frmMain::activeDocumentWindow() const
{
    return mdiArea_->currentSubWindow();
}

void frmMain::updateObjectDimensions(frmVLDoc *window)
{
    vlm::reportingFailures(QStringLiteral("updateObjectDimensions"),
                           [&] { dimensionBar_->updateObjectDimensions(window); });
}

void frmMain::setPositionText(const QString &text)
{
    lblXPos_->setText(text);
}

void frmMain::setHintText(const QString &text)
{
    // The text passes through modHint::unbrokenTitle first, so hintText returns what is shown,
    // which can differ from what was passed.
    txtHint_->setPlainText(modHint::unbrokenTitle(text));
}

QString frmMain::hintText() const
{
    return txtHint_->toPlainText();
}

// ---- command states -----------------------------------------------------------

modToolbarMenuEnableControl::CommandContext frmMain::commandContext(frmVLDoc *window) const
{
    // Application-wide facts are filled whatever the window; with no window the window fields keep
    // their defaults and window stays false.
    modToolbarMenuEnableControl::CommandContext c;
    c.openDocuments = modDocumentManagement::openDocumentCount();
    c.hintPaneShown = !picHint_->isHidden();
    const vlm::ToolPalette &palette = vlm::toolPalette();
    c.tool = palette.currentTool();
    c.paintMode = palette.isPaintMode();
    c.objectSelectionShown = palette.isObjectSelectionShown();
    c.styleButtons = palette.styleButtons();
    // Zero outside the load and unload, where the clipboard does not exist.
    c.clipboardObjects = clipboard_objects_ ? clipboard_objects_->getNumberOfObjects() : 0;
    const clsPreferences &preferences = ::getApplicationPreferences();
    c.gridShown = preferences.isGridVisible();
    c.highlightActiveLayer = preferences.getHighlightActiveLayer();
    if (!window)
        return c;

    c.window = true;
    const clsCollLayers &layers = window->getDocLayers();
    c.layers = layers.getNumberOfLayers();
    c.layerIndex = layers.getCurrentLayerIndex();
    // Layer and object facts are filled only when the document has a current layer, and
    // active-object facts only when that layer has an active object.
    if (const clsCollLayers::Layer layer = layers.getCurrentLayer()) {
        // Every draw mode except Paint counts as an object layer.
        c.objectLayer = layer->getDrawMode() != LayerDrawMode::Paint;
        const clsCollObj &objects = *layer->getObjects();
        c.objects = objects.getNumberOfObjects();
        if (const clsCollObj::Object active = objects.getActiveObject()) {
            c.activeObject = true;
            c.activeAtFront = objects.isActiveObjectAtFront();
            c.activeAtBack = objects.isActiveObjectAtBack();
            c.activeResizable = active->isResizable();
        }
    }
    const std::shared_ptr<clsCollObj> selection = window->getSelectedObjects();
    c.selected = selection->getNumberOfObjects();
    if (c.selected == 1)
        c.selectedResizable = selection->getObjectItem(1)->isResizable();

    // The band is the overlay shape on the document canvas; its box gives the width and height
    // shown.
    const vlm::OverlayShape &band = window->picDoc()->shpDoc;
    c.bandShown = band.visible;
    c.bandWidth = band.box.width();
    c.bandHeight = band.box.height();

    const clsDocument &document = *window->getDocumentData();
    // Without an edit history the undo and redo counts keep their defaults.
    if (const std::shared_ptr<clsEditHistory> history = vlm::editHistory(document)) {
        c.undoSteps = history->getBackwardHistoryCount();
        c.redoSteps = history->getForwardHistoryCount();
    }
    const QList<int32_t> levels = window->getPageSettings().getZoomLevels();
    c.zoomLevels = int32_t(levels.size());
    // indexOf gives -1 when the document's zoom is not in its list, e.g. levels {25, 50, 100} with
    // a zoom of 75.
    c.zoomIndex = int32_t(levels.indexOf(document.getZoomValue()));
    const std::shared_ptr<clsDatabase> database = window->getDatabaseSettings();
    // True only when a database is present, associated and has tables.
    c.databaseWithTables = database && database->isDatabaseAssociated() && database->hasTables();
    c.documentType = window->getDocType();
    c.rulersShown = window->getPageSettings().getRulerVisibility();
    return c;
}

void frmMain::showCommandStates(frmVLDoc *window)
{
    const modToolbarMenuEnableControl::CommandStates states =
        modToolbarMenuEnableControl::commandStates(commandContext(window));
    // The registry applies the states to the actions; the lines after it cover what is not a plain
    // action: the draw mode caption, the dimension bar, the extra controls and the layers window.
    actions_->apply(states);
    actions_->action(QStringLiteral("EditDrawMode"))
        ->setText(modLayerMode::drawModeCaption(vlm::toolPalette().mode()));
    dimensionBar_->showDrawMode(vlm::toolPalette().isPaintMode());
    dimensionBar_->updateObjectDimensions(window);
    applyToControls(states);
    // instance() is null while the layers window is not open.
    if (frmLayers *layers = frmLayers::instance())
        layers->enableDisableControls(window);
}

void frmMain::applyToControls(const modToolbarMenuEnableControl::CommandStates &states)
{
    // Widgets that are not actions but whose states come under these names in the same state map.
    const std::pair<const char *, QWidget *> controls[] = {
        {"cboZooming", cboZooming_},
        {"picForegroundColor", picForegroundColor_},
        {"picBackgroundColor", picBackgroundColor_},
        {"imgSwap", imgSwap_},
        {"picColorPicker", picColorPicker_},
        {"txtLeftPos", dimensionBar_->box(vlm::Dimension::Left)},
        {"txtTopPos", dimensionBar_->box(vlm::Dimension::Top)},
        {"txtWidth", dimensionBar_->box(vlm::Dimension::Width)},
        {"txtHeight", dimensionBar_->box(vlm::Dimension::Height)}};
    for (const auto &[name, control] : controls) {
        const auto found = states.find(QLatin1String(name));
        // A name missing from the states, or a state with no enabled value, leaves that control as
        // it is.
        if (found == states.end())
            continue;
        if (found->second.enabled)
            control->setEnabled(*found->second.enabled);
    }
}

void frmMain::controlsEnable(frmVLDoc &window)
{
    vlm::reportingFailures(QStringLiteral("controlsEnable"), [&] {
        modLayerMode::setAppropriateDrawMode(&window);
        showCommandStates(&window);
    });
}

void frmMain::controlsDisable()
{
    vlm::reportingFailures(QStringLiteral("controlsDisable"), [&] {
        {
            // The blocker keeps this reset from firing zoomToChosenLevel; its scope ends before
            // the states are shown.
            const QSignalBlocker blocker(cboZooming_);
            // Index 0 when the list has entries; -1 (no selection) when it is empty.
            cboZooming_->setCurrentIndex(cboZooming_->count() > 0 ? 0 : -1);
        }
        showCommandStates(nullptr);
        lblXPos_->clear();
        // stylePicker_ is a QPointer, so it is null once the picker has been destroyed and only a
        // live picker is closed.
        if (stylePicker_)
            stylePicker_->close();
        frmLayerPicture::closePreview();
        frmLayers::closeLayers();
    });
}

void frmMain::refreshControls(frmVLDoc *window)
{
    vlm::reportingFailures(QStringLiteral("refreshControls"), [&] {
        // The shared paint buffer is reloaded for the window before the command states are
        // recomputed.
        if (window)
            window->paintTools().reloadPaintBuffer();
        showCommandStates(window);
    });
}

void frmMain::disableSelectionCommands()
{
    // A fixed set of states applied straight to the actions, without building a context.
    actions_->apply(modToolbarMenuEnableControl::selectionCommandsOff());
}

// ---- dimension bar ----------------------------------------------------------------

void frmMain::zoomToChosenLevel()
{
    if (initializing_zoom)
        return;
    auto *window = qobject_cast<frmVLDoc *>(activeDocumentWindow());
    // Index -1 means the list has no selection, so there is no level to zoom to.
    if (!window || cboZooming_->currentIndex() < 0)
        return;
    vlm::skippingFailures([&] {
        if (modDocumentManagement::openDocumentCount() != 0)
            window->redisplayCanvas(cboZooming_->currentText().toInt(), false, ::RenderFlag::AsTheyAre);
        // The canvas gets the focus back even when no redisplay took place.
        window->picDoc()->setFocus();
    });
}

// ---- Window menu ---------------------------------------------------------------

void frmMain::tileDocumentWindows(Qt::Orientation along)
{
    QList<QMdiSubWindow *> shown;
    // Only visible windows that are not minimized get a share of the area.
    for (QMdiSubWindow *window : mdiArea_->subWindowList())
        if (isOpen(window) && !window->isMinimized())
            shown.append(window);
    if (shown.isEmpty())
        return;
    const QRect area = mdiArea_->viewport()->rect();
    const int count = int(shown.size());
    for (int i = 0; i < count; ++i) {
        QMdiSubWindow *window = shown.at(i);
        // showNormal first, so a maximized window takes the geometry set next.
        window->showNormal();
        if (along == Qt::Vertical) {
            // Integer division spreads the remainder: a height of 100 over 3 windows gives tops 0,
            // 33, 66 and heights 33, 33, 34, with no gap between bands.
            const int top = area.height() * i / count;
            window->setGeometry(0, top, area.width(), area.height() * (i + 1) / count - top);
        } else {
            const int left = area.width() * i / count;
            window->setGeometry(left, 0, area.width() * (i + 1) / count - left, area.height());
        }
    }
}

void frmMain::listWindows()
{
    // Deleting an action removes it from the menu, so the list is rebuilt from scratch on each
    // call.
    for (QAction *entry : windowEntries_)
        delete entry;
    windowEntries_.clear();
    const QList<QMdiSubWindow *> windows = mdiArea_->subWindowList();
    if (windows.isEmpty())
        return;
    // The separator is stored with the entries so the next rebuild removes it too.
    windowEntries_.append(mnuWindow_->addSeparator());
    for (int i = 0; i < int(windows.size()); ++i) {
        QMdiSubWindow *window = windows.at(i);
        const auto *document = qobject_cast<const frmVLDoc *>(window);
        const QString caption = document ? document->caption() : window->windowTitle();
        QAction *entry =
            mnuWindow_->addAction(QStringLiteral("&%1 ").arg(i + 1) + menuText(vlm::shortenedName(caption)));
        entry->setObjectName(QStringLiteral("mnuWindowList_%1").arg(i));
        entry->setCheckable(true);
        // The check mark follows the area's active child window.
        entry->setChecked(window == mdiArea_->activeSubWindow());
        connect(entry, &QAction::triggered, this, [this, window] { mdiArea_->setActiveSubWindow(window); });
        windowEntries_.append(entry);
    }
}

// ---- File menu ---------------------------------------------------------------

void frmMain::closeActiveDocument()
{
    if (QMdiSubWindow *window = activeDocumentWindow())
        window->close();
}

void frmMain::exitProgram()
{
    // close() goes through closeEvent, which closes the documents one by one and unloads only when
    // all of them closed.
    close();
}

// ---- Database menu -------------------------------------------------------------

void frmMain::showDatabase(frmVLDoc *window)
{
    if (!window)
        return;
    vlm::reportingFailures(QStringLiteral("showDatabase"), [&] {
        vlm::showDatabaseManager(*window);
        showCommandStates(window);
    });
}

// ---- Recent files entries ------------------------------------------------------

void frmMain::openRecentFile(int index)
{
    // The path comes from the entry's data, not from its shortened text.
    modFileOpen::openDocument(entryCaption(index));
}

QString frmMain::entryCaption(int index) const
{
    // std::array::at throws std::out_of_range for an index outside 0 to 2.
    return mnuFilesRecent_.at(size_t(index))->data().toString();
}

void frmMain::showEntry(int index, const QString &caption)
{
    // A long path is shortened in the entry; the tooltip and the data keep
    // it whole.
    QAction *entry = mnuFilesRecent_.at(size_t(index));
    // The entry shows the shortened name; entryCaption reads back the full path from the data.
    entry->setText(menuText(vlm::shortenedName(caption)));
    entry->setToolTip(caption);
    entry->setData(caption);
    entry->setVisible(true);
}

void frmMain::hideEntry(int index)
{
    // A hidden entry keeps its old text and data.
    mnuFilesRecent_.at(size_t(index))->setVisible(false);
}

void frmMain::setMenuEnabled(bool enabled)
{
    actions_->action(QStringLiteral("mnuFileRecent"))->setEnabled(enabled);
}

// ---- load steps -----------------------------------------------------------------

bool frmMain::loadLabelDatabase()
{
    clsLabels &labels = getLabelsDB();
    labels.setFileName(labelDatabasePath());
    // The lists are refilled only when the file opens; otherwise they keep what they held, which
    // is empty on the first load.
    if (labels.openFile()) {
        labelCategories_.clear();
        // The catalogue counts its items from 1, so the loops run from 1 up to and including the
        // count.
        for (int i = 1; i <= labels.getLabelCount(); ++i)
            labelCategories_.append(labels.getLabelType(i));
        labelProducts_.clear();
        labelListings_.clear();
        for (int i = 1; i <= labels.getProductCount(); ++i) {
            labelProducts_.append(labels.getProductNameFromCollection(i));
            // Products and listings are appended in the same loop, so index k of one matches index
            // k of the other.
            labelListings_.append(labels.getAllProductListings(i));
        }
    }
    // The catalogue is installed even when the file did not open, and the step never fails the
    // load.
    vlm::services::labelStockCatalogue.install(&labels);
    return true;
}

bool frmMain::getCommandLineDocument()
{
    // The arguments default to the application's arguments without the program name.
    commandLineDocument_ = vlm::commandLineDocument(vlm::commandLineOf(arguments_));
    return true;
}

bool frmMain::initializeTransparentColors()
{
    modColor::initializeTransparentColors();
    return true;
}

bool frmMain::listScreenFonts()
{
    QStringList fonts;
    // Private font families are left out, and the sort ignores case, so "arial" sorts beside
    // "Arial Black".
    for (const QString &family : QFontDatabase::families())
        if (!QFontDatabase::isPrivateFamily(family))
            fonts.append(family);
    fonts.sort(Qt::CaseInsensitive);
    cboFonts_->clear();
    cboFonts_->addItems(fonts);
    // Only a warning: the load goes on either way.
    if (!vlm::fontsDrawLetters())
        modError::showMessage(modError::Warning, vlm::noFontsNotice());
    return true;
}

bool frmMain::loadScratchPictures()
{
    picFreehand_ = scratchPicBoxes().allocatePicTmp(1, 1, modColor::transparentKeyColor());
    // The one load step here that can fail: an empty lease from the pool makes the load fail and
    // the window unload.
    return bool(picFreehand_);
}

bool frmMain::prepareFolders()
{
    modFileOperations::cleanTempFolder(QStringLiteral("load"));
    modFileOperations::updateRecentFiles(QString());
    return true;
}

bool frmMain::createClipboard()
{
    clipboard_objects_ = std::make_unique<clsCollObj>();
    return true;
}

bool frmMain::setUpLogo()
{
    // The logo draws onto picLogo_ as a gradient from rgb(0, 50, 255) to white, captioned with
    // maker::Name.
    logo_.setDrawingObject(picLogo_);
    logo_.setCaption(QLatin1String(maker::Name));
    logo_.setStartColor(vlm::rgb(0, 50, 255));
    logo_.setEndColor(vlm::White);
    return true;
}

bool frmMain::selectFirstZoom()
{
    // This fires zoomToChosenLevel, which returns at once while no document window is active.
    cboZooming_->setCurrentIndex(0);
    return true;
}

bool frmMain::readPreferences()
{
    getApplicationPreferences().readPreferences();
    return true;
}

bool frmMain::openCommandLineDocument()
{
    // Opened only when the command line named a document.
    if (!commandLineDocument_.isEmpty())
        modFileOpen::openDocument(commandLineDocument_);
    return true;
}

bool frmMain::setFirstActivation()
{
    firstActivation_ = true;
    return true;
}

// Only the built-in stock is listed when the catalogue file is missing or
// holds no stock.
bool frmMain::warnMissingCatalogue()
{
    if (labelListings_.size() == 1)
        modError::showMessage(
            modError::Information,
            QStringLiteral("Vellumo label database file (listed below) is missing: \r\n\r\n[ ")
                + labelDatabasePath()
                + QStringLiteral(" ]\r\n\r\nPlease check your installation, or contact ")
                + QLatin1String(maker::Name) + QStringLiteral(" Support"));
    // The message is for information only; the step still succeeds.
    return true;
}

// ---- activation steps ---------------------------------------------------------------

bool frmMain::clearFirstActivation()
{
    // Cleared so that later activations skip Form_Activate's steps.
    firstActivation_ = false;
    return true;
}

// ---- unload steps ---------------------------------------------------------------

bool frmMain::setHelpFile()
{
    help_ = std::make_unique<modHelp::HelpViewer>(this);
    // The previous help service is kept so that closeAllHelp can put it back.
    helpBefore_ = vlm::services::helpService.install(help_.get());
    return true;
}

bool frmMain::closeAllHelp()
{
    if (!help_)
        return true;
    help_->closeAllHelp();
    // Restored only while this viewer is still installed, so a service installed later is left
    // alone.
    if (vlm::services::helpService.current() == help_.get())
        vlm::services::helpService.install(helpBefore_);
    help_.reset();
    return true;
}

bool frmMain::cleanTempFolderOnExit()
{
    modFileOperations::cleanTempFolder(QStringLiteral("exit"));
    return true;
}

bool frmMain::returnPaintBuffer()
{
    // The lease goes back to the scratch pool.
    scratchPicBoxes().freePicTmp(picFreehand_);
    return true;
}

bool frmMain::dropLabelsDB()
{
    // The hook is cleared before the catalogue is destroyed, and only while it still points at
    // this catalogue.
    if (labels_ && vlm::services::labelStockCatalogue.current() == labels_.get())
        vlm::services::labelStockCatalogue.install(nullptr);
    labels_.reset();
    return true;
}

bool frmMain::dropMainWindowReference()
{
    // Cleared only while this window is still the registered main window.
    if (modMain::mainWindow() == this)
        modMain::setMainWindow(nullptr);
    return true;
}

bool frmMain::dropClipboard()
{
    clipboard_objects_.reset();
    return true;
}

bool frmMain::unloadAllWindows()
{
    for (QWidget *window : QApplication::topLevelWidgets())
        if (window != this && window->isWindow() && !window->isHidden())
            window->close();
    return true;
}
