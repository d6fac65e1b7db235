/*
 * Plays a placeable Windows metafile into an RGB32 image of a requested size, or refuses it with a
 * reason. checkedHeader checks the placeable header and the metafile header and reads the size of
 * the object table. playMetafile then fills the image with the background and gives it to a
 * Player, which reads the records in order and draws them with a QPainter. The Player keeps one
 * device context (pen, brush, font, colours, mapping, clip, current position), a stack of saved
 * contexts and a table of created objects. Every fault throws a Refusal that playMetafile catches,
 * and a budget of pixels charged before each drawing stops files with too much drawing.
 */
#include "platform/metafile.h"

#include "platform/bmpcodec.h"
#include "platform/cp1252.h"
#include "platform/picturebudget.h"
#include "platform/rounding.h"
#include "platform/wmfrecords.h"

#include <QFile>
#include <QFont>
#include <QFontMetricsF>
#include <QLineF>
#include <QPainter>
#include <QPainterPath>
#include <QRegion>
#include <QTransform>
#include <QtEndian>

#include <limits>

#include <cmath>
#include <new>
#include <numbers>
#include <variant>
#include <vector>

namespace vlm {

namespace {

using namespace wmf;

// The largest side a played picture may have; deviceFont also caps font pixel sizes at four times
// this.
constexpr int MaxSide = 32767;
// SaveDc past this many saved states refuses the file, which bounds the memory of the saved stack.
constexpr size_t MaxSavedStates = 4096;
constexpr int ScreenDpi = 96;
// Device coordinates are clamped to ±2^20 (1,048,576) pixels.
constexpr int FarOut = 1 << 20;
constexpr int WidestPen = 32767; // the widest pen a painter takes
// The drawing a metafile may do, in pixels touched: as many as would cover
// its picture 64 times over, at least 2^24 (a small picture of dense
// drawing), at most 2^30 (a few seconds of drawing).
constexpr qint64 CoveringsOfWork = 64;
// Examples of the budget: a 100×100 picture gives 64 × 10,000 = 640,000, which is raised to 2^24.
// A 5000×5000 picture gives 1.6e9, which is cut to 2^30.
constexpr qint64 LeastWork = qint64(1) << 24;
constexpr qint64 MostWork = qint64(1) << 30;

// Thrown inside the player; playMetafile turns it into its answer.
struct Refusal {
    MetafileFailure why;
};

// Never returns, so a switch that ends in refuse needs no return after it.
[[noreturn]] void refuse(MetafileFailure why)
{
    throw Refusal{why};
}

// The parameter words of one record, read with bounds checks.
class Params {
public:
    // `data` points at the first parameter word; `words` leaves out the record's three-word
    // header.
    Params(const uchar *data, qint64 words)
        : data_(data)
        , words_(words)
    {
    }

    qint64 words() const { return words_; }
    // Requires that the first `words` words exist; a negative count is refused too.
    void need(qint64 words) const
    {
        if (words < 0 || words > words_)
            refuse(MetafileFailure::BadRecord);
    }
    quint16 u16(qint64 i) const
    {
        need(i + 1);
        return qFromLittleEndian<quint16>(data_ + 2 * i);
    }
    int s16(qint64 i) const { return qint16(u16(i)); }
    quint32 u32(qint64 i) const
    {
        need(i + 2);
        // A 32-bit value over words i and i+1, with the low word first.
        return qFromLittleEndian<quint32>(data_ + 2 * i);
    }
    // Keeps the low 24 bits and drops the top byte.
    Color color(qint64 i) const { return u32(i) & 0xFFFFFFu; }
    // `count` bytes starting at word `i`.
    QByteArrayView bytes(qint64 i, qint64 count) const
    {
        // Bytes are rounded up to whole words: 3 bytes need 2 words past `i`.
        need(i + (count + 1) / 2);
        return QByteArrayView(reinterpret_cast<const char *>(data_ + 2 * i), qsizetype(count));
    }
    // Everything from word `i` on.
    QByteArrayView rest(qint64 i) const
    {
        need(i);
        return QByteArrayView(reinterpret_cast<const char *>(data_ + 2 * i), qsizetype(2 * (words_ - i)));
    }

private:
    const uchar *data_;
    qint64 words_;
};

// The defaults are the state before any object is selected; width is in logical units.
struct Pen {
    quint16 style = PenSolid;
    int width = 0;
    Color color = Black;
};

// An Unsupported brush can be created and selected without harm; only drawing with it refuses the
// file (deviceBrush).
struct Brush {
    enum Kind { Solid, Null, Hatched, Pattern, Unsupported };
    Kind kind = Solid;
    Color color = White;
    quint16 hatch = 0;
    QImage pattern;
};

// height is logical. escapement is in tenths of a degree, since text() divides it by ten to
// rotate.
struct Font {
    int height = 0;
    int escapement = 0;
    int weight = 0;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    QString face;
};

// Palettes and regions: they take a place in the object table, nothing more.
struct OtherObject {};

using GdiObject = std::variant<std::monostate, Pen, Brush, Font, OtherObject>;

// One device context. SaveDc copies all of it, clip included, and RestoreDc puts it back whole.
struct DcState {
    Pen pen;
    Brush brush;
    Font font;
    Color textColor = Black;
    Color bkColor = White;
    quint16 bkMode = BkOpaque;
    quint16 polyFillMode = FillAlternate;
    quint16 textAlign = TextLeft | TextTop;
    // Mapping on each axis: device = (logical − windowOrg) × viewportExt / windowExt +
    // viewportOrg.
    QPointF windowOrg;
    QPointF windowExt{1, 1};
    QPointF viewportOrg;
    QPointF viewportExt{1, 1};
    QPointF position;
    // While false, the whole picture is drawable and `clip` is not used.
    bool clipped = false;
    QRegion clip;
};

// Any raster operation not listed refuses the file.
QPainter::CompositionMode sourceMode(quint32 rop)
{
    switch (rop) {
    case RopSrcCopy: return QPainter::CompositionMode_Source;
    case RopSrcAnd: return QPainter::RasterOp_SourceAndDestination;
    case RopSrcPaint: return QPainter::RasterOp_SourceOrDestination;
    case RopSrcInvert: return QPainter::RasterOp_SourceXorDestination;
    case RopNotSrcCopy: return QPainter::RasterOp_NotSource;
    default: refuse(MetafileFailure::UnsupportedRecord);
    }
}

// Holds a reference to the caller's image with a painter open on it, so the image must outlive the
// Player and must not move while it lives.
class Player {
public:
    // The window is the header's bounds and the viewport is the image, so the header's box fills
    // the picture. For example, bounds 0..1000 across on a 500-pixel image gives scaleX 0.5.
    Player(QImage &image, const MetafileHeader &header, int objectCount)
        : image_(image)
        , painter_(&image)
        , objects_(size_t(objectCount))
        , workLeft_(std::clamp(CoveringsOfWork * image.width() * image.height(), LeastWork, MostWork))
    {
        // With antialiasing off, shapes and text land on whole pixels only.
        painter_.setRenderHint(QPainter::Antialiasing, false);
        painter_.setRenderHint(QPainter::TextAntialiasing, false);
        painter_.setRenderHint(QPainter::SmoothPixmapTransform, false);
        dc_.windowOrg = QPointF(header.left, header.top);
        dc_.windowExt = QPointF(header.right - header.left, header.bottom - header.top);
        dc_.viewportExt = QPointF(image.width(), image.height());
    }

    // Plays the records from `pos` on; true at the end record.
    void play(const QByteArray &bytes, qsizetype pos)
    {
        const auto *base = reinterpret_cast<const uchar *>(bytes.constData());
        const qsizetype end = bytes.size();
        // Each record needs six bytes for its size and its function.
        while (pos <= end - 6) {
            const quint32 sizeWords = qFromLittleEndian<quint32>(base + pos);
            const quint16 function = qFromLittleEndian<quint16>(base + pos + 4);
            // A size under three words would not cover the record's own header.
            if (sizeWords < 3)
                refuse(MetafileFailure::BadRecord);
            if (qint64(sizeWords) * 2 > end - pos)
                refuse(MetafileFailure::Truncated);
            // The end record stops play before its parameters are read.
            if (function == rec::EndOfFile)
                return;
            record(function, Params(base + pos + 6, qint64(sizeWords) - 3));
            pos += qsizetype(sizeWords) * 2;
        }
        // Running out of bytes without an end record is a truncated file.
        refuse(MetafileFailure::Truncated);
    }

private:
    // --- work --------------------------------------------------------------

    // Counts pixels of drawing against the work left; refuses the file once
    // it has none.
    void charge(qint64 pixels)
    {
        // Subtracts before checking, so a charge equal to what is left passes and leaves zero; the
        // next positive charge refuses.
        workLeft_ -= pixels;
        if (workLeft_ < 0)
            refuse(MetafileFailure::TooMuchWork);
    }

    // The pixels of the picture that a device rectangle reaches.
    qint64 pixelsOf(const QRectF &bounds) const
    {
        // Each side is rounded up and one pixel is added, for partly covered pixels at both edges.
        // For example, a 10.2×3 rectangle counts (11 + 1) × (3 + 1) = 48.
        const QRectF on = bounds.intersected(QRectF(image_.rect()));
        return on.isEmpty() ? 0 : qint64(std::ceil(on.width()) + 1) * qint64(std::ceil(on.height()) + 1);
    }

    // What a stroke of the path may touch: its length times the pen's
    // width, within what its bounds reach of the picture.
    qint64 strokePixels(const QPainterPath &path) const
    {
        const double width = std::max(1, penWidth());
        double length = 0;
        // A moveTo starts a new subpath, so no length is counted from the previous point.
        for (int i = 1; i < path.elementCount(); ++i)
            if (!path.elementAt(i).isMoveTo())
                length += QLineF(path.elementAt(i - 1), path.elementAt(i)).length();
        const QRectF bounds = path.controlPointRect().adjusted(-width, -width, width, width);
        // The smaller of the reachable area and length times width. The product is capped just
        // above MostWork so that its conversion to qint64 stays in range.
        return std::min(pixelsOf(bounds), qint64(std::min((length + 1) * width, double(MostWork) + 1)));
    }

    void record(quint16 function, const Params &p)
    {
        switch (function) {
        case rec::SaveDc:
            if (saved_.size() >= MaxSavedStates)
                refuse(MetafileFailure::BadRecord);
            saved_.push_back(dc_);
            break;
        case rec::RestoreDc: restore(p.s16(0)); break;
        case rec::SetBkColor: dc_.bkColor = p.color(0); break;
        case rec::SetBkMode: dc_.bkMode = p.u16(0); break;
        case rec::SetTextColor: dc_.textColor = p.color(0); break;
        case rec::SetTextAlign: dc_.textAlign = p.u16(0); break;
        case rec::SetPolyFillMode: dc_.polyFillMode = p.u16(0); break;
        // Points are stored y first: word 1 is x and word 0 is y.
        case rec::SetWindowOrg: dc_.windowOrg = QPointF(p.s16(1), p.s16(0)); break;
        case rec::SetWindowExt: setExtent(dc_.windowExt, p.s16(1), p.s16(0)); break;
        case rec::SetViewportOrg: dc_.viewportOrg = QPointF(p.s16(1), p.s16(0)); break;
        case rec::SetViewportExt: setExtent(dc_.viewportExt, p.s16(1), p.s16(0)); break;
        case rec::OffsetWindowOrg: dc_.windowOrg += QPointF(p.s16(1), p.s16(0)); break;
        case rec::OffsetViewportOrg: dc_.viewportOrg += QPointF(p.s16(1), p.s16(0)); break;
        case rec::ScaleWindowExt: scaleExtent(dc_.windowExt, p); break;
        case rec::ScaleViewportExt: scaleExtent(dc_.viewportExt, p); break;
        case rec::IntersectClipRect:
        case rec::ExcludeClipRect: {
            const QRegion rect(deviceRect(p.s16(3), p.s16(2), p.s16(1), p.s16(0)));
            const QRegion current = dc_.clipped ? dc_.clip : QRegion(image_.rect());
            // Charges one pixel per rectangle of the current region, since region work grows with
            // its rectangles.
            charge(current.rectCount());
            dc_.clip =
                function == rec::IntersectClipRect ? current.intersected(rect) : current.subtracted(rect);
            dc_.clipped = true;
            break;
        }
        case rec::MoveTo: dc_.position = QPointF(p.s16(1), p.s16(0)); break;

        // These records are accepted and have no effect on the picture.
        case rec::SetMapMode:
        case rec::SetRop2:
        case rec::SetRelAbs:
        case rec::SetStretchBltMode:
        case rec::SetTextCharExtra:
        case rec::SetTextJustification:
        case rec::SetMapperFlags:
        case rec::SetLayout:
        case rec::Escape:
        case rec::SelectPalette:
        case rec::RealizePalette:
        case rec::AnimatePalette:
        case rec::SetPalEntries:
        case rec::ResizePalette: break;

        // Word 0 is the style and word 1 the width; the colour starts at word 3, so word 2 is
        // skipped.
        case rec::CreatePenIndirect: addObject(Pen{p.u16(0), p.s16(1), p.color(3)}); break;
        case rec::CreateBrushIndirect: addObject(logicalBrush(p)); break;
        case rec::CreateFontIndirect: addObject(logicalFont(p)); break;
        case rec::DibCreatePatternBrush: addObject(patternBrush(p)); break;
        // Takes a table slot; only drawing with it refuses.
        case rec::CreatePatternBrush: addObject(Brush{Brush::Unsupported, Black, 0, {}}); break;
        case rec::CreatePalette:
            p.need(2 + 2 * qint64(p.u16(1))); // its version, its count, four bytes an entry
            addObject(OtherObject{});
            break;
        case rec::CreateRegion: addObject(OtherObject{}); break;
        case rec::SelectObject: select(p.u16(0)); break;
        // Frees the slot for the next addObject. A selected copy in dc_ stays, since select copies
        // the object.
        case rec::DeleteObject: objectSlot(p.u16(0)) = std::monostate{}; break;

        // The current position stays in logical units and moves to the line's end.
        case rec::LineTo: {
            const QPointF to(p.s16(1), p.s16(0));
            QPainterPath path;
            path.moveTo(devicePoint(dc_.position));
            path.lineTo(devicePoint(to));
            stroke(path);
            dc_.position = to;
            break;
        }
        case rec::Polyline: stroke(polygonPath(p, false)); break;
        case rec::Polygon: {
            const QPainterPath path = polygonPath(p, true);
            // The fill comes first so the outline lies on top.
            fill(path);
            stroke(path);
            break;
        }
        case rec::PolyPolygon: polyPolygon(p); break;
        case rec::Rectangle:
        // The box is stored bottom, right, top, left from word 0; deviceRect gets left, top,
        // right, bottom.
        case rec::Ellipse: box(function, deviceRect(p.s16(3), p.s16(2), p.s16(1), p.s16(0)), QSizeF()); break;
        case rec::RoundRect:
            // The corner sizes are scaled to the device, with abs so a mirrored mapping gives no
            // negative radii.
            box(function, deviceRect(p.s16(5), p.s16(4), p.s16(3), p.s16(2)),
                QSizeF(std::abs(p.s16(1) * scaleX()), std::abs(p.s16(0) * scaleY())));
            break;
        case rec::Arc:
        case rec::Pie:
        case rec::Chord: arc(function, p); break;
        case rec::SetPixel: {
            const QPoint at = devicePoint(QPointF(p.s16(3), p.s16(2))).toPoint();
            // Written straight into the image, without the painter, so the bounds and the clip are
            // checked here.
            charge(1);
            if (image_.rect().contains(at) && (!dc_.clipped || dc_.clip.contains(at)))
                image_.setPixel(at, toQRgb(p.color(0)));
            break;
        }
        case rec::PatBlt:
            // Word 0–1 is the raster operation, then height, width, y and x.
            patternBlit(logicalBlitRect(p.s16(5), p.s16(4), p.s16(3), p.s16(2)), p.u32(0));
            break;
        case rec::TextOut: {
            const int length = p.s16(0);
            if (length < 0)
                refuse(MetafileFailure::BadRecord);
            // Layout: the length, the string padded to whole words, then y and x. For example, a
            // length of 5 gives after = 1 + 3 = 4, so y is word 4 and x is word 5.
            const qint64 after = 1 + (length + 1) / 2;
            text(QPointF(p.s16(after + 1), p.s16(after)), p.bytes(1, length), {}, 0, QRectF());
            break;
        }
        case rec::ExtTextOut: extTextOut(p); break;
        case rec::StretchDib: stretchDib(p); break;
        case rec::DibStretchBlt: dibStretchBlt(p); break;
        case rec::DibBitBlt: dibBitBlt(p); break;
        default: refuse(MetafileFailure::UnsupportedRecord);
        }
    }

    // --- state -----------------------------------------------------------

    void restore(int which)
    {
        // A negative number counts back from the latest saved state, a
        // positive one names a saved state from the first; others are ignored.
        const qint64 depth = qint64(saved_.size());
        // For example, with three saved states, -1 restores the latest (keep 2) and 1 restores the
        // first (keep 0).
        qint64 keep = -1;
        if (which < 0 && -which <= depth)
            keep = depth + which;
        else if (which > 0 && which <= depth)
            keep = which - 1;
        if (keep < 0)
            return;
        dc_ = saved_[size_t(keep)];
        // Drops the restored state and every state saved after it.
        saved_.resize(size_t(keep));
    }

    static void setExtent(QPointF &extent, int x, int y)
    {
        // A zero extent would make scaleX or scaleY divide by zero, so it is ignored.
        if (x != 0 && y != 0)
            extent = QPointF(x, y);
    }

    static void scaleExtent(QPointF &extent, const Params &p)
    {
        const int yDenom = p.s16(0), yNum = p.s16(1), xDenom = p.s16(2), xNum = p.s16(3);
        if (xDenom == 0 || yDenom == 0)
            return;
        // The result is truncated toward zero, and a result of zero leaves the extent as it was.
        // For example, extent 3 scaled by 1/4 gives 0, so it stays 3.
        const double x = std::trunc(extent.x() * xNum / xDenom);
        const double y = std::trunc(extent.y() * yNum / yDenom);
        if (x != 0 && y != 0)
            extent = QPointF(x, y);
    }

    GdiObject &objectSlot(quint16 index)
    {
        if (index >= objects_.size())
            refuse(MetafileFailure::BadRecord);
        return objects_[index];
    }

    // A new object takes the lowest free place of the table.
    void addObject(GdiObject object)
    {
        // A full table refuses the file.
        for (GdiObject &slot : objects_) {
            if (std::holds_alternative<std::monostate>(slot)) {
                slot = std::move(object);
                return;
            }
        }
        refuse(MetafileFailure::BadRecord);
    }

    void select(quint16 index)
    {
        const GdiObject &object = objectSlot(index);
        // Selecting a palette, a region or an empty slot changes nothing.
        if (const auto *pen = std::get_if<Pen>(&object))
            dc_.pen = *pen;
        else if (const auto *brush = std::get_if<Brush>(&object))
            dc_.brush = *brush;
        else if (const auto *font = std::get_if<Font>(&object))
            dc_.font = *font;
    }

    static Brush logicalBrush(const Params &p)
    {
        // Word 0 is the style, words 1–2 the colour and word 3 the hatch.
        const quint16 style = p.u16(0);
        const Color color = p.color(1);
        const quint16 hatch = p.u16(3);
        switch (style) {
        case BrushSolid: return Brush{Brush::Solid, color, 0, {}};
        case BrushNull: return Brush{Brush::Null, color, 0, {}};
        case BrushHatched:
            // Keeps the hatch within range before deviceBrush uses it as an index into its table
            // of styles.
            if (hatch > HatchDiagonalCross)
                refuse(MetafileFailure::UnsupportedRecord);
            return Brush{Brush::Hatched, color, hatch, {}};
        default: return Brush{Brush::Unsupported, color, 0, {}};
        }
    }

    static Brush patternBrush(const Params &p)
    {
        if (p.u16(1) != DibRgbColors && p.u16(0) != BrushPattern)
            return Brush{Brush::Unsupported, Black, 0, {}};
        // The bitmap starts at word 2; a bitmap that cannot be decoded refuses the file.
        std::optional<DecodedDib> dib = decodeDib(p.rest(2));
        if (!dib)
            refuse(MetafileFailure::UnsupportedRecord);
        return Brush{Brush::Pattern, Black, 0, std::move(dib->picture)};
    }

    static Font logicalFont(const Params &p)
    {
        // The fixed fields take nine words before the face name.
        p.need(9);
        Font font;
        font.height = p.s16(0);
        // No font is as high as the lowest number: it has no size.
        if (font.height == std::numeric_limits<qint16>::min())
            refuse(MetafileFailure::BadRecord);
        font.escapement = p.s16(2);
        font.weight = p.s16(4);
        const quint16 italicUnderline = p.u16(5);
        // Italic is the low byte and underline the high byte of word 5; strike-out is the low byte
        // of word 6.
        font.italic = (italicUnderline & 0xFF) != 0;
        font.underline = (italicUnderline >> 8) != 0;
        font.strikeOut = (p.u16(6) & 0xFF) != 0;
        // The face is at most 32 bytes, cut at the first NUL and decoded as cp1252.
        const QByteArrayView name = p.rest(9).first(std::min<qsizetype>(32, p.rest(9).size()));
        const qsizetype nul = name.indexOf('\0');
        font.face = fromCp1252(nul < 0 ? name : name.first(nul));
        return font;
    }

    // --- mapping ---------------------------------------------------------

    double scaleX() const { return dc_.viewportExt.x() / dc_.windowExt.x(); }
    // Negative when the mapping flips an axis.
    double scaleY() const { return dc_.viewportExt.y() / dc_.windowExt.y(); }

    // A logical point on the device, on whole pixels. Points further out
    // than any picture reaches are held at a distance that keeps the
    // arithmetic of the painter sound.
    QPointF devicePoint(QPointF logical) const
    {
        // For example, window origin 0, window extent 1000 and viewport extent 500 map logical 301
        // to 150.5, which roundHalfEven makes 150.
        const double x = (logical.x() - dc_.windowOrg.x()) * scaleX() + dc_.viewportOrg.x();
        const double y = (logical.y() - dc_.windowOrg.y()) * scaleY() + dc_.viewportOrg.y();
        return QPointF(std::clamp(roundHalfEven(x), -FarOut, FarOut),
                       std::clamp(roundHalfEven(y), -FarOut, FarOut));
    }

    // The device rectangle of a logical box; right and bottom are outside.
    QRect deviceRect(int left, int top, int right, int bottom) const
    {
        const QPointF a = devicePoint(QPointF(left, top));
        const QPointF b = devicePoint(QPointF(right, bottom));
        // Sorting the corners gives a non-negative size under a mirrored mapping.
        const int l = int(std::min(a.x(), b.x())), r = int(std::max(a.x(), b.x()));
        const int t = int(std::min(a.y(), b.y())), d = int(std::max(a.y(), b.y()));
        return QRect(l, t, r - l, d - t);
    }

    // A bit-block destination: a logical origin and a signed logical extent.
    struct BlitRect {
        QRect rect;
        bool mirrorX = false;
        bool mirrorY = false;
    };
    BlitRect logicalBlitRect(int x, int y, int width, int height) const
    {
        // The mirror flags record an extent that runs backward on the device, which the sorting in
        // deviceRect loses.
        const QPointF a = devicePoint(QPointF(x, y));
        const QPointF b = devicePoint(QPointF(x + width, y + height));
        BlitRect blit;
        blit.mirrorX = b.x() < a.x();
        blit.mirrorY = b.y() < a.y();
        blit.rect = deviceRect(x, y, x + width, y + height);
        return blit;
    }

    // --- pens and brushes ------------------------------------------------

    void applyClip()
    {
        // Runs before every drawing because the painter keeps its clip between drawings and text()
        // may narrow it.
        if (dc_.clipped) {
            charge(dc_.clip.rectCount());
            painter_.setClipRegion(dc_.clip);
        } else {
            painter_.setClipping(false);
        }
    }

    // The logical width times |scaleX|, rounded and capped; widths 0 and 1 both count as thin.
    int penWidth() const { return std::min(roundHalfEven(std::abs(dc_.pen.width * scaleX())), WidestPen); }

    bool penIsNull() const { return (dc_.pen.style & PenStyleMask) == PenNull; }
    bool penIsThin() const { return penWidth() <= 1; }

    QPen devicePen(Color color) const
    {
        QPen pen(toQColor(color));
        const int width = penWidth();
        // A thin pen is cosmetic (width 0), so its dash lengths stay in pixels whatever the
        // mapping.
        if (width <= 1) {
            pen.setWidth(0);
            pen.setCapStyle(Qt::FlatCap);
            pen.setJoinStyle(Qt::MiterJoin);
            switch (dc_.pen.style & PenStyleMask) {
            case PenDash: pen.setDashPattern({18, 6}); break;
            case PenDot: pen.setDashPattern({3, 3}); break;
            case PenDashDot: pen.setDashPattern({9, 6, 3, 6}); break;
            case PenDashDotDot: pen.setDashPattern({9, 3, 3, 3, 3, 3}); break;
            default: break;
            }
            return pen;
        }
        pen.setWidth(width);
        const quint16 cap = dc_.pen.style & PenEndCapMask;
        // A wide pen has round caps unless the style asks for square or flat ones, and round joins
        // unless it asks for bevel or miter.
        pen.setCapStyle(cap == PenEndCapSquare ? Qt::SquareCap
                        : cap == PenEndCapFlat ? Qt::FlatCap
                                               : Qt::RoundCap);
        const quint16 join = dc_.pen.style & PenJoinMask;
        pen.setJoinStyle(join == PenJoinBevel   ? Qt::BevelJoin
                         : join == PenJoinMiter ? Qt::MiterJoin
                                                : Qt::RoundJoin);
        return pen;
    }

    // The brush on the device; a brush this player cannot draw refuses the file.
    QBrush deviceBrush() const
    {
        switch (dc_.brush.kind) {
        case Brush::Solid: return QBrush(toQColor(dc_.brush.color));
        case Brush::Null: return QBrush(Qt::NoBrush);
        case Brush::Hatched: {
            static constexpr Qt::BrushStyle hatches[] = {Qt::HorPattern,   Qt::VerPattern,
                                                         Qt::FDiagPattern, Qt::BDiagPattern,
                                                         Qt::CrossPattern, Qt::DiagCrossPattern};
            return QBrush(toQColor(dc_.brush.color), hatches[dc_.brush.hatch]);
        }
        case Brush::Pattern: return QBrush(dc_.brush.pattern);
        case Brush::Unsupported: break;
        }
        refuse(MetafileFailure::UnsupportedRecord);
    }

    void fill(const QPainterPath &path)
    {
        // A null brush fills nothing and is charged nothing.
        if (dc_.brush.kind == Brush::Null)
            return;
        const QBrush brush = deviceBrush();
        charge(pixelsOf(path.controlPointRect()));
        applyClip();
        painter_.setCompositionMode(QPainter::CompositionMode_SourceOver);
        // The background settings decide the gaps of a hatched brush: opaque mode fills them with
        // bkColor.
        painter_.setBackgroundMode(dc_.bkMode == BkOpaque ? Qt::OpaqueMode : Qt::TransparentMode);
        painter_.setBackground(toQColor(dc_.bkColor));
        painter_.setPen(Qt::NoPen);
        painter_.setBrush(brush);
        painter_.drawPath(path);
    }

    void stroke(const QPainterPath &path)
    {
        if (penIsNull())
            return;
        charge(strokePixels(path));
        applyClip();
        painter_.setCompositionMode(QPainter::CompositionMode_SourceOver);
        painter_.setBackgroundMode(Qt::TransparentMode);
        painter_.setBrush(Qt::NoBrush);
        const quint16 style = dc_.pen.style & PenStyleMask;
        // Only thin pens are dashed; a wide dashed pen is drawn solid.
        const bool dashed = style >= PenDash && style <= PenDashDotDot && penIsThin();
        // In opaque mode a solid line in bkColor goes down first, so the dash gaps show the
        // background colour.
        if (dashed && dc_.bkMode == BkOpaque) {
            QPen gaps = devicePen(dc_.bkColor);
            gaps.setStyle(Qt::SolidLine);
            painter_.setPen(gaps);
            painter_.drawPath(path);
        }
        painter_.setPen(devicePen(dc_.pen.color));
        painter_.drawPath(path);
    }

    // --- shapes ----------------------------------------------------------

    QPainterPath polygonPath(const Params &p, bool closed) const
    {
        // A negative count refuses, and all 1 + 2 × count words are checked before any point is
        // read.
        const int count = p.s16(0);
        if (count < 0)
            refuse(MetafileFailure::BadRecord);
        p.need(1 + 2 * qint64(count));
        QPainterPath path;
        path.setFillRule(fillRule());
        for (int i = 0; i < count; ++i) {
            const QPointF point = devicePoint(QPointF(p.s16(1 + 2 * i), p.s16(2 + 2 * i)));
            if (i == 0)
                path.moveTo(point);
            else
                path.lineTo(point);
        }
        if (closed && count > 0)
            path.closeSubpath();
        return path;
    }

    Qt::FillRule fillRule() const
    {
        return dc_.polyFillMode == FillWinding ? Qt::WindingFill : Qt::OddEvenFill;
    }

    void polyPolygon(const Params &p)
    {
        // Layout: the polygon count, one point count per polygon, then all points. For example,
        // two polygons of 3 and 4 points need 1 + 2 words and then 1 + 2 + 14 = 17.
        const int polygons = p.u16(0);
        p.need(1 + qint64(polygons));
        qint64 points = 0;
        for (int i = 0; i < polygons; ++i)
            points += p.u16(1 + i);
        p.need(1 + qint64(polygons) + 2 * points);
        QPainterPath path;
        path.setFillRule(fillRule());
        qint64 at = 1 + polygons;
        for (int i = 0; i < polygons; ++i) {
            const int count = p.u16(1 + i);
            for (int k = 0; k < count; ++k, at += 2) {
                const QPointF point = devicePoint(QPointF(p.s16(at), p.s16(at + 1)));
                if (k == 0)
                    path.moveTo(point);
                else
                    path.lineTo(point);
            }
            // Every polygon is closed in one path, so the fill rule applies across all of them.
            if (count > 0)
                path.closeSubpath();
        }
        fill(path);
        stroke(path);
    }

    // Rectangles, ellipses and round rectangles: the figure covers the
    // device rectangle without its right column and bottom row.
    void box(quint16 function, QRect rect, QSizeF corner)
    {
        QRectF area(rect);
        // A wide inside-frame pen shrinks the figure by half the width so the stroke stays in the
        // box. For example, 0..100 with width 10 becomes 5..95.
        if ((dc_.pen.style & PenStyleMask) == PenInsideFrame && !penIsThin()) {
            const double half = penWidth() / 2.0;
            area.adjust(half, half, -half, -half);
        }
        const auto shape = [&](const QRectF &r) {
            QPainterPath path;
            if (function == rec::Ellipse)
                path.addEllipse(r);
            else if (function == rec::RoundRect)
                path.addRoundedRect(r, corner.width() / 2, corner.height() / 2);
            else
                path.addRect(r);
            return path;
        };
        fill(shape(area));
        // The fill covers the area, and the stroke follows outlineOf so a thin pen keeps to the
        // figure's own pixels.
        stroke(shape(outlineOf(area)));
    }

    // A thin pen draws on the figure's outermost pixels.
    QRectF outlineOf(const QRectF &area) const { return penIsThin() ? area.adjusted(0, 0, -1, -1) : area; }

    // The angle of a point as seen from the centre of an ellipse, in the
    // ellipse's own parameter (degrees, counter-clockwise on the screen).
    static double ellipseAngle(const QRectF &r, QPointF point)
    {
        // The radii are at least half a pixel, so a flat box does not divide by zero.
        const double rx = std::max(r.width() / 2, 0.5), ry = std::max(r.height() / 2, 0.5);
        const QPointF c = r.center();
        // y is negated because it grows downward on the device, which puts the angle in the
        // counter-clockwise terms that arcTo takes.
        return std::atan2(-(point.y() - c.y()) / ry, (point.x() - c.x()) / rx) * 180.0 / std::numbers::pi;
    }

    void arc(quint16 function, const Params &p)
    {
        const QRectF rect(deviceRect(p.s16(7), p.s16(6), p.s16(5), p.s16(4)));
        const QPointF start = devicePoint(QPointF(p.s16(3), p.s16(2)));
        const QPointF end = devicePoint(QPointF(p.s16(1), p.s16(0)));
        const double a0 = ellipseAngle(rect, start);
        double sweep = ellipseAngle(rect, end) - a0;
        // Brings the sweep into (0, 360]. For example, a start of 90 and an end of 0 give -90,
        // which becomes 270; the same start and end draw the whole ellipse.
        while (sweep <= 0)
            sweep += 360;
        const auto shape = [&](const QRectF &r) {
            QPainterPath path;
            // A pie runs from the centre; a chord joins the arc's ends.
            if (function == rec::Pie) {
                path.moveTo(r.center());
                path.arcTo(r, a0, sweep);
                path.closeSubpath();
            } else {
                path.arcMoveTo(r, a0);
                path.arcTo(r, a0, sweep);
                if (function == rec::Chord)
                    path.closeSubpath();
            }
            return path;
        };
        if (function != rec::Arc)
            fill(shape(rect));
        stroke(shape(outlineOf(rect)));
    }

    // --- text ------------------------------------------------------------

    QFont deviceFont() const
    {
        const Font &f = dc_.font;
        QFont font(f.face.isEmpty() ? QStringLiteral("Arial") : f.face);
        font.setStyleStrategy(QFont::NoAntialias);
        font.setItalic(f.italic);
        font.setUnderline(f.underline);
        font.setStrikeOut(f.strikeOut);
        // A weight of 0 or less keeps the default; other weights are held within 100–900.
        if (f.weight > 0)
            font.setWeight(QFont::Weight(std::clamp(f.weight, 100, 900)));
        // A negative height is the character height, a positive one the
        // cell height (with the internal leading), 0 the default size.
        const double height = std::abs(f.height * scaleY());
        double pixels = 16;
        if (f.height < 0) {
            pixels = height;
        } else if (f.height > 0) {
            QFont probe = font;
            probe.setPixelSize(100);
            const QFontMetricsF m(probe);
            // Measures the font at 100 pixels and scales. For example, a 20-pixel cell with ascent
            // + descent 115 at 100 pixels gives 17.39, which rounds to 17.
            pixels = height * 100.0 / std::max(1.0, m.ascent() + m.descent());
        }
        font.setPixelSize(std::clamp(roundHalfEven(pixels), 1, 4 * MaxSide));
        return font;
    }

    void extTextOut(const Params &p)
    {
        const QPointF at(p.s16(1), p.s16(0));
        const int length = p.s16(2);
        const quint16 options = p.u16(3);
        if (length < 0)
            refuse(MetafileFailure::BadRecord);
        qint64 next = 4;
        QRectF rect;
        // The rectangle takes four words, and is present only with the opaque or clipped option.
        if (options & (TextOpaque | TextClipped)) {
            rect = QRectF(deviceRect(p.s16(4), p.s16(5), p.s16(6), p.s16(7)));
            next = 8;
        }
        const QByteArrayView string = p.bytes(next, length);
        next += (length + 1) / 2;
        std::vector<int> dx;
        // Spacing is read only when at least `length` words remain after the string; otherwise the
        // font's own advances are used.
        if (p.words() - next >= length) {
            dx.reserve(size_t(length));
            for (int i = 0; i < length; ++i)
                dx.push_back(p.s16(next + i));
        }
        text(at, string, dx, options, rect);
    }

    void text(QPointF at, QByteArrayView bytes, const std::vector<int> &dx, quint16 options,
              const QRectF &rect)
    {
        const QString string = fromCp1252(bytes);
        const QFont font = deviceFont();
        const QFontMetricsF metrics(font);
        const bool updateCp = dc_.textAlign & TextUpdateCp;
        const QPointF origin = devicePoint(updateCp ? dc_.position : at);

        std::vector<double> advances;
        double width = 0;
        for (int i = 0; i < string.size(); ++i) {
            const double advance =
                dx.empty() ? metrics.horizontalAdvance(string.at(i)) : dx[size_t(i)] * scaleX();
            advances.push_back(advance);
            width += advance;
        }
        if (dx.empty())
            width = metrics.horizontalAdvance(string);

        double x = 0;
        switch (dc_.textAlign & TextHorizontalMask) {
        // Right alignment moves the text its full width left, and centred alignment half its
        // width.
        case TextRight: x = -width; break;
        case TextCenter: x = -width / 2; break;
        default: break;
        }
        // With the default top alignment the baseline is ascent below the origin; baseline
        // alignment puts it at 0, and bottom at -descent.
        double baseline = metrics.ascent();
        switch (dc_.textAlign & TextVerticalMask) {
        case TextBaseline: baseline = 0; break;
        case TextBottom: baseline = -metrics.descent(); break;
        default: break;
        }

        QTransform placed;
        placed.translate(origin.x(), origin.y());
        placed.rotate(-dc_.font.escapement / 10.0);
        // Charges the rotated text box plus the opaque rectangle, when there is one.
        charge(pixelsOf(placed.mapRect(
                   QRectF(x, baseline - metrics.ascent(), width, metrics.ascent() + metrics.descent())))
               + ((options & TextOpaque) ? pixelsOf(rect) : 0));
        applyClip();
        painter_.setBackgroundMode(Qt::TransparentMode);
        // The clip rectangle narrows the current clip, or replaces the clipping that applyClip
        // turned off.
        if (!rect.isNull() && (options & TextClipped))
            painter_.setClipRect(rect, dc_.clipped ? Qt::IntersectClip : Qt::ReplaceClip);
        painter_.setCompositionMode(QPainter::CompositionMode_SourceOver);
        if (options & TextOpaque)
            painter_.fillRect(rect, toQColor(dc_.bkColor));

        // The save and restore keep the translation and rotation from reaching later drawings.
        painter_.save();
        painter_.translate(origin);
        painter_.rotate(-dc_.font.escapement / 10.0);
        // Opaque mode fills the text's box unless the opaque rectangle already filled it.
        if (dc_.bkMode == BkOpaque && !(options & TextOpaque))
            painter_.fillRect(
                QRectF(x, baseline - metrics.ascent(), width, metrics.ascent() + metrics.descent()),
                toQColor(dc_.bkColor));
        painter_.setFont(font);
        painter_.setPen(toQColor(dc_.textColor));
        if (dx.empty()) {
            painter_.drawText(QPointF(x, baseline), string);
        } else {
            // Each character is drawn at the sum of the spacing before it.
            double pen = x;
            for (int i = 0; i < string.size(); ++i) {
                painter_.drawText(QPointF(pen, baseline), QString(string.at(i)));
                pen += advances[size_t(i)];
            }
        }
        painter_.restore();

        // The width goes back to logical units; centred text leaves the position where it was.
        if (updateCp) {
            const double logical = width / std::abs(scaleX());
            const quint16 horizontal = dc_.textAlign & TextHorizontalMask;
            if (horizontal == TextLeft)
                dc_.position.rx() += logical;
            else if (horizontal == TextRight)
                dc_.position.rx() -= logical;
        }
    }

    // --- bit blocks ------------------------------------------------------

    void patternBlit(const BlitRect &dest, quint32 rop)
    {
        // The whole rectangle is charged, even when the brush is null and nothing is drawn.
        charge(pixelsOf(dest.rect));
        applyClip();
        painter_.setBackgroundMode(Qt::TransparentMode);
        switch (rop) {
        case RopPatCopy:
            if (dc_.brush.kind == Brush::Null)
                return;
            painter_.setCompositionMode(QPainter::CompositionMode_SourceOver);
            painter_.fillRect(dest.rect, deviceBrush());
            break;
        case RopPatInvert:
            if (dc_.brush.kind == Brush::Null)
                return;
            painter_.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
            painter_.fillRect(dest.rect, deviceBrush());
            break;
        case RopDstInvert:
            // Inverts what is already there; the fill colour only marks out the area.
            painter_.setCompositionMode(QPainter::RasterOp_NotDestination);
            painter_.fillRect(dest.rect, Qt::black);
            break;
        case RopBlackness:
            painter_.setCompositionMode(QPainter::CompositionMode_Source);
            painter_.fillRect(dest.rect, Qt::black);
            break;
        case RopWhiteness:
            painter_.setCompositionMode(QPainter::CompositionMode_Source);
            painter_.fillRect(dest.rect, Qt::white);
            break;
        default: refuse(MetafileFailure::UnsupportedRecord);
        }
        // Resets the painter to plain drawing for the next record.
        painter_.setCompositionMode(QPainter::CompositionMode_SourceOver);
    }

    // Copies the source part of a bitmap (in its top-down pixels) to the
    // destination, stretched without smoothing.
    void bitmapBlit(const BlitRect &dest, const QImage &bitmap, int srcX, int srcY, int srcWidth,
                    int srcHeight, quint32 rop)
    {
        const QPainter::CompositionMode mode = sourceMode(rop);
        // A mirrored destination and a negative source extent cancel each other: both together
        // draw unflipped.
        const bool flipX = dest.mirrorX != (srcWidth < 0);
        const bool flipY = dest.mirrorY != (srcHeight < 0);
        const QRect source = QRect(srcX, srcY, srcWidth, srcHeight).normalized();
        // Only the part of the source inside the bitmap is drawn, at the
        // place of the destination that it maps to.
        const QRect inside = source.intersected(bitmap.rect());
        if (dest.rect.isEmpty() || inside.isEmpty())
            return;
        const auto span = [](double d0, double dLength, int s0, int sLength, int i0, int iLength, bool flip) {
            const double scale = dLength / sLength;
            // Places the part inside the bitmap, measured from the far end when flipped. For
            // example, source 0..100 onto a destination of width 200 with the inside part at 50
            // and width 50 gives x 100, width 100; flipped, x is 0.
            const int from = flip ? s0 + sLength - (i0 + iLength) : i0 - s0;
            return std::pair<double, double>(d0 + from * scale, iLength * scale);
        };
        const auto [x, width] = span(dest.rect.x(), dest.rect.width(), source.x(), source.width(), inside.x(),
                                     inside.width(), flipX);
        const auto [y, height] = span(dest.rect.y(), dest.rect.height(), source.y(), source.height(),
                                      inside.y(), inside.height(), flipY);
        charge(pixelsOf(QRectF(x, y, width, height)));
        QImage part = bitmap.copy(inside);
        // A null copy means the memory for it could not be had.
        if (part.isNull())
            refuse(MetafileFailure::OutOfMemory);
        if (flipX || flipY)
            part = part.mirrored(flipX, flipY);
        applyClip();
        painter_.setCompositionMode(mode);
        painter_.drawImage(QRectF(x, y, width, height), part);
        painter_.setCompositionMode(QPainter::CompositionMode_SourceOver);
    }

    static DecodedDib bitmapOf(QByteArrayView dib)
    {
        std::optional<DecodedDib> decoded = decodeDib(dib);
        if (!decoded)
            refuse(MetafileFailure::UnsupportedRecord);
        return std::move(*decoded);
    }

    void stretchDib(const Params &p)
    {
        const quint32 rop = p.u32(0);
        // Word 2 must say the bitmap holds RGB colours.
        if (p.u16(2) != DibRgbColors)
            refuse(MetafileFailure::UnsupportedRecord);
        const int srcHeight = p.s16(3), srcWidth = p.s16(4), srcY = p.s16(5), srcX = p.s16(6);
        const BlitRect dest = logicalBlitRect(p.s16(10), p.s16(9), p.s16(8), p.s16(7));
        const DecodedDib dib = bitmapOf(p.rest(11));
        // The source origin of a bottom-up bitmap is its lower left corner.
        const int top = dib.bottomUp ? dib.picture.height() - srcY - srcHeight : srcY;
        bitmapBlit(dest, dib.picture, srcX, top, srcWidth, srcHeight, rop);
    }

    void dibStretchBlt(const Params &p)
    {
        const quint32 rop = p.u32(0);
        if (p.words() == 11) { // no bitmap: the operation uses the brush only
            patternBlit(logicalBlitRect(p.s16(10), p.s16(9), p.s16(8), p.s16(7)), rop);
            return;
        }
        // Layout: the raster operation, height, width, y, x of the source, then the destination,
        // then the bitmap.
        const int srcHeight = p.s16(2), srcWidth = p.s16(3), srcY = p.s16(4), srcX = p.s16(5);
        const BlitRect dest = logicalBlitRect(p.s16(9), p.s16(8), p.s16(7), p.s16(6));
        const DecodedDib dib = bitmapOf(p.rest(10));
        bitmapBlit(dest, dib.picture, srcX, srcY, srcWidth, srcHeight, rop);
    }

    void dibBitBlt(const Params &p)
    {
        const quint32 rop = p.u32(0);
        // Nine words means no bitmap, as with DibStretchBlt.
        if (p.words() == 9) {
            patternBlit(logicalBlitRect(p.s16(8), p.s16(7), p.s16(6), p.s16(5)), rop);
            return;
        }
        const int srcY = p.s16(2), srcX = p.s16(3), height = p.s16(4), width = p.s16(5);
        // No stretch: the destination's extent is the source's size.
        const BlitRect dest = logicalBlitRect(p.s16(7), p.s16(6), width, height);
        const DecodedDib dib = bitmapOf(p.rest(8));
        bitmapBlit(dest, dib.picture, srcX, srcY, width, height, rop);
    }

    QImage &image_;
    QPainter painter_;
    DcState dc_;
    std::vector<DcState> saved_;
    std::vector<GdiObject> objects_;
    qint64 workLeft_;
};

// Checks both headers; `objects` gets the size of the object table.
MetafileHeader checkedHeader(const QByteArray &bytes, int &objects)
{
    const auto *b = reinterpret_cast<const uchar *>(bytes.constData());
    // The placeable header starts with its key; the bounds are at bytes 6–13 and the units per
    // inch at byte 14.
    if (bytes.size() < PlaceableHeaderBytes || qFromLittleEndian<quint32>(b) != PlaceableKey)
        refuse(MetafileFailure::NotPlaceable);
    MetafileHeader header;
    header.left = qFromLittleEndian<qint16>(b + 6);
    header.top = qFromLittleEndian<qint16>(b + 8);
    header.right = qFromLittleEndian<qint16>(b + 10);
    header.bottom = qFromLittleEndian<qint16>(b + 12);
    header.unitsPerInch = qFromLittleEndian<quint16>(b + 14);
    // A zero width, height or unit would leave the picture with no size and would divide by zero
    // in metafileNaturalSize.
    if (header.left == header.right || header.top == header.bottom || header.unitsPerInch == 0)
        refuse(MetafileFailure::BadHeader);

    if (bytes.size() < PlaceableHeaderBytes + 2 * MetaHeaderWords)
        refuse(MetafileFailure::Truncated);
    const uchar *m = b + PlaceableHeaderBytes;
    const quint16 type = qFromLittleEndian<quint16>(m);
    const quint16 headerWords = qFromLittleEndian<quint16>(m + 2);
    const quint16 version = qFromLittleEndian<quint16>(m + 4);
    const quint32 sizeWords = qFromLittleEndian<quint32>(m + 6);
    // Only the listed types and versions, and the expected header size, pass.
    if ((type != 1 && type != 2) || headerWords != MetaHeaderWords || (version != 0x0100 && version != 0x0300)
        || sizeWords < MetaHeaderWords)
        refuse(MetafileFailure::BadHeader);
    // The metafile's stated size must fit in the bytes after the placeable header.
    if (qint64(sizeWords) * 2 > bytes.size() - PlaceableHeaderBytes)
        refuse(MetafileFailure::Truncated);
    // The object count is at bytes 10–11 of the metafile header.
    objects = qFromLittleEndian<quint16>(m + 10);
    return header;
}

} // namespace

bool isPlaceableMetafile(const QByteArray &bytes)
{
    // Only the key is checked; the rest of the header may still be bad.
    return bytes.size() >= 4 && qFromLittleEndian<quint32>(bytes.constData()) == PlaceableKey;
}

bool isPlaceableMetafileFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    // A file shorter than four bytes answers false.
    return isPlaceableMetafile(file.read(4));
}

std::optional<MetafileHeader> readMetafileHeader(const QByteArray &bytes)
{
    try {
        int objects = 0;
        return checkedHeader(bytes, objects);
    } catch (const Refusal &) {
        return std::nullopt;
    }
}

std::optional<QSize> metafileNaturalSize(const QByteArray &bytes)
{
    const std::optional<MetafileHeader> header = readMetafileHeader(bytes);
    if (!header)
        return std::nullopt;
    const auto pixels = [&](int units) {
        // For example, 2880 units at 1440 units per inch gives 192 pixels. abs keeps reversed
        // bounds positive, and every side is at least one pixel.
        return std::max(1, roundHalfEven(double(std::abs(units)) * ScreenDpi / header->unitsPerInch));
    };
    return QSize(pixels(header->right - header->left), pixels(header->bottom - header->top));
}

std::optional<QImage> playMetafile(const QByteArray &bytes, QSize size, Color background,
                                   MetafileFailure *failure)
{
    MetafileFailure why = MetafileFailure::None;
    std::optional<QImage> result;
    try {
        int objects = 0;
        const MetafileHeader header = checkedHeader(bytes, objects);
        // The size is checked before any pixels are allocated.
        if (size.width() > MaxSide || size.height() > MaxSide || !mayMakePicture(size.width(), size.height()))
            refuse(MetafileFailure::BadSize);
        QImage image(size, QImage::Format_RGB32);
        // QImage gives a null image when its memory cannot be had.
        if (image.isNull())
            refuse(MetafileFailure::OutOfMemory);
        image.fill(toQRgb(background));
        {
            // The painter is destroyed at the closing brace, before the image is moved into the
            // result.
            Player player(image, header, objects);
            player.play(bytes, PlaceableHeaderBytes + 2 * MetaHeaderWords);
        }
        result = std::move(image);
    } catch (const Refusal &refusal) {
        why = refusal.why;
    } catch (const std::bad_alloc &) {
        why = MetafileFailure::OutOfMemory;
    }
    // `failure` is optional and receives None on success.
    if (failure)
        *failure = why;
    // Empty on every failure; a partly drawn picture is thrown away.
    return result;
}

} // namespace vlm
