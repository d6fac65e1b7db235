/*
 * Copies, rescales, reads, writes, draws and previews the text object, and hands rendered pictures
 * into its cached picture. Reading fills the rich text and, through a pooled rich-text box, the
 * plain text, but renders nothing. rescaleObject, recreatePicture and a confirmed property editor
 * all zero the box size and then call renderText; a non-null result replaces the cached picture.
 * draw only stretches that cached picture over the box.
 */
#include "document/objects/clsText.h"

#include "common/failures.h"
#include "platform/error.h"
#include "common/taggedrecord.h"
#include "document/drawing/keyedpicture.h"
#include "document/drawing/modRichTextBox.h"
#include "document/objects/objecttype.h"
#include "document/clsDocument.h"
#include "document/objects/propertyeditors.h"
#include "platform/picturebox.h"
#include "platform/richedit_rtf.h"
#include "platform/rounding.h"

#include <typeinfo>

namespace {

// The rich text as the record stores it: every "<#" with its "<" as an RTF
// character escape, which reads back as the same character.
QByteArray escapeRecordTags(const QByteArray &rtf)
{
    // Only RTF that contains "<#" is changed, and anything else is returned as it is. For example,
    // "{\rtf1 a<#b}" becomes "{\rtf1 a\'3c#b}", because \'3c is RTF's hex escape for '<'.
    if (!vlm::isRtf(rtf) || !rtf.contains("<#"))
        return rtf;
    QByteArray escaped = rtf;
    escaped.replace("<#", "\\'3c#");
    return escaped;
}

// The value without the blanks before and after it; line breaks stay.
QByteArray withoutBlanks(const QByteArray &value)
{
    qsizetype begin = 0, end = value.size();
    // Only spaces are trimmed, so tabs and line breaks stay, and an all-space value gives an empty
    // result. For example, "  ab \r\n " gives "ab \r\n".
    while (begin < end && value[begin] == ' ')
        ++begin;
    while (end > begin && value[end - 1] == ' ')
        --end;
    return value.mid(begin, end - begin);
}

} // namespace

void clsText::assignObject(const vlm::DrawingObject &other)
{
    // The exact dynamic classes must match, so a class derived from clsText is refused too.
    if (typeid(other) != typeid(*this))
        throw vlm::Error(vlm::ErrorNumber::TypeMismatch);
    const auto &text = static_cast<const clsText &>(other);
    // A text without a picture leaves this one's.
    const QImage picture = text.picture_.isNull() ? picture_ : text.picture_;
    *this = text;
    // Puts back the picture chosen before the whole-object copy overwrote picture_ with the
    // other's.
    picture_ = picture;
}

void clsText::rescaleObject(double widthRatio, double heightRatio, clsPageSettings &pageSettings)
{
    // Only the position is scaled; the size comes from the new rendering. For example, x 101 with
    // a ratio of 0.5 gives 50.5, which rounds to 50.
    box_.setX(vlm::roundHalfEven(box_.getX() * widthRatio));
    box_.setY(vlm::roundHalfEven(box_.getY() * heightRatio));
    recreatePicture(pageSettings, false, 0, nullptr);
}

vlm::KeptPictures clsText::keptPictures() const
{
    // Two pictures of the box, counted with one extra pixel each. For example, a 100 by 20 box
    // gives 2 × 2001 = 4002 pixels, and no stored picture.
    return {{}, boxSize(), 2 * (vlm::pixelsOf(boxSize()) + 1)};
}

bool clsText::showPropertyEditor(clsDocument &documentData)
{
    // When the dialog is cancelled, nothing is rendered again.
    if (!vlm::PropertyEditors::show(ObjectType::Text, *this, &documentData))
        return false;
    recreatePicture(documentData.getPageSettings(), false, 0, nullptr);
    return true;
}

void clsText::readObject(QByteArrayView buffer)
{
    const vlm::TaggedReader reader(buffer);
    readCoordinateValue(reader.bytes("COORDI"));
    rtf_ = withoutBlanks(reader.bytes("RTFext"));
    // A failure while reading the plain text is skipped, so the angle is still read. When the pool
    // has no free box, text_ keeps its old value.
    vlm::skippingFailures([&] {
        vlm::RichTextBoxLease richText = modRichTextBox::allocateRichTextBox(modRichTextBox::UseKeyColor);
        if (richText) {
            richText->setTextRTF(rtf_);
            text_ = richText->text();
            // The leased box goes back to the pool once its text has been read.
            modRichTextBox::freeRichTextBox(richText);
        }
    });
    reader.read("RTFAngle", angle_);
}

QByteArray clsText::writeObject() const
{
    return vlm::skippingFailures([&] {
        vlm::TaggedWriter record;
        record.raw(writeCoordinates());
        record.add("RTFext", QByteArrayView(escapeRecordTags(rtf_)));
        // The angle is written as decimal text.
        record.add("RTFAngle", QByteArrayView(QByteArray::number(angle_)));
        return record.result();
    });
}

void clsText::draw(vlm::PictureBox &picBox)
{
    vlm::reportingFailures(QStringLiteral("draw"), vlm::AnyFailureAsMemory,
                           [&] { vlm::drawKeyedPicture(picBox, picture_, box_); });
}

void clsText::getThumbnailPicture(vlm::PictureBox &srcPic, int32_t, int32_t)
{
    // Without a cached picture the thumbnail stays blank; the width and height arguments are not
    // used.
    if (picture_.isNull())
        return;
    srcPic.setCurrentPosition(0, 0);
    // The plain text is split on CR LF, and each line is printed one text height below the one
    // before it, so the third line (i = 2) starts at y = 2 × textHeight.
    const QStringList lines = text_.split(QStringLiteral("\r\n"));
    for (qsizetype i = 0; i < lines.size(); ++i) {
        srcPic.setCurrentPosition(0, double(i) * srcPic.textHeight());
        srcPic.print(lines[i]);
    }
}

void clsText::initializeObject()
{
    editable_ = true;
    box_.initializeObject();
    angle_ = 0;
    rtf_.clear();
    text_.clear();
}

void clsText::refreshText(clsPageSettings &pageSettings)
{
    const QImage picture = renderText(pageSettings);
    if (!picture.isNull())
        setObjectPicture(picture);
}

void clsText::recreatePicture(clsPageSettings &classPageSettings, bool, int32_t, vlm::Recordset *)
{
    // The size is zeroed so that the rendering can set it from the new picture; if no picture
    // comes back, the size stays 0.
    box_.setWidth(0);
    box_.setHeight(0);
    refreshText(classPageSettings);
}

void clsText::showParagraphs(const vlm::RichParagraphs &paragraphs, const clsPageSettings &pageSettings)
{
    // The size is zeroed here for the same reason as in recreatePicture.
    box_.setWidth(0);
    box_.setHeight(0);
    const QImage picture = renderParagraphs(paragraphs, pageSettings);
    if (!picture.isNull())
        setObjectPicture(picture);
}

void clsText::setObjectPicture(const QImage &picture)
{
    // A null picture never replaces one that is already cached.
    if (!picture.isNull())
        picture_ = picture;
}
