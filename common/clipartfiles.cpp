/*
 * Lists the gallery folder's picture files and makes their thumbnails. listFiles keeps the folder
 * entries that match a pattern and that are regular files. thumbnail reads one file within the
 * byte budget and decodes it straight to thumbnail size within the pixel budget. It then lays the
 * picture on the back colour, paints it fitted into a scratch picture box borrowed from the shared
 * pool, and copies the pixels out before handing the box back.
 */
#include "common/clipartfiles.h"

#include "common/frmScratchPicBoxes.h"
#include "common/modFileOperations.h"
#include "common/modPictureBox.h"
#include "platform/filecontents.h"
#include "platform/picturebox.h"
#include "platform/picturecodec.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace vlm::clipArt {

QStringList listFiles(const QString &folder, const QStringList &patterns)
{
    const QDir dir(folder);
    QStringList names;
    // QDir::System also returns entries such as broken links; the isFile test below drops every
    // entry that names no regular file.
    for (const QString &name : dir.entryList(QDir::Files | QDir::System, QDir::Name | QDir::IgnoreCase)) {
        const bool listed = std::any_of(patterns.begin(), patterns.end(), [&](const QString &pattern) {
            return modFileOperations::matchesFilePattern(name, pattern);
        });
        if (listed && QFileInfo(dir.filePath(name)).isFile())
            names.append(name);
    }
    return names;
}

QImage thumbnail(const QString &path, QSize size, Color back)
{
    if (size.isEmpty())
        return QImage();
    const std::optional<QByteArray> file = readWholeFile(path, MostFileBytes);
    if (!file)
        return QImage();
    const std::optional<QImage> picture = decodePictureThumbnail(*file, size, MostPixels);
    if (!picture)
        return QImage();
    const QImage shown = modPictureBox::getPictureOnBackColor(*picture, back);
    PictureBoxLease box = scratchPicBoxes().allocatePicTmp(size.width(), size.height(), back);
    if (!box || shown.isNull())
        return QImage();
    modPictureBox::paintMaintainingAspectRatio(*box, shown, 0, 0, box->width(), box->height(), 0, 0,
                                               shown.width(), shown.height(), RasterOp::SrcCopy);
    QImage result = box->image().copy();
    scratchPicBoxes().freePicTmp(box);
    return result;
}

} // namespace vlm::clipArt
