/*
 * Draws the stamp pictures on a fixed 150 by 180 ARGB image that starts fully transparent.
 * drawStampPicture picks a drawer from the tag and hands it a painter with antialiasing off, so
 * drawn pixels stay fully opaque black or white. Each drawer fills and frames its own picture. The
 * affix drawer fills nothing, so only its dashes and text are opaque.
 */
#include "common/stamps.h"

#include <QFont>
#include <QPainter>

namespace vlm {
namespace {

constexpr int Width = 150, Height = 180;

QFont stampFont(int pixels, bool bold)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(pixels);
    font.setBold(bold);
    // Text without antialiasing, so the letters add no grey pixels to the black and white picture.
    font.setStyleStrategy(QFont::StyleStrategy(QFont::NoAntialias | QFont::NoSubpixelAntialias));
    return font;
}

void centredLines(QPainter &p, const QRect &area, const QString &text, int pixels)
{
    p.setFont(stampFont(pixels, true));
    p.drawText(area, Qt::AlignCenter, text);
}

void blankStamp(QPainter &p, const QImage &image)
{
    p.fillRect(image.rect(), Qt::white);
    // Perforations: half circles cut out of every edge.
    p.setCompositionMode(QPainter::CompositionMode_Clear);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    // Centres every 15 pixels: 11 across the width (0 to 150) and 13 down the height (0 to 180).
    for (int x = 0; x <= Width; x += 15) {
        p.drawEllipse(QPoint(x, 0), 5, 5);
        p.drawEllipse(QPoint(x, Height - 1), 5, 5);
    }
    for (int y = 0; y <= Height; y += 15) {
        p.drawEllipse(QPoint(0, y), 5, 5);
        p.drawEllipse(QPoint(Width - 1, y), 5, 5);
    }
    // Back to SourceOver before the frame, or the frame would erase as well.
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(Qt::black, 2));
    p.drawRect(QRect(14, 14, Width - 29, Height - 29));
}

void affixStamp(QPainter &p, const QImage &image)
{
    QPen pen(Qt::black, 3);
    pen.setDashPattern({4, 2});
    p.setPen(pen);
    p.drawRect(QRect(3, 3, Width - 7, Height - 7));
    p.setPen(Qt::black);
    centredLines(p, image.rect(), QStringLiteral("PLACE\nSTAMP\nHERE"), 22);
}

void prepaidStamp(QPainter &p, const QImage &image)
{
    p.fillRect(image.rect(), Qt::white);
    p.setPen(QPen(Qt::black, 3));
    p.drawRect(QRect(2, 2, Width - 5, Height - 5));
    p.setPen(Qt::black);
    centredLines(p, QRect(0, 10, Width, 90), QStringLiteral("POSTAGE\nPREPAID"), 22);
    // Five bars, each 5 high and spaced every 12 pixels, covering rows 110 to 162.
    for (int i = 0; i < 5; ++i) // cancellation lines
        p.fillRect(QRect(15, 110 + 12 * i, Width - 30, 5), Qt::black);
}

void noPostageStamp(QPainter &p, const QImage &image)
{
    p.fillRect(image.rect(), Qt::white);
    p.setPen(QPen(Qt::black, 2));
    p.drawRect(QRect(1, 1, Width - 3, Height - 3));
    p.setPen(Qt::black);
    centredLines(p, QRect(0, 6, Width, 84),
                 QStringLiteral("NO POSTAGE\nNECESSARY\nIF MAILED\nIN THE\nUNITED STATES"), 13);
    // Six bars, each 8 high and spaced every 13 pixels, covering rows 98 to 170, inside the 180
    // height.
    for (int i = 0; i < 6; ++i) // the bars of a reply mark
        p.fillRect(QRect(10, 98 + 13 * i, Width - 20, 8), Qt::black);
}

} // namespace

QImage drawStampPicture(const QString &tag)
{
    using Drawer = void (*)(QPainter &, const QImage &);
    Drawer draw = nullptr;
    if (tag == QLatin1String("BLANK"))
        draw = blankStamp;
    else if (tag == QLatin1String("AFFIX"))
        draw = affixStamp;
    else if (tag == QLatin1String("PREPAID"))
        draw = prepaidStamp;
    else if (tag == QLatin1String("NOPOSTAGE"))
        draw = noPostageStamp;
    // An unknown tag, compared with case, gives a null image before any painting starts.
    if (!draw)
        return QImage();
    QImage image(Width, Height, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setRenderHint(QPainter::TextAntialiasing, false);
    draw(p, image);
    p.end();
    return image;
}

} // namespace vlm
