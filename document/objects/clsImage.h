#pragma once
// The image object: a box showing a picture (bitmap, JPEG, GIF, icon,
// cursor or metafile) at the box's size, stretched or with its proportions
// kept. The original picture is kept as loaded, with its transparent parts
// in the key colour, and shared between copies; the cached picture is the
// original painted at the box's size on the key colour, rebuilt whenever the
// size changes and before every draw.
//
// Record (after the envelope's type field):
//   "<#COORDI#>" height|width|left|top "<##COORDI##>" CR LF
//   "<#IMGSE#>" "True" or "False" "<##IMGSE##>" CR LF
//   the picture record of the original picture (no line break after it)
// The maintain-aspect flag and the cached picture are not stored.

#include "document/file/clsPictureData.h"
#include "document/objects/pictureobject.h"

class QPaintDevice;

class clsImage : public vlm::PictureObject {
public:
    clsImage() { initializeObject(); }

    // "image".
    QString getObjectIdentifier() const override;
    // Box, both flags, the original picture and the cached picture (both
    // shared, a null one too). Another class throws vlm::Error 13.
    void assignObject(const vlm::DrawingObject &other) override;
    // Takes the original picture's size in screen pixels (measured with the
    // reference) unless the box has it already, then builds the picture.
    void restoreToOriginalDimensions(const QPaintDevice *refObj);
    // The box edit; the picture is built again when the size changed.
    void modifyObject(int32_t xminOffset, int32_t yminOffset, int32_t xmaxOffset,
                      int32_t ymaxOffset) override;
    void reshapeObject(int32_t newX, int32_t newY, int32_t newWidth, int32_t newHeight) override;
    // Nothing when both equal the current size; else sets them and builds
    // the picture.
    void resizeObject(int32_t newWidth, int32_t newHeight) override;
    // Position and size by the ratios (rounded half to even), then
    // recreatePicture.
    void rescaleObject(double widthRatio, double heightRatio, clsPageSettings &pageSettings) override;
    // False forbids changing the picture in the image dialog.
    void setSourceEditable(bool editable) { sourceEditable_ = editable; }
    bool isSourceEditable() const { return sourceEditable_; }
    // Not while the proportions are kept.
    bool isResizable() const override { return !maintainAspect_; }
    // The original picture as stored, and the picture of the box.
    vlm::KeptPictures keptPictures() const override;
    // The image dialog on a copy; on OK the copy is assigned back and the
    // picture built again.
    bool showPropertyEditor(clsDocument &documentData) override;
    // Each field on its own: the COORDI text up to the next "<" (exact case)
    // into height, width, left and top, a missing part or field leaving its
    // value; not source-editable exactly when IMGSE holds "false" in any
    // case; the picture record between "<#PIC#>" and "<##PIC##>" (exact
    // case, first occurrence) becomes the original picture, none when it is
    // missing or damaged; a stored picture that cannot be shown is kept as
    // it was read (clsPictureData). The cached picture is not built.
    void readObject(QByteArrayView buffer) override;
    // Without an original, a stored picture kept unshown goes back as it
    // was read. The empty text on any failure.
    QByteArray writeObject() const override;
    // With a width and height: the picture built again first when one is
    // cached, then drawn stretched over the box onto the picture box with
    // the key colour transparent. No cached picture, nothing drawn. A
    // failure is reported as "Image->draw".
    void draw(vlm::PictureBox &picBox) override;
    // The original on white stretched over width_ x height_ from (0, 0);
    // nothing without an original. A failure is reported as
    // "getThumbnailPicture".
    void getThumbnailPicture(vlm::PictureBox &srcPic, int32_t width_, int32_t height_) override;

    // The original's size in screen pixels; 0 without a reference or an
    // original.
    int32_t getOriginalImageWidth(const QPaintDevice *refObj) const;
    int32_t getOriginalImageHeight(const QPaintDevice *refObj) const;

    // Setting an original drops a stored picture kept unshown.
    void setOriginalImage(const QImage &picture)
    {
        original_ = picture;
        unshown_ = {};
    }
    QImage getOriginalImage() const { return original_; }
    // True keeps the original's proportions and makes the object not
    // resizable with the mouse.
    void setMaintainAspect(bool maintain) { maintainAspect_ = maintain; }
    bool getMaintainAspect() const { return maintainAspect_; }

    // Builds the picture again (arguments not used).
    void recreatePicture(clsPageSettings &classPageSettings, bool replaceToken, int32_t sequenceNumber,
                         vlm::Recordset *records) override;
    // With a width and height and a free scratch picture box: the original
    // painted at the box's size (fitted by its longer side and centred,
    // with key-coloured bands, while the proportions are kept; else
    // stretched) on the key colour becomes the cached picture, fully
    // transparent without an original. A failure is reported as
    // "refreshImage" and keeps the old picture.
    void refreshImage();

    // The box (0, 0, 1, 1), source-editable, proportions not kept, no
    // pictures.
    void initializeObject() override;

private:
    bool sourceEditable_ = true;
    bool maintainAspect_ = false;
    QImage original_;
    // The stored picture that could not be shown, written back as it was
    // read while no original replaces it.
    clsPictureData::StoredPicture unshown_;
};
