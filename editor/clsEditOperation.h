#pragma once
// One undoable edit of a document: its kind, the positions it acts on and
// deep copies of the layer or object before and after it (of a painting,
// only the pixels it changed, before and after). It applies
// itself backwards and forwards to whatever layer stack the document holds
// then (it keeps no reference to one), and knows which area of the canvas
// a redraw must cover.
//
// Positions count from 1: layer 1 is the top layer, object 1 the front
// object. A step checks its positions and copies before it changes
// anything, so that it applies fully or not at all.

#include "document/geometry/clsBoundingBox.h"
#include "document/geometry/clsUpdateArea.h"
#include "platform/pixelchange.h"

#include <cstdint>
#include <memory>
#include <optional>

class clsCollLayers;
class clsDocument;
class clsLayer;
class clsObject;

enum class EditOperationKind : int32_t {
    AddLayer = 0,
    DeleteLayer = 1,
    ModifyLayer = 2,
    RepositionLayer = 3,
    AddObject = 4,
    DeleteObject = 5,
    ModifyObject = 6,
    RepositionObject = 7,
};

class clsEditOperation {
public:
    clsEditOperation() { initializeObject(); }
    clsEditOperation(const clsEditOperation &) = delete;
    clsEditOperation &operator=(const clsEditOperation &) = delete;

    // No copies, empty stroke bounds.
    void initializeObject();

    // ---- the definers; each keeps deep copies of the layers and objects
    // it is given.
    // A new layer now at position 1.
    void defineOperationAddLayer(const clsLayer &layersNewState);
    // The layer that stood at the position.
    void defineOperationDeleteLayer(const clsLayer &layersOldState, int32_t layersOldPosition);
    // The layer at the position, before and after.
    void defineOperationModifyLayer(const clsLayer &layersOldState, const clsLayer &layersNewState,
                                    int32_t layersPosition);
    void defineOperationRepositionLayer(int32_t layersOldPosition, int32_t layersNewPosition);
    // A ModifyLayer of the painting of the paint layer at the position that
    // keeps only what changed (`clsLayer::paintFrom`); undo and redo put
    // the pixels before or after back into the painting.
    void defineOperationModifyPainting(int32_t layersPosition, vlm::PixelChange change);
    // A painting's step: what it changed (nothing for any other step).
    const vlm::PixelChange *getPaintChange() const { return paintChange_ ? &*paintChange_ : nullptr; }
    // A new object now at position 1 of the layer at the position.
    void defineOperationAddObject(int32_t layersPosition, const clsObject &objectsNewState);
    void defineOperationDeleteObject(int32_t layersPosition, const clsObject &objectsOldState,
                                     int32_t objectsOldPosition);
    void defineOperationModifyObject(int32_t layersPosition, const clsObject &objectsOldState,
                                     const clsObject &objectsNewState, int32_t objectsPosition);
    void defineOperationRepositionObject(int32_t layersPosition, int32_t objectsOldPosition,
                                         int32_t objectsNewPosition);

    // ---- applying it
    // True when the step was applied; a step that cannot be applied changes
    // nothing and is reported as "undoOperation" or "redoOperation".
    bool undoOperation(clsCollLayers &layers) const;
    bool redoOperation(clsCollLayers &layers) const;

    // ---- redraws, in document dots
    // The tiles that a redraw of the document must cover (for a layer's
    // step its page, for a painting's step the box it changed), clipped to
    // its page at its zoom; empty without a document. Failures are reported as
    // "getUpdatedArea" and answer the tiles gathered so far.
    clsUpdateArea getUpdatedArea(const clsDocument *document) const;
    // One tile, the box of a brush or eraser stroke, clipped the same way;
    // failures are reported as "getFreehandUpdatedArea".
    clsUpdateArea getFreehandUpdateArea(const clsDocument *document) const;
    // The stroke box made empty: any point enlarges it.
    void resetFreehandBounds();
    // The stroke box grown by a point of a stroke of the width: the point's
    // square of half the width on each side, rounded half to even.
    void updateFreehandBounds(int32_t x, int32_t y, int32_t freehandWidth);
    const clsBoundingBox &getFreehandBounds() const { return freehandBounds_; }

    EditOperationKind getOperationKind() const { return operationKind_; }
    int32_t getLayerOldPosition() const { return layerOldPosition_; }
    int32_t getLayerNewPosition() const { return layerNewPosition_; }
    int32_t getObjectOldPosition() const { return objectOldPosition_; }
    int32_t getObjectNewPosition() const { return objectNewPosition_; }

private:
    void defineOperation(EditOperationKind kind, const clsLayer *oldLayer, const clsLayer *newLayer,
                         int32_t oldLayerPosition, int32_t newLayerPosition, const clsObject *oldObject,
                         const clsObject *newObject, int32_t oldObjectPosition, int32_t newObjectPosition);
    // Applies the step from one state to the other: backwards takes the
    // stored old state to the old positions, forwards the new state to the
    // new ones.
    void apply(clsCollLayers &layers, bool forwards) const;

    EditOperationKind operationKind_ = EditOperationKind::AddLayer;
    int32_t layerOldPosition_ = 0;
    int32_t layerNewPosition_ = 0;
    int32_t objectOldPosition_ = 0;
    int32_t objectNewPosition_ = 0;
    std::shared_ptr<clsLayer> layerOldState_;
    std::shared_ptr<clsLayer> layerNewState_;
    std::shared_ptr<clsObject> objectOldState_;
    std::shared_ptr<clsObject> objectNewState_;
    clsBoundingBox freehandBounds_;
    std::optional<vlm::PixelChange> paintChange_;
};
