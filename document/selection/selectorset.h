#pragma once
// The selection handles of one drawing object, as every concrete class keeps
// them: eight around a box, numbered clockwise from the top-left corner, or
// two at the ends of a line. A copy of a set starts without handles, and a
// set unloads its handles when it is destroyed.

#include "common/clsArrayList.h"
#include "common/zoom.h"
#include "document/geometry/clsPoint.h"
#include "document/selection/selectorhost.h"

#include <memory>
#include <vector>

class clsBoundingBox;

namespace vlm {

class SelectorSet {
public:
    enum class Shape { Box, Line };

    explicit SelectorSet(Shape shape)
        : shape_(shape)
    {
    }
    SelectorSet(const SelectorSet &other)
        : shape_(other.shape_)
    {
    }
    SelectorSet &operator=(const SelectorSet &) { return *this; }
    ~SelectorSet();

    // Unloads any handles, then loads 8 (2 for a line) from the host, each
    // pictured as a square filled in the inner colour and outlined in the
    // outer colour, with the resize cursor of its direction (the
    // all-directions cursor on a line) or, without resizing cursors, the
    // default one. Stops at the first handle that fails and answers false
    // (reported as "loadSelectors" or "addSelector").
    bool load(SelectorHost &host, Color outerColor, Color innerColor, bool showResizingCursors);

    // When visible, puts each handle's centre on its anchor zoomed with
    // clsPoint::scalePoint (top-left = anchor - half the first handle's
    // size, halves by integer division); then sets every handle's
    // visibility. False when no handles are loaded, or on a failure
    // (reported as "showSelectors").
    bool show(bool isVisible, const std::vector<clsPoint> &anchors, Zoom zoom);

    // Hides and unloads the handles, last first, and drops the list; true
    // also when none are loaded.
    bool unload();

    bool isLoaded() const { return handles_ != nullptr; }
    int32_t getNumberOfHandles() const { return handles_ ? handles_->getNumberOfItems() : 0; }
    // 1-based; nullptr out of range.
    std::shared_ptr<SelectionHandle> getHandle(int32_t number) const;

    // The anchors of the eight box handles: the corners and the middles of
    // the edges, clockwise from (xmin, ymin); middles by integer division.
    static std::vector<clsPoint> boxAnchors(const clsBoundingBox &box);
    // The resize cursor of box handle 1 to 8.
    static Qt::CursorShape boxCursor(int32_t handle);
    // A handle's picture: filled in the inner colour, outlined in the outer.
    static QImage handlePicture(int width, int height, Color outerColor, Color innerColor);

private:
    Shape shape_;
    std::unique_ptr<clsArrayList<SelectionHandle>> handles_;
};

} // namespace vlm
