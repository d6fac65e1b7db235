#pragma once
// What the pictures of a design may hold while it is edited: no more than
// its reader takes when the design is opened again (the page's budget,
// vlm::PictureBudget::forDocument), so that what is saved opens the same.
// Every object but a line, a rectangle and an ellipse is drawn from a
// picture of its box; an image and a merge picture hold a stored picture
// as well. Each check that refuses tells the user why, with the size and
// the limit, and answers false; the caller then leaves the design as it
// was.

#include <QtGlobal>

class clsCollLayers;
class clsDocument;
class clsObject;
class clsPageSettings;

namespace vlm {

// Whether a picture of that size fits the page's single-picture limit.
bool acceptsPictureSize(qint64 width, qint64 height, const clsPageSettings &page);

// Whether the document takes its object as the object now is (resized in
// place); when not, the object takes back the state of `before`, a copy
// made before the change, and keeps its handles.
bool acceptsChangedObject(const clsDocument &document, clsObject &object, const clsObject &before);

// Whether a page of those settings takes the layers as they are, such as
// the layers rescaled to a new page size.
bool acceptsLayers(const clsCollLayers &layers, const clsPageSettings &page);

} // namespace vlm
