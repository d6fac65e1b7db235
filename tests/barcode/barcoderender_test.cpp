// The barcode's picture: what is drawn, what a failed render leaves, and how
// the picture reaches a layer.

#include "barcode/barcoderaster.h"
#include "barcode/barcodetype.h"
#include "barcode/clsBarcode.h"
#include "barcode/modBarcode.h"
#include "barcode/modPostnet.h"
#include "platform/error.h"
#include "common/frmScratchPicBoxes.h"
#include "common/modColor.h"
#include "document/clsPageSettings.h"
#include "platform/database.h"
#include "platform/databaserecordset.h"
#include "platform/picturebox.h"
#include "tests/support/scriptedmessages.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Each test gets a fresh page at 300 DPI, and the transparent-colour and barcode tables are
// initialised before any barcode in it renders.
class BarcodePicture : public ::testing::Test {
protected:
    void SetUp() override
    {
        modColor::initializeTransparentColors();
        modBarcode::initializeBarcodeTables();
        page.setDocumentDPI(300);
    }

    // Bars and text are compared against the non-transparent form of black, not against the plain
    // black value.
    static vlm::Color ink() { return modColor::getNonTransparentColor(vlm::Black); }

    // The colours of a picture and how many pixels each has.
    static std::map<vlm::Color, int> colours(const QImage &picture)
    {
        // Pixels are counted per colour, so the map's size gives how many distinct colours appear
        // and each entry gives how many pixels have that colour.
        std::map<vlm::Color, int> found;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                ++found[vlm::fromQRgb(picture.pixel(x, y))];
        return found;
    }

    // A picture of the back colour alone, of the barcode's size.
    static bool isBlank(const clsBarcode &b)
    {
        const QImage p = b.getObjectPicture();
        const auto found = colours(p);
        // All three conditions must hold: the picture has exactly the barcode's size, it holds one
        // colour, and that colour is the non-transparent form of the back colour. A null picture
        // or one of the wrong size is therefore not blank.
        return p.width() == b.getWidth() && p.height() == b.getHeight() && found.size() == 1
               && found.begin()->first == modColor::getNonTransparentColor(b.getBackColor());
    }

    clsPageSettings page;
};

// Builds an EAN-13 barcode with font size 10, sized with resizeObject and left unrendered. Callers
// choose when, and at which page settings, to render it.
clsBarcode ean13(const char *code, int width = 315, int height = 150)
{
    clsBarcode b;
    b.setCodeType(BarcodeType::Ean13);
    b.setRawCode(code);
    b.setFontSize(10);
    b.resizeObject(width, height);
    return b;
}

} // namespace

TEST_F(BarcodePicture, OnlyBackAndBarColoursAreDrawn)
{
    // Text at a size that an antialiased font would fringe.
    for (const int type : {BarcodeType::UpcA, BarcodeType::Isbn, BarcodeType::Code39, BarcodeType::Postnet,
                           BarcodeType::Supplement5}) {
        clsBarcode b;
        b.setCodeType(type);
        b.setRawCode(QString::fromStdString(modBarcode::getSampleCode(type)));
        b.setBackColor(vlm::rgb(255, 255, 200));
        b.setFontSize(7);
        b.resizeObject(700, 160);
        b.recreatePicture(page, false, 0, nullptr);
        // The drawing error is checked first, so that a failed render is reported as such and not
        // as a wrong colour count.
        ASSERT_FALSE(b.getDrawingError().has_value()) << type;
        const auto found = colours(b.getObjectPicture());
        // Exactly two colours means that neither the bars nor the text added any in-between
        // shades.
        EXPECT_EQ(found.size(), 2u) << type;
        EXPECT_TRUE(found.count(vlm::rgb(255, 255, 200))) << type;
        EXPECT_TRUE(found.count(ink())) << type;
        EXPECT_EQ(b.getObjectPicture().size(), QSize(700, 160)) << type;
    }
}

TEST_F(BarcodePicture, BarsWhereTheLayoutPutsThem)
{
    // At 900 dots wide the module width comes out as 8, which the assertion on layout.moduleWidth
    // below confirms.
    clsBarcode b = ean13("400-638133393", 900, 150);
    b.recreatePicture(page, false, 0, nullptr);
    const QImage picture = b.getObjectPicture();

    vlm::PictureBox measure;
    measure.setFontName(b.getFontName());
    measure.setFontSize(b.getPrintoutFontSize(300));
    // The layout is computed separately from the picture, using the same codes, size and font
    // metrics. The expected bar positions therefore come from the layout and not from the drawn
    // image.
    modBarcode::SymbolRequest request{"400638133393", "400-638133393", 900, 150, true};
    const auto layout =
        modBarcode::layoutSymbol(BarcodeType::Ean13, request, modBarcode::PictureBoxMetrics(measure));
    ASSERT_EQ(layout.moduleWidth, 8);

    // Row 0 is all bars and spaces: a bar pixel exactly under every bar module.
    std::vector<bool> expected(900, false);
    // Module boxes are inclusive at both ends, so every column from left to right is marked as
    // ink.
    for (const auto &box : layout.moduleBoxes())
        for (int x = box.left; x <= box.right; ++x)
            expected[size_t(x)] = true;
    for (int x = 0; x < 900; ++x)
        ASSERT_EQ(vlm::fromQRgb(picture.pixel(x, 0)) == ink(), expected[size_t(x)]) << "x " << x;
    // A digit bar ends at the bar bottom, a guard bar halfway down the text band.
    const int guard = layout.x; // first module of the left guard
    const int digit =
        layout.x + 3 * 8 + 8 * 2; // a bar of the second digit's pattern ("0100111": fourth module)
    // The column one module to the right of digit carries ink down to barBottom and stops there.
    EXPECT_EQ(vlm::fromQRgb(picture.pixel(digit + 8, layout.barBottom)), ink());
    EXPECT_NE(vlm::fromQRgb(picture.pixel(digit + 8, layout.barBottom + 1)), ink());
    // The first module box belongs to the left guard. Its bottom reaching below barBottom is what
    // makes the guard bars longer than the digit bars.
    const int longBottom = layout.moduleBoxes().front().bottom;
    EXPECT_GT(longBottom, layout.barBottom);
    EXPECT_EQ(vlm::fromQRgb(picture.pixel(guard, longBottom)), ink());
    EXPECT_NE(vlm::fromQRgb(picture.pixel(guard, longBottom + 1)), ink());
}

TEST_F(BarcodePicture, TheBarHeightIsTheHeightOfTheShortestBarDrawn)
{
    struct Case {
        int type;
        const char *code;
        int fontSize;
        bool textShown;
    } cases[] = {
        {BarcodeType::UpcA, "0-36000-29145", 8, true},   {BarcodeType::UpcA, "0-36000-29145", 14, true},
        {BarcodeType::Isbn, "0-306-40615", 8, true},     {BarcodeType::Code39, "AB-CD", 10, true},
        {BarcodeType::Ean13, "400-638133393", 8, false},
    };
    for (const Case &c : cases) {
        // The trace names the symbology and the font size, because the same type appears in more
        // than one case.
        SCOPED_TRACE(testing::Message() << c.type << " at " << c.fontSize);
        clsBarcode b;
        b.setCodeType(c.type);
        b.setRawCode(c.code);
        b.setFontSize(c.fontSize);
        b.setTextDisplayed(c.textShown);
        b.resizeObject(900, 150);
        b.recreatePicture(page, false, 0, nullptr);
        const QImage picture = b.getObjectPicture();
        const auto inked = [&](int x, int y) { return vlm::fromQRgb(picture.pixel(x, y)) == ink(); };
        // Every column with ink in the bars' rows is a bar; the shortest
        // run of ink through them is a bar that no text touches.
        const int bars = b.getBarHeight(300);
        ASSERT_GT(bars, 0);
        // The row with the most ink runs through every bar.
        int middle = 0;
        int most = -1;
        for (int y = 0; y < picture.height(); ++y) {
            int count = 0;
            for (int x = 0; x < picture.width(); ++x)
                count += inked(x, y) ? 1 : 0;
            if (count > most) {
                most = count;
                middle = y;
            }
        }
        // Starting one above the picture's height means a failure to find any inked column shows
        // up as a mismatch against bars, which is greater than zero.
        int shortest = picture.height() + 1;
        for (int x = 0; x < picture.width(); ++x) {
            if (!inked(x, middle))
                continue;
            // From the middle row the run is followed up and then down while ink continues, giving
            // the full height of that column's bar.
            int top = middle;
            while (top > 0 && inked(x, top - 1))
                --top;
            int bottom = middle;
            while (bottom + 1 < picture.height() && inked(x, bottom + 1))
                ++bottom;
            // The shortest run is kept because longer runs are bars that extend into the text
            // band, such as guard bars or bars touching text.
            shortest = std::min(shortest, bottom - top + 1);
        }
        EXPECT_EQ(shortest, bars);
    }
}

TEST_F(BarcodePicture, PostnetFullAndHalfBars)
{
    // The USPS bars of 12345-6789 and its check digit 5: F full, H half,
    // between the two frame bars.
    const std::string bars = "F"
                             "HHHFF"
                             "HHFHF"
                             "HHFFH"
                             "HFHHF"
                             "HFHFH"
                             "HFFHH"
                             "FHHHF"
                             "FHHFH"
                             "FHFHH"
                             "HFHFH"
                             "F";
    // The same bar pattern must be read whether or not the digits are shown under the bars.
    for (const bool text : {false, true}) {
        clsBarcode b;
        b.setCodeType(BarcodeType::Postnet);
        b.setRawCode("12345-6789");
        b.setTextDisplayed(text);
        b.setFontSize(6);
        b.resizeObject(900, 120);
        b.recreatePicture(page, false, 0, nullptr);
        ASSERT_FALSE(b.getDrawingError().has_value());
        const QImage picture = b.getObjectPicture();

        vlm::PictureBox measure;
        measure.setFontName(b.getFontName());
        measure.setFontSize(b.getPrintoutFontSize(300));
        // With text shown, the bars end where the text band starts. For example, a 20-dot text
        // height leaves 100 rows for the bars.
        const int barBottom = text ? 120 - measure.textHeight("1") : 120;
        // Without text, barBottom is 120, one past the last row, so it is clamped to row 119 to
        // stay inside the picture.
        const int lastBarRow = std::min(barBottom, 119);
        // 900 / 103 gives mw = 8, and (900 - 824) / 2 gives left = 38. The symbol is centred in
        // the box.
        const int mw = 900 / 103, left = (900 - 103 * mw) / 2;

        // Read the bars column by column, one every two modules, along the bottom bar row.
        std::string read;
        for (int x = left; x < 900; ++x) {
            if (vlm::fromQRgb(picture.pixel(x, lastBarRow)) != ink())
                continue;
            // Each bar must start on an even module boundary counted from left, that is, every 16
            // dots.
            EXPECT_EQ((x - left) % (2 * mw), 0) << "bar at " << x;
            const bool full = vlm::fromQRgb(picture.pixel(x, 0)) == ink();
            // A half bar has ink at half the bar height but none in the row just above it, so the
            // test checks where the bar's top edge falls.
            const bool half = !full && vlm::fromQRgb(picture.pixel(x, barBottom / 2)) == ink()
                              && vlm::fromQRgb(picture.pixel(x, barBottom / 2 - 1)) != ink();
            EXPECT_TRUE(full || half) << "bar at " << x;
            read += full ? 'F' : 'H';
            // Together with the loop's ++x this skips the remaining seven columns of the same
            // 8-dot bar, so each bar is read once.
            x += mw - 1;
        }
        EXPECT_EQ(read, bars) << "text " << text;
        if (text) {
            // One row below the bars, in the leftmost bar's column, there must be no ink. This
            // shows the bars stop at barBottom when text is shown.
            EXPECT_NE(vlm::fromQRgb(picture.pixel(left, barBottom + 1)), ink());
        }
    }
    // The same bars as the module string has.
    std::string fromModules;
    // The check digit 5 is appended to the nine digits to form the string given to the module
    // builder.
    for (const char m : modPostnet::buildModuleString("1234567895"))
        fromModules += m == '4' ? 'H' : 'F';
    EXPECT_EQ(fromModules, bars);
}

TEST_F(BarcodePicture, RecordReadBackDrawsTheSamePixels)
{
    struct Case {
        int type;
        const char *code;
    };
    for (const Case &c : {Case{BarcodeType::Isbn, "0-306-40615-2"}, Case{BarcodeType::Code39, "AB-12"},
                          Case{BarcodeType::Postnet, "55555-1234"}, Case{BarcodeType::Supplement2, "42"}}) {
        clsBarcode source;
        source.setCodeType(c.type);
        source.setRawCode(c.code);
        source.setFontSize(9);
        source.setBackColor(vlm::rgb(240, 250, 255));
        // The offset of 30,40 is part of the written record. The pictures are still compared pixel
        // for pixel, since the picture does not depend on position.
        source.reshapeObject(30, 40, 640, 170);
        source.recreatePicture(page, false, 0, nullptr);

        clsBarcode copy;
        copy.readObject(source.writeObject());
        // A barcode read back from a record carries no picture until it is rendered again.
        EXPECT_TRUE(copy.getObjectPicture().isNull());
        copy.recreatePicture(page, false, 0, nullptr);
        ASSERT_FALSE(copy.getObjectPicture().isNull()) << c.code;
        EXPECT_EQ(copy.getObjectPicture(), source.getObjectPicture()) << c.code;
        // More than 1000 ink pixels rules out two equal pictures that are both blank.
        EXPECT_GT(colours(copy.getObjectPicture())[ink()], 1000) << c.code;
    }
}

TEST_F(BarcodePicture, TextSizeFollowsTheResolution)
{
    // The same barcode at twice the resolution prints its digits in a font twice the size.
    clsBarcode b = ean13("400-638133393", 900, 300);
    vlm::PictureBox at300, at600;
    at300.setFontName(b.getFontName());
    at300.setFontSize(b.getPrintoutFontSize(300));
    at600.setFontName(b.getFontName());
    at600.setFontSize(b.getPrintoutFontSize(600));
    // A tolerance of 2 dots allows for the rounding of the font size at each resolution.
    EXPECT_NEAR(at600.textHeight("1"), 2 * at300.textHeight("1"), 2);

    // The lambda re-renders the same barcode at the given resolution and walks down from row 0
    // while the next row is ink. It returns the last inked row of one bar.
    auto firstBarBottom = [&](int dpi) {
        clsPageSettings settings;
        settings.setDocumentDPI(dpi);
        b.recreatePicture(settings, false, 0, nullptr);
        const QImage p = b.getObjectPicture();
        // The column works out as 56 + 30 + 40 + 8 = 134. Here 900 / 105 * 7 plus the centring
        // offset (900 - 840) / 2 takes the place of layout.x in BarsWhereTheLayoutPutsThem.
        const int x = 900 / 105 * 7 + (900 - 105 * (900 / 105)) / 2 + 3 * 8 + 8 * 2 + 8;
        int y = 0;
        while (y + 1 < p.height() && vlm::fromQRgb(p.pixel(x, y + 1)) == ink())
            ++y;
        return y;
    };
    // Twice the resolution gives roughly twice the text height, so the bars end correspondingly
    // higher in the same 300-dot box.
    EXPECT_EQ(firstBarBottom(300), 300 - at300.textHeight("1"));
    EXPECT_EQ(firstBarBottom(600), 300 - at600.textHeight("1"));
}

// ---- failed renders

TEST_F(BarcodePicture, TooNarrowDrawsNoSymbolAndSaysSo)
{
    struct Case {
        int type;
        const char *code;
        int width; // one dot less than the symbol's modules
    };
    const Case cases[] = {
        {BarcodeType::UpcA, "0-36000-29145", 108}, {BarcodeType::Ean13, "400-638133393", 104},
        {BarcodeType::Isbn, "1-2-3", 104},         {BarcodeType::Postnet, "12345-6789", 102},
        {BarcodeType::Code39, "AB-CD", 89},        {BarcodeType::Supplement5, "52495", 46},
        {BarcodeType::Supplement2, "12", 19},
    };
    for (const Case &c : cases) {
        clsBarcode b;
        b.setCodeType(c.type);
        b.setRawCode(c.code);
        // One dot more than the listed width must still render, at one dot per module. The listed
        // width itself must then fail.
        b.resizeObject(c.width + 1, 100);
        b.recreatePicture(page, false, 0, nullptr);
        ASSERT_FALSE(b.getDrawingError().has_value()) << c.code << " draws at one dot a module";
        ASSERT_FALSE(isBlank(b)) << c.code;

        b.resizeObject(c.width, 100);
        b.recreatePicture(page, false, 0, nullptr);
        ASSERT_TRUE(b.getDrawingError().has_value()) << c.code;
        // A too-narrow box is an invalid property value and leaves a blank picture of the box's
        // size, not a null picture.
        EXPECT_EQ(b.getDrawingError()->number(), vlm::ErrorNumber::InvalidPropertyValue) << c.code;
        EXPECT_TRUE(isBlank(b)) << c.code;
    }
}

TEST_F(BarcodePicture, ACode39OutsideItsCharactersDrawsTheRestAndSaysOnceWhatItLeftOut)
{
    struct Case {
        const char *code;
        const char *drawn; // the same symbol as this code gives
        const char *leftOut;
    };
    // The expected results show how left-out characters are handled: lower case is drawn as upper
    // case, duplicate left-out characters are named once ("ab*c_*" leaves out "*_"), and they are
    // listed in the order they first appear.
    for (const Case &c : {Case{"A*B", "AB", "*"}, Case{"A_B", "AB", "_"}, Case{"ab*c_*", "ABC", "*_"},
                          Case{"A\xC3\x89", "A", "\xC3\x89"}}) {
        clsBarcode clean;
        clean.setCodeType(BarcodeType::Code39);
        clean.setRawCode(c.drawn);
        clean.recreatePicture(page, false, 0, nullptr);
        ASSERT_FALSE(isBlank(clean)) << c.drawn;

        clsBarcode b;
        b.setCodeType(BarcodeType::Code39);
        b.setRawCode(QString::fromUtf8(c.code));
        // The messages are cleared immediately before the render, so the counts below cover only
        // what that render and the later calls showed.
        vlm::test::messages().clear();
        b.recreatePicture(page, false, 0, nullptr);
        EXPECT_FALSE(b.getDrawingError().has_value()) << c.code;
        EXPECT_EQ(b.getObjectPicture(), clean.getObjectPicture()) << c.code;
        EXPECT_EQ(b.getLeftOutCharacters(), QString::fromUtf8(c.leftOut)) << c.code;
        // Leaving characters out is not a drawing error. Instead, exactly one warning that names
        // them is shown.
        ASSERT_EQ(vlm::test::messages().shown().size(), 1u) << c.code;
        EXPECT_EQ(vlm::test::messages().shown()[0].icon, vlm::MessageIcon::Warning) << c.code;
        EXPECT_TRUE(vlm::test::messages().shown()[0].text.contains(QString::fromUtf8(c.leftOut))) << c.code;

        // Rendered again, as for the design and for every printed copy, and
        // copied, as printing copies the design: nothing more is said.
        b.recreatePicture(page, false, 0, nullptr);
        // A printing render, with a copy index, of the same code shows no further warning.
        b.recreatePicture(page, true, 7, nullptr);
        clsBarcode copy;
        // A copy made with assignObject and rendered for printing also stays silent, so the fact
        // that the warning was already shown travels with the assignment.
        copy.assignObject(b);
        copy.recreatePicture(page, true, 8, nullptr);
        EXPECT_EQ(copy.getObjectPicture(), clean.getObjectPicture()) << c.code;
        EXPECT_EQ(vlm::test::messages().shown().size(), 1u) << c.code;

        // A code that leaves out other characters says so again.
        b.setRawCode(QString::fromUtf8(c.code) + QStringLiteral("#"));
        b.recreatePicture(page, false, 0, nullptr);
        ASSERT_EQ(vlm::test::messages().shown().size(), 2u) << c.code;
        EXPECT_TRUE(vlm::test::messages().shown()[1].text.contains(QStringLiteral("#"))) << c.code;
    }
}

TEST_F(BarcodePicture, AnEmptyBoxDrawsNothingAndSaysSoQuietly)
{
    struct Size {
        int width, height;
    };
    // Zero and negative sizes, in either dimension, are all treated alike.
    for (const Size s : {Size{0, 150}, Size{900, 0}, Size{-5, 150}, Size{900, -1}}) {
        clsBarcode b = ean13("400-638133393", 900, 150);
        b.recreatePicture(page, false, 0, nullptr);
        // A successful render first ensures there is an old picture that the failed render has to
        // remove.
        ASSERT_FALSE(b.getObjectPicture().isNull());
        b.resizeObject(s.width, s.height);
        vlm::test::messages().clear();
        b.recreatePicture(page, false, 0, nullptr);
        ASSERT_TRUE(b.getDrawingError().has_value()) << s.width << " x " << s.height;
        EXPECT_EQ(b.getDrawingError()->number(), vlm::ErrorNumber::InvalidPropertyValue);
        // Unlike a too-narrow box, an empty box leaves a null picture, and no message is shown for
        // it.
        EXPECT_TRUE(b.getObjectPicture().isNull()) << s.width << " x " << s.height;
        EXPECT_TRUE(vlm::test::messages().shown().empty()) << s.width << " x " << s.height;
    }
}

TEST_F(BarcodePicture, WithoutAScratchPictureTheOldOneIsNotKept)
{
    clsBarcode b = ean13("400-638133393");
    b.recreatePicture(page, false, 0, nullptr);
    ASSERT_FALSE(isBlank(b));

    std::vector<vlm::PictureBoxLease> taken;
    // Every scratch picture box in the pool is leased, so the next render finds none free.
    for (int i = 0; i < frmScratchPicBoxes::PictureBoxCount; ++i)
        taken.push_back(scratchPicBoxes().allocatePicTmp(1, 1, vlm::White));
    vlm::test::messages().clear();
    b.recreatePicture(page, false, 0, nullptr);
    ASSERT_TRUE(b.getDrawingError().has_value());
    EXPECT_EQ(b.getDrawingError()->number(), vlm::ErrorNumber::NoResources);
    // The earlier successful picture is replaced by a blank one of the box's size rather than
    // kept.
    EXPECT_TRUE(isBlank(b));
    EXPECT_EQ(vlm::test::messages().shown().size(), 1u); // the pool's own box
    // Clearing the vector releases the leases, which returns the boxes to the pool for the render
    // below.
    taken.clear();

    b.recreatePicture(page, false, 0, nullptr);
    EXPECT_FALSE(b.getDrawingError().has_value());
    EXPECT_FALSE(isBlank(b));
}

TEST_F(BarcodePicture, NoSymbologyIsABlankPictureAndNoFailure)
{
    clsBarcode b;
    // With code type 8 the test expects a blank picture and no drawing error.
    b.setCodeType(8);
    b.setRawCode("123");
    b.recreatePicture(page, false, 0, nullptr);
    EXPECT_FALSE(b.getDrawingError().has_value());
    EXPECT_TRUE(isBlank(b));
}

TEST_F(BarcodePicture, AFailedRecordNeverKeepsTheRecordBefore)
{
    QTemporaryDir folder;
    auto db = vlm::Database::create(folder.filePath("codes.db"));
    db->createTable("Items", {{"Code", vlm::FieldType::Text, 20}, {"Name", vlm::FieldType::Text, 20}});
    auto records = db->openRecordset({"Items"});
    // The nullptr entry leaves Code unset, so the second record's Code is Null.
    for (const char *code : std::initializer_list<const char *>{"400638133393", nullptr, "590123412345"}) {
        records->addNew();
        if (code)
            records->setValue("Code", QString(code));
        records->setValue("Name", QString("x"));
        records->update();
    }
    records->moveFirst();

    // The fixed code here is what the barcode falls back to when no column supplies a value (see
    // the loop at the end of this test).
    clsBarcode b = ean13("000-000000000");
    b.setDatabaseAssociated(true);
    b.setFieldName("code"); // columns are found without regard to case
    b.recreatePicture(page, true, 0, records.get());
    ASSERT_FALSE(b.getDrawingError().has_value());
    EXPECT_EQ(b.getNumericCode(), QString("400638133393"));
    const QImage first = b.getObjectPicture();
    EXPECT_FALSE(isBlank(b));

    records->moveNext(); // Code is Null
    // A Null field fails with InvalidUseOfNull and blanks the picture, so the first record's bars
    // are not left in place.
    b.recreatePicture(page, true, 1, records.get());
    ASSERT_TRUE(b.getDrawingError().has_value());
    EXPECT_EQ(b.getDrawingError()->number(), vlm::ErrorNumber::InvalidUseOfNull);
    EXPECT_TRUE(isBlank(b));

    records->moveNext();
    b.recreatePicture(page, true, 2, records.get());
    EXPECT_FALSE(b.getDrawingError().has_value());
    EXPECT_EQ(b.getNumericCode(), QString("590123412345"));
    EXPECT_FALSE(isBlank(b));
    // The third record's code gives a picture that differs from the first one's, which shows a
    // real re-render.
    EXPECT_NE(b.getObjectPicture(), first);

    // A column the records lack prints the sample code, as does no field name.
    for (const char *column : {"Missing", ""}) {
        b.setFieldName(column);
        b.recreatePicture(page, true, 0, records.get());
        EXPECT_FALSE(b.getDrawingError().has_value()) << column;
        EXPECT_EQ(b.getNumericCode(), QString("000000000000")) << column;
    }
}

TEST_F(BarcodePicture, ASerialNumberOutOfRangeClearsThePicture)
{
    // Serialized printing at copy 5 reaches 2147483000 + 5 * 1000 = 2147488000, which is beyond
    // 2147483647, the largest 32-bit signed value. Copy 0 stays within it.
    clsBarcode b = ean13("400-638133393");
    b.setSerialized(true);
    clsSerializedData serial;
    serial.setMin(2147483000);
    serial.setIncrement(1000);
    b.setSerialDataProperties(serial);
    b.recreatePicture(page, true, 0, nullptr);
    ASSERT_FALSE(b.getDrawingError().has_value());
    EXPECT_EQ(b.getNumericCode(), QString("214748300000"));
    b.recreatePicture(page, true, 5, nullptr);
    ASSERT_TRUE(b.getDrawingError().has_value());
    EXPECT_EQ(b.getDrawingError()->number(), vlm::ErrorNumber::Overflow);
    EXPECT_TRUE(isBlank(b));
}

TEST_F(BarcodePicture, ReplacementOnlyWhenPrintingAndOnlyForBoundBarcodes)
{
    clsBarcode fixed = ean13("400-638133393");
    clsSerializedData serial;
    serial.setMin(7);
    fixed.setSerialDataProperties(serial); // settings alone bind nothing
    // Printing at copy 3 does not change the code, because the barcode is not marked as
    // serialized.
    fixed.recreatePicture(page, true, 3, nullptr);
    EXPECT_EQ(fixed.getNumericCode(), QString("400638133393"));

    clsBarcode serialized = fixed;
    serialized.setSerialized(true);
    // Even once serialized, a render that is not for printing keeps the fixed code.
    serialized.recreatePicture(page, false, 3, nullptr);
    EXPECT_EQ(serialized.getNumericCode(), QString("400638133393"));
    // A printing render of the serialized barcode at copy 3 replaces the code with the value the
    // serial settings produce.
    serialized.recreatePicture(page, true, 3, nullptr);
    EXPECT_EQ(serialized.getNumericCode(), QString("100000000000"));

    // ISBN takes the value as it is: its own hyphenation reads it.
    clsBarcode isbn;
    isbn.setCodeType(BarcodeType::Isbn);
    isbn.setSerialized(true);
    clsSerializedData book;
    book.setPrefix("0-306-");
    book.setMin(40615);
    isbn.setSerialDataProperties(book);
    // The prefix and minimum combine into "0-306-40615", which the ISBN formatting returns
    // unchanged.
    isbn.recreatePicture(page, true, 0, nullptr);
    EXPECT_EQ(isbn.getFormattedCode(), QString("0-306-40615"));
}

// ---- on the layer

TEST_F(BarcodePicture, DrawCopiesOnlyThePartOnThePage)
{
    clsBarcode b = ean13("400-638133393", 210, 60);
    b.recreatePicture(page, false, 0, nullptr);
    const QImage picture = b.getObjectPicture();
    const vlm::Color paper = vlm::rgb(200, 30, 30);

    struct Case {
        int left, top;
    };
    // The cases cover a barcode hanging off the left edge, one hanging off the top, one reaching
    // past the right and bottom edges, and one (-300 + 210 = -90) lying wholly left of the layer.
    for (const Case c : {Case{-20, 10}, Case{15, -7}, Case{250, 90}, Case{-300, 0}}) {
        vlm::PictureBox layer;
        layer.resize(300, 100);
        layer.setBackColor(paper);
        b.reshapeObject(c.left, c.top, 210, 60);
        b.draw(layer);
        const QImage out = layer.image();
        for (int y = 0; y < 100; ++y) {
            for (int x = 0; x < 300; ++x) {
                // Each layer pixel maps back to picture coordinates. Pixels that fall outside the
                // 210 x 60 picture must keep the layer's paper colour.
                const int px = x - c.left, py = y - c.top;
                const bool inside = px >= 0 && py >= 0 && px < 210 && py < 60;
                const vlm::Color want = inside ? vlm::fromQRgb(picture.pixel(px, py)) : paper;
                ASSERT_EQ(vlm::fromQRgb(out.pixel(x, y)), want)
                    << c.left << "," << c.top << " at " << x << "," << y;
            }
        }
    }
}

TEST_F(BarcodePicture, DrawStretchesAnOldPictureAndWithoutOneLeavesTheLayer)
{
    const vlm::Color paper = vlm::rgb(200, 30, 30);
    vlm::PictureBox layer;
    layer.resize(100, 100);
    layer.setBackColor(paper);

    clsBarcode none;
    none.reshapeObject(0, 0, 80, 80);
    // A barcode that was never rendered leaves all 100 x 100 = 10000 layer pixels in the paper
    // colour.
    none.draw(layer);
    EXPECT_EQ(colours(layer.image()), (std::map<vlm::Color, int>{{paper, 10000}}));

    clsBarcode b = ean13("400-638133393", 105, 40);
    b.recreatePicture(page, false, 0, nullptr);
    const QImage picture = b.getObjectPicture();
    // Only the box is resized. Drawing then stretches the 105 x 40 picture to 210 x 80, so each
    // picture pixel covers a 2 x 2 block, which is why x / 2, y / 2 is used below.
    b.resizeObject(210, 80); // twice the picture, not rendered again
    vlm::PictureBox big;
    big.resize(210, 80);
    b.draw(big);
    for (int y = 0; y < 80; ++y)
        for (int x = 0; x < 210; ++x)
            ASSERT_EQ(big.pixel(x, y), vlm::fromQRgb(picture.pixel(x / 2, y / 2))) << x << "," << y;
}

TEST_F(BarcodePicture, ThumbnailIsThePictureStretched)
{
    clsBarcode b = ean13("400-638133393", 420, 120);
    vlm::PictureBox thumb;
    thumb.resize(50, 30);
    thumb.setBackColor(vlm::rgb(1, 2, 3));
    // Before any render the thumbnail box keeps its single back colour.
    b.getThumbnailPicture(thumb, 42, 12); // nothing before a render
    EXPECT_EQ(colours(thumb.image()).size(), 1u);

    b.recreatePicture(page, false, 0, nullptr);
    b.getThumbnailPicture(thumb, 42, 12);
    const QImage picture = b.getObjectPicture();
    vlm::PictureBox stretched;
    stretched.resize(50, 30);
    stretched.setBackColor(vlm::rgb(1, 2, 3));
    // The expected thumbnail is the whole 420 x 120 picture painted into 42 x 12 at the origin of
    // a box with the same back colour.
    stretched.paintPicture(picture, 0, 0, 42, 12, 0, 0, 420, 120);
    EXPECT_EQ(thumb.image(), stretched.image());
    EXPECT_GT(colours(thumb.image())[ink()], 20);
    // Column 45 lies right of the 42-dot target area, so it keeps the box's back colour.
    EXPECT_EQ(thumb.pixel(45, 5), vlm::rgb(1, 2, 3));
}

TEST_F(BarcodePicture, RescaleMovesSizesAndRendersAgain)
{
    clsBarcode b = ean13("400-638133393", 900, 150);
    b.reshapeObject(10, 10, 900, 150);
    // Scaling by 2 and 0.5 turns (10, 10, 900, 150) into (20, 5, 1800, 75), and the picture is
    // re-rendered at the new size.
    b.rescaleObject(2, 0.5, page);
    EXPECT_EQ(b.getBoundingBox(), clsBoundingBox(20, 5, 1800, 75));
    EXPECT_EQ(b.getObjectPicture().size(), QSize(1800, 75));
    EXPECT_FALSE(isBlank(b));

    // Halves to even.
    b.reshapeObject(5, 7, 101, 3);
    // Halves round to even: 2.5 becomes 2, 3.5 becomes 4, 50.5 becomes 50 and 1.5 becomes 2.
    b.rescaleObject(0.5, 0.5, page);
    EXPECT_EQ(b.getBoundingBox(), clsBoundingBox(2, 4, 50, 2));
}
