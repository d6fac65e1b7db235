/*
 * Tests how page settings read an old document's properties. The four parts of DOCSIZE become the
 * document's size in pixels and its resolution, DOCType becomes a document type and DOCFrul the
 * ruler flag. Both scale modes become inches, and fields the record does not hold keep their
 * values. A second test checks where an envelope is placed and that an automatic layout is redone
 * for the size that was read.
 */
#include "tests/document/pagefixture.h"

#include "common/modConversion.h"
#include "document/documenttype.h"

using namespace pagetest;

namespace {

// The expected results: width and height in pixels, resolution, type and ruler flag.
struct Expected {
    double width, height;
    int32_t dpi;
    DocumentType type;
    bool rulers;
};

} // namespace

TEST_F(PageSettingsTest, AnOldDocumentsPropertiesGiveSizeTypeAndRulers)
{
    struct Case {
        const char *name;
        QByteArray record;
        Expected expected;
    };
    // The parts are height, width, unit and dpi. With unit 1 (inches), 2|3.5|1|300 gives a width
    // of 3.5 × 300 = 1050 and a height of 2 × 300 = 600. Unit 2 takes centimetres: 8.89 / 2.54 =
    // 3.5, × 200 = 700. Unit 0 takes pixels as they are. True and -1 turn the rulers on; False and
    // 0 turn them off.
    const Case cases[] = {
        {"inches",
         "<#DOCSIZE#>2|3.5|1|300<##DOCSIZE##>\r\n<#DOCType#>0<##DOCType##>\r\n<#DOCFrul#>True<##DOCFRul##>"
         "\r\n",
         {1050, 600, 300, DocumentType::BusinessCard, true}},
        {"centimetres, type 4 is a barcode label",
         "<#DOCSIZE#>5.08|8.89|2|200<##DOCSIZE##><#DOCType#>4<##DOCType##><#DOCFrul#>False<##DOCFRul##>",
         {700, 400, 200, DocumentType::BarcodeLabel, false}},
        {"unit and dpi rounded half to even, values by their leading number",
         "<#DOCSIZE#>2 in|3.5in|1.4|299.5 "
         "dpi<##DOCSIZE##><#DOCType#>2.5<##DOCType##><#DOCFrul#>0<##DOCFRul##>",
         {1050, 600, 300, DocumentType::Label, false}},
        {"pixels, rulers as a number",
         "<#DOCSIZE#>480|640|0|96<##DOCSIZE##><#DOCType#>1<##DOCType##><#DOCFrul#>-1<##DOCFRul##>",
         {640, 480, 96, DocumentType::Envelope, true}},
        {"a size without all four parts is skipped",
         "<#DOCSIZE#>2|3.5|2<##DOCSIZE##><#DOCType#>3<##DOCType##><#DOCFrul#>True<##DOCFRul##>",
         {1050, 600, 300, DocumentType::BarcodeLabel, true}},
        {"an unreadable ruler flag keeps the rulers",
         "<#DOCSIZE#>1|1|1|100<##DOCSIZE##><#DOCFrul#>maybe<##DOCFRul##>",
         {100, 100, 100, DocumentType::BusinessCard, false}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        clsPageSettings p;
        // These presets show which fields reading overwrites and which it leaves alone.
        p.setRulerVisibility(false);
        p.setRulerScaleMode(modConversion::Millimetres);
        p.setCropMarks(CropMarks::Cross);
        p.setDocumentFeed(4);
        p.readOldDOCSettings(c.record);
        EXPECT_DOUBLE_EQ(p.getDocumentWidth(), c.expected.width);
        EXPECT_DOUBLE_EQ(p.getDocumentHeight(), c.expected.height);
        EXPECT_EQ(p.getDocumentDPI(), c.expected.dpi);
        EXPECT_EQ(p.getDocumentType(), c.expected.type);
        EXPECT_EQ(p.getRulerVisibility(), c.expected.rulers);
        // Both scale modes become inches even though the ruler mode was set to millimetres.
        EXPECT_EQ(p.getRulerScaleMode(), modConversion::Inches);
        EXPECT_EQ(p.getDisplayScaleMode(), modConversion::Inches);
        // The type is stored without its defaults.
        EXPECT_EQ(p.getCropMarks(), CropMarks::Cross);
        // Feed and crop marks keep their presets, and the layout stays automatic.
        EXPECT_EQ(p.getDocumentFeed(), 4);
        EXPECT_EQ(p.getPageLayout(), PageLayout::AutoCalculate);
    }
}

TEST_F(PageSettingsTest, AnOldEnvelopeIsPlacedAndAnAutomaticLayoutRedoneForItsSize)
{
    // An envelope in a custom layout is placed by its feed.
    clsPageSettings envelope;
    envelope.setDocumentFeed(1);
    envelope.setPageLayout(PageLayout::Custom);
    envelope.readOldDOCSettings("<#DOCSIZE#>4.125|9.5|1|300<##DOCSIZE##><#DOCType#>1<##DOCType##>");
    // A 9.5 in wide envelope on 8.5 in letter paper gets a left margin of (8.5 − 9.5) / 2 = -0.5.
    EXPECT_DOUBLE_EQ(envelope.getLeftMargin(), -0.5);
    EXPECT_DOUBLE_EQ(envelope.getTopMargin(), 0);

    // A card in the automatic layout is laid out for its new size.
    clsPageSettings card;
    card.readOldDOCSettings("<#DOCSIZE#>1|2|1|300<##DOCSIZE##><#DOCType#>0<##DOCType##>");
    // A card 2 in wide and 1 in high fits 4 across and 11 down on letter paper. Four cards take 8
    // of the 8.5 inches, leaving 0.25 on each side.
    EXPECT_EQ(card.getNumOfRows(), 11);
    EXPECT_EQ(card.getNumOfCols(), 4);
    EXPECT_DOUBLE_EQ(card.getLeftMargin(), 0.25);
}
