#include "document/file/modSnapshot.h"

#include "common/failures.h"
#include "common/modPictureBox.h"
#include "document/clsDocument.h"
#include "document/file/clsPictureData.h"
#include "document/file/clsVLMFile.h"
#include "platform/rounding.h"

#include <QFile>

namespace modSnapshot {

QByteArray snapshotRecord(const QImage &snapshot)
{
    const QByteArray empty = clsPictureData::getBeginSaveTag() + clsPictureData::getEndSaveTag();
    clsPictureData record;
    record.setOriginalPicture(snapshot);
    const QByteArray picture = record.writeObject();
    if (picture == empty)
        return "<#SS#>" + empty + "<##SS##>";
    return "<#SS#>" + picture + "<##SS##>\r\n";
}

QByteArray writeDocumentSnapshot(clsDocument *document)
{
    QImage snapshot;
    vlm::skippingFailures([&] {
        if (document) {
            const clsPageSettings &page = document->getPageSettings();
            vlm::PictureBoxLease box = modPictureBox::allocateScratchPictureBox(
                vlm::roundHalfEven(page.getDocumentWidth() / 4),
                vlm::roundHalfEven(page.getDocumentHeight() / 4), vlm::White);
            if (box && document->generateDocumentSnapshot(*box))
                snapshot = box->image().copy();
        }
    });
    return snapshotRecord(snapshot);
}

QImage readDocumentSnapshot(const QString &path)
{
    return vlm::skippingFailures([&]() -> QImage {
        QFile file(path);
        if (path.trimmed().isEmpty() || !file.open(QIODevice::ReadOnly))
            return {};
        clsVLMFile container;
        if (!container.readSnapshotSection(file.readAll()))
            return {};
        clsPictureData record;
        record.readObject(container.getSnapshotImageBuffer());
        return record.getOriginalPicture();
    });
}

} // namespace modSnapshot
