#pragma once
// A hidden picture box with a persistent bitmap: a QImage in Format_RGB32
// with the picture box's drawing state. Every raster picture of the program
// is drawn in one.
//
// Nothing drawn here is antialiased and no picture is scaled smoothly, so a
// picture on the transparent key colour keeps exact key pixels beside the
// user's colours: an edge pixel mixed with the key would be neither.
//
// Coordinates are pixels, (0, 0) the top-left pixel; colours are vlm::Color
// in the Windows layout. Lines and boxes include both end points.
//
// A box may hold only a part of a larger page (resizeToPart): its image is
// the part, while its size, every drawing call, pixel(), setPixel(),
// floodFill(), painter() and the fill patterns are in the page's
// coordinates, so that what is drawn there falls on the pixels it would
// take on a box of the whole page. What falls outside the part is dropped,
// as what falls outside a box is; only the dashes of a line that an edge of
// the part cuts inside the page start again at that edge.

#include "platform/color.h"
#include "platform/fontmeasures.h"
#include "platform/outlinestamps.h"
#include "vlmimg/vlmimg.h"

#include <QFont>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <QVector>

#include <memory>
#include <vector>

class QPainter;

namespace vlm {

// Raster operations of paintPicture, by their Windows codes.
namespace RasterOp {
constexpr uint32_t SrcCopy = 0x00CC0020;   // source
constexpr uint32_t SrcPaint = 0x00EE0086;  // source OR destination
constexpr uint32_t SrcAnd = 0x008800C6;    // source AND destination
constexpr uint32_t SrcInvert = 0x00660046; // source XOR destination
} // namespace RasterOp

// Answered by pixel() for a point outside the box.
constexpr Color NoColor = 0xFFFFFFFFu;

class PictureBox {
public:
    PictureBox();

    // ---- size and picture
    // The page's size for a part, else the image's.
    int width() const { return page_.isValid() ? page_.width() : image_.width(); }
    int height() const { return page_.isValid() ? page_.height() : image_.height(); }
    // Sets the size of the whole box and clears it; false (and no change)
    // for a negative width or height. A box whose image keeps its size
    // keeps its pixel buffer.
    bool resize(int width, int height);
    // Makes the box the part of a page of the size, its image that part's
    // size, and clears it; false (and no change) for a part that does not
    // lie within the page. resize() makes it a whole box again.
    bool resizeToPart(QSize page, const QRect &part);
    // The point of the page where the image's top-left pixel lies: (0, 0)
    // but for a part.
    QPoint origin() const { return origin_; }
    // Readies the box for its next holder without touching its pixels: no
    // picture, no auto-size, the back colour. The holder sizes (and so
    // clears) the box next. True when the box kept its pixels (none but the
    // box holds them).
    bool prepareForReuse(Color backColor);
    // When on, setting a picture sizes the box to it.
    bool autoSize() const { return autoSize_; }
    void setAutoSize(bool on) { autoSize_ = on; }
    // The picture shown under the drawing (null when none). Its pixels with
    // alpha below 128 are transparent and show the back colour.
    const QImage &picture() const { return picture_; }
    void setPicture(const QImage &picture);
    // Removes the picture and clears the box.
    void clearPicture();
    // What the box shows: the back colour, the picture, and the drawing;
    // for a part, the part only. The picture lies at the page's corner.
    const QImage &image() const { return image_; }

    // ---- drawing state
    Color backColor() const { return backColor_; }
    void setBackColor(Color color); // clears the box
    Color foreColor() const { return foreColor_; }
    void setForeColor(Color color) { foreColor_ = color & 0xFFFFFF; }
    int drawWidth() const { return drawWidth_; }
    void setDrawWidth(int width) { drawWidth_ = width < 1 ? 1 : width; }
    // Line style codes: 0 solid, 1 dash, 2 dot, 3 dash-dot, 4 dash-dot-dot,
    // 5 transparent, 6 solid inside the frame (drawn solid). The dashed
    // styles draw solid when the width is above 1, as the picture box does.
    int drawStyle() const { return drawStyle_; }
    void setDrawStyle(int style) { drawStyle_ = style; }
    // The picture box's draw modes 1 to 16 (13 copy pen, 6 invert, 7 xor
    // pen, 9 mask pen, 15 merge pen, ...); they apply to lines, boxes,
    // circles, polylines and pixels, not to text or pictures.
    int drawMode() const { return drawMode_; }
    void setDrawMode(int mode) { drawMode_ = mode; }
    // Fill style codes: 0 solid, 1 transparent, 2 horizontal lines,
    // 3 vertical lines, 4 upward diagonal, 5 downward diagonal, 6 cross,
    // 7 diagonal cross; hatches leave the gaps between their lines alone.
    int fillStyle() const { return fillStyle_; }
    void setFillStyle(int style) { fillStyle_ = style; }
    Color fillColor() const { return fillColor_; }
    void setFillColor(Color color) { fillColor_ = color & 0xFFFFFF; }

    const QFont &font() const { return font_; }
    void setFont(const QFont &font);
    void setFontName(const QString &name);
    void setFontSize(double points);
    void setFontBold(bool on);
    void setFontItalic(bool on);
    void setFontUnderline(bool on);
    void setFontStrikethrough(bool on);
    // When off, printed text stands on a box of the back colour.
    bool fontTransparent() const { return fontTransparent_; }
    void setFontTransparent(bool on) { fontTransparent_ = on; }

    double currentX() const { return currentX_; }
    double currentY() const { return currentY_; }
    void setCurrentPosition(double x, double y);

    // ---- drawing
    // Fills the box with the back colour, shows the picture again and moves
    // the current position to (0, 0).
    void clear();
    // clear() for a box without a picture whose pixels outside the area (in
    // the page's coordinates) hold the back colour already: only the area
    // is filled. The box has no image afterwards when its pixels were
    // shared and no memory was left to make them its own.
    void clearArea(const QRect &area);
    // A line in the fore colour with the pen; the current position moves to
    // its end.
    void line(int x1, int y1, int x2, int y2);
    // A box with corners (x1, y1) and (x2, y2): its inside in the fill style
    // and colour, its outline in the fore colour with the pen.
    void box(int x1, int y1, int x2, int y2);
    // A box filled solid with the colour, without outline.
    void filledBox(int x1, int y1, int x2, int y2, Color color);
    // Each box (its corners inside it) filled so, in the draw mode; the
    // current position stays. The plain mode sets the pixels themselves,
    // as a painter would: a barcode's dozens of bars cost what they cover.
    void fillBoxes(const std::vector<QRect> &boxes, Color color);
    // An ellipse about (cx, cy): radius r across and r * aspect down when
    // the aspect is below 1, else r down and r / aspect across; filled and
    // outlined as a box is.
    void circle(double cx, double cy, double radius, double aspect = 1.0);
    // An open polyline through the points with the pen; fewer than two
    // points draw nothing.
    void polyline(const QVector<QPoint> &points);
    // Prints the text with its top-left at the current position in the fore
    // colour; the current position moves right by the text's width.
    void print(const QString &text);
    int textWidth(const QString &text) const;
    // The height of a line of text in the font.
    int textHeight(const QString &text = QStringLiteral("A")) const;
    // Paints the source rectangle of a picture into the destination
    // rectangle, stretched by nearest neighbour, with a raster operation;
    // pixels of the picture with alpha below 128 are left out. False for an
    // unknown raster operation or an empty rectangle.
    bool paintPicture(const QImage &picture, int dx, int dy, int dw, int dh, int sx, int sy, int sw, int sh,
                      uint32_t rasterOp = RasterOp::SrcCopy);
    // The whole picture at its own size.
    bool paintPicture(const QImage &picture, int dx, int dy, uint32_t rasterOp = RasterOp::SrcCopy);
    // The pixel's colour; NoColor outside the box (the part).
    Color pixel(int x, int y) const;
    // Fills the pixel and every pixel reached from it through its four
    // neighbours that has exactly its colour; nothing for a point outside
    // the box or when the pixel has the fill colour already. A part's fill
    // stops at the part's edges.
    void floodFill(int x, int y, Color color);
    // Sets one pixel in the colour with the draw mode; the current position
    // moves there.
    void setPixel(int x, int y, Color color);

    // A painter on the image for drawing that the calls above do not cover,
    // set up as they are (no antialiasing, the font, the pen and fill brush,
    // the page's coordinates). End it before calling any other member.
    std::unique_ptr<QPainter> painter();

    // The image as a surface for the blit library, in the image's own
    // pixels (a page point less origin() for a part). The first detaches
    // it (the box is about to be drawn into); the second is a view for
    // reading.
    vlm_surface surface();
    vlm_surface surface() const;

private:
    void beginShape(QPainter &p, bool withFill) const;
    // A page point on the image.
    QPoint onImage(int x, int y) const;
    // The font's measures, looked up again after the font changed.
    FontMeasures &measures() const;
    // The font is set: its measures are looked up anew.
    void fontChanged() { measures_ = nullptr; }
    bool drawsNothing() const { return drawMode_ == 11; }

    QImage image_;
    // For a part: the page's size, and where the image lies on it.
    QSize page_;
    QPoint origin_;
    QImage picture_;
    bool autoSize_ = false;
    Color backColor_ = White;
    Color foreColor_ = Black;
    int drawWidth_ = 1;
    int drawStyle_ = 0;
    int drawMode_ = 13;
    int fillStyle_ = 1;
    Color fillColor_ = Black;
    QFont font_;
    mutable FontMeasures *measures_ = nullptr; // of font_, from the generation below
    mutable uint64_t measuresGeneration_ = 0;
    bool fontTransparent_ = true;
    double currentX_ = 0;
    double currentY_ = 0;
    OutlineStamps outlines_; // of the boxes drawn with a wide pen
};

} // namespace vlm
