#pragma once
// What the layer and document tests share: a box object that paints a
// pattern of two colours with transparent holes (so that reductions meet
// cells of mixed and key pixels), paintings of the same kind, designs of
// three layers, and a reference of the key-aware shrink and blend written
// from the blits' rules, to check the renderer against.

#include "common/modColor.h"
#include "document/layers/clsCollLayers.h"
#include "document/clsPageSettings.h"
#include "document/objects/objecttype.h"
#include "platform/picturebox.h"
#include "platform/rounding.h"
#include "tests/document/testobjects.h"

#include <QImage>

#include <gtest/gtest.h>

#include <memory>

namespace layertest {

// The pattern at a dot: the colour, its complement on every fourth
// diagonal, and transparent where (x * y) mod 7 is 3.
inline vlm::Color patternAt(int x, int y, vlm::Color color)
{
    if ((x * y) % 7 == 3)
        return modColor::transparentKeyColor();
    if ((x + 2 * y) % 4 == 0)
        return ~color & 0xFFFFFF;
    return color;
}

// A box that draws itself as the pattern in its colour.
class PaintedBox : public vlm::test::TestBox {
public:
    PaintedBox()
        : TestBox(QStringLiteral("rectangle"))
    {
    }
    void draw(vlm::PictureBox &picBox) override
    {
        for (int y = box.getYMin(); y <= box.getYMax(); ++y)
            for (int x = box.getXMin(); x <= box.getXMax(); ++x)
                if (x >= 0 && y >= 0 && x < picBox.width() && y < picBox.height())
                    picBox.setPixel(x, y, patternAt(x, y, color));
    }
    void rescaleObject(double widthRatio, double heightRatio, clsPageSettings &) override
    {
        box.setBounds(vlm::roundHalfEven(box.getX() * widthRatio),
                      vlm::roundHalfEven(box.getY() * heightRatio),
                      vlm::roundHalfEven(box.getWidth() * widthRatio),
                      vlm::roundHalfEven(box.getHeight() * heightRatio));
    }
};

// A painting of the size: the pattern in the colour inside the box, the
// key colour elsewhere.
inline QImage painting(int width, int height, const QRect &area, vlm::Color color)
{
    QImage picture(width, height, QImage::Format_RGB32);
    picture.fill(vlm::toQRgb(modColor::transparentKeyColor()));
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            picture.setPixel(x, y, vlm::toQRgb(patternAt(x, y, color)));
    return picture;
}

inline vlm::Color colorAt(const QImage &picture, int x, int y)
{
    return vlm::fromQRgb(picture.pixel(x, y));
}

class LayerTest : public vlm::test::RegisteredObjects {
protected:
    void SetUp() override
    {
        RegisteredObjects::SetUp();
        modColor::initializeTransparentColors();
        vlm::ObjectFactory::registerType(ObjectType::Rectangle,
                                         [] { return std::make_shared<PaintedBox>(); });
        setDocumentSize(250, 170);
    }

    void setDocumentSize(int width, int height) { page.setDocumentDimensions(0, width, height, 300); }
    int docWidth() const { return int(page.getDocumentWidth()); }
    int docHeight() const { return int(page.getDocumentHeight()); }

    // An envelope holding a painted box.
    static clsCollObj::Object box(int x, int y, int width, int height, vlm::Color color)
    {
        auto object = std::make_shared<clsObject>();
        PaintedBox data;
        data.box.setBounds(x, y, width, height);
        data.color = color;
        object->setObjectData(ObjectType::Rectangle, &data);
        return object;
    }
    static PaintedBox &painted(const clsObject &object)
    {
        return dynamic_cast<PaintedBox &>(*object.getObjectData());
    }

    // A new layer on top of the stack.
    static clsCollLayers::Layer addLayer(clsCollLayers &layers, int32_t drawMode = LayerDrawMode::Object,
                                         uint8_t opacity = 100)
    {
        auto layer = std::make_shared<clsLayer>();
        layer->setDrawMode(drawMode);
        layer->setOpacity(opacity);
        layers.addLayer(layer);
        return layer;
    }

    // Three layers, their pictures rendered: at the bottom an object layer
    // at 50 % with two boxes that overlap, in the middle a paint layer
    // whose painting covers most of the page, on top an object layer with
    // three boxes, one reaching past the page's right and bottom edges. The
    // top layer is current.
    void buildDesign(clsCollLayers &layers)
    {
        auto bottom = addLayer(layers, LayerDrawMode::Object, 50);
        auto a = box(10, 12, 120, 90, vlm::rgb(200, 30, 60));
        auto b = box(70, 40, 150, 110, vlm::rgb(20, 160, 90));
        bottom->addObjectToLayer(1, a);
        bottom->addObjectToLayer(1, b);

        auto paint = addLayer(layers, LayerDrawMode::Paint);
        paint->setPaintPicture(
            painting(docWidth(), docHeight(), QRect(30, 5, 190, 150), vlm::rgb(40, 60, 220)));

        auto top = addLayer(layers);
        auto c = box(0, 0, 37, 29, vlm::rgb(250, 250, 10));
        auto d = box(101, 77, 61, 45, vlm::rgb(90, 10, 130));
        auto e = box(200, 140, 80, 60, vlm::rgb(10, 200, 230));
        top->addObjectToLayer(1, c);
        top->addObjectToLayer(1, d);
        top->addObjectToLayer(1, e);

        for (int i = 1; i <= layers.getNumberOfLayers(); ++i)
            layers.getLayerItem(i)->recreatePicture(page);
    }

    clsPageSettings page;
};

// The canvas that the blits' rules give for the visible layers' pictures
// reduced by the ratio onto white: per layer from the bottom, each r x r
// cell of its picture shrunk with its key pixels in mind, then blended at
// the layer's alpha (copied at 255).
inline QImage reducedReference(const clsCollLayers &layers, int width, int height, int ratio,
                               const std::vector<int> &alphas)
{
    const vlm::Color key = modColor::transparentKeyColor();
    QImage canvas(width / ratio, height / ratio, QImage::Format_RGB32);
    canvas.fill(Qt::white);
    for (int i = layers.getNumberOfLayers(); i >= 1; --i) {
        const auto layer = layers.getLayerItem(i);
        const QImage &picture = layer->getLayerPicture();
        const QPoint origin = layer->getLayerPictureOrigin();
        if (!layer->isVisible() || picture.isNull())
            continue;
        const int alpha = alphas.at(size_t(i - 1));
        for (int cy = 0; cy < canvas.height(); ++cy) {
            for (int cx = 0; cx < canvas.width(); ++cx) {
                int n = 0, sums[3] = {0, 0, 0};
                for (int y = cy * ratio; y < (cy + 1) * ratio; ++y)
                    for (int x = cx * ratio; x < (cx + 1) * ratio; ++x) {
                        const QPoint at = QPoint(x, y) - origin;
                        const vlm::Color c =
                            picture.rect().contains(at) ? colorAt(picture, at.x(), at.y()) : key;
                        if (c == key)
                            continue;
                        ++n;
                        for (int k = 0; k < 3; ++k)
                            sums[k] += int((c >> (8 * k)) & 0xFF);
                    }
                if (n == 0)
                    continue;
                const int g = (ratio * ratio - n) / 2;
                vlm::Color shrunk = 0;
                for (int k = 0; k < 3; ++k)
                    shrunk |= vlm::Color((sums[k] + 255 * g) / (n + g)) << (8 * k);
                if (shrunk == key) // as transparent as the key itself
                    continue;
                const vlm::Color under = colorAt(canvas, cx, cy);
                vlm::Color out = 0;
                for (int k = 0; k < 3; ++k) {
                    const int s = int((shrunk >> (8 * k)) & 0xFF);
                    const int below = int((under >> (8 * k)) & 0xFF);
                    const int value = alpha == 255 ? s : (alpha * s + (255 - alpha) * below) / 255;
                    out |= vlm::Color(value) << (8 * k);
                }
                canvas.setPixel(cx, cy, vlm::toQRgb(out));
            }
        }
    }
    return canvas;
}

} // namespace layertest
