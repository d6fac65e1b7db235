/*
 * Builds and runs the four-tab print options dialog for a merge print, working on a deep copy of a
 * document. initBulkPrinting must come first: it copies the document into copy_, and loadControls
 * fills every box from the copy's print context. The range controls and sequence radios are
 * enabled only when the database query has records. The quantity radios call showVolumeOption,
 * which rewrites the copies and sheets boxes and enables only the box that applies, and
 * eventFilter puts focus help on the range tab. OK runs validation, writes the boxes back into the
 * copy's print context and marks the copy changed, so the caller can read isOK and
 * getDocumentData.
 */
#include "shell/print/frmBulkPrinting.h"

#include "common/dialogbutton.h"
#include "common/failures.h"
#include "common/helpcontexts.h"
#include "common/modError.h"
#include "common/modNumericHandler.h"
#include "datamerge/clsDatabase.h"
#include "editor/documentsaving.h"
#include "printsetup/clsPrintContext.h"
#include "printsetup/modPrintSettings.h"

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QTabWidget>
#include <QVBoxLayout>

#include <optional>

namespace {

// The sequence tab's help line for each choice, shown by showSequence.
const QString CollatedMessage =
    QStringLiteral("Choosing the collated option groups all copies of each record together.");
const QString InterleavedMessage =
    QStringLiteral("Choosing the interleaved option groups all records of each copy together.");

// Makes a line edit that modNumericHandler limits to numbers, named for lookup and for screen
// readers; the caller places it in a layout.
QLineEdit *numberBox(const QString &name, const QString &accessibleName, QWidget *parent)
{
    auto *box = new QLineEdit(parent);
    box->setObjectName(name);
    box->setAccessibleName(accessibleName);
    modNumericHandler::setNumericOnly(box);
    return box;
}

// Radios that share a parent group box are exclusive with each other, and that is what separates
// the four quantity choices from the two sequence choices.
QRadioButton *option(const QString &name, const QString &caption, QWidget *parent)
{
    auto *button = new QRadioButton(caption, parent);
    button->setObjectName(name);
    return button;
}

// A whole number typed into a box; nothing for an empty box or one beyond
// 64 bits.
std::optional<int64_t> numberIn(const QLineEdit *box)
{
    bool ok = false;
    // Spaces at either end are dropped first. "" or "12a" fail the conversion and give nothing
    // rather than zero.
    const qlonglong value = box->text().trimmed().toLongLong(&ok);
    return ok ? std::optional<int64_t>(value) : std::nullopt;
}

// Sheets of numbered cards in the order they come out of the printer:
// collated 1 1 2 2 3 3, interleaved 1 2 3 1 2 3.
QPixmap sequencePicture(bool collated)
{
    QPixmap picture(150, 60);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(12);
    painter.setFont(font);
    for (int i = 0; i < 6; ++i) {
        // Six cards 23 pixels apart, every other one 4 pixels lower. The last card ends at 6 +
        // 5*23 + 19 = 140, inside the 150-pixel width.
        const QRect card(6 + i * 23, 10 + (i % 2) * 4, 19, 34);
        painter.setPen(Qt::darkGray);
        painter.setBrush(QColor(235, 242, 255));
        painter.drawRect(card);
        painter.setPen(Qt::black);
        // Collated uses i/2+1, which gives 1 1 2 2 3 3; interleaved uses i%3+1, which gives 1 2 3
        // 1 2 3.
        painter.drawText(card, Qt::AlignCenter, QString::number(collated ? i / 2 + 1 : i % 3 + 1));
    }
    return picture;
}

// A sheet of cards, each a design of its own record.
QPixmap examplePicture()
{
    QPixmap picture(220, 260);
    picture.fill(QColor(230, 230, 230));
    QPainter painter(&picture);
    painter.setPen(Qt::black);
    painter.setBrush(Qt::white);
    painter.drawRect(20, 10, 180, 240);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(10);
    painter.setFont(font);
    for (int row = 0; row < 5; ++row) {
        for (int column = 0; column < 2; ++column) {
            const QRect card(30 + column * 85, 20 + row * 45, 75, 38);
            painter.setPen(Qt::gray);
            painter.setBrush(QColor(255, 250, 235));
            painter.drawRect(card);
            painter.setPen(QColor(30, 30, 120));
            // Numbers count across each row, so row 2, column 1 reads "Record 6" (2*2 + 1 + 1).
            painter.drawText(card, Qt::AlignCenter, QStringLiteral("Record %1").arg(row * 2 + column + 1));
        }
    }
    return picture;
}

} // namespace

// The tab builders run in order and set the member pointers that every later method uses. Nothing
// is loaded from a document until initBulkPrinting.
frmBulkPrinting::frmBulkPrinting(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmBulkPrinting"));
    setWindowTitle(QStringLiteral("Print Options"));
    sstOptions_ = new QTabWidget(this);
    sstOptions_->setObjectName(QStringLiteral("sstOptions"));
    sstOptions_->setAccessibleName(QStringLiteral("Print Options"));
    sstOptions_->setUsesScrollButtons(false); // every tab in sight: the dialog is as wide as they are
    sstOptions_->addTab(rangeTab(), QStringLiteral("Database Range"));
    sstOptions_->addTab(quantityTab(), QStringLiteral("Quantity"));
    sstOptions_->addTab(sequenceTab(), QStringLiteral("Print Sequence"));
    sstOptions_->addTab(exampleTab(), QStringLiteral("Example"));

    const vlm::ClosingButtons closing = vlm::closingButtons(
        *this, {QStringLiteral("cmdOK"), QStringLiteral("&OK")},
        {QStringLiteral("cmdCancel"), QStringLiteral("&Cancel")}, HelpContext::PrintOptions);
    auto *column = new QVBoxLayout(this);
    column->addWidget(sstOptions_);
    column->addLayout(vlm::closingRow(closing));

    // OK does not close the dialog on its own. cmdOK_Click calls accept only after validation
    // passes.
    connect(closing.ok, &QPushButton::clicked, this, &frmBulkPrinting::cmdOK_Click);
    // F1 clicks the Help button, so the key and the button take the same path.
    connect(new QShortcut(QKeySequence(Qt::Key_F1), this), &QShortcut::activated, closing.help,
            &QPushButton::click);
}

// Builds the record-range group. It holds the read-only total, the start and end boxes with
// captions from one table, and a word-wrapped help line that eventFilter fills.
QWidget *frmBulkPrinting::rangeTab()
{
    auto *tab = new QWidget(this);
    auto *frame = new QGroupBox(tab);
    frame->setObjectName(QStringLiteral("fraDatabase"));
    txtTotalRecords_ = numberBox(QStringLiteral("txtTotalRecords"), QStringLiteral("Total Records"), frame);
    txtTotalRecords_->setReadOnly(true);
    txtStartRec_ = numberBox(QStringLiteral("txtStartRec"), QStringLiteral("Starting Record Number"), frame);
    txtEndRec_ = numberBox(QStringLiteral("txtEndRec"), QStringLiteral("Ending Record Number"), frame);
    for (QLineEdit *box : {txtStartRec_, txtEndRec_})
        box->setToolTip(QStringLiteral("record numbering starts with zero"));
    // All three boxes, the read-only total among them, report their focus to eventFilter, so the
    // help line follows the focus.
    for (QLineEdit *box : {txtTotalRecords_, txtStartRec_, txtEndRec_})
        box->installEventFilter(this);
    lblDBRangeMsg_ = new QLabel(frame);
    lblDBRangeMsg_->setObjectName(QStringLiteral("lblDBRangeMsg"));
    lblDBRangeMsg_->setWordWrap(true);
    // Three lines of height are reserved up front, so the tab does not jump as help texts of
    // different lengths come and go.
    lblDBRangeMsg_->setMinimumHeight(lblDBRangeMsg_->fontMetrics().height() * 3);
    auto *grid = new QGridLayout(frame);
    const std::pair<const char *, QLineEdit *> rows[] = {{"Total Records", txtTotalRecords_},
                                                         {"Starting Record Number", txtStartRec_},
                                                         {"Ending Record Number", txtEndRec_}};
    int row = 0;
    for (const auto &[caption, box] : rows) {
        auto *label = new QLabel(QString::fromLatin1(caption), frame);
        label->setBuddy(box);
        grid->addWidget(label, row, 0);
        // row++ after the box puts each caption and box pair on its own row. The help line then
        // takes the next free row across both columns.
        grid->addWidget(box, row++, 1);
    }
    grid->addWidget(lblDBRangeMsg_, row, 0, 1, 2);
    (new QVBoxLayout(tab))->addWidget(frame);
    return tab;
}

// Builds the quantity group: four exclusive radios, the sheets and copies boxes beside the two
// "Specify" radios, the option's explanation, and a fixed note.
QWidget *frmBulkPrinting::quantityTab()
{
    auto *tab = new QWidget(this);
    auto *frame = new QGroupBox(tab);
    frame->setObjectName(QStringLiteral("fraVolume"));
    optSingleSheet_ = option(QStringLiteral("optSingleSheet"), QStringLiteral("Single Sheet"), frame);
    optSpecifySheets_ = option(QStringLiteral("optSpecifySheets"), QStringLiteral("Specify Sheets"), frame);
    optSingleReplica_ = option(QStringLiteral("optSingleReplica"), QStringLiteral("Single Card"), frame);
    optSpecifyReplicas_ =
        option(QStringLiteral("optSpecifyReplicas"), QStringLiteral("Specify Cards"), frame);
    txtSheets_ = numberBox(QStringLiteral("txtSheets"), QStringLiteral("Sheets"), frame);
    txtCopies_ = numberBox(QStringLiteral("txtCopies"), QStringLiteral("Copies"), frame);
    lblQtyMsg_ = new QLabel(frame);
    lblQtyMsg_->setObjectName(QStringLiteral("lblQtyMsg"));
    lblQtyMsg_->setWordWrap(true);
    lblQtyMsg_->setMinimumHeight(lblQtyMsg_->fontMetrics().height() * 3);
    auto *note =
        new QLabel(QStringLiteral("Note: If database fields are present, Vellumo automatically generates a "
                                  "unique design for each record."),
                   frame);
    note->setWordWrap(true);
    auto *grid = new QGridLayout(frame);
    grid->addWidget(optSingleSheet_, 0, 0);
    grid->addWidget(optSpecifySheets_, 1, 0);
    grid->addWidget(txtSheets_, 1, 1);
    grid->addWidget(optSingleReplica_, 2, 0);
    grid->addWidget(optSpecifyReplicas_, 3, 0);
    grid->addWidget(txtCopies_, 3, 1);
    grid->addWidget(lblQtyMsg_, 4, 0, 1, 2);
    grid->addWidget(note, 5, 0, 1, 2);
    (new QVBoxLayout(tab))->addWidget(frame);

    // Pairs each radio with its VolumeOption code. The code is copied into the lambda by
    // init-capture, because the table is gone by the time a click arrives.
    const std::pair<QRadioButton *, int32_t> options[] = {{optSingleSheet_, VolumeOption::SingleSheet},
                                                          {optSpecifySheets_, VolumeOption::SpecifySheets},
                                                          {optSingleReplica_, VolumeOption::SingleCard},
                                                          {optSpecifyReplicas_, VolumeOption::SpecifyCards}};
    for (const auto &[button, volume] : options)
        connect(button, &QRadioButton::clicked, this, [this, volume = volume] { showVolumeOption(volume); });
    // textEdited fires only when the user types, never for setText. So the setText calls in
    // showVolumeOption do not come back here.
    connect(txtSheets_, &QLineEdit::textEdited, this, &frmBulkPrinting::sheetsChanged);
    return tab;
}

QWidget *frmBulkPrinting::sequenceTab()
{
    auto *tab = new QWidget(this);
    auto *frame = new QGroupBox(tab);
    frame->setObjectName(QStringLiteral("fraCollate"));
    optCollated_ = option(QStringLiteral("optCollated"), QStringLiteral("C&ollated"), frame);
    optInterleaved_ = option(QStringLiteral("optInterleaved"), QStringLiteral("&Interleaved"), frame);
    imgCollated_ = new QLabel(frame);
    imgCollated_->setObjectName(QStringLiteral("imgCollated"));
    // Both pictures sit in the grid, and showSequence hides the one that is not chosen.
    imgCollated_->setPixmap(sequencePicture(true));
    imgInterleaved_ = new QLabel(frame);
    imgInterleaved_->setObjectName(QStringLiteral("imgInterleaved"));
    imgInterleaved_->setPixmap(sequencePicture(false));
    lblPrintSeqMsg_ = new QLabel(frame);
    lblPrintSeqMsg_->setObjectName(QStringLiteral("lblPrintSeqMsg"));
    lblPrintSeqMsg_->setWordWrap(true);
    lblPrintSeqMsg_->setMinimumHeight(lblPrintSeqMsg_->fontMetrics().height() * 2);
    auto *grid = new QGridLayout(frame);
    grid->addWidget(optCollated_, 0, 0);
    grid->addWidget(imgCollated_, 0, 1);
    grid->addWidget(optInterleaved_, 1, 0);
    grid->addWidget(imgInterleaved_, 1, 1);
    grid->addWidget(lblPrintSeqMsg_, 2, 0, 1, 2);
    (new QVBoxLayout(tab))->addWidget(frame);
    connect(optCollated_, &QRadioButton::clicked, this, [this] { showSequence(true); });
    connect(optInterleaved_, &QRadioButton::clicked, this, [this] { showSequence(false); });
    return tab;
}

// The example tab shows a fixed picture and does not depend on the document.
QWidget *frmBulkPrinting::exampleTab()
{
    auto *tab = new QWidget(this);
    auto *picture = new QLabel(tab);
    picture->setObjectName(QStringLiteral("imgExample"));
    picture->setAccessibleName(QStringLiteral("Example"));
    picture->setPixmap(examplePicture());
    picture->setAlignment(Qt::AlignCenter);
    (new QVBoxLayout(tab))->addWidget(picture);
    return tab;
}

void frmBulkPrinting::initBulkPrinting(const clsDocument &document)
{
    // The dialog edits only this copy. The caller's document is left as it was, and the caller
    // takes the edited copy through getDocumentData after OK.
    copy_.assignObject(document);
    loadControls();
}

int64_t frmBulkPrinting::cellsPerSheet() const
{
    // The page's cell count from the copy's page settings, used to turn a number of sheets into a
    // number of copies.
    return copy_.getPageSettings().getTotalCellsOnThePage();
}

void frmBulkPrinting::loadControls()
{
    // loadControls stands for "initBulkPrinting" in failure reports.
    vlm::reportingFailures(QStringLiteral("initBulkPrinting"), [this] {
        clsPrintContext &context = copy_.getPrintContext();
        const std::shared_ptr<clsDatabase> source = copy_.getDatabaseSettings();
        // A missing database and a query with no records both count as no records. In that case
        // the range tab and sequence radios are disabled, and validation skips the record range.
        hasRecords_ = source && source->getTotalRecordsForCurrentQuery() > 0;
        // Every child widget of the first tab, captions and help line included, is enabled or
        // disabled to match hasRecords_.
        for (QWidget *control : sstOptions_->widget(0)->findChildren<QWidget *>())
            control->setEnabled(hasRecords_);
        optCollated_->setEnabled(hasRecords_);
        optInterleaved_->setEnabled(hasRecords_);

        txtStartRec_->setText(QString::number(context.getStartRecord()));
        txtEndRec_->setText(QString::number(modPrintSettings::getShownEndRecord(context)));
        // The total shown is never below 1. With an empty query the box reads 1, so the reset in
        // cmdOK_Click sets the end record to 0.
        txtTotalRecords_->setText(QString::number(std::max(context.getTotalRecords(), 1)));
        txtSheets_->setText(QString::number(context.getSheets()));
        txtCopies_->setText(QString::number(context.getReplicas()));

        // Both radios are set explicitly, so exactly one is checked before any click.
        optCollated_->setChecked(context.isCollated());
        optInterleaved_->setChecked(!context.isCollated());
        showSequence(context.isCollated());
        lblPrintSeqMsg_->setText(CollatedMessage);

        QString single = QStringLiteral("Single Card");
        QString several = QStringLiteral("Specify Cards");
        const DocumentType type = copy_.getPageSettings().getDocumentType();
        // Labels and barcode labels change only the captions. Envelopes also lose both sheet
        // options, and a stored sheet option is changed in the copy's context to a single
        // envelope.
        if (type == DocumentType::Label || type == DocumentType::BarcodeLabel) {
            single = QStringLiteral("Single Label");
            several = QStringLiteral("Specify Labels");
        } else if (type == DocumentType::Envelope) {
            single = QStringLiteral("Single Envelope");
            several = QStringLiteral("Specify Envelopes");
            optSingleSheet_->setEnabled(false);
            optSpecifySheets_->setEnabled(false);
            if (context.getVolumeOption() == VolumeOption::SingleSheet
                || context.getVolumeOption() == VolumeOption::SpecifySheets)
                context.setVolumeOption(VolumeOption::SingleCard);
        }
        optSingleReplica_->setText(single);
        optSpecifyReplicas_->setText(several);
        // This runs last, after the captions and enabling, so the boxes match the final option.
        // For an envelope the stored option is by now one of the card options.
        showVolumeOption(context.getVolumeOption());
    });
}

// Checks the option's radio, fills the boxes the option fixes and sets the explanation. It then
// enables txtCopies_ only for SpecifyCards and txtSheets_ only for SpecifySheets.
void frmBulkPrinting::showVolumeOption(int32_t volumeOption)
{
    switch (volumeOption) {
    case VolumeOption::SingleSheet:
        optSingleSheet_->setChecked(true);
        // For a single sheet, the copies come from modPrintSettings::copiesOfSheets for one sheet
        // and the page's cells, and the sheets box reads 1.
        txtCopies_->setText(QString::number(modPrintSettings::copiesOfSheets(1, cellsPerSheet())));
        txtSheets_->setText(QStringLiteral("1"));
        lblQtyMsg_->setText(
            QStringLiteral("Prints a single sheet of labels (replicas) per design. Number corresponds "
                           "to the rows and columns specified in Page Settings."));
        break;
    case VolumeOption::SpecifySheets:
        optSpecifySheets_->setChecked(true);
        // The copies follow the sheet count already typed. The radio is checked first because
        // sheetsChanged does nothing while it is unchecked.
        sheetsChanged();
        lblQtyMsg_->setText(
            QStringLiteral("Prints the specified number of sheets of labels (replicas) per design."));
        break;
    case VolumeOption::SingleCard:
        optSingleReplica_->setChecked(true);
        txtCopies_->setText(QStringLiteral("1"));
        txtSheets_->setText(QStringLiteral("1"));
        lblQtyMsg_->setText(QStringLiteral("Prints a single label (replica) per design."));
        break;
    // SpecifyCards leaves both boxes as they were, so the last copies figure stays for the user to
    // edit.
    case VolumeOption::SpecifyCards:
        optSpecifyReplicas_->setChecked(true);
        lblQtyMsg_->setText(QStringLiteral("Prints the specified number of labels (replicas) per design."));
        break;
    // An unknown code changes nothing, not even which boxes are enabled.
    default: return;
    }
    txtCopies_->setEnabled(volumeOption == VolumeOption::SpecifyCards);
    txtSheets_->setEnabled(volumeOption == VolumeOption::SpecifySheets);
}

void frmBulkPrinting::sheetsChanged()
{
    // Sheets drive the copies count only under Specify Sheets; typing in the box under any other
    // option is ignored here.
    if (!optSpecifySheets_->isChecked())
        return;
    // An empty or unreadable sheets box counts as zero sheets.
    const int64_t sheets = numberIn(txtSheets_).value_or(0);
    txtCopies_->setText(QString::number(modPrintSettings::copiesOfSheets(sheets, cellsPerSheet())));
}

void frmBulkPrinting::showSequence(bool collated)
{
    // Only the chosen order's picture is visible, and the help line follows the same choice.
    imgCollated_->setVisible(collated);
    imgInterleaved_->setVisible(!collated);
    lblPrintSeqMsg_->setText(collated ? CollatedMessage : InterleavedMessage);
}

bool frmBulkPrinting::eventFilter(QObject *watched, QEvent *event)
{
    // Focus entering one of the three range boxes picks that box's help text. Focus leaving any of
    // them clears the line. The event always goes on to QDialog's filter and is never consumed
    // here.
    if (event->type() == QEvent::FocusIn) {
        if (watched == txtStartRec_)
            lblDBRangeMsg_->setText(
                QStringLiteral("The Start Record Number field is used to specify the record "
                               "number from which cards have to be printed."));
        else if (watched == txtEndRec_)
            lblDBRangeMsg_->setText(
                QStringLiteral("The End Record Number field is used to specify the last record "
                               "number upto which cards have to be printed."));
        else if (watched == txtTotalRecords_)
            lblDBRangeMsg_->setText(
                QStringLiteral("The Total Records field shows the total number of records that "
                               "can be fetched by the current query."));
    } else if (event->type() == QEvent::FocusOut) {
        lblDBRangeMsg_->clear();
    }
    return QDialog::eventFilter(watched, event);
}

QString frmBulkPrinting::validation() const
{
    const std::optional<int64_t> copies = numberIn(txtCopies_);
    const QString copiesMessage = QStringLiteral("Number of copies per record has to be between 1 and 32767");
    // The record range is checked only when the query has records, while the copies check always
    // runs.
    if (hasRecords_) {
        const std::optional<int64_t> start = numberIn(txtStartRec_);
        const std::optional<int64_t> end = numberIn(txtEndRec_);
        const QString total = txtTotalRecords_->text();
        // A total that is not a number counts as zero, so any start then fails the start < total
        // check.
        const int64_t totalRecords = numberIn(txtTotalRecords_).value_or(0);
        if (!start || !end)
            return QStringLiteral("Record numbers cannot be left empty");
        if (*start < 0)
            return QStringLiteral("Starting record number cannot be less than 0");
        if (*end < 0)
            return QStringLiteral("Ending record number cannot be less than 0");
        // The checks run in order and the first failure returns its message. For example, start 5
        // and end 3 report the ordering message before any check against the total.
        if (*end < *start)
            return QStringLiteral("Starting record number cannot be greater than ending record number");
        // Record numbers start at zero, so with 10 records the largest valid start and end is 9.
        if (*start >= totalRecords)
            return QStringLiteral("Starting record number should be less than the total number of records (")
                   + total + QStringLiteral(")");
        if (*end >= totalRecords)
            return QStringLiteral("Ending record number should be less than the total number of records (")
                   + total + QStringLiteral(")");
    }
    // An empty copies box reads as 0 and fails. modPrintSettings::tooManyCopies sets the upper
    // limit named in the message.
    if (copies.value_or(0) < 1 || modPrintSettings::tooManyCopies(copies.value_or(0)))
        return copiesMessage;
    return {};
}

void frmBulkPrinting::cmdOK_Click()
{
    vlm::reportingFailures(QStringLiteral("cmdOK_Click"), [this] {
        const QString problem = validation();
        if (!problem.isEmpty()) {
            modError::showMessage(modError::ErrorKind, problem);
            // After any failed check the range is reset to the whole query, from 0 to total minus
            // one (a total of 10 gives 0 to 9), whichever field was at fault.
            txtStartRec_->setText(QStringLiteral("0"));
            txtEndRec_->setText(QString::number(numberIn(txtTotalRecords_).value_or(1) - 1));
            return;
        }
        clsPrintContext &context = copy_.getPrintContext();
        // store writes a box into the context only when it holds a number, so an empty box leaves
        // the context's value as it was.
        const auto store = [](const QLineEdit *box, auto setter) {
            if (const std::optional<int64_t> value = numberIn(box))
                setter(int32_t(*value));
        };
        // Copies are stored here and again under Specify Cards. The single-card branch below
        // replaces them with 1.
        store(txtCopies_, [&](int32_t v) { context.setReplicas(v); });
        store(txtStartRec_, [&](int32_t v) { context.setStartRecord(v); });
        store(txtEndRec_, [&](int32_t v) { context.setEndRecord(v); });
        context.setPrintSequence(optCollated_->isChecked() ? PrintSequence::Collated
                                                           : PrintSequence::Interleaved);
        // Only the branch of the checked radio runs. A single sheet stores 1 sheet, and a single
        // card stores 1 replica over the copies set above.
        if (optSingleSheet_->isChecked()) {
            context.setVolumeOption(VolumeOption::SingleSheet);
            context.setSheets(1);
        } else if (optSpecifySheets_->isChecked()) {
            context.setVolumeOption(VolumeOption::SpecifySheets);
            store(txtSheets_, [&](int32_t v) { context.setSheets(v); });
        } else if (optSingleReplica_->isChecked()) {
            context.setVolumeOption(VolumeOption::SingleCard);
            context.setReplicas(1);
        } else if (optSpecifyReplicas_->isChecked()) {
            context.setVolumeOption(VolumeOption::SpecifyCards);
            store(txtCopies_, [&](int32_t v) { context.setReplicas(v); });
        }
        // The copy becomes the window's document: its history carries the mark.
        vlm::markDocumentChanged(copy_);
        // ok_ is set before accept, so isOK already reads true when exec returns.
        ok_ = true;
        accept();
    });
}
