#pragma once
// What the sheet tests share: two scripted printers with the same Letter
// paper, one that prints to the paper's edge and one with unprintable
// borders, sheets laid out by hand on either, and solid card pictures.

#include "document/clsPageSettings.h"
#include "document/documenttype.h"
#include "platform/scriptedprinters.h"
#include "platform/services.h"
#include "printing/printersurface.h"
#include "printing/recordingsurface.h"
#include "printsetup/modPrint.h"
#include "printsetup/modPrinterDriver.h"
#include "tests/support/fakeservices.h"
#include "tests/support/pdfoutput.h"

#include <QImage>
#include <QPrinter>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace sheettest {

// Letter with borders of 0.25 left, 0.3 right, 0.2 top and 0.4 bottom.
inline const vlm::PaperMetrics borderless{8.5, 11, 0, 0, 0, 0};
inline const vlm::PaperMetrics bordered{8.5, 11, 0.25, 0.3, 0.2, 0.4};

struct Sheet {
    double cardWidth = 3.5; // inches
    double cardHeight = 2;
    int32_t rows = 1;
    int32_t columns = 1;
    double left = 0;
    double top = 0;
    double colGap = 0;
    double rowGap = 0;
    int32_t cropMarks = CropMarks::None;
    int32_t orientation = modPrinterDriver::Portrait;
};

// A label sheet of 3 x 10 address labels, 2.625 x 1 inches.
// A job on a printer that writes the page settings' printout into a PDF
// file through Qt.
inline std::shared_ptr<vlm::PrinterJob> pdfPrinterJob(const clsPageSettings &page, const QString &pdf)
{
    auto job = std::make_shared<vlm::PrinterJob>();
    job->printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    vlm::test::setPdfOutput(*job->printer, page, pdf);
    return job;
}

inline Sheet addressLabels()
{
    return {2.625, 1, 10, 3, 0.1875, 0.5, 0.125, 0, CropMarks::None, modPrinterDriver::Portrait};
}

// A business-card sheet of 2 x 5 cards, 3.5 x 2 inches.
inline Sheet businessCards()
{
    return {3.5, 2, 5, 2, 0.75, 0.5, 0, 0, CropMarks::None, modPrinterDriver::Portrait};
}

class SheetTest : public testing::Test {
protected:
    void SetUp() override
    {
        printers.addPrinter({{"Edge", "Edge to edge", "lp0"}, {{1, "Letter", borderless}}, 1});
        printers.addPrinter({{"Office", "Laser", "lp1"}, {{1, "Letter", bordered}}, 1});
        printers.setDefaultPrinter("Edge");
        fakes.install(vlm::services::printerSystem, &printers);
    }

    // The sheet on Letter as the named printer measures it, at 300 dpi.
    static clsPageSettings pageOf(const Sheet &sheet, const QString &printer = QStringLiteral("Edge"),
                                  DocumentType documentType = DocumentType::BusinessCard)
    {
        EXPECT_TRUE(modPrinterDriver::selectPrinter(printer));
        clsPageSettings page;
        page.setDocumentType(documentType);
        page.setPaperSizeNumber(1, true);
        page.setPrintOrientation(sheet.orientation);
        page.setPageLayout(PageLayout::Custom);
        page.setDocumentDimensions(1, sheet.cardWidth, sheet.cardHeight, 300);
        page.setNumOfRows(sheet.rows);
        page.setNumOfCols(sheet.columns);
        page.setLeftMargin(sheet.left);
        page.setTopMargin(sheet.top);
        page.setColSeparation(sheet.colGap);
        page.setRowSeparation(sheet.rowGap);
        page.setCropMarks(sheet.cropMarks);
        return page;
    }

    vlm::ScriptedPrinters printers;
    vlm::test::FakeServices fakes;
};

// A card picture of one colour.
inline QImage solidCard(QRgb color, int width = 40, int height = 20)
{
    QImage card(width, height, QImage::Format_RGB32);
    card.fill(color);
    return card;
}

// Equal to a thousandth of a dot at 300 dpi.
inline bool sameInches(double a, double b)
{
    return std::abs(a - b) * 300 < 1e-3;
}

inline bool sameArea(const QRectF &a, const QRectF &b)
{
    return sameInches(a.left(), b.left()) && sameInches(a.top(), b.top()) && sameInches(a.width(), b.width())
           && sameInches(a.height(), b.height());
}

inline bool sameSegment(const vlm::RecordedLine &line, QPointF from, QPointF to)
{
    return sameInches(line.from.x(), from.x()) && sameInches(line.from.y(), from.y())
           && sameInches(line.to.x(), to.x()) && sameInches(line.to.y(), to.y());
}

} // namespace sheettest
