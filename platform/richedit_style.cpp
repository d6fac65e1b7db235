#include "platform/richedit_rtf.h"

namespace vlm {

CharStyle charStyleOf(const QTextCharFormat &format, const QFont &fallback)
{
    CharStyle s;
    const QStringList families = format.fontFamilies().toStringList();
    s.fontName = families.isEmpty() || families.front().isEmpty() ? fallback.family() : families.front();
    s.fontSize = format.hasProperty(QTextFormat::FontPointSize) && format.fontPointSize() > 0
                     ? format.fontPointSize()
                     : (fallback.pointSizeF() > 0 ? fallback.pointSizeF() : 12.0);
    s.bold = format.hasProperty(QTextFormat::FontWeight) && format.fontWeight() >= QFont::DemiBold;
    s.italic = format.fontItalic();
    s.underline = format.fontUnderline();
    if (format.hasProperty(QTextFormat::ForegroundBrush) && format.foreground().style() != Qt::NoBrush)
        s.color = fromQRgb(format.foreground().color().rgb());
    return s;
}

QTextCharFormat charFormatOf(const CharStyle &style)
{
    QTextCharFormat f;
    f.setFontFamilies(QStringList{style.fontName});
    f.setFontPointSize(style.fontSize);
    f.setFontWeight(style.bold ? QFont::Bold : QFont::Normal);
    f.setFontItalic(style.italic);
    f.setFontUnderline(style.underline);
    if (style.color)
        f.setForeground(toQColor(*style.color));
    return f;
}

bool isRtf(QByteArrayView bytes)
{
    qsizetype i = 0;
    while (i < bytes.size() && (bytes[i] == ' ' || bytes[i] == '\t' || bytes[i] == '\r' || bytes[i] == '\n'))
        ++i;
    return bytes.sliced(i).startsWith("{\\rtf");
}

} // namespace vlm
