#pragma once
// Reading a rendered barcode back with a scanner program (zbarimg, Debian's
// zbar-tools).

#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

namespace zbartest {

// What the scanner reads in the picture, padded with white as a label's
// margin would be; "" when it reads nothing. A scanner sees a printed dot
// with many of its own pixels, so the picture is handed over enlarged by a
// whole factor, every dot a square of equal pixels: bar widths keep their
// exact ratios, and a bar a dot too wide or too narrow stays so.
inline QString scan(const QImage &picture)
{
    constexpr int Enlarged = 4;
    constexpr int Margin = 40 * Enlarged;
    const QImage scanned =
        picture.scaled(picture.size() * Enlarged, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    QImage padded(scanned.width() + 2 * Margin, scanned.height() + 2 * Margin, QImage::Format_RGB32);
    padded.fill(Qt::white);
    QPainter painter(&padded);
    painter.drawImage(Margin, Margin, scanned);
    painter.end();

    QTemporaryDir folder;
    const QString file = folder.filePath("barcode.png");
    if (!padded.save(file))
        return "(not saved)";
    QProcess zbar;
    zbar.start("zbarimg", {"--raw", "-q", "-Supca.enable", "-Sean2.enable", "-Sean5.enable", file});
    if (!zbar.waitForFinished(60000))
        return "(no answer)";
    return QString::fromUtf8(zbar.readAllStandardOutput()).trimmed();
}

} // namespace zbartest
