/*
 * Tests clsArrayList<std::string>, a list of shared pointers addressed by positions from 1 to
 * getNumberOfItems. The helpers build a list from texts and read it back as one string, so each
 * case states the list before and after an insertion, removal or move, and whether the call
 * reported success. The last tests cover its use as a stack and two lists sharing one sequence.
 */
#include "common/clsArrayList.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using List = clsArrayList<std::string>;

std::shared_ptr<std::string> item(const char *text)
{
    return std::make_shared<std::string>(text);
}

List listOf(std::initializer_list<const char *> texts)
{
    List list;
    for (const char *t : texts)
        list.add(item(t));
    return list;
}

// Reads positions 1 to getNumberOfItems in turn; a stored null shows as '-', so a list holding one
// differs from a shorter list.
std::string contents(const List &list)
{
    std::string out;
    for (int32_t i = 1; i <= list.getNumberOfItems(); ++i)
        out += list.getItem(i) ? *list.getItem(i) : std::string("-");
    return out;
}

} // namespace

TEST(ArrayList, GetItemOutsideThePositionsIsEmpty)
{
    const List empty;
    EXPECT_EQ(empty.getItem(1), nullptr);
    EXPECT_EQ(empty.getFirstItem(), nullptr);
    EXPECT_EQ(empty.getLastItem(), nullptr);
    EXPECT_EQ(empty.getNumberOfItems(), 0);

    const List abc = listOf({"a", "b", "c"});
    // Position 0 and negative positions are outside the list just as past-the-end is: each gives
    // null.
    EXPECT_EQ(abc.getItem(0), nullptr);
    EXPECT_EQ(abc.getItem(4), nullptr);
    EXPECT_EQ(abc.getItem(-1), nullptr);
    EXPECT_EQ(*abc.getItem(2), "b");
    EXPECT_EQ(*abc.getFirstItem(), "a");
    EXPECT_EQ(*abc.getLastItem(), "c");
}

TEST(ArrayList, KeepsTheCallersObjects)
{
    // The list holds the caller's shared pointer, not a copy of the string, so both lists point to
    // one object and see the change.
    auto shared = item("x");
    List first, second;
    first.add(shared);
    second.add(shared);
    *shared = "changed";
    EXPECT_EQ(first.getItem(1).get(), second.getItem(1).get());
    EXPECT_EQ(*second.getItem(1), "changed");
}

TEST(ArrayList, Insertions)
{
    struct Case {
        const char *name;
        std::initializer_list<const char *> start;
        int op; // 0 addBefore, 1 addAfter, 2 addToTop, 3 remove
        int32_t index;
        bool result;
        const char *after;
    };
    // The table pins down these rules: addBefore accepts 1 and beyond, appending past the end, and
    // any position on an empty list; addAfter accepts 1 to the count, or anything on an empty
    // list; remove accepts only 1 to the count; a refused call returns false and leaves the list
    // as it was.
    const Case cases[] = {
        {"before past the end appends", {"a", "b", "c"}, 0, 5, true, "abcx"},
        {"before the last", {"a", "b", "c"}, 0, 3, true, "abxc"},
        {"before the first", {"a", "b", "c"}, 0, 1, true, "xabc"},
        {"before position 0 refused", {"a", "b", "c"}, 0, 0, false, "abc"},
        {"before a negative position refused", {"a", "b", "c"}, 0, -2, false, "abc"},
        {"before any position on an empty list", {}, 0, -7, true, "x"},
        {"after on an empty list appends", {}, 1, 9, true, "x"},
        {"after the first", {"a", "b", "c"}, 1, 1, true, "axbc"},
        {"after the last", {"a", "b", "c"}, 1, 3, true, "abcx"},
        {"after past the end refused", {"a", "b", "c"}, 1, 4, false, "abc"},
        {"after position 0 refused", {"a", "b", "c"}, 1, 0, false, "abc"},
        {"to the top", {"a", "b"}, 2, 0, true, "xab"},
        {"to the top of an empty list", {}, 2, 0, true, "x"},
        {"remove the middle", {"a", "b", "c"}, 3, 2, true, "ac"},
        {"remove past the end refused", {"a", "b", "c"}, 3, 4, false, "abc"},
        {"remove position 0 refused", {"a", "b", "c"}, 3, 0, false, "abc"},
        {"remove from an empty list refused", {}, 3, 1, false, ""},
    };
    for (const Case &c : cases) {
        List list = listOf(c.start);
        bool result = false;
        switch (c.op) {
        case 0: result = list.addBefore(c.index, item("x")); break;
        case 1: result = list.addAfter(c.index, item("x")); break;
        case 2: result = list.addToTop(item("x")); break;
        case 3: result = list.remove(c.index); break;
        }
        EXPECT_EQ(result, c.result) << c.name;
        EXPECT_EQ(contents(list), c.after) << c.name;
    }
}

TEST(ArrayList, Moves)
{
    enum Op { Top, Bottom, Lower, Raise };
    struct Case {
        const char *name;
        std::initializer_list<const char *> start;
        Op op;
        int32_t index;
        bool result;
        const char *after;
    };
    // Position 1 is the top: bringToTop and raisePosition move an item towards it, sendToBottom
    // and lowerPosition away, and a move that would leave the item where it is (the first raised
    // or topped, the last lowered or bottomed, a single item) returns false.
    const Case cases[] = {
        {"third to the top", {"a", "b", "c"}, Top, 3, true, "cab"},
        {"first to the bottom", {"a", "b", "c"}, Bottom, 1, true, "bca"},
        {"first one lower", {"a", "b", "c"}, Lower, 1, true, "bac"},
        {"second one higher", {"a", "b", "c"}, Raise, 2, true, "bac"},
        {"middle to the top", {"a", "b", "c", "d"}, Top, 3, true, "cabd"},
        {"middle to the bottom", {"a", "b", "c", "d"}, Bottom, 2, true, "acdb"},
        {"first is already on top", {"a", "b", "c"}, Top, 1, false, "abc"},
        {"last is already at the bottom", {"a", "b", "c"}, Bottom, 3, false, "abc"},
        {"first cannot rise", {"a", "b", "c"}, Raise, 1, false, "abc"},
        {"last cannot sink", {"a", "b", "c"}, Lower, 3, false, "abc"},
        {"invalid position", {"a", "b", "c"}, Lower, 0, false, "abc"},
        {"past the end", {"a", "b", "c"}, Raise, 4, false, "abc"},
        {"one item: top", {"a"}, Top, 1, false, "a"},
        {"one item: bottom", {"a"}, Bottom, 1, false, "a"},
        {"one item: lower", {"a"}, Lower, 1, false, "a"},
        {"one item: raise", {"a"}, Raise, 1, false, "a"},
        {"empty list", {}, Top, 1, false, ""},
    };
    for (const Case &c : cases) {
        List list = listOf(c.start);
        bool result = false;
        switch (c.op) {
        case Top: result = list.bringToTop(c.index); break;
        case Bottom: result = list.sendToBottom(c.index); break;
        case Lower: result = list.lowerPosition(c.index); break;
        case Raise: result = list.raisePosition(c.index); break;
        }
        EXPECT_EQ(result, c.result) << c.name;
        EXPECT_EQ(contents(list), c.after) << c.name;
    }
}

TEST(ArrayList, StackPushAndPop)
{
    List stack;
    auto a = item("a"), b = item("b");
    stack.push(a);
    stack.push(b);
    // Last in, first out; popping an empty list gives null and leaves the count at 0.
    EXPECT_EQ(stack.pop(), b);
    EXPECT_EQ(stack.pop(), a);
    EXPECT_EQ(stack.pop(), nullptr);
    EXPECT_EQ(stack.getNumberOfItems(), 0);

    // Popping an empty reference stored on top still removes it.
    stack.push(a);
    stack.push(nullptr);
    EXPECT_EQ(stack.pop(), nullptr);
    EXPECT_EQ(stack.getNumberOfItems(), 1);
}

TEST(ArrayList, AssignSharesTheSequenceAndClearUnshares)
{
    List a = listOf({"a", "b"});
    List b;
    b.add(item("old"));
    // assignObject drops b's own item and makes b use a's sequence: getList is the same, a's later
    // add is seen through b, and b's move reorders a.
    b.assignObject(a);
    EXPECT_EQ(b.getList(), a.getList());
    a.add(item("c"));
    EXPECT_EQ(b.getNumberOfItems(), 3);
    b.bringToTop(3);
    EXPECT_EQ(contents(a), "cab");

    // clear gives b a fresh empty sequence instead of emptying the shared one, so a keeps its
    // three items and b's later add stays in b.
    b.clear();
    EXPECT_EQ(b.getNumberOfItems(), 0);
    EXPECT_EQ(contents(a), "cab");
    b.add(item("z"));
    EXPECT_EQ(a.getNumberOfItems(), 3);
    EXPECT_NE(b.getList(), a.getList());
}
