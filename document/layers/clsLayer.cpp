#include "document/layers/clsLayer.h"

#include "common/failures.h"
#include "common/modPictureBox.h"
#include "document/clsPageSettings.h"
#include "platform/rounding.h"

void clsLayer::recreatePicture(const clsPageSettings &page_settings)
{
    layerPicture_ = drawMode_ == LayerDrawMode::Paint ? paintPicture_ : QImage();
    const std::shared_ptr<clsCollObj> &objects = getObjects();
    if (objects->getNumberOfObjects() == 0)
        return;
    const bool drawn = vlm::skippingFailures([&] {
        vlm::PictureBoxLease scratch = modPictureBox::allocateScratchPictureBox(
            vlm::roundHalfEven(page_settings.getDocumentWidth()), vlm::roundHalfEven(page_settings.getDocumentHeight()),
            modPictureBox::UseKeyColor);
        if (!scratch) {
            layerPicture_ = QImage();
            return;
        }
        if (drawMode_ == LayerDrawMode::Paint && !paintPicture_.isNull())
            scratch->paintPicture(paintPicture_, 0, 0);
        objects->GeneratePicture(*scratch);
        // The box goes back to the pool with a new bitmap of its own, so the
        // layer keeps these pixels to itself.
        layerPicture_ = scratch->image();
    });
    if (!drawn)
        layerPicture_ = QImage();
}

bool clsLayer::addObjectToLayer(int32_t position, clsCollObj::Object &new_object)
{
    return getObjects()->addObjectAtPosition(position, new_object);
}

void clsLayer::addNewObjectToPaintLayer(clsCollObj::Object &new_object, const clsPageSettings &page_settings)
{
    if (drawMode_ != LayerDrawMode::Paint)
        return;
    const std::shared_ptr<clsCollObj> &objects = getObjects();
    objects->addObject(new_object);
    recreatePicture(page_settings);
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

void clsLayer::modifyObjectInLayer(int32_t position, int32_t new_x, int32_t new_y, int32_t new_width,
                                   int32_t new_height)
{
    if (const clsCollObj::Object object = getObjects()->getObjectItem(position))
        object->reshapeObject(new_x, new_y, new_width, new_height);
}

void clsLayer::repositionObject(int32_t old_position, int32_t new_position)
{
    clsArrayList<clsObject> &list = getObjects()->getObjects();
    const clsCollObj::Object object = list.getItem(old_position);
    if (!object)
        return;
    list.remove(old_position);
    list.addBefore(new_position, object);
}

bool clsLayer::alignSelection(const clsBoundingBox &document_bounding_box, int32_t horizontal_alignment,
                              int32_t vertical_alignment, int32_t align_reference_)
{
    return getObjects()->alignObject(document_bounding_box, horizontal_alignment, vertical_alignment,
                                     align_reference_);
}

void clsLayer::deleteSelectionFromLayer()
{
    getObjects()->deleteSelection();
}

void clsLayer::moveSelectionInLayer(int32_t x_offset, int32_t y_offset)
{
    getObjects()->moveSelection(x_offset, y_offset);
}

bool clsLayer::pasteObjectsInLayer(const clsCollObj &copied_objects, const vlm::FieldPresence *database_settings,
                                   const clsBoundingBox &doc_bounding_box)
{
    return getObjects()->pasteObjects(copied_objects, database_settings, doc_bounding_box);
}

void clsLayer::rescaleObjectsInLayer(double new_width_ratio, double new_height_ratio, clsPageSettings &page_settings)
{
    getObjects()->rescaleObjects(new_width_ratio, new_height_ratio, page_settings);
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

void clsLayer::assignObject(const clsLayer &src_layer)
{
    if (&src_layer == this)
        return;
    name_ = src_layer.name_;
    opacity_ = src_layer.opacity_;
    visible_ = src_layer.visible_;
    layerPicture_ = src_layer.layerPicture_;
    paintPicture_ = src_layer.paintPicture_;
    drawMode_ = src_layer.drawMode_;
    setObjects(src_layer.objects_.get());
}

void clsLayer::initializeObject()
{
    objects_ = std::make_shared<clsCollObj>();
    opacity_ = 100;
    name_.clear();
    layerPicture_ = QImage();
    paintPicture_ = QImage();
    visible_ = true;
    drawMode_ = LayerDrawMode::Object;
}
