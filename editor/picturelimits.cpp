#include "editor/picturelimits.h"

#include "common/modError.h"
#include "datamerge/clsDBPicture.h"
#include "document/clsDocument.h"
#include "document/layers/clsCollLayers.h"
#include "document/layers/clsCollObj.h"
#include "document/layers/clsLayer.h"
#include "document/objects/clsImage.h"
#include "document/objects/clsObject.h"
#include "document/objects/objecttype.h"
#include "platform/picturebudget.h"

#include <QSize>

namespace vlm {
namespace {

// The pictures the reader makes of an object: its stored picture and the
// picture of its box.
struct ObjectPictures {
    QSize stored;
    QSize drawn;
};

QSize boxOf(const DrawingObject &object)
{
    const clsBoundingBox box = object.getBoundingBox();
    return {box.getWidth(), box.getHeight()};
}

ObjectPictures picturesOf(int32_t type, const DrawingObject &object)
{
    switch (type) {
    case ObjectType::Line:
    case ObjectType::Rectangle:
    case ObjectType::Ellipse: return {}; // drawn straight onto their layer
    case ObjectType::Image:
        if (const auto *image = dynamic_cast<const clsImage *>(&object))
            return {image->getOriginalImage().size(), boxOf(object)};
        break;
    case ObjectType::DatabasePicture:
        if (const auto *merge = dynamic_cast<const clsDBPicture *>(&object))
            return {merge->getImageProperties().getOriginalImage().size(), boxOf(object)};
        break;
    default: break;
    }
    return {{}, boxOf(object)};
}

bool acceptsPictures(const ObjectPictures &pictures, const clsPageSettings &page)
{
    const auto accepts = [&page](QSize size) {
        return size.isEmpty() || acceptsPictureSize(size.width(), size.height(), page);
    };
    return accepts(pictures.stored) && accepts(pictures.drawn);
}

bool acceptsObject(const clsObject &object, const clsPageSettings &page)
{
    const std::shared_ptr<DrawingObject> data = object.getObjectData();
    return !data || acceptsPictures(picturesOf(object.getObjectType(), *data), page);
}

} // namespace

bool acceptsPictureSize(qint64 width, qint64 height, const clsPageSettings &page)
{
    const qint64 most =
        PictureBudget::forDocument(page.getDocumentWidth(), page.getDocumentHeight()).singlePixels;
    if (width * height <= most)
        return true;
    modError::showMessage(modError::ErrorKind,
                          QStringLiteral("The picture of %1 x %2 pixels is too large for this document: a "
                                         "picture on it may hold at most %3 pixels.")
                              .arg(width)
                              .arg(height)
                              .arg(most));
    return false;
}

bool acceptsChangedObject(const clsDocument &document, clsObject &object, const clsObject &before)
{
    if (acceptsObject(object, document.getPageSettings()))
        return true;
    // The data itself goes back: its handles live in it.
    if (const std::shared_ptr<DrawingObject> data = object.getObjectData(); data && before.getObjectData())
        data->assignObject(*before.getObjectData());
    return false;
}

bool acceptsLayers(const clsCollLayers &layers, const clsPageSettings &page)
{
    for (int32_t l = 1; l <= layers.getNumberOfLayers(); ++l) {
        const std::shared_ptr<clsCollObj> &objects = layers.getLayerItem(l)->getObjects();
        for (int32_t o = 1; o <= objects->getNumberOfObjects(); ++o)
            if (!acceptsObject(*objects->getObjectItem(o), page))
                return false;
    }
    return true;
}

} // namespace vlm
