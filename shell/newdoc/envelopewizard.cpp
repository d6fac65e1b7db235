// The envelope wizard: the "Wizard" way of the new-document dialog's
// envelope tab, on three pages of its own ("Preferences", "Address", "Feed
// Style"). On "C&reate" it places the recipient, sender, note, stamp and
// POSTNET objects on the prepared document's first layer.

#include "barcode/clsBarcode.h"
#include "common/clsPreferences.h"
#include "common/dialogbutton.h"
#include "common/helpcontexts.h"
#include "common/modCommon.h"
#include "common/modConversion.h"
#include "common/ucHyperlink.h"
#include "common/ucSizes.h"
#include "datamerge/clsDatabase.h"
#include "datamerge/dialogs/frmDatabase.h"
#include "datamerge/dialogs/frmWizardFields.h"
#include "document/clsDocument.h"
#include "document/clsEnvelope.h"
#include "document/fieldpresence.h"
#include "editor/frmVLDoc.h"
#include "shell/feedstyles.h"
#include "shell/newdoc/envelopeobjects.h"
#include "shell/newdoc/frmNewWindow.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// One preset envelope size; the list rows are these presets in order, followed by Custom.
struct EnvelopeType {
    const char *name;
    double width; // inches
    double height;
};

// Sizes are in inches, and a row index below CustomType reads straight from this table.
constexpr EnvelopeType EnvelopeTypes[] = {
    {"Business", 9.5, 4.12}, {"Catalog", 3.62, 3.62}, {"Invitation", 9.5, 6.5}, {"Personal", 4.88, 1.88}};
// The row of the Custom item, which is appended after the four presets; only that row leaves the
// size box editable.
constexpr int CustomType = 4;

// These are offered in the editable note box; isNoNote treats "None" and empty text as no note.
const char *const HandlingNotes[] = {
    "None",        "AIR MAIL",     "CERTIFIED MAIL", "CONFIDENTIAL",  "COMPUTER DISK - DO NOT BEND",
    "DO NOT BEND", "EXPRESS MAIL", "PERSONAL",       "PRIORITY MAIL", "REGISTERED MAIL",
    "URGENT"};

// Kept in this order so that the combo index is the value passed to placeStamp; index 0 is None.
const char *const Stamps[] = {"None", "BLANK STAMP", "PLEASE AFFIX YOUR STAMP HERE", "PREPAID POSTAGE",
                              "NO POSTAGE REQUIRED"};

// The feed-style buttons' keys.
const char *const FeedKeys[] = {
    "PORTRAIT FACE UP LEFT",    "PORTRAIT FACE UP CENTER",    "PORTRAIT FACE UP RIGHT",
    "PORTRAIT FACE DOWN LEFT",  "PORTRAIT FACE DOWN CENTER",  "PORTRAIT FACE DOWN RIGHT",
    "LANDSCAPE FACE UP LEFT",   "LANDSCAPE FACE UP CENTER",   "LANDSCAPE FACE UP RIGHT",
    "LANDSCAPE FACE DOWN LEFT", "LANDSCAPE FACE DOWN CENTER", "LANDSCAPE FACE DOWN RIGHT"};

// A bold, word-wrapped label used for the notes on the pages.
QLabel *boldNote(QWidget *parent, const QString &text)
{
    auto *label = new QLabel(text, parent);
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    label->setWordWrap(true);
    return label;
}

// Tab moves focus out of the box instead of typing a tab character, and the vertical scroll bar is
// always shown.
QPlainTextEdit *addressBox(QWidget *parent, const QString &name, const QString &accessibleName)
{
    auto *box = new QPlainTextEdit(parent);
    box->setObjectName(name);
    box->setAccessibleName(accessibleName);
    box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    box->setTabChangesFocus(true);
    return box;
}

// The comparison ignores case, so "none" typed by hand also counts as no note.
bool isNoNote(const QString &note)
{
    return note.isEmpty() || note.toLower() == QLatin1String("none");
}

// Gives the database manager a caller that has no document window; its clearWizardFields request
// runs the wizard's clearFields.
class WizardCaller final : public vlm::DatabaseManagerCaller {
public:
    explicit WizardCaller(std::function<void()> clearFields)
        : clearFields_(std::move(clearFields))
    {
    }
    bool hasDocumentWindow() const override { return false; }
    void mergeObjectsConverted() override {}
    void clearWizardFields() override { clearFields_(); }

private:
    std::function<void()> clearFields_;
};

} // namespace

// ---- building -------------------------------------------------------------------

QWidget *frmNewWindow::buildEnvelopeWizard(QWidget *parent)
{
    // Pages are built in this order, so opt_multiple_ already exists when the address page calls
    // recipientsChosen.
    auto *pages = new QTabWidget(parent);
    pages->setObjectName(QStringLiteral("sstEnvelope"));
    pages->setAccessibleName(QStringLiteral("Envelope wizard"));
    pages->addTab(buildWizardPreferences(), QStringLiteral("Preferences"));
    pages->addTab(buildWizardAddress(), QStringLiteral("Address"));
    pages->addTab(buildWizardFeedStyle(), QStringLiteral("Feed Style"));
    return pages;
}

QWidget *frmNewWindow::buildWizardPreferences()
{
    auto *page = new QWidget(this);
    auto *layout = new QVBoxLayout(page);
    auto *options = new QGroupBox(QStringLiteral("Option"), page);
    options->setObjectName(QStringLiteral("fraOption"));
    auto *optionLayout = new QVBoxLayout(options);
    opt_single_ = new QRadioButton(QStringLiteral("Single Recepient"), options);
    opt_single_->setObjectName(QStringLiteral("opt_single"));
    opt_single_->setAccessibleName(opt_single_->text());
    opt_multiple_ = new QRadioButton(QStringLiteral("Multiple Recepients"), options);
    opt_multiple_->setObjectName(QStringLiteral("opt_multiple"));
    opt_multiple_->setAccessibleName(opt_multiple_->text());
    // Single recipient is the default, which leaves the database buttons disabled.
    opt_single_->setChecked(true);
    optionLayout->addWidget(opt_single_);
    optionLayout->addWidget(opt_multiple_);
    optionLayout->addWidget(
        boldNote(options, QStringLiteral("Note: Remember to specify address(es) in Address Tab")));
    layout->addWidget(options);

    auto *size = new QGroupBox(QStringLiteral("Envelope Size"), page);
    size->setObjectName(QStringLiteral("fraWizardEnvelopeSize"));
    auto *sizeLayout = new QGridLayout(size);
    sizeLayout->addWidget(new QLabel(QStringLiteral("Envelope Type"), size), 0, 0);
    lst_envelope_type_ = new QListWidget(size);
    lst_envelope_type_->setObjectName(QStringLiteral("lst_envelope_type"));
    lst_envelope_type_->setAccessibleName(QStringLiteral("Envelope Type"));
    for (const EnvelopeType &type : EnvelopeTypes)
        lst_envelope_type_->addItem(QLatin1String(type.name));
    // Appended after the presets, so its row equals CustomType.
    lst_envelope_type_->addItem(QStringLiteral("Custom"));
    lst_envelope_type_->setFixedWidth(110);
    sizeLayout->addWidget(lst_envelope_type_, 1, 0);
    ucszEnvelope_Wizard_ = new ucSizes(size);
    ucszEnvelope_Wizard_->setObjectName(QStringLiteral("ucszEnvelope_Wizard"));
    sizeLayout->addWidget(ucszEnvelope_Wizard_, 0, 1, 2, 1);
    layout->addWidget(size, 1);

    // toggled fires both when single is checked and when it is unchecked, so this one connection
    // covers either choice.
    connect(opt_single_, &QRadioButton::toggled, this, &frmNewWindow::recipientsChosen);
    connect(lst_envelope_type_, &QListWidget::currentRowChanged, this, &frmNewWindow::envelopeTypeChosen);
    // The lambda tells the shared sizeChanged handler which size box changed.
    connect(ucszEnvelope_Wizard_, &ucSizes::sizeChanged, this, [this] { sizeChanged(ucszEnvelope_Wizard_); });
    return page;
}

QWidget *frmNewWindow::buildWizardAddress()
{
    auto *page = new QWidget(this);
    auto *grid = new QGridLayout(page);
    auto *sender = new QGroupBox(QStringLiteral("Sender"), page);
    auto *senderLayout = new QVBoxLayout(sender);
    txt_sender_add_ = addressBox(sender, QStringLiteral("txt_sender_add"), QStringLiteral("Sender"));
    senderLayout->addWidget(txt_sender_add_);
    cmd_return_add_ =
        vlm::dialogButton(sender, QStringLiteral("cmd_return_add"), QStringLiteral("pick from database..."));
    senderLayout->addWidget(cmd_return_add_, 0, Qt::AlignRight);
    grid->addWidget(sender, 0, 0);

    auto *recipient = new QGroupBox(QStringLiteral("Recepient"), page);
    auto *recipientLayout = new QVBoxLayout(recipient);
    txt_receiver_add_ =
        addressBox(recipient, QStringLiteral("txt_receiver_add"), QStringLiteral("Recepient"));
    recipientLayout->addWidget(txt_receiver_add_);
    cmd_delivery_add_ = vlm::dialogButton(recipient, QStringLiteral("cmd_delivery_add"),
                                          QStringLiteral("pick from database..."));
    recipientLayout->addWidget(cmd_delivery_add_, 0, Qt::AlignRight);
    grid->addWidget(recipient, 0, 1);

    auto *note = new QGroupBox(QStringLiteral("Handling Note"), page);
    auto *noteLayout = new QVBoxLayout(note);
    cbo_notes_ = new QComboBox(note);
    cbo_notes_->setObjectName(QStringLiteral("cbo_notes"));
    cbo_notes_->setAccessibleName(QStringLiteral("Handling Note"));
    // Editable so that any note can be typed, while NoInsert keeps typed text out of the list.
    cbo_notes_->setEditable(true);
    cbo_notes_->setInsertPolicy(QComboBox::NoInsert);
    for (const char *text : HandlingNotes)
        cbo_notes_->addItem(QLatin1String(text));
    noteLayout->addWidget(cbo_notes_);
    grid->addWidget(note, 1, 0);

    auto *stamp = new QGroupBox(QStringLiteral("Stamp"), page);
    auto *stampLayout = new QVBoxLayout(stamp);
    cbo_stamp_ = new QComboBox(stamp);
    cbo_stamp_->setObjectName(QStringLiteral("cbo_stamp"));
    cbo_stamp_->setAccessibleName(QStringLiteral("Stamp"));
    for (const char *text : Stamps)
        cbo_stamp_->addItem(QLatin1String(text));
    stampLayout->addWidget(cbo_stamp_);
    grid->addWidget(stamp, 1, 1);

    auto *postnet = new QHBoxLayout;
    chk_postnet_ = new QCheckBox(QStringLiteral("Include Postnet"), page);
    chk_postnet_->setObjectName(QStringLiteral("chk_postnet"));
    chk_postnet_->setAccessibleName(chk_postnet_->text());
    postnet->addWidget(chk_postnet_);
    cmd_postnet_ = vlm::dialogButton(page, QStringLiteral("cmd_postnet"), QStringLiteral("Change..."));
    // Starts disabled to match the unchecked box; the toggled connection below keeps the two in
    // step.
    cmd_postnet_->setEnabled(false);
    postnet->addWidget(cmd_postnet_);
    postnet->addWidget(new ucHyperlink(QStringLiteral("PostNet Code"), HelpContext::PostNetCode, page));
    postnet->addStretch(1);
    grid->addLayout(postnet, 2, 0, 1, 2);

    auto *database = new QHBoxLayout;
    cmdDatabaseSettings_ =
        vlm::dialogButton(page, QStringLiteral("cmdDatabaseSettings"), QStringLiteral("&DatabaseSettings"));
    database->addWidget(cmdDatabaseSettings_);
    database->addWidget(
        boldNote(page, QStringLiteral("Note: Select multiple envelopes in Preferences Tab to use database")),
        1);
    grid->addLayout(database, 3, 0, 1, 2);

    // Both address boxes send their events to this window's eventFilter.
    txt_sender_add_->installEventFilter(this);
    txt_receiver_add_->installEventFilter(this);
    connect(chk_postnet_, &QCheckBox::toggled, cmd_postnet_, &QPushButton::setEnabled);
    connect(cmd_postnet_, &QPushButton::clicked, this, &frmNewWindow::changePostnet);
    connect(cmdDatabaseSettings_, &QPushButton::clicked, this, &frmNewWindow::showDatabaseSettings);
    connect(cmd_return_add_, &QPushButton::clicked, this, [this] { pickFromDatabase(txt_sender_add_); });
    connect(cmd_delivery_add_, &QPushButton::clicked, this, [this] { pickFromDatabase(txt_receiver_add_); });
    // Sets the starting enabled state of the database buttons from the recipient option.
    recipientsChosen();
    return page;
}

QWidget *frmNewWindow::buildWizardFeedStyle()
{
    auto *page = new QWidget(this);
    auto *layout = new QVBoxLayout(page);
    auto *captions = new QHBoxLayout;
    captions->addWidget(new QLabel(QStringLiteral("Portrait"), page), 1, Qt::AlignCenter);
    captions->addWidget(new QLabel(QStringLiteral("Landscape"), page), 1, Qt::AlignCenter);
    layout->addLayout(captions);
    auto *toolbar = new QWidget(page);
    toolbar->setObjectName(QStringLiteral("tlbDocumentFeed"));
    auto *buttons = new QHBoxLayout(toolbar);
    buttons->setSpacing(2);
    tlbDocumentFeed_ = new QButtonGroup(this);
    tlbDocumentFeed_->setExclusive(true);
    // Twelve buttons in FeedKeys order: the first six are portrait and the last six landscape,
    // with a gap inserted before index 6.
    for (int feed = 0; feed < 12; ++feed) {
        auto *button = new QToolButton(toolbar);
        button->setObjectName(QLatin1String(FeedKeys[feed]));
        button->setToolTip(vlm::feedToolTip(feed));
        button->setAccessibleName(vlm::feedToolTip(feed));
        button->setIcon(vlm::feedIcon(feed));
        button->setIconSize(QSize(34, 34));
        button->setCheckable(true);
        if (feed == 6)
            buttons->addSpacing(12);
        buttons->addWidget(button);
        // Ids run from 1 to 12, one above the feed number, so checkedId's -1 for no pressed button
        // never clashes with feed 0.
        tlbDocumentFeed_->addButton(button, feed + 1);
    }
    layout->addWidget(toolbar, 0, Qt::AlignCenter);
    layout->addWidget(new QLabel(QStringLiteral("Select a suitable feed style for your printer."), page), 0,
                      Qt::AlignCenter);
    lblNote_ = boldNote(page, QStringLiteral("Left aligned, Face up feed style."));
    lblNote_->setObjectName(QStringLiteral("lblNote"));
    lblNote_->setAlignment(Qt::AlignCenter);
    layout->addWidget(lblNote_);
    layout->addStretch(1);
    // idClicked passes the button's id, and feedStyleChosen subtracts one to get the feed.
    connect(tlbDocumentFeed_, &QButtonGroup::idClicked, this, &frmNewWindow::feedStyleChosen);
    return page;
}

// ---- filling and choices ----------------------------------------------------------------

void frmNewWindow::fillWizard()
{
    const clsPreferences &preferences = getApplicationPreferences();
    // The stored address uses "\r\n" line breaks, and the plain-text box works with "\n".
    txt_sender_add_->setPlainText(QString(preferences.getEnvelopeSenderAddress())
                                      .replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    cbo_notes_->setEditText(preferences.getEnvelopeNote());
    cbo_stamp_->setCurrentIndex(preferences.getEnvelopeStamp());
    // The pressed feed is the one the page settings print with.
    const int feed = preferences.getEnvelopeFeedStyle();
    // A stored feed outside 0 to 11 has no button, so no button is pressed, but the page settings
    // still take that feed.
    if (QAbstractButton *button = tlbDocumentFeed_->button(feed + 1))
        button->setChecked(true);
    getDocumentData().getPageSettings().setDocumentFeed(feed);
    modCommon::setFeedStyleNote(this, feed);
    ucszEnvelope_Wizard_->setSizes(preferences.sizeOf(clsPreferences::Envelope));
    // Selecting Custom loads the stored envelope size through envelopeTypeChosen.
    // currentRowChanged fires only when the row actually changes.
    lst_envelope_type_->setCurrentRow(CustomType);
}

void frmNewWindow::envelopeTypeChosen()
{
    const int row = lst_envelope_type_->currentRow();
    // With no row selected, the sizes are left alone.
    if (row < 0)
        return;
    // The box is read-only for presets; only the Custom row turns editing back on below.
    ucszEnvelope_Wizard_->setTextBoxEditable(false);
    const int32_t dpi = ucszEnvelope_Wizard_->getDPI();
    double width = 0;
    double height = 0;
    // For example, row 0 passes 9.5 by 4.12 inches to convertUnitToPixels at the box's DPI, while
    // Custom takes the stored envelope size in inches.
    if (row < CustomType) {
        width = EnvelopeTypes[row].width;
        height = EnvelopeTypes[row].height;
    } else {
        const clsPreferences &preferences = getApplicationPreferences();
        width = preferences.sizeOf(clsPreferences::Envelope).getWidthIn(modConversion::Inches);
        height = preferences.sizeOf(clsPreferences::Envelope).getHeightIn(modConversion::Inches);
    }
    ucszEnvelope_Wizard_->setSizes(
        modConversion::Inches, modConversion::convertUnitToPixels(modConversion::Inches, width, dpi),
        modConversion::convertUnitToPixels(modConversion::Inches, height, dpi), dpi);
    if (row == CustomType)
        ucszEnvelope_Wizard_->setTextBoxEditable(true);
    // Called after the new sizes are in the box, so it works from them.
    calculateSizeofDocument();
}

void frmNewWindow::feedStyleChosen(int button)
{
    // Button ids are one above the feed number, as set in buildWizardFeedStyle.
    getDocumentData().getPageSettings().setDocumentFeed(button - 1);
    modCommon::setFeedStyleNote(this, button - 1);
}

void frmNewWindow::recipientsChosen()
{
    // The null checks cover calls made while the pages are still being built.
    const bool many = opt_multiple_ && opt_multiple_->isChecked();
    for (QPushButton *button : {cmd_return_add_, cmd_delivery_add_, cmdDatabaseSettings_})
        if (button)
            button->setEnabled(many);
}

void frmNewWindow::showDatabaseSettings()
{
    clsDocument &document = getDocumentData();
    // When no database path is set, the document data is first set from document_ before the
    // manager opens.
    if (!document.getDatabaseSettings() || document.getDatabaseSettings()->getDatabasePath().isEmpty())
        setDocumentData(document_);
    WizardCaller caller([this] { clearFields(); });
    if (vlm::showDatabaseManager(document, caller, this))
        document.setDatabaseSettings(document.getDatabaseSettings());
}

void frmNewWindow::clearFields()
{
    const clsDatabase *source = getDocumentData().getDatabaseSettings().get();
    // Each address box keeps the lines that withoutFieldLines returns for the current database.
    for (QPlainTextEdit *address : {txt_sender_add_, txt_receiver_add_})
        address->setPlainText(vlm::withoutFieldLines(source, address->toPlainText().split(QLatin1Char('\n')))
                                  .join(QLatin1Char('\n')));
    // The barcode then goes back to the defaults for the document's type.
    barcode_->resetDefaults(getDocumentData().getPageSettings().getDocumentType());
}

void frmNewWindow::pickFromDatabase(QPlainTextEdit *address)
{
    clsDocument &document = getDocumentData();
    if (!document.getDatabaseSettings() || !document.getDatabaseSettings()->isDatabaseAssociated())
        setDocumentData(document_);
    std::shared_ptr<clsDatabase> source = document.getDatabaseSettings();
    frmWizardFields picker(this);
    // The settings are written back to the document even when the picker cannot be prepared, in
    // which case the method returns.
    const bool prepared = picker.initializeFieldsDisplay(source);
    document.setDatabaseSettings(source);
    if (!prepared)
        return;
    picker.exec();
    // Only columns the user checked take the place of what the box holds.
    const QString fields = picker.isOK() ? picker.getSelectedFields() : QString();
    if (!fields.isEmpty())
        address->setPlainText(QString(fields).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
}

void frmNewWindow::changePostnet()
{
    // The barcode is edited on a copy sized 3 by 0.5 inches at the wizard's DPI. barcode_ takes
    // the copy over only when the editor returns true, so a cancel leaves it unchanged.
    clsBarcode copy;
    copy.assignObject(*barcode_);
    const int32_t dpi = ucszEnvelope_Wizard_->getDPI();
    copy.setWidthInPixels(modConversion::Inches, 3, dpi);
    copy.setHeightInPixels(modConversion::Inches, 0.5, dpi);
    copy.makeAllowableCode(false, true, false, false, false, false, false, false);
    if (copy.showPropertyEditor(getDocumentData()))
        barcode_->assignObject(copy);
}

// ---- creation ------------------------------------------------------------------------------

bool frmNewWindow::createWizardEnvelope()
{
    clsDocument &document = getDocumentData();
    vlm::EnvelopeObjects objects(document, *rtbRTF_);
    // The layer is emptied first, so a repeated Create does not stack objects from an earlier
    // attempt.
    objects.clearLayer();
    // checkedId is -1 when no button is pressed, which keeps the feed already in the page
    // settings.
    if (const int pressed = tlbDocumentFeed_->checkedId(); pressed > 0)
        document.getPageSettings().setDocumentFeed(pressed - 1);
    const QString recipient = txt_receiver_add_->toPlainText();
    const QString sender = txt_sender_add_->toPlainText();
    // currentText also returns typed text that is not one of the listed notes.
    const QString note = cbo_notes_->currentText();
    const int32_t stamp = cbo_stamp_->currentIndex();

    // With one recipient, each non-empty block becomes a single text object and is aligned on its
    // own: the recipient at 8 points, the sender and note at 6.
    if (opt_single_->isChecked()) {
        if (!recipient.isEmpty()) {
            objects.addText(recipient, 8, false);
            objects.alignObjects(vlm::EnvelopeObjects::Recipient);
        }
        if (!sender.isEmpty()) {
            objects.addText(sender, 6, false);
            objects.alignObjects(vlm::EnvelopeObjects::Sender);
        }
        if (!isNoNote(note)) {
            objects.addText(note, 6, false);
            objects.alignObjects(vlm::EnvelopeObjects::Note);
        }
        // Stamp index 0, None, places nothing.
        objects.placeStamp(stamp);
        if (chk_postnet_->isChecked())
            placeBarcode(*barcode_, 3);
    } else {
        // An empty box has no lines; a line break at the end gives an empty last line.
        const QStringList recipientLines =
            recipient.isEmpty() ? QStringList() : recipient.split(QLatin1Char('\n'));
        const QStringList senderLines = sender.isEmpty() ? QStringList() : sender.split(QLatin1Char('\n'));
        // The addresses are stored only when the document's specific data is an envelope.
        if (auto *envelope = dynamic_cast<clsEnvelope *>(document.getDocumentSpecificData().get())) {
            envelope->setReceiverAddress(std::make_shared<QStringList>(recipientLines));
            envelope->setSenderAddress(std::make_shared<QStringList>(senderLines));
        }
        const clsDatabase *source = document.getDatabaseSettings().get();
        // Each line becomes its own object, added from the last line to the first. A line becomes
        // a merge field when namesField finds that it names a field of the database.
        const auto addLines = [&](const QStringList &lines, double points) {
            for (qsizetype i = lines.size() - 1; i >= 0; --i)
                objects.addText(lines.at(i), points, vlm::namesField(source, lines.at(i)));
        };
        // With no lines, alignObjects finds nothing selected and only clears the selection.
        addLines(recipientLines, 8);
        objects.alignObjects(vlm::EnvelopeObjects::Recipient);
        addLines(senderLines, 6);
        objects.alignObjects(vlm::EnvelopeObjects::Sender);
        if (chk_postnet_->isChecked())
            placeBarcode(*barcode_, 3);
        objects.placeStamp(stamp);
        if (!isNoNote(note)) {
            objects.addText(note, 6, false);
            objects.alignObjects(vlm::EnvelopeObjects::Note);
        }
    }
    // Succeeds only when a document window was created, which created_ then holds.
    created_ = createDocumentWindow();
    return created_ != nullptr;
}
