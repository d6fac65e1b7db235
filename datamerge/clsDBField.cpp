#include "datamerge/clsDBField.h"

#include "common/failures.h"
#include "platform/error.h"
#include "common/modError.h"
#include "common/taggedrecord.h"
#include "datamerge/recordvalues.h"
#include "document/drawing/modRichTextBox.h"
#include "document/objects/objecttype.h"
#include "platform/picturebox.h"
#include "platform/richedit_rtf.h"

#include <typeinfo>

namespace {

const QByteArray FieldNameTag = QByteArrayLiteral("DBF");

} // namespace

bool clsDBField::loadSelectors(vlm::SelectorHost &imgSelector, vlm::Color selector_outer_color,
                               vlm::Color selector_inner_color, bool show_resizing_cursors)
{
    return text_.loadSelectors(imgSelector, selector_outer_color, selector_inner_color, show_resizing_cursors);
}

bool clsDBField::showSelectors(bool is_visible, int32_t scale_method, int32_t scale_ratio)
{
    return text_.showSelectors(is_visible, scale_method, scale_ratio);
}

bool clsDBField::unloadSelectors()
{
    return text_.unloadSelectors();
}

QString clsDBField::getObjectIdentifier() const
{
    return QStringLiteral("database field");
}

void clsDBField::assignObject(const vlm::DrawingObject &other)
{
    if (typeid(other) != typeid(*this))
        throw vlm::Error(vlm::ErrorNumber::TypeMismatch);
    const auto &field = static_cast<const clsDBField &>(other);
    fieldName_ = field.fieldName_;
    setTextProperties(field.text_);
}

std::shared_ptr<clsBoundingBox> clsDBField::getBoundingBox() const
{
    return text_.getBoundingBox();
}

std::shared_ptr<clsBoundingBox> clsDBField::getUpdateArea() const
{
    return text_.getBoundingBox();
}

bool clsDBField::isPointOnObject(int32_t x, int32_t y) const
{
    return text_.isPointOnObject(x, y);
}

std::shared_ptr<clsControlPoints> clsDBField::getControlPoints() const
{
    return text_.getControlPoints();
}

void clsDBField::moveObject(int32_t x_offset, int32_t y_offset)
{
    text_.moveObject(x_offset, y_offset);
}

void clsDBField::modifyObject(int32_t xmin_offset, int32_t ymin_offset, int32_t xmax_offset, int32_t ymax_offset)
{
    text_.modifyObject(xmin_offset, ymin_offset, xmax_offset, ymax_offset);
}

void clsDBField::reshapeObject(int32_t new_x, int32_t new_y, int32_t new_width, int32_t new_height)
{
    text_.reshapeObject(new_x, new_y, new_width, new_height);
}

bool clsDBField::isResizable() const
{
    return text_.isResizable();
}

void clsDBField::resizeObject(int32_t new_width, int32_t new_height)
{
    text_.resizeObject(new_width, new_height);
}

void clsDBField::rescaleObject(double width_ratio, double height_ratio, clsPageSettings &page_settings)
{
    text_.rescaleObject(width_ratio, height_ratio, page_settings);
}

void clsDBField::showGhostImage(vlm::GhostOverlay &picBox, int32_t xmin_offset, int32_t ymin_offset,
                                int32_t xmax_offset, int32_t ymax_offset, int32_t scale_method, int32_t scale_ratio)
{
    text_.showGhostImage(picBox, xmin_offset, ymin_offset, xmax_offset, ymax_offset, scale_method, scale_ratio);
}

void clsDBField::readObject(QByteArrayView buffer)
{
    text_.readObject(buffer);
    fieldName_ = vlm::TaggedReader(buffer).text(FieldNameTag);
}

QByteArray clsDBField::writeObject() const
{
    return vlm::skippingFailures([&]() -> QByteArray {
        const QByteArray text = text_.writeObject();
        if (text.isEmpty())
            return {};
        vlm::TaggedWriter record;
        record.raw(text).add(FieldNameTag, fieldName_);
        return record.result();
    });
}

bool clsDBField::showPropertyEditor(clsDocument &document_data)
{
    return text_.showPropertyEditor(document_data);
}

void clsDBField::draw(vlm::PictureBox &picBox)
{
    text_.draw(picBox);
}

void clsDBField::getThumbnailPicture(vlm::PictureBox &src_pic, int32_t, int32_t)
{
    vlm::reportingFailures(QStringLiteral("getThumbnailPicture"), vlm::ErrorsAndMemory, [&] {
        const QString fontName = src_pic.font().family();
        const double fontSize = src_pic.font().pointSizeF();
        src_pic.setFontName(QStringLiteral("Small Fonts"));
        src_pic.setFontSize(7);
        src_pic.setCurrentPosition(0, 0);
        src_pic.print(QLatin1Char('<') + fieldName_ + QLatin1Char('>'));
        src_pic.setFontName(fontName);
        src_pic.setFontSize(fontSize);
    });
}

void clsDBField::recreatePicture(clsPageSettings &page_settings, bool replace_token, int32_t,
                                 vlm::Recordset *records)
{
    if (!replace_token || !records) {
        text_.recreatePicture(page_settings, false, 0, nullptr);
        return;
    }
    const QByteArray keptRichText = text_.getTextRTF();
    const QString keptText = text_.getTextStr();
    const auto onFailure = [&](const vlm::Error &error) {
        showNothing();
        modError::reportError(QStringLiteral("recreatePicture"), error);
    };
    vlm::handlingFailures(vlm::AnyFailureAsMemory, [&] {
        if (const Design *design = readDesign()) {
            const QString value = modDatabaseDriver::getMergeFieldValue(records, tokenColumn(design->shown));
            text_.setTextRTF(vlm::replaceRtfMergeTokens(design->rtf, value));
            text_.recreatePicture(page_settings, false, 0, nullptr);
        } else {
            showNothing();
        }
    }, onFailure);
    text_.setTextRTF(keptRichText);
    text_.setTextStr(keptText);
}

void clsDBField::setTextProperties(const clsText &text_properties)
{
    text_.assignObject(text_properties);
    text_.setEditable(false);
}

void clsDBField::initializeObject()
{
    text_.initializeObject();
    text_.setEditable(false);
}

std::optional<vlm::FieldLinkedObject::Replacement> clsDBField::unlinkField()
{
    auto text = std::make_shared<clsText>();
    text->assignObject(text_);
    text->setEditable(true);
    return Replacement{ObjectType::Text, text};
}

const clsDBField::Design *clsDBField::readDesign() const
{
    const QByteArray source = text_.getTextRTF();
    if (design_ && design_->source == source)
        return &*design_;
    vlm::RichTextBoxLease box = modRichTextBox::allocateRichTextBox(modRichTextBox::UseKeyColor);
    if (!box)
        return nullptr;
    box->setTextRTF(source);
    design_ = Design{source, vlm::isRtf(source) ? source : box->textRTF(), box->text()};
    return &*design_;
}

QString clsDBField::tokenColumn(const QString &shown)
{
    const qsizetype open = shown.indexOf(QLatin1Char('<'));
    const qsizetype close = open < 0 ? -1 : shown.indexOf(QLatin1Char('>'), open + 1);
    return close < 0 ? QString() : shown.mid(open + 1, close - open - 1);
}

void clsDBField::showNothing()
{
    text_.setWidth(0);
    text_.setHeight(0);
}
