#pragma once
// The pieces of RTF: the tokens of the byte stream and the two tables that
// every consumer of it shares (which groups are destinations, which control
// words stand for characters). Used by the reader and by the token
// replacement; not part of the rich-edit box's interface.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <optional>

namespace vlm::rtf {

struct Token {
    enum Kind {
        GroupOpen,     // {
        GroupClose,    // }
        ControlWord,   // \word, \wordN or \word-N, with its delimiting blank if any
        ControlSymbol, // \ and one non-letter (\\ \{ \} \~ \- \_ \* ...)
        HexChar,       // \'hh
        Text,          // a run of plain bytes
        Ignorable,     // CR, LF, NUL, a broken escape
        Binary,        // the data of \binN
        End,
    };
    Kind kind = End;
    qsizetype begin = 0; // source range of the whole token
    qsizetype end = 0;
    QByteArrayView word;    // ControlWord: the letters
    bool hasParam = false;  // ControlWord: a number followed the letters
    int param = 0;          // ControlWord: that number, saturated to 32 bits
    bool delimited = false; // ControlWord: a blank ended it (and belongs to it)
    char symbol = 0;        // ControlSymbol: the character after the backslash
    unsigned char byte = 0; // HexChar: the byte
};

class Lexer {
public:
    explicit Lexer(QByteArrayView source)
        : src_(source)
    {
    }
    Token next();

private:
    QByteArrayView src_;
    qsizetype pos_ = 0;
    qsizetype binaryLeft_ = 0;
};

// What a group holds once a control word names it.
enum class Destination {
    Content,    // the word names no destination: the group holds text
    FontTable,  // \fonttbl
    ColorTable, // \colortbl
    Numbering,  // \pn: the paragraph's bullet or numbering
    Skipped,    // a known destination whose text is not shown, or any unknown \* one
};

// The destination that the control word gives its group; `starred` tells
// that \* came before it, which makes every word we do not handle skipped.
Destination destinationOf(QByteArrayView word, bool starred);

// The characters that a control word stands for (\tab, \emdash, \line ...);
// nothing for words that are no characters. \par is not among them.
std::optional<QChar> characterOfWord(QByteArrayView word);

// The character of a control symbol (\\ \{ \} \~ \- \_), if it is one.
std::optional<QChar> characterOfSymbol(char symbol);

// The character of \uN: N as one UTF-16 unit, a negative N counting from
// 65536; nothing for a number outside that range.
std::optional<QChar> characterOfUnicode(int param);

// The fallback bytes skipped after each \uN that \ucN sets: N held to 0 to
// 16.
inline int fallbackBytesOf(int param)
{
    return param < 0 ? 0 : param > 16 ? 16 : param;
}

// True for the symbols that end a paragraph as \par does (a backslash
// before a line end).
inline bool isParagraphSymbol(char symbol)
{
    return symbol == '\r' || symbol == '\n';
}

// True for the characters that a text document would take as block or
// frame breaks (CR, LF, U+2029, U+FDD0, U+FDD1) and for NUL: shown text
// leaves them out.
inline bool isDroppedCharacter(QChar c)
{
    return c == u'\r' || c == u'\n' || c == QChar::ParagraphSeparator || c == u'\0' || c == u'\xFDD0'
           || c == u'\xFDD1';
}

} // namespace vlm::rtf
