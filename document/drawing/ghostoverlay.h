#pragma once
// The outlines that a drag shows over the canvas, in canvas pixels. They
// behave as an inverting pen did: adding an outline that is already there
// removes it, so drawing the same ghost twice restores the canvas. The
// canvas paints the outlines that remain with a 2-pixel inverting pen and no
// fill.

#include "common/zoom.h"

#include <QPolygon>

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

class clsBoundingBox;

namespace vlm {

class GhostOverlay {
public:
    enum class Shape { Rectangle, Ellipse, Line, Polygon };

    // Rectangle and ellipse: the corners (left, top) and (right, bottom) of
    // the bounds as passed; line: its two ends; polygon: its vertices.
    struct Outline {
        Shape shape = Shape::Line;
        QPolygon points;
        bool operator==(const Outline &other) const = default;
    };

    static constexpr int PenWidth = 2;

    void drawRectangle(int left, int top, int right, int bottom);
    void drawEllipse(int left, int top, int right, int bottom);
    void drawLine(int x1, int y1, int x2, int y2);
    void drawPolygon(const QPolygon &vertices);
    // Adds the outline, or removes it when an identical one is there, in
    // constant time whatever the number of outlines.
    void toggle(const Outline &outline);

    // In the order they were added.
    const std::vector<Outline> &outlines() const;
    bool isEmpty() const { return where_.empty(); }
    void clear();

private:
    struct Hash {
        std::size_t operator()(const Outline &outline) const;
    };
    // Closes the holes that removals left in outlines_.
    void pack() const;

    // The outlines added, with a hole where one was removed since the last
    // pack; where_ holds the place of each outline that is there.
    mutable std::vector<Outline> outlines_;
    mutable std::vector<bool> removed_;
    mutable std::size_t holes_ = 0;
    mutable std::unordered_map<Outline, std::size_t, Hash> where_;
};

// The ghost of a box-shaped object (rectangle or ellipse outline): the box
// with its edges moved by the offsets (no flipping), zoomed.
void drawBoxGhost(GhostOverlay &overlay, GhostOverlay::Shape shape, const clsBoundingBox &box,
                  int32_t xminOffset, int32_t yminOffset, int32_t xmaxOffset, int32_t ymaxOffset, Zoom zoom);

// The ghost of a line: the ends moved by their offsets, each coordinate
// zoomed.
void drawLineGhost(GhostOverlay &overlay, int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t x1Offset,
                   int32_t y1Offset, int32_t x2Offset, int32_t y2Offset, Zoom zoom);

} // namespace vlm
