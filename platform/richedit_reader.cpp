// RTF into a QTextDocument: a group stack over the tokens of the lexer.

#include "platform/cp1252.h"
#include "platform/richedit_lexer.h"
#include "platform/richedit_formats.h"
#include "platform/richedit_rtf.h"
#include "platform/rounding.h"

#include <QHash>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextList>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <vector>

namespace vlm {
namespace {

using rtf::Destination;
using rtf::Token;

// How many rich texts readRtf has read, on every thread (platform/perthread.h).
std::atomic<std::uint64_t> readings{0};

// The control's largest font size, in half points; larger sizes in a file
// are read as this one.
constexpr int kMaxHalfPoints = 3276;

// The character attributes of a group. Buffered text is flushed when these compare unequal, so
// each run of equal state is inserted once. The outer level takes defaultChar_ instead of these
// initial values.
struct CharState {
    int font = -1; // index into the font table; -1 the default font
    int halfPoints = 24;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    int color = 0; // index into the colour table
    bool operator==(const CharState &) const = default;
};

// Paragraph attributes; endBlock applies them when a paragraph ends, and \pard resets them.
struct ParaState {
    Qt::Alignment alignment = Qt::AlignLeft;
    bool bullet = false;
};

// One level of the group stack. A new group starts as a copy of its parent, so anything it changes
// is undone when it is popped.
struct Group {
    Destination dest = Destination::Content;
    CharState chr;
    ParaState para;
    int uc = 1;           // bytes of fallback after each \uN
    bool starred = false; // \* seen, waiting for its control word
};

class Reader {
public:
    explicit Reader(QTextDocument &doc)
        : doc_(doc)
        , cursor_(&doc)
    {
        const double size = doc.defaultFont().pointSizeF();
        // For example, a 10.5 pt default gives 21 half points. A non-positive point size (a font
        // sized in pixels) is read as 12 pt, which gives 24.
        defaultChar_.halfPoints = std::clamp(roundHalfEven((size > 0 ? size : 12.0) * 2), 1, kMaxHalfPoints);
    }

    void run(QByteArrayView source)
    {
        doc_.clear();
        cursor_ = QTextCursor(&doc_);
        cursor_.beginEditBlock();
        // While only this level is on the stack, take ignores every word, symbol and text, so
        // nothing before the first "{" is read.
        stack_.assign(1, Group{}); // the level outside every group: nothing there is read
        stack_.front().chr = defaultChar_;
        // bullets_ is indexed by block number, and block 0 exists from the start.
        bullets_.assign(1, false);

        rtf::Lexer lexer(source);
        bool closed = false;
        // Reading stops at the closing brace of the outermost group, so bytes after it are never
        // read.
        for (Token t = lexer.next(); t.kind != Token::End && !closed; t = lexer.next())
            closed = take(t, source);
        finish();
        cursor_.endEditBlock();
    }

private:
    Group &top() { return stack_.back(); }

    // One token; true once the outermost group has closed.
    bool take(const Token &t, QByteArrayView source)
    {
        if (t.kind != Token::Text && t.kind != Token::HexChar && t.kind != Token::Ignorable)
            skip_ = 0;
        switch (t.kind) {
        case Token::GroupOpen: {
            Group g = top();
            g.starred = false;
            // Inner groups of a \pn group are skipped, but \pnlvlblt in the \pn group itself is
            // still read.
            if (g.dest == Destination::Numbering)
                g.dest = Destination::Skipped; // {\pntxtb ...} and the like
            stack_.push_back(g);
            return false;
        }
        case Token::GroupClose: return closeGroup();
        case Token::ControlWord:
            if (stack_.size() > 1)
                controlWord(t);
            return false;
        case Token::ControlSymbol:
            if (stack_.size() > 1)
                controlSymbol(t.symbol);
            return false;
        case Token::HexChar:
            if (stack_.size() > 1 && !skipFallback())
                character(fromCp1252(QByteArrayView(reinterpret_cast<const char *>(&t.byte), 1)));
            return false;
        case Token::Text:
            if (stack_.size() > 1)
                text(source.sliced(t.begin, t.end - t.begin));
            return false;
        case Token::Ignorable:
        case Token::Binary:
        case Token::End: return false;
        }
        return false;
    }

    bool closeGroup()
    {
        if (stack_.size() <= 1)
            return false; // a stray closing brace
        // Every group inside the font table keeps the FontTable destination, so each entry commits
        // its name when it closes. After a ";" the name is empty and nothing is added.
        if (top().dest == Destination::FontTable)
            commitFont(); // an entry whose ";" is missing
        if (stack_.size() == 2)
            return true; // the outermost group: the end of the rich text
        stack_.pop_back();
        return false;
    }

    bool skipFallback()
    {
        if (skip_ <= 0)
            return false;
        --skip_;
        return true;
    }

    void controlWord(const Token &t)
    {
        Group &g = top();
        // A skipped group ignores every word, including destination words and \*.
        if (g.dest == Destination::Skipped)
            return;
        const bool starred = g.starred;
        g.starred = false;
        // A destination word changes only this group. Starting a font table drops any name that
        // was left over.
        const Destination d = rtf::destinationOf(t.word, starred);
        if (d != Destination::Content) {
            if (d == Destination::FontTable)
                fontName_.clear();
            g.dest = d;
            return;
        }
        switch (g.dest) {
        case Destination::FontTable:
            // A name holds characters as the text does: \uN with its
            // fallback, and the words that stand for characters.
            if (t.word == "f" && t.hasParam) {
                // \fN ends the previous entry under its own index. In {\fonttbl\f0 Arial;\f1
                // Times;}, "Arial" is stored under 0 and "Times" under 1.
                commitFont();
                fontIndex_ = t.param;
            } else if (t.word == "u" && t.hasParam) {
                if (const auto c = rtf::characterOfUnicode(t.param))
                    fontName_ += *c;
                skip_ = g.uc;
            } else if (t.word == "uc" && t.hasParam) {
                g.uc = rtf::fallbackBytesOf(t.param);
            } else if (const auto c = rtf::characterOfWord(t.word)) {
                fontName_ += *c;
            }
            return;
        case Destination::ColorTable:
            if (t.word == "red" || t.word == "green" || t.word == "blue") {
                // A word without a number gives 0, because param defaults to 0. An entry that
                // names any channel is explicit; one with none is automatic.
                const int v = std::clamp(t.param, 0, 255);
                (t.word == "red" ? red_ : t.word == "green" ? green_ : blue_) = v;
                colorGiven_ = true;
            }
            return;
        case Destination::Numbering:
            if (t.word == "pnlvlblt" && stack_.size() >= 2)
                stack_[stack_.size() - 2].para.bullet = true;
            return;
        case Destination::Skipped: return;
        case Destination::Content: contentWord(t); return;
        }
    }

    void contentWord(const Token &t)
    {
        Group &g = top();
        const QByteArrayView w = t.word;
        // \b and \b1 turn bold on; \b0 turns it off.
        const bool on = !t.hasParam || t.param != 0;
        if (w == "par") {
            paragraph();
        } else if (const auto c = rtf::characterOfWord(w)) {
            character(QString(*c));
        } else if (w == "u" && t.hasParam) {
            if (const auto c = rtf::characterOfUnicode(t.param))
                character(QString(*c));
            skip_ = g.uc;
        } else if (w == "uc" && t.hasParam) {
            g.uc = rtf::fallbackBytesOf(t.param);
        } else if (w == "deff" && t.hasParam) {
            deff_ = t.param;
        } else if (w == "plain") {
            g.chr = defaultChar_;
        } else if (w == "pard") {
            g.para = ParaState{};
        } else if (w == "f" && t.hasParam) {
            g.chr.font = t.param;
        } else if (w == "fs" && t.hasParam) {
            if (t.param > 0)
                g.chr.halfPoints = std::min(t.param, kMaxHalfPoints);
        } else if (w == "b") {
            g.chr.bold = on;
        } else if (w == "i") {
            g.chr.italic = on;
        } else if (w == "ulnone") {
            g.chr.underline = false;
        } else if (w.startsWith("ul") && !w.startsWith("ulc")) {
            g.chr.underline = on; // \ul and its dotted, double, wave ... kinds
        } else if (w == "cf" && t.hasParam) {
            g.chr.color = t.param;
        } else if (w == "ql" || w == "qj" || w == "qd") {
            g.para.alignment = Qt::AlignLeft; // the control knows left, right and centre
        } else if (w == "qr") {
            g.para.alignment = Qt::AlignRight;
        } else if (w == "qc") {
            g.para.alignment = Qt::AlignHCenter;
        }
    }

    void controlSymbol(char symbol)
    {
        Group &g = top();
        if (g.dest == Destination::Skipped)
            return;
        // The star stays set until the next control word of this group reads it.
        if (symbol == '*') {
            g.starred = true;
        } else if (rtf::isParagraphSymbol(symbol)) {
            if (g.dest == Destination::Content)
                paragraph();
        } else if (const auto c = rtf::characterOfSymbol(symbol)) {
            character(QString(*c));
        }
    }

    void text(QByteArrayView bytes)
    {
        qsizetype i = 0;
        while (i < bytes.size() && skipFallback())
            ++i;
        bytes = bytes.sliced(i);
        switch (top().dest) {
        case Destination::Content: character(fromCp1252(bytes)); return;
        case Destination::FontTable:
            for (char b : bytes) {
                if (b == ';')
                    commitFont();
                else
                    fontName_ += fromCp1252(QByteArrayView(&b, 1));
            }
            return;
        case Destination::ColorTable:
            // Only ";" matters here: each one closes one colour entry in table order.
            for (char b : bytes)
                if (b == ';')
                    commitColor();
            return;
        case Destination::Numbering:
        case Destination::Skipped: return;
        }
    }

    // Shown characters, or characters of a font name.
    void character(const QString &s)
    {
        if (top().dest == Destination::FontTable) {
            fontName_ += s;
            return;
        }
        if (top().dest != Destination::Content)
            return;
        QString clean = s;
        // Block breaks come only from \par, so CR, LF and the like are removed from shown text.
        clean.removeIf(rtf::isDroppedCharacter);
        if (clean.isEmpty())
            return;
        // The block that a \par left pending is opened before the text is buffered, so the text
        // lands in the new paragraph.
        openPendingBlock();
        if (!buffer_.isEmpty() && !(bufferState_ == top().chr))
            flushText();
        bufferState_ = top().chr;
        buffer_ += clean;
    }

    void commitFont()
    {
        const QString name = fontName_.trimmed();
        fontName_.clear();
        // The first name given for an index is kept, and empty names are dropped.
        if (!name.isEmpty() && !fonts_.contains(fontIndex_))
            fonts_.insert(fontIndex_, name);
    }

    void commitColor()
    {
        // Entries are stored in table order, so \cfN indexes them directly; an empty first entry
        // makes \cf0 automatic.
        if (colorGiven_)
            colors_.push_back(rgb(red_, green_, blue_));
        else
            colors_.push_back(std::nullopt); // the automatic colour
        red_ = green_ = blue_ = 0;
        colorGiven_ = false;
    }

    QString fontName(int index) const
    {
        // A font of -1 (no \f seen), or an index missing from the table, falls back to the \deff
        // font and then to the document's default family.
        if (index >= 0 && fonts_.contains(index))
            return fonts_.value(index);
        if (fonts_.contains(deff_))
            return fonts_.value(deff_);
        return doc_.defaultFont().family();
    }

    QTextCharFormat formatOf(const CharState &s) const
    {
        CharStyle style;
        style.fontName = fontName(s.font);
        style.fontSize = s.halfPoints / 2.0;
        style.bold = s.bold;
        style.italic = s.italic;
        style.underline = s.underline;
        // An index outside the table leaves the colour automatic.
        if (s.color >= 0 && s.color < qsizetype(colors_.size()))
            style.color = colors_[s.color];
        return charFormatOf(style);
    }

    void flushText()
    {
        if (buffer_.isEmpty())
            return;
        cursor_.insertText(buffer_, formatOf(bufferState_));
        buffer_.clear();
    }

    // The paragraph that a \par opened starts once something follows it;
    // a \par at the very end closes the last paragraph and opens none.
    void openPendingBlock()
    {
        if (!parPending_)
            return;
        parPending_ = false;
        // The new block takes the current character format, and bullets_ grows with it, keeping
        // one entry per block.
        cursor_.insertBlock(QTextBlockFormat(), formatOf(top().chr));
        bullets_.push_back(false);
    }

    // The current paragraph takes the paragraph state that ends it.
    void endBlock(const Group &g)
    {
        QTextBlockFormat bf;
        bf.setAlignment(g.para.alignment);
        cursor_.setBlockFormat(bf);
        const size_t block = size_t(cursor_.blockNumber());
        // The resize keeps indexing in range should the count fall behind the cursor's block.
        if (block >= bullets_.size())
            bullets_.resize(block + 1, false);
        bullets_[block] = g.para.bullet;
        // A length of 1 is only the block separator, an empty paragraph; its char format keeps its
        // font size.
        if (cursor_.block().length() == 1)
            cursor_.setBlockCharFormat(formatOf(g.chr)); // an empty paragraph keeps its font
    }

    void paragraph()
    {
        // Buffered text must reach the block before its format is set. With \par\par, the second
        // call opens the pending empty block and ends it, so the empty paragraph stays.
        flushText();
        openPendingBlock();
        endBlock(top());
        parPending_ = true;
    }

    void finish()
    {
        flushText();
        // After a final \par nothing follows, so no empty block is added. Otherwise the last
        // paragraph still takes the state at the end.
        if (!parPending_)
            endBlock(top());
        makeLists();
    }

    void makeLists()
    {
        QTextList *list = nullptr;
        for (QTextBlock b = doc_.begin(); b.isValid(); b = b.next()) {
            const int n = b.blockNumber();
            // A block without a bullet ends the current list, so only consecutive bulleted blocks
            // share one list.
            if (n >= int(bullets_.size()) || !bullets_[n]) {
                list = nullptr;
                continue;
            }
            list = addBullet(b, list);
        }
    }

    QTextDocument &doc_;
    QTextCursor cursor_;
    std::vector<Group> stack_;
    CharState defaultChar_;
    int skip_ = 0;
    int deff_ = 0;

    QHash<int, QString> fonts_;
    // Index of the font entry being read, and its name so far.
    int fontIndex_ = 0;
    QString fontName_;

    std::vector<std::optional<Color>> colors_;
    // Channels of the colour entry being read; colorGiven_ tells whether any was named.
    int red_ = 0, green_ = 0, blue_ = 0;
    bool colorGiven_ = false;

    QString buffer_;
    CharState bufferState_;
    // Set by \par; the next shown character opens the new block.
    bool parPending_ = false;
    std::vector<bool> bullets_;
};

} // namespace

std::uint64_t rtfReadCount()
{
    return readings;
}

void readRtf(QTextDocument &document, QByteArrayView rtf)
{
    // The count is atomic, so readings on any thread are counted.
    ++readings;
    Reader reader(document);
    reader.run(rtf);
}

} // namespace vlm
