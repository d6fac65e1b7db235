#pragma once
// A document's size and resolution and everything about the paper it is
// printed on: paper size with the printer's unprintable offsets, orientation,
// margins, rows and columns of cells with their gaps, crop marks, envelope
// feed, label stock, display and ruler units. It works out the sheet layout
// and the zoom limits, and writes and reads the PAGESET block of the
// document file.
//
// Lengths on paper are inches, measured with the paper in portrait; the
// design's width and height are dots at the document's resolution.
//
// The PAGESET block: "<#PSET#>", a line break, then one field a line, each
// "<#TAG#>value<##TAG##>" and a line break, in this order:
//   PL PR PT PB        left, right, top, bottom margin      real
//   PFSC               page layout                          integer
//   PNR PNCl           rows, columns (lower-case l)         integer
//   PSCW PSRW          column, row separation               real
//   PSLT PSLN          label category, label product        text
//   PSPSZ PSPDSM       paper number, paper display unit     integer
//   CPM PSPO PSDF      crop marks, orientation, feed        integer
//   PSDPI              document dpi                         integer
//   PSDW PSDH          document width, height               real
//   PSDSM PSDTYP DRSM  display unit, document type, ruler unit  integer
//   DRV                ruler visibility                     True or False
// and "<##PSET##>" without a line break. Reals are written in the user's
// number format; reading accepts the user's decimal separator and a point.

#include "document/documenttype.h"
#include "document/geometry/clsBoundingBox.h"
#include "printsetup/sheetcells.h"

#include <QByteArray>
#include <QList>
#include <QRect>
#include <QString>

#include <cstdint>
#include <memory>

// How the cells are laid out on the sheet. Stored as its number (PFSC); a
// stored number outside the four is kept and lays nothing out.
enum class PageLayout : int32_t {
    Single = 0,        // one row, one column
    AutoCalculate = 1, // as many cells as fit, centred
    Custom = 2,        // as the user set them
    LabelStock = 3,    // from the selected label stock
};

namespace CropMarks {
constexpr int32_t None = 0;
constexpr int32_t Dotted = 1;    // dotted cell outlines
constexpr int32_t Cross = 2;     // corner crosses
constexpr int32_t PageMarks = 3; // ticks at the page edges
} // namespace CropMarks

class clsPageSettings {
public:
    // The default design (1050 x 600 dots at 300 dpi) on paper 1 as the
    // printer measures it, laid out automatically.
    clsPageSettings();

    double getLeftMargin() const { return leftMargin_; }
    void setLeftMargin(double leftMargin) { leftMargin_ = leftMargin; }
    double getRightMargin() const { return rightMargin_; }
    void setRightMargin(double rightMargin) { rightMargin_ = rightMargin; }
    double getTopMargin() const { return topMargin_; }
    void setTopMargin(double topMargin) { topMargin_ = topMargin; }
    double getBottomMargin() const { return bottomMargin_; }
    void setBottomMargin(double bottomMargin) { bottomMargin_ = bottomMargin; }

    // Counts below 1 are stored as 1, counts beyond what a sheet holds
    // (vlm::MostCellsAcross) as that many; the count asked for is kept for
    // the notice below.
    int32_t getNumOfRows() const { return numOfRows_; }
    void setNumOfRows(int32_t numOfRows);
    int32_t getNumOfCols() const { return numOfCols_; }
    void setNumOfCols(int32_t numOfCols);

    double getColSeparation() const { return colSeparation_; }
    void setColSeparation(double colSeparation) { colSeparation_ = colSeparation; }
    double getRowSeparation() const { return rowSeparation_; }
    void setRowSeparation(double rowSeparation) { rowSeparation_ = rowSeparation; }

    int16_t getPaperSizeNumber() const { return paperSizeNumber_; }
    // A new number (or any number when forced) is stored and the paper's
    // size and the printer's offsets are measured through the printer
    // layer, which falls back to 8.5 x 11 inches without offsets.
    void setPaperSizeNumber(int16_t paperSizeNumber, bool forceReset = false);

    // A changed category or product is stored; for label and barcode-label
    // documents the layout is then taken from the label stock again.
    const QString &getLabelCategory() const { return labelCategory_; }
    void setLabelCategory(const QString &labelCategory);
    const QString &getLabelProduct() const { return labelProduct_; }
    void setLabelProduct(const QString &labelProduct);

    int16_t getPaperDisplayScaleMode() const { return paperDisplayScaleMode_; }
    void setPaperDisplayScaleMode(int16_t paperDisplayScaleMode)
    {
        paperDisplayScaleMode_ = paperDisplayScaleMode;
    }

    double getPaperWidth() const { return paperWidth_; }
    double getPaperHeight() const { return paperHeight_; }
    double getPrinterLeftOffset() const { return printerLeftOffset_; }
    double getPrinterRightOffset() const { return printerRightOffset_; }
    double getPrinterTopOffset() const { return printerTopOffset_; }
    double getPrinterBottomOffset() const { return printerBottomOffset_; }

    // Stores the layout and applies it: a single cell, the automatic layout
    // for the design's size in whole dots, or the label stock's; a custom
    // layout changes nothing else.
    PageLayout getPageLayout() const { return pageLayout_; }
    void setPageLayout(PageLayout pageLayout);

    int32_t getPrintOrientation() const { return printOrientation_; }
    void setPrintOrientation(int32_t printOrientation) { printOrientation_ = printOrientation; }

    // A changed feed is stored; an envelope document then places the
    // envelope and takes the single layout.
    int32_t getDocumentFeed() const { return documentFeed_; }
    void setDocumentFeed(int32_t documentFeed);

    int32_t getCropMarks() const { return cropMarks_; }
    void setCropMarks(int32_t cropMarks) { cropMarks_ = cropMarks; }

    double getDocumentWidth() const { return documentWidth_; }
    double getDocumentHeight() const { return documentHeight_; }
    int32_t getDocumentDPI() const { return documentDPI_; }
    void setDocumentDPI(int32_t documentDPI) { documentDPI_ = documentDPI; }

    DocumentType getDocumentType() const { return documentType_; }

    // Sets the ruler unit and the display unit together.
    void setRulerScaleMode(int32_t rulerScaleMode);
    int32_t getRulerScaleMode() const { return rulerScaleMode_; }
    void setRulerVisibility(bool rulerVisibility) { rulerVisibility_ = rulerVisibility; }
    bool getRulerVisibility() const { return rulerVisibility_; }

    // A different type is stored and its defaults applied (resetDefaults);
    // the same type changes nothing.
    void setDocumentType(DocumentType documentType);

    // All four margins 0.
    void setDefaultMargins();

    // Nothing when the dpi is 0 or less. Otherwise stores the dpi and the
    // size converted from the unit (a ScaleModeCode) to dots, places the
    // envelope of an envelope document and lays the cells out again when
    // the layout is automatic.
    void setDocumentDimensions(int32_t fromScaleMode, double currWidth, double currHeight, int32_t currDpi);

    int32_t getDisplayScaleMode() const { return displayScaleMode_; }
    void setDisplayScaleMode(int32_t displayScaleMode) { displayScaleMode_ = displayScaleMode; }

    // Every field back to the defaults of a new object.
    void initializeObject();

    // The box (0, 0, width, height), the size rounded to whole dots
    // (halves to even).
    clsBoundingBox getBoundingBox() const;

    // Copies every field, the paper and the printer offsets included,
    // without any side effect.
    void assignObject(const clsPageSettings &pageSettings) { *this = pageSettings; }

    QByteArray writeObject() const;
    // Applies the stored fields through the setters, so that their side
    // effects happen in this order: PSDPI (held to the dialogs' 72 to 999),
    // PSDW, PSDH (stored as they are),
    // PSDSM, PSDTYP, PSLT, PSLN, PFSC, PNR, PNCl, PL, PR, PT, PB, PSCW,
    // PSRW, PSPSZ, PSPDSM, CPM, PSPO, PSDF, DRSM, DRV. Tags are found
    // without regard to case; a missing or unreadable number leaves its
    // field as it is, a missing text reads as empty, and the rulers show
    // only when DRV reads "true" in any case.
    void readObject(QByteArrayView buffer);

    // The paper as the printout lies: an envelope prints in landscape with
    // feeds 6 to 11 and in portrait with every other feed; other documents
    // in their print orientation. In landscape the width and height swap
    // and the grips (the printer's unprintable offsets) turn with the
    // paper: left grip = top offset, right = bottom, top = left, bottom =
    // right.
    double getPrintoutWidth() const;
    double getPrintoutHeight() const;
    int32_t getPrintoutOrientation() const;
    double getPrintoutLeftGrip() const;
    double getPrintoutRightGrip() const;
    double getPrintoutTopGrip() const;
    double getPrintoutBottomGrip() const;

    // From the design's area A in whole dots: the largest enlargement is
    // the whole part of sqrt(4000000 / A) for 0 < A < 4000000, else 1; the
    // largest reduction the whole part of sqrt(A / 22500) for A > 22500,
    // else 1. An area beyond a 32-bit whole number gives 1 for both.
    int32_t getMaxZoomRatio() const;
    int32_t getMinZoomRatio() const;

    static QByteArray getBeginSaveTag() { return QByteArrayLiteral("<#PSET#>"); }
    static QByteArray getEndSaveTag() { return QByteArrayLiteral("<##PSET##>"); }

    // Applies the defaults of the stored type again: a business card is
    // laid out automatically with page marks; an envelope gets feed 11, is
    // placed on the paper in a single cell and gets dotted marks; labels
    // and barcode labels take the label stock's layout with page marks.
    void resetDefaults();

    // The DOC_PROP block of older documents: "<#DOCSIZE#>" height|width|
    // unit|dpi, "<#DOCType#>" (4 reads as 3, stored without its defaults)
    // and "<#DOCFrul#>" the ruler visibility; then the dimensions are set,
    // the ruler visibility stored and the ruler unit set to inches. A size
    // without all four parts, or a visibility that is not a truth value, is
    // skipped.
    void readOldDOCSettings(QByteArrayView buffer);

    // Rows x columns.
    int32_t getTotalCellsOnThePage() const;
    // The block of cells that lies on the printout's paper (cells of the
    // design's size at the margins and gaps): only these are composed.
    vlm::SheetCells getCellsOnPaper() const;
    // The part of the card in that cell (0-based, row by row) that lies on
    // the paper, in the card's pixels: the whole card, or less where the
    // cell runs past the paper's edge.
    QRect getCardOnPaper(int32_t cell) const;
    // When fewer rows or columns lie on the paper than were last asked for
    // (a layout, a label stock or a file beyond the paper or beyond what a
    // sheet holds), or a row or column on it runs past the paper's edge
    // ("column 3 runs 0.25 in past the paper's right edge: its cards are
    // printed cut"), what the user is told of the document at the path;
    // empty otherwise.
    QString cellsBeyondThePaperNotice(const QString &path) const;

    // The zoom percentages the window offers: 100 div n for n from the
    // largest reduction down to 1, then 100 x i for i from 2 to the largest
    // enlargement.
    QList<int32_t> getZoomLevels() const;

private:
    void applyTypeDefaults();
    void calculateAutoLayout(int32_t dpi, double width, double height);
    void applyLabelStockLayout();
    void placeEnvelope();
    bool isLabelDocument() const;

    double leftMargin_ = 0;
    double rightMargin_ = 0;
    double topMargin_ = 0;
    double bottomMargin_ = 0;
    double printerLeftOffset_ = 0;
    double printerRightOffset_ = 0;
    double printerTopOffset_ = 0;
    double printerBottomOffset_ = 0;
    PageLayout pageLayout_ = PageLayout::AutoCalculate;
    int32_t numOfRows_ = 1;
    int32_t numOfCols_ = 1;
    int32_t requestedRows_ = 1; // as last asked for, at least 1
    int32_t requestedCols_ = 1;
    double colSeparation_ = 0;
    double rowSeparation_ = 0;
    int32_t cropMarks_ = CropMarks::PageMarks;
    int16_t paperSizeNumber_ = 1;
    int16_t paperDisplayScaleMode_ = 1;
    QString labelCategory_;
    QString labelProduct_;
    double paperHeight_ = 11;
    double paperWidth_ = 8.5;
    int32_t printOrientation_ = 1;
    int32_t documentFeed_ = 11;
    int32_t documentDPI_ = 300;
    double documentWidth_ = 1050;
    double documentHeight_ = 600;
    DocumentType documentType_ = DocumentType::BusinessCard;
    int32_t displayScaleMode_ = 1;
    bool rulerVisibility_ = true;
    int32_t rulerScaleMode_ = 1;
};
