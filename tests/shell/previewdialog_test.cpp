// The print preview: every page places the cards of the print run with
// their records and copy numbers; its captions, paging, zoom and the
// question before an empty query's preview; a long page turn that Cancel
// stops; the document left as it was.

#include "shell/print/frmPreview.h"
#include "shell/print/printcommands.h"

#include "datamerge/clsDatabase.h"
#include "document/objects/objectfactory.h"
#include "document/services.h"
#include "editor/modFileOpen.h"
#include "platform/display.h"
#include "printing/printrun.h"
#include "tests/printing/cardfixture.h"
#include "tests/printing/pdfraster.h"
#include "tests/printing/printedcards.h"
#include "tests/shell/printfixture.h"
#include "tests/shell/progresslistener.h"
#include "tests/support/bytes.h"
#include "tests/support/documentfile.h"
#include "tests/support/hostilefixtures.h"

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QPushButton>

#include <atomic>
#include <chrono>
#include <thread>

using namespace printtest;
using cardtest::CardBox;
using cardtest::Slot;

namespace {

// Builds designs whose objects are all CardBoxes. SetUp registers a creator for each object type
// from 0 to 9 under its identifier, and TearDown puts the saved creators back after PrintTest's
// own teardown.
class PreviewDialog : public PrintTest {
protected:
    void SetUp() override
    {
        PrintTest::SetUp();
        cardFakes.keep(vlm::services::objectCreators);
        // Indexed by object type number, so the array needs one entry for each of types 0 to 9.
        static const char *const ids[] = {
            "line", "rectangle",  "ellipse", "gradient",       "image",
            "text", "autonumber", "barcode", "database field", "database picture"};
        for (int32_t type = 0; type <= 9; ++type) {
            const QString id = QString::fromLatin1(ids[type]);
            // id is captured by value, so each creator keeps its own identifier after the loop
            // ends.
            vlm::ObjectFactory::registerType(type, [id] { return std::make_shared<CardBox>(id); });
        }
    }
    void TearDown() override
    {
        PrintTest::TearDown();
        // Puts back the creator list that keep saved in SetUp.
        cardFakes.restore();
    }

    // A window of the cards' design (1 x 0.5 inch at 300 dpi) on a sheet
    // of that many rows and columns from 0.5 inch with gaps of 0.25, and the
    // boxes of the designSlots on its layer.
    frmVLDoc *designWindow(int32_t rows, int32_t columns, const QList<Slot> &designSlots,
                           DocumentType type = DocumentType::Label)
    {
        frmVLDoc *window = newWindow(type);
        clsPageSettings page = window->getPageSettings();
        page.setPageLayout(PageLayout::Custom);
        page.setDocumentDimensions(0, cardtest::DesignWidth, cardtest::DesignHeight, 300);
        page.setNumOfRows(rows);
        page.setNumOfCols(columns);
        page.setLeftMargin(0.5);
        page.setTopMargin(0.5);
        page.setColSeparation(0.25);
        page.setRowSeparation(0.25);
        page.setCropMarks(CropMarks::None);
        window->assignPageSettings(&page);
        window->getPrintContext().setVolumeOption(
            VolumeOption::SpecifyCards); // the replicas as the test sets them
        const std::shared_ptr<clsLayer> layer = window->getDocLayers().getLayerItem(1);
        for (const Slot &slot : designSlots) {
            CardBox data{QString::fromLatin1(slot.identifier)};
            // Each slot is a box 60 dots wide at its x and as tall as the card, so previewColor
            // samples its middle at x + 30.
            data.box.setBounds(slot.x, 0, 60, cardtest::DesignHeight);
            data.color = cardtest::DesignColor;
            // Only field slots are marked as linked to the data source.
            data.linked = slot.type == ObjectType::DatabaseField;
            auto envelope = std::make_shared<clsObject>();
            envelope->setObjectData(slot.type, &data);
            layer->addObjectToLayer(1, envelope);
        }
        return window;
    }
    // A table "People" of that many records with their colours, the
    // window's data source.
    void attachPeople(frmVLDoc &window, int count)
    {
        // The database file goes into the test's output folder and is replaced on each call.
        const QString path = output.filePath("people.db");
        {
            // Held in a block so the database and its recordset are released before clsDatabase
            // opens the same file below.
            std::unique_ptr<vlm::Database> database = vlm::Database::create(path, vlm::ExistingFile::Replace);
            database->createTable("People",
                                  {{"Name", vlm::FieldType::Text, 50}, {"Colour", vlm::FieldType::Long, 4}});
            std::unique_ptr<vlm::Recordset> adding = database->openRecordset(vlm::Query{"People"});
            for (int r = 0; r < count; ++r) {
                adding->addNew();
                adding->setValue("Name", QStringLiteral("Person %1").arg(r));
                // Record r gets personColor(r), so a field slot's colour tells which record a card
                // printed.
                adding->setValue("Colour", int(cardtest::personColor(r)));
                adding->update();
            }
        }
        auto source = std::make_shared<clsDatabase>();
        ASSERT_TRUE(source->associateDatabase(path));
        window.setDatabaseSettings(source);
    }
    // The colour of a slot of the card whose area (inches from the paper's
    // corner) is given, on the preview page.
    static vlm::Color previewColor(const frmPreview &preview, const QRectF &card, const Slot &slot)
    {
        // Turns inches into preview pixels at the display's resolution. slot.x + 30 is the middle
        // of the 60-dot box, divided by 300 for inches, and 0.25 in is half the card's height. For
        // example, a card at (0.5, 0.5) with a slot at x 0 is sampled at (0.6, 0.75) in.
        const double dpi = vlm::Display::pixelsPerInch();
        const double x = card.left() + (slot.x + 30) / 300.0;
        const double y = card.top() + 0.25;
        return vlm::fromQRgb(preview.picMain().image().pixel(int(x * dpi), int(y * dpi)));
    }
    vlm::test::FakeServices cardFakes;
};

// One print run to preview and compare with a real run of the same settings.
struct PreviewCase {
    const char *name;
    QList<Slot> designSlots;
    // Records 0 leaves the window without a data source.
    int records; // in the data source; 0 for none
    // Print sequence: 1 in the interleaved cases, 0 in the others.
    int32_t sequence;
    int32_t start, end, replicas;
    int32_t rows, columns;
    // Pages both the preview and the run must have.
    int64_t pages;
};

TEST_F(PreviewDialog, EveryPagePlacesTheCardsOfThePrintRun)
{
    using namespace cardtest;
    // Example: plain with 6 copies on a 2 x 2 sheet fills page 1 and two cells of page 2. Merged
    // and collated with records 0 to 2 and 3 copies each gives 9 cards, which take 3 pages of 4.
    const PreviewCase cases[] = {
        {"plain, the last sheet partly filled", {PlainSlot}, 0, 0, 0, 0, 6, 2, 2, 2},
        {"numbered", {CopyNumberSlot, PlainSlot}, 0, 0, 0, 0, 6, 2, 2, 2},
        {"plain, interleaved", {PlainSlot}, 0, 1, 0, 0, 6, 2, 2, 2},
        {"numbered, interleaved", {CopyNumberSlot, PlainSlot}, 0, 1, 0, 0, 6, 2, 2, 2},
        {"merged and collated", {FieldSlot, CopyNumberSlot, RecordNumberSlot}, 3, 0, 0, 2, 3, 2, 2, 3},
        {"merged and interleaved", {FieldSlot, CopyNumberSlot}, 5, 1, 0, 4, 2, 2, 2, 4},
        {"interleaved without replicas", {FieldSlot, CopyNumberSlot}, 5, 1, 1, 4, 0, 2, 2, 1},
        {"collated without replicas", {FieldSlot, CopyNumberSlot}, 2, 0, 0, 1, 0, 1, 3, 2},
    };
    for (const PreviewCase &c : cases) {
        SCOPED_TRACE(c.name);
        frmVLDoc *window = designWindow(c.rows, c.columns, c.designSlots);
        if (c.records > 0)
            attachPeople(*window, c.records);
        clsPrintContext &context = window->getPrintContext();
        context.setStartRecord(c.start);
        context.setEndRecord(c.end);
        context.setReplicas(c.replicas);
        context.setPrintSequence(c.sequence);
        // Serialised before previewing, so the comparison below shows that the preview left the
        // context as it was.
        const QByteArray stored = context.writeObject();

        frmPreview preview(*window);
        ASSERT_TRUE(preview.generatePreview());
        ASSERT_EQ(preview.totalPages(), c.pages);
        EXPECT_EQ(context.writeObject(), stored); // the preview works on its own copy

        const QString copies = child<QLabel>(preview, "lblCopies")->text();
        RecordingOutput output(window->getPageSettings());
        // Prints as many copies as the preview's caption shows (its first word) into a recording
        // surface, so the preview is compared with an actual run.
        ASSERT_EQ(vlm::printDocument(*window->getDocumentData(), copies.section(' ', 0, 0).toDouble(),
                                     QStringLiteral("Edge"), output),
                  vlm::PrintRunResult::Printed);
        // Both must agree on the page count before their pages are compared.
        ASSERT_EQ(output.surface.pagesBegun(), c.pages);
        for (int64_t p = 0; p < c.pages; ++p) {
            // Pages are reached by clicking Next, so the preview's own paging is what gets tested.
            if (p > 0)
                click(preview, "cmdNextPage");
            ASSERT_EQ(preview.currentPage(), p);
            const QList<vlm::RecordedPicture> printed = output.surface.picturesOnPage(p);
            for (int cell = 0; cell < c.rows * c.columns; ++cell) {
                // The cell's area in inches: the 0.5 margin plus column x (1 in card + 0.25 gap)
                // across, and row x (0.5 + 0.25) down. For example, cell 3 of 2 columns is row 1,
                // column 1, at (1.75, 1.25).
                const QRectF area(0.5 + (cell % c.columns) * 1.25, 0.5 + (cell / c.columns) * 0.75, 1, 0.5);
                const vlm::RecordedPicture *card = nullptr;
                // The printed card whose corner matches the cell within 1e-6 in; when none
                // matches, the cell is empty on that page.
                for (const vlm::RecordedPicture &placed : printed)
                    if (std::abs(placed.area.left() - area.left()) < 1e-6
                        && std::abs(placed.area.top() - area.top()) < 1e-6)
                        card = &placed;
                for (const Slot &slot : c.designSlots) {
                    SCOPED_TRACE(testing::Message()
                                 << "page " << p << " cell " << cell << " slot " << slot.x);
                    // An empty cell must be white in the preview, and a printed one must show the
                    // slot colour the run drew.
                    EXPECT_EQ(previewColor(preview, area, slot),
                              card ? colorIn(card->picture, slot) : vlm::White);
                }
            }
        }
        // Next is disabled on the last page.
        EXPECT_FALSE(child<QPushButton>(preview, "cmdNextPage")->isEnabled());
    }
}

TEST_F(PreviewDialog, ShowsItsCaptionsAndPagesThroughTheRecords)
{
    using namespace cardtest;
    frmVLDoc *window = designWindow(2, 2, {FieldSlot});
    attachPeople(*window, 5);
    clsPrintContext &context = window->getPrintContext();
    context.setStartRecord(0);
    context.setEndRecord(4);
    context.setReplicas(1);
    context.setPrintSequence(PrintSequence::Interleaved);
    frmPreview preview(*window);
    ASSERT_TRUE(preview.generatePreview());
    EXPECT_EQ(preview.windowTitle(), QStringLiteral("Preview for ") + window->caption());
    EXPECT_EQ(child<QLabel>(preview, "lblPageSize")->text(), QStringLiteral("8.50 in x 11.00 in"));
    EXPECT_EQ(child<QLabel>(preview, "lblRowcol")->text(), QStringLiteral("2 rows  x 2 cols"));
    EXPECT_EQ(child<QLabel>(preview, "lblCopies")->text(), QStringLiteral("1 labels"));
    // Captions count pages from 1 and give the total in parentheses, while currentPage counts from
    // 0.
    EXPECT_EQ(child<QLabel>(preview, "lblPageNumber")->text(), QStringLiteral("Page: 1 (2)"));
    EXPECT_EQ(child<QLabel>(preview, "lblRecords")->text(), QStringLiteral("Record: 0 (5)"));
    EXPECT_FALSE(child<QPushButton>(preview, "cmdPreviousPage")->isEnabled());
    click(preview, "cmdNextPage");
    EXPECT_EQ(child<QLabel>(preview, "lblPageNumber")->text(), QStringLiteral("Page: 2 (2)"));
    // The second page begins at record 4, after records 0 to 3 filled the four cells of the first.
    EXPECT_EQ(child<QLabel>(preview, "lblRecords")->text(), QStringLiteral("Record: 4 (5)"));
    EXPECT_FALSE(child<QPushButton>(preview, "cmdNextPage")->isEnabled());
    EXPECT_TRUE(child<QPushButton>(preview, "cmdPreviousPage")->isEnabled());
    click(preview, "cmdNextPage"); // past the last page: nothing
    EXPECT_EQ(preview.currentPage(), 1);
    click(preview, "cmdPreviousPage");
    EXPECT_EQ(preview.currentPage(), 0);
}

// A page turn that takes long shows the run's progress, and its Cancel
// stops the turn before the page's last card: the preview shows the page
// so far and goes on paging, each page with its own cards.
TEST_F(PreviewDialog, CancelStopsALongPageTurnAndThePreviewGoesOn)
{
    using namespace cardtest;
    using namespace progresstest;
    constexpr int32_t Columns = 6, Rows = 14, OnAPage = Columns * Rows; // all on Letter
    frmVLDoc *window = designWindow(Rows, Columns, {CopyNumberSlot});
    // 2 x 84 + 3 = 171 copies: two full pages and three cards on the third, which the checks of
    // totalPages and cardsShown(2) rely on.
    window->getPrintContext().setReplicas(2 * OnAPage + 3);
    // The cards of the second page take 200 ms each while it is slow: the
    // turn takes seconds on any machine (at most 8 threads draw).
    std::atomic<bool> slow{true};
    // Counts the cards that took the slow path, to show at the end that the turn stopped early.
    std::atomic<int> slowCards{0};
    // The numbered slot's data is the CardBox the registered creator made, reached here to hook
    // its drawing.
    auto *numbered = dynamic_cast<CardBox *>(
        window->getDocLayers().getLayerItem(1)->getObjects()->getObjectItem(1)->getObjectData().get());
    ASSERT_TRUE(numbered);
    // Called with each card's sequence number; only numbers 84 to 167, the second page's cards,
    // sleep, and only while slow is set.
    numbered->onRender = std::make_shared<const std::function<void(int32_t)>>([&](int32_t sequence) {
        if (slow && sequence >= OnAPage && sequence < 2 * OnAPage) {
            ++slowCards;
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
        }
    });
    frmPreview preview(*window);
    preview.show();
    ASSERT_TRUE(preview.generatePreview());
    ASSERT_EQ(preview.totalPages(), 3);
    // The cells of the page that show their card's number.
    const auto cardsShown = [&](int64_t page) {
        int shown = 0;
        for (int cell = 0; cell < OnAPage; ++cell) {
            const QRectF area(0.5 + (cell % Columns) * 1.25, 0.5 + (cell / Columns) * 0.75, 1, 0.5);
            const vlm::Color color = previewColor(preview, area, CopyNumberSlot);
            if (color == numberColor(page * OnAPage + cell))
                ++shown;
            else
                EXPECT_EQ(color, vlm::White) << "page " << page << " cell " << cell;
        }
        return shown;
    };
    // The first page is whole before any turn.
    ASSERT_EQ(cardsShown(0), OnAPage);

    // The listener cancels once at least two reports were heard and the last one counts more cards
    // than the first, meaning the progress was seen moving.
    Listener listener([](const std::vector<Heard> &heard) {
        return heard.size() >= 2 && counted(heard.back().card) > counted(heard.front().card);
    });
    // Turning to page 2 draws the slow cards; the click returns after the turn has stopped.
    click(preview, "cmdNextPage");
    // Slowness is switched off after the cancelled turn, so the later turns run at full speed.
    slow = false;
    ASSERT_TRUE(listener.cancelled()) << "the progress was heard going on";
    // Every report was about page 2, with a card count above 84 and at most 168, within the second
    // page's cards.
    for (const Heard &heard : listener.heard()) {
        EXPECT_EQ(heard.caption, "Printing " + window->caption());
        EXPECT_EQ(heard.page, QStringLiteral("Page 2 of 3"));
        EXPECT_GT(counted(heard.card), OnAPage) << heard.card.toStdString();
        EXPECT_LE(counted(heard.card), 2 * OnAPage) << heard.card.toStdString();
    }
    // No progress window is left once the turn ends.
    EXPECT_EQ(shownProgress(), nullptr);
    EXPECT_EQ(preview.currentPage(), 1);
    EXPECT_EQ(child<QLabel>(preview, "lblPageNumber")->text(), QStringLiteral("Page: 2 (3)"));
    const int drawnSoFar = cardsShown(1);
    EXPECT_GT(drawnSoFar, 0);
    EXPECT_LT(drawnSoFar, OnAPage) << "the turn stopped before the page's last card";
    // Fewer than 84 cards took the slow path, so the rest of the page was never drawn.
    EXPECT_LT(slowCards.load(), OnAPage);

    // Paging on: each page whole, with its own cards.
    click(preview, "cmdPreviousPage");
    EXPECT_EQ(cardsShown(0), OnAPage);
    click(preview, "cmdNextPage");
    EXPECT_EQ(cardsShown(1), OnAPage);
    click(preview, "cmdNextPage");
    EXPECT_EQ(preview.currentPage(), 2);
    // The third page holds the three cards left over.
    EXPECT_EQ(cardsShown(2), 3);
    EXPECT_TRUE(vlm::test::messages().shown().empty());
}

// A paper measured while the printing system did not answer is the
// fallback; the preview measures it again on the current printer, as the
// run will.
TEST_F(PreviewDialog, MeasuresThePaperAgainAsTheRunDoes)
{
    printers.setAnswering(false);
    vlm::services::printerSystem.install(&printers); // a start without answers
    frmVLDoc *window = designWindow(1, 1, {});
    clsPageSettings page = window->getPageSettings();
    // Paper 9 is set while the printer system doesn't answer, so the stored width is the 8.5 in
    // fallback.
    page.setPaperSizeNumber(9, true);
    window->assignPageSettings(&page);
    ASSERT_EQ(window->getPageSettings().getPaperWidth(), 8.5) << "the fallback";

    // Answering again before the preview, which must measure the paper again.
    printers.setAnswering(true);
    frmPreview preview(*window);
    ASSERT_TRUE(preview.generatePreview());
    EXPECT_EQ(child<QLabel>(preview, "lblPageSize")->text(), QStringLiteral("8.27 in x 11.69 in"));
    // The width measured again on A4 is written back to the window's page settings.
    EXPECT_EQ(window->getPageSettings().getPaperWidth(), A4.paperWidth);
}

TEST_F(PreviewDialog, ZoomsFrom25To175AndARebuiltPreviewKeepsItsZoom)
{
    // Ten copies on a 5 x 2 business card sheet fill a single page.
    frmVLDoc *window = designWindow(5, 2, {cardtest::PlainSlot}, DocumentType::BusinessCard);
    window->getPrintContext().setReplicas(10);
    frmPreview preview(*window);
    ASSERT_TRUE(preview.generatePreview());
    auto *percent = child<QComboBox>(preview, "cboPercent");
    EXPECT_EQ(percent->currentText(), QStringLiteral("100"));
    EXPECT_EQ(child<QLabel>(preview, "lblCopies")->text(), QStringLiteral("10 cards"));
    EXPECT_EQ(child<QLabel>(preview, "lblPageNumber")->text(), QStringLiteral("Page: 1 (1)"));
    EXPECT_TRUE(child<QLabel>(preview, "lblRecords")->text().isEmpty());
    const int width = preview.picMain().width();
    // At 100% the page picture is 8.5 in at the display's pixels per inch.
    EXPECT_EQ(width, int(8.5 * vlm::Display::pixelsPerInch()));
    EXPECT_EQ(preview.picPrevu().width(), width);
    // Three Minus clicks take 100 to 25 (steps of 25), where Minus is disabled; six Plus clicks
    // from 25 then reach 175.
    for (int i = 0; i < 3; ++i)
        click(preview, "cmdMinus");
    EXPECT_EQ(percent->currentText(), QStringLiteral("25"));
    EXPECT_FALSE(child<QPushButton>(preview, "cmdMinus")->isEnabled());
    // The shown picture scales with the zoom: a quarter of the width at 25%.
    EXPECT_EQ(preview.picPrevu().width(), width / 4);
    for (int i = 0; i < 6; ++i)
        click(preview, "cmdPlus");
    EXPECT_EQ(percent->currentText(), QStringLiteral("175"));
    EXPECT_FALSE(child<QPushButton>(preview, "cmdPlus")->isEnabled());
    EXPECT_TRUE(child<QPushButton>(preview, "cmdMinus")->isEnabled());
    // Index 1 of the percent list is 50. After the rebuild the zoom stays, and 12 copies on 10
    // cells need a second page.
    percent->setCurrentIndex(1);
    window->getPrintContext().setReplicas(12);
    ASSERT_TRUE(preview.generatePreview());
    EXPECT_EQ(percent->currentText(), QStringLiteral("50"));
    EXPECT_EQ(preview.picPrevu().width(), width / 2);
    EXPECT_EQ(child<QLabel>(preview, "lblPageNumber")->text(), QStringLiteral("Page: 1 (2)"));
}

TEST_F(PreviewDialog, ItsPrintOptionsAndPageSetupMakeThePreviewAgain)
{
    frmVLDoc *window = designWindow(2, 2, {cardtest::PlainSlot});
    window->getPrintContext().setReplicas(4);
    frmPreview preview(*window);
    ASSERT_TRUE(preview.generatePreview());
    ASSERT_EQ(preview.totalPages(), 1);
    // The first function acts on the modal dialog once it is shown; the second is what opens it.
    vlm::test::onModalDialog(
        [](QDialog &options) {
            type(child<QLineEdit>(options, "txtCopies"), QStringLiteral("9"));
            click(options, "cmdOK");
        },
        [&] {
            click(preview, "cmdBulkPrint");
            return 0;
        });
    // Nine copies on 4 cells take 3 pages.
    EXPECT_EQ(preview.totalPages(), 3);
    EXPECT_EQ(child<QLabel>(preview, "lblCopies")->text(), QStringLiteral("9 labels"));
    vlm::test::onModalDialog(
        [](QDialog &pageSettings) {
            type(child<QLineEdit>(pageSettings, "txtNoRows"), QStringLiteral("3"));
            click(pageSettings, "cmdOk");
        },
        [&] {
            click(preview, "cmdPageSet");
            return 0;
        });
    // Three rows of 2 make 6 cells, so nine copies now take 2 pages, and the rebuilt preview
    // starts again at page 0.
    EXPECT_EQ(preview.totalPages(), 2);
    EXPECT_EQ(child<QLabel>(preview, "lblRowcol")->text(), QStringLiteral("3 rows  x 2 cols"));
    EXPECT_EQ(preview.currentPage(), 0);
}

TEST_F(PreviewDialog, AnEmptyQueryAsksFirst)
{
    frmVLDoc *window = designWindow(1, 2, {cardtest::FieldSlot});
    attachPeople(*window, 0);
    clsPrintContext &context = window->getPrintContext();
    // A range of 3 to 9 out of 10 records is set, but the table the window uses has no records.
    context.setTotalRecords(10);
    context.setStartRecord(3);
    context.setEndRecord(9);
    // Answering No to the question makes generatePreview return false.
    vlm::test::messages().answer(vlm::MessageAnswer::No);
    {
        frmPreview preview(*window);
        EXPECT_FALSE(preview.generatePreview());
    }
    ASSERT_EQ(shown().size(), 1u);
    EXPECT_EQ(shown()[0].text,
              QStringLiteral("There are no records present in the currently set query. Fields "
                             "placed on the document will be displayed as ordinary text. Do you "
                             "wish to proceed?"));
    EXPECT_EQ(shown()[0].buttons, vlm::MessageButtons::YesNo);
    EXPECT_EQ(shown()[0].icon, vlm::MessageIcon::Information);

    // Answering Yes goes on, and the field slot is drawn in the design's own colour.
    vlm::test::messages().answer(vlm::MessageAnswer::Yes);
    frmPreview preview(*window);
    ASSERT_TRUE(preview.generatePreview());
    EXPECT_EQ(preview.totalPages(), 1);
    EXPECT_EQ(previewColor(preview, QRectF(0.5, 0.5, 1, 0.5), cardtest::FieldSlot), cardtest::DesignColor);
    EXPECT_EQ(context.getStartRecord(), 3); // the stored range stays
    EXPECT_EQ(context.getEndRecord(), 9);
}

TEST_F(PreviewDialog, PrintsThroughThePrintDialogAndShowsThePreviewAgain)
{
    if (!sheettest::havePoppler())
        GTEST_SKIP() << "poppler-utils is not installed";
    frmVLDoc *window = designWindow(1, 2, {cardtest::PlainSlot});
    window->getPrintContext().setReplicas(3);
    frmPreview preview(*window);
    ASSERT_TRUE(preview.generatePreview());
    // Moving to page 1 first lets the check below show that the preview was made again after
    // printing.
    click(preview, "cmdNextPage");
    ASSERT_EQ(preview.currentPage(), 1);
    vlm::test::onModalDialog(
        [](QDialog &printer) {
            EXPECT_EQ(printer.objectName(), QStringLiteral("frmPrinter"));
            // The print dialog opened from the preview disables its page setup, preview and bulk
            // print buttons.
            for (const char *name : {"cmdPageSetup", "cmdPrintPreview", "cmdBulkPrint"})
                EXPECT_FALSE(child<QWidget>(printer, name)->isEnabled()) << name;
            click(printer, "cmdPrint");
        },
        [&] {
            click(preview, "cmdPrint");
            return 0;
        });
    // Three copies on a 1 x 2 sheet print 2 PDF pages through Edge.
    EXPECT_EQ(sheettest::pdfPageCount(pdfOf("Edge")), 2);
    EXPECT_EQ(preview.currentPage(), 0); // made again
    EXPECT_EQ(preview.totalPages(), 2);
    EXPECT_TRUE(shown().empty());
}

TEST_F(PreviewDialog, ARunFromThePreviewThatFailsIsReportedOnceUnderTheRunsName)
{
    frmVLDoc *window = designWindow(1, 2, {cardtest::FieldSlot});
    attachPeople(*window, 3);
    frmPreview preview(*window);
    ASSERT_TRUE(preview.generatePreview());
    ASSERT_TRUE(shown().empty());
    // The table is damaged after the preview read it: the run cannot read it.
    const QString damaged = output.filePath("damaged.db");
    vlm::test::writeDatabaseOfDamagedPeople(damaged);
    auto source = std::make_shared<clsDatabase>();
    ASSERT_TRUE(source->associateDatabase(damaged));
    window->setDatabaseSettings(source);
    vlm::test::onModalDialog(
        [](QDialog &printer) {
            click(printer, "cmdPrint");
            // A failed run keeps the print dialog open, and Cancel then closes it.
            EXPECT_TRUE(printer.isVisible());
            click(printer, "cmdCancel");
        },
        [&] {
            click(preview, "cmdPrint");
            return 0;
        });
    ASSERT_EQ(shown().size(), 1u);
    EXPECT_TRUE(shown()[0].text.startsWith(QStringLiteral("Error in : printDocument\r\n")))
        << shown()[0].text.toStdString();
    EXPECT_TRUE(shown()[0].text.contains(
        QStringLiteral("The table 'People' of the database '%1' could not be read").arg(damaged)))
        << shown()[0].text.toStdString();
    // The failed run leaves no PDF behind.
    EXPECT_FALSE(QFile::exists(pdfOf("Edge")));
}

TEST_F(PreviewDialog, PrintFromThePreviewWithoutPrintersOffersThePdfFilePrinter)
{
    frmVLDoc *window = designWindow(1, 1, {cardtest::PlainSlot});
    frmPreview preview(*window);
    ASSERT_TRUE(preview.generatePreview());
    // All printers are removed after the preview was made, so the print dialog falls back to the
    // PDF file printer.
    printers.removePrinter("Edge");
    printers.removePrinter("Office");
    printers.setDefaultPrinter("");
    vlm::test::onModalDialog(
        [](QDialog &dialog) {
            EXPECT_EQ(dialog.objectName(), QStringLiteral("frmPrinter"));
            EXPECT_EQ(child<QLabel>(dialog, "lblPrinterName")->text(), QStringLiteral("Print to File (PDF)"));
            click(dialog, "cmdCancel");
        },
        [&] {
            click(preview, "cmdPrint");
            return 0;
        });
    ASSERT_EQ(shown().size(), 1u);
    // The change of the default printer is told once.
    EXPECT_EQ(shown()[0].text, QStringLiteral("Default Printer has been changed."));
    // After disablePrinting the preview's Print button is disabled.
    preview.disablePrinting();
    EXPECT_FALSE(child<QPushButton>(preview, "cmdPrint")->isEnabled());
}

// A sheet asking for 32767 x 32767 cells, one sheet of copies: the sheet
// holds 999 x 999, and the preview composes the 7 x 14 cards on the paper
// only, at once.
// A Tabloid sheet on a printer without Tabloid: the preview shows the
// sheet on Tabloid, not on the printer's own Letter, and says that the
// printer lacks it; all eight rows of the sheet lie on it.
TEST_F(PreviewDialog, APaperThePrinterLacksIsMeasuredAsItIsAndTold)
{
    frmVLDoc *window = designWindow(8, 2, {});
    clsPageSettings page = window->getPageSettings();
    page.setPaperSizeNumber(3, true); // Tabloid, 11 x 17 in
    page.setTopMargin(0.5);
    page.setRowSeparation(1.5); // eight rows reach 16.5 in down
    window->assignPageSettings(&page);
    EXPECT_EQ(window->getPageSettings().getPaperWidth(), 11);
    EXPECT_EQ(window->getPageSettings().getPaperHeight(), 17);
    EXPECT_EQ(window->getPageSettings().getCellsOnPaper().rows, (vlm::CellSpan{0, 8}));

    frmPreview preview(*window);
    ASSERT_TRUE(preview.generatePreview());
    EXPECT_EQ(child<QLabel>(preview, "lblPageSize")->text(), QStringLiteral("11.00 in x 17.00 in"));
    // Cross-multiplied so that the 11:17 proportion is checked without a division.
    EXPECT_EQ(preview.picMain().height() * 11, preview.picMain().width() * 17) << "a Tabloid page";
    const QString told = QStringLiteral(
        "The printer \"Edge\" has no Tabloid / ANSI B paper (11 x 17 in): the document is "
        "measured on Tabloid / ANSI B as it is, without the printer's borders, and does not print "
        "on that printer. Choose a printer that has it in Print Setup.");
    ASSERT_EQ(shown().size(), 1u);
    EXPECT_EQ(shown()[0].text, told) << shown()[0].text.toStdString();

    // Opened from its file, it is told the same, and no row is said to lie
    // off the paper.
    const QString path = output.filePath("tabloid.vlm");
    // Writes the document's text to a file and opens it through the normal open path.
    vlm::test::writeBytes(path, vlm::test::documentFileText(window->getDocumentData()));
    // Cleared so only the message from opening is counted.
    vlm::test::messages().clear();
    ASSERT_NE(modFileOpen::openDocument(path), nullptr);
    ASSERT_EQ(shown().size(), 1u);
    EXPECT_EQ(shown()[0].text, told) << shown()[0].text.toStdString();
}

TEST_F(PreviewDialog, ASheetOfMoreCellsThanThePaperHoldsShowsThoseOnIt)
{
    using namespace cardtest;
    frmVLDoc *window = designWindow(32767, 32767, {PlainSlot});
    clsPrintContext &context = window->getPrintContext();
    // Single-sheet volume takes the number of copies from the cells on the page.
    context.setVolumeOption(VolumeOption::SingleSheet);
    context.setTotalCellsOnThePage(window->getPageSettings().getTotalCellsOnThePage());
    // Cells per page are capped at MostCellsAcross each way, so the copies are its square.
    EXPECT_EQ(context.getReplicas(), vlm::MostCellsAcross * vlm::MostCellsAcross);
    const vlm::SheetCells cells = window->getPageSettings().getCellsOnPaper();
    // Only 14 rows and 7 columns lie on the paper.
    EXPECT_EQ(cells.rows, (vlm::CellSpan{0, 14}));
    EXPECT_EQ(cells.columnsOnPaper, (vlm::CellSpan{0, 7}));

    const auto start = std::chrono::steady_clock::now();
    frmPreview preview(*window);
    ASSERT_TRUE(preview.generatePreview());
    // The preview is made in under 5 s, since only the cells lying on the paper are composed.
    EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), 5.0);
    EXPECT_EQ(preview.totalPages(), 1);
    // A card of the last row on the paper shows the design.
    EXPECT_EQ(previewColor(preview, QRectF(0.5 + 5 * 1.25, 0.5 + 13 * 0.75, 1, 0.5), PlainSlot), DesignColor);
}

} // namespace
