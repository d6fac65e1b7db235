/*
 * Draws the small palette button pictures on demand from a text key. Fixed tool glyphs come from a
 * name-keyed table; style pictures for fill patterns, line and border styles or widths, and brush
 * and eraser sizes are built from a prefix and the word after it. palettePicture tries the table
 * first, then styleDrawing, and paints the chosen drawing antialiased on a transparent S×S pixmap;
 * an unknown key gives a null pixmap. ink and paper take their colours through paletteColor, so
 * outlines follow the button text and button colours of the palette in use.
 */
#include "editor/palettepictures.h"

#include "common/palettecolors.h"

#include <QPainter>
#include <QPainterPath>

#include <functional>
#include <map>
#include <optional>

namespace vlm {
namespace {

// Most glyph coordinates are fixed numbers reaching up to 18; only the centred text and the brush
// spots are laid out from S.
constexpr int S = PalettePictureSize;

using Draw = std::function<void(QPainter &)>;

// The glyphs' black lines and marks, and what is white inside them: on a
// dark palette the button text's colour and the buttons' own.
QColor ink()
{
    return paletteColor(QColor(Qt::black), QPalette::ButtonText);
}
QColor paper()
{
    return paletteColor(QColor(Qt::white), QPalette::Button);
}

void pen(QPainter &p, int width = 1, Qt::PenStyle style = Qt::SolidLine)
{
    // Flat caps end a line exactly at its end points. Clearing the brush makes shapes drawn after
    // this call plain outlines.
    p.setPen(QPen(ink(), width, style, Qt::FlatCap));
    p.setBrush(Qt::NoBrush);
}

// The pen becomes the text colour and the brush is left as it was; the default colour is taken
// from ink at each call.
void text(QPainter &p, QRect box, const QString &words, int pixels, QColor color = ink())
{
    QFont font = p.font();
    font.setPixelSize(pixels);
    font.setBold(true);
    p.setFont(font);
    p.setPen(color);
    p.drawText(box, Qt::AlignCenter, words);
}

std::optional<Qt::PenStyle> lineStyle(const QString &word)
{
    // Words must match exactly, in upper case with single spaces. INVISIBLE maps to NoPen, which
    // the style drawings show as a light grey dotted line.
    static const std::map<QString, Qt::PenStyle> styles = {
        {QStringLiteral("SOLID"), Qt::SolidLine},
        {QStringLiteral("DASH"), Qt::DashLine},
        {QStringLiteral("DOT"), Qt::DotLine},
        {QStringLiteral("DASH DOT"), Qt::DashDotLine},
        {QStringLiteral("DASH DOT DOT"), Qt::DashDotDotLine},
        {QStringLiteral("INVISIBLE"), Qt::NoPen},
    };
    const auto found = styles.find(word);
    return found == styles.end() ? std::nullopt : std::optional(found->second);
}

std::optional<Qt::BrushStyle> fillPattern(const QString &word)
{
    // TRANSPARENT maps to NoBrush, so that picture is only the outline.
    static const std::map<QString, Qt::BrushStyle> patterns = {
        {QStringLiteral("SOLID"), Qt::SolidPattern},
        {QStringLiteral("TRANSPARENT"), Qt::NoBrush},
        {QStringLiteral("HORIZONTAL"), Qt::HorPattern},
        {QStringLiteral("VERTICAL"), Qt::VerPattern},
        {QStringLiteral("DIAGONAL UPWARD"), Qt::BDiagPattern},
        {QStringLiteral("DIAGONAL DOWNWARD"), Qt::FDiagPattern},
        {QStringLiteral("CROSS"), Qt::CrossPattern},
        {QStringLiteral("DIAGONAL CROSS"), Qt::DiagCrossPattern},
    };
    const auto found = patterns.find(word);
    return found == patterns.end() ? std::nullopt : std::optional(found->second);
}

// A whole number of the list, or nothing.
std::optional<int> number(const QString &word, std::initializer_list<int> allowed)
{
    bool ok = false;
    // Text that is not a whole number, or a number outside the list, gives nothing: with the
    // border widths, "3" gives 3 and "12" nothing.
    const int value = word.toInt(&ok);
    if (!ok || std::find(allowed.begin(), allowed.end(), value) == allowed.end())
        return std::nullopt;
    return value;
}

const std::map<QString, Draw> &tools()
{
    // Built on first use. The drawings capture nothing and call ink and paper while drawing, so
    // glyphs drawn later follow the palette then in use.
    static const std::map<QString, Draw> table = {
        {QStringLiteral("SELECT"),
         [](QPainter &p) {
             p.setPen(ink());
             p.setBrush(paper());
             // The arrow outline in ink, filled with the button colour.
             p.drawPolygon(QPolygon({QPoint(5, 2), QPoint(5, 16), QPoint(9, 12), QPoint(12, 18),
                                     QPoint(14, 17), QPoint(11, 11), QPoint(16, 11)}));
         }},
        {QStringLiteral("SELECTION"),
         [](QPainter &p) {
             pen(p, 1, Qt::DashLine);
             p.drawRect(QRect(3, 4, 14, 12));
         }},
        {QStringLiteral("LINE"),
         [](QPainter &p) {
             pen(p, 2);
             p.drawLine(3, 16, 16, 3);
         }},
        {QStringLiteral("RECTANGLE"),
         [](QPainter &p) {
             pen(p);
             p.drawRect(QRect(3, 5, 14, 10));
         }},
        {QStringLiteral("ELLIPSE"),
         [](QPainter &p) {
             pen(p);
             p.drawEllipse(QRect(2, 5, 15, 10));
         }},
        {QStringLiteral("FREEHAND"),
         [](QPainter &p) {
             // A thick shaft, then the filled triangle of the tip below it.
             pen(p, 3);
             p.drawLine(7, 13, 16, 3);
             p.setBrush(ink());
             p.drawPolygon(QPolygon({QPoint(2, 18), QPoint(4, 12), QPoint(8, 16)}));
         }},
        {QStringLiteral("ERASER"),
         [](QPainter &p) {
             p.setPen(ink());
             // A fixed pink body with a line across it that marks the eraser's tip; the fill does
             // not follow the palette.
             p.setBrush(QColor(255, 192, 203));
             p.drawPolygon(QPolygon({QPoint(2, 13), QPoint(10, 5), QPoint(17, 10), QPoint(9, 17)}));
             p.drawLine(6, 9, 13, 14);
         }},
        {QStringLiteral("TEXT"), [](QPainter &p) { text(p, QRect(0, 0, S, S), QStringLiteral("A"), 15); }},
        {QStringLiteral("ZOOM"),
         [](QPainter &p) {
             pen(p, 2);
             p.drawEllipse(QRect(2, 2, 10, 10));
             pen(p, 3);
             p.drawLine(11, 11, 17, 17);
         }},
        {QStringLiteral("GRADIENT"),
         [](QPainter &p) {
             // A fixed black-to-white shade that runs across the x range of the rectangle.
             QLinearGradient shade(2, 0, 18, 0);
             shade.setColorAt(0, Qt::black);
             shade.setColorAt(1, Qt::white);
             p.setPen(ink());
             p.setBrush(shade);
             p.drawRect(QRect(2, 4, 15, 11));
         }},
        {QStringLiteral("FILL COLOR"),
         [](QPainter &p) {
             p.setPen(ink());
             p.setBrush(paper());
             p.drawPolygon(QPolygon({QPoint(8, 3), QPoint(16, 9), QPoint(11, 17), QPoint(3, 11)}));
             p.setBrush(Qt::blue);
             p.drawEllipse(QRect(14, 12, 4, 6));
         }},
        {QStringLiteral("IMAGE"),
         [](QPainter &p) {
             p.setPen(ink());
             p.setBrush(QColor(200, 230, 255));
             p.drawRect(QRect(2, 3, 15, 13));
             p.setBrush(QColor(0, 128, 0));
             p.drawPolygon(QPolygon({QPoint(3, 15), QPoint(8, 8), QPoint(12, 12), QPoint(16, 15)}));
             p.setBrush(Qt::yellow);
             p.drawEllipse(QRect(11, 5, 3, 3));
         }},
        {QStringLiteral("CLIP ART"),
         [](QPainter &p) {
             p.setPen(ink());
             p.setBrush(Qt::red);
             QPainterPath heart;
             heart.moveTo(10, 17);
             heart.cubicTo(0, 10, 3, 2, 10, 7);
             heart.cubicTo(17, 2, 20, 10, 10, 17);
             p.drawPath(heart);
         }},
        {QStringLiteral("DATABASE FIELD"),
         [](QPainter &p) {
             pen(p);
             p.drawRect(QRect(1, 5, 17, 10));
             text(p, QRect(1, 5, 17, 10), QStringLiteral("ab"), 9);
         }},
        {QStringLiteral("BARCODE"),
         [](QPainter &p) {
             p.setPen(Qt::NoPen);
             p.setBrush(ink());
             // Bars one pixel wide; neighbouring x values such as 4 and 5, or 10 to 12, merge into
             // wider bars.
             for (const int x : {2, 4, 5, 8, 10, 11, 12, 15, 17})
                 p.drawRect(QRect(x, 3, 1, 14));
         }},
        {QStringLiteral("AUTONUMBER"),
         [](QPainter &p) { text(p, QRect(0, 0, S, S), QStringLiteral("123"), 8); }},
        {QStringLiteral("DATABASE IMAGE"),
         [](QPainter &p) {
             pen(p);
             p.drawRect(QRect(2, 3, 15, 13));
             p.setBrush(ink());
             p.drawEllipse(QRect(5, 6, 4, 4));
             p.drawPolygon(QPolygon({QPoint(3, 15), QPoint(10, 9), QPoint(16, 15)}));
         }},
        {QStringLiteral("PAINT MODE"),
         [](QPainter &p) {
             p.setPen(ink());
             p.setBrush(QColor(255, 220, 120));
             p.drawEllipse(QRect(2, 3, 16, 14));
             // Three coloured dots on the palette shape; each Qt global colour is turned into a
             // QColor for the brush.
             for (const auto &[x, y, color] : {std::tuple{6, 7, Qt::red}, std::tuple{11, 6, Qt::blue},
                                               std::tuple{6, 12, Qt::darkGreen}}) {
                 p.setBrush(QColor(color));
                 p.drawEllipse(QRect(x, y, 3, 3));
             }
         }},
        {QStringLiteral("OBJECT MODE"),
         [](QPainter &p) {
             p.setPen(ink());
             p.setBrush(QColor(120, 160, 255));
             p.drawRect(QRect(2, 2, 10, 9));
             p.setBrush(QColor(255, 140, 140));
             p.drawEllipse(QRect(7, 7, 11, 11));
         }},
        {QStringLiteral("GRADIENT HORIZONTAL"),
         [](QPainter &p) {
             QLinearGradient shade(2, 0, 18, 0);
             shade.setColorAt(0, Qt::blue);
             shade.setColorAt(1, Qt::white);
             p.setPen(ink());
             p.setBrush(shade);
             p.drawRect(QRect(2, 3, 15, 13));
         }},
        {QStringLiteral("GRADIENT VERTICAL"),
         [](QPainter &p) {
             QLinearGradient shade(0, 2, 0, 18);
             shade.setColorAt(0, Qt::blue);
             shade.setColorAt(1, Qt::white);
             p.setPen(ink());
             p.setBrush(shade);
             p.drawRect(QRect(2, 3, 15, 13));
         }},
        {QStringLiteral("HOLLOW"),
         [](QPainter &p) {
             pen(p, 2);
             p.drawRect(QRect(3, 4, 13, 11));
         }},
        {QStringLiteral("BORDER FILLED"),
         [](QPainter &p) {
             // Wider pen with default caps, unlike pen(), around a grey fill.
             p.setPen(QPen(ink(), 2));
             p.setBrush(QColor(160, 160, 160));
             p.drawRect(QRect(3, 4, 13, 11));
         }},
        {QStringLiteral("FILLED"),
         [](QPainter &p) {
             p.setPen(Qt::NoPen);
             p.setBrush(QColor(160, 160, 160));
             p.drawRect(QRect(3, 4, 14, 12));
         }},
    };
    return table;
}

// The style pictures whose key carries a value.
std::optional<Draw> styleDrawing(const QString &key)
{
    // The rest of the key after a prefix: "FILL CROSS" gives "CROSS", and a key without the prefix
    // gives nothing.
    auto after = [&key](const char *prefix) -> std::optional<QString> {
        const QString start = QString::fromLatin1(prefix);
        return key.startsWith(start) ? std::optional(key.mid(start.size())) : std::nullopt;
    };
    // "FILL COLOR" never reaches this branch, because palettePicture finds it in the table first;
    // here it would give "COLOR", which is not a pattern.
    if (const auto word = after("FILL ")) {
        const std::optional<Qt::BrushStyle> pattern = fillPattern(*word);
        if (!pattern)
            return std::nullopt;
        return [pattern](QPainter &p) {
            p.setPen(ink());
            p.setBrush(QBrush(ink(), *pattern));
            p.drawRect(QRect(2, 3, 15, 13));
        };
    }
    for (const char *prefix : {"LINE ", "BORDER "}) {
        const auto word = after(prefix);
        if (!word)
            continue;
        // LINE and BORDER share the parsing; the first letter of the prefix picks the drawing.
        const bool border = prefix[0] == 'B';
        // A style word is tried before a width, and a word that is neither gives nothing instead
        // of trying the brush prefixes.
        if (const auto style = lineStyle(*word))
            return [style, border](QPainter &p) {
                if (border) {
                    // An invisible border is drawn as a light grey dotted outline; the pen set
                    // first is replaced when the style is NoPen.
                    pen(p, 1, *style == Qt::NoPen ? Qt::DotLine : *style);
                    if (*style == Qt::NoPen)
                        p.setPen(QPen(QColor(192, 192, 192), 1, Qt::DotLine));
                    p.drawRect(QRect(2, 3, 15, 13));
                } else {
                    p.setPen(*style == Qt::NoPen ? QPen(QColor(192, 192, 192), 1, Qt::DotLine)
                                                 : QPen(ink(), 1, *style, Qt::FlatCap));
                    p.drawLine(1, 10, 18, 10);
                }
            };
        // Widths from 1 to 10. The border is inset by half its width so the thick stroke stays
        // inside the picture: width 4 gives QRect(3, 4, 13, 11). A line is a filled band centred
        // on y 10: width 4 covers y 8 to 11.
        if (const auto width = number(*word, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}))
            return [width, border](QPainter &p) {
                const int w = *width;
                pen(p, w);
                if (border)
                    p.drawRect(QRect(1 + w / 2, 2 + w / 2, 17 - w, 15 - w));
                else
                    p.fillRect(QRect(1, 10 - w / 2, 18, w), ink());
            };
        return std::nullopt;
    }
    for (const char *prefix : {"BRUSH ", "ERASER "}) {
        const auto word = after(prefix);
        if (!word)
            continue;
        // Only the listed sizes are accepted; any other word, or a number not listed, gives
        // nothing.
        const auto size = number(*word, {1, 2, 4, 8, 16, 32});
        if (!size)
            return std::nullopt;
        const bool eraser = prefix[0] == 'E';
        return [size, eraser](QPainter &p) {
            // The size drawn to scale up to 16; 32 fills the picture.
            const int side = std::min(*size, S - 2);
            // Centred by integer halving of the space left.
            const QRect spot((S - side) / 2, (S - side) / 2, side, side);
            p.setPen(Qt::NoPen);
            p.setBrush(eraser ? QColor(255, 140, 160) : ink());
            if (eraser)
                p.drawRect(spot);
            else
                p.drawEllipse(spot);
            // At 16 and 32 the spot no longer shows its size, so the number is written over it.
            if (*size >= 16)
                text(p, QRect(0, 0, S, S), QString::number(*size), 8, eraser ? QColor(Qt::white) : paper());
        };
    }
    return std::nullopt;
}

} // namespace

QPixmap palettePicture(const QString &key)
{
    std::optional<Draw> draw;
    // The table takes exact keys first; only keys not in it are parsed as styles.
    if (const auto found = tools().find(key); found != tools().end())
        draw = found->second;
    else
        draw = styleDrawing(key);
    if (!draw)
        return {};
    QPixmap picture(S, S);
    // Filled transparent first, so the glyph sits on the button without a background.
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing, true);
    (*draw)(p);
    // The painter is ended before the pixmap is returned, so the drawing is finished.
    p.end();
    return picture;
}

} // namespace vlm
