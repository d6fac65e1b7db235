#include "editor/namedcursors.h"

#include <QPainter>
#include <QPixmap>

namespace vlm {

QCursor namedCursor(const QString &name)
{
    const bool plus = name == QLatin1String("ZOOMP");
    const bool minus = name == QLatin1String("ZOOMM");
    if (!plus && !minus && name != QLatin1String("ZOOM"))
        return QCursor(Qt::ArrowCursor);
    QPixmap picture(32, 32);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing, false);
    // The lens with its handle; the hot spot is the lens's centre.
    p.setPen(QPen(Qt::black, 2));
    p.setBrush(Qt::white);
    p.drawEllipse(QRect(2, 2, 16, 16));
    p.setPen(QPen(Qt::black, 4));
    p.drawLine(17, 17, 27, 27);
    p.setPen(QPen(Qt::black, 2));
    if (plus || minus)
        p.drawLine(6, 10, 14, 10);
    if (plus)
        p.drawLine(10, 6, 10, 14);
    p.end();
    return QCursor(picture, 10, 10);
}

} // namespace vlm
