#pragma once
// What the object creators of the drawing tools share beside the creators
// themselves, which are members of the document window
// (editor/objectcreators.cpp) named by the tools' rows and run by the
// canvas's dispatch.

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

} // namespace vlm
