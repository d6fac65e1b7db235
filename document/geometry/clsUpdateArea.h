#pragma once
// The dirty tiles that a redraw must recompose, each a box in document dots,
// numbered from 1. Adding stores the given box itself; assignObject copies.

#include "common/clsArrayList.h"
#include "document/geometry/clsBoundingBox.h"

#include <memory>

class clsUpdateArea {
public:
    using Tile = std::shared_ptr<clsBoundingBox>;

    clsUpdateArea() { initializeObject(); }

    bool addTile(Tile tile) { return tiles_.add(std::move(tile)); }
    int32_t getNumberOfTiles() const { return tiles_.getNumberOfItems(); }
    // nullptr out of range.
    Tile getTile(int32_t index) const { return tiles_.getItem(index); }
    bool removeTile(int32_t index) { return tiles_.remove(index); }

    // A new list of copies of the source's tiles; nullptr gives an empty list.
    void assignObject(const clsUpdateArea *area);

    // Grows every tile and clips it to the clip box (which is not changed).
    // At one to one and when enlarging a tile grows by 5 dots on every side;
    // when reducing by r, the clip box and every tile are first aligned to
    // whole blocks of r x r dots (the near edges after lowering by 5, the far
    // edges after raising by 4). A tile wholly outside ends with a zero or
    // negative size. Reducing by a ratio of 0 throws vlm::Error 11.
    void clipArea(const clsBoundingBox &clipBox, vlm::Zoom zoom);

    void initializeObject() { tiles_.initializeObject(); }

private:
    clsArrayList<clsBoundingBox> tiles_;
};
