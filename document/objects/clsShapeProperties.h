#pragma once
// The outline and fill of a box shape: a pen, a fill style and a fill colour.
//
// Fill style codes: 0 solid, 1 transparent (no fill), 2 horizontal lines,
// 3 vertical lines, 4 upward diagonal, 5 downward diagonal, 6 cross,
// 7 diagonal cross. A new instance takes a new pen, the fill style of the
// preferences and black made safe from the transparent key colour.

#include "document/objects/clsLineProperties.h"

#include <QByteArray>

#include <cstdint>

class clsShapeProperties {
public:
    clsShapeProperties() { initializeObject(); }

    // The pen, the fill colour and the fill style of the other.
    void assignObject(const clsShapeProperties &shapeProperties) { *this = shapeProperties; }

    // The pen from the same buffer, then FillColor, then FillStyle, each by
    // its leading number rounded half to even (missing: 0); a damaged fill
    // field is skipped.
    void readObject(QByteArrayView buffer);
    // The pen's record, then "<#FillColor#>" and "<#FillStyle#>".
    QByteArray writeObject() const;

    // Copies the pen into the owned one.
    void setLineProperties(const clsLineProperties &lineProperties) { pen_.assignObject(lineProperties); }
    // The owned pen itself: changing it changes the shape.
    clsLineProperties &getLineProperties() { return pen_; }
    const clsLineProperties &getLineProperties() const { return pen_; }

    void setFillStyle(int32_t style) { fillStyle_ = style; }
    int32_t getFillStyle() const { return fillStyle_; }
    void setFillColor(vlm::Color color) { fillColor_ = color; }
    vlm::Color getFillColor() const { return fillColor_; }

    void initializeObject();

private:
    clsLineProperties pen_;
    int32_t fillStyle_ = 0;
    vlm::Color fillColor_ = vlm::Black;
};
