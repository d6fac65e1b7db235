#pragma once
// Rich text as what it shows: paragraphs of runs of equally formatted text,
// read from a rich-text box, and a merge design that is read once and then
// filled with each record's value without reading rich text again.

#include "platform/richedit.h"
#include "platform/richedit_rtf.h"

#include <QByteArray>
#include <QString>
#include <QStringView>

#include <optional>
#include <vector>

namespace vlm {

// A piece of text in one style; a line break inside its paragraph is
// U+2028.
struct RichRun {
    QString text;
    CharStyle style;
    bool operator==(const RichRun &) const = default;
};

struct RichParagraph {
    std::vector<RichRun> runs;
    Alignment alignment = Alignment::Left;
    bool operator==(const RichParagraph &) const = default;
};

using RichParagraphs = std::vector<RichParagraph>;

// The box's paragraphs, each run one of its document's fragments (no two
// neighbours of a paragraph share a style), with the paragraph's alignment.
RichParagraphs paragraphsOf(const RichEdit &box);

// A design whose merge tokens are filled with a value: what the box shows
// when every token of the RTF that replaceRtfMergeTokens(rtf, value,
// column) replaces holds the value instead, read once for every value.
//
// The value stands in each token's place in the token's style, its line
// ends (CR LF, CR, LF, U+2029) ending paragraphs that take the alignment in
// force at the token, as the reader gives a \par there; the characters that
// shown text leaves out are left out of it. Its characters are its own
// whatever fallback count (\uc) the design sets before the token.
class MergeDesign {
public:
    // Reads the design through the box once, each token marked by a control
    // character that `shown` (the design's shown text) does not hold.
    // Nothing when every such character is taken, or when the marks do not
    // come back where they were put (a text that hides them).
    static std::optional<MergeDesign> read(RichEdit &box, const QByteArray &rtf, const QString &shown,
                                           QStringView column);

    RichParagraphs filledWith(QStringView value) const;

private:
    // The design in order: text, a token's place, the end of a paragraph
    // (the last piece ends the last paragraph).
    struct Piece {
        enum Kind { Text, Value, End } kind = Text;
        QString text;          // Text
        CharStyle style;       // Text, Value
        Alignment alignment{}; // Value: in force at the token; End: the paragraph's
    };
    std::vector<Piece> pieces_;
    // The text ends with a paragraph end: its last piece is that end, and
    // no paragraph follows it (else the last piece is the end of the text,
    // and an empty last paragraph after a paragraph end is not there).
    bool endsWithBreak_ = false;
};

} // namespace vlm
