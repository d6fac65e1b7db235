#pragma once
// "Create New Document...": the modal dialog in which every new document is
// made. It prepares one document (page settings, a first layer, the objects
// that the envelope wizard or the barcode tab place) and, on "C&reate",
// asks the document manager for a window built from the prepared page
// settings and hands it the prepared document. One tab per document type:
// "&Business Card" (from scratch or a template), "&Envelope" (scratch, the
// wizard or a template), "&Label" (a label stock) and "B&arcode" (one
// barcode centred on a blank label).
//
// Each opening works on a fresh dialog, filled from the preferences.
// Template documents are copied into the program's temp folder and opened
// from there as untitled new documents. The envelope wizard's pages live on
// the envelope tab (envelopewizard.cpp).

#include "document/documenttype.h"

#include <QDialog>
#include <QPointer>

#include <array>
#include <memory>

class QAbstractButton;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QToolButton;
class clsBarcode;
class clsDatabase;
class clsDocument;
class frmVLDoc;
class ucBarcodeInterface;
class ucLabel;
class ucSizes;

namespace vlm {
class RichEdit;
}

class frmNewWindow : public QDialog {
    Q_OBJECT
public:
    // The dialog, loaded from the preferences on the business-card tab.
    explicit frmNewWindow(QWidget *parent = nullptr);
    ~frmNewWindow() override;

    // Takes the document as the prepared one (a new empty one for none) and
    // associates the sample database with it.
    void setDocumentData(std::shared_ptr<clsDocument> documentData);
    // The prepared document, made when missing.
    clsDocument &getDocumentData();
    // Writes the memory estimate of the current tab's size into lblSize.
    void calculateSizeofDocument();
    void setDatabaseSettings(std::shared_ptr<clsDatabase> databaseSettings);
    std::shared_ptr<clsDatabase> getDatabaseSettings();
    // Takes from the wizard's address boxes the lines that name a column of
    // the associated table (what the user typed besides stays), and resets
    // the dialog's barcode to the defaults of the prepared document's type.
    void clearFields();
    // Shows the tab of the type and prepares the document for it.
    void selectDocument(DocumentType documentType);

    // The barcode of the barcode tab, and for envelopes the wizard's POSTNET.
    clsBarcode &getBarcode() { return *barcode_; }
    // The window that "C&reate" made (none before and after a failure).
    frmVLDoc *createdWindow() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // ---- building
    QWidget *buildCardTab();
    QWidget *buildEnvelopeTab();
    QWidget *buildLabelTab();
    QWidget *buildBarcodeTab();
    QWidget *buildEnvelopeWizard(QWidget *parent);
    QWidget *buildWizardPreferences();
    QWidget *buildWizardAddress();
    QWidget *buildWizardFeedStyle();
    void Form_Load();
    void fillWizard();
    void prepareBarcodeTab();

    // ---- the tabs' choices
    void tabChosen(int index);
    void cardDesignChosen();
    void envelopeDesignChosen();
    void predefinedSizeChosen(QComboBox *list, ucSizes *sizes, DocumentType documentType);
    void sizeChanged(ucSizes *sizes);
    void labelChosen(const QString &labelCategory, const QString &labelProduct, int16_t paperOrientation,
                     double width, double height, int scaleMode, const QString &description, bool editable,
                     const QImage &preview);
    // The size control of the current tab (none for the barcode tab and an
    // envelope template).
    ucSizes *currentSizes() const;
    bool isBarcodeTab() const;
    void copySizeToPageSettings();
    void showPageSettings();

    // ---- previews
    void previewBlank(QLabel *image, QFrame *box);
    void previewTemplate(QListWidget *list, QLabel *image, QFrame *box);
    void showPreview(QLabel *image, QFrame *box, const QImage &picture, double widthTwips,
                     double heightTwips);
    void fillTemplateList(QListWidget *list, const QString &folder);
    static QString templateFolder(DocumentType documentType);
    static QString selectedTemplate(QListWidget *list, DocumentType documentType);

    // ---- creation
    bool inputAccepted();
    void create();
    bool createDocument();
    frmVLDoc *createDocumentWindow();
    void setEnviornmentForNewDocument(frmVLDoc &window);
    frmVLDoc *getDocumentFromTemplate(const QString &path);
    void placeBarcode(const clsBarcode &barcode, int32_t verticalAlignment);

    // ---- the envelope wizard (envelopewizard.cpp)
    void envelopeTypeChosen();
    void feedStyleChosen(int button);
    void recipientsChosen();
    void showDatabaseSettings();
    void pickFromDatabase(QPlainTextEdit *address);
    void changePostnet();
    bool createWizardEnvelope();

    std::shared_ptr<clsDocument> document_;
    std::unique_ptr<clsBarcode> barcode_;
    std::unique_ptr<vlm::RichEdit> rtbRTF_;
    bool loading_ = false;
    bool barcodePrepared_ = false;
    QPointer<frmVLDoc> created_;

    QTabWidget *sstDocuments_ = nullptr;
    QPushButton *cmdFinish_ = nullptr;
    QPushButton *cmdExit_ = nullptr;
    QPushButton *cmdPAgeSet_ = nullptr;
    QLabel *lblSize_ = nullptr;

    QRadioButton *optCardScratch_ = nullptr;
    QRadioButton *optCardTemplate_ = nullptr;
    QGroupBox *fraCardSize_ = nullptr;
    QGroupBox *fraCardTemplates_ = nullptr;
    QComboBox *cboSizes_BusinessCard_ = nullptr;
    ucSizes *ucszBusinessCard_ = nullptr;
    QListWidget *filBusinessCard_ = nullptr;
    QFrame *picPreview_BusinessCard_ = nullptr;
    QLabel *imgPreview_BusinessCard_ = nullptr;

    QRadioButton *optEnvelopeScratch_ = nullptr;
    QRadioButton *optEnvelopeWizard_ = nullptr;
    QRadioButton *optEnvelopeTemplate_ = nullptr;
    QGroupBox *fraEnvelopeSize_ = nullptr;
    QGroupBox *fraEnvelopeTemplates_ = nullptr;
    QGroupBox *fraEnvelopePreview_ = nullptr;
    QComboBox *cboSizes_Envelope_ = nullptr;
    ucSizes *ucszEnvelope_scratch_ = nullptr;
    QListWidget *filEnvelope_ = nullptr;
    QFrame *picPreview_Envelope_ = nullptr;
    QLabel *imgPreview_Envelope_ = nullptr;

    QTabWidget *sstEnvelope_ = nullptr;
    QRadioButton *opt_single_ = nullptr;
    QRadioButton *opt_multiple_ = nullptr;
    QListWidget *lst_envelope_type_ = nullptr;
    ucSizes *ucszEnvelope_Wizard_ = nullptr;
    QPlainTextEdit *txt_sender_add_ = nullptr;
    QPlainTextEdit *txt_receiver_add_ = nullptr;
    QPushButton *cmd_return_add_ = nullptr;
    QPushButton *cmd_delivery_add_ = nullptr;
    QComboBox *cbo_notes_ = nullptr;
    QComboBox *cbo_stamp_ = nullptr;
    QCheckBox *chk_postnet_ = nullptr;
    QPushButton *cmd_postnet_ = nullptr;
    QPushButton *cmdDatabaseSettings_ = nullptr;
    QButtonGroup *tlbDocumentFeed_ = nullptr;
    QLabel *lblNote_ = nullptr;

    ucLabel *ucLabelDB_ = nullptr;
    ucSizes *ucszLabel_ = nullptr;
    QPlainTextEdit *txtDescLabel_ = nullptr;
    QFrame *picPreview_label_ = nullptr;
    QLabel *imgPreview_label_ = nullptr;

    ucBarcodeInterface *ucBarcodeUI_ = nullptr;
};
