#pragma once
// The label-stock picker: a label stock chosen from the installed catalogue
// by category and product ("List by category", the default) or from one
// list of every stock ("All labels"). Every choice is announced through
// selectionChanged with the stock's measurements, a details text and, when
// LabelPreview is on, a picture of the sheet.
//
// The lists sort without regard to case. The picker's Enabled is the
// widget's own: it reaches both option buttons and both lists.

#include <QImage>
#include <QString>
#include <QWidget>

#include <cstdint>

class QComboBox;
class QLabel;
class QRadioButton;

namespace vlm {

class LabelStockCatalogue;

// The measurements of the catalogue's selected stock, a line each ending in
// CR LF, numbers in the user's format: rows and columns, the gaps, the
// margins, the page, an empty line and the description.
QString labelStockDetails(LabelStockCatalogue &catalogue);

// The selected stock's sheet at 30 pixels an inch: a white page with each
// label as a white box, both outlined in black 3 pixels wide inside their
// edges. A null image when the pool has no picture free or a size is below
// one pixel.
QImage labelStockPicture(LabelStockCatalogue &catalogue);

} // namespace vlm

class ucLabel : public QWidget {
    Q_OBJECT
    Q_PROPERTY(bool LabelPreview READ getLabelPreview WRITE setLabelPreview)
public:
    // The unit of selectionChanged's sizes (ScaleModeCode inches).
    static constexpr int InchScaleMode = 1;

    explicit ucLabel(QWidget *parent = nullptr);

    // Selects "List by category", then the category and the product of
    // exactly these texts (an entry not listed leaves the list as it is),
    // then announces what the lists show.
    void setComboValues(const QString &labelCategory, const QString &labelProduct);
    // Fills the lists for the selected mode and selects their first entries.
    void showValues();

    QImage getPreviewPicture() const { return previewPicture_; }
    void setPreviewPicture(const QImage &previewPicture) { previewPicture_ = previewPicture; }
    QString getLabelCategory() const { return labelCategory_; }
    void setLabelCategory(const QString &labelCategory) { labelCategory_ = labelCategory; }
    QString getLabelProduct() const { return labelProduct_; }
    // A different product also rebuilds the preview picture from the
    // catalogue's selected stock.
    void setLabelProduct(const QString &labelProduct);
    // Whether selectionChanged carries the preview picture; off by default.
    bool getLabelPreview() const { return labelPreview_; }
    void setLabelPreview(bool labelPreview) { labelPreview_ = labelPreview; }

signals:
    // The stock chosen: its page orientation, the label's size in inches
    // (scaleMode 1), the details text, whether its size may be typed (the
    // built-in "<custom>" stock) and the preview (null unless LabelPreview).
    void selectionChanged(const QString &labelCategory, const QString &labelProduct, int16_t paperOrientation,
                          double width, double height, int scaleMode, const QString &description,
                          bool editable, const QImage &labelPreviewImage);

private:
    void categoryChosen();
    void productChosen();
    // Fills a list with the texts sorted without regard to case and
    // selects the first, without a choice being made.
    static void fill(QComboBox *list, QStringList texts);
    // Selects the pair in the catalogue and announces it.
    void announce(const QString &category, const QString &product);

    QRadioButton *optAllLabels_ = nullptr;
    QRadioButton *optCategorized_ = nullptr;
    QLabel *lblLabelCategory_ = nullptr;
    QComboBox *cboCategory_ = nullptr;
    QLabel *lblLabelProduct_ = nullptr;
    QComboBox *cboProduct_ = nullptr;

    QString labelCategory_;
    QString labelProduct_;
    QImage previewPicture_;
    bool labelPreview_ = false;
    bool quiet_ = false; // while setComboValues selects: no announcing
};
