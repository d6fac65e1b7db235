/*
 * Builds the program's named pointers on demand: a fixed table maps each name to a drawing routine
 * and a hot spot, and namedCursor paints that routine onto a clear 32 x 32 pixmap and pairs it
 * with the hot spot in a QCursor. The small helpers draw the strokes that several entries share:
 * the lens, the placing cross, the card and its label. The table is a function-local static, built
 * on first use and only read after that, while every call paints a new pixmap. A name missing from
 * the table gives the standard arrow.
 */
#include "editor/namedcursors.h"

#include <QPainter>
#include <QPixmap>

#include <functional>
#include <map>

namespace vlm {
namespace {

// A named pointer: its picture drawn on a clear 32 x 32 square, and its hot
// spot.
struct Pointer {
    // Called with a painter already on the cleared square; its coordinates run from 0 to 31.
    std::function<void(QPainter &)> draw;
    // In the square's own pixels, so it must lie within 0 to 31 on both axes.
    QPoint hotSpot;
};

// The circle spans 2 to 18, so its centre (10, 10) is the hot spot that the three zoom entries
// give.
void lens(QPainter &p, bool plus, bool minus)
{
    p.setPen(QPen(Qt::black, 2));
    p.setBrush(Qt::white);
    p.drawEllipse(QRect(2, 2, 16, 16));
    // A thicker pen for the handle that runs from the lens's lower right.
    p.setPen(QPen(Qt::black, 4));
    p.drawLine(17, 17, 27, 27);
    p.setPen(QPen(Qt::black, 2));
    // Both signs share the horizontal bar, and only plus adds the vertical one, so "ZOOMP" shows a
    // plus and "ZOOMM" a minus; with both flags set the plus wins.
    if (plus || minus)
        p.drawLine(6, 10, 14, 10);
    if (plus)
        p.drawLine(10, 6, 10, 14);
}

// The small cross whose centre is the hot spot of the placing pointers.
void cross(QPainter &p)
{
    // Both strokes run from 0 to 10 and cross at (5, 5), the hot spot that every entry using this
    // cross gives.
    p.setPen(QPen(Qt::black, 1));
    p.drawLine(0, 5, 10, 5);
    p.drawLine(5, 0, 5, 10);
}

// A white card with a black edge below and right of the cross.
void card(QPainter &p, QRect box)
{
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(Qt::white);
    p.drawRect(box);
}

// The bold 8-pixel font stays set on the painter for anything drawn after it; the entries that use
// it call it last.
void label(QPainter &p, QRect box, const QString &text)
{
    QFont font = p.font();
    font.setPixelSize(8);
    font.setBold(true);
    p.setFont(font);
    p.drawText(box, Qt::AlignCenter, text);
}

// Keys are compared as exact QStrings, so a name in any other case, such as "zoom", finds no entry
// and gets the arrow.
const std::map<QString, Pointer> &pointers()
{
    static const std::map<QString, Pointer> table = {
        {QStringLiteral("ZOOM"), {[](QPainter &p) { lens(p, false, false); }, {10, 10}}},
        {QStringLiteral("ZOOMP"), {[](QPainter &p) { lens(p, true, false); }, {10, 10}}},
        {QStringLiteral("ZOOMM"), {[](QPainter &p) { lens(p, false, true); }, {10, 10}}},
        {QStringLiteral("GRADIENT"),
         {[](QPainter &p) {
              cross(p);
              // The shade runs over the same x range, 12 to 30, as the rectangle it fills, so the
              // rectangle goes from black on its left to white on its right.
              QLinearGradient shade(12, 0, 30, 0);
              shade.setColorAt(0, Qt::black);
              shade.setColorAt(1, Qt::white);
              p.setPen(QPen(Qt::black, 1));
              p.setBrush(shade);
              p.drawRect(QRect(12, 14, 18, 14));
          },
          {5, 5}}},
        {QStringLiteral("FILLCOLOR"),
         {[](QPainter &p) {
              // A tipped bucket pouring onto the hot spot at its lower left.
              p.setPen(QPen(Qt::black, 1));
              p.setBrush(Qt::white);
              p.drawPolygon(QPolygon({QPoint(12, 6), QPoint(24, 14), QPoint(18, 26), QPoint(6, 18)}));
              // Qt measures arc angles in sixteenths of a degree, so 0 to 180 * 16 draws the upper
              // half circle as the bucket's handle.
              p.drawArc(QRect(14, 2, 12, 12), 0, 180 * 16);
              p.setBrush(Qt::black);
              // The black drop at 2 to 7 across and 22 to 29 down sits on the hot spot (4, 28).
              p.drawEllipse(QRect(2, 22, 5, 7));
          },
          {4, 28}}},
        {QStringLiteral("PAINTBRUSH"),
         {[](QPainter &p) {
              p.setPen(QPen(Qt::black, 3));
              p.drawLine(8, 24, 26, 6);
              p.setPen(QPen(Qt::black, 1));
              p.setBrush(Qt::black);
              // The tip's lowest corner (1, 30) is the hot spot.
              p.drawPolygon(QPolygon({QPoint(1, 30), QPoint(4, 22), QPoint(9, 27)}));
          },
          {1, 30}}},
        {QStringLiteral("COLORPICKER"),
         {[](QPainter &p) {
              // A dropper whose tip is the hot spot.
              p.setPen(QPen(Qt::black, 1));
              // The thin tip starts at (1, 30), the hot spot, and the thicker body continues it up
              // to the bulb.
              p.drawLine(1, 30, 12, 19);
              p.setPen(QPen(Qt::black, 2));
              p.drawLine(12, 19, 22, 9);
              p.setBrush(Qt::black);
              p.drawEllipse(QRect(20, 2, 9, 9));
          },
          {1, 30}}},
        {QStringLiteral("CLIPART"),
         {[](QPainter &p) {
              cross(p);
              card(p, QRect(12, 12, 18, 16));
              p.setBrush(Qt::black);
              p.drawPolygon(QPolygon({QPoint(14, 26), QPoint(20, 18), QPoint(24, 23), QPoint(28, 26)}));
          },
          {5, 5}}},
        {QStringLiteral("DBFIELD"),
         {[](QPainter &p) {
              cross(p);
              card(p, QRect(10, 14, 20, 12));
              label(p, QRect(10, 14, 20, 12), QStringLiteral("ab"));
          },
          {5, 5}}},
        {QStringLiteral("BARCODE"),
         {[](QPainter &p) {
              cross(p);
              card(p, QRect(10, 12, 20, 16));
              p.setPen(Qt::NoPen);
              p.setBrush(Qt::black);
              // Each bar is 1 pixel wide, so neighbouring positions such as 15 and 16, or 22 to
              // 24, merge into thicker bars.
              for (const int x : {12, 15, 16, 19, 22, 23, 24, 27})
                  p.drawRect(QRect(x, 14, 1, 12));
          },
          {5, 5}}},
        {QStringLiteral("AUTONUMBER"),
         {[](QPainter &p) {
              cross(p);
              card(p, QRect(10, 14, 20, 12));
              label(p, QRect(10, 14, 20, 12), QStringLiteral("123"));
          },
          {5, 5}}},
        {QStringLiteral("DATABASEIMAGEFIELD"),
         {[](QPainter &p) {
              cross(p);
              card(p, QRect(10, 12, 20, 16));
              p.setBrush(Qt::black);
              p.drawEllipse(QRect(13, 15, 5, 5));
              p.drawPolygon(QPolygon({QPoint(12, 27), QPoint(20, 19), QPoint(28, 27)}));
          },
          {5, 5}}},
        {QStringLiteral("VL_Point"),
         {[](QPainter &p) {
              // A pointing hand: the finger up, the hand below it.
              p.setPen(QPen(Qt::black, 1));
              p.setBrush(Qt::white);
              // The finger spans 10 to 14 across with its top at y 1, so the hot spot (12, 1) is
              // the middle of its tip.
              p.drawRect(QRect(10, 1, 4, 14));
              p.drawRect(QRect(7, 13, 14, 12));
          },
          {12, 1}}},
    };
    return table;
}

} // namespace

QCursor namedCursor(const QString &name)
{
    // pointers() hands back the same static table each time, so the iterator can be compared with
    // the end of a second call.
    const auto found = pointers().find(name);
    if (found == pointers().end())
        return QCursor(Qt::ArrowCursor);
    // A clear fill leaves only the drawn strokes visible in the cursor.
    QPixmap picture(32, 32);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    // With antialiasing off the strokes cover whole pixels, so no half-transparent pixels appear
    // at their edges.
    p.setRenderHint(QPainter::Antialiasing, false);
    found->second.draw(p);
    // Painting is ended before the pixmap goes into the cursor.
    p.end();
    return QCursor(picture, found->second.hotSpot.x(), found->second.hotSpot.y());
}

} // namespace vlm
