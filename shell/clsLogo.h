#pragma once
// The logo strip: a vertical banner painted on a picture box, a two-colour
// gradient from the end colour at the top to the start colour at the
// bottom, with a caption in a rotated font.

#include "platform/color.h"

#include <QString>

namespace vlm {
class PictureBoxWidget;
}

class clsLogo {
public:
    // Black to the system's button face, at 90 degrees, without a target.
    clsLogo();

    // Tenths of a degree, counter-clockwise: 900 reads upward.
    int getFontAngle() const { return fontAngle_; }
    void setFontAngle(int angle) { fontAngle_ = angle; }
    void setCaption(const QString &caption) { caption_ = caption; }
    const QString &getCaption() const { return caption_; }
    // The picture box it paints on (not owned; nullptr for none).
    void setDrawingObject(vlm::PictureBoxWidget *target) { target_ = target; }
    // Setting a colour to the one it has does nothing; another colour is
    // kept and, with a target, drawn at once.
    vlm::Color getStartColor() const { return startColor_; }
    void setStartColor(vlm::Color color);
    vlm::Color getEndColor() const { return endColor_; }
    void setEndColor(vlm::Color color);

    // Paints the banner over the whole target: the gradient over its size
    // plus 2, then the caption at (4, height + 2 - 10) in the target's font
    // and fore colour. A failure ends it quietly.
    void draw();

private:
    vlm::PictureBoxWidget *target_ = nullptr;
    QString caption_;
    vlm::Color startColor_;
    vlm::Color endColor_;
    int fontAngle_ = 900;
};
