#include "platform/richparagraphs.h"

#include "platform/richedit_lexer.h"

#include <QTextBlock>
#include <QTextDocument>

namespace vlm {
namespace {

// The run appended to the paragraph, joined to the last one when both share
// the style, as the document joins equally formatted text.
void append(RichParagraph &paragraph, const QString &text, const CharStyle &style)
{
    if (text.isEmpty())
        return;
    if (!paragraph.runs.empty() && paragraph.runs.back().style == style)
        paragraph.runs.back().text += text;
    else
        paragraph.runs.push_back({text, style});
}

// The paragraphs of a value as escapeRtfText writes it and the reader reads
// it back: each line end (CR LF, CR, LF, U+2029) ends one; the characters
// that shown text leaves out are gone.
std::vector<QString> valueParagraphs(QStringView value)
{
    std::vector<QString> parts(1);
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value[i];
        if (c == u'\r' || c == u'\n' || c == QChar::ParagraphSeparator) {
            if (c == u'\r' && i + 1 < value.size() && value[i + 1] == u'\n')
                ++i;
            parts.emplace_back();
        } else if (!rtf::isDroppedCharacter(c)) {
            parts.back() += c;
        }
    }
    return parts;
}

// The RTF with the bytes at the end of its outermost group, where the
// reader still reads them (at the very end when the group is not closed).
QByteArray atEnd(const QByteArray &rtf, const QByteArray &bytes)
{
    rtf::Lexer lexer(rtf);
    int depth = 0;
    for (rtf::Token t = lexer.next(); t.kind != rtf::Token::End; t = lexer.next()) {
        if (t.kind == rtf::Token::GroupOpen)
            ++depth;
        else if (t.kind == rtf::Token::GroupClose && depth > 0 && --depth == 0)
            return rtf.first(t.begin) + bytes + rtf.sliced(t.begin);
    }
    return rtf + bytes;
}

} // namespace

RichParagraphs paragraphsOf(const RichEdit &box)
{
    const QTextDocument &document = box.document();
    const QFont fallback = document.defaultFont();
    RichParagraphs paragraphs;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        RichParagraph &paragraph = paragraphs.emplace_back();
        paragraph.alignment = alignmentOf(block.blockFormat());
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            append(paragraph, fragment.text(), charStyleOf(fragment.charFormat(), fallback));
        }
    }
    return paragraphs;
}

std::optional<MergeDesign> MergeDesign::read(RichEdit &box, const QByteArray &rtf, const QString &shown,
                                             QStringView column)
{
    std::optional<QChar> mark;
    for (char16_t c = 1; c < 0x20 && !mark; ++c)
        if (c != u'\t' && !rtf::isDroppedCharacter(QChar(c)) && !shown.contains(QChar(c)))
            mark = QChar(c);
    if (!mark)
        return std::nullopt;
    // Each token becomes mark, paragraph end, mark: the first mark gives the
    // token's style, the paragraph it ends the alignment in force there, and
    // the second mark opens the paragraph that the value's last one joins.
    // One more mark at the end of the text opens a paragraph of its own
    // when the text ends with a paragraph end, and joins the last otherwise.
    const QByteArray escaped = escapeRtfText(QString(*mark));
    box.setTextRTF(
        atEnd(replaceRtfMergeTokens(rtf, QString(*mark) + u'\n' + *mark, column), "{" + escaped + "}"));
    RichParagraphs marked = paragraphsOf(box);
    std::vector<RichRun> &lastRuns = marked.back().runs;
    if (lastRuns.empty() || lastRuns.back().text.back() != *mark)
        return std::nullopt;
    lastRuns.back().text.chop(1);
    if (lastRuns.back().text.isEmpty())
        lastRuns.pop_back();
    const bool endsWithBreak = marked.size() > 1 && lastRuns.empty();
    if (endsWithBreak)
        marked.pop_back();

    MergeDesign design;
    std::vector<Piece> &pieces = design.pieces_;
    bool open = false; // after a token's first mark, until its second
    for (size_t i = 0; i < marked.size(); ++i) {
        const RichParagraph &paragraph = marked[i];
        qsizetype skip = 0;
        if (open) {
            if (paragraph.runs.empty() || paragraph.runs.front().text.front() != *mark)
                return std::nullopt;
            skip = 1;
            open = false;
        }
        for (size_t r = 0; r < paragraph.runs.size(); ++r) {
            const RichRun &run = paragraph.runs[r];
            qsizetype from = r == 0 ? skip : 0;
            while (from <= run.text.size()) {
                const qsizetype at = run.text.indexOf(*mark, from);
                const qsizetype end = at < 0 ? run.text.size() : at;
                if (end > from)
                    pieces.push_back({Piece::Text, run.text.mid(from, end - from), run.style, {}});
                if (at < 0)
                    break;
                // A first mark ends its paragraph, which another follows.
                if (r + 1 != paragraph.runs.size() || at + 1 != run.text.size() || i + 1 == marked.size())
                    return std::nullopt;
                pieces.push_back({Piece::Value, {}, run.style, paragraph.alignment});
                open = true;
                from = at + 1;
            }
        }
        if (!open)
            pieces.push_back({Piece::End, {}, {}, paragraph.alignment});
    }
    if (open)
        return std::nullopt;
    design.endsWithBreak_ = endsWithBreak;
    return design;
}

RichParagraphs MergeDesign::filledWith(QStringView value) const
{
    const std::vector<QString> parts = valueParagraphs(value);
    RichParagraphs paragraphs(1);
    for (size_t k = 0; k < pieces_.size(); ++k) {
        const Piece &piece = pieces_[k];
        switch (piece.kind) {
        case Piece::Text: append(paragraphs.back(), piece.text, piece.style); break;
        case Piece::End:
            paragraphs.back().alignment = piece.alignment;
            if (k + 1 < pieces_.size())
                paragraphs.emplace_back();
            break;
        case Piece::Value:
            append(paragraphs.back(), parts.front(), piece.style);
            for (size_t j = 1; j < parts.size(); ++j) {
                paragraphs.back().alignment = piece.alignment;
                paragraphs.emplace_back();
                append(paragraphs.back(), parts[j], piece.style);
            }
            break;
        }
    }
    // As in the reader, a paragraph after the last paragraph end is only
    // there when something opened it.
    if (!endsWithBreak_ && paragraphs.size() > 1 && paragraphs.back().runs.empty())
        paragraphs.pop_back();
    return paragraphs;
}

} // namespace vlm
