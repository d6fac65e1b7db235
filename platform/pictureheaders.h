#pragma once
// What the structure of a JPEG or GIF file tells before an image reader is
// given it, walked here at a cost that grows with the bytes alone: a JPEG
// file's segments up to its frame header (which states its size), a GIF
// file's blocks to its end. The readers would take minutes over a JPEG
// header of hundreds of thousands of segments, and draw a GIF whose data
// breaks off, whose code size no decoder takes or whose image lies beyond
// its screen as a black box or half a picture; such a file is refused here
// with the reason, before a reader sees it.

#include <QByteArrayView>
#include <QSize>
#include <QString>

#include <optional>

namespace vlm {

// The most segments a JPEG file may hold before its frame header: real
// files hold a few dozen.
inline constexpr int MostJpegSegments = 1000;

// What a file's structure says: the size its header states (JPEG only),
// or why it is refused; neither when it does not tell.
struct PictureStructure {
    std::optional<QSize> size;
    QString refused;
};

// The structure of a JPEG or GIF file (any other says nothing). `whole`
// tells whether the bytes are the whole file or only its first bytes, in
// which running out of bytes is no fault.
PictureStructure pictureStructure(QByteArrayView file, bool whole);

} // namespace vlm
