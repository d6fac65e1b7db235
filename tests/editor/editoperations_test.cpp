// The Edit menu's commands on the selection: copy, cut and paste through
// the program's object clipboard, delete, align and the z-order, each as one
// undo step, and nothing recorded where nothing changes.

#include "tests/editor/editorfixture.h"

#include "datamerge/clsDBField.h"
#include "datamerge/clsDatabase.h"
#include "datamerge/datamergeobjects.h"
#include "document/layers/clsCollObj.h"
#include "document/layers/clsLayer.h"
#include "document/objects/clsObject.h"
#include "document/objects/objectfactory.h"
#include "document/objects/objecttype.h"
#include "document/services.h"
#include "editor/clsEditHistory.h"
#include "editor/documentcanvas.h"
#include "editor/modDrag.h"
#include "editor/modEditOperations.h"
#include "editor/modSelection.h"
#include "editor/services.h"
#include "editor/toolpalette.h"

#include <QKeyEvent>

namespace {

using vlm::test::EditorTest;

// Each test starts with a business card window that is shown, current and drawn, with the edit
// history and the selection tool in place. TearDown resets the global tool palette, so a tool that
// one test switches to does not carry into the next.
class EditOperations : public EditorTest {
protected:
    void SetUp() override
    {
        EditorTest::SetUp();
        // Called before the window is made, so the window is created with the edit history and the
        // selection tool already registered.
        installEditing();
        window = shownWindow(DocumentType::BusinessCard);
        ASSERT_TRUE(window);
        // Redraws at zoom 100 with all layers, replacing the first zoom that shownWindow rendered
        // with.
        window->redisplayCanvas(100, true, RenderFlag::AllLayers);
    }
    void TearDown() override
    {
        vlm::toolPalette().reset();
        EditorTest::TearDown();
    }

    // Every helper below works on the current layer only, and reads it again on each call.
    clsCollObj &objects() { return *window->getDocLayers().getCurrentLayer()->getObjects(); }
    // The number of undoable steps recorded so far; each command that changes something should add
    // exactly one step.
    int32_t steps() { return vlm::editHistory(*window->getDocumentData())->getBackwardHistoryCount(); }
    // Adds a rectangle of the given position and size in document units to the current layer and
    // returns it. The order helper shows where it lands: adding C, then B, then A reads back as A,
    // B, C, so the newest object is item 1, in front.
    clsCollObj::Object rectangle(QRect dots, const QString &name)
    {
        auto object = std::make_shared<clsObject>();
        object->setObjectData(ObjectType::Rectangle, vlm::ObjectFactory::create(ObjectType::Rectangle).get());
        object->reshapeObject(dots.x(), dots.y(), dots.width(), dots.height());
        object->setObjectName(name);
        objects().addObject(object);
        return object;
    }
    // Selects the objects of those names; the last one is active.
    void select(const QStringList &names)
    {
        // The old selection is cleared first, so objects chosen by an earlier call do not stay
        // selected.
        modDrag::resetSelection(window);
        // Items are numbered from 1 up to the count, front first.
        for (int32_t i = 1; i <= objects().getNumberOfObjects(); ++i)
            if (const clsCollObj::Object object = objects().getObjectItem(i);
                names.contains(object->getObjectName())) {
                object->setSelected(true);
                // If no object has the last name, no object is made active.
                if (object->getObjectName() == names.last())
                    objects().setActiveObject(object);
            }
        // The selectors are loaded only after every flag is set, so they match the whole new set.
        modDrag::loadSelectors(window);
    }
    // Object names from item 1 to the last, which is front to back.
    QStringList order()
    {
        QStringList names;
        for (int32_t i = 1; i <= objects().getNumberOfObjects(); ++i)
            names << objects().getObjectItem(i)->getObjectName();
        return names;
    }
    // The top-left corner of the first object with that name; (-1, -1) when there is none, which
    // no expected corner in these tests equals.
    QPoint cornerOf(const QString &name)
    {
        for (int32_t i = 1; i <= objects().getNumberOfObjects(); ++i)
            if (objects().getObjectItem(i)->getObjectName() == name) {
                const clsBoundingBox box = *objects().getObjectItem(i)->getBoundingBox();
                return {box.getX(), box.getY()};
            }
        return {-1, -1};
    }

    frmVLDoc *window = nullptr;
};

TEST_F(EditOperations, CopyAndPasteInTheSameLayer)
{
    rectangle({100, 200, 100, 100}, "a");
    rectangle({300, 250, 100, 100}, "b");
    rectangle({600, 50, 100, 100}, "c");
    select({"a", "b"});
    // A tool other than the selection tool, so that the check after the paste shows the paste
    // switching back to ObjectSelection.
    vlm::toolPalette().setCurrentTool(ToolNumber::Rectangle);
    // False copies and leaves the selection where it is; true cuts, as the cut test shows. A copy
    // changes nothing in the document and records no step.
    modEditOperations::copyToClipboard(window, false);
    EXPECT_EQ(host.clipboard.getNumberOfObjects(), 2);
    EXPECT_EQ(steps(), 0);
    EXPECT_EQ(cornerOf("a"), QPoint(100, 200));

    modEditOperations::pasteFromClipboard(window);
    ASSERT_EQ(objects().getNumberOfObjects(), 5);
    const QStringList names = order();
    // The copies in front, in their own order, with new names, selected.
    const QStringList copies = names.mid(0, 2);
    // The originals keep their order behind the two copies: c, b, a, as they were added.
    EXPECT_EQ(names.mid(2), (QStringList{"c", "b", "a"}));
    for (const QString &copy : copies)
        EXPECT_FALSE(QStringList({"a", "b", "c"}).contains(copy)) << copy.toStdString();
    EXPECT_EQ(window->getSelectedObjects()->getNumberOfObjects(), 2);
    // Item 3 is "c", the front original, which was not selected; only the two copies are.
    EXPECT_FALSE(objects().getObjectItem(3)->isSelected());
    // The group's corner at the page's corner, its layout kept.
    EXPECT_EQ(cornerOf(copies[0]), QPoint(200, 50));
    EXPECT_EQ(cornerOf(copies[1]), QPoint(0, 0));
    EXPECT_EQ(vlm::toolPalette().currentTool(), ToolNumber::ObjectSelection);
    EXPECT_EQ(steps(), 1);
    // A single undo removes both copies, which shows the paste was recorded as one step.
    window->undoLastEdit();
    EXPECT_EQ(order(), (QStringList{"c", "b", "a"}));
}

TEST_F(EditOperations, PasteKeepsAFieldOnlyWhereTheDocumentsTableHasItsColumn)
{
    // The object creators are kept by the fakes before the merge object types are registered into
    // them.
    fakes.keep(vlm::services::objectCreators);
    vlm::registerDataMergeObjects();
    // A source with the columns: a table "People" of a new database.
    auto source = [this](const char *file, const QStringList &columns) {
        auto database = std::make_shared<clsDatabase>();
        EXPECT_TRUE(database->associateNewDatabase(folder.file(QString::fromLatin1(file))));
        QList<vlm::Field> fields;
        for (const QString &column : columns)
            fields.append({column, vlm::FieldType::Text, 50});
        database->getDatabaseObject()->createTable(QStringLiteral("People"), fields);
        database->setAssociatedTable(QStringLiteral("People"));
        return database;
    };
    // The copying window's table has the Town column, so the Town field is a real merge field
    // there.
    window->setDatabaseSettings(source("with.db", {"Name", "Town"}));
    clsDBField field;
    field.setFieldName(QStringLiteral("Town"));
    auto object = std::make_shared<clsObject>();
    object->setObjectData(ObjectType::DatabaseField, &field);
    object->setObjectName(QStringLiteral("town"));
    objects().addObject(object);
    select({"town"});
    modEditOperations::copyToClipboard(window, false);

    // The second window's table has only Name, so the pasted Town field is expected to come in as
    // plain text.
    frmVLDoc *without = shownWindow(DocumentType::BusinessCard);
    ASSERT_TRUE(without);
    without->setDatabaseSettings(source("without.db", {"Name"}));
    modEditOperations::pasteFromClipboard(without);
    const clsCollObj &pasted = *without->getDocLayers().getCurrentLayer()->getObjects();
    ASSERT_EQ(pasted.getNumberOfObjects(), 1);
    EXPECT_EQ(pasted.getObjectItem(1)->getObjectType(), ObjectType::Text);

    // Pasted back into the window whose table has Town, the field stays a merge field. The copy
    // goes in as item 1, in front of the original.
    modEditOperations::pasteFromClipboard(window);
    ASSERT_EQ(objects().getNumberOfObjects(), 2);
    EXPECT_EQ(objects().getObjectItem(1)->getObjectType(), ObjectType::DatabaseField);
}

TEST_F(EditOperations, CutKeepsTheObjectsInTheClipboardAsOneStep)
{
    rectangle({100, 200, 100, 100}, "a");
    rectangle({300, 250, 100, 100}, "b");
    select({"b"});
    // True cuts: b leaves the layer and goes into the clipboard, as one step.
    modEditOperations::copyToClipboard(window, true);
    EXPECT_EQ(order(), QStringList{"a"});
    ASSERT_EQ(host.clipboard.getNumberOfObjects(), 1);
    EXPECT_EQ(host.clipboard.getObjectItem(1)->getObjectName(), "b");
    EXPECT_EQ(steps(), 1);
    // No selection handles stay on the canvas for the object that was cut.
    EXPECT_TRUE(window->picDoc()->loadedHandles().empty());
    // The clipboard outlives the document it came from.
    window->undoLastEdit();
    // After the undo, a and b are back, and the clipboard still holds b, so the paste adds a third
    // object.
    modEditOperations::pasteFromClipboard(window);
    EXPECT_EQ(objects().getNumberOfObjects(), 3);
}

TEST_F(EditOperations, TheDeleteKeyRemovesTheSelectionAndNothingSelectedRecordsNothing)
{
    rectangle({100, 200, 100, 100}, "a");
    // Nothing is selected, since rectangle only adds the object. The copy leaves the clipboard
    // empty and the delete removes nothing, and neither records a step.
    modEditOperations::copyToClipboard(window, false);
    modObjectManagement::deleteSelectedArea(window);
    EXPECT_EQ(objects().getNumberOfObjects(), 1);
    EXPECT_EQ(host.clipboard.getNumberOfObjects(), 0);
    EXPECT_EQ(steps(), 0);

    select({"a"});
    // Both the press and the release are sent to the canvas, as a real key stroke would deliver
    // them.
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Delete, {});
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Delete, {});
    QApplication::sendEvent(window->picDoc(), &press);
    QApplication::sendEvent(window->picDoc(), &release);
    EXPECT_EQ(objects().getNumberOfObjects(), 0);
    EXPECT_EQ(steps(), 1);
    // The delete is recorded as a change to the layer.
    EXPECT_EQ(
        vlm::editHistory(*window->getDocumentData())->getBackwardHistory().getLastItem()->getOperationKind(),
        EditOperationKind::ModifyLayer);
}

TEST_F(EditOperations, AlignToTheActiveObjectAndToThePage)
{
    rectangle({100, 200, 100, 100}, "a");
    rectangle({300, 250, 100, 100}, "b");
    rectangle({500, 300, 100, 100}, "active");
    select({"a", "b", "active"});
    // "&Lefts": every other selected object to the active one's left edge.
    modAlign::alignSelectedObjects(window, 1, 0, 1);
    EXPECT_EQ(cornerOf("a"), QPoint(500, 200));
    EXPECT_EQ(cornerOf("b"), QPoint(500, 250));
    EXPECT_EQ(cornerOf("active"), QPoint(500, 300));
    EXPECT_EQ(steps(), 1);

    rectangle({300, 100, 100, 100}, "c");
    rectangle({450, 150, 100, 100}, "d");
    select({"c", "d"});
    // "L&eft": the group to the page's left edge.
    modAlign::alignSelectedObjects(window, 1, 0, 0);
    EXPECT_EQ(cornerOf("c"), QPoint(0, 100));
    EXPECT_EQ(cornerOf("d"), QPoint(150, 150));
    EXPECT_EQ(steps(), 2);

    // Against the active object one selected object is not enough.
    select({"c"});
    // Only c is selected, so there is nothing to align against the active object. The alignment
    // does nothing and records no step.
    modAlign::alignSelectedObjects(window, 3, 0, 1);
    EXPECT_EQ(steps(), 2);
}

TEST_F(EditOperations, BringToFrontIsOneStepThatUndoPutsBack)
{
    rectangle({0, 0, 10, 10}, "C");
    rectangle({0, 0, 10, 10}, "B");
    rectangle({0, 0, 10, 10}, "A");
    ASSERT_EQ(order(), (QStringList{"A", "B", "C"}));
    select({"C"});
    // The selected object C moves to item 1, and A and B keep their order behind it.
    modObjectArrangement::objectBringToFront(window);
    EXPECT_EQ(order(), (QStringList{"C", "A", "B"}));
    EXPECT_EQ(steps(), 1);
    EXPECT_EQ(
        vlm::editHistory(*window->getDocumentData())->getBackwardHistory().getLastItem()->getOperationKind(),
        EditOperationKind::RepositionObject);
    // The undo puts the order back and also takes the step off the backward history, which is why
    // the count below is 0.
    window->undoLastEdit();
    EXPECT_EQ(order(), (QStringList{"A", "B", "C"}));

    // On the front object, or with two selected: nothing, no step.
    select({"A"});
    // A is already in front, so neither raising it nor bringing it to front changes anything.
    modObjectArrangement::objectBringToFront(window);
    modObjectArrangement::raiseObject(window);
    select({"A", "B"});
    modObjectArrangement::objectSendToBack(window);
    EXPECT_EQ(order(), (QStringList{"A", "B", "C"}));
    EXPECT_EQ(steps(), 0);

    select({"A"});
    // Lowering moves A back by one place only; sending it to back then puts it last. That makes
    // two changes and two steps.
    modObjectArrangement::lowerObject(window);
    EXPECT_EQ(order(), (QStringList{"B", "A", "C"}));
    modObjectArrangement::objectSendToBack(window);
    EXPECT_EQ(order(), (QStringList{"B", "C", "A"}));
    EXPECT_EQ(steps(), 2);
}

} // namespace
