/*
 * Draws the command pictures with QPainter into S-by-S pixmaps. A table built on first use maps
 * each key to a drawing function. Most entries combine small shape helpers such as page, layers,
 * arrow and printer, and a loop generates the twelve alignment entries. commandPicture first looks
 * the key up among the tool table's menu pictures and returns the palette picture for a match, so
 * a tool's menu entry and its palette button share one drawing. Any other key is painted from the
 * table onto a transparent, antialiased pixmap.
 */
#include "shell/commandpictures.h"

#include "editor/palettepictures.h"
#include "editor/tooltable.h"

#include <QPainter>
#include <QPainterPath>

#include <functional>
#include <map>

namespace vlm {
namespace {

// The helpers mix fixed pixel coordinates with ones derived from this side, such as S / 2, S - 3
// and S - 4.
constexpr int S = PalettePictureSize;

using Draw = std::function<void(QPainter &)>;

const QColor Blue(40, 90, 200);
const QColor Paper(255, 255, 255);
const QColor Grey(120, 120, 120);

// A sheet of paper with a folded corner.
void page(QPainter &p, QRect box = QRect(4, 2, 12, 16))
{
    p.setPen(Qt::black);
    p.setBrush(Paper);
    // The fold cuts 4 pixels off the top-right corner. For the default box (4, 2, 12, 16) the
    // right edge is 15 and the bottom is 17, so the outline runs from (4, 2) to (11, 2), then to
    // (15, 6) and down. The two lines after the polygon draw the flap's inner edges.
    const int fold = 4;
    p.drawPolygon(QPolygon({box.topLeft(), QPoint(box.right() - fold, box.top()),
                            QPoint(box.right(), box.top() + fold), box.bottomRight(), box.bottomLeft()}));
    p.drawLine(box.right() - fold, box.top(), box.right() - fold, box.top() + fold);
    p.drawLine(box.right() - fold, box.top() + fold, box.right(), box.top() + fold);
}

// Text lines on a page.
void lines(QPainter &p, int left, int right, int top, int count)
{
    p.setPen(Grey);
    // The lines are 3 pixels apart: a count of 3 from top 8 draws them at y 8, 11 and 14, each
    // from left to right.
    for (int i = 0; i < count; ++i)
        p.drawLine(left, top + 3 * i, right, top + 3 * i);
}

// An arrow from one point to another, with its head at the end.
void arrow(QPainter &p, QPointF from, QPointF to, QColor color = Qt::black, bool bothEnds = false)
{
    // The shaft has a flat cap so it does not reach past its end points. The head's strokes use
    // round caps for soft tips.
    p.setPen(QPen(color, 2, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(from, to);
    // The head draws two 4-pixel strokes from the tip, turned 35 degrees either way from the
    // direction back along the shaft. Together they form a V that opens toward the shaft.
    auto head = [&](QPointF tip, QPointF back) {
        const QLineF line(tip, back);
        QLineF side = line;
        side.setLength(4);
        side.setAngle(line.angle() + 35);
        QLineF other = line;
        other.setLength(4);
        other.setAngle(line.angle() - 35);
        p.setPen(QPen(color, 2, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(side);
        p.drawLine(other);
    };
    head(to, from);
    // A double-headed arrow draws the same head at the start, with the roles of tip and back
    // swapped.
    if (bothEnds)
        head(from, to);
}

// A curved arrow turning left (Undo) or, mirrored, right (Redo).
void turn(QPainter &p, bool right)
{
    // Redo is Undo mirrored. Translating by S and then scaling x by -1 maps x to S - x, so the
    // same path and arrowhead are drawn reversed.
    if (right) {
        p.translate(S, 0);
        p.scale(-1, 1);
    }
    QPainterPath path;
    // The curve runs from the lower right, up and over, to (5, 9). The filled triangle at its left
    // end is the arrowhead.
    path.moveTo(15, 16);
    path.cubicTo(17, 8, 10, 5, 5, 9);
    p.setPen(QPen(Blue, 2));
    p.setBrush(Qt::NoBrush);
    p.drawPath(path);
    p.setPen(Qt::NoPen);
    p.setBrush(Blue);
    p.drawPolygon(QPolygon({QPoint(2, 5), QPoint(8, 13), QPoint(2, 13)}));
}

// A stack of three layers, seen at a slant; the highlighted one in yellow.
void layers(QPainter &p, int highlighted = -1)
{
    // The layers are drawn from the bottom one (i = 2, y = 12) up to the top one (i = 0, y = 4),
    // so each upper diamond overlaps the one below it. highlighted counts from the top: 0 marks
    // the top layer and -1 marks none.
    for (int i = 2; i >= 0; --i) {
        const int y = 4 + 4 * i;
        p.setPen(Qt::black);
        p.setBrush(i == highlighted ? QColor(255, 220, 0) : QColor(170, 200, 240));
        p.drawPolygon(QPolygon({QPoint(2, y + 3), QPoint(10, y), QPoint(18, y + 3), QPoint(10, y + 6)}));
    }
}

// A printer fed with one sheet or with a stack of three.
void printer(QPainter &p, bool stack = false)
{
    p.setPen(Qt::black);
    p.setBrush(Paper);
    // The sheets of a stack are offset 3 pixels right and 2 up per sheet and drawn back to front,
    // ending with the sheet at (4, 4). The printer body comes after the paper, so it covers the
    // lower edges of the sheets.
    if (stack)
        for (int i = 2; i >= 0; --i)
            p.drawRect(4 + 3 * i, 4 - 2 * i, 8, 6);
    else
        p.drawRect(6, 2, 8, 6);
    p.setBrush(QColor(200, 200, 200));
    p.drawRect(2, 8, 16, 7);
    p.setBrush(Paper);
    p.drawRect(5, 13, 10, 5);
    p.setBrush(QColor(0, 160, 0));
    p.setPen(Qt::NoPen);
    p.drawRect(14, 10, 2, 2);
}

// A magnifying glass.
void magnifier(QPainter &p, QPointF centre, qreal radius)
{
    p.setPen(QPen(Qt::black, 2));
    p.setBrush(QColor(220, 235, 255));
    // The handle starts at 0.7 of the radius along the diagonal, which is about 0.99 radius from
    // the centre, just at the rim. It ends 1.6 radii out along each axis.
    p.drawEllipse(centre, radius, radius);
    p.setPen(QPen(Qt::black, 3, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(centre + QPointF(radius * 0.7, radius * 0.7), centre + QPointF(radius * 1.6, radius * 1.6));
}

// A grid of lines.
void grid(QPainter &p, QRect box)
{
    p.setPen(Grey);
    p.setBrush(Paper);
    p.drawRect(box);
    // The lines are 4 pixels apart and stay strictly inside the box. For QRect(2, 2, 16, 12) the
    // right edge is 17 and the bottom is 13, so the verticals fall at x 6, 10 and 14 and the
    // horizontals at y 6 and 10.
    for (int x = box.left() + 4; x < box.right(); x += 4)
        p.drawLine(x, box.top(), x, box.bottom());
    for (int y = box.top() + 4; y < box.bottom(); y += 4)
        p.drawLine(box.left(), y, box.right(), y);
}

// A ruler laid along a side, with its ticks.
void ruler(QPainter &p, QRect box, bool vertical)
{
    p.setPen(Qt::black);
    p.setBrush(QColor(250, 230, 150));
    p.drawRect(box);
    // There is a tick every 2 pixels along the ruler. Ticks at multiples of 4 are 3 pixels long
    // and the others are 2. Ticks grow from the right edge of a vertical ruler and from the bottom
    // edge of a horizontal one.
    for (int i = 2; i < (vertical ? box.height() : box.width()); i += 2) {
        const int length = i % 4 == 0 ? 3 : 2;
        if (vertical)
            p.drawLine(box.right() - length, box.top() + i, box.right(), box.top() + i);
        else
            p.drawLine(box.left() + i, box.bottom() - length, box.left() + i, box.bottom());
    }
}

// Three dots: the picture opens a window of settings.
void more(QPainter &p)
{
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    // The dots sit at x 11, 14 and 17 on the row at y 16, in the bottom-right area of the picture.
    for (int x : {11, 14, 17})
        p.drawRect(x, 16, 2, 2);
}

// The two objects of an alignment, lined up on one side or centre, with
// the line they are lined up on; against the document, inside its frame.
void align(QPainter &p, int where, bool document)
{
    // where: 0 left, 1 centre, 2 right, 3 top, 4 middle, 5 bottom.
    const bool vertical = where >= 3;
    // The top, middle and bottom pictures reuse the horizontal layout. Together these four steps
    // swap x and y, so a point (x, y) is drawn at (y, x): the vertical guide becomes horizontal
    // and the left case lands on the top.
    if (vertical) {
        p.translate(0, S);
        p.rotate(-90);
        p.translate(S, 0);
        p.scale(-1, 1);
    }
    if (document) {
        p.setPen(QPen(Grey, 1, Qt::DashLine));
        p.setBrush(Qt::NoBrush);
        p.drawRect(1, 1, S - 3, S - 3);
    }
    const int side = where % 3;
    // The guide sits at x 3, S / 2 or S - 4 for left, centre and right. where % 3 lets the top,
    // middle and bottom cases reuse the same three positions.
    const int guide = side == 0 ? 3 : side == 1 ? S / 2 : S - 4;
    auto bar = [&](int y, int length) {
        // A bar starts just right of a left guide, straddles a centre guide, or ends at a right
        // guide. The 12-wide blue bar and the 7-wide orange bar therefore share an edge or a
        // centre.
        const int left = side == 0 ? guide + 1 : side == 1 ? guide - length / 2 : guide - length;
        p.drawRect(left, y, length, 4);
    };
    p.setPen(Qt::black);
    p.setBrush(Blue);
    bar(4, 12);
    p.setBrush(QColor(230, 120, 40));
    bar(11, 7);
    // The red guide is drawn last so that it stays visible over both bars.
    p.setPen(QPen(Qt::red, 1));
    p.drawLine(guide, 2, guide, S - 3);
}

// A frame with arrows to its sides.
void stretch(QPainter &p, bool width, bool height)
{
    p.setPen(QPen(Grey, 1, Qt::DashLine));
    p.setBrush(Qt::NoBrush);
    p.drawRect(1, 1, S - 3, S - 3);
    if (width)
        arrow(p, QPointF(3.5, S / 2.0), QPointF(S - 4.5, S / 2.0), Blue, true);
    if (height)
        arrow(p, QPointF(S / 2.0, 3.5), QPointF(S / 2.0, S - 4.5), Blue, true);
}

// Two squares, the front one filled; the back one drawn first.
void stacking(QPainter &p, bool blueInFront)
{
    // The squares overlap in the corner from (8, 8) to (11, 11). front is always drawn over back;
    // blueInFront only chooses which of the two gets the blue fill.
    const QRect back(2, 2, 10, 10);
    const QRect front(8, 8, 10, 10);
    p.setPen(Qt::black);
    p.setBrush(blueInFront ? Paper : Blue);
    p.drawRect(back);
    p.setBrush(blueInFront ? Blue : Paper);
    p.drawRect(front);
}

const std::map<QString, Draw> &pictures()
{
    // The table is a function-local static filled by a lambda that is called at once. It is
    // therefore built a single time, on first use, and C++ runs that initialization once even when
    // callers arrive concurrently.
    static const std::map<QString, Draw> table = [] {
        std::map<QString, Draw> t = {
            {QStringLiteral("FILE NEW"),
             [](QPainter &p) {
                 page(p);
                 p.setPen(QPen(QColor(240, 190, 0), 2));
                 p.drawLine(14, 12, 14, 18);
                 p.drawLine(11, 15, 17, 15);
             }},
            {QStringLiteral("FILE OPEN"),
             [](QPainter &p) {
                 p.setPen(Qt::black);
                 p.setBrush(QColor(230, 190, 80));
                 // The back of the folder, with its tab at the top left, is drawn first. A
                 // lighter, slanted front flap then covers its lower part.
                 p.drawPolygon(QPolygon({QPoint(1, 5), QPoint(6, 5), QPoint(8, 7), QPoint(16, 7),
                                         QPoint(16, 17), QPoint(1, 17)}));
                 p.setBrush(QColor(250, 220, 120));
                 p.drawPolygon(QPolygon({QPoint(4, 10), QPoint(19, 10), QPoint(16, 17), QPoint(1, 17)}));
             }},
            {QStringLiteral("FILE CLOSE"),
             [](QPainter &p) {
                 page(p);
                 p.setPen(QPen(Qt::red, 2));
                 p.drawLine(8, 9, 14, 15);
                 p.drawLine(14, 9, 8, 15);
             }},
            {QStringLiteral("FILE SAVE"),
             [](QPainter &p) {
                 p.setPen(Qt::black);
                 p.setBrush(Blue);
                 p.drawPolygon(
                     QPolygon({QPoint(2, 2), QPoint(16, 2), QPoint(18, 4), QPoint(18, 18), QPoint(2, 18)}));
                 p.setBrush(Paper);
                 p.drawRect(5, 2, 10, 6);
                 p.setBrush(QColor(200, 200, 200));
                 p.drawRect(5, 11, 10, 7);
             }},
            {QStringLiteral("EDIT UNDO"), [](QPainter &p) { turn(p, false); }},
            {QStringLiteral("EDIT REDO"), [](QPainter &p) { turn(p, true); }},
            {QStringLiteral("EDIT CUT"),
             [](QPainter &p) {
                 p.setPen(QPen(Grey, 2));
                 p.drawLine(6, 2, 12, 13);
                 p.drawLine(14, 2, 8, 13);
                 p.setPen(QPen(Qt::black, 2));
                 p.setBrush(Qt::NoBrush);
                 p.drawEllipse(QPointF(6, 15.5), 3, 3);
                 p.drawEllipse(QPointF(14, 15.5), 3, 3);
             }},
            {QStringLiteral("EDIT COPY"),
             [](QPainter &p) {
                 // The second page is drawn over the first, and the text lines fall on the front
                 // page.
                 page(p, QRect(2, 1, 10, 13));
                 page(p, QRect(8, 6, 10, 13));
                 lines(p, 10, 15, 12, 2);
             }},
            {QStringLiteral("EDIT PASTE"),
             [](QPainter &p) {
                 p.setPen(Qt::black);
                 p.setBrush(QColor(190, 140, 70));
                 // The brown board and the grey clip are drawn first, so the page with its text
                 // lines lies on top of them.
                 p.drawRect(2, 3, 12, 15);
                 p.setBrush(Grey);
                 p.drawRect(5, 1, 6, 4);
                 page(p, QRect(8, 7, 10, 12));
                 lines(p, 10, 15, 12, 2);
             }},
            {QStringLiteral("EDIT DELETE"),
             [](QPainter &p) {
                 p.setPen(QPen(QColor(210, 0, 0), 3, Qt::SolidLine, Qt::RoundCap));
                 p.drawLine(4, 4, 16, 16);
                 p.drawLine(16, 4, 4, 16);
             }},
            {QStringLiteral("OBJECT PROPERTIES"),
             [](QPainter &p) {
                 page(p);
                 lines(p, 6, 13, 8, 3);
                 p.setPen(Qt::NoPen);
                 p.setBrush(Blue);
                 // Three blue bullets, 2 pixels square at y 7, 10 and 13, each cover the start of
                 // a text line drawn at y 8, 11 and 14.
                 for (int i = 0; i < 3; ++i)
                     p.drawRect(6, 7 + 3 * i, 2, 2);
             }},
            {QStringLiteral("EDIT BF"), [](QPainter &p) { stacking(p, true); }},
            {QStringLiteral("EDIT SB"), [](QPainter &p) { stacking(p, false); }},
            {QStringLiteral("STRETCH TO WIDTH"), [](QPainter &p) { stretch(p, true, false); }},
            {QStringLiteral("STRETCH TO HEIGHT"), [](QPainter &p) { stretch(p, false, true); }},
            {QStringLiteral("STRETCH TO BOTH"), [](QPainter &p) { stretch(p, true, true); }},
            {QStringLiteral("LAYER ADD"),
             [](QPainter &p) {
                 layers(p);
                 p.setPen(QPen(QColor(0, 150, 0), 2));
                 p.drawLine(16, 1, 16, 7);
                 p.drawLine(13, 4, 19, 4);
             }},
            {QStringLiteral("LAYER PAINT"),
             [](QPainter &p) {
                 layers(p);
                 p.setPen(QPen(QColor(120, 70, 20), 2));
                 p.drawLine(18, 1, 13, 6);
                 p.setPen(Qt::NoPen);
                 p.setBrush(Qt::red);
                 p.drawEllipse(QPointF(12.5, 6.5), 2, 2);
             }},
            {QStringLiteral("LAYER RAISE"),
             [](QPainter &p) {
                 // Raise highlights the top layer with an upward green arrow, and Lower highlights
                 // the bottom layer with a downward one.
                 layers(p, 0);
                 arrow(p, QPointF(17, 18), QPointF(17, 6), QColor(0, 150, 0));
             }},
            {QStringLiteral("LAYER LOWER"),
             [](QPainter &p) {
                 layers(p, 2);
                 arrow(p, QPointF(17, 2), QPointF(17, 14), QColor(0, 150, 0));
             }},
            {QStringLiteral("LAYER PREVIOUS"),
             [](QPainter &p) {
                 // Previous and Next both highlight the middle layer. A horizontal arrow above the
                 // stack points left for Previous and right for Next.
                 layers(p, 1);
                 arrow(p, QPointF(18, 2.5), QPointF(8, 2.5), QColor(0, 150, 0));
             }},
            {QStringLiteral("LAYER NEXT"),
             [](QPainter &p) {
                 layers(p, 1);
                 arrow(p, QPointF(2, 2.5), QPointF(12, 2.5), QColor(0, 150, 0));
             }},
            {QStringLiteral("DOCUMENT SETTINGS"),
             [](QPainter &p) {
                 page(p, QRect(6, 1, 12, 14));
                 // Double arrows along the bottom and down the left side span the page's width and
                 // height.
                 arrow(p, QPointF(6, 18), QPointF(18, 18), Blue, true);
                 arrow(p, QPointF(2, 1), QPointF(2, 15), Blue, true);
             }},
            {QStringLiteral("PAGE SETTINGS"),
             [](QPainter &p) {
                 page(p);
                 p.setPen(QPen(Blue, 1, Qt::DashLine));
                 p.setBrush(Qt::NoBrush);
                 p.drawRect(6, 7, 8, 9);
             }},
            {QStringLiteral("PRINT PREVIEW"),
             [](QPainter &p) {
                 page(p, QRect(2, 1, 12, 16));
                 lines(p, 4, 10, 5, 3);
                 magnifier(p, QPointF(12, 11), 3.5);
             }},
            {QStringLiteral("PRINT SETTINGS"), [](QPainter &p) { printer(p); }},
            {QStringLiteral("BULK PRINTING"), [](QPainter &p) { printer(p, true); }},
            {QStringLiteral("LAYERS"), [](QPainter &p) { layers(p); }},
            {QStringLiteral("LAYERPREVIEW"),
             [](QPainter &p) {
                 layers(p, 0);
                 magnifier(p, QPointF(13, 12), 3.5);
             }},
            {QStringLiteral("HIGHLIGHT ACTIVE LAYER"), [](QPainter &p) { layers(p, 1); }},
            {QStringLiteral("DATABASE"),
             [](QPainter &p) {
                 // The cylinder is built in layers. An outlined body is drawn first, and an inner
                 // rectangle without an outline hides its inner edges. Then come the bottom
                 // ellipse and a second unoutlined rectangle that hides the ellipse's upper half.
                 // The two side lines follow, and a lighter top ellipse is drawn last.
                 p.setPen(Qt::black);
                 p.setBrush(QColor(150, 190, 150));
                 p.drawRect(4, 5, 12, 11);
                 p.setPen(Qt::NoPen);
                 p.drawRect(5, 6, 11, 10);
                 p.setPen(Qt::black);
                 p.drawEllipse(4, 13, 12, 5);
                 p.setPen(Qt::NoPen);
                 p.drawRect(5, 10, 11, 5);
                 p.setPen(Qt::black);
                 p.drawLine(4, 5, 4, 15);
                 p.drawLine(16, 5, 16, 15);
                 p.setBrush(QColor(200, 230, 200));
                 p.drawEllipse(4, 2, 12, 5);
             }},
            {QStringLiteral("RULER PROPERTIES"),
             [](QPainter &p) {
                 ruler(p, QRect(1, 6, 18, 6), false);
                 more(p);
             }},
            {QStringLiteral("GRID PROPERTIES"),
             [](QPainter &p) {
                 grid(p, QRect(2, 2, 16, 12));
                 more(p);
             }},
            {QStringLiteral("SHOWGRID"),
             [](QPainter &p) {
                 p.setPen(Qt::NoPen);
                 p.setBrush(Qt::black);
                 // The dots are 4 pixels apart from 3 in both directions, and only while the
                 // position stays below S - 1.
                 for (int x = 3; x < S - 1; x += 4)
                     for (int y = 3; y < S - 1; y += 4)
                         p.drawRect(x, y, 2, 2);
             }},
            {QStringLiteral("RULERS"),
             [](QPainter &p) {
                 // A horizontal ruler runs along the top from x 6 and a vertical one down the left
                 // from y 6. The 5-pixel corner where they would meet is left empty.
                 ruler(p, QRect(6, 1, 13, 5), false);
                 ruler(p, QRect(1, 6, 5, 13), true);
             }},
        };
        // Builds the twelve alignment entries: ALIGN LEFT to ALIGN BOTTOM against the objects, and
        // the same names with " DOC" against the document. Each lambda captures where by value,
        // because the loop variable no longer exists when a picture is drawn.
        const char *const sides[] = {"LEFT", "CENTER", "RIGHT", "TOP", "MIDDLE", "BOTTOM"};
        for (int where = 0; where < 6; ++where) {
            const QString name = QStringLiteral("ALIGN ") + QLatin1String(sides[where]);
            t[name] = [where](QPainter &p) { align(p, where, false); };
            t[name + QStringLiteral(" DOC")] = [where](QPainter &p) { align(p, where, true); };
        }
        return t;
    }();
    return table;
}

} // namespace

QPixmap commandPicture(const QString &key)
{
    // A tool's menu picture is its palette picture.
    for (const ToolRow &tool : toolTable())
        if (tool.menuPicture && key == QLatin1String(tool.menuPicture))
            return palettePicture(QLatin1String(tool.picture));
    // A key found neither among the tools' menu pictures nor in the table gives a
    // default-constructed, null pixmap.
    const auto found = pictures().find(key);
    if (found == pictures().end())
        return {};
    QPixmap picture(S, S);
    // The transparent fill keeps every pixel the drawing leaves untouched see-through.
    // Antialiasing smooths the diagonal and curved strokes.
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    found->second(p);
    return picture;
}

} // namespace vlm
