#include "document/layers/clsLayer.h"

#include "common/failures.h"
#include "common/modColor.h"
#include "common/modError.h"
#include "common/modPictureBox.h"
#include "document/clsPageSettings.h"
#include "document/geometry/clsBoundingBox.h"
#include "document/objects/clsObject.h"
#include "platform/largeimage.h"
#include "platform/rounding.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace {

// The smallest rectangle holding every pixel not in the key colour; empty
// when there is none. Rows are searched from the top and from the bottom
// for the first and last that paint; between them only the columns left and
// right of the columns found so far are looked at.
QRect paintedArea(const QImage &picture, vlm::Color key)
{
    const QRgb keyColor = vlm::toQRgb(key) & 0xFFFFFF;
    const int width = picture.width(), height = picture.height();
    const auto row = [&](int y) { return reinterpret_cast<const QRgb *>(picture.constScanLine(y)); };
    const auto paints = [keyColor](QRgb pixel) { return (pixel & 0xFFFFFF) != keyColor; };
    // The first painting pixel of a row from the left before the end, or
    // the end; from the right down to the start, or the start - 1.
    const auto firstFrom = [&](const QRgb *pixels, int from, int end) {
        while (from < end && !paints(pixels[from]))
            ++from;
        return from;
    };
    const auto lastFrom = [&](const QRgb *pixels, int from, int start) {
        while (from >= start && !paints(pixels[from]))
            --from;
        return from;
    };
    int top = 0;
    while (top < height && firstFrom(row(top), 0, width) == width)
        ++top;
    if (top == height)
        return QRect();
    int bottom = height - 1;
    while (firstFrom(row(bottom), 0, width) == width)
        --bottom;
    int left = width, right = -1;
    for (int y = top; y <= bottom; ++y) {
        const QRgb *pixels = row(y);
        left = firstFrom(pixels, 0, left);
        right = std::max(right, lastFrom(pixels, width - 1, std::max(right + 1, left)));
    }
    return QRect(QPoint(left, top), QPoint(right, bottom));
}

// The part of a picture as a picture of its own without a copy: it reads
// the whole picture's pixels, which it keeps while it lives, and a change to
// it copies them first.
QImage partOf(const QImage &whole, const QRect &part)
{
    auto *kept = new QImage(whole);
    QImage out(
        kept->constBits() + qsizetype(part.y()) * kept->bytesPerLine() + qsizetype(part.x()) * 4,
        part.width(), part.height(), kept->bytesPerLine(), kept->format(),
        [](void *info) { delete static_cast<QImage *>(info); }, kept);
    out.setDotsPerMeterX(whole.dotsPerMeterX());
    out.setDotsPerMeterY(whole.dotsPerMeterY());
    return out;
}

// Pixels added round each object's update area, for the rounding of its
// ends and curves.
constexpr int64_t ReachMargin = 2;

// The part of the page where the objects may paint: their update areas,
// each grown by the margin, within the page; empty when none meets it.
QRect reachOf(const clsCollObj &objects, const QRect &page)
{
    QRect reach;
    for (int32_t i = 1; i <= objects.getNumberOfObjects(); ++i) {
        const clsCollObj::Object object = objects.getObjectItem(i);
        const std::optional<clsBoundingBox> area = object ? object->getUpdateArea() : std::nullopt;
        if (!area)
            continue;
        // In 64 bits: an area may lie as far out as a 32-bit number goes.
        const int64_t x0 = area->getX(), y0 = area->getY();
        const int64_t x1 = x0 + area->getWidth() - 1, y1 = y0 + area->getHeight() - 1;
        const int64_t left = std::max<int64_t>(std::min(x0, x1) - ReachMargin, page.left());
        const int64_t top = std::max<int64_t>(std::min(y0, y1) - ReachMargin, page.top());
        const int64_t right = std::min<int64_t>(std::max(x0, x1) + ReachMargin, page.right());
        const int64_t bottom = std::min<int64_t>(std::max(y0, y1) + ReachMargin, page.bottom());
        if (left <= right && top <= bottom)
            reach |= QRect(QPoint(int(left), int(top)), QPoint(int(right), int(bottom)));
    }
    return reach;
}

// Whether the painted rectangle touches an edge of the part that is no
// edge of the page.
bool touchesInnerEdge(const QRect &painted, const QRect &part, const QRect &page)
{
    return !painted.isEmpty()
           && ((painted.left() == part.left() && part.left() != page.left())
               || (painted.top() == part.top() && part.top() != page.top())
               || (painted.right() == part.right() && part.right() != page.right())
               || (painted.bottom() == part.bottom() && part.bottom() != page.bottom()));
}

} // namespace

void clsLayer::recreatePicture(const clsPageSettings &pageSettings)
{
    layerPicture_ = drawMode_ == LayerDrawMode::Paint ? paintPicture_ : QImage();
    layerOrigin_ = QPoint();
    const std::shared_ptr<clsCollObj> &objects = getObjects();
    if (objects->getNumberOfObjects() == 0) {
        drawing_.resize(0, 0);
        return;
    }
    const int32_t width = vlm::roundHalfEven(pageSettings.getDocumentWidth());
    const int32_t height = vlm::roundHalfEven(pageSettings.getDocumentHeight());
    if (drawMode_ == LayerDrawMode::Object) {
        drawObjects(width, height);
        return;
    }
    const bool drawn = vlm::skippingFailures([&] {
        vlm::PictureBoxLease scratch =
            modPictureBox::allocateScratchPictureBox(width, height, modPictureBox::UseKeyColor);
        if (!scratch) {
            layerPicture_ = QImage();
            return;
        }
        if (!paintPicture_.isNull())
            scratch->paintPicture(paintPicture_, 0, 0);
        objects->GeneratePicture(*scratch);
        // The box goes back to the pool with a new bitmap of its own, so the
        // layer keeps these pixels to itself.
        layerPicture_ = scratch->image();
    });
    if (!drawn)
        layerPicture_ = QImage();
}

void clsLayer::drawObjects(int32_t width, int32_t height)
{
    const vlm::Color key = modColor::transparentKeyColor();
    const QRect page(0, 0, width, height);
    // The objects are drawn in the page's coordinates onto only the part of
    // it that they may paint, so that a layer costs what its objects cover.
    QRect part = reachOf(*getObjects(), page);
    if (part.isEmpty()) {
        drawing_.resize(0, 0);
        return;
    }
    const bool drawn = vlm::skippingFailures([&] {
        // The drawing of the last render is drawn over again when nothing
        // else holds its pixels any longer.
        const auto drawOn = [&](const QRect &area) {
            // The same part again, its pixels its own, is cleared only
            // where the last objects painted.
            const bool sameKey = drawing_.backColor() == key;
            const bool kept = drawing_.prepareForReuse(key);
            if (kept && sameKey && drawing_.width() == page.width() && drawing_.height() == page.height()
                && drawing_.origin() == area.topLeft() && drawing_.image().size() == area.size())
                drawing_.clearArea(drawingPainted_);
            else
                drawing_.resizeToPart(page.size(), area);
            if (drawing_.image().isNull()) {
                // drawObjects stands for its caller "recreatePicture" in failure reports.
                modError::reportError(QStringLiteral("recreatePicture"), vlm::ErrorNumber::NoResources);
                return false;
            }
            scratchPicBoxes().resetDrawProperties(&drawing_);
            getObjects()->GeneratePicture(drawing_);
            return true;
        };
        if (!drawOn(part))
            return;
        QRect painted = paintedArea(drawing_.image(), key);
        // An object that paints up to an edge of the part inside the page
        // may paint beyond it: then all are drawn on the whole page.
        if (touchesInnerEdge(painted.translated(part.topLeft()), part, page)) {
            part = page;
            if (!drawOn(part))
                return;
            painted = paintedArea(drawing_.image(), key);
        }
        // Only what the objects paint is kept: objects that paint a small
        // share of their part give a small picture of its own; those that
        // paint most of it keep their rectangle of the drawing.
        layerOrigin_ = painted.isEmpty() ? QPoint() : part.topLeft() + painted.topLeft();
        drawingPainted_ = painted.translated(part.topLeft());
        if (!painted.isEmpty()
            && 2 * qint64(painted.width()) * painted.height() >= qint64(part.width()) * part.height()) {
            layerPicture_ = partOf(drawing_.image(), painted);
            return;
        }
        layerPicture_ = painted.isEmpty() ? QImage() : drawing_.image().copy(painted);
        drawing_.resize(0, 0);
    });
    if (!drawn) {
        layerPicture_ = QImage();
        drawing_.resize(0, 0);
    }
}

bool clsLayer::addObjectToLayer(int32_t position, clsCollObj::Object &newObject)
{
    return getObjects()->addObjectAtPosition(position, newObject);
}

void clsLayer::addNewObjectToPaintLayer(clsCollObj::Object &newObject, const clsPageSettings &pageSettings)
{
    if (drawMode_ != LayerDrawMode::Paint)
        return;
    const std::shared_ptr<clsCollObj> &objects = getObjects();
    objects->addObject(newObject);
    recreatePicture(pageSettings);
    objects->clearAllObjects();
    // A render that failed leaves the painting as it was rather than none.
    if (!layerPicture_.isNull())
        paintPicture_ = layerPicture_;
}

bool clsLayer::deleteObjectFromLayer(int32_t position)
{
    return getObjects()->removeObject(position);
}

void clsLayer::clearLayer()
{
    getObjects()->clearAllObjects();
}

void clsLayer::modifyObjectInLayer(int32_t position, int32_t newX, int32_t newY, int32_t newWidth,
                                   int32_t newHeight)
{
    if (const clsCollObj::Object object = getObjects()->getObjectItem(position))
        object->reshapeObject(newX, newY, newWidth, newHeight);
}

void clsLayer::repositionObject(int32_t oldPosition, int32_t newPosition)
{
    clsArrayList<clsObject> &list = getObjects()->getObjects();
    const clsCollObj::Object object = list.getItem(oldPosition);
    if (!object)
        return;
    list.remove(oldPosition);
    list.addBefore(newPosition, object);
}

bool clsLayer::alignSelection(const clsBoundingBox &documentBoundingBox, int32_t horizontalAlignment,
                              int32_t verticalAlignment, int32_t alignReference)
{
    return getObjects()->alignObject(documentBoundingBox, horizontalAlignment, verticalAlignment,
                                     alignReference);
}

void clsLayer::deleteSelectionFromLayer()
{
    getObjects()->deleteSelection();
}

void clsLayer::moveSelectionInLayer(int32_t xOffset, int32_t yOffset)
{
    getObjects()->moveSelection(xOffset, yOffset);
}

bool clsLayer::pasteObjectsInLayer(const clsCollObj &copiedObjects,
                                   const vlm::FieldPresence *databaseSettings,
                                   const clsBoundingBox &docBoundingBox)
{
    return getObjects()->pasteObjects(copiedObjects, databaseSettings, docBoundingBox);
}

void clsLayer::rescaleObjectsInLayer(double newWidthRatio, double newHeightRatio,
                                     clsPageSettings &pageSettings)
{
    getObjects()->rescaleObjects(newWidthRatio, newHeightRatio, pageSettings);
}

const std::shared_ptr<clsCollObj> &clsLayer::getObjects()
{
    if (!objects_)
        objects_ = std::make_shared<clsCollObj>();
    return objects_;
}

void clsLayer::setObjects(const clsCollObj *objects)
{
    auto list = std::make_shared<clsCollObj>();
    if (objects)
        list->assignObject(*objects);
    objects_ = std::move(list);
}

void clsLayer::assignObject(const clsLayer &srcLayer)
{
    if (&srcLayer == this)
        return;
    vlm::LayerValues::operator=(srcLayer);
    setObjects(srcLayer.objects_.get());
}

bool clsLayer::ownPainting(bool &rendered)
{
    // The rendered picture holding the same pixels would make a write copy
    // the whole painting first.
    rendered = layerPicture_.constBits() == paintPicture_.constBits();
    if (rendered)
        layerPicture_ = QImage();
    // A painting that a copy of the layer still shares is copied once here,
    // where the copy's memory is chosen.
    if (!paintPicture_.isDetached()) {
        QImage own = vlm::copyOfArea(paintPicture_, paintPicture_.rect());
        if (own.isNull()) {
            if (rendered)
                layerPicture_ = paintPicture_;
            return false;
        }
        paintPicture_ = own;
    }
    return true;
}

std::optional<vlm::PixelChange> clsLayer::paintFrom(const QImage &picture, const QRect &area)
{
    if (picture.size() != paintPicture_.size() || !vlm::PixelChange::fits(paintPicture_, picture, area))
        return std::nullopt;
    bool rendered = false;
    if (!ownPainting(rendered))
        return std::nullopt;
    vlm::PixelChange change = vlm::PixelChange::write(paintPicture_, picture, area);
    if (rendered)
        layerPicture_ = paintPicture_;
    return change;
}

bool clsLayer::applyPaintChange(const vlm::PixelChange &change, bool redo)
{
    if (paintPicture_.depth() != 32)
        return false;
    if (change.isEmpty())
        return true;
    if (!paintPicture_.rect().contains(change.bounds()))
        return false;
    bool rendered = false;
    if (!ownPainting(rendered))
        return false;
    if (redo)
        change.redo(paintPicture_);
    else
        change.undo(paintPicture_);
    if (rendered)
        layerPicture_ = paintPicture_;
    return true;
}

void clsLayer::initializeObject()
{
    objects_ = std::make_shared<clsCollObj>();
    opacity_ = 100;
    name_.clear();
    layerPicture_ = QImage();
    layerOrigin_ = QPoint();
    paintPicture_ = QImage();
    unshownPainting_ = {};
    drawing_.resize(0, 0);
    visible_ = true;
    drawMode_ = LayerDrawMode::Object;
}
