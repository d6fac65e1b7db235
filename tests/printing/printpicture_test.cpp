// Card pictures in their smallest lossless form for the printer: the form
// a picture's colours give it, the 1-bit packing, cards drawn again handed
// over once, and PDF pages that show what the full-colour pictures show,
// pixel for pixel (read back with poppler, the barcode with zbarimg).

#include "printing/pdffilesurface.h"
#include "printing/printersurface.h"
#include "printing/printpicture.h"

#include "barcode/barcodetype.h"
#include "barcode/clsBarcode.h"
#include "barcode/modBarcode.h"
#include "common/modColor.h"
#include "platform/picturebox.h"
#include "printing/clsPrintEngine.h"
#include "tests/printing/pdfraster.h"
#include "tests/printing/sheetfixture.h"

#include <QFile>
#include <QPainter>
#include <QPrinter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <chrono>
#include <memory>

using namespace sheettest;
using vlm::PictureForm;

namespace {

// A picture of the size whose pixel (x, y) is colourAt(x, y).
template <typename ColourAt>
QImage pictureOf(int width, int height, ColourAt colourAt, QImage::Format format = QImage::Format_RGB32)
{
    QImage picture(width, height, format);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            picture.setPixel(x, y, colourAt(x, y));
    return picture;
}

// Pixel by pixel, without the alpha byte.
bool samePixels(const QImage &a, const QImage &b)
{
    if (a.size() != b.size())
        return false;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if ((a.pixel(x, y) & 0xFFFFFF) != (b.pixel(x, y) & 0xFFFFFF))
                return false;
    return true;
}

struct FormCase {
    const char *name;
    QImage picture;
    PictureForm form;
};

void PrintTo(const FormCase &c, std::ostream *os)
{
    *os << c.name;
}

class PictureForms : public testing::TestWithParam<FormCase> {};

// Colour n of a run of distinct colours.
QRgb colourNumber(int n)
{
    return qRgb(n % 256, (n / 256) * 40, 90);
}

} // namespace

TEST_P(PictureForms, TheFormFollowsTheColoursAndThePictureKeepsItsPixels)
{
    const FormCase &c = GetParam();
    const vlm::PrintPicture printed = vlm::printPicture(c.picture);
    EXPECT_EQ(printed.form, c.form);
    if (c.form == PictureForm::BlackAndWhite) {
        EXPECT_EQ(printed.image.format(), QImage::Format_Mono);
        EXPECT_EQ(printed.image.colorTable(), QList<QRgb>({qRgb(0, 0, 0), qRgb(255, 255, 255)}));
    }
    EXPECT_TRUE(samePixels(printed.image, c.picture));
}

INSTANTIATE_TEST_SUITE_P(
    Printing, PictureForms,
    testing::Values(
        // Widths that are not whole bytes: every bit lands where its pixel is.
        FormCase{"BlackAndWhiteOddWidth",
                 pictureOf(13, 5,
                           [](int x, int y) {
                               return (x * 7 + y * 3) % 5 < 2 ? qRgb(0, 0, 0) : qRgb(255, 255, 255);
                           }),
                 PictureForm::BlackAndWhite},
        FormCase{"BlackAndWhiteWholeWords",
                 pictureOf(64, 3, [](int x, int) { return x % 3 ? qRgb(255, 255, 255) : 0; }),
                 PictureForm::BlackAndWhite},
        FormCase{"AllWhite", pictureOf(9, 9, [](int, int) { return qRgb(255, 255, 255); }),
                 PictureForm::BlackAndWhite},
        // The alpha byte is not a colour.
        FormCase{"BlackAndWhiteWithAlpha",
                 pictureOf(
                     17, 2, [](int x, int) { return x % 2 ? qRgba(255, 255, 255, 10) : qRgba(0, 0, 0, 0); },
                     QImage::Format_ARGB32),
                 PictureForm::BlackAndWhite},
        FormCase{"OneGreyPixel",
                 pictureOf(20, 20,
                           [](int x, int y) { return x == 19 && y == 19 ? qRgb(1, 1, 1) : qRgb(0, 0, 0); }),
                 PictureForm::FewColours},
        FormCase{"TwoColoursNotBlackAndWhite",
                 pictureOf(8, 8, [](int x, int) { return x < 4 ? qRgb(255, 0, 0) : qRgb(0, 0, 255); }),
                 PictureForm::FewColours},
        FormCase{"ExactlyTheMostFewColours",
                 pictureOf(vlm::MostFewColours, 2, [](int x, int) { return colourNumber(x); }),
                 PictureForm::FewColours},
        FormCase{"OneColourMore",
                 pictureOf(vlm::MostFewColours + 1, 2, [](int x, int) { return colourNumber(x); }),
                 PictureForm::ManyColours},
        // Another depth is read as its colours.
        FormCase{"IndexedBlackAndWhite",
                 pictureOf(10, 4, [](int x, int) { return x % 2 ? qRgb(0, 0, 0) : qRgb(255, 255, 255); })
                     .convertToFormat(QImage::Format_Indexed8),
                 PictureForm::BlackAndWhite}),
    [](const testing::TestParamInfo<FormCase> &info) { return std::string(info.param.name); });

TEST(PrintPictures, ACardDrawnAgainUnchangedIsTheSamePictureAndADifferentOneIsNot)
{
    vlm::PrintPictures pictures;
    const auto stripes = [](int shift) {
        // One black column, at the shift.
        return pictureOf(40, 10,
                         [shift](int x, int) { return x == shift ? qRgb(0, 0, 0) : qRgb(255, 255, 255); });
    };
    const auto colours = [](int shift) {
        return pictureOf(40, 10, [shift](int x, int y) { return colourNumber(x * y + shift); });
    };

    const qint64 first = pictures.pictureOf(stripes(0)).image.cacheKey();
    // Another picture of the same pixels, and a colour card after which it
    // is drawn again.
    EXPECT_EQ(pictures.pictureOf(stripes(0)).image.cacheKey(), first);
    const qint64 colourCard = pictures.pictureOf(colours(0)).image.cacheKey();
    EXPECT_EQ(pictures.pictureOf(stripes(0)).image.cacheKey(), first);
    EXPECT_EQ(pictures.pictureOf(colours(0)).image.cacheKey(), colourCard);
    EXPECT_NE(pictures.pictureOf(stripes(1)).image.cacheKey(), first);
    EXPECT_NE(pictures.pictureOf(colours(1)).image.cacheKey(), colourCard);

    // A card the picture was made from may be drawn on afterwards: what was
    // kept is not changed with it.
    QImage card = colours(5);
    const vlm::PrintPicture &kept = pictures.pictureOf(card);
    const QImage keptImage = kept.image;
    card.fill(qRgb(255, 0, 0));
    EXPECT_TRUE(samePixels(keptImage, colours(5)));

    // Only the last few are remembered.
    for (int shift = 2; shift < 2 + int(vlm::PrintPictures::Kept); ++shift)
        pictures.pictureOf(stripes(shift));
    EXPECT_NE(pictures.pictureOf(stripes(0)).image.cacheKey(), first);
}

// The very card pasted into cell after cell: after the first, each costs a
// lookup, not a scan of its pixels; a change to it is seen.
TEST(PrintPictures, TheSameCardAgainCostsALookupAndAChangeToItIsSeen)
{
    vlm::PrintPictures pictures;
    QImage card = pictureOf(2100, 1200, [](int x, int y) { return colourNumber((x / 7 + y / 5) % 200); });
    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    const qint64 first = pictures.pictureOf(card).image.cacheKey();
    const double scan = std::chrono::duration<double>(Clock::now() - start).count();
    const auto again = Clock::now();
    for (int cell = 0; cell < 1000; ++cell)
        ASSERT_EQ(pictures.pictureOf(card).image.cacheKey(), first);
    // A thousand lookups take less than the one scan.
    EXPECT_LT(std::chrono::duration<double>(Clock::now() - again).count(), scan);

    card.setPixel(5, 5, qRgb(1, 2, 3));
    const vlm::PrintPicture &changed = pictures.pictureOf(card);
    EXPECT_NE(changed.image.cacheKey(), first);
    EXPECT_EQ(changed.image.pixel(5, 5) & 0xFFFFFF, qRgb(1, 2, 3) & 0xFFFFFF);
}

namespace {

// Cards on a 2 x 5 sheet of business cards at 300 dpi printed into a PDF
// file, and read back at 300 dpi: every card dot one page pixel.
class PdfPictures : public SheetTest {
protected:
    void SetUp() override
    {
        SheetTest::SetUp();
        if (!havePoppler())
            GTEST_SKIP() << "poppler-utils (pdftoppm, pdfinfo) is not installed";
        modColor::initializeTransparentColors();
        modBarcode::initializeBarcodeTables();
        page = pageOf(businessCards());
    }

    // The cards, one a cell from the first, on one page of the program's
    // PDF file, or of the printer's; a null card leaves its cell empty.
    QString print(const QList<QImage> &cards, bool onThePrinter = false)
    {
        const QString pdf = folder.filePath(onThePrinter ? "printer.pdf" : "cards.pdf");
        std::unique_ptr<vlm::PrintSurface> surface;
        if (onThePrinter)
            surface = std::make_unique<vlm::PrinterSurface>(sheettest::pdfPrinterJob(page, pdf));
        else
            surface = std::make_unique<vlm::PdfFileSurface>(page, pdf);
        clsPrintEngine engine;
        for (int cell = 0; cell < cards.size(); ++cell)
            if (!cards[cell].isNull())
                engine.pasteCardOnThePage(page, *surface, cards[cell], cell);
        EXPECT_TRUE(surface->endJob());
        return pdf;
    }

    // The same cards in the same cells as full-colour pictures without
    // loss, painted on the printer as they stand.
    QString printFullColour(const QList<QImage> &cards)
    {
        const QString pdf = folder.filePath("fullcolour.pdf");
        QPrinter printer(QPrinter::HighResolution);
        vlm::test::setPdfOutput(printer, page, pdf);
        QPainter painter(&printer);
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
        painter.setRenderHint(QPainter::LosslessImageRendering);
        const double dpi = printer.resolution();
        for (int cell = 0; cell < cards.size(); ++cell)
            if (!cards[cell].isNull())
                painter.drawImage(
                    QRectF((0.75 + (cell % 2) * 3.5) * dpi, (0.5 + (cell / 2) * 2) * dpi, 3.5 * dpi, 2 * dpi),
                    cards[cell].convertToFormat(QImage::Format_RGB32));
        painter.end();
        return pdf;
    }

    // The PDF's image objects (each "/Subtype /Image" dictionary).
    static QList<QByteArray> imageObjects(const QString &pdf)
    {
        QFile file(pdf);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        QList<QByteArray> images;
        for (qsizetype at = bytes.indexOf("/Subtype /Image"); at >= 0;
             at = bytes.indexOf("/Subtype /Image", at + 1))
            images << bytes.mid(at, bytes.indexOf(">>", at) - at);
        return images;
    }

    clsPageSettings page;
    QTemporaryDir folder;
};

// A white card with a Code 39 barcode and its text.
QImage barcodeCard(clsPageSettings &page)
{
    clsBarcode barcode;
    barcode.setCodeType(BarcodeType::Code39);
    barcode.setRawCode("SN000042");
    barcode.setFontSize(9);
    barcode.setTextDisplayed(true);
    barcode.reshapeObject(75, 150, 900, 300);
    barcode.recreatePicture(page, false, 0, nullptr);
    vlm::PictureBox card;
    card.setBackColor(vlm::White);
    card.resize(1050, 600);
    barcode.draw(card);
    return card.image();
}

} // namespace

TEST_F(PdfPictures, BlackAndWhiteAndFewColourPagesEqualTheFullColourOneAndTheBarcodeReads)
{
    const QImage barcode = barcodeCard(page);
    ASSERT_EQ(vlm::printPicture(barcode).form, PictureForm::BlackAndWhite);
    const QImage few = pictureOf(1050, 600, [](int x, int y) { return colourNumber((x / 7 + y / 5) % 200); });
    ASSERT_EQ(vlm::printPicture(few).form, PictureForm::FewColours);
    const QImage many =
        pictureOf(1050, 600, [](int x, int y) { return qRgb(x % 256, y % 256, (x + y) % 256); });
    ASSERT_EQ(vlm::printPicture(many).form, PictureForm::ManyColours);

    // Twelve and three colours in stripes whose widths are no whole bytes
    // of their packing.
    const QImage twelve = pictureOf(1050, 600, [](int x, int y) { return colourNumber((x / 3 + y) % 12); });
    const QImage three =
        pictureOf(1050, 600, [](int x, int y) { return colourNumber((x + y / 2) % 3 * 50); });

    // The many-colour card two rows below the others: no cell that is
    // compared borders it.
    const QList<QImage> cards = {barcode, few, twelve, three, QImage(), QImage(), many};
    const QString pdf = print(cards);
    const QList<QByteArray> images = imageObjects(pdf);
    ASSERT_EQ(images.size(), 5);
    EXPECT_TRUE(images[0].contains("/BitsPerComponent 1") && images[0].contains("/DeviceGray"))
        << images[0].constData();
    EXPECT_TRUE(images[0].contains("/CCITTFaxDecode /DecodeParms << /K -1 /Columns 1050 /Rows 600"))
        << images[0].constData();
    const struct {
        const QByteArray &image;
        const char *colours;
        const char *bits;
    } indexed[] = {{images[1], "/Indexed /DeviceRGB 199 ", "/BitsPerComponent 8"},
                   {images[2], "/Indexed /DeviceRGB 11 ", "/BitsPerComponent 4"},
                   {images[3], "/Indexed /DeviceRGB 2 ", "/BitsPerComponent 2"}};
    for (const auto &image : indexed)
        EXPECT_TRUE(image.image.contains(image.colours) && image.image.contains(image.bits)
                    && image.image.contains("/FlateDecode"))
            << image.image.constData();
    EXPECT_TRUE(images[4].contains("/DCTDecode")) << images[4].constData();

    // The black-and-white and the few-colour cards rasterise as the
    // full-colour pictures do, pixel for pixel; the many-colour card is
    // compressed at high quality. The cells, read at 300 dpi:
    const QRect area(225, 150, 2100, 2400);
    const QImage sheet = pdfPage(pdf, 1, 300, area);
    const QImage reference = pdfPage(printFullColour(cards), 1, 300, area);
    ASSERT_EQ(sheet.size(), area.size());
    ASSERT_EQ(reference.size(), sheet.size());
    const QRect cells[] = {
        {0, 0, 1050, 600}, {1050, 0, 1050, 600}, {0, 600, 1050, 600}, {1050, 600, 1050, 600}};
    for (const QRect &cell : cells)
        EXPECT_TRUE(samePixels(sheet.copy(cell), reference.copy(cell))) << cell.x() << "," << cell.y();
    const QPoint manyColours(525, 2100);
    EXPECT_TRUE(nearColor(sheet.pixel(manyColours), reference.pixel(manyColours)));
    // The printer's own PDF output shows the same.
    const QImage printer = pdfPage(print(cards, true), 1, 300, area);
    for (const QRect &cell : cells)
        EXPECT_TRUE(samePixels(printer.copy(cell), reference.copy(cell))) << cell.x() << "," << cell.y();
    if (QStandardPaths::findExecutable("zbarimg").isEmpty())
        GTEST_SKIP() << "zbarimg (zbar-tools) is not installed";
    // Read as a scanner reads a printed page: at 300 dpi, as it stands.
    const QString scanned = folder.filePath("cell.png");
    ASSERT_TRUE(sheet.copy(cells[0]).save(scanned));
    QProcess zbar;
    zbar.start("zbarimg", {"--raw", "-q", scanned});
    ASSERT_TRUE(zbar.waitForFinished(60000));
    EXPECT_EQ(QString::fromUtf8(zbar.readAllStandardOutput()).trimmed(), QStringLiteral("SN000042"));
}

TEST_F(PdfPictures, ACardPrintedAgainUnchangedIsEmbeddedOnce)
{
    const QImage barcode = barcodeCard(page);
    QImage other = barcode.copy();
    other.setPixel(10, 10, qRgb(0, 0, 0));
    // Ten cells: the same card as nine pictures of its own, then another.
    QList<QImage> cards;
    for (int n = 0; n < 9; ++n)
        cards << barcode.copy();
    cards << other;
    const QString pdf = print(cards);
    EXPECT_EQ(imageObjects(pdf).size(), 2);
    const QImage sheet = pdfPage(pdf, 1, 100);
    const QImage reference = pdfPage(printFullColour(cards), 1, 100);
    ASSERT_FALSE(sheet.isNull());
    EXPECT_TRUE(samePixels(sheet, reference));
}
