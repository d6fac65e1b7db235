/*
 * Reads and writes records of fields between "<#NAME#>" and "<##NAME##>" tags. TaggedWriter
 * appends each field with a CR LF after it, turning numbers and Booleans into numbertext's text
 * and user text into code-page bytes with one guard byte more after each tag-like "<".
 * TaggedReader finds a field by its tags, ignoring case by default, and converts its text
 * strictly. storedText and textFromStored undo each other.
 */
#include "common/taggedrecord.h"

#include "common/failures.h"
#include "platform/error.h"
#include "common/modStringHandler.h"
#include "common/numbertext.h"
#include "platform/cp1252.h"

namespace vlm {
namespace {

constexpr char TagGuard = '\x01';

// The bytes with one guard more (adding) or one fewer between each "<" and
// the "#" that follows it after guards; a "<#" without guards is left as
// it stands when taking them away.
QByteArray shiftTagGuards(QByteArrayView bytes, bool adding)
{
    // Without any "<" nothing can shift, so the bytes are copied whole.
    if (!bytes.contains('<'))
        return bytes.toByteArray();
    QByteArray out;
    out.reserve(bytes.size());
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        out += bytes[i];
        if (bytes[i] != '<')
            continue;
        qsizetype end = i + 1;
        while (end < bytes.size() && bytes[end] == TagGuard)
            ++end;
        const qsizetype guards = end - i - 1;
        // Example: adding turns "<#" into "<", one 0x01 byte, "#", and a "<" followed by two
        // guards and "#" gets three guards. Removing reverses this. Any "<" not followed by guards
        // and a "#" is copied unchanged.
        if (end == bytes.size() || bytes[end] != '#' || (!adding && guards == 0))
            continue;
        out.append(adding ? guards + 1 : guards - 1, TagGuard);
        // Skips the original guards, since the shifted count is already written; the loop's
        // increment lands on the "#", which is copied as an ordinary byte.
        i = end - 1; // the "#" comes next
    }
    return out;
}

} // namespace

QByteArray storedText(QStringView text)
{
    return shiftTagGuards(toStoredCp1252(text), true);
}

QString textFromStored(QByteArrayView bytes)
{
    return fromStoredCp1252(shiftTagGuards(bytes, false));
}

QByteArray beginTag(QByteArrayView name)
{
    return QByteArray("<#") + name.toByteArray() + "#>";
}

QByteArray endTag(QByteArrayView name)
{
    return QByteArray("<##") + name.toByteArray() + "##>";
}

TaggedReader::TaggedReader(QByteArrayView record, bool ignoreCase)
    : record_(record)
    , mode_(ignoreCase ? modStringHandler::TextCompare : modStringHandler::BinaryCompare)
{
}

QByteArray TaggedReader::bytes(QByteArrayView name) const
{
    return skippingFailures(ErrorsOnly, [&] {
        return modStringHandler::getTextBetween(record_, beginTag(name), endTag(name), 0, mode_);
    });
}

QString TaggedReader::text(QByteArrayView name) const
{
    return textFromStored(bytes(name));
}

bool TaggedReader::has(QByteArrayView name) const
{
    const QByteArray open = beginTag(name);
    const qsizetype a = mode_ ? modStringHandler::indexOfIgnoringCase(record_, open) : record_.indexOf(open);
    const qsizetype b =
        mode_ ? modStringHandler::indexOfIgnoringCase(record_, endTag(name)) : record_.indexOf(endTag(name));
    // Both searches find first occurrences. The end tag must start no earlier than the begin tag's
    // end, so an empty field "<#A#><##A##>" counts, but an end tag before its begin tag does not.
    return a >= 0 && b >= a + open.size();
}

bool TaggedReader::read(QByteArrayView name, int32_t &value) const
{
    // Latin-1 maps each byte to one character, which keeps digits, signs and separators as they
    // were stored.
    const auto v = parseLong(QString::fromLatin1(bytes(name)));
    if (v)
        value = *v;
    return v.has_value();
}

bool TaggedReader::read(QByteArrayView name, int16_t &value) const
{
    const auto v = parseInteger(QString::fromLatin1(bytes(name)));
    if (v)
        value = *v;
    return v.has_value();
}

bool TaggedReader::read(QByteArrayView name, double &value) const
{
    const auto v = parseDouble(QString::fromLatin1(bytes(name)));
    if (v)
        value = *v;
    return v.has_value();
}

bool TaggedReader::read(QByteArrayView name, bool &value) const
{
    const auto v = parseBoolean(QString::fromLatin1(bytes(name)));
    if (v)
        value = *v;
    return v.has_value();
}

bool TaggedReader::read(QByteArrayView name, uint32_t &value) const
{
    const auto v = parseDouble(QString::fromLatin1(bytes(name)));
    // Read as a double so that values beyond int32 still parse; negatives and values above
    // 4294967295 are refused, and the cast drops any fraction toward zero.
    if (!v || *v < 0 || *v > 4294967295.0)
        return false;
    value = static_cast<uint32_t>(*v);
    return true;
}

double TaggedReader::leading(QByteArrayView name) const
{
    return leadingNumber(QString::fromLatin1(bytes(name)));
}

TaggedWriter &TaggedWriter::add(QByteArrayView name, QByteArrayView value)
{
    out_ += beginTag(name);
    out_ += value;
    out_ += endTag(name);
    // Every field ends with a two-byte CR LF line break.
    out_ += "\r\n";
    return *this;
}

TaggedWriter &TaggedWriter::add(QByteArrayView name, const QString &value)
{
    return add(name, QByteArrayView(storedText(value)));
}

TaggedWriter &TaggedWriter::add(QByteArrayView name, int32_t value)
{
    // QByteArray::number writes plain digits, unlike the double and bool overloads, which pass
    // numbertext's user-format text through storedText.
    return add(name, QByteArrayView(QByteArray::number(value)));
}

TaggedWriter &TaggedWriter::add(QByteArrayView name, uint32_t value)
{
    return add(name, QByteArrayView(QByteArray::number(value)));
}

TaggedWriter &TaggedWriter::add(QByteArrayView name, double value)
{
    return add(name, formatNumber(value));
}

TaggedWriter &TaggedWriter::add(QByteArrayView name, bool value)
{
    return add(name, formatBoolean(value));
}

TaggedWriter &TaggedWriter::raw(QByteArrayView bytes)
{
    // No tags or guard bytes are added; the bytes go in exactly as given.
    out_ += bytes;
    return *this;
}

} // namespace vlm
