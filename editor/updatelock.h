#pragma once
// The window-update lock of a redraw: the widget stops repainting until the
// lock goes, and then shows what was drawn meanwhile. Locks nest. A lock
// ends only its own hold: a widget whose updates stay off because its
// parent's are off (the document area while it maximises a window) takes
// them up again with its parent.

#include <QPointer>
#include <QWidget>

namespace vlm {

class UpdateLock {
public:
    explicit UpdateLock(QWidget *widget)
        : widget_(widget)
        , held_(widget && !widget->testAttribute(Qt::WA_ForceUpdatesDisabled))
    {
        if (widget_)
            widget_->setUpdatesEnabled(false);
    }
    ~UpdateLock() { release(); }
    UpdateLock(const UpdateLock &) = delete;
    UpdateLock &operator=(const UpdateLock &) = delete;

    void release()
    {
        if (widget_ && held_)
            widget_->setUpdatesEnabled(true);
        widget_ = nullptr;
    }

private:
    QPointer<QWidget> widget_;
    bool held_; // no lock held the widget before this one
};

} // namespace vlm
