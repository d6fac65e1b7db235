#pragma once
// The window-update lock of a redraw: the widget stops repainting until the
// lock goes, and then shows what was drawn meanwhile. Locks nest.

#include <QPointer>
#include <QWidget>

namespace vlm {

class UpdateLock {
public:
    explicit UpdateLock(QWidget *widget)
        : widget_(widget)
        , wasEnabled_(widget && widget->updatesEnabled())
    {
        if (widget_)
            widget_->setUpdatesEnabled(false);
    }
    ~UpdateLock() { release(); }
    UpdateLock(const UpdateLock &) = delete;
    UpdateLock &operator=(const UpdateLock &) = delete;

    void release()
    {
        if (widget_ && wasEnabled_)
            widget_->setUpdatesEnabled(true);
        widget_ = nullptr;
    }

private:
    QPointer<QWidget> widget_;
    bool wasEnabled_;
};

} // namespace vlm
