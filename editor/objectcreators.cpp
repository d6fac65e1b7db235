/*
 * Turns the canvas's finished rubber band or line into a new drawing object and records it as one
 * undo step. Each creator runs inside reportingFailures under its own name, takes colours, styles
 * and widths from the application preferences, converts the band to document dots through
 * bandInDocument, shows a dialog where its object needs one, and passes the result to
 * addObjectToDocument. That method wraps the object in a clsObject, adds it to the current layer
 * (placed on an object layer, rasterised on a paint layer) and records the matching edit operation
 * with the window. editObjectProperties uses the same recording path for the property editor of
 * the single selected object, and applyShapeStyle and acceptsPlacedPicture are helpers that the
 * creators share.
 */
#include "editor/objectcreators.h"

#include "common/clsMousePointer.h"
#include "common/clsPreferences.h"
#include "common/failures.h"
#include "common/frmScratchPicBoxes.h"
#include "datamerge/clsDBField.h"
#include "datamerge/clsDBPicture.h"
#include "datamerge/dialogs/frmFields.h"
#include "common/modError.h"
#include "document/layers/clsCollLayers.h"
#include "document/layers/clsCollObj.h"
#include "document/layers/clsLayer.h"
#include "document/objects/clsGradient.h"
#include "document/objects/clsImage.h"
#include "document/objects/clsLine.h"
#include "document/objects/clsObject.h"
#include "document/objects/clsShapeProperties.h"
#include "document/objects/boxshape.h"
#include "document/objects/objectfactory.h"
#include "document/objects/objecttype.h"
#include "editor/clsEditOperation.h"
#include "editor/documentcanvas.h"
#include "editor/frmClipArt.h"
#include "editor/frmVLDoc.h"
#include "editor/databasemanagerwindow.h"
#include "editor/modDrag.h"
#include "editor/modToolboxImageControl.h"
#include "editor/picturelimits.h"
#include "editor/toolpalette.h"
#include "platform/picturechooser.h"
#include "platform/rounding.h"

namespace {

namespace ShapeStyle {
// The values that the preferences' getShapeStyle returns.
constexpr int Hollow = 0;
constexpr int BorderedAndFilled = 1;
constexpr int Filled = 2;
} // namespace ShapeStyle

// The fill-style number that applyShapeStyle gives a hollow shape.
constexpr int32_t TransparentFill = 1;

// Canvas pixels in whole document dots.
int32_t dotsOf(const clsDocument &document, int32_t pixels)
{
    // The pixel count is scaled by the document's screenToDocument, then rounded by
    // vlm::roundHalfEven and cut to int32_t.
    return int32_t(vlm::roundHalfEven(document.screenToDocument(pixels)));
}

} // namespace

namespace vlm {

// The border always takes the foreground colour, whatever the style.
void applyShapeStyle(clsShapeProperties &shapeProperties)
{
    const clsPreferences &preferences = getApplicationPreferences();
    const vlm::Color foreground = preferences.getForegroundColor();
    const vlm::Color background = preferences.getBackgroundColor();
    shapeProperties.getLineProperties().setLineColor(foreground);
    switch (preferences.getShapeStyle()) {
    // A hollow shape keeps the background as its fill colour, but its fill style is forced to
    // transparent and the early return skips the preferred fill style.
    case ShapeStyle::Hollow:
        shapeProperties.setFillColor(background);
        shapeProperties.setFillStyle(TransparentFill);
        return;
    case ShapeStyle::Filled: shapeProperties.setFillColor(foreground); break;
    case ShapeStyle::BorderedAndFilled:
    // Bordered-and-filled and any unknown style value fill with the background colour; both cases
    // then take the preferred fill style below.
    default: shapeProperties.setFillColor(background); break;
    }
    shapeProperties.setFillStyle(preferences.getFillStyle());
}

bool acceptsPlacedPicture(const QImage &picture, const clsPageSettings &page)
{
    // An empty picture would make an image of no size, invisible and
    // impossible to select.
    if (picture.isNull() || picture.width() <= 0 || picture.height() <= 0) {
        modError::showMessage(1, QStringLiteral("The picture could not be loaded."));
        return false;
    }
    // Reached only with a loaded picture of positive width and height; the size limit is left to
    // acceptsPictureSize.
    return acceptsPictureSize(picture.width(), picture.height(), page);
}

QRect ToolCreators::bandInDocument() const
{
    // The band is in canvas pixels; each of its four values is converted on its own, so the width
    // in dots is rounded separately and not taken as the right edge minus the left.
    const QRect band = window_.picDoc()->shpDoc.box;
    auto dots = [this](int32_t pixels) { return dotsOf(*window_.getDocumentData(), pixels); };
    return {dots(band.left()), dots(band.top()), dots(band.width()), dots(band.height())};
}

// ---- the creators ------------------------------------------------------------------

void ToolCreators::addLineObject()
{
    reportingFailures(QStringLiteral("addLineObject"), [&] {
        const clsPreferences &preferences = getApplicationPreferences();
        // The rubber line's two end points in canvas pixels, each converted to dots below.
        const QLine rubber = window_.picDoc()->linDoc.line;
        auto dots = [this](int32_t pixels) { return dotsOf(*window_.getDocumentData(), pixels); };
        clsLine line;
        clsLineProperties &pen = line.getLineProperties();
        pen.setLineColor(preferences.getForegroundColor());
        pen.setLineStyle(preferences.getLineStyle());
        pen.setLineWidth(preferences.getLineWidth());
        line.setX1(dots(rubber.x1()));
        line.setY1(dots(rubber.y1()));
        line.setX2(dots(rubber.x2()));
        line.setY2(dots(rubber.y2()));
        addObjectToDocument(ObjectType::Line, line);
    });
}

void ToolCreators::addRectangleObject()
{
    addShapeObject(ObjectType::Rectangle, QStringLiteral("addRectangleObject"));
}

void ToolCreators::addEllipseObject()
{
    addShapeObject(ObjectType::Ellipse, QStringLiteral("addEllipseObject"));
}

void ToolCreators::addShapeObject(int32_t objectType, const QString &creator)
{
    reportingFailures(creator, [&] {
        const clsPreferences &preferences = getApplicationPreferences();
        const std::shared_ptr<DrawingObject> object = ObjectFactory::create(objectType);
        // When the factory gives nothing, or an object that is not a BoxShape, no shape is made
        // and no failure is reported.
        auto *shape = dynamic_cast<BoxShape *>(object.get());
        if (!shape)
            return;
        clsShapeProperties &properties = shape->getShapeProperties();
        properties.setFillColor(preferences.getForegroundColor());
        properties.setFillStyle(preferences.getFillStyle());
        clsLineProperties &border = properties.getLineProperties();
        border.setLineColor(preferences.getForegroundColor());
        // A rectangle or ellipse takes the border style and border width preferences, not the line
        // ones that addLineObject uses.
        border.setLineStyle(preferences.getBorderStyle());
        border.setLineWidth(preferences.getBorderWidth());
        const QRect band = bandInDocument();
        shape->setLeft(band.left());
        shape->setTop(band.top());
        shape->setWidth(band.width());
        shape->setHeight(band.height());
        // It runs last, so the fill colour, fill style and border colour that it sets replace the
        // ones set above.
        applyShapeStyle(properties);
        addObjectToDocument(objectType, *shape);
    });
}

void ToolCreators::addNewGradientObject()
{
    reportingFailures(QStringLiteral("addNewGradientObject"), [&] {
        // A click without a drag makes no gradient, as with the shapes.
        const QRect band = window_.picDoc()->shpDoc.box;
        // Measured in canvas pixels before conversion: a band 1 pixel wide or high, or less, is
        // taken as a click.
        if (band.width() <= 1 || band.height() <= 1)
            return;
        const clsPreferences &preferences = getApplicationPreferences();
        clsGradient gradient;
        const QRect box = bandInDocument();
        gradient.setLeft(box.left());
        gradient.setTop(box.top());
        gradient.setWidth(box.width());
        gradient.setHeight(box.height());
        // The gradient runs from the foreground colour to the background colour, in the preferred
        // direction; its picture is built before it is added.
        gradient.setStartColor(preferences.getForegroundColor());
        gradient.setEndColor(preferences.getBackgroundColor());
        gradient.setGradientType(preferences.getGradientType());
        gradient.recreatePicture(window_.getDocumentData()->getPageSettings(), false, 0, nullptr);
        addObjectToDocument(ObjectType::Gradient, gradient);
    });
}

void ToolCreators::addImageObject(clsImage &image)
{
    reportingFailures(QStringLiteral("addImageObject"), [&] {
        // The pointer object lives for the whole lambda, so the waiting state is set while the
        // image's picture is built and added.
        clsMousePointer pointer;
        pointer.showWaitingState();
        const QRect band = bandInDocument();
        // Only the corner comes from the band; the width and height stay those the image was given
        // before this call.
        image.setLeft(band.left());
        image.setTop(band.top());
        image.recreatePicture(window_.getDocumentData()->getPageSettings(), false, 0, nullptr);
        addObjectToDocument(ObjectType::Image, image);
    });
}

void ToolCreators::addPictureObject()
{
    reportingFailures(QStringLiteral("addPictureObject"), [&] {
        const std::optional<QImage> picture = choosePicture(&window_, false);
        // A cancelled chooser gives no picture and creates nothing; a refused picture returns
        // quietly after acceptsPlacedPicture's own message.
        if (!picture || !acceptsPlacedPicture(*picture, window_.getPageSettings()))
            return;
        clsImage image;
        image.setOriginalImage(*picture);
        image.restoreToOriginalDimensions(window_.picDoc());
        // Cancelling the image's property editor drops the image.
        if (!image.showPropertyEditor(*window_.getDocumentData()))
            return;
        addImageObject(image);
    });
}

void ToolCreators::addClipArtObject()
{
    reportingFailures(QStringLiteral("addClipArtObject"), [&] {
        frmClipArt gallery(&window_);
        // The gallery is checked before it is shown, so an empty clip-art store shows only the
        // not-installed message.
        if (!gallery.hasCliparts()) {
            modToolboxImageControl::showClipArtNotInstalled();
            return;
        }
        gallery.exec();
        // Any exit other than a confirmed choice leaves the document unchanged.
        if (!gallery.getExitStatus())
            return;
        const QImage picture = gallery.getSelectedClipartImage();
        if (!acceptsPlacedPicture(picture, window_.getPageSettings()))
            return;
        clsImage image;
        image.setOriginalImage(picture);
        image.restoreToOriginalDimensions(window_.picDoc());
        addImageObject(image);
    });
}

// The field picker for the merge-field or merge-picture tool: the chosen
// column, or nothing (the object-selection tool becomes current when the
// picker cannot be prepared).
std::optional<frmFields *> ToolCreators::pickField(frmFields &picker, bool picture)
{
    // Lets the picker open the database manager of this same window.
    picker.setDatabaseSettingsCommand([this] { showDatabaseManager(window_); });
    if (!(picture ? picker.setDBImageObject(*window_.getDocumentData())
                  : picker.setDBFieldObject(*window_.getDocumentData()))) {
        // When the picker cannot be prepared for the document, the object-selection tool becomes
        // current and nothing is created.
        modToolboxImageControl::selectTool(&window_, ToolNumber::ObjectSelection);
        return std::nullopt;
    }
    picker.exec();
    if (!picker.getExitStatus())
        return std::nullopt;
    // Points to the caller's own picker, so it is valid only while that picker lives; the callers
    // only test whether it is set.
    return &picker;
}

void ToolCreators::addNewDBFieldObject()
{
    reportingFailures(QStringLiteral("addNewDBFieldObject"), [&] {
        frmFields picker(&window_);
        if (!pickField(picker, false))
            return;
        clsDBField field;
        picker.getDBFieldObject(field);
        const QRect band = bandInDocument();
        field.setLeft(band.left());
        field.setTop(band.top());
        // A rich-text scratch box leased from the shared pool; an empty lease is thrown as
        // OutOfMemory and reported under this creator's name. A column named "City", for example,
        // makes the field show "<City>".
        RichTextBoxLease box = scratchPicBoxes().allocateRtfTmp(White);
        if (!box)
            throw Error(ErrorNumber::OutOfMemory);
        box->setText(QStringLiteral("<") + field.getFieldName() + QStringLiteral(">"));
        field.getTextProperties().setTextStr(box->text());
        field.getTextProperties().setTextRTF(box->textRTF());
        // The box goes back to the pool once its plain text and rich text have been copied into
        // the field.
        box.giveBack();
        field.recreatePicture(window_.getDocumentData()->getPageSettings(), false, 0, nullptr);
        addObjectToDocument(ObjectType::DatabaseField, field);
    });
}

void ToolCreators::addNewDBImageObject()
{
    reportingFailures(QStringLiteral("addNewDBImageObject"), [&] {
        frmFields picker(&window_);
        if (!pickField(picker, true))
            return;
        clsDBPicture picture;
        picker.getDBImageObject(picture);
        const QRect band = bandInDocument();
        picture.setLeft(band.left());
        picture.setTop(band.top());
        picture.recreatePicture(window_.getDocumentData()->getPageSettings(), false, 0, nullptr);
        addObjectToDocument(ObjectType::DatabasePicture, picture);
        // Only the merge-picture tool resets the window's selection after adding.
        modDrag::resetSelection(&window_);
    });
}

void ToolCreators::addTextObject()
{
    addEditedBoxObject(ObjectType::Text, QStringLiteral("addTextObject"));
}

void ToolCreators::addBarcodeObject()
{
    // Its dialog takes a while to prepare its symbologies.
    addEditedBoxObject(ObjectType::Barcode, QStringLiteral("addBarcodeObject"), true);
}

void ToolCreators::addAutoNumberObject()
{
    addEditedBoxObject(ObjectType::AutoNumber, QStringLiteral("addAutoNumberObject"));
}

void ToolCreators::addEditedBoxObject(int32_t objectType, const QString &creator, bool slowDialog)
{
    reportingFailures(creator, [&] {
        const std::shared_ptr<DrawingObject> object = ObjectFactory::create(objectType);
        // A type the factory cannot make creates nothing.
        if (!object)
            return;
        {
            // The block limits the pointer object to the dialog; the waiting state is set only for
            // slow dialogs.
            clsMousePointer pointer;
            if (slowDialog)
                pointer.showWaitingState();
            // A cancelled editor leaves the lambda, so nothing is placed or added.
            if (!object->showPropertyEditor(*window_.getDocumentData()))
                return;
        }
        const QRect band = bandInDocument();
        const clsBoundingBox box = object->getBoundingBox();
        // The object is moved by the gap between the band's corner and its bounding box's minimum:
        // with the box at (10, 5) and the band's corner at (120, 80) it moves by (110, 75), so its
        // corner lands on the band's.
        object->moveObject(band.left() - box.getXMin(), band.top() - box.getYMin());
        object->recreatePicture(window_.getDocumentData()->getPageSettings(), false, 0, nullptr);
        addObjectToDocument(objectType, *object);
    });
}

// ---- adding and editing ------------------------------------------------------------

void ToolCreators::addObjectToDocument(int32_t objectType, const DrawingObject &newObject)
{
    reportingFailures(QStringLiteral("addObjectToDocument"), [&] {
        clsMousePointer pointer;
        pointer.showWaitingState();
        clsCollLayers &layers = window_.getDocLayers();
        const clsCollLayers::Layer layer = layers.getCurrentLayer();
        // With no current layer nothing is added or recorded.
        if (!layer)
            return;
        clsCollObj::Object envelope = std::make_shared<clsObject>();
        envelope->setObjectData(objectType, &newObject);
        // The new object starts with an empty name.
        envelope->setObjectName(QString());
        const int32_t layerIndex = layers.getCurrentLayerIndex();
        auto operation = std::make_shared<clsEditOperation>();
        if (layer->getDrawMode() == LayerDrawMode::Object) {
            // On an object layer the document must accept the object and the layer must add it;
            // either refusal returns before an operation is defined, so no step is recorded.
            if (!vlm::acceptsAddedObject(*window_.getDocumentData(), *envelope)
                || !layer->addObjectToLayer(1, envelope))
                return;
            operation->defineOperationAddObject(layerIndex, *envelope);
        } else {
            // On a paint layer a copy of the layer is taken before the object is drawn into it, so
            // the step holds the layer both before and after.
            clsLayer before;
            before.assignObject(*layer);
            layer->addNewObjectToPaintLayer(envelope, window_.getDocumentData()->getPageSettings());
            operation->defineOperationModifyLayer(before, *layer, layerIndex);
        }
        window_.recordOperation(operation);
    });
}

void ToolCreators::editObjectProperties()
{
    reportingFailures(QStringLiteral("editObjectProperties"), [&] {
        const std::shared_ptr<clsCollObj> selection = window_.getSelectedObjects();
        // No selected object, or more than one, leaves the editor closed.
        if (selection->getNumberOfObjects() != 1)
            return;
        const clsCollObj::Object object = selection->getObjectItem(1);
        clsObject before;
        // The copy taken before the editor opens becomes the step's earlier state, and
        // acceptsChangedObject checks the edited object against it; a cancel or a refusal records
        // no step.
        before.assignObject(*object);
        if (!object->showPropertyEditor(*window_.getDocumentData())
            || !vlm::acceptsChangedObject(*window_.getDocumentData(), *object, before))
            return;
        clsCollLayers &layers = window_.getDocLayers();
        const clsCollLayers::Layer layer = layers.getCurrentLayer();
        auto operation = std::make_shared<clsEditOperation>();
        operation->defineOperationModifyObject(layers.getCurrentLayerIndex(), before, *object,
                                               layer->getObjects()->getObjectPosition(object.get()));
        window_.recordOperation(operation);
        // The handles are shown again only after the step has been recorded.
        window_.showSelectionHandles();
    });
}

} // namespace vlm
