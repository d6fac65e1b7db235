// The tile renderer and the rescaling of the layers for a new size.

#include "document/layers/clsCollLayers.h"

#include "platform/error.h"
#include "common/failures.h"
#include "common/modColor.h"
#include "common/modPictureBox.h"
#include "document/geometry/clsBoundingBox.h"
#include "document/clsPageSettings.h"
#include "document/geometry/clsUpdateArea.h"
#include "document/drawing/gridpainter.h"
#include "common/zoom.h"
#include "platform/picturebox.h"
#include "platform/rounding.h"
#include "platform/vlmimg.h"

#include <QRect>

#include <algorithm>
#include <optional>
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

// A layer picture in the program's own format blended at its origin, only
// where it meets the tile, for a composition at the document's own size (at
// full size, or before an enlargement): what lies around it would be the key
// colour, which draws nothing. False for a picture in another format.
bool blendAtOrigin(const vlm_surface &destination, const QImage &picture, QPoint origin,
                   const clsBoundingBox &tile, vlm::Color key, int32_t alpha)
{
    if (picture.format() != QImage::Format_RGB32)
        return false;
    const QRect shown = QRect(tile.getX(), tile.getY(), tile.getWidth(), tile.getHeight())
                            .intersected(picture.rect().translated(origin));
    if (!shown.isEmpty())
        vlm::vlmimg::blendBlt(destination, shown.x(), shown.y(), vlm::vlmimg::surfaceOf(picture),
                              shown.x() - origin.x(), shown.y() - origin.y(), shown.width(), shown.height(),
                              key, alpha);
    return true;
}

// Where the shrinking blits read a layer for one tile. A picture of the
// document's size at the top-left is read as it stands. Any other picture is
// put at its origin on a document-sized layer buffer in the key colour, of
// which only the tile is made up: that is all a blit of the tile reads.
class LayerSource {
public:
    LayerSource(int32_t documentWidth, int32_t documentHeight, vlm::PictureBoxLease &buffer)
        : width_(documentWidth)
        , height_(documentHeight)
        , buffer_(buffer)
    {
    }

    // None for a layer that draws nothing.
    std::optional<vlm_surface> forTile(const QImage &picture, QPoint origin, const clsBoundingBox &tile)
    {
        if (picture.isNull())
            return std::nullopt;
        if (origin.isNull() && picture.width() == width_ && picture.height() == height_
            && picture.format() == QImage::Format_RGB32)
            return vlm::vlmimg::surfaceOf(picture);
        if ((buffer_->width() != width_ || buffer_->height() != height_)
            && !modPictureBox::reallocateScratchPictureBox(buffer_, width_, height_))
            throw vlm::Error(vlm::ErrorNumber::NoResources);
        const QRect area = QRect(tile.getX(), tile.getY(), tile.getWidth(), tile.getHeight())
                               .intersected(QRect(0, 0, width_, height_));
        if (area.isEmpty())
            return buffer_->surface();
        buffer_->filledBox(area.left(), area.top(), area.right(), area.bottom(),
                           modColor::transparentKeyColor());
        const QRect shown = area.intersected(picture.rect().translated(origin));
        if (!shown.isEmpty())
            buffer_->paintPicture(picture, shown.x(), shown.y(), shown.width(), shown.height(),
                                  shown.x() - origin.x(), shown.y() - origin.y(), shown.width(),
                                  shown.height());
        return buffer_->surface();
    }

private:
    int32_t width_;
    int32_t height_;
    vlm::PictureBoxLease &buffer_;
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
        // Sized only when a layer's picture is not of the document's size.
        vlm::PictureBoxLease layerBuffer =
            modPictureBox::allocateScratchPictureBox(0, 0, modPictureBox::UseKeyColor);
        if (!layerBuffer)
            return false;
        LayerSource sources(width, height, layerBuffer);

        const vlm::Color key = modColor::transparentKeyColor();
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
                const int32_t alpha = layerAlpha(layer->getOpacity(), highlightActiveLayer && i != current);
                if (!reducing
                    && blendAtOrigin(enlarging ? enlargement->surface() : picDestination.surface(), picture,
                                     layer->getLayerPictureOrigin(), *tile, key, alpha))
                    continue;
                const std::optional<vlm_surface> source =
                    sources.forTile(picture, layer->getLayerPictureOrigin(), *tile);
                if (!source)
                    continue;
                if (reducing)
                    shrinkAndBlend(picDestination, box.getX(), box.getY(), *source, tile->getX(),
                                   tile->getY(), tile->getWidth(), tile->getHeight(), zoom.ratio, key, alpha);
                else if (enlarging)
                    vlm::vlmimg::blendBlt(enlargement->surface(), tile->getX(), tile->getY(), *source,
                                          tile->getX(), tile->getY(), tile->getWidth(), tile->getHeight(),
                                          key, alpha);
                else
                    vlm::vlmimg::blendBlt(picDestination.surface(), tile->getX(), tile->getY(), *source,
                                          tile->getX(), tile->getY(), tile->getWidth(), tile->getHeight(),
                                          key, alpha);
            }

            if (enlarging)
                vlm::vlmimg::enlargeBlt(picDestination.surface(), box.getX(), box.getY(),
                                        enlargement->surface(), tile->getX(), tile->getY(), tile->getWidth(),
                                        tile->getHeight(), zoom.ratio);
        }
        return true;
    });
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
