/*
 * Splits RTF bytes into tokens one next() call at a time. The tokens are group braces, runs of
 * plain text, control words with an optional signed parameter, control symbols, \'hh hex bytes,
 * raw \bin data, and ignorable line ends and NULs. Each token records its begin and end offsets,
 * and pos_ advances past it. At the end of the source, next() returns a token that spans nothing.
 * Free functions map control words to destinations and control words or symbols to characters.
 */
#include "platform/richedit_lexer.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <string_view>

namespace vlm::rtf {
namespace {

bool isLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

int hexValue(char c)
{
    if (isDigit(c))
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Bytes that end a run of plain text.
bool endsText(char c)
{
    // Line ends and NUL stop a text run because each is returned as its own Ignorable token, so
    // text tokens never contain them.
    return c == '\\' || c == '{' || c == '}' || c == '\r' || c == '\n' || c == '\0';
}

} // namespace

Token Lexer::next()
{
    Token t;
    t.begin = pos_;
    const qsizetype n = src_.size();
    if (pos_ >= n) {
        t.end = pos_;
        return t;
    }

    // After \bin N, the next token takes the next N bytes whole, or fewer at the end of the
    // source.
    if (binaryLeft_ > 0) {
        const qsizetype len = std::min(binaryLeft_, n - pos_);
        binaryLeft_ = 0;
        pos_ += len;
        t.kind = Token::Binary;
        t.end = pos_;
        return t;
    }

    const char c = src_[pos_];
    if (c == '{' || c == '}') {
        t.kind = c == '{' ? Token::GroupOpen : Token::GroupClose;
        t.end = ++pos_;
        return t;
    }
    if (c == '\r' || c == '\n' || c == '\0') {
        t.kind = Token::Ignorable;
        t.end = ++pos_;
        return t;
    }
    if (c != '\\') {
        while (pos_ < n && !endsText(src_[pos_]))
            ++pos_;
        t.kind = Token::Text;
        t.end = pos_;
        return t;
    }

    // A backslash: a control word, a control symbol or a hex character.
    ++pos_;
    // A backslash at the very end of the source is ignored.
    if (pos_ >= n) {
        t.kind = Token::Ignorable;
        t.end = pos_;
        return t;
    }
    const char d = src_[pos_];
    if (isLetter(d)) {
        const qsizetype wordBegin = pos_;
        while (pos_ < n && isLetter(src_[pos_]))
            ++pos_;
        t.kind = Token::ControlWord;
        t.word = src_.sliced(wordBegin, pos_ - wordBegin);
        // A minus counts only when a digit follows it: in "\fi-x" the word has no parameter, and
        // "-x" lexes as text.
        const bool negative = pos_ + 1 < n && src_[pos_] == '-' && isDigit(src_[pos_ + 1]);
        if (negative)
            ++pos_;
        if (pos_ < n && isDigit(src_[pos_])) {
            int64_t value = 0;
            while (pos_ < n && isDigit(src_[pos_])) {
                if (value <= std::numeric_limits<int32_t>::max())
                    value = value * 10 + (src_[pos_] - '0');
                ++pos_;
            }
            if (negative)
                value = -value;
            t.hasParam = true;
            t.param = int(std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(),
                                              std::numeric_limits<int32_t>::max()));
        }
        // One space after a control word is its delimiter and belongs to the token.
        if (pos_ < n && src_[pos_] == ' ') {
            t.delimited = true;
            ++pos_;
        }
        if (t.word == "bin" && t.hasParam && t.param > 0)
            binaryLeft_ = t.param;
        t.end = pos_;
        return t;
    }
    if (d == '\'') {
        ++pos_;
        // \' needs two hex digits; otherwise the token is Ignorable and ends after the quote, so
        // what follows lexes anew.
        const int hi = pos_ < n ? hexValue(src_[pos_]) : -1;
        const int lo = pos_ + 1 < n ? hexValue(src_[pos_ + 1]) : -1;
        if (hi < 0 || lo < 0) {
            t.kind = Token::Ignorable;
            t.end = pos_;
            return t;
        }
        pos_ += 2;
        t.kind = Token::HexChar;
        t.byte = static_cast<unsigned char>(hi * 16 + lo);
        t.end = pos_;
        return t;
    }
    // Any other byte after a backslash, such as '*' or another backslash, is a control symbol.
    t.kind = Token::ControlSymbol;
    t.symbol = d;
    t.end = ++pos_;
    return t;
}

Destination destinationOf(QByteArrayView word, bool starred)
{
    // These three destinations are read whether or not they are starred.
    if (word == "fonttbl")
        return Destination::FontTable;
    if (word == "colortbl")
        return Destination::ColorTable;
    if (word == "pn")
        return Destination::Numbering;
    if (starred)
        return Destination::Skipped;
    // Destinations written without \* whose text is no part of the content.
    static constexpr std::array<std::string_view, 40> skipped = {
        "stylesheet", "info",    "pict",    "object",   "objdata",    "result",    "pntext",
        "pntxta",     "pntxtb",  "header",  "headerl",  "headerr",    "headerf",   "footer",
        "footerl",    "footerr", "footerf", "footnote", "annotation", "listtable", "listoverridetable",
        "listtext",   "revtbl",  "rsidtbl", "filetbl",  "xmlnstbl",   "author",    "operator",
        "title",      "subject", "comment", "keywords", "doccomm",    "company",   "creatim",
        "revtim",     "printim", "buptim",  "shppict",  "nonshppict",
    };
    const std::string_view asked(word.data(), size_t(word.size()));
    if (std::find(skipped.begin(), skipped.end(), asked) != skipped.end())
        return Destination::Skipped;
    return Destination::Content;
}

std::optional<QChar> characterOfWord(QByteArrayView word)
{
    struct Named {
        std::string_view word;
        char16_t ch;
    };
    static constexpr std::array<Named, 16> named = {{
        {"tab", u'\t'},
        {"line", 0x2028},
        {"emdash", 0x2014},
        {"endash", 0x2013},
        {"emspace", 0x2003},
        {"enspace", 0x2002},
        {"qmspace", 0x2005},
        {"bullet", 0x2022},
        {"lquote", 0x2018},
        {"rquote", 0x2019},
        {"ldblquote", 0x201C},
        {"rdblquote", 0x201D},
        {"zwj", 0x200D},
        {"zwnj", 0x200C},
        {"ltrmark", 0x200E},
        {"rtlmark", 0x200F},
    }};
    const std::string_view asked(word.data(), size_t(word.size()));
    for (const Named &n : named)
        if (asked == n.word)
            return QChar(n.ch);
    return std::nullopt;
}

std::optional<QChar> characterOfUnicode(int param)
{
    const int unit = param < 0 ? param + 65536 : param;
    if (unit < 0 || unit > 0xFFFF)
        return std::nullopt;
    return QChar(char16_t(unit));
}

std::optional<QChar> characterOfSymbol(char symbol)
{
    switch (symbol) {
    case '\\':
    case '{':
    case '}': return QChar(QLatin1Char(symbol));
    // The RTF tilde, minus and underscore symbols: a non-breaking space, an optional hyphen and a
    // non-breaking hyphen.
    case '~': return QChar(0x00A0);
    case '-': return QChar(0x00AD);
    case '_': return QChar(0x2011);
    default: return std::nullopt;
    }
}

} // namespace vlm::rtf
