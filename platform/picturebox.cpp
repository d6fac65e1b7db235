/*
 * PictureBox draws into an RGB32 image that is either a page of its own or one part of a larger
 * page (page_, origin_). Every drawing call takes page coordinates and moves them onto the image
 * through the origin. Clearing fills the image with the back colour and lays the page's picture
 * over it. Drawing calls share the box's pen, fill, draw mode, font and current position, and most
 * of them move that position. Shapes go through a QPainter set up by beginShape, while fillBoxes,
 * paintPicture and setPixel write pixels directly. Text is measured through the thread's
 * FontMeasures, and transparent text and wide box outlines are put down from stamps where they can
 * be.
 */
#include "platform/picturebox.h"

#include "platform/floodfill.h"
#include "platform/picturebudget.h"
#include "platform/textstamps.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPen>

#include <algorithm>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

namespace vlm {
namespace {

// Text is measured and drawn at 96 dots per inch, whatever the screen.
constexpr int DotsPerMeter = 3780;

// Gives a null image, with no pixels, when the picture budget refuses the size or the memory
// cannot be had. The second case is noted as memory running short.
QImage newImage(int width, int height)
{
    if (!mayMakePicture(width, height))
        return QImage();
    QImage image(width, height, QImage::Format_RGB32);
    if (image.isNull()) {
        noteMemoryShort();
        return image;
    }
    // 3780 dots per meter is 96 dots per inch, so a font's point size covers the same pixels on
    // every box, whatever the screen.
    image.setDotsPerMeterX(DotsPerMeter);
    image.setDotsPerMeterY(DotsPerMeter);
    return image;
}

// A 1 x 1 image at the same resolution, made once, against which fonts are measured so that widths
// match what is drawn on any box.
const QImage &measuringDevice()
{
    static const QImage device = newImage(1, 1);
    return device;
}

// Drawing is pixel-exact, so both greyscale and subpixel antialiasing are turned off on every font
// the box uses.
QFont withoutAntialiasing(QFont font)
{
    font.setStyleStrategy(QFont::StyleStrategy(QFont::NoAntialias | QFont::NoSubpixelAntialias));
    return font;
}

// Maps a draw mode to the QPainter raster operation with the same bitwise rule as applyDrawMode.
// Any number not listed paints normally over the destination (SourceOver), which also lets
// fillBoxes take its direct path.
QPainter::CompositionMode compositionFor(int drawMode)
{
    switch (drawMode) {
    case 1: return QPainter::RasterOp_ClearDestination;
    case 2: return QPainter::RasterOp_NotSourceAndNotDestination;
    case 3: return QPainter::RasterOp_NotSourceAndDestination;
    case 4: return QPainter::RasterOp_NotSource;
    case 5: return QPainter::RasterOp_SourceAndNotDestination;
    case 6: return QPainter::RasterOp_NotDestination;
    case 7: return QPainter::RasterOp_SourceXorDestination;
    case 8: return QPainter::RasterOp_NotSourceOrNotDestination;
    case 9: return QPainter::RasterOp_SourceAndDestination;
    case 10: return QPainter::RasterOp_NotSourceXorDestination;
    case 12: return QPainter::RasterOp_NotSourceOrDestination;
    case 14: return QPainter::RasterOp_SourceOrNotDestination;
    case 15: return QPainter::RasterOp_SourceOrDestination;
    case 16: return QPainter::RasterOp_SetDestination;
    default: return QPainter::CompositionMode_SourceOver;
    }
}

// The draw mode on one pixel (24-bit values).
uint32_t applyDrawMode(int drawMode, uint32_t pen, uint32_t dst)
{
    // Example: mode 7 with pen 0x00FF00 over 0x0000FF gives 0x00FFFF. The cases with ~ also set
    // the bits above 24, which setPixel masks off.
    switch (drawMode) {
    case 1: return 0;
    case 2: return ~(pen | dst);
    case 3: return ~pen & dst;
    case 4: return ~pen;
    case 5: return pen & ~dst;
    case 6: return ~dst;
    case 7: return pen ^ dst;
    case 8: return ~(pen & dst);
    case 9: return pen & dst;
    case 10: return ~(pen ^ dst);
    case 11: return dst;
    case 12: return ~pen | dst;
    case 14: return pen | ~dst;
    case 15: return pen | dst;
    case 16: return 0xFFFFFF;
    default: return pen;
    }
}

Qt::BrushStyle brushStyleFor(int fillStyle)
{
    // Fill style 1 has no case and gives NoBrush. box and circle treat it as transparent and draw
    // no fill, and styles above 7 give NoBrush too.
    switch (fillStyle) {
    case 0: return Qt::SolidPattern;
    case 2: return Qt::HorPattern;
    case 3: return Qt::VerPattern;
    case 4: return Qt::BDiagPattern;
    case 5: return Qt::FDiagPattern;
    case 6: return Qt::CrossPattern;
    case 7: return Qt::DiagCrossPattern;
    default: return Qt::NoBrush;
    }
}

bool isKnownRasterOp(uint32_t op)
{
    // paintPicture refuses any raster operation but these four.
    return op == RasterOp::SrcCopy || op == RasterOp::SrcPaint || op == RasterOp::SrcAnd
           || op == RasterOp::SrcInvert;
}

uint32_t applyRasterOp(uint32_t op, uint32_t src, uint32_t dst)
{
    switch (op) {
    case RasterOp::SrcPaint: return src | dst;
    case RasterOp::SrcAnd: return src & dst;
    case RasterOp::SrcInvert: return src ^ dst;
    default: return src;
    }
}

// Combines the opaque pixels (alpha 128 and above) of a row of n source
// pixels with the destination row by the raster operation.
void combineRow(QRgb *out, const QRgb *in, int n, uint32_t rasterOp)
{
    // SrcCopy only copies opaque source pixels, so it takes the vector path.
    if (rasterOp == RasterOp::SrcCopy) {
        int i = 0;
#if defined(__SSE2__)
        // Four pixels at a time: the top bit of each is its alpha's.
        const __m128i opaque = _mm_set1_epi32(int(0xFF000000u));
        // The arithmetic shift by 31 spreads each pixel's top alpha bit over its lane, giving a
        // mask of all ones for alpha 128..255. Masked lanes take the source forced opaque, and the
        // rest keep the destination.
        for (; i + 4 <= n; i += 4) {
            const __m128i source = _mm_loadu_si128(reinterpret_cast<const __m128i *>(in + i));
            const __m128i shown = _mm_srai_epi32(source, 31);
            auto *target = reinterpret_cast<__m128i *>(out + i);
            _mm_storeu_si128(target, _mm_or_si128(_mm_and_si128(shown, _mm_or_si128(source, opaque)),
                                                  _mm_andnot_si128(shown, _mm_loadu_si128(target))));
        }
#endif
        // The remaining 0..3 pixels, or every pixel without SSE2, follow the same alpha-128 rule
        // one at a time.
        for (; i < n; ++i)
            if (qAlpha(in[i]) >= 128)
                out[i] = in[i] | 0xFF000000u;
        return;
    }
    // Other operations combine only the RGB bits, and the result is stored opaque.
    for (int i = 0; i < n; ++i)
        if (qAlpha(in[i]) >= 128)
            out[i] = 0xFF000000u | (applyRasterOp(rasterOp, in[i], out[i]) & 0xFFFFFFu);
}

// Draws the opaque pixels (alpha 128 and above) of a picture at (0, 0) of
// the page whose part at origin the image is.
void showPicture(QImage &image, const QImage &picture, QPoint origin)
{
    // Clips to the part of the picture that lies over this image. With origin (100, 50), a 300 x
    // 200 picture and a 500 x 500 image, 200 columns and 150 rows are copied; an origin past the
    // picture copies nothing.
    const int w = std::min(image.width(), picture.width() - origin.x());
    const int h = std::min(image.height(), picture.height() - origin.y());
    for (int y = 0; y < h; ++y) {
        const auto *in = reinterpret_cast<const QRgb *>(picture.constScanLine(origin.y() + y)) + origin.x();
        auto *out = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < w; ++x)
            if (qAlpha(in[x]) >= 128)
                out[x] = in[x] | 0xFF000000u;
    }
}

} // namespace

// The default font starts without antialiasing, like every font set later.
PictureBox::PictureBox()
    : font_(withoutAntialiasing(QFont()))
{
}

// Makes the box a page of its own, with no origin. Pixels are made again only when the size
// changes, and all of them are then cleared. A size the budget refuses leaves a null image, on
// which the drawing calls below draw nothing.
bool PictureBox::resize(int width, int height)
{
    if (width < 0 || height < 0)
        return false;
    if (image_.width() != width || image_.height() != height)
        image_ = newImage(width, height);
    page_ = QSize();
    origin_ = QPoint();
    clear();
    return true;
}

bool PictureBox::resizeToPart(QSize page, const QRect &part)
{
    // The part must lie wholly within the page. Ends are compared as x > page width - part width
    // so that no sum can overflow.
    if (page.width() < 0 || page.height() < 0 || part.width() < 0 || part.height() < 0 || part.x() < 0
        || part.y() < 0 || part.x() > page.width() - part.width() || part.y() > page.height() - part.height())
        return false;
    if (image_.size() != part.size())
        image_ = newImage(part.width(), part.height());
    // With part (200, 100, 50 x 40), page point (210, 120) lands on pixel (10, 20) of the image.
    page_ = page;
    origin_ = part.topLeft();
    clear();
    return true;
}

// Makes a pooled box ready for a new holder by resetting the picture, the auto size and the back
// colour, without clearing pixels. It returns whether the image was kept; when it was not, the box
// has no image until it is resized.
bool PictureBox::prepareForReuse(Color backColor)
{
    // Pixels the last holder still shares are left to it: clearing them
    // would copy them first.
    const bool kept = image_.isDetached();
    if (!kept)
        image_ = QImage();
    picture_ = QImage();
    autoSize_ = false;
    backColor_ = backColor & 0xFFFFFF;
    return kept;
}

void PictureBox::setPicture(const QImage &picture)
{
    // The picture is converted to ARGB32 so that showPicture can read its alpha. With auto size
    // the box takes the picture's size as a page of its own.
    picture_ = picture.isNull() ? QImage() : picture.convertToFormat(QImage::Format_ARGB32);
    if (autoSize_) {
        image_ = newImage(picture_.width(), picture_.height());
        page_ = QSize();
        origin_ = QPoint();
    }
    clear();
}

void PictureBox::clearPicture()
{
    picture_ = QImage();
    clear();
}

void PictureBox::setBackColor(Color color)
{
    backColor_ = color & 0xFFFFFF;
    clear();
}

// A font attribute set to what it is already leaves the font (and its
// measures) as they are.
void PictureBox::setFont(const QFont &font)
{
    font_ = withoutAntialiasing(font);
    fontChanged();
}
void PictureBox::setFontName(const QString &name)
{
    if ((font_.resolveMask() & QFont::FamilyResolved) && font_.family() == name)
        return;
    font_.setFamily(name);
    fontChanged();
}
void PictureBox::setFontSize(double points)
{
    // A size that is zero, negative or NaN is ignored (!(points > 0) is true for NaN).
    if (!(points > 0) || ((font_.resolveMask() & QFont::SizeResolved) && font_.pointSizeF() == points))
        return;
    font_.setPointSizeF(points);
    fontChanged();
}
void PictureBox::setFontBold(bool on)
{
    if ((font_.resolveMask() & QFont::WeightResolved) && font_.bold() == on)
        return;
    font_.setBold(on);
    fontChanged();
}
void PictureBox::setFontItalic(bool on)
{
    if ((font_.resolveMask() & QFont::StyleResolved) && font_.italic() == on)
        return;
    font_.setItalic(on);
    fontChanged();
}
void PictureBox::setFontUnderline(bool on)
{
    if ((font_.resolveMask() & QFont::UnderlineResolved) && font_.underline() == on)
        return;
    font_.setUnderline(on);
    fontChanged();
}
void PictureBox::setFontStrikethrough(bool on)
{
    if ((font_.resolveMask() & QFont::StrikeOutResolved) && font_.strikeOut() == on)
        return;
    font_.setStrikeOut(on);
    fontChanged();
}

FontMeasures &PictureBox::measures() const
{
    // The cached pointer is used only while FontMeasures' generation is the one it was taken
    // under. A new generation makes the box look its font up again.
    if (!measures_ || measuresGeneration_ != FontMeasures::generation()) {
        measures_ = &FontMeasures::of(font_, measuringDevice());
        measuresGeneration_ = FontMeasures::generation();
    }
    return *measures_;
}

void PictureBox::setCurrentPosition(double x, double y)
{
    currentX_ = x;
    currentY_ = y;
}

// Fills the whole image with the back colour and lays the page's picture part over it. The current
// position returns to (0, 0).
void PictureBox::clear()
{
    if (!image_.isNull()) {
        image_.fill(toQRgb(backColor_));
        if (!picture_.isNull())
            showPicture(image_, picture_, origin_);
    }
    setCurrentPosition(0, 0);
}

void PictureBox::clearArea(const QRect &area)
{
    // A picture shared with another holder is copied here: one that cannot
    // be had leaves the box without a picture.
    if (!image_.isNull() && !image_.bits()) {
        noteMemoryShort();
        image_ = QImage();
        return;
    }
    // The area is in page coordinates and is filled with the back colour alone, without the
    // picture. Translated and clipped, an area wholly off the image is empty and fills no rows.
    const QRect onImageArea = area.translated(-origin_).intersected(image_.rect());
    const QRgb back = toQRgb(backColor_);
    const __m128i four = _mm_set1_epi32(int(back));
    for (int y = onImageArea.top(); y <= onImageArea.bottom(); ++y) {
        QRgb *pixel = reinterpret_cast<QRgb *>(image_.scanLine(y)) + onImageArea.left();
        QRgb *const end = pixel + onImageArea.width();
        // Four pixels go in each 128-bit store, then std::fill writes the last 0..3.
        for (; end - pixel >= 4; pixel += 4)
            _mm_storeu_si128(reinterpret_cast<__m128i *>(pixel), four);
        std::fill(pixel, end, back);
    }
    setCurrentPosition(0, 0);
}

QPoint PictureBox::onImage(int x, int y) const
{
    // A point far left or above the page stays as far off the image.
    const auto less = [](int value, int by) {
        // The subtraction is done in 64 bits and clamped, so a value near INT_MIN minus a positive
        // origin stays at INT_MIN instead of wrapping to a large positive value.
        return int(std::max<int64_t>(int64_t(value) - by, std::numeric_limits<int>::min()));
    };
    return QPoint(less(x, origin_.x()), less(y, origin_.y()));
}

void PictureBox::beginShape(QPainter &p, bool withFill) const
{
    // Sets the painter up for the box's current style. Draw style 5 means no pen, and styles 1..4
    // are dash patterns used only with width-1 pens; wider pens draw solid with round caps and
    // joins.
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setRenderHint(QPainter::TextAntialiasing, false);
    p.setRenderHint(QPainter::SmoothPixmapTransform, false);
    p.setCompositionMode(compositionFor(drawMode_));
    p.setFont(font_);
    // Fill patterns repeat from the page's corner.
    p.setBrushOrigin(-origin_);

    const int style = drawStyle_;
    if (style == 5) {
        p.setPen(Qt::NoPen);
    } else {
        QPen pen(toQColor(foreColor_));
        pen.setWidth(drawWidth_);
        if (drawWidth_ == 1 && style >= 1 && style <= 4) {
            // Lengths are in pen widths, which is pixels at width 1: a dash is 18 on and 6 off, a
            // dot 3 and 3. Flat caps keep the pieces at those lengths.
            static const QVector<qreal> dash = {18, 6}, dot = {3, 3}, dashDot = {9, 6, 3, 6},
                                        dashDotDot = {9, 3, 3, 3, 3, 3};
            pen.setDashPattern(style == 1 ? dash : style == 2 ? dot : style == 3 ? dashDot : dashDotDot);
            pen.setCapStyle(Qt::FlatCap);
        } else {
            pen.setCapStyle(drawWidth_ == 1 ? Qt::SquareCap : Qt::RoundCap);
            pen.setJoinStyle(Qt::RoundJoin);
        }
        p.setPen(pen);
    }
    if (withFill)
        p.setBrush(QBrush(toQColor(fillColor_), brushStyleFor(fillStyle_)));
    else
        p.setBrush(Qt::NoBrush);
}

void PictureBox::line(int x1, int y1, int x2, int y2)
{
    // With draw style 5 or a null image nothing is drawn, but the current position still moves to
    // the end point.
    if (!image_.isNull() && !drawsNothing() && drawStyle_ != 5) {
        QPainter p(&image_);
        beginShape(p, false);
        p.drawLine(onImage(x1, y1), onImage(x2, y2));
    }
    setCurrentPosition(x2, y2);
}

void PictureBox::box(int x1, int y1, int x2, int y2)
{
    // The corners may come in any order and are sorted first. The fill covers l..r and t..b
    // inclusive. The outline is r - l by b - t, which drawRect strokes out to the same pixels:
    // box(10, 10, 20, 15) fills 11 x 6 pixels and outlines columns 10..20 and rows 10..15.
    const int l = std::min(x1, x2), r = std::max(x1, x2), t = std::min(y1, y2), b = std::max(y1, y2);
    if (!image_.isNull() && !drawsNothing()) {
        QPainter p(&image_);
        beginShape(p, true);
        const QPoint corner = onImage(l, t);
        if (fillStyle_ != 1)
            p.fillRect(QRect(corner, onImage(r, b)), p.brush());
        if (drawStyle_ != 5) {
            p.setBrush(Qt::NoBrush);
            const QRect outline(corner.x(), corner.y(), r - l, b - t);
            QPoint inStamp;
            // Wide outlines painted plainly over come from the box's OutlineStamps, placed so that
            // the stamp's corner point falls on the rectangle's corner. A case the cache refuses
            // (nullptr) is drawn with drawRect.
            const QImage *stamp =
                drawWidth_ > 1 && p.compositionMode() == QPainter::CompositionMode_SourceOver
                    ? outlines_.of(outline.size(), p.pen(), &inStamp)
                    : nullptr;
            if (stamp)
                p.drawImage(outline.topLeft() - inStamp, *stamp);
            else
                p.drawRect(outline);
        }
    }
    setCurrentPosition(x2, y2);
}

void PictureBox::filledBox(int x1, int y1, int x2, int y2, Color color)
{
    // Fills with the given colour whatever the fill style, right and bottom edges included, as the
    // fill of box does.
    const int l = std::min(x1, x2), r = std::max(x1, x2), t = std::min(y1, y2), b = std::max(y1, y2);
    fillBoxes({QRect(QPoint(l, t), QPoint(r, b))}, color);
    setCurrentPosition(x2, y2);
}

void PictureBox::fillBoxes(const std::vector<QRect> &boxes, Color color)
{
    if (image_.isNull() || drawsNothing())
        return;
    const QImage::Format format = image_.format();
    // The direct path needs a 32-bit pixel format and a draw mode that paints over. Any other
    // mode, or a box with reversed corners, goes through QPainter with the box's composition mode.
    const bool plain = compositionFor(drawMode_) == QPainter::CompositionMode_SourceOver
                       && (format == QImage::Format_RGB32 || format == QImage::Format_ARGB32
                           || format == QImage::Format_ARGB32_Premultiplied);
    if (!plain || std::any_of(boxes.begin(), boxes.end(), [](const QRect &b) { return !b.isValid(); })) {
        QPainter p(&image_);
        beginShape(p, false);
        for (const QRect &b : boxes)
            p.fillRect(QRect(onImage(b.left(), b.top()), onImage(b.right(), b.bottom())), toQColor(color));
        return;
    }
    // An opaque colour over: the colour itself.
    const QRgb ink = toQRgb(color);
    uchar *const bits = image_.bits();
    const qsizetype stride = image_.bytesPerLine();
    for (const QRect &b : boxes) {
        // Clipped to the image, a box wholly off it gives an empty rectangle and no rows.
        const QRect on = QRect(onImage(b.left(), b.top()), onImage(b.right(), b.bottom())) & image_.rect();
        for (int y = on.top(); y <= on.bottom(); ++y) {
            auto *row = reinterpret_cast<QRgb *>(bits + y * stride);
            std::fill(row + on.left(), row + on.right() + 1, ink);
        }
    }
}

void PictureBox::circle(double cx, double cy, double radius, double aspect)
{
    // Zero or negative radius or aspect, or nothing to draw on, returns early and leaves the
    // current position as it was.
    if (image_.isNull() || drawsNothing() || radius <= 0 || aspect <= 0)
        return;
    // Aspect is height over width. Radius 40 with aspect 2 gives radii 20 across and 40 down, and
    // with aspect 0.5 gives 40 across and 20 down.
    const double rx = aspect < 1 ? radius : radius / aspect;
    const double ry = aspect < 1 ? radius * aspect : radius;
    QPainter p(&image_);
    beginShape(p, fillStyle_ != 1);
    // The centre is in floating coordinates, so the origin is subtracted here instead of through
    // onImage.
    p.drawEllipse(QPointF(cx - origin_.x(), cy - origin_.y()), rx, ry);
    setCurrentPosition(cx, cy);
}

void PictureBox::polyline(const QVector<QPoint> &points)
{
    // Fewer than two points draw nothing and leave the current position; otherwise it moves to the
    // last point.
    if (points.size() < 2)
        return;
    if (!image_.isNull() && !drawsNothing() && drawStyle_ != 5) {
        QPainter p(&image_);
        beginShape(p, false);
        // Without an origin the points are used as they stand, saving the copy.
        if (origin_.isNull()) {
            p.drawPolyline(points.constData(), int(points.size()));
        } else {
            QVector<QPoint> moved = points;
            for (QPoint &point : moved)
                point = onImage(point.x(), point.y());
            p.drawPolyline(moved.constData(), int(moved.size()));
        }
    }
    setCurrentPosition(points.last().x(), points.last().y());
}

int PictureBox::textWidth(const QString &text) const
{
    return measures().width(text);
}

int PictureBox::textHeight(const QString &text) const
{
    Q_UNUSED(text);
    // Every text is one line high, the font's height whatever the text.
    return measures().height();
}

void PictureBox::print(const QString &text)
{
    const int w = textWidth(text);
    if (!image_.isNull()) {
        // The text's top is at the current position and its baseline one ascent lower. Unless the
        // font is transparent, its extent is first filled with the back colour.
        const QPointF at(currentX_ - origin_.x(), currentY_ - origin_.y());
        const QSize extent(w, measures().height());
        const auto draw = [&](QImage &picture, QPointF topLeft) {
            QPainter p(&picture);
            p.setRenderHint(QPainter::Antialiasing, false);
            p.setRenderHint(QPainter::TextAntialiasing, false);
            p.setFont(font_);
            if (!fontTransparent_)
                p.fillRect(QRectF(topLeft, extent), toQColor(backColor_));
            p.setPen(toQColor(foreColor_));
            p.drawText(QPointF(topLeft.x(), topLeft.y() + measures().ascent()), text);
        };
        // A transparent text printed before in this font is stamped.
        const TextStamp *stamp =
            fontTransparent_ ? TextStamp::of(font_, text, foreColor_, at, extent, image_, draw) : nullptr;
        // When no stamp is given, the text is drawn directly.
        if (stamp)
            stamp->apply(image_, at);
        else
            draw(image_, at);
    }
    // The position moves right by the text's width even when the box has no image.
    currentX_ += w;
}

bool PictureBox::paintPicture(const QImage &picture, int dx, int dy, int dw, int dh, int sx, int sy, int sw,
                              int sh, uint32_t rasterOp)
{
    // Copies the source rectangle onto the destination rectangle in page coordinates, scaled by
    // nearest neighbour, combining only source pixels of alpha 128 and above. It returns false for
    // an unknown operation, a null picture or an empty rectangle, and true otherwise, even when
    // nothing lands on the image.
    if (!isKnownRasterOp(rasterOp) || picture.isNull() || dw <= 0 || dh <= 0 || sw <= 0 || sh <= 0)
        return false;
    if (image_.isNull())
        return true;
    const QPoint at = onImage(dx, dy);
    dx = at.x();
    dy = at.y();
    // Opaque pictures (0xffRRGGBB) are read as they stand.
    const QImage source =
        picture.format() == QImage::Format_RGB32 || picture.format() == QImage::Format_ARGB32
            ? picture
            : picture.convertToFormat(QImage::Format_ARGB32);
    const int sourceWidth = source.width(), sourceHeight = source.height();
    // i and j count destination pixels from (dx, dy), clipped to the image. With dx = -5, dw = 20
    // and an image 10 wide, i runs from 5 to 14, which are image pixels 0..9.
    const int i0 = std::max(0, -dx), i1 = std::min(dw, image_.width() - dx);
    const int j0 = std::max(0, -dy), j1 = std::min(dh, image_.height() - dy);
    if (i0 >= i1 || j0 >= j1)
        return true;
    if (dw == sw && dh == sh) {
        // One to one: destination pixel i of a row takes source pixel sx + i.
        const int c0 = std::max(i0, -sx), c1 = std::min(i1, sourceWidth - sx);
        if (c0 >= c1)
            return true;
        for (int j = std::max(j0, -sy); j < std::min(j1, sourceHeight - sy); ++j) {
            const auto *in = reinterpret_cast<const QRgb *>(source.constScanLine(sy + j));
            auto *out = reinterpret_cast<QRgb *>(image_.scanLine(dy + j));
            combineRow(out + dx + c0, in + sx + c0, c1 - c0, rasterOp);
        }
        return true;
    }
    // Nearest neighbour: the source pixel under the destination pixel's
    // centre; -1 for a column that falls outside the source.
    std::vector<int> columns(size_t(i1 - i0));
    for (int i = i0; i < i1; ++i) {
        // xs = sx + floor((i + 0.5) * sw / dw), computed in 64 bits. Shrinking 10 columns to 4
        // takes source columns 1, 3, 6 and 8.
        const long long xs = sx + (2LL * i + 1) * sw / (2LL * dw);
        columns[size_t(i - i0)] = xs < 0 || xs >= sourceWidth ? -1 : int(xs);
    }
    for (int j = j0; j < j1; ++j) {
        const long long ys = sy + (2LL * j + 1) * sh / (2LL * dh);
        if (ys < 0 || ys >= sourceHeight)
            continue;
        const auto *in = reinterpret_cast<const QRgb *>(source.constScanLine(int(ys)));
        auto *out = reinterpret_cast<QRgb *>(image_.scanLine(dy + j));
        for (int i = i0; i < i1; ++i) {
            const int xs = columns[size_t(i - i0)];
            if (xs < 0 || qAlpha(in[xs]) < 128)
                continue;
            QRgb &d = out[dx + i];
            d = 0xFF000000u | (applyRasterOp(rasterOp, in[xs], d) & 0xFFFFFFu);
        }
    }
    return true;
}

bool PictureBox::paintPicture(const QImage &picture, int dx, int dy, uint32_t rasterOp)
{
    return paintPicture(picture, dx, dy, picture.width(), picture.height(), 0, 0, picture.width(),
                        picture.height(), rasterOp);
}

Color PictureBox::pixel(int x, int y) const
{
    const QPoint at = onImage(x, y);
    // A point off the image, including one on the page but outside this part, gives NoColor.
    if (!image_.rect().contains(at))
        return NoColor;
    return fromQRgb(image_.pixel(at));
}

void PictureBox::floodFill(int x, int y, Color color)
{
    const QPoint at = onImage(x, y);
    // Fills through the blit library's view of the pixels. A start point off the image does
    // nothing.
    if (image_.rect().contains(at))
        vlm::floodFill(surface(), at.x(), at.y(), color);
}

void PictureBox::setPixel(int x, int y, Color color)
{
    const QPoint at = onImage(x, y);
    if (image_.rect().contains(at)) {
        auto *row = reinterpret_cast<QRgb *>(image_.scanLine(at.y()));
        // Applies the draw mode to the 24-bit colours itself and stores the pixel opaque. The
        // current position moves even when the point is off the image.
        const uint32_t result = applyDrawMode(drawMode_, toQRgb(color) & 0xFFFFFFu, row[at.x()] & 0xFFFFFFu);
        row[at.x()] = 0xFF000000u | (result & 0xFFFFFFu);
    }
    setCurrentPosition(x, y);
}

std::unique_ptr<QPainter> PictureBox::painter()
{
    // Gives a painter set up like a shape's, drawing in page coordinates, or nullptr when the box
    // has no image. A QPainter must be destroyed before another painter begins on the same image.
    if (image_.isNull())
        return nullptr;
    auto p = std::make_unique<QPainter>(&image_);
    beginShape(*p, fillStyle_ != 1);
    // Under the translation the patterns repeat from the page's corner by
    // themselves.
    p->translate(-origin_);
    p->setBrushOrigin(0, 0);
    return p;
}

vlm_surface PictureBox::surface()
{
    if (image_.isNull())
        return {VLM_FORMAT_XRGB32, 0, 0, 0, nullptr};
    // bits() gives the image pixels of its own first, so writes through this view reach no image
    // that shared them.
    unsigned char *bits = image_.bits();
    return {VLM_FORMAT_XRGB32, image_.width(), image_.height(), int(image_.bytesPerLine()), bits};
}

vlm_surface PictureBox::surface() const
{
    if (image_.isNull())
        return {VLM_FORMAT_XRGB32, 0, 0, 0, nullptr};
    // constBits() does not copy, so this view's pixels may still be shared with other images; the
    // const_cast only fits the C struct's field.
    return {VLM_FORMAT_XRGB32, image_.width(), image_.height(), int(image_.bytesPerLine()),
            const_cast<unsigned char *>(image_.constBits())};
}

} // namespace vlm
