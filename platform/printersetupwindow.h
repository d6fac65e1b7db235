#pragma once
// The printer setup window: the printer (every installed printer, then
// printing into a PDF file with the file's path), then the document's paper
// among the papers of the printer chosen and its orientation, shown and not
// offered (Page Setup changes them), with a word when that printer does not
// offer the paper. OK is offered once the choice can print: the PDF file
// printer needs its file.

#include "platform/printersetup.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QToolButton;

namespace vlm {

class PrinterSetupWindow final : public QDialog {
    Q_OBJECT
public:
    explicit PrinterSetupWindow(const PrinterSetupRequest &request, QWidget *parent = nullptr);

    // What the controls hold now.
    PrinterSetupChoice choice() const;

private:
    void printerChosen();
    void browse();
    void showOkState();

    QComboBox *cboPrinter_;
    QLineEdit *txtOutputFile_;
    QToolButton *cmdBrowse_;
    QComboBox *cboPaper_;
    QLabel *lblPaperNote_;
    QRadioButton *optPortrait_;
    QRadioButton *optLandscape_;
    QPushButton *cmdOK_;
    int16_t documentPaper_;
};

} // namespace vlm
