/*
 * A Qt widget with Code, Font and Size tabs that edits one clsBarcode. setBarcodeSettings fills
 * the controls from the barcode and getBarcodeSettings writes them back, while setDocumentData
 * supplies the document whose page, layers and database the tabs read and change. isDrawable runs
 * its checks in a fixed order and stops at the first failure; the last one draws a copy built by
 * barcodeToCheck. loaded_ remembers a code as it was loaded, so a code nobody edited keeps its
 * stored form, and fontChosen_ keeps a barcode's unlisted font until the user picks another.
 */
#include "barcode/ucBarcodeInterface.h"

#include "barcode/barcodetype.h"
#include "barcode/clsBarcode.h"
#include "barcode/codeentry.h"
#include "barcode/codeframe.h"
#include "barcode/modBarcode.h"
#include "common/colorswatch.h"
#include "common/failures.h"
#include "common/modConversion.h"
#include "common/modDefaults.h"
#include "common/modError.h"
#include "common/modUtilities.h"
#include "common/screenfonts.h"
#include "common/ucLabel.h"
#include "common/ucSizes.h"
#include "datamerge/clsDatabase.h"
#include "datamerge/dialogs/frmDatabase.h"
#include "datamerge/dialogs/numbersettingseditor.h"
#include "datamerge/modDatabaseDriver.h"
#include "document/clsDocument.h"
#include "document/layers/clsCollLayers.h"
#include "document/objects/clsObject.h"
#include "document/objects/crowdedmarks.h"
#include "platform/display.h"
#include "platform/messages.h"
#include "platform/rounding.h"
#include "printsetup/modPrintSettings.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

constexpr int SmallestFontSize = 2;
constexpr int LargestFontSize = 24;
// The font size chosen when the preferences' one is not listed.
constexpr int FallbackFontSizeEntry = 4;
// Shown in the preview while Show Text is checked, and cleared when it is not.
const QString PreviewText = QStringLiteral("ABC123");

// The buttons share one parent group box, so Qt makes them mutually exclusive.
QRadioButton *option(const QString &name, const QString &caption, const QString &toolTip, QWidget *parent)
{
    auto *button = new QRadioButton(caption, parent);
    button->setObjectName(name);
    button->setToolTip(toolTip);
    return button;
}

} // namespace

ucBarcodeInterface::ucBarcodeInterface(QWidget *parent)
    : QWidget(parent)
{
    // The tabs are built first because the calls below read their combo boxes and frames.
    sstBarcode_ = new QTabWidget(this);
    sstBarcode_->setObjectName(QStringLiteral("sstBarcode"));
    sstBarcode_->addTab(buildCodeTab(), QStringLiteral("Code"));
    sstBarcode_->addTab(buildFontTab(), QStringLiteral("Font"));
    sstBarcode_->addTab(buildSizeTab(), QStringLiteral("Size"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(sstBarcode_);

    // Lists every symbology, then selects UPC-A, which fires barcodeTypeChosen. With no document
    // set yet, showLabelsCombo only hides the label controls.
    showAllowableBarcodes(modBarcode::AllSymbologies);
    setCodeType(BarcodeType::UpcA);
    fillFontLists();
    showLabelsCombo(false);
}

ucBarcodeInterface::~ucBarcodeInterface() = default;

// ---- building the tabs

QWidget *ucBarcodeInterface::buildCodeTab()
{
    auto *tab = new QWidget;
    tab->setObjectName(QStringLiteral("tabCode"));

    auto *types = new QGroupBox(QStringLiteral("Barcode Type"), tab);
    types->setObjectName(QStringLiteral("fraBarcodeType"));
    cboBarcodeTypes_ = new QComboBox(types);
    cboBarcodeTypes_->setObjectName(QStringLiteral("cboBarcodeTypes"));
    cboBarcodeTypes_->setAccessibleName(QStringLiteral("Barcode Type"));
    (new QVBoxLayout(types))->addWidget(cboBarcodeTypes_);
    // The slot takes no arguments and reads the current item itself.
    connect(cboBarcodeTypes_, &QComboBox::currentIndexChanged, this, &ucBarcodeInterface::barcodeTypeChosen);

    auto *source = new QGroupBox(QStringLiteral("Data Source"), tab);
    source->setObjectName(QStringLiteral("fraDataSource"));
    optFixedInput_ = option(QStringLiteral("optFixedInput"), QStringLiteral("Fixed Input"),
                            QStringLiteral("Creates a single barcode"), source);
    optFromDatabase_ = option(QStringLiteral("optFromDatabase"), QStringLiteral("From Database"),
                              QStringLiteral("Generates barcodes from a database"), source);
    optSerialized_ = option(QStringLiteral("optSerialized"), QStringLiteral("Serialized"),
                            QStringLiteral("Automatically generates a series of barcodes"), source);
    // Checked before its toggled handler is connected, so no page switch fires here.
    optFixedInput_->setChecked(true);
    auto *options = new QHBoxLayout(source);
    options->addWidget(optFixedInput_);
    options->addWidget(optFromDatabase_);
    options->addWidget(optSerialized_);
    // toggled fires on both the button that turns off and the one that turns on; acting only when
    // on runs showInputFrame once per switch.
    connect(optFixedInput_, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            showInputFrame();
    });
    connect(optSerialized_, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            showInputFrame();
    });
    connect(optFromDatabase_, &QRadioButton::toggled, this, [this](bool on) {
        if (!on)
            return;
        showInputFrame();
        // The field list is refilled only when the document has a database associated.
        const std::shared_ptr<clsDatabase> source = document_ ? document_->getDatabaseSettings() : nullptr;
        if (source && source->isDatabaseAssociated())
            initializeDatabaseItems();
    });

    lblMessage_ = new QLabel(tab);
    lblMessage_->setObjectName(QStringLiteral("lblPickMessage"));
    lblMessage_->setWordWrap(true);
    lblMessage_->hide();

    stkInput_ = new QStackedWidget(tab);
    stkInput_->setObjectName(QStringLiteral("stkInput"));
    // One CodeFrame per symbology, with the type number as its index, so frameOf(type) finds a
    // type's page; the database and serial pages come after all of them in the stack.
    for (int type = 0; type < int(frames_.size()); ++type) {
        frames_[size_t(type)] = new vlm::CodeFrame(*vlm::codeFrameSpec(type), stkInput_);
        stkInput_->addWidget(frames_[size_t(type)]);
    }

    fraFromDatabase_ = new QGroupBox(QStringLiteral("From Database"), stkInput_);
    fraFromDatabase_->setObjectName(QStringLiteral("fraFromDatabase"));
    auto *fieldLabel = new QLabel(QStringLiteral("Barcode Field"), fraFromDatabase_);
    cboBarcodeFields_ = new QComboBox(fraFromDatabase_);
    cboBarcodeFields_->setObjectName(QStringLiteral("cboBarcodeFields"));
    cboBarcodeFields_->setAccessibleName(QStringLiteral("Barcode Field"));
    // Stays disabled until initializeDatabaseItems reads a table's fields.
    cboBarcodeFields_->setEnabled(false);
    fieldLabel->setBuddy(cboBarcodeFields_);
    // textActivated fires only on the user's choice; code that changes the list sets fieldName_
    // itself.
    connect(cboBarcodeFields_, &QComboBox::textActivated, this,
            [this](const QString &field) { fieldName_ = field; });
    cmdDatabaseSettings_ = new QPushButton(QStringLiteral("&Database Settings"), fraFromDatabase_);
    cmdDatabaseSettings_->setObjectName(QStringLiteral("cmdDatabaseSettings"));
    connect(cmdDatabaseSettings_, &QPushButton::clicked, this, &ucBarcodeInterface::showDatabaseSettings);
    auto *database = new QGridLayout(fraFromDatabase_);
    database->addWidget(fieldLabel, 0, 0);
    database->addWidget(cboBarcodeFields_, 1, 0);
    database->addWidget(cmdDatabaseSettings_, 1, 1);
    database->setColumnStretch(0, 1);
    database->setRowStretch(2, 1);
    stkInput_->addWidget(fraFromDatabase_);

    fraSerialized_ = new QGroupBox(QStringLiteral("Serialized"), stkInput_);
    fraSerialized_->setObjectName(QStringLiteral("fraSerialized"));
    serialNumbers_ = new vlm::NumberSettingsEditor(
        {.digitsName = QStringLiteral("txtMaxDigits"),
         .previewName = QStringLiteral("lblSerialPreview"),
         .keepsSumWithinDigits = false,
         .choosesPadding = false,
         .largestStart = 999999999,
         .startRangeMessage = QStringLiteral("Start value should be between 0 and 1000000000"),
         .incrementRangeMessage = QStringLiteral("Increment value should be between 0 and 32767")},
        fraSerialized_);
    auto *note =
        new QLabel(QStringLiteral("Note: Use a hyphen ('-') in prefix (eg. '12-') and in suffix (eg. '-43') "
                                  "to indicate grouping (eg. 12-0001-43)"),
                   fraSerialized_);
    note->setWordWrap(true);
    auto *serial = new QVBoxLayout(fraSerialized_);
    serial->addWidget(serialNumbers_);
    serial->addWidget(note);
    serial->addStretch(1);
    stkInput_->addWidget(fraSerialized_);

    auto *grid = new QGridLayout(tab);
    grid->addWidget(types, 0, 0);
    grid->addWidget(source, 0, 1);
    // Hidden until setPickFromDatabaseCheckBox(false) gives it a text.
    grid->addWidget(lblMessage_, 1, 0, 1, 2);
    grid->addWidget(stkInput_, 2, 0, 1, 2);
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(2, 1);
    return tab;
}

QWidget *ucBarcodeInterface::buildFontTab()
{
    auto *tab = new QWidget;
    tab->setObjectName(QStringLiteral("tabFont"));
    cboFontType_ = new QComboBox(tab);
    cboFontType_->setObjectName(QStringLiteral("cboFontType"));
    cboFontType_->setAccessibleName(QStringLiteral("Font Name"));
    cboFontSize_ = new QComboBox(tab);
    cboFontSize_->setObjectName(QStringLiteral("cboFontSize"));
    cboFontSize_->setAccessibleName(QStringLiteral("Font Size"));
    picBarcodeBackColor_ =
        new vlm::ColorSwatch(QStringLiteral("picBarcodeBackColor"), QStringLiteral("Background Color"), tab);
    // White until setBarcodeSettings loads the barcode's own color.
    picBarcodeBackColor_->setColor(vlm::White);
    chkShowText_ = new QCheckBox(QStringLiteral("Show Text"), tab);
    chkShowText_->setObjectName(QStringLiteral("chkShowText"));
    chkShowText_->setChecked(true);

    auto *preview = new QGroupBox(QStringLiteral("Preview"), tab);
    preview->setObjectName(QStringLiteral("fraPreview"));
    lblPreview_ = new QLabel(PreviewText, preview);
    lblPreview_->setObjectName(QStringLiteral("lblPreview"));
    lblPreview_->setAlignment(Qt::AlignCenter);
    lblPreview_->setAutoFillBackground(true);
    QFont font = lblPreview_->font();
    // Used until previewFontChosen applies a listed size above zero.
    font.setPointSizeF(13.5);
    lblPreview_->setFont(font);
    (new QVBoxLayout(preview))->addWidget(lblPreview_);

    const auto caption = [tab](const QString &text, QWidget *buddy) {
        auto *label = new QLabel(text, tab);
        label->setBuddy(buddy);
        return label;
    };
    auto *grid = new QGridLayout(tab);
    grid->addWidget(caption(QStringLiteral("Font Name"), cboFontType_), 0, 0);
    grid->addWidget(cboFontType_, 0, 1);
    grid->addWidget(caption(QStringLiteral("Font Size"), cboFontSize_), 1, 0);
    grid->addWidget(cboFontSize_, 1, 1, Qt::AlignLeft);
    grid->addWidget(caption(QStringLiteral("Background Color"), picBarcodeBackColor_), 2, 0);
    grid->addWidget(picBarcodeBackColor_, 2, 1, Qt::AlignLeft);
    grid->addWidget(chkShowText_, 3, 0, 1, 2);
    grid->addWidget(preview, 4, 0, 1, 2);
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(4, 1);

    // currentIndexChanged also fires on programmatic selection and only updates the preview;
    // activated fires only on a user's pick and marks the font as chosen for chosenFontName.
    connect(cboFontType_, &QComboBox::currentIndexChanged, this, &ucBarcodeInterface::previewFontChosen);
    connect(cboFontType_, &QComboBox::activated, this, [this] { fontChosen_ = true; });
    connect(cboFontSize_, &QComboBox::currentIndexChanged, this, &ucBarcodeInterface::previewFontChosen);
    // Only the preview changes here; getBarcodeSettings reads the checkbox itself.
    connect(chkShowText_, &QCheckBox::toggled, this,
            [this](bool shown) { lblPreview_->setText(shown ? PreviewText : QString()); });
    connect(picBarcodeBackColor_, &vlm::ColorSwatch::colorChosen, this, &ucBarcodeInterface::backColorChosen);
    return tab;
}

QWidget *ucBarcodeInterface::buildSizeTab()
{
    auto *tab = new QWidget;
    tab->setObjectName(QStringLiteral("tabSize"));
    ucszBarcode_ = new ucSizes(tab);
    ucszBarcode_->setObjectName(QStringLiteral("ucszBarcode"));
    ucLabel_DB_ = new ucLabel(tab);
    ucLabel_DB_->setObjectName(QStringLiteral("ucLabel_DB"));
    lblDescLabel_ = new QLabel(QStringLiteral("Description"), tab);
    lblDescLabel_->setObjectName(QStringLiteral("lblDescLabel"));
    txtDescLabel_ = new QPlainTextEdit(tab);
    txtDescLabel_->setObjectName(QStringLiteral("txtDescLabel"));
    txtDescLabel_->setAccessibleName(QStringLiteral("Description"));
    txtDescLabel_->setReadOnly(true);
    lblDescLabel_->setBuddy(txtDescLabel_);

    auto *layout = new QVBoxLayout(tab);
    layout->addWidget(ucszBarcode_);
    layout->addWidget(ucLabel_DB_);
    layout->addWidget(lblDescLabel_);
    layout->addWidget(txtDescLabel_, 1);
    layout->addStretch();

    connect(ucszBarcode_, &ucSizes::sizeChanged, this, &ucBarcodeInterface::sizeChanged);
    // The label's picture argument is dropped; the rest is forwarded unchanged.
    connect(ucLabel_DB_, &ucLabel::selectionChanged, this,
            [this](const QString &category, const QString &product, int16_t orientation, double width,
                   double height, int scaleMode, const QString &description, bool editable, const QImage &) {
                labelChosen(category, product, orientation, width, height, scaleMode, description, editable);
            });
    return tab;
}

// ---- the symbology and the code

vlm::CodeFrame *ucBarcodeInterface::frameOf(int type) const
{
    // Returns nullptr for any type outside the frame array, e.g. -1.
    return type >= 0 && type < int(frames_.size()) ? frames_[size_t(type)] : nullptr;
}

// allowableCode is a bit mask in which bit n allows type n: 5 (binary 101) lists types 0 and 2.
// The blocker keeps clear and addItem from firing barcodeTypeChosen on a half-built list; it runs
// once afterwards. With no bit set the index is -1 and barcodeType_ is left as it was.
void ucBarcodeInterface::showAllowableBarcodes(int allowableCode)
{
    {
        const QSignalBlocker quiet(cboBarcodeTypes_);
        cboBarcodeTypes_->clear();
        for (int type = 0; type < int(frames_.size()); ++type) {
            if (allowableCode & (1 << type))
                cboBarcodeTypes_->addItem(vlm::symbologyEntryText(type), type);
        }
        cboBarcodeTypes_->setCurrentIndex(cboBarcodeTypes_->count() > 0 ? 0 : -1);
    }
    barcodeTypeChosen();
}

void ucBarcodeInterface::setCodeType(int barcodeType)
{
    // A type that is not listed leaves the selection alone; if the entry is already current, no
    // signal fires.
    const int entry = cboBarcodeTypes_->findData(barcodeType);
    if (entry >= 0)
        cboBarcodeTypes_->setCurrentIndex(entry);
}

void ucBarcodeInterface::barcodeTypeChosen()
{
    if (cboBarcodeTypes_->currentIndex() < 0)
        return;
    barcodeType_ = cboBarcodeTypes_->currentData().toInt();
    showInputFrame();
}

// A database or serial source outranks the symbology, so the type's own frame shows only for fixed
// input.
void ucBarcodeInterface::showInputFrame()
{
    if (optFromDatabase_->isChecked())
        stkInput_->setCurrentWidget(fraFromDatabase_);
    else if (optSerialized_->isChecked())
        stkInput_->setCurrentWidget(fraSerialized_);
    else if (vlm::CodeFrame *frame = frameOf(barcodeType_))
        stkInput_->setCurrentWidget(frame);
}

// Database and serial sources have no typed code, so a sample code of the symbology stands in for
// the width and drawing checks; fixed input reads the current frame's boxes.
QString ucBarcodeInterface::getFormattedInputCode() const
{
    if (optFromDatabase_->isChecked() || optSerialized_->isChecked())
        return QString::fromStdString(modBarcode::getSampleCode(barcodeType_));
    const vlm::CodeFrame *frame = frameOf(barcodeType_);
    return frame ? vlm::formattedInputCode(barcodeType_, frame->boxTexts()) : QString();
}

QString ucBarcodeInterface::getCode() const
{
    // Drops the grouping hyphens, e.g. "12-0001-43" becomes "12000143".
    return getFormattedInputCode().remove(QLatin1Char('-'));
}

bool ucBarcodeInterface::checkHeightWidth(int barcodeWidth, int)
{
    const QString problem = vlm::minimumWidthProblem(barcodeType_, getFormattedInputCode(), barcodeWidth);
    if (problem.isEmpty())
        return true;
    modError::showMessage(modError::ErrorKind, problem);
    return false;
}

// Input problems are checked first, then width, text band and finally the drawn symbol; && stops
// at the first failure, so only one error message shows. A database source has no input check
// here.
bool ucBarcodeInterface::isDrawable()
{
    QString problem;
    if (optFixedInput_->isChecked()) {
        if (const vlm::CodeFrame *frame = frameOf(barcodeType_))
            problem = vlm::fixedInputProblem(barcodeType_, frame->boxTexts());
    } else if (optSerialized_->isChecked()) {
        problem = serialNumbers_->problem();
    }
    if (!problem.isEmpty()) {
        modError::showMessage(modError::ErrorKind, problem);
        return false;
    }
    // Sizes are rounded half to even to whole pixels: 120.5 gives 120 and 121.5 gives 122.
    return checkHeightWidth(vlm::roundHalfEven(getWidth()), vlm::roundHalfEven(getHeight()))
           && checkTextBand() && checkDrawnSymbol();
}

// Builds a copy from the controls and leaves barcode_ unchanged; the position is taken from
// barcode_ so edge and crowding checks see where it sits.
clsBarcode ucBarcodeInterface::barcodeToCheck() const
{
    clsBarcode drawn;
    drawn.setCodeType(barcodeType_);
    // A code loaded and left as it was keeps its stored form.
    drawn.setRawCode(isLoadedCodeUntouched() && barcode_ ? barcode_->getFormattedCode()
                                                         : getFormattedInputCode());
    // A serial number is drawn as a printed copy draws it.
    if (optSerialized_->isChecked()) {
        clsSerializedData numbers;
        serialNumbers_->store(numbers);
        drawn.setSerialDataProperties(numbers);
        drawn.setSerialized(true);
    }
    drawn.setFontName(chosenFontName());
    // The list holds whole sizes as text, e.g. "10" gives 10.0.
    drawn.setFontSize(cboFontSize_->currentText().toDouble());
    drawn.setTextDisplayed(chkShowText_->isChecked());
    drawn.resizeObject(vlm::roundHalfEven(getWidth()), vlm::roundHalfEven(getHeight()));
    if (barcode_) {
        drawn.setLeft(barcode_->getLeft());
        drawn.setTop(barcode_->getTop());
    }
    return drawn;
}

// The page settings are a copy of the document's, with the resolution set to documentResolution so
// the trial drawing uses the same scale as the other checks.
bool ucBarcodeInterface::checkDrawnSymbol()
{
    clsBarcode drawn = barcodeToCheck();
    clsPageSettings page;
    if (document_)
        page.assignObject(document_->getPageSettings());
    page.setDocumentDPI(documentResolution());
    drawn.recreatePicture(page, drawn.isSerialized(), 0, nullptr);
    if (drawn.getDrawingError())
        return true; // the checks above have said what keeps it from drawing
    // A code typed is to be typed as it is to be drawn; a stored one left
    // as it was printed so before, and may stay.
    const bool stored = isLoadedCodeUntouched();
    // A typed code the drawing had to redraw is an error; an untouched stored code instead passes
    // its redrawn notice on as a warning below.
    if (optFixedInput_->isChecked() && !stored) {
        const QString problem = vlm::redrawnProblem(drawn.getRedrawnNotice());
        if (!problem.isEmpty()) {
            modError::showMessage(modError::ErrorKind, problem);
            return false;
        }
    }
    const QString warnings = vlm::symbolWarnings(
        stored ? drawn.getRedrawnNotice() : QString(), drawn.getCutNotice(), drawn.getModuleWidth(),
        page.getDocumentDPI(), drawn.outgrownNumber(page, modPrintSettings::MostCopies),
        flawsAmongOthers(drawn));
    if (warnings.isEmpty())
        return true;
    // Warnings do not block: OK goes on and Cancel makes isDrawable false.
    return vlm::showMessageBox({warnings, vlm::MessageIcon::Warning, vlm::MessageButtons::OkCancel})
           == vlm::MessageAnswer::Ok;
}

QStringList ucBarcodeInterface::flawsAmongOthers(const clsBarcode &drawn) const
{
    // The copy's own flaws are always reported; neighbours are added only for a barcode found on
    // the card.
    QStringList flaws = drawn.getFlawNotices();
    if (!document_ || !barcode_)
        return flaws;
    // A new barcode goes where the user draws it after OK: its place on the
    // card, and so its neighbours, are known only for one on the card.
    QList<const vlm::DrawingObject *> objects{&drawn};
    bool placed = false;
    const clsCollLayers &layers = document_->getDocumentLayers();
    // Layers and their objects are numbered from 1 to their count inclusive.
    for (int32_t l = 1; l <= layers.getNumberOfLayers(); ++l) {
        const std::shared_ptr<clsCollObj> &list = layers.getLayerItem(l)->getObjects();
        for (int32_t o = 1; o <= list->getNumberOfObjects(); ++o) {
            const std::shared_ptr<vlm::DrawingObject> object = list->getObjectItem(o)->getObjectData();
            // barcode_ itself is left out of the list, because the drawn copy stands in for it
            // with the edited settings.
            if (object.get() == barcode_)
                placed = true;
            else if (object)
                objects.append(object.get());
        }
    }
    if (!placed)
        return flaws;
    flaws += drawn.getEdgeNotices();
    for (const vlm::DrawingNote &note : vlm::crowdingNotes(objects, &drawn))
        flaws << note.text;
    return flaws;
}

// The text band is checked before the text width, and the first problem found is the one shown.
bool ucBarcodeInterface::checkTextBand()
{
    const clsBarcode drawn = barcodeToCheck();
    QString problem = vlm::textBandProblem(drawn.getHeight(), drawn.getBarHeight(documentResolution()),
                                           drawn.isTextDisplayed());
    if (problem.isEmpty())
        problem = vlm::textWidthProblem(drawn.getTextBeyondPicture(documentResolution()));
    if (problem.isEmpty())
        return true;
    modError::showMessage(modError::ErrorKind, problem);
    return false;
}

void ucBarcodeInterface::loadCode(const QString &formattedCode)
{
    // Cleared first, so a code that cannot be split into boxes leaves no snapshot and the boxes
    // keep their text.
    loaded_.reset();
    const std::optional<QStringList> parts = vlm::codePartsForBoxes(barcodeType_, formattedCode);
    if (!parts)
        return;
    setCodeType(barcodeType_);
    frameOf(barcodeType_)->load(*parts);
    // The snapshot is read back from the boxes, so a later comparison with getFormattedInputCode
    // matches until an edit; it is taken only when the barcode's own type is selected.
    if (barcode_ && barcode_->getCodeType() == barcodeType_)
        loaded_ = LoadedCode{barcodeType_, getFormattedInputCode()};
}

bool ucBarcodeInterface::isLoadedCodeUntouched() const
{
    // Any edit to the boxes, a change of type or a switch away from fixed input makes this false.
    return loaded_ && optFixedInput_->isChecked() && loaded_->type == barcodeType_
           && loaded_->boxes == getFormattedInputCode();
}

// ---- binding

void ucBarcodeInterface::setBarcodeSettings(clsBarcode *barcodeSettings)
{
    // A null barcode leaves the controls as they are, and getBarcodeSettings then returns nullptr.
    barcode_ = barcodeSettings;
    if (!barcode_)
        return;
    clsBarcode &b = *barcode_;
    vlm::skippingFailures([&] {
        // The allowed list is rebuilt before the type is chosen, and the type before loadCode,
        // which splits the code using barcodeType_.
        showAllowableBarcodes(b.getAllowableCode());
        setCodeType(b.getCodeType());
    });
    vlm::skippingFailures([&] { loadCode(b.getFormattedCode()); });
    vlm::skippingFailures([&] {
        int32_t unit = document_ ? document_->getPageSettings().getDisplayScaleMode() : modConversion::Inches;
        // A unit outside Pixels to Millimetres, or a missing document, falls back to inches.
        if (unit < modConversion::Pixels || unit > modConversion::Millimetres)
            unit = modConversion::Inches;
        ucszBarcode_->setSizes(unit, b.getWidth(), b.getHeight(), documentResolution());
    });
    vlm::skippingFailures([&] {
        picBarcodeBackColor_->setColor(b.getBackColor());
        // Called directly so that the preview takes the loaded color.
        backColorChosen();
        chkShowText_->setChecked(b.isTextDisplayed());
        modUtilities::selectComboItemByText(cboFontType_, b.getFontName());
        // Reset after the selection, so a font that is missing from the list is kept by
        // chosenFontName until the user picks another.
        fontChosen_ = false;
        modUtilities::selectComboItemByText(cboFontSize_, QString::number(b.getFontSize()));
    });
    vlm::skippingFailures([&] {
        if (b.isDatabaseAssociated())
            optFromDatabase_->setChecked(true);
        setFieldName(b.getFieldName());
    });
    vlm::skippingFailures([&] { serialNumbers_->load(b.getSerialDataProperties()); });
    vlm::skippingFailures([&] {
        // Runs last and overrides the database check above: serialized wins over database, and
        // either wins over fixed input.
        QRadioButton *source = b.isSerialized()           ? optSerialized_
                               : b.isDatabaseAssociated() ? optFromDatabase_
                                                          : optFixedInput_;
        source->setChecked(true);
    });
}

clsBarcode *ucBarcodeInterface::getBarcodeSettings()
{
    if (!barcode_)
        return nullptr;
    clsBarcode &b = *barcode_;
    vlm::skippingFailures([&] { b.setCodeType(barcodeType_); });
    vlm::skippingFailures([&] {
        b.setFontName(chosenFontName());
        b.setFontSize(cboFontSize_->currentText().toFloat());
    });
    vlm::skippingFailures([&] { b.setBackColor(picBarcodeBackColor_->color()); });
    vlm::skippingFailures([&] { b.setTextDisplayed(chkShowText_->isChecked()); });
    // Every barcode written back has its check digit shown.
    vlm::skippingFailures([&] { b.setShowCheckdigit(true); });
    vlm::skippingFailures([&] {
        b.setWidth(vlm::roundHalfEven(getWidth()));
        b.setHeight(vlm::roundHalfEven(getHeight()));
    });
    vlm::skippingFailures([&] {
        // A code loaded and left as it was keeps its stored form.
        if (!isLoadedCodeUntouched())
            b.setRawCode(getFormattedInputCode());
    });
    vlm::skippingFailures([&] { b.setDatabaseAssociated(optFromDatabase_->isChecked()); });
    vlm::skippingFailures([&] { b.setFieldName(fieldName_); });
    vlm::skippingFailures([&] { b.setSerialized(optSerialized_->isChecked()); });
    vlm::skippingFailures([&] {
        // Starts from the barcode's stored serial data, then the editor's values are written over
        // it.
        clsSerializedData serial;
        serial.assignObject(b.getSerialDataProperties());
        serialNumbers_->store(serial);
        b.setSerialDataProperties(serial);
    });
    return barcode_;
}

void ucBarcodeInterface::setDocumentData(clsDocument *documentData)
{
    // A given document is borrowed and any owned one released; with none, an empty document is
    // created and owned, so document_ is never null afterwards.
    if (documentData) {
        document_ = documentData;
        ownDocument_.reset();
    } else {
        ownDocument_ = std::make_unique<clsDocument>();
        document_ = ownDocument_.get();
    }
    initializeDatabaseItems();
}

int32_t ucBarcodeInterface::documentResolution() const
{
    const int32_t dpi = document_ ? document_->getPageSettings().getDocumentDPI() : 0;
    // A document resolution of 0 or below falls back to documentDpi_.
    return dpi > 0 ? dpi : documentDpi_;
}

// ---- the data source

void ucBarcodeInterface::useAutogenerated(bool single)
{
    // Only enables or disables the options; the checked one stays checked.
    optFromDatabase_->setEnabled(single);
    optSerialized_->setEnabled(single);
}

void ucBarcodeInterface::setPickFromDatabaseCheckBox(bool isEnabled)
{
    optFromDatabase_->setEnabled(isEnabled);
    lblMessage_->setText(
        isEnabled ? QString() : QStringLiteral("Associate a database in the active document to pick values"));
    lblMessage_->setHidden(isEnabled);
}

void ucBarcodeInterface::setDatabaseAsAssociated(bool newValue)
{
    databaseAssociated_ = newValue;
    // Turning the association off moves to fixed input only if the database option was checked.
    if (newValue)
        optFromDatabase_->setChecked(true);
    else if (optFromDatabase_->isChecked())
        optFixedInput_->setChecked(true);
    initializeDatabaseItems();
}

bool ucBarcodeInterface::hasDatabaseBeenAssociated() const
{
    return optFromDatabase_->isChecked() && databaseAssociated_;
}

bool ucBarcodeInterface::areDatabaseSettingsValid()
{
    // Needs a database, table and field name, plus a frame spec for the current type.
    if (!databaseName_.isEmpty() && !tableName_.isEmpty() && !fieldName_.isEmpty()
        && vlm::codeFrameSpec(barcodeType_))
        return true;
    modError::showMessage(modError::ErrorKind, QStringLiteral("Missing Input code."));
    return false;
}

void ucBarcodeInterface::setFieldName(const QString &newFieldName)
{
    fieldName_ = newFieldName;
    // fieldName_ takes the name even when the list does not hold it.
    modUtilities::selectComboItemByText(cboBarcodeFields_, newFieldName);
}

namespace {

// The barcode editor as the database manager's caller: a document that
// the editor was given is shown by a document window, which redraws once
// the editor answers that merge objects were turned plain.
class EditorCaller final : public vlm::DatabaseManagerCaller {
public:
    // converted_ refers to the editor's own flag, so the manager's report outlives this caller.
    EditorCaller(bool windowDocument, bool &converted)
        : windowDocument_(windowDocument)
        , converted_(converted)
    {
    }

    bool hasDocumentWindow() const override { return windowDocument_; }
    void mergeObjectsConverted() override { converted_ = true; }
    void clearWizardFields() override {} // the editor holds no wizard fields

private:
    bool windowDocument_;
    bool &converted_;
};

} // namespace

void ucBarcodeInterface::showDatabaseSettings()
{
    if (!document_)
        return;
    // A document that the editor created itself has no window.
    EditorCaller caller(!ownDocument_, mergeObjectsConverted_);
    if (vlm::showDatabaseManager(*document_, caller, this))
        document_->setDatabaseSettings(document_->getDatabaseSettings());
    initializeDatabaseItems();
}

void ucBarcodeInterface::initializeDatabaseItems()
{
    // The current field is remembered so the refilled list can select it again.
    const QString remembered = cboBarcodeFields_->currentText();
    cboBarcodeFields_->clear();
    const std::shared_ptr<clsDatabase> source = document_ ? document_->getDatabaseSettings() : nullptr;
    if (source && source->isDatabaseAssociated()) {
        // With no associated database the names from an earlier call are kept.
        databaseName_ = source->getDatabasePath();
        tableName_ = source->getAssociatedTable();
        vlm::skippingFailures([&] {
            if (tableName_.isEmpty())
                return;
            const vlm::Database *database = source->getDatabaseObject().get();
            for (const vlm::Field &column : database->fields(tableName_))
                cboBarcodeFields_->addItem(column.name);
            // MatchFixedString compares case-insensitively; a field missing from the table selects
            // the first column (index 0).
            const int field = modDatabaseDriver::isFieldPresent(database, tableName_, remembered)
                                  ? cboBarcodeFields_->findText(remembered, Qt::MatchFixedString)
                                  : 0;
            cboBarcodeFields_->setCurrentIndex(field);
            cboBarcodeFields_->setEnabled(true);
        });
    }
    // Follows the list, so it is empty when no fields were read.
    fieldName_ = cboBarcodeFields_->currentText();
}

void ucBarcodeInterface::readSerialValuesFromUI(clsSerializedData &serializedData) const
{
    serialNumbers_->readSerialValuesFromUI(serializedData);
}

// ---- the font tab

void ucBarcodeInterface::fillFontLists()
{
    // The font name list is filled before the size list; sizes run from 2 to 24 (23 entries), and
    // a preferred size that is not listed selects entry 4.
    vlm::skippingFailures([this] {
        cboFontType_->addItems(vlm::screenFonts());
        modUtilities::selectComboItemByText(cboFontType_, modDefaults::getDefaultFontName());
    });
    vlm::skippingFailures([this] {
        for (int size = SmallestFontSize; size <= LargestFontSize; ++size)
            cboFontSize_->addItem(QString::number(size));
        const int entry = cboFontSize_->findText(modDefaults::getDefaultFontSize().trimmed());
        cboFontSize_->setCurrentIndex(entry >= 0 ? entry : FallbackFontSizeEntry);
    });
    previewFontChosen();
}

QString ucBarcodeInterface::chosenFontName() const
{
    // A font that the list does not hold stays until the user chooses one.
    const QString listed = cboFontType_->currentText();
    // A listed name equal to the barcode's font, ignoring case, counts as the barcode's own.
    const bool own = barcode_ && listed.compare(barcode_->getFontName(), Qt::CaseInsensitive) == 0;
    // The listed name is used when the user picked it, no barcode is bound, or it matches the
    // barcode's font. Otherwise the barcode's unlisted font is kept, e.g. a font not installed
    // here, and with no barcode the default font is used.
    if (cboFontType_->currentIndex() >= 0 && (fontChosen_ || !barcode_ || own))
        return listed;
    return barcode_ ? barcode_->getFontName() : modDefaults::getDefaultFontName();
}

void ucBarcodeInterface::previewFontChosen()
{
    QFont font = lblPreview_->font();
    // An empty name or a size of 0 or below keeps the previous setting.
    if (!cboFontType_->currentText().isEmpty())
        font.setFamily(cboFontType_->currentText());
    if (const double size = cboFontSize_->currentText().toDouble(); size > 0)
        font.setPointSizeF(size);
    lblPreview_->setFont(font);
}

void ucBarcodeInterface::backColorChosen()
{
    QPalette palette = lblPreview_->palette();
    // The Window role shows because the preview fills its own background.
    palette.setColor(QPalette::Window, vlm::toQColor(picBarcodeBackColor_->color()));
    lblPreview_->setPalette(palette);
}

// ---- the size tab

double ucBarcodeInterface::getWidth() const
{
    return ucszBarcode_->getWidth();
}

double ucBarcodeInterface::getHeight() const
{
    return ucszBarcode_->getHeight();
}

int32_t ucBarcodeInterface::getScaleMode() const
{
    return int32_t(ucszBarcode_->getScaleMode());
}

int32_t ucBarcodeInterface::getDPI() const
{
    return ucszBarcode_->getDPI();
}

int ucBarcodeInterface::getScreenDPI() const
{
    return vlm::Display::pixelsPerInch();
}

void ucBarcodeInterface::showLabelsCombo(bool show)
{
    // Hiding also hides the DPI box; when shown with a document, the document's stock is selected.
    ucLabel_DB_->setVisible(show);
    lblDescLabel_->setVisible(show);
    txtDescLabel_->setVisible(show);
    ucszBarcode_->showDPIBox(show);
    if (!show || !document_)
        return;
    // Listing announces the first stock into the document: its own comes first.
    const QString category = document_->getPageSettings().getLabelCategory();
    const QString product = document_->getPageSettings().getLabelProduct();
    ucLabel_DB_->showValues();
    ucLabel_DB_->setComboValues(category, product);
}

void ucBarcodeInterface::setLabelValues(const QString &labelCategory, const QString &labelProduct)
{
    ucLabel_DB_->setComboValues(labelCategory, labelProduct);
}

void ucBarcodeInterface::sizeChanged(int32_t scaleMode, double width, double height, int32_t dpi)
{
    // With the label controls hidden the document is not touched; only getBarcodeSettings uses the
    // size.
    if (ucLabel_DB_->isHidden() || !document_)
        return; // the size control keeps the size until getBarcodeSettings
    clsPageSettings &page = document_->getPageSettings();
    page.setDisplayScaleMode(scaleMode);
    // The size arrives in pixels at the given dpi.
    page.setDocumentDimensions(modConversion::Pixels, width, height, dpi);
    if (announceDocumentSize_)
        emit documentSizeChanged();
}

void ucBarcodeInterface::labelChosen(const QString &labelCategory, const QString &labelProduct,
                                     int16_t paperOrientation, double width, double height, int scaleMode,
                                     const QString &description, bool editable)
{
    // Line breaks are turned from CRLF into LF for the plain text editor.
    txtDescLabel_->setPlainText(QString(description).replace(QLatin1String("\r\n"), QLatin1String("\n")));
    ucszBarcode_->setTextBoxEditable(editable);
    if (!document_)
        return;
    clsPageSettings &page = document_->getPageSettings();
    page.setLabelCategory(labelCategory);
    page.setLabelProduct(labelProduct);
    page.setPrintOrientation(paperOrientation);
    // The dimensions are set at the size control's DPI, read back in inches for the size control
    // at the document resolution, then set again at that resolution.
    page.setDocumentDimensions(scaleMode, width, height, ucszBarcode_->getDPI());
    ucszBarcode_->setSizes(modConversion::Inches, page.getDocumentWidth(), page.getDocumentHeight(),
                           documentResolution());
    page.setDocumentDimensions(scaleMode, width, height, documentResolution());
    if (announceDocumentSize_)
        emit documentSizeChanged();
}
