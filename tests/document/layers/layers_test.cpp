// Layers and the layer stack: naming, the current and latest layers,
// removal, copies, a layer's objects and pictures, and rescaling.

#include "document/geometry/clsBoundingBox.h"
#include "document/objects/objectfactory.h"
#include "platform/picturebudget.h"
#include "tests/document/layerfixture.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <optional>
#include <vector>

using layertest::colorAt;

namespace {

class Layers : public layertest::LayerTest {
protected:
    // A stack of layers with these names, the first on top; the top is
    // current.
    static void fill(clsCollLayers &layers, const QStringList &names, const QString &paintNames = {})
    {
        for (qsizetype i = names.size() - 1; i >= 0; --i) {
            auto layer = std::make_shared<clsLayer>();
            layer->setLayerName(names[i]);
            if (paintNames.split(',').contains(names[i]))
                layer->setDrawMode(LayerDrawMode::Paint);
            layers.addLayer(layer);
        }
    }
    static QStringList names(const clsCollLayers &layers)
    {
        QStringList out;
        for (int i = 1; i <= layers.getNumberOfLayers(); ++i)
            out << layers.getLayerItem(i)->getLayerName();
        return out;
    }
    static QString nameOf(const clsCollLayers::Layer &layer)
    {
        return layer ? layer->getLayerName() : QStringLiteral("-");
    }
};

TEST_F(Layers, TheFirstLayerIsLayer1AndCurrent)
{
    clsCollLayers layers;
    clsCollLayers::Layer layer;
    ASSERT_TRUE(layers.addLayer(layer));
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->getLayerName(), QStringLiteral("Layer 1"));
    EXPECT_EQ(layers.getCurrentLayer(), layer);
    EXPECT_EQ(layers.getLatestObjectLayer(), layer);
    EXPECT_EQ(layers.getLatestPaintLayer(), nullptr);
    EXPECT_TRUE(layer->isVisible());
    EXPECT_EQ(layer->getOpacity(), 100);
    EXPECT_EQ(layer->getDrawMode(), LayerDrawMode::Object);
    EXPECT_EQ(layer->getObjects()->getNumberOfObjects(), 0);
}

TEST_F(Layers, NewLayersTakeTheNextNumber)
{
    const struct {
        QStringList existing;
        QString next;
    } cases[] = {
        {{"Layer 1", "layer 7"}, "Layer 8"},
        {{"Layer  3 ", "Other 9"}, "Layer 4"},
        {{"LAYER 10", "Layer abc"}, "Layer 11"},
        {{"Layer 2.5"}, "Layer 3"}, // 2.5 rounds to the even 2
        {{"Layer 3.5"}, "Layer 5"}, // and 3.5 to 4
        {{"Layerx 5", "Layer"}, "Layer 1"},
        {{"Layer 4 Sky"}, "Layer 5"}, // the number the rest starts with
    };
    for (const auto &c : cases) {
        clsCollLayers layers;
        fill(layers, c.existing);
        clsCollLayers::Layer unnamed = std::make_shared<clsLayer>();
        ASSERT_TRUE(layers.addLayer(unnamed));
        EXPECT_EQ(unnamed->getLayerName(), c.next) << c.existing.join('|').toStdString();
        EXPECT_EQ(layers.getLayerPosition(unnamed.get()), 1);
        EXPECT_EQ(layers.getCurrentLayer(), unnamed);
    }
}

TEST_F(Layers, AddingAtAPositionInsertsBeforeIt)
{
    const struct {
        int position;
        QStringList order;
        bool added;
    } cases[] = {
        {1, {"New", "A", "B", "C"}, true},
        {3, {"A", "B", "New", "C"}, true},
        {9, {"A", "B", "C", "New"}, true},
        {0, {"A", "B", "C"}, false},
    };
    for (const auto &c : cases) {
        clsCollLayers layers;
        fill(layers, {"A", "B", "C"});
        auto layer = std::make_shared<clsLayer>();
        layer->setLayerName("New");
        clsCollLayers::Layer ref = layer;
        EXPECT_EQ(layers.addLayerAtPosition(c.position, ref), c.added) << c.position;
        EXPECT_EQ(names(layers), c.order) << c.position;
        EXPECT_EQ(nameOf(layers.getCurrentLayer()), c.added ? "New" : "A") << c.position;
    }
}

TEST_F(Layers, RemovingALayer)
{
    const struct {
        QStringList stack;
        int current;
        int remove;
        bool removed;
        QStringList after;
        QString current_after;
    } cases[] = {
        {{"A"}, 1, 1, false, {"A"}, "A"},                     // never the last layer
        {{"A", "B", "C"}, 3, 3, true, {"A", "B"}, "A"},       // the current bottom: the top becomes current
        {{"A", "B", "C"}, 1, 1, true, {"B", "C"}, "B"},       // the current top: the one behind it
        {{"A", "B", "C"}, 1, 2, true, {"A", "C"}, "A"},       // another layer: the current stays
        {{"A", "B", "C"}, 2, 5, false, {"A", "B", "C"}, "B"}, // no such position
    };
    for (const auto &c : cases) {
        clsCollLayers layers;
        fill(layers, c.stack);
        layers.setCurrentLayerIndex(c.current);
        EXPECT_EQ(layers.removeLayer(c.remove), c.removed)
            << c.stack.join('|').toStdString() << " " << c.remove;
        EXPECT_EQ(names(layers), c.after);
        EXPECT_EQ(nameOf(layers.getCurrentLayer()), c.current_after);
    }
}

// Removing the latest paint or object layer makes the first layer of its
// kind from the top the latest one.
TEST_F(Layers, RemovingTheLatestLayerOfAKind)
{
    const struct {
        QString paintNames; // of P1 O1 P2 O2 from the top
        int latestPaint;
        int latestObject;
        int remove;
        QString latestPaintAfter;
        QString latestObjectAfter;
    } cases[] = {
        {"P1,P2", 3, 4, 3, "P1", "O2"},                                 // the latest paint layer goes
        {"P2", 3, 2, 3, "-", "O1"},                                     // the only paint layer goes
        {"P1,P2", 1, 4, 4, "P1", "O1"},                                 // the latest object layer goes
        {"P1,P2", 1, 2, 2, "P1", "O2"}, {"P1,P2", 3, 2, 4, "P2", "O1"}, // neither
    };
    for (const auto &c : cases) {
        clsCollLayers layers;
        fill(layers, {"P1", "O1", "P2", "O2"}, c.paintNames);
        layers.setLatestPaintLayerIndex(c.latestPaint);
        layers.setLatestObjectLayerIndex(c.latestObject);
        layers.setCurrentLayer(nullptr);
        ASSERT_TRUE(layers.removeLayer(c.remove));
        EXPECT_EQ(nameOf(layers.getLatestPaintLayer()), c.latestPaintAfter)
            << c.paintNames.toStdString() << " " << c.remove;
        EXPECT_EQ(nameOf(layers.getLatestObjectLayer()), c.latestObjectAfter)
            << c.paintNames.toStdString() << " " << c.remove;
    }
}

TEST_F(Layers, StepsThroughTheLayersWrapping)
{
    const struct {
        int count;
        int current;
        int next;
        int previous;
    } cases[] = {{3, 1, 2, 3}, {3, 3, 1, 2}, {3, 2, 3, 1}, {1, 1, 1, 1}};
    for (const auto &c : cases) {
        QStringList stack;
        for (int i = 1; i <= c.count; ++i)
            stack << QString("L%1").arg(i);
        clsCollLayers layers;
        fill(layers, stack);
        layers.setCurrentLayerIndex(c.current);
        layers.setCurrentLayerToNext();
        EXPECT_EQ(layers.getCurrentLayerIndex(), c.next) << c.count << "/" << c.current;
        layers.setCurrentLayerIndex(c.current);
        layers.setCurrentLayerToPrevious();
        EXPECT_EQ(layers.getCurrentLayerIndex(), c.previous) << c.count << "/" << c.current;
        layers.setCurrentLayerIndex(c.current);
        EXPECT_EQ(layers.isCurrentLayerAtFront(), c.current == 1);
        EXPECT_EQ(layers.isCurrentLayerAtBack(), c.current == c.count);
    }
}

TEST_F(Layers, ACurrentLayerBecomesTheLatestOfItsKind)
{
    clsCollLayers layers;
    fill(layers, {"Paint", "Objects"}, "Paint");
    EXPECT_EQ(nameOf(layers.getLatestPaintLayer()), "Paint");
    layers.setCurrentLayerIndex(2);
    EXPECT_EQ(nameOf(layers.getLatestObjectLayer()), "Objects");
    EXPECT_EQ(nameOf(layers.getLatestPaintLayer()), "Paint");
    EXPECT_EQ(layers.getLatestPaintLayerIndex(), 1);
    EXPECT_EQ(layers.getLatestObjectLayerIndex(), 2);
    EXPECT_TRUE(layers.isPaintLayerPresent());
    layers.setLatestPaintLayerIndex(7);
    EXPECT_EQ(layers.getLatestPaintLayer(), nullptr);
}

TEST_F(Layers, MovesAnswerTheListsSuccess)
{
    const struct {
        bool (clsCollLayers::*move)(int32_t);
        int index;
        bool moved;
        QStringList order;
    } cases[] = {
        {&clsCollLayers::bringLayerToTop, 3, true, {"C", "A", "B"}},
        {&clsCollLayers::bringLayerToTop, 1, false, {"A", "B", "C"}},
        {&clsCollLayers::sendLayerToBottom, 1, true, {"B", "C", "A"}},
        {&clsCollLayers::raiseLayer, 2, true, {"B", "A", "C"}},
        {&clsCollLayers::lowerLayer, 2, true, {"A", "C", "B"}},
        {&clsCollLayers::lowerLayer, 3, false, {"A", "B", "C"}},
    };
    for (const auto &c : cases) {
        clsCollLayers layers;
        fill(layers, {"A", "B", "C"});
        EXPECT_EQ((layers.*c.move)(c.index), c.moved);
        EXPECT_EQ(names(layers), c.order);
    }
}

// A copy keeps the order and the current and latest layers' positions,
// copies the objects and shares the pictures.
TEST_F(Layers, ACopyOfTheStackIsDeep)
{
    clsCollLayers source;
    buildDesign(source);
    source.setCurrentLayerIndex(2); // the paint layer
    source.setCurrentLayerIndex(3); // the bottom object layer
    clsCollLayers copy;
    fill(copy, {"Old"});
    copy.assignObject(source);

    ASSERT_EQ(names(copy), names(source));
    EXPECT_EQ(copy.getCurrentLayerIndex(), 3);
    EXPECT_EQ(copy.getLatestPaintLayerIndex(), 2);
    EXPECT_EQ(copy.getLatestObjectLayerIndex(), 3);
    for (int i = 1; i <= 3; ++i) {
        const auto a = source.getLayerItem(i), b = copy.getLayerItem(i);
        EXPECT_NE(a, b);
        EXPECT_NE(a->getObjects(), b->getObjects());
        EXPECT_EQ(a->getObjects()->getNumberOfObjects(), b->getObjects()->getNumberOfObjects());
        EXPECT_EQ(a->getOpacity(), b->getOpacity());
        EXPECT_EQ(a->getDrawMode(), b->getDrawMode());
        EXPECT_EQ(a->getLayerPicture().cacheKey(), b->getLayerPicture().cacheKey());
        EXPECT_EQ(a->getPaintPicture().cacheKey(), b->getPaintPicture().cacheKey());
    }
    copy.getLayerItem(1)->getObjects()->getObjectItem(1)->moveObject(5, 5);
    EXPECT_EQ(source.getLayerItem(1)->getObjects()->getObjectItem(1)->getBoundingBox()->getX(), 200);
}

TEST_F(Layers, ObjectListsAreMadeWhenMissingAndCopiedWhenSet)
{
    clsLayer layer;
    const auto list = layer.getObjects();
    ASSERT_NE(list, nullptr);
    auto a = box(1, 2, 3, 4, 0);
    list->addObject(a);
    clsCollObj other;
    auto b = box(5, 6, 7, 8, 0);
    other.addObject(b);
    layer.setObjects(&other);
    EXPECT_NE(layer.getObjects().get(), &other);
    ASSERT_EQ(layer.getObjects()->getNumberOfObjects(), 1);
    EXPECT_NE(layer.getObjects()->getObjectItem(1), b);
    EXPECT_EQ(layer.getObjects()->getObjectItem(1)->getBoundingBox()->getX(), 5);
    layer.setObjects(nullptr);
    EXPECT_EQ(layer.getObjects()->getNumberOfObjects(), 0);
}

TEST_F(Layers, RepositioningAnObject)
{
    const struct {
        int from;
        int to;
        QStringList order;
    } cases[] = {
        {1, 2, {"b", "a", "c"}}, // before what is at 2 once it is out
        {1, 3, {"b", "c", "a"}}, // 3 is then past the end: appended
        {3, 1, {"c", "a", "b"}}, {2, 9, {"a", "c", "b"}}, {4, 1, {"a", "b", "c"}}, // no object there: nothing
    };
    for (const auto &c : cases) {
        clsLayer layer;
        for (const char *n : {"c", "b", "a"}) {
            auto o = box(0, 0, 1, 1, 0);
            o->setObjectName(n);
            layer.getObjects()->addObject(o);
        }
        layer.repositionObject(c.from, c.to);
        QStringList order;
        for (int i = 1; i <= layer.getObjects()->getNumberOfObjects(); ++i)
            order << layer.getObjects()->getObjectItem(i)->getObjectName();
        EXPECT_EQ(order, c.order) << c.from << " to " << c.to;
    }
}

TEST_F(Layers, RenderingALayer)
{
    const vlm::Color key = modColor::transparentKeyColor();
    const QImage paint =
        layertest::painting(docWidth(), docHeight(), QRect(0, 0, 40, 40), vlm::rgb(9, 99, 199));

    clsLayer empty;
    empty.recreatePicture(page);
    EXPECT_TRUE(empty.getLayerPicture().isNull());

    clsLayer painted;
    painted.setDrawMode(LayerDrawMode::Paint);
    painted.setPaintPicture(paint);
    painted.recreatePicture(page);
    EXPECT_EQ(painted.getLayerPicture(), paint);

    // Objects on the painting, from the back to the front.
    auto back = box(20, 20, 50, 50, vlm::rgb(200, 0, 0));
    auto front = box(30, 30, 10, 10, vlm::rgb(0, 200, 0));
    painted.addObjectToLayer(1, back);
    painted.addObjectToLayer(1, front);
    painted.recreatePicture(page);
    const QImage &picture = painted.getLayerPicture();
    ASSERT_EQ(picture.size(), QSize(docWidth(), docHeight()));
    EXPECT_EQ(colorAt(picture, 5, 5), colorAt(paint, 5, 5));  // the painting alone
    EXPECT_EQ(colorAt(picture, 31, 31), vlm::rgb(0, 200, 0)); // the front object
    EXPECT_EQ(colorAt(picture, 61, 60), vlm::rgb(200, 0, 0)); // the back object
    EXPECT_EQ(colorAt(picture, 100, 100), key);               // nothing
    EXPECT_EQ(painted.getPaintPicture(), paint);              // the painting stays
}

TEST_F(Layers, AnObjectLayerKeepsOnlyTheRectangleItsObjectsPaint)
{
    clsLayer objects;
    auto a = box(20, 30, 10, 10, vlm::rgb(200, 0, 0));
    auto b = box(50, 35, 5, 20, vlm::rgb(0, 200, 0));
    objects.addObjectToLayer(1, a);
    objects.addObjectToLayer(1, b);
    objects.recreatePicture(page);
    const QImage &picture = objects.getLayerPicture();
    EXPECT_EQ(objects.getLayerPictureOrigin(), QPoint(20, 30));
    EXPECT_EQ(picture.size(), QSize(35, 25));
    EXPECT_EQ(colorAt(picture, 0, 0), layertest::patternAt(20, 30, vlm::rgb(200, 0, 0)));
    EXPECT_EQ(colorAt(picture, 34, 24), layertest::patternAt(54, 54, vlm::rgb(0, 200, 0)));
    EXPECT_EQ(colorAt(picture, 20, 20), modColor::transparentKeyColor());

    // Objects that paint nothing leave no picture.
    clsLayer outside;
    auto far = box(5000, 5000, 10, 10, vlm::rgb(200, 0, 0));
    outside.addObjectToLayer(1, far);
    outside.recreatePicture(page);
    EXPECT_TRUE(outside.getLayerPicture().isNull());
}

// Objects that paint most of the page: the picture is still only their
// rectangle, and a picture handed out earlier (a copy of the layer, a
// picture kept elsewhere) keeps its pixels when the layer renders again
// after a change, and when the picture handed out is drawn on.
// The rectangle kept is the smallest that holds every pixel the objects
// paint, wherever the leftmost, rightmost, first and last of them lie: at
// the page's edges, the leftmost below the rightmost, one pixel alone.
TEST_F(Layers, TheRectangleKeptHoldsEveryPaintedPixel)
{
    const std::vector<std::vector<QRect>> cases = {
        {QRect(0, 0, 1, 1)},
        {QRect(60, 10, 5, 5), QRect(10, 40, 5, 5), QRect(30, 70, 5, 5)},
        {QRect(5, 100, 3, 3), QRect(200, 2, 3, 3)},
        {QRect(docWidth() - 3, docHeight() - 2, 10, 10), QRect(120, 0, 1, 4)},
    };
    for (const std::vector<QRect> &boxes : cases) {
        clsLayer objects;
        vlm::PictureBox drawn;
        drawn.setBackColor(modColor::transparentKeyColor());
        drawn.resize(docWidth(), docHeight());
        for (const QRect &r : boxes) {
            auto object = box(r.x(), r.y(), r.width(), r.height(), vlm::rgb(0, 150, 0));
            objects.addObjectToLayer(1, object);
            object->draw(drawn);
        }
        QRect expected;
        for (int y = 0; y < docHeight(); ++y)
            for (int x = 0; x < docWidth(); ++x)
                if (colorAt(drawn.image(), x, y) != modColor::transparentKeyColor())
                    expected |= QRect(x, y, 1, 1);
        objects.recreatePicture(page);
        EXPECT_EQ(QRect(objects.getLayerPictureOrigin(), objects.getLayerPicture().size()), expected)
            << boxes[0].x() << ", " << boxes[0].y();
    }
}

// The smallest rectangle of the page that the objects paint, and their
// pixels there, as drawn on a picture of the whole page.
struct WholePageDrawing {
    QRect painted;
    QImage pixels;
};
WholePageDrawing drawnOnTheWholePage(clsLayer &layer, int width, int height)
{
    vlm::PictureBox drawn;
    drawn.setBackColor(modColor::transparentKeyColor());
    drawn.resize(width, height);
    layer.getObjects()->GeneratePicture(drawn);
    QRect painted;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (colorAt(drawn.image(), x, y) != modColor::transparentKeyColor())
                painted |= QRect(x, y, 1, 1);
    return {painted, drawn.image().copy(painted)};
}

// Objects that cover a small box of a large page are drawn on about that
// box only: the pictures made while the layer renders hold a small share
// of the page, and the layer's picture is what the whole page shows there,
// wherever the box lies (the page's corners, past its edge, two boxes far
// apart).
TEST_F(Layers, SmallObjectsOfALargePageDrawOnlyAboutTheirBox)
{
    setDocumentSize(2000, 1500);
    const std::vector<std::vector<QRect>> cases = {
        {QRect(1001, 703, 3, 2)},
        {QRect(0, 0, 1, 1)},
        {QRect(1995, 1497, 10, 10)},
        {QRect(40, 50, 7, 7), QRect(90, 20, 5, 9)},
    };
    for (const std::vector<QRect> &boxes : cases) {
        clsLayer layer;
        for (const QRect &r : boxes) {
            auto object = box(r.x(), r.y(), r.width(), r.height(), vlm::rgb(0, 150, 0));
            layer.addObjectToLayer(1, object);
        }
        const WholePageDrawing expected = drawnOnTheWholePage(layer, docWidth(), docHeight());
        ASSERT_FALSE(expected.painted.isEmpty());
        {
            const vlm::PictureBudgetScope budget({vlm::MostPicturePixels, 2000 * 1500 / 100});
            layer.recreatePicture(page);
            EXPECT_FALSE(budget.exceeded()) << boxes[0].x() << ", " << boxes[0].y();
        }
        EXPECT_EQ(layer.getLayerPictureOrigin(), expected.painted.topLeft());
        EXPECT_EQ(layer.getLayerPicture(), expected.pixels) << boxes[0].x() << ", " << boxes[0].y();
    }
}

// A layer without objects, or whose objects all lie well off the page,
// makes no picture at all.
TEST_F(Layers, ALayerThatPaintsNothingMakesNoPicture)
{
    setDocumentSize(2000, 1500);
    const std::vector<std::vector<QRect>> cases = {
        {},
        {QRect(-400, 10, 30, 30), QRect(500, -300, 20, 30), QRect(2100, 5, 9, 9), QRect(7, 1600, 9, 9)},
    };
    for (const std::vector<QRect> &boxes : cases) {
        clsLayer layer;
        for (const QRect &r : boxes) {
            auto object = box(r.x(), r.y(), r.width(), r.height(), vlm::rgb(0, 150, 0));
            layer.addObjectToLayer(1, object);
        }
        const vlm::PictureBudgetScope budget({vlm::MostPicturePixels, 1});
        layer.recreatePicture(page);
        EXPECT_FALSE(budget.exceeded()) << boxes.size() << " objects";
        EXPECT_TRUE(layer.getLayerPicture().isNull()) << boxes.size() << " objects";
    }
}

// A box that paints past its own box, further than any object of the
// program does: its layer still shows every pixel it paints.
class OverhangingBox : public layertest::PaintedBox {
public:
    void draw(vlm::PictureBox &picBox) override
    {
        PaintedBox::draw(picBox);
        for (int x = box.getXMax() + 1; x <= box.getXMax() + 9; ++x)
            picBox.setPixel(x, box.getYMin(), color);
    }
};

TEST_F(Layers, ObjectsThatPaintPastTheirUpdateAreaAreDrawnWhole)
{
    vlm::ObjectFactory::registerType(ObjectType::Ellipse, [] { return std::make_shared<OverhangingBox>(); });
    clsLayer layer;
    auto object = std::make_shared<clsObject>();
    OverhangingBox data;
    data.box.setBounds(60, 50, 20, 10);
    data.color = vlm::rgb(200, 0, 0);
    object->setObjectData(ObjectType::Ellipse, &data);
    layer.addObjectToLayer(1, object);
    const WholePageDrawing expected = drawnOnTheWholePage(layer, docWidth(), docHeight());
    ASSERT_EQ(expected.painted, QRect(60, 50, 29, 10));
    layer.recreatePicture(page);
    EXPECT_EQ(layer.getLayerPictureOrigin(), expected.painted.topLeft());
    EXPECT_EQ(layer.getLayerPicture(), expected.pixels);
}

TEST_F(Layers, APictureOfMostOfThePageIsNeverChangedInPlace)
{
    clsLayer objects;
    auto big = box(3, 2, docWidth() - 10, docHeight() - 5, vlm::rgb(200, 0, 0));
    objects.addObjectToLayer(1, big);
    objects.recreatePicture(page);
    EXPECT_EQ(objects.getLayerPictureOrigin(), QPoint(3, 2));
    ASSERT_EQ(objects.getLayerPicture().size(), QSize(docWidth() - 10, docHeight() - 5));
    for (const QPoint p : {QPoint(0, 0), QPoint(17, 11), QPoint(docWidth() - 11, docHeight() - 6)})
        EXPECT_EQ(colorAt(objects.getLayerPicture(), p.x(), p.y()),
                  layertest::patternAt(p.x() + 3, p.y() + 2, vlm::rgb(200, 0, 0)));

    clsLayer copy;
    copy.assignObject(objects);
    const QImage kept = objects.getLayerPicture();
    const QImage before = kept.copy();
    painted(*big).color = vlm::rgb(0, 0, 200);
    objects.recreatePicture(page);
    EXPECT_EQ(colorAt(objects.getLayerPicture(), 17, 11), layertest::patternAt(20, 13, vlm::rgb(0, 0, 200)));
    EXPECT_EQ(copy.getLayerPicture(), before);
    EXPECT_EQ(kept, before);

    QImage drawnOn = objects.getLayerPicture();
    const QImage shown = drawnOn.copy();
    drawnOn.fill(Qt::black);
    EXPECT_EQ(objects.getLayerPicture(), shown);
    objects.recreatePicture(page);
    EXPECT_EQ(objects.getLayerPicture(), shown);
}

// A picture's area written into a painting changes that area only, in
// place, and the change undoes and redoes it; the rendered picture stays the
// painting; a copy of the layer and a picture handed out earlier keep
// theirs; an area not wholly on the painting, or a picture of another size
// or format, changes nothing.
TEST_F(Layers, AnAreaWrittenIntoAPaintingChangesThatAreaOnly)
{
    clsLayer layer;
    layer.setDrawMode(LayerDrawMode::Paint);
    layer.setPaintPicture(
        layertest::painting(docWidth(), docHeight(), QRect(0, 0, 40, 40), vlm::rgb(9, 99, 199)));
    layer.recreatePicture(page);
    clsLayer copy;
    copy.assignObject(layer);
    const QImage before = layer.getPaintPicture().copy();
    const QImage handedOut = layer.getPaintPicture();

    const QRect area(30, 35, 7, 5);
    QImage source = before.copy();
    source.fill(qRgb(250, 0, 0));
    const std::optional<vlm::PixelChange> change = layer.paintFrom(source, area);
    ASSERT_TRUE(change);
    EXPECT_EQ(change->bounds(), area);
    for (int y = 0; y < docHeight(); ++y)
        for (int x = 0; x < docWidth(); ++x)
            ASSERT_EQ(colorAt(layer.getPaintPicture(), x, y),
                      area.contains(x, y) ? vlm::rgb(250, 0, 0) : colorAt(before, x, y))
                << x << ", " << y;
    const QImage after = layer.getPaintPicture().copy();
    EXPECT_EQ(layer.getLayerPicture(), layer.getPaintPicture());
    EXPECT_EQ(copy.getPaintPicture(), before);
    EXPECT_EQ(handedOut, before);

    EXPECT_TRUE(layer.applyPaintChange(*change, false));
    EXPECT_EQ(layer.getPaintPicture(), before);
    EXPECT_TRUE(layer.applyPaintChange(*change, true));
    EXPECT_EQ(layer.getPaintPicture(), after);
    EXPECT_EQ(layer.getLayerPicture(), layer.getPaintPicture());

    for (const QRect &off : {QRect(-1, 0, 7, 5), QRect(0, -1, 7, 5), QRect(docWidth() - 6, 0, 7, 5),
                             QRect(0, docHeight() - 4, 7, 5)})
        EXPECT_FALSE(layer.paintFrom(source, off)) << off.x() << ", " << off.y();
    EXPECT_FALSE(layer.paintFrom(source.convertToFormat(QImage::Format_ARGB32), area));
    EXPECT_FALSE(layer.paintFrom(source.copy(0, 0, docWidth() - 1, docHeight()), area));
    EXPECT_EQ(layer.getPaintPicture(), after);
}

TEST_F(Layers, ObjectsAddedToAPaintLayerBecomePainting)
{
    clsLayer objects;
    auto a = box(10, 10, 20, 20, vlm::rgb(200, 0, 0));
    objects.addNewObjectToPaintLayer(a, page);
    EXPECT_EQ(objects.getObjects()->getNumberOfObjects(), 0);
    EXPECT_TRUE(objects.getPaintPicture().isNull());

    clsLayer paint;
    paint.setDrawMode(LayerDrawMode::Paint);
    auto b = box(10, 10, 20, 20, vlm::rgb(200, 0, 0));
    paint.addNewObjectToPaintLayer(b, page);
    EXPECT_EQ(paint.getObjects()->getNumberOfObjects(), 0);
    ASSERT_FALSE(paint.getPaintPicture().isNull());
    EXPECT_EQ(colorAt(paint.getPaintPicture(), 11, 11), vlm::rgb(200, 0, 0));
    EXPECT_EQ(colorAt(paint.getPaintPicture(), 40, 40), modColor::transparentKeyColor());
}

// Stretching for a new size goes through every layer, also past a paint
// layer that was never rendered (hidden since it was read) and one with
// no picture at all.
TEST_F(Layers, RescalingReachesEveryLayer)
{
    const QImage painting =
        layertest::painting(docWidth(), docHeight(), QRect(0, 0, 100, 100), vlm::rgb(1, 2, 250));
    clsCollLayers layers;
    auto objects = addLayer(layers);
    auto shape = box(10, 20, 30, 40, 0);
    objects->addObjectToLayer(1, shape);
    auto blank = addLayer(layers, LayerDrawMode::Paint);
    auto rendered = addLayer(layers, LayerDrawMode::Paint);
    rendered->setPaintPicture(painting);
    rendered->recreatePicture(page);
    auto hidden = addLayer(layers, LayerDrawMode::Paint);
    hidden->setVisible(false);
    hidden->setPaintPicture(painting);
    ASSERT_TRUE(hidden->getLayerPicture().isNull());

    ASSERT_TRUE(layers.rescaleLayer(2, 1.5, page));
    EXPECT_EQ(*shape->getBoundingBox(), clsBoundingBox(20, 30, 60, 60));
    EXPECT_TRUE(blank->getPaintPicture().isNull());
    for (const auto &layer : {rendered, hidden}) {
        const QImage &stretched = layer->getPaintPicture();
        ASSERT_EQ(stretched.size(), QSize(500, 255));
        for (const QPoint p : {QPoint(0, 0), QPoint(13, 8), QPoint(99, 98), QPoint(150, 100)})
            EXPECT_EQ(colorAt(stretched, 2 * p.x(), p.y() * 3 / 2), colorAt(painting, p.x(), p.y()));
    }
}

} // namespace
