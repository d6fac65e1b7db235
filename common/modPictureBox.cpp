#include "common/modPictureBox.h"

#include "platform/error.h"
#include "common/modColor.h"
#include "common/modError.h"
#include "platform/filecontents.h"
#include "platform/metafile.h"
#include "platform/picturebudget.h"
#include "platform/picturecodec.h"
#include "platform/rounding.h"
#include "platform/vlmimg.h"

#include <QDir>

namespace modPictureBox {
namespace {

enum class Source { File, BuiltIn };

// What a picture source holds: a picture file's bytes, or a stamp picture.
struct PictureSource {
    QByteArray file;
    QImage stamp;
};

// A picture file is read only when it is a regular file that can hold a
// picture of the limit in force; the reason in `failure` when it is not.
PictureSource readSource(Source kind, const QString &source, QString *failure)
{
    PictureSource s;
    if (kind == Source::BuiltIn)
        s.stamp = scratchPicBoxes().getResourcePicture(source);
    else
        s.file = vlm::readWholeFile(source, vlm::mostPictureFileBytes(), failure).value_or(QByteArray());
    return s;
}

// The picture shown on a back colour: a metafile is played on it, other
// pictures show it where they are transparent. Why a picture file is not
// shown goes to `failure`.
QImage pictureOn(const PictureSource &source, vlm::Color back, QString *failure)
{
    if (source.file.isEmpty())
        return source.stamp;
    return vlm::decodePictureBytes(source.file, back, failure).value_or(QImage());
}

// A pool box that sizes itself to the picture, on the back colour.
bool showOnBack(vlm::PictureBox &box, const QImage &picture, vlm::Color back)
{
    if (picture.isNull())
        return false;
    box.setBackColor(back);
    box.setAutoSize(true);
    box.setPicture(picture);
    return !box.image().isNull();
}

// The two backgrounds of the passes below: the key colour combined with two
// masks whose AND is the key again; on a display of fewer than 16 bits one
// pass on white.
struct PassColours {
    vlm::Color first;
    vlm::Color second;
    bool twoPasses;
};

PassColours passColours()
{
    const bool twoPasses = modColor::getDisplayBitsPerPixel() > 15;
    const vlm::Color key = modColor::transparentKeyColor();
    return {key | (twoPasses ? vlm::rgb(255, 0, 0) : vlm::White),
            key | (twoPasses ? vlm::rgb(0, 255, 255) : vlm::White), twoPasses};
}

// The picture of each pass, decoded from the source: a metafile is played
// on each pass's background, any other picture is decoded once.
PreparedPicture prepare(Source kind, const QString &source)
{
    PreparedPicture prepared;
    const PassColours colours = passColours();
    const PictureSource picture = readSource(kind, source, &prepared.failure);
    prepared.first = pictureOn(picture, colours.first, &prepared.failure);
    if (colours.twoPasses && !prepared.first.isNull())
        prepared.second = vlm::isPlaceableMetafile(picture.file)
                              ? pictureOn(picture, colours.second, &prepared.failure)
                              : prepared.first;
    return prepared;
}

// Two passes over the picture, one on each background: what is
// transparent shows a different colour in each pass, so ANDing the passes
// leaves exactly the key there, while every opaque pixel is the same in
// both.
bool loadTransparent(vlm::PictureBox &target, const PreparedPicture &picture)
{
    const PassColours colours = passColours();
    vlm::PictureBoxLease first = allocateScratchPictureBox(1, 1, UseKeyColor);
    if (!first || !showOnBack(*first, picture.first, colours.first))
        return false;
    if (!ResizePictureBox(target, first->width(), first->height())
        || !copyPictureBoxKeyed(target, *first, UseKeyColor))
        return false;
    if (!colours.twoPasses)
        return true; // transparent parts stay white

    vlm::PictureBoxLease second = allocateScratchPictureBox(1, 1, UseKeyColor);
    if (!second || !showOnBack(*second, picture.second, colours.second))
        return false;
    vlm::PictureBoxLease third = allocateScratchPictureBox(second->width(), second->height(), UseKeyColor);
    if (!third || !copyPictureBoxKeyed(*third, *second, UseKeyColor))
        return false;
    return target.paintPicture(third->image(), 0, 0, target.width(), target.height(), 0, 0, third->width(),
                               third->height(), vlm::RasterOp::SrcAnd);
}

bool loadTransparent(vlm::PictureBox &target, Source kind, const QString &source, QString *failure = nullptr)
{
    const PreparedPicture picture = prepare(kind, source);
    if (failure && !picture.failure.isEmpty())
        *failure = picture.failure;
    return loadTransparent(target, picture);
}

QImage loadIntoScratchBox(Source kind, const QString &source, QString *failure = nullptr)
{
    vlm::PictureBoxLease box = allocateScratchPictureBox(1, 1, UseKeyColor);
    if (!box)
        return QImage();
    return loadTransparent(*box, kind, source, failure) ? box->image() : QImage();
}

} // namespace

vlm::PictureBoxLease allocateScratchPictureBox(int width, int height, vlm::Color backColor)
{
    return scratchPicBoxes().allocatePicTmp(
        width, height, backColor == UseKeyColor ? modColor::transparentKeyColor() : backColor);
}

bool freeScratchPictureBox(vlm::PictureBoxLease &box)
{
    return scratchPicBoxes().freePicTmp(box);
}

bool reallocateScratchPictureBox(vlm::PictureBoxLease &box, int width, int height)
{
    return scratchPicBoxes().reallocatePicTmp(box, width, height);
}

bool ResizePictureBox(vlm::PictureBox &box, int width, int height)
{
    if (width < 0 || height < 0)
        return false;
    box.clearPicture();
    box.resize(width, height);
    if (width > 0 && height > 0 && box.image().isNull()) {
        box.resize(0, 0);
        modError::reportError(QStringLiteral("ResizePictureBox"), vlm::ErrorNumber::NoResources);
        return false;
    }
    return true;
}

bool resizePictureBoxByRatio(vlm::PictureBox &box, int width, int height, vlm::Zoom zoom)
{
    switch (zoom.method) {
    case ScaleMethod::OneToOne: break;
    case ScaleMethod::Reduce:
        if (zoom.ratio == 0)
            return false;
        width = vlm::roundHalfEven(double(width) / zoom.ratio);
        height = vlm::roundHalfEven(double(height) / zoom.ratio);
        break;
    case ScaleMethod::Enlarge:
        width = vlm::roundHalfEven(double(width) * zoom.ratio);
        height = vlm::roundHalfEven(double(height) * zoom.ratio);
        break;
    default: return false;
    }
    return ResizePictureBox(box, width, height);
}

bool SetPictureBoxPicture(vlm::PictureBox &box, const QImage &picture)
{
    if (picture.isNull()) {
        box.clearPicture();
        return false;
    }
    box.setPicture(picture);
    if (box.autoSize() && box.image().isNull()) {
        box.clearPicture();
        modError::reportError(QStringLiteral("SetPictureBoxPicture"), vlm::ErrorNumber::NoResources);
        return false;
    }
    return true;
}

void ClearPictureBoxPicture(vlm::PictureBox &box)
{
    box.clearPicture();
}

void setPictureBoxBackColor(vlm::PictureBox &box, vlm::Color color)
{
    box.setBackColor(color);
}

bool loadPictureFile(vlm::PictureBox &box, const QString &path, QString *failure)
{
    return loadTransparent(box, Source::File, path, failure);
}

PreparedPicture preparePictureFile(const QString &path)
{
    return prepare(Source::File, path);
}

bool loadPreparedPicture(vlm::PictureBox &box, const PreparedPicture &picture)
{
    return loadTransparent(box, picture);
}

bool loadBuiltInPicture(vlm::PictureBox &box, const QString &tag)
{
    return loadTransparent(box, Source::BuiltIn, tag);
}

QImage getResourcePictureByTag(const QString &tag)
{
    return scratchPicBoxes().getResourcePicture(tag);
}

QImage getPictureFromFile(const QString &path, QString *failure)
{
    return loadIntoScratchBox(Source::File, path, failure);
}

QString unreadablePictureFileText(const QString &path, const QString &failure)
{
    return QStringLiteral("The picture file \"%1\" cannot be read: %2")
        .arg(QDir::toNativeSeparators(path), failure);
}

QImage getBuiltInPicture(const QString &tag)
{
    return loadIntoScratchBox(Source::BuiltIn, tag);
}

bool copyPictureBoxKeyed(vlm::PictureBox &target, const vlm::PictureBox &source, vlm::Color backColor)
{
    if (!ResizePictureBox(target, source.width(), source.height()))
        return false;
    target.setBackColor(backColor == UseKeyColor ? modColor::keySubstituteColor() : backColor);
    vlm::vlmimg::blendBlt(target, 0, 0, source, 0, 0, source.width(), source.height(),
                          modColor::transparentKeyColor(), 255);
    return true;
}

QImage getPictureOnBackColor(const QImage &picture, vlm::Color backColor)
{
    vlm::PictureBoxLease first = allocateScratchPictureBox(1, 1, backColor);
    vlm::PictureBoxLease second = allocateScratchPictureBox(1, 1, backColor);
    if (!first || !second || !showOnBack(*first, picture, backColor))
        return QImage();
    if (!reallocateScratchPictureBox(second, first->width(), first->height()))
        return QImage();
    vlm::vlmimg::blendBlt(*second, 0, 0, *first, 0, 0, first->width(), first->height(),
                          modColor::transparentKeyColor(), 255);
    return second->image();
}

void paintMaintainingAspectRatio(vlm::PictureBox &target, const QImage &picture, int destX, int destY,
                                 int destWidth, int destHeight, int srcX, int srcY, int srcWidth,
                                 int srcHeight, uint32_t rasterOp)
{
    if (srcWidth == 0 || srcHeight == 0 || destWidth == 0 || destHeight == 0)
        return;
    // The side that is kept is the one along which the source is the more
    // elongated of the two shapes, so that the picture always fits.
    const bool keepWidth = int64_t(srcWidth) * destHeight > int64_t(destWidth) * srcHeight;
    int x = destX, y = destY, w = destWidth, h = destHeight;
    if (keepWidth) {
        const int offset = vlm::roundHalfEven((destHeight - double(srcHeight) * destWidth / srcWidth) / 2);
        y += offset;
        h -= 2 * offset;
    } else {
        const int offset = vlm::roundHalfEven((destWidth - double(destHeight) / srcHeight * srcWidth) / 2);
        x += offset;
        w -= 2 * offset;
    }
    target.paintPicture(picture, x, y, w, h, srcX, srcY, srcWidth, srcHeight, rasterOp);
}

} // namespace modPictureBox
