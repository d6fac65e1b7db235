/*
 * Records one edit as a kind, layer and object positions, and copies of the states involved, then
 * replays it in either direction on whatever layer stack is passed in at that time. apply
 * dispatches on the kind to small helpers. These look up every position and copy before changing
 * anything, and they throw a vlm::Error through refuse when they cannot proceed. undoOperation and
 * redoOperation run apply inside vlm::reportingFailures and return its result. getUpdatedArea and
 * the freehand stroke box give the tiles a redraw must cover, each clipped to the document's page.
 */
#include "editor/clsEditOperation.h"

#include "common/failures.h"
#include "document/clsDocument.h"
#include "document/layers/clsCollLayers.h"
#include "document/layers/clsCollObj.h"
#include "document/layers/clsLayer.h"
#include "document/objects/clsObject.h"
#include "platform/rounding.h"

#include <algorithm>

namespace {

using Layer = clsCollLayers::Layer;
using Object = clsCollObj::Object;

// The empty stroke box's corners: any point lies beyond them.
constexpr int32_t FreehandLimit = 21474836;

// Every refusal leaves by this throw, out of apply and into the vlm::reportingFailures call that
// runs it.
[[noreturn]] void refuse(int number)
{
    throw vlm::Error(number);
}

// Null gives null; otherwise the result is a new object made equal to the given one through its
// assignObject.
template <typename T> std::shared_ptr<T> copyOf(const T *state)
{
    if (!state)
        return nullptr;
    auto copy = std::make_shared<T>();
    copy->assignObject(*state);
    return copy;
}

// ---- layers

Layer layerAt(const clsCollLayers &layers, int32_t position)
{
    // A missing layer is SubscriptOutOfRange. removeLayer and moveLayer call this only to check
    // the position before anything changes.
    Layer layer = layers.getLayerItem(position);
    if (!layer)
        refuse(vlm::ErrorNumber::SubscriptOutOfRange);
    return layer;
}

// The stored state, as a new layer of the stack.
void insertLayer(clsCollLayers &layers, int32_t position, const std::shared_ptr<clsLayer> &state)
{
    if (!state)
        refuse(vlm::ErrorNumber::ObjectNotSet);
    if (position < 1)
        refuse(vlm::ErrorNumber::SubscriptOutOfRange);
    // Each insertion puts a fresh copy into the stack, so later edits of the inserted layer leave
    // the stored state as it was, and the step can be undone and redone repeatedly.
    Layer copy = copyOf(state.get());
    if (!layers.addLayerAtPosition(position, copy))
        refuse(vlm::ErrorNumber::InvalidArgument);
}

// A stack keeps at least one layer.
void removeLayer(clsCollLayers &layers, int32_t position)
{
    layerAt(layers, position);
    // With one layer left the removal is refused; for example, undoing an AddLayer on a one-layer
    // stack fails and keeps that layer.
    if (layers.getNumberOfLayers() < 2 || !layers.removeLayer(position))
        refuse(vlm::ErrorNumber::InvalidArgument);
}

// The layer's content becomes the stored state's. Its name, visibility and
// opacity change without a step of their own, so a step leaves them as
// they are now.
void overwriteLayer(clsCollLayers &layers, int32_t position, const std::shared_ptr<clsLayer> &state)
{
    if (!state)
        refuse(vlm::ErrorNumber::ObjectNotSet);
    const Layer layer = layerAt(layers, position);
    // These are read before assignObject and written back after it, so a layer renamed to B after
    // the step is still B once the step is undone or redone.
    const QString name = layer->getLayerName();
    const bool visible = layer->isVisible();
    const uint8_t opacity = layer->getOpacity();
    layer->assignObject(*state);
    layer->setLayerName(name);
    layer->setVisible(visible);
    layer->setOpacity(opacity);
}

// The painting of the layer at the position as before the change, or
// after it.
void repaint(clsCollLayers &layers, int32_t position, const vlm::PixelChange &change, bool redo)
{
    const Layer layer = layerAt(layers, position);
    // The change is refused if the layer has left paint mode since the step, or if the painting
    // rejects the change.
    if (layer->getDrawMode() != LayerDrawMode::Paint || !layer->applyPaintChange(change, redo))
        refuse(vlm::ErrorNumber::InvalidArgument);
}

// The layer at one position taken out and put before the layer at the
// other (after the last past the end); a refused insertion puts it back.
void moveLayer(clsCollLayers &layers, int32_t from, int32_t to)
{
    // The layer is held here, so removing it from the stack does not lose it before it is inserted
    // again.
    Layer layer = layerAt(layers, from);
    if (to < 1)
        refuse(vlm::ErrorNumber::SubscriptOutOfRange);
    // At the same position there is nothing to move, and skipping the removal also spares a
    // one-layer stack the refusal from removeLayer.
    if (from == to)
        return;
    removeLayer(layers, from);
    if (!layers.addLayerAtPosition(to, layer)) {
        layers.addLayerAtPosition(from, layer);
        refuse(vlm::ErrorNumber::InvalidArgument);
    }
}

// ---- objects

clsCollObj &objectsOf(clsCollLayers &layers, int32_t layerPosition)
{
    const std::shared_ptr<clsCollObj> &objects = layerAt(layers, layerPosition)->getObjects();
    if (!objects)
        refuse(vlm::ErrorNumber::ObjectNotSet);
    return *objects;
}

Object objectAt(const clsCollObj &objects, int32_t position)
{
    Object object = objects.getObjectItem(position);
    if (!object)
        refuse(vlm::ErrorNumber::SubscriptOutOfRange);
    return object;
}

void insertObject(clsCollObj &objects, int32_t position, const std::shared_ptr<clsObject> &state)
{
    if (!state)
        refuse(vlm::ErrorNumber::ObjectNotSet);
    if (position < 1)
        refuse(vlm::ErrorNumber::SubscriptOutOfRange);
    // As with layers, a fresh copy of the stored state is inserted each time.
    Object copy = copyOf(state.get());
    if (!objects.addObjectAtPosition(position, copy))
        refuse(vlm::ErrorNumber::InvalidArgument);
}

void removeObject(clsCollObj &objects, int32_t position)
{
    // The position is checked first, so a missing object is SubscriptOutOfRange rather than a
    // failed removal.
    objectAt(objects, position);
    if (!objects.removeObject(position))
        refuse(vlm::ErrorNumber::InvalidArgument);
}

void moveObject(clsCollLayers &layers, int32_t fromLayer, int32_t from, int32_t toLayer, int32_t to)
{
    // Both collections and the object are looked up before the removal, so a bad layer or position
    // refuses with nothing moved. When the target is another layer, the position counts in that
    // layer's collection.
    clsCollObj &source = objectsOf(layers, fromLayer);
    clsCollObj &target = objectsOf(layers, toLayer);
    Object object = objectAt(source, from);
    if (to < 1)
        refuse(vlm::ErrorNumber::SubscriptOutOfRange);
    // Only the same collection at the same position is a no-op; the same position on another layer
    // still moves the object.
    if (&source == &target && from == to)
        return;
    removeObject(source, from);
    if (!target.addObjectAtPosition(to, object)) {
        source.addObjectAtPosition(from, object);
        refuse(vlm::ErrorNumber::InvalidArgument);
    }
}

std::shared_ptr<clsBoundingBox> tileOf(const clsObject *object)
{
    if (!object)
        return nullptr;
    // An object without an update area gives no tile. Otherwise the result is a new box, which the
    // ModifyObject case of getUpdatedArea may enlarge by union.
    const std::optional<clsBoundingBox> area = object->getUpdateArea();
    return area ? std::make_shared<clsBoundingBox>(*area) : nullptr;
}

void clipToPage(clsUpdateArea &area, const clsDocument &document)
{
    area.clipArea(document.getBoundingBox(), document.getScaleMethodAndRatio());
}

} // namespace

void clsEditOperation::initializeObject()
{
    // Kind and positions are left as they are; only the stored states, the pixel change and the
    // stroke box are cleared.
    paintChange_.reset();
    layerOldState_.reset();
    layerNewState_.reset();
    objectOldState_.reset();
    objectNewState_.reset();
    resetFreehandBounds();
}

// ---- definers ------------------------------------------------------------------

void clsEditOperation::defineOperation(EditOperationKind kind, const clsLayer *oldLayer,
                                       const clsLayer *newLayer, int32_t oldLayerPosition,
                                       int32_t newLayerPosition, const clsObject *oldObject,
                                       const clsObject *newObject, int32_t oldObjectPosition,
                                       int32_t newObjectPosition)
{
    operationKind_ = kind;
    layerOldPosition_ = oldLayerPosition;
    layerNewPosition_ = newLayerPosition;
    objectOldPosition_ = oldObjectPosition;
    objectNewPosition_ = newObjectPosition;
    // Each stored state is either a new copy or null, since a definer passes null for any state
    // its kind does not use.
    layerOldState_ = copyOf(oldLayer);
    layerNewState_ = copyOf(newLayer);
    objectOldState_ = copyOf(oldObject);
    objectNewState_ = copyOf(newObject);
    // Reset here so that redefining a painting step as any other kind drops its pixel change; only
    // defineOperationModifyPainting sets it again, afterwards.
    paintChange_.reset();
}

void clsEditOperation::defineOperationAddLayer(const clsLayer &layersNewState)
{
    // The new layer goes to position 1, the top; AddLayer never reads the old position 0.
    defineOperation(EditOperationKind::AddLayer, nullptr, &layersNewState, 0, 1, nullptr, nullptr, 0, 0);
}

void clsEditOperation::defineOperationDeleteLayer(const clsLayer &layersOldState, int32_t layersOldPosition)
{
    defineOperation(EditOperationKind::DeleteLayer, &layersOldState, nullptr, layersOldPosition, 0, nullptr,
                    nullptr, 0, 0);
}

void clsEditOperation::defineOperationModifyLayer(const clsLayer &layersOldState,
                                                  const clsLayer &layersNewState, int32_t layersPosition)
{
    defineOperation(EditOperationKind::ModifyLayer, &layersOldState, &layersNewState, layersPosition,
                    layersPosition, nullptr, nullptr, 0, 0);
}

void clsEditOperation::defineOperationModifyPainting(int32_t layersPosition, vlm::PixelChange change)
{
    // No layer copies are kept: apply and getUpdatedArea tell this step from a whole-layer
    // ModifyLayer by the pixel change set next.
    defineOperation(EditOperationKind::ModifyLayer, nullptr, nullptr, layersPosition, layersPosition, nullptr,
                    nullptr, 0, 0);
    paintChange_ = std::move(change);
}

void clsEditOperation::defineOperationRepositionLayer(int32_t layersOldPosition, int32_t layersNewPosition)
{
    defineOperation(EditOperationKind::RepositionLayer, nullptr, nullptr, layersOldPosition,
                    layersNewPosition, nullptr, nullptr, 0, 0);
}

void clsEditOperation::defineOperationAddObject(int32_t layersPosition, const clsObject &objectsNewState)
{
    defineOperation(EditOperationKind::AddObject, nullptr, nullptr, layersPosition, layersPosition, nullptr,
                    &objectsNewState, 0, 1);
}

void clsEditOperation::defineOperationDeleteObject(int32_t layersPosition, const clsObject &objectsOldState,
                                                   int32_t objectsOldPosition)
{
    defineOperation(EditOperationKind::DeleteObject, nullptr, nullptr, layersPosition, layersPosition,
                    &objectsOldState, nullptr, objectsOldPosition, 0);
}

void clsEditOperation::defineOperationModifyObject(int32_t layersPosition, const clsObject &objectsOldState,
                                                   const clsObject &objectsNewState, int32_t objectsPosition)
{
    defineOperation(EditOperationKind::ModifyObject, nullptr, nullptr, layersPosition, layersPosition,
                    &objectsOldState, &objectsNewState, objectsPosition, objectsPosition);
}

void clsEditOperation::defineOperationRepositionObject(int32_t layersPosition, int32_t objectsOldPosition,
                                                       int32_t objectsNewPosition)
{
    // The same layer is passed on both sides, so the object moves within one layer, although
    // moveObject itself would accept two.
    defineOperation(EditOperationKind::RepositionObject, nullptr, nullptr, layersPosition, layersPosition,
                    nullptr, nullptr, objectsOldPosition, objectsNewPosition);
}

// ---- undo and redo -------------------------------------------------------------

void clsEditOperation::apply(clsCollLayers &layers, bool forwards) const
{
    switch (operationKind_) {
    case EditOperationKind::AddLayer:
        if (forwards)
            insertLayer(layers, layerNewPosition_, layerNewState_);
        else
            removeLayer(layers, layerNewPosition_);
        break;
    case EditOperationKind::DeleteLayer:
        if (forwards)
            removeLayer(layers, layerOldPosition_);
        else
            insertLayer(layers, layerOldPosition_, layerOldState_);
        break;
    case EditOperationKind::ModifyLayer:
        // A painting step repaints the layer in place, with the pixels after the change going
        // forwards and those before going backwards; as defined, its two positions are equal.
        if (paintChange_)
            repaint(layers, forwards ? layerOldPosition_ : layerNewPosition_, *paintChange_, forwards);
        else if (forwards)
            overwriteLayer(layers, layerOldPosition_, layerNewState_);
        else
            overwriteLayer(layers, layerNewPosition_, layerOldState_);
        break;
    case EditOperationKind::RepositionLayer:
        if (forwards)
            moveLayer(layers, layerOldPosition_, layerNewPosition_);
        else
            moveLayer(layers, layerNewPosition_, layerOldPosition_);
        break;
    case EditOperationKind::AddObject:
        if (forwards)
            insertObject(objectsOf(layers, layerNewPosition_), objectNewPosition_, objectNewState_);
        else
            removeObject(objectsOf(layers, layerNewPosition_), objectNewPosition_);
        break;
    case EditOperationKind::DeleteObject:
        if (forwards)
            removeObject(objectsOf(layers, layerOldPosition_), objectOldPosition_);
        else
            insertObject(objectsOf(layers, layerOldPosition_), objectOldPosition_, objectOldState_);
        break;
    case EditOperationKind::ModifyObject: {
        // Positions and state are chosen, and the state is checked, before the object is looked up
        // and overwritten. For example, undo writes objectOldState_ over the object at
        // objectNewPosition_ on layerNewPosition_.
        const int32_t layer = forwards ? layerOldPosition_ : layerNewPosition_;
        const int32_t position = forwards ? objectOldPosition_ : objectNewPosition_;
        const std::shared_ptr<clsObject> &state = forwards ? objectNewState_ : objectOldState_;
        if (!state)
            refuse(vlm::ErrorNumber::ObjectNotSet);
        objectAt(objectsOf(layers, layer), position)->assignObject(*state);
        break;
    }
    case EditOperationKind::RepositionObject:
        if (forwards)
            moveObject(layers, layerOldPosition_, objectOldPosition_, layerNewPosition_, objectNewPosition_);
        else
            moveObject(layers, layerNewPosition_, objectNewPosition_, layerOldPosition_, objectOldPosition_);
        break;
    // A kind outside the eight is refused with the stack untouched.
    default: refuse(vlm::ErrorNumber::InvalidArgument);
    }
}

bool clsEditOperation::undoOperation(clsCollLayers &layers) const
{
    // apply runs inside the reporting call, whose result is returned: true when apply finished,
    // false once a refusal has been reported.
    return vlm::reportingFailures(QStringLiteral("undoOperation"), vlm::ErrorsAndMemory,
                                  [&] { apply(layers, false); });
}

bool clsEditOperation::redoOperation(clsCollLayers &layers) const
{
    return vlm::reportingFailures(QStringLiteral("redoOperation"), vlm::ErrorsAndMemory,
                                  [&] { apply(layers, true); });
}

// ---- redraw areas --------------------------------------------------------------

clsUpdateArea clsEditOperation::getUpdatedArea(const clsDocument *document) const
{
    clsUpdateArea area;
    // Without a document there is no page to size or clip against, so the area stays empty.
    if (!document)
        return area;
    vlm::reportingFailures(QStringLiteral("getUpdatedArea"), vlm::ErrorsAndMemory, [&] {
        switch (operationKind_) {
        case EditOperationKind::ModifyLayer:
            // A painting's step: the box of the pixels it changed (none when
            // it changed none).
            if (paintChange_) {
                // The break keeps a painting step from falling through to the whole page, even
                // when its box is empty.
                if (const QRect box = paintChange_->bounds(); !box.isEmpty())
                    area.addTile(
                        std::make_shared<clsBoundingBox>(box.x(), box.y(), box.width(), box.height()));
                break;
            }
            [[fallthrough]];
        case EditOperationKind::AddLayer:
        case EditOperationKind::DeleteLayer:
        case EditOperationKind::RepositionLayer: {
            const clsPageSettings &page = document->getPageSettings();
            // This covers the whole page, its size rounded half to even: a width of 210.5 gives
            // 210, and 211.5 gives 212.
            area.addTile(
                std::make_shared<clsBoundingBox>(0, 0, int32_t(vlm::roundHalfEven(page.getDocumentWidth())),
                                                 int32_t(vlm::roundHalfEven(page.getDocumentHeight()))));
            break;
        }
        case EditOperationKind::AddObject:
            if (auto tile = tileOf(objectNewState_.get()))
                area.addTile(tile);
            break;
        case EditOperationKind::DeleteObject:
            if (auto tile = tileOf(objectOldState_.get()))
                area.addTile(tile);
            break;
        case EditOperationKind::ModifyObject: {
            const std::shared_ptr<clsBoundingBox> before = tileOf(objectOldState_.get());
            const std::shared_ptr<clsBoundingBox> after = tileOf(objectNewState_.get());
            // Overlapping boxes become one tile, their union. Boxes that do not overlap are each
            // added as a tile of their own, and when only one exists it alone is added.
            if (before && after && before->intersectsWith(after.get())) {
                before->unionWith(after.get());
                area.addTile(before);
            } else {
                for (const auto &tile : {before, after})
                    if (tile)
                        area.addTile(tile);
            }
            break;
        }
        case EditOperationKind::RepositionObject: {
            // This is the object now at the new position, read from the document's current layers;
            // a missing layer, collection or object adds nothing.
            const Layer layer = document->getDocumentLayers().getLayerItem(layerNewPosition_);
            const std::shared_ptr<clsCollObj> objects = layer ? layer->getObjects() : nullptr;
            if (objects)
                if (auto tile = tileOf(objects->getObjectItem(objectNewPosition_).get()))
                    area.addTile(tile);
            break;
        }
        }
        // This runs after every case, so tiles are clipped only when the switch completed without
        // a failure.
        clipToPage(area, *document);
    });
    return area;
}

clsUpdateArea clsEditOperation::getFreehandUpdateArea(const clsDocument *document) const
{
    clsUpdateArea area;
    if (!document)
        return area;
    // getFreehandUpdateArea stands for "getFreehandUpdatedArea" in failure reports.
    vlm::reportingFailures(QStringLiteral("getFreehandUpdatedArea"), vlm::ErrorsAndMemory, [&] {
        // The tile is a new box copied at this call from the stroke box gathered since the last
        // reset.
        area.addTile(std::make_shared<clsBoundingBox>(freehandBounds_));
        clipToPage(area, *document);
    });
    return area;
}

void clsEditOperation::resetFreehandBounds()
{
    // The minimum corner sits at +FreehandLimit and the maximum at -FreehandLimit, so the first
    // point's minimum and maximum replace all four corners.
    freehandBounds_.setCornerPoints(FreehandLimit, FreehandLimit, -FreehandLimit, -FreehandLimit);
}

void clsEditOperation::updateFreehandBounds(int32_t x, int32_t y, int32_t freehandWidth)
{
    // Worked example after a reset: point (100, 50), width 5, half 2.5. x runs from 97.5 to 102.5,
    // which rounds half to even to 98 and 102. y runs from 47.5 to 52.5, which gives 48 and 52.
    // The box is therefore (98, 48) to (102, 52).
    const double half = freehandWidth / 2.0;
    auto rounded = [](double value) { return int32_t(vlm::roundHalfEven(value)); };
    // Each corner only moves outwards, so the box covers every point since the last reset.
    freehandBounds_.setCornerPoints(std::min(freehandBounds_.getXMin(), rounded(x - half)),
                                    std::min(freehandBounds_.getYMin(), rounded(y - half)),
                                    std::max(freehandBounds_.getXMax(), rounded(x + half)),
                                    std::max(freehandBounds_.getYMax(), rounded(y + half)));
}
