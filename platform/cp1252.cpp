/*
 * Converts between text and Windows-1252 bytes in two forms. The plain form maps each byte to one
 * character, using kHigh for 0x80 to 0x9F. The stored form also writes characters the code page
 * lacks as escapes: 0x81, 'u', capital hexadecimal, ';'. byteOf is the reverse lookup that both
 * forms share. escapeAt parses one escape; the reader uses it, and so does the writer, to decide
 * when a literal 0x81 must be escaped itself.
 */
#include "platform/cp1252.h"

#include <algorithm>
#include <array>
#include <optional>
#include <utility>

namespace vlm {
namespace {

// Unicode code points of the bytes 0x80 to 0x9F; the rest equal their byte.
constexpr std::array<char16_t, 32> kHigh = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// The byte of a character, or -1 when the code page has none. For example, U+20AC is found at
// kHigh[0] and gives 0x80, while U+0080 is not in the table and gives -1.
int byteOf(char16_t c)
{
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return c;
    for (int i = 0; i < 32; ++i)
        if (kHigh[i] == c)
            return 0x80 + i;
    return -1;
}

constexpr char EscapeByte = '\x81';

bool isHexDigit(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F');
}

// The code point of an escape at `at` and the length of the escape; none
// when the bytes there are no escape.
std::optional<std::pair<char32_t, qsizetype>> escapeAt(QByteArrayView bytes, qsizetype at)
{
    constexpr qsizetype MostDigits = 6;
    if (at + 3 > bytes.size() || bytes[at] != EscapeByte || bytes[at + 1] != 'u')
        return std::nullopt;
    char32_t code = 0;
    qsizetype i = at + 2;
    // Reads at most six capital hex digits, so lowercase digits leave the bytes as plain bytes.
    for (; i < bytes.size() && i - at - 2 < MostDigits && isHexDigit(bytes[i]); ++i)
        code = code * 16 + char32_t(bytes[i] <= '9' ? bytes[i] - '0' : bytes[i] - 'A' + 10);
    // Rejects an escape with no digits, with no ';' right after the digits (a seventh digit also
    // fails here), beyond U+10FFFF, or inside the surrogate range. For example, 0x81 "u416;" gives
    // code 0x416 and length 6.
    if (i == at + 2 || i >= bytes.size() || bytes[i] != ';' || code > 0x10FFFF
        || (code >= 0xD800 && code <= 0xDFFF))
        return std::nullopt;
    return std::make_pair(code, i + 1 - at);
}

void appendEscape(QByteArray &out, char32_t code)
{
    out += EscapeByte;
    out += 'u';
    // Written without leading zeros, so CR becomes 0x81 "uD;".
    out += QByteArray::number(uint(code), 16).toUpper();
    out += ';';
}

} // namespace

QByteArray toStoredCp1252(QStringView text, LineBreaks lineBreaks)
{
    QByteArray out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        // A whole surrogate pair becomes one escape for the full code point; a pair is never
        // written as two '?'.
        if (QChar::isHighSurrogate(c) && i + 1 < text.size()
            && QChar::isLowSurrogate(text[i + 1].unicode())) {
            appendEscape(out, QChar::surrogateToUcs4(c, text[i + 1].unicode()));
            ++i;
            continue;
        }
        const int b = byteOf(c);
        if (QChar::isSurrogate(c)) {
            out += '?'; // half a character holds nothing to keep
        } else if (b < 0 || (lineBreaks == LineBreaks::Escaped && (c == '\r' || c == '\n'))) {
            appendEscape(out, c);
        } else {
            out += char(b);
            // A 0x81 that the bytes after it would turn into an escape.
            if (char(b) == EscapeByte) {
                // Eight characters cover the longest escape tail: 'u', six digits and ';'.
                const QByteArray rest =
                    toCp1252(text.sliced(i + 1, std::min<qsizetype>(8, text.size() - i - 1)));
                // When these bytes would parse as an escape, the literal byte is replaced by the
                // escape of U+0081 itself, so the reader gets the character back.
                if (escapeAt(QByteArray(1, EscapeByte) + rest, 0)) {
                    out.chop(1);
                    appendEscape(out, c);
                }
            }
        }
    }
    return out;
}

QString fromStoredCp1252(QByteArrayView bytes)
{
    if (!bytes.contains(EscapeByte))
        return fromCp1252(bytes);
    QString out;
    out.reserve(bytes.size());
    qsizetype plain = 0; // start of the bytes not yet converted
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const auto escape = escapeAt(bytes, i);
        if (!escape)
            continue;
        out += fromCp1252(bytes.sliced(plain, i - plain));
        const char32_t code = escape->first;
        out += QString::fromUcs4(&code, 1);
        // Skips to the ';', and the loop's increment steps past it.
        i += escape->second - 1;
        plain = i + 1;
    }
    out += fromCp1252(bytes.sliced(plain));
    return out;
}

QString fromCp1252(QByteArrayView bytes)
{
    QString out;
    out.resize(bytes.size());
    QChar *dst = out.data();
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        dst[i] = QChar(b >= 0x80 && b < 0xA0 ? kHigh[b - 0x80] : char16_t(b));
    }
    return out;
}

QByteArray toCp1252(QStringView text)
{
    QByteArray out;
    out.resize(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const int b = byteOf(text[i].unicode());
        out[i] = static_cast<char>(b < 0 ? '?' : b);
    }
    return out;
}

bool fitsCp1252(QStringView text)
{
    for (QChar c : text)
        if (byteOf(c.unicode()) < 0)
            return false;
    return true;
}

} // namespace vlm
