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
    box.setTextRTF(replaceRtfMergeTokens(rtf, QString(*mark) + u'\n' + *mark, column));
    const RichParagraphs marked = paragraphsOf(box);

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
    // Whether the text opens a paragraph after a value that ends in a line
    // end at its very end: it does when it ends with a paragraph end, which
    // no paragraph of the marked text tells.
    if (pieces.size() >= 2 && pieces[pieces.size() - 2].kind == Piece::Value) {
        box.setTextRTF(replaceRtfMergeTokens(rtf, u"\n", column));
        design.opensAfterLastValue_ = size_t(box.document().blockCount()) == marked.size();
    }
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
            // A value that ends a paragraph at the very end of the text
            // opens no paragraph after it, unless the text ends with a
            // paragraph end.
            if (parts.size() > 1 && parts.back().isEmpty() && k + 2 == pieces_.size()
                && !opensAfterLastValue_) {
                paragraphs.pop_back();
                return paragraphs;
            }
            break;
        }
    }
    return paragraphs;
}

} // namespace vlm
