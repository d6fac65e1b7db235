#pragma once
// A pen: line width (at least 1), line style and line colour.
//
// Line style codes: 0 solid, 1 dash, 2 dot, 3 dash-dot, 4 dash-dot-dot,
// 5 transparent (no outline). A new pen takes the width and style of the
// preferences and black made safe from the transparent key colour.

#include "platform/color.h"

#include <QByteArray>

#include <cstdint>

// The most by which a pen pushes a shape's update area out: more than any
// page at any resolution, so that a width read from a file, however large,
// keeps the area's arithmetic inside 32 bits.
constexpr int32_t LargestPenReach = 1 << 24;

class clsLineProperties {
public:
    clsLineProperties();

    // Width, style and colour of the other.
    void assignObject(const clsLineProperties &lineProperties) { *this = lineProperties; }

    // LStyle, then LColor, then LWidth, each by its leading number rounded
    // half to even; a missing field reads 0 (a width of 1). A number beyond
    // 32 bits stops the reading, reported as "readObject", and the fields
    // read before it stay.
    void readObject(QByteArrayView buffer);
    // "<#LStyle#>" style, "<#LColor#>" colour, "<#LWidth#>" width.
    QByteArray writeObject() const;

    // Stores the larger of 1 and the width.
    void setLineWidth(int32_t width);
    int32_t getLineWidth() const;
    void setLineStyle(int32_t style) { style_ = style; }
    int32_t getLineStyle() const { return style_; }
    void setLineColor(vlm::Color color) { color_ = color; }
    vlm::Color getLineColor() const { return color_; }

private:
    int32_t width_ = 1;
    int32_t style_ = 0;
    vlm::Color color_ = vlm::Black;
};
