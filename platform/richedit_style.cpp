/*
 * Converts between Qt character formats and the CharStyle values that rich text carries, joins
 * bulleted blocks into disc lists of at most 32 blocks, and recognises RTF by its opening bytes.
 * The reader and the renderer both go through charFormatOf, so each run is built from a complete
 * style.
 */
#include "platform/richedit_formats.h"
#include "platform/richedit_rtf.h"

#include <QTextCursor>

namespace vlm {

CharStyle charStyleOf(const QTextCharFormat &format, const QFont &fallback)
{
    CharStyle s;
    const QStringList families = format.fontFamilies().toStringList();
    // A missing or empty family falls back to the default font's family.
    s.fontName = families.isEmpty() || families.front().isEmpty() ? fallback.family() : families.front();
    s.fontSize = format.hasProperty(QTextFormat::FontPointSize) && format.fontPointSize() > 0
                     ? format.fontPointSize()
                     : (fallback.pointSizeF() > 0 ? fallback.pointSizeF() : 12.0);
    // Bold needs a weight that is set and at least DemiBold, so 600 counts as bold and 500 does
    // not.
    s.bold = format.hasProperty(QTextFormat::FontWeight) && format.fontWeight() >= QFont::DemiBold;
    s.italic = format.fontItalic();
    s.underline = format.fontUnderline();
    // A colour is recorded only for a set, non-empty brush; otherwise the style keeps the
    // automatic colour.
    if (format.hasProperty(QTextFormat::ForegroundBrush) && format.foreground().style() != Qt::NoBrush)
        s.color = fromQRgb(format.foreground().color().rgb());
    return s;
}

void setFontName(QTextCharFormat &format, const QString &name)
{
    // The name is also kept under a user property next to the font families.
    constexpr int FontNameKey = QTextFormat::UserProperty + 1;
    format.setFontFamilies(QStringList{name});
    format.setProperty(FontNameKey, name);
}

QTextCharFormat charFormatOf(const CharStyle &style)
{
    QTextCharFormat f;
    setFontName(f, style.fontName);
    f.setFontPointSize(style.fontSize);
    f.setFontWeight(style.bold ? QFont::Bold : QFont::Normal);
    f.setFontItalic(style.italic);
    f.setFontUnderline(style.underline);
    if (style.color)
        f.setForeground(toQColor(*style.color));
    return f;
}

QTextList *addBullet(const QTextBlock &block, QTextList *list)
{
    constexpr int MostBulletsAList = 32;
    // Once a list holds 32 blocks, the next bullet starts a new list.
    if (list && list->count() < MostBulletsAList) {
        list->add(block);
        return list;
    }
    return QTextCursor(block).createList(QTextListFormat::ListDisc);
}

bool isRtf(QByteArrayView bytes)
{
    qsizetype i = 0;
    while (i < bytes.size() && (bytes[i] == ' ' || bytes[i] == '\t' || bytes[i] == '\r' || bytes[i] == '\n'))
        ++i;
    return bytes.sliced(i).startsWith("{\\rtf");
}

} // namespace vlm
