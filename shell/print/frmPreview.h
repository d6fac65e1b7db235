#pragma once
// "Print Preview": the sheets of a document window's print run, one page at
// a time, exactly as the run places them (the sheet composer of the run
// over a preview page, the cards at a quarter of the document's
// resolution), with the printable area dotted, at a zoom of 25 to 175 %.
// Its toolbar and menus page through the sheets, zoom, and open the page
// settings, the print options and the print dialog, after which the
// preview is made again.
//
// The preview works on a copy of the document's print context: replicas
// of 0 become those the print dialog offers, and the record count of the
// current query its total records; the document is not changed, but for
// its paper, measured again on the current printer as each run measures it
// (vlm::initPrinter).

#include "document/clsPageSettings.h"
#include "platform/picturebox.h"
#include "printing/imagesurface.h"
#include "printing/sheetcomposer.h"
#include "printsetup/clsPrintContext.h"

#include <QDialog>

#include <memory>

class QAction;
class QComboBox;
class QLabel;
class QPushButton;
class QScrollArea;
class frmVLDoc;

namespace vlm {
class Recordset;
}

class frmPreview : public QDialog {
    Q_OBJECT
public:
    explicit frmPreview(frmVLDoc &window, QWidget *parent = nullptr);
    ~frmPreview() override;

    // Makes the preview of page 0: false when the user declines to preview
    // an empty query, or on a failure (reported as "generatePreview").
    bool generatePreview();
    // The Print button and entry off, as the print dialog opens the preview.
    void disablePrinting();

    int64_t currentPage() const { return currentPage_; }
    int64_t totalPages() const;
    // The page at the zoom, as shown.
    const vlm::PictureBox &picPrevu() const { return picPrevu_; }
    // The page at 100 %.
    const vlm::PictureBox &picMain() const { return picMain_; }
    // Zooms to an entry of the list (-1 selects "100").
    void resizePreview(int listIndex);

private:
    void buildToolbar();
    void buildMenus();
    // Shows a page of the run; nothing outside it.
    void setCurrentPage(int64_t page);
    void displayPreviewForCurrentPage();
    void displaySettings();
    void zoomChosen();
    void cmdPrint_Click();
    void cmdPageSet_Click();
    void cmdBulkPrint_Click();
    // Makes the preview again after a dialog changed the document; closes
    // the window when it cannot.
    void rebuild();

    frmVLDoc &window_;
    clsPrintContext context_;
    std::unique_ptr<vlm::Recordset> records_;
    vlm::CardKind kind_ = vlm::CardKind::Plain;
    vlm::PictureBox picMain_;
    vlm::PictureBox picPrevu_;
    vlm::ImageSurface surface_;
    std::unique_ptr<vlm::SheetComposer> composer_;
    int64_t currentPage_ = 0;
    bool firstPage_ = true;
    bool lastPage_ = true;
    bool normal_ = true;

    QWidget *picToolBar_;
    QPushButton *cmdPageSet_;
    QPushButton *cmdBulkPrint_;
    QPushButton *cmdPreviousPage_;
    QLabel *lblPageNumber_;
    QPushButton *cmdNextPage_;
    QComboBox *cboPercent_;
    QPushButton *cmdPlus_;
    QPushButton *cmdMinus_;
    QPushButton *cmdPrint_;
    QLabel *lblPageSize_;
    QLabel *lblRowcol_;
    QLabel *lblRecords_;
    QLabel *lblCopies_;
    QScrollArea *scrollArea_;
    QLabel *page_;
    QAction *previousPage_;
    QAction *nextPage_;
    QAction *print_;
};
