#include "document/layers/clsLayer.h"

#include "common/failures.h"
#include "common/modColor.h"
#include "common/modPictureBox.h"
#include "document/clsPageSettings.h"
#include "platform/rounding.h"

#include <cstring>
#include <vector>

namespace {

// The smallest rectangle holding every pixel not in the key colour; empty
// when there is none.
QRect paintedArea(const QImage &picture, vlm::Color key)
{
    const QRgb keyColor = vlm::toQRgb(key) & 0xFFFFFF;
    const int width = picture.width(), height = picture.height();
    // A row as the key colour fills it, opaque: most rows of a layer of
    // small objects are compared with it whole.
    const std::vector<QRgb> blank(size_t(width), 0xFF000000u | keyColor);
    int left = width, right = -1, top = -1, bottom = -1;
    for (int y = 0; y < height; ++y) {
        const auto *row = reinterpret_cast<const QRgb *>(picture.constScanLine(y));
        if (std::memcmp(row, blank.data(), blank.size() * sizeof(QRgb)) == 0)
            continue;
        int first = 0;
        while (first < width && (row[first] & 0xFFFFFF) == keyColor)
            ++first;
        if (first == width)
            continue;
        int last = width - 1;
        while ((row[last] & 0xFFFFFF) == keyColor)
            --last;
        left = std::min(left, first);
        right = std::max(right, last);
        if (top < 0)
            top = y;
        bottom = y;
    }
    return top < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
}

} // namespace

void clsLayer::recreatePicture(const clsPageSettings &pageSettings)
{
    layerPicture_ = drawMode_ == LayerDrawMode::Paint ? paintPicture_ : QImage();
    layerOrigin_ = QPoint();
    const std::shared_ptr<clsCollObj> &objects = getObjects();
    if (objects->getNumberOfObjects() == 0)
        return;
    const bool drawn = vlm::skippingFailures([&] {
        vlm::PictureBoxLease scratch = modPictureBox::allocateScratchPictureBox(
            vlm::roundHalfEven(pageSettings.getDocumentWidth()),
            vlm::roundHalfEven(pageSettings.getDocumentHeight()), modPictureBox::UseKeyColor);
        if (!scratch) {
            layerPicture_ = QImage();
            return;
        }
        if (drawMode_ == LayerDrawMode::Paint && !paintPicture_.isNull())
            scratch->paintPicture(paintPicture_, 0, 0);
        objects->GeneratePicture(*scratch);
        if (drawMode_ == LayerDrawMode::Object) {
            // Only what the objects paint is kept: a layer of small objects
            // keeps a small picture.
            const QRect painted = paintedArea(scratch->image(), modColor::transparentKeyColor());
            layerOrigin_ = painted.topLeft();
            layerPicture_ = painted.isEmpty() ? QImage() : scratch->image().copy(painted);
            return;
        }
        // The box goes back to the pool with a new bitmap of its own, so the
        // layer keeps these pixels to itself.
        layerPicture_ = scratch->image();
    });
    if (!drawn)
        layerPicture_ = QImage();
}

bool clsLayer::addObjectToLayer(int32_t position, clsCollObj::Object &newObject)
{
    return getObjects()->addObjectAtPosition(position, newObject);
}

void clsLayer::addNewObjectToPaintLayer(clsCollObj::Object &newObject, const clsPageSettings &pageSettings)
{
    if (drawMode_ != LayerDrawMode::Paint)
        return;
    const std::shared_ptr<clsCollObj> &objects = getObjects();
    objects->addObject(newObject);
    recreatePicture(pageSettings);
    objects->clearAllObjects();
    // A render that failed leaves the painting as it was rather than none.
    if (!layerPicture_.isNull())
        paintPicture_ = layerPicture_;
}

bool clsLayer::deleteObjectFromLayer(int32_t position)
{
    return getObjects()->removeObject(position);
}

void clsLayer::clearLayer()
{
    getObjects()->clearAllObjects();
}

void clsLayer::modifyObjectInLayer(int32_t position, int32_t newX, int32_t newY, int32_t newWidth,
                                   int32_t newHeight)
{
    if (const clsCollObj::Object object = getObjects()->getObjectItem(position))
        object->reshapeObject(newX, newY, newWidth, newHeight);
}

void clsLayer::repositionObject(int32_t oldPosition, int32_t newPosition)
{
    clsArrayList<clsObject> &list = getObjects()->getObjects();
    const clsCollObj::Object object = list.getItem(oldPosition);
    if (!object)
        return;
    list.remove(oldPosition);
    list.addBefore(newPosition, object);
}

bool clsLayer::alignSelection(const clsBoundingBox &documentBoundingBox, int32_t horizontalAlignment,
                              int32_t verticalAlignment, int32_t alignReference)
{
    return getObjects()->alignObject(documentBoundingBox, horizontalAlignment, verticalAlignment,
                                     alignReference);
}

void clsLayer::deleteSelectionFromLayer()
{
    getObjects()->deleteSelection();
}

void clsLayer::moveSelectionInLayer(int32_t xOffset, int32_t yOffset)
{
    getObjects()->moveSelection(xOffset, yOffset);
}

bool clsLayer::pasteObjectsInLayer(const clsCollObj &copiedObjects,
                                   const vlm::FieldPresence *databaseSettings,
                                   const clsBoundingBox &docBoundingBox)
{
    return getObjects()->pasteObjects(copiedObjects, databaseSettings, docBoundingBox);
}

void clsLayer::rescaleObjectsInLayer(double newWidthRatio, double newHeightRatio,
                                     clsPageSettings &pageSettings)
{
    getObjects()->rescaleObjects(newWidthRatio, newHeightRatio, pageSettings);
}

const std::shared_ptr<clsCollObj> &clsLayer::getObjects()
{
    if (!objects_)
        objects_ = std::make_shared<clsCollObj>();
    return objects_;
}

void clsLayer::setObjects(const clsCollObj *objects)
{
    auto list = std::make_shared<clsCollObj>();
    if (objects)
        list->assignObject(*objects);
    objects_ = std::move(list);
}

void clsLayer::assignObject(const clsLayer &srcLayer)
{
    if (&srcLayer == this)
        return;
    name_ = srcLayer.name_;
    opacity_ = srcLayer.opacity_;
    visible_ = srcLayer.visible_;
    layerPicture_ = srcLayer.layerPicture_;
    layerOrigin_ = srcLayer.layerOrigin_;
    paintPicture_ = srcLayer.paintPicture_;
    drawMode_ = srcLayer.drawMode_;
    setObjects(srcLayer.objects_.get());
}

void clsLayer::initializeObject()
{
    objects_ = std::make_shared<clsCollObj>();
    opacity_ = 100;
    name_.clear();
    layerPicture_ = QImage();
    layerOrigin_ = QPoint();
    paintPicture_ = QImage();
    visible_ = true;
    drawMode_ = LayerDrawMode::Object;
}
