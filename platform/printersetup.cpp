/*
 * Builds the printer setup window and serves it as the printer setup dialog. The window lists the
 * printers that the printing system reports, then the PDF file printer, and selects the requested
 * one. Each change of printer refills the disabled paper list from that printer's papers and
 * selects the document's paper by its number, with a note when that printer lacks it. OK is
 * enabled unless the PDF file printer is chosen with a blank output file, and choice() reads the
 * controls once exec has accepted. printerSetupDialog returns an installed service when there is
 * one, else a static window-backed dialog.
 */
#include "platform/printersetup.h"

#include "platform/filedialogs.h"
#include "platform/pdffileprinter.h"
#include "platform/printersetupwindow.h"
#include "platform/services.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace vlm {
namespace {

// The PDF file printer is not a queue of the printing system, so its papers come from its own
// list; any other name asks the printing system, which gives its last answer when it does not
// answer.
QList<PaperEntry> papersOf(const QString &deviceName)
{
    return isPdfFilePrinter(deviceName) ? pdfFilePapers() : printerSystem().papers(deviceName);
}

class WindowPrinterSetup final : public PrinterSetupDialog {
public:
    std::optional<PrinterSetupChoice> showPrinterSetup(QWidget *owner,
                                                       const PrinterSetupRequest &request) override
    {
        // The window is modal; the choice is read only on acceptance, so Cancel or closing the
        // window yields nothing.
        PrinterSetupWindow window(request, owner);
        if (window.exec() != QDialog::Accepted)
            return std::nullopt;
        return window.choice();
    }
};

} // namespace

// documentPaper_ must be set here, before the body calls printerChosen, which looks that paper up.
PrinterSetupWindow::PrinterSetupWindow(const PrinterSetupRequest &request, QWidget *parent)
    : QDialog(parent)
    , documentPaper_(request.paperNumber)
{
    setObjectName(QStringLiteral("frmPrinterSetup"));
    setWindowTitle(QStringLiteral("Vellumo page setup"));

    auto *printer = new QGroupBox(QStringLiteral("Printer"), this);
    cboPrinter_ = new QComboBox(printer);
    cboPrinter_->setObjectName(QStringLiteral("cboPrinter"));
    cboPrinter_->setAccessibleName(QStringLiteral("Printer"));
    // The PDF file printer is always added last, so the list is never empty and index 0 is a valid
    // fallback even with no installed printers.
    for (const PrinterDescription &installed : printerSystem().printers())
        cboPrinter_->addItem(installed.deviceName);
    cboPrinter_->addItem(pdfFilePrinterName());
    txtOutputFile_ = new QLineEdit(request.outputFile, printer);
    txtOutputFile_->setObjectName(QStringLiteral("txtOutputFile"));
    txtOutputFile_->setAccessibleName(QStringLiteral("Output file"));
    txtOutputFile_->setMinimumWidth(260);
    cmdBrowse_ = new QToolButton(printer);
    cmdBrowse_->setObjectName(QStringLiteral("cmdBrowse"));
    cmdBrowse_->setText(QStringLiteral("..."));
    cmdBrowse_->setAccessibleName(QStringLiteral("Browse for the output file"));
    cmdBrowse_->setToolTip(QStringLiteral("Browse for the output file"));
    auto *fileRow = new QHBoxLayout;
    fileRow->addWidget(txtOutputFile_, 1);
    fileRow->addWidget(cmdBrowse_);
    auto *printerFields = new QFormLayout(printer);
    auto *nameLabel = new QLabel(QStringLiteral("&Name:"), printer);
    nameLabel->setBuddy(cboPrinter_);
    printerFields->addRow(nameLabel, cboPrinter_);
    auto *fileLabel = new QLabel(QStringLiteral("Output &file:"), printer);
    fileLabel->setBuddy(txtOutputFile_);
    printerFields->addRow(fileLabel, fileRow);

    // The document's own, which every run gives the printer: shown, not offered.
    auto *paper = new QGroupBox(QStringLiteral("Paper"), this);
    cboPaper_ = new QComboBox(paper);
    cboPaper_->setObjectName(QStringLiteral("cboPaper"));
    cboPaper_->setAccessibleName(QStringLiteral("Paper size"));
    cboPaper_->setEnabled(false);
    lblPaperNote_ = new QLabel(paper);
    lblPaperNote_->setObjectName(QStringLiteral("lblPaperNote"));
    lblPaperNote_->setWordWrap(true);
    auto *paperFields = new QFormLayout(paper);
    paperFields->addRow(new QLabel(QStringLiteral("Size:"), paper), cboPaper_);
    paperFields->addRow(lblPaperNote_);

    auto *orientation = new QGroupBox(QStringLiteral("Orientation"), this);
    optPortrait_ = new QRadioButton(QStringLiteral("&Portrait"), orientation);
    optPortrait_->setObjectName(QStringLiteral("optPortrait"));
    optLandscape_ = new QRadioButton(QStringLiteral("&Landscape"), orientation);
    optLandscape_->setObjectName(QStringLiteral("optLandscape"));
    (request.orientation == 2 ? optLandscape_ : optPortrait_)->setChecked(true);
    orientation->setEnabled(false);
    auto *orientationRow = new QHBoxLayout(orientation);
    orientationRow->addWidget(optPortrait_);
    orientationRow->addWidget(optLandscape_);
    orientationRow->addStretch();

    auto *buttons = new QDialogButtonBox(this);
    cmdOK_ = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    cmdOK_->setObjectName(QStringLiteral("cmdOK"));
    cmdOK_->setDefault(true);
    QPushButton *cancel = buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("cmdCancel"));

    auto *column = new QVBoxLayout(this);
    column->addWidget(printer);
    column->addWidget(paper);
    column->addWidget(orientation);
    column->addWidget(buttons);

    // Exact, case-sensitive match; a name not listed falls back to index 0, the first installed
    // printer, or the PDF file printer when none is installed.
    const int current = cboPrinter_->findText(request.deviceName, Qt::MatchExactly | Qt::MatchCaseSensitive);
    cboPrinter_->setCurrentIndex(current >= 0 ? current : 0);
    // The signals are connected only afterwards, so the selection above runs no handler; this call
    // fills the papers, the note and the OK state once.
    printerChosen();

    connect(cboPrinter_, &QComboBox::currentIndexChanged, this, &PrinterSetupWindow::printerChosen);
    connect(cmdBrowse_, &QToolButton::clicked, this, &PrinterSetupWindow::browse);
    connect(txtOutputFile_, &QLineEdit::textChanged, this, &PrinterSetupWindow::showOkState);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

PrinterSetupChoice PrinterSetupWindow::choice() const
{
    PrinterSetupChoice chosen;
    chosen.deviceName = cboPrinter_->currentText();
    // Only the PDF file printer carries a file; the path is trimmed and cleaned, so " out//a.pdf "
    // becomes "out/a.pdf". For other printers outputFile stays empty.
    if (isPdfFilePrinter(chosen.deviceName))
        chosen.outputFile = QDir::cleanPath(txtOutputFile_->text().trimmed());
    return chosen;
}

void PrinterSetupWindow::printerChosen()
{
    const QString name = cboPrinter_->currentText();
    cboPaper_->clear();
    for (const PaperEntry &paper : papersOf(name))
        cboPaper_->addItem(paper.name, int(paper.number));
    // Paper numbers are stored as int item data; findData gives -1 when this printer lacks the
    // document's paper, and index -1 leaves the list showing no paper.
    const int entry = cboPaper_->findData(int(documentPaper_));
    cboPaper_->setCurrentIndex(entry);
    lblPaperNote_->setText(entry >= 0 ? QStringLiteral("The document's paper and orientation: Page Setup "
                                                       "changes them.")
                                      : QStringLiteral("This printer does not offer the document's paper: "
                                                       "choose another printer, or another paper in Page "
                                                       "Setup."));
    // The file controls are enabled only for the PDF file printer, and the OK state is recomputed
    // because it depends on which printer is chosen.
    const bool toFile = isPdfFilePrinter(name);
    txtOutputFile_->setEnabled(toFile);
    cmdBrowse_->setEnabled(toFile);
    showOkState();
}

void PrinterSetupWindow::browse()
{
    FileDialogRequest request;
    request.owner = this;
    request.title = QStringLiteral("Print to File");
    // The save dialog opens in the folder of the path typed so far; cancelling it leaves the text
    // as it was.
    request.folder = QFileInfo(txtOutputFile_->text()).absolutePath();
    request.filters = {{QStringLiteral("PDF File (*.pdf)"), QStringLiteral("*.pdf")}};
    if (const std::optional<FileChoice> chosen = fileDialogs().saveFile(request))
        txtOutputFile_->setText(chosen->path);
}

void PrinterSetupWindow::showOkState()
{
    const bool toFile = isPdfFilePrinter(cboPrinter_->currentText());
    // Other printers always enable OK, even when they lack the document's paper; only the PDF file
    // printer needs a non-blank file.
    cmdOK_->setEnabled(!toFile || !txtOutputFile_->text().trimmed().isEmpty());
}

PrinterSetupDialog &printerSetupDialog()
{
    // The window-backed dialog is built once; the installed service is checked on every call, so
    // one installed later is used from then on.
    static WindowPrinterSetup window;
    PrinterSetupDialog *installed = services::printerSetup.current();
    return installed ? *installed : window;
}

} // namespace vlm
