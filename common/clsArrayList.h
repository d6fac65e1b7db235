#pragma once
// The general ordered list of shared object references, numbered from 1,
// that also serves as a stack whose top is position 1. Items are not copied:
// an item put in two lists is the same object in both. Every operation is
// total: a bad position or a failure answers false, nullptr or 0. For all
// its cls prefix it is no model class but a container template.
//
// The sequence itself is shared: after b.assignObject(a) both lists use one
// sequence, so a change through either shows in both; clear() and
// initializeObject() give a list a new sequence of its own.

#include <cstdint>
#include <memory>
#include <new>
#include <stdexcept>
#include <vector>

template <class T> class clsArrayList {
public:
    using Item = std::shared_ptr<T>;
    using Sequence = std::vector<Item>;

    clsArrayList() { initializeObject(); }

    // Appends at the end.
    bool add(Item item) { return insertAt(count(), std::move(item)); }

    // Removes the item at a valid position.
    bool remove(int32_t index)
    {
        if (!isValid(index))
            return false;
        items_->erase(items_->begin() + (index - 1));
        return true;
    }

    // Inserts at position 1.
    bool addToTop(Item item) { return insertAt(0, std::move(item)); }

    // Inserts the items from position 1 on, in their order.
    bool addAllToTop(const Sequence &items)
    {
        return guarded([&] { items_->insert(items_->begin(), items.begin(), items.end()); });
    }

    // On an empty list appends whatever the position; else inserts right
    // after a valid position.
    bool addAfter(int32_t index, Item item)
    {
        if (count() == 0)
            return add(std::move(item));
        if (!isValid(index))
            return false;
        return insertAt(index, std::move(item));
    }

    // On an empty list, or for a position past the end, appends; else
    // inserts right before a valid position. False below 1.
    bool addBefore(int32_t index, Item item)
    {
        if (count() == 0 || index > count())
            return add(std::move(item));
        if (index < 1)
            return false;
        return insertAt(index - 1, std::move(item));
    }

    // Moves the item to position 1.
    bool bringToTop(int32_t index)
    {
        if (!isMovable(index) || index == 1)
            return false;
        return move(index, 1);
    }

    // Moves the item to the end.
    bool sendToBottom(int32_t index)
    {
        if (!isMovable(index) || index == count())
            return false;
        return move(index, count());
    }

    // Swaps the item with its successor.
    bool lowerPosition(int32_t index)
    {
        if (!isMovable(index) || index == count())
            return false;
        return move(index, index + 1);
    }

    // Swaps the item with its predecessor.
    bool raisePosition(int32_t index)
    {
        if (!isMovable(index) || index == 1)
            return false;
        return move(index, index - 1);
    }

    Item getItem(int32_t index) const { return isValid(index) ? (*items_)[index - 1] : Item(); }
    int32_t getNumberOfItems() const { return count(); }
    Item getLastItem() const { return getItem(count()); }
    Item getFirstItem() const { return getItem(1); }

    void push(Item item) { addToTop(std::move(item)); }

    // Takes the item at position 1 off the list; nullptr and no change when
    // the list is empty.
    Item pop()
    {
        Item top = getItem(1);
        if (count() > 0)
            remove(1);
        return top;
    }

    void clear() { initializeObject(); }
    void initializeObject() { items_ = std::make_shared<Sequence>(); }

    // Uses the other list's sequence itself.
    void assignObject(const clsArrayList &other) { items_ = other.items_; }

    // The underlying sequence, shared, not copied.
    std::shared_ptr<Sequence> getList() const { return items_; }

private:
    int32_t count() const { return static_cast<int32_t>(items_->size()); }
    bool isValid(int32_t index) const { return index >= 1 && index <= count(); }
    bool isMovable(int32_t index) const { return isValid(index) && count() > 1; }

    bool insertAt(int32_t zeroBased, Item item)
    {
        return guarded([&] { items_->insert(items_->begin() + zeroBased, std::move(item)); });
    }

    // Runs a change of the sequence; false when memory runs out.
    template <class Change> static bool guarded(Change change)
    {
        try {
            change();
            return true;
        } catch (const std::bad_alloc &) {
            return false;
        } catch (const std::length_error &) {
            return false;
        }
    }

    // Moves the item at one valid position to another; the others keep
    // their order.
    bool move(int32_t from, int32_t to)
    {
        Item item = (*items_)[from - 1];
        items_->erase(items_->begin() + (from - 1));
        items_->insert(items_->begin() + (to - 1), std::move(item));
        return true;
    }

    std::shared_ptr<Sequence> items_;
};
