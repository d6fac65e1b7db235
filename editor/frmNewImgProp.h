#pragma once
// "Image Properties": the size of an image in a chosen unit at the
// document's resolution, with the aspect of its picture kept or freed, the
// picture's own size restored, and the picture changed through the picture
// chooser (only when the image allows it: not a merge picture's). The
// "Document Size" frame shows the size of the document the image is on.
// The dialog has a fixed size.

#include "document/objects/clsImage.h"
#include "editor/propertydialog.h"

#include <memory>

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QPushButton;
class clsDocument;
class ucTextbox;

class frmNewImgProp : public vlm::PropertyDialog {
    Q_OBJECT
public:
    static constexpr int PreviewFit = 220;

    explicit frmNewImgProp(QWidget *parent = nullptr);

    // Copies the image (a new one for nullptr) and fills the dialog from it.
    void setObject(const clsImage *imageObject);
    // The dialog's own copy.
    std::shared_ptr<clsImage> getObject() const { return image_; }
    // The resolution of every conversion; set before setObject.
    void setDPI(int32_t documentDpi) { dpi_ = documentDpi; }
    // The document whose size "Document Size" shows, at its own resolution.
    void setDocument(const clsDocument *documentData) { document_ = documentData; }
    // Shows the image again: its picture, its size in pixels, and the aspect
    // lock as the image keeps it.
    void resetUI();

protected:
    bool readControls() override;
    void showEvent(QShowEvent *event) override;

private:
    void unitChosen();
    void setDocumentSizeLabels();
    void sizeBoxChanged(bool widthBox);
    void aspectToggled(bool checked);
    void restoreOriginal();
    void changeImage();
    void showSizeInPixels();
    int scaleMode() const;

    QLabel *lblOWValue_;
    QLabel *lblOHValue_;
    QLabel *lblSMW_;
    QLabel *lblSMH_;
    QComboBox *cboScaleMode_;
    ucTextbox *txt_width_;
    ucTextbox *txt_height_;
    QCheckBox *chkAspect_;
    QLabel *lblAspectRatioNote_;
    QFrame *shpOrigPic_;
    QLabel *imgOrig_;
    QPushButton *cmdNewPicture_;
    std::shared_ptr<clsImage> image_;
    // The image the dialog was given, which its copy replaces on OK.
    const clsImage *source_ = nullptr;
    const clsDocument *document_ = nullptr;
    int32_t dpi_ = 0;
    double width_ = 0;
    double height_ = 0;
    bool shown_ = false;
};
