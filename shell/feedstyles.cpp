/*
 * Draws the feed button pictures and builds their tool tips from an envelope feed code. Both split
 * the code the same way: feed % 3 picks left, centre or right, and feed % 6 below 3 means face up.
 * The tool tip calls every code below 6 portrait, while the picture asks EnvelopeFeed whether the
 * code is landscape.
 */
#include "shell/feedstyles.h"

#include "printsetup/modPrint.h"

#include <QPainter>
#include <QPixmap>

namespace vlm {

QIcon feedIcon(int32_t feed)
{
    QPixmap picture(34, 34);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    const bool landscape = EnvelopeFeed::isLandscape(feed);
    const int place = feed % 3; // left, centre, right
    // Example: feed 7 gives place 7 % 3 = 1, the centre, and 7 % 6 = 1, which is below 3, so the
    // envelope is drawn face up.
    const bool faceUp = feed % 6 < 3;
    const QRect paper = landscape ? QRect(2, 8, 30, 20) : QRect(8, 2, 18, 30);
    painter.setPen(Qt::gray);
    painter.drawRect(paper);
    QRect envelope = landscape ? QRect(0, 0, 22, 12) : QRect(0, 0, 12, 22);
    if (landscape)
        envelope.moveTo(paper.left() + 4, paper.top() + (place == 0 ? 1 : place == 1 ? 4 : 7));
    else
        envelope.moveTo(paper.left() + (place == 0 ? 1 : place == 1 ? 3 : 5), paper.top() + 4);
    painter.setPen(Qt::black);
    painter.setBrush(faceUp ? QColor(255, 245, 210) : QColor(190, 170, 130));
    painter.drawRect(envelope);
    if (faceUp)
        painter.fillRect(QRect(envelope.topRight() - QPoint(3, -1), QSize(3, 3)), QColor(180, 30, 30));
    else
        painter.drawLine(envelope.topLeft(), envelope.center());
    return QIcon(picture);
}

QString feedToolTip(int32_t feed)
{
    static const char *const places[] = {"face up left",   "face up center",   "face up right",
                                         "face down left", "face down center", "face down right"};
    // Feed 7 is not below 6, so the tip begins "Landscape -  " and ends with places[1], "face up
    // center".
    return QLatin1String(feed < 6 ? "Portrait -  " : "Landscape -  ") + QLatin1String(places[feed % 6]);
}

} // namespace vlm
