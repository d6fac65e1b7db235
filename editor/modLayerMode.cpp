/*
 * Moves a document window between paint and object mode. enterMode sets the shared tool palette's
 * mode and buttons, swaps out a current tool that the mode's tool-table row excludes, and then
 * calls PickLayer, which reads that palette mode to make a layer of the matching kind current or
 * to add one. Afterward it recomposes the canvas when the active layer is highlighted and
 * refreshes the command states through the current document host. switchMode and setMode end the
 * selection before entering a mode and refresh the layer preview after it. setAppropriateDrawMode
 * re-enters the current layer's mode without ending the selection.
 */
#include "editor/modLayerMode.h"

#include "common/clsPreferences.h"
#include "common/failures.h"
#include "document/layers/clsCollLayers.h"
#include "document/layers/clsLayer.h"
#include "editor/canvastools.h"
#include "editor/documentcanvas.h"
#include "editor/documenthost.h"
#include "editor/frmVLDoc.h"
#include "editor/modDocumentOperations.h"
#include "editor/modLayerManagement.h"
#include "editor/modToolboxImageControl.h"
#include "editor/services.h"
#include "editor/toolpalette.h"
#include "editor/tooltable.h"

namespace modLayerMode {
namespace {

// Entering a mode leaves the tools that do not work in it.
bool worksIn(int32_t tool, uint8_t mode)
{
    // A tool with no row in the tool table counts as working in every mode; otherwise its row's
    // worksIn bits must contain the mode's bit.
    const vlm::ToolRow *row = vlm::toolRow(tool);
    return !row || (row->worksIn & mode);
}

void refreshCommandStates(frmVLDoc *window)
{
    // Without a current document host, no command states are refreshed.
    if (vlm::DocumentHost *host = vlm::services::documentHost.current())
        host->refreshControls(window);
}

void enterMode(frmVLDoc &window, int32_t mode)
{
    // The palette's mode is set first because PickLayer reads it back to decide which kind of
    // layer belongs in front.
    vlm::toolPalette().setMode(mode);
    refreshToolsAccordingToMode(mode);
    const int32_t tool = vlm::toolPalette().currentTool();
    // The replacement goes through selectTool, so the brush and band overlays are hidden as well.
    if (mode == LayerDrawMode::Object && !worksIn(tool, vlm::InObjectMode))
        modToolboxImageControl::selectTool(&window, ToolNumber::ObjectSelection);
    else if (mode == LayerDrawMode::Paint && !worksIn(tool, vlm::InPaintMode))
        modToolboxImageControl::selectTool(&window, ToolNumber::AreaSelection);
    PickLayer(&window);
    // With a single layer there is nothing to set the active layer apart from, so the recompose is
    // skipped.
    if (getApplicationPreferences().getHighlightActiveLayer()
        && window.getDocLayers().getNumberOfLayers() > 1)
        modDocumentOperations::renderFormsDocument(window.picDoc()->box(), &window, RenderFlag::AsTheyAre,
                                                   false);
    refreshCommandStates(&window);
}

// The position of the layer to make current for the mode; 0 for none.
int32_t layerForMode(const clsCollLayers &layers, int32_t mode)
{
    // The layer recorded as latest for the kind wins; 0 means none is recorded.
    const int32_t latest =
        mode == LayerDrawMode::Paint ? layers.getLatestPaintLayerIndex() : layers.getLatestObjectLayerIndex();
    if (latest != 0)
        return latest;
    // This scans from the highest position down to 1, the top, so the first visible match is the
    // one nearest the bottom; for example, with visible paint layers at 1 and 3 of 3, paint mode
    // picks 3. Hidden layers are never chosen.
    for (int32_t i = layers.getNumberOfLayers(); i >= 1; --i)
        if (const clsCollLayers::Layer layer = layers.getLayerItem(i);
            layer && layer->isVisible() && layer->getDrawMode() == mode)
            return i;
    return 0;
}

} // namespace

void switchMode(frmVLDoc *window)
{
    if (!window)
        return;
    vlm::reportingFailures(QStringLiteral("switchMode"), [&] {
        // getCurrentLayerDrawMode reports only Object or Paint, so the toggle is always between
        // those two.
        setMode(window, getCurrentLayerDrawMode(window) == LayerDrawMode::Object ? LayerDrawMode::Paint
                                                                                 : LayerDrawMode::Object);
    });
}

void setMode(frmVLDoc *window, int32_t mode)
{
    if (!window)
        return;
    vlm::reportingFailures(QStringLiteral("setMode"), [&] {
        vlm::resetSelection(*window);
        // Any value other than Paint enters object mode.
        if (mode == LayerDrawMode::Paint)
            setPaintLayerMode(window);
        else
            setObjectLayerMode(window);
        modLayerManagement::showCurrentLayerSnapshot(window);
    });
}

void setAppropriateDrawMode(frmVLDoc *window)
{
    if (!window)
        return;
    if (getCurrentLayerDrawMode(window) == LayerDrawMode::Paint)
        setPaintLayerMode(window);
    else
        setObjectLayerMode(window);
}

void setObjectLayerMode(frmVLDoc *window)
{
    if (!window)
        return;
    vlm::reportingFailures(QStringLiteral("setObjectLayerMode"),
                           [&] { enterMode(*window, LayerDrawMode::Object); });
}

void setPaintLayerMode(frmVLDoc *window)
{
    if (!window)
        return;
    vlm::reportingFailures(QStringLiteral("setPaintLayerMode"),
                           [&] { enterMode(*window, LayerDrawMode::Paint); });
}

void PickLayer(frmVLDoc *window)
{
    if (!window)
        return;
    vlm::reportingFailures(QStringLiteral("PickLayer"), [&] {
        clsCollLayers &layers = window->getDocLayers();
        const int32_t mode = vlm::toolPalette().mode();
        const clsCollLayers::Layer current = layers.getCurrentLayer();
        // Nothing switches when there is no current layer or when it already matches the mode; the
        // preview is refreshed either way.
        if (current && current->getDrawMode() != mode) {
            vlm::resetSelection(*window);
            // If no layer of the kind exists, a new one is added with a full redraw.
            if (const int32_t position = layerForMode(layers, mode); position != 0)
                layers.setCurrentLayerIndex(position);
            else
                modLayerManagement::addNewLayer(window, mode, true);
        }
        modLayerManagement::showCurrentLayerSnapshot(window);
    });
}

void refreshToolsAccordingToMode(int32_t mode)
{
    vlm::reportingFailures(QStringLiteral("refreshToolsAccordingToMode"), [&] {
        vlm::toolPalette().setObjectSelectionShown(mode == LayerDrawMode::Object);
    });
}

int32_t getCurrentLayerDrawMode(const frmVLDoc *window)
{
    const clsCollLayers::Layer layer = window ? window->getDocLayers().getCurrentLayer() : nullptr;
    // A null window, no current layer, or any kind other than Paint all report Object.
    return layer && layer->getDrawMode() == LayerDrawMode::Paint ? LayerDrawMode::Paint
                                                                 : LayerDrawMode::Object;
}

QString drawModeCaption(int32_t mode)
{
    return mode == LayerDrawMode::Paint ? QStringLiteral("Switch to Object &Mode")
                                        : QStringLiteral("Switch to Paint &Mode");
}

} // namespace modLayerMode
