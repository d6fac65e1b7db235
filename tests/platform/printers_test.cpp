/*
 * Tests the printer service. printerSystem() returns whatever services::printerSystem holds, or
 * the machine's own system after install(nullptr), and each install changes serial() so that users
 * can notice it. The machine's answers are checked only for agreement with each other, since the
 * printers present vary. PrinterJob::offers must match paper by size whatever its name, and accept
 * sizes of the printer's own within an inclusive least-to-greatest range.
 */
#include "platform/printers.h"
#include "platform/scriptedprinters.h"
#include "platform/services.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace vlm;

// The machine's own printing system, as far as it holds without a CUPS
// queue: whatever printers there are, the answers agree with each other.
TEST(QtPrinterSystem, AnswersAgreeWithEachOther)
{
    // Installing nullptr first ensures that a system left by an earlier test is not the one under
    // test.
    services::printerSystem.install(nullptr);
    PrinterSystem &qt = printerSystem();
    const QList<PrinterDescription> all = qt.printers();
    const QString defaultName = qt.defaultPrinterName();
    // With no printers, the default name must be empty. Otherwise it must name one of the listed
    // printers.
    if (all.isEmpty()) {
        EXPECT_EQ(defaultName, QString());
    } else {
        EXPECT_TRUE(std::any_of(all.begin(), all.end(), [&](const PrinterDescription &p) {
            return p.deviceName == defaultName;
        })) << defaultName.toStdString();
    }
    for (const PrinterDescription &p : all) {
        SCOPED_TRACE(p.deviceName.toStdString());
        const QList<PaperEntry> papers = qt.papers(p.deviceName);
        // With no papers, the default must be NoPaperNumber. Otherwise it must be one of the
        // listed numbers.
        const int16_t first = qt.defaultPaper(p.deviceName);
        if (papers.isEmpty()) {
            EXPECT_EQ(first, NoPaperNumber);
            continue;
        }
        EXPECT_TRUE(std::any_of(papers.begin(), papers.end(),
                                [&](const PaperEntry &e) { return e.number == first; }));
        for (const PaperEntry &paper : papers) {
            // Every listed paper must be measurable and have a positive size.
            const auto m = qt.measurePaper(p.deviceName, paper.number);
            ASSERT_TRUE(m.has_value()) << paper.name.toStdString();
            EXPECT_GT(m->paperWidth, 0);
            EXPECT_GT(m->paperHeight, 0);
        }
    }
}

TEST(QtPrinterSystem, AnUnknownPrinterOffersNothing)
{
    services::printerSystem.install(nullptr);
    PrinterSystem &qt = printerSystem();
    // A name containing a non-ASCII character, which no real queue is expected to have.
    const QString nobody = QStringLiteral("no such printer \u00e9 42");
    EXPECT_TRUE(qt.papers(nobody).isEmpty());
    EXPECT_EQ(qt.defaultPaper(nobody), NoPaperNumber);
    EXPECT_FALSE(qt.measurePaper(nobody, 1).has_value());
}

TEST(PrinterSystem, InstallingASystemReplacesTheMachinesAndIsNoticed)
{
    ScriptedPrinters scripted;
    // One printer, "Desk", offering one A4 paper numbered 9.
    scripted.addPrinter(
        {{"Desk", "Inkjet", "usb"}, {{9, "A4", PaperMetrics{8.27, 11.69, 0.1, 0.1, 0.1, 0.1}}}, 9});
    scripted.setDefaultPrinter("Desk");

    // The serial must change on each install, including the return to the machine's system.
    const int before = services::printerSystem.serial();
    services::printerSystem.install(&scripted);
    EXPECT_NE(services::printerSystem.serial(), before);
    EXPECT_EQ(&printerSystem(), &scripted);
    EXPECT_EQ(printerSystem().defaultPrinterName(), "Desk");

    const int during = services::printerSystem.serial();
    // Putting back nullptr leaves later tests on the machine's system again.
    services::printerSystem.install(nullptr);
    EXPECT_NE(services::printerSystem.serial(), during);
    EXPECT_NE(&printerSystem(), &scripted);
}

// A job's printer offers a paper of the same size whatever its name, or one
// of a size of its own within the least and greatest it takes.
TEST(PrinterJob, OffersThePapersOfItsPrinterAndItsOwnSizesWithinTheirRange)
{
    PrinterJob listed;
    listed.papers = {QPageSize(QPageSize::Letter),
                     QPageSize(QSizeF(595, 842), QPageSize::Point, "A4 (Borderless)")};
    PrinterJob ownSizes;
    ownSizes.papers = listed.papers;
    ownSizes.leastOwnSize = QPageSize(QSizeF(3, 5), QPageSize::Inch, "least");
    ownSizes.greatestOwnSize = QPageSize(QSizeF(8.5, 14), QPageSize::Inch, "greatest");
    struct Case {
        const char *paper;
        QPageSize size;
        bool listedOffers, ownSizesOffer;
    };
    // Legal equals the greatest and 3 x 5 equals the least, so both limits are inclusive. Going
    // 0.1 inch narrower or longer, or up to Tabloid's width, falls outside.
    const Case cases[] = {
        {"Letter", QPageSize(QPageSize::Letter), true, true},
        {"A4 by another name", QPageSize(QPageSize::A4), true, true},
        {"Legal, the greatest", QPageSize(QPageSize::Legal), false, true},
        {"the least", QPageSize(QSizeF(3, 5), QPageSize::Inch), false, true},
        {"narrower than the least", QPageSize(QSizeF(2.9, 5), QPageSize::Inch), false, false},
        {"longer than the greatest", QPageSize(QSizeF(8.5, 14.1), QPageSize::Inch), false, false},
        {"wider than the greatest", QPageSize(QPageSize::Tabloid), false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.paper);
        EXPECT_EQ(listed.offers(c.size), c.listedOffers);
        EXPECT_EQ(ownSizes.offers(c.size), c.ownSizesOffer);
    }
    // A default job lists no papers and has no own-size range, so it offers nothing.
    EXPECT_FALSE(PrinterJob().offers(QPageSize(QPageSize::Letter))) << "a printer that offers no paper";
}
