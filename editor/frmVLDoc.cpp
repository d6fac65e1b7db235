/*
 * Runs the document window: it builds the client area's controls, forwards the document accessors
 * to the clsDocument it owns, lays out and scrolls the canvas and rulers, redraws at a zoom, and
 * handles activation and closing. The constructor only builds controls and leaves the window
 * hidden; Form_Load, run once, then makes the cursor control and the first layer and takes the
 * main window's paint buffer. The window, its client area and the canvas all send their events to
 * eventFilter, which routes paint and resize to paintWindowBackground and Form_Resize and keys to
 * the zoom list or to CanvasInput. A close runs closeEvent, then queryUnload, then unloadRoutine,
 * and closed_ decides whether the destructor still reports the window as closed.
 */
#include "editor/frmVLDoc.h"

#include "editor/modRulers.h"

#include "editor/canvasinput.h"
#include "editor/canvastools.h"
#include "editor/modLayerManagement.h"
#include "editor/painttools.h"
#include "common/clsPreferences.h"
#include "common/failures.h"
#include "common/modColor.h"
#include "common/palettecolors.h"
#include "common/modNumericHandler.h"
#include "datamerge/buttondialogs.h"
#include "datamerge/clsDatabase.h"
#include "document/layers/clsCollObj.h"
#include "document/clsPageSettings.h"
#include "editor/clsCursorControl.h"
#include "editor/documentcanvas.h"
#include "editor/documenthost.h"
#include "editor/documentsaving.h"
#include "editor/modDocumentManagement.h"
#include "editor/modDocumentOperations.h"
#include "editor/modDrag.h"
#include "editor/modRulers.h"
#include "editor/modSelection.h"
#include "editor/pictureboxwidget.h"
#include "editor/services.h"
#include "editor/updatelock.h"
#include "editor/zoomsteps.h"
#include "platform/messages.h"
#include "platform/picturebox.h"
#include "platform/rounding.h"
#include "printsetup/clsPrintContext.h"

#include <QCloseEvent>
#include <QAction>
#include <QComboBox>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QScrollBar>
#include <QSignalBlocker>

namespace {

// Grey for the client area, and the colour of the hatch in the box drawn around the canvas.
const vlm::Color WindowBackColor = vlm::rgb(0xC0, 0xC0, 0xC0);
const vlm::Color HatchColor = vlm::rgb(0xE0, 0xE0, 0xE0);
// Ruler pictures and the strips painted under them take these through vlm::paletteColor with the
// Base role.
const vlm::Color RulerBackColor = vlm::rgb(255, 254, 224);
const vlm::Color RulerStripColor = vlm::rgb(255, 255, 225);
const QColor MarkerColor(0, 0, 128);

// Rounds through vlm::roundHalfEven, then narrows the result to 32 bits.
int32_t roundToInt(double value)
{
    return int32_t(vlm::roundHalfEven(value));
}

// A length in document dots as whole canvas pixels at the document's zoom.
int32_t toScreen(const clsDocument &document, double dots)
{
    return roundToInt(document.documentToScreen(dots));
}

} // namespace

// The document exists from construction, so every accessor works before Form_Load. With
// WA_DeleteOnClose, a close that closeEvent accepts destroys the window.
frmVLDoc::frmVLDoc(QWidget *parent)
    : QMdiSubWindow(parent)
    , windowDocument_(std::make_shared<clsDocument>())
    , paintTools_(std::make_unique<vlm::WindowPaintTools>(*this))
{
    setObjectName(QStringLiteral("frmVLDoc"));
    setAttribute(Qt::WA_DeleteOnClose);
    windowDocument_->setZoomValue(100);
    buildControls();
    keepWindowKeysFree();
    // The window filters its own events, so its FocusIn and KeyPress reach eventFilter alongside
    // those of the client area and the canvas.
    installEventFilter(this);
    hide();
}

void frmVLDoc::keepWindowKeysFree()
{
    // The platform gives the window menu's Close the keys Ctrl+F4 and
    // Ctrl+W; Ctrl+W is the main window's Print Preview, so Close keeps
    // Ctrl+F4 alone and the main window's keys reach it from here.
    QMenu *menu = systemMenu();
    // Without a window menu no key needs freeing.
    if (!menu)
        return;
    for (QAction *action : menu->actions()) {
        QList<QKeySequence> keys = action->shortcuts();
        // removeAll returns how many entries it dropped, so only an action that had Ctrl+W gets
        // its list rewritten; its other keys stay.
        if (keys.removeAll(QKeySequence(Qt::CTRL | Qt::Key_W)) > 0)
            action->setShortcuts(keys);
    }
}

// A window destroyed without an accepted close still tells document management it has gone.
frmVLDoc::~frmVLDoc()
{
    if (!closed_)
        modDocumentManagement::windowClosed(this);
}

void frmVLDoc::buildControls()
{
    // The client area is the window's widget; its paint, resize and mouse-press events come
    // through eventFilter.
    frame_.client = new QWidget(this);
    frame_.client->setObjectName(QStringLiteral("client"));
    frame_.client->installEventFilter(this);
    setWidget(frame_.client);

    picDoc_ = new vlm::DocumentCanvas(frame_.client);
    picDoc_->setObjectName(QStringLiteral("picDoc"));
    picDoc_->installEventFilter(this);
    // Made after picDoc_, because the input handler works on the window's canvas.
    canvasInput_ = std::make_unique<vlm::CanvasInput>(*this);

    frame_.hsbVLDoc = new QScrollBar(Qt::Horizontal, frame_.client);
    frame_.hsbVLDoc->setObjectName(QStringLiteral("hsbVLDoc"));
    frame_.vsbVLDoc = new QScrollBar(Qt::Vertical, frame_.client);
    frame_.vsbVLDoc->setObjectName(QStringLiteral("vsbVLDoc"));
    // Hidden until Form_Resize decides from the layout whether each bar is needed.
    frame_.hsbVLDoc->hide();
    frame_.vsbVLDoc->hide();
    // Any change of a bar's value moves the canvas; Form_Resize blocks these signals while it
    // resets the bars.
    connect(frame_.hsbVLDoc, &QScrollBar::valueChanged, this, [this] { scrollCanvas(); });
    connect(frame_.vsbVLDoc, &QScrollBar::valueChanged, this, [this] { scrollCanvas(); });

    auto makeBox = [this](const char *name, int width, int height) {
        auto *box = new vlm::PictureBoxWidget(frame_.client);
        box->setObjectName(QLatin1String(name));
        box->resize(width, height);
        return box;
    };
    // Each ruler starts one pixel long and RulerThickness across; setRulerLength later sets its
    // length to the canvas size.
    frame_.picRuler = makeBox("picRuler", 1, RulerThickness);
    frame_.picRulerV = makeBox("picRulerV", RulerThickness, 1);
    frame_.picH = makeBox("picH", RulerThickness, RulerThickness);
    frame_.picV = makeBox("picV", RulerThickness, RulerThickness);

    // Markers are children of their ruler, so they move with it when scrollCanvas shifts the
    // ruler.
    auto makeMarker = [](QWidget *ruler, const char *name, int width, int height) {
        auto *marker = new QWidget(ruler);
        marker->setObjectName(QLatin1String(name));
        marker->setAutoFillBackground(true);
        QPalette palette = marker->palette();
        palette.setColor(QPalette::Window, vlm::paletteColor(MarkerColor, QPalette::Highlight));
        marker->setPalette(palette);
        marker->resize(width, height);
        return marker;
    };
    // One pixel along the ruler and the full thickness across it; setPositionValues places them on
    // the pointer's position.
    frame_.imgHorizontal = makeMarker(frame_.picRuler, "imgHorizontal", 1, RulerThickness);
    frame_.imgVertical = makeMarker(frame_.picRulerV, "imgVertical", RulerThickness, 1);
}

void frmVLDoc::Form_Load()
{
    // loaded_ makes a repeated call do nothing.
    if (loaded_)
        return;
    cursorControl_ = std::make_unique<clsCursorControl>();
    cursorControl_->setPictureBox(picDoc_);
    // An empty layer stack first, then a single new layer, so a loaded window always starts with
    // one layer.
    reInitDocLayers(nullptr);
    clsCollLayers::Layer first;
    getDocLayers().addLayer(first);
    picDoc_->box().setBackColor(vlm::White);
    for (vlm::PictureBoxWidget *box : {frame_.picRuler, frame_.picRulerV, frame_.picH, frame_.picV})
        box->box().setBackColor(vlm::paletteColor(RulerBackColor, QPalette::Base));
    // Without a host, picPaint stays null and every paint-buffer method here returns at once.
    if (vlm::DocumentHost *host = vlm::services::documentHost.current())
        picPaint = host->paintBuffer();
    loaded_ = true;
}

// ---- the document --------------------------------------------------------

void frmVLDoc::assignDocumentData(const clsDocument &documentData)
{
    windowDocument_->assignObject(documentData);
    // The mark follows the copied document's history at once.
    showSavedState();
}

void frmVLDoc::setCaption(const QString &caption)
{
    caption_ = caption;
    // "[*]" is where the title shows the mark; one in the name itself is
    // written twice to be shown as it is.
    setWindowTitle(QString(caption).replace(QStringLiteral("[*]"), QStringLiteral("[*][*]"))
                   + QStringLiteral("[*]"));
}

void frmVLDoc::showSavedState()
{
    // The title shows the "[*]" mark only while setWindowModified is true; for example "Label 1"
    // becomes "Label 1*" once the document needs saving.
    setWindowModified(vlm::documentNeedsSaving(*windowDocument_));
}

clsCollLayers &frmVLDoc::getDocLayers() const
{
    return windowDocument_->getDocumentLayers();
}

void frmVLDoc::reInitDocLayers(const clsCollLayers *layers)
{
    windowDocument_->assignDocumentLayers(layers);
}

void frmVLDoc::setLayersCollectionClass(const clsCollLayers *layers)
{
    reInitDocLayers(layers);
    // The zoom is forced because it is unchanged, and redisplayCanvas would otherwise return
    // without drawing the new layers.
    redisplayCanvas(windowDocument_->getZoomValue(), true, ::RenderFlag::AllLayers);
}

void frmVLDoc::setDatabaseSettings(std::shared_ptr<clsDatabase> databaseSettings)
{
    windowDocument_->setDatabaseSettings(std::move(databaseSettings));
}

std::shared_ptr<clsDatabase> frmVLDoc::getDatabaseSettings() const
{
    return windowDocument_->getDatabaseSettings();
}

void frmVLDoc::assignPrintContext(const clsPrintContext *printContext)
{
    windowDocument_->assignPrintContext(printContext);
}

clsPrintContext &frmVLDoc::getPrintContext() const
{
    return windowDocument_->getPrintContext();
}

void frmVLDoc::assignPageSettings(const clsPageSettings *pageSettings)
{
    windowDocument_->assignPageSettings(pageSettings);
}

clsPageSettings &frmVLDoc::getPageSettings() const
{
    return windowDocument_->getPageSettings();
}

int32_t frmVLDoc::getDocWidth() const
{
    return roundToInt(getPageSettings().getDocumentWidth());
}

int32_t frmVLDoc::getDocHeight() const
{
    return roundToInt(getPageSettings().getDocumentHeight());
}

void frmVLDoc::setDocumentDPI(int16_t documentDPI)
{
    getPageSettings().setDocumentDPI(documentDPI);
}

int16_t frmVLDoc::getDocumentDPI() const
{
    // The page settings' DPI is narrowed to 16 bits.
    return int16_t(getPageSettings().getDocumentDPI());
}

DocumentType frmVLDoc::getDocType() const
{
    return getPageSettings().getDocumentType();
}

std::shared_ptr<clsCollObj> frmVLDoc::getSelectedObjects() const
{
    const clsCollLayers::Layer layer = getDocLayers().getCurrentLayer();
    // Without a current layer a new empty collection is returned, so a caller never gets null.
    return layer ? layer->getObjects()->getSelection() : std::make_shared<clsCollObj>();
}

// ---- the cursor control -------------------------------------------------------

void frmVLDoc::releaseCursorControl()
{
    // Destroying the control is what ends its capture and clipping.
    cursorControl_.reset();
}

clsCursorControl &frmVLDoc::newCursorControl()
{
    // Assigning the new control destroys any earlier one.
    cursorControl_ = std::make_unique<clsCursorControl>();
    cursorControl_->setPictureBox(picDoc_);
    return *cursorControl_;
}

void frmVLDoc::restrictCursorToPicBox()
{
    // These three forward only while a control exists; otherwise they do nothing.
    if (cursorControl_)
        cursorControl_->restrictCursorToPicBox();
}

void frmVLDoc::showNewPointer(int32_t newPointer)
{
    if (cursorControl_)
        cursorControl_->showNewPointer(newPointer);
}

void frmVLDoc::restrictCursorMovement(int32_t xmin, int32_t ymin, int32_t xmax, int32_t ymax)
{
    if (cursorControl_)
        cursorControl_->restrictCursorMovement(xmin, ymin, xmax, ymax);
}

// ---- the shared paint buffer ------------------------------------------------------

void frmVLDoc::clearPaintPicture()
{
    if (!picPaint)
        return;
    // A failure while clearing is reported under this name and does not propagate.
    vlm::reportingFailures(QStringLiteral("clearPaintPicture"), [this] { picPaint->clearPicture(); });
}

void frmVLDoc::resizePictureBuffers(const clsPageSettings &documentSettings, bool changeFreehandPicSize)
{
    // Sizing happens only on request; redisplayCanvas passes false, so a zoom change never resizes
    // or clears the buffer.
    if (!changeFreehandPicSize || !picPaint)
        return;
    picPaint->resize(roundToInt(documentSettings.getDocumentWidth()),
                     roundToInt(documentSettings.getDocumentHeight()));
}

void frmVLDoc::sizePaintBufferForActivation()
{
    if (!picPaint)
        return;
    clsCollLayers &layers = getDocLayers();
    // With no paint layer in the stack, the buffer is kept at 1×1 pixel.
    if (!layers.isPaintLayerPresent()) {
        picPaint->resize(1, 1);
        return;
    }
    picPaint->resize(getDocWidth(), getDocHeight());
    const clsCollLayers::Layer current = layers.getCurrentLayer();
    // Only a current paint layer has its picture loaded into the buffer, which was just sized to
    // the design in dots.
    if (current && current->getDrawMode() == LayerDrawMode::Paint)
        picPaint->setPicture(current->getLayerPicture());
}

// ---- layout ---------------------------------------------------------------------

bool frmVLDoc::rulersShown() const
{
    return getPageSettings().getRulerVisibility();
}

void frmVLDoc::Form_Resize()
{
    // Painting is held for the whole relayout, so the controls are not drawn half placed.
    vlm::UpdateLock lock(this);
    vlm::CanvasLayoutInput in;
    in.client = frame_.client->size();
    in.canvas = picDoc_->size();
    in.showRulers = rulersShown();
    in.rulerHeight = frame_.picRuler->height();
    in.rulerVWidth = frame_.picRulerV->width();
    in.hBarHeight = frame_.hsbVLDoc->sizeHint().height();
    in.vBarWidth = frame_.vsbVLDoc->sizeHint().width();
    // The result is kept in frame_; paintWindowBackground later reads its area and its ruler
    // visibility.
    frame_.layout = vlm::layoutCanvas(in);

    auto applyBar = [](QScrollBar *bar, const vlm::ScrollBarLayout &l) {
        // Blocked so that resetting the value to 0 does not run scrollCanvas; the canvas is placed
        // directly at canvasPos below.
        const QSignalBlocker blocker(bar);
        bar->setRange(0, l.maximum);
        bar->setValue(0);
        bar->setSingleStep(l.smallChange);
        bar->setPageStep(l.largeChange);
        bar->setGeometry(l.geometry);
        bar->setVisible(l.visible);
        // A visible bar is raised so that it lies over the canvas.
        if (l.visible)
            bar->raise();
    };
    applyBar(frame_.hsbVLDoc, frame_.layout.hBar);
    applyBar(frame_.vsbVLDoc, frame_.layout.vBar);
    picDoc_->move(frame_.layout.canvasPos);

    // Both rulers and both corner pieces are shown or hidden together.
    for (QWidget *piece : {static_cast<QWidget *>(frame_.picRuler), static_cast<QWidget *>(frame_.picRulerV),
                           static_cast<QWidget *>(frame_.picH), static_cast<QWidget *>(frame_.picV)})
        piece->setVisible(frame_.layout.rulersVisible);
    if (frame_.layout.rulersVisible) {
        frame_.picRuler->move(frame_.layout.rulerPos);
        frame_.picRulerV->move(frame_.layout.rulerVPos);
        frame_.picH->setGeometry(frame_.layout.cornerH);
        frame_.picV->setGeometry(frame_.layout.cornerV);
        // The corner pieces are raised over the rulers they meet.
        frame_.picH->raise();
        frame_.picV->raise();
    }
    frame_.client->update();
}

void frmVLDoc::scrollCanvas()
{
    // Lowered so that the bars, rulers and corner pieces stay above the canvas after it moves.
    picDoc_->lower();
    const bool rulers = rulersShown();
    // Each edge comes from the bar's value and, when rulers show, the thickness of the ruler
    // across from it.
    const int left = vlm::scrolledCanvasEdge(frame_.hsbVLDoc->value(), rulers, frame_.picRulerV->width());
    const int top = vlm::scrolledCanvasEdge(frame_.vsbVLDoc->value(), rulers, frame_.picRuler->height());
    picDoc_->move(left, top);
    if (rulers) {
        // Each ruler follows the canvas only along its own length, so its marks stay aligned with
        // the design.
        frame_.picRuler->move(left, frame_.picRuler->y());
        frame_.picRulerV->move(frame_.picRulerV->x(), top);
    }
    frame_.client->update();
}

void frmVLDoc::paintWindowBackground(QWidget &client)
{
    QPainter p(&client);
    p.fillRect(client.rect(), vlm::toQColor(WindowBackColor));
    const QRect area = frame_.layout.area;
    // The outline is black unless black is modColor's transparent key colour, in which case
    // modColor's substitute colour is used.
    const vlm::Color edge =
        modColor::transparentKeyColor() == vlm::Black ? modColor::keySubstituteColor() : vlm::Black;
    p.setPen(QPen(vlm::toQColor(edge), 1));
    p.setBrush(QBrush(vlm::toQColor(HatchColor), Qt::DiagCrossPattern));
    // From one pixel outside the area's corners.
    p.drawRect(QRect(area.left() - 1, area.top() - 1, area.width() + 1, area.height() + 1));
    if (frame_.layout.rulersVisible) {
        const QColor strip = vlm::toQColor(vlm::paletteColor(RulerStripColor, QPalette::Base));
        // QRect built from two points includes both corners, so the top strip covers rows 0 to
        // ruler height − 1 across the whole width.
        p.fillRect(QRect(QPoint(0, 0), QPoint(client.width(), frame_.picRuler->height() - 1)), strip);
        p.fillRect(QRect(QPoint(0, 0), QPoint(frame_.picRulerV->width() - 1, client.height())), strip);
    }
}

// ---- zoom and redraws ---------------------------------------------------------------

void frmVLDoc::redisplayCanvas(int32_t zoomValue, bool forceZoomValue, int32_t renderFlag)
{
    clsDocument &document = *windowDocument_;
    // Nothing happens when the zoom is unchanged and not forced.
    if (zoomValue == document.getZoomValue() && !forceZoomValue)
        return;
    vlm::UpdateLock lock(this);
    // Kept so that a failure can restore the document's zoom.
    const int32_t previousZoom = document.getZoomValue();
    const auto onFailure = [&](const vlm::Error &error) {
        document.setZoomValue(previousZoom);
        modError::reportError(QStringLiteral("redisplayCanvas"), error);
    };
    // shown is false when the work inside failed; onFailure has then restored the zoom and
    // reported the error.
    const bool shown = vlm::handlingFailures(
        vlm::ErrorsAndMemory,
        [&] {
            document.setZoomValue(zoomValue);
            resizePictureBuffers(getPageSettings(), false);
            // The design's rounded size in dots, converted to canvas pixels at the new zoom.
            const int32_t width = toScreen(document, getDocWidth());
            const int32_t height = toScreen(document, getDocHeight());
            vlm::PictureBox &canvas = picDoc_->box();
            // A refused resize, or a null image for a positive size, counts as a lack of resources
            // and goes to onFailure.
            if (!canvas.resize(width, height) || (width > 0 && height > 0 && canvas.image().isNull()))
                throw vlm::Error(vlm::ErrorNumber::NoResources);
            picDoc_->refresh();
            // The rulers take the canvas's new pixel size before they are drawn.
            setRulerLength(width, height);
            modDocumentOperations::renderFormsDocument(canvas, this, renderFlag, false);
            // The rulers are drawn for the new zoom and the window laid out.
            modRulers::DisplayRulers(this);
            picDoc_->refresh();
            // The selection handles are shown again for the new canvas size.
            modDrag::showHandles(this, true);
            if (vlm::DocumentHost *host = vlm::services::documentHost.current())
                host->refreshControls(this);
        },
        onFailure);
    // The canvas was given up for the new zoom: show the design again at the
    // previous one (once: at the same zoom this does not come back here).
    if (!shown && previousZoom != zoomValue)
        redisplayCanvas(previousZoom, true, renderFlag);
}

void frmVLDoc::fillZoomLevelsCombo()
{
    vlm::DocumentHost *host = vlm::services::documentHost.current();
    QComboBox *list = host ? host->zoomList() : nullptr;
    if (!list)
        return;
    // Blocked so that clearing and refilling the list does not act as a zoom chosen by the user.
    const QSignalBlocker blocker(list);
    list->clear();
    for (int32_t level : getPageSettings().getZoomLevels())
        list->addItem(QString::number(level));
    // When the zoom is not one of the levels, findText gives −1 and no entry is selected.
    list->setCurrentIndex(list->findText(QString::number(windowDocument_->getZoomValue())));
}

void frmVLDoc::setRulerLength(int32_t rulerWidth, int32_t rulerHeight)
{
    frame_.picRuler->setPictureSize(rulerWidth, frame_.picRuler->height());
    frame_.picRulerV->setPictureSize(frame_.picRulerV->width(), rulerHeight);
}

void frmVLDoc::setPositionValues(int32_t x, int32_t y)
{
    if (rulersShown()) {
        // Centred on the point: a one-pixel marker gives width / 2 = 0, so its edge lies at x
        // itself.
        frame_.imgHorizontal->move(x - frame_.imgHorizontal->width() / 2, 0);
        frame_.imgVertical->move(0, y - frame_.imgVertical->height() / 2);
    }
    if (vlm::DocumentHost *host = vlm::services::documentHost.current()) {
        const clsDocument &document = *windowDocument_;
        // Canvas pixels are converted to document dots and rounded for the status text.
        host->setPositionText(QString::number(roundToInt(document.screenToDocument(x)))
                              + QStringLiteral(" , ")
                              + QString::number(roundToInt(document.screenToDocument(y))));
    }
}

bool frmVLDoc::handleZoomKey(QKeyEvent &event)
{
    vlm::DocumentHost *host = vlm::services::documentHost.current();
    QComboBox *list = host ? host->zoomList() : nullptr;
    const int code = vlm::zoomKeyCode(event);
    // A code of 0 means the key is no zoom key; without a zoom list nothing is handled either.
    if (!list || code == 0)
        return false;
    const vlm::ZoomListState state{list->count(), list->currentIndex()};
    const int index = vlm::zoomIndexForKey(state, code, vlm::shiftState(event));
    // A key that leaves the index unchanged, such as a step past the end of the list, is not
    // consumed and goes on.
    if (index == state.index)
        return false;
    list->setCurrentIndex(index);
    return true;
}

// ---- activation -------------------------------------------------------------------------

void frmVLDoc::Form_Activate()
{
    // Any failure during activation is reported under this name. The zoom list is filled before
    // the host enables its controls; the paint buffer is sized before the layer snapshot is shown.
    vlm::reportingFailures(QStringLiteral("Form_Activate"), [this] {
        vlm::DocumentHost *host = vlm::services::documentHost.current();
        fillZoomLevelsCombo();
        if (host)
            host->controlsEnable(*this);
        modDocumentManagement::setToolMousePointer(this, false);
        sizePaintBufferForActivation();
        modLayerManagement::showCurrentLayerSnapshot(this);
        showSelectionHandles();
        if (host)
            host->refreshControls(this);
    });
}

void frmVLDoc::deactivate()
{
    // An open stroke is finished before the brush and area cursors are hidden.
    modPaintTools::finishStroke(this);
    paintTools_->hideBrushCursor();
    paintTools_->hideAreaSelectionCursor();
    releaseCursorControl();
    if (const clsCollLayers::Layer layer = getDocLayers().getCurrentLayer()) {
        // Object layers unload their handles; any other current layer has its selection reset
        // instead.
        if (layer->getDrawMode() == LayerDrawMode::Object)
            layer->getObjects()->unloadSelectors();
        else
            vlm::resetSelection(*this);
    }
    picDoc_->shpBrush.visible = false;
    picDoc_->shpDoc.visible = false;
    picDoc_->update();
}

// ---- closing --------------------------------------------------------------------------------

bool frmVLDoc::queryUnload()
{
    const std::shared_ptr<clsDatabase> database = getDatabaseSettings();
    // Without a database, or with an unchanged one, no question is asked and the close goes on.
    if (!database || !database->hasDatabaseChanged())
        return true;
    switch (modDatabaseDriver::showButtonDialog(modDatabaseDriver::frmQuitDatabase())) {
    case SaveChoiceCode::Save:
        // A write-back that fails or is cancelled keeps the window and the
        // working copy.
        return database->saveWorkingDatabase(database->getDatabasePath());
    case SaveChoiceCode::DiscardChanges: return true;
    // Cancel, or any other answer, keeps the window open.
    default: return false;
    }
}

bool frmVLDoc::unloadRoutine()
{
    bool cancel = false;
    vlm::reportingFailures(QStringLiteral("unloadRoutine"), [&] {
        // A closeUnasked close, or a document with nothing to save, skips the question.
        if (!unasked_ && vlm::documentNeedsSaving(*windowDocument_)) {
            vlm::MessageRequest question;
            question.text = QStringLiteral("Do you want to save  ") + caption_ + QStringLiteral(" ? ");
            question.icon = vlm::MessageIcon::Question;
            question.buttons = vlm::MessageButtons::YesNoCancel;
            question.title = QStringLiteral("Confirmation");
            switch (vlm::showMessageBox(question)) {
            case vlm::MessageAnswer::Yes:
                // A save that fails or is cancelled cancels the close; newDocument_ tells the save
                // whether the document has a file yet.
                cancel = !vlm::saveDocument(*this, vlm::SaveMode::Save, newDocument_);
                break;
            case vlm::MessageAnswer::No: break;
            // Cancel, or any other answer, keeps the window.
            default: cancel = true; break;
            }
        }
        if (cancel)
            return;
        // The close goes ahead: from here on the window is no open document.
        modDocumentManagement::windowClosed(this);
        picDoc_->unloadHandles();
        picDoc_->box().clearPicture();
        frame_.picH->box().clearPicture();
        releaseCursorControl();
        // Once the last document is closed, the main window's document controls are disabled.
        if (modDocumentManagement::openDocumentCount() == 0)
            if (vlm::DocumentHost *host = vlm::services::documentHost.current())
                host->controlsDisable();
    });
    return !cancel;
}

void frmVLDoc::closeUnasked()
{
    // Set before close(), so closeEvent skips both the database and the document questions.
    unasked_ = true;
    close();
}

void frmVLDoc::closeEvent(QCloseEvent *event)
{
    // Only the first accepted close runs the questions; a later close event goes straight to the
    // base class.
    if (!closed_) {
        if ((!unasked_ && !queryUnload()) || !unloadRoutine()) {
            // A refused close is ignored and the window is shown again.
            event->ignore();
            show();
            return;
        }
        // Set before the window is destroyed, so the destructor does not report the close a second
        // time.
        closed_ = true;
        modDocumentManagement::windowClosed(this);
    }
    QMdiSubWindow::closeEvent(event);
}

// ---- events -------------------------------------------------------------------------------------

vlm::SelectorHost &frmVLDoc::imgSelector() const
{
    // The canvas itself hosts the selection handles.
    return *picDoc_;
}

bool frmVLDoc::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::Paint:
        // Only the client area's paint is taken over; the window background is drawn here in place
        // of the default painting.
        if (watched == frame_.client) {
            paintWindowBackground(*frame_.client);
            return true;
        }
        break;
    case QEvent::Resize:
        // A size change of the client area lays everything out again.
        if (watched == frame_.client)
            Form_Resize();
        break;
    case QEvent::KeyPress:
        // The window sees every key before its controls; a zoom step
        // ends the key there, any other key of the canvas goes to it.
        if ((watched == picDoc_ || watched == this || watched == frame_.client)
            && handleZoomKey(*static_cast<QKeyEvent *>(event)))
            return true;
        if (watched == picDoc_) {
            const auto &key = *static_cast<QKeyEvent *>(event);
            canvasInput_->picDoc_KeyDown(modNumericHandler::windowsKeyCode(key), vlm::shiftState(key));
        }
        break;
    case QEvent::KeyRelease:
        // A held key repeats as presses; the releases between them are not
        // the key's end.
        if (watched == picDoc_ && !static_cast<QKeyEvent *>(event)->isAutoRepeat()) {
            const auto &key = *static_cast<QKeyEvent *>(event);
            canvasInput_->picDoc_KeyUp(modNumericHandler::windowsKeyCode(key), vlm::shiftState(key));
        }
        break;
    case QEvent::MouseButtonPress:
        // A click beside the canvas takes the focus and ends the selection.
        if (watched == frame_.client) {
            frame_.client->setFocus();
            modSelection::unSelectAll(this);
        }
        break;
    case QEvent::FocusIn:
        // Focus given to the window passes on to the canvas, so that keys reach the canvas.
        if (watched == this)
            picDoc_->setFocus();
        break;
    case QEvent::FocusOut:
        // A stroke whose release the canvas will not get ends here.
        if (watched == picDoc_)
            modPaintTools::finishStroke(this);
        break;
    default: break;
    }
    // Every event that was not consumed above continues to the base class's filter.
    return QMdiSubWindow::eventFilter(watched, event);
}
