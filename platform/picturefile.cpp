/*
 * Reads a picture file into an image. A file taken as a metafile, by its .wmf or .emf suffix or by
 * its first bytes, goes to the reader that setMetafileReader stores in one function-local static.
 * Any other file goes to a Qt image reader.
 */
#include "platform/picturefile.h"

#include <QFile>
#include <QFileInfo>
#include <QImageReader>

namespace vlm {
namespace {

std::function<QImage(const QString &)> &metafileReader()
{
    static std::function<QImage(const QString &)> reader;
    return reader;
}

} // namespace

bool isMetafile(const QString &path)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("wmf") || suffix == QLatin1String("emf"))
        return true;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    // Forty-four bytes reach the enhanced signature at offset 40; a shorter read can still show
    // the placeable key.
    const QByteArray head = file.read(44);
    // A placeable metafile's key, or an enhanced metafile's " EMF" signature.
    const bool placeable = head.startsWith(QByteArray("\xD7\xCD\xC6\x9A", 4));
    const bool enhanced = head.size() >= 44 && head.mid(40, 4) == QByteArray(" EMF");
    return placeable || enhanced;
}

QImage readPictureFile(const QString &path)
{
    // With no reader installed, a metafile yields a null image.
    if (isMetafile(path))
        return metafileReader() ? metafileReader()(path) : QImage();
    QImageReader reader(path);
    reader.setAutoTransform(false);
    reader.setDecideFormatFromContent(true);
    return reader.read();
}

void setMetafileReader(std::function<QImage(const QString &)> reader)
{
    metafileReader() = std::move(reader);
}

} // namespace vlm
