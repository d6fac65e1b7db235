#pragma once
// Two-dimensional fax coding (ITU-T T.6, "Group 4") of a black-and-white
// picture, as a PDF file's CCITTFaxDecode filter reads it with K -1: each
// row coded against the one above it (the first against a white row), the
// data ending with the end-of-block code and padded to a whole byte. The
// work follows the picture's changes of colour, not its pixels, so a card
// of text and bars codes in a fraction of the time a general compressor
// takes, and to about the same size.

#include <QByteArray>
#include <QImage>

namespace vlm {

// The picture: 1 bit a pixel (QImage::Format_Mono), 0 black and 1 white,
// as printPicture makes it. Empty for a null picture.
QByteArray groupFourOf(const QImage &bits);

} // namespace vlm
