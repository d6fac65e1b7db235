// A long run through the print dialog shows its progress while the window
// answers, and its Cancel stops it: Print to File leaves the file it would
// have replaced as it was, and nothing else in its folder. (The preview's
// page turns show the same progress: tests/shell/previewdialog_test.cpp.)

#include "shell/print/frmPrintProgress.h"
#include "shell/print/frmPrinter.h"

#include "datamerge/datamergeobjects.h"
#include "tests/shell/printfixture.h"
#include "tests/shell/progresslistener.h"
#include "tests/support/scripteddialogs.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

using namespace printtest;
using namespace progresstest;

namespace {

class PrintProgress : public PrintTest {
protected:
    void SetUp() override
    {
        PrintTest::SetUp();
        creators.keep(vlm::services::objectCreators);
        vlm::registerDataMergeObjects();
    }

    frmVLDoc *mergedCards(int records, int32_t copies, int32_t sequence)
    {
        frmVLDoc *window = newWindow(DocumentType::BusinessCard);
        makeMergedCards(*window, output.filePath("people.db"), records, copies, sequence);
        return window;
    }

    vlm::test::FakeServices creators;
};

TEST_F(PrintProgress, ALongPrintToFileShowsWhereItIsAndCancelLeavesTheFileAsItWas)
{
    // Long enough that the fastest machine is still printing when the
    // progress has been heard: 100 passes of 13 pages.
    constexpr int64_t passes = 100;
    frmVLDoc *window = mergedCards(2000, passes, PrintSequence::Interleaved);
    QDir().mkpath(output.filePath("out"));
    const QString file = output.filePath("out/cards.pdf");
    const QByteArray earlier = QByteArrayLiteral("%PDF-1.4\nthe file printed before\n%%EOF\n");
    {
        QFile before(file);
        ASSERT_TRUE(before.open(QIODevice::WriteOnly) && before.write(earlier) == earlier.size());
    }
    frmPrinter dialog(*window);
    dialog.show();
    vlm::test::printerSetup().answer(vlm::PrinterSetupChoice{"Print to File (PDF)", file});
    click(dialog, "cmdProperties");
    vlm::test::messages().answer(vlm::MessageAnswer::Yes); // the question of the file that is there

    // Cancel once the run was heard going on.
    Listener listener([](const std::vector<Heard> &heard) {
        return heard.size() >= 3 && counted(heard.back().card) > counted(heard.front().card);
    });
    click(dialog, "cmdPrint");

    ASSERT_TRUE(listener.cancelled()) << "the progress was heard going on";
    const QRegularExpression page(QStringLiteral("^Page (\\d+) of %1$").arg(13 * passes));
    const QRegularExpression card(QStringLiteral("^Card (\\d+) of %1$").arg(2000 * passes));
    for (const Heard &heard : listener.heard()) {
        EXPECT_EQ(heard.caption, "Printing " + window->caption());
        EXPECT_TRUE(page.match(heard.page).hasMatch()) << heard.page.toStdString();
        EXPECT_TRUE(card.match(heard.card).hasMatch()) << heard.card.toStdString();
        const int64_t at = counted(heard.card);
        EXPECT_EQ(heard.pass, QStringLiteral("Pass %1 of %2").arg((at - 1) / 2000 + 1).arg(passes));
        EXPECT_EQ(counted(heard.page), (at - 1) / 2000 * 13 + (at - 1) % 2000 / 160 + 1) << "the card's page";
    }
    EXPECT_LT(counted(listener.heard().back().card), 2000 * passes) << "stopped before the end";
    EXPECT_TRUE(dialog.isVisible()) << "not printed";
    EXPECT_TRUE(dialog.isCancelAction());
    EXPECT_EQ(shownProgress(), nullptr);

    QFile after(file);
    ASSERT_TRUE(after.open(QIODevice::ReadOnly));
    EXPECT_EQ(after.readAll(), earlier);
    EXPECT_EQ(QDir(output.filePath("out")).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{"cards.pdf"});
    ASSERT_EQ(shown().size(), 2u);
    EXPECT_EQ(shown()[1].text, "Printing was cancelled: \"" + file + "\" was not written, and is as it was.");
}

// A collated run, a record to a page, has no pass to say.
TEST_F(PrintProgress, ACollatedRunSaysNoPass)
{
    constexpr int64_t copies = 30;
    frmVLDoc *window = mergedCards(2000, copies, PrintSequence::Collated);
    frmPrinter dialog(*window);
    dialog.show();
    Listener listener([](const std::vector<Heard> &heard) { return heard.size() >= 2; });
    click(dialog, "cmdPrint");
    ASSERT_TRUE(listener.cancelled());
    for (const Heard &heard : listener.heard()) {
        EXPECT_EQ(heard.pass, QString());
        EXPECT_EQ(counted(heard.page), (counted(heard.card) - 1) / copies + 1) << heard.card.toStdString();
        EXPECT_EQ(heard.page.section(' ', 2), "of 2000");
        EXPECT_EQ(heard.card.section(' ', 2), QStringLiteral("of %1").arg(2000 * copies));
    }
    EXPECT_TRUE(dialog.isVisible());
    // Printed into the printer's PDF file, which is not written.
    ASSERT_EQ(shown().size(), 1u);
    EXPECT_EQ(shown()[0].text, QStringLiteral("Printing was cancelled: nothing was sent to \"Edge\"."));
    EXPECT_FALSE(QFile::exists(pdfOf("Edge")));
}

} // namespace
