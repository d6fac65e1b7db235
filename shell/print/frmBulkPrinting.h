#pragma once
// "Print Options": the print options of a copy of a document, on four tabs:
// the record range of a merge ("Database Range"), how many copies
// ("Quantity": a single sheet, a number of sheets, a single card or a number
// of cards, captioned by the document type), the print sequence (collated
// or interleaved) and an example. OK checks the range and the copies (1 to
// 32767), stores the options in the copy's print context and marks the
// document changed; the caller gives the copy to the document window.

#include "document/clsDocument.h"

#include <QDialog>

#include <cstdint>

class QLabel;
class QLineEdit;
class QRadioButton;
class QTabWidget;

class frmBulkPrinting : public QDialog {
    Q_OBJECT
public:
    explicit frmBulkPrinting(QWidget *parent = nullptr);

    // A deep copy of the document, and the controls loaded from its print
    // context.
    void initBulkPrinting(const clsDocument &document);
    // True after OK.
    bool isOK() const { return ok_; }
    // The edited copy.
    clsDocument &getDocumentData() { return copy_; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *rangeTab();
    QWidget *quantityTab();
    QWidget *sequenceTab();
    QWidget *exampleTab();
    void loadControls();
    // The boxes and message of a quantity option.
    void showVolumeOption(int32_t volumeOption);
    void showSequence(bool collated);
    void sheetsChanged();
    void cmdOK_Click();
    // The first failed check's message; "" when all pass.
    QString validation() const;
    int64_t cellsPerSheet() const;

    clsDocument copy_;
    bool ok_ = false;
    bool hasRecords_ = false;
    QTabWidget *sstOptions_;
    QLineEdit *txtTotalRecords_;
    QLineEdit *txtStartRec_;
    QLineEdit *txtEndRec_;
    QLabel *lblDBRangeMsg_;
    QRadioButton *optSingleSheet_;
    QRadioButton *optSpecifySheets_;
    QRadioButton *optSingleReplica_;
    QRadioButton *optSpecifyReplicas_;
    QLineEdit *txtSheets_;
    QLineEdit *txtCopies_;
    QLabel *lblQtyMsg_;
    QRadioButton *optCollated_;
    QRadioButton *optInterleaved_;
    QLabel *imgCollated_;
    QLabel *imgInterleaved_;
    QLabel *lblPrintSeqMsg_;
};
