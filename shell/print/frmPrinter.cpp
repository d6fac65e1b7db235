/*
 * The print dialog of a document window. It shows the current printer and, read-only, the print
 * options of the window's print context. Its buttons open printer setup, page setup, the print
 * options and a preview with printing turned off. Print picks the file of a PDF file printer and
 * asks before replacing a file this window did not last write, or whose stamp has changed. It then
 * checks that a merged design can read its records, runs the print with a progress dialog, records
 * the file's stamp on the window, and accepts. cancelled_ is set by Form_Load and cleared only
 * after a print that succeeded.
 */
#include "shell/print/frmPrinter.h"

#include "common/dialogbutton.h"
#include "common/failures.h"
#include "common/helpcontexts.h"
#include "common/modError.h"
#include "common/modNumericHandler.h"
#include "datamerge/clsDatabase.h"
#include "document/clsDocument.h"
#include "editor/frmVLDoc.h"
#include "platform/accessibility.h"
#include "platform/filecontents.h"
#include "platform/messages.h"
#include "platform/pdffileprinter.h"
#include "printing/printrun.h"
#include "printing/sheetcomposer.h"
#include "printsetup/clsPrintContext.h"
#include "printsetup/modPrint.h"
#include "printsetup/modPrintSettings.h"
#include "printsetup/modPrinterDriver.h"
#include "shell/print/frmPreview.h"
#include "shell/print/frmPrintProgress.h"
#include "shell/print/printcommands.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The files a document window printed into during this run of the program,
// each with the stamp of what it wrote (a property of the window, so that
// they go with it): absolute path -> device, inode, size, time of the write.
const char *const PrintedFiles = "vlmPrintedFiles";

// No stamp becomes an invalid QVariant. A stamp becomes a list of its four values, so two stamps
// compare equal only when all four match.
QVariant asVariant(const std::optional<vlm::FileStamp> &stamp)
{
    if (!stamp)
        return {};
    return QVariantList{stamp->device, stamp->inode, stamp->size, stamp->changedNanoseconds};
}

QLineEdit *readOnlyBox(const QString &name, const QString &accessibleName, QWidget *parent)
{
    auto *box = new QLineEdit(parent);
    box->setObjectName(name);
    box->setAccessibleName(accessibleName);
    box->setReadOnly(true);
    return box;
}

// The pictures of the Page Setup and Preview buttons: a sheet with its
// margins, and a sheet under a magnifying glass.
QIcon sheetIcon(bool magnified)
{
    // Drawn in code on a transparent 24-by-24 pixmap: the sheet outline, a dotted printable area
    // and, when magnified, a lens and handle over it.
    QPixmap picture(24, 24);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setPen(Qt::black);
    painter.setBrush(Qt::white);
    painter.drawRect(4, 2, 15, 19);
    painter.setPen(QPen(Qt::gray, 1, Qt::DotLine));
    painter.drawRect(6, 4, 11, 15);
    if (magnified) {
        painter.setPen(QPen(QColor(40, 40, 140), 2));
        painter.setBrush(QColor(200, 220, 255, 180));
        painter.drawEllipse(10, 9, 9, 9);
        painter.drawLine(18, 17, 22, 21);
    }
    return QIcon(picture);
}

} // namespace

frmPrinter::frmPrinter(frmVLDoc &window, QWidget *parent)
    : QDialog(parent)
    , window_(window)
{
    setObjectName(QStringLiteral("frmPrinter"));
    setWindowTitle(QStringLiteral("Printer "));

    auto *printer = new QGroupBox(QStringLiteral("Printer Properties"), this);
    printer->setObjectName(QStringLiteral("framePrinter"));
    lblPrinterName_ = new QLabel(printer);
    lblPrinterName_->setObjectName(QStringLiteral("lblPrinterName"));
    lblDriver_ = new QLabel(printer);
    lblDriver_->setObjectName(QStringLiteral("lblDriver"));
    lblPort_ = new QLabel(printer);
    lblPort_->setObjectName(QStringLiteral("lblPort"));
    cmdProperties_ =
        vlm::dialogButton(printer, QStringLiteral("cmdProperties"), QStringLiteral("Prin&t Setup"));
    auto *printerGrid = new QGridLayout(printer);
    printerGrid->addWidget(new QLabel(QStringLiteral("Name"), printer), 0, 0);
    printerGrid->addWidget(lblPrinterName_, 0, 1);
    printerGrid->addWidget(cmdProperties_, 0, 2);
    printerGrid->addWidget(lblDriver_, 1, 1, 1, 2);
    printerGrid->addWidget(lblPort_, 2, 1, 1, 2);
    printerGrid->setColumnStretch(1, 1);

    frameDatabase_ = new QGroupBox(QStringLiteral("Print Options"), this);
    frameDatabase_->setObjectName(QStringLiteral("frameDatabase"));
    lblTotalRecords_ = new QLabel(frameDatabase_);
    lblTotalRecords_->setObjectName(QStringLiteral("lblTotalRecords"));
    txtStartRec_ =
        readOnlyBox(QStringLiteral("txtStartRec"), QStringLiteral("Starting Record Number"), frameDatabase_);
    txtEndRec_ =
        readOnlyBox(QStringLiteral("txtEndRec"), QStringLiteral("Ending Record Number"), frameDatabase_);
    chkCollated_ = new QCheckBox(QStringLiteral("Collated"), frameDatabase_);
    chkCollated_->setObjectName(QStringLiteral("chkCollated"));
    // The box shows the context's collation but is not a control the user changes here; the
    // options dialog does that.
    vlm::markDisplayOnly(*chkCollated_);
    txtReplicas_ = readOnlyBox(QStringLiteral("txtReplicas"), QStringLiteral("Replicas"), frameDatabase_);
    txtReplicas_->setToolTip(QStringLiteral("Number of labels, cards, or envelopes per record (or design)"));
    modNumericHandler::setNumericOnly(txtReplicas_);
    cmdBulkPrint_ =
        vlm::dialogButton(frameDatabase_, QStringLiteral("cmdBulkPrint"), QStringLiteral("&Edit"));
    auto *options = new QFormLayout;
    options->addRow(QStringLiteral("Total Records"), lblTotalRecords_);
    options->addRow(QStringLiteral("Starting Record Number"), txtStartRec_);
    options->addRow(QStringLiteral("Ending Record Number"), txtEndRec_);
    options->addRow(QString(), chkCollated_);
    options->addRow(QStringLiteral("Replicas"), txtReplicas_);
    auto *optionsRow = new QHBoxLayout(frameDatabase_);
    optionsRow->addLayout(options, 1);
    optionsRow->addWidget(cmdBulkPrint_, 0, Qt::AlignBottom);

    auto *frameButtons = new QWidget(this);
    frameButtons->setObjectName(QStringLiteral("frameButtons"));
    // The picture buttons have no caption, so their tooltip and accessible name carry the name.
    cmdPageSetup_ = vlm::dialogButton(frameButtons, QStringLiteral("cmdPageSetup"), QString());
    cmdPageSetup_->setToolTip(QStringLiteral("Page Setup"));
    cmdPageSetup_->setAccessibleName(QStringLiteral("Page Setup"));
    cmdPageSetup_->setIcon(sheetIcon(false));
    cmdPrintPreview_ = vlm::dialogButton(frameButtons, QStringLiteral("cmdPrintPreview"), QString());
    cmdPrintPreview_->setToolTip(QStringLiteral("Preview"));
    cmdPrintPreview_->setAccessibleName(QStringLiteral("Preview"));
    cmdPrintPreview_->setIcon(sheetIcon(true));
    const vlm::ClosingButtons closing = vlm::closingButtons(
        *this, {QStringLiteral("cmdPrint"), QStringLiteral("&Print")},
        {QStringLiteral("cmdCancel"), QStringLiteral("&Cancel")}, HelpContext::PrintDialog, frameButtons);
    cmdPrint_ = closing.ok;
    QHBoxLayout *buttons = vlm::closingRow(closing, {cmdPageSetup_, cmdPrintPreview_});
    frameButtons->setLayout(buttons);
    buttons->setContentsMargins(0, 0, 0, 0);

    auto *column = new QVBoxLayout(this);
    column->addWidget(printer);
    column->addWidget(frameDatabase_);
    column->addWidget(frameButtons);
    setMinimumWidth(440);

    connect(cmdPrint_, &QPushButton::clicked, this, &frmPrinter::cmdPrint_Click);
    connect(cmdBulkPrint_, &QPushButton::clicked, this, &frmPrinter::cmdBulkPrint_Click);
    connect(cmdPageSetup_, &QPushButton::clicked, this, &frmPrinter::cmdPageSetup_Click);
    connect(cmdPrintPreview_, &QPushButton::clicked, this, &frmPrinter::cmdPrintPreview_Click);
    connect(cmdProperties_, &QPushButton::clicked, this, &frmPrinter::cmdProperties_Click);
    // Called last, since it fills the widgets built above.
    Form_Load();
}

// Used by the preview: the three buttons would open dialogs that change, or show again, the
// document behind the preview that opened this dialog.
void frmPrinter::disableDocumentButtons()
{
    cmdPageSetup_->setEnabled(false);
    cmdPrintPreview_->setEnabled(false);
    cmdBulkPrint_->setEnabled(false);
}

void frmPrinter::Form_Load()
{
    // Stays true unless cmdPrint_Click completes a print, so every other way out of the dialog
    // counts as cancelled.
    cancelled_ = true;
    vlm::reportingFailures(QStringLiteral("Form_Load"), [this] {
        const bool changed = modPrinterDriver::hasDefaultPrinterChanged();
        // A printer that is gone takes precedence over a changed default; only one message shows.
        if (const QString gone = modPrinterDriver::takeGonePrinter(); !gone.isEmpty())
            vlm::showMessageBox(
                {QStringLiteral("The printer \"%1\" chosen in Print Setup is no longer installed: "
                                "\"%2\", the system's default printer, prints instead.")
                     .arg(gone, modPrinterDriver::getDefaultPrinterName()),
                 vlm::MessageIcon::Information});
        else if (changed)
            vlm::showMessageBox({QStringLiteral("Default Printer has been changed.")});
    });
    // Outside the block above, so the printer is shown even if the messages failed, and its
    // failures are reported as "Form_Load".
    showPrinter(QStringLiteral("Form_Load"));
    txtReplicas_->setEnabled(false);
    resetBulkPrintOptions();
}

void frmPrinter::showPrinter(const QString &procedure)
{
    vlm::reportingFailures(procedure, [this] {
        // The printer the run prints on: the current one, which a change of
        // the default has made the new default.
        const std::optional<vlm::PrinterDescription> current = modPrinterDriver::getCurrentPrinter();
        lblDriver_->setText(QStringLiteral("Driver : ") + (current ? current->driverName : QString()));
        lblPort_->setText(QStringLiteral("Port [ ") + (current ? current->port : QString())
                          + QStringLiteral("]"));
        // "NONE" stands for no current printer or one without a device name.
        lblPrinterName_->setText(current && !current->deviceName.isEmpty() ? current->deviceName
                                                                           : QStringLiteral("NONE"));
    });
}

void frmPrinter::resetBulkPrintOptions()
{
    vlm::reportingFailures(QStringLiteral("resetBulkPrintOptions"), [this] {
        const clsPrintContext &context = window_.getPrintContext();
        const std::shared_ptr<clsDatabase> source = window_.getDatabaseSettings();
        // Without a database, or with an empty query, the total reads 1, as for the design printed
        // once.
        const int32_t records = source ? source->getTotalRecordsForCurrentQuery() : 0;
        lblTotalRecords_->setText(records > 0 ? QString::number(records) : QStringLiteral("1"));
        txtStartRec_->setText(QString::number(context.getStartRecord()));
        txtEndRec_->setText(QString::number(modPrintSettings::getShownEndRecord(context)));
        const clsPageSettings &page = window_.getPageSettings();
        txtReplicas_->setText(QString::number(
            modPrintSettings::getDefaultReplicas(&context, page.getNumOfRows(), page.getNumOfCols())));
        chkCollated_->setChecked(context.isCollated());
    });
}

void frmPrinter::cmdPrint_Click()
{
    vlm::reportingFailures(QStringLiteral("cmdPrint_Click"), [this] {
        const QString file = fileToPrintInto();
        // Nothing prints if the user declines to replace the file or the records cannot be read.
        if (!mayWriteInto(file) || !mayPrintRecords())
            return;
        vlm::PrinterOutput output;
        output.setJobTitle(window_.caption());
        frmPrintProgress progress(window_.caption(), this);
        const vlm::PrintRunResult result =
            vlm::printDocument(*window_.getDocumentData(), txtReplicas_->text().trimmed().toDouble(),
                               lblPrinterName_->text(), output, progress.watch());
        if (result == vlm::PrintRunResult::NoCopies) {
            txtReplicas_->setFocus();
            return;
        }
        if (result != vlm::PrintRunResult::Printed)
            return;
        // The stamp of what was just written is stored under the absolute path, so printing into
        // the same unchanged file again is not asked about.
        if (!file.isEmpty()) {
            QVariantMap printed = window_.property(PrintedFiles).toMap();
            printed.insert(QFileInfo(file).absoluteFilePath(), asVariant(vlm::contentStamp(file)));
            window_.setProperty(PrintedFiles, printed);
        }
        cancelled_ = false;
        accept();
    });
}

QString frmPrinter::fileToPrintInto() const
{
    const std::optional<vlm::PrinterDescription> current = modPrinterDriver::getCurrentPrinter();
    // A file is printed into only when the printer shown is still the current one and is a PDF
    // file printer; its port holds the file's path.
    if (!current || current->deviceName != lblPrinterName_->text()
        || !vlm::isPdfFilePrinter(current->deviceName))
        return {};
    return current->port;
}

bool frmPrinter::mayWriteInto(const QString &file) const
{
    // No file, or no existing regular file at that path, needs no question.
    if (file.isEmpty() || !QFileInfo(file).isFile())
        return true;
    const QVariant printed = window_.property(PrintedFiles).toMap().value(QFileInfo(file).absoluteFilePath());
    // A stored stamp that still matches the file means this window wrote it last, so it is
    // replaced without asking.
    if (printed.isValid() && printed == asVariant(vlm::contentStamp(file)))
        return true;
    vlm::MessageRequest question;
    // The question names the file with the platform's separators and says whether it was changed
    // by another program or simply exists.
    question.text = QDir::toNativeSeparators(file)
                    + (printed.isValid() ? QStringLiteral(" was changed by another program since this window "
                                                          "printed into it.")
                                         : QStringLiteral(" already exists."))
                    + QStringLiteral("\r\nDo you want to replace it?");
    question.icon = vlm::MessageIcon::Warning;
    question.buttons = vlm::MessageButtons::YesNo;
    question.defaultButton = 1;
    return vlm::showMessageBox(question) == vlm::MessageAnswer::Yes;
}

bool frmPrinter::mayPrintRecords()
{
    const std::shared_ptr<clsDatabase> source = window_.getDatabaseSettings();
    // No database, or a design that takes no records, needs no check.
    if (!source || !vlm::takesRecords(window_.getDocumentData()->getDocumentLayers()))
        return true;
    if (!source->associateUnreadMaster()) {
        // Without its records the run would print the design's field names.
        modError::showMessage(
            modError::ErrorKind,
            clsDatabase::unreadRecordsText(source->getUnreadMaster(), source->getLastErrorMessage())
                + QStringLiteral("\r\n\r\nNothing was printed."));
        return false;
    }
    // The source is stored back on the window whatever the user answered about a changed master.
    const bool goOn = source->offerChangedMaster(clsDatabase::MasterUse::Print);
    window_.setDatabaseSettings(source);
    return goOn;
}

void frmPrinter::cmdBulkPrint_Click()
{
    vlm::reportingFailures(QStringLiteral("cmdBulkPrint_Click"), [this] {
        // The fields are read again only when the options dialog reports a change.
        if (vlm::showPrintOptions(window_, this))
            resetBulkPrintOptions();
    });
}

void frmPrinter::cmdPageSetup_Click()
{
    vlm::reportingFailures(QStringLiteral("cmdPageSetup_Click"),
                           [this] { vlm::showPageSettings(window_, this); });
}

void frmPrinter::cmdPrintPreview_Click()
{
    vlm::reportingFailures(QStringLiteral("cmdPrintPreview_Click"), [this] {
        // Printing is off in this preview, so it cannot open another print dialog over this one.
        frmPreview preview(window_, this);
        preview.disablePrinting();
        // The preview is shown only when it was made; declining an empty query or a failure leaves
        // this dialog as it was.
        if (preview.generatePreview())
            preview.exec();
    });
}

void frmPrinter::cmdProperties_Click()
{
    vlm::reportingFailures(QStringLiteral("cmdProperties_Click"), [this] {
        // The setup opens on the document's paper and orientation, which the
        // run gives the printer.
        const clsPageSettings &page = window_.getPageSettings();
        modPrint::showPrinterSetup(page.getPrintoutOrientation(), page.getPaperSizeNumber());
    });
    // The printer chosen there is the current one now.
    showPrinter(QStringLiteral("cmdProperties_Click"));
}
