/*
 * Keeps formatted text in a QTextDocument and presents it through plain-text positions, where
 * every paragraph end and line break counts as two characters (CR LF). breaks() caches the
 * document positions of those breaks for each document revision, and toTextPosition and
 * documentPositionOf convert across that mapping. Every selection query and setter goes through
 * documentSelection, which turns the stored text-position selection into a document range.
 * Character queries scan the fragments of that range and give nothing on a mix. An empty selection
 * uses caretFormat instead, which a setter's pending caretChange_ overrides until the revision
 * moves; paragraph setters work on selectedBlocks.
 */
#include "platform/richedit.h"

#include "platform/cp1252.h"
#include "platform/richedit_formats.h"
#include "platform/richedit_rtf.h"

#include <QGuiApplication>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextList>

#include <algorithm>

namespace vlm {
Alignment alignmentOf(const QTextBlockFormat &f)
{
    // Vertical bits are masked off. Right is tested before centre, and a format with neither flag
    // set (left or justified) falls to Left.
    const Qt::Alignment h = f.alignment() & Qt::AlignHorizontal_Mask;
    if (h & Qt::AlignRight)
        return Alignment::Right;
    if (h & Qt::AlignHCenter)
        return Alignment::Center;
    return Alignment::Left;
}

namespace {

Qt::Alignment qtAlignment(Alignment a)
{
    switch (a) {
    case Alignment::Right: return Qt::AlignRight;
    case Alignment::Center: return Qt::AlignHCenter;
    case Alignment::Left: break;
    }
    return Qt::AlignLeft;
}

// Qt keeps a line break inside a block as U+2028, and selectedText puts U+2029 between blocks;
// both become CR LF so the string has the same length as the text positions count.
QString withCrLf(QString s)
{
    s.replace(QChar::LineSeparator, QLatin1String("\r\n"));
    s.replace(QChar::ParagraphSeparator, QLatin1String("\r\n"));
    return s;
}

} // namespace

RichEdit::RichEdit()
    : doc_(std::make_unique<QTextDocument>())
{
    doc_->setUndoRedoEnabled(false);
    const QFont app = QGuiApplication::font();
    // A font sized in pixels reports a point size of -1, so 12 points is used then.
    setDefaultFont(app.family(), app.pointSizeF() > 0 ? app.pointSizeF() : 12.0);
    // Gives the single empty paragraph the default character format.
    setText(QString());
}

RichEdit::~RichEdit() = default;

void RichEdit::setTextRTF(const QByteArray &rtf)
{
    // Bytes that are not RTF are decoded as Windows-1252 plain text; setText resets the selection
    // itself.
    if (!isRtf(rtf)) {
        setText(fromCp1252(rtf));
        return;
    }
    readRtf(*doc_, rtf);
    selStart_ = selLength_ = 0;
    caretChange_.reset();
}

QByteArray RichEdit::textRTF() const
{
    return writeRtf(*doc_);
}

void RichEdit::setText(const QString &text)
{
    CharStyle style;
    style.fontName = defaultFontName();
    style.fontSize = defaultFontSize();
    const QTextCharFormat format = charFormatOf(style);

    doc_->clear();
    QTextCursor c(doc_.get());
    // Sets the block's character format so an empty paragraph still carries the default font,
    // which is what caretFormat falls back to.
    c.setBlockCharFormat(format);
    // CR LF is tried first so it makes one break, not two: "a\r\nb" gives the lines "a" and "b".
    const QStringList lines = text.split(QRegularExpression(QStringLiteral("\r\n|\r|\n")));
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (i > 0)
            c.insertBlock(QTextBlockFormat(), format);
        c.insertText(lines[i], format);
    }
    selStart_ = selLength_ = 0;
    caretChange_.reset();
}

QString RichEdit::text() const
{
    QStringList lines;
    // A block's text still holds its U+2028 line breaks; withCrLf makes them CR LF before the
    // blocks are joined.
    for (QTextBlock b = doc_->begin(); b.isValid(); b = b.next())
        lines.append(withCrLf(b.text()));
    return lines.join(QLatin1String("\r\n"));
}

int RichEdit::textLength() const
{
    // characterCount includes the final paragraph separator, hence the -1, and each break adds one
    // character for its CR LF pair. "ab", break, "c" has a count of 5, giving 4 + 1 = 5, the
    // length of "ab\r\nc".
    return doc_->characterCount() - 1 + int(breaks().size());
}

void RichEdit::setDefaultFont(const QString &name, double pointSize)
{
    QFont f(name);
    f.setPointSizeF(pointSize);
    doc_->setDefaultFont(f);
}

QString RichEdit::defaultFontName() const
{
    return doc_->defaultFont().family();
}

double RichEdit::defaultFontSize() const
{
    return doc_->defaultFont().pointSizeF();
}

// ----- selection ------------------------------------------------------------

int RichEdit::selStart() const
{
    // Clamped on every read because the text may have shrunk since the start was set.
    return std::clamp(selStart_, 0, textLength());
}

void RichEdit::setSelStart(int start)
{
    selStart_ = std::clamp(start, 0, textLength());
    selLength_ = 0;
    caretChange_.reset();
}

int RichEdit::selLength() const
{
    // The length is limited to what lies after the clamped start.
    return std::clamp(selLength_, 0, textLength() - selStart());
}

void RichEdit::setSelLength(int length)
{
    selLength_ = std::clamp(length, 0, textLength() - selStart());
    caretChange_.reset();
}

QString RichEdit::selText() const
{
    const Range r = documentSelection();
    QTextCursor c(doc_.get());
    c.setPosition(r.begin);
    c.setPosition(r.end, QTextCursor::KeepAnchor);
    return withCrLf(c.selectedText());
}

RichEdit::Range RichEdit::documentSelection() const
{
    const int start = selStart();
    // The start rounds up and the end rounds down, so a selection of only the LF collapses. With a
    // break at document 2, text 3..4 maps to begin 3 and end 3. For text 3 with length 0, the end
    // maps to 2, and max keeps the range at 3..3.
    const int begin = documentPositionOf(start, true);
    const int end = documentPositionOf(start + selLength(), false);
    return {begin, std::max(begin, end)};
}

QTextCharFormat RichEdit::caretFormat(int pos) const
{
    // A setter's pending format for the empty selection counts only while the document is
    // unchanged since it was stored.
    if (caretChange_ && caretChangeRevision_ == doc_->revision())
        return *caretChange_;
    const QTextBlock b = doc_->findBlock(pos);
    QTextCursor c(doc_.get());
    // Inside a paragraph, the cursor's format is that of the character before pos.
    if (pos > b.position()) {
        c.setPosition(pos);
        return c.charFormat();
    }
    // At the start of a non-empty paragraph, the cursor is placed after the first character to
    // read that character's format.
    if (b.length() > 1) {
        c.setPosition(pos + 1);
        return c.charFormat();
    }
    // An empty paragraph has no character; its block character format answers.
    return b.charFormat();
}

template <typename T, typename F> std::optional<T> RichEdit::uniformCharValue(F value) const
{
    const Range r = documentSelection();
    const QFont fallback = doc_->defaultFont();
    std::optional<T> v;
    if (r.begin < r.end) {
        // Walks the blocks that overlap the range. Each overlapping fragment's style, filled out
        // from the default font, is compared with the first one met, and any difference gives
        // nothing. A range covering only paragraph ends has no fragment and falls to the caret
        // format.
        for (QTextBlock b = doc_->findBlock(r.begin); b.isValid() && b.position() < r.end; b = b.next()) {
            for (auto it = b.begin(); !it.atEnd(); ++it) {
                const QTextFragment f = it.fragment();
                if (f.position() + f.length() <= r.begin || f.position() >= r.end)
                    continue;
                const T x = value(charStyleOf(f.charFormat(), fallback));
                if (!v)
                    v = x;
                else if (!(*v == x))
                    return std::nullopt;
            }
        }
    }
    if (!v) // no character selected: the caret's format
        v = value(charStyleOf(caretFormat(r.begin), fallback));
    return v;
}

void RichEdit::mergeSelectionFormat(const QTextCharFormat &change)
{
    const Range r = documentSelection();
    // With nothing selected, no text changes. The merged format is kept as caretChange_, tagged
    // with the revision, so queries report it until the text changes.
    if (r.begin == r.end) {
        QTextCharFormat f = caretFormat(r.begin);
        f.merge(change);
        const QTextBlock b = doc_->findBlock(r.begin);
        // A block of length 1 is an empty paragraph, so its block character format takes the
        // change too. The revision is read after this merge, so the merge does not void
        // caretChange_ at once.
        if (b.length() == 1) {
            QTextCursor c(b);
            c.mergeBlockCharFormat(change); // an empty paragraph keeps it
        }
        caretChange_ = f;
        caretChangeRevision_ = doc_->revision();
        return;
    }
    QTextCursor c(doc_.get());
    c.setPosition(r.begin);
    c.setPosition(r.end, QTextCursor::KeepAnchor);
    // With text selected, the change is merged into every character of the range; caretChange_ is
    // left as it is.
    c.mergeCharFormat(change);
}

std::optional<QString> RichEdit::selFontName() const
{
    return uniformCharValue<QString>([](const CharStyle &s) { return s.fontName; });
}

void RichEdit::setSelFontName(const QString &name)
{
    QTextCharFormat f;
    setFontName(f, name);
    mergeSelectionFormat(f);
}

std::optional<double> RichEdit::selFontSize() const
{
    return uniformCharValue<double>([](const CharStyle &s) { return s.fontSize; });
}

void RichEdit::setSelFontSize(double points)
{
    QTextCharFormat f;
    f.setFontPointSize(points);
    mergeSelectionFormat(f);
}

std::optional<bool> RichEdit::selBold() const
{
    return uniformCharValue<bool>([](const CharStyle &s) { return s.bold; });
}

void RichEdit::setSelBold(bool on)
{
    QTextCharFormat f;
    f.setFontWeight(on ? QFont::Bold : QFont::Normal);
    mergeSelectionFormat(f);
}

std::optional<bool> RichEdit::selItalic() const
{
    return uniformCharValue<bool>([](const CharStyle &s) { return s.italic; });
}

void RichEdit::setSelItalic(bool on)
{
    QTextCharFormat f;
    f.setFontItalic(on);
    mergeSelectionFormat(f);
}

std::optional<bool> RichEdit::selUnderline() const
{
    return uniformCharValue<bool>([](const CharStyle &s) { return s.underline; });
}

void RichEdit::setSelUnderline(bool on)
{
    QTextCharFormat f;
    f.setFontUnderline(on);
    mergeSelectionFormat(f);
}

std::optional<Color> RichEdit::selColor() const
{
    return uniformCharValue<Color>([](const CharStyle &s) { return s.color.value_or(Black); });
}

void RichEdit::setSelColor(Color color)
{
    QTextCharFormat f;
    f.setForeground(toQColor(color));
    mergeSelectionFormat(f);
}

std::vector<QTextBlock> RichEdit::selectedBlocks() const
{
    const Range r = documentSelection();
    const QTextBlock first = doc_->findBlock(r.begin);
    QTextBlock last = doc_->findBlock(r.end);
    // A range ending exactly at a block's start excludes that block. Selecting "ab\r\n" of "ab",
    // "cd" gives document 0..3, where block "cd" starts, so only "ab" is returned.
    if (r.end > r.begin && last.position() == r.end && last != first)
        last = last.previous();
    std::vector<QTextBlock> blocks;
    // Collects from the first block to the last inclusive; an empty selection gives the caret's
    // block.
    for (QTextBlock b = first; b.isValid(); b = b.next()) {
        blocks.push_back(b);
        if (b == last)
            break;
    }
    return blocks;
}

std::optional<Alignment> RichEdit::selAlignment() const
{
    std::optional<Alignment> v;
    for (const QTextBlock &b : selectedBlocks()) {
        const Alignment a = alignmentOf(b.blockFormat());
        if (v && *v != a)
            return std::nullopt;
        v = a;
    }
    return v;
}

void RichEdit::setSelAlignment(Alignment alignment)
{
    QTextBlockFormat f;
    f.setAlignment(qtAlignment(alignment));
    for (const QTextBlock &b : selectedBlocks())
        QTextCursor(b).mergeBlockFormat(f);
}

std::optional<bool> RichEdit::selBullet() const
{
    std::optional<bool> v;
    for (const QTextBlock &b : selectedBlocks()) {
        const bool on = b.textList() != nullptr;
        if (v && *v != on)
            return std::nullopt;
        v = on;
    }
    return v;
}

void RichEdit::setSelBullet(bool on)
{
    // Threads the list through, so consecutive new bullet paragraphs join the list that addBullet
    // last returned.
    QTextList *list = nullptr;
    for (const QTextBlock &b : selectedBlocks()) {
        if (on && !b.textList()) {
            list = addBullet(b, list);
        } else if (!on && b.textList()) {
            b.textList()->remove(b);
            QTextBlockFormat f;
            // After removal from its list, the paragraph's indent is set to zero.
            f.setIndent(0);
            QTextCursor(b).mergeBlockFormat(f);
        }
    }
}

void RichEdit::setLocked(bool locked)
{
    locked_ = locked;
}

bool RichEdit::locked() const
{
    return locked_;
}

void RichEdit::setBackColor(Color color)
{
    backColor_ = color;
}

Color RichEdit::backColor() const
{
    return backColor_;
}

QTextDocument &RichEdit::document()
{
    return *doc_;
}

const QTextDocument &RichEdit::document() const
{
    return *doc_;
}

// ----- positions ------------------------------------------------------------

const std::vector<int> &RichEdit::breaks() const
{
    // The cache holds while the document revision is unchanged; the members are mutable so const
    // callers can refill it.
    if (breaksRevision_ == doc_->revision())
        return breaks_;
    breaks_.clear();
    for (QTextBlock b = doc_->begin(); b.isValid(); b = b.next()) {
        const QString t = b.text();
        for (qsizetype i = 0; i < t.size(); ++i)
            if (t[i] == QChar::LineSeparator)
                breaks_.push_back(b.position() + int(i));
        if (b.next().isValid())
            breaks_.push_back(b.position() + b.length() - 1);
    }
    breaksRevision_ = doc_->revision();
    return breaks_;
}

int RichEdit::toTextPosition(int documentPosition) const
{
    const int d = std::clamp(documentPosition, 0, doc_->characterCount() - 1);
    const std::vector<int> &br = breaks();
    // lower_bound counts the breaks strictly before d, and each adds one text position. With a
    // break at 2, document 2 maps to text 2 (the CR) and document 3 maps to text 4.
    return d + int(std::lower_bound(br.begin(), br.end(), d) - br.begin());
}

int RichEdit::toDocumentPosition(int textPosition) const
{
    return documentPositionOf(textPosition, false);
}

// A break at document position b, the j-th, covers the text positions
// b + j (CR) and b + j + 1 (LF). A position between the two belongs to
// neither side; `roundUp` tells which way it goes.
int RichEdit::documentPositionOf(int textPosition, bool roundUp) const
{
    const std::vector<int> &br = breaks();
    // Clamped to the text length.
    const int c = std::clamp(textPosition, 0, doc_->characterCount() - 1 + int(br.size()));
    // The breaks wholly before c: those with b + j + 2 <= c.
    int lo = 0, hi = int(br.size());
    while (lo < hi) {
        const int mid = (lo + hi) / 2;
        // Searches for the first break whose CR and LF are not both before c.
        if (br[mid] + mid + 2 <= c)
            lo = mid + 1;
        else
            hi = mid;
    }
    // c falls on that break's LF, between CR and LF. Rounding up gives the document position after
    // the break; rounding down gives the one before it.
    if (lo < int(br.size()) && br[lo] + lo + 1 == c)
        return roundUp ? br[lo] + 1 : br[lo];
    // Otherwise one position is subtracted per break wholly before c. With a break at 2, text 4
    // maps to 3 and text 2 maps to 2.
    return c - lo;
}

} // namespace vlm
