// Replacing tokens of the shown text in stored RTF, byte for byte around them.
//
// The RTF is cut into items: each shown character (a plain byte, \'hh, \uN
// with its fallback, \\ \{ \}, \tab, \par ...) is one item, every other
// piece (braces, formatting words, groups that are not shown) is kept as it
// is. A match removes its characters, the escaped value takes the place of
// the first one, and the kept pieces inside the match follow the value.

#include "platform/cp1252.h"
#include "platform/richedit_lexer.h"
#include "platform/richedit_rtf.h"

#include <optional>
#include <vector>

namespace vlm {
namespace {

using rtf::Destination;
using rtf::Token;

struct Item {
    qsizetype begin = 0;
    qsizetype end = 0;
    bool isChar = false;   // a shown character
    QChar ch;              // that character
    bool isText = false;   // plain bytes of the source
    bool bareWord = false; // ends in a control word with no blank after it
};

struct Level {
    bool shown = false;
    int uc = 1;
    bool starred = false;
};

std::vector<Item> itemsOf(QByteArrayView src)
{
    std::vector<Item> items;
    std::vector<Level> stack(1); // outside every group nothing is shown
    int skip = 0;                // fallback bytes still owed to the last \uN

    auto add = [&](const Token &t, bool isChar, QChar ch = {}) {
        Item it;
        it.begin = t.begin;
        it.end = t.end;
        it.isChar = isChar;
        it.ch = ch;
        it.bareWord = t.kind == Token::ControlWord && !t.delimited;
        items.push_back(it);
    };
    // A fallback byte belongs to the \uN item before it.
    auto takeFallback = [&](qsizetype end) {
        if (skip <= 0 || items.empty())
            return false;
        --skip;
        items.back().end = end;
        items.back().bareWord = false;
        return true;
    };

    rtf::Lexer lexer(src);
    for (Token t = lexer.next(); t.kind != Token::End; t = lexer.next()) {
        if (t.kind != Token::Text && t.kind != Token::HexChar && t.kind != Token::Ignorable)
            skip = 0;
        Level &top = stack.back();
        switch (t.kind) {
        case Token::GroupOpen: {
            Level next = stack.size() == 1 ? Level{true, 1, false} : top;
            next.starred = false;
            stack.push_back(next);
            add(t, false);
            break;
        }
        case Token::GroupClose:
            if (stack.size() > 1)
                stack.pop_back();
            add(t, false);
            break;
        case Token::ControlWord: {
            if (!top.shown) {
                add(t, false);
                break;
            }
            const bool starred = top.starred;
            top.starred = false;
            if (rtf::destinationOf(t.word, starred) != Destination::Content) {
                top.shown = false;
                add(t, false);
            } else if (t.word == "par") {
                add(t, true, QChar(u'\n'));
            } else if (const auto c = rtf::characterOfWord(t.word)) {
                add(t, true, *c);
            } else if (t.word == "u" && t.hasParam) {
                if (const auto c = rtf::characterOfUnicode(t.param))
                    add(t, true, *c);
                else
                    add(t, false);
                skip = top.uc;
            } else {
                if (t.word == "uc" && t.hasParam)
                    top.uc = rtf::fallbackBytesOf(t.param);
                add(t, false);
            }
            break;
        }
        case Token::ControlSymbol:
            if (top.shown && t.symbol == '*')
                top.starred = true;
            if (top.shown && rtf::isParagraphSymbol(t.symbol))
                add(t, true, QChar(u'\n'));
            else if (const auto c = rtf::characterOfSymbol(t.symbol); top.shown && c)
                add(t, true, *c);
            else
                add(t, false);
            break;
        case Token::HexChar:
            if (takeFallback(t.end))
                break;
            add(t, top.shown, fromCp1252(QByteArrayView(reinterpret_cast<const char *>(&t.byte), 1)).front());
            break;
        case Token::Text:
            for (qsizetype i = t.begin; i < t.end; ++i) {
                if (takeFallback(i + 1))
                    continue;
                Item it;
                it.begin = i;
                it.end = i + 1;
                it.isChar = top.shown;
                it.ch = fromCp1252(src.sliced(i, 1)).front();
                it.isText = true;
                items.push_back(it);
            }
            break;
        case Token::Ignorable:
        case Token::Binary:
        case Token::End: add(t, false); break;
        }
    }
    return items;
}

// The output: items copied as they are, values put in their place.
class Assembler {
public:
    Assembler(QByteArrayView src, const std::vector<Item> &items)
        : src_(src)
        , items_(items)
    {
    }

    void copy(size_t i)
    {
        const Item &it = items_[i];
        if (bare_ && last_ + 1 != i && it.isText)
            out_ += ' '; // text must not run into a control word that used to end otherwise
        out_ += src_.sliced(it.begin, it.end - it.begin);
        bare_ = it.bareWord;
        last_ = i;
    }
    void copyRange(size_t from, size_t to)
    {
        for (size_t i = from; i < to; ++i)
            copy(i);
    }
    // The pieces between two characters of a match that are no characters.
    void copyKept(size_t from, size_t to)
    {
        for (size_t i = from; i < to; ++i)
            if (!items_[i].isChar)
                copy(i);
    }
    void insert(const QByteArray &value)
    {
        if (bare_ && !value.isEmpty())
            out_ += ' ';
        out_ += value;
        if (!value.isEmpty())
            bare_ = false;
        last_ = size_t(-2);
    }
    QByteArray result() const { return out_; }

private:
    QByteArrayView src_;
    const std::vector<Item> &items_;
    QByteArray out_;
    bool bare_ = false;
    size_t last_ = size_t(-2);
};

} // namespace

QByteArray replaceRtfMergeTokens(QByteArrayView rtf, QStringView value, QStringView column)
{
    const std::vector<Item> items = itemsOf(rtf);
    const QByteArray escaped = escapeRtfText(value);
    Assembler out(rtf, items);
    auto findChar = [&](size_t from, char16_t c) {
        while (from < items.size() && !(items[from].isChar && items[from].ch == c))
            ++from;
        return from;
    };
    QString name = column.toString();
    name.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    // The ">" that closes the column's name right after the "<", else nothing.
    auto closeOfName = [&](size_t open) -> std::optional<size_t> {
        if (name.isEmpty())
            return std::nullopt;
        size_t at = open + 1;
        for (const QChar c : std::as_const(name)) {
            while (at < items.size() && !items[at].isChar)
                ++at;
            if (at == items.size() || items[at].ch != c)
                return std::nullopt;
            ++at;
        }
        const size_t close = findChar(at, u'>');
        for (size_t k = at; k < close; ++k)
            if (items[k].isChar)
                return std::nullopt;
        return close < items.size() ? std::optional<size_t>(close) : std::nullopt;
    };
    size_t i = 0;
    while (i < items.size()) {
        const size_t open = findChar(i, u'<');
        out.copyRange(i, open);
        if (open == items.size())
            break;
        const size_t close = closeOfName(open).value_or(findChar(open + 1, u'>'));
        if (close == items.size()) {
            out.copyRange(open + 1, items.size()); // a "<" with no ">" goes, and the pass ends
            break;
        }
        out.insert(escaped);
        out.copyKept(open + 1, close);
        i = close + 1;
    }
    return out.result();
}

QByteArray replaceRtfText(QByteArrayView rtf, QStringView search, QStringView value)
{
    if (search.isEmpty())
        return rtf.toByteArray();
    const std::vector<Item> items = itemsOf(rtf);
    std::vector<size_t> chars;
    for (size_t i = 0; i < items.size(); ++i)
        if (items[i].isChar)
            chars.push_back(i);

    const QByteArray escaped = escapeRtfText(value);
    Assembler out(rtf, items);
    const size_t len = size_t(search.size());
    size_t next = 0; // first item not yet written
    size_t j = 0;
    while (j + len <= chars.size()) {
        bool match = true;
        for (size_t k = 0; k < len && match; ++k)
            match = items[chars[j + k]].ch == search[qsizetype(k)];
        if (!match) {
            ++j;
            continue;
        }
        out.copyRange(next, chars[j]);
        out.insert(escaped);
        out.copyKept(chars[j] + 1, chars[j + len - 1]);
        next = chars[j + len - 1] + 1;
        j += len;
    }
    out.copyRange(next, items.size());
    return out.result();
}

} // namespace vlm
