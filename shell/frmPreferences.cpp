/*
 * A modal Qt dialog that shows and edits the application's preferences on five tabs: general,
 * grid, document defaults, draw properties and font properties. The constructor builds every tab's
 * widgets, then load() reads the stored values into the working copy preferences_ and fills the
 * widgets from it. While the dialog is open, some signals write straight into preferences_: the
 * colour swatches on the draw tab, the size editors, the label-stock pickers and the style
 * pickers. On OK, inputAccepted() checks the fields, readControls() copies the remaining widgets
 * into preferences_, and the result is written out, assigned to the application's preferences and
 * applied to the main window and all open documents.
 */
#include "shell/frmPreferences.h"

#include "barcode/symbologies.h"
#include "common/colorswatch.h"
#include "common/dialogbutton.h"
#include "common/failures.h"
#include "common/helpcontexts.h"
#include "common/modColor.h"
#include "common/modConversion.h"
#include "common/modError.h"
#include "common/modNumericHandler.h"
#include "common/fontlists.h"
#include "common/modUtilities.h"
#include "common/screenfonts.h"
#include "common/ucLabel.h"
#include "common/ucSizes.h"
#include "editor/modDocumentOperations.h"
#include "editor/modToolboxImageControl.h"
#include "editor/palettepictures.h"
#include "editor/styletoolbars.h"
#include "platform/folderbrowser.h"
#include "platform/paths.h"
#include "printsetup/modPrinterDriver.h"
#include "shell/frmMain.h"
#include "shell/modMain.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Indices of the first two tabs, in the order the constructor adds them; inputAccepted switches to
// these when it rejects a field.
enum Tab { General = 0, Grid = 1 };
// Row numbers of lstDocuments_, matching both the order of the names added in load and the order
// in which documentTab stacks its frames.
enum DocumentKind { BusinessCard = 0, Envelope = 1, Label = 2, Barcode = 3 };

// Handling notes for envelopes; the combo is editable, so the stored note is restored with
// setEditText and may be text that is not in this list.
const QStringList Notes = {QStringLiteral("None"),
                           QStringLiteral("AIR MAIL"),
                           QStringLiteral("CERTIFIED MAIL"),
                           QStringLiteral("CONFIDENTIAL"),
                           QStringLiteral("COMPUTER DISK - DO NOT BEND"),
                           QStringLiteral("DO NOT BEND"),
                           QStringLiteral("EXPRESS MAIL"),
                           QStringLiteral("PERSONAL"),
                           QStringLiteral("PRIORITY MAIL"),
                           QStringLiteral("REGISTERED MAIL"),
                           QStringLiteral("URGENT")};
// The stored envelope stamp is the combo index, so entry 0 ("None") is stored as 0 and reordering
// this list changes what stored numbers mean.
const QStringList Stamps = {QStringLiteral("None"), QStringLiteral("BLANK STAMP"),
                            QStringLiteral("PLEASE AFFIX YOUR STAMP HERE"), QStringLiteral("PREPAID POSTAGE"),
                            QStringLiteral("NO POSTAGE REQUIRED")};
// Built with data, so each entry's data is its index (PORTRAIT-LEFT-FACE-UP is 0,
// LANDSCAPE-RIGHT-FACE-DOWN is 11); the stored feed style is looked up with findData and saved
// from currentData.
const QStringList FeedStyles = {
    QStringLiteral("PORTRAIT-LEFT-FACE-UP"),      QStringLiteral("PORTRAIT-CENTER-FACE-UP"),
    QStringLiteral("PORTRAIT-RIGHT-FACE-UP"),     QStringLiteral("PORTRAIT-LEFT-FACE-DOWN"),
    QStringLiteral("PORTRAIT-CENTER-FACE-DOWN"),  QStringLiteral("PORTRAIT-RIGHT-FACE-DOWN"),
    QStringLiteral("LANDSCAPE-LEFT-FACE-UP"),     QStringLiteral("LANDSCAPE-CENTER-FACE-UP"),
    QStringLiteral("LANDSCAPE-RIGHT-FACE-UP"),    QStringLiteral("LANDSCAPE-LEFT-FACE-DOWN"),
    QStringLiteral("LANDSCAPE-CENTER-FACE-DOWN"), QStringLiteral("LANDSCAPE-RIGHT-FACE-DOWN")};
// The preferences' names of the symbologies, in type order.
QStringList barcodeTypeNames()
{
    QStringList names;
    // The position in this list becomes the combo entry's data, which equals its index; load looks
    // the stored type up by data and readControls saves the index, so both agree.
    for (const modBarcode::Symbology &row : modBarcode::symbologies)
        names.append(QString::fromLatin1(row.preferenceName));
    return names;
}
// The drawing-default buttons: key, tip and label.
const std::pair<const char *, const char *> DrawButtons[] = {
    {"GRADIENT", "Gradient Style"},   {"FILL STYLE", "Fill Style"},  {"BORDER STYLE", "Border Style"},
    {"BORDER WIDTH", "Border Width"}, {"LINE STYLE", "Line Style"},  {"LINE WIDTH", "Line Width"},
    {"BRUSH SIZE", "Brush Size"},     {"ERASER SIZE", "Eraser Size"}};

// Fallback working directory, shown whenever the stored or entered folder is empty or missing.
QString programFolder()
{
    return QDir::cleanPath(vlm::Paths::programFolder());
}

// Strips every trailing '/' or '\\' but keeps at least one character, so "/" stays "/" and
// "C:\\data\\\\" becomes "C:\\data" before QFileInfo looks at it.
QString withoutTrailingSeparator(const QString &path)
{
    QString folder = path;
    while (folder.size() > 1 && (folder.endsWith(QLatin1Char('/')) || folder.endsWith(QLatin1Char('\\'))))
        folder.chop(1);
    return folder;
}

// True only for a non-empty path naming an existing directory; a path to an ordinary file gives
// false.
bool folderExists(const QString &path)
{
    const QFileInfo folder(withoutTrailingSeparator(path));
    return !path.isEmpty() && folder.exists() && folder.isDir();
}

// Sets the object name and the accessible name, and returns the same pointer so that it can wrap a
// new-expression in place.
template <typename T> T *named(T *widget, const char *name, const QString &accessibleName)
{
    widget->setObjectName(QLatin1String(name));
    widget->setAccessibleName(accessibleName);
    return widget;
}

// With withData each entry carries its own index as item data, for combos whose stored value is
// found with findData and saved with currentData; without it the entries carry no data.
QComboBox *list(QWidget *parent, const char *name, const QString &accessibleName, const QStringList &items,
                bool withData)
{
    auto *combo = named(new QComboBox(parent), name, accessibleName);
    for (int i = 0; i < items.size(); ++i) {
        if (withData)
            combo->addItem(items[i], i);
        else
            combo->addItem(items[i]);
    }
    return combo;
}

} // namespace

// A title bar with system menu and close button only; the size is fixed after loading.
frmPreferences::frmPreferences(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
                          | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("frmPreferences"));
    setWindowTitle(QStringLiteral("Preferences"));
    setModal(true);
    // Tabs must be added in the order given by the Tab enum, because inputAccepted selects tabs by
    // those numbers.
    tabs_ = named(new QTabWidget(this), "SSTabPerference", QStringLiteral("Preferences"));
    tabs_->addTab(generalTab(), QStringLiteral("G&eneral"));
    tabs_->addTab(gridTab(), QStringLiteral("&Grid "));
    tabs_->addTab(documentTab(), QStringLiteral("&Document Defaults"));
    tabs_->addTab(drawTab(), QStringLiteral("D&raw Properties"));
    tabs_->addTab(fontTab(), QStringLiteral("&Font Properties"));

    const vlm::ClosingButtons closing = vlm::closingButtons(
        *this, {QStringLiteral("cmdOk"), QStringLiteral("&Ok")},
        {QStringLiteral("cmdCancel"), QStringLiteral("&Cancel")}, HelpContext::Preferences);
    // Only OK is wired here; its click runs ok(), which closes the dialog only after validation
    // and saving succeed.
    connect(closing.ok, &QPushButton::clicked, this, [this] { this->ok(); });
    auto *column = new QVBoxLayout(this);
    column->addWidget(tabs_);
    column->addLayout(vlm::closingRow(closing));

    // load() needs every tab's widgets to exist, and the fixed size is taken only after it has
    // run, so the size hint includes the filled combos and pictures.
    load();
    setFixedSize(sizeHint());
}

// ---- the tabs ------------------------------------------------------------------------

QWidget *frmPreferences::generalTab()
{
    auto *tab = new QWidget;
    auto *folder = new QGroupBox(QStringLiteral("working directory"), tab);
    txtPath_ = named(new QLineEdit(folder), "txtPath", QStringLiteral("working directory"));
    // Read-only, so the path changes only through browse(), or through a reset to the program
    // folder when a check fails.
    txtPath_->setReadOnly(true);
    txtPath_->setMinimumWidth(300);
    auto *browse =
        named(new QPushButton(QStringLiteral("browse"), folder), "cmdBrowse", QStringLiteral("browse"));
    // Not auto-default, so pressing Enter in the dialog does not open the folder browser.
    browse->setAutoDefault(false);
    connect(browse, &QPushButton::clicked, this, [this] { this->browse(); });
    auto *row = new QHBoxLayout(folder);
    row->addWidget(txtPath_, 1);
    row->addWidget(browse);
    cboPaperSizeNumber_ = named(new QComboBox(tab), "cboPaperSizeNumber", QStringLiteral("Paper Size"));
    cboPaperScaleMode_ = named(new QComboBox(tab), "cboPaperScaleMode", QStringLiteral("Paper Scale Mode"));
    const QStringList units = {QStringLiteral("inches"), QStringLiteral("centimeters"),
                               QStringLiteral("milimeters")};
    // Data runs from 1 to 3 (inches 1, centimeters 2, milimeters 3); the stored scale mode is the
    // index plus one, and writeValuesToGeneralUI subtracts one.
    for (int i = 0; i < units.size(); ++i)
        cboPaperScaleMode_->addItem(units[i], i + 1);
    chkShowToolTips_ = named(new QCheckBox(QStringLiteral("Show tips at startup"), tab), "chkShowToolTips",
                             QStringLiteral("Show tips at startup"));
    chkHintWindow_ = named(new QCheckBox(QStringLiteral("Show hints window "), tab), "chkHintWindow",
                           QStringLiteral("Show hints window"));
    auto *fields = new QFormLayout;
    fields->addRow(QStringLiteral("Paper Szie"), cboPaperSizeNumber_);
    fields->addRow(QStringLiteral("Paper Scale Mode"), cboPaperScaleMode_);
    auto *layout = new QVBoxLayout(tab);
    layout->addWidget(folder);
    layout->addLayout(fields);
    layout->addWidget(chkShowToolTips_);
    layout->addWidget(chkHintWindow_);
    layout->addStretch();
    return tab;
}

QWidget *frmPreferences::gridTab()
{
    auto *tab = new QWidget;
    // load() makes this field numeric-only, and inputAccepted checks its range on OK.
    txtSizeOfGrid_ = named(new QLineEdit(tab), "txtSizeOfGrid", QStringLiteral("Grid Size"));
    txtSizeOfGrid_->setMaximumWidth(60);
    auto *size = new QHBoxLayout;
    size->addWidget(txtSizeOfGrid_);
    size->addWidget(new QLabel(QStringLiteral("pixels"), tab));
    size->addStretch();
    picGrdClr_ = new vlm::ColorSwatch(QStringLiteral("picGrdClr"), QStringLiteral("Grid Color"), tab);
    chkShowGrid_ =
        named(new QCheckBox(QStringLiteral("Show Grids"), tab), "chkShowGrid", QStringLiteral("Show Grids"));
    // load() presses DOTTED_GRID for stored style 1 and LINE_GRID for style 2.
    tlbGridStyle_ = vlm::gridStyleToolbar(tab, QStringLiteral("tlbGridStyle"));
    auto *defaults =
        named(new QPushButton(QStringLiteral("Default"), tab), "cmdDefault", QStringLiteral("Default"));
    defaults->setAutoDefault(false);
    // Only the widgets change here; the defaults reach preferences_ when readControls runs on OK.
    connect(defaults, &QPushButton::clicked, this, [this] { restoreGridDefaults(); });
    auto *fields = new QFormLayout;
    fields->addRow(QStringLiteral("Grid Size"), size);
    fields->addRow(QStringLiteral("Grid Color"), picGrdClr_);
    fields->addRow(QString(), chkShowGrid_);
    fields->addRow(QStringLiteral("Grid Style"), tlbGridStyle_);
    auto *layout = new QVBoxLayout(tab);
    layout->addLayout(fields);
    layout->addWidget(defaults, 0, Qt::AlignLeft);
    layout->addStretch();
    return tab;
}

QWidget *frmPreferences::documentTab()
{
    auto *tab = new QWidget;
    // load() connects the current row of this list to the stacked frames, so picking a document
    // shows its frame.
    lstDocuments_ = named(new QListWidget(tab), "lstDocuments", QStringLiteral("Documents"));
    lstDocuments_->setFixedWidth(120);
    documentFrames_ = new QStackedWidget(tab);
    // Each frame is appended to the stack as it is created, so its stack index equals its
    // DocumentKind and its list row.
    const auto frame = [this](const QString &title) {
        auto *box = new QGroupBox(title);
        documentFrames_->addWidget(box);
        return box;
    };
    const auto sizes = [](QWidget *parent, const char *name, const QString &accessible) {
        return named(new ucSizes(parent), name, accessible);
    };

    QGroupBox *card = frame(QStringLiteral("Business Card"));
    ucszBusinessCard_ = sizes(card, "ucszBusinessCard", QStringLiteral("Business Card size"));
    (new QVBoxLayout(card))->addWidget(ucszBusinessCard_);

    QGroupBox *envelope = frame(QStringLiteral("Envelope"));
    ucszEnvelope_ = sizes(envelope, "ucszEnvelope", QStringLiteral("Envelope size"));
    cboNotes_ = list(envelope, "cbo_notes", QStringLiteral("Handling Note"), Notes, false);
    // Lets the user type a handling note that is not one of the Notes entries.
    cboNotes_->setEditable(true);
    cboStamp_ = list(envelope, "cbo_stamp", QStringLiteral("Stamp"), Stamps, false);
    txtSendersAdd_ = named(new QPlainTextEdit(envelope), "txt_senders_add", QStringLiteral("Sender"));
    txtSendersAdd_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtSendersAdd_->setFixedHeight(60);
    // The entries carry data, so writeValuesToDocumentUI can find the stored feed style by value.
    cboFeedStyle_ = list(envelope, "cboFeedStyle", QStringLiteral("Feed Style"), FeedStyles, true);
    auto *envelopeFields = new QFormLayout;
    envelopeFields->addRow(QStringLiteral("Handling Note"), cboNotes_);
    envelopeFields->addRow(QStringLiteral("Stamp"), cboStamp_);
    envelopeFields->addRow(QStringLiteral("Sender"), txtSendersAdd_);
    envelopeFields->addRow(QStringLiteral("Feed Style"), cboFeedStyle_);
    auto *envelopeColumn = new QVBoxLayout(envelope);
    envelopeColumn->addWidget(ucszEnvelope_);
    envelopeColumn->addLayout(envelopeFields);

    QGroupBox *label = frame(QStringLiteral("Label"));
    ucszLabel_ = sizes(label, "ucszLabel", QStringLiteral("Label size"));
    // The stock picker for labels; its selectionChanged signal, connected at the end of load, sets
    // ucszLabel_ from the chosen stock.
    ucLabelDB_ = named(new ucLabel(label), "ucLabelDB", QStringLiteral("Label stock"));
    auto *labelColumn = new QVBoxLayout(label);
    labelColumn->addWidget(ucLabelDB_);
    labelColumn->addWidget(ucszLabel_);

    QGroupBox *barcode = frame(QStringLiteral("Barcode"));
    // Entry data equals the entry's index, as built by barcodeTypeNames.
    cboBarcodeType_ =
        list(barcode, "cboBarcodeType", QStringLiteral("Barcode Type"), barcodeTypeNames(), true);
    ucszBarcode_ = sizes(barcode, "ucszBarcode", QStringLiteral("Barcode size"));
    ucBarcodeLabelDB_ =
        named(new ucLabel(barcode), "ucBarcodeLabelDB", QStringLiteral("Barcode label stock"));
    auto *barcodeType = new QFormLayout;
    barcodeType->addRow(QStringLiteral("Barcode Type"), cboBarcodeType_);
    auto *barcodeColumn = new QVBoxLayout(barcode);
    barcodeColumn->addLayout(barcodeType);
    barcodeColumn->addWidget(ucBarcodeLabelDB_);
    barcodeColumn->addWidget(ucszBarcode_);

    auto *row = new QHBoxLayout(tab);
    row->addWidget(lstDocuments_, 0);
    row->addWidget(documentFrames_, 1);
    return tab;
}

QWidget *frmPreferences::drawTab()
{
    auto *tab = new QWidget;
    // Vertical, unmovable toolbars that show each button's picture at palette size with its
    // caption beside it.
    const auto toolbar = [tab](const char *name) {
        auto *t = new QToolBar(tab);
        t->setObjectName(QLatin1String(name));
        t->setOrientation(Qt::Vertical);
        t->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        t->setIconSize(QSize(vlm::PalettePictureSize, vlm::PalettePictureSize));
        t->setMovable(false);
        return t;
    };
    tlbToolBoxProperties_ = toolbar("tlbToolBoxProperties");
    // Each action's object name is its key, and setStyleImage and showStylePicker use that key to
    // find the action; the captured QLatin1String refers to a string literal, which lives for the
    // whole program.
    for (const auto &[key, tip] : DrawButtons) {
        QAction *action = tlbToolBoxProperties_->addAction(QLatin1String(tip));
        action->setObjectName(QLatin1String(key));
        action->setToolTip(QLatin1String(tip));
        tlbToolBoxProperties_->widgetForAction(action)->setAccessibleName(QLatin1String(tip));
        connect(action, &QAction::triggered, this,
                [this, key = QLatin1String(key)] { showStylePicker(key); });
    }
    tlbShapeTypes_ = toolbar("tlbShapeTypes");
    // The shape button lives on its own toolbar; setStyleImage tells the two toolbars apart by the
    // "SHAPE TYPE" key.
    QAction *shape = tlbShapeTypes_->addAction(QStringLiteral("Shape Style"));
    shape->setObjectName(QStringLiteral("SHAPE TYPE"));
    shape->setToolTip(QStringLiteral("Shape Type"));
    tlbShapeTypes_->widgetForAction(shape)->setAccessibleName(QStringLiteral("Shape Type"));
    // The buttons as wide as the widest with its picture (shown once the
    // values are), so that pictures and captions line up.
    int widest = 0;
    // First pass finds the widest button on both toolbars; the second gives every button that
    // width plus one picture width plus 8, so with a widest hint of 90 each button becomes 98 plus
    // the picture size.
    for (QToolBar *t : {tlbToolBoxProperties_, tlbShapeTypes_})
        for (QAction *action : t->actions())
            widest = std::max(widest, t->widgetForAction(action)->sizeHint().width());
    for (QToolBar *t : {tlbToolBoxProperties_, tlbShapeTypes_})
        for (QAction *action : t->actions())
            t->widgetForAction(action)->setFixedWidth(widest + vlm::PalettePictureSize + 8);
    connect(shape, &QAction::triggered, this, [this] { showStylePicker(QStringLiteral("SHAPE TYPE")); });

    picForegroundColor_ =
        new vlm::ColorSwatch(QStringLiteral("picForegroundColor"), QStringLiteral("Foreground Color"), tab);
    picBackgroundColor_ =
        new vlm::ColorSwatch(QStringLiteral("picBackgroundColor"), QStringLiteral("Background Color"), tab);
    auto *swap = named(new QToolButton(tab), "imgSwap", QStringLiteral("swap colors"));
    swap->setText(QStringLiteral("<>"));
    swap->setToolTip(QStringLiteral("swap colors"));
    connect(swap, &QToolButton::clicked, this, [this] { swapColours(); });
    // readControls never reads the foreground and background swatches, so these connections and
    // swapColours are the only paths by which those colours reach preferences_.
    connect(picForegroundColor_, &vlm::ColorSwatch::colorChosen, this,
            [this](vlm::Color colour) { preferences_.setForegroundColor(colour); });
    connect(picBackgroundColor_, &vlm::ColorSwatch::colorChosen, this,
            [this](vlm::Color colour) { preferences_.setBackgroundColor(colour); });
    auto *colours = new QHBoxLayout;
    colours->addWidget(picForegroundColor_);
    colours->addWidget(picBackgroundColor_);
    colours->addWidget(swap);
    colours->addWidget(new QLabel(QStringLiteral("Forground/Background color"), tab));
    colours->addStretch();
    auto *layout = new QVBoxLayout(tab);
    layout->addWidget(tlbToolBoxProperties_);
    layout->addWidget(tlbShapeTypes_);
    layout->addLayout(colours);
    layout->addStretch();
    return tab;
}

QWidget *frmPreferences::fontTab()
{
    auto *tab = new QWidget;
    cboFontNames_ = named(new QComboBox(tab), "cboFontNames", QStringLiteral("Font Name"));
    cboFontSizes_ = named(new QComboBox(tab), "cboFontSizes", QStringLiteral("Font Size"));
    picFontColor_ = new vlm::ColorSwatch(QStringLiteral("picFontColor"), QStringLiteral("Font Color"), tab);
    auto *preview = new QGroupBox(QStringLiteral("Preview"), tab);
    lblfontPreview_ =
        named(new QLabel(QStringLiteral("ABC123"), preview), "lblfontPreview", QStringLiteral("Preview"));
    lblfontPreview_->setFrameShape(QFrame::Box);
    lblfontPreview_->setAlignment(Qt::AlignCenter);
    lblfontPreview_->setMinimumSize(240, 70);
    (new QVBoxLayout(preview))->addWidget(lblfontPreview_);
    // activated fires only on a user's choice, not on the selection made in load; entries at index
    // 0 or below leave the preview unchanged.
    connect(cboFontNames_, &QComboBox::activated, this, [this](int index) {
        if (index <= 0)
            return;
        QFont font = lblfontPreview_->font();
        font.setFamily(cboFontNames_->itemText(index));
        lblfontPreview_->setFont(font);
    });
    // The point size is parsed from the entry's text.
    connect(cboFontSizes_, &QComboBox::activated, this, [this](int index) {
        if (index <= 0)
            return;
        QFont font = lblfontPreview_->font();
        font.setPointSize(cboFontSizes_->itemText(index).toInt());
        lblfontPreview_->setFont(font);
    });
    // Only the preview follows the swatch here; the font colour reaches preferences_ in
    // readControls.
    connect(picFontColor_, &vlm::ColorSwatch::colorChosen, this, [this](vlm::Color colour) {
        QPalette palette = lblfontPreview_->palette();
        palette.setColor(QPalette::WindowText, vlm::toQColor(colour));
        lblfontPreview_->setPalette(palette);
    });
    auto *fields = new QFormLayout;
    fields->addRow(QStringLiteral("Font Name"), cboFontNames_);
    fields->addRow(QStringLiteral("Font Size"), cboFontSizes_);
    fields->addRow(QStringLiteral("Font Color"), picFontColor_);
    auto *layout = new QVBoxLayout(tab);
    layout->addLayout(fields);
    layout->addWidget(preview);
    layout->addStretch();
    return tab;
}

// ---- loading ---------------------------------------------------------------------------

void frmPreferences::load()
{
    // Each one-time setup must run before the values are read, because the later steps select
    // entries in these lists and boxes.
    modNumericHandler::setNumericOnly(txtSizeOfGrid_);
    lstDocuments_->addItems({QStringLiteral("Business Card"), QStringLiteral("Envelope"),
                             QStringLiteral("Label"), QStringLiteral("Barcode")});
    // Connected before writeValuesToDocumentUI selects row 0, so the business-card frame is shown
    // first.
    connect(lstDocuments_, &QListWidget::currentRowChanged, documentFrames_,
            &QStackedWidget::setCurrentIndex);
    cboFontNames_->addItems(vlm::screenFonts());
    vlm::addFontSizes(*cboFontSizes_);
    // The label and barcode sizes are not typed in; they come from the stock chosen in their
    // pickers.
    ucszBarcode_->setTextBoxEditable(false);
    ucszLabel_->setTextBoxEditable(false);

    // preferences_ must hold the stored values before any widget below is set from it.
    preferences_.readPreferences();

    // Filling the pickers announces their first stocks: the stored ones are
    // put back before and after they are selected.
    const QString labelCategory = preferences_.getLabelCategory();
    const QString labelProduct = preferences_.getLabelProduct();
    const QString barcodeCategory = preferences_.getBarcodeLabelCategory();
    const QString barcodeProduct = preferences_.getBarcodeLabelProduct();
    const auto putBack = [&] {
        preferences_.setLabelCategory(labelCategory);
        preferences_.setLabelProduct(labelProduct);
        preferences_.setBarcodeLabelCategory(barcodeCategory);
        preferences_.setBarcodeLabelProduct(barcodeProduct);
    };
    ucLabelDB_->showValues();
    ucBarcodeLabelDB_->showValues();
    putBack();
    ucLabelDB_->setComboValues(labelCategory, labelProduct);
    ucBarcodeLabelDB_->setComboValues(barcodeCategory, barcodeProduct);
    putBack();

    // The default printer's papers; without a printer the printer layer's
    // one fallback paper, which keeps the stored number.
    const QStringList names = modPrinterDriver::getPaperSizeNames();
    const QStringList numbers = modPrinterDriver::getPaperSizeNumbers();
    // With no printer papers, the single fallback entry carries the stored number as data, so
    // writeValuesToGeneralUI finds it and readControls saves the same number back.
    if (names.isEmpty())
        cboPaperSizeNumber_->addItem(modPrinterDriver::DefaultPaperName,
                                     int(preferences_.getPaperSizeNumber()));
    // Stops at the shorter of the two lists; a number that does not parse becomes 0.
    for (int i = 0; i < names.size() && i < numbers.size(); ++i)
        cboPaperSizeNumber_->addItem(names[i], numbers[i].toInt());

    // The grid.
    chkShowGrid_->setChecked(preferences_.isGridVisible());
    txtSizeOfGrid_->setText(QString::number(preferences_.getGridSize()));
    picGrdClr_->setColor(preferences_.getGridColor());
    // A stored style other than 1 or 2 presses no button; readControls then saves 2, because
    // DOTTED_GRID is not checked.
    const int style = preferences_.getGridStyle();
    vlm::pressToolbarButton(tlbGridStyle_, style == 1   ? QStringLiteral("DOTTED_GRID")
                                           : style == 2 ? QStringLiteral("LINE_GRID")
                                                        : QString());
    // Runs after the paper combo is filled, since it selects the stored paper by its data.
    writeValuesToGeneralUI();
    writeValuesToDocumentUI();

    // The drawing defaults.
    vlm::showStyleImages(*this, preferences_);
    picForegroundColor_->setColor(preferences_.getForegroundColor());
    picBackgroundColor_->setColor(preferences_.getBackgroundColor());

    // The font.
    // A font that is not installed shows as the family drawn instead.
    vlm::selectFontEntry(*cboFontNames_, preferences_.getFontName());
    // Remembers which entry load selected, so that readControls can tell a real choice by the user
    // from the entry shown at load.
    loadedFontEntry_ = cboFontNames_->currentIndex();
    modUtilities::selectComboItemByText(cboFontSizes_, QString::number(preferences_.getFontSize()));
    picFontColor_->setColor(preferences_.getFontColor());
    // The preview uses the stored name directly, even when the combo shows a different entry.
    QFont font(preferences_.getFontName());
    font.setPointSize(preferences_.getFontSize());
    lblfontPreview_->setFont(font);
    QPalette palette = lblfontPreview_->palette();
    palette.setColor(QPalette::WindowText, vlm::toQColor(preferences_.getFontColor()));
    lblfontPreview_->setPalette(palette);

    // While the dialog is open.
    for (const auto &[sizes, type] : sizeBoxes())
        connect(sizes, &ucSizes::sizeChanged, this,
                [this, sized = type](int32_t scaleMode, double width, double height, int32_t dpi) {
                    // sizeOf gives the preferences entry itself, so each change lands in
                    // preferences_ at once; readControls later rewrites the same fields from the
                    // widgets.
                    DocumentSize &size = preferences_.sizeOf(sized);
                    size.setScaleMode(scaleMode);
                    size.setWidth(width);
                    size.setHeight(height);
                    size.setDPI(dpi);
                });
    // Connected only after the pickers were filled and set above, so their first selections do not
    // run stockChosen over the sizes loaded from preferences_.
    connect(ucLabelDB_, &ucLabel::selectionChanged, this,
            [this](const QString &category, const QString &product, int16_t, double width, double height,
                   int scaleMode, const QString &, bool, const QImage &) {
                // The label's DPI is read from preferences_ at the moment of choosing; false sends
                // category and product to the label fields rather than the barcode ones.
                stockChosen(ucszLabel_, preferences_.sizeOf(clsPreferences::Label).getDPI(), width, height,
                            scaleMode, false, category, product);
            });
    connect(ucBarcodeLabelDB_, &ucLabel::selectionChanged, this,
            [this](const QString &category, const QString &product, int16_t, double width, double height,
                   int scaleMode, const QString &, bool, const QImage &) {
                // true sends category and product to the barcode-label fields.
                stockChosen(ucszBarcode_, preferences_.sizeOf(clsPreferences::Barcode).getDPI(), width,
                            height, scaleMode, true, category, product);
            });
}

void frmPreferences::writeValuesToGeneralUI()
{
    // Any failure inside is reported under this name.
    vlm::reportingFailures(QStringLiteral("writeValuesToGeneralUI"), [&] {
        chkShowToolTips_->setChecked(preferences_.isTipsWindowVisible());
        const QString folder = preferences_.getWorkingDirectory();
        // A stored folder that is missing is reported and replaced on screen by the program
        // folder; the stored value changes only if the user then presses OK.
        if (folderExists(folder)) {
            txtPath_->setText(folder);
        } else {
            modError::showMessage(modError::ErrorKind, QStringLiteral("Directory [ ") + folder
                                                           + QStringLiteral(" ]")
                                                           + QStringLiteral(" does not exist."));
            txtPath_->setText(programFolder());
        }
        chkHintWindow_->setChecked(preferences_.isHintWindowVisible());
        // If the stored paper number is not among the entries, the first entry is selected.
        const int paper = cboPaperSizeNumber_->findData(int(preferences_.getPaperSizeNumber()));
        cboPaperSizeNumber_->setCurrentIndex(paper >= 0 ? paper : 0);
        // Stored scale modes 1 to 3 map to entries 0 to 2.
        cboPaperScaleMode_->setCurrentIndex(preferences_.getPaperDisplayScaleMode() - 1);
    });
}

void frmPreferences::writeValuesToDocumentUI()
{
    // Selecting row 0 shows the business-card frame through the connection made in load.
    lstDocuments_->setCurrentRow(BusinessCard);
    for (const auto &[sizes, type] : sizeBoxes())
        sizes->setSizes(preferences_.sizeOf(type));
    cboNotes_->setEditText(preferences_.getEnvelopeNote());
    cboStamp_->setCurrentIndex(preferences_.getEnvelopeStamp());
    // Stored line breaks are "\r\n" and the editor uses "\n", so "A\r\nB" shows as two lines;
    // readControls turns them back into "\r\n".
    txtSendersAdd_->setPlainText(
        QString(preferences_.getEnvelopeSenderAddress()).replace(QLatin1String("\r\n"), QLatin1String("\n")));
    // A stored feed style with no matching data gives index -1, which leaves nothing selected;
    // readControls then saves 0, since invalid data converts to 0.
    cboFeedStyle_->setCurrentIndex(cboFeedStyle_->findData(preferences_.getEnvelopeFeedStyle()));
    cboBarcodeType_->setCurrentIndex(cboBarcodeType_->findData(preferences_.getbarcodeType()));
}

std::array<std::pair<ucSizes *, clsPreferences::SizedType>, clsPreferences::SizedTypes>
frmPreferences::sizeBoxes() const
{
    // The one pairing of size editors with preferences entries, used by load,
    // writeValuesToDocumentUI and readControls so that all three stay in step.
    return {{{ucszBusinessCard_, clsPreferences::BusinessCard},
             {ucszEnvelope_, clsPreferences::Envelope},
             {ucszLabel_, clsPreferences::Label},
             {ucszBarcode_, clsPreferences::Barcode}}};
}

// ---- while the dialog is open ---------------------------------------------------------

void frmPreferences::stockChosen(ucSizes *sizes, int dpi, double width, double height, int scaleMode,
                                 bool barcode, const QString &category, const QString &product)
{
    // The stock gives width and height in its scale mode's units; both are converted to pixels at
    // the given DPI before they go to the size editor.
    sizes->setSizes(scaleMode, modConversion::convertUnitToPixels(scaleMode, width, dpi),
                    modConversion::convertUnitToPixels(scaleMode, height, dpi), dpi);
    // The flag picks which pair of stock fields in preferences_ receives the choice.
    if (barcode) {
        preferences_.setBarcodeLabelCategory(category);
        preferences_.setBarcodeLabelProduct(product);
    } else {
        preferences_.setLabelCategory(category);
        preferences_.setLabelProduct(product);
    }
}

void frmPreferences::browse()
{
    const QString before = txtPath_->text();
    // The browser opens at the current path; an empty result counts as a cancel.
    const QString chosen = vlm::folderBrowser().browseForFolder(before, this, QStringLiteral("Browse"));
    if (!chosen.isEmpty())
        txtPath_->setText(QDir::cleanPath(chosen));
    else
        txtPath_->setText(before.isEmpty() ? programFolder() : before);
}

void frmPreferences::restoreGridDefaults()
{
    // Grid visible, 50 pixels, light grey (192,192,192) passed through getNonTransparentColor,
    // dotted style.
    chkShowGrid_->setChecked(true);
    txtSizeOfGrid_->setText(QStringLiteral("50"));
    picGrdClr_->setColor(modColor::getNonTransparentColor(vlm::rgb(192, 192, 192)));
    vlm::pressToolbarButton(tlbGridStyle_, QStringLiteral("DOTTED_GRID"));
}

void frmPreferences::swapColours()
{
    // Swaps both the swatches and preferences_, because readControls does not read these swatches
    // back; the stored colours are swapped on their own rather than copied from the swatches.
    const vlm::Color foreground = picForegroundColor_->color();
    picForegroundColor_->setColor(picBackgroundColor_->color());
    picBackgroundColor_->setColor(foreground);
    const vlm::Color stored = preferences_.getForegroundColor();
    preferences_.setForegroundColor(preferences_.getBackgroundColor());
    preferences_.setBackgroundColor(stored);
}

// ---- the drawing defaults' pictures --------------------------------------------------

void frmPreferences::setStyleImage(const QString &buttonKey, int32_t value)
{
    // Only the shape key lives on the shape toolbar; every other key is looked up on the
    // properties toolbar.
    QToolBar *toolbar = buttonKey == QLatin1String("SHAPE TYPE") ? tlbShapeTypes_ : tlbToolBoxProperties_;
    QAction *button = vlm::toolbarButton(toolbar, buttonKey);
    const QString key = modToolboxImageControl::getStylePictureKey(buttonKey, value);
    // A missing button, or a value with no picture key, leaves the button as it is.
    if (!button || key.isEmpty())
        return;
    button->setIcon(vlm::palettePicture(key));
    // The action's data keeps the picture key now shown.
    button->setData(key);
}

void frmPreferences::showStylePicker(const QString &buttonKey)
{
    // Keys without a picker kind do nothing.
    const std::optional<vlm::PickerKind> kind = vlm::pickerForButton(buttonKey);
    if (!kind)
        return;
    // The picker is a child of this dialog; it is handed preferences_ and this form, and
    // stylePicker_ keeps the one most recently opened.
    auto *picker = new vlm::StylePicker(*kind, this);
    picker->setObject(preferences_);
    picker->setParentForm(this);
    stylePicker_ = picker;
    picker->popUp(QCursor::pos());
}

// ---- OK ---------------------------------------------------------------------------------

bool frmPreferences::inputAccepted()
{
    // Shows the message and returns false, so that the later checks can return its result
    // directly.
    const auto refuse = [](const QString &text) {
        modError::showMessage(modError::ErrorKind, text);
        return false;
    };
    // Checks run in a fixed order (empty path, missing folder, grid range, widths, heights, DPI),
    // and the first failure ends the check with the dialog left open.
    if (txtPath_->text().isEmpty()) {
        refuse(QStringLiteral("No working directory has been specified."));
        tabs_->setCurrentIndex(General);
        txtPath_->setFocus();
        // Resetting to the program folder means that a second OK passes the path checks.
        txtPath_->setText(programFolder());
        return false;
    }
    if (!folderExists(txtPath_->text())) {
        refuse(QStringLiteral("Specified directory does not exist."));
        tabs_->setCurrentIndex(General);
        txtPath_->setText(programFolder());
        txtPath_->setFocus();
        return false;
    }
    const QString grid = txtSizeOfGrid_->text();
    // A non-numeric size converts to 0 and so fails the lower bound; on failure the field is reset
    // to 10.
    if (grid.isEmpty() || grid.toInt() < clsPreferences::LeastGridSize
        || grid.toInt() > clsPreferences::MostGridSize) {
        refuse(QStringLiteral("Grid size should be between %1 and %2.")
                   .arg(clsPreferences::LeastGridSize)
                   .arg(clsPreferences::MostGridSize));
        tabs_->setCurrentIndex(Grid);
        txtSizeOfGrid_->setFocus();
        txtSizeOfGrid_->setText(QStringLiteral("10"));
        return false;
    }
    const std::pair<const ucSizes *, const char *> sizes[] = {{ucszBarcode_, "Barcode"},
                                                              {ucszBusinessCard_, "Business card"},
                                                              {ucszEnvelope_, "Envelope"},
                                                              {ucszLabel_, "Label"}};
    // Every editor's width is checked before any height, so a zero width anywhere is reported
    // first; editors are checked in the order barcode, business card, envelope, label.
    for (const auto &[editor, name] : sizes)
        if (editor->getWidth() <= 0)
            return refuse(QLatin1String(name) + QStringLiteral(" width cannot be zero"));
    for (const auto &[editor, name] : sizes)
        if (editor->getHeight() <= 0)
            return refuse(QLatin1String(name) + QStringLiteral(" height cannot be zero"));
    // One message covers all four editors, whichever has the low DPI.
    for (const auto &[editor, name] : sizes)
        if (editor->getDPI() < modConversion::LeastDpi)
            return refuse(QStringLiteral("Document DPI cannot be less than %1").arg(modConversion::LeastDpi));
    return true;
}

void frmPreferences::readControls()
{
    // Copies every setting except the foreground and background colours and the label stocks,
    // which preferences_ already received while the dialog was open.
    clsPreferences &p = preferences_;
    p.setGridSize(txtSizeOfGrid_->text().toInt());
    p.setGridColor(picGrdClr_->color());
    p.setGridVisibililty(chkShowGrid_->isChecked());
    // Saves 1 when the dotted button is checked and 2 otherwise, including when no style button is
    // pressed.
    p.setGridStyle(vlm::toolbarButton(tlbGridStyle_, QStringLiteral("DOTTED_GRID"))->isChecked() ? 1 : 2);
    p.setWorkingDirectory(txtPath_->text());
    p.setHintWindowVisibililty(chkHintWindow_->isChecked());
    p.setTipsWindowVisibililty(chkShowToolTips_->isChecked());
    // The paper number is the selected entry's data, narrowed to 16 bits.
    p.setPaperSizeNumber(int16_t(cboPaperSizeNumber_->currentData().toInt()));
    // Index 0 to 2 goes back to scale modes 1 to 3.
    p.setPaperDisplayScaleMode(cboPaperScaleMode_->currentIndex() + 1);
    for (const auto &[sizes, type] : sizeBoxes()) {
        DocumentSize &size = p.sizeOf(type);
        size.setScaleMode(int(sizes->getScaleMode()));
        size.setHeight(sizes->getHeight());
        size.setWidth(sizes->getWidth());
        size.setDPI(sizes->getDPI());
    }
    // Saved as the index, which equals the entry's data.
    p.setBarcodeType(cboBarcodeType_->currentIndex());
    p.setEnvelopeStamp(cboStamp_->currentIndex());
    p.setEnvelopeNote(cboNotes_->currentText());
    p.setEnvelopeSenderAddress(
        txtSendersAdd_->toPlainText().replace(QLatin1Char('\n'), QLatin1String("\r\n")));
    p.setEnvelopeFeedStyle(cboFeedStyle_->currentData().toInt());
    // The stored name stays unless another entry was chosen: the entry shown
    // for a font that is not installed is no choice of the user's.
    if (cboFontNames_->currentIndex() >= 0 && cboFontNames_->currentIndex() != loadedFontEntry_)
        p.setFontName(cboFontNames_->currentText());
    // Parsed from the entry's text.
    p.setFontSize(cboFontSizes_->currentText().toInt());
    p.setFontColor(picFontColor_->color());
}

void frmPreferences::ok()
{
    // A rejected field leaves the dialog open, and nothing is written.
    if (!inputAccepted())
        return;
    // ok stands for "cmdOk_Click" in failure reports.
    const bool done = vlm::reportingFailures(QStringLiteral("cmdOk_Click"), [this] {
        readControls();
        preferences_.writeObject();
        clsPreferences &application = getApplicationPreferences();
        application.assignObject(preferences_);
        if (frmMain *window = modMain::mainWindow())
            window->resetUIAccordingToPreferences(application);
        modDocumentOperations::renderAllOpenDocuments();
    });
    // When the block fails, the dialog stays open and the path field gets the focus.
    if (!done) {
        txtPath_->setFocus();
        return;
    }
    // The dialog closes as accepted only after the preferences were saved and applied.
    accept();
}
