// Serial numbers on 100 address labels. Numbers that outgrow their symbol
// (an EAN-13 whose prefix and number come to 13 digits, a Code 39 that
// grows wider than its box) are told before anything prints, naming the
// first copy and why, and the user can stop there; printed all the same,
// the run names every copy that lost its number. Numbers that fit print
// 100 distinct codes, read back by a scanner. A numbered run's cards are
// drawn on the card threads, and its PDF file is the same byte for byte on
// one thread and on many.

#include "printing/pdfprint.h"
#include "printing/printrun.h"

#include "barcode/barcodetype.h"
#include "barcode/clsBarcode.h"
#include "barcode/modEan13.h"
#include "document/clsDocument.h"
#include "document/objects/objecttype.h"
#include "printsetup/clsPrintContext.h"
#include "tests/barcode/zbarscan.h"
#include "tests/printing/barcodesheet.h"
#include "tests/printing/threadedpdf.h"

#include <QFile>
#include <QSet>
#include <QStandardPaths>

using namespace sheettest;

namespace {

struct Serial {
    int type;
    const char *prefix;
    int digits;
    int start;
    int width; // of the box, 150 high at (20, 40)
};

class SerialRuns : public BarcodeSheetTest {
protected:
    void makeLabels(const Serial &serial)
    {
        document = labelsOfOneBarcode(serial.type, {20, 40, serial.width, 150}, [&](clsBarcode &barcode) {
            numberSerially(barcode, serial.prefix, serial.digits, serial.start);
        });
    }

    // What a scanner reads of each card of a numbered run of that many copies.
    QStringList scannedCards(int copies)
    {
        document->getPrintContext().setVolumeOption(VolumeOption::SpecifyCards);
        document->getPrintContext().setReplicas(copies);
        vlm::RecordingSurface printer = vlm::RecordingSurface::printerOf(document->getPageSettings());
        vlm::SheetComposer composer(*document, printer, vlm::CardKind::Numbered);
        EXPECT_TRUE(composer.composeRun());
        QList<QImage> cards;
        for (const vlm::RecordedPicture &card : printer.pictures())
            cards << card.picture.convertToFormat(QImage::Format_RGB32);
        return zbartest::scanEach(cards);
    }

    std::unique_ptr<clsDocument> document;
};

} // namespace

TEST_F(SerialRuns, NumbersThatOutgrowTheirSymbolAreToldBeforeAnythingPrints)
{
    struct Case {
        Serial serial;
        QString before;    // the first copy that does not print its number
        QString firstCopy; // the run's line of that copy
    };
    const Case cases[] = {
        {{BarcodeType::Ean13, "4006381", 5, 99950, 700},
         "copy 51: the number 4006381100000 has 13 digits; an EAN-13 carries 12 and a check digit",
         "copy 51: 4006381100000 is drawn as 4006381100007, it has 13 digits, the symbol carries 12 and its "
         "check digit"},
        // SN and three digits are 90 modules, one pixel each; SN1000 needs 103.
        {{BarcodeType::Code39, "SN", 3, 950, 100},
         "copy 51: the number SN1000 is not printed: the code needs a barcode wider than 100 pixels",
         "copy 51: the code needs a barcode wider than 100 pixels"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.before.toStdString());
        makeLabels(c.serial);
        EXPECT_EQ(vlm::outgrownNumbers(document->getDocumentLayers(), document->getPageSettings(), 100),
                  QStringList{c.before});
        EXPECT_TRUE(
            vlm::outgrownNumbers(document->getDocumentLayers(), document->getPageSettings(), 50).isEmpty())
            << "the first fifty copies print their numbers";

        // Cancel stops the run: no page, no file.
        const QString warning =
            "The serial numbers of this run do not all print as numbered:\r\n" + c.before
            + "\r\n\r\nOK prints the run as it is; Cancel stops it before anything is printed.";
        vlm::test::messages().clear();
        vlm::test::messages().answer(vlm::MessageAnswer::Cancel);
        const QString pdf = folder.filePath("serial.pdf");
        QFile::remove(pdf);
        const vlm::PdfPrintResult stopped = vlm::printDocumentToPdf(*document, pdf, {100, std::nullopt});
        EXPECT_TRUE(stopped.stopped);
        EXPECT_FALSE(stopped.printed);
        EXPECT_EQ(stopped.pages, 0);
        EXPECT_FALSE(QFile::exists(pdf));
        ASSERT_EQ(vlm::test::messages().shown().size(), 1u);
        EXPECT_EQ(vlm::test::messages().shown()[0].text, warning);
        EXPECT_EQ(vlm::test::messages().shown()[0].buttons, vlm::MessageButtons::OkCancel);

        // OK prints it, and the run names each of the fifty copies.
        vlm::test::messages().clear();
        const vlm::PdfPrintResult printed = vlm::printDocumentToPdf(*document, pdf, {100, std::nullopt});
        EXPECT_TRUE(printed.printed);
        EXPECT_EQ(printed.cardsNoted, 50);
        ASSERT_EQ(vlm::test::messages().shown().size(), 2u);
        EXPECT_EQ(vlm::test::messages().shown()[0].text, warning);
        const QString report = vlm::test::messages().shown()[1].text;
        EXPECT_TRUE(report.contains("\r\n" + c.firstCopy + "\r\n")) << report.toStdString();
        EXPECT_TRUE(report.endsWith("\r\nand 40 more.")) << report.toStdString();
    }
}

TEST_F(SerialRuns, NumbersThatFitPrintOneHundredDistinctCodes)
{
    if (QStandardPaths::findExecutable("zbarimg").isEmpty())
        GTEST_SKIP() << "zbarimg (zbar-tools) is not installed";
    const Serial serials[] = {{BarcodeType::Ean13, "4006381", 5, 1, 700},
                              {BarcodeType::Code39, "SN", 5, 99001, 700}};
    for (const Serial &serial : serials) {
        SCOPED_TRACE(serial.type);
        makeLabels(serial);
        vlm::test::messages().clear();
        EXPECT_TRUE(
            vlm::outgrownNumbers(document->getDocumentLayers(), document->getPageSettings(), 100).isEmpty());
        const QStringList read = scannedCards(100);
        ASSERT_EQ(read.size(), 100);
        for (int copy = 0; copy < 100; ++copy) {
            const QString number =
                serial.prefix + QString::number(serial.start + copy).rightJustified(serial.digits, '0');
            const QString code = serial.type == BarcodeType::Ean13
                                     ? number + QString::number(modEan13::getCheckDigit(number.toStdString()))
                                     : number;
            EXPECT_EQ(read[copy], code) << copy;
        }
        EXPECT_EQ(QSet<QString>(read.begin(), read.end()).size(), 100);
        EXPECT_TRUE(vlm::test::messages().shown().empty());
    }
}

TEST_F(SerialRuns, ANumberedRunIsDrawnOnTheCardThreadsAndItsPdfIsTheSameOnOneThreeAndSixteen)
{
    makeLabels({BarcodeType::Code39, "SN", 5, 99001, 700});
    const auto printed = [&](int threads) {
        return pdfOnThreads(*document, folder.filePath(QStringLiteral("numbered%1.pdf").arg(threads)),
                            {100, std::nullopt}, threads, 100, 4);
    };
    const QByteArray one = printed(1);
    ASSERT_FALSE(one.isEmpty());
    for (const int threads : {3, 16})
        EXPECT_TRUE(printed(threads) == one) << "threads: " << threads;
    EXPECT_TRUE(vlm::test::messages().shown().empty());
}
