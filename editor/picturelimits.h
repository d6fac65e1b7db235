#pragma once
// What the pictures of a design may hold while it is edited: no more than
// its reader takes when the design is opened again (the page's budget,
// vlm::PictureBudget::forDocument), so that what is saved opens the same.
// Each picture is held to the page's single-picture limit, and all of them
// together to the total of a page of that size with that many paint
// layers. Each object tells the pictures it keeps (DrawingObject::
// keptPictures: every object but a line, a rectangle and an ellipse is
// drawn from a picture of its box, an image and a merge picture hold a
// stored picture as well); a paint layer holds a painting of the page. Each check
// that refuses tells the user why, with the size and the limit, and
// answers false; the caller then leaves the design as it was.

#include <QtGlobal>

class clsCollLayers;
class clsCollObj;
class clsDocument;
class clsImage;
class clsObject;
class clsPageSettings;

namespace vlm {

// What the reader makes of the layers on that page: its paint layers, and
// the pixels of every picture it makes, all together.
struct PictureCount {
    qint64 paintLayers = 0;
    qint64 pixels = 0;
};
PictureCount countPictures(const clsCollLayers &layers, const clsPageSettings &page);

// Whether a picture of that size fits the page's single-picture limit.
bool acceptsPictureSize(qint64 width, qint64 height, const clsPageSettings &page);

// Whether the document takes its object as the object now is (resized in
// place); when not, the object takes back the state of `before`, a copy
// made before the change, and keeps its handles.
bool acceptsChangedObject(const clsDocument &document, clsObject &object, const clsObject &before);

// Whether the document takes the image as its dialog edited it, in place of
// the image the dialog was given: an image of the document (or a merge
// picture's), or one about to be placed on it (nullptr: none).
bool acceptsEditedImage(const clsDocument &document, const clsImage &edited, const clsImage *source);

// Whether the document takes a new object beside its own.
bool acceptsAddedObject(const clsDocument &document, const clsObject &object);
// Whether the document takes copies of the objects beside its own, as Paste
// adds them: a picture from a larger document is told as a placed one is.
bool acceptsPastedObjects(const clsDocument &document, const clsCollObj &objects);

// Whether the document takes one more paint layer.
bool acceptsNewPaintLayer(const clsDocument &document);

// Whether a page of those settings takes the layers as they are, such as
// the layers rescaled to a new page size.
bool acceptsLayers(const clsCollLayers &layers, const clsPageSettings &page);
// Whether a page of those settings takes the layers' paintings drawn anew
// at its size, before they are.
bool acceptsPaintingsOn(const clsCollLayers &layers, const clsPageSettings &page);

} // namespace vlm
