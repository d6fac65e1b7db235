#pragma once
// The gradient object: a box filled with a two-colour linear gradient
// (modGradient), kept as a cached picture on the transparent key colour and
// rebuilt whenever the box's size changes and before every draw.
//
// Record (after the envelope's type field), each field with a line break:
//   "<#COORDI#>" height|width|left|top "<##COORDI##>"
//   "<#StartColor#>" start colour "<##StartColor##>"
//   "<#EndColor#>" end colour "<##EndColor##>"
//   "<#GradientStyle#>" gradient type "<##GradientStyle##>"
// The cached picture is not stored.

#include "document/objects/pictureobject.h"

class clsGradient : public vlm::PictureObject {
public:
    clsGradient() { initializeObject(); }

    // Builds the picture again (arguments not used).
    void recreatePicture(clsPageSettings &classPageSettings, bool replaceToken, int32_t sequenceNumber,
                         vlm::Recordset *records) override;
    // generateGradient; a picture it gives becomes the cached picture, else
    // the old one stays.
    void refreshGradient();
    // "gradient".
    QString getObjectIdentifier() const override;
    // Box, colours, type and the cached picture (shared; a null one leaves
    // this object's picture). Another class throws vlm::Error 13.
    void assignObject(const vlm::DrawingObject &other) override;
    // The box edit; the picture is built again when the size changed.
    void modifyObject(int32_t xminOffset, int32_t yminOffset, int32_t xmaxOffset,
                      int32_t ymaxOffset) override;
    void reshapeObject(int32_t newX, int32_t newY, int32_t newWidth, int32_t newHeight) override;
    void resizeObject(int32_t newWidth, int32_t newHeight) override;
    // Position and size by the ratios (rounded half to even), then the
    // picture again.
    void rescaleObject(double widthRatio, double heightRatio, clsPageSettings &pageSettings) override;
    bool isResizable() const override { return true; }
    // The gradient dialog on a copy; on OK the copy is assigned back and the
    // picture built again.
    bool showPropertyEditor(clsDocument &documentData) override;
    // Each field on its own: COORDI (tags in any case) into height, width,
    // left and top, a missing part or field leaving its value; StartColor,
    // EndColor and GradientStyle by their leading numbers rounded half to
    // even, a missing field giving 0, a value beyond 32 bits leaving it.
    // The picture is not built.
    void readObject(QByteArrayView buffer) override;
    // The empty text on any failure.
    QByteArray writeObject() const override;
    // With a width and height: the picture built again first when one is
    // cached, then drawn stretched over the box onto the picture box with
    // the key colour transparent. No cached picture, nothing drawn. A
    // failure is reported as "draw".
    void draw(vlm::PictureBox &picBox) override;
    // DrawGradient straight onto the thumbnail with its size plus 2; a
    // failure is reported as "getThumbnailPicture".
    void getThumbnailPicture(vlm::PictureBox &srcPic, int32_t width_, int32_t height_) override;
    // The gradient onto the picture box, W' = destWidth, H' = destHeight.
    void DrawGradient(vlm::PictureBox &dest, int32_t destWidth, int32_t destHeight) const;
    // A picture of the box's size; a null image when no scratch box is free
    // or on a failure (reported as "generateGradient").
    QImage generateGradient() const;

    // 0 horizontal, 1 vertical; any other type paints nothing.
    void setGradientType(int32_t type) { type_ = type; }
    int32_t getGradientType() const { return type_; }
    void setStartColor(vlm::Color color) { start_ = color; }
    vlm::Color getStartColor() const { return start_; }
    void setEndColor(vlm::Color color) { end_ = color; }
    vlm::Color getEndColor() const { return end_; }

    // Horizontal from getNonTransparentColor of black to that of white, the
    // box (0, 0, 1, 1), no picture.
    void initializeObject() override;

private:
    // Ignores a null picture.
    void setObjectPicture(const QImage &picture);

    int32_t type_ = 0;
    vlm::Color start_ = 0;
    vlm::Color end_ = 0;
};
