/*
 * Edits a document window's layer stack: adding, deleting, selecting, clearing, renaming, and
 * changing a layer's opacity or visibility. It also renders the stack into a picture, either at
 * the document's size or as a reduced snapshot. Each public operation does nothing without a
 * window and runs inside reportingFailures under its own name. Adding, deleting and clearing push
 * an undo step built by pushStep and recompose the canvas through composeCanvas. Renaming, opacity
 * and visibility only mark the document changed.
 */
#include "editor/modLayerManagement.h"

#include "common/failures.h"
#include "common/modPictureBox.h"
#include "document/clsDocument.h"
#include "document/layers/clsCollLayers.h"
#include "document/layers/clsLayer.h"
#include "editor/canvastools.h"
#include "editor/clsEditHistory.h"
#include "editor/clsEditOperation.h"
#include "editor/documentcanvas.h"
#include "editor/documenthost.h"
#include "editor/documentsaving.h"
#include "editor/frmVLDoc.h"
#include "editor/modDocumentOperations.h"
#include "editor/modLayerMode.h"
#include "editor/picturelimits.h"
#include "editor/services.h"
#include "platform/messages.h"
#include "platform/picturebox.h"
#include "platform/rounding.h"

#include <algorithm>
#include <functional>

namespace modLayerManagement {
namespace {

// Longer names are cut to this length, not refused.
constexpr int MaximumNameLength = 20;

void composeCanvas(frmVLDoc &window, int32_t renderFlag, bool refreshControls = true)
{
    modDocumentOperations::renderFormsDocument(window.picDoc()->box(), &window, renderFlag, refreshControls);
}

void refreshCommandStates(frmVLDoc &window)
{
    // Without a current document host nothing is refreshed.
    if (vlm::DocumentHost *host = vlm::services::documentHost.current())
        host->refreshControls(&window);
}

void pushStep(frmVLDoc &window, const std::function<void(clsEditOperation &)> &define)
{
    auto operation = std::make_shared<clsEditOperation>();
    define(*operation);
    vlm::pushEditStep(*window.getDocumentData(), operation);
}

// Shared by both picture generators. The destination is resized to the document's size at the
// zoom, then the layers are drawn into it. The result is false when the window is missing or
// either step fails.
bool renderAt(frmVLDoc *window, vlm::PictureBox &destination, clsCollLayers &layers, int32_t renderFlag,
              vlm::Zoom zoom, const QString &procedure)
{
    if (!window)
        return false;
    return vlm::reportingFailures(procedure, [&] {
        const clsPageSettings &settings = window->getPageSettings();
        if (!modPictureBox::resizePictureBoxByRatio(destination, window->getDocWidth(),
                                                    window->getDocHeight(), zoom))
            return false;
        return layers.renderLayers(destination, settings, zoom, false, false, renderFlag);
    });
}

} // namespace

void addNewLayer(frmVLDoc *window, int32_t drawMode, bool redraw)
{
    if (!window)
        return;
    vlm::reportingFailures(QStringLiteral("addNewLayer"), [&] {
        // A paint layer is added only when the document accepts another one. Otherwise nothing
        // happens, not even a selection reset.
        if (drawMode == LayerDrawMode::Paint && !vlm::acceptsNewPaintLayer(*window->getDocumentData()))
            return;
        vlm::resetSelection(*window);
        clsCollLayers &layers = window->getDocLayers();
        clsCollLayers::Layer layer = std::make_shared<clsLayer>();
        layer->setDrawMode(drawMode);
        // If the stack refuses the layer, no step is pushed and the draw mode stays as it was.
        if (!layers.addLayer(layer))
            return;
        if (drawMode == LayerDrawMode::Paint) {
            // The new paint layer takes the window's cleared and resized paint buffer as its
            // picture. Without a buffer it gets none.
            if (vlm::PictureBox *buffer = window->picPaint) {
                window->clearPaintPicture();
                window->resizePictureBuffers(window->getPageSettings(), true);
                layer->setPaintPicture(buffer->image());
            }
        }
        pushStep(*window, [&](clsEditOperation &step) { step.defineOperationAddLayer(*layer); });
        if (drawMode == LayerDrawMode::Paint)
            modLayerMode::setPaintLayerMode(window);
        else
            modLayerMode::setObjectLayerMode(window);
        // With redraw false, only a snapshot of the current layer is shown instead of recomposing
        // the canvas.
        if (redraw)
            composeCanvas(*window, RenderFlag::AsTheyAre);
        else
            showCurrentLayerSnapshot(window);
    });
}

void deleteLayer(frmVLDoc *window, int32_t position)
{
    if (!window)
        return;
    vlm::reportingFailures(QStringLiteral("deleteLayer"), [&] {
        clsCollLayers &layers = window->getDocLayers();
        const clsCollLayers::Layer layer = layers.getLayerItem(position);
        // The last remaining layer is never deleted, and a position with no layer does nothing.
        if (layers.getNumberOfLayers() <= 1 || !layer)
            return;
        vlm::resetSelection(*window);
        // Filled from the layer before it is removed, so the step holds the layer's contents
        // together with its position.
        clsLayer removed;
        removed.assignObject(*layer);
        if (!layers.removeLayer(position))
            return;
        pushStep(*window,
                 [&](clsEditOperation &step) { step.defineOperationDeleteLayer(removed, position); });
        modLayerMode::setAppropriateDrawMode(window);
        composeCanvas(*window, RenderFlag::AsTheyAre);
    });
}

void moveLayerIndexPosition(frmVLDoc *window, int32_t direction)
{
    if (!window)
        return;
    vlm::reportingFailures(QStringLiteral("moveLayerIndexPosition"), [&] {
        clsCollLayers &layers = window->getDocLayers();
        if (!layers.getCurrentLayer() || layers.getNumberOfLayers() < 2)
            return;
        vlm::resetSelection(*window);
        // Direction 0 only resets the selection and refreshes the commands. Any negative value
        // selects the previous layer and any positive value selects the next one, whatever its
        // size.
        if (direction == 0) {
            refreshCommandStates(*window);
            return;
        }
        if (direction < 0)
            layers.setCurrentLayerToPrevious();
        else
            layers.setCurrentLayerToNext();
        modLayerMode::setAppropriateDrawMode(window);
        composeCanvas(*window, RenderFlag::AsTheyAre);
    });
}

void clearLayer(frmVLDoc *window)
{
    if (!window)
        return;
    vlm::reportingFailures(QStringLiteral("clearLayer"), [&] {
        clsCollLayers &layers = window->getDocLayers();
        const clsCollLayers::Layer layer = layers.getCurrentLayer();
        if (!layer)
            return;
        const bool paint = layer->getDrawMode() == LayerDrawMode::Paint;
        // An object layer with no objects has nothing to clear and asks nothing. A paint layer
        // always asks.
        if (!paint && layer->getObjects()->getNumberOfObjects() == 0)
            return;
        vlm::MessageRequest question;
        const QString name = QLatin1Char('"') + layer->getLayerName() + QLatin1Char('"');
        question.text = paint ? QStringLiteral("All of the graphics content of ") + name
                                    + QStringLiteral(" will be erased.  Do you want to continue?")
                              : QStringLiteral("All of the objects in ") + name
                                    + QStringLiteral(" will be removed.  Do you want to continue?");
        question.icon = vlm::MessageIcon::Information;
        question.buttons = vlm::MessageButtons::YesNo;
        question.title = QStringLiteral("Clear All");
        if (vlm::showMessageBox(question) != vlm::MessageAnswer::Yes)
            return;
        vlm::resetSelection(*window);
        // The layer's state before clearing is kept for the step. Then its objects are emptied,
        // and on a paint layer so are its picture and the window's paint buffer.
        clsLayer before;
        before.assignObject(*layer);
        layer->setObjects(nullptr);
        if (paint) {
            window->clearPaintPicture();
            layer->setPaintPicture(QImage());
        }
        pushStep(*window, [&](clsEditOperation &step) {
            step.defineOperationModifyLayer(before, *layer, layers.getCurrentLayerIndex());
        });
        // Only the current layer changed, so only it is redrawn.
        composeCanvas(*window, RenderFlag::CurrentLayer);
    });
}

void renameLayer(frmVLDoc *window)
{
    if (!window)
        return;
    vlm::reportingFailures(QStringLiteral("renameLayer"), [&] {
        clsCollLayers &layers = window->getDocLayers();
        const clsCollLayers::Layer layer = layers.getCurrentLayer();
        if (!layer)
            return;
        vlm::InputRequest ask;
        ask.prompt = QStringLiteral("Enter Name(Maximum 20 char.)");
        const QString name = vlm::showInputBox(ask).trimmed().left(MaximumNameLength);
        if (name.isEmpty())
            return;
        // Names are compared case-insensitively by upper-casing them. The current layer is part of
        // the loop, so entering its own name again, in any case, is refused.
        for (int32_t i = 1; i <= layers.getNumberOfLayers(); ++i) {
            const clsCollLayers::Layer other = layers.getLayerItem(i);
            if (other && other->getLayerName().toUpper() == name.toUpper()) {
                vlm::MessageRequest refusal;
                refusal.text = QStringLiteral("Layer Name already exists.");
                refusal.icon = vlm::MessageIcon::Information;
                refusal.title = QStringLiteral("Rename Layer");
                vlm::showMessageBox(refusal);
                return;
            }
        }
        layer->setLayerName(name);
        vlm::markDocumentChanged(*window->getDocumentData());
        refreshCommandStates(*window);
    });
}

void setLayerOpacity(frmVLDoc *window, int32_t opacity)
{
    if (!window)
        return;
    vlm::reportingFailures(QStringLiteral("setLayerOpacity"), [&] {
        const clsCollLayers::Layer layer = window->getDocLayers().getCurrentLayer();
        if (!layer)
            return;
        // Example: 130 becomes 100 and -5 becomes 0 before the value is narrowed to a byte.
        layer->setOpacity(uint8_t(std::clamp(opacity, 0, 100)));
        vlm::markDocumentChanged(*window->getDocumentData());
        composeCanvas(*window, RenderFlag::AsTheyAre, false);
    });
}

void setLayerVisibility(frmVLDoc *window, int32_t position, bool visible)
{
    if (!window)
        return;
    vlm::reportingFailures(QStringLiteral("setLayerVisibility"), [&] {
        clsCollLayers &layers = window->getDocLayers();
        const clsCollLayers::Layer layer = layers.getLayerItem(position);
        if (!layer)
            return;
        const bool current = layer == layers.getCurrentLayer();
        // Only hiding the current layer resets the selection.
        if (!visible && current)
            vlm::resetSelection(*window);
        layer->setVisible(visible);
        // A hidden layer is drawn by no redraw: one hidden since the
        // document opened has no picture yet, and one edited while hidden
        // an old one. Shown, it is drawn anew from what it holds.
        if (visible)
            layer->recreatePicture(window->getPageSettings());
        vlm::markDocumentChanged(*window->getDocumentData());
        // The controls are refreshed only when the changed layer is the current one.
        composeCanvas(*window, RenderFlag::AsTheyAre, current);
    });
}

void showCurrentLayerSnapshot(frmVLDoc *window, const QRect &changed)
{
    if (!window)
        return;
    vlm::reportingFailures(QStringLiteral("showCurrentLayerSnapshot"), [&] {
        // Without a registered preview service the call does nothing.
        if (const auto &preview = vlm::services::layerPreview.current())
            preview(*window, changed);
    });
}

bool generateLayersPicture(frmVLDoc *window, vlm::PictureBox &destination, clsCollLayers &layers,
                           int32_t renderFlag)
{
    // A default Zoom is passed here. generateLayersSnapshot differs only in passing
    // ScaleMethod::Reduce with 4.
    return renderAt(window, destination, layers, renderFlag, vlm::Zoom{},
                    QStringLiteral("generateLayersPicture"));
}

bool generateLayersSnapshot(frmVLDoc *window, vlm::PictureBox &destination, clsCollLayers &layers,
                            int32_t renderFlag)
{
    return renderAt(window, destination, layers, renderFlag, vlm::Zoom{ScaleMethod::Reduce, 4},
                    QStringLiteral("generateLayersSnapshot"));
}

} // namespace modLayerManagement
