// The Edit menu's selection commands reach the active document window
// through the main window's actions: Select All, Copy and Paste into the
// main window's object clipboard, an Align entry with its codes, Bring to
// Front, Delete and Unselect All.

#include "tests/shell/mainwindowfixture.h"

#include "document/layers/clsCollObj.h"
#include "document/layers/clsLayer.h"
#include "document/objects/clsObject.h"
#include "document/objects/objectfactory.h"
#include "document/objects/objecttype.h"
#include "document/objects/documentobjects.h"
#include "document/services.h"
#include "editor/clsEditHistory.h"
#include "editor/modDrag.h"
#include "editor/modEditOperations.h"
#include "editor/services.h"
#include "shell/actionregistry.h"

#include <QAction>

namespace {

class EditActions : public vlm::test::MainWindowFixture {
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        // Kept so that the registrations below are undone with the test.
        fakes.keep(vlm::services::documentHistoryMaker);
        fakes.keep(vlm::services::selectionTool);
        fakes.keep(vlm::services::objectCreators);
        vlm::registerDocumentObjects();
        vlm::registerEditHistory();
        vlm::registerSelectionTool();
    }
    // Adds a rectangle shaped to the given dots. addObject puts each new object at index 1, so the
    // last one added is the front item, as the align test's reset relies on.
    static void add(clsCollObj &objects, QRect dots, const QString &name)
    {
        auto object = std::make_shared<clsObject>();
        object->setObjectData(ObjectType::Rectangle, vlm::ObjectFactory::create(ObjectType::Rectangle).get());
        object->reshapeObject(dots.x(), dots.y(), dots.width(), dots.height());
        object->setObjectName(name);
        objects.addObject(object);
    }
};

TEST_F(EditActions, TheEditCommandsActOnTheActiveWindowsSelection)
{
    frmMain &w = loadedWindow();
    const vlm::ActionRegistry &registry = w.actionRegistry();
    frmVLDoc *card = openDocument(DocumentType::BusinessCard);
    ASSERT_TRUE(card);
    clsCollObj &objects = *card->getDocLayers().getCurrentLayer()->getObjects();
    add(objects, {100, 100, 50, 50}, "a");
    add(objects, {300, 200, 50, 50}, "b");
    const std::shared_ptr<clsEditHistory> history = vlm::editHistory(*card->getDocumentData());
    // Updates the actions' enabled states from the window's selection; with nothing selected, Copy
    // is off.
    w.refreshControls(card);
    EXPECT_FALSE(registry.action("EditCopy")->isEnabled());

    registry.action("EditSelectAll")->trigger();
    EXPECT_EQ(card->getSelectedObjects()->getNumberOfObjects(), 2);
    EXPECT_TRUE(registry.action("EditCopy")->isEnabled());
    registry.action("EditCopy")->trigger();
    EXPECT_EQ(w.clipboard_objects()->getNumberOfObjects(), 2);
    // Paste adds two objects and records one history step. The centring below moves items 1 and 2,
    // the selected copies.
    registry.action("EditPaste")->trigger();
    ASSERT_EQ(objects.getNumberOfObjects(), 4);
    EXPECT_EQ(history->getBackwardHistoryCount(), 1);

    // "Ce&ntre": the pasted group centred on the page.
    registry.action("ObjectsAlignDocCentre")->trigger();
    // The copies at x 100 and x 300 span 100 to 350, which is 250 dots. Centred on the 1050-dot
    // page, the group starts at (1050-250)/2 = 400, so the one from 300 moves to 600.
    const clsBoundingBox front = *objects.getObjectItem(1)->getBoundingBox();
    const clsBoundingBox second = *objects.getObjectItem(2)->getBoundingBox();
    // The group spans 250 dots of the 1050.
    EXPECT_EQ(second.getX(), 400);
    EXPECT_EQ(front.getX(), 600);
    EXPECT_EQ(history->getBackwardHistoryCount(), 2);

    // Delete removes the two selected copies and leaves the originals.
    registry.action("EditDelete")->trigger();
    EXPECT_EQ(objects.getNumberOfObjects(), 2);
    registry.action("EditUnSelectAll")->trigger();
    registry.action("EditBF")->trigger();
    EXPECT_EQ(history->getBackwardHistoryCount(), 3);
    // None of the commands raised a message box.
    EXPECT_TRUE(vlm::test::messages().shown().empty());
}

TEST_F(EditActions, TheTwelveAlignEntriesPassTheirCodes)
{
    // As the table pairs them, horizontal and vertical codes 1 to 3 go with left/centre/right and
    // top/middle/bottom, and 0 leaves that axis alone. Reference 1 goes with the Obj entries and 0
    // with the Doc entries.
    struct Entry {
        const char *name;
        int32_t horizontal, vertical, reference;
    };
    const Entry entries[] = {
        {"ObjectsAlignObjLeft", 1, 0, 1},   {"ObjectsAlignObjCentre", 2, 0, 1},
        {"ObjectsAlignObjRight", 3, 0, 1},  {"ObjectsAlignObjTop", 0, 1, 1},
        {"ObjectsAlignObjMiddle", 0, 2, 1}, {"ObjectsAlignObjBottom", 0, 3, 1},
        {"ObjectsAlignDocLeft", 1, 0, 0},   {"ObjectsAlignDocCentre", 2, 0, 0},
        {"ObjectsAlignDocRight", 3, 0, 0},  {"ObjectsAlignDocTop", 0, 1, 0},
        {"ObjectsAlignDocMiddle", 0, 2, 0}, {"ObjectsAlignDocBottom", 0, 3, 0},
    };
    frmMain &w = loadedWindow();
    frmVLDoc *card = openDocument(DocumentType::BusinessCard);
    ASSERT_TRUE(card);
    clsCollObj &objects = *card->getDocLayers().getCurrentLayer()->getObjects();
    add(objects, {100, 100, 50, 50}, "a");
    add(objects, {310, 220, 120, 80}, "active");
    // Both back in place and selected, the second one active; the boxes
    // of both after the change.
    auto reset = [&] {
        // Item 2 is "a" and item 1 is "active", the last one added and so the front item.
        objects.getObjectItem(2)->reshapeObject(100, 100, 50, 50);
        objects.getObjectItem(1)->reshapeObject(310, 220, 120, 80);
        objects.getObjectItem(1)->setSelected(true);
        objects.getObjectItem(2)->setSelected(true);
        objects.setActiveObject(objects.getObjectItem(1));
        w.refreshControls(card);
    };
    auto boxes = [&] {
        return QList<clsBoundingBox>{*objects.getObjectItem(1)->getBoundingBox(),
                                     *objects.getObjectItem(2)->getBoundingBox()};
    };
    // Each entry runs twice from the same start: once through modAlign directly and once through
    // its action. Equal results show the action passes the table's codes.
    for (const Entry &entry : entries) {
        SCOPED_TRACE(entry.name);
        reset();
        modAlign::alignSelectedObjects(card, entry.horizontal, entry.vertical, entry.reference);
        const QList<clsBoundingBox> expected = boxes();
        reset();
        ASSERT_TRUE(w.actionRegistry().action(QString::fromLatin1(entry.name))->isEnabled());
        w.actionRegistry().action(QString::fromLatin1(entry.name))->trigger();
        EXPECT_EQ(boxes(), expected);
        // The boxes must also differ from the starting ones, so an entry that moves nothing cannot
        // pass by matching an equally idle action.
        EXPECT_NE(boxes(), (QList<clsBoundingBox>{{310, 220, 120, 80}, {100, 100, 50, 50}}));
    }
}

} // namespace
