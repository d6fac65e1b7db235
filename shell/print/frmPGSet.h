#pragma once
// "Page Settings": how a design lies on the paper, on a copy of its page
// settings. Tabs "&Paper Size" (paper, the unit lengths are shown in, the
// paper's size, orientation), "Page &Margins", "&Layout" (single, automatic,
// custom or from the label catalogue, with rows, columns and the spacing
// between cells), "&Crop Marks" and, for envelopes only, "&Envelope Feed".
// A diagram above the tabs names the lengths; the caption of the box with
// the focus is bold.
//
// Callers load it, then SetDocID, SetCaller ("vl" for a document window,
// "new" for the new-document dialog's prepared document), setPageSetting,
// setDisplay, show it modally and read isCancelAction. OK collects the
// controls into the copy and gives it to the caller.

#include "document/clsPageSettings.h"

#include <QDialog>
#include <QString>

#include <cstdint>

class QActionGroup;
class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QTabWidget;
class QToolBar;
class clsDocument;
class frmVLDoc;
class ucTextbox;

class frmPGSet : public QDialog {
    Q_OBJECT
public:
    explicit frmPGSet(QWidget *parent = nullptr);

    void SetDocID(DocumentType documentType) { documentType_ = documentType; }
    // "vl": OK gives the settings to the document window; "new": to the
    // prepared document.
    void SetCaller(const QString &caller) { caller_ = caller; }
    // A deep copy of the settings, shown.
    void setPageSetting(const clsPageSettings &pageSettings);
    // The tabs and diagram of the document type, and the settings shown.
    // For caller "vl" the window receives the settings (nothing without
    // one).
    void setDisplay(frmVLDoc *window);
    // For caller "new": the document that receives the settings.
    void setPreparedDocument(clsDocument *document) { prepared_ = document; }
    // True unless OK ended the dialog.
    bool isCancelAction() const { return cancelled_; }
    // The dialog's copy.
    const clsPageSettings &getPageSettings() const { return copy_; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *paperTab();
    QWidget *marginsTab();
    QWidget *layoutTab();
    QWidget *cropMarksTab();
    QWidget *feedTab();
    QWidget *diagram();
    void fillPaperList();
    // Shows the copy: rows, columns, crop marks, orientation, feed, layout,
    // paper, margins, spacings and unit, each selection running its handler.
    void showSettings();
    void showSizeAndMargins();
    void unitChosen();
    void paperChosen();
    void orientationChosen(bool landscape);
    void layoutChosen(PageLayout layout);
    void lengthChanged(ucTextbox *box);
    void cropMarksChosen(int32_t style);
    void feedChosen(int32_t feed);
    void spin(QLineEdit *box, int step);
    void enableForLayout(PageLayout layout);
    void cmdOk_Click();
    void cmdDefault_Click();
    int32_t unit() const;
    int32_t dpi() const;

    DocumentType documentType_ = DocumentType::BusinessCard;
    QString caller_;
    clsPageSettings copy_;
    frmVLDoc *window_ = nullptr;
    clsDocument *prepared_ = nullptr;
    bool cancelled_ = true;
    bool showing_ = false;

    QTabWidget *SSTab1_;
    QComboBox *cboPaperSizes_;
    QComboBox *cboPaperScaleMode_;
    QLabel *lblPgSizeWidth_;
    QLabel *lblPgSizeHeight_;
    QWidget *fraOrientation_;
    QRadioButton *optPortrait_;
    QRadioButton *optLandscape_;
    QLabel *imgOrientation_;
    ucTextbox *txt_topmargin_;
    ucTextbox *txt_bottomMargin_;
    ucTextbox *txt_leftmargin_;
    ucTextbox *txt_rightMargin_;
    ucTextbox *txt_rowSeperation_;
    ucTextbox *txt_colSeperation_;
    QList<QLabel *> unitCaptions_;
    QRadioButton *optSingle_;
    QRadioButton *optMax_;
    QRadioButton *optCustom_;
    QRadioButton *optDefult_label_;
    QLabel *lblDesc_;
    QLineEdit *txtNoRows_;
    QLineEdit *txtNoCol_;
    QWidget *jspRows_;
    QWidget *jspCols_;
    QToolBar *tlbBorders_;
    QToolBar *tlbDocumentFeed_;
    QActionGroup *borders_;
    QActionGroup *feeds_;
    QLabel *imgMultipleCards_;
    QLabel *imgEnvelope_;
    QList<QLabel *> separationCaptions_;
    // The diagram caption of each length box.
    QList<std::pair<QObject *, QLabel *>> captionOf_;
};
