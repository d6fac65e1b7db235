/*
 * Supplies the fixed card and envelope size lists and turns one list entry into a pixel size.
 * readPredefinedSize finds the bracketed pair and splits it on " X ". It reads both numbers in the
 * C locale and takes the unit from unitOf. It then converts each side to pixels at the given dpi,
 * rounds it, and turns the pair on its side when landscape asks for it.
 */
#include "shell/newdoc/predefinedsizes.h"

#include "common/modConversion.h"
#include "platform/rounding.h"

#include <QLocale>
#include <QRegularExpression>

#include <utility>

namespace vlm {

QStringList predefinedCardSizes()
{
    return {QStringLiteral("<custom>"),
            QStringLiteral("5371 White Business Card (2.0 x 3.50) in"),
            QStringLiteral("5376 Ivory Business Card (3.50 x 2.00) in"),
            QStringLiteral("Business Card (2.16 x 3.4) in"),
            QStringLiteral("Business Card (2.16 x 3.68) in"),
            QStringLiteral("Business Card (2.4 x 3.68) In"),
            QStringLiteral("Business Card (2.0 x 3.6) in"),
            QStringLiteral("Business Card (2.0 x 3.4) in"),
            QStringLiteral("Business Card (1.76 x 3.08) in"),
            QStringLiteral("Business Card (3.4 X 2.16) in"),
            QStringLiteral("Business Card (3.68 X 2.16) in"),
            QStringLiteral("Business Card (3.68 X 2.4) in"),
            QStringLiteral("Business Card (3.6 X 2.0) in"),
            QStringLiteral("Business Card (3.4 X 2.0) in"),
            QStringLiteral("Business Card (3.08 X 1.76) in")};
}

QStringList predefinedEnvelopeSizes()
{
    return {QStringLiteral("<custom>"),
            QStringLiteral("No 9. (3.88 X 8.88) in"),
            QStringLiteral("No 10. (4.12 X 9.5) in"),
            QStringLiteral("C6 (11.4 X 16.2) cm"),
            QStringLiteral("A2 (4.38 X 5.75) in"),
            QStringLiteral("HP (4.50 X 5.75) in"),
            QStringLiteral("DL (22.0 X 11.0) cm")};
}

namespace {

// Only the last two characters count, compared in lower case. So "in", "In" and any unknown ending
// all give inches, while "DL (22.0 X 11.0) cm" gives centimetres.
int32_t unitOf(const QString &entry)
{
    const QString unit = entry.right(2).toLower();
    if (unit == QLatin1String("px"))
        return modConversion::Pixels;
    if (unit == QLatin1String("cm"))
        return modConversion::Centimetres;
    if (unit == QLatin1String("mm"))
        return modConversion::Millimetres;
    return modConversion::Inches;
}

} // namespace

std::optional<PredefinedSize> readPredefinedSize(const QString &entry, int32_t dpi, bool landscape)
{
    const qsizetype open = entry.indexOf(QLatin1Char('('));
    // The search for ")" starts after "(". When there is no "(", open is -1 and the search starts
    // at 0, but the open < 0 test still rejects the entry.
    const qsizetype close = entry.indexOf(QLatin1Char(')'), open + 1);
    if (open < 0 || close < 0)
        return std::nullopt;
    // The split needs a space on each side of the X and ignores case, so "3.4 X 2.16" and "2.0 x
    // 3.50" both give two parts. "2x3" gives one part and is rejected.
    const QStringList parts = entry.mid(open + 1, close - open - 1)
                                  .trimmed()
                                  .split(QStringLiteral(" X "), Qt::KeepEmptyParts, Qt::CaseInsensitive);
    if (parts.size() != 2)
        return std::nullopt;
    // The C locale reads "3.68" with a point even where the user's own locale writes decimals with
    // a comma.
    const QLocale c = QLocale::c();
    bool widthRead = false;
    bool heightRead = false;
    const double width = c.toDouble(parts.at(0).trimmed(), &widthRead);
    const double height = c.toDouble(parts.at(1).trimmed(), &heightRead);
    if (!widthRead || !heightRead)
        return std::nullopt;
    PredefinedSize size;
    size.scaleMode = unitOf(entry);
    // Each side is converted on its own and then rounded half to even, so a result exactly
    // halfway, such as 1236.5, becomes 1236.
    size.width = roundHalfEven(modConversion::convertUnitToPixels(size.scaleMode, width, dpi));
    size.height = roundHalfEven(modConversion::convertUnitToPixels(size.scaleMode, height, dpi));
    // Only an entry taller than it is wide is turned. With landscape, "No 9. (3.88 X 8.88) in"
    // gets the 8.88-inch side as its width. A portrait request keeps the order as written.
    if (landscape && size.width < size.height)
        std::swap(size.width, size.height);
    return size;
}

} // namespace vlm
