#include "shell/frmMain.h"

#include "common/clsPreferences.h"
#include "common/failures.h"
#include "common/modColor.h"
#include "common/modConversion.h"
#include "common/modError.h"
#include "common/modFileOperations.h"
#include "common/services.h"
#include "datamerge/databasefiledialog.h"
#include "datamerge/services.h"
#include "document/clsLabels.h"
#include "document/services.h"
#include "datamerge/clsDatabase.h"
#include "editor/documentcanvas.h"
#include "editor/toolpalette.h"
#include "editor/frmVLDoc.h"
#include "editor/modDocumentManagement.h"
#include "editor/modFileOpen.h"
#include "editor/modFileSave.h"
#include "editor/services.h"
#include "editor/ucOpenDialog.h"
#include "platform/paths.h"
#include "platform/rounding.h"
#include "shell/actionregistry.h"
#include "shell/commandline.h"
#include "shell/modMain.h"
#include "editor/pictureboxwidget.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QFontDatabase>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QProgressBar>
#include <QSignalBlocker>
#include <QStatusBar>
#include <QTextEdit>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// A length in twips as screen pixels.
int twipsToPixels(const QWidget &widget, int twips)
{
    return int(vlm::roundHalfEven(
        modConversion::convertUnitToPixels(modConversion::Inches, twips / 1440.0, widget.logicalDpiY())));
}

constexpr int LogoWidthTwips = 360;
constexpr int HintWidthTwips = 2475;
constexpr int HintBelowTextTwips = 850;

// Menu captions show "&" as "&&".
QString menuText(const QString &caption)
{
    QString text = caption;
    return text.replace(QLatin1Char('&'), QLatin1String("&&"));
}

QString captionOf(const QString &menuText)
{
    QString caption = menuText;
    return caption.replace(QLatin1String("&&"), QLatin1String("&"));
}

bool isOpen(const QMdiSubWindow *window)
{
    return window && !window->isHidden();
}

} // namespace

frmMain::frmMain(QStringList arguments, QWidget *parent)
    : QMainWindow(parent)
    , arguments_(std::move(arguments))
{
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(QStringLiteral("Vellumo"));
    actions_ = std::make_unique<vlm::ActionRegistry>(*this);
    buildPanes();
    buildMenus();
    connectCommands();
    // The palettes show their state as it changes.
    connect(&vlm::toolPalette(), &vlm::ToolPalette::changed, this,
            [this] { showCommandStates(qobject_cast<frmVLDoc *>(activeDocumentWindow())); });
    vlm::services::recentFilesMenu.install(this);
    vlm::services::documentHost.install(this);
    vlm::services::databaseFileDialog.install(&vlm::fileDialogDatabaseNames());
    vlm::services::saveDocumentFlow.install([](frmVLDoc &window, vlm::SaveMode mode, bool previousNewFlag) {
        return modFileSave::saveDocument(&window, mode, previousNewFlag);
    });
    vlm::services::screenFontProvider.install([this] {
        QStringList fonts;
        for (int i = 0; i < cboFonts_->count(); ++i)
            fonts.append(cboFonts_->itemText(i));
        return fonts;
    });
    // No error box while the active document holds the mouse.
    vlm::services::beforeErrorReport.install([] {
        if (frmVLDoc *window = modDocumentManagement::activeDocumentWindow())
            window->releaseCursorControl();
    });
}

frmMain::~frmMain()
{
    unload();
    vlm::services::recentFilesMenu.install(nullptr);
    if (vlm::services::documentHost.current() == this) {
        vlm::services::documentHost.install(nullptr);
        vlm::services::saveDocumentFlow.install({});
        vlm::services::databaseFileDialog.install(nullptr);
        vlm::services::screenFontProvider.install({});
        vlm::services::beforeErrorReport.install({});
    }
}

void frmMain::buildPanes()
{
    auto *frame = new QWidget(this);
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
    picLogo_->setResizeHandler([this] { logo_.draw(); });
    row->addWidget(picLogo_);

    mdiArea_ = new QMdiArea(frame);
    mdiArea_->setObjectName(QStringLiteral("mdiArea"));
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
    inside->setContentsMargins(0, 0, 0, twipsToPixels(*this, HintBelowTextTwips));
    inside->setSpacing(0);
    lblHint_ = new QLabel(QStringLiteral(" Hints"), fraHint_);
    lblHint_->setObjectName(QStringLiteral("lblHint"));
    QFont bold = lblHint_->font();
    bold.setBold(true);
    lblHint_->setFont(bold);
    lblHint_->setAutoFillBackground(true);
    lblHint_->setBackgroundRole(QPalette::Highlight);
    lblHint_->setForegroundRole(QPalette::HighlightedText);
    inside->addWidget(lblHint_);
    txtHint_ = new QTextEdit(fraHint_);
    txtHint_->setObjectName(QStringLiteral("txtHint"));
    txtHint_->setReadOnly(true);
    inside->addWidget(txtHint_, 1);
    row->addWidget(picHint_);

    cboFonts_ = new QComboBox(frame);
    cboFonts_->setObjectName(QStringLiteral("cboFonts"));
    cboFonts_->hide();

    setCentralWidget(frame);

    // The zoom list and the pointer position of the active document.
    QToolBar *dimensions = addToolBar(QStringLiteral("Dimensions"));
    dimensions->setObjectName(QStringLiteral("tlbDimensions"));
    cboZooming_ = new QComboBox(dimensions);
    cboZooming_->setObjectName(QStringLiteral("cboZooming"));
    cboZooming_->setMinimumContentsLength(5);
    dimensions->addWidget(cboZooming_);
    connect(cboZooming_, &QComboBox::currentIndexChanged, this, [this] { zoomToChosenLevel(); });
    lblXPos_ = new QLabel(dimensions);
    lblXPos_->setObjectName(QStringLiteral("lblXPos"));
    lblXPos_->setMinimumWidth(twipsToPixels(*this, 1500));
    lblXPos_->setAlignment(Qt::AlignCenter);
    dimensions->addWidget(lblXPos_);

    pbFile_ = new QProgressBar(this);
    pbFile_->setObjectName(QStringLiteral("pbFile"));
    pbFile_->hide();
    statusBar()->addPermanentWidget(pbFile_);
}

namespace {

// A menu's entries by their action names: "-" is a separator, and an entry
// whose action carries a sub-menu lists that sub-menu's entries after ">"
// up to "<".
using Entries = std::initializer_list<const char *>;

struct MenuTable {
    const char *name;
    const char *caption;
    Entries entries;
};

const MenuTable Menus[] = {
    {"mnuFile",
     "&File",
     {"FileNew",
      "FileOpen",
      "FileClose",
      "-",
      "FileSave",
      "FileSaveAs",
      "mnuExport",
      "-",
      "FileAcquire",
      "-",
      "FilePreferences",
      "-",
      "mnuFileRecent",
      ">",
      "mnuFilesRecent_0",
      "mnuFilesRecent_1",
      "mnuFilesRecent_2",
      "<",
      "-",
      "FileExit"}},
    {"mnuEdit",
     "&Edit",
     {"EditUndo",
      "EditRedo",
      "-",
      "EditCut",
      "EditCopy",
      "EditPaste",
      "EditDelete",
      "-",
      "EditProperties",
      "-",
      "EditSelectAll",
      "EditClearAll",
      "EditUnSelectAll",
      "-",
      "ObjectsAlign",
      ">",
      "ObjectsAlignObjLeft",
      "ObjectsAlignObjCentre",
      "ObjectsAlignObjRight",
      "ObjectsAlignObjTop",
      "ObjectsAlignObjMiddle",
      "ObjectsAlignObjBottom",
      "-",
      "ObjectsAlignDocLeft",
      "ObjectsAlignDocCentre",
      "ObjectsAlignDocRight",
      "ObjectsAlignDocTop",
      "ObjectsAlignDocMiddle",
      "ObjectsAlignDocBottom",
      "<",
      "EditStretch",
      ">",
      "EditStretchWidth",
      "EditStretchHeight",
      "EditStretchBoth",
      "<",
      "-",
      "EditDrawMode",
      "-",
      "EditBF",
      "EditSB",
      "EditMoveOneUp",
      "EditMoveOneDown"}},
    {"mnuView",
     "&View",
     {"mnuZoomIn", "mnuZoomOut", "-", "ViewToolBox", "RulerPropertiesWindow", "GridPropertiesWindow",
      "mnuShowHintWindow", "mnuShortcuts", "-", "mnuShowGrid", "ViewSnapToGrd"}},
    {"mnuTools",
     "&Tools",
     {"ObjectsSelectionTool", "ObjectsAreaTool", "ObjectsZoomTool", "-", "ObjectsFreehandTool",
      "ObjectsEraserTool", "ObjectsBucketFill"}},
    {"mnuInsert",
     "&Insert",
     {"ObjectsLine",
      "ObjectsRect",
      "ObjectsEllipse",
      "ObjectsText",
      "ObjectsGradientTool",
      "ObjectsPicture",
      "ObjectsClipArtTool",
      "-",
      "ObjectsAddDbFields",
      "ObjectsBarcode",
      "ObjectsAutoNumber",
      "ObjectsDBImageField",
      "-",
      "mnuSpecialNotes",
      ">",
      "SpecialNotesAirMail",
      "SpecialNotesCertifiedMail",
      "SpecialNotesConfidential",
      "SpeicalNotesComputerDisk",
      "SpecialNotesDoNotBend",
      "SpecialNotesExpressMail",
      "<",
      "mnuStamp",
      ">",
      "StampImage_1",
      "StampImage_2",
      "StampImage_3",
      "StampImage_4",
      "<"}},
    {"mnuLayerS",
     "&Layers",
     {"LayersAddLayer", "LayersAddPaintLayer", "LayersDeleteLayer", "LayersRenameLayer", "-", "LayerBF",
      "LayerSB", "LayerMoveOneUp", "LayerMoveOneDown", "-", "LayerPrevious", "LayerNext", "-", "LayerWindow",
      "LayerPreview", "mnuHighlightActiveLayer"}},
    {"mnuDatabase", "&Database", {"mnuDatabaseSettings"}},
    {"mnuDocument", "Do&cument", {"DocumentsDocumentSettings"}},
    {"mnuPrinting",
     "&Printing",
     {"PrintPageSettings", "PrintPreview", "-", "PrintPrinterSettings", "PrintBulkPrintOptions"}},
    {"mnuWindow", "&Window", {"WindowCascade", "WindowTHorizontal", "WindowTVertical"}},
    {"mnuHelp",
     "&Help",
     {"HelpVellumo", "mnuTutorial", "mnuShowTips", "-", "HelpBrowser", "HelpTechnicalSupport",
      "HelpDownloadAddons", "HelpUpgrade", "-", "HelpAbout"}},
};

// The buttons of tlbMenuOptions after which a separator follows.
const char *const MenuOptionsBreaks[] = {"NEW",     "SAVE",         "PASTE",          "REDO",
                                         "PREVIEW", "LAYERPREVIEW", "GRID PROPERTIES"};

// The entries of the New drop-down: caption and key. The new-document
// dialog opens on the key's document type.
struct NewEntry {
    const char *caption;
    const char *key;
};
const NewEntry NewEntries[] = {{"&Business Card", "BusinessCard"},
                               {"&Envelope", "Envelope"},
                               {"&Label", "Label"},
                               {"Barco&de", "Barcode"}};

} // namespace

void frmMain::buildMenus()
{
    for (const MenuTable &table : Menus) {
        QMenu *menu = menuBar()->addMenu(QLatin1String(table.caption));
        menu->setObjectName(QLatin1String(table.name));
        menu->menuAction()->setObjectName(QLatin1String(table.name));
        QMenu *target = menu;
        QAction *last = nullptr;
        for (const char *entry : table.entries) {
            const QLatin1String name(entry);
            if (name == QLatin1String("-")) {
                target->addSeparator();
            } else if (name == QLatin1String(">")) {
                auto *sub = new QMenu(this);
                sub->setObjectName(last->objectName());
                last->setMenu(sub);
                target = sub;
            } else if (name == QLatin1String("<")) {
                target = menu;
            } else {
                last = actions_->action(name);
                target->addAction(last);
            }
        }
        if (table.name == std::string_view("mnuWindow")) {
            mnuWindow_ = menu;
            connect(menu, &QMenu::aboutToShow, this, [this] { listWindows(); });
        }
    }
    mnuFileRecent_ = actions_->action(QStringLiteral("mnuFileRecent"))->menu();
    for (int i = 0; i < int(mnuFilesRecent_.size()); ++i)
        mnuFilesRecent_[size_t(i)] = actions_->action(QStringLiteral("mnuFilesRecent_%1").arg(i));

    // The cool bar: the command toolbar and the properties toolbar, each on
    // a row of its own above the dimension bar.
    auto *commands = new QToolBar(QStringLiteral("Commands"), this);
    commands->setObjectName(QLatin1String(vlm::Toolbar::MenuOptions));
    for (const QString &key : actions_->keys(QLatin1String(vlm::Toolbar::MenuOptions))) {
        commands->addAction(actions_->button(QLatin1String(vlm::Toolbar::MenuOptions), key));
        if (std::any_of(std::begin(MenuOptionsBreaks), std::end(MenuOptionsBreaks),
                        [&](const char *after) { return key == QLatin1String(after); }))
            commands->addSeparator();
    }
    // New drops down the document types.
    auto *types = new QMenu(this);
    types->setObjectName(QStringLiteral("mnuNewTypes"));
    for (const NewEntry &entry : NewEntries) {
        QAction *type = types->addAction(QLatin1String(entry.caption));
        type->setObjectName(QLatin1String(entry.key));
    }
    if (auto *button = qobject_cast<QToolButton *>(commands->widgetForAction(
            actions_->button(QLatin1String(vlm::Toolbar::MenuOptions), QStringLiteral("NEW"))))) {
        button->setMenu(types);
        button->setPopupMode(QToolButton::MenuButtonPopup);
    }
    auto *properties = new QToolBar(QStringLiteral("Properties"), this);
    properties->setObjectName(QLatin1String(vlm::Toolbar::Properties));
    for (QAction *button : actions_->buttons(QLatin1String(vlm::Toolbar::Properties)))
        properties->addAction(button);
    auto *dimensions = findChild<QToolBar *>(QStringLiteral("tlbDimensions"));
    for (QToolBar *bar : {commands, properties}) {
        bar->setAccessibleName(bar->windowTitle());
        insertToolBar(dimensions, bar);
        insertToolBarBreak(dimensions);
        for (QAction *button : bar->actions())
            if (QWidget *widget = bar->widgetForAction(button); widget && !button->isSeparator())
                widget->setAccessibleName(button->toolTip());
    }
}

// The commands of the actions that this window runs itself.
void frmMain::connectCommands()
{
    auto run = [this](const char *name, auto command) {
        connect(actions_->action(QLatin1String(name)), &QAction::triggered, this, command);
    };
    run("FileOpen", [this] { openDocumentFile(); });
    run("FileClose", [this] { closeActiveDocument(); });
    run("FileSave", [this] { saveActiveDocument(vlm::SaveMode::Save); });
    run("FileSaveAs", [this] { saveActiveDocument(vlm::SaveMode::SaveAs); });
    run("mnuExport", [this] { saveActiveDocument(vlm::SaveMode::Export); });
    run("FileExit", [this] { exitProgram(); });
    run("mnuZoomIn", [this] { stepZoom(+1); });
    run("mnuZoomOut", [this] { stepZoom(-1); });
    run("WindowCascade", [this] { mdiArea_->cascadeSubWindows(); });
    run("WindowTHorizontal", [this] { tileDocumentWindows(Qt::Vertical); });
    run("WindowTVertical", [this] { tileDocumentWindows(Qt::Horizontal); });
    for (int i = 0; i < int(mnuFilesRecent_.size()); ++i)
        connect(mnuFilesRecent_[size_t(i)], &QAction::triggered, this, [this, i] { openRecentFile(i); });
}

// ---- lifecycle --------------------------------------------------------------

bool frmMain::load()
{
    if (loaded_)
        return !unloaded_;
    loaded_ = true;
    bool loaded = false;
    vlm::reportingFailures(QStringLiteral("Form_Load"), [&] { loaded = vlm::runSteps(loadSteps()); });
    if (!loaded)
        unload();
    return loaded;
}

bool frmMain::event(QEvent *event)
{
    if (event->type() == QEvent::WindowActivate)
        Form_Activate();
    return QMainWindow::event(event);
}

void frmMain::Form_Activate()
{
    if (!firstActivation_)
        return;
    vlm::reportingFailures(QStringLiteral("Form_Activate"), [this] { vlm::runSteps(activationSteps()); });
}

void frmMain::closeEvent(QCloseEvent *event)
{
    // Every document window asks its own questions as it closes.
    if (!closeDocumentWindows()) {
        event->ignore();
        return;
    }
    unload();
    event->accept();
}

bool frmMain::closeDocumentWindows()
{
    const QList<QMdiSubWindow *> windows = mdiArea_->subWindowList();
    auto nextOpen = [this]() -> QMdiSubWindow * {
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
        if (!window->close())
            return false;
    }
    return nextOpen() == nullptr;
}

void frmMain::unload()
{
    if (!loaded_ || unloaded_)
        return;
    unloaded_ = true;
    vlm::reportingFailures(QStringLiteral("Form_Unload"), [this] { vlm::runSteps(unloadSteps()); });
}

// ---- what the main window hands out ------------------------------------------

clsPreferences &frmMain::getApplicationPreferences()
{
    return ::getApplicationPreferences();
}

clsLabels &frmMain::getLabelsDB()
{
    if (!labels_)
        labels_ = std::make_unique<clsLabels>();
    return *labels_;
}

QString frmMain::labelDatabasePath()
{
    return vlm::Paths::templatesFolder() + QStringLiteral("/vlml.vdb");
}

QMdiSubWindow *frmMain::activeDocumentWindow() const
{
    return mdiArea_->currentSubWindow();
}

void frmMain::setPositionText(const QString &text)
{
    lblXPos_->setText(text);
}

// ---- command states -----------------------------------------------------------

modToolbarMenuEnableControl::CommandContext frmMain::commandContext(frmVLDoc *window) const
{
    modToolbarMenuEnableControl::CommandContext c;
    c.openDocuments = modMain::openDocumentCount;
    c.hintPaneShown = !picHint_->isHidden();
    const vlm::ToolPalette &palette = vlm::toolPalette();
    c.tool = palette.currentTool();
    c.paintMode = palette.isPaintMode();
    c.objectSelectionShown = palette.isObjectSelectionShown();
    c.styleButtons = palette.styleButtons();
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
    if (const clsCollLayers::Layer layer = layers.getCurrentLayer()) {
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

    const vlm::OverlayShape &band = window->picDoc()->shpDoc;
    c.bandShown = band.visible;
    c.bandWidth = band.box.width();
    c.bandHeight = band.box.height();

    const clsDocument &document = *window->getDocumentData();
    const QList<int32_t> levels = window->getPageSettings().getZoomLevels();
    c.zoomLevels = int32_t(levels.size());
    c.zoomIndex = int32_t(levels.indexOf(document.getZoomValue()));
    const std::shared_ptr<clsDatabase> database = window->getDatabaseSettings();
    c.databaseWithTables = database && database->isDatabaseAssociated() && database->hasTables();
    c.documentType = window->getDocType();
    c.rulersShown = window->getPageSettings().getRulerVisibility();
    return c;
}

void frmMain::showCommandStates(frmVLDoc *window)
{
    const modToolbarMenuEnableControl::CommandStates states =
        modToolbarMenuEnableControl::commandStates(commandContext(window));
    actions_->apply(states);
    applyToControls(states);
}

void frmMain::applyToControls(const modToolbarMenuEnableControl::CommandStates &states)
{
    const std::pair<const char *, QWidget *> controls[] = {{"cboZooming", cboZooming_}};
    for (const auto &[name, control] : controls) {
        const auto found = states.find(QLatin1String(name));
        if (found == states.end())
            continue;
        if (found->second.enabled)
            control->setEnabled(*found->second.enabled);
    }
}

void frmMain::controlsEnable(frmVLDoc &window)
{
    vlm::reportingFailures(QStringLiteral("controlsEnable"), [&] {
        // The window's current layer decides the mode; entering it (the
        // tool it leaves, the layer it picks) comes with the paint and
        // object modes.
        const clsCollLayers::Layer layer = window.getDocLayers().getCurrentLayer();
        vlm::toolPalette().setMode(layer && layer->getDrawMode() == LayerDrawMode::Paint
                                       ? LayerDrawMode::Paint
                                       : LayerDrawMode::Object);
        showCommandStates(&window);
    });
}

void frmMain::controlsDisable()
{
    vlm::reportingFailures(QStringLiteral("controlsDisable"), [&] {
        {
            const QSignalBlocker blocker(cboZooming_);
            cboZooming_->setCurrentIndex(cboZooming_->count() > 0 ? 0 : -1);
        }
        showCommandStates(nullptr);
        lblXPos_->clear();
    });
}

void frmMain::refreshControls(frmVLDoc *window)
{
    vlm::reportingFailures(QStringLiteral("refreshControls"), [&] {
        if (window)
            if (const clsCollLayers::Layer layer = window->getDocLayers().getCurrentLayer();
                layer && layer->getDrawMode() == LayerDrawMode::Paint && window->picPaint) {
                window->clearPaintPicture();
                window->picPaint->setPicture(layer->getLayerPicture());
            }
        showCommandStates(window);
    });
}

void frmMain::disableSelectionCommands()
{
    actions_->apply(modToolbarMenuEnableControl::selectionCommandsOff());
}

// ---- dimension bar ----------------------------------------------------------------

void frmMain::zoomToChosenLevel()
{
    if (initializing_zoom)
        return;
    auto *window = qobject_cast<frmVLDoc *>(activeDocumentWindow());
    if (!window || cboZooming_->currentIndex() < 0)
        return;
    vlm::skippingFailures([&] {
        if (modMain::openDocumentCount != 0)
            window->redisplayCanvas(cboZooming_->currentText().toInt(), false, ::RenderFlag::AsTheyAre);
        window->picDoc()->setFocus();
    });
}

void frmMain::stepZoom(int step)
{
    const int index = cboZooming_->currentIndex() + step;
    if (cboZooming_->currentIndex() >= 0 && index >= 0 && index < cboZooming_->count())
        cboZooming_->setCurrentIndex(index);
}

void frmMain::tileDocumentWindows(Qt::Orientation along)
{
    QList<QMdiSubWindow *> shown;
    for (QMdiSubWindow *window : mdiArea_->subWindowList())
        if (isOpen(window) && !window->isMinimized())
            shown.append(window);
    if (shown.isEmpty())
        return;
    const QRect area = mdiArea_->viewport()->rect();
    const int count = int(shown.size());
    for (int i = 0; i < count; ++i) {
        QMdiSubWindow *window = shown.at(i);
        window->showNormal();
        if (along == Qt::Vertical) {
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
    for (QAction *entry : windowEntries_)
        delete entry;
    windowEntries_.clear();
    const QList<QMdiSubWindow *> windows = mdiArea_->subWindowList();
    if (windows.isEmpty())
        return;
    windowEntries_.append(mnuWindow_->addSeparator());
    for (int i = 0; i < int(windows.size()); ++i) {
        QMdiSubWindow *window = windows.at(i);
        QAction *entry =
            mnuWindow_->addAction(QStringLiteral("&%1 ").arg(i + 1) + menuText(window->windowTitle()));
        entry->setObjectName(QStringLiteral("mnuWindowList_%1").arg(i));
        entry->setCheckable(true);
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
    close();
}

// ---- Recent files entries ------------------------------------------------------

void frmMain::openDocumentFile()
{
    ucOpenDialog dialog;
    dialog.initialize();
    clsPreferences &preferences = ::getApplicationPreferences();
    dialog.setInitDir(preferences.getWorkingDirectory());
    dialog.setTitle(QStringLiteral("Open Document"));
    const QString path = dialog.OpenVLM();
    if (path.isEmpty())
        return;
    preferences.setWorkingDirectory(modFileOperations::getFolderPart(path));
    if (!modFileOpen::openDocument(path))
        modError::showMessage(modError::ErrorKind, QStringLiteral("Vellumo is unable to open the document."));
}

void frmMain::saveActiveDocument(vlm::SaveMode mode)
{
    auto *window = qobject_cast<frmVLDoc *>(activeDocumentWindow());
    if (!window)
        return;
    // Save As always asks for a name: the flag that makes the flow ask is
    // set, and the flow gets the one before to put back after a cancel.
    const bool previous = window->isNewDocument();
    if (mode == vlm::SaveMode::SaveAs)
        window->setNewDocument(true);
    modFileSave::saveDocument(window, mode, mode == vlm::SaveMode::SaveAs ? previous : true);
}

void frmMain::openRecentFile(int index)
{
    modFileOpen::openDocument(entryCaption(index));
}

QString frmMain::entryCaption(int index) const
{
    return captionOf(mnuFilesRecent_.at(size_t(index))->text());
}

void frmMain::showEntry(int index, const QString &caption)
{
    QAction *entry = mnuFilesRecent_.at(size_t(index));
    entry->setText(menuText(caption));
    entry->setVisible(true);
}

void frmMain::hideEntry(int index)
{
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
    if (labels.openFile()) {
        labelCategories_.clear();
        for (int i = 1; i <= labels.getLabelCount(); ++i)
            labelCategories_.append(labels.getLabelType(i));
        labelProducts_.clear();
        labelListings_.clear();
        for (int i = 1; i <= labels.getProductCount(); ++i) {
            labelProducts_.append(labels.getProductNameFromCollection(i));
            labelListings_.append(labels.getAllProductListings(i));
        }
    }
    vlm::services::labelStockCatalogue.install(&labels);
    return true;
}

bool frmMain::getCommandLineDocument()
{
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
    for (const QString &family : QFontDatabase::families())
        if (!QFontDatabase::isPrivateFamily(family))
            fonts.append(family);
    fonts.sort(Qt::CaseInsensitive);
    cboFonts_->clear();
    cboFonts_->addItems(fonts);
    return true;
}

bool frmMain::loadScratchPictures()
{
    picFreehand_ = scratchPicBoxes().allocatePicTmp(1, 1, modColor::transparentKeyColor());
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
    logo_.setDrawingObject(picLogo_);
    logo_.setCaption(QStringLiteral("Corvane"));
    logo_.setStartColor(vlm::rgb(0, 50, 255));
    logo_.setEndColor(vlm::White);
    return true;
}

bool frmMain::resetDocumentCount()
{
    modMain::openDocumentCount = 0;
    return true;
}

bool frmMain::selectFirstZoom()
{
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
                + QStringLiteral(" ]\r\n\r\nPlease check your installation, or contact Corvane Support"));
    return true;
}

// ---- activation steps ---------------------------------------------------------------

bool frmMain::clearFirstActivation()
{
    firstActivation_ = false;
    return true;
}

// ---- unload steps ---------------------------------------------------------------

bool frmMain::cleanTempFolderOnExit()
{
    modFileOperations::cleanTempFolder(QStringLiteral("exit"));
    return true;
}

bool frmMain::returnPaintBuffer()
{
    scratchPicBoxes().freePicTmp(picFreehand_);
    return true;
}

bool frmMain::dropLabelsDB()
{
    if (labels_ && vlm::services::labelStockCatalogue.current() == labels_.get())
        vlm::services::labelStockCatalogue.install(nullptr);
    labels_.reset();
    return true;
}

bool frmMain::dropMainWindowReference()
{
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
