#pragma once
// A document file's bytes, read for the container (clsVLMFile::readObject):
// the one way the program, the tool and the open dialog's preview read a
// document file.

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <limits>
#include <optional>

namespace vlm {

// The most bytes a document file can hold: places inside it are 32-bit.
constexpr qint64 MostDocumentFileBytes = std::numeric_limits<int32_t>::max();

// The bytes of the file at the path: nothing, with the reason in `failure`,
// when the file is missing, cannot be read, is no regular file (a FIFO, a
// device or a link to one, refused without waiting) or is larger than a
// document can be (refused before anything is read).
std::optional<QByteArray> readDocumentFile(const QString &path, QString *failure = nullptr);

} // namespace vlm
