// Rendering a text object: its rich text, read through a pooled rich-text
// box into paragraphs (or paragraphs given, as a merge field fills them),
// measured and drawn character by character in pooled picture boxes on
// the key colour, line by line, then turned by the object's angle.

#include "document/objects/clsText.h"

#include "common/failures.h"
#include "platform/error.h"
#include "common/modColor.h"
#include "common/modDefaults.h"
#include "common/modPictureBox.h"
#include "common/numbertext.h"
#include "document/clsPageSettings.h"
#include "document/geometry/modObjectCalculations.h"
#include "document/drawing/modRichTextBox.h"
#include "document/drawing/modRotate.h"
#include "platform/richedit.h"
#include "platform/richedit_rtf.h"
#include "platform/richparagraphs.h"
#include "platform/rounding.h"

#include <QSet>

#include <algorithm>
#include <cmath>
#include <vector>

using vlm::PictureBox;
using vlm::RichEdit;

const QString clsText::TooBigMessage = QStringLiteral("!Text is too big!");

namespace {

// Character counts and positions are 16-bit, and so is each side of a
// picture.
constexpr int Limit = 32767;
// The most fonts a text is drawn in: each is looked up on the system once
// (a millisecond or so for a name it does not have), and a text of
// thousands would take seconds; beyond it the text is too big to draw.
constexpr qsizetype MostFonts = 256;

struct RichChar {
    QString text; // one character (a surrogate pair counts as one)
    vlm::CharStyle style;
};

struct RichLine {
    std::vector<RichChar> chars;
    vlm::Alignment alignment = vlm::Alignment::Left;
    bool atEnd = false; // the last line of the text
};

// The text line by line (each paragraph end and line break ends one), every
// character with its style, every line with its paragraph's alignment.
std::vector<RichLine> linesOf(const vlm::RichParagraphs &paragraphs)
{
    std::vector<RichLine> lines;
    for (const vlm::RichParagraph &paragraph : paragraphs) {
        lines.emplace_back().alignment = paragraph.alignment;
        for (const vlm::RichRun &run : paragraph.runs) {
            const QString &text = run.text;
            for (qsizetype i = 0; i < text.size(); ++i) {
                if (text[i] == QChar::LineSeparator) {
                    lines.emplace_back().alignment = paragraph.alignment;
                    continue;
                }
                const qsizetype n =
                    text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate() ? 2 : 1;
                lines.back().chars.push_back({text.mid(i, n), run.style});
                i += n - 1;
            }
        }
    }
    if (lines.empty())
        lines.emplace_back();
    lines.back().atEnd = true;
    return lines;
}

// The length of the text as the rich-text box counts it: every line end is
// CR LF. Counted on the runs, before a text too long to draw is split into
// its characters.
qsizetype textLengthOf(const vlm::RichParagraphs &paragraphs)
{
    qsizetype characters = 0;
    qsizetype lineEnds = qsizetype(paragraphs.size()) - 1;
    for (const vlm::RichParagraph &paragraph : paragraphs)
        for (const vlm::RichRun &run : paragraph.runs) {
            const qsizetype breaks = run.text.count(QChar::LineSeparator);
            characters += run.text.size() - breaks;
            lineEnds += breaks;
        }
    return characters + 2 * std::max<qsizetype>(lineEnds, 0);
}

// Whether the characters use no more than MostFonts font names: those of
// the runs that hold a character (a line break is none).
bool fewEnoughFonts(const vlm::RichParagraphs &paragraphs)
{
    QSet<QString> names;
    for (const vlm::RichParagraph &paragraph : paragraphs)
        for (const vlm::RichRun &run : paragraph.runs) {
            if (run.text.count(QChar::LineSeparator) == run.text.size())
                continue;
            names.insert(run.style.fontName);
            if (names.size() > MostFonts)
                return false;
        }
    return true;
}

// The font factor of a resolution: dpi / 72 rounded half to even, and at
// least 1 (below 36 dpi the rounding gives 0, which would draw nothing).
int fontFactor(int32_t dpi)
{
    return std::max(1, vlm::roundHalfEven(dpi / 72.0));
}

// Every font size multiplied by the resolution's factor, every colour made
// safe from the key colour (the automatic colour is black).
void scaleFontsForResolution(std::vector<RichLine> &lines, int32_t dpi)
{
    const int k = fontFactor(dpi);
    for (RichLine &line : lines)
        for (RichChar &c : line.chars) {
            c.style.fontSize *= k;
            c.style.color = modColor::getNonTransparentColor(c.style.color.value_or(vlm::Black));
        }
}

// The font name, size, bold, italic and underline of a character, in that
// order.
void applySelectionFont(PictureBox &box, const vlm::CharStyle &style)
{
    box.setFontName(style.fontName);
    box.setFontSize(style.fontSize);
    box.setFontBold(style.bold);
    box.setFontItalic(style.italic);
    box.setFontUnderline(style.underline);
}

struct LineSize {
    int width = 0;      // the characters' widths added up
    int height = 0;     // the tallest character
    int overhang = 0;   // half the widest italic character
    bool empty = false; // no character: its height is that of the box's font then
};

// One line measured in the box's fonts; the box keeps the font of the last
// character. An empty line other than the last takes the height of "A" in
// the font the box has then.
LineSize measureLine(PictureBox &box, const RichLine &line)
{
    LineSize size;
    for (const RichChar &c : line.chars) {
        applySelectionFont(box, c.style);
        const int w = box.textWidth(c.text);
        size.width += w;
        if (size.width > Limit)
            throw vlm::Error(vlm::ErrorNumber::Overflow);
        if (c.style.italic)
            size.overhang = std::max(size.overhang, vlm::roundHalfEven(w / 2.0));
        size.height = std::max(size.height, box.textHeight(c.text));
    }
    if (line.chars.empty() && !line.atEnd) {
        size.height = box.textHeight(QStringLiteral("A"));
        size.empty = true;
    }
    return size;
}

// A box sized for a picture: false when a side is beyond the limit or the
// bitmap cannot be had.
bool sizeBox(PictureBox &box, int width, int height)
{
    if (width > Limit || height > Limit || !modPictureBox::ResizePictureBox(box, width, height))
        return false;
    return width == 0 || height == 0 || !box.image().isNull();
}

// The picture box sized to the widest line (with its italic overhang) by
// all lines' heights; each line's size in sizes.
bool measureRichText(PictureBox &picture, const std::vector<RichLine> &lines, std::vector<LineSize> &sizes)
{
    if (!sizeBox(picture, 1, 1))
        return false;
    int widest = 0, total = 0;
    sizes.clear();
    for (const RichLine &line : lines) {
        const LineSize size = sizes.emplace_back(measureLine(picture, line));
        widest = std::max(widest, size.overhang + size.width);
        total += size.height;
        if (widest > Limit || total > Limit)
            return false;
    }
    return sizeBox(picture, widest, total);
}

// The line's first italic character with its font applied to the box, or
// nullptr when none is italic.
const RichChar *applyFirstItalicFont(PictureBox &box, const RichLine &line)
{
    for (const RichChar &c : line.chars)
        if (c.style.italic) {
            applySelectionFont(box, c.style);
            return &c;
        }
    return nullptr;
}

// The line's characters side by side from the left, each lowered by three
// quarters of what it is shorter than the line, an italic first character a
// quarter of its width to the right. False when a character would be placed
// beyond the 16-bit limit.
bool drawRichTextLine(PictureBox &line, const RichLine &text)
{
    line.setCurrentPosition(0, 0);
    int x = 0;
    for (size_t i = 0; i < text.chars.size(); ++i) {
        const RichChar &c = text.chars[i];
        applySelectionFont(line, c.style);
        line.setForeColor(*c.style.color);
        const int w = line.textWidth(c.text);
        const int placed = vlm::roundHalfEven(x + (i == 0 && c.style.italic ? w / 4.0 : 0.0));
        if (placed > Limit)
            return false;
        line.setCurrentPosition(placed, std::abs(line.height() - line.textHeight(c.text)) * 0.75);
        line.print(c.text);
        x = placed + w;
    }
    return true;
}

// The paragraphs drawn into the picture box at the resolution: measured,
// then each line drawn in a line buffer and painted at its alignment. False
// when they cannot be measured or drawn.
bool renderRichText(PictureBox &picture, const vlm::RichParagraphs &paragraphs, int32_t dpi)
{
    if (textLengthOf(paragraphs) > clsText::MostCharacters)
        return false;
    if (!fewEnoughFonts(paragraphs))
        return false;
    std::vector<RichLine> lines = linesOf(paragraphs);
    scaleFontsForResolution(lines, dpi);
    std::vector<LineSize> sizes;
    if (!measureRichText(picture, lines, sizes))
        return false;
    vlm::PictureBoxLease line; // the line buffer, taken for the first line that needs it
    int y = 0;
    // The lines are measured once. The height of an empty line is that of
    // "A" in the font the picture box has when it comes to it: the font of
    // the last character before it, or the one it had after measuring.
    const RichChar *lastChar = nullptr;
    for (const RichLine &rich : lines)
        if (!rich.chars.empty())
            lastChar = &rich.chars.back();
    const RichChar *const finalChar = lastChar;
    for (size_t l = 0; l < lines.size(); ++l) {
        const RichLine &text = lines[l];
        LineSize size = sizes[l];
        if (size.empty) {
            if (lastChar)
                applySelectionFont(picture, lastChar->style);
            size.height = picture.textHeight(QStringLiteral("A"));
        } else if (!text.chars.empty()) {
            lastChar = &text.chars.back();
        }
        const bool italic = std::any_of(text.chars.begin(), text.chars.end(),
                                        [](const RichChar &c) { return c.style.italic; });
        if (lines.size() == 1 && !italic) {
            // The one line fills the picture: it is drawn there as the line
            // buffer would draw it.
            if (!drawRichTextLine(picture, text))
                return false;
            break;
        }
        if (!line)
            line = modPictureBox::allocateScratchPictureBox(1, 1, modPictureBox::UseKeyColor);
        if (!line)
            return false;
        int extra = 0;
        if (const RichChar *first = applyFirstItalicFont(*line, text))
            extra = line->textWidth(first->text);
        if (!sizeBox(*line, size.width + extra, size.height) || !drawRichTextLine(*line, text))
            return false; // the lease gives the line buffer back
        int x = 0;
        if (text.alignment == vlm::Alignment::Center)
            x = vlm::roundHalfEven((picture.width() - line->width()) / 2.0);
        else if (text.alignment == vlm::Alignment::Right)
            x = picture.width() - line->width();
        if (line->width() > 0 && line->height() > 0)
            picture.paintPicture(line->image(), x, y);
        y += size.height;
    }
    // The picture box keeps the font of the last character, as measuring it
    // leaves it.
    if (finalChar)
        applySelectionFont(picture, finalChar->style);
    modPictureBox::freeScratchPictureBox(line);
    return true;
}

// Any failure inside the renderer counts as a text that cannot be drawn.
bool tryRenderRichText(PictureBox &picture, const vlm::RichParagraphs &paragraphs, int32_t dpi)
{
    return vlm::skippingFailures([&] { return renderRichText(picture, paragraphs, dpi); });
}

} // namespace

QImage clsText::renderText(const clsPageSettings &pageSettings)
{
    vlm::RichTextBoxLease richText = modRichTextBox::allocateRichTextBox(modRichTextBox::UseKeyColor);
    if (!richText)
        return {};
    vlm::RichParagraphs paragraphs;
    const bool read = vlm::skippingFailures([&] {
        richText->setTextRTF(rtf_);
        text_ = richText->text();
        paragraphs = vlm::paragraphsOf(*richText);
    });
    modRichTextBox::freeRichTextBox(richText);
    return renderPicture(read ? &paragraphs : nullptr, pageSettings);
}

QImage clsText::renderParagraphs(const vlm::RichParagraphs &paragraphs, const clsPageSettings &pageSettings)
{
    return renderPicture(&paragraphs, pageSettings);
}

QImage clsText::renderPicture(const vlm::RichParagraphs *paragraphs, const clsPageSettings &pageSettings)
{
    const int32_t dpi = pageSettings.getDocumentDPI();
    vlm::PictureBoxLease picture = modPictureBox::allocateScratchPictureBox(1, 1, modPictureBox::UseKeyColor);
    if (!picture)
        return {};

    const int32_t oldWidth = box_.getWidth(), oldHeight = box_.getHeight();
    QImage result;
    bool failed = false;
    const bool ranThrough =
        paragraphs && vlm::skippingFailures([&] {
            if (!tryRenderRichText(*picture, *paragraphs, dpi)) {
                failed = true;
            } else if (angle_ == 0 || picture->width() == 0 || picture->height() == 0) {
                // Level, or nothing to turn (an empty text): the picture as drawn.
                box_.setWidth(picture->width());
                box_.setHeight(picture->height());
                result = picture->image();
            } else {
                const modObjectCalculations::Rect rect{0, 0, picture->width(), picture->height()};
                const int width = int(modObjectCalculations::getRotatedExtent(rect, angle_, true));
                const int height = int(modObjectCalculations::getRotatedExtent(rect, angle_, false));
                vlm::PictureBoxLease turned =
                    modPictureBox::allocateScratchPictureBox(width, height, modPictureBox::UseKeyColor);
                if (!turned) {
                    // No picture, so no size either: the object stays as it was.
                    box_.setWidth(oldWidth);
                    box_.setHeight(oldHeight);
                } else if (!modRotate::rotatePicture(*turned, turned->width() / 2, turned->height() / 2,
                                                     picture->image(), -double(angle_))) {
                    failed = true;
                } else {
                    box_.setWidth(turned->width());
                    box_.setHeight(turned->height());
                    result = turned->image();
                }
            }
        });
    if (failed || !ranThrough) {
        vlm::RichTextBoxLease richText = modRichTextBox::allocateRichTextBox(modRichTextBox::UseKeyColor);
        result = richText ? vlm::skippingFailures(
                     [&] { return renderErrorText(*picture, richText, dpi, TooBigMessage); })
                          : QImage();
    }
    return result; // the leases give the boxes back
}

QImage clsText::renderErrorText(vlm::PictureBox &picText, vlm::RichTextBoxLease &rtfBox, int32_t documentDpi,
                                const QString &errorString)
{
    if (!modRichTextBox::reallocateRichTextBox(rtfBox))
        return {};
    RichEdit &richText = *rtfBox;
    richText.setText(errorString);
    richText.setSelStart(0);
    richText.setSelLength(richText.textLength());
    richText.setSelFontSize(vlm::parseDouble(modDefaults::getDefaultFontSize()).value_or(8));
    richText.setSelFontName(modDefaults::getDefaultFontName());
    tryRenderRichText(picText, vlm::paragraphsOf(richText), std::min<int32_t>(documentDpi, 300));
    box_.setWidth(picText.width());
    box_.setHeight(picText.height());
    return picText.image();
}
