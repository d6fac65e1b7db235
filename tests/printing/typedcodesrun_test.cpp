// The codes of typedcodes.h as the values of merged records and as the
// codes a design stores: each card prints what the symbol draws of its
// record's value or the stored code (read back by a scanner), and the run's
// report names once every record or copy whose barcode carries another code
// than it was given, and why. A numbered run names the copies whose symbol
// runs past their label.

#include "printing/sheetcomposer.h"

#include "barcode/barcodetype.h"
#include "barcode/clsBarcode.h"
#include "barcode/modBarcode.h"
#include "document/clsDocument.h"
#include "document/objects/objecttype.h"
#include "platform/databaserecordset.h"
#include "printsetup/clsPrintContext.h"
#include "tests/barcode/fakemetrics.h"
#include "tests/barcode/typedcodes.h"
#include "tests/barcode/zbarscan.h"
#include "tests/printing/barcodesheet.h"

#include <QStandardPaths>

#include <set>

using namespace sheettest;

namespace {

// Each case calls makeDocument before addBarcode, and that replaces the document and its single
// layer. Every type, code or width therefore starts from a new document with an empty layer.
class TypedCodesRun : public BarcodeSheetTest {
protected:
    // A document of the sheet's card with one barcode at (20, 20), 900 x 150.
    void makeDocument(const Sheet &sheet, DocumentType type)
    {
        document = std::make_unique<clsDocument>();
        clsPageSettings page = pageOf(sheet, "Edge", type);
        document->assignPageSettings(&page);
        layer = std::make_shared<clsLayer>();
        document->getDocumentLayers().addLayer(layer);
    }

    // The text line is shown for every type except Postnet. The reference returned is the object
    // stored in the layer, fetched back through getObjectItem(1). Setters called on it therefore
    // change what the run prints, while the local barcode is discarded. No picture is rendered
    // here: a test storing a code calls recreatePicture itself.
    clsBarcode &addBarcode(int type, int left, int top, int width)
    {
        clsBarcode barcode;
        barcode.setCodeType(type);
        barcode.setFontName("DejaVu Sans");
        barcode.setFontSize(8);
        barcode.setTextDisplayed(type != BarcodeType::Postnet);
        barcode.reshapeObject(left, top, width, 150);
        auto object = std::make_shared<clsObject>();
        object->setObjectData(ObjectType::Barcode, &barcode);
        layer->addObjectToLayer(1, object);
        return dynamic_cast<clsBarcode &>(*layer->getObjects()->getObjectItem(1)->getObjectData());
    }

    // Gives every code as a non-null value of the "Code" field, one record per code, in the list's
    // order.
    std::unique_ptr<vlm::Recordset> records(const QStringList &codes)
    {
        QList<std::optional<QString>> values;
        for (const QString &code : codes)
            values << code;
        return BarcodeSheetTest::records(*document, "Code", values);
    }

    std::unique_ptr<clsDocument> document;
    std::shared_ptr<clsLayer> layer;
};

// The run's report of the cards whose barcode prints as another code and
// of those that print it outside its symbology's rules: a block of each
// that has lines, the lines by card number from 1 ("record N: " or "copy N: ").
QString reportOf(const QString &cards, const QString &card, const QMap<int, QString> &redrawn,
                 const QMap<int, QString> &flawed)
{
    QStringList blocks;
    // A block with no lines is left out entirely. With both maps empty, the report is an empty
    // string. The caller then expects no message at all.
    const auto block = [&](const QString &heading, const QMap<int, QString> &lines) {
        if (lines.isEmpty())
            return;
        QString text = cards + heading;
        // QMap iterates in key order, so the lines follow the card number. For example, redrawn
        // {2: "x"} gives "These records print their barcode as another code:\r\nrecord 2: x".
        for (auto it = lines.cbegin(); it != lines.cend(); ++it)
            text += "\r\n" + card + QString::number(it.key()) + ": " + it.value();
        blocks << text;
    };
    block(" print their barcode as another code:", redrawn);
    block(" print their barcode outside its symbology's rules:", flawed);
    // A blank line, "\r\n\r\n", separates the redrawn block from the flawed one. The redrawn block
    // always comes first.
    return blocks.join("\r\n\r\n");
}

TEST_F(TypedCodesRun, AMergedRunPrintsWhatTheSymbolDrawsAndNamesTheRecordsDrawnAsAnotherCode)
{
    const bool scanner = !QStandardPaths::findExecutable("zbarimg").isEmpty();
    const QList<typedcodes::TypedCode> table = typedcodes::typedCodes();
    // A std::set keeps each type once, in ascending order. Each type gets one merged run whose
    // records are its rows' inputs.
    std::set<int> types;
    for (const typedcodes::TypedCode &c : table)
        types.insert(c.type);
    for (const int type : types) {
        SCOPED_TRACE(type);
        vlm::test::messages().clear();
        QList<typedcodes::TypedCode> rows;
        QStringList values;
        for (const typedcodes::TypedCode &c : table)
            if (c.type == type) {
                // rows[r] is record r + 1 and picture r of the run, because values keeps the
                // table's order.
                rows << c;
                values << c.input;
            }
        makeDocument(businessCards(), DocumentType::BusinessCard);
        clsBarcode &barcode = addBarcode(type, 20, 20, 900);
        barcode.setFieldName("Code");
        barcode.setDatabaseAssociated(true);
        std::unique_ptr<vlm::Recordset> set = records(values);
        vlm::RecordingSurface printer = vlm::RecordingSurface::printerOf(document->getPageSettings());
        vlm::SheetComposer composer(*document, printer, vlm::CardKind::Merged, CardScale::Full, set.get());
        ASSERT_TRUE(composer.composeRun());

        ASSERT_EQ(printer.pictures().size(), rows.size());
        QMap<int, QString> redrawn;
        QMap<int, QString> flawed;
        for (int r = 0; r < rows.size(); ++r) {
            SCOPED_TRACE(rows[r].input.toStdString());
            // The scan checks run only where zbarimg is found on the path. The report checks run
            // either way.
            if (scanner) {
                const QImage card = printer.pictures()[r].picture.convertToFormat(QImage::Format_RGB32);
                EXPECT_EQ(zbartest::scan(card.copy(20, 20, 900, 150)), rows[r].runDrawn);
            }
            if (!rows[r].runSays.isEmpty())
                redrawn.insert(r + 1, rows[r].runSays);
            if (!rows[r].runFlawed.isEmpty())
                flawed.insert(r + 1, rows[r].runFlawed);
        }
        // Only records with a runSays line count as redrawn. Records that are only flawed appear
        // in the report but not in this count.
        EXPECT_EQ(composer.cardsRedrawn(), redrawn.size());
        const QString report = reportOf("These records", "record ", redrawn, flawed);
        if (report.isEmpty()) {
            EXPECT_TRUE(vlm::test::messages().shown().empty());
            continue;
        }
        ASSERT_EQ(vlm::test::messages().shown().size(), 1u) << "once for the run";
        EXPECT_EQ(vlm::test::messages().shown()[0].text, report);
        EXPECT_EQ(vlm::test::messages().shown()[0].icon, vlm::MessageIcon::Warning);
    }
}

TEST_F(TypedCodesRun, AStoredCodePrintsWhatTheSymbolDrawsAndTheRunNamesTheCopiesDrawnAsAnotherCode)
{
    // The same bars and the same line of the report on every copy.
    const bool scanner = !QStandardPaths::findExecutable("zbarimg").isEmpty();
    // The stored-only codes are added to the table, so codes that only a design can store are
    // checked too. Each code gets a plain run of two copies from its own new document.
    const QList<typedcodes::TypedCode> table = typedcodes::typedCodes() + typedcodes::storedOnlyCodes();
    for (const typedcodes::TypedCode &c : table) {
        SCOPED_TRACE(c.input.toStdString());
        const QString &drawn = c.runDrawn;
        const QString says = typedcodes::storedSays(c);
        makeDocument(businessCards(), DocumentType::BusinessCard);
        clsBarcode &barcode = addBarcode(c.type, 20, 20, c.width);
        barcode.setRawCode(c.input);
        // Renders the design with the stored code first, as a document is after it is read.
        // Whatever that render shows is cleared on the next line, so only the run's message is
        // checked.
        barcode.recreatePicture(document->getPageSettings(), false, 0, nullptr);
        vlm::test::messages().clear(); // what the design's own render told
        document->getPrintContext().setVolumeOption(VolumeOption::SpecifyCards);
        document->getPrintContext().setReplicas(2);
        vlm::RecordingSurface printer = vlm::RecordingSurface::printerOf(document->getPageSettings());
        vlm::SheetComposer composer(*document, printer, vlm::CardKind::Plain);
        ASSERT_TRUE(composer.composeRun());
        ASSERT_EQ(printer.pictures().size(), 2);
        if (scanner) {
            // The second copy is scanned, so the bars are checked on a card printed after the
            // first one.
            const QImage card = printer.pictures()[1].picture.convertToFormat(QImage::Format_RGB32);
            EXPECT_EQ(zbartest::scan(card.copy(20, 20, c.width, 150)), drawn);
        }
        // A copy is noted when it has either a redrawn or a flawed line. Both copies of a stored
        // code share the same lines, so the count is 0 or 2.
        const bool noted = !says.isEmpty() || !c.runFlawed.isEmpty();
        EXPECT_EQ(composer.cardsNoted(), noted ? 2 : 0);
        if (!noted) {
            EXPECT_TRUE(vlm::test::messages().shown().empty());
            continue;
        }
        const auto both = [](const QString &line) {
            // An empty line gives an empty map, so reportOf omits that block, as in a run with
            // nothing to say about it.
            return line.isEmpty() ? QMap<int, QString>() : QMap<int, QString>{{1, line}, {2, line}};
        };
        ASSERT_EQ(vlm::test::messages().shown().size(), 1u) << "once for the run";
        EXPECT_EQ(vlm::test::messages().shown()[0].text.toStdString(),
                  reportOf("These copies", "copy ", both(says), both(c.runFlawed)).toStdString());
    }
}

TEST_F(TypedCodesRun, ANumberColumnsValueLackingLeadingZerosPrintsThemWhereTheyGiveItsCheckDigitOrIsTold)
{
    const bool scanner = !QStandardPaths::findExecutable("zbarimg").isEmpty();
    for (const int type : {BarcodeType::UpcA, BarcodeType::Ean13}) {
        SCOPED_TRACE(type);
        vlm::test::messages().clear();
        QList<typedcodes::NumberCode> rows;
        QList<std::optional<QString>> values;
        for (const typedcodes::NumberCode &c : typedcodes::numberCodes())
            if (c.type == type) {
                rows << c;
                values << c.written;
            }
        makeDocument(businessCards(), DocumentType::BusinessCard);
        clsBarcode &barcode = addBarcode(type, 20, 20, 900);
        barcode.setFieldName("Code");
        barcode.setDatabaseAssociated(true);
        // The values go into a BigInt column, so the run reads numbers rather than strings.
        // rows[r].read is what a scanner must find on record r + 1.
        std::unique_ptr<vlm::Recordset> set =
            BarcodeSheetTest::records(*document, "Code", values, vlm::FieldType::BigInt);
        vlm::RecordingSurface printer = vlm::RecordingSurface::printerOf(document->getPageSettings());
        vlm::SheetComposer composer(*document, printer, vlm::CardKind::Merged, CardScale::Full, set.get());
        ASSERT_TRUE(composer.composeRun());
        ASSERT_EQ(printer.pictures().size(), rows.size());
        QMap<int, QString> redrawn;
        for (int r = 0; r < rows.size(); ++r) {
            SCOPED_TRACE(rows[r].written.toStdString());
            if (scanner) {
                const QImage card = printer.pictures()[r].picture.convertToFormat(QImage::Format_RGB32);
                EXPECT_EQ(zbartest::scan(card.copy(20, 20, 900, 150)), rows[r].read);
            }
            if (!rows[r].says.isEmpty())
                redrawn.insert(r + 1, rows[r].says);
        }
        // Exactly one message is required for each type. At least one of each type's number rows
        // must therefore carry a says line, and no flawed block is expected.
        ASSERT_EQ(vlm::test::messages().shown().size(), 1u);
        EXPECT_EQ(vlm::test::messages().shown()[0].text, reportOf("These records", "record ", redrawn, {}));
    }
}

TEST_F(TypedCodesRun, AnIsbnOfThirteenDigitsWithoutDashesPrintsItsTopLineDashed)
{
    makeDocument(businessCards(), DocumentType::BusinessCard);
    clsBarcode &barcode = addBarcode(BarcodeType::Isbn, 20, 20, 900);
    barcode.setFieldName("Code");
    barcode.setDatabaseAssociated(true);
    // One barcode is reused for all three values. recreatePicture with a recordset of one record
    // redraws it for that record's value each time.
    for (const QString value : {"9780306406157", "978030640615", "0306406152"}) {
        SCOPED_TRACE(value.toStdString());
        std::unique_ptr<vlm::Recordset> set = records({value});
        barcode.recreatePicture(document->getPageSettings(), true, 0, set.get());
        ASSERT_FALSE(barcode.getDrawingError().has_value());
        EXPECT_TRUE(barcode.getRedrawnNotice().isEmpty());
        // The symbol is laid out again from the numeric and formatted codes that the render
        // stored, in a 900 x 150 box with the text shown, measured with FakeMetrics. Its first
        // text line and drawn code are then checked.
        const auto layout =
            modBarcode::layoutSymbol(BarcodeType::Isbn,
                                     {barcode.getNumericCode().toStdString(),
                                      barcode.getFormattedCode().toStdString(), 900, 150, true},
                                     barcodetest::FakeMetrics());
        ASSERT_FALSE(layout.texts.empty());
        // The 10-digit value prints its own digits dashed on the top line, while the bars still
        // carry the 13-digit code.
        EXPECT_EQ(layout.texts.front().text,
                  value.size() == 10 ? "ISBN 030-640-615-2" : "ISBN 978-030-640-615-7");
        EXPECT_EQ(layout.drawnCode, "9780306406157");
    }
}

TEST_F(TypedCodesRun, ANumberedRunNamesTheCopiesWhoseSymbolRunsPastTheLabel)
{
    // A Code 39 serial number on an address label of 2.625 x 1 in, a card
    // of 788 x 300 dots: SN001 has 13 + 5 x 13 + 12 = 90 modules, 10 dots
    // each in a box of 900, 112 dots past the card.
    const bool scanner = !QStandardPaths::findExecutable("zbarimg").isEmpty();
    // 900 runs the symbol past the card, and 700 keeps it inside the card, too near its edge.
    for (const int width : {900, 700}) {
        SCOPED_TRACE(width);
        vlm::test::messages().clear();
        makeDocument(addressLabels(), DocumentType::Label);
        clsBarcode &barcode = addBarcode(BarcodeType::Code39, 0, 40, width);
        // Numbering from 1 with the prefix SN and a fixed length of 3 gives SN001, SN002 and SN003
        // on the three copies.
        barcode.setSerialized(true);
        clsSerializedData serial;
        serial.setFixedLength(3);
        serial.setPrefix("SN");
        serial.setMin(1);
        barcode.setSerialDataProperties(serial);
        clsPrintContext &context = document->getPrintContext();
        context.setVolumeOption(VolumeOption::SpecifyCards);
        context.setReplicas(3);
        vlm::RecordingSurface printer = vlm::RecordingSurface::printerOf(document->getPageSettings());
        vlm::SheetComposer composer(*document, printer, vlm::CardKind::Numbered);
        ASSERT_TRUE(composer.composeRun());
        ASSERT_EQ(printer.pictures().size(), 3);
        for (int copy = 0; copy < 3; ++copy) {
            const QImage card = printer.pictures()[copy].picture.convertToFormat(QImage::Format_RGB32);
            // The card keeps its 788-dot width while the symbol overflows, so the cut part is not
            // printed.
            EXPECT_EQ(card.width(), 788);
            if (scanner) {
                // At 900 the cut symbol scans as nothing, and at 700 each copy reads its own
                // serial.
                EXPECT_EQ(zbartest::scan(card), width == 900 ? QString() : QString("SN00%1").arg(copy + 1));
            }
        }
        if (width == 700) {
            // 7 dots a module: 630 from 35 on, inside the card, but 5 modules
            // from its edge.
            ASSERT_EQ(vlm::test::messages().shown().size(), 1u);
            EXPECT_EQ(vlm::test::messages().shown()[0].text.toStdString(),
                      "These copies print their barcode outside its symbology's rules:\r\n"
                      "copy 1: SN001 keeps 5 modules clear on its left up to its card's edge, where a Code "
                      "39 keeps 10\r\n"
                      "copy 2: SN002 keeps 5 modules clear on its left up to its card's edge, where a Code "
                      "39 keeps 10\r\n"
                      "copy 3: SN003 keeps 5 modules clear on its left up to its card's edge, where a Code "
                      "39 keeps 10");
            continue;
        }
        ASSERT_EQ(vlm::test::messages().shown().size(), 1u);
        // At 10 dots a module, the symbol ends at 900, and 900 - 788 = 112 dots past the card's
        // right edge.
        EXPECT_EQ(vlm::test::messages().shown()[0].text,
                  "These copies print their barcode cut at the card's or the paper's edge:\r\n"
                  "copy 1: SN001 runs 112 pixels past the right edge of its card\r\n"
                  "copy 2: SN002 runs 112 pixels past the right edge of its card\r\n"
                  "copy 3: SN003 runs 112 pixels past the right edge of its card");
    }
}

} // namespace
