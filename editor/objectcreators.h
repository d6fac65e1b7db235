#pragma once
// The object creators of the drawing tools and the property editor of the
// selected object, as the canvas's dispatch reaches them
// (services::objectCreation); the creators themselves are members of the
// document window (editor/objectcreators.cpp).

class QImage;
class clsPageSettings;
class clsShapeProperties;

namespace vlm {

// The border colour, fill colour and fill style of a new rectangle or
// ellipse by the preferred shape style: 0 hollow (transparent fill),
// 1 bordered and filled, 2 filled in the foreground colour.
void applyShapeStyle(clsShapeProperties &shapeProperties);

// Whether a picture may be placed on the page: one that failed to load
// (null or of no size) and one beyond the page's single-picture limit, the
// limit its reader holds it to (vlm::PictureBudget::forDocument), are
// refused with a message that says so.
bool acceptsPlacedPicture(const QImage &picture, const clsPageSettings &page);

// Installs the creators as the dispatch's object creation; the program's
// entry runs it.
void registerObjectCreation();

} // namespace vlm
