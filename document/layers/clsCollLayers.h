#pragma once
// The layer stack of a design, position 1 on top, and its tile renderer.
//
// The stack tracks the current layer (where edits go) and the latest paint
// and latest object layers (where the editor returns when the user switches
// between painting and drawing); whenever a layer becomes current it also
// becomes the latest layer of its kind. Layers are found by name: positions
// are those of the first layer whose name equals the given one exactly.
// New layers are named "Layer " and one more than the highest number that
// names beginning so (any case) carry.
//
// The renderer composes the visible layers from the bottom up, one tile of
// document dots at a time, into a destination at zoom (canvas pixels):
// reduced by a whole ratio through the image library's key-aware shrink,
// one to one by its blend, or enlarged by blending at document size onto
// white and enlarging that. Each layer goes on at its opacity (percent x
// 2.55, a quarter of that for layers other than the current one when the
// current layer is highlighted), its key-coloured pixels transparent.
//
// The LAYERS block of the document file, line breaks CR LF:
//   "<#LAYERS#>"
//   for each layer from the top:
//     "<#LAY#>" CRLF
//     "<#LAYERNAME#>" name "<##LAYERNAME##>" CRLF
//     "<#LAYEROPACITY#>" percent "<##LAYEROPACITY##>" CRLF
//     "<#LAYERVISIBLE#>" TRUE or FALSE "<##LAYERVISIBLE##>" CRLF
//     the objects text of its list (one CRLF for none) CRLF
//     an object layer: "<#PIC#><##PIC##>" CRLF; a paint layer: the picture
//     record of its painting
//     "<##LAY##>" CRLF
//   "<##LAYERS##>"
// A paint layer is written with no objects and its picture with any
// floating objects composed on it, so that it reads back as it shows.
//
// Parts (.cpp): clsCollLayers, clsCollLayersFields, drawing/clsCollLayersRender, file/clsCollLayersRecord.

#include "common/clsArrayList.h"
#include "common/zoom.h"
#include "document/layers/clsLayer.h"

#include <QByteArray>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class clsPageSettings;
class clsUpdateArea;

namespace vlm {
class FieldLinkedObject;
class FieldPresence;
class PictureBox;
} // namespace vlm

// Which layer pictures a render draws anew before composing.
namespace RenderFlag {
constexpr int32_t CurrentLayer = 0; // the current layer's
constexpr int32_t AllLayers = 1;    // every visible layer's
constexpr int32_t AsTheyAre = 2;    // none: the pictures as they stand
} // namespace RenderFlag

class clsCollLayers {
public:
    using Layer = std::shared_ptr<clsLayer>;

    clsCollLayers() { initializeObject(); }
    clsCollLayers(const clsCollLayers &) = delete;
    clsCollLayers &operator=(const clsCollLayers &) = delete;

    // ---- the current and latest layers (references; nullptr for none)
    Layer getLatestPaintLayer() const { return latestPaint_; }
    void setLatestPaintLayer(Layer latestPaintLayer) { latestPaint_ = std::move(latestPaintLayer); }
    Layer getLatestObjectLayer() const { return latestObject_; }
    void setLatestObjectLayer(Layer latestObjectLayer) { latestObject_ = std::move(latestObjectLayer); }
    // Positions by name (0 for none); a setter takes the layer at that
    // position, none when the position does not exist.
    int32_t getLatestPaintLayerIndex() const { return getLayerPosition(latestPaint_.get()); }
    void setLatestPaintLayerIndex(int32_t latestPaintLayerIndex)
    {
        latestPaint_ = getLayerItem(latestPaintLayerIndex);
    }
    int32_t getLatestObjectLayerIndex() const { return getLayerPosition(latestObject_.get()); }
    void setLatestObjectLayerIndex(int32_t latestObjectLayerIndex)
    {
        latestObject_ = getLayerItem(latestObjectLayerIndex);
    }
    int32_t getCurrentLayerIndex() const { return getLayerPosition(current_.get()); }
    // setCurrentLayer with the layer at that position.
    void setCurrentLayerIndex(int32_t currentLayerIndex) { setCurrentLayer(getLayerItem(currentLayerIndex)); }
    Layer getCurrentLayer() const { return current_; }
    // Stores it and makes it the latest layer of its kind.
    void setCurrentLayer(Layer layer);
    // With two or more layers: the layer one place further back becomes
    // current, the bottom one wrapping to the top; fewer change nothing.
    void setCurrentLayerToNext();
    // With two or more layers: one place further up, the top wrapping to
    // the bottom.
    void setCurrentLayerToPrevious();
    bool isCurrentLayerAtFront() const { return getCurrentLayerIndex() == 1; }
    bool isCurrentLayerAtBack() const { return getCurrentLayerIndex() == getNumberOfLayers(); }

    // ---- adding, removing, moving
    // Puts the layer on top and makes it current; nullptr is first replaced
    // by a new layer (the caller's reference then points to it), and a
    // layer without a name is named. False on a failure.
    bool addLayer(Layer &layer);
    // The same, inserted before the position (appended past the end).
    bool addLayerAtPosition(int32_t newPosition, Layer &new_clsLayer);
    // Never the last layer. Removing the current layer first makes the one
    // behind it current (the top one when it was at the bottom); removing
    // the latest paint or object layer makes the first layer of that kind
    // from the top the latest (none when there is none). False when nothing
    // was removed.
    bool removeLayer(int32_t layerIndex);
    // The list's moves: to position 1, to the end, one place up, one down.
    bool bringLayerToTop(int32_t layerIndex) { return layers_.bringToTop(layerIndex); }
    bool sendLayerToBottom(int32_t layerIndex) { return layers_.sendToBottom(layerIndex); }
    bool raiseLayer(int32_t layerIndex) { return layers_.raisePosition(layerIndex); }
    bool lowerLayer(int32_t layerIndex) { return layers_.lowerPosition(layerIndex); }

    // A deep copy: the source's layers copied in their order, the current
    // and latest layers the copies at the source's positions of its own.
    void assignObject(const clsCollLayers &layers);

    // nullptr when the position does not exist.
    Layer getLayerItem(int32_t layerIndex) const { return layers_.getItem(layerIndex); }
    int32_t getNumberOfLayers() const { return layers_.getNumberOfItems(); }
    Layer getTopMostLayerItem() const { return layers_.getFirstItem(); }
    Layer getBottomMostLayerItem() const { return layers_.getLastItem(); }
    // The position of the first layer whose name equals the layer's name
    // exactly; 0 for nullptr or none.
    int32_t getLayerPosition(const clsLayer *layer_) const;

    // No layers, no current or latest layers.
    void initializeObject();
    // True when some layer paints.
    bool isPaintLayerPresent() const;

    // ---- rendering
    // The whole design: one tile over the document in whole dots, aligned
    // to the page box for the zoom (clsUpdateArea::clipArea), rendered
    // without clearing. False on a failure, without a report.
    bool renderLayers(vlm::PictureBox &picDestination, const clsPageSettings &pageSettings, vlm::Zoom zoom,
                      bool showGrids, bool highlightActiveLayer, int32_t renderFlag);
    // Composes the visible layers into each tile of the update area, in
    // order: at the tile scaled by the zoom on the destination, after
    // whitening it there when clearUpdateArea is set, over the grid when
    // showGrid is set. Scale methods: 1 reduce, 2 enlarge, any other one
    // to one. The render flag says which layer pictures are drawn anew
    // first. Empty tiles draw nothing; overlapping tiles give the same
    // picture as each on its own. Running out of scratch pictures answers
    // false with the destination as it was; any other failure is reported
    // as "renderTiles" and answers false.
    bool renderTiles(vlm::PictureBox &picDestination, const clsUpdateArea &updateArea,
                     const clsPageSettings &pageSettings, vlm::Zoom zoom, bool showGrid,
                     bool highlightActiveLayer, bool clearUpdateArea, int32_t renderFlag);
    // True when every visible layer is an opaque layer of objects that each
    // draw only their picture (DrawingObject::drawsOnlyItsPicture): drawn
    // straight onto a white picture of the document's size, one to one,
    // they give the picture that their layers composed onto it give.
    bool drawsStraight() const;
    // The visible layers' objects drawn straight onto such a picture, the
    // bottom layer first; answers the part of the picture their boxes
    // cover, where nothing else was drawn.
    QRect drawObjectsStraight(vlm::PictureBox &picture) const;

    // For a new document size, while the page settings still hold the old
    // one: object layers rescale their objects by the two ratios, and each
    // paint layer's picture (its rendered picture, else its painting) is
    // stretched to the new size in whole dots and becomes its painting; a
    // paint layer with neither is left alone. False when no scratch picture
    // is to be had or on a failure.
    bool rescaleLayer(double newWidthRatio, double newHeightRatio, clsPageSettings &pageSettings);

    // ---- objects linked to the data source's columns
    // Every layer from the top, every object from position 1. Column names
    // compare exactly. A barcode counts as linked only while its database
    // flag is set.
    // True at the first linked object; a failure is reported as
    // "areDBFieldsPresent" and answers false.
    bool areDBFieldsPresent() const;
    // True at the first object linked to that column; a failure is reported
    // as "isDBFieldPresent" and answers false.
    bool isDBFieldPresent(const QString &fieldName) const;
    // Every database field and database picture goes from its layer (they
    // would print their column's token and placeholder as if those were
    // data); every barcode is unbound, keeping its code. Failures go to the
    // caller.
    void removeAllDBFields();
    // The same for every linked object whose column the data source does
    // not hold (all of them when it has no database or table); nothing
    // without a data source.
    void removeNonExistentFields(const vlm::FieldPresence *databaseSettings);

    // ---- the LAYERS block
    // Every failing step is skipped; the progress bar advances by 60 / n
    // (rounded) after each of the n layers.
    QByteArray writeObject() const;
    // Adds the layers of a LAYERS text on top, in their stored order, the
    // top one current. The text is split at every "<##LAY##>" (any case);
    // a layer's name lies between its name tags, its opacity (0 to 255;
    // anything else reads 100) and visibility (hidden only when "FALSE")
    // run to the next "<". A layer with objects reads them; one without
    // becomes a paint layer when its picture record holds anything. Every
    // failing step is skipped. The progress bar advances by 5, then by
    // 40 / n (rounded) after each layer. A text that yields no layer on an
    // empty stack gives the stack one new layer.
    void readObject(QByteArrayView text);
    // How many of the layers of a LAYERS text readObject reads as paint
    // layers, found without unpacking any picture.
    static qint64 countPaintLayers(QByteArrayView text);

private:
    // "Layer " and one more than the highest number in the names.
    QString nextLayerName() const;
    int64_t highestLayerNumber() const;
    // Puts the layers on top in their order as addLayer would one by one
    // from the last: each unnamed one gets the next name, and the first
    // becomes current.
    void addReadLayers(const std::vector<Layer> &layers);
    // The first layer of the draw mode from the top; nullptr when none.
    Layer firstLayerOfKind(int32_t drawMode) const;
    // Runs the visit on every object that may be linked to a column, in the
    // walkers' order, until it answers true; answers whether one did.
    bool findLinkedObject(const std::function<bool(const vlm::FieldLinkedObject &)> &visit) const;
    // Unlinks every object that may be linked to a column for which lost is
    // true; one that cannot live without its link goes from its layer.
    void removeLinkedObjects(const std::function<bool(const vlm::FieldLinkedObject &)> &lost);

    clsArrayList<clsLayer> layers_;
    Layer current_;
    Layer latestPaint_;
    Layer latestObject_;
};
