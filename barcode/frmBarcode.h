#pragma once
// The modal "Barcode" dialog: the barcode editor on an existing barcode of
// a document, with "&Ok", "&Cancel" and "&Help". It edits the barcode
// itself: OK, once the editor's checks pass, writes the editor into it;
// Cancel and Escape leave it as it was.

#include <QDialog>

#include <memory>

class clsBarcode;
class clsDocument;
class QPushButton;
class ucBarcodeInterface;

class frmBarcode : public QDialog {
    Q_OBJECT
public:
    explicit frmBarcode(QWidget *parent = nullptr);
    ~frmBarcode() override;

    // Binds the editor to the barcode itself; to a new default barcode of
    // the dialog's own when none is given.
    void setObject(clsBarcode *barcodeSettings);
    clsBarcode *getObject() const { return barcode_; }
    // True after OK.
    bool getExitStatus() const { return exitStatus_; }
    // Gives the editor the document (it makes a new one when none is given)
    // and fills its field list.
    void setDocumentData(clsDocument *documentData);
    clsDocument *getDocumentData() const;
    // The database manager, opened from the editor, turned merge objects of
    // the document plain: the document changed even after Cancel.
    bool hasConvertedMergeObjects() const;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void cmdOk_Click();

    ucBarcodeInterface *editor_;
    QPushButton *cmdOk_;
    QPushButton *cmdCancel_;
    QPushButton *cmdHelp_;
    clsBarcode *barcode_ = nullptr;
    std::unique_ptr<clsBarcode> ownBarcode_;
    bool exitStatus_ = false;
};

namespace vlm {

// Makes the Barcode dialog the property editor of barcodes (type 7): on OK
// the barcode is rendered again for the dialog's document. It answers True
// after OK, and after Cancel when the database manager turned merge
// objects plain. The program's
// entry runs it once at start-up.
void registerBarcodeDialog();

} // namespace vlm
