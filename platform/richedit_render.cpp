// Drawing a rich-text box's text into a picture: a copy of the document with
// its fonts scaled and antialiasing off, laid out for the given resolution.

#include "platform/richedit.h"
#include "platform/richedit_rtf.h"

#include <QAbstractTextDocumentLayout>
#include <QImage>
#include <QPainter>
#include <QTextBlock>
#include <QTextCursor>

#include <cmath>
#include <vector>

namespace vlm {
namespace {

// Resolves the format against the document's font, scales its size and turns antialiasing off. The
// automatic colour is drawn black.
QTextCharFormat drawingFormat(const QTextCharFormat &format, const QFont &fallback, double scale)
{
    CharStyle s = charStyleOf(format, fallback);
    s.fontSize *= scale;
    if (!s.color)
        s.color = Black; // the automatic colour
    QTextCharFormat f = charFormatOf(s);
    f.setFontStyleStrategy(QFont::NoAntialias);
    return f;
}

} // namespace

std::unique_ptr<QTextDocument> RichEdit::renderCopy(int dpi, double scale, QImage &device) const
{
    // Changes are made to a clone, so the control's own document stays as it is.
    std::unique_ptr<QTextDocument> copy(doc_->clone());
    copy->setUndoRedoEnabled(false);
    copy->setDocumentMargin(0);
    const QFont fallback = doc_->defaultFont();

    struct Piece {
        int position;
        int length;
        QTextCharFormat format;
    };
    std::vector<Piece> pieces;
    std::vector<std::pair<QTextBlock, QTextCharFormat>> emptyBlocks;
    for (QTextBlock b = copy->begin(); b.isValid(); b = b.next()) {
        QTextBlockFormat plain;
        plain.setAlignment(b.blockFormat().alignment());
        // Only the alignment is kept, which drops list membership and indents.
        QTextCursor(b).setBlockFormat(plain); // no list, no indents
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            // Formats are collected first and applied after the walk, so the walk sees the blocks'
            // fragments as they were.
            pieces.push_back({f.position(), f.length(), drawingFormat(f.charFormat(), fallback, scale)});
        }
        // An empty paragraph has no fragments, so its scaled format must go into the block's char
        // format.
        if (b.length() == 1)
            emptyBlocks.emplace_back(b, drawingFormat(b.charFormat(), fallback, scale));
    }
    QTextCursor c(copy.get());
    for (const Piece &p : pieces) {
        c.setPosition(p.position);
        c.setPosition(p.position + p.length, QTextCursor::KeepAnchor);
        c.setCharFormat(p.format);
    }
    for (const auto &[block, format] : emptyBlocks)
        QTextCursor(block).setBlockCharFormat(format);

    // The 1×1 image is used only for its resolution. At 96 dpi, 96 / 0.0254 ≈ 3779.5 rounds to
    // 3780 dots per metre.
    device = QImage(1, 1, QImage::Format_RGB32);
    const int dotsPerMeter = int(std::lround(dpi / 0.0254));
    device.setDotsPerMeterX(dotsPerMeter);
    device.setDotsPerMeterY(dotsPerMeter);
    copy->documentLayout()->setPaintDevice(&device);
    copy->setTextWidth(-1); // lines break only where the text breaks them
    // Width -1 lays the text out unwrapped, and idealWidth then fixes the width to its widest
    // line.
    copy->setTextWidth(copy->idealWidth());
    return copy;
}

QSize RichEdit::drawnSize(int dpi, double scale) const
{
    QImage device;
    const std::unique_ptr<QTextDocument> copy = renderCopy(dpi, scale, device);
    const QSizeF s = copy->size();
    // The size is rounded up to whole pixels, as is the background that draw fills.
    return QSize(int(std::ceil(s.width())), int(std::ceil(s.height())));
}

void RichEdit::draw(QPainter &painter, QPoint topLeft, int dpi, double scale) const
{
    QImage device;
    const std::unique_ptr<QTextDocument> copy = renderCopy(dpi, scale, device);
    const QSizeF s = copy->size();
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setRenderHint(QPainter::TextAntialiasing, false);
    painter.fillRect(QRect(topLeft, QSize(int(std::ceil(s.width())), int(std::ceil(s.height())))),
                     toQColor(backColor_));
    painter.translate(topLeft);
    QAbstractTextDocumentLayout::PaintContext context;
    // Text whose format carries no colour is drawn black.
    context.palette.setColor(QPalette::Text, Qt::black);
    copy->documentLayout()->draw(&painter, context);
    painter.restore();
}

} // namespace vlm
