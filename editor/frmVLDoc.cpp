#include "editor/frmVLDoc.h"

#include "editor/modRulers.h"

#include "editor/canvastools.h"
#include "editor/modLayerManagement.h"
#include "editor/painttools.h"
#include "common/clsPreferences.h"
#include "common/failures.h"
#include "common/modColor.h"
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
#include "platform/pixelchange.h"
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

const vlm::Color WindowBackColor = vlm::rgb(0xC0, 0xC0, 0xC0);
const vlm::Color HatchColor = vlm::rgb(0xE0, 0xE0, 0xE0);
const vlm::Color RulerBackColor = vlm::rgb(255, 254, 224);
const vlm::Color RulerStripColor = vlm::rgb(255, 255, 225);
const QColor MarkerColor(0, 0, 128);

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

frmVLDoc::frmVLDoc(QWidget *parent)
    : QMdiSubWindow(parent)
    , windowDocument_(std::make_shared<clsDocument>())
{
    setObjectName(QStringLiteral("frmVLDoc"));
    setAttribute(Qt::WA_DeleteOnClose);
    windowDocument_->setZoomValue(100);
    buildControls();
    keepWindowKeysFree();
    installEventFilter(this);
    hide();
}

void frmVLDoc::keepWindowKeysFree()
{
    // The platform gives the window menu's Close the keys Ctrl+F4 and
    // Ctrl+W; Ctrl+W is the main window's Print Preview, so Close keeps
    // Ctrl+F4 alone and the main window's keys reach it from here.
    QMenu *menu = systemMenu();
    if (!menu)
        return;
    for (QAction *action : menu->actions()) {
        QList<QKeySequence> keys = action->shortcuts();
        if (keys.removeAll(QKeySequence(Qt::CTRL | Qt::Key_W)) > 0)
            action->setShortcuts(keys);
    }
}

frmVLDoc::~frmVLDoc()
{
    if (!closed_)
        modDocumentManagement::windowClosed(this);
}

void frmVLDoc::buildControls()
{
    client_ = new QWidget(this);
    client_->setObjectName(QStringLiteral("client"));
    client_->installEventFilter(this);
    setWidget(client_);

    picDoc_ = new vlm::DocumentCanvas(client_);
    picDoc_->setObjectName(QStringLiteral("picDoc"));
    picDoc_->installEventFilter(this);
    connectCanvasInput();

    hsbVLDoc_ = new QScrollBar(Qt::Horizontal, client_);
    hsbVLDoc_->setObjectName(QStringLiteral("hsbVLDoc"));
    vsbVLDoc_ = new QScrollBar(Qt::Vertical, client_);
    vsbVLDoc_->setObjectName(QStringLiteral("vsbVLDoc"));
    hsbVLDoc_->hide();
    vsbVLDoc_->hide();
    connect(hsbVLDoc_, &QScrollBar::valueChanged, this, [this] { scrollCanvas(); });
    connect(vsbVLDoc_, &QScrollBar::valueChanged, this, [this] { scrollCanvas(); });

    auto makeBox = [this](const char *name, int width, int height) {
        auto *box = new vlm::PictureBoxWidget(client_);
        box->setObjectName(QLatin1String(name));
        box->resize(width, height);
        return box;
    };
    picRuler_ = makeBox("picRuler", 1, RulerThickness);
    picRulerV_ = makeBox("picRulerV", RulerThickness, 1);
    picH_ = makeBox("picH", RulerThickness, RulerThickness);
    picV_ = makeBox("picV", RulerThickness, RulerThickness);

    auto makeMarker = [](QWidget *ruler, const char *name, int width, int height) {
        auto *marker = new QWidget(ruler);
        marker->setObjectName(QLatin1String(name));
        marker->setAutoFillBackground(true);
        QPalette palette = marker->palette();
        palette.setColor(QPalette::Window, MarkerColor);
        marker->setPalette(palette);
        marker->resize(width, height);
        return marker;
    };
    imgHorizontal_ = makeMarker(picRuler_, "imgHorizontal", 1, RulerThickness);
    imgVertical_ = makeMarker(picRulerV_, "imgVertical", RulerThickness, 1);
}

void frmVLDoc::Form_Load()
{
    if (loaded_)
        return;
    cursorControl_ = std::make_unique<clsCursorControl>();
    cursorControl_->setPictureBox(picDoc_);
    reInitDocLayers(nullptr);
    clsCollLayers::Layer first;
    getDocLayers().addLayer(first);
    picDoc_->box().setBackColor(vlm::White);
    for (vlm::PictureBoxWidget *box : {picRuler_, picRulerV_, picH_, picV_})
        box->box().setBackColor(RulerBackColor);
    if (vlm::DocumentHost *host = vlm::services::documentHost.current())
        picPaint = host->paintBuffer();
    loaded_ = true;
}

// ---- the document --------------------------------------------------------

void frmVLDoc::assignDocumentData(const clsDocument &documentData)
{
    windowDocument_->assignObject(documentData);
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
    return int16_t(getPageSettings().getDocumentDPI());
}

DocumentType frmVLDoc::getDocType() const
{
    return getPageSettings().getDocumentType();
}

std::shared_ptr<clsCollObj> frmVLDoc::getSelectedObjects() const
{
    const clsCollLayers::Layer layer = getDocLayers().getCurrentLayer();
    return layer ? layer->getObjects()->getSelection() : std::make_shared<clsCollObj>();
}

// ---- window state -----------------------------------------------------------

void frmVLDoc::setKeyPressed(bool isKeyPressed)
{
    keyPressed_ = isKeyPressed;
    setDragState(DragState::None);
}

void frmVLDoc::setDragState(int32_t dragState)
{
    dragState_ = dragState;
    if (dragState == DragState::None) {
        cursorStart_ = QPoint(0, 0);
        cursorEnd_ = QPoint(0, 0);
    }
}

// ---- the cursor control -------------------------------------------------------

void frmVLDoc::releaseCursorControl()
{
    cursorControl_.reset();
}

clsCursorControl &frmVLDoc::newCursorControl()
{
    cursorControl_ = std::make_unique<clsCursorControl>();
    cursorControl_->setPictureBox(picDoc_);
    return *cursorControl_;
}

void frmVLDoc::restrictCursorToPicBox()
{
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
    vlm::reportingFailures(QStringLiteral("clearPaintPicture"), [this] { picPaint->clearPicture(); });
}

void frmVLDoc::reloadPaintBuffer()
{
    const clsCollLayers::Layer layer = getDocLayers().getCurrentLayer();
    if (!picPaint || !layer || layer->getDrawMode() != LayerDrawMode::Paint)
        return;
    if (paintBufferShowsLayer())
        return;
    clearPaintPicture();
    picPaint->setPicture(layer->getLayerPicture());
}

bool frmVLDoc::paintBufferShowsLayer() const
{
    const clsCollLayers::Layer layer = getDocLayers().getCurrentLayer();
    const PaintBufferShown &shown = paintBufferShown_;
    return picPaint && layer && shown.layer == layer.get()
           && shown.painting == layer->getLayerPicture().cacheKey()
           && shown.buffer == picPaint->image().cacheKey();
}

void frmVLDoc::followPaintChange(const vlm::PixelChange &change, bool redo)
{
    if (!picPaint)
        return;
    const vlm_surface surface = picPaint->surface();
    QImage buffer(surface.bits, surface.width, surface.height, surface.stride, picPaint->image().format());
    if (redo)
        change.redo(buffer);
    else
        change.undo(buffer);
    notePaintBufferShown();
}

void frmVLDoc::notePaintBufferShown()
{
    const clsCollLayers::Layer layer = getDocLayers().getCurrentLayer();
    if (!picPaint || !layer)
        return;
    paintBufferShown_ = {layer.get(), layer->getPaintPicture().cacheKey(), picPaint->image().cacheKey()};
}

void frmVLDoc::resizePictureBuffers(const clsPageSettings &documentSettings, bool changeFreehandPicSize)
{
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
    if (!layers.isPaintLayerPresent()) {
        picPaint->resize(1, 1);
        return;
    }
    picPaint->resize(getDocWidth(), getDocHeight());
    const clsCollLayers::Layer current = layers.getCurrentLayer();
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
    vlm::UpdateLock lock(this);
    vlm::CanvasLayoutInput in;
    in.client = client_->size();
    in.canvas = picDoc_->size();
    in.showRulers = rulersShown();
    in.rulerHeight = picRuler_->height();
    in.rulerVWidth = picRulerV_->width();
    in.hBarHeight = hsbVLDoc_->sizeHint().height();
    in.vBarWidth = vsbVLDoc_->sizeHint().width();
    layout_ = vlm::layoutCanvas(in);

    auto applyBar = [](QScrollBar *bar, const vlm::ScrollBarLayout &l) {
        const QSignalBlocker blocker(bar);
        bar->setRange(0, l.maximum);
        bar->setValue(0);
        bar->setSingleStep(l.smallChange);
        bar->setPageStep(l.largeChange);
        bar->setGeometry(l.geometry);
        bar->setVisible(l.visible);
        if (l.visible)
            bar->raise();
    };
    applyBar(hsbVLDoc_, layout_.hBar);
    applyBar(vsbVLDoc_, layout_.vBar);
    picDoc_->move(layout_.canvasPos);

    for (QWidget *piece : {static_cast<QWidget *>(picRuler_), static_cast<QWidget *>(picRulerV_),
                           static_cast<QWidget *>(picH_), static_cast<QWidget *>(picV_)})
        piece->setVisible(layout_.rulersVisible);
    if (layout_.rulersVisible) {
        picRuler_->move(layout_.rulerPos);
        picRulerV_->move(layout_.rulerVPos);
        picH_->setGeometry(layout_.cornerH);
        picV_->setGeometry(layout_.cornerV);
        picH_->raise();
        picV_->raise();
    }
    client_->update();
}

void frmVLDoc::scrollCanvas()
{
    picDoc_->lower();
    const bool rulers = rulersShown();
    const int left = vlm::scrolledCanvasEdge(hsbVLDoc_->value(), rulers, picRulerV_->width());
    const int top = vlm::scrolledCanvasEdge(vsbVLDoc_->value(), rulers, picRuler_->height());
    picDoc_->move(left, top);
    if (rulers) {
        picRuler_->move(left, picRuler_->y());
        picRulerV_->move(picRulerV_->x(), top);
    }
    client_->update();
}

void frmVLDoc::paintWindowBackground(QWidget &client)
{
    QPainter p(&client);
    p.fillRect(client.rect(), vlm::toQColor(WindowBackColor));
    const QRect area = layout_.area;
    const vlm::Color edge =
        modColor::transparentKeyColor() == vlm::Black ? modColor::keySubstituteColor() : vlm::Black;
    p.setPen(QPen(vlm::toQColor(edge), 1));
    p.setBrush(QBrush(vlm::toQColor(HatchColor), Qt::DiagCrossPattern));
    // From one pixel outside the area's corners.
    p.drawRect(QRect(area.left() - 1, area.top() - 1, area.width() + 1, area.height() + 1));
    if (layout_.rulersVisible) {
        const QColor strip = vlm::toQColor(RulerStripColor);
        p.fillRect(QRect(QPoint(0, 0), QPoint(client.width(), picRuler_->height() - 1)), strip);
        p.fillRect(QRect(QPoint(0, 0), QPoint(picRulerV_->width() - 1, client.height())), strip);
    }
}

// ---- zoom and redraws ---------------------------------------------------------------

void frmVLDoc::redisplayCanvas(int32_t zoomValue, bool forceZoomValue, int32_t renderFlag)
{
    clsDocument &document = *windowDocument_;
    if (zoomValue == document.getZoomValue() && !forceZoomValue)
        return;
    vlm::UpdateLock lock(this);
    const int32_t previousZoom = document.getZoomValue();
    const auto onFailure = [&](const vlm::Error &error) {
        document.setZoomValue(previousZoom);
        modError::reportError(QStringLiteral("redisplayCanvas"), error);
    };
    const bool shown = vlm::handlingFailures(
        vlm::ErrorsAndMemory,
        [&] {
            document.setZoomValue(zoomValue);
            resizePictureBuffers(getPageSettings(), false);
            const int32_t width = toScreen(document, getDocWidth());
            const int32_t height = toScreen(document, getDocHeight());
            vlm::PictureBox &canvas = picDoc_->box();
            if (!canvas.resize(width, height) || (width > 0 && height > 0 && canvas.image().isNull()))
                throw vlm::Error(vlm::ErrorNumber::NoResources);
            picDoc_->refresh();
            setRulerLength(width, height);
            modDocumentOperations::renderFormsDocument(canvas, this, renderFlag, false);
            // The rulers are drawn for the new zoom and the window laid out.
            modRulers::DisplayRulers(this);
            picDoc_->refresh();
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
    const QSignalBlocker blocker(list);
    list->clear();
    for (int32_t level : getPageSettings().getZoomLevels())
        list->addItem(QString::number(level));
    list->setCurrentIndex(list->findText(QString::number(windowDocument_->getZoomValue())));
}

void frmVLDoc::setRulerLength(int32_t rulerWidth, int32_t rulerHeight)
{
    picRuler_->setPictureSize(rulerWidth, picRuler_->height());
    picRulerV_->setPictureSize(picRulerV_->width(), rulerHeight);
}

void frmVLDoc::setPositionValues(int32_t x, int32_t y)
{
    if (rulersShown()) {
        imgHorizontal_->move(x - imgHorizontal_->width() / 2, 0);
        imgVertical_->move(0, y - imgVertical_->height() / 2);
    }
    if (vlm::DocumentHost *host = vlm::services::documentHost.current()) {
        const clsDocument &document = *windowDocument_;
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
    if (!list || code == 0)
        return false;
    const vlm::ZoomListState state{list->count(), list->currentIndex()};
    const int index = vlm::zoomIndexForKey(state, code, vlm::shiftState(event));
    if (index == state.index)
        return false;
    list->setCurrentIndex(index);
    return true;
}

// ---- activation -------------------------------------------------------------------------

void frmVLDoc::Form_Activate()
{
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
    modPaintTools::finishStroke(this);
    hideBrushCursor();
    hideAreaSelectionCursor();
    releaseCursorControl();
    if (const clsCollLayers::Layer layer = getDocLayers().getCurrentLayer()) {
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
    if (!database || !database->hasDatabaseChanged())
        return true;
    switch (modDatabaseDriver::showButtonDialog(modDatabaseDriver::frmQuitDatabase())) {
    case SaveChoiceCode::Save:
        // A write-back that fails or is cancelled keeps the window and the
        // working copy.
        return database->saveWorkingDatabase(database->getDatabasePath());
    case SaveChoiceCode::DiscardChanges: return true;
    default: return false;
    }
}

bool frmVLDoc::unloadRoutine()
{
    bool cancel = false;
    vlm::reportingFailures(QStringLiteral("unloadRoutine"), [&] {
        if (vlm::documentNeedsSaving(*windowDocument_)) {
            vlm::MessageRequest question;
            question.text = QStringLiteral("Do you want to save  ") + windowTitle() + QStringLiteral(" ? ");
            question.icon = vlm::MessageIcon::Question;
            question.buttons = vlm::MessageButtons::YesNoCancel;
            question.title = QStringLiteral("Confirmation");
            switch (vlm::showMessageBox(question)) {
            case vlm::MessageAnswer::Yes:
                cancel = !vlm::saveDocument(*this, vlm::SaveMode::Save, newDocument_);
                break;
            case vlm::MessageAnswer::No: break;
            default: cancel = true; break;
            }
        }
        if (cancel)
            return;
        // The close goes ahead: from here on the window is no open document.
        modDocumentManagement::windowClosed(this);
        picDoc_->unloadHandles();
        picDoc_->box().clearPicture();
        picH_->box().clearPicture();
        releaseCursorControl();
        if (modDocumentManagement::openDocumentCount() == 0)
            if (vlm::DocumentHost *host = vlm::services::documentHost.current())
                host->controlsDisable();
    });
    return !cancel;
}

void frmVLDoc::closeEvent(QCloseEvent *event)
{
    if (!closed_) {
        if (!queryUnload() || !unloadRoutine()) {
            event->ignore();
            show();
            return;
        }
        closed_ = true;
        modDocumentManagement::windowClosed(this);
    }
    QMdiSubWindow::closeEvent(event);
}

// ---- events -------------------------------------------------------------------------------------

vlm::SelectorHost &frmVLDoc::imgSelector() const
{
    return *picDoc_;
}

bool frmVLDoc::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::Paint:
        if (watched == client_) {
            paintWindowBackground(*client_);
            return true;
        }
        break;
    case QEvent::Resize:
        if (watched == client_)
            Form_Resize();
        break;
    case QEvent::KeyPress:
        // The window sees every key before its controls; a zoom step
        // ends the key there, any other key of the canvas goes to it.
        if ((watched == picDoc_ || watched == this || watched == client_)
            && handleZoomKey(*static_cast<QKeyEvent *>(event)))
            return true;
        if (watched == picDoc_) {
            const auto &key = *static_cast<QKeyEvent *>(event);
            picDoc_KeyDown(modNumericHandler::windowsKeyCode(key), vlm::shiftState(key));
        }
        break;
    case QEvent::KeyRelease:
        // A held key repeats as presses; the releases between them are not
        // the key's end.
        if (watched == picDoc_ && !static_cast<QKeyEvent *>(event)->isAutoRepeat()) {
            const auto &key = *static_cast<QKeyEvent *>(event);
            picDoc_KeyUp(modNumericHandler::windowsKeyCode(key), vlm::shiftState(key));
        }
        break;
    case QEvent::MouseButtonPress:
        // A click beside the canvas takes the focus and ends the selection.
        if (watched == client_) {
            client_->setFocus();
            modSelection::unSelectAll(this);
        }
        break;
    case QEvent::FocusIn:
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
    return QMdiSubWindow::eventFilter(watched, event);
}
