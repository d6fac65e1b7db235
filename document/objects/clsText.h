#pragma once
// Formatted text. The object keeps its text as rich text and renders it once
// into a cached picture at the document's resolution on the transparent key
// colour, turned by its angle; its size is that picture's size and is never
// set by the user. The box, its handles, ghost and hits, and the picture's
// getter, are those of every object that keeps a picture; a handle drag, a
// reshape or a resize changes the box alone, and the picture is stretched
// over the new box until the next recreatePicture. Rendering works
// through pooled boxes: a rich-text box that reads the text and picture
// boxes that measure and draw it.
//
// Record (after the envelope's type field), each field followed by CR LF:
//   "<#COORDI#>" height|width|left|top "<##COORDI##>"
//   "<#RTFext#>" the rich text "<##RTFext##>"
//   "<#RTFAngle#>" the angle "<##RTFAngle##>"
// The plain text, the editable flag and the picture are not stored.
//
// Defined in: clsText.cpp (box, record, copies), the rendering in drawing/clsTextRender.cpp.

#include "common/frmScratchPicBoxes.h"
#include "common/richtextobject.h"
#include "document/objects/pictureobject.h"
#include "platform/richparagraphs.h"

#include <QByteArray>
#include <QImage>
#include <QString>

#include <cstdint>

class clsText : public vlm::PictureObject, public vlm::RichTextObject {
public:
    // The text shown, not turned, when the text cannot be measured or drawn.
    static const QString TooBigMessage; // "!Text is too big!"
    // The most characters a text is drawn with (each line end counts two,
    // CR LF); a longer text draws TooBigMessage.
    static constexpr int MostCharacters = 32767;

    clsText() { initializeObject(); }

    QString getObjectIdentifier() const override { return QStringLiteral("text"); }
    // Left, top, width, height, rich and plain text, angle, the cached
    // picture (kept when the other has none) and the editable flag of another
    // text; any other class throws vlm::Error 13.
    void assignObject(const vlm::DrawingObject &other) override;
    // Left and top by the ratios, rounded half to even; then a new rendering,
    // which sets the size.
    void rescaleObject(double widthRatio, double heightRatio, clsPageSettings &pageSettings) override;
    bool isResizable() const override { return false; }
    // Laid out on a picture of its box and drawn on another, each begun as
    // a picture of one pixel.
    vlm::KeptPictures keptPictures() const override;
    // The text dialog on a copy; on OK the copy is taken over and rendered at
    // the document's page settings. True when the user confirmed.
    bool showPropertyEditor(clsDocument &documentData) override;
    // Each field on its own: COORDI by the leading numbers of its parts
    // (rounded half to even; a missing part or field keeps the value), the
    // rich text without the blanks around it (empty when missing), its plain
    // text through a pooled rich-text box (kept when none is free), the angle
    // as a 16-bit integer (kept when missing or not a number). No picture is
    // rendered.
    void readObject(QByteArrayView buffer) override;
    // The record; "<#" in the rich text is written "\'3c#", so that no text
    // can end or open a field of the record. The empty text on failure.
    QByteArray writeObject() const override;
    // The cached picture stretched over the box, every pixel that is not the
    // key colour copied; the parts left of or above the picture box are cut
    // off. Nothing when the box is empty, there is no picture or no scratch
    // box; a failure is reported as "draw".
    void draw(vlm::PictureBox &picBox) override;
    // When there is a cached picture: the plain text printed from (0, 0) in
    // the thumbnail's own font, a line for each line of the text.
    void getThumbnailPicture(vlm::PictureBox &srcPic, int32_t width, int32_t height) override;

    // Renders the text at the document's resolution and takes the picture
    // when it gives one.
    void refreshText(clsPageSettings &pageSettings);
    // Width and height 0, then refreshText; the other arguments are not used.
    void recreatePicture(clsPageSettings &classPageSettings, bool replaceToken, int32_t sequenceNumber,
                         vlm::Recordset *records) override;
    // As recreatePicture, for paragraphs in place of the rich text (which
    // stays as it is, and is not read).
    void showParagraphs(const vlm::RichParagraphs &paragraphs, const clsPageSettings &pageSettings);
    // The message rendered in the default font at no more than 300 dpi into
    // the picture box with the rich-text box (which is reset first), not
    // turned; width and height become the picture's.
    QImage renderErrorText(vlm::PictureBox &picText, vlm::RichTextBoxLease &rtfBox, int32_t documentDpi,
                           const QString &errorString);
    // The text rendered at the page settings' resolution and turned by the
    // angle; sets width, height and the plain text. A null picture when the
    // pool had no box (the size is then left as it was); the picture of
    // TooBigMessage when the text cannot be measured, drawn or turned.
    QImage renderText(const clsPageSettings &pageSettings);
    // As renderText, for the paragraphs; the plain text is left as it is.
    QImage renderParagraphs(const vlm::RichParagraphs &paragraphs, const clsPageSettings &pageSettings);

    // The rich text, the plain text and the angle are those of
    // vlm::RichTextObject.
    // False: the text dialog may restyle the text but not retype it.
    void setEditable(bool isEditable) { editable_ = isEditable; }
    bool IsEditable() const { return editable_; }
    // Editable, a new box (0, 0, 1, 1), angle 0, empty rich and plain text.
    void initializeObject() override;

private:
    // Once there is a picture it is replaced, never cleared.
    void setObjectPicture(const QImage &picture);
    // The paragraphs rendered and turned as renderText says; none: the rich
    // text could not be read, and TooBigMessage shows.
    QImage renderPicture(const vlm::RichParagraphs *paragraphs, const clsPageSettings &pageSettings);

    bool editable_ = true;
};
