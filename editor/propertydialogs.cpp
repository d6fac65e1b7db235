/*
 * Binds each editable object type to a function that casts the object down, fills its property
 * dialog, runs it modally and, on OK, assigns the dialog's edited copy back to the object. Each
 * editor answers true only when the object was changed; a wrong type or a dialog closed without OK
 * answers false. registerPropertyDialogs installs these in PropertyEditors and installs one static
 * New Picture chooser as the picture service.
 */
#include "editor/propertydialogs.h"

#include "datamerge/clsAutoNumber.h"
#include "document/objects/boxshape.h"
#include "document/clsDocument.h"
#include "document/objects/clsGradient.h"
#include "document/objects/clsImage.h"
#include "document/objects/clsLine.h"
#include "document/objects/clsText.h"
#include "document/objects/objecttype.h"
#include "document/objects/propertyeditors.h"
#include "editor/frmAutoNumber.h"
#include "editor/frmFontOptions.h"
#include "editor/frmGradientProperties.h"
#include "editor/frmNewImgProp.h"
#include "editor/frmNewPic.h"
#include "editor/frmNewLineStyle.h"
#include "editor/frmShapeProperties.h"
#include "platform/services.h"

#include <QApplication>

namespace vlm {
namespace {

// The window the dialog belongs to.
QWidget *owner()
{
    // When no window is active this is null, and the dialog then has no parent.
    return QApplication::activeWindow();
}

bool editLine(DrawingObject &object, clsDocument *)
{
    // The cast guards against an editor registered for another type: a mismatch answers false and
    // shows no dialog.
    auto *line = dynamic_cast<clsLine *>(&object);
    if (!line)
        return false;
    frmNewLineStyle dialog(owner());
    dialog.setObject(line);
    dialog.exec();
    if (!dialog.getExitStatus())
        return false;
    line->assignObject(*dialog.getObject());
    return true;
}

bool editShape(DrawingObject &object, clsDocument *)
{
    auto *shape = dynamic_cast<BoxShape *>(&object);
    if (!shape)
        return false;
    frmShapeProperties dialog(owner());
    // The shape dialog works on the shape properties alone, and on OK they are set back through
    // setShapeProperties.
    dialog.assignShapeProperties(&shape->getShapeProperties());
    dialog.exec();
    if (!dialog.getExitStatus())
        return false;
    shape->setShapeProperties(dialog.getObject().get());
    return true;
}

bool editGradient(DrawingObject &object, clsDocument *)
{
    auto *gradient = dynamic_cast<clsGradient *>(&object);
    if (!gradient)
        return false;
    frmGradientProperties dialog(owner());
    dialog.setObject(gradient);
    dialog.exec();
    if (!dialog.getExitStatus())
        return false;
    gradient->assignObject(*dialog.getObject());
    return true;
}

bool editText(DrawingObject &object, clsDocument *)
{
    auto *text = dynamic_cast<clsText *>(&object);
    if (!text)
        return false;
    frmFontOptions dialog(owner());
    dialog.setObject(text);
    dialog.exec();
    if (!dialog.getExitStatus())
        return false;
    text->assignObject(*dialog.getObject());
    return true;
}

bool editImage(DrawingObject &object, clsDocument *documentData)
{
    auto *image = dynamic_cast<clsImage *>(&object);
    if (!image)
        return false;
    frmNewImgProp dialog(owner());
    // Without a document setDPI is skipped, while setDocument still gets the pointer, null
    // included.
    if (documentData)
        dialog.setDPI(documentData->getPageSettings().getDocumentDPI());
    dialog.setDocument(documentData);
    dialog.setObject(image);
    dialog.exec();
    if (!dialog.getExitStatus())
        return false;
    image->assignObject(*dialog.getObject());
    return true;
}

bool editAutoNumber(DrawingObject &object, clsDocument *)
{
    auto *number = dynamic_cast<clsAutoNumber *>(&object);
    if (!number)
        return false;
    frmAutoNumber dialog(owner());
    dialog.setObject(number);
    dialog.exec();
    if (!dialog.getExitStatus())
        return false;
    // The auto-number dialog's result is passed to assignObject as it is, without being
    // dereferenced as the other dialogs' results are.
    number->assignObject(dialog.getObject());
    return true;
}

} // namespace

void registerPropertyDialogs()
{
    PropertyEditors::setEditor(ObjectType::Line, editLine);
    PropertyEditors::setEditor(ObjectType::Rectangle, editShape);
    // The rectangle and the ellipse share one editor, because both are handled as BoxShape.
    PropertyEditors::setEditor(ObjectType::Ellipse, editShape);
    PropertyEditors::setEditor(ObjectType::Gradient, editGradient);
    PropertyEditors::setEditor(ObjectType::Image, editImage);
    PropertyEditors::setEditor(ObjectType::Text, editText);
    PropertyEditors::setEditor(ObjectType::AutoNumber, editAutoNumber);
    // The chooser is static so that it outlives this call, since install is given only its
    // address.
    static NewPictureChooser newPicture;
    services::pictureChooser.install(&newPicture);
}

} // namespace vlm
