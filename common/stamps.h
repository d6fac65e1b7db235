#pragma once
// The four built-in stamp pictures that envelopes can carry, drawn by the
// program itself: black on white, with transparent (alpha 0) surroundings.

#include <QImage>
#include <QString>

namespace vlm {

// "BLANK" a blank stamp with perforated edges, "AFFIX" a dashed frame to
// place the stamp in, "PREPAID" a prepaid-postage mark, "NOPOSTAGE" a
// no-postage-necessary mark; a null image for any other tag.
QImage drawStampPicture(const QString &tag);

} // namespace vlm
