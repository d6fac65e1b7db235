#pragma once
// One layer of a design. An object layer keeps its drawing objects editable
// in its object list; a paint layer rasterises every object added to it
// into its paint picture at once, so that its list is empty except while a
// lifted area floats on it. Either kind keeps a rendered picture of itself
// at document resolution, in the transparent key colour wherever nothing is
// drawn: a paint layer of the document's size, an object layer only of the
// rectangle its objects paint (none when they paint nothing).
//
// Pictures are shared, not copied: assignObject gives the copy the same
// pictures, and a picture is replaced, never changed in place.

#include "document/file/clsPictureData.h"
#include "document/layers/clsCollObj.h"
#include "platform/picturebox.h"
#include "platform/pixelchange.h"

#include <QImage>
#include <QPoint>
#include <QString>

#include <cstdint>
#include <memory>
#include <optional>

class clsBoundingBox;
class clsPageSettings;

namespace vlm {
class FieldPresence;
}

namespace LayerDrawMode {
constexpr int32_t Paint = 0;
constexpr int32_t Object = 1;
} // namespace LayerDrawMode

namespace vlm {

// What a layer holds as plain values, which a copy of the layer takes whole:
// its pictures share their pixels with the copy's.
struct LayerValues {
    uint8_t opacity_ = 100;
    QString name_;
    QImage layerPicture_;
    QPoint layerOrigin_;
    QImage paintPicture_;
    clsPictureData::StoredPicture unshownPainting_;
    bool visible_ = true;
    int32_t drawMode_ = LayerDrawMode::Object;
};

} // namespace vlm

class clsLayer : private vlm::LayerValues {
public:
    clsLayer() { initializeObject(); }
    clsLayer(const clsLayer &) = delete;
    clsLayer &operator=(const clsLayer &) = delete;

    void setDrawMode(int32_t drawMode) { drawMode_ = drawMode; }
    int32_t getDrawMode() const { return drawMode_; }
    void setVisible(bool visible) { visible_ = visible; }
    bool isVisible() const { return visible_; }

    // The rendered picture; a null image when the layer was never rendered.
    const QImage &getLayerPicture() const { return layerPicture_; }
    // Where its top-left pixel lies on the document: (0, 0) but for the
    // rectangle of an object layer.
    QPoint getLayerPictureOrigin() const { return layerOrigin_; }
    // Renders the layer picture: the objects drawn from the back to the
    // front onto the document's size in the key colour, over the paint
    // picture for a paint layer (an object layer draws only the part of
    // the document its objects may paint). Without objects an object layer has no
    // picture and a paint layer's picture is its paint picture. On any
    // failure (no scratch picture, say) the layer has no picture.
    void recreatePicture(const clsPageSettings &pageSettings);

    // addObjectAtPosition on the list.
    bool addObjectToLayer(int32_t position, clsCollObj::Object &newObject);
    // Paint layers only: the object is added, the layer rendered, the list
    // emptied, and the rendered picture kept as the new paint picture. An
    // object layer ignores the call.
    void addNewObjectToPaintLayer(clsCollObj::Object &newObject, const clsPageSettings &pageSettings);
    bool deleteObjectFromLayer(int32_t position);
    void clearLayer();
    // reshapeObject on the object at that position, when there is one.
    void modifyObjectInLayer(int32_t position, int32_t newX, int32_t newY, int32_t newWidth,
                             int32_t newHeight);
    // Takes the object at the old position out and inserts it before the
    // new position (appended past the end); nothing when the old position
    // holds no object.
    void repositionObject(int32_t oldPosition, int32_t newPosition);
    bool alignSelection(const clsBoundingBox &documentBoundingBox, int32_t horizontalAlignment,
                        int32_t verticalAlignment, int32_t alignReference);
    void deleteSelectionFromLayer();
    void moveSelectionInLayer(int32_t xOffset, int32_t yOffset);
    bool pasteObjectsInLayer(const clsCollObj &copiedObjects, const vlm::FieldPresence *databaseSettings,
                             const clsBoundingBox &docBoundingBox);
    void rescaleObjectsInLayer(double newWidthRatio, double newHeightRatio, clsPageSettings &pageSettings);

    void setLayerName(const QString &layerName) { name_ = layerName; }
    QString getLayerName() const { return name_; }
    // Percent, 0 to 100 as a rule; a file may hold up to 255.
    void setOpacity(uint8_t opacity) { opacity_ = opacity; }
    uint8_t getOpacity() const { return opacity_; }

    // The object list itself (shared); made anew, empty, when missing.
    const std::shared_ptr<clsCollObj> &getObjects();
    // nullptr gives the layer a new empty list; otherwise its list becomes
    // a deep copy of the given one.
    void setObjects(const clsCollObj *objects);

    // The values (name, opacity, visibility, the same two pictures and stored
    // painting, draw mode) and a deep copy of the objects; the drawing
    // surface stays this layer's.
    void assignObject(const clsLayer &srcLayer);

    // An empty object list, opacity 100, no name, no pictures, visible, an
    // object layer.
    void initializeObject();

    // Setting a painting drops a stored one kept unshown.
    void setPaintPicture(const QImage &paintPicture)
    {
        paintPicture_ = paintPicture;
        if (!paintPicture.isNull())
            unshownPainting_ = {};
    }
    const QImage &getPaintPicture() const { return paintPicture_; }
    // A stored painting that could not be shown (too large for the budget,
    // or not readable), kept while the layer has no painting so that it is
    // written back as it was read.
    const clsPictureData::StoredPicture &getUnshownPainting() const { return unshownPainting_; }
    void setUnshownPainting(const clsPictureData::StoredPicture &stored) { unshownPainting_ = stored; }
    // Writes the area of the picture (of the painting's size and format,
    // such as the paint buffer) into the painting in place and answers what
    // that changed; nothing, with the painting as it was, when the picture
    // or the area does not fit the painting. The rendered picture of a
    // layer without objects stays its painting; a copy of the layer made
    // before keeps the pixels it had.
    std::optional<vlm::PixelChange> paintFrom(const QImage &picture, const QRect &area);
    // The painting as before such a change (undo) or after it (redo); false,
    // with nothing changed, when the change does not lie on the painting.
    bool applyPaintChange(const vlm::PixelChange &change, bool redo);

private:
    // An object layer's render: the objects drawn onto drawing_.
    void drawObjects(int32_t width, int32_t height);
    // The painting made the layer's own to write into, and the rendered
    // picture let go of while it shares it (true when it did). False when
    // no memory is left for a copy.
    bool ownPainting(bool &rendered);

    std::shared_ptr<clsCollObj> objects_;
    // The part of the document (all of it at most) that an object layer's
    // objects were last drawn on, kept while the layer's picture is a part
    // of it (none otherwise).
    vlm::PictureBox drawing_;
    // Where on the page the objects last drawn on drawing_ painted: the
    // rest of its part holds the key colour still.
    QRect drawingPainted_;
};
