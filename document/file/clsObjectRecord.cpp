// The envelope record of a drawing object and the type names of the older
// record layout.

#include "document/objects/clsObject.h"

#include "common/failures.h"
#include "platform/error.h"
#include "common/modStringHandler.h"
#include "common/numbertext.h"
#include "common/taggedrecord.h"
#include "document/objects/objecttype.h"
#include "platform/rounding.h"

#include <optional>

namespace {

using modStringHandler::BinaryCompare;

int32_t numericValue(const QByteArray &text)
{
    return vlm::roundHalfEven(vlm::leadingNumber(QString::fromLatin1(text)));
}

// A single-tag value without the line break that ends it in a record.
QByteArray singleTagValue(QByteArrayView record, QByteArrayView tag)
{
    return modStringHandler::getTextAfterTag(record, tag).trimmed();
}

bool equalsIgnoringCase(const QByteArray &text, const char *word)
{
    return text.compare(word, Qt::CaseInsensitive) == 0;
}

// The type code that an older record's type name gives; nothing when the
// record names no type. Each lookup that fails counts as not found.
std::optional<int32_t> olderTypeCode(QByteArrayView record)
{
    const QByteArray name =
        vlm::skippingFailures(vlm::ErrorsOnly, [&] { return singleTagValue(record, "<#OBJTYPE#>"); });
    if (name.isEmpty())
        return std::nullopt;
    const vlm::TaggedReader fields(record);
    if (equalsIgnoringCase(name, "line"))
        return ObjectType::Line;
    if (equalsIgnoringCase(name, "shape")) {
        switch (numericValue(fields.bytes("Sstyle"))) {
        case 0: return ObjectType::Rectangle;
        case 2: return ObjectType::Ellipse;
        default: return ObjectType::Line;
        }
    }
    if (equalsIgnoringCase(name, "image")) {
        const QByteArray flag =
            vlm::skippingFailures(vlm::ErrorsOnly, [&] { return singleTagValue(record, "<#FLAGBARCODE#>"); });
        return equalsIgnoringCase(flag, "true") ? ObjectType::Barcode : ObjectType::Image;
    }
    if (equalsIgnoringCase(name, "text")) {
        if (equalsIgnoringCase(fields.bytes("DBF"), "true"))
            return ObjectType::DatabaseField;
        if (equalsIgnoringCase(fields.bytes("FLAT"), "true"))
            return ObjectType::AutoNumber;
        return ObjectType::Text;
    }
    if (equalsIgnoringCase(name, "grad"))
        return ObjectType::Gradient;
    return ObjectType::Line;
}

} // namespace

QByteArray clsObject::writeObject() const
{
    return vlm::skippingFailures([&] {
        vlm::TaggedWriter record;
        record.add("OBTYP", type_);
        if (object_)
            record.raw(object_->writeObject());
        return record.result();
    });
}

void clsObject::readObject(QByteArrayView record)
{
    // From the second character, exact case: the record handed in starts
    // with a line break.
    const QByteArray type = vlm::skippingFailures(vlm::ErrorsOnly, [&] {
        return modStringHandler::getTextBetween(record, "<#OBTYP#>", "<##OBTYP##>", 1, BinaryCompare);
    });
    vlm::skippingFailures([&] {
        if (!type.isEmpty()) {
            setObjectType(numericValue(type));
        } else if (const std::optional<int32_t> older = olderTypeCode(record)) {
            setObjectType(*older);
        }
    });
    vlm::skippingFailures([&] {
        if (object_)
            object_->readObject(record);
    });
}
