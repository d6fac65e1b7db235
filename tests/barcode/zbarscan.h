#pragma once
// Reading a rendered barcode back with a scanner program (zbarimg, Debian's
// zbar-tools).

#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <memory>
#include <vector>

namespace zbartest {

// What the scanner reads in each picture, padded with white as a label's
// margin would be; "" where it reads nothing. A scanner sees a printed dot
// with many of its own pixels, so each picture is handed over enlarged by a
// whole factor, every dot a square of equal pixels: bar widths keep their
// exact ratios, and a bar a dot too wide or too narrow stays so. The
// pictures are read by as many scanners at once as the machine has cores.
inline QStringList scanEach(const QList<QImage> &pictures)
{
    constexpr int Enlarged = 4;
    constexpr int Margin = 40 * Enlarged;
    QTemporaryDir folder;
    QStringList read;
    const int atOnce = std::max(1, QThread::idealThreadCount());
    for (qsizetype first = 0; first < pictures.size(); first += atOnce) {
        std::vector<std::unique_ptr<QProcess>> scanners; // none where the picture was not saved
        for (qsizetype i = first; i < std::min(pictures.size(), first + atOnce); ++i) {
            const QImage &picture = pictures[i];
            const QImage scanned =
                picture.scaled(picture.size() * Enlarged, Qt::IgnoreAspectRatio, Qt::FastTransformation);
            QImage padded(scanned.width() + 2 * Margin, scanned.height() + 2 * Margin, QImage::Format_RGB32);
            padded.fill(Qt::white);
            QPainter painter(&padded);
            painter.drawImage(Margin, Margin, scanned);
            painter.end();
            const QString file = folder.filePath(QStringLiteral("barcode%1.png").arg(i));
            auto &zbar = scanners.emplace_back();
            if (!padded.save(file))
                continue;
            zbar = std::make_unique<QProcess>();
            zbar->start("zbarimg", {"--raw", "-q", "-Supca.enable", "-Sean2.enable", "-Sean5.enable", file});
        }
        for (const auto &zbar : scanners) {
            if (!zbar)
                read << "(not saved)";
            else if (!zbar->waitForFinished(60000))
                read << "(no answer)";
            else
                read << QString::fromUtf8(zbar->readAllStandardOutput()).trimmed();
        }
    }
    return read;
}

inline QString scan(const QImage &picture)
{
    return scanEach({picture}).constFirst();
}

} // namespace zbartest
