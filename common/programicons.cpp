#include "common/programicons.h"

#include <QPainter>
#include <QPixmap>

namespace vlm {
namespace {

// The sizes of the desktop's icon theme (hicolor), which the install takes.
constexpr int IconSizes[] = {16, 22, 24, 32, 48, 64, 128, 256};

const QColor Ink(31, 58, 112);
const QColor Accent(226, 110, 38);
const QColor Paper(255, 255, 255);
const QColor Shade(198, 210, 232);

// A card of the icon in a square of side 1 with a dark edge: the front one
// white with a round mark and three lines of text, one behind it shaded.
void drawCard(QPainter &p, const QRectF &card, bool design)
{
    p.setPen(QPen(Ink, 0.045));
    p.setBrush(design ? Paper : Shade);
    p.drawRoundedRect(card, 0.06, 0.06);
    if (!design)
        return;
    p.setPen(Qt::NoPen);
    p.setBrush(Accent);
    p.drawEllipse(QRectF(card.left() + card.width() * 0.1, card.top() + card.height() * 0.2,
                         card.height() * 0.45, card.height() * 0.45));
    p.setBrush(Ink);
    const double left = card.left() + card.width() * 0.1 + card.height() * 0.55;
    const double right = card.right() - card.width() * 0.1;
    p.drawRect(QRectF(left, card.top() + card.height() * 0.25, right - left, card.height() * 0.12));
    p.drawRect(QRectF(left, card.top() + card.height() * 0.5, (right - left) * 0.7, card.height() * 0.1));
    p.drawRect(QRectF(card.left() + card.width() * 0.1, card.bottom() - card.height() * 0.22,
                      card.width() * 0.8, card.height() * 0.08));
}

template <typename Draw> QIcon drawnIcon(Draw draw)
{
    QIcon icon;
    for (const int side : IconSizes) {
        QPixmap picture(side, side);
        picture.fill(Qt::transparent);
        QPainter p(&picture);
        p.setRenderHint(QPainter::Antialiasing);
        p.scale(side, side);
        draw(p);
        p.end();
        icon.addPixmap(picture);
    }
    return icon;
}

} // namespace

QIcon programIcon()
{
    return drawnIcon([](QPainter &p) {
        drawCard(p, QRectF(0.3, 0.1, 0.64, 0.42), false);
        drawCard(p, QRectF(0.18, 0.26, 0.68, 0.45), false);
        drawCard(p, QRectF(0.05, 0.42, 0.74, 0.5), true);
    });
}

QIcon documentIcon()
{
    return drawnIcon([](QPainter &p) { drawCard(p, QRectF(0.04, 0.2, 0.92, 0.6), true); });
}

} // namespace vlm
