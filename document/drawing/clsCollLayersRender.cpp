// The tile renderer and the rescaling of the layers for a new size.

#include "document/layers/clsCollLayers.h"

#include "platform/error.h"
#include "common/failures.h"
#include "common/modColor.h"
#include "common/modPictureBox.h"
#include "document/geometry/clsBoundingBox.h"
#include "document/clsPageSettings.h"
#include "document/geometry/clsUpdateArea.h"
#include "document/objects/clsObject.h"
#include "document/drawing/gridpainter.h"
#include "common/zoom.h"
#include "platform/picturebox.h"
#include "platform/rounding.h"
#include "platform/vlmimg.h"

#include <QRect>

#include <algorithm>
#include <vector>

namespace {

// The image library's tiling: destination tiles of 256 pixels a side, and
// no tile's source or destination above 9,437,184 pixels (3072 x 3072).
constexpr int64_t LibraryTileSide = 256;
constexpr int64_t LibraryTilePixels = 9437184;
constexpr int32_t LargestPieceSide = 3072;

// The weight of a layer on the canvas: its opacity in percent times 2.55,
// faded to a quarter, rounded half to even, and kept to the blend's 0..255
// (a file may hold an opacity above 100).
int32_t layerAlpha(uint8_t opacity, bool faded)
{
    double alpha = opacity * 2.55;
    if (faded)
        alpha = opacity * 2.55 * 0.25;
    return std::clamp(vlm::roundHalfEven(alpha), 0, 255);
}

// Whether the library, shrinking a width x height source by the factor,
// would meet a source tile above its limit and draw nothing.
bool passesTileLimit(int32_t width, int32_t height, int32_t factor)
{
    if (factor < 1 || width < factor || height < factor)
        return false; // refused before any tile is looked at
    const int64_t fx = width / (width / factor);
    const int64_t fy = height / (height / factor);
    const int64_t tileWidth = std::min<int64_t>(LibraryTileSide * fx, width);
    const int64_t tileHeight = std::min<int64_t>(LibraryTileSide * fy, height);
    return tileWidth * tileHeight > LibraryTilePixels;
}

// vlmShrinkAndBlendBlt; a source whose tiles would pass the library's limit
// goes in pieces of whole cells, at most 3072 dots a side, each to its own
// place, so that the picture is the one the library would draw without the
// limit.
void shrinkAndBlend(vlm::PictureBox &destination, int32_t dx, int32_t dy, const vlm_surface &source,
                    int32_t sx, int32_t sy, int32_t width, int32_t height, int32_t factor, vlm::Color key,
                    int32_t alpha)
{
    if (!passesTileLimit(width, height, factor)) {
        vlm::vlmimg::shrinkAndBlendBlt(destination.surface(), dx, dy, source, sx, sy, width, height, factor,
                                       key, alpha);
        return;
    }
    const int32_t side = std::max(factor, LargestPieceSide / factor * factor);
    for (int32_t y = 0; y < height; y += side) {
        for (int32_t x = 0; x < width; x += side) {
            vlm::vlmimg::shrinkAndBlendBlt(destination.surface(), dx + x / factor, dy + y / factor, source,
                                           sx + x, sy + y, std::min(side, width - x),
                                           std::min(side, height - y), factor, key, alpha);
        }
    }
}

// floorDiv and ceilDiv of whole numbers of either sign.
int32_t floorDiv(int32_t a, int32_t b)
{
    return a / b - (a % b != 0 && (a < 0) != (b < 0));
}
int32_t ceilDiv(int32_t a, int32_t b)
{
    return -floorDiv(-a, b);
}

// The dots of the box that lie within the area, in 64 bits: a box may lie
// as far out as a 32-bit number goes.
QRect dotsWithin(const clsBoundingBox &box, const QRect &area)
{
    if (box.getWidth() <= 0 || box.getHeight() <= 0)
        return {};
    const int64_t left = std::max<int64_t>(box.getX(), area.left());
    const int64_t top = std::max<int64_t>(box.getY(), area.top());
    const int64_t right = std::min<int64_t>(int64_t(box.getX()) + box.getWidth() - 1, area.right());
    const int64_t bottom = std::min<int64_t>(int64_t(box.getY()) + box.getHeight() - 1, area.bottom());
    if (left > right || top > bottom)
        return {};
    return QRect(QPoint(int(left), int(top)), QPoint(int(right), int(bottom)));
}

// A layer picture as the blits read it: 32 bits a pixel, opaque, the key
// colour where a picture with transparency has pixels of alpha below 128.
QImage keyedPixels(const QImage &picture, vlm::Color key)
{
    if (picture.format() == QImage::Format_RGB32)
        return picture;
    const QImage argb = picture.convertToFormat(QImage::Format_ARGB32);
    QImage out(argb.size(), QImage::Format_RGB32);
    if (out.isNull())
        throw vlm::Error(vlm::ErrorNumber::NoResources);
    const QRgb keyPixel = 0xFF000000u | vlm::toQRgb(key);
    for (int y = 0; y < argb.height(); ++y) {
        const auto *in = reinterpret_cast<const QRgb *>(argb.constScanLine(y));
        auto *row = reinterpret_cast<QRgb *>(out.scanLine(y));
        for (int x = 0; x < argb.width(); ++x)
            row[x] = qAlpha(in[x]) < 128 ? keyPixel : in[x] | 0xFF000000u;
    }
    return out;
}

// Composes layer pictures onto one tile as if each lay at its origin on a
// document-sized picture in the key colour, without making that picture:
// the key draws nothing, so only the part of the tile the picture covers
// is blended, read from the picture itself. Reducing, each canvas pixel is
// a cell of ratio x ratio dots; a cell with key pixels and picture pixels
// both is read from a small buffer that holds the key beside the picture.
class LayerComposer {
public:
    LayerComposer(int32_t documentWidth, int32_t documentHeight, vlm::Zoom zoom, vlm::PictureBoxLease &buffer)
        : document_(0, 0, documentWidth, documentHeight)
        , zoom_(zoom)
        , buffer_(buffer)
        , key_(modColor::transparentKeyColor())
    {
    }

    // One to one or enlarging: the tile's dots onto the target (the canvas,
    // or the document-sized enlargement) at their own places.
    void blend(vlm::PictureBox &target, const QImage &picture, QPoint origin, const QRect &tile,
               int32_t alpha)
    {
        const QRect shown = tile.intersected(document_).intersected(QRect(origin, picture.size()));
        if (shown.isEmpty())
            return;
        const QImage pixels = keyedPixels(picture, key_);
        vlm::vlmimg::blendBlt(target.surface(), shown.x(), shown.y(), vlm::vlmimg::surfaceOf(pixels),
                              shown.x() - origin.x(), shown.y() - origin.y(), shown.width(), shown.height(),
                              key_, alpha);
    }

    // Reducing: the tile's cells onto the canvas from the canvas pixel at.
    void shrink(vlm::PictureBox &canvas, QPoint at, const QImage &picture, QPoint origin, const QRect &tile,
                int32_t alpha)
    {
        const QRect placed = QRect(origin, picture.size()).intersected(document_);
        if (placed.isEmpty() || tile.x() < 0 || tile.y() < 0)
            return;
        const QImage pixels = keyedPixels(picture, key_);
        const int32_t r = zoom_.ratio;
        if (tile.width() % r != 0 || tile.height() % r != 0) {
            // A tile of partial cells: the library's cells of the whole tile.
            const QRect area = tile.intersected(document_);
            if (area.isEmpty())
                return;
            shrinkBuffered(canvas, at, pixels, origin, area, tile.size(), alpha);
            return;
        }
        // The cells, counted from the tile's corner, that lie on the
        // document (a cell beyond it is not drawn) and meet the picture;
        // and of those the ones wholly inside the picture.
        const QRect cells = QRect(0, 0, std::min(tile.width() / r, floorDiv(document_.width() - tile.x(), r)),
                                  std::min(tile.height() / r, floorDiv(document_.height() - tile.y(), r)))
                                .intersected(cellsMeeting(placed, tile.topLeft()));
        if (cells.isEmpty())
            return;
        const QRect inside = cells.intersected(cellsInside(placed, tile.topLeft()));
        if (inside.isEmpty()) {
            shrinkCells(canvas, at, pixels, origin, tile.topLeft(), cells, alpha);
            return;
        }
        shrinkAndBlend(canvas, at.x() + inside.x(), at.y() + inside.y(), vlm::vlmimg::surfaceOf(pixels),
                       tile.x() + inside.x() * r - origin.x(), tile.y() + inside.y() * r - origin.y(),
                       inside.width() * r, inside.height() * r, r, key_, alpha);
        // The cells around them: above, below, left and right.
        const QRect around[] = {
            QRect(QPoint(cells.left(), cells.top()), QPoint(cells.right(), inside.top() - 1)),
            QRect(QPoint(cells.left(), inside.bottom() + 1), QPoint(cells.right(), cells.bottom())),
            QRect(QPoint(cells.left(), inside.top()), QPoint(inside.left() - 1, inside.bottom())),
            QRect(QPoint(inside.right() + 1, inside.top()), QPoint(cells.right(), inside.bottom()))};
        for (const QRect &part : around)
            if (!part.isEmpty())
                shrinkCells(canvas, at, pixels, origin, tile.topLeft(), part, alpha);
    }

private:
    // Cells from the corner that meet the area, or that lie wholly in it.
    QRect cellsMeeting(const QRect &area, QPoint corner) const
    {
        const int32_t r = zoom_.ratio;
        return QRect(QPoint(floorDiv(area.left() - corner.x(), r), floorDiv(area.top() - corner.y(), r)),
                     QPoint(floorDiv(area.right() - corner.x(), r), floorDiv(area.bottom() - corner.y(), r)));
    }
    QRect cellsInside(const QRect &area, QPoint corner) const
    {
        const int32_t r = zoom_.ratio;
        return QRect(QPoint(ceilDiv(area.left() - corner.x(), r), ceilDiv(area.top() - corner.y(), r)),
                     QPoint(floorDiv(area.right() + 1 - corner.x(), r) - 1,
                            floorDiv(area.bottom() + 1 - corner.y(), r) - 1));
    }

    // Whole cells, all on the document, through the buffer.
    void shrinkCells(vlm::PictureBox &canvas, QPoint at, const QImage &pixels, QPoint origin, QPoint corner,
                     const QRect &cells, int32_t alpha)
    {
        const int32_t r = zoom_.ratio;
        const QRect area(corner.x() + cells.x() * r, corner.y() + cells.y() * r, cells.width() * r,
                         cells.height() * r);
        shrinkBuffered(canvas, at + cells.topLeft(), pixels, origin, area, area.size(), alpha);
    }

    // The area of the document (within it) in the buffer at (0, 0), the key
    // where the picture does not reach, shrunk as a source of the size.
    void shrinkBuffered(vlm::PictureBox &canvas, QPoint at, const QImage &pixels, QPoint origin,
                        const QRect &area, QSize size, int32_t alpha)
    {
        if (!modPictureBox::reallocateScratchPictureBox(buffer_, area.width(), area.height()))
            throw vlm::Error(vlm::ErrorNumber::NoResources);
        const QRect shown = area.intersected(QRect(origin, pixels.size()));
        if (!shown.isEmpty())
            vlm::vlmimg::blendBlt(buffer_->surface(), shown.x() - area.x(), shown.y() - area.y(),
                                  vlm::vlmimg::surfaceOf(pixels), shown.x() - origin.x(),
                                  shown.y() - origin.y(), shown.width(), shown.height(), key_, 255);
        shrinkAndBlend(canvas, at.x(), at.y(), buffer_->surface(), 0, 0, size.width(), size.height(),
                       zoom_.ratio, key_, alpha);
    }

    QRect document_;
    vlm::Zoom zoom_;
    vlm::PictureBoxLease &buffer_;
    vlm::Color key_;
};

} // namespace

bool clsCollLayers::renderLayers(vlm::PictureBox &picDestination, const clsPageSettings &pageSettings,
                                 vlm::Zoom zoom, bool showGrids, bool highlightActiveLayer,
                                 int32_t renderFlag)
{
    return vlm::skippingFailures([&] {
        clsUpdateArea area;
        area.addTile(std::make_shared<clsBoundingBox>(0, 0,
                                                      vlm::roundHalfEven(pageSettings.getDocumentWidth()),
                                                      vlm::roundHalfEven(pageSettings.getDocumentHeight())));
        area.clipArea(pageSettings.getBoundingBox(), zoom);
        return renderTiles(picDestination, area, pageSettings, zoom, showGrids, highlightActiveLayer, false,
                           renderFlag);
    });
}

bool clsCollLayers::renderTiles(vlm::PictureBox &picDestination, const clsUpdateArea &updateArea,
                                const clsPageSettings &pageSettings, vlm::Zoom zoom, bool showGrid,
                                bool highlightActiveLayer, bool clearUpdateArea, int32_t renderFlag)
{
    const bool reducing = zoom.isReducing();
    const bool enlarging = zoom.isEnlarging();
    return vlm::reportingFailures(QStringLiteral("renderTiles"), vlm::DrawingFailures, [&] {
        const int32_t width = vlm::roundHalfEven(pageSettings.getDocumentWidth());
        const int32_t height = vlm::roundHalfEven(pageSettings.getDocumentHeight());
        // Layers are composed at document size onto white before enlarging.
        vlm::PictureBoxLease enlargement;
        if (enlarging) {
            enlargement = modPictureBox::allocateScratchPictureBox(width, height, vlm::White);
            if (!enlargement)
                return false;
        }
        // Sized for the cells where a layer's picture meets the key around it.
        vlm::PictureBoxLease layerBuffer =
            modPictureBox::allocateScratchPictureBox(0, 0, modPictureBox::UseKeyColor);
        if (!layerBuffer)
            return false;
        LayerComposer composer(width, height, zoom, layerBuffer);

        const int32_t count = getNumberOfLayers();
        const int32_t current = getCurrentLayerIndex();
        // Each layer that the flag asks for is drawn anew once, before the
        // first tile that shows it.
        std::vector<bool> drawnAnew(size_t(count) + 1, false);

        for (int32_t t = 1; t <= updateArea.getNumberOfTiles(); ++t) {
            const clsUpdateArea::Tile tile = updateArea.getTile(t);
            if (!tile || tile->getWidth() <= 0 || tile->getHeight() <= 0)
                continue;
            clsBoundingBox box(*tile);
            box.scaleBox(zoom);

            if (clearUpdateArea)
                picDestination.filledBox(box.getXMin(), box.getYMin(), box.getXMax(), box.getYMax(),
                                         vlm::White);
            // Each tile starts on white of its own, so that tiles which
            // overlap are not composed twice there.
            if (enlarging)
                enlargement->filledBox(tile->getXMin(), tile->getYMin(), tile->getXMax(), tile->getYMax(),
                                       vlm::White);
            if (showGrid) {
                if (enlarging)
                    vlm::drawGrid(*enlargement, *tile, 1);
                else
                    vlm::drawGrid(picDestination, box, zoom.ratio);
            }

            for (int32_t i = count; i >= 1; --i) {
                const Layer layer = getLayerItem(i);
                if (!layer->isVisible())
                    continue;
                const bool anew = renderFlag == RenderFlag::AllLayers
                                  || (renderFlag == RenderFlag::CurrentLayer && i == current);
                if (anew && !drawnAnew[size_t(i)]) {
                    layer->recreatePicture(pageSettings);
                    drawnAnew[size_t(i)] = true;
                }
                const QImage &picture = layer->getLayerPicture();
                if (picture.isNull())
                    continue;
                const QPoint origin = layer->getLayerPictureOrigin();
                const int32_t alpha = layerAlpha(layer->getOpacity(), highlightActiveLayer && i != current);
                const QRect dots(tile->getX(), tile->getY(), tile->getWidth(), tile->getHeight());
                if (reducing)
                    composer.shrink(picDestination, QPoint(box.getX(), box.getY()), picture, origin, dots,
                                    alpha);
                else
                    composer.blend(enlarging ? *enlargement : picDestination, picture, origin, dots, alpha);
            }

            if (enlarging)
                vlm::vlmimg::enlargeBlt(picDestination.surface(), box.getX(), box.getY(),
                                        enlargement->surface(), tile->getX(), tile->getY(), tile->getWidth(),
                                        tile->getHeight(), zoom.ratio);
        }
        return true;
    });
}

bool clsCollLayers::drawsStraight() const
{
    for (int32_t i = 1; i <= getNumberOfLayers(); ++i) {
        const Layer layer = getLayerItem(i);
        if (!layer->isVisible())
            continue;
        if (layer->getDrawMode() != LayerDrawMode::Object || layerAlpha(layer->getOpacity(), false) != 255)
            return false;
        const std::shared_ptr<clsCollObj> &objects = layer->getObjects();
        for (int32_t o = 1; o <= objects->getNumberOfObjects(); ++o) {
            const std::shared_ptr<vlm::DrawingObject> object = objects->getObjectItem(o)->getObjectData();
            if (object && !object->drawsOnlyItsPicture())
                return false;
        }
    }
    return true;
}

QRect clsCollLayers::drawObjectsStraight(vlm::PictureBox &picture) const
{
    const QRect whole(0, 0, picture.width(), picture.height());
    QRect covered;
    for (int32_t i = getNumberOfLayers(); i >= 1; --i) {
        const Layer layer = getLayerItem(i);
        if (!layer->isVisible())
            continue;
        const std::shared_ptr<clsCollObj> &objects = layer->getObjects();
        objects->GeneratePicture(picture);
        for (int32_t o = 1; o <= objects->getNumberOfObjects(); ++o)
            if (const std::shared_ptr<vlm::DrawingObject> object = objects->getObjectItem(o)->getObjectData())
                covered |= dotsWithin(object->getBoundingBox(), whole);
    }
    return covered;
}

bool clsCollLayers::rescaleLayer(double newWidthRatio, double newHeightRatio, clsPageSettings &pageSettings)
{
    return vlm::skippingFailures([&] {
        const int32_t width = vlm::roundHalfEven(pageSettings.getDocumentWidth() * newWidthRatio);
        const int32_t height = vlm::roundHalfEven(pageSettings.getDocumentHeight() * newHeightRatio);
        vlm::PictureBoxLease scratch =
            modPictureBox::allocateScratchPictureBox(width, height, modPictureBox::UseKeyColor);
        if (!scratch)
            return false;
        for (int32_t i = 1; i <= getNumberOfLayers(); ++i) {
            const Layer layer = getLayerItem(i);
            if (layer->getDrawMode() == LayerDrawMode::Object) {
                layer->rescaleObjectsInLayer(newWidthRatio, newHeightRatio, pageSettings);
                continue;
            }
            if (layer->getDrawMode() != LayerDrawMode::Paint)
                continue;
            // A layer hidden since it was read has its painting but was never
            // rendered; one without either has nothing to stretch.
            const QImage source =
                layer->getLayerPicture().isNull() ? layer->getPaintPicture() : layer->getLayerPicture();
            if (source.isNull())
                continue;
            scratch->clear();
            scratch->paintPicture(source, 0, 0, width, height, 0, 0, source.width(), source.height());
            layer->setPaintPicture(scratch->image());
        }
        return true;
    });
}
