/*
 * Makes the small picture stored in a file's SNAPSHOT block and reads it back from a file on disk.
 * Writing renders the document into a scratch box a quarter of the page's size and wraps its
 * picture record in SS tags. Reading loads the file, takes out only the SNAPSHOT block and decodes
 * its record.
 */
#include "document/file/modSnapshot.h"

#include "common/failures.h"
#include "common/modPictureBox.h"
#include "document/clsDocument.h"
#include "document/file/clsPictureData.h"
#include "document/file/documentfileread.h"
#include "document/file/clsVLMFile.h"
#include "platform/rounding.h"

namespace modSnapshot {

QByteArray snapshotRecord(const QImage &snapshot)
{
    const QByteArray empty = clsPictureData::getBeginSaveTag() + clsPictureData::getEndSaveTag();
    clsPictureData record;
    record.setOriginalPicture(snapshot);
    const QByteArray picture = record.writeObject();
    // An empty record gets no trailing line break.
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
            // Without a box, or when rendering fails, the snapshot stays null and the empty record
            // is written.
            if (box && document->generateDocumentSnapshot(*box))
                snapshot = box->image().copy();
        }
    });
    return snapshotRecord(snapshot);
}

QImage readDocumentSnapshot(const QString &path)
{
    return vlm::skippingFailures([&]() -> QImage {
        // A blank path returns a null image without reading the disk.
        if (path.trimmed().isEmpty())
            return {};
        const std::optional<QByteArray> text = vlm::readDocumentFile(path);
        clsVLMFile container;
        if (!text || !container.readSnapshotSection(*text))
            return {};
        clsPictureData record;
        record.readObject(container.getSnapshotImageBuffer());
        return record.getOriginalPicture();
    });
}

} // namespace modSnapshot
