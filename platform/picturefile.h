#pragma once
// Reading a picture file (bitmap, JPEG, GIF, icon, metafile) into an image.
// Transparent parts of the picture come out with alpha 0. Metafiles have no
// reader in Qt: a metafile reader can be installed for them, and until one
// is, they cannot be read.

#include <QImage>
#include <QString>

#include <functional>

namespace vlm {

// The picture in the file, or a null image when it cannot be read.
QImage readPictureFile(const QString &path);

// Whether the file looks like a Windows metafile (by its first bytes, or by
// a .wmf or .emf extension).
bool isMetafile(const QString &path);

// Installs the reader for metafiles (empty: none). It answers the rendered
// picture, with alpha 0 where the metafile draws nothing, or a null image.
void setMetafileReader(std::function<QImage(const QString &path)> reader);

} // namespace vlm
