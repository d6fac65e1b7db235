#include "printsetup/modPrinterDriver.h"

#include "platform/pdffileprinter.h"
#include "platform/scriptedprinters.h"
#include "platform/services.h"
#include "tests/support/fakeservices.h"

#include <gtest/gtest.h>

using namespace modPrinterDriver;
using vlm::PaperMetrics;
using vlm::ScriptedPaper;
using vlm::ScriptedPrinter;

namespace {

const PaperMetrics letter{8.5, 11, 0.25, 0.25, 0.2, 0.3};
const PaperMetrics a4{8.2677, 11.6929, 0.17, 0.17, 0.17, 0.5};
const PaperMetrics label{4, 6, 0.05, 0.05, 0, 0};
const PaperMetrics legal{8.5, 14, 0.1, 0.1, 0.1, 0.1};

ScriptedPrinter office()
{
    return {{"Office", "Laser 5000", "Room 12"},
            {{1, "US Letter", letter}, {9, "  A4 ", a4}, {21000, "Label 4 x 6", label}},
            9};
}

ScriptedPrinter shipping()
{
    return {{"Shipping", "Label Writer", ""}, {{5, "US Legal", legal}, {21000, "Label 4 x 6", label}}, 5};
}

ScriptedPrinter bare()
{
    return {{"Bare", "Generic", "usb"}, {}, vlm::NoPaperNumber};
}

class PrinterDriver : public testing::Test {
protected:
    void SetUp() override { fakes.install(vlm::services::printerSystem, &printers); }

    // Installs the scripted printers afresh, as a program just started sees them.
    void restart() { vlm::services::printerSystem.install(&printers); }

    vlm::ScriptedPrinters printers;
    vlm::test::FakeServices fakes;
};

QString currentName()
{
    const auto current = getCurrentPrinter();
    return current ? current->deviceName : QStringLiteral("<none>");
}

} // namespace

TEST_F(PrinterDriver, TheFirstLookSelectsTheDefaultSilentlyAndLaterChangesAreReported)
{
    printers.addPrinter(office());
    printers.addPrinter(shipping());
    printers.setDefaultPrinter("Shipping");
    restart();
    EXPECT_EQ(currentName(), "Shipping"); // the default printer is current from the start

    ASSERT_TRUE(selectPrinter("Office"));
    EXPECT_FALSE(hasDefaultPrinterChanged());
    EXPECT_EQ(currentName(), "Shipping");
    EXPECT_FALSE(hasDefaultPrinterChanged());

    printers.setDefaultPrinter("Office");
    EXPECT_TRUE(hasDefaultPrinterChanged());
    EXPECT_EQ(currentName(), "Office");
    EXPECT_EQ(getCurrentPrinter(), (vlm::PrinterDescription{"Office", "Laser 5000", "Room 12"}));
    EXPECT_FALSE(hasDefaultPrinterChanged());

    // A default that no installed printer carries is a change, but leaves
    // the current printer.
    printers.setDefaultPrinter("Gone");
    EXPECT_TRUE(hasDefaultPrinterChanged());
    EXPECT_EQ(currentName(), "Office");
    EXPECT_EQ(getDefaultPrinterName(), "Gone");
}

TEST_F(PrinterDriver, PaperListsFollowTheDefaultPrinter)
{
    printers.addPrinter(office());
    printers.addPrinter(shipping());
    printers.addPrinter(bare());
    printers.setDefaultPrinter("Office");
    restart();

    // Parallel lists, names trimmed.
    EXPECT_EQ(getPaperSizeNames(), QStringList({"US Letter", "A4", "Label 4 x 6"}));
    EXPECT_EQ(getPaperSizeNumbers(), QStringList({"1", "9", "21000"}));

    // Kept while the default printer stays, whatever its driver says now.
    ScriptedPrinter changed = office();
    changed.papers.removeLast();
    printers.addPrinter(changed);
    EXPECT_EQ(getPaperSizeNumbers(), QStringList({"1", "9", "21000"}));
    EXPECT_EQ(getPaperSizeNames().size(), 3);

    // A new default rebuilds both lists from its driver, and the names list
    // asked first still matches the numbers asked after it.
    printers.setDefaultPrinter("Shipping");
    EXPECT_EQ(getPaperSizeNames(), QStringList({"US Legal", "Label 4 x 6"}));
    EXPECT_EQ(getPaperSizeNumbers(), QStringList({"5", "21000"}));
    EXPECT_EQ(currentName(), "Shipping");

    // A change that a dialog saw first still gives the new printer's papers.
    printers.setDefaultPrinter("Office");
    EXPECT_TRUE(hasDefaultPrinterChanged());
    EXPECT_EQ(getPaperSizeNumbers(), QStringList({"1", "9"}));
    EXPECT_EQ(getPaperSizeNames(), QStringList({"US Letter", "A4"}));

    // A driver without papers.
    printers.setDefaultPrinter("Bare");
    EXPECT_EQ(getPaperSizeNumbers(), QStringList({"-10"}));
    EXPECT_EQ(getPaperSizeNames(), QStringList({"Default Page (8.5 * 11 In.)"}));
}

TEST_F(PrinterDriver, WithoutAPrintingSystemThePdfFilePrinterIsTheDefault)
{
    const vlm::PrinterDescription pdfFile{"Print to File (PDF)", "PDF", ""};
    restart();
    EXPECT_TRUE(hasPrinters());
    EXPECT_EQ(getDefaultPrinterName(), pdfFile.deviceName);
    EXPECT_FALSE(hasDefaultPrinterChanged());
    EXPECT_EQ(getCurrentPrinter(), pdfFile);
    EXPECT_EQ(getInstalledPrinters(), QList<vlm::PrinterDescription>{pdfFile});
    EXPECT_TRUE(isPrinterReady());
    // Its papers, measured without borders.
    EXPECT_EQ(getPaperSizeNumbers().size(), qsizetype(vlm::pdfFilePapers().size()));
    EXPECT_TRUE(getPaperSizeNumbers().contains("9"));
    EXPECT_EQ(getPaperSizeNames().size(), getPaperSizeNumbers().size());
    EXPECT_EQ(getPaperMetrics(1), (PaperMetrics{8.5, 11, 0, 0, 0, 0}));
    EXPECT_NEAR(getPaperMetrics(9).paperHeight, 11.69, 0.01);
    EXPECT_EQ(getPaperMetrics(9).leftOffset, 0);
    EXPECT_EQ(getDefaultPaperMetrics(), (PaperMetrics{8.5, 11, 0, 0, 0, 0}));
    EXPECT_FALSE(selectPrinter("Office"));

    setPrinterPaperSize(9);
    setPrinterOrientation(Landscape);
    setPrinterScaleMode(ScaleInches);
    EXPECT_EQ(getPrinterPaperSize(), 9);
    EXPECT_EQ(getPrinterOrientation(), Landscape);
    EXPECT_EQ(getPrinterScaleMode(), ScaleInches);

    // A printer installed later becomes the default, and the PDF file
    // printer stays installed after it.
    printers.addPrinter(office());
    printers.setDefaultPrinter("Office");
    EXPECT_TRUE(hasDefaultPrinterChanged());
    EXPECT_EQ(currentName(), "Office");
    EXPECT_EQ(getInstalledPrinters(), (QList<vlm::PrinterDescription>{office().description, pdfFile}));
    EXPECT_TRUE(selectPrinter(pdfFile.deviceName));
    EXPECT_EQ(getCurrentPrinter(), pdfFile);
}

// Started while the printing system does not answer: no default printer is
// known (not the PDF file printer, which would take the jobs into a file),
// papers measure as the fallback, and once it answers the default printer
// becomes current at the next need, silently, and measures its papers.
TEST_F(PrinterDriver, AStartWithoutAnswersKnowsNoPrinterUntilTheSystemAnswers)
{
    printers.addPrinter(office());
    printers.setDefaultPrinter("Office");
    printers.setAnswering(false);
    restart();
    EXPECT_EQ(getDefaultPrinterName(), "");
    EXPECT_EQ(currentName(), "<none>");
    EXPECT_EQ(getPaperMetrics(9), getDefaultPaperMetrics());
    EXPECT_EQ(getPaperSizeNames(), QStringList());

    printers.setAnswering(true);
    EXPECT_EQ(getPaperMetrics(9), a4) << "measured on the default printer, chosen now";
    EXPECT_EQ(currentName(), "Office");
    EXPECT_EQ(getPrinterPaperSize(), 9);
    EXPECT_FALSE(hasDefaultPrinterChanged()) << "the first name known is no change";
    EXPECT_EQ(getPaperSizeNames(), (QStringList{"US Letter", "A4", "Label 4 x 6"}));
}

TEST_F(PrinterDriver, PapersAreMeasuredOnTheCurrentPrinterWithoutChangingIt)
{
    printers.addPrinter(office());
    printers.addPrinter(shipping());
    printers.setDefaultPrinter("Office");
    restart();
    setPrinterOrientation(Landscape);
    setPrinterScaleMode(ScaleInches);

    struct Case {
        int16_t paper;
        PaperMetrics expected;
    };
    const PaperMetrics ownLegal{8.5, 14, 0, 0, 0, 0};
    const Case cases[] = {
        {1, letter},    {9, a4},
        {21000, label}, {5, ownLegal}, // not offered: Legal at its own size, without borders
        {-10, a4},                     // no paper: the current one (A4, the printer's own)
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.paper);
        EXPECT_EQ(getPaperMetrics(c.paper), c.expected);
        EXPECT_EQ(getPrinterPaperSize(), 9);
        EXPECT_EQ(getPrinterOrientation(), Landscape);
        EXPECT_EQ(getPrinterScaleMode(), ScaleInches);
        EXPECT_EQ(currentName(), "Office");
    }

    EXPECT_EQ(
        lackedPaperNotice(5),
        "The printer \"Office\" has no Legal paper (8.5 x 14 in): the document is measured on Legal as "
        "it is, without the printer's borders, and does not print on that printer. Choose a printer that "
        "has it in Print Setup.");
    EXPECT_EQ(lackedPaperNotice(9), "") << "offered";
    EXPECT_EQ(lackedPaperNotice(-10), "") << "no paper to lack";

    // Another current printer measures with its own borders.
    ASSERT_TRUE(selectPrinter("Shipping"));
    EXPECT_EQ(getPaperMetrics(5), legal);
    EXPECT_EQ(getPaperMetrics(1), (PaperMetrics{8.5, 11, 0, 0, 0, 0})) << "not offered: at its own size";

    // A current printer that cannot measure its paper is not ready.
    printers.removePrinter("Shipping");
    EXPECT_FALSE(isPrinterReady());
    EXPECT_EQ(getPaperMetrics(21000), PaperMetrics());
}

TEST_F(PrinterDriver, SettersTakeOnlyWhatThePrinterAccepts)
{
    printers.addPrinter(office());
    printers.setDefaultPrinter("Office");
    restart();
    ASSERT_TRUE(isPrinterReady());
    EXPECT_EQ(getPrinterPaperSize(), 9); // the printer's own paper
    EXPECT_EQ(getPrinterOrientation(), Portrait);
    EXPECT_EQ(getPrinterScaleMode(), ScaleTwips);

    struct Case {
        const char *what;
        void (*set)(int16_t);
        int16_t (*get)();
        int16_t value;
        int16_t expected;
    };
    const Case cases[] = {
        {"offered paper", setPrinterPaperSize, getPrinterPaperSize, 1, 1},
        {"own-range paper", setPrinterPaperSize, getPrinterPaperSize, 21000, 21000},
        {"paper not offered", setPrinterPaperSize, getPrinterPaperSize, 5, 21000},
        {"no paper", setPrinterPaperSize, getPrinterPaperSize, -10, 21000},
        {"landscape", setPrinterOrientation, getPrinterOrientation, Landscape, Landscape},
        {"no orientation", setPrinterOrientation, getPrinterOrientation, 3, Landscape},
        {"portrait", setPrinterOrientation, getPrinterOrientation, Portrait, Portrait},
        {"inches", setPrinterScaleMode, getPrinterScaleMode, ScaleInches, ScaleInches},
        {"centimetres", setPrinterScaleMode, getPrinterScaleMode, ScaleCentimeters, ScaleCentimeters},
        {"no unit", setPrinterScaleMode, getPrinterScaleMode, 8, ScaleCentimeters},
        {"negative unit", setPrinterScaleMode, getPrinterScaleMode, -1, ScaleCentimeters},
        {"pixels", setPrinterScaleMode, getPrinterScaleMode, ScalePixels, ScalePixels},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        c.set(c.value);
        EXPECT_EQ(c.get(), c.expected);
    }

    // Selecting a printer starts it on its own paper, portrait, twips.
    printers.addPrinter(shipping());
    ASSERT_TRUE(selectPrinter("Shipping"));
    EXPECT_EQ(getPrinterPaperSize(), 5);
    EXPECT_EQ(getPrinterOrientation(), Portrait);
    EXPECT_EQ(getPrinterScaleMode(), ScaleTwips);
    EXPECT_FALSE(selectPrinter("Nobody"));
    EXPECT_EQ(currentName(), "Shipping");
    EXPECT_EQ(getInstalledPrinters().size(), 3); // and the PDF file printer
}

TEST_F(PrinterDriver, ANewPrinterSystemStartsWithNothingKept)
{
    printers.addPrinter(office());
    printers.addPrinter(shipping());
    printers.setDefaultPrinter("Office");
    restart();
    EXPECT_FALSE(hasDefaultPrinterChanged());
    setPrinterPaperSize(1);

    vlm::ScriptedPrinters other;
    other.addPrinter(shipping());
    other.setDefaultPrinter("Shipping");
    fakes.install(vlm::services::printerSystem, &other);
    EXPECT_EQ(currentName(), "Shipping");
    EXPECT_EQ(getPrinterPaperSize(), 5);
    EXPECT_FALSE(hasDefaultPrinterChanged()); // no name was kept for this system
    EXPECT_EQ(getPaperSizeNumbers(), QStringList({"5", "21000"}));
}

// The printer setup's choice lives in the program's own settings: it
// outlasts a restart, leaves the system's default alone, and gives way to
// the system's default once the system no longer lists it, which is told
// once; a system that does not answer cannot say it is gone.
TEST_F(PrinterDriver, TheSetupsChoiceIsTheProgramsOwnAcrossRestarts)
{
    printers.addPrinter(office());
    printers.addPrinter(shipping());
    printers.setDefaultPrinter("Office");
    restart();
    EXPECT_FALSE(setDefaultPrinter({"Nobody", "", ""}));
    ASSERT_TRUE(setDefaultPrinter(shipping().description));
    EXPECT_FALSE(hasDefaultPrinterChanged()) << "the program's own choice";
    EXPECT_EQ(printers.defaultPrinterName(), "Office") << "the system's default is left alone";

    restart();
    EXPECT_EQ(getDefaultPrinterName(), "Shipping");
    EXPECT_EQ(getCurrentPrinter(), shipping().description);
    EXPECT_EQ(takeGonePrinter(), "");

    // The system does not answer: the choice stays.
    printers.setAnswering(false);
    restart();
    EXPECT_EQ(getDefaultPrinterName(), "Shipping");
    EXPECT_EQ(currentName(), "Shipping");
    EXPECT_EQ(takeGonePrinter(), "");
    printers.setAnswering(true);

    // Gone: the system's default, told once.
    printers.removePrinter("Shipping");
    restart();
    EXPECT_EQ(getDefaultPrinterName(), "Office");
    EXPECT_EQ(currentName(), "Office");
    EXPECT_EQ(takeGonePrinter(), "Shipping");
    EXPECT_EQ(takeGonePrinter(), "");

    // The PDF file printer with its file.
    const vlm::PrinterDescription pdf = vlm::pdfFilePrinter("/home/user/cards.pdf");
    ASSERT_TRUE(setDefaultPrinter(pdf));
    restart();
    EXPECT_EQ(getDefaultPrinterName(), pdf.deviceName);
    EXPECT_EQ(getCurrentPrinter(), pdf);
    EXPECT_TRUE(getInstalledPrinters().contains(pdf));
}

TEST(OperatingSystem, NoWindowsPlatformIsReported)
{
    EXPECT_EQ(modPrinterDriver::getPlatformId(), 0);
    EXPECT_FALSE(modPrinterDriver::isPlatform9x());
    EXPECT_FALSE(modPrinterDriver::isPlatformNT());
    EXPECT_EQ(modPrinterDriver::getOperatingSystemName(), "UNKNOWN");
}
