/*
 * Keeps one text object of the design: its box, its rich text, the plain text taken from that rich
 * text, an angle and a rendered picture. readObject and writeObject move the box, rich text and
 * angle through a tagged record. recreatePicture zeroes the box's size and renders the text again
 * through renderText; setObjectPicture keeps the old picture when that rendering comes back null.
 * draw stretches the picture to the box and blends it onto the picture box, with the transparent
 * key colour left out.
 */
#include "document/clsText.h"

#include "common/error.h"
#include "common/modColor.h"
#include "common/modError.h"
#include "common/modPictureBox.h"
#include "common/taggedrecord.h"
#include "document/clsControlPoints.h"
#include "document/coordinatefield.h"
#include "document/ghostoverlay.h"
#include "document/modRichTextBox.h"
#include "document/objecttype.h"
#include "document/pagesettingslookup.h"
#include "document/propertyeditors.h"
#include "platform/picturebox.h"
#include "platform/richedit_rtf.h"
#include "platform/rounding.h"
#include "platform/vlmimg.h"

#include <algorithm>
#include <typeinfo>

namespace {

// The rich text as the record stores it: every "<#" with its "<" as an RTF
// character escape, which reads back as the same character.
QByteArray escapeRecordTags(const QByteArray &rtf)
{
    // Only rich text containing "<#" is changed. Inside the record "<#" would open a tag, so
    // "{\rtf1 <#A#>}" is stored as "{\rtf1 \'3c#A#>}".
    if (!vlm::isRtf(rtf) || !rtf.contains("<#"))
        return rtf;
    QByteArray escaped = rtf;
    escaped.replace("<#", "\\'3c#");
    return escaped;
}

// The value without the blanks before and after it; line breaks stay.
QByteArray withoutBlanks(const QByteArray &value)
{
    // Only spaces are cut, so "  ab \r\n " gives "ab \r\n": the trailing line break stops the cut.
    qsizetype begin = 0, end = value.size();
    while (begin < end && value[begin] == ' ')
        ++begin;
    while (end > begin && value[end - 1] == ' ')
        --end;
    return value.mid(begin, end - begin);
}

} // namespace

bool clsText::loadSelectors(vlm::SelectorHost &imgSelector, vlm::Color selector_outer_color,
                            vlm::Color selector_inner_color, bool show_resizing_cursors)
{
    return selectors_.load(imgSelector, selector_outer_color, selector_inner_color, show_resizing_cursors);
}

bool clsText::showSelectors(bool is_visible, int32_t scale_method, int32_t scale_ratio)
{
    // The anchors are taken from the box on every call, so they follow any move or resize made
    // since the last call.
    return selectors_.show(is_visible, vlm::SelectorSet::boxAnchors(box_), scale_method, scale_ratio);
}

bool clsText::unloadSelectors()
{
    return selectors_.unload();
}

void clsText::assignObject(const vlm::DrawingObject &other)
{
    // The check compares exact dynamic types, so a class derived from clsText is refused as well.
    if (typeid(other) != typeid(*this))
        throw vlm::Error(vlm::ErrorNumber::TypeMismatch);
    const auto &text = static_cast<const clsText &>(other);
    box_.setBounds(text.getLeft(), text.getTop(), text.getWidth(), text.getHeight());
    rtf_ = text.rtf_;
    text_ = text.text_;
    angle_ = text.angle_;
    // Goes through setObjectPicture, so a null picture on the other object leaves this object's
    // picture as it was. The selectors are not copied.
    setObjectPicture(text.picture_);
    editable_ = text.editable_;
}

std::shared_ptr<clsBoundingBox> clsText::getBoundingBox() const
{
    // Each call returns a new copy, so changing it leaves the object's box untouched.
    return std::make_shared<clsBoundingBox>(box_);
}

std::shared_ptr<clsBoundingBox> clsText::getUpdateArea() const
{
    return std::make_shared<clsBoundingBox>(box_);
}

void clsText::moveObject(int32_t x_offset, int32_t y_offset)
{
    box_.setX(box_.getX() + x_offset);
    box_.setY(box_.getY() + y_offset);
}

void clsText::modifyObject(int32_t xmin_offset, int32_t ymin_offset, int32_t xmax_offset, int32_t ymax_offset)
{
    // Each offset moves its own edge, and min/max keep the box upright. Example: x from 10 to 50
    // with xmin_offset 60 gives a = 70 and b = 50, so the box runs from 50 to 70.
    const int32_t a = box_.getXMin() + xmin_offset, b = box_.getXMax() + xmax_offset;
    const int32_t c = box_.getYMin() + ymin_offset, d = box_.getYMax() + ymax_offset;
    box_.setCornerPoints(std::min(a, b), std::min(c, d), std::max(a, b), std::max(c, d));
}

void clsText::reshapeObject(int32_t new_x, int32_t new_y, int32_t new_width, int32_t new_height)
{
    box_.setBounds(new_x, new_y, new_width, new_height);
}

void clsText::resizeObject(int32_t new_width, int32_t new_height)
{
    box_.setWidth(new_width);
    box_.setHeight(new_height);
}

void clsText::rescaleObject(double width_ratio, double height_ratio, clsPageSettings &page_settings)
{
    // Only the position is scaled, with halves going to even: x = 101 at ratio 0.5 gives 50.5,
    // which becomes 50. The size is left to recreatePicture.
    box_.setX(vlm::roundHalfEven(box_.getX() * width_ratio));
    box_.setY(vlm::roundHalfEven(box_.getY() * height_ratio));
    recreatePicture(page_settings, false, 0, nullptr);
}

void clsText::showGhostImage(vlm::GhostOverlay &picBox, int32_t xmin_offset, int32_t ymin_offset,
                             int32_t xmax_offset, int32_t ymax_offset, int32_t scale_method, int32_t scale_ratio)
{
    try {
        vlm::drawBoxGhost(picBox, vlm::GhostOverlay::Shape::Rectangle, box_, xmin_offset, ymin_offset, xmax_offset,
                          ymax_offset, scale_method, scale_ratio);
    } catch (const vlm::Error &e) {
        // Drawing errors are reported here and never reach the caller.
        modError::reportError(QStringLiteral("showGhostImage"), e);
    }
}

bool clsText::showPropertyEditor(clsDocument &document_data)
{
    if (!vlm::PropertyEditors::show(ObjectType::Text, *this, &document_data))
        return false;
    // The text is rendered again only when page settings are found for the document.
    if (clsPageSettings *page_settings = vlm::PageSettingsLookup::of(document_data))
        recreatePicture(*page_settings, false, 0, nullptr);
    return true;
}

void clsText::readObject(QByteArrayView buffer)
{
    const vlm::TaggedReader reader(buffer);
    // Each field has its own try, so a failure keeps that field's value and the fields after it
    // are still read.
    try {
        // The current box serves as the default, in the record's order: height, width, x, y.
        std::array<int32_t, 4> sizes{box_.getHeight(), box_.getWidth(), box_.getX(), box_.getY()};
        vlm::readCoordinates(buffer, sizes);
        box_.setBounds(sizes[2], sizes[3], sizes[1], sizes[0]);
    } catch (const std::exception &) {
    }
    try {
        rtf_ = withoutBlanks(reader.bytes("RTFext"));
    } catch (const std::exception &) {
    }
    try {
        // The plain text comes from loading the rich text into a leased rich text box. If no box
        // is given, text_ keeps its old value.
        vlm::RichTextBoxLease richText = modRichTextBox::allocateRichTextBox(modRichTextBox::UseKeyColor);
        if (richText) {
            richText->setTextRTF(rtf_);
            text_ = richText->text();
            modRichTextBox::freeRichTextBox(richText);
        }
    } catch (const std::exception &) {
    }
    try {
        reader.read("RTFAngle", angle_);
    } catch (const std::exception &) {
    }
}

QByteArray clsText::writeObject() const
{
    try {
        vlm::TaggedWriter record;
        // Uses the same height, width, x, y order that readObject expects.
        record.raw(vlm::writeCoordinates({box_.getHeight(), box_.getWidth(), box_.getX(), box_.getY()}));
        record.add("RTFext", QByteArrayView(escapeRecordTags(rtf_)));
        record.add("RTFAngle", QByteArrayView(QByteArray::number(angle_)));
        return record.result();
    } catch (const std::exception &) {
        // Any exception gives an empty record instead of a partial one.
        return {};
    }
}

void clsText::draw(vlm::PictureBox &picBox)
{
    const int32_t width = box_.getWidth(), height = box_.getHeight();
    // An empty box or a missing picture draws nothing.
    if (width <= 0 || height <= 0 || picture_.isNull())
        return;
    try {
        vlm::PictureBoxLease stretched =
            modPictureBox::allocateScratchPictureBox(width, height, modPictureBox::UseKeyColor);
        if (!stretched)
            return;
        stretched->paintPicture(picture_, 0, 0, width, height, 0, 0, picture_.width(), picture_.height(),
                                vlm::RasterOp::SrcCopy);
        // A box that starts left of or above the picture box is clipped there. Example: x = -20
        // with width 100 copies from source x 20 to destination 0, 80 dots wide.
        const int32_t sourceX = std::max(0, -box_.getX());
        const int32_t sourceY = std::max(0, -box_.getY());
        const int32_t copyWidth = stretched->width() - sourceX;
        const int32_t copyHeight = stretched->height() - sourceY;
        if (copyWidth > 0 && copyHeight > 0)
            vlm::vlmimg::blendBlt(picBox, std::max(0, box_.getX()), std::max(0, box_.getY()), *stretched, sourceX,
                                  sourceY, copyWidth, copyHeight, modColor::transparentKeyColor(), 255);
        modPictureBox::freeScratchPictureBox(stretched);
    } catch (const vlm::Error &e) {
        modError::reportError(QStringLiteral("draw"), e);
    } catch (const std::exception &) {
        // Any other standard exception, such as a failed allocation, is reported as out of memory.
        modError::reportError(QStringLiteral("draw"), vlm::ErrorNumber::OutOfMemory);
    }
}

void clsText::getThumbnailPicture(vlm::PictureBox &src_pic, int32_t, int32_t)
{
    // Prints the plain text, one line per text height, rather than the picture. This only happens
    // when a picture exists, and the size arguments are ignored.
    if (picture_.isNull())
        return;
    src_pic.setCurrentPosition(0, 0);
    const QStringList lines = text_.split(QStringLiteral("\r\n"));
    for (qsizetype i = 0; i < lines.size(); ++i) {
        src_pic.setCurrentPosition(0, double(i) * src_pic.textHeight());
        src_pic.print(lines[i]);
    }
}

bool clsText::isPointOnObject(int32_t x, int32_t y) const
{
    return box_.isPointInsideBoundingBox(x, y);
}

std::shared_ptr<clsControlPoints> clsText::getControlPoints() const
{
    return box_.getControlPoints();
}

void clsText::initializeObject()
{
    // The picture and the selectors are left as they are.
    editable_ = true;
    box_.initializeObject();
    angle_ = 0;
    rtf_.clear();
    text_.clear();
}

void clsText::refreshText(clsPageSettings &page_settings)
{
    const QImage picture = renderText(page_settings);
    // A null rendering keeps the previous picture.
    if (!picture.isNull())
        setObjectPicture(picture);
}

void clsText::recreatePicture(clsPageSettings &class_page_settings, bool, int32_t, vlm::Recordset *)
{
    // Zeroing the size comes before rendering. The other arguments are not used.
    box_.setWidth(0);
    box_.setHeight(0);
    refreshText(class_page_settings);
}

void clsText::setObjectPicture(const QImage &picture)
{
    if (!picture.isNull())
        picture_ = picture;
}
