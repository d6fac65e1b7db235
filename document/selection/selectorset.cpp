/*
 * Manages one object's selection handles. load asks the host for a fresh set, then numbers each
 * handle, gives it a picture and sets its cursor. show places the handles on zoomed anchors and
 * sets their visibility. unload hides and removes them, and the destructor calls unload. handles_
 * is null while no set is loaded. Each step runs under reportingFailures with its own name, and a
 * handle that fails ends load with false.
 */
#include "document/selection/selectorset.h"

#include "common/failures.h"
#include "platform/error.h"
#include "document/geometry/clsBoundingBox.h"

#include <algorithm>

namespace vlm {

SelectorSet::~SelectorSet()
{
    // The handles are hidden and unloaded before the set goes away.
    unload();
}

bool SelectorSet::load(SelectorHost &host, Color outerColor, Color innerColor, bool showResizingCursors)
{
    // If the old handles cannot be unloaded, no new ones are loaded.
    if (!unload())
        return false;
    // A fresh list for each load. When a later handle fails, the handles loaded so far stay in it
    // until the next unload or load.
    handles_ = std::make_unique<clsArrayList<SelectionHandle>>();
    const int32_t count = shape_ == Shape::Line ? 2 : 8;
    for (int32_t number = 1; number <= count; ++number) {
        const std::shared_ptr<SelectionHandle> handle =
            // load stands for the protocol's "loadSelectors" in failure reports.
            reportingFailures(QStringLiteral("loadSelectors"), ErrorsOnly, [&] {
                std::shared_ptr<SelectionHandle> loaded = host.loadHandle();
                // A null handle from the host becomes an ObjectNotSet error, so it is reported
                // like any thrown failure.
                if (!loaded)
                    throw Error(ErrorNumber::ObjectNotSet);
                return loaded;
            });
        if (!handle)
            return false;
        // load stands for "addSelector" in failure reports.
        const bool added = reportingFailures(QStringLiteral("addSelector"), ErrorsOnly, [&] {
            // The handle joins the list before it is set up, so unload still removes it if a later
            // step throws.
            handles_->add(handle);
            handle->setNumber(number);
            handle->setPicture(handlePicture(handle->width(), handle->height(), outerColor, innerColor));
            Qt::CursorShape cursor = Qt::ArrowCursor;
            // Without resizing cursors, every handle keeps the arrow cursor.
            if (showResizingCursors)
                cursor = shape_ == Shape::Line ? Qt::SizeAllCursor : boxCursor(number);
            handle->setCursorShape(cursor);
        });
        if (!added)
            return false;
    }
    return true;
}

bool SelectorSet::show(bool isVisible, const std::vector<clsPoint> &anchors, Zoom zoom)
{
    // No set, or an empty one, answers false. This also keeps front() below from running on an
    // empty list.
    if (!handles_ || handles_->getNumberOfItems() == 0)
        return false;
    // show stands for the protocol's "showSelectors" in failure reports.
    return reportingFailures(QStringLiteral("showSelectors"), ErrorsOnly, [&] {
        // The handles themselves, not copies of their references: a
        // selection of thousands of objects shows eight times as many.
        const std::shared_ptr<std::vector<std::shared_ptr<SelectionHandle>>> list = handles_->getList();
        const std::vector<std::shared_ptr<SelectionHandle>> &handles = *list;
        // All handles are centred using the first handle's size. Example: a 7 by 7 handle on
        // anchor (100, 50) gets top-left (97, 47).
        const int halfWidth = handles.front()->width() / 2;
        const int halfHeight = handles.front()->height() / 2;
        if (isVisible) {
            // Handles and anchors are paired up to the shorter list. Extra handles keep their
            // place and extra anchors are ignored.
            for (size_t i = 0; i < handles.size() && i < anchors.size(); ++i) {
                clsPoint anchor = anchors[i];
                // The zoom applies to a copy, so the caller's anchors stay in document units.
                anchor.scalePoint(zoom);
                handles[i]->move(anchor.getX() - halfWidth, anchor.getY() - halfHeight);
            }
        }
        // Visibility goes to every handle, including those that were not moved.
        for (const std::shared_ptr<SelectionHandle> &handle : handles)
            handle->setVisible(isVisible);
        return true;
    });
}

bool SelectorSet::unload()
{
    if (!handles_)
        return true;
    // unload stands for the protocol's "unloadSelectors" in failure reports.
    return reportingFailures(QStringLiteral("unloadSelectors"), ErrorsOnly, [&] {
        // Going from the last handle down keeps the lower indexes valid while items are removed.
        for (int32_t i = handles_->getNumberOfItems(); i >= 1; --i) {
            if (const auto handle = handles_->getItem(i)) {
                handle->setVisible(false);
                handle->unload();
            }
            // A missing entry is still removed from the list.
            handles_->remove(i);
        }
        // The list is dropped, so isLoaded answers false and getHandle answers nullptr.
        handles_.reset();
        return true;
    });
}

std::shared_ptr<SelectionHandle> SelectorSet::getHandle(int32_t number) const
{
    return handles_ ? handles_->getItem(number) : nullptr;
}

std::vector<clsPoint> SelectorSet::boxAnchors(const clsBoundingBox &box)
{
    const int32_t xmin = box.getXMin(), xmax = box.getXMax();
    const int32_t ymin = box.getYMin(), ymax = box.getYMax();
    // Middles use integer division: edges 0 and 5 give 2.
    const int32_t xmid = (xmin + xmax) / 2, ymid = (ymin + ymax) / 2;
    return {{xmin, ymin}, {xmid, ymin}, {xmax, ymin}, {xmax, ymid},
            {xmax, ymax}, {xmid, ymax}, {xmin, ymax}, {xmin, ymid}};
}

Qt::CursorShape SelectorSet::boxCursor(int32_t handle)
{
    switch (handle) {
    case 1:
    case 5: return Qt::SizeFDiagCursor; // north-west / south-east
    case 2:
    case 6: return Qt::SizeVerCursor; // north / south
    case 3:
    case 7: return Qt::SizeBDiagCursor; // north-east / south-west
    case 4:
    case 8: return Qt::SizeHorCursor; // west / east
    default: return Qt::ArrowCursor;
    }
}

QImage SelectorSet::handlePicture(int width, int height, Color outerColor, Color innerColor)
{
    // The picture is at least 1 by 1, so a zero-size template still gets one. A 1-pixel picture is
    // all outline.
    QImage picture(std::max(width, 1), std::max(height, 1), QImage::Format_RGB32);
    picture.fill(toQRgb(innerColor));
    const QRgb outer = toQRgb(outerColor);
    // Top and bottom rows first, then left and right columns: a border one pixel wide around the
    // inner fill.
    for (int x = 0; x < picture.width(); ++x) {
        picture.setPixel(x, 0, outer);
        picture.setPixel(x, picture.height() - 1, outer);
    }
    for (int y = 0; y < picture.height(); ++y) {
        picture.setPixel(0, y, outer);
        picture.setPixel(picture.width() - 1, y, outer);
    }
    return picture;
}

} // namespace vlm
