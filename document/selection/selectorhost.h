#pragma once
// Selection handles as the model sees them. The document window implements
// the host: it makes small handle controls on its canvas, of the size of its
// handle template; the model only places, pictures and shows them.

#include "platform/color.h"

#include <QImage>

#include <cstdint>

#include <memory>

namespace vlm {

class SelectionHandle {
public:
    virtual ~SelectionHandle() = default;

    // The size of the window's handle template, in canvas pixels.
    virtual int width() const = 0;
    virtual int height() const = 0;

    virtual void setPicture(const QImage &picture) = 0;
    virtual void setCursorShape(Qt::CursorShape shape) = 0;
    // Top-left corner in canvas pixels.
    virtual void move(int left, int top) = 0;
    virtual void setVisible(bool visible) = 0;
    // Its number in its object's set: 1 to 8 clockwise from the top-left
    // corner of a box, 1 and 2 the ends of a line.
    virtual void setNumber(int32_t number) = 0;

    // Hides the handle and removes it from the window; harmless when the
    // window has removed it already.
    virtual void unload() = 0;
};

class SelectorHost {
public:
    virtual ~SelectorHost() = default;

    // A new hidden handle, one above the window's current upper bound.
    // Throws vlm::Error when none can be made.
    virtual std::shared_ptr<SelectionHandle> loadHandle() = 0;

    // The system's selection colours.
    virtual Color highlightColor() const = 0;
    virtual Color highlightTextColor() const = 0;
};

} // namespace vlm
