#pragma once
// The object creators of the drawing tools and the property editor of the
// selected object, on the document window they are made with. A tool's row
// names its creator (editor/tooltable.h), which the canvas's dispatch runs
// at the release: each makes its object from the window's rubber band or
// line with the defaults of the preferences and adds it to the current
// layer as one undo step, reporting its failures under its own name. A
// cancelled dialog creates nothing. They keep nothing of their own: the
// dispatch, the Edit menu and the Insert menu make them when they need
// them.

#include <QRect>
#include <QString>

#include <cstdint>
#include <optional>

class QImage;
class clsImage;
class clsPageSettings;
class clsShapeProperties;
class frmFields;
class frmVLDoc;

namespace vlm {

class DrawingObject;

class ToolCreators {
public:
    explicit ToolCreators(frmVLDoc &window)
        : window_(window)
    {
    }

    void addLineObject();
    void addRectangleObject();
    void addEllipseObject();
    void addNewGradientObject();
    // The picture chooser, then the image's property editor; the image at
    // the band's corner in the picture's own size.
    void addPictureObject();
    // The clip-art gallery (its message when it holds no picture); the
    // chosen clip art at the band's corner in its own size.
    void addClipArtObject();
    // The text, barcode and auto-number tools: the property editor first,
    // then the object at the band's corner.
    void addTextObject();
    void addBarcodeObject();
    void addAutoNumberObject();
    // The merge-field tool: the field picker, then a merge field showing
    // "<" column ">" at the band's corner. Failures, a rich-text pool run
    // dry among them, are reported as "addNewDBFieldObject".
    void addNewDBFieldObject();
    void addNewDBImageObject();
    // A new object in the current layer: in front on an object layer, not
    // selected, as an AddObject step; rasterised into a paint layer as a
    // ModifyLayer step. The step's area is redrawn. Failures are reported
    // as "addObjectToDocument" and record nothing.
    void addObjectToDocument(int32_t objectType, const DrawingObject &newObject);
    // The property editor of the single selected object of the current
    // layer; on OK a ModifyObject step, the area redrawn and the handles
    // loaded and shown again.
    void editObjectProperties();

private:
    // A shape of the type over the band, a failure reported under the
    // creator's name.
    void addShapeObject(int32_t objectType, const QString &creator);
    void addImageObject(clsImage &image);
    // The merge-field and merge-picture tools through the field picker.
    std::optional<frmFields *> pickField(frmFields &picker, bool picture);
    // An object of the type as its dialog makes it, placed at the band; the
    // waiting pointer shows while a slow dialog is prepared.
    void addEditedBoxObject(int32_t objectType, const QString &creator, bool slowDialog = false);
    // The band's corner and size in document dots.
    QRect bandInDocument() const;

    frmVLDoc &window_;
};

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
