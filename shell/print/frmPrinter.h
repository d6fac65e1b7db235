#pragma once
// "Printer ": the print dialog of a document window. It shows the current
// printer (name, driver, port) with its setup, a read-only summary of the
// window's print options with "&Edit" to change them, and starts the print
// run (printing/printrun.h) on the printer it shows. Page Setup and Preview
// open those dialogs for the window; the preview opens this dialog with
// both of them and "&Edit" disabled.
//
// When the default printer changed since it was last looked at, the
// dialog says so as it loads and shows the new default, which has become
// the current printer; so it does when the printer chosen in Print Setup is
// no longer installed and the system's default stands in. The port is
// where the printer prints. Print asks before it writes over a PDF file that
// the window did not print during this run of the program, or that was
// changed since (another device, inode, size or time of its last write).
// A run shows its progress (frmPrintProgress), whose Cancel stops it.

#include <QDialog>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class frmVLDoc;

class frmPrinter : public QDialog {
    Q_OBJECT
public:
    explicit frmPrinter(frmVLDoc &window, QWidget *parent = nullptr);

    // True from the load until a run completes.
    bool isCancelAction() const { return cancelled_; }
    // Page Setup, Preview and "&Edit" off, as the preview opens the dialog.
    void disableDocumentButtons();

private:
    void Form_Load();
    // Shows the current printer; failures are reported under the
    // procedure's name.
    void showPrinter(const QString &procedure);
    void resetBulkPrintOptions();
    void cmdPrint_Click();
    // The PDF file that Print writes, when the printer shown prints into one.
    QString fileToPrintInto() const;
    // A file that is there, and that this window has not printed into during
    // this run or that changed since it did, is written over only when the
    // user says so (default No).
    bool mayWriteInto(const QString &file) const;
    // Before a merged run: a database whose records could not be read when
    // it was attached is attached again, and when it still cannot be, the
    // user is told why and nothing prints. A database that another program
    // changed since the window's working copy was made is told, and the
    // user chooses the records it prints (clsDatabase::offerChangedMaster),
    // counted anew; false when the user cancels or the records cannot be
    // had.
    bool mayPrintRecords();
    void cmdBulkPrint_Click();
    void cmdPageSetup_Click();
    void cmdPrintPreview_Click();
    void cmdProperties_Click();

    frmVLDoc &window_;
    bool cancelled_ = true;
    QLabel *lblPrinterName_;
    QLabel *lblDriver_;
    QLabel *lblPort_;
    QPushButton *cmdProperties_;
    QGroupBox *frameDatabase_;
    QLabel *lblTotalRecords_;
    QLineEdit *txtStartRec_;
    QLineEdit *txtEndRec_;
    QCheckBox *chkCollated_;
    QLineEdit *txtReplicas_;
    QPushButton *cmdBulkPrint_;
    QPushButton *cmdPageSetup_;
    QPushButton *cmdPrintPreview_;
    QPushButton *cmdPrint_;
};
