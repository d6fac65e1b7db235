/*
 * Runs the modal dialog that creates a new document, one tab per kind: business card, envelope,
 * label and barcode label. The code equates tab indexes with DocumentType values through tabOf.
 * All tabs edit one shared clsDocument whose page settings gather the chosen type and size; size
 * controls write into them unless loading_ is set during Form_Load. Card and envelope start from
 * scratch or a .vlm template, envelopes also from a wizard, with previews drawn by showPreview.
 * create() validates with inputAccepted, builds a frmVLDoc through createDocument and accepts, or
 * shows the dialog again.
 */
#include "shell/newdoc/frmNewWindow.h"

#include "barcode/clsBarcode.h"
#include "barcode/ucBarcodeInterface.h"
#include "common/clsMousePointer.h"
#include "common/clsPreferences.h"
#include "common/dialogbutton.h"
#include "common/failures.h"
#include "common/helpcontexts.h"
#include "common/modConversion.h"
#include "common/modError.h"
#include "common/modFileOperations.h"
#include "common/modNumericHandler.h"
#include "common/ucHyperlink.h"
#include "common/ucLabel.h"
#include "common/ucSizes.h"
#include "datamerge/clsDatabase.h"
#include "document/clsDocument.h"
#include "document/clsEnvelope.h"
#include "document/documentpayload.h"
#include "document/file/modSnapshot.h"
#include "document/layers/clsCollLayers.h"
#include "document/layers/clsCollObj.h"
#include "document/layers/clsLayer.h"
#include "document/objects/clsObject.h"
#include "document/objects/objecttype.h"
#include "editor/documenthost.h"
#include "editor/documentsaving.h"
#include "editor/frmVLDoc.h"
#include "editor/modDocumentManagement.h"
#include "editor/modFileOpen.h"
#include "editor/services.h"
#include "platform/accessibility.h"
#include "platform/messages.h"
#include "platform/paths.h"
#include "platform/richedit.h"
#include "platform/rounding.h"
#include "shell/newdoc/predefinedsizes.h"
#include "shell/print/printcommands.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

// Side of the square card and envelope preview boxes in twips (1440 per inch); at 96 logical DPI
// it becomes 4000 / 1440 * 96 = 266.67, rounded to 267 pixels.
constexpr int PreviewTwips = 4000;
// The label preview box is larger: 4680 twips, which is exactly 312 pixels at 96 DPI.
constexpr int LabelPreviewTwips = 4680;

int twipsToPixels(const QWidget &widget, double twips)
{
    // Only the horizontal logical DPI is used, for both axes; for example 1900 twips at 96 DPI
    // gives 126.67, rounded to 127 pixels.
    return vlm::roundHalfEven(twips / 1440.0 * widget.logicalDpiX());
}

QRadioButton *option(QWidget *parent, const QString &name, const QString &caption)
{
    auto *button = new QRadioButton(caption, parent);
    button->setObjectName(name);
    // The accessible name drops '&' mnemonic markers, so a caption such as "&Create" would be read
    // as "Create".
    button->setAccessibleName(QString(caption).remove(QLatin1Char('&')));
    return button;
}

QGroupBox *frame(QWidget *parent, const QString &name, const QString &caption)
{
    auto *box = new QGroupBox(caption, parent);
    box->setObjectName(name);
    box->setAccessibleName(caption);
    return box;
}

// A box of B x B twips with a stretching image inside.
QFrame *previewBox(QWidget *parent, const QString &name, int twips, QLabel *&image)
{
    auto *box = new QFrame(parent);
    box->setObjectName(name);
    box->setAccessibleName(QStringLiteral("Preview"));
    box->setFixedSize(twipsToPixels(*parent, twips), twipsToPixels(*parent, twips));
    image = new QLabel(box);
    // The image name replaces the first three characters of the box name with "img":
    // picPreview_Envelope becomes imgPreview_Envelope.
    image->setObjectName(QStringLiteral("img") + name.mid(3));
    // Scaled contents stretch whatever pixmap showPreview sets to the geometry it gives, which is
    // how a 1x1 white image fills a blank preview.
    image->setScaledContents(true);
    // Hidden until showPreview has sized and placed it.
    image->hide();
    return box;
}

// "Templates": the file list and the "more templates" link to the add-ons box.
QGroupBox *templatesFrame(QWidget *tab, const QString &name, const QString &listName, QListWidget *&list)
{
    QGroupBox *box = frame(tab, name, QStringLiteral("Templates"));
    auto *layout = new QVBoxLayout(box);
    // The list comes back through the reference parameter, so the caller's member pointer is set
    // while the frame is being built.
    list = new QListWidget(box);
    list->setObjectName(listName);
    list->setAccessibleName(QStringLiteral("Templates"));
    layout->addWidget(list);
    auto *more = new QLabel(QStringLiteral("<a href=\"more\">more templates</a>"), box);
    more->setObjectName(QStringLiteral("lblMoreTemplates"));
    more->setAccessibleName(QStringLiteral("more templates"));
    layout->addWidget(more);
    // The link opens the add-ons box through the addOnsBox service only when one is registered;
    // without one a click does nothing.
    QObject::connect(more, &QLabel::linkActivated, box, [] {
        if (const auto &addOns = vlm::services::addOnsBox.current())
            addOns();
    });
    return box;
}

// A size frame: the predefined sizes above the size control.
QGroupBox *sizeFrame(QWidget *tab, const QString &name, const QString &caption, const QString &listName,
                     const QStringList &entries, const QString &sizesName, QComboBox *&list, ucSizes *&sizes)
{
    QGroupBox *box = frame(tab, name, caption);
    auto *layout = new QVBoxLayout(box);
    list = new QComboBox(box);
    list->setObjectName(listName);
    list->setAccessibleName(caption);
    list->addItems(entries);
    layout->addWidget(list);
    // Both the combo box and the size control come back through reference parameters; the stretch
    // below keeps them at the top of the frame.
    sizes = new ucSizes(box);
    sizes->setObjectName(sizesName);
    layout->addWidget(sizes);
    layout->addStretch(1);
    return box;
}

void tell(vlm::MessageIcon icon, const QString &text)
{
    // Only text and icon are set; every other field of the request keeps its default, so the box
    // has the default buttons and title.
    vlm::MessageRequest request;
    request.text = text;
    request.icon = icon;
    vlm::showMessageBox(request);
}

int32_t tabOf(DocumentType documentType)
{
    // Assumes DocumentType values follow the tab order built in the constructor (BusinessCard 0,
    // Envelope 1, Label 2, BarcodeLabel 3), the same numbers that currentSizes, inputAccepted and
    // tabChosen use.
    return int32_t(documentType);
}

} // namespace

frmNewWindow::frmNewWindow(QWidget *parent)
    : QDialog(parent)
    , barcode_(std::make_unique<clsBarcode>())
    , rtbRTF_(std::make_unique<vlm::RichEdit>())
{
    setObjectName(QStringLiteral("frmNewWindow"));
    setWindowTitle(QStringLiteral("Create New Document..."));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    setModal(true);
    // The barcode object is initialised before the tabs are built; prepareBarcodeTab later hands
    // it to the barcode interface.
    barcode_->initializeObject();

    auto *layout = new QVBoxLayout(this);
    sstDocuments_ = new QTabWidget(this);
    sstDocuments_->setObjectName(QStringLiteral("sstDocuments"));
    sstDocuments_->setAccessibleName(QStringLiteral("Document type"));
    // The order of these four tabs is the order tabOf and currentSizes rely on.
    sstDocuments_->addTab(buildCardTab(), QStringLiteral("&Business Card"));
    sstDocuments_->addTab(buildEnvelopeTab(), QStringLiteral("&Envelope"));
    sstDocuments_->addTab(buildLabelTab(), QStringLiteral("&Label"));
    sstDocuments_->addTab(buildBarcodeTab(), QStringLiteral("B&arcode"));
    layout->addWidget(sstDocuments_, 1);

    // The memory strip and the buttons.
    auto *strip = new QHBoxLayout;
    strip->addWidget(new ucHyperlink(QStringLiteral("Memory Required :"), HelpContext::MemoryRequired, this));
    lblSize_ = new QLabel(this);
    lblSize_->setObjectName(QStringLiteral("lblSize"));
    vlm::markValueLabel(*lblSize_, QStringLiteral("Memory required"));
    lblSize_->setMinimumWidth(80);
    strip->addWidget(lblSize_);
    auto *note = new QLabel(QStringLiteral("Note:"), this);
    QFont bold = note->font();
    bold.setBold(true);
    note->setFont(bold);
    strip->addWidget(note);
    strip->addWidget(new QLabel(QStringLiteral("For documents requiring > 3 M, use a "), this));
    strip->addWidget(
        new ucHyperlink(QStringLiteral("high performance PC"), HelpContext::HighPerformancePC, this));
    strip->addStretch(1);
    layout->addLayout(strip);

    cmdPAgeSet_ = vlm::dialogButton(this, QStringLiteral("cmdPAgeSet"), QStringLiteral("&Page Setting"));
    const vlm::ClosingButtons closing =
        vlm::closingButtons(*this, {QStringLiteral("cmdFinish"), QStringLiteral("C&reate")},
                            {QStringLiteral("cmdExit"), QStringLiteral("&Cancel")}, HelpContext::NewDocument);
    cmdFinish_ = closing.ok;
    cmdExit_ = closing.cancel;
    layout->addLayout(vlm::closingRow(closing, {cmdPAgeSet_}));

    connect(cmdFinish_, &QPushButton::clicked, this, &frmNewWindow::create);
    connect(cmdPAgeSet_, &QPushButton::clicked, this, &frmNewWindow::showPageSettings);

    // Form_Load runs before currentChanged is connected, so its setCurrentIndex(0) cannot reach
    // tabChosen; Form_Load calls selectDocument itself instead.
    Form_Load();
    connect(sstDocuments_, &QTabWidget::currentChanged, this, &frmNewWindow::tabChosen);
}

frmNewWindow::~frmNewWindow() = default;

frmVLDoc *frmNewWindow::createdWindow() const
{
    // Null until create() succeeds; a failed attempt clears it again.
    return created_.data();
}

// ---- building -----------------------------------------------------------------

QWidget *frmNewWindow::buildCardTab()
{
    auto *tab = new QWidget(this);
    auto *grid = new QGridLayout(tab);
    QGroupBox *design = frame(tab, QStringLiteral("fraCardDesign"), QStringLiteral("Design From"));
    auto *designs = new QVBoxLayout(design);
    optCardScratch_ = option(design, QStringLiteral("optCardScratch"), QStringLiteral("Scratch"));
    optCardTemplate_ = option(design, QStringLiteral("optCardTemplate"), QStringLiteral("Template"));
    optCardScratch_->setChecked(true);
    designs->addWidget(optCardScratch_);
    designs->addWidget(optCardTemplate_);
    designs->addStretch(1);
    grid->addWidget(design, 0, 0);

    fraCardSize_ = sizeFrame(tab, QStringLiteral("fraCardSize"), QStringLiteral("Card Size"),
                             QStringLiteral("cboSizes_BusinessCard"), vlm::predefinedCardSizes(),
                             QStringLiteral("ucszBusinessCard"), cboSizes_BusinessCard_, ucszBusinessCard_);
    grid->addWidget(fraCardSize_, 1, 0);
    fraCardTemplates_ = templatesFrame(tab, QStringLiteral("fraCardTemplates"),
                                       QStringLiteral("filBusinessCard"), filBusinessCard_);
    // Shares grid cell (1, 0) with the size frame; cardDesignChosen keeps exactly one of the two
    // visible.
    grid->addWidget(fraCardTemplates_, 1, 0);
    // Hidden from the start because Scratch is the checked option.
    fraCardTemplates_->hide();

    QGroupBox *preview = frame(tab, QStringLiteral("fraCardPreview"), QStringLiteral("Preview"));
    auto *previewLayout = new QVBoxLayout(preview);
    picPreview_BusinessCard_ = previewBox(preview, QStringLiteral("picPreview_BusinessCard"), PreviewTwips,
                                          imgPreview_BusinessCard_);
    previewLayout->addWidget(picPreview_BusinessCard_, 0, Qt::AlignCenter);
    grid->addWidget(preview, 0, 1, 2, 1);
    grid->setColumnStretch(0, 1);
    grid->setRowStretch(1, 1);

    connect(optCardScratch_, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            cardDesignChosen();
    });
    connect(optCardTemplate_, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            cardDesignChosen();
    });
    // activated fires only on a user choice, not on the setCurrentIndex calls in Form_Load.
    connect(cboSizes_BusinessCard_, &QComboBox::activated, this, [this] {
        predefinedSizeChosen(cboSizes_BusinessCard_, ucszBusinessCard_, DocumentType::BusinessCard);
    });
    // A new size also redraws the blank preview, which previewBlank sizes from this same control.
    connect(ucszBusinessCard_, &ucSizes::sizeChanged, this, [this] {
        sizeChanged(ucszBusinessCard_);
        previewBlank(imgPreview_BusinessCard_, picPreview_BusinessCard_);
    });
    // The selection, not the current row: the first row is current from the
    // fill on, so clicking it changes nothing else.
    connect(filBusinessCard_, &QListWidget::itemSelectionChanged, this, [this] {
        previewTemplate(filBusinessCard_, imgPreview_BusinessCard_, picPreview_BusinessCard_);
    });
    return tab;
}

QWidget *frmNewWindow::buildEnvelopeTab()
{
    auto *tab = new QWidget(this);
    auto *grid = new QGridLayout(tab);
    QGroupBox *design = frame(tab, QStringLiteral("fraEnvelopeDesign"), QStringLiteral("Design From"));
    auto *designs = new QVBoxLayout(design);
    optEnvelopeScratch_ = option(design, QStringLiteral("optEnvelopeScratch"), QStringLiteral("Scratch"));
    optEnvelopeWizard_ = option(design, QStringLiteral("optEnvelopeWizard"), QStringLiteral("Wizard"));
    optEnvelopeTemplate_ = option(design, QStringLiteral("optEnvelopeTemplate"), QStringLiteral("Template"));
    optEnvelopeWizard_->setChecked(true);
    designs->addWidget(optEnvelopeScratch_);
    designs->addWidget(optEnvelopeWizard_);
    designs->addWidget(optEnvelopeTemplate_);
    designs->addStretch(1);
    grid->addWidget(design, 0, 0);

    fraEnvelopeSize_ =
        sizeFrame(tab, QStringLiteral("fraEnvelopeSize"), QStringLiteral("Envelope Size"),
                  QStringLiteral("cboSizes_Envelope"), vlm::predefinedEnvelopeSizes(),
                  QStringLiteral("ucszEnvelope_scratch"), cboSizes_Envelope_, ucszEnvelope_scratch_);
    grid->addWidget(fraEnvelopeSize_, 1, 0);
    fraEnvelopeTemplates_ = templatesFrame(tab, QStringLiteral("fraEnvelopeTemplates"),
                                           QStringLiteral("filEnvelope"), filEnvelope_);
    // Same cell as the size frame; envelopeDesignChosen shows the size frame only for Scratch, the
    // template list only for Template, and neither for Wizard.
    grid->addWidget(fraEnvelopeTemplates_, 1, 0);

    fraEnvelopePreview_ = frame(tab, QStringLiteral("fraEnvelopePreview"), QStringLiteral("Preview"));
    auto *previewLayout = new QVBoxLayout(fraEnvelopePreview_);
    picPreview_Envelope_ = previewBox(fraEnvelopePreview_, QStringLiteral("picPreview_Envelope"),
                                      PreviewTwips, imgPreview_Envelope_);
    previewLayout->addWidget(picPreview_Envelope_, 0, Qt::AlignCenter);
    grid->addWidget(fraEnvelopePreview_, 0, 1, 2, 1);

    // The wizard takes the preview frame's cell; envelopeDesignChosen shows the wizard only in
    // wizard mode and the preview frame otherwise.
    sstEnvelope_ = qobject_cast<QTabWidget *>(buildEnvelopeWizard(tab));
    grid->addWidget(sstEnvelope_, 0, 1, 2, 1);
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(1, 1);

    // Each option reacts only when it turns on, so switching options runs envelopeDesignChosen
    // once rather than also for the option turning off.
    for (QRadioButton *choice : {optEnvelopeScratch_, optEnvelopeWizard_, optEnvelopeTemplate_})
        connect(choice, &QRadioButton::toggled, this, [this](bool on) {
            if (on)
                envelopeDesignChosen();
        });
    connect(cboSizes_Envelope_, &QComboBox::activated, this, [this] {
        predefinedSizeChosen(cboSizes_Envelope_, ucszEnvelope_scratch_, DocumentType::Envelope);
    });
    connect(ucszEnvelope_scratch_, &ucSizes::sizeChanged, this, [this] {
        sizeChanged(ucszEnvelope_scratch_);
        previewBlank(imgPreview_Envelope_, picPreview_Envelope_);
    });
    connect(filEnvelope_, &QListWidget::itemSelectionChanged, this,
            [this] { previewTemplate(filEnvelope_, imgPreview_Envelope_, picPreview_Envelope_); });
    return tab;
}

QWidget *frmNewWindow::buildLabelTab()
{
    auto *tab = new QWidget(this);
    auto *row = new QHBoxLayout(tab);
    QGroupBox *size = frame(tab, QStringLiteral("fraLabelSize"), QStringLiteral("Label Size"));
    auto *sizes = new QVBoxLayout(size);
    ucLabelDB_ = new ucLabel(size);
    ucLabelDB_->setObjectName(QStringLiteral("ucLabelDB"));
    ucLabelDB_->setLabelPreview(true);
    sizes->addWidget(ucLabelDB_);
    ucszLabel_ = new ucSizes(size);
    ucszLabel_->setObjectName(QStringLiteral("ucszLabel"));
    sizes->addWidget(ucszLabel_);
    sizes->addWidget(new QLabel(QStringLiteral("Description"), size));
    txtDescLabel_ = new QPlainTextEdit(size);
    txtDescLabel_->setObjectName(QStringLiteral("txtDescLabel"));
    txtDescLabel_->setAccessibleName(QStringLiteral("Description"));
    txtDescLabel_->setReadOnly(true);
    txtDescLabel_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    sizes->addWidget(txtDescLabel_, 1);
    row->addWidget(size, 1);

    QGroupBox *preview = frame(tab, QStringLiteral("fraLabelPreview"), QStringLiteral("Preview"));
    auto *previewLayout = new QVBoxLayout(preview);
    picPreview_label_ =
        previewBox(preview, QStringLiteral("picPreview_label"), LabelPreviewTwips, imgPreview_label_);
    previewLayout->addWidget(picPreview_label_);
    previewLayout->addStretch(1);
    row->addWidget(preview);

    // labelChosen receives the label's size, orientation, description and picture in one call.
    connect(ucLabelDB_, &ucLabel::selectionChanged, this, &frmNewWindow::labelChosen);
    // Label size edits update page settings and the memory figure, but do not redraw the label
    // preview.
    connect(ucszLabel_, &ucSizes::sizeChanged, this, [this] { sizeChanged(ucszLabel_); });
    return tab;
}

QWidget *frmNewWindow::buildBarcodeTab()
{
    ucBarcodeUI_ = new ucBarcodeInterface(this);
    ucBarcodeUI_->setObjectName(QStringLiteral("ucBarcodeUI"));
    // The barcode tab only refreshes the memory figure; its sizes are read from the interface
    // itself when needed.
    connect(ucBarcodeUI_, &ucBarcodeInterface::documentSizeChanged, this,
            &frmNewWindow::calculateSizeofDocument);
    return ucBarcodeUI_;
}

// ---- loading ------------------------------------------------------------------

void frmNewWindow::Form_Load()
{
    // While loading_ is set, sizeChanged and copySizeToPageSettings return at once, so the
    // setSizes calls below fill the controls without writing page settings.
    loading_ = true;
    const clsPreferences &preferences = getApplicationPreferences();
    // Called for its effect: it creates document_, with database settings, if none was set, before
    // prepareBarcodeTab passes document_.get() to the barcode interface.
    getDocumentData();
    ucszBusinessCard_->setSizes(preferences.sizeOf(clsPreferences::BusinessCard));
    // Index 0 is the entry that predefinedSizeChosen treats as "use the preference size and keep
    // the boxes editable".
    cboSizes_BusinessCard_->setCurrentIndex(0);
    fillTemplateList(filBusinessCard_, templateFolder(DocumentType::BusinessCard));
    fillWizard();
    cboSizes_Envelope_->setCurrentIndex(0);
    ucszEnvelope_scratch_->setSizes(preferences.sizeOf(clsPreferences::Envelope));
    fillTemplateList(filEnvelope_, templateFolder(DocumentType::Envelope));
    ucszLabel_->setSizes(preferences.sizeOf(clsPreferences::Label));
    ucLabelDB_->showValues();
    ucLabelDB_->setComboValues(preferences.getLabelCategory(), preferences.getLabelProduct());
    prepareBarcodeTab();

    clsPageSettings &settings = document_->getPageSettings();
    // The paper size number is written only when it differs from the preference.
    if (settings.getPaperSizeNumber() != preferences.getPaperSizeNumber())
        settings.setPaperSizeNumber(preferences.getPaperSizeNumber());
    settings.setPaperDisplayScaleMode(int16_t(preferences.getPaperDisplayScaleMode()));

    // calculateSizeofDocument does not check loading_, so the memory label is filled even at this
    // point.
    calculateSizeofDocument();
    for (QFrame *box : {picPreview_BusinessCard_, picPreview_Envelope_, picPreview_label_})
        box->setFrameShape(QFrame::NoFrame);
    // loading_ is cleared before the design handlers so that their copySizeToPageSettings calls
    // write real sizes.
    loading_ = false;
    cardDesignChosen();
    envelopeDesignChosen();
    sstDocuments_->setCurrentIndex(0);
    selectDocument(DocumentType::BusinessCard);
    // Writes the card sizes into page settings now that loading_ is false and the card tab is
    // current.
    copySizeToPageSettings();
    clsCollLayers::Layer layer;
    // createDocument and placeBarcode work on the current layer of the document's layers, and
    // placeBarcode places nothing without one.
    document_->getDocumentLayers().addLayer(layer);
    rtbRTF_->setDefaultFont(preferences.getFontName(), preferences.getFontSize());
}

void frmNewWindow::prepareBarcodeTab()
{
    const clsPreferences &preferences = getApplicationPreferences();
    ucBarcodeUI_->setDocumentData(document_.get());
    // Reinitialising first means every preparation starts from the preference code type, font name
    // and size, not from earlier edits.
    barcode_->initializeObject();
    barcode_->setCodeType(preferences.getbarcodeType());
    barcode_->setFontName(preferences.getFontName());
    barcode_->setFontSize(preferences.getFontSize());
    ucBarcodeUI_->setBarcodeSettings(barcode_.get());
    ucBarcodeUI_->showLabelsCombo(true);
    ucBarcodeUI_->setLabelValues(preferences.getBarcodeLabelCategory(), preferences.getBarcodeLabelProduct());
    ucBarcodeUI_->updateDocumentSizeinNewWindow();
}

// ---- public members -------------------------------------------------------------

void frmNewWindow::setDocumentData(std::shared_ptr<clsDocument> documentData)
{
    // A null argument yields a new document; either way the document ends with database settings
    // associated with the sample database, and passing document_ itself reruns just that step.
    document_ = documentData ? std::move(documentData) : std::make_shared<clsDocument>();
    if (!document_->getDatabaseSettings())
        document_->setDatabaseSettings(std::make_shared<clsDatabase>());
    document_->getDatabaseSettings()->associateSampleDatabase();
}

clsDocument &frmNewWindow::getDocumentData()
{
    // Lazily creates the document, so every caller of getDocumentData gets a valid reference.
    if (!document_)
        setDocumentData(nullptr);
    return *document_;
}

void frmNewWindow::setDatabaseSettings(std::shared_ptr<clsDatabase> databaseSettings)
{
    getDocumentData().setDatabaseSettings(std::move(databaseSettings));
}

std::shared_ptr<clsDatabase> frmNewWindow::getDatabaseSettings()
{
    return getDocumentData().getDatabaseSettings();
}

void frmNewWindow::selectDocument(DocumentType documentType)
{
    // The waiting pointer is shown for the whole switch and restored at the end.
    clsMousePointer pointer;
    pointer.showWaitingState();
    // Clears loading_ so that the option toggles below, which can reach copySizeToPageSettings,
    // write page settings.
    loading_ = false;
    clsPageSettings &settings = getDocumentData().getPageSettings();
    switch (documentType) {
    case DocumentType::BusinessCard: {
        settings.setDocumentType(documentType);
        // Each case sets the document type and hands the document a freshly constructed payload of
        // the matching kind.
        const clsBusinessCard payload;
        document_->assignDocumentSpecificData(&payload);
        // Each selection resets the design option: Scratch for cards, Wizard for envelopes.
        optCardScratch_->setChecked(true);
        break;
    }
    case DocumentType::Envelope: {
        settings.setDocumentType(documentType);
        const clsEnvelope payload;
        document_->assignDocumentSpecificData(&payload);
        optEnvelopeWizard_->setChecked(true);
        lst_envelope_type_->setCurrentRow(lst_envelope_type_->count() - 1);
        barcode_->setCodeType(1);
        barcode_->resetDefaults(DocumentType::Envelope);
        break;
    }
    case DocumentType::Label: {
        settings.setDocumentType(documentType);
        const clsLabel payload;
        document_->assignDocumentSpecificData(&payload);
        break;
    }
    case DocumentType::BarcodeLabel: {
        // The barcode tab is prepared again on its first selection only, guarded by
        // barcodePrepared_.
        if (!barcodePrepared_) {
            prepareBarcodeTab();
            barcodePrepared_ = true;
        }
        settings.setDocumentType(documentType);
        const clsBarcodeLabel payload;
        document_->assignDocumentSpecificData(&payload);
        const clsPreferences &preferences = getApplicationPreferences();
        settings.setLabelCategory(preferences.getBarcodeLabelCategory());
        settings.setLabelProduct(preferences.getBarcodeLabelProduct());
        // Reruns setDocumentData on the same document when it has no database or an empty database
        // path, so the sample database gets associated.
        if (!document_->getDatabaseSettings()
            || document_->getDatabaseSettings()->getDatabasePath().isEmpty())
            setDocumentData(document_);
        break;
    }
    }
    // The blocker keeps the index change from firing currentChanged and so calling tabChosen,
    // which would run selectDocument again.
    if (sstDocuments_->currentIndex() != tabOf(documentType)) {
        const QSignalBlocker blocker(sstDocuments_);
        sstDocuments_->setCurrentIndex(tabOf(documentType));
    }
    calculateSizeofDocument();
    pointer.restorePreviousState();
}

void frmNewWindow::tabChosen(int index)
{
    // tabChosen stands for "sstDocuments_Click" in failure reports.
    vlm::reportingFailures(QStringLiteral("sstDocuments_Click"),
                           [&] { selectDocument(DocumentType(std::clamp(index, 0, 3))); });
}

// ---- sizes ------------------------------------------------------------------------

bool frmNewWindow::isBarcodeTab() const
{
    return sstDocuments_->currentIndex() == tabOf(DocumentType::BarcodeLabel);
}

ucSizes *frmNewWindow::currentSizes() const
{
    // Returns null for the envelope template mode and for the barcode tab, whose sizes come from
    // ucBarcodeUI_; callers skip the size step on null.
    switch (sstDocuments_->currentIndex()) {
    case 0: return ucszBusinessCard_;
    case 1:
        if (optEnvelopeScratch_->isChecked())
            return ucszEnvelope_scratch_;
        return optEnvelopeWizard_->isChecked() ? ucszEnvelope_Wizard_ : nullptr;
    case 2: return ucszLabel_;
    default: return nullptr;
    }
}

void frmNewWindow::copySizeToPageSettings()
{
    // During Form_Load nothing is written, so filling controls cannot overwrite the document's
    // page settings.
    if (loading_)
        return;
    clsPageSettings &settings = getDocumentData().getPageSettings();
    // The barcode tab takes width, height, DPI and scale mode from the barcode interface instead
    // of a size control.
    if (isBarcodeTab()) {
        settings.setDocumentDimensions(modConversion::Pixels, ucBarcodeUI_->getWidth(),
                                       ucBarcodeUI_->getHeight(), ucBarcodeUI_->getDPI());
        settings.setRulerScaleMode(ucBarcodeUI_->getScaleMode());
        return;
    }
    // In template mode there is no size control, so page settings keep their previous dimensions.
    if (ucSizes *sizes = currentSizes()) {
        settings.setDocumentDimensions(modConversion::Pixels, sizes->getWidth(), sizes->getHeight(),
                                       sizes->getDPI());
        settings.setRulerScaleMode(int32_t(sizes->getScaleMode()));
    }
}

void frmNewWindow::sizeChanged(ucSizes *sizes)
{
    if (loading_)
        return;
    clsPageSettings &settings = getDocumentData().getPageSettings();
    // Unlike copySizeToPageSettings, which sets the ruler scale mode, a user edit sets the display
    // scale mode.
    settings.setDisplayScaleMode(int32_t(sizes->getScaleMode()));
    settings.setDocumentDimensions(modConversion::Pixels, sizes->getWidth(), sizes->getHeight(),
                                   sizes->getDPI());
    calculateSizeofDocument();
}

void frmNewWindow::predefinedSizeChosen(QComboBox *list, ucSizes *sizes, DocumentType documentType)
{
    const clsPreferences &preferences = getApplicationPreferences();
    const bool card = documentType == DocumentType::BusinessCard;
    // The starting size comes from the preferences: business card for the card tab, the envelope
    // size for any other type.
    const DocumentSize &start =
        preferences.sizeOf(card ? clsPreferences::BusinessCard : clsPreferences::Envelope);
    // The first entry, or no entry at all (-1), restores the preference size and makes the size
    // boxes editable again.
    if (list->currentIndex() <= 0) {
        sizes->setTextBoxEditable(true);
        sizes->setSizes(start);
        return;
    }
    const int32_t dpi = start.getDPI();
    // The entry text is parsed at the preference DPI; if parsing fails the control keeps its
    // values and its editability.
    const std::optional<vlm::PredefinedSize> size = vlm::readPredefinedSize(list->currentText(), dpi, !card);
    if (!size)
        return;
    sizes->setSizes(size->scaleMode, size->width, size->height, dpi);
    // Predefined sizes are locked against typing until the first entry is chosen again.
    sizes->setTextBoxEditable(false);
}

void frmNewWindow::labelChosen(const QString &labelCategory, const QString &labelProduct,
                               int16_t paperOrientation, double width, double height, int scaleMode,
                               const QString &description, bool editable, const QImage &preview)
{
    txtDescLabel_->setPlainText(description);
    ucszLabel_->setTextBoxEditable(editable);
    clsPageSettings &settings = getDocumentData().getPageSettings();
    settings.setLabelCategory(labelCategory);
    settings.setLabelProduct(labelProduct);
    settings.setPrintOrientation(paperOrientation);
    // The dimensions are stored in the label's scale mode at the label control's DPI, then read
    // back so the control shows them in the document's display scale mode.
    settings.setDocumentDimensions(scaleMode, width, height, ucszLabel_->getDPI());
    ucszLabel_->setSizes(settings.getDisplayScaleMode(), settings.getDocumentWidth(),
                         settings.getDocumentHeight(), settings.getDocumentDPI());
    // Each preview pixel counts as 15 twips (1440 / 96): a 100 x 60 pixel picture gives 1500 x 900
    // twips, which fits the 4680-twip box unscaled.
    if (!preview.isNull())
        showPreview(imgPreview_label_, picPreview_label_, preview, preview.width() * 15.0,
                    preview.height() * 15.0);
    calculateSizeofDocument();
}

void frmNewWindow::calculateSizeofDocument()
{
    // Failures are passed to skippingFailures; the memory label keeps its previous text when one
    // occurs.
    vlm::skippingFailures([&] {
        if (isBarcodeTab()) {
            lblSize_->setText(
                modNumericHandler::getMemorySizeText(modConversion::Pixels, ucBarcodeUI_->getWidth(),
                                                     ucBarcodeUI_->getHeight(), ucBarcodeUI_->getDPI()));
            return;
        }
        // With no size control, as in template mode, the label keeps its last text.
        if (ucSizes *sizes = currentSizes())
            lblSize_->setText(modNumericHandler::getMemorySizeText(modConversion::Pixels, sizes->getWidth(),
                                                                   sizes->getHeight(), sizes->getDPI()));
    });
}

void frmNewWindow::showPageSettings()
{
    // Sizes are copied first so the page settings dialog starts from the current tab's values; the
    // memory figure is recalculated only when that dialog returns true.
    copySizeToPageSettings();
    if (vlm::showPageSettings(getDocumentData(), this))
        calculateSizeofDocument();
}

// ---- design choices and previews ------------------------------------------------------

void frmNewWindow::cardDesignChosen()
{
    // The size frame and the template list share a cell; exactly one is visible.
    const bool scratch = optCardScratch_->isChecked();
    fraCardSize_->setVisible(scratch);
    fraCardTemplates_->setVisible(!scratch);
    // An empty template list shows no picture at all rather than a stale one.
    if (scratch)
        previewBlank(imgPreview_BusinessCard_, picPreview_BusinessCard_);
    else if (filBusinessCard_->count() > 0)
        previewTemplate(filBusinessCard_, imgPreview_BusinessCard_, picPreview_BusinessCard_);
    else
        imgPreview_BusinessCard_->hide();
}

void frmNewWindow::envelopeDesignChosen()
{
    const bool scratch = optEnvelopeScratch_->isChecked();
    const bool wizard = optEnvelopeWizard_->isChecked();
    // In wizard mode the wizard replaces the preview frame.
    fraEnvelopePreview_->setVisible(!wizard);
    fraEnvelopeSize_->setVisible(scratch);
    fraEnvelopeTemplates_->setVisible(!scratch && !wizard);
    sstEnvelope_->setVisible(wizard);
    if (scratch) {
        // Scratch and Wizard both push their sizes to page settings; Template writes nothing, as
        // the template file brings its own.
        copySizeToPageSettings();
        previewBlank(imgPreview_Envelope_, picPreview_Envelope_);
    } else if (wizard) {
        copySizeToPageSettings();
        calculateSizeofDocument();
    } else if (filEnvelope_->count() > 0) {
        previewTemplate(filEnvelope_, imgPreview_Envelope_, picPreview_Envelope_);
    } else {
        imgPreview_Envelope_->hide();
    }
}

void frmNewWindow::previewBlank(QLabel *image, QFrame *box)
{
    // Any image other than the envelope one is treated as the card preview, both for the failure
    // name and for the size control.
    const QString name = image == imgPreview_Envelope_ ? QStringLiteral("previewBlankEnvelope")
                                                       : QStringLiteral("previewBlankBusinessCard");
    vlm::reportingFailures(name, [&] {
        ucSizes *sizes = image == imgPreview_Envelope_ ? ucszEnvelope_scratch_ : ucszBusinessCard_;
        // A 1x1 white image, stretched by the label's scaled contents, draws the blank page.
        QImage white(1, 1, QImage::Format_RGB32);
        white.fill(Qt::white);
        showPreview(image, box, white, sizes->getWidth(), sizes->getHeight());
    });
}

void frmNewWindow::showPreview(QLabel *image, QFrame *box, const QImage &picture, double widthTwips,
                               double heightTwips)
{
    // Zero or negative sizes, for instance before a size is entered, hide the picture instead of
    // drawing it.
    if (widthTwips <= 0 || heightTwips <= 0) {
        image->hide();
        return;
    }
    const double side = box == picPreview_label_ ? LabelPreviewTwips : PreviewTwips;
    // Too large: the side that exceeds the box more becomes the box less a
    // margin, the other keeps the proportion.
    if (widthTwips > side || heightTwips > side) {
        // Example: 6000 x 3000 twips in a 4000-twip box gives scale 3800 / 6000, so the picture
        // becomes 3800 x 1900 twips, leaving a 200-twip margin on the longer side.
        const double longest = std::max(widthTwips, heightTwips);
        const double scale = (side - 200) / longest;
        widthTwips *= scale;
        heightTwips *= scale;
    }
    // Each side is at least one pixel, so a very thin picture still shows.
    const int width = std::max(1, twipsToPixels(*box, widthTwips));
    const int height = std::max(1, twipsToPixels(*box, heightTwips));
    image->setPixmap(QPixmap::fromImage(picture));
    // Centres the picture in the box: a 267-pixel box and a 253-pixel width give x = 133 - 126 =
    // 7.
    image->setGeometry(box->width() / 2 - width / 2, box->height() / 2 - height / 2, width, height);
    image->setFrameShape(QFrame::Box);
    image->show();
}

QString frmNewWindow::templateFolder(DocumentType documentType)
{
    // Envelopes use the Envelope subfolder; every other type uses the Business Card subfolder.
    const QString folder = vlm::Paths::templatesFolder()
                           + (documentType == DocumentType::Envelope ? QStringLiteral("/Envelope")
                                                                     : QStringLiteral("/Business Card"));
    // Creates the folder when missing, so listing it never fails for a first run; the result is
    // not checked.
    QDir().mkpath(folder);
    return folder;
}

void frmNewWindow::fillTemplateList(QListWidget *list, const QString &folder)
{
    // Signals are blocked so that clearing and refilling do not fire itemSelectionChanged and
    // start previews.
    const QSignalBlocker blocker(list);
    list->clear();
    // Only files matching *.vlm are listed, sorted by name without regard to case.
    for (const QString &name : QDir(folder).entryList(QDir::Files, QDir::Name | QDir::IgnoreCase))
        if (modFileOperations::matchesFilePattern(name, u"*.vlm"))
            list->addItem(name);
}

QString frmNewWindow::selectedTemplate(QListWidget *list, DocumentType documentType)
{
    const QListWidgetItem *item = list->currentItem();
    // A current row that is not selected counts as no choice, so the list's initial current row
    // alone cannot pick a template.
    if (!item || !item->isSelected())
        return {};
    return templateFolder(documentType) + QLatin1Char('/') + item->text();
}

void frmNewWindow::previewTemplate(QListWidget *list, QLabel *image, QFrame *box)
{
    // The list decides the type: the envelope list means Envelope, any other list the business
    // card.
    const DocumentType type = list == filEnvelope_ ? DocumentType::Envelope : DocumentType::BusinessCard;
    const QString path = selectedTemplate(list, type);
    if (path.isEmpty()) {
        image->hide();
        return;
    }
    clsMousePointer pointer;
    // The waiting pointer covers only the snapshot read, not the question that may follow.
    pointer.showWaitingState();
    const QImage snapshot = modSnapshot::readDocumentSnapshot(path);
    pointer.restorePreviousState();
    if (!snapshot.isNull()) {
        // Each snapshot pixel counts as 8 twips: a 600 x 400 snapshot gives 4800 x 3200 twips,
        // which showPreview scales down to 3800 x 2533.
        showPreview(image, box, snapshot, snapshot.width() * 8.0, snapshot.height() * 8.0);
        return;
    }
    // A null snapshot is treated as a corrupted template and the user is offered its deletion.
    image->hide();
    vlm::MessageRequest question;
    question.text = QStringLiteral("Corrupted template.  Would you like to delete it?");
    question.icon = vlm::MessageIcon::Error;
    question.buttons = vlm::MessageButtons::YesNo;
    // The question takes its title from the window that owns this dialog, when there is one.
    if (QWidget *owner = parentWidget())
        question.title = owner->window()->windowTitle();
    if (vlm::showMessageBox(question) != vlm::MessageAnswer::Yes)
        return;
    // A failed delete only shows an error; the list is refilled either way, with no row selected
    // afterwards.
    if (!modFileOperations::deleteFile(path))
        modError::showMessage(modError::ErrorKind, QStringLiteral("Could not delete file! Access denied!"));
    fillTemplateList(list, templateFolder(type));
}

// ---- creation ---------------------------------------------------------------------------

bool frmNewWindow::inputAccepted()
{
    const int tab = sstDocuments_->currentIndex();
    // Template mode exists only on the card tab (0) and the envelope tab (1).
    const bool templates =
        (tab == 0 && optCardTemplate_->isChecked()) || (tab == 1 && optEnvelopeTemplate_->isChecked());
    if (templates) {
        // DocumentType(tab) relies on the tab indexes matching the enum values.
        if (selectedTemplate(tab == 0 ? filBusinessCard_ : filEnvelope_, DocumentType(tab)).isEmpty()) {
            tell(vlm::MessageIcon::Information, QStringLiteral("Please select a template."));
            return false;
        }
        return true;
    }
    double width = 0;
    double height = 0;
    int32_t dpi = 0;
    if (isBarcodeTab()) {
        width = ucBarcodeUI_->getWidth();
        height = ucBarcodeUI_->getHeight();
        dpi = ucBarcodeUI_->getDPI();
    } else if (ucSizes *sizes = currentSizes()) {
        width = sizes->getWidth();
        height = sizes->getHeight();
        dpi = sizes->getDPI();
    }
    // Written as !(width > 0) so that a NaN width is rejected as well as zero or negative ones.
    if (!(width > 0)) {
        tell(vlm::MessageIcon::Error, QStringLiteral("Width must be greater than zero."));
        return false;
    }
    if (!(height > 0)) {
        tell(vlm::MessageIcon::Error, QStringLiteral("Height must be greater than zero."));
        return false;
    }
    // The lowest accepted resolution is therefore 72.
    if (dpi <= 71) {
        tell(vlm::MessageIcon::Error, QStringLiteral("Resoltion must be greater than 71."));
        return false;
    }
    // After the basic checks, acceptDocumentSize has the final say on the width and height.
    return modNumericHandler::acceptDocumentSize(width, height, vlm::MessageIcon::Information);
}

void frmNewWindow::create()
{
    if (!inputAccepted())
        return;
    // createDocument runs under handlingFailures; on any failure the handler below deletes a
    // partly created window and reports it.
    const bool created = vlm::handlingFailures(
        vlm::AnyFailure, [this] { return createDocument(); },
        [this](const vlm::Error &) {
            if (created_)
                delete created_.data();
            tell(vlm::MessageIcon::Error, QStringLiteral("Error creating document."));
        });
    if (created) {
        accept();
        return;
    }
    // Creation hides the dialog, so after a failure or a false result it is shown again for
    // another try.
    created_.clear();
    show();
}

bool frmNewWindow::createDocument()
{
    clsPageSettings &settings = getDocumentData().getPageSettings();
    switch (sstDocuments_->currentIndex()) {
    case 0:
        settings.setDocumentType(DocumentType::BusinessCard);
        // copySizeToPageSettings reads the current tab, so the card tab's sizes are written before
        // a template or blank window is made.
        copySizeToPageSettings();
        created_ =
            optCardTemplate_->isChecked()
                ? getDocumentFromTemplate(selectedTemplate(filBusinessCard_, DocumentType::BusinessCard))
                : createDocumentWindow();
        break;
    case 1:
        copySizeToPageSettings();
        settings.setDocumentType(DocumentType::Envelope);
        if (optEnvelopeScratch_->isChecked())
            created_ = createDocumentWindow();
        else if (optEnvelopeWizard_->isChecked())
            return createWizardEnvelope();
        else
            created_ = getDocumentFromTemplate(selectedTemplate(filEnvelope_, DocumentType::Envelope));
        break;
    case 2:
        copySizeToPageSettings();
        settings.setDocumentType(DocumentType::Label);
        created_ = createDocumentWindow();
        break;
    default: {
        // An undrawable barcode returns false, which makes create() show the dialog again without
        // a message.
        if (!ucBarcodeUI_->isDrawable())
            return false;
        clsBarcode *edited = ucBarcodeUI_->getBarcodeSettings();
        // Edits are copied into barcode_ only when the interface holds a different object.
        if (edited && edited != barcode_.get())
            barcode_->assignObject(*edited);
        // The page settings are taken over from the barcode interface's document before the type
        // is set.
        settings.assignObject(ucBarcodeUI_->getDocumentData()->getPageSettings());
        settings.setDocumentType(DocumentType::BarcodeLabel);
        // Every attempt starts from an empty first layer.
        if (const clsCollLayers::Layer layer = document_->getDocumentLayers().getCurrentLayer())
            layer->getObjects()->clearAllObjects();
        // The vertical alignment passed here is 2.
        placeBarcode(*barcode_, 2);
        created_ = createDocumentWindow();
        break;
    }
    }
    // Success means a window was made; a null window from either creator counts as failure.
    return created_ != nullptr;
}

void frmNewWindow::placeBarcode(const clsBarcode &barcode, int32_t verticalAlignment)
{
    clsDocument &document = getDocumentData();
    const clsCollLayers::Layer layer = document.getDocumentLayers().getCurrentLayer();
    // Without a current layer nothing is placed, and createDocument still goes on to create the
    // window.
    if (!layer)
        return;
    clsBarcode placed;
    // A copy is placed so barcode_ itself stays as the user configured it for later attempts.
    placed.assignObject(barcode);
    // The copy's picture is recreated from the page settings only when it has none.
    if (placed.getObjectPicture().isNull())
        placed.recreatePicture(document.getPageSettings(), false, 0, nullptr);
    clsCollObj::Object envelope = std::make_shared<clsObject>();
    envelope->setObjectData(ObjectType::Barcode, &placed);
    // The new object is selected while alignObject runs and the selection is cleared afterwards.
    envelope->setSelected(true);
    clsCollObj &objects = *layer->getObjects();
    objects.addObject(envelope);
    objects.alignObject(document.getBoundingBox(), 2, verticalAlignment, 0);
    objects.clearSelection();
    vlm::markDocumentChanged(document);
}

frmVLDoc *frmNewWindow::createDocumentWindow()
{
    clsMousePointer pointer;
    pointer.showWaitingState();
    // The dialog hides before the window is built; create() shows it again if creation fails.
    hide();
    frmVLDoc *window = modDocumentManagement::createNewDocumentWindow(getDocumentData().getPageSettings());
    if (!window) {
        pointer.restorePreviousState();
        return nullptr;
    }
    bool ready = false;
    // createDocumentWindow stands for "setEnviornmentForNewDocument" in failure reports.
    vlm::reportingFailures(QStringLiteral("setEnviornmentForNewDocument"), [&] {
        setEnviornmentForNewDocument(*window);
        ready = true;
    });
    pointer.restorePreviousState();
    // A window whose setup failed is deleted, so the caller only ever receives a fully prepared
    // window or null.
    if (!ready) {
        delete window;
        return nullptr;
    }
    return window;
}

void frmNewWindow::setEnviornmentForNewDocument(frmVLDoc &window)
{
    clsDocument &document = getDocumentData();
    // Makes sure the document has database settings with a path, rerunning setDocumentData on the
    // same document if not.
    if (!document.getDatabaseSettings() || document.getDatabaseSettings()->getDatabasePath().isEmpty())
        setDocumentData(document_);
    // The type-specific payload is cleared before the document is handed to the window.
    document.assignDocumentSpecificData(nullptr);
    window.assignDocumentData(document);
    const clsPageSettings &settings = window.getPageSettings();
    window.resizePictureBuffers(settings, true);
    // The first zoom is 100 / min zoom ratio, rounded: a ratio of 3 gives 33; max(1, …) keeps a
    // zero or negative ratio from dividing.
    const int32_t zoom = vlm::roundHalfEven(100.0 / std::max(1, settings.getMinZoomRatio()));
    window.redisplayCanvas(zoom, true, ::RenderFlag::AllLayers);
    window.fillZoomLevelsCombo();
    window.showMaximized();
    window.Form_Resize();
    window.setNewDocument(true);
    // Host controls are updated only when a document host service is registered.
    if (vlm::DocumentHost *host = vlm::services::documentHost.current()) {
        host->controlsEnable(window);
        host->refreshControls(&window);
    }
}

frmVLDoc *frmNewWindow::getDocumentFromTemplate(const QString &path)
{
    frmVLDoc *window = nullptr;
    QString copy;
    clsMousePointer pointer;
    pointer.showWaitingState();
    const bool done = vlm::reportingFailures(QStringLiteral("getDocumentFromTemplate"), [&] {
        // Empties the "load" temp area first so old copies do not pile up.
        modFileOperations::cleanTempFolder(QStringLiteral("load"));
        const QString folder = modFileOperations::getTempFolder();
        // Tries untitled1.vlm, untitled2.vlm and so on, keeping the first name that does not exist
        // yet.
        for (int n = 1; copy.isEmpty() || QFileInfo::exists(copy); ++n)
            copy = folder + QStringLiteral("/untitled") + QString::number(n) + QStringLiteral(".vlm");
        if (!QFileInfo::exists(path)) {
            pointer.restorePreviousState();
            tell(vlm::MessageIcon::Information,
                 QStringLiteral("Template [ ") + path + QStringLiteral("] does not exist."));
            // Clearing the copy's name keeps the cleanup below from deleting anything, and the
            // window stays null.
            copy.clear();
            return;
        }
        // A failed copy throws, so reportingFailures records it and done becomes false.
        if (!QFile::copy(path, copy))
            throw vlm::Error(vlm::ErrorNumber::FileNotFound, path);
        hide();
        // The document is opened from the temporary copy, never from the template file itself.
        window = modFileOpen::openDocument(copy);
        if (window) {
            window->setNewDocument(true);
            window->setCaption(modDocumentManagement::getDocumentTypeCaption(window->getDocType())
                               + QStringLiteral(" - ")
                               + QString::number(modDocumentManagement::getNextDocumentNumber()));
            // The file path is cleared so the new document is not tied to the temporary copy when
            // saved.
            window->setFilePath(QString());
        }
    });
    // The temporary copy is deleted whether or not opening succeeded.
    if (!copy.isEmpty())
        modFileOperations::deleteFile(copy);
    pointer.restorePreviousState();
    // A window opened before a failure is deleted, so failure always returns null.
    if (!done && window) {
        delete window;
        window = nullptr;
    }
    return window;
}

bool frmNewWindow::eventFilter(QObject *watched, QEvent *event)
{
    // While an address box has the focus, Enter starts a new line there.
    if (watched == txt_sender_add_ || watched == txt_receiver_add_) {
        // Create is the default button, so Enter would trigger it; it stops being default while an
        // address box has focus and becomes default again when focus leaves. Events still go on to
        // the base filter.
        if (event->type() == QEvent::FocusIn)
            cmdFinish_->setDefault(false);
        else if (event->type() == QEvent::FocusOut)
            cmdFinish_->setDefault(true);
    }
    return QDialog::eventFilter(watched, event);
}
