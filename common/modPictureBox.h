#pragma once
// Picture-box helpers: scratch boxes from the pool, sizing and clearing,
// pictures loaded with their transparent parts in the key colour, the keyed
// copy, a picture on a back colour, and painting a picture with its
// proportions kept.

#include "common/frmScratchPicBoxes.h"
#include "common/zoom.h"
#include "platform/color.h"
#include "platform/picturebox.h"

#include <QImage>
#include <QString>

namespace modPictureBox {

// As a back colour: the key colour (allocation) or the key's substitute
// (copyPictureBoxKeyed).
constexpr vlm::Color UseKeyColor = 0xFFFFFFFFu;

// allocatePicTmp of the program's pool, UseKeyColor meaning transparentKeyColor.
vlm::PictureBoxLease allocateScratchPictureBox(int width, int height, vlm::Color backColor);
// freePicTmp; True when given back.
bool freeScratchPictureBox(vlm::PictureBoxLease &box);
// reallocatePicTmp.
bool reallocateScratchPictureBox(vlm::PictureBoxLease &box, int width, int height);

// False for a negative width or height; otherwise removes the picture, sets
// the size and clears the box to its back colour: True.
bool ResizePictureBox(vlm::PictureBox &box, int width, int height);
// One to one the size as given, reducing each side divided by the ratio
// (halves to even), enlarging each side multiplied by it; any other method
// False.
bool resizePictureBoxByRatio(vlm::PictureBox &box, int width, int height, vlm::Zoom zoom);
// A null picture removes the box's picture and answers False.
bool SetPictureBoxPicture(vlm::PictureBox &box, const QImage &picture);
void ClearPictureBoxPicture(vlm::PictureBox &box);
// Sets the back colour, which clears the box to it.
void setPictureBoxBackColor(vlm::PictureBox &box, vlm::Color color);

// The transparent loader (bitmaps, JPEG, GIF, icons, placeable metafiles):
// the box gets the picture with its transparent parts (where a metafile
// draws nothing) exactly transparentKeyColor and its own key-coloured pixels in
// keySubstituteColor (below 16 bits per pixel the transparent parts are
// white). False, quietly, when the picture cannot be read or the pool has
// no box for the work. A picture file is read only when it is a regular
// file of no more bytes than a picture of the limit in force can take
// (vlm::mostPictureFileBytes): a FIFO, a device, a folder or a larger file
// is refused before anything is read, with the reason in `failure`, and so
// is a file that holds no picture it can show whole (the reason the codec
// gives: damaged, too large).
bool loadPictureFile(vlm::PictureBox &box, const QString &path, QString *failure = nullptr);
// The same in two halves, so that the reading and decoding, which may take
// long, can run on another thread: the picture file read and decoded for
// the loader's passes (on any thread), and the loader's passes into the
// box (on the program's thread, as they use the pool).
struct PreparedPicture {
    QImage first;    // the picture on the first pass's background
    QImage second;   // on the second's, when the display takes two passes
    QString failure; // why the file cannot be shown; empty when it can, or when it holds no picture
};
PreparedPicture preparePictureFile(const QString &path);
bool loadPreparedPicture(vlm::PictureBox &box, const PreparedPicture &picture);
bool loadBuiltInPicture(vlm::PictureBox &box, const QString &tag);
QImage getResourcePictureByTag(const QString &tag);
// The loaded picture, or a null image; the scratch box goes back in any case.
QImage getPictureFromFile(const QString &path, QString *failure = nullptr);
// What the user is told of a picture file refused so: "The picture file
// "path" cannot be read: " and the reason.
QString unreadablePictureFileText(const QString &path, const QString &failure);
QImage getBuiltInPicture(const QString &tag);

// The target becomes the source's size on backColor (UseKeyColor: the key's
// substitute), and every source pixel that is not the key colour is copied.
bool copyPictureBoxKeyed(vlm::PictureBox &target, const vlm::PictureBox &source, vlm::Color backColor);
// The picture with its key-coloured pixels in backColor; a null image on
// failure.
QImage getPictureOnBackColor(const QImage &picture, vlm::Color backColor);
// Paints the source rectangle of the picture into the destination rectangle
// as large as it fits with its proportions kept, centred; the bands beside
// it are left as they are. Nothing when any of the four sizes is 0.
void paintMaintainingAspectRatio(vlm::PictureBox &target, const QImage &picture, int destX, int destY,
                                 int destWidth, int destHeight, int srcX, int srcY, int srcWidth,
                                 int srcHeight, uint32_t rasterOp);

} // namespace modPictureBox
