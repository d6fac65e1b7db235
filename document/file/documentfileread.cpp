/*
 * Reads a whole document file, refusing any file larger than MostDocumentFileBytes.
 */
#include "document/file/documentfileread.h"

#include "platform/filecontents.h"

namespace vlm {

std::optional<QByteArray> readDocumentFile(const QString &path, QString *failure)
{
    return readWholeFile(path, MostDocumentFileBytes, failure);
}

} // namespace vlm
