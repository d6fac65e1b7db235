#pragma once
// A picture box on the screen: a widget that shows the persistent bitmap of
// a vlm::PictureBox as large as itself. Resizing it to a size the box does
// not have yet resizes (and so clears) the box and tells the owner, who draws
// it again.

#include "platform/picturebox.h"

#include <QWidget>

#include <functional>

namespace vlm {

class PictureBoxWidget : public QWidget {
    Q_OBJECT
public:
    explicit PictureBoxWidget(QWidget *parent = nullptr);

    PictureBox &box() { return box_; }
    const PictureBox &box() const { return box_; }

    // Gives the widget and its box the size at once, so that what is drawn
    // next is kept when the widget is hidden and Qt delivers the resize only
    // once it is shown.
    void setPictureSize(int width, int height);

    // Runs after every resize, once the box has the widget's size.
    void setResizeHandler(std::function<void()> handler) { resized_ = std::move(handler); }

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    PictureBox box_;
    std::function<void()> resized_;
};

} // namespace vlm
