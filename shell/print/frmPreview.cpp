/*
 * A maximized dialog that shows a document window's print run one sheet at a time. generatePreview
 * sets up a run on a copy of the print context and builds a sheet composer that draws into
 * picMain_ through surface_. setCurrentPage and displayPreviewForCurrentPage compose the chosen
 * page, dot the printable area and refresh the captions, then hand over to the zoom list.
 * zoomChosen scales picMain_ into picPrevu_ and shows it in the scroll area's label. The menu
 * entries click the toolbar buttons, so both run the same handlers, and every dialog opened from
 * here ends in rebuild, which makes the whole preview again.
 */
#include "shell/print/frmPreview.h"

#include "common/clsMousePointer.h"
#include "common/failures.h"
#include "common/helpcontexts.h"
#include "common/modConversion.h"
#include "common/modError.h"
#include "common/numbertext.h"
#include "common/ucHyperlink.h"
#include "document/clsDocument.h"
#include "editor/frmVLDoc.h"
#include "platform/databaserecordset.h"
#include "platform/display.h"
#include "platform/messages.h"
#include "printing/clsPrintEngine.h"
#include "printing/printrun.h"
#include "printsetup/modPrinterDriver.h"
#include "shell/print/frmPrintProgress.h"
#include "shell/print/frmPrinter.h"
#include "shell/print/printcommands.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace {

// The zoom list in list order: an index of cboPercent_ is an index into this array, so the two
// must stay in step. Index 3 (100) is the zoom resizePreview picks for -1, and zoomChosen reads
// the first and last entries to limit the + and - buttons.
const int Percentages[] = {25, 50, 75, 100, 125, 150, 175};

// Auto-default is off so that a focused toolbar button does not take Enter; only the close button,
// made default in buildToolbar, answers it.
QPushButton *button(const QString &name, const QString &caption, const QString &accessibleName,
                    QWidget *parent)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(name);
    b->setAccessibleName(accessibleName);
    b->setAutoDefault(false);
    return b;
}

QLabel *caption(const QString &name, QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setObjectName(name);
    return label;
}

// The word after the replica count in the copies caption, for example 2 for a label document gives
// "2 labels". Any other document type gets an empty suffix, and only the number shows.
QString copiesWord(DocumentType type)
{
    switch (type) {
    case DocumentType::BusinessCard: return QStringLiteral(" cards");
    case DocumentType::Envelope: return QStringLiteral(" envelopes");
    case DocumentType::Label: return QStringLiteral(" labels");
    case DocumentType::BarcodeLabel: return QStringLiteral(" barcode labels");
    }
    return {};
}

} // namespace

// surface_ is given picMain_, which is declared before it and so already constructed; reordering
// those fields would hand the surface an unbuilt picture. The surface draws at the display's
// pixels per inch.
frmPreview::frmPreview(frmVLDoc &window, QWidget *parent)
    : QDialog(parent)
    , window_(window)
    , surface_(picMain_, vlm::Display::pixelsPerInch())
{
    setObjectName(QStringLiteral("frmPreview"));
    setWindowTitle(QStringLiteral("Print Preview"));
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint);
    setWindowState(Qt::WindowMaximized);
    // The toolbar is built first because the column below adds picToolBar_, and buildMenus
    // connects to its buttons.
    buildToolbar();

    scrollArea_ = new QScrollArea(this);
    scrollArea_->setObjectName(QStringLiteral("picPreviewArea"));
    scrollArea_->setAccessibleName(QStringLiteral("Preview"));
    scrollArea_->setAlignment(Qt::AlignCenter);
    scrollArea_->setBackgroundRole(QPalette::Dark);
    scrollArea_->horizontalScrollBar()->setObjectName(QStringLiteral("hsbPrevu"));
    scrollArea_->verticalScrollBar()->setObjectName(QStringLiteral("vsbPrevu"));
    // page_ has no parent here; setWidget makes the scroll area own it.
    page_ = new QLabel;
    page_->setObjectName(QStringLiteral("picPrevu"));
    page_->setAccessibleName(QStringLiteral("Page"));
    page_->setToolTip(QStringLiteral("The dotted lines indicate the printable area of the page."));
    scrollArea_->setWidget(page_);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // Must follow the QVBoxLayout(this) above, since buildMenus puts its bar into layout(), which
    // is null before then.
    buildMenus();
    column->addWidget(picToolBar_);
    column->addWidget(scrollArea_, 1);
    resize(1000, 760);
}

frmPreview::~frmPreview() = default;

void frmPreview::buildToolbar()
{
    picToolBar_ = new QWidget(this);
    picToolBar_->setObjectName(QStringLiteral("picToolBar"));
    cmdPageSet_ = button(QStringLiteral("cmdPageSet"), QStringLiteral("Page Setup"),
                         QStringLiteral("Page Setup"), picToolBar_);
    cmdBulkPrint_ = button(QStringLiteral("cmdBulkPrint"), QStringLiteral("Print Options"),
                           QStringLiteral("Print Options"), picToolBar_);
    cmdPreviousPage_ = button(QStringLiteral("cmdPreviousPage"), QStringLiteral("<<"),
                              QStringLiteral("Previous Page"), picToolBar_);
    lblPageNumber_ = caption(QStringLiteral("lblPageNumber"), picToolBar_);
    cmdNextPage_ =
        button(QStringLiteral("cmdNextPage"), QStringLiteral(">>"), QStringLiteral("Next Page"), picToolBar_);
    cboPercent_ = new QComboBox(picToolBar_);
    cboPercent_->setObjectName(QStringLiteral("cboPercent"));
    cboPercent_->setAccessibleName(QStringLiteral("Zoom"));
    for (const int percent : Percentages)
        cboPercent_->addItem(QString::number(percent));
    // addItem selects the first entry of an empty list, so the selection is cleared again. The
    // first displayPreviewForCurrentPage then finds -1 and resizePreview selects 100. The
    // currentIndexChanged connection is made later, so this reset calls nothing.
    cboPercent_->setCurrentIndex(-1);
    cmdPlus_ = button(QStringLiteral("cmdPlus"), QStringLiteral("+"), QStringLiteral("Zoom in"), picToolBar_);
    cmdMinus_ =
        button(QStringLiteral("cmdMinus"), QStringLiteral("-"), QStringLiteral("Zoom out"), picToolBar_);
    cmdPrint_ =
        button(QStringLiteral("cmdPrint"), QStringLiteral("Print"), QStringLiteral("Print"), picToolBar_);
    QPushButton *close =
        button(QStringLiteral("cmdCancel"), QStringLiteral("&X"), QStringLiteral("Close"), picToolBar_);
    close->setToolTip(QStringLiteral("Close"));
    close->setDefault(true);
    // The small buttons get one width, that of "<<<" in their font plus 16 pixels.
    for (QPushButton *small : {cmdPreviousPage_, cmdNextPage_, cmdPlus_, cmdMinus_, close})
        small->setFixedWidth(small->fontMetrics().horizontalAdvance(QStringLiteral("<<<")) + 16);
    lblPageSize_ = caption(QStringLiteral("lblPageSize"), picToolBar_);
    lblRowcol_ = caption(QStringLiteral("lblRowcol"), picToolBar_);
    lblRecords_ = caption(QStringLiteral("lblRecords"), picToolBar_);
    lblCopies_ = caption(QStringLiteral("lblCopies"), picToolBar_);
    auto *note = new ucHyperlink(QStringLiteral("Important Note*"), HelpContext::ImportantNote, picToolBar_);
    note->setObjectName(QStringLiteral("jhlImportantNote"));

    auto *commands = new QHBoxLayout;
    commands->addWidget(cmdPageSet_);
    commands->addWidget(cmdBulkPrint_);
    commands->addSpacing(12);
    commands->addWidget(cmdPreviousPage_);
    commands->addWidget(lblPageNumber_);
    commands->addWidget(cmdNextPage_);
    commands->addSpacing(12);
    commands->addWidget(cboPercent_);
    commands->addWidget(new QLabel(QStringLiteral("%"), picToolBar_));
    commands->addWidget(cmdPlus_);
    commands->addWidget(cmdMinus_);
    commands->addSpacing(12);
    commands->addWidget(cmdPrint_);
    commands->addStretch();
    commands->addWidget(close);
    auto *captions = new QHBoxLayout;
    // lblRecords_ stays empty except for merged runs (see displaySettings), so its spacing is kept
    // even when it shows nothing.
    for (QLabel *label : {lblPageSize_, lblRowcol_, lblCopies_, lblRecords_}) {
        captions->addWidget(label);
        captions->addSpacing(16);
    }
    captions->addStretch();
    captions->addWidget(note);
    auto *rows = new QVBoxLayout(picToolBar_);
    rows->addLayout(commands);
    rows->addLayout(captions);

    connect(cmdPageSet_, &QPushButton::clicked, this, &frmPreview::cmdPageSet_Click);
    connect(cmdBulkPrint_, &QPushButton::clicked, this, &frmPreview::cmdBulkPrint_Click);
    // setCurrentPage ignores a page outside the run, so these steps need no bounds of their own.
    connect(cmdPreviousPage_, &QPushButton::clicked, this, [this] { setCurrentPage(currentPage_ - 1); });
    connect(cmdNextPage_, &QPushButton::clicked, this, [this] { setCurrentPage(currentPage_ + 1); });
    connect(cboPercent_, &QComboBox::currentIndexChanged, this, &frmPreview::zoomChosen);
    // Clamped to the last entry. From no selection (-1) this selects 25, and so does minus below
    // (max(-2, 0) = 0). Setting the index it already has emits no signal, so the top end does
    // nothing.
    connect(cmdPlus_, &QPushButton::clicked, this, [this] {
        cboPercent_->setCurrentIndex(std::min(cboPercent_->currentIndex() + 1, cboPercent_->count() - 1));
    });
    connect(cmdMinus_, &QPushButton::clicked, this,
            [this] { cboPercent_->setCurrentIndex(std::max(cboPercent_->currentIndex() - 1, 0)); });
    connect(cmdPrint_, &QPushButton::clicked, this, &frmPreview::cmdPrint_Click);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
}

void frmPreview::buildMenus()
{
    auto *bar = new QMenuBar(this);
    bar->setObjectName(QStringLiteral("mnuPreview"));
    QMenu *view = bar->addMenu(QStringLiteral("&View"));
    // The entries call the buttons' click(), which does nothing on a disabled button. The page
    // entries are kept so that displayPreviewForCurrentPage can grey them out together with their
    // buttons.
    previousPage_ = view->addAction(QStringLiteral("P&revious Page"), cmdPreviousPage_, &QPushButton::click);
    nextPage_ = view->addAction(QStringLiteral("&Next Page"), cmdNextPage_, &QPushButton::click);
    view->addAction(QStringLiteral("&Close"), this, &QDialog::reject);
    QMenu *printing = bar->addMenu(QStringLiteral("&Printing"));
    printing->addAction(QStringLiteral("Pa&ge Setup"), cmdPageSet_, &QPushButton::click);
    printing->addAction(QStringLiteral("Print &Options"), cmdBulkPrint_, &QPushButton::click);
    print_ = printing->addAction(QStringLiteral("&Print"), cmdPrint_, &QPushButton::click);
    // Placed as the layout's menu bar, it sits above the toolbar at the top of the column.
    layout()->setMenuBar(bar);
}

// Both the button and the menu entry are turned off, since the entry would otherwise stay enabled
// even though its click does nothing.
void frmPreview::disablePrinting()
{
    cmdPrint_->setEnabled(false);
    print_->setEnabled(false);
}

// 0 before a preview is made or after one failed, so setCurrentPage then refuses every page.
int64_t frmPreview::totalPages() const
{
    return composer_ ? composer_->planner().totalPages() : 0;
}

bool frmPreview::generatePreview()
{
    clsMousePointer pointer;
    pointer.showWaitingState();
    // The paper measured again on the current printer, as a run measures it
    // (it may have been measured on another printer, or while the printing
    // system did not answer).
    vlm::initPrinter(window_.getDocumentData()->getPageSettings());
    // When the paper needs a notice, the wait cursor is lifted for the message box and put back
    // after it.
    if (const QString paper =
            modPrinterDriver::lackedPaperNotice(window_.getPageSettings().getPaperSizeNumber());
        !paper.isEmpty()) {
        pointer.restorePreviousState();
        vlm::showMessageBox({paper, vlm::MessageIcon::Information});
        pointer.showWaitingState();
    }
    const bool made = vlm::reportingFailures(QStringLiteral("generatePreview"), vlm::EngineFailures, [&] {
        clsDocument &document = *window_.getDocumentData();
        // The composer goes first: it holds records_.get() and &context_, so freeing the records
        // or reassigning the context under it would leave it pointing at freed or changed data.
        composer_.reset();
        records_.reset();
        // A copy: the run counts and changes this context, and the document's own context stays as
        // it was.
        context_.assignObject(document.getPrintContext());
        vlm::PrintRunSetUp run = vlm::setUpPrintRun(document, context_, QStringLiteral("PreviewRecords"));
        if (run.fieldsAsText) {
            pointer.restorePreviousState();
            const vlm::MessageAnswer answer = vlm::showMessageBox(
                {QStringLiteral("There are no records present in the currently set query. "
                                "Fields placed on the document will be displayed as ordinary text. "
                                "Do you wish to proceed?"),
                 vlm::MessageIcon::Information, vlm::MessageButtons::YesNo});
            if (answer != vlm::MessageAnswer::Yes)
                return false;
            pointer.showWaitingState();
        }
        records_ = std::move(run.records);
        // Without a recordset the context is given one record, so counts against the total records
        // read 1 and not 0.
        if (!records_)
            context_.setTotalRecords(1);
        kind_ = run.kind;
        // Only a merged run is not normal; only such a run shows the Record caption.
        normal_ = kind_ != vlm::CardKind::Merged;
        composer_ = std::make_unique<vlm::SheetComposer>(document, surface_, kind_, CardScale::Quarter,
                                                         records_.get(), &context_);
        composer_->setCardThreads(vlm::defaultCardThreads());
        setWindowTitle(QStringLiteral("Preview for ") + window_.caption());
        // -1 keeps setCurrentPage(0) from being skipped as the page already shown. Both ends are
        // marked true so that a run without pages leaves both page buttons off.
        currentPage_ = -1;
        firstPage_ = lastPage_ = true;
        pointer.restorePreviousState(); // the page shows its own progress
        // With 0 pages setCurrentPage(0) returns at once and currentPage_ stays -1, so the page is
        // shown here instead. composePage then gets max(-1, 0) = 0, and the label reads "Page: 1
        // (0)".
        setCurrentPage(0);
        if (currentPage_ != 0) // a run without pages shows its empty sheet
            displayPreviewForCurrentPage();
        return true;
    });
    pointer.restorePreviousState();
    return made;
}

// For a run of 3 pages, page 2 gives firstPage_ false and lastPage_ true; page 3, page -1 and the
// page already shown return without drawing.
void frmPreview::setCurrentPage(int64_t page)
{
    if (page < 0 || page >= totalPages() || page == currentPage_)
        return;
    currentPage_ = page;
    firstPage_ = page <= 0;
    lastPage_ = page >= totalPages() - 1;
    displayPreviewForCurrentPage();
}

void frmPreview::displayPreviewForCurrentPage()
{
    const clsPageSettings &page = window_.getPageSettings();
    cmdPreviousPage_->setEnabled(!firstPage_);
    previousPage_->setEnabled(!firstPage_);
    cmdNextPage_->setEnabled(!lastPage_);
    nextPage_->setEnabled(!lastPage_);
    // When the surface cannot be sized to the paper, or no run exists, nothing is composed, but
    // the border and captions are still drawn.
    if (surface_.sizeToPaper(page) && composer_) {
        // A page that takes long shows its progress; Cancel leaves it with
        // the cards drawn so far.
        frmPrintProgress progress(window_.caption(), this);
        composer_->setWatch(progress.watch());
        composer_->composePage(std::max<int64_t>(currentPage_, 0));
        // The watch calls into the progress dialog on the stack, so it is cleared before that
        // dialog is destroyed at the end of this block.
        composer_->setWatch({});
    }
    clsPrintEngine().drawBorderForPrintableArea(page, surface_);
    displaySettings();
    // Reapplies the current zoom so the newly drawn page is scaled again; for -1 it selects 100.
    resizePreview(cboPercent_->currentIndex());
}

void frmPreview::displaySettings()
{
    const clsPageSettings &page = window_.getPageSettings();
    // A scale mode of 0 or less means inches. A printout 8.5 inches wide then reads "8.50"
    // followed by the unit's abbreviation.
    const int unit =
        page.getPaperDisplayScaleMode() > 0 ? page.getPaperDisplayScaleMode() : modConversion::Inches;
    const QString unitName = modConversion::getUnitAbbreviation(unit);
    const auto length = [&](double inches) {
        return vlm::formatFixedDecimals(
                   modConversion::convertInchesToUnit(unit, inches, page.getDocumentDPI()), 2)
               + QLatin1Char(' ') + unitName;
    };
    lblPageSize_->setText(length(page.getPrintoutWidth()) + QStringLiteral(" x ")
                          + length(page.getPrintoutHeight()));
    lblCopies_->setText(QString::number(context_.getReplicas()) + copiesWord(page.getDocumentType()));
    lblRowcol_->setText(QString::number(page.getNumOfRows()) + QStringLiteral(" rows ")
                        + QStringLiteral(" x ") + QString::number(page.getNumOfCols())
                        + QStringLiteral(" cols"));
    // Pages count from 1 in the caption, and -1 shows as 1: page 0 of a 5-page run reads "Page: 1
    // (5)".
    lblPageNumber_->setText(QStringLiteral("Page: ") + QString::number(std::max<int64_t>(currentPage_, 0) + 1)
                            + QStringLiteral(" (") + QString::number(totalPages()) + QStringLiteral(")"));
    if (!normal_ && composer_)
        lblRecords_->setText(
            QStringLiteral("Record: ") + QString::number(composer_->planner().startingRecord(currentPage_))
            + QStringLiteral(" (") + QString::number(context_.getTotalRecords()) + QStringLiteral(")"));
    else
        lblRecords_->clear();
}

// Three cases. -1 selects index 3 (100). The index already selected calls zoomChosen directly,
// because setting an unchanged index emits no signal. Any other index is selected, and its signal
// calls zoomChosen.
void frmPreview::resizePreview(int listIndex)
{
    if (listIndex < 0)
        cboPercent_->setCurrentIndex(3);
    else if (listIndex == cboPercent_->currentIndex())
        zoomChosen();
    else
        cboPercent_->setCurrentIndex(listIndex);
}

void frmPreview::zoomChosen()
{
    const int index = cboPercent_->currentIndex();
    // No selection, as while buildToolbar fills the list, draws nothing.
    if (index < 0)
        return;
    const int percent = Percentages[index];
    // The scroll bars go back to the top left before the picture changes size.
    scrollArea_->horizontalScrollBar()->setValue(0);
    scrollArea_->verticalScrollBar()->setValue(0);
    // paintPreview scales picMain_ into picPrevu_ at the percentage. When it fails, the label
    // keeps the picture it had.
    if (clsPrintEngine().paintPreview(picPrevu_, picMain_, percent)) {
        page_->setPixmap(QPixmap::fromImage(picPrevu_.image()));
        page_->resize(picPrevu_.width(), picPrevu_.height());
    }
    // At 175 plus is off, and at 25 minus is off.
    cmdPlus_->setEnabled(percent != Percentages[std::size(Percentages) - 1]);
    cmdMinus_->setEnabled(percent != Percentages[0]);
}

void frmPreview::rebuild()
{
    // reject closes this dialog, since the window has no preview to show.
    if (!generatePreview())
        reject();
}

void frmPreview::cmdPrint_Click()
{
    // The print dialog and its run report their own failures; this reports
    // only what fails in the preview itself, such as drawing it again.
    vlm::reportingFailures(QStringLiteral("printFromPreview"), [this] {
        // Without an installed printer the print dialog is not opened at all.
        if (!modPrinterDriver::hasPrinters()) {
            modError::showMessage(modError::ErrorKind, QStringLiteral("No printer installed"));
            return;
        }
        frmPrinter printer(window_, this);
        // The print dialog's own page setup, preview and options buttons are turned off, since
        // this preview already offers them and rebuilds itself after them.
        printer.disableDocumentButtons();
        printer.exec();
        // Only a dialog that printed leads to a rebuild, which shows what the run changed.
        if (!printer.isCancelAction())
            rebuild();
    });
}

void frmPreview::cmdPageSet_Click()
{
    vlm::reportingFailures(QStringLiteral("cmdPageSet_Click"), [this] {
        if (vlm::showPageSettings(window_, this)) {
            // The page picture is emptied before the preview is made again on the new page
            // settings.
            picMain_.clearPicture();
            rebuild();
        }
    });
}

void frmPreview::cmdBulkPrint_Click()
{
    vlm::reportingFailures(QStringLiteral("cmdBulkPrint_Click"), [this] {
        // Rebuilt only when the options dialog reports a change.
        if (vlm::showPrintOptions(window_, this))
            rebuild();
    });
}
