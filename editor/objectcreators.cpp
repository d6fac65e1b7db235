// The creators of the drawing tools: each makes its object from the
// rubber band or line with the defaults of the preferences and adds it to
// the current layer as one undo step; and the property editor of the
// selected object with its step.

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
#include "editor/canvastools.h"
#include "editor/clsEditHistory.h"
#include "editor/clsEditOperation.h"
#include "editor/documentcanvas.h"
#include "editor/frmClipArt.h"
#include "editor/frmVLDoc.h"
#include "editor/modDocumentOperations.h"
#include "editor/databasemanagerwindow.h"
#include "editor/modDrag.h"
#include "editor/modToolboxImageControl.h"
#include "editor/picturelimits.h"
#include "editor/services.h"
#include "editor/toolpalette.h"
#include "editor/tooltable.h"
#include "platform/picturechooser.h"
#include "platform/rounding.h"

namespace {

namespace ShapeStyle {
constexpr int Hollow = 0;
constexpr int BorderedAndFilled = 1;
constexpr int Filled = 2;
} // namespace ShapeStyle

constexpr int32_t TransparentFill = 1;

class ToolCreators final : public vlm::ObjectCreation {
public:
    void createObject(frmVLDoc &window, int32_t tool) override { window.addObjectByTool(tool); }
    void editObjectProperties(frmVLDoc &window) override { window.editObjectProperties(); }
};

// Canvas pixels in whole document dots.
int32_t dotsOf(const clsDocument &document, int32_t pixels)
{
    return int32_t(vlm::roundHalfEven(document.screenToDocument(pixels)));
}

} // namespace

namespace vlm {

void applyShapeStyle(clsShapeProperties &shapeProperties)
{
    const clsPreferences &preferences = getApplicationPreferences();
    const vlm::Color foreground = preferences.getForegroundColor();
    const vlm::Color background = preferences.getBackgroundColor();
    shapeProperties.getLineProperties().setLineColor(foreground);
    switch (preferences.getShapeStyle()) {
    case ShapeStyle::Hollow:
        shapeProperties.setFillColor(background);
        shapeProperties.setFillStyle(TransparentFill);
        return;
    case ShapeStyle::Filled: shapeProperties.setFillColor(foreground); break;
    case ShapeStyle::BorderedAndFilled:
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
    return acceptsPictureSize(picture.width(), picture.height(), page);
}

void registerObjectCreation()
{
    static ToolCreators creators;
    services::objectCreation.install(&creators);
}

} // namespace vlm

// ---- by tool -----------------------------------------------------------------------

void frmVLDoc::addObjectByTool(int32_t tool)
{
    if (const vlm::ToolRow *row = vlm::toolRow(tool); row && row->creator)
        (this->*row->creator)();
}

QRect frmVLDoc::bandInDocument() const
{
    const QRect band = picDoc_->shpDoc.box;
    auto dots = [this](int32_t pixels) { return dotsOf(*windowDocument_, pixels); };
    return {dots(band.left()), dots(band.top()), dots(band.width()), dots(band.height())};
}

// ---- the creators ------------------------------------------------------------------

void frmVLDoc::addLineObject()
{
    vlm::reportingFailures(QStringLiteral("addLineObject"), [&] {
        const clsPreferences &preferences = getApplicationPreferences();
        const QLine rubber = picDoc_->linDoc.line;
        auto dots = [this](int32_t pixels) { return dotsOf(*windowDocument_, pixels); };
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

void frmVLDoc::addRectangleObject()
{
    addShapeObject(ObjectType::Rectangle);
}

void frmVLDoc::addEllipseObject()
{
    addShapeObject(ObjectType::Ellipse);
}

void frmVLDoc::addShapeObject(int32_t objectType)
{
    const QString name = objectType == ObjectType::Ellipse ? QStringLiteral("addEllipseObject")
                                                           : QStringLiteral("addRectangleObject");
    vlm::reportingFailures(name, [&] {
        const clsPreferences &preferences = getApplicationPreferences();
        const std::shared_ptr<vlm::DrawingObject> object = vlm::ObjectFactory::create(objectType);
        auto *shape = dynamic_cast<vlm::BoxShape *>(object.get());
        if (!shape)
            return;
        clsShapeProperties &properties = shape->getShapeProperties();
        properties.setFillColor(preferences.getForegroundColor());
        properties.setFillStyle(preferences.getFillStyle());
        clsLineProperties &border = properties.getLineProperties();
        border.setLineColor(preferences.getForegroundColor());
        border.setLineStyle(preferences.getBorderStyle());
        border.setLineWidth(preferences.getBorderWidth());
        const QRect band = bandInDocument();
        shape->setLeft(band.left());
        shape->setTop(band.top());
        shape->setWidth(band.width());
        shape->setHeight(band.height());
        vlm::applyShapeStyle(properties);
        addObjectToDocument(objectType, *shape);
    });
}

void frmVLDoc::addNewGradientObject()
{
    vlm::reportingFailures(QStringLiteral("addNewGradientObject"), [&] {
        // A click without a drag makes no gradient, as with the shapes.
        const QRect band = picDoc_->shpDoc.box;
        if (band.width() <= 1 || band.height() <= 1)
            return;
        const clsPreferences &preferences = getApplicationPreferences();
        clsGradient gradient;
        const QRect box = bandInDocument();
        gradient.setLeft(box.left());
        gradient.setTop(box.top());
        gradient.setWidth(box.width());
        gradient.setHeight(box.height());
        gradient.setStartColor(preferences.getForegroundColor());
        gradient.setEndColor(preferences.getBackgroundColor());
        gradient.setGradientType(preferences.getGradientType());
        gradient.recreatePicture(windowDocument_->getPageSettings(), false, 0, nullptr);
        addObjectToDocument(ObjectType::Gradient, gradient);
    });
}

void frmVLDoc::addImageObject(clsImage &image)
{
    vlm::reportingFailures(QStringLiteral("addImageObject"), [&] {
        clsMousePointer pointer;
        pointer.showWaitingState();
        const QRect band = bandInDocument();
        image.setLeft(band.left());
        image.setTop(band.top());
        image.recreatePicture(windowDocument_->getPageSettings(), false, 0, nullptr);
        addObjectToDocument(ObjectType::Image, image);
    });
}

void frmVLDoc::addPictureObject()
{
    vlm::reportingFailures(QStringLiteral("addPictureObject"), [&] {
        const std::optional<QImage> picture = vlm::choosePicture(this, false);
        if (!picture || !vlm::acceptsPlacedPicture(*picture, getPageSettings()))
            return;
        clsImage image;
        image.setOriginalImage(*picture);
        image.restoreToOriginalDimensions(picDoc_);
        if (!image.showPropertyEditor(*windowDocument_))
            return;
        addImageObject(image);
    });
}

void frmVLDoc::addClipArtObject()
{
    vlm::reportingFailures(QStringLiteral("addClipArtObject"), [&] {
        frmClipArt gallery(this);
        if (!gallery.hasCliparts()) {
            modToolboxImageControl::showClipArtNotInstalled();
            return;
        }
        gallery.exec();
        if (!gallery.getExitStatus())
            return;
        const QImage picture = gallery.getSelectedClipartImage();
        if (!vlm::acceptsPlacedPicture(picture, getPageSettings()))
            return;
        clsImage image;
        image.setOriginalImage(picture);
        image.restoreToOriginalDimensions(picDoc_);
        addImageObject(image);
    });
}

// The field picker for the merge-field or merge-picture tool: the chosen
// column, or nothing (the object-selection tool becomes current when the
// picker cannot be prepared).
std::optional<frmFields *> frmVLDoc::pickField(frmFields &picker, bool picture)
{
    picker.setDatabaseSettingsCommand([this] { vlm::showDatabaseManager(*this); });
    if (!(picture ? picker.setDBImageObject(*windowDocument_) : picker.setDBFieldObject(*windowDocument_))) {
        modToolboxImageControl::selectTool(this, ToolNumber::ObjectSelection);
        return std::nullopt;
    }
    picker.exec();
    if (!picker.getExitStatus())
        return std::nullopt;
    return &picker;
}

void frmVLDoc::addNewDBFieldObject()
{
    vlm::reportingFailures(QStringLiteral("addNewDBFieldObject"), [&] {
        frmFields picker(this);
        if (!pickField(picker, false))
            return;
        clsDBField field;
        picker.getDBFieldObject(field);
        const QRect band = bandInDocument();
        field.setLeft(band.left());
        field.setTop(band.top());
        vlm::RichTextBoxLease box = scratchPicBoxes().allocateRtfTmp(vlm::White);
        if (!box)
            throw vlm::Error(vlm::ErrorNumber::OutOfMemory);
        box->setText(QStringLiteral("<") + field.getFieldName() + QStringLiteral(">"));
        field.getTextProperties().setTextStr(box->text());
        field.getTextProperties().setTextRTF(box->textRTF());
        box.giveBack();
        field.recreatePicture(windowDocument_->getPageSettings(), false, 0, nullptr);
        addObjectToDocument(ObjectType::DatabaseField, field);
    });
}

void frmVLDoc::addNewDBImageObject()
{
    vlm::reportingFailures(QStringLiteral("addNewDBImageObject"), [&] {
        frmFields picker(this);
        if (!pickField(picker, true))
            return;
        clsDBPicture picture;
        picker.getDBImageObject(picture);
        const QRect band = bandInDocument();
        picture.setLeft(band.left());
        picture.setTop(band.top());
        picture.recreatePicture(windowDocument_->getPageSettings(), false, 0, nullptr);
        addObjectToDocument(ObjectType::DatabasePicture, picture);
        modDrag::resetSelection(this);
    });
}

void frmVLDoc::addTextObject()
{
    addEditedBoxObject(ObjectType::Text);
}

void frmVLDoc::addBarcodeObject()
{
    addEditedBoxObject(ObjectType::Barcode);
}

void frmVLDoc::addAutoNumberObject()
{
    addEditedBoxObject(ObjectType::AutoNumber);
}

void frmVLDoc::addEditedBoxObject(int32_t objectType)
{
    QString name;
    switch (objectType) {
    case ObjectType::Barcode: name = QStringLiteral("addBarcodeObject"); break;
    case ObjectType::AutoNumber: name = QStringLiteral("addAutoNumberObject"); break;
    default: name = QStringLiteral("addTextObject"); break;
    }
    vlm::reportingFailures(name, [&] {
        const std::shared_ptr<vlm::DrawingObject> object = vlm::ObjectFactory::create(objectType);
        if (!object)
            return;
        {
            clsMousePointer pointer;
            if (objectType == ObjectType::Barcode)
                pointer.showWaitingState();
            if (!object->showPropertyEditor(*windowDocument_))
                return;
        }
        const QRect band = bandInDocument();
        const clsBoundingBox box = object->getBoundingBox();
        object->moveObject(band.left() - box.getXMin(), band.top() - box.getYMin());
        object->recreatePicture(windowDocument_->getPageSettings(), false, 0, nullptr);
        addObjectToDocument(objectType, *object);
    });
}

// ---- adding and editing ------------------------------------------------------------

void frmVLDoc::addObjectToDocument(int32_t objectType, const vlm::DrawingObject &newObject)
{
    vlm::reportingFailures(QStringLiteral("addObjectToDocument"), [&] {
        clsMousePointer pointer;
        pointer.showWaitingState();
        clsCollLayers &layers = getDocLayers();
        const clsCollLayers::Layer layer = layers.getCurrentLayer();
        if (!layer)
            return;
        clsCollObj::Object envelope = std::make_shared<clsObject>();
        envelope->setObjectData(objectType, &newObject);
        envelope->setObjectName(QString());
        const int32_t layerIndex = layers.getCurrentLayerIndex();
        auto operation = std::make_shared<clsEditOperation>();
        if (layer->getDrawMode() == LayerDrawMode::Object) {
            if (!vlm::acceptsAddedObject(*windowDocument_, *envelope)
                || !layer->addObjectToLayer(1, envelope))
                return;
            operation->defineOperationAddObject(layerIndex, *envelope);
        } else {
            clsLayer before;
            before.assignObject(*layer);
            layer->addNewObjectToPaintLayer(envelope, windowDocument_->getPageSettings());
            operation->defineOperationModifyLayer(before, *layer, layerIndex);
        }
        recordOperation(operation);
    });
}

void frmVLDoc::editObjectProperties()
{
    vlm::reportingFailures(QStringLiteral("editObjectProperties"), [&] {
        const std::shared_ptr<clsCollObj> selection = getSelectedObjects();
        if (selection->getNumberOfObjects() != 1)
            return;
        const clsCollObj::Object object = selection->getObjectItem(1);
        clsObject before;
        before.assignObject(*object);
        if (!object->showPropertyEditor(*windowDocument_)
            || !vlm::acceptsChangedObject(*windowDocument_, *object, before))
            return;
        clsCollLayers &layers = getDocLayers();
        const clsCollLayers::Layer layer = layers.getCurrentLayer();
        auto operation = std::make_shared<clsEditOperation>();
        operation->defineOperationModifyObject(layers.getCurrentLayerIndex(), before, *object,
                                               layer->getObjects()->getObjectPosition(object.get()));
        recordOperation(operation);
        showSelectionHandles();
    });
}

void frmVLDoc::showSelectionHandles()
{
    if (modDrag::loadSelectors(this))
        modDrag::showHandles(this, true);
}

void frmVLDoc::unloadAllSelectors()
{
    picDoc_->unloadHandles();
}

void frmVLDoc::recordOperation(const std::shared_ptr<clsEditOperation> &operation)
{
    vlm::pushEditStep(*windowDocument_, operation);
    modDocumentOperations::updateDocumentAreas(this, picDoc_->box(),
                                               operation->getUpdatedArea(windowDocument_.get()), true);
}
