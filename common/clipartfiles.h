#pragma once
// What the clip-art gallery reads of its folder: the picture files it lists
// and their thumbnails, each held to a budget so that no entry of the
// folder (a link to a device, a sparse file, a small file that unpacks to a
// huge picture) costs more than a thumbnail should.

#include "platform/color.h"

#include <QImage>
#include <QSize>
#include <QStringList>

namespace vlm::clipArt {

// The largest file read for a thumbnail: a 4096 x 4096 bitmap of 24 bits
// and its headers fit.
constexpr qint64 MostFileBytes = qint64(64) << 20;
// The largest picture a thumbnail is made of, by the size its file states.
constexpr qint64 MostPixels = qint64(1) << 24;

// The names of the regular files (a link counts by what it names) in the
// folder that match one of the patterns (modFileOperations), in name order
// without regard to case. FIFOs, devices and folders are left out.
QStringList listFiles(const QString &folder, const QStringList &patterns);

// The thumbnail of a picture file: the picture on the back colour, fitted
// into a picture of that size by its longer side and centred on the back
// colour. A null picture when the file is no regular file, is larger than
// MostFileBytes, states a picture larger than MostPixels or holds no
// picture; nothing beyond the file and the thumbnail is made at full size.
QImage thumbnail(const QString &path, QSize size, Color back);

} // namespace vlm::clipArt
