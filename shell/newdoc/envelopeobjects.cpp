/*
 * Builds text, merge-field and stamp objects on the document's current layer for the envelope
 * wizard. Every add goes through addToFront, which wraps the object in a selected clsObject and
 * marks the document changed. alignObjects then lines up whatever is selected and clears the
 * selection. Callers therefore add a block, align it, and start the next block with nothing
 * selected.
 */
#include "shell/newdoc/envelopeobjects.h"

#include "common/failures.h"
#include "common/modCommon.h"
#include "common/modPictureBox.h"
#include "datamerge/clsDBField.h"
#include "document/clsDocument.h"
#include "document/layers/clsCollLayers.h"
#include "document/layers/clsCollObj.h"
#include "document/layers/clsLayer.h"
#include "document/objects/clsImage.h"
#include "document/objects/clsObject.h"
#include "document/objects/clsText.h"
#include "document/objects/objecttype.h"
#include "editor/documentsaving.h"
#include "platform/richedit.h"

namespace vlm {
namespace {

// Throws InvalidArgument when the document has no current layer.
clsCollObj &currentObjects(clsDocument &document)
{
    const clsCollLayers::Layer layer = document.getDocumentLayers().getCurrentLayer();
    if (!layer)
        throw Error(ErrorNumber::InvalidArgument, QStringLiteral("The document has no layer."));
    return *layer->getObjects();
}

// The new object is selected so that the next alignObjects call includes it. When the add is
// refused, this throws before the document is marked changed.
void addToFront(clsDocument &document, int32_t objectType, const DrawingObject &object)
{
    clsCollObj::Object envelope = std::make_shared<clsObject>();
    envelope->setObjectData(objectType, &object);
    envelope->setSelected(true);
    if (!currentObjects(document).addObject(envelope))
        throw Error(ErrorNumber::InvalidArgument, QStringLiteral("The object could not be added."));
    markDocumentChanged(document);
}

} // namespace

EnvelopeObjects::EnvelopeObjects(clsDocument &document, RichEdit &richText)
    : document_(document)
    , richText_(richText)
{
}

void EnvelopeObjects::addText(const QString &text, double points, bool mergeField)
{
    // The box is emptied, given the font size and only then filled, so the RTF read back carries
    // that font and size.
    richText_.setText(QString());
    richText_.setDefaultFont(richText_.defaultFontName(), points);
    richText_.setText(text);
    clsText textObject;
    textObject.setTextRTF(richText_.textRTF());
    clsPageSettings &settings = document_.getPageSettings();
    if (!mergeField) {
        textObject.recreatePicture(settings, false, 0, nullptr);
        addToFront(document_, ObjectType::Text, textObject);
        return;
    }
    // A merge field takes over the text object's properties and draws its own picture.
    clsDBField field;
    field.setTextProperties(textObject);
    field.recreatePicture(settings, false, 0, nullptr);
    addToFront(document_, ObjectType::DatabaseField, field);
}

void EnvelopeObjects::alignObjects(Group group)
{
    // This lookup sits outside reportingFailures, so a missing layer throws to the caller instead
    // of being reported.
    clsCollObj &objects = currentObjects(document_);
    reportingFailures(QStringLiteral("alignObjects"), [&] {
        const clsBoundingBox box = document_.getBoundingBox();
        const std::shared_ptr<clsCollObj> selection = objects.getSelection();
        // With nothing selected, nothing is aligned, and the selection is still cleared below.
        if (!selection || selection->getNumberOfObjects() == 0)
            return;
        switch (group) {
        case Recipient:
            objects.setActiveObject(selection->getObjectItem(1));
            objects.alignObject(box, 2, 2, 0);
            // The second alignment runs only when the block has more than one object.
            if (selection->getNumberOfObjects() > 1)
                objects.alignObject(box, 1, 0, 1);
            selection->setVerticalInterspacing(LineGap);
            break;
        case Sender:
            objects.setActiveObject(selection->getObjectItem(1));
            objects.alignObject(box, 1, 1, 0);
            selection->setVerticalInterspacing(LineGap);
            break;
        case Note: objects.alignObject(box, 2, 1, 0); break;
        }
    });
    // This also runs after a reported failure, so the next block starts with nothing selected.
    objects.clearSelection();
}

void EnvelopeObjects::placeStamp(int32_t stampType)
{
    const QString tag = modCommon::getStampPictureName(stampType);
    if (tag.isEmpty())
        return;
    clsPageSettings &settings = document_.getPageSettings();
    clsImage image;
    image.setOriginalImage(modPictureBox::getBuiltInPicture(tag));
    // Width and height both equal the document DPI.
    image.setWidth(settings.getDocumentDPI());
    image.setHeight(settings.getDocumentDPI());
    image.recreatePicture(settings, false, 0, nullptr);
    addToFront(document_, ObjectType::Image, image);
    clsCollObj &objects = currentObjects(document_);
    // The stamp is still selected from addToFront, so this aligns only the stamp.
    objects.alignObject(document_.getBoundingBox(), 3, 1, 0);
    objects.clearSelection();
}

void EnvelopeObjects::clearLayer()
{
    currentObjects(document_).clearAllObjects();
}

} // namespace vlm
