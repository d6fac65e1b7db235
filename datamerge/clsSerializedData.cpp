/*
 * Holds the settings of a numbering sequence, stores them as a tagged text record, and turns a
 * sequence number into its printed text. The constructor starts from the defaults of
 * initializeObject. readObject overwrites each field from the record, with readLeading guarding
 * the numeric ones. writeObject emits the same tags between the "<#AT#>" and "<##AT##>" lines.
 * generateAutoNumber only reads the settings.
 */
#include "datamerge/clsSerializedData.h"

#include "platform/error.h"
#include "common/taggedrecord.h"

#include <cmath>
#include <limits>

namespace {

// A whole number read by its leading number, rounded half to even; a missing
// field reads 0 and a number outside the 32-bit range keeps the value.
void readLeading(const vlm::TaggedReader &reader, QByteArrayView tag, int32_t &value)
{
    // nearbyint uses the current rounding mode, which is to nearest with ties to even by default,
    // so 2.5 becomes 2 and 3.5 becomes 4.
    const double r = std::nearbyint(reader.leading(tag));
    // The range is checked on the double, so the cast below only ever sees a value that fits.
    if (r < std::numeric_limits<int32_t>::min() || r > std::numeric_limits<int32_t>::max())
        return;
    value = static_cast<int32_t>(r);
}

} // namespace

clsSerializedData::clsSerializedData()
{
    initializeObject();
}

void clsSerializedData::initializeObject()
{
    fixedLength_ = 0;
    increment_ = 1;
    min_ = 1;
    perCopy_ = true;
    prefix_.clear();
    suffix_.clear();
    prependOption_ = PrependOption::Zeros;
}

void clsSerializedData::readObject(QByteArrayView buffer)
{
    const vlm::TaggedReader reader(buffer);
    readLeading(reader, "ATFL", fixedLength_);
    readLeading(reader, "ATIN", increment_);
    readLeading(reader, "ATMN", min_);
    // Any other text, or a missing tag, turns per copy off.
    perCopy_ = reader.bytes("ATCP").toLower() == "true";
    prefix_ = reader.text("ATPF");
    // The padding option is read as a plain number. Any value but Spaces or Dropped later pads
    // with zeros.
    readLeading(reader, "ATPO", prependOption_);
    suffix_ = reader.text("ATSF");
}

QByteArray clsSerializedData::writeObject() const
{
    vlm::TaggedWriter writer;
    writer.raw("<#AT#>\r\n")
        .add("ATFL", fixedLength_)
        .add("ATIN", increment_)
        .add("ATMN", min_)
        .add("ATCP", perCopy_)
        .add("ATPF", prefix_)
        .add("ATPO", prependOption_)
        .add("ATSF", suffix_)
        .raw("<##AT##>\r\n");
    return writer.result();
}

QString clsSerializedData::generateAutoNumber(int32_t sequenceNumber) const
{
    // Summed in 64 bits so the product cannot wrap before the range check. Start 1, increment 2
    // and sequence number 4 give 9.
    const int64_t value = int64_t(min_) + int64_t(sequenceNumber) * int64_t(increment_);
    if (value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<int32_t>::max()
        || fixedLength_ > 32767)
        throw vlm::Error(vlm::ErrorNumber::Overflow);

    const QString plain = QString::number(value);
    const bool negative = value < 0;
    // The sign is set aside before counting, so padding goes between the sign and the digits. -42
    // with fixed length 5 and zeros gives "-00042"; with spaces it gives "-   42".
    const qsizetype digits = plain.size() - (negative ? 1 : 0);
    // A fixed length at or below the digit count adds no padding.
    const qsizetype padCount = std::max<qsizetype>(0, fixedLength_ - digits);

    QString number;
    if (negative)
        number += QLatin1Char('-');
    if (prependOption_ == PrependOption::Spaces)
        number += QString(padCount, QLatin1Char(' '));
    else if (prependOption_ != PrependOption::Dropped)
        number += QString(padCount, QLatin1Char('0'));
    number += plain.mid(negative ? 1 : 0);
    return prefix_ + number + suffix_;
}
