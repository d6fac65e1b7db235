/*
 * Exercises clsCollObj, the ordered object list of a layer, through its public methods: naming new
 * objects, placing them by position and z-order, stepping and keeping the active object, selecting
 * and drawing handles, removing, drag outlines, aligning and spacing, copying, pasting and reading
 * and writing the list as tagged text. Positions are 1-based and position 1 is the front (top),
 * where new objects go. The fixture registers test data types with the object factory, and its
 * helpers build lists in which position p holds a 10 x 10 rectangle at x = 100 * p. Fake selector
 * hosts, field lists and barcodes stand between the list and the user interface or database so
 * each test can count handles, colours and links.
 */
#include "document/geometry/clsBoundingBox.h"
#include "document/layers/clsCollObj.h"
#include "document/objects/fieldlinkedobject.h"
#include "document/fieldpresence.h"
#include "document/drawing/ghostoverlay.h"
#include "common/zoom.h"
#include "tests/document/fakeselectors.h"
#include "tests/document/linkedobjects.h"
#include "tests/document/shapefixture.h"
#include "tests/document/testobjects.h"

#include <QSet>
#include <QStringList>

#include <gtest/gtest.h>

using vlm::GhostOverlay;
using vlm::test::FakeBarcode;
using vlm::test::FakeDBField;
using vlm::test::FakeFields;
using vlm::test::FakeSelectorHost;
using vlm::test::messages;
using vlm::test::TestBox;

namespace {

// Adds factory registrations for gradient, text, barcode and database field types, so envelopes of
// these types built from text get TestBox or fake data that tests can cast to and inspect.
class ObjectList : public vlm::test::DocumentObjects {
protected:
    void SetUp() override
    {
        // The base setup runs first, so these registrations are made on top of the shared document
        // objects.
        DocumentObjects::SetUp();
        vlm::ObjectFactory::registerType(
            ObjectType::Gradient, [] { return std::make_shared<TestBox>(QStringLiteral("gradient")); });
        vlm::ObjectFactory::registerType(ObjectType::Text,
                                         [] { return std::make_shared<TestBox>(QStringLiteral("text")); });
        vlm::ObjectFactory::registerType(ObjectType::Barcode, [] { return std::make_shared<FakeBarcode>(); });
        vlm::ObjectFactory::registerType(ObjectType::DatabaseField,
                                         [] { return std::make_shared<FakeDBField>(); });
    }

    // Adds each envelope at the front: the last one given ends at position 1.
    static void addAll(clsCollObj &list, std::initializer_list<std::shared_ptr<clsObject>> objects)
    {
        // The element is copied because addObject may replace an empty reference, and the
        // initializer list holds const elements; ASSERT_TRUE only returns from this helper, not
        // from the test.
        for (auto o : objects)
            ASSERT_TRUE(list.addObject(o));
    }
    // A list whose positions 1, 2, ... hold these named rectangles at
    // x = 100 * position.
    static void fill(clsCollObj &list, const QStringList &names)
    {
        // Walks the names backwards because each add goes to the front: for {"a", "b", "c"}, c is
        // added first at x 300, then b at 200, then a at 100, leaving a, b, c at positions 1, 2,
        // 3.
        for (qsizetype i = names.size() - 1; i >= 0; --i) {
            auto o = rectangle(100 * int32_t(i + 1), 0, 10, 10);
            o->setObjectName(names[i]);
            ASSERT_TRUE(list.addObject(o));
        }
    }
    static QStringList names(const clsCollObj &list)
    {
        QStringList out;
        // Positions run from 1 to getNumberOfObjects inclusive.
        for (int32_t i = 1; i <= list.getNumberOfObjects(); ++i)
            out << list.getObjectItem(i)->getObjectName();
        return out;
    }
    static QString activeName(const clsCollObj &list)
    {
        // The "(none)" text lets table-driven tests compare an absent active object as a plain
        // string.
        return list.getActiveObject() ? list.getActiveObject()->getObjectName() : QStringLiteral("(none)");
    }
    static std::shared_ptr<clsObject> named(int32_t type, const QString &name)
    {
        auto o = std::make_shared<clsObject>();
        // The envelope gets only a type record read from text, so its data comes from the factory;
        // type 0 is used by tests that need nothing but a name to look up.
        o->readObject(QByteArray("\r\n<#OBTYP#>") + QByteArray::number(type) + "<##OBTYP##>\r\n");
        o->setObjectName(name);
        return o;
    }
};

} // namespace

TEST_F(ObjectList, NewObjectsAreNamedAndGoToTheFront)
{
    clsCollObj list;
    // Each add goes to the front, so the third rectangle, of width 3, ends at position 1.
    addAll(list, {rectangle(0, 0, 1, 1), rectangle(0, 0, 2, 2), rectangle(0, 0, 3, 3)});
    EXPECT_EQ(names(list), QStringList({"rectangle 3", "rectangle 2", "rectangle 1"}));
    EXPECT_EQ(list.getTopMostObject()->getBoundingBox()->getWidth(), 3);
    EXPECT_EQ(list.getBottomMostObject()->getObjectName(), QStringLiteral("rectangle 1"));
    EXPECT_EQ(list.getActiveObject(), nullptr); // adding does not activate

    // An empty reference becomes a new line, and the caller sees it.
    std::shared_ptr<clsObject> none;
    // addObject takes the reference itself and fills an empty one with a new line envelope at the
    // front.
    ASSERT_TRUE(list.addObject(none));
    ASSERT_NE(none, nullptr);
    EXPECT_EQ(none->getObjectName(), QStringLiteral("line 1"));
    EXPECT_EQ(list.getTopMostObject(), none);

    // A name of its own is kept.
    auto mine = rectangle(0, 0, 1, 1);
    // A name set before adding suppresses the generated one.
    mine->setObjectName("Logo");
    ASSERT_TRUE(list.addObject(mine));
    EXPECT_EQ(list.getTopMostObject()->getObjectName(), QStringLiteral("Logo"));
}

TEST_F(ObjectList, UniqueNamesFollowTheHighestNumber)
{
    struct Case {
        QStringList present;
        int32_t type;
        const char *next;
    };
    // Present objects are all added as rectangles, yet "text 1" and "Text 7" count for a text, so
    // only the names are compared: the lowercase type name, any case, then a number. Other
    // prefixes, no number, non-numbers and negatives are ignored; text after the number ("4 copy")
    // and trailing spaces are skipped; halves round to even, so 2.5 counts as 2 and 3.5 as 4.
    const Case cases[] = {
        {{}, ObjectType::Rectangle, "rectangle 1"},
        {{"Rectangle 5"}, ObjectType::Rectangle, "rectangle 6"},
        {{"text 1", "Text 7"}, ObjectType::Text, "text 8"},
        {{"rectangle 2", "rectangle 10", "rectangle 4"}, ObjectType::Rectangle, "rectangle 11"},
        {{"ellipse 9", "line 3"}, ObjectType::Rectangle, "rectangle 1"},
        {{"rectangles 4", "rectangle"}, ObjectType::Rectangle, "rectangle 1"},
        {{"rectangle x", "rectangle -4"}, ObjectType::Rectangle, "rectangle 1"},
        {{"rectangle 4 copy"}, ObjectType::Rectangle, "rectangle 5"},
        {{"rectangle 2.5"}, ObjectType::Rectangle, "rectangle 3"},
        {{"rectangle 3.5"}, ObjectType::Rectangle, "rectangle 5"},
        {{"RECTANGLE 12   "}, ObjectType::Rectangle, "rectangle 13"},
        {{"database field 1"}, ObjectType::DatabaseField, "database field 2"},
    };
    for (const Case &c : cases) {
        clsCollObj list;
        // Adding through getObjects bypasses naming, so each name stays exactly as given.
        for (const QString &name : c.present)
            list.getObjects().add(named(ObjectType::Rectangle, name));
        // The probe has an empty name, so only its type picks the prefix, and the result is one
        // above the highest number found.
        EXPECT_EQ(list.getUniqueObjectName(*named(c.type, {})), QLatin1String(c.next))
            << c.present.join(", ").toStdString();
    }

    // A number too large for 32 bits still gives a larger one.
    clsCollObj list;
    // 99999999999 exceeds int32_t, yet the next name is still one above it.
    list.getObjects().add(named(ObjectType::Rectangle, "rectangle 99999999999"));
    EXPECT_EQ(list.getUniqueObjectName(*named(ObjectType::Rectangle, {})),
              QStringLiteral("rectangle 100000000000"));
}

TEST_F(ObjectList, NamesAreFoundExactlyOrWithoutRegardToCase)
{
    clsCollObj list;
    fill(list, {"Rectangle 1", "ellipse 2"});
    // doesObjectNameExists ignores case, while getObjectPosition below matches the exact name and
    // returns 0 when nothing matches or the pointer is null.
    EXPECT_TRUE(list.doesObjectNameExists("RECTANGLE 1"));
    EXPECT_TRUE(list.doesObjectNameExists("Ellipse 2"));
    EXPECT_FALSE(list.doesObjectNameExists("rectangle 2"));
    EXPECT_EQ(list.getObjectPosition(named(0, "ellipse 2").get()), 2);
    EXPECT_EQ(list.getObjectPosition(named(0, "rectangle 1").get()), 0); // case counts
    EXPECT_EQ(list.getObjectPosition(nullptr), 0);
}

TEST_F(ObjectList, AddingAtAPosition)
{
    struct Case {
        int32_t position;
        bool added;
        QStringList order;
    };
    // Positions past the end append at the back; 0 and negative positions are refused and leave
    // the list unchanged.
    const Case cases[] = {
        {1, true, {"new", "a", "b", "c"}}, {2, true, {"a", "new", "b", "c"}},
        {3, true, {"a", "b", "new", "c"}}, {4, true, {"a", "b", "c", "new"}},
        {9, true, {"a", "b", "c", "new"}}, {0, false, {"a", "b", "c"}},
        {-1, false, {"a", "b", "c"}},
    };
    for (const Case &c : cases) {
        clsCollObj list;
        fill(list, {"a", "b", "c"});
        auto o = rectangle(0, 0, 1, 1);
        o->setObjectName("new");
        EXPECT_EQ(list.addObjectAtPosition(c.position, o), c.added) << c.position;
        EXPECT_EQ(names(list), c.order) << c.position;
    }
    clsCollObj empty;
    std::shared_ptr<clsObject> none;
    // An empty reference is filled with a new line even when the position lies past the end of an
    // empty list.
    ASSERT_TRUE(empty.addObjectAtPosition(5, none));
    EXPECT_EQ(names(empty), QStringList({"line 1"}));
}

TEST_F(ObjectList, StepsThroughTheActiveObject)
{
    struct Case {
        int count;
        int32_t active; // position, 0 for none
        int32_t next, previous;
    };
    // Each row is count, active position, and the positions expected after next and after
    // previous; next wraps from the last position to 1 and previous wraps from 1 to the last.
    const Case cases[] = {
        {3, 3, 1, 2}, {3, 1, 2, 3}, {3, 2, 3, 1}, {3, 0, 1, 0},
        {2, 2, 1, 1}, {1, 1, 1, 1}, {1, 0, 0, 0}, {0, 0, 0, 0},
    };
    const QStringList all = {"a", "b", "c"};
    for (const Case &c : cases) {
        for (const bool forward : {true, false}) {
            clsCollObj list;
            // mid takes the first count names, so every count uses the same a, b, c prefix.
            fill(list, all.mid(0, c.count));
            list.setActiveObjectIndex(c.active);
            // Checks that the active position took before stepping, so a failing row points at
            // stepping and not at setting.
            ASSERT_EQ(list.getActiveObjectIndex(), c.active);
            forward ? list.setActiveObjectToNext() : list.setActiveObjectToPrevious();
            EXPECT_EQ(list.getActiveObjectIndex(), forward ? c.next : c.previous)
                << c.count << " objects, active " << c.active << (forward ? " next" : " previous");
        }
    }
}

TEST_F(ObjectList, ActivePositionAndEnds)
{
    clsCollObj list;
    fill(list, {"a", "b", "c"});
    // Setting a position outside 1..count, such as 4 or 0, leaves no active object, and then
    // neither end test holds.
    const struct {
        int32_t set, active;
        bool front, back;
    } cases[] = {{1, 1, true, false},
                 {2, 2, false, false},
                 {3, 3, false, true},
                 {4, 0, false, false},
                 {0, 0, false, false}};
    for (const auto &c : cases) {
        list.setActiveObjectIndex(c.set);
        EXPECT_EQ(list.getActiveObjectIndex(), c.active) << c.set;
        EXPECT_EQ(list.isActiveObjectAtFront(), c.front) << c.set;
        EXPECT_EQ(list.isActiveObjectAtBack(), c.back) << c.set;
    }
    // The end tests match by exact name: an envelope named "A" is not taken for the front "a".
    EXPECT_TRUE(list.isObjectAtBack(named(0, "c").get()));
    EXPECT_TRUE(list.isObjectAtFront(named(0, "a").get()));
    EXPECT_FALSE(list.isObjectAtFront(named(0, "A").get()));

    // The active object is found by its name: another envelope of that name
    // stands for it.
    list.setActiveObject(named(0, "c"));
    EXPECT_EQ(list.getActiveObjectIndex(), 3);
    // An empty list has no back object.
    EXPECT_FALSE(clsCollObj().isActiveObjectAtBack());
}

TEST_F(ObjectList, ZOrder)
{
    using Move = bool (clsCollObj::*)(int32_t);
    struct Case {
        const char *name;
        Move move;
        int32_t index;
        bool moved;
        QStringList order;
    };
    // To top moves to position 1 and to bottom to the last; raise swaps with the neighbour in
    // front and lower with the one behind; an object already at that end, or a position not
    // present, gives false and the same order.
    const Case cases[] = {
        {"to top", &clsCollObj::bringObjectToTop, 3, true, {"c", "a", "b", "d"}},
        {"to top, already", &clsCollObj::bringObjectToTop, 1, false, {"a", "b", "c", "d"}},
        {"to bottom", &clsCollObj::sendObjectToBottom, 2, true, {"a", "c", "d", "b"}},
        {"to bottom, already", &clsCollObj::sendObjectToBottom, 4, false, {"a", "b", "c", "d"}},
        {"raise", &clsCollObj::raiseObject, 3, true, {"a", "c", "b", "d"}},
        {"raise the front", &clsCollObj::raiseObject, 1, false, {"a", "b", "c", "d"}},
        {"lower", &clsCollObj::lowerObject, 2, true, {"a", "c", "b", "d"}},
        {"lower the back", &clsCollObj::lowerObject, 4, false, {"a", "b", "c", "d"}},
        {"no such position", &clsCollObj::bringObjectToTop, 5, false, {"a", "b", "c", "d"}},
    };
    for (const Case &c : cases) {
        clsCollObj list;
        fill(list, {"a", "b", "c", "d"});
        EXPECT_EQ((list.*c.move)(c.index), c.moved) << c.name;
        EXPECT_EQ(names(list), c.order) << c.name;
    }
}

TEST_F(ObjectList, SelectionSharesTheEnvelopes)
{
    clsCollObj list;
    fill(list, {"a", "b", "c", "d"});
    list.getObjectItem(4)->setSelected(true);
    list.getObjectItem(2)->setSelected(true);
    list.setActiveObjectIndex(1); // not selected itself
    // The selection is another clsCollObj holding the same envelope pointers in list order, with
    // the list's active object as its active even though that object is not selected.
    const auto selection = list.getSelection();
    EXPECT_EQ(names(*selection), QStringList({"b", "d"}));
    EXPECT_EQ(selection->getObjectItem(1), list.getObjectItem(2));
    EXPECT_EQ(selection->getActiveObject(), list.getObjectItem(1));

    // Only selected envelopes change: moving adds (5, -5) to both corners, resizing sets width and
    // height to 20 x 30, and reshaping sets all four values.
    list.moveSelection(5, -5);
    list.resizeSelection(20, 30);
    EXPECT_EQ(*list.getObjectItem(2)->getBoundingBox(), clsBoundingBox(205, -5, 20, 30));
    EXPECT_EQ(*list.getObjectItem(4)->getBoundingBox(), clsBoundingBox(405, -5, 20, 30));
    EXPECT_EQ(*list.getObjectItem(1)->getBoundingBox(), clsBoundingBox(100, 0, 10, 10));
    list.reshapeSelection(1, 2, 3, 4);
    EXPECT_EQ(*list.getObjectItem(4)->getBoundingBox(), clsBoundingBox(1, 2, 3, 4));
    EXPECT_EQ(*list.getObjectItem(3)->getBoundingBox(), clsBoundingBox(300, 0, 10, 10));
    // The guard of the envelope holds for each of them.
    list.moveSelection(99999, 0);
    EXPECT_EQ(*list.getObjectItem(4)->getBoundingBox(), clsBoundingBox(1, 2, 3, 4));

    list.selectAll();
    EXPECT_EQ(list.getSelection()->getNumberOfObjects(), 4);
    // Selecting all keeps a, set at position 1 earlier, as the active object.
    EXPECT_EQ(activeName(list), QStringLiteral("a"));

    FakeSelectorHost host;
    ASSERT_TRUE(list.loadSelectors(host, true));
    // Four selected rectangles at eight handles each give 32 live handles.
    EXPECT_EQ(host.live(), 32);
    // Clearing the selection destroys every handle and also drops the active object.
    list.clearSelection();
    EXPECT_EQ(list.getSelection()->getNumberOfObjects(), 0);
    EXPECT_EQ(host.live(), 0);
    EXPECT_EQ(list.getActiveObject(), nullptr);

    // Adding to and removing from the selection set and clear the selected flag of the list's own
    // envelope.
    list.addObjectToSelection(*list.getObjectItem(3));
    EXPECT_TRUE(list.getObjectItem(3)->isSelected());
    list.removeObjectFromSelection(*list.getObjectItem(3));
    EXPECT_FALSE(list.getObjectItem(3)->isSelected());
}

TEST_F(ObjectList, HandlesOfTheSelection)
{
    clsCollObj list;
    fill(list, {"a", "b", "c"});
    auto l = line(0, 0, 10, 10);
    l->setObjectName("d");
    // getObjects().add appends, so the line d lands at position 4, behind c.
    list.getObjects().add(l);
    for (const int32_t i : {1, 3, 4})
        list.getObjectItem(i)->setSelected(true);
    list.setActiveObjectIndex(3);

    FakeSelectorHost host;
    ASSERT_TRUE(list.loadSelectors(host, true));
    // From the last position to the first: the line's two, then c's eight, then a's.
    ASSERT_EQ(host.made.size(), 18u);
    EXPECT_EQ(host.made[0]->cursor, Qt::SizeAllCursor);
    // Reads the top-left pixel of a handle's picture, its outer colour.
    const auto outer = [&](size_t i) { return vlm::fromQRgb(host.made[i]->picture.pixel(0, 0)); };
    // The active object's handles use the host's highlightText colour; every other selected
    // object's use highlight.
    EXPECT_EQ(outer(0), host.highlight);     // the line, not active
    EXPECT_EQ(outer(2), host.highlightText); // c, active
    EXPECT_EQ(outer(10), host.highlight);    // a

    ASSERT_TRUE(list.showSelectors(true, vlm::Zoom{ScaleMethod::Enlarge, 2}));
    // At an enlarge factor of 2, c's first handle point (300, 0) maps to (600, 0) and the handle
    // sits 2 back and 2 up from it.
    EXPECT_EQ(host.made[2]->pos, QPoint(600 - 2, 0 - 2)); // c's first handle at (300, 0) zoomed
    EXPECT_TRUE(host.made[17]->visible);

    // Creations are counted across loads, so the 19th is the first of this second load; the
    // failure makes loading return false, and the failed handle is not recorded.
    host.failAt = 19;
    EXPECT_FALSE(list.loadSelectors(host, true)); // the line's first new handle fails
    EXPECT_EQ(host.made.size(), 18u);

    ASSERT_TRUE(list.unloadSelectors());
    EXPECT_EQ(host.live(), 0);
    // With no handles loaded, showing them reports false.
    EXPECT_FALSE(list.showSelectors(true, vlm::Zoom{}));
}

TEST_F(ObjectList, HighlightsAreCleared)
{
    clsCollObj list;
    fill(list, {"a", "b"});
    list.getObjectItem(1)->setHightlighted(true);
    list.getObjectItem(2)->setHightlighted(true);
    // Clears the highlight flag of every envelope, not only one.
    list.unHighlightObject();
    EXPECT_FALSE(list.getObjectItem(1)->isHightlighted());
    EXPECT_FALSE(list.getObjectItem(2)->isHightlighted());
}

TEST_F(ObjectList, RemovingKeepsAnActiveObjectWhereOneIsSelected)
{
    struct Case {
        const char *name;
        std::vector<int32_t> selected;
        int32_t active, removed;
        bool ok;
        QString activeAfter;
    };
    // After removal, an active object that was removed or absent is replaced by the first selected
    // object still present, or by none; a position not present gives false and changes nothing.
    const Case cases[] = {
        {"the active one, two others selected", {2, 3, 4}, 2, 2, true, "c"},
        {"the active one, nothing else selected", {2}, 2, 2, true, "(none)"},
        {"another one", {2, 3}, 3, 1, true, "c"},
        {"none active, some selected", {4}, 0, 1, true, "d"},
        {"no such position", {2, 3}, 2, 7, false, "b"},
    };
    for (const Case &c : cases) {
        FakeSelectorHost host; // outlives the handles of the list
        clsCollObj list;
        fill(list, {"a", "b", "c", "d"});
        for (const int32_t i : c.selected)
            list.getObjectItem(i)->setSelected(true);
        list.setActiveObjectIndex(c.active);
        // Handles are loaded so the test can check that removing a selected object also destroys
        // its eight.
        list.loadSelectors(host, false);
        // Holds the envelope so its selected flag can be read after it has left the list.
        const auto removed = list.getObjectItem(c.removed);
        EXPECT_EQ(list.removeObject(c.removed), c.ok) << c.name;
        EXPECT_EQ(list.getNumberOfObjects(), c.ok ? 3 : 4) << c.name;
        EXPECT_EQ(activeName(list), c.activeAfter) << c.name;
        if (c.ok) {
            // Eight handles remain for each selected object that is still in the list.
            EXPECT_EQ(host.live(), 8 * int(c.selected.size() - (removed->isSelected() ? 1 : 0))) << c.name;
        }
    }
}

TEST_F(ObjectList, DeletingTheSelection)
{
    clsCollObj list;
    fill(list, {"a", "B", "c", "d"});
    list.getObjectItem(2)->setSelected(true);
    list.getObjectItem(4)->setSelected(true);
    list.setActiveObjectIndex(2);
    // Both selected objects go and the active object is dropped even though it was one of them.
    list.deleteSelection();
    EXPECT_EQ(names(list), QStringList({"a", "c"}));
    EXPECT_EQ(list.getActiveObject(), nullptr);

    // Names are matched without regard to case: the first of two is removed.
    clsCollObj twins;
    fill(twins, {"x", "X"});
    twins.getObjectItem(2)->setSelected(true);
    twins.deleteSelection();
    // The selected X at position 2 survives while the unselected x at position 1 is removed.
    EXPECT_EQ(names(twins), QStringList({"X"}));
}

TEST_F(ObjectList, GhostOutlinesOfADrag)
{
    clsCollObj list;
    fill(list, {"a", "b", "c"});
    list.getObjectItem(1)->setSelected(true);
    list.getObjectItem(3)->setSelected(true);
    GhostOverlay overlay;
    // Builds the expected outline of a 10 x 10 rectangle at x shifted by dx, from corner (x + dx,
    // 0) to the inclusive far corner (x + 9 + dx, 9).
    const auto at = [](int32_t x, int32_t dx) {
        return GhostOverlay::Outline{GhostOverlay::Shape::Rectangle,
                                     QPolygon({{x + dx, 0}, {x + 9 + dx, 9}})};
    };

    // The last argument is the drag phase, 0 to start, 1 to go on and 2 to end; only the selected
    // a and c get outlines.
    list.moveGhostImage(overlay, 0, 0, 0, 0, 5, 0, 5, 0, vlm::Zoom{}, 0); // start: drawn at +5
    EXPECT_EQ(overlay.outlines(), (std::vector{at(100, 5), at(300, 5)}));
    list.moveGhostImage(overlay, 5, 0, 5, 0, 8, 0, 8, 0, vlm::Zoom{}, 1); // go on: +5 removed, +8 drawn
    EXPECT_EQ(overlay.outlines(), (std::vector{at(100, 8), at(300, 8)}));
    list.moveGhostImage(overlay, 8, 0, 8, 0, 8, 0, 8, 0, vlm::Zoom{}, 1); // go on without moving: drawn twice
    EXPECT_EQ(overlay.outlines(), (std::vector{at(100, 8), at(300, 8)}));
    list.moveGhostImage(overlay, 8, 0, 8, 0, 9, 0, 9, 0, vlm::Zoom{}, 2); // end: +8 removed, nothing drawn
    EXPECT_TRUE(overlay.isEmpty());
}

TEST_F(ObjectList, AlignsTheSelectionToTheDocument)
{
    struct Case {
        int32_t horizontal, vertical;
        // Both selected objects move by the same amount, so the selection aligns as one block
        // spanning x 100..309 and y 50..79, using inclusive far edges of width minus 1.
        int32_t dx, dy; // of both objects, at x 100 and 300 (y 50 and 70, 10 x 10)
    };
    const clsBoundingBox document(0, 0, 1050, 600);
    const Case cases[] = {
        {1, 0, -100, 0},                // left edges
        {3, 0, 740, 0},                 // right edges: 1049 - 309
        {2, 0, 320, 0},                 // middles: 524.5 - 204.5
        {0, 1, 0, -50},                 // top edges
        {0, 3, 0, 520},                 // bottom edges: 599 - 79
        {0, 2, 0, 235},                 // middles: 299.5 - 64.5
        {2, 2, 320, 235}, {7, 9, 0, 0}, // unknown codes leave both axes
    };
    for (const Case &c : cases) {
        clsCollObj list;
        auto a = rectangle(100, 50, 10, 10), b = rectangle(300, 70, 10, 10),
             other = rectangle(500, 500, 10, 10);
        addAll(list, {a, b, other});
        a->setSelected(true);
        b->setSelected(true);
        // The last argument 0 aligns the selection to the document box; the unselected third
        // object never moves.
        ASSERT_TRUE(list.alignObject(document, c.horizontal, c.vertical, 0));
        EXPECT_EQ(*a->getBoundingBox(), clsBoundingBox(100 + c.dx, 50 + c.dy, 10, 10))
            << c.horizontal << c.vertical;
        EXPECT_EQ(*b->getBoundingBox(), clsBoundingBox(300 + c.dx, 70 + c.dy, 10, 10))
            << c.horizontal << c.vertical;
        EXPECT_EQ(*other->getBoundingBox(), clsBoundingBox(500, 500, 10, 10));
    }
    clsCollObj none;
    fill(none, {"a"});
    // Without any selected object, aligning reports false.
    EXPECT_FALSE(none.alignObject(document, 1, 1, 0));
}

TEST_F(ObjectList, AlignsEachObjectToTheActiveOne)
{
    const clsBoundingBox document(0, 0, 1050, 600);
    clsCollObj list;
    auto a = rectangle(100, 50, 10, 10), b = rectangle(300, 70, 20, 20), c = rectangle(900, 10, 10, 10);
    addAll(list, {a, b, c});
    for (const auto &o : {a, b, c})
        o->setSelected(true);
    list.setActiveObject(b);
    // Each selected object aligns to the active b, which stays put: left edge 300, and bottom edge
    // 70 + 20 - 1 = 89, giving y = 89 - 9 = 80 for a 10-high box.
    ASSERT_TRUE(list.alignObject(document, 1, 3, 1));
    EXPECT_EQ(*a->getBoundingBox(), clsBoundingBox(300, 80, 10, 10));
    EXPECT_EQ(*c->getBoundingBox(), clsBoundingBox(300, 80, 10, 10));
    EXPECT_EQ(*b->getBoundingBox(), clsBoundingBox(300, 70, 20, 20));

    // An object pushed off the document is pulled back onto its edge.
    auto far = rectangle(2000, 0, 100, 100), near = rectangle(10, 0, 10, 10);
    clsCollObj edge;
    addAll(edge, {far, near});
    far->setSelected(true), near->setSelected(true);
    edge.setActiveObject(far);
    // Centring near on far (middle 2049.5) would put it at x 2045, wholly off the 1050-wide page,
    // so it is pulled back to x 1049.
    ASSERT_TRUE(edge.alignObject(document, 2, 0, 1));
    EXPECT_EQ(*near->getBoundingBox(), clsBoundingBox(1049, 0, 10, 10));

    // Not without an active object, nor with fewer than two selected.
    list.setActiveObject(nullptr);
    EXPECT_FALSE(list.alignObject(document, 1, 1, 1));
    list.setActiveObject(b);
    a->setSelected(false), c->setSelected(false);
    EXPECT_FALSE(list.alignObject(document, 1, 1, 2));
}

TEST_F(ObjectList, ObjectsWhollyOutsideArePulledBackOntoTheBox)
{
    struct Case {
        clsBoundingBox object, after;
    };
    const clsBoundingBox boundary(0, 0, 1050, 600);
    // A box wholly outside is moved until its nearest edge lies on the boundary's last or first
    // row or column: right of 1049 goes to x 1049, and left of 0 goes to x = -(width - 1), so
    // (-50, 10, 20, 20) ends with its right edge on 0 at x -19; boxes partly inside or touching
    // stay.
    const Case cases[] = {
        {clsBoundingBox(1200, 0, 101, 10), clsBoundingBox(1049, 0, 101, 10)},  // spans 1200-1300: left by 151
        {clsBoundingBox(-50, 10, 20, 20), clsBoundingBox(0 - 19, 10, 20, 20)}, // its right edge onto 0
        {clsBoundingBox(10, 700, 5, 5), clsBoundingBox(10, 599, 5, 5)},
        {clsBoundingBox(10, -30, 5, 5), clsBoundingBox(10, -4, 5, 5)},
        {clsBoundingBox(2000, 2000, 5, 5), clsBoundingBox(1049, 599, 5, 5)},
        {clsBoundingBox(1040, 590, 100, 100), clsBoundingBox(1040, 590, 100, 100)}, // partly inside
        {clsBoundingBox(-9, 0, 10, 10), clsBoundingBox(-9, 0, 10, 10)},             // touches x 0
    };
    clsCollObj list;
    for (const Case &c : cases) {
        auto o = rectangle(c.object.getX(), c.object.getY(), c.object.getWidth(), c.object.getHeight());
        // The list is empty, so constraining works on the object alone and does not need it to be
        // a member.
        list.constrainObjectWithinBoundaries(*o, boundary);
        EXPECT_EQ(*o->getBoundingBox(), c.after) << c.object.getX() << "," << c.object.getY();
    }
}

TEST_F(ObjectList, EvenSpacingFollowsTheListOrder)
{
    clsCollObj list;
    // Positions 1, 2, 3 hold boxes at x 500, 100, 300.
    auto a = rectangle(500, 5, 10, 10), b = rectangle(100, 50, 20, 20), c = rectangle(300, 7, 30, 30);
    // Added back to front, so a at x 500 holds position 1, b position 2 and c position 3.
    addAll(list, {c, b, a});
    // Axis 0 is horizontal: the first object keeps its place and each next one starts at the
    // previous inclusive right edge plus the gap, 509 + 5 = 514, then 533 + 5 = 538.
    ASSERT_TRUE(list.setInterspacing(0, 5));
    EXPECT_EQ(*a->getBoundingBox(), clsBoundingBox(500, 5, 10, 10));
    EXPECT_EQ(*b->getBoundingBox(), clsBoundingBox(514, 50, 20, 20)); // after 500..509
    EXPECT_EQ(*c->getBoundingBox(), clsBoundingBox(538, 7, 30, 30));  // after 514..533

    // Axis 1 is vertical with a negative gap: b starts at 14 - 2 = 12 and c at 31 - 2 = 29, while
    // x values stay.
    ASSERT_TRUE(list.setInterspacing(1, -2));
    EXPECT_EQ(*b->getBoundingBox(), clsBoundingBox(514, 12, 20, 20));
    EXPECT_EQ(*c->getBoundingBox(), clsBoundingBox(538, 29, 30, 30));

    // Axis code 2 is refused.
    EXPECT_FALSE(list.setInterspacing(2, 5));
    clsCollObj one;
    fill(one, {"a"});
    // A single object is a success with nothing moved.
    EXPECT_TRUE(one.setHorizontalInterspacing(5));
    EXPECT_EQ(*one.getObjectItem(1)->getBoundingBox(), clsBoundingBox(100, 0, 10, 10));
}

TEST_F(ObjectList, AssigningMakesDeepCopiesInTheSameOrder)
{
    clsCollObj source;
    fill(source, {"a", "b", "c"});
    source.setActiveObjectIndex(2);
    source.getObjectItem(3)->setSelected(true);
    clsCollObj copy;
    fill(copy, {"old"});
    // Assigning replaces the old contents with deep copies, in the same order, and carries the
    // active position and the selected flags.
    copy.assignObject(source);
    EXPECT_EQ(names(copy), names(source));
    EXPECT_EQ(copy.getActiveObjectIndex(), 2);
    EXPECT_NE(copy.getActiveObject(), source.getActiveObject());
    EXPECT_TRUE(copy.getObjectItem(3)->isSelected());
    // The copy is separate: moving the source's first object leaves the copy's at (100, 0).
    source.getObjectItem(1)->moveObject(1, 1);
    EXPECT_EQ(*copy.getObjectItem(1)->getBoundingBox(), clsBoundingBox(100, 0, 10, 10));

    // Clearing empties only this list and drops its active object.
    copy.clearAllObjects();
    EXPECT_EQ(copy.getNumberOfObjects(), 0);
    EXPECT_EQ(copy.getActiveObject(), nullptr);
    EXPECT_EQ(source.getNumberOfObjects(), 3);
}

TEST_F(ObjectList, PastedCopiesGoInFrontInTheirOwnOrder)
{
    clsCollObj clipboard;
    fill(clipboard, {"rectangle 1", "Logo", "ellipse 3"});
    clsCollObj layer;
    fill(layer, {"RECTANGLE 1", "ellipse 3x"});
    const clsBoundingBox document(0, 0, 1050, 600);
    // The clipboard's back object lies off the page.
    clipboard.getObjectItem(3)->moveObject(2000, 0);

    // Pasted copies keep their clipboard order in front; a copy whose name exists in the layer in
    // any case is renamed, so "rectangle 1" becomes "rectangle 2", while "ellipse 3" does not
    // clash with "ellipse 3x".
    ASSERT_TRUE(layer.pasteObjects(clipboard, nullptr, document));
    EXPECT_EQ(names(layer), QStringList({"rectangle 2", "Logo", "ellipse 3", "RECTANGLE 1", "ellipse 3x"}));
    // The front pasted copy becomes the active object.
    EXPECT_EQ(activeName(layer), QStringLiteral("rectangle 2"));
    EXPECT_NE(layer.getObjectItem(2), clipboard.getObjectItem(2)); // copies
    // The pasted copy of the off-page object is pulled back to x 1049 while the clipboard's own
    // envelope keeps x 2300.
    EXPECT_EQ(*layer.getObjectItem(3)->getBoundingBox(), clsBoundingBox(1049, 0, 10, 10));
    EXPECT_EQ(*clipboard.getObjectItem(3)->getBoundingBox(), clsBoundingBox(2300, 0, 10, 10));

    // Pasting the same again renames every copy (all rectangles here), the
    // back one first.
    ASSERT_TRUE(layer.pasteObjects(clipboard, nullptr, document));
    // The back copy is renamed first, from the highest "rectangle 2" to 3, then 4, then 5 at the
    // front.
    EXPECT_EQ(names(layer).mid(0, 3), QStringList({"rectangle 5", "rectangle 4", "rectangle 3"}));
}

TEST_F(ObjectList, PastingBreaksLinksToMissingColumns)
{
    struct Case {
        const char *name;
        std::unique_ptr<FakeFields> fields; // nullptr: no database open
        int32_t fieldType, barcodeType;
        QString fieldName;
        bool barcodeLinked;
    };
    // Without a database, or without the field's column, the pasted database field becomes a text
    // named after "Text 7"; column names match without regard to case, and the barcode keeps its
    // link only when its column "Code" is there too.
    Case cases[4] = {
        {"no database", nullptr, ObjectType::Text, ObjectType::Barcode, "text 8", false},
        {"columns missing", std::make_unique<FakeFields>(QStringList{"Other"}), ObjectType::Text,
         ObjectType::Barcode, "text 8", false},
        {"columns present in another case", std::make_unique<FakeFields>(QStringList{"name", "CODE"}),
         ObjectType::DatabaseField, ObjectType::Barcode, "database field 1", true},
        {"only the field's column", std::make_unique<FakeFields>(QStringList{"Name"}),
         ObjectType::DatabaseField, ObjectType::Barcode, "database field 1", false},
    };
    for (const Case &c : cases) {
        clsCollObj clipboard;
        auto field = named(ObjectType::DatabaseField, "database field 1");
        field->moveObject(40, 50);
        auto barcode = named(ObjectType::Barcode, "barcode 1");
        auto unlinked = named(ObjectType::Barcode, "barcode 2");
        dynamic_cast<FakeBarcode &>(*unlinked->getObjectData()).linked = false;
        // Added so the field ends at position 1, the linked barcode at 2 and the unlinked one at
        // 3.
        addAll(clipboard, {unlinked, barcode, field});
        clsCollObj layer;
        layer.getObjects().add(named(ObjectType::Text, "Text 7"));

        // A null field list means no database is open.
        ASSERT_TRUE(layer.pasteObjects(clipboard, c.fields.get(), clsBoundingBox(0, 0, 1050, 600))) << c.name;
        ASSERT_EQ(layer.getNumberOfObjects(), 4);
        const auto pastedField = layer.getObjectItem(1);
        EXPECT_EQ(pastedField->getObjectType(), c.fieldType) << c.name;
        EXPECT_EQ(pastedField->getObjectName(), c.fieldName) << c.name;
        // The pasted field keeps its position (40, 50) and its 1 x 1 size whether or not it became
        // a text.
        EXPECT_EQ(*pastedField->getBoundingBox(), clsBoundingBox(40, 50, 1, 1)) << c.name;

        const auto &pastedBarcode = dynamic_cast<FakeBarcode &>(*layer.getObjectItem(2)->getObjectData());
        EXPECT_EQ(pastedBarcode.linked, c.barcodeLinked) << c.name;
        // Breaking a link also empties the barcode's field name.
        EXPECT_EQ(pastedBarcode.field.isEmpty(), !c.barcodeLinked) << c.name;
        EXPECT_EQ(layer.getObjectItem(2)->getObjectName(), QStringLiteral("barcode 1")) << c.name;
        // A barcode without a link keeps its field name and is not asked.
        EXPECT_EQ(dynamic_cast<FakeBarcode &>(*layer.getObjectItem(3)->getObjectData()).field,
                  QStringLiteral("Code"));
        // The clipboard keeps its merge objects.
        EXPECT_EQ(field->getObjectType(), ObjectType::DatabaseField);
        EXPECT_TRUE(dynamic_cast<FakeBarcode &>(*barcode->getObjectData()).linked);
    }
}

TEST_F(ObjectList, AnEmptyListWritesOneLineBreak)
{
    // An empty list writes only a line break, and reading that back yields no objects.
    EXPECT_EQ(clsCollObj().writeObject(), QByteArray("\r\n"));
    clsCollObj list;
    list.readObject("\r\n");
    EXPECT_EQ(list.getNumberOfObjects(), 0);
}

TEST_F(ObjectList, TheObjectsTextHoldsEachEnvelopeRecord)
{
    clsCollObj list;
    auto r = rectangle(5, 6, 30, 40);
    addAll(list, {r});
    // Each envelope's own text is wrapped in OBJ begin and end tags, each followed by a line
    // break.
    const QByteArray object = "<#OBJ#>\r\n" + r->writeObject() + "<##OBJ##>\r\n";
    // The begin tag carries the byte size of all object records together.
    EXPECT_EQ(list.writeObject(),
              "<#OBJECTS:" + QByteArray::number(object.size()) + "#>\r\n" + object + "<##OBJECTS##>");
}

TEST_F(ObjectList, TheObjectsTextReadsBackUnchanged)
{
    clsCollObj list;
    auto l = line(10, 20, -5, 7), r = rectangle(5, 6, 30, 40), e = ellipse(1, 2, 3, 4),
         r2 = rectangle(0, 0, 9, 9);
    lineOf(*l).getLineProperties().setLineWidth(3);
    shapeOf(*e).getShapeProperties().setFillStyle(6);
    addAll(list, {r2, e, r, l});
    const QByteArray text = list.writeObject();

    clsCollObj back;
    // The OBJECTS block is found inside surrounding text, and writing what was read gives the same
    // bytes.
    back.readObject("<#LAYER#>\r\n" + text + "\r\n<#NEXT#>");
    ASSERT_EQ(back.getNumberOfObjects(), 4);
    EXPECT_EQ(back.writeObject(), text);
    // Names are not stored: reading names them again from the back.
    EXPECT_EQ(names(back), QStringList({"line 1", "rectangle 2", "ellipse 1", "rectangle 1"}));
    // Reading this text shows no message to the user.
    EXPECT_TRUE(messages().shown().empty());
}

TEST_F(ObjectList, ReadObjectsAreNamedOnFromTheNamesTheListHolds)
{
    clsCollObj source;
    addAll(source, {rectangle(0, 0, 1, 1), ellipse(0, 0, 2, 2), rectangle(0, 0, 3, 3)});
    const QByteArray text = source.writeObject();

    clsCollObj list;
    // "ellipse 1.5" sits on a line envelope, yet it counts for ellipses, since only names are
    // compared.
    for (const auto &[type, name] :
         {std::pair{ObjectType::Rectangle, "Rectangle 5"}, {ObjectType::Line, "ellipse 1.5"}})
        ASSERT_TRUE(list.getObjects().add(named(type, name)));
    list.readObject(text);
    // From the last object read: "rectangle 6", "ellipse 3" (1.5 rounds to
    // 2), "rectangle 7"; the objects read go in front in their order.
    EXPECT_EQ(names(list),
              QStringList({"rectangle 7", "ellipse 3", "rectangle 6", "Rectangle 5", "ellipse 1.5"}));
}

TEST_F(ObjectList, ReadingIgnoresTheStoredCountAndSkipsWhatIsDamaged)
{
    const QByteArray one = "<#OBJ#>\r\n" + rectangle(5, 6, 30, 40)->writeObject() + "<##OBJ##>\r\n";
    const QByteArray two = "<#OBJ#>\r\n" + ellipse(1, 2, 3, 4)->writeObject() + "<##OBJ##>\r\n";
    struct Case {
        const char *name;
        QByteArray text;
        QStringList identifiers;
    };
    // The stored count is not checked; text after the last object is skipped; without both tags,
    // or with a lowercase begin tag, nothing is read; an object record without a type is read as a
    // line.
    const Case cases[] = {
        {"wrong count", "<#OBJECTS:3#>\r\n" + one + two + "<##OBJECTS##>", {"rectangle", "ellipse"}},
        {"no count", "<#OBJECTS:#>\r\n" + one + two + "<##OBJECTS##>", {"rectangle", "ellipse"}},
        {"text after the last object", "<#OBJECTS:1#>\r\n" + one + "junk<##OBJECTS##>", {"rectangle"}},
        {"no end tag", "<#OBJECTS:1#>\r\n" + one, {}},
        {"no begin tag", one + "<##OBJECTS##>", {}},
        {"begin tag in another case", "<#objects:1#>\r\n" + one + "<##OBJECTS##>", {}},
        {"an object without type",
         "<#OBJECTS:1#>\r\n" + one + "<#OBJ#>\r\n<#COORDI#>1|2|3|4<##COORDI##>\r\n<##OBJ##>\r\n" + two
             + "<##OBJECTS##>",
         {"rectangle", "line", "ellipse"}},
    };
    for (const Case &c : cases) {
        clsCollObj list;
        list.readObject(c.text);
        QStringList identifiers;
        for (int32_t i = 1; i <= list.getNumberOfObjects(); ++i)
            identifiers << list.getObjectItem(i)->getObjectIdentifier();
        EXPECT_EQ(identifiers, c.identifiers) << c.name;
    }
}

TEST_F(ObjectList, AnObjectThatCannotBeWrittenIsLeftOut)
{
    clsCollObj list;
    auto gradient = named(ObjectType::Gradient, "gradient 1");
    // Makes writing this gradient's data fail.
    dynamic_cast<TestBox &>(*gradient->getObjectData()).failWriting = true;
    auto r = rectangle(5, 6, 30, 40);
    addAll(list, {r, gradient});
    const QByteArray text = list.writeObject();
    const QByteArray object = "<#OBJ#>\r\n" + r->writeObject() + "<##OBJ##>\r\n";
    // The failed object is left out, and the count covers only the rectangle's record.
    EXPECT_EQ(text, "<#OBJECTS:" + QByteArray::number(object.size()) + "#>\r\n" + object + "<##OBJECTS##>");

    // Removes the rectangle at position 2, leaving only the gradient, whose failed write gives the
    // same text as an empty list.
    list.getObjects().remove(2);
    EXPECT_EQ(list.writeObject(), QByteArray("\r\n"));
}
