/*
 * Implements a database-field object: a read-only text object inner_ whose text holds a "<field>"
 * token, together with the field name. For a merge, recreatePicture reads the design (cached in
 * design_ until the text or the field name changes), looks up the record's value for the token's
 * column and draws it either through a merge design or by replacing merge tokens in the RTF, then
 * restores the text. unlinkField turns the object into an editable text object.
 */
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
    setTextProperties(field.inner_);
}

void clsDBField::readObject(QByteArrayView buffer)
{
    inner_.readObject(buffer);
    // The field name is read from the DBF tag of the same buffer the text read.
    fieldName_ = vlm::TaggedReader(buffer).text(FieldNameTag);
}

QByteArray clsDBField::writeObject() const
{
    return vlm::skippingFailures([&]() -> QByteArray {
        const QByteArray text = inner_.writeObject();
        if (text.isEmpty())
            return {};
        vlm::TaggedWriter record;
        // The text record first, then the field name under its tag.
        record.raw(text).add(FieldNameTag, fieldName_);
        return record.result();
    });
}

void clsDBField::getThumbnailPicture(vlm::PictureBox &srcPic, int32_t, int32_t)
{
    vlm::reportingFailures(QStringLiteral("getThumbnailPicture"), vlm::ErrorsAndMemory, [&] {
        const QString fontName = srcPic.font().family();
        const double fontSize = srcPic.font().pointSizeF();
        srcPic.setFontName(QStringLiteral("Small Fonts"));
        srcPic.setFontSize(7);
        srcPic.setCurrentPosition(0, 0);
        srcPic.print(QLatin1Char('<') + fieldName_ + QLatin1Char('>'));
        srcPic.setFontName(fontName);
        srcPic.setFontSize(fontSize);
    });
}

void clsDBField::recreatePicture(clsPageSettings &pageSettings, bool replaceToken, int32_t,
                                 vlm::Recordset *records)
{
    // Without a recordset, or when tokens are not to be replaced, the design is drawn as it
    // stands, token included.
    if (!replaceToken || !records) {
        inner_.recreatePicture(pageSettings, false, 0, nullptr);
        return;
    }
    // The text is put back after drawing so the design keeps its token for the next record.
    const QByteArray keptRichText = inner_.getTextRTF();
    const QString keptText = inner_.getTextStr();
    const auto onFailure = [&](const vlm::Error &error) {
        showNothing();
        modError::reportError(QStringLiteral("recreatePicture"), error);
    };
    vlm::handlingFailures(
        vlm::AnyFailureAsMemory,
        [&] {
            if (const Design *design = readDesign()) {
                const QString value = modDatabaseDriver::getMergeFieldValue(records, design->column);
                // A value no card can show is not laid out at all.
                const QString shown = value.size() > MostValueCharacters ? clsText::TooBigMessage : value;
                if (design->merge) {
                    inner_.showParagraphs(design->merge->filledWith(shown), pageSettings);
                } else {
                    inner_.setTextRTF(vlm::replaceRtfMergeTokens(design->rtf, shown, design->column));
                    inner_.recreatePicture(pageSettings, false, 0, nullptr);
                }
            } else {
                // No design could be read (no rich text box was leased), so the object takes a
                // size of zero.
                showNothing();
            }
        },
        onFailure);
    inner_.setTextRTF(keptRichText);
    inner_.setTextStr(keptText);
}

void clsDBField::setTextProperties(const clsText &textProperties)
{
    inner_.assignObject(textProperties);
    // Every assignment ends read-only, whatever the source text allowed.
    inner_.setEditable(false);
}

void clsDBField::initializeObject()
{
    inner_.initializeObject();
    inner_.setEditable(false);
}

// The copy becomes editable and stands in for this object as a plain Text object.
std::optional<vlm::FieldLinkedObject::Replacement> clsDBField::unlinkField()
{
    auto text = std::make_shared<clsText>();
    text->assignObject(inner_);
    text->setEditable(true);
    return Replacement{ObjectType::Text, text};
}

// The cache key is the rich text and the field name; the cache is cleared before rebuilding, so a
// failed lease leaves no design behind.
const clsDBField::Design *clsDBField::readDesign() const
{
    const QByteArray source = inner_.getTextRTF();
    if (design_ && design_->source == source && design_->fieldName == fieldName_)
        return &*design_;
    design_.reset();
    vlm::RichTextBoxLease box = modRichTextBox::allocateRichTextBox(modRichTextBox::UseKeyColor);
    if (!box)
        return nullptr;
    box->setTextRTF(source);
    // rtf is the source when it already is RTF, else the box's conversion of it; shown is the
    // plain text the box holds.
    Design design{source, fieldName_, vlm::isRtf(source) ? source : box->textRTF(), box->text(), {}, {}};
    design.column = tokenColumn(design.shown, fieldName_);
    design.merge = vlm::MergeDesign::read(*box, design.rtf, design.shown, design.column);
    design_ = std::move(design);
    return &*design_;
}

// "Dear <First Name>," with the field name "First Name" gives "First Name"; with the field name
// "Town", "<City> x" gives "City". Without a "<", or without a ">" after it, the answer is empty.
QString clsDBField::tokenColumn(const QString &shown, const QString &fieldName)
{
    const qsizetype open = shown.indexOf(QLatin1Char('<'));
    if (open < 0)
        return {};
    // Line breaks compare as one, however each text writes them.
    const auto lines = [](QString text) {
        return text.replace(QLatin1String("\r\n"), QLatin1String("\n"))
            .replace(QLatin1Char('\r'), QLatin1Char('\n'))
            .replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    };
    // Checked first so a field name that itself holds a ">" or a line break still matches as a
    // whole.
    if (!fieldName.isEmpty() && lines(shown.mid(open + 1)).startsWith(lines(fieldName) + QLatin1Char('>')))
        return fieldName;
    const qsizetype close = shown.indexOf(QLatin1Char('>'), open + 1);
    return close < 0 ? QString() : shown.mid(open + 1, close - open - 1);
}

void clsDBField::showNothing()
{
    // A size of zero, so the object shows nothing for this record.
    inner_.setWidth(0);
    inner_.setHeight(0);
}
