#pragma once
// Reading a printed PDF back: its page count from pdfinfo, its pages as
// pictures from pdftoppm (poppler-utils), the whole paper of each page, and
// an image as its filters decode it from pdfimages.

#include <QImage>
#include <QList>
#include <QProcess>
#include <QRect>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QString>
#include <QTemporaryDir>

namespace sheettest {

inline bool havePoppler()
{
    return !QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty()
           && !QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty()
           && !QStandardPaths::findExecutable(QStringLiteral("pdfimages")).isEmpty();
}

// The "Pages:" line of pdfinfo; -1 when the file is no PDF.
inline int pdfPageCount(const QString &pdf)
{
    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {pdf});
    if (!info.waitForFinished(60000) || info.exitCode() != 0)
        return -1;
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("^Pages:\\s+(\\d+)"), QRegularExpression::MultilineOption)
            .match(QString::fromLocal8Bit(info.readAllStandardOutput()));
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

// The "Title:" line of pdfinfo; "" when the file is no PDF or has no title.
inline QString pdfTitle(const QString &pdf)
{
    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {pdf});
    if (!info.waitForFinished(60000) || info.exitCode() != 0)
        return {};
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("^Title:\\s+(.*)$"), QRegularExpression::MultilineOption)
            .match(QString::fromUtf8(info.readAllStandardOutput()));
    return m.hasMatch() ? m.captured(1).trimmed() : QString();
}

// One page at the resolution, or only the area of it (in pixels at that
// resolution) when one is given; a null picture when it cannot be read.
// Each page goes through a folder of its own, since test binaries run side
// by side.
inline QImage pdfPage(const QString &pdf, int page, int dotsPerInch, const QRect &area = {})
{
    const QTemporaryDir folder;
    if (!folder.isValid())
        return {};
    const QString prefix = folder.filePath(QStringLiteral("page"));
    QStringList arguments = {QStringLiteral("-r"),  QString::number(dotsPerInch), QStringLiteral("-f"),
                             QString::number(page), QStringLiteral("-l"),         QString::number(page)};
    if (area.isValid())
        arguments << QStringLiteral("-x") << QString::number(area.x()) << QStringLiteral("-y")
                  << QString::number(area.y()) << QStringLiteral("-W") << QString::number(area.width())
                  << QStringLiteral("-H") << QString::number(area.height());
    arguments << QStringLiteral("-singlefile") << QStringLiteral("-png") << pdf << prefix;
    QProcess render;
    render.start(QStringLiteral("pdftoppm"), arguments);
    if (!render.waitForFinished(60000) || render.exitCode() != 0)
        return {};
    return QImage(prefix + QStringLiteral(".png")).convertToFormat(QImage::Format_RGB32);
}

// The file's first image as the PDF's filters decode it (pdfimages), at
// its own size; a null picture when it cannot be read.
inline QImage pdfFirstImage(const QString &pdf)
{
    const QTemporaryDir folder;
    if (!folder.isValid())
        return {};
    const QString prefix = folder.filePath(QStringLiteral("image"));
    QProcess extract;
    extract.start(QStringLiteral("pdfimages"),
                  {QStringLiteral("-png"), QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"),
                   QStringLiteral("1"), pdf, prefix});
    if (!extract.waitForFinished(60000) || extract.exitCode() != 0)
        return {};
    return QImage(prefix + QStringLiteral("-000.png")).convertToFormat(QImage::Format_RGB32);
}

// Within a few steps of each channel (the PDF may compress pictures).
inline bool nearColor(QRgb a, QRgb b, int tolerance = 12)
{
    return std::abs(qRed(a) - qRed(b)) <= tolerance && std::abs(qGreen(a) - qGreen(b)) <= tolerance
           && std::abs(qBlue(a) - qBlue(b)) <= tolerance;
}

} // namespace sheettest
