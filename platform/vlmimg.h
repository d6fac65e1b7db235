#pragma once
// The program's binding to libvlmimg.so. The library is loaded from the
// program's own folder on the first call, and the functions the program uses
// are resolved by name. When it cannot be loaded, the failure handler
// (services::imageLibraryFailure) hears of it once and every call answers
// -4; the installation check lists the file as missing.

#include "platform/color.h"
#include "vlmimg/vlmimg.h"

#include <QImage>
#include <QString>

namespace vlm {

class PictureBox;

class ImageLibrary {
public:
    // "libvlmimg.so", and where the program looks for it.
    static QString fileName();
    static QString libraryPath();

    // Loads a library and binds its functions, in place of any loaded before;
    // false, after telling the failure handler, when the file cannot be
    // loaded or lacks a function. The blits load libraryPath() themselves on
    // first use.
    static bool load(const QString &path);
    static bool isLoaded();
};

// The blits the program calls, in the library's terms: positions, sizes and
// factors in pixels, colours in the Windows layout, the library's results.
namespace vlmimg {

// A picture of the program's own format (32 bits a pixel, opaque) as a
// source for the blits; they never write to a source.
inline vlm_surface surfaceOf(const QImage &picture)
{
    return {VLM_FORMAT_XRGB32, picture.width(), picture.height(), int32_t(picture.bytesPerLine()),
            const_cast<unsigned char *>(picture.constBits())};
}

int32_t blendBlt(const vlm_surface &dst, int dx, int dy, const vlm_surface &src, int sx, int sy, int width,
                 int height, Color key, int alpha);
int32_t shrinkAndBlendBlt(const vlm_surface &dst, int dx, int dy, const vlm_surface &src, int sx, int sy,
                          int width, int height, int factor, Color key, int alpha);
int32_t enlargeAndBlendBlt(const vlm_surface &dst, int dx, int dy, const vlm_surface &src, int sx, int sy,
                           int width, int height, int factor, Color key, int alpha);
int32_t enlargeBlt(const vlm_surface &dst, int dx, int dy, const vlm_surface &src, int sx, int sy, int width,
                   int height, int factor);
int32_t shrinkBlt(const vlm_surface &dst, int dx, int dy, const vlm_surface &src, int sx, int sy, int width,
                  int height, int factor);
int32_t clipLine(int xMin, int yMin, int xMax, int yMax, int x1, int y1, int x2, int y2, int32_t &outX1,
                 int32_t &outY1, int32_t &outX2, int32_t &outY2);

// The same blits between picture boxes (the destination first).
int32_t blendBlt(PictureBox &dst, int dx, int dy, const PictureBox &src, int sx, int sy, int width,
                 int height, Color key, int alpha);
int32_t shrinkAndBlendBlt(PictureBox &dst, int dx, int dy, const PictureBox &src, int sx, int sy, int width,
                          int height, int factor, Color key, int alpha);
int32_t enlargeAndBlendBlt(PictureBox &dst, int dx, int dy, const PictureBox &src, int sx, int sy, int width,
                           int height, int factor, Color key, int alpha);
int32_t enlargeBlt(PictureBox &dst, int dx, int dy, const PictureBox &src, int sx, int sy, int width,
                   int height, int factor);
int32_t shrinkBlt(PictureBox &dst, int dx, int dy, const PictureBox &src, int sx, int sy, int width,
                  int height, int factor);

} // namespace vlmimg
} // namespace vlm
