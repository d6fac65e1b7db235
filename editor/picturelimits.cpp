/*
 * Checks design edits against the page's picture budget. Each kept picture is held to the
 * single-picture limit, and the whole document's pixels, recounted from its layers, to the total
 * for its number of paint layers. countPictures walks every layer, counting a paint layer's
 * painting (or a full page when it has none) and every object's kept pictures. The public checks
 * add what an edit would bring and compare, and the helpers that refuse show the message
 * themselves.
 */
#include "editor/picturelimits.h"

#include "common/modError.h"
#include "document/clsDocument.h"
#include "document/layers/clsCollLayers.h"
#include "document/layers/clsCollObj.h"
#include "document/layers/clsLayer.h"
#include "document/objects/clsImage.h"
#include "document/objects/clsObject.h"
#include "platform/picturebudget.h"
#include "platform/rounding.h"

#include <functional>

namespace vlm {
namespace {

// An object without data keeps no pictures, so it counts zero pixels.
KeptPictures picturesOf(const clsObject &object)
{
    const std::shared_ptr<DrawingObject> data = object.getObjectData();
    return data ? data->keptPictures() : KeptPictures{};
}

void forEachObject(const clsCollLayers &layers, const std::function<void(const clsObject &)> &visit)
{
    // Layers and objects are numbered from 1 through their counts, inclusive.
    for (int32_t l = 1; l <= layers.getNumberOfLayers(); ++l) {
        const std::shared_ptr<clsCollObj> &objects = layers.getLayerItem(l)->getObjects();
        for (int32_t o = 1; o <= objects->getNumberOfObjects(); ++o)
            visit(*objects->getObjectItem(o));
    }
}

qint64 pageArea(const clsPageSettings &page)
{
    // Each side is rounded half to even before the 64-bit product; e.g. 100.5 by 200.5 gives 100 x
    // 200 = 20000 pixels.
    return qint64(roundHalfEven(page.getDocumentWidth())) * qint64(roundHalfEven(page.getDocumentHeight()));
}

bool acceptsPictures(const KeptPictures &pictures, const clsPageSettings &page)
{
    const auto accepts = [&page](QSize size) {
        // A size with no area means the object has no such picture, so it passes without a check.
        return size.isEmpty() || acceptsPictureSize(size.width(), size.height(), page);
    };
    return accepts(pictures.stored) && accepts(pictures.drawn);
}

bool acceptsCount(const PictureCount &count, const clsPageSettings &page)
{
    // The total is worked out again on each call from the page size and the counted paint layers.
    const qint64 most =
        PictureBudget::forDocument(page.getDocumentWidth(), page.getDocumentHeight(), count.paintLayers)
            .totalPixels;
    if (count.pixels <= most)
        return true;
    modError::showMessage(modError::ErrorKind,
                          QStringLiteral("The pictures of this document would then hold %1 pixels in all; it "
                                         "may hold at most %2 pixels.")
                              .arg(count.pixels)
                              .arg(most));
    return false;
}

// Whether the document takes that many pixels of pictures more, and of
// paint layers; what adds nothing is taken whatever the document holds.
bool acceptsMore(const clsDocument &document, qint64 pixels, qint64 paintLayers = 0)
{
    // Nothing is added, so the whole document is not recounted.
    if (pixels <= 0 && paintLayers <= 0)
        return true;
    // The document is recounted as it is now, and the new amounts are added; e.g. 50000 counted
    // plus 20000 added is checked as 70000.
    PictureCount count = countPictures(document.getDocumentLayers(), document.getPageSettings());
    count.pixels += pixels;
    count.paintLayers += paintLayers;
    return acceptsCount(count, document.getPageSettings());
}

// Whether the image is one of the document's, or the image of one of its
// merge pictures.
bool holdsImage(const clsCollLayers &layers, const clsImage *image)
{
    bool held = false;
    forEachObject(layers, [&](const clsObject &object) {
        const DrawingObject *data = object.getObjectData().get();
        // Once held is true, the test short-circuits, but every object is still visited.
        held = held || (data && data->isOrWraps(image));
    });
    return held;
}

} // namespace

PictureCount countPictures(const clsCollLayers &layers, const clsPageSettings &page)
{
    PictureCount count;
    for (int32_t l = 1; l <= layers.getNumberOfLayers(); ++l) {
        const clsCollLayers::Layer layer = layers.getLayerItem(l);
        // Only paint layers hold a painting; the objects of every layer are counted below.
        if (layer->getDrawMode() != LayerDrawMode::Paint)
            continue;
        ++count.paintLayers;
        // Without a painting (a new layer, or one whose painting was not
        // shown) it counts a painting of the page.
        const QImage &painting = layer->getPaintPicture();
        count.pixels += painting.isNull() ? pageArea(page) : pixelsOf(painting.size());
    }
    forEachObject(layers, [&](const clsObject &object) { count.pixels += picturesOf(object).pixels; });
    return count;
}

bool acceptsPictureSize(qint64 width, qint64 height, const clsPageSettings &page)
{
    const qint64 most =
        PictureBudget::forDocument(page.getDocumentWidth(), page.getDocumentHeight()).singlePixels;
    // E.g. a 3000 x 2000 picture counts 6000000 pixels against singlePixels.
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
    const clsPageSettings &page = document.getPageSettings();
    const KeptPictures now = picturesOf(object);
    // The document as counted holds the change already; a change that adds
    // nothing is taken whatever the document holds.
    const bool grown = now.pixels > picturesOf(before).pixels;
    if (acceptsPictures(now, page)
        && (!grown || acceptsCount(countPictures(document.getDocumentLayers(), page), page)))
        return true;
    // The data itself goes back: its handles live in it.
    if (const std::shared_ptr<DrawingObject> data = object.getObjectData(); data && before.getObjectData())
        data->assignObject(*before.getObjectData());
    return false;
}

bool acceptsEditedImage(const clsDocument &document, const clsImage &edited, const clsImage *source)
{
    const KeptPictures pictures = edited.keptPictures();
    if (!acceptsPictures(pictures, document.getPageSettings()))
        return false;
    // The source's pixels come off only when the document already holds that image, directly or in
    // a merge picture. An image about to be placed counts nothing, so the edited image's whole
    // count is added. E.g. an edited 40000 replacing a held 30000 adds 10000, and a shrink gives a
    // negative amount, which acceptsMore takes at once.
    const qint64 replaced =
        source && holdsImage(document.getDocumentLayers(), source) ? source->keptPictures().pixels : 0;
    return acceptsMore(document, pictures.pixels - replaced);
}

bool acceptsAddedObject(const clsDocument &document, const clsObject &object)
{
    const KeptPictures pictures = picturesOf(object);
    return acceptsPictures(pictures, document.getPageSettings()) && acceptsMore(document, pictures.pixels);
}

bool acceptsPastedObjects(const clsDocument &document, const clsCollObj &objects)
{
    qint64 pixels = 0;
    // Each pasted object must pass the single-picture limit; the first that fails ends the check
    // after its message.
    for (int32_t o = 1; o <= objects.getNumberOfObjects(); ++o) {
        const KeptPictures pictures = picturesOf(*objects.getObjectItem(o));
        if (!acceptsPictures(pictures, document.getPageSettings()))
            return false;
        pixels += pictures.pixels;
    }
    // All the pasted pixels together go through one recount of the document.
    return acceptsMore(document, pixels);
}

bool acceptsNewPaintLayer(const clsDocument &document)
{
    // A new paint layer counts as one more layer and as a painting of the whole page.
    return acceptsMore(document, pageArea(document.getPageSettings()), 1);
}

bool acceptsLayers(const clsCollLayers &layers, const clsPageSettings &page)
{
    bool accepted = true;
    // Once a picture is refused, acceptsPictures is no longer called and the total is not checked,
    // so only one message shows.
    forEachObject(layers, [&](const clsObject &object) {
        accepted = accepted && acceptsPictures(picturesOf(object), page);
    });
    return accepted && acceptsCount(countPictures(layers, page), page);
}

bool acceptsPaintingsOn(const clsCollLayers &layers, const clsPageSettings &page)
{
    PictureCount count;
    for (int32_t l = 1; l <= layers.getNumberOfLayers(); ++l)
        if (layers.getLayerItem(l)->getDrawMode() == LayerDrawMode::Paint)
            ++count.paintLayers;
    // Every paint layer counts as a painting of the new page, whatever it holds now, and objects
    // are left out; e.g. 3 paint layers on a 1000 x 500 page count 1500000 pixels.
    count.pixels = count.paintLayers * pageArea(page);
    return acceptsCount(count, page);
}

} // namespace vlm
