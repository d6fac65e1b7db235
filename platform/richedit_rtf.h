#pragma once
// Rich text as the rich-edit control stores it: RTF bytes in the Windows
// code page, read into and written from a QTextDocument, and the edits that
// merging and numbering make in stored RTF.
//
// What is carried: the font table, the colour table with its automatic first
// entry, per run font, size (half points), bold, italic, underline and
// colour, per paragraph the alignment and bullets, \'hh and \uN characters,
// \par and \line (a line break inside a paragraph, U+2028 in the document).
// Unknown groups and control words are skipped; nothing in the input is fatal.
//
// The writer keeps every run of equal formatting in one piece of text, with
// "<", ">" and "#" written as they are, so that "<column>" tokens and
// "#AUTONUMBER#" can be found in the stored bytes. Characters of the code
// page are written as their bytes, others as \uN with "?" for readers that
// cannot show them. A "<##" (the start of an end tag of the stored record)
// is written with its "<" as \'3c, so a typed text cannot end its record.

#include "platform/color.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QFont>
#include <QString>
#include <QTextCharFormat>
#include <QTextDocument>

#include <cstdint>
#include <optional>

namespace vlm {

// The character attributes that rich text carries.
struct CharStyle {
    QString fontName;
    double fontSize = 0; // points
    bool bold = false;
    bool italic = false;
    bool underline = false;
    std::optional<Color> color; // none: the automatic colour
    bool operator==(const CharStyle &) const = default;
};

// The style of a character format; a family or size the format lacks is
// taken from `fallback` (the document's default font).
CharStyle charStyleOf(const QTextCharFormat &format, const QFont &fallback);
// A character format that holds exactly the style.
QTextCharFormat charFormatOf(const CharStyle &style);

// True when the bytes are RTF: "{\rtf" after any leading blanks and line ends.
bool isRtf(QByteArrayView bytes);

// Replaces the document's content by the RTF. Text before any \f or \fs, and
// after \plain, takes the document's default font (the font table's default
// font when it names one).
void readRtf(QTextDocument &document, QByteArrayView rtf);

// How many times readRtf has run in this process (tests and benchmarks
// watch what a run of cards reads).
std::uint64_t rtfReadCount();

// The document as RTF in the control's style. What it writes, read and
// written again, gives the same bytes.
QByteArray writeRtf(const QTextDocument &document);

// A plain value as RTF text: \, { and } escaped, tabs as \tab, line ends as
// \par, code-page characters as bytes, others as \uN?, "<##" as \'3c##.
QByteArray escapeRtfText(QStringView text);

// Every group of the text that runs from a "<" to the next ">" replaced by
// the value, in one pass: the inserted value is not searched again, and a
// "<" with no ">" after it is deleted. Only the shown text is searched (not
// the font table or skipped groups); formatting inside a replaced group is
// kept after the value, so the result stays well formed whatever the value.
// A "<" followed by the column's name and ">" is one group whatever the name
// holds (">" as well; each line break in it, CR LF, CR or LF, matches one
// paragraph end).
QByteArray replaceRtfMergeTokens(QByteArrayView rtf, QStringView value, QStringView column = {});

// Every occurrence of `search` in the shown text (case-sensitive, one pass)
// replaced by the value, with the formatting of the run it stood in.
QByteArray replaceRtfText(QByteArrayView rtf, QStringView search, QStringView value);

} // namespace vlm
