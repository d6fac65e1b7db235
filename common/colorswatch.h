#pragma once
// A colour swatch: a small button showing a colour. Clicking it (or Space
// while it has the focus) opens the colour dialog owned by its window,
// starting from the swatch's colour; the answer, the starting colour when
// the user cancels, becomes the swatch's colour and is announced.

#include "platform/color.h"

#include <QAbstractButton>

namespace vlm {

class ColorSwatch : public QAbstractButton {
    Q_OBJECT
public:
    ColorSwatch(const QString &name, const QString &toolTip, QWidget *parent = nullptr);

    void setColor(Color color);
    Color color() const { return color_; }

    QSize sizeHint() const override;

signals:
    void colorChosen(vlm::Color color);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Color color_ = Black;
};

} // namespace vlm
