/*
 * Keeps the layer stack and its three tracked references in step. Lookups by position resolve
 * through names, so adding, removing and copying re-derive the current and latest layers from
 * names and positions; new names continue the highest "Layer n" number present.
 */
#include "document/layers/clsCollLayers.h"

#include "common/failures.h"
#include "common/numbertext.h"
#include "platform/rounding.h"

#include <algorithm>

namespace {

const QString LayerPrefix = QStringLiteral("Layer ");

// The number after "Layer " (any case) in the name; 0 for any other name.
int64_t layerNumber(const QString &name)
{
    // The prefix match ignores case; "Layer 2.5" counts as 2 (half to even) and "Layer -3" as 0.
    if (!name.startsWith(LayerPrefix, Qt::CaseInsensitive))
        return 0;
    return std::max<int64_t>(0,
                             vlm::roundHalfEven(vlm::leadingNumber(name.mid(LayerPrefix.size()).trimmed())));
}

bool sameName(const clsLayer *a, const clsLayer *b)
{
    // Layers match by name, not identity; a null on either side never matches.
    return a && b && a->getLayerName() == b->getLayerName();
}

} // namespace

void clsCollLayers::setCurrentLayer(Layer layer)
{
    current_ = std::move(layer);
    if (!current_)
        return;
    // A layer of any other draw mode becomes current without changing either latest layer.
    if (current_->getDrawMode() == LayerDrawMode::Object)
        latestObject_ = current_;
    else if (current_->getDrawMode() == LayerDrawMode::Paint)
        latestPaint_ = current_;
}

void clsCollLayers::setCurrentLayerToNext()
{
    const int32_t count = getNumberOfLayers();
    if (count < 2)
        return;
    const int32_t index = getCurrentLayerIndex();
    // Next means one position further back: with 3 layers, 3 wraps to 1, and a current layer not
    // found (index 0) goes to 1.
    setCurrentLayerIndex(index >= count ? 1 : index + 1);
}

void clsCollLayers::setCurrentLayerToPrevious()
{
    const int32_t count = getNumberOfLayers();
    if (count < 2)
        return;
    const int32_t index = getCurrentLayerIndex();
    setCurrentLayerIndex(index <= 1 ? count : index - 1);
}

bool clsCollLayers::addLayer(Layer &layer)
{
    return addLayerAtPosition(1, layer);
}

bool clsCollLayers::addLayerAtPosition(int32_t newPosition, Layer &new_clsLayer)
{
    return vlm::skippingFailures([&] {
        // The caller's reference is filled so it sees the created layer.
        if (!new_clsLayer)
            new_clsLayer = std::make_shared<clsLayer>();
        if (new_clsLayer->getLayerName().isEmpty())
            new_clsLayer->setLayerName(nextLayerName());
        if (!layers_.addBefore(newPosition, new_clsLayer))
            return false;
        setCurrentLayer(new_clsLayer);
        return true;
    });
}

bool clsCollLayers::removeLayer(int32_t layerIndex)
{
    return vlm::skippingFailures([&] {
        // With no layers the lookup below finds nothing and answers false.
        if (getNumberOfLayers() == 1)
            return false;
        const Layer layer = getLayerItem(layerIndex);
        if (!layer)
            return false;
        // Done while the layer is still in the stack, so next gives the one behind it.
        if (sameName(current_.get(), layer.get()))
            setCurrentLayerToNext();
        // Read before removal; since matching is by name, another layer sharing the name counts
        // too.
        const bool wasLatestPaint = sameName(latestPaint_.get(), layer.get());
        const bool wasLatestObject = sameName(latestObject_.get(), layer.get());
        if (!layers_.remove(layerIndex))
            return false;
        if (wasLatestPaint)
            latestPaint_ = firstLayerOfKind(LayerDrawMode::Paint);
        if (wasLatestObject)
            latestObject_ = firstLayerOfKind(LayerDrawMode::Object);
        return true;
    });
}

void clsCollLayers::assignObject(const clsCollLayers &layers)
{
    if (&layers == this)
        return;
    const int32_t current = layers.getCurrentLayerIndex();
    const int32_t latestPaint = layers.getLatestPaintLayerIndex();
    const int32_t latestObject = layers.getLatestObjectLayerIndex();
    initializeObject();
    // Adding each copy on top from the source's bottom rebuilds the same order; each add also
    // makes the copy current, replaced below.
    for (int32_t i = layers.getNumberOfLayers(); i >= 1; --i) {
        Layer copy = std::make_shared<clsLayer>();
        copy->assignObject(*layers.getLayerItem(i));
        addLayer(copy);
    }
    current_ = getLayerItem(current);
    latestPaint_ = getLayerItem(latestPaint);
    latestObject_ = getLayerItem(latestObject);
}

int32_t clsCollLayers::getLayerPosition(const clsLayer *layer_) const
{
    if (!layer_)
        return 0;
    for (int32_t i = 1; i <= getNumberOfLayers(); ++i) {
        if (getLayerItem(i)->getLayerName() == layer_->getLayerName())
            return i;
    }
    return 0;
}

void clsCollLayers::initializeObject()
{
    layers_.initializeObject();
    current_.reset();
    latestPaint_.reset();
    latestObject_.reset();
}

bool clsCollLayers::isPaintLayerPresent() const
{
    return static_cast<bool>(firstLayerOfKind(LayerDrawMode::Paint));
}

QString clsCollLayers::nextLayerName() const
{
    // With "Layer 2" and "Layer 7" present the name is "Layer 8".
    return LayerPrefix + QString::number(highestLayerNumber() + 1);
}

int64_t clsCollLayers::highestLayerNumber() const
{
    int64_t highest = 0;
    for (int32_t i = 1; i <= getNumberOfLayers(); ++i)
        highest = std::max(highest, layerNumber(getLayerItem(i)->getLayerName()));
    return highest;
}

void clsCollLayers::addReadLayers(const std::vector<Layer> &layers)
{
    // Read layers are named from the last up, continuing from the names already in the stack, as
    // addLayer one by one would.
    int64_t highest = highestLayerNumber();
    for (auto it = layers.rbegin(); it != layers.rend(); ++it) {
        clsLayer &layer = **it;
        if (layer.getLayerName().isEmpty())
            layer.setLayerName(LayerPrefix + QString::number(highest + 1));
        // A read "Layer 9" below raises the counter, so an unnamed layer above it becomes "Layer
        // 10".
        highest = std::max(highest, layerNumber(layer.getLayerName()));
    }
    if (!layers_.addAllToTop(layers))
        return;
    // From the last up, the first layer is made current last and stays current; each also becomes
    // the latest of its kind.
    for (auto it = layers.rbegin(); it != layers.rend(); ++it)
        setCurrentLayer(*it);
}

clsCollLayers::Layer clsCollLayers::firstLayerOfKind(int32_t drawMode) const
{
    for (int32_t i = 1; i <= getNumberOfLayers(); ++i) {
        const Layer layer = getLayerItem(i);
        if (layer->getDrawMode() == drawMode)
            return layer;
    }
    return nullptr;
}
