#pragma once
// Placeable Windows metafiles (the .wmf files of clip art): recognising
// them, their natural size, and playing them into a picture.
//
// The player draws pens, brushes (solid, hatched, null, bitmap patterns),
// fonts, lines, polylines, polygons, poly-polygons, rectangles, round
// rectangles, ellipses, arcs, pies, chords, text and stretched bitmaps,
// under the window and viewport mapping, clip rectangles and saved states
// that the records set. It draws without antialiasing, so every pixel is
// either a colour of the metafile or the background.
//
// A metafile that it cannot play as a whole is refused: a wrong header,
// records that run past the end of the file or are too short for what they
// hold, object numbers outside the file's object table, and drawing records
// that this player does not know. So is a metafile whose drawing would do
// more work than its picture can need: each figure, text and bit block
// counts the pixels it may touch (a stroke its length times its width,
// everything no more than what its bounds reach of the picture; a clip its
// rectangles), and the drawing stops once they pass 64 times the picture's
// pixels (at least 2^24, at most 2^30). Nothing is drawn half.

#include "platform/color.h"

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>

#include <optional>

namespace vlm {

// Why a metafile was refused.
enum class MetafileFailure {
    None,
    NotPlaceable,      // no placeable header
    BadHeader,         // an empty bounding box, no units per inch, a wrong metafile header
    Truncated,         // the file ends inside the header or a record, or has no end record
    BadRecord,         // a record too short for its contents, or a wrong object number
    UnsupportedRecord, // a drawing record or bitmap that this player does not draw
    BadSize,           // the requested picture size is empty or too large
    OutOfMemory,       // the picture could not be allocated
    TooMuchWork,       // its drawing would touch far more pixels than its picture holds
};

// What the placeable header says: the bounding box in the metafile's own
// units (right and bottom may lie left of or above left and top) and how
// many of those units make an inch.
struct MetafileHeader {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    int unitsPerInch = 0;
};

// True when the bytes begin with the placeable header's key.
bool isPlaceableMetafile(const QByteArray &bytes);

// True when the file exists and begins with the placeable header's key.
bool isPlaceableMetafileFile(const QString &path);

// The placeable header, when the bytes begin with a sound one.
std::optional<MetafileHeader> readMetafileHeader(const QByteArray &bytes);

// The size of the picture in screen pixels (96 per inch), from the
// bounding box and the units per inch, each at least 1.
std::optional<QSize> metafileNaturalSize(const QByteArray &bytes);

// Plays the whole metafile into a Format_RGB32 picture of the given size,
// its bounding box stretched over the picture, on the background colour.
// None when the metafile is refused (the reason goes to `failure`).
std::optional<QImage> playMetafile(const QByteArray &bytes, QSize size, Color background = White,
                                   MetafileFailure *failure = nullptr);

} // namespace vlm
