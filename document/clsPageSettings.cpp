/*
 * Holds a document's page setup: the paper, its printer offsets and orientation, the margins and
 * gaps, and the grid of cards in rows and columns. It also holds the design's size in dots and
 * resolution, the envelope feed and the display and ruler scale modes. Setters cascade: a new
 * document type applies its defaults, which pick a page layout. That layout fills the grid as one
 * cell, as many design-sized cells as fit the paper, or from the label-stock catalogue service.
 * Printout queries swap paper sides and printer offsets for landscape, and the cell queries and
 * notice measure cards against that printout. The settings are saved as tagged fields and read
 * back through the setters, in an order that lets stored values override derived ones.
 */
#include "document/clsPageSettings.h"

#include "common/failures.h"
#include "common/modConversion.h"
#include "document/geometry/clsBoundingBox.h"
#include "common/numbertext.h"
#include "common/taggedrecord.h"
#include "document/documenttype.h"
#include "common/labelstockcatalogue.h"
#include "common/services.h"
#include "platform/rounding.h"
#include "printsetup/modPrint.h"
#include "printsetup/modPrinterDriver.h"

#include <QStringList>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

namespace {

// Spelled as the catalogue's built-in stock, so a new document selects that stock.
const QString CustomLabelStock = QStringLiteral("<Custom>");

// Held as doubles so that reals are compared with the 32-bit bounds before any conversion.
constexpr double LargestLong = std::numeric_limits<int32_t>::max();
constexpr double SmallestLong = std::numeric_limits<int32_t>::min();

// The whole part of a real, held to the 32-bit range.
int32_t wholePart(double value)
{
    // Truncates toward zero: 3.9 gives 3, -3.9 gives -3, 1e12 gives 2147483647 and NaN gives 0.
    if (std::isnan(value))
        return 0;
    const double whole = std::trunc(value);
    if (whole >= LargestLong)
        return std::numeric_limits<int32_t>::max();
    if (whole <= SmallestLong)
        return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(whole);
}

} // namespace

clsPageSettings::clsPageSettings()
{
    initializeObject();
}

// The default design is 1050 by 600 dots at 300 dpi, 3.5 by 2 inches. The paper is loaded before
// the layout because the automatic layout divides the paper by the design.
void clsPageSettings::initializeObject()
{
    leftMargin_ = rightMargin_ = topMargin_ = bottomMargin_ = 0;
    numOfRows_ = numOfCols_ = 1;
    colSeparation_ = rowSeparation_ = 0;
    cropMarks_ = CropMarks::PageMarks;
    paperDisplayScaleMode_ = modConversion::Inches;
    labelCategory_ = CustomLabelStock;
    labelProduct_ = CustomLabelStock;
    printOrientation_ = modPrinterDriver::Portrait;
    documentFeed_ = EnvelopeFeed::LandscapeRightFaceDown;
    documentDPI_ = 300;
    documentWidth_ = 1050;
    documentHeight_ = 600;
    documentType_ = DocumentType::BusinessCard;
    displayScaleMode_ = modConversion::Inches;
    rulerVisibility_ = true;
    rulerScaleMode_ = modConversion::Inches;
    // Forced, because paperSizeNumber_ may already hold 1 and would otherwise skip loading the
    // paper's measurements.
    setPaperSizeNumber(1, true);
    setPageLayout(PageLayout::AutoCalculate);
}

void clsPageSettings::setNumOfRows(int32_t numOfRows)
{
    // The asked count is kept, at least 1, for cellsBeyondThePaperNotice; the count used is capped
    // at vlm::MostCellsAcross. Asking for 0 gives 1 and 1.
    requestedRows_ = std::max(numOfRows, 1);
    numOfRows_ = std::min(requestedRows_, vlm::MostCellsAcross);
}

void clsPageSettings::setNumOfCols(int32_t numOfCols)
{
    requestedCols_ = std::max(numOfCols, 1);
    numOfCols_ = std::min(requestedCols_, vlm::MostCellsAcross);
}

void clsPageSettings::setPaperSizeNumber(int16_t paperSizeNumber, bool forceReset)
{
    // The same number reloads nothing unless forced.
    if (paperSizeNumber == paperSizeNumber_ && !forceReset)
        return;
    paperSizeNumber_ = paperSizeNumber;
    const vlm::PaperMetrics paper = modPrinterDriver::getPaperMetrics(paperSizeNumber);
    paperWidth_ = paper.paperWidth;
    paperHeight_ = paper.paperHeight;
    printerLeftOffset_ = paper.leftOffset;
    printerRightOffset_ = paper.rightOffset;
    printerTopOffset_ = paper.topOffset;
    printerBottomOffset_ = paper.bottomOffset;
}

void clsPageSettings::setLabelCategory(const QString &labelCategory)
{
    // Compared exactly, with case. Only label documents rebuild their layout from the stock; other
    // types just store the name.
    if (labelCategory == labelCategory_)
        return;
    labelCategory_ = labelCategory;
    if (isLabelDocument())
        setPageLayout(PageLayout::LabelStock);
}

void clsPageSettings::setLabelProduct(const QString &labelProduct)
{
    if (labelProduct == labelProduct_)
        return;
    labelProduct_ = labelProduct;
    if (isLabelDocument())
        setPageLayout(PageLayout::LabelStock);
}

void clsPageSettings::setPageLayout(PageLayout pageLayout)
{
    // Any value is stored; one outside the cases below leaves the grid and margins as they are.
    pageLayout_ = pageLayout;
    switch (pageLayout) {
    case PageLayout::Single:
        setNumOfRows(1);
        setNumOfCols(1);
        break;
    case PageLayout::AutoCalculate:
        // The design's size is rounded half to even to whole dots first: 1050.5 gives 1050.
        calculateAutoLayout(documentDPI_, vlm::roundHalfEven(documentWidth_),
                            vlm::roundHalfEven(documentHeight_));
        break;
    case PageLayout::LabelStock: applyLabelStockLayout(); break;
    default: break;
    }
}

void clsPageSettings::setDocumentFeed(int32_t documentFeed)
{
    // Other document types only store the feed; an envelope is placed again and kept to a single
    // cell.
    if (documentFeed == documentFeed_)
        return;
    documentFeed_ = documentFeed;
    if (documentType_ == DocumentType::Envelope) {
        placeEnvelope();
        setPageLayout(PageLayout::Single);
    }
}

void clsPageSettings::setRulerScaleMode(int32_t rulerScaleMode)
{
    rulerScaleMode_ = rulerScaleMode;
    // The ruler's unit also becomes the display unit.
    displayScaleMode_ = rulerScaleMode;
}

void clsPageSettings::setDocumentType(DocumentType documentType)
{
    // The same type applies nothing; resetDefaults applies the defaults whatever the type.
    if (documentType == documentType_)
        return;
    documentType_ = documentType;
    applyTypeDefaults();
}

void clsPageSettings::setDefaultMargins()
{
    leftMargin_ = rightMargin_ = topMargin_ = bottomMargin_ = 0;
}

void clsPageSettings::setDocumentDimensions(int32_t fromScaleMode, double currWidth, double currHeight,
                                            int32_t currDpi)
{
    // A resolution of zero or less ignores the whole call, size included.
    if (currDpi <= 0)
        return;
    documentDPI_ = currDpi;
    documentWidth_ = modConversion::convertUnitToPixels(fromScaleMode, currWidth, currDpi);
    documentHeight_ = modConversion::convertUnitToPixels(fromScaleMode, currHeight, currDpi);
    // placeEnvelope acts only on envelopes. Only the automatic layout is recomputed for the new
    // size; a label-stock or single layout keeps its grid.
    placeEnvelope();
    if (pageLayout_ == PageLayout::AutoCalculate)
        setPageLayout(PageLayout::AutoCalculate);
}

void clsPageSettings::resetDefaults()
{
    applyTypeDefaults();
}

clsBoundingBox clsPageSettings::getBoundingBox() const
{
    return clsBoundingBox(0, 0, vlm::roundHalfEven(documentWidth_), vlm::roundHalfEven(documentHeight_));
}

int32_t clsPageSettings::getTotalCellsOnThePage() const
{
    // Counts the capped rows and columns, not those asked for.
    return numOfRows_ * numOfCols_;
}

vlm::SheetCells clsPageSettings::getCellsOnPaper() const
{
    // The column count is always set; with no resolution the rows and columns on paper stay as
    // SheetCells starts them.
    vlm::SheetCells cells;
    cells.columns = numOfCols_;
    if (documentDPI_ <= 0)
        return cells;
    // The card size in inches is dots over dpi: 1050 dots at 300 dpi is 3.5 in. The pitch adds the
    // gap, so a 0.25 in gap gives 3.75.
    const double width = documentWidth_ / documentDPI_;
    const double height = documentHeight_ / documentDPI_;
    cells.rows =
        vlm::cellsOnPaper(numOfRows_, topMargin_, height + rowSeparation_, height, getPrintoutHeight());
    cells.columnsOnPaper =
        vlm::cellsOnPaper(numOfCols_, leftMargin_, width + colSeparation_, width, getPrintoutWidth());
    return cells;
}

// Cells count row by row: with 2 columns, cell 5 is column 1 of row 2, from 0. The rectangle is
// the part of the card, in its own dots, that stays on the paper.
QRect clsPageSettings::getCardOnPaper(int32_t cell) const
{
    const int32_t width = vlm::roundHalfEven(documentWidth_);
    const int32_t height = vlm::roundHalfEven(documentHeight_);
    // Guards the division and modulo below against zero.
    if (documentDPI_ <= 0 || numOfCols_ <= 0)
        return {0, 0, width, height};
    const double cardWidth = documentWidth_ / documentDPI_;
    const double cardHeight = documentHeight_ / documentDPI_;
    const vlm::CellOverhang across = vlm::cellOverhang(
        cell % numOfCols_, leftMargin_, cardWidth + colSeparation_, cardWidth, getPrintoutWidth());
    const vlm::CellOverhang down = vlm::cellOverhang(
        cell / numOfCols_, topMargin_, cardHeight + rowSeparation_, cardHeight, getPrintoutHeight());
    // Overhang inches become dots: 0.25 in at 300 dpi is 75 dots.
    const auto dots = [this](double inches) { return vlm::roundHalfEven(inches * documentDPI_); };
    // QRect corners are inclusive, hence the width less one for the right edge.
    return QRect(QPoint(dots(across.before), dots(down.before)),
                 QPoint(width - 1 - dots(across.after), height - 1 - dots(down.after)));
}

namespace {

// "column 3 runs 0.25 in past the paper's right edge"; "" when it does not.
QString overhangText(const QString &cells, int32_t index, const vlm::CellOverhang &overhang,
                     const char *before, const char *after)
{
    QStringList edges;
    const auto edge = [&](double by, const char *name) {
        // Only an edge actually overrun is named; 'g' with 4 digits writes 0.254321 as 0.2543.
        if (by > 0)
            edges << QStringLiteral("%1 in past the paper's %2 edge").arg(QString::number(by, 'g', 4), name);
    };
    edge(overhang.before, before);
    edge(overhang.after, after);
    if (edges.isEmpty())
        return {};
    // Indexes are shown counting from 1.
    return QStringLiteral("%1 %2 runs %3").arg(cells).arg(index + 1).arg(edges.join(QStringLiteral(" and ")));
}

} // namespace

QString clsPageSettings::cellsBeyondThePaperNotice(const QString &path) const
{
    const vlm::SheetCells cells = getCellsOnPaper();
    // Names the counts asked for, not the capped ones.
    const QString asked = QStringLiteral("The document [ %1 ] asks for %2 rows and %3 columns of cards, ")
                              .arg(path)
                              .arg(requestedRows_)
                              .arg(requestedCols_);
    // With no card on the paper, that single sentence replaces all the detail below.
    if (cells.count() == 0)
        return asked + QStringLiteral("but none lies on its paper; nothing of it is printed.");
    QString told;
    // Capping by vlm::MostCellsAcross also shows up here, since the counts on paper are compared
    // with those asked.
    if (cells.rows.count != requestedRows_ || cells.columnsOnPaper.count != requestedCols_)
        told = QStringLiteral("only %1 rows and %2 columns lie on its paper; the others are not printed.")
                   .arg(cells.rows.count)
                   .arg(cells.columnsOnPaper.count);
    // The first and the last row and column on the paper may run past it.
    const double width = documentWidth_ / documentDPI_;
    const double height = documentHeight_ / documentDPI_;
    QStringList cut;
    const auto cutAt = [&](const QString &name, const vlm::CellSpan &span, double origin, double pitch,
                           double size, double length, const char *before, const char *after) {
        // Only the first and last rows or columns can overhang. When just one lies on the paper
        // both are the same cell, and the duplicate text is dropped.
        for (const int32_t i : {span.first, span.first + span.count - 1}) {
            const QString text =
                overhangText(name, i, vlm::cellOverhang(i, origin, pitch, size, length), before, after);
            if (!text.isEmpty() && !cut.contains(text))
                cut << text;
        }
    };
    cutAt(QStringLiteral("row"), cells.rows, topMargin_, height + rowSeparation_, height, getPrintoutHeight(),
          "top", "bottom");
    cutAt(QStringLiteral("column"), cells.columnsOnPaper, leftMargin_, width + colSeparation_, width,
          getPrintoutWidth(), "left", "right");
    if (!cut.isEmpty()) {
        QString sentence = cut.join(QStringLiteral(", ")) + QStringLiteral(": its cards are printed cut.");
        // After the sentence about counts the cut cells start a new sentence: "...are not printed.
        // Row 1 runs ...".
        if (!told.isEmpty())
            sentence[0] = sentence[0].toUpper();
        told += (told.isEmpty() ? QString() : QStringLiteral(" ")) + sentence;
    }
    // Returns an empty text when every asked card lies wholly on the paper.
    if (told.isEmpty())
        return {};
    return asked + QStringLiteral("but ") + told;
}

bool clsPageSettings::isLabelDocument() const
{
    return documentType_ == DocumentType::Label || documentType_ == DocumentType::BarcodeLabel;
}

void clsPageSettings::applyTypeDefaults()
{
    // Types outside the cases below keep their layout and crop marks.
    switch (documentType_) {
    case DocumentType::BusinessCard:
        setPageLayout(PageLayout::AutoCalculate);
        cropMarks_ = CropMarks::PageMarks;
        break;
    case DocumentType::Envelope:
        // The feed is set directly, so the envelope is placed even when setDocumentFeed would see
        // no change.
        documentFeed_ = EnvelopeFeed::LandscapeRightFaceDown;
        placeEnvelope();
        // Placing comes before the single layout, which does not touch margins.
        setPageLayout(PageLayout::Single);
        cropMarks_ = CropMarks::Dotted;
        break;
    case DocumentType::Label:
    case DocumentType::BarcodeLabel:
        setPageLayout(PageLayout::LabelStock);
        cropMarks_ = CropMarks::PageMarks;
        break;
    default: break;
    }
}

// As many cells of the design's size as fit down and across the paper,
// centred on it, without gaps. A design without a size (or without a
// resolution to measure it by) takes a single cell and leaves the margins.
// A design larger than the paper gets one cell and negative margins.
void clsPageSettings::calculateAutoLayout(int32_t dpi, double width, double height)
{
    if (dpi > 0) {
        // Both sides become inches, so they can be divided into the paper size.
        width = modConversion::convertPixelsToUnit(modConversion::Inches, width, dpi);
        height = modConversion::convertPixelsToUnit(modConversion::Inches, height, dpi);
    }
    // The margins are left as they were in this case.
    if (dpi <= 0 || width == 0 || height == 0) {
        setNumOfRows(1);
        setNumOfCols(1);
        return;
    }
    // Uses the chosen print orientation, not the envelope feed that getPrintoutOrientation
    // follows.
    const bool landscape = printOrientation_ == modPrinterDriver::Landscape;
    const double down = landscape ? paperWidth_ : paperHeight_;
    const double across = landscape ? paperHeight_ : paperWidth_;
    // On 8.5 by 11 inch portrait paper with a 3.5 by 2 inch card: 5 rows with 0.5 in top and
    // bottom, 2 columns with 0.75 in left and right. A 12 inch tall card gives 0 rows, raised to
    // 1, and margins of -0.5 in.
    setNumOfRows(wholePart(down / height));
    // The margin uses the count after setNumOfRows, so clamping to 1 or to vlm::MostCellsAcross is
    // reflected here.
    topMargin_ = (down - numOfRows_ * height) / 2;
    bottomMargin_ = topMargin_;
    setNumOfCols(wholePart(across / width));
    leftMargin_ = (across - numOfCols_ * width) / 2;
    rightMargin_ = leftMargin_;
    colSeparation_ = 0;
    rowSeparation_ = 0;
}

void clsPageSettings::applyLabelStockLayout()
{
    vlm::LabelStockCatalogue *catalogue = vlm::services::labelStockCatalogue.current();
    // Without a catalogue the layout stays as it was.
    if (!catalogue)
        return;
    // A step that fails is skipped and leaves what it would have set as it was.
    vlm::skippingFailures([&] { catalogue->setLabelCategory(labelCategory_); });
    // The product comes after its category, since the catalogue looks a product up within the
    // current category.
    vlm::skippingFailures([&] { catalogue->setProductName(labelProduct_); });
    vlm::skippingFailures([&] { leftMargin_ = catalogue->getLeftMargin(); });
    // The catalogue gives only left and top margins, so right mirrors left and bottom mirrors top.
    vlm::skippingFailures([&] { rightMargin_ = catalogue->getLeftMargin(); });
    vlm::skippingFailures([&] { topMargin_ = catalogue->getTopMargin(); });
    vlm::skippingFailures([&] { bottomMargin_ = catalogue->getTopMargin(); });
    vlm::skippingFailures([&] { colSeparation_ = catalogue->getColSeparation(); });
    vlm::skippingFailures([&] { rowSeparation_ = catalogue->getRowSeparation(); });
    // The counts go through the setters, so the asked counts are kept and the used ones capped.
    vlm::skippingFailures([&] { setNumOfCols(catalogue->getColumns()); });
    vlm::skippingFailures([&] { setNumOfRows(catalogue->getRows()); });
}

// The envelope's place on the paper by its feed, as the top and left
// margins. Only envelope documents with a resolution are placed.
void clsPageSettings::placeEnvelope()
{
    if (documentType_ != DocumentType::Envelope || documentDPI_ <= 0)
        return;
    const double width =
        modConversion::convertPixelsToUnit(modConversion::Inches, documentWidth_, documentDPI_);
    const double height =
        modConversion::convertPixelsToUnit(modConversion::Inches, documentHeight_, documentDPI_);
    // The margins depend on the feed and on the printout's size in its feed orientation.
    topMargin_ = modPrint::getEnvelopeTopMargin(documentFeed_, height, getPrintoutHeight());
    leftMargin_ = modPrint::getEnvelopeLeftMargin(documentFeed_, width, getPrintoutWidth());
}

int32_t clsPageSettings::getPrintoutOrientation() const
{
    // For envelopes the feed decides the orientation and the print orientation is ignored.
    if (documentType_ == DocumentType::Envelope)
        return EnvelopeFeed::isLandscape(documentFeed_) ? modPrinterDriver::Landscape
                                                        : modPrinterDriver::Portrait;
    return printOrientation_;
}

double clsPageSettings::getPrintoutWidth() const
{
    // In landscape the paper's height runs across the printout.
    return getPrintoutOrientation() == modPrinterDriver::Landscape ? paperHeight_ : paperWidth_;
}

double clsPageSettings::getPrintoutHeight() const
{
    return getPrintoutOrientation() == modPrinterDriver::Landscape ? paperWidth_ : paperHeight_;
}

// The printer offsets turn with the paper: in landscape the left grip is the paper's top offset
// and the right grip its bottom offset.
double clsPageSettings::getPrintoutLeftGrip() const
{
    return getPrintoutOrientation() == modPrinterDriver::Landscape ? printerTopOffset_ : printerLeftOffset_;
}

double clsPageSettings::getPrintoutRightGrip() const
{
    return getPrintoutOrientation() == modPrinterDriver::Landscape ? printerBottomOffset_
                                                                   : printerRightOffset_;
}

// In landscape the top grip is the paper's left offset and the bottom grip its right offset.
double clsPageSettings::getPrintoutTopGrip() const
{
    return getPrintoutOrientation() == modPrinterDriver::Landscape ? printerLeftOffset_ : printerTopOffset_;
}

double clsPageSettings::getPrintoutBottomGrip() const
{
    return getPrintoutOrientation() == modPrinterDriver::Landscape ? printerRightOffset_
                                                                   : printerBottomOffset_;
}

namespace {

// The design's area in whole dots; nothing when it does not fit a 32-bit
// whole number.
std::optional<double> wholeArea(double width, double height)
{
    // Rounded to the nearest whole dot; NaN, infinity and values beyond the int32 range give
    // nothing.
    const double area = std::nearbyint(width * height);
    if (!std::isfinite(area) || area > LargestLong || area < SmallestLong)
        return std::nullopt;
    return area;
}

} // namespace

// 1050 by 600 dots is 630000, so sqrt(4000000 / 630000) is about 2.52, giving 2. An area of
// 4000000 or more, or none, allows only 1.
int32_t clsPageSettings::getMaxZoomRatio() const
{
    const auto area = wholeArea(documentWidth_, documentHeight_);
    if (!area || *area <= 0 || *area >= 4000000)
        return 1;
    return wholePart(std::sqrt(4000000 / *area));
}

// 630000 / 22500 is 28, whose root is about 5.29, giving 5; areas up to 22500 give 1.
int32_t clsPageSettings::getMinZoomRatio() const
{
    const auto area = wholeArea(documentWidth_, documentHeight_);
    if (!area || *area <= 22500)
        return 1;
    return wholePart(std::sqrt(*area / 22500));
}

// Reductions come first, then enlargements. For ratios 5 and 2 the list is 20, 25, 33, 50, 100,
// 200, with 100 / 3 cut to 33.
QList<int32_t> clsPageSettings::getZoomLevels() const
{
    QList<int32_t> levels;
    for (int32_t n = getMinZoomRatio(); n >= 1; --n)
        levels.append(100 / n);
    const int32_t maxRatio = getMaxZoomRatio();
    for (int32_t i = 2; i <= maxRatio; ++i)
        levels.append(100 * i);
    return levels;
}

QByteArray clsPageSettings::writeObject() const
{
    vlm::TaggedWriter w;
    // Each field is found again by its tag, so readObject sets them in its own order, not this
    // one.
    w.raw(getBeginSaveTag()).raw("\r\n");
    w.add("PL", leftMargin_)
        .add("PR", rightMargin_)
        .add("PT", topMargin_)
        .add("PB", bottomMargin_)
        .add("PFSC", static_cast<int32_t>(pageLayout_))
        .add("PNR", numOfRows_)
        .add("PNCl", numOfCols_)
        .add("PSCW", colSeparation_)
        .add("PSRW", rowSeparation_)
        .add("PSLT", labelCategory_)
        .add("PSLN", labelProduct_)
        .add("PSPSZ", int32_t(paperSizeNumber_))
        .add("PSPDSM", int32_t(paperDisplayScaleMode_))
        .add("CPM", cropMarks_)
        .add("PSPO", printOrientation_)
        .add("PSDF", documentFeed_)
        .add("PSDPI", documentDPI_)
        .add("PSDW", documentWidth_)
        .add("PSDH", documentHeight_)
        .add("PSDSM", displayScaleMode_)
        .add("PSDTYP", static_cast<int32_t>(documentType_))
        .add("DRSM", rulerScaleMode_)
        .add("DRV", rulerVisibility_);
    w.raw(getEndSaveTag());
    return w.result();
}

void clsPageSettings::readObject(QByteArrayView buffer)
{
    // The order matters because the setters cascade. The type applies its defaults, the label
    // names and layout rebuild the grid, and only then do the stored counts, margins and gaps
    // override what those steps derived.
    const vlm::TaggedReader record(buffer);
    // Hands a stored number to its setter; a missing or unreadable one
    // leaves the field as it is.
    const auto apply = [&](const char *tag, auto current, auto setter) {
        // The current value is passed by copy and only overwritten when the tag is read, so the
        // setter sees either the stored value or nothing.
        if (record.read(tag, current))
            setter(current);
    };
    // A resolution that no dialog takes is held to those they do: one of
    // thousands of dots an inch draws each text and line that much larger.
    apply("PSDPI", documentDPI_, [&](int32_t v) { setDocumentDPI(modConversion::heldDpi(v)); });
    // The size is read into the fields directly, bypassing setDocumentDimensions and its placing
    // and layout.
    record.read("PSDW", documentWidth_);
    record.read("PSDH", documentHeight_);
    apply("PSDSM", displayScaleMode_, [&](int32_t v) { setDisplayScaleMode(v); });
    apply("PSDTYP", static_cast<int32_t>(documentType_),
          [&](int32_t v) { setDocumentType(DocumentType(v)); });
    setLabelCategory(record.text("PSLT"));
    setLabelProduct(record.text("PSLN"));
    // The layout is set after the label names, so a label-stock layout looks up the stored stock.
    apply("PFSC", static_cast<int32_t>(pageLayout_), [&](int32_t v) { setPageLayout(PageLayout(v)); });
    apply("PNR", numOfRows_, [&](int32_t v) { setNumOfRows(v); });
    apply("PNCl", numOfCols_, [&](int32_t v) { setNumOfCols(v); });
    apply("PL", leftMargin_, [&](double v) { setLeftMargin(v); });
    apply("PR", rightMargin_, [&](double v) { setRightMargin(v); });
    apply("PT", topMargin_, [&](double v) { setTopMargin(v); });
    apply("PB", bottomMargin_, [&](double v) { setBottomMargin(v); });
    apply("PSCW", colSeparation_, [&](double v) { setColSeparation(v); });
    apply("PSRW", rowSeparation_, [&](double v) { setRowSeparation(v); });
    // Without a force, a stored number equal to the current one reloads no paper measurements.
    apply("PSPSZ", paperSizeNumber_, [&](int16_t v) { setPaperSizeNumber(v); });
    apply("PSPDSM", paperDisplayScaleMode_, [&](int16_t v) { setPaperDisplayScaleMode(v); });
    apply("CPM", cropMarks_, [&](int32_t v) { setCropMarks(v); });
    apply("PSPO", printOrientation_, [&](int32_t v) { setPrintOrientation(v); });
    // When an envelope's stored feed differs from the current one, this places the envelope again
    // and so replaces the margins read above.
    apply("PSDF", documentFeed_, [&](int32_t v) { setDocumentFeed(v); });
    apply("DRSM", rulerScaleMode_, [&](int32_t v) { setRulerScaleMode(v); });
    // Only the text "true", in any case, makes the ruler visible.
    setRulerVisibility(record.text("DRV").compare(QLatin1String("true"), Qt::CaseInsensitive) == 0);
}

void clsPageSettings::readOldDOCSettings(QByteArrayView buffer)
{
    const vlm::TaggedReader record(buffer);

    // Height, width, unit and dpi, each by its leading number.
    const QList<QByteArray> size = record.bytes("DOCSIZE").split('|');
    // Fewer than four fields leave the document's size as it was.
    const bool hasSize = size.size() >= 4;
    const auto leading = [&](int i) { return vlm::leadingNumber(QString::fromLatin1(size.at(i))); };

    // A stored 4 is the barcode label.
    const int32_t type = vlm::roundHalfEven(record.leading("DOCType"));
    // Other stored numbers are cast to DocumentType as they stand, and the type is set without
    // applying its defaults.
    documentType_ = type == 4 ? DocumentType::BarcodeLabel : DocumentType(type);

    // The begin tag is "DOCFrul" and the end tag "DOCFRul": found without
    // regard to case.
    bool rulerVisible = rulerVisibility_;
    record.read("DOCFrul", rulerVisible);

    // Stored height, width, unit, dpi are passed as unit, width, height, dpi.
    if (hasSize)
        setDocumentDimensions(vlm::roundHalfEven(leading(2)), leading(1), leading(0),
                              modConversion::heldDpi(vlm::roundHalfEven(leading(3))));
    setRulerVisibility(rulerVisible);
    // Inches also become the display unit, through setRulerScaleMode.
    setRulerScaleMode(modConversion::Inches);
}
