#pragma once
// "Document Settings": a new size, unit and resolution for an open
// document. Nothing changes before "&Change": it checks the input, rescales
// a copy of every layer by the ratios of new to old size in pixels and,
// when that succeeded, gives the document the new size, resolution, units
// and layers together; the document counts as changed and its edit history
// starts again, since its steps hold objects of the old size. The window
// then shows the document at its smallest zoom.

#include <QDialog>

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class clsDocument;
class clsPageSettings;
class frmVLDoc;
class ucTextbox;

class frmVLDocSettings : public QDialog {
    Q_OBJECT
public:
    explicit frmVLDocSettings(QWidget *parent = nullptr);

    void setDestForm(frmVLDoc *destForm);
    // The window set, else the active document window.
    frmVLDoc *getDestForm() const;
    clsDocument *getDocumentData() const;
    clsPageSettings *getPageSettings() const;

    // Fills the controls from the destination's document; without one the
    // message "No active document available!" and false.
    bool loadFromDocument();

    // The new size in pixels at the entered resolution.
    double newWidth() const { return newWidth_; }
    double newHeight() const { return newHeight_; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    int unit() const;
    void resolutionChanged();
    void sizeChanged(bool widthBox);
    void unitChanged();
    void restoreOriginalSize();
    void refreshEstimate();
    void refreshPreview();
    void change();
    bool inputAccepted();
    bool commit(frmVLDoc &window);
    void showInBoxes(double widthPixels, double heightPixels, int dpi);

    frmVLDoc *destForm_ = nullptr;
    int dpi_ = 0;
    double newWidth_ = 0;
    double newHeight_ = 0;
    bool updating_ = false;
    bool focused_ = false;

    QComboBox *cboScaleMode_;
    ucTextbox *txtWidth_;
    ucTextbox *txtHeight_;
    QLabel *lblWidthUnit_;
    QLabel *lblHeightUnit_;
    QLineEdit *txtResolution_;
    QCheckBox *chkPreserveAspectRatio_;
    QLabel *lblImageSize_;
    QFrame *shpBackPic_;
    QFrame *picBackPic_;
};
