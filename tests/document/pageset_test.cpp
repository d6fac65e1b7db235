/*
 * Tests how clsPageSettings writes itself as a PSET block of tagged fields and reads one back. The
 * pset helper builds such blocks by hand, so each test can feed exactly the fields, tag cases and
 * damaged values it needs. Tests that change the default QLocale do so to show that the writer
 * puts in the default locale's decimal separator while the reader accepts either. Reading goes
 * through the setters in the order the fields come, so a later field can re-lay out what an
 * earlier one set. fieldsOf turns an object into comparable values, so a whole round trip can be
 * checked in one comparison.
 */
#include "tests/document/pagefixture.h"

#include "common/modConversion.h"
#include "document/documenttype.h"

#include <functional>
#include <limits>
#include <utility>
#include <vector>

using namespace pagetest;

namespace {

using Field = std::pair<const char *, const char *>;

// A PAGESET block holding the given fields, as a file would.
QByteArray pset(const std::vector<Field> &fields)
{
    // The opening tag gets its own CRLF-ended line, and so does each field, but the closing tag
    // has none. For example, pset({{"PL", "0.9"}}) gives
    // "<#PSET#>\r\n<#PL#>0.9<##PL##>\r\n<##PSET##>".
    QByteArray out = "<#PSET#>\r\n";
    // Tags and values go in unchanged, so a test can feed text such as "12x", an empty value or a
    // lower-case tag exactly as a file would hold it.
    for (const auto &[tag, value] : fields)
        out += QByteArray("<#") + tag + "#>" + value + "<##" + tag + "##>\r\n";
    // The block ends on the bare closing tag, matching the end of what writeObject produces in the
    // first test below.
    return out + "<##PSET##>";
}

// The two locales differ in decimal separator: a point for English and a comma for German. The
// tests make one of them the process-wide default with QLocale::setDefault.
const QLocale english(QLocale::English, QLocale::UnitedStates);
const QLocale german(QLocale::German, QLocale::Germany);

} // namespace

// Pins the exact bytes of a default object with three fields changed, including the order of the
// tags. Most values are the defaults: 1050 x 600 dots at 300 dpi is a 3.5 x 2 inch card.
TEST_F(PageSettingsTest, TheBlockHoldsEveryFieldInItsOrder)
{
    // The writer uses the default locale's decimal separator, as the next test shows, so the
    // expected text holds only under English.
    QLocale::setDefault(english);
    clsPageSettings p;
    // One third shows that reals are written with 15 significant digits, as 0.333333333333333.
    p.setLeftMargin(1.0 / 3);
    // The É is written as the single byte 0xC9 (Latin-1) rather than as two UTF-8 bytes.
    p.setLabelCategory(QStringLiteral("\u00c9tiquette"));
    // The ruler flag is written as the text False, not as a number.
    p.setRulerVisibility(false);
    // Changing the paper number leaves the automatic 5 x 2 layout and its margins as they were in
    // the expected text.
    p.setPaperSizeNumber(9);
    // The label product default "<Custom>" appears inside its tags as it stands, with no escaping.
    EXPECT_EQ(p.writeObject(), QByteArray("<#PSET#>\r\n"
                                          "<#PL#>0.333333333333333<##PL##>\r\n"
                                          "<#PR#>0.75<##PR##>\r\n"
                                          "<#PT#>0.5<##PT##>\r\n"
                                          "<#PB#>0.5<##PB##>\r\n"
                                          "<#PFSC#>1<##PFSC##>\r\n"
                                          "<#PNR#>5<##PNR##>\r\n"
                                          "<#PNCl#>2<##PNCl##>\r\n"
                                          "<#PSCW#>0<##PSCW##>\r\n"
                                          "<#PSRW#>0<##PSRW##>\r\n"
                                          "<#PSLT#>\xC9tiquette<##PSLT##>\r\n"
                                          "<#PSLN#><Custom><##PSLN##>\r\n"
                                          "<#PSPSZ#>9<##PSPSZ##>\r\n"
                                          "<#PSPDSM#>1<##PSPDSM##>\r\n"
                                          "<#CPM#>3<##CPM##>\r\n"
                                          "<#PSPO#>1<##PSPO##>\r\n"
                                          "<#PSDF#>11<##PSDF##>\r\n"
                                          "<#PSDPI#>300<##PSDPI##>\r\n"
                                          "<#PSDW#>1050<##PSDW##>\r\n"
                                          "<#PSDH#>600<##PSDH##>\r\n"
                                          "<#PSDSM#>1<##PSDSM##>\r\n"
                                          "<#PSDTYP#>0<##PSDTYP##>\r\n"
                                          "<#DRSM#>1<##DRSM##>\r\n"
                                          "<#DRV#>False<##DRV##>\r\n"
                                          "<##PSET##>"));
}

// Each configured object is written, read into a fresh object, and compared field by field. This
// is done under both locales.
TEST_F(PageSettingsTest, WritingAndReadingBackRestoresEveryField)
{
    using Configure = std::function<void(clsPageSettings &)>;
    // Each case builds its source with setters, so the stored values include whatever those
    // setters derive, such as placement for an envelope.
    const std::vector<std::pair<const char *, Configure>> cases = {
        {"custom card in landscape",
         [](clsPageSettings &p) {
             // A 2 x 3.5 inch design at 600 dpi is stored as 1200 x 2100 dots.
             p.setDocumentDimensions(modConversion::Inches, 2, 3.5, 600);
             p.setPrintOrientation(2);
             // A custom layout keeps the counts and margins set below instead of recomputing them
             // from the size.
             p.setPageLayout(PageLayout::Custom);
             p.setNumOfRows(3);
             p.setNumOfCols(4);
             p.setLeftMargin(0.1);
             p.setRightMargin(0.2);
             p.setTopMargin(0.3);
             p.setBottomMargin(0.4);
             p.setColSeparation(0.05);
             p.setRowSeparation(0.07);
             p.setCropMarks(CropMarks::Cross);
             p.setPaperSizeNumber(5);
             p.setPaperDisplayScaleMode(2);
             p.setRulerScaleMode(3);
         }},
        // Feed 11 is the envelope's default: its margins are read as stored,
        // not placed a second time.
        {"envelope with its own margins",
         [](clsPageSettings &p) {
             // The type is set first, so the setters that follow act on an envelope.
             p.setDocumentType(DocumentType::Envelope);
             p.setDocumentDimensions(modConversion::Inches, 9.5, 4.125, 300);
             p.setPaperSizeNumber(5);
             p.setLeftMargin(0.9);
             p.setTopMargin(1.1);
         }},
        {"envelope fed centred",
         [](clsPageSettings &p) {
             p.setDocumentType(DocumentType::Envelope);
             p.setPaperSizeNumber(9);
             // Feed 4 is not the default 11, so reading PSDF places the envelope again. The round
             // trip only matches because that placement gives the margins that were written.
             p.setDocumentFeed(4);
         }},
        {"label from a stock",
         [](clsPageSettings &p) {
             // Reading a label's category and product goes through the stock catalogue again. The
             // copy still has to match the source.
             p.setDocumentType(DocumentType::Label);
             p.setLabelCategory("Address");
             p.setLabelProduct("5160");
             p.setDisplayScaleMode(0);
             p.setRulerScaleMode(0);
         }},
        {"barcode label without rulers",
         [](clsPageSettings &p) {
             p.setDocumentType(DocumentType::BarcodeLabel);
             // Accented characters must survive the single-byte encoding both ways.
             p.setLabelCategory(QStringLiteral("Versand \u00e9t\u00e9"));
             p.setLabelProduct("5164");
             // Fractional dot counts are stored as they are, not rounded, so 1049.75 must come
             // back exactly.
             p.setDocumentDimensions(modConversion::Pixels, 1049.75, 600.125, 600);
             p.setRulerVisibility(false);
             p.setCropMarks(CropMarks::None);
         }},
    };
    // Writer and reader share a locale here. The next test crosses them.
    for (const QLocale &locale : {english, german}) {
        QLocale::setDefault(locale);
        for (const auto &[name, configure] : cases) {
            SCOPED_TRACE(testing::Message() << name << " in " << locale.name().toStdString());
            clsPageSettings source;
            configure(source);
            clsPageSettings copy;
            copy.readObject(source.writeObject());
            EXPECT_EQ(fieldsOf(copy), fieldsOf(source));
        }
    }
}

// A file written under one decimal separator must read back the same under the other.
TEST_F(PageSettingsTest, AFileKeepsItsRealsAcrossDecimalSeparators)
{
    struct Case {
        QLocale writer, reader;
        const char *leftMarginText;
    };
    // Each case names the left-margin text the writer should produce under its locale.
    const Case cases[] = {
        {german, english, "<#PL#>0,3125<##PL##>"},
        {english, german, "<#PL#>0.3125<##PL##>"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.leftMarginText);
        QLocale::setDefault(c.writer);
        clsPageSettings source;
        // A custom layout is needed because setDocumentDimensions would otherwise recompute the
        // margins and overwrite the values set here.
        source.setPageLayout(PageLayout::Custom);
        // 0.3125 and 0.0625 are exact binary fractions, so any difference after reading comes from
        // parsing, not from rounding.
        source.setLeftMargin(0.3125);
        source.setColSeparation(0.0625);
        source.setDocumentDimensions(modConversion::Pixels, 1049.5, 600.25, 300);
        const QByteArray record = source.writeObject();
        // On failure, the whole record is printed for inspection.
        EXPECT_TRUE(record.contains(c.leftMarginText)) << record.constData();

        // The reader's locale is switched only after the record has been written.
        QLocale::setDefault(c.reader);
        clsPageSettings copy;
        copy.readObject(record);
        EXPECT_EQ(fieldsOf(copy), fieldsOf(source));
    }
}

// Each case lists the fields to read and the values that result from applying them in that order.
TEST_F(PageSettingsTest, ReadingAppliesTheFieldsInOrderThroughTheirSetters)
{
    struct Case {
        const char *name;
        std::vector<Field> fields;
        DocumentType type;
        int32_t feed;
        PageLayout layout;
        int32_t rows, cols;
        double left, top;
    };
    // PSDTYP 1 is read as an envelope and 2 as a label. PFSC 1 is read as the automatic layout and
    // 2 as custom.
    const Case cases[] = {
        {"stored cells override the automatic layout",
         {{"PFSC", "1"}, {"PNR", "7"}, {"PNCl", "3"}},
         DocumentType::BusinessCard,
         11,
         PageLayout::AutoCalculate,
         7,
         3,
         0.75,
         0.5},
        {"an envelope keeps stored margins with its default feed",
         {{"PSDTYP", "1"}, {"PL", "0.9"}, {"PT", "1.1"}, {"PSDF", "11"}},
         DocumentType::Envelope,
         11,
         PageLayout::Single,
         1,
         1,
         0.9,
         1.1},
        // The feed comes after the margins: another feed places the card
        // centred on the 8.5 inch high printout.
        {"an envelope with another feed is placed again",
         {{"PSDTYP", "1"}, {"PL", "0.9"}, {"PT", "1.1"}, {"PSDF", "7"}},
         DocumentType::Envelope,
         7,
         PageLayout::Single,
         1,
         1,
         0,
         3.25},
        {"a label takes its stock",
         {{"PSDTYP", "2"}, {"PSLT", "Address"}, {"PSLN", "5160"}},
         DocumentType::Label,
         11,
         PageLayout::LabelStock,
         10,
         3,
         0.1875,
         0.5},
        {"a label's stored layout wins",
         {{"PSDTYP", "2"}, {"PSLT", "Address"}, {"PSLN", "5160"}, {"PFSC", "2"}, {"PNR", "4"}, {"PL", "0.2"}},
         DocumentType::Label,
         11,
         PageLayout::Custom,
         4,
         3,
         0.2,
         0.5},
        {"tags in any case",
         {{"psdtyp", "1"}, {"Pl", "0.9"}, {"pT", "1.1"}},
         DocumentType::Envelope,
         11,
         PageLayout::Single,
         1,
         1,
         0.9,
         1.1},
    };
    // The first case shows that counts read after PFSC override the automatic layout. The third
    // case traces a re-placement: feed 7 centres the default 2 inch high card on the 8.5 inch
    // printout, so the top is (8.5 − 2) / 2 = 3.25 and the left is 0. In the fifth case, rows and
    // the left margin come from the stored fields while columns and top come from the stock.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        clsPageSettings p;
        // Each case starts from a fresh object, so any value not in the record is a default.
        p.readObject(pset(c.fields));
        EXPECT_EQ(p.getDocumentType(), c.type);
        EXPECT_EQ(p.getDocumentFeed(), c.feed);
        EXPECT_EQ(p.getPageLayout(), c.layout);
        EXPECT_EQ(p.getNumOfRows(), c.rows);
        EXPECT_EQ(p.getNumOfCols(), c.cols);
        EXPECT_DOUBLE_EQ(p.getLeftMargin(), c.left);
        EXPECT_DOUBLE_EQ(p.getTopMargin(), c.top);
    }
}

// PSDPI is held to between 72 and 999, including at the extremes of a 32-bit integer.
TEST_F(PageSettingsTest, AStoredResolutionIsHeldToWhatTheDialogsTake)
{
    const std::pair<const char *, int> cases[] = {
        {"-2147483648", 72}, {"0", 72},     {"71", 72},     {"72", 72},
        {"999", 999},        {"1000", 999}, {"32768", 999}, {"2147483647", 999},
    };
    for (const auto &[stored, held] : cases) {
        SCOPED_TRACE(stored);
        clsPageSettings p;
        // PSDW is given as well, to check that clamping the resolution does not rescale the stored
        // dots.
        p.readObject(pset({{"PSDPI", stored}, {"PSDW", "1050"}}));
        EXPECT_EQ(p.getDocumentDPI(), held);
        EXPECT_DOUBLE_EQ(p.getDocumentWidth(), 1050); // the dots as stored
    }
}

// Unparsable numbers keep the defaults: 0.75 for the left margin, 300 dpi, 5 rows and 1050 dots
// wide. Fields that parse, such as PSPO and PSDH, are still applied. The two label texts are
// absent from the record and read as empty rather than keeping their "<Custom>" defaults.
TEST_F(PageSettingsTest, MissingOrDamagedFieldsLeaveTheirFieldsAndTextsReadEmpty)
{
    clsPageSettings p;
    p.readObject(pset(
        {{"PL", "abc"}, {"PSDPI", "1,5,0"}, {"PNR", ""}, {"PSDW", "12x"}, {"PSPO", "2"}, {"PSDH", "1200"}}));
    EXPECT_DOUBLE_EQ(p.getLeftMargin(), 0.75);
    EXPECT_EQ(p.getDocumentDPI(), 300);
    EXPECT_EQ(p.getNumOfRows(), 5);
    EXPECT_DOUBLE_EQ(p.getDocumentWidth(), 1050);
    EXPECT_DOUBLE_EQ(p.getDocumentHeight(), 1200);
    EXPECT_EQ(p.getPrintOrientation(), 2);
    EXPECT_EQ(p.getLabelCategory(), "");
    EXPECT_EQ(p.getLabelProduct(), "");

    // Rulers show only for a DRV of "true" in any case.
    const std::pair<std::vector<Field>, bool> rulers[] = {
        {{{"DRV", "True"}}, true},
        {{{"DRV", "TRUE"}}, true},
        {{{"drv", "true"}}, true},
        {{{"DRV", "False"}}, false},
        {{{"DRV", "1"}}, false},
        {{{"DRV", " True"}}, false},
        {{}, false},
    };
    // Neither a missing DRV nor a value with a leading space shows the rulers.
    for (const auto &[fields, visible] : rulers) {
        SCOPED_TRACE(pset(fields).constData());
        clsPageSettings q;
        q.readObject(pset(fields));
        EXPECT_EQ(q.getRulerVisibility(), visible);
    }
}

// Reading PSPSZ measures the paper only when the number differs from the stored one. The display
// unit is read from PSDSM, and a later DRSM sets it again.
TEST_F(PageSettingsTest, ReadingMeasuresAnotherPaperAndSetsTheDisplayUnitWithTheRulers)
{
    clsPageSettings p;
    // The printer's paper 1 (8 x 10) differs from the 8.5 inch width already measured. Reading
    // number 1 therefore shows whether the paper was measured again.
    printers.addPrinter({{"Office", "Laser", "lp0"}, {{1, "Letter", {8, 10, 0, 0, 0, 0}}, {9, "A4", a4}}, 1});

    // PSDSM 2 is read before DRSM 3, and setting the ruler unit also sets the display unit, so the
    // display ends at 3.
    p.readObject(pset({{"PSPSZ", "1"}, {"PSDSM", "2"}, {"DRSM", "3"}}));
    EXPECT_DOUBLE_EQ(p.getPaperWidth(), 8.5); // the number it had: not measured again
    EXPECT_EQ(p.getRulerScaleMode(), 3);
    EXPECT_EQ(p.getDisplayScaleMode(), 3);

    // The second read changes the number to 9, so A4 is measured through the printer. Without a
    // DRSM, the display stays at the PSDSM value of 2.
    p.readObject(pset({{"PSPSZ", "9"}, {"PSDSM", "2"}}));
    EXPECT_EQ(p.getPaperSizeNumber(), 9);
    EXPECT_DOUBLE_EQ(p.getPaperHeight(), a4.paperHeight);
    EXPECT_DOUBLE_EQ(p.getPrinterBottomOffset(), a4.bottomOffset);
    EXPECT_EQ(p.getDisplayScaleMode(), 2);
}

// Rows and columns hold to what a sheet can hold, and only the cells on the
// paper are composed; a layout asking for more is told, and so is a row or
// column that runs past the paper's edge.
TEST_F(PageSettingsTest, CellsHoldToWhatASheetHoldsAndThoseOffThePaperAreTold)
{
    // Each case gives the record, the stored row and column counts, how many rows and columns
    // touch the paper, and the ending of the expected notice.
    const struct {
        const char *name;
        std::vector<Field> fields;
        int32_t rows, cols; // stored
        int32_t onPaperRows, onPaperCols;
        const char *notice; // its end, or nullptr for none
    } cases[] = {
        // The default card on letter: 5 x 2, all on the paper.
        {"TheDefaultCard", {}, 5, 2, 5, 2, nullptr},
        {"AsManyAsAStockOfShorts",
         {{"PFSC", "2"},
          {"PNR", "32767"},
          {"PNCl", "32767"},
          {"PL", "0.5"},
          {"PT", "0.5"},
          {"PSCW", "0.5"},
          {"PSRW", "0.25"}},
         vlm::MostCellsAcross,
         vlm::MostCellsAcross,
         5,
         2,
         "asks for 32767 rows and 32767 columns of cards, but only 5 rows and 2 columns lie on its paper; "
         "the others are not printed. Row 5 runs 0.5 in past the paper's bottom edge: its cards are printed "
         "cut."},
        {"AHundredByAHundred",
         {{"PFSC", "2"},
          {"PNR", "100"},
          {"PNCl", "100"},
          {"PL", "0.5"},
          {"PT", "0.5"},
          {"PSCW", "0.5"},
          {"PSRW", "0.25"}},
         100,
         100,
         5,
         2,
         "asks for 100 rows and 100 columns of cards, but only 5 rows and 2 columns lie on its paper; the "
         "others are not printed. Row 5 runs 0.5 in past the paper's bottom edge: its cards are printed "
         "cut."},
        {"FarMargins",
         {{"PFSC", "2"}, {"PL", "1e300"}, {"PT", "-1e300"}},
         5,
         2,
         0,
         0,
         "asks for 5 rows and 2 columns of cards, but none lies on its paper; nothing of it is printed."},
        // The first row above the paper, the next on it.
        {"ANegativeTopMargin",
         {{"PFSC", "2"}, {"PNR", "3"}, {"PNCl", "1"}, {"PT", "-2.5"}},
         3,
         1,
         2,
         1,
         "asks for 3 rows and 1 columns of cards, but only 2 rows and 1 columns lie on its paper; the others "
         "are not printed. Row 2 runs 0.5 in past the paper's top edge: its cards are printed cut."},
        // Every cell asked for meets the paper, the third column only in part.
        {"AColumnPastTheRightEdge",
         {{"PFSC", "2"}, {"PNR", "1"}, {"PNCl", "3"}, {"PL", "0.5"}, {"PT", "0.5"}, {"PSCW", "0"}},
         1,
         3,
         1,
         3,
         "asks for 1 rows and 3 columns of cards, but column 3 runs 2.5 in past the paper's right edge: its "
         "cards are printed cut."},
        // A margin of -1 in: the card's first inch lies off the paper.
        {"ACardPastTheLeftEdge",
         {{"PFSC", "2"}, {"PNR", "1"}, {"PNCl", "1"}, {"PL", "-1"}, {"PT", "0.5"}},
         1,
         1,
         1,
         1,
         "asks for 1 rows and 1 columns of cards, but column 1 runs 1 in past the paper's left edge: its "
         "cards "
         "are printed cut."},
    };
    // Worked example for a 100 x 100 record on letter paper (8.5 x 11 inches), with 3.5 x 2 inch
    // cards, 0.5 inch margins, a 0.5 inch column gap and a 0.25 inch row gap. Column 3 starts at
    // 8.5, so only 2 columns lie on the paper. Row 5 spans 9.5 to 11.5, so it is 0.5 inch past the
    // bottom edge. Row 6 starts at 11.75, off the paper. For the negative top margin case, row 1
    // spans −2.5 to −0.5, which is above the paper, and row 2 spans −0.5 to 1.5, so it is cut by
    // 0.5.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        clsPageSettings p;
        p.readObject(pset(c.fields));
        EXPECT_EQ(p.getNumOfRows(), c.rows);
        EXPECT_EQ(p.getNumOfCols(), c.cols);
        // The total is the stored rows times columns, not the count that lies on the paper.
        EXPECT_EQ(p.getTotalCellsOnThePage(), c.rows * c.cols);
        const vlm::SheetCells cells = p.getCellsOnPaper();
        // cells.columns holds the stored column count, while columnsOnPaper.count holds the
        // columns that touch the paper.
        EXPECT_EQ(cells.columns, c.cols);
        EXPECT_EQ(cells.rows.count, c.onPaperRows);
        EXPECT_EQ(cells.columnsOnPaper.count, c.onPaperCols);
        // The document name passed in appears in brackets at the start of the notice.
        const QString notice = p.cellsBeyondThePaperNotice(QStringLiteral("cells.vlm"));
        if (c.notice) {
            EXPECT_TRUE(notice.startsWith(QStringLiteral("The document [ cells.vlm ] ")))
                << notice.toStdString();
            EXPECT_TRUE(notice.endsWith(QLatin1String(c.notice))) << notice.toStdString();
        } else {
            EXPECT_TRUE(notice.isEmpty()) << notice.toStdString();
        }
        // A copy keeps what was asked for.
        clsPageSettings copy;
        // The copy gets the same notice, so assignObject carries over the stored counts rather
        // than the counts trimmed to the paper.
        copy.assignObject(p);
        EXPECT_EQ(copy.cellsBeyondThePaperNotice(QStringLiteral("cells.vlm")), notice);
    }
    // The setters hold the counts between 1 and the most.
    clsPageSettings p;
    // Counts are clamped in the setters, so out-of-range values never reach the stored fields.
    p.setNumOfRows(std::numeric_limits<int32_t>::max());
    p.setNumOfCols(-3);
    EXPECT_EQ(p.getNumOfRows(), vlm::MostCellsAcross);
    EXPECT_EQ(p.getNumOfCols(), 1);
}
