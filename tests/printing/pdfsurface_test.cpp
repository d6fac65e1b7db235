// The printer end printing to a PDF file, and the program's own PDF file:
// pages, paper, and cards where the page settings put them on the paper,
// read back with poppler.

#include "printing/clsPrintEngine.h"
#include "printing/pdffilesurface.h"
#include "printing/pdfwriter.h"
#include "printing/printersurface.h"

#include "tests/printing/pdfraster.h"
#include "tests/printing/sheetfixture.h"
#include "platform/services.h"
#include "tests/support/fakeservices.h"
#include "tests/support/scriptedmessages.h"

#include <QDir>
#include <QPrinter>
#include <QTemporaryDir>

#include <sys/stat.h>

#include <memory>

using namespace sheettest;

namespace {

// At 50 dots per inch a letter page renders to 425 by 550 pixels, or 550 by 425 on its side, the
// sizes the cases give.
constexpr int Dpi = 50;

QPoint atInches(double x, double y)
{
    return QPoint(int(x * Dpi), int(y * Dpi));
}

// A surface case: the printer name for pageOf, the orientation, how many cards to paste, and the
// size in pixels the rendered paper must have.
struct PdfCase {
    const char *name;
    const char *printer;
    int32_t orientation;
    int cards;
    QSize paperPixels;
};

void PrintTo(const PdfCase &c, std::ostream *os)
{
    *os << c.name;
}

// The sheet fixture, parameterised by one PdfCase per run.
class PdfSurface : public SheetTest, public testing::WithParamInterface<PdfCase> {};

// The cards of the case, in the design's colour, in their cells of each
// page, and the margins white.
void expectCardsInTheirCells(const PdfCase &c, const Sheet &sheet, const QString &pdf, QRgb design)
{
    const int cells = sheet.rows * sheet.columns;
    // Pages by rounding up: 13 cards on 10 cells gives (13 + 9) / 10 = 2 pages.
    const int pages = (c.cards + cells - 1) / cells;
    ASSERT_EQ(pdfPageCount(pdf), pages);
    for (int p = 1; p <= pages; ++p) {
        const QImage picture = pdfPage(pdf, p, Dpi);
        ASSERT_EQ(picture.size(), c.paperPixels) << "page " << p;
        for (int cell = 0; cell < cells; ++cell) {
            const int row = cell / sheet.columns, column = cell % sheet.columns;
            // No gap is added between cells, so this placement expects cells that abut.
            const double x = sheet.left + column * sheet.cardWidth, y = sheet.top + row * sheet.cardHeight;
            // Cards fill the cells in order, page after page; a cell past the last card must stay
            // white.
            const bool printed = (p - 1) * cells + cell < c.cards;
            // Well inside the cell: a quarter inch from its edges.
            for (const QPoint at :
                 {atInches(x + 0.25, y + 0.25), atInches(x + sheet.cardWidth - 0.25, y + 1.75)})
                EXPECT_TRUE(nearColor(picture.pixel(at), printed ? design : qRgb(255, 255, 255)))
                    << "page " << p << " cell " << cell << " at " << at.x() << "," << at.y() << ": "
                    << std::hex << picture.pixel(at);
        }
        // The margins: a tenth of an inch outside the sheet on each side.
        const double right = sheet.left + sheet.columns * sheet.cardWidth;
        // The probes at 3 inches down and 2 inches across land inside the sheet's span on the
        // other axis.
        const double bottom = sheet.top + sheet.rows * sheet.cardHeight;
        for (const QPoint at : {atInches(sheet.left - 0.1, 3), atInches(right + 0.1, 3),
                                atInches(2, sheet.top - 0.1), atInches(2, bottom + 0.1)})
            EXPECT_TRUE(nearColor(picture.pixel(at), qRgb(255, 255, 255)))
                << "page " << p << " at " << at.x() << "," << at.y();
    }
}

} // namespace

TEST_P(PdfSurface, CardsSitInTheirCellsOnThePaperAndMarginsStayWhite)
{
    if (!havePoppler())
        GTEST_SKIP() << "poppler-utils (pdftoppm, pdfinfo) is not installed";
    const PdfCase &c = GetParam();
    Sheet sheet = businessCards();
    sheet.orientation = c.orientation;
    // A landscape case replaces the fixture's sheet with one of its own, built in full.
    if (c.orientation == modPrinterDriver::Landscape)
        sheet = Sheet{3.5, 2, 4, 3, 0.25, 0.25, 0, 0, CropMarks::None, modPrinterDriver::Landscape};
    const clsPageSettings page = pageOf(sheet, c.printer);
    QTemporaryDir folder;
    const QString pdf = folder.filePath("sheet.pdf");
    // The colour of every card; anything else in a printed cell fails the check.
    const QRgb design = qRgb(200, 40, 90);
    // The printer's PDF output and the program's own PDF file.
    for (const bool ownFile : {false, true}) {
        SCOPED_TRACE(ownFile ? "the program's PDF file" : "the printer's PDF output");
        {
            // The surface lives in the inner block and is destroyed before the file is read back.
            std::unique_ptr<vlm::PrintSurface> surface;
            if (ownFile)
                surface = std::make_unique<vlm::PdfFileSurface>(page, pdf);
            else
                surface = std::make_unique<vlm::PrinterSurface>(pdfPrinterJob(page, pdf));
            clsPrintEngine engine;
            const int cells = sheet.rows * sheet.columns;
            for (int n = 0; n < c.cards; ++n) {
                // Card n goes to its cell on the current page; the engine is given the card's
                // number, not its cell.
                engine.pasteCardOnThePage(page, *surface, solidCard(design, 1050, 600), n);
                // A new page after each full sheet: for 13 cards on 10 cells, once after the
                // tenth. EdgeToEdgeOneSheet calls it after its tenth and last card too, and its
                // file is still expected to have one page.
                if ((n + 1) % cells == 0)
                    surface->newPage();
            }
            EXPECT_TRUE(surface->endJob());
            // The drawable width must equal the printout width less both grips, to a thousandth.
            EXPECT_NEAR(surface->drawableWidth(),
                        page.getPrintoutWidth() - page.getPrintoutLeftGrip() - page.getPrintoutRightGrip(),
                        1e-3);
        }
        // Read only after the surface is gone, so both runs are checked on the finished file.
        expectCardsInTheirCells(c, sheet, pdf, design);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Pdf, PdfSurface,
    testing::Values(PdfCase{"EdgeToEdgeOneSheet", "Edge", modPrinterDriver::Portrait, 10, {425, 550}},
                    PdfCase{"BorderedTwoSheets", "Office", modPrinterDriver::Portrait, 13, {425, 550}},
                    PdfCase{"BorderedLandscape", "Office", modPrinterDriver::Landscape, 12, {550, 425}}),
    [](const testing::TestParamInfo<PdfCase> &info) { return std::string(info.param.name); });

TEST_F(SheetTest, PdfInAFolderThatIsNotThereFailsTheJob)
{
    const clsPageSettings page = pageOf(businessCards());
    // A PDF job in a folder that does not exist fails at the first card, before any page begins.
    vlm::PrinterSurface surface(pdfPrinterJob(page, "/nonexistent-folder-for-vellumo/sheet.pdf"));
    clsPrintEngine engine;
    engine.pasteCardOnThePage(page, surface, solidCard(qRgb(1, 2, 3)), 0);
    EXPECT_TRUE(surface.hasFailed());
    EXPECT_FALSE(surface.endJob());
    EXPECT_EQ(surface.pagesBegun(), 0);

    // The program's own writer says why, once.
    vlm::test::messages().clear();
    vlm::PdfFileSurface file(page, "/nonexistent-folder-for-vellumo/sheet.pdf");
    engine.pasteCardOnThePage(page, file, solidCard(qRgb(1, 2, 3)), 0);
    // A second card after the failure must not raise a second message.
    engine.pasteCardOnThePage(page, file, solidCard(qRgb(1, 2, 3)), 1);
    EXPECT_TRUE(file.hasFailed());
    EXPECT_FALSE(file.endJob());
    EXPECT_EQ(file.pagesBegun(), 0);
    ASSERT_EQ(vlm::test::messages().shown().size(), 1u);
    EXPECT_EQ(
        vlm::test::messages().shown()[0].text,
        QStringLiteral("The PDF file \"/nonexistent-folder-for-vellumo/sheet.pdf\" cannot be written: the "
                       "folder \"/nonexistent-folder-for-vellumo\" does not exist."));
}

TEST_F(SheetTest, AnAbortedPdfJobLeavesNoFile)
{
    const clsPageSettings page = pageOf(businessCards());
    QTemporaryDir folder;
    const QString pdf = folder.filePath("aborted.pdf");
    vlm::PrinterSurface surface(pdfPrinterJob(page, pdf));
    clsPrintEngine engine;
    engine.pasteCardOnThePage(page, surface, solidCard(qRgb(1, 2, 3)), 0);
    ASSERT_EQ(surface.pagesBegun(), 1);
    // Aborting a begun printer job must remove the file at the path.
    surface.abortJob();
    EXPECT_FALSE(QFile::exists(pdf));

    vlm::PdfFileSurface file(page, pdf);
    engine.pasteCardOnThePage(page, file, solidCard(qRgb(1, 2, 3)), 0);
    ASSERT_EQ(file.pagesBegun(), 1);
    const auto entries = [&] { return QDir(folder.path()).entryList(QDir::Files | QDir::Hidden); };
    // The program's writer writes a second file beside the path while the job runs, so the path
    // itself has no file yet.
    EXPECT_EQ(entries().size(), 1); // the file being written, beside the path
    EXPECT_FALSE(QFile::exists(pdf));
    file.abortJob();
    // Aborting removes that file, leaving the folder empty.
    EXPECT_TRUE(entries().isEmpty());
}

// A writer that goes before it is closed drops the file it was writing:
// the path keeps what it held, and nothing is left beside it.
TEST(PdfWriter, AWriterGoneUnclosedLeavesThePathAsItWas)
{
    QTemporaryDir folder;
    const QString pdf = folder.filePath("kept.pdf");
    // Something already at the path, which an unclosed writer must leave as it was.
    QFile earlier(pdf);
    ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
    earlier.write("earlier");
    earlier.close();
    {
        // Opened and given a page and a line, but never closed before the scope ends.
        vlm::PdfWriter writer;
        ASSERT_TRUE(writer.open(pdf));
        writer.beginPage(QSizeF(720, 360));
        writer.drawLine(QPointF(0, 0), QPointF(100, 100), vlm::rgb(0, 0, 0), false);
    }
    ASSERT_TRUE(earlier.open(QIODevice::ReadOnly));
    EXPECT_EQ(earlier.readAll(), "earlier");
    // Hidden files are listed too, so any file the writer left beside the path would show up here.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"kept.pdf"});
}

// A job that fails (a full disk, a path that takes no file) keeps the file
// printed there before as it was, and says why once; a path that is no
// regular file is refused at the first card, without waiting on a reader.
TEST_F(SheetTest, AFailedJobKeepsThePdfPrintedBefore)
{
    const clsPageSettings page = pageOf(businessCards());
    QTemporaryDir folder;
    const QString pdf = folder.filePath("cards.pdf");
    const QString fifo = folder.filePath("fifo.pdf");
    // A named pipe, which exists in the folder but is not a regular file.
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    clsPrintEngine engine;
    // Each run pastes three cards into a fresh file surface and returns whether endJob succeeded.
    const auto print = [&](const QString &path, QRgb colour) {
        vlm::PdfFileSurface file(page, path);
        for (int n = 0; n < 3; ++n)
            engine.pasteCardOnThePage(page, file, solidCard(colour), n);
        return file.endJob();
    };
    ASSERT_TRUE(print(pdf, qRgb(10, 20, 30)));
    QFile printed(pdf);
    ASSERT_TRUE(printed.open(QIODevice::ReadOnly));
    const QByteArray before = printed.readAll();
    printed.close();
    // The earlier good print, kept to compare byte for byte after each failed run.
    ASSERT_GT(before.size(), 100);

    vlm::test::FakeServices fakes;
    // Each way a write can fail, with the reason that must end the one message shown.
    const struct {
        const char *name;
        QString path;
        qint64 space; // the bytes the disk takes; -1 for no limit
        QString says;
    } cases[] = {
        {"a full disk", pdf, 0, "There is not enough space on the disk."},
        {"a disk full half-way", pdf, before.size() / 2, "There is not enough space on the disk."},
        {"a FIFO", fifo, -1, "It is not a regular file."},
        {"/dev/full", "/dev/full", -1, "It is not a regular file."},
        {"a folder", folder.path(), -1, "It is a folder, not a file."},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Only the disk cases fake the free space: none at all, or half the earlier file's size so
        // the write fails partway.
        if (c.space >= 0)
            fakes.install(vlm::services::diskSpaceLeft, [space = c.space](const QString &) { return space; });
        vlm::test::messages().clear();
        EXPECT_FALSE(print(c.path, qRgb(200, 0, 0)));
        ASSERT_EQ(vlm::test::messages().shown().size(), 1u);
        EXPECT_EQ(vlm::test::messages().shown()[0].text, vlm::unwritablePdfFileText(c.path, c.says));
        // The composed text must end in the reason itself, so no second full stop is added after
        // it.
        EXPECT_TRUE(vlm::test::messages().shown()[0].text.endsWith(c.says)); // one full stop
        ASSERT_TRUE(printed.open(QIODevice::ReadOnly));
        // The earlier file must be unchanged after every failure, including the partway one.
        EXPECT_TRUE(printed.readAll() == before);
        printed.close();
        // Only the earlier PDF and the pipe remain, so a failed run leaves no file of its own
        // beside them.
        EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::System | QDir::Hidden),
                  (QStringList{"cards.pdf", "fifo.pdf"}));
    }
}
