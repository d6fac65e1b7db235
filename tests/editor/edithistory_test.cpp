/*
 * Checks the undo and redo history that a document keeps of its edits. The fixture builds a
 * document whose history comes from the registered maker, fills it with named layers and
 * rectangles, and reads the names back in position order: top layer and front object first,
 * counting from 1. Each check pushes clsEditOperation steps, then undoes and redoes them against
 * the document's layer stack. It then compares names, history counts, the needs-saving flag or the
 * redraw tiles a step reports. A step that cannot be applied leaves the document and the history
 * lists as they were and shows one message.
 */
#include "document/clsDocument.h"
#include "document/layers/clsCollLayers.h"
#include "document/layers/clsCollObj.h"
#include "document/layers/clsLayer.h"
#include "document/objects/clsObject.h"
#include "document/objects/documentobjects.h"
#include "document/objects/objectfactory.h"
#include "document/objects/objecttype.h"
#include "document/services.h"
#include "editor/clsEditHistory.h"
#include "editor/clsEditOperation.h"
#include "editor/documentsaving.h"
#include "tests/support/fakeservices.h"
#include "tests/support/scriptedmessages.h"

#include <QImage>
#include <QStringList>

#include <gtest/gtest.h>

using vlm::test::messages;

namespace {

using Operation = clsEditHistory::Operation;

class EditHistory : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Object types are registered before any rectangle is made. The history maker is set up
        // before assignDocumentHistory asks for a new history, so the document's history comes
        // from that maker.
        vlm::registerDocumentObjects();
        fakes.keep(vlm::services::documentHistoryMaker);
        vlm::registerEditHistory();
        document.assignDocumentHistory(nullptr); // a new one, of the maker
        // A page of 1050 by 600 at 300 DPI; this whole page, clipped, is the tile that every layer
        // step reports.
        document.getPageSettings().setDocumentDimensions(0, 1050, 600, 300);
        // Messages are cleared so that each check sees only the reports of its own failed steps.
        messages().clear();
    }

    // A rectangle named so, at the box.
    static clsCollObj::Object rectangle(const QString &name, int32_t x = 10, int32_t y = 10,
                                        int32_t width = 20, int32_t height = 20)
    {
        auto object = std::make_shared<clsObject>();
        // The object data come from the factory before the box is set. The box is what update
        // areas and the XMin checks read; the defaults give a box at (10,10), 20 by 20.
        object->setObjectData(ObjectType::Rectangle, vlm::ObjectFactory::create(ObjectType::Rectangle).get());
        object->reshapeObject(x, y, width, height);
        object->setObjectName(name);
        return object;
    }
    static clsCollLayers::Layer layerNamed(const QString &name)
    {
        auto layer = std::make_shared<clsLayer>();
        layer->setLayerName(name);
        return layer;
    }
    // The document's layers named, from the top.
    void addLayers(const QStringList &names)
    {
        // addLayer puts each new layer on top, so the names are added from the last:
        // {"A","B","C","D"} ends with A at position 1.
        for (auto it = names.rbegin(); it != names.rend(); ++it) {
            clsCollLayers::Layer layer = layerNamed(*it);
            layers().addLayer(layer);
        }
    }
    // Objects on the top layer, from the front.
    void addObjects(const QStringList &names)
    {
        for (const QString &name : names) {
            clsCollObj::Object object = rectangle(name);
            // Inserting at one past the count appends at the back, so the names end up front to
            // back in the given order.
            objects().addObjectAtPosition(objects().getNumberOfObjects() + 1, object);
        }
    }

public:
    clsCollLayers &layers() { return document.getDocumentLayers(); }
    // Positions count from 1 and default to the top layer.
    clsCollObj &objects(int32_t layer = 1) { return *layers().getLayerItem(layer)->getObjects(); }
    QStringList layerNames()
    {
        QStringList names;
        for (int32_t i = 1; i <= layers().getNumberOfLayers(); ++i)
            names.append(layers().getLayerItem(i)->getLayerName());
        return names;
    }
    QStringList objectNames(int32_t layer = 1)
    {
        QStringList names;
        for (int32_t i = 1; i <= objects(layer).getNumberOfObjects(); ++i)
            names.append(objects(layer).getObjectItem(i)->getObjectName());
        return names;
    }

protected:
    // The history is looked up from the document on each call, so it follows whatever history the
    // document holds at that moment.
    clsEditHistory &history() { return *vlm::editHistory(document); }

    // Defines a move on layer 1 without making it; the object list changes only when the step is
    // undone or redone.
    static Operation repositionObject(int32_t from, int32_t to)
    {
        auto operation = std::make_shared<clsEditOperation>();
        operation->defineOperationRepositionObject(1, from, to);
        return operation;
    }

    vlm::test::FakeServices fakes;
    clsDocument document;
};

// The tiles of an area as (xmin, ymin, xmax, ymax).
std::vector<std::array<int32_t, 4>> tilesOf(const clsUpdateArea &area)
{
    // Tiles are read from 1, in the area's own order, which the checks compare exactly.
    std::vector<std::array<int32_t, 4>> tiles;
    for (int32_t i = 1; i <= area.getNumberOfTiles(); ++i) {
        const clsBoundingBox &tile = *area.getTile(i);
        tiles.push_back({tile.getXMin(), tile.getYMin(), tile.getXMax(), tile.getYMax()});
    }
    return tiles;
}

clsBoundingBox corners(int32_t xmin, int32_t ymin, int32_t xmax, int32_t ymax)
{
    clsBoundingBox box;
    box.setCornerPoints(xmin, ymin, xmax, ymax);
    return box;
}

// The area clipped as a redraw of the document clips it.
std::vector<std::array<int32_t, 4>> clipped(const clsDocument &document, std::vector<clsBoundingBox> boxes)
{
    clsUpdateArea area;
    for (const clsBoundingBox &box : boxes)
        area.addTile(std::make_shared<clsBoundingBox>(box));
    // Expected areas are built and clipped the way a redraw clips them, with the document's bounds
    // and scale, so the checks hold whatever the scale does to the numbers.
    area.clipArea(document.getBoundingBox(), document.getScaleMethodAndRatio());
    return tilesOf(area);
}

TEST_F(EditHistory, KeepsFifteenStepsAndAnEditAfterAnUndoDropsTheRedoSteps)
{
    addLayers({"Layer"});
    addObjects({"A", "B"});
    // Sixteen steps are pushed, but only fifteen stay: the oldest is dropped.
    for (int i = 0; i < 16; ++i)
        history().pushOperation(repositionObject(1, 2));
    EXPECT_EQ(history().getBackwardHistoryCount(), 15);
    int undone = 0;
    // Undo returns false once the backward list is empty. Fifteen swaps of A and B, an odd number,
    // leave B in front.
    while (history().undoLastOperation(layers()))
        ++undone;
    EXPECT_EQ(undone, 15);
    EXPECT_EQ(history().getBackwardHistoryCount(), 0);
    EXPECT_EQ(history().getForwardHistoryCount(), 15);
    EXPECT_EQ(objectNames(), QStringList({"B", "A"})); // fifteen swaps

    ASSERT_TRUE(history().redoLastUndo(layers()));
    EXPECT_EQ(history().getBackwardHistoryCount(), 1);
    // After one redo, fourteen steps stay forward; the new push clears them all, so redo finds
    // nothing.
    history().pushOperation(repositionObject(1, 2));
    EXPECT_EQ(history().getForwardHistoryCount(), 0);
    EXPECT_FALSE(history().redoLastUndo(layers()));
    EXPECT_TRUE(messages().shown().empty());
}

TEST_F(EditHistory, RepositionsRoundTripForLayersAndObjects)
{
    struct Case {
        int32_t from, to;
        QStringList moved;
    };
    // Moving position 1 to 4 sends A to the back, and moving 4 to 1 brings D to the front; the
    // others keep their order.
    const Case cases[] = {{1, 4, {"B", "C", "D", "A"}}, {4, 1, {"D", "A", "B", "C"}}};
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << " to " << c.to);
        // Each case starts from a reset layer stack and its own history, so the two cases do not
        // mix.
        layers().initializeObject();
        addLayers({"A", "B", "C", "D"});
        addObjects({"A", "B", "C", "D"});
        clsEditHistory steps;
        auto layerMove = std::make_shared<clsEditOperation>();
        layerMove->defineOperationRepositionLayer(c.from, c.to);
        auto objectMove = std::make_shared<clsEditOperation>();
        objectMove->defineOperationRepositionObject(1, c.from, c.to);

        // The edit is made, then recorded.
        ASSERT_TRUE(objectMove->redoOperation(layers()));
        ASSERT_TRUE(layerMove->redoOperation(layers()));
        EXPECT_EQ(layerNames(), c.moved);
        // The objects sit on layer A, which has moved. Its position is A's index in the moved
        // order plus one: 4 in the first case, 2 in the second.
        EXPECT_EQ(objectNames(int32_t(c.moved.indexOf("A")) + 1), c.moved); // on the layer A
        steps.pushOperation(objectMove);
        steps.pushOperation(layerMove);

        // Undo runs in the reverse of the push order, the layer move first, so afterwards
        // objectNames() on layer 1 finds layer A back on top.
        ASSERT_TRUE(steps.undoLastOperation(layers()));
        ASSERT_TRUE(steps.undoLastOperation(layers()));
        EXPECT_EQ(layerNames(), QStringList({"A", "B", "C", "D"}));
        EXPECT_EQ(objectNames(), QStringList({"A", "B", "C", "D"}));
        ASSERT_TRUE(steps.redoLastUndo(layers()));
        ASSERT_TRUE(steps.redoLastUndo(layers()));
        EXPECT_EQ(layerNames(), c.moved);
    }
}

TEST_F(EditHistory, AddAndDeleteStepsPutTheSameItemBackWhereItWas)
{
    addLayers({"Top", "Bottom"});
    addObjects({"A", "B"});
    // A new front object.
    clsCollObj::Object added = rectangle("N", 40, 40);
    // The edit is made on the document first and then recorded as a step that holds the object.
    objects().addObjectAtPosition(1, added);
    auto addObject = std::make_shared<clsEditOperation>();
    addObject->defineOperationAddObject(1, *added);
    history().pushOperation(addObject);
    // The bottom layer deleted.
    auto deleteLayer = std::make_shared<clsEditOperation>();
    // The step is defined before removeLayer so that it captures the layer and its position 2.
    deleteLayer->defineOperationDeleteLayer(*layers().getLayerItem(2), 2);
    layers().removeLayer(2);
    history().pushOperation(deleteLayer);

    // The last step is undone first: the deleted layer returns at position 2, and then the added
    // object N leaves the front.
    ASSERT_TRUE(history().undoLastOperation(layers()));
    EXPECT_EQ(layerNames(), QStringList({"Top", "Bottom"}));
    ASSERT_TRUE(history().undoLastOperation(layers()));
    EXPECT_EQ(objectNames(), QStringList({"A", "B"}));
    // Redo takes the step undone last, the add, and puts N back at the front with x 40.
    ASSERT_TRUE(history().redoLastUndo(layers()));
    EXPECT_EQ(objectNames(), QStringList({"N", "A", "B"}));
    EXPECT_EQ(objects().getObjectItem(1)->getBoundingBox()->getXMin(), 40);
    // The step keeps its own copy: the object in the document is another.
    EXPECT_NE(objects().getObjectItem(1), added);
}

// A step that cannot be applied fully changes nothing, is reported and
// stays where it was.
TEST_F(EditHistory, AStepThatCannotBeAppliedChangesNothingAndStays)
{
    struct Case {
        const char *name;
        std::function<Operation(EditHistory &)> define;
        bool undo;
    };
    const Case cases[] = {
        {"a modified object that is no longer there",
         [](EditHistory &) {
             auto step = std::make_shared<clsEditOperation>();
             // The step names position 3, but layer 1 holds only two objects, so undo cannot find
             // the object.
             step->defineOperationModifyObject(1, *rectangle("A"), *rectangle("A", 50, 50), 3);
             return step;
         },
         true},
        {"a reposition into a position before the first",
         [](EditHistory &) {
             auto step = std::make_shared<clsEditOperation>();
             step->defineOperationRepositionObject(1, 0, 2); // the removal would work, the insertion not
             return step;
         },
         true},
        {"a layer move to a position before the first",
         [](EditHistory &) {
             auto step = std::make_shared<clsEditOperation>();
             step->defineOperationRepositionLayer(0, 1);
             return step;
         },
         true},
        {"a deleted layer removed again from a stack of one",
         [](EditHistory &t) {
             auto step = std::make_shared<clsEditOperation>();
             step->defineOperationDeleteLayer(*t.layers().getLayerItem(1), 1);
             return step;
         },
         false},
        {"an object added on a layer that is gone",
         [](EditHistory &) {
             auto step = std::make_shared<clsEditOperation>();
             // The stack has one layer, so undoing the add finds no layer 2 to remove N from.
             step->defineOperationAddObject(2, *rectangle("N"));
             return step;
         },
         true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from one layer holding A and B, an empty message list and its own
        // history.
        layers().initializeObject();
        addLayers({"Layer"});
        addObjects({"A", "B"});
        messages().clear();
        clsEditHistory steps;
        const Operation step = c.define(*this);
        steps.pushOperation(step);
        // In the undo cases, the failed undo leaves the step on the backward list and nothing
        // forward; in the redo case the step stays forward.
        if (!c.undo) {
            // Undoing the deleted layer inserts it again; with that layer
            // gone once more, the redo finds a stack of one.
            ASSERT_TRUE(steps.undoLastOperation(layers()));
            layers().removeLayer(1);
            EXPECT_FALSE(steps.redoLastUndo(layers()));
            EXPECT_EQ(steps.getForwardHistoryCount(), 1);
            EXPECT_EQ(steps.getBackwardHistoryCount(), 0);
        } else {
            EXPECT_FALSE(steps.undoLastOperation(layers()));
            EXPECT_EQ(steps.getBackwardHistoryCount(), 1);
            EXPECT_EQ(steps.getForwardHistoryCount(), 0);
        }
        // After the failure the names and A's x of 10 are unchanged, and the one message names the
        // function that failed.
        EXPECT_EQ(layerNames(), QStringList({"Layer"}));
        EXPECT_EQ(objectNames(), QStringList({"A", "B"}));
        EXPECT_EQ(objects().getObjectItem(1)->getBoundingBox()->getXMin(), 10);
        ASSERT_EQ(messages().shown().size(), 1u);
        EXPECT_TRUE(messages().shown()[0].text.contains(c.undo ? "undoOperation" : "redoOperation"))
            << messages().shown()[0].text.toStdString();
    }
}

// Steps act on the stack that the document holds when they run, and a copy
// of a document has lists of its own.
TEST_F(EditHistory, StepsActOnTheDocumentsStackAndACopyKeepsItsOwnLists)
{
    addLayers({"Layer"});
    addObjects({"A", "B"});
    history().pushOperation(repositionObject(1, 2));
    clsDocument copy;
    // The copy takes the document's history along with its layers, as its backward count of 1
    // shows.
    copy.assignObject(document);
    // The copy takes the window's place, as the print options do.
    document.assignObject(copy);
    // The undo runs on the document's history and layers and swaps A and B there, while the copy's
    // lists keep their one backward step.
    ASSERT_TRUE(history().undoLastOperation(layers()));
    EXPECT_EQ(objectNames(), QStringList({"B", "A"}));
    // The copy's history was not moved by the undo.
    EXPECT_EQ(vlm::editHistory(copy)->getBackwardHistoryCount(), 1);
    EXPECT_EQ(vlm::editHistory(copy)->getForwardHistoryCount(), 0);
    EXPECT_EQ(history().getForwardHistoryCount(), 1);
}

TEST_F(EditHistory, SavedEditedAndUndoneStillNeedsSaving)
{
    addLayers({"Layer"});
    addObjects({"A", "B"});
    // A document without steps needs no saving, and a failed undo on an empty list leaves it that
    // way.
    EXPECT_FALSE(vlm::documentNeedsSaving(document));
    EXPECT_FALSE(history().undoLastOperation(layers())); // an empty list marks nothing
    EXPECT_FALSE(vlm::documentNeedsSaving(document));
    history().pushOperation(repositionObject(1, 2));
    EXPECT_TRUE(vlm::documentNeedsSaving(document));
    // markSaved clears the need. A push followed by an undo brings the step count back to where it
    // was, yet the document needs saving again.
    history().markSaved();
    EXPECT_FALSE(vlm::documentNeedsSaving(document));
    history().pushOperation(repositionObject(1, 2));
    ASSERT_TRUE(history().undoLastOperation(layers()));
    EXPECT_TRUE(vlm::documentNeedsSaving(document));
}

TEST_F(EditHistory, RedrawAreasByKind)
{
    addLayers({"Layer"});
    addObjects({"A", "B"});
    const clsBoundingBox page = document.getBoundingBox();
    const auto pageTile = clipped(document, {clsBoundingBox(0, 0, 1050, 600)});
    // Each step's tiles are read with the document given, so they are clipped to its page.
    auto areaOf = [&](const clsEditOperation &step) { return tilesOf(step.getUpdatedArea(&document)); };

    clsEditOperation layerStep;
    // One operation is redefined as each of the four layer kinds in turn, and every kind reports
    // the whole page.
    for (int kind = 0; kind < 4; ++kind) {
        switch (kind) {
        case 0: layerStep.defineOperationAddLayer(*layers().getLayerItem(1)); break;
        case 1: layerStep.defineOperationDeleteLayer(*layers().getLayerItem(1), 1); break;
        case 2:
            layerStep.defineOperationModifyLayer(*layers().getLayerItem(1), *layers().getLayerItem(1), 1);
            break;
        default: layerStep.defineOperationRepositionLayer(1, 1);
        }
        EXPECT_EQ(areaOf(layerStep), pageTile) << kind;
    }
    // Without a document, the step reports no tiles.
    EXPECT_TRUE(layerStep.getUpdatedArea(nullptr).getNumberOfTiles() == 0);

    // A painting's step: the box of the pixels it changed, or nothing.
    QImage blank(1050, 600, QImage::Format_RGB32);
    blank.fill(Qt::white);
    QImage dotted = blank.copy();
    // The changed pixels are at (30,40) and (70,45), so the box starts at (30,40) and is 70-30+1 =
    // 41 wide and 45-40+1 = 6 high.
    dotted.setPixel(30, 40, qRgb(1, 2, 3));
    dotted.setPixel(70, 45, qRgb(1, 2, 3));
    QImage painting = blank.copy();
    clsEditOperation painted;
    painted.defineOperationModifyPainting(1, vlm::PixelChange::write(painting, dotted, painting.rect()));
    EXPECT_EQ(areaOf(painted), clipped(document, {clsBoundingBox(30, 40, 41, 6)}));
    clsEditOperation unchanged;
    // The same write made again on painting finds no pixel that differs, so the step reports no
    // tile.
    unchanged.defineOperationModifyPainting(1, vlm::PixelChange::write(painting, dotted, painting.rect()));
    EXPECT_TRUE(areaOf(unchanged).empty());

    const clsCollObj::Object before = rectangle("A", 10, 10, 20, 20);
    const clsCollObj::Object apart = rectangle("A", 500, 300, 20, 20);
    const clsCollObj::Object overlapping = rectangle("A", 20, 20, 20, 20);
    const clsCollObj::Object outside = rectangle("A", 1040, 590, 40, 40);
    clsEditOperation modify;
    // Boxes far apart give two tiles, the old position before the new one.
    modify.defineOperationModifyObject(1, *before, *apart, 1);
    EXPECT_EQ(areaOf(modify), clipped(document, {*before->getUpdateArea(), *apart->getUpdateArea()}));
    ASSERT_EQ(areaOf(modify).size(), 2u);
    EXPECT_LT(areaOf(modify)[0][0], areaOf(modify)[1][0]); // the old one first

    // Boxes that overlap are merged into one tile covering both.
    modify.defineOperationModifyObject(1, *before, *overlapping, 1);
    clsBoundingBox both = *before->getUpdateArea();
    const clsBoundingBox after = *overlapping->getUpdateArea();
    both.unionWith(&after);
    EXPECT_EQ(areaOf(modify), clipped(document, {both}));

    clsEditOperation add;
    // An object that reaches past the page corner gives one tile, which the clip keeps inside the
    // page.
    add.defineOperationAddObject(1, *outside);
    const auto addArea = areaOf(add);
    ASSERT_EQ(addArea.size(), 1u);
    EXPECT_LE(addArea[0][2], page.getXMax());
    EXPECT_LE(addArea[0][3], page.getYMax());

    // The object that stands at the new position now.
    clsEditOperation move;
    move.defineOperationRepositionObject(1, 1, 2);
    EXPECT_EQ(areaOf(move), clipped(document, {*objects().getObjectItem(2)->getUpdateArea()}));
}

TEST_F(EditHistory, StrokeBoundsGrowByHalfTheWidthAroundEachPoint)
{
    clsEditOperation stroke;
    // A width of 5 around (10,10) gives 7.5 and 12.5, which round to even as 8 and 12.
    stroke.updateFreehandBounds(10, 10, 5);
    const clsBoundingBox &bounds = stroke.getFreehandBounds();
    const std::array<int32_t, 4> first = {bounds.getXMin(), bounds.getYMin(), bounds.getXMax(),
                                          bounds.getYMax()};
    EXPECT_EQ(first, (std::array<int32_t, 4>{8, 8, 12, 12}));
    // A second point at (20,10) widens only the x range: 22.5 rounds to 22, while y stays 8 to 12.
    stroke.updateFreehandBounds(20, 10, 5);
    EXPECT_EQ(bounds.getXMin(), 8);
    EXPECT_EQ(bounds.getXMax(), 22);
    EXPECT_EQ(bounds.getYMax(), 12);
    // The freehand area is the bounds, clipped the way a redraw clips them.
    EXPECT_EQ(tilesOf(stroke.getFreehandUpdateArea(&document)), clipped(document, {corners(8, 8, 22, 12)}));
    // After a reset, the next point alone sets the bounds.
    stroke.resetFreehandBounds();
    stroke.updateFreehandBounds(100, 100, 1);
    EXPECT_EQ(bounds.getXMin(), 100); // 99.5 and 100.5 round to even
    EXPECT_EQ(bounds.getXMax(), 100);
}

} // namespace
