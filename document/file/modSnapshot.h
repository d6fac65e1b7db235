#pragma once
// The SNAPSHOT block of a document file: a picture of the design at a
// quarter of its size, which the open dialog shows as a preview.
//
//   "<#SS#>" picture record "<##SS##>" CR LF
//
// When no snapshot can be made the record is empty and the line break is
// left out: "<#SS#><#PIC#><##PIC##><##SS##>". Readers find the picture
// record by its own tags.

#include <QByteArray>
#include <QImage>
#include <QString>

class clsDocument;

namespace modSnapshot {

// The SNAPSHOT block's data for the document: its layers as they are,
// composed onto white at a quarter of the design's size (whole dots,
// halves to even). An empty record without a document, without a scratch
// picture or when the render fails.
QByteArray writeDocumentSnapshot(clsDocument *document);

// The block's data around a picture; the empty record for a null picture.
QByteArray snapshotRecord(const QImage &snapshot);

// The snapshot picture of a document file: only its SNAPSHOT block is
// looked at, the header is not checked. A null image when the file cannot
// be read or holds no snapshot.
QImage readDocumentSnapshot(const QString &path);

} // namespace modSnapshot
