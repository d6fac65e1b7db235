// The codes of typedcodes.h printed by the render tool into a PDF file: as
// the code a design stores, as the values of a merged table and as runs of
// serial numbers. Of each: what its card prints, read back by a scanner
// from the PDF's raster; the line the run's report gives it; and the tool's
// status, 3 whenever a card was noted. A stored code's picture says the
// same of the design, and a run whose numbers outgrow their symbol is told
// before it prints.

#include "barcode/barcodetype.h"
#include "barcode/clsBarcode.h"
#include "barcode/modBarcode.h"
#include "common/modColor.h"
#include "datamerge/clsDatabase.h"
#include "document/clsDocument.h"
#include "document/layers/clsCollLayers.h"
#include "document/objects/clsObject.h"
#include "document/objects/objecttype.h"
#include "platform/database.h"
#include "platform/databaserecordset.h"
#include "platform/display.h"
#include "printsetup/clsPrintContext.h"
#include "tests/barcode/typedcodes.h"
#include "tests/barcode/zbarscan.h"
#include "tests/printing/barcodesheet.h"
#include "tests/printing/pdfraster.h"
#include "tests/support/bytes.h"
#include "tests/support/documentfile.h"
#include "tests/support/fakeservices.h"
#include "tests/support/programobjects.h"
#include "tests/tools/rendertool.h"

#include <QRect>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <set>

namespace {

using typedcodes::SerialCode;
using typedcodes::TypedCode;
using vlm::test::ToolRun;
using vlm::test::vlmrender;

class TypedCodesJob : public ::testing::Test {
protected:
    void SetUp() override
    {
        vlm::Display::setBitsPerPixel(24);
        modColor::initializeTransparentColors();
        modBarcode::initializeBarcodeTables();
        vlm::test::registerProgramObjectsFor(registrations);
        scanner = sheettest::havePoppler() && !QStandardPaths::findExecutable("zbarimg").isEmpty();
    }

    // A business card of 3.5 x 2 in at 300 dpi, one a sheet at half an inch
    // from the paper's corner, with one barcode at (20, 20), 150 high, set
    // up further by `setUp`.
    void makeCard(int type, int width, const std::function<void(clsBarcode &)> &setUp)
    {
        document = std::make_shared<clsDocument>();
        clsPageSettings &page = document->getPageSettings();
        page.setDocumentDimensions(1, 3.5, 2, 300);
        page.setNumOfRows(1);
        page.setNumOfCols(1);
        page.setLeftMargin(0.5);
        page.setTopMargin(0.5);
        sheettest::addBarcodeLayer(*document, type, {20, 20, width, 150}, [&](clsBarcode &barcode) {
            barcode.setTextDisplayed(type != BarcodeType::Postnet);
            setUp(barcode);
        });
    }

    // The document as a file. The file holds the code as the design was
    // given it, as a file of another writer may: the program writes an
    // ISBN's and an ISSN's hyphenated.
    QString save(const QString &name, const QString &stored = {}) const
    {
        QByteArray text = vlm::test::documentFileText(document);
        if (!stored.isEmpty()) {
            const auto code = [](const QString &code) {
                return "<#INPUTCODE#>" + code.toUtf8() + "<##INPUTCODE##>";
            };
            const clsBarcode &barcode = dynamic_cast<const clsBarcode &>(*document->getDocumentLayers()
                                                                              .getLayerItem(1)
                                                                              ->getObjects()
                                                                              ->getObjectItem(1)
                                                                              ->getObjectData());
            text = vlm::test::replacedInBlock(text, "LAYERS", code(barcode.getFormattedCode()), code(stored));
        }
        const QString file = folder.filePath(name);
        vlm::test::writeBytes(file, text);
        return file;
    }

    // What a scanner reads of the barcode on the page, the card half an inch
    // from its corner.
    static QString read(const QString &pdf, int page)
    {
        return zbartest::scan(sheettest::pdfPage(pdf, page, 300, QRect(160, 160, 920, 170)));
    }

    // The card with its barcode linked to a table of the values, one a
    // record in a column of the type, printed once each in order; false when
    // the table could not be attached.
    bool mergeCard(int type, const QStringList &values, int fieldType)
    {
        const QString path = folder.filePath("codes.db");
        {
            const std::unique_ptr<vlm::Database> database =
                vlm::Database::create(path, vlm::ExistingFile::Replace);
            database->createTable("Codes", {{"Code", fieldType, 80}});
            const std::unique_ptr<vlm::Recordset> adding = database->openRecordset(vlm::Query{"Codes"});
            for (const QString &value : values) {
                adding->addNew();
                adding->setValue("Code", value);
                adding->update();
            }
        }
        makeCard(type, 900, [](clsBarcode &barcode) {
            barcode.setFieldName("Code");
            barcode.setDatabaseAssociated(true);
        });
        const std::shared_ptr<clsDatabase> source = document->getDatabaseSettings();
        if (!source->associateDatabase(path))
            return false;
        source->setAssociatedTable("Codes");
        clsPrintContext &context = document->getPrintContext();
        context.setTotalRecords(int32_t(values.size()));
        context.setStartRecord(0);
        context.setEndRecord(int32_t(values.size()) - 1);
        context.setPrintSequence(PrintSequence::Interleaved);
        return true;
    }

    // The job of the file, one copy of each card unless asked for more.
    ToolRun print(const QString &file, int copies = 1) const
    {
        return vlmrender({file, "--print", folder.filePath("job.pdf"), "--copies", QString::number(copies)});
    }

    QTemporaryDir folder;
    std::shared_ptr<clsDocument> document;
    vlm::test::FakeServices registrations;
    bool scanner = false;
};

} // namespace

TEST_F(TypedCodesJob, AStoredCodeIsNamedOnItsCopyAndInItsPicture)
{
    for (const TypedCode &c : typedcodes::typedCodes() + typedcodes::storedOnlyCodes()) {
        SCOPED_TRACE(c.input.toStdString());
        makeCard(c.type, c.width, [&](clsBarcode &barcode) { barcode.setRawCode(c.input); });
        const QString file = save("stored.vlm", c.input);
        const QString says = typedcodes::storedSays(c);
        const int status = says.isEmpty() && c.runFlawed.isEmpty() ? 0 : 3;

        const ToolRun picture = vlmrender({file, folder.filePath("stored.png")});
        EXPECT_EQ(picture.status, status) << picture.errors.toStdString();
        EXPECT_EQ(picture.errors.contains(file + ": a barcode is drawn as another code: " + says + "\n"),
                  !says.isEmpty())
            << picture.errors.toStdString();
        // Each flaw its line.
        for (const QString &flaw : c.runFlawed.split("; ", Qt::SkipEmptyParts))
            EXPECT_TRUE(picture.errors.contains(
                file + ": a barcode is drawn outside its symbology's rules: " + flaw + "\n"))
                << picture.errors.toStdString();

        const ToolRun job = print(file);
        EXPECT_EQ(job.status, status) << job.errors.toStdString();
        if (status == 0) {
            EXPECT_FALSE(job.errors.contains("copy 1")) << job.errors.toStdString();
        }
        EXPECT_EQ(
            job.errors.contains("These copies print their barcode as another code:\ncopy 1: " + says + "\n"),
            !says.isEmpty())
            << job.errors.toStdString();
        EXPECT_EQ(
            job.errors.contains("These copies print their barcode outside its symbology's rules:\ncopy 1: "
                                + c.runFlawed + "\n"),
            !c.runFlawed.isEmpty())
            << job.errors.toStdString();
        if (scanner) {
            EXPECT_EQ(read(folder.filePath("job.pdf"), 1), c.runDrawn);
        }
    }
}

TEST_F(TypedCodesJob, AMergedValueIsNamedOnItsRecord)
{
    const QList<TypedCode> table = typedcodes::typedCodes();
    std::set<int> types;
    for (const TypedCode &c : table)
        types.insert(c.type);
    for (const int type : types) {
        SCOPED_TRACE(type);
        QList<TypedCode> rows;
        for (const TypedCode &c : table)
            if (c.type == type)
                rows << c;
        QStringList values;
        for (const TypedCode &c : rows)
            values << c.input;
        ASSERT_TRUE(mergeCard(type, values, vlm::FieldType::Text));

        const ToolRun job = print(save("merged.vlm"));
        QString report = "These records print their barcode as another code:";
        QString flawed = "These records print their barcode outside its symbology's rules:";
        bool anyFlawed = false;
        for (int r = 0; r < rows.size(); ++r) {
            SCOPED_TRACE(rows[r].input.toStdString());
            if (!rows[r].runSays.isEmpty())
                report += QString("\nrecord %1: ").arg(r + 1) + rows[r].runSays;
            if (!rows[r].runFlawed.isEmpty()) {
                flawed += QString("\nrecord %1: ").arg(r + 1) + rows[r].runFlawed;
                anyFlawed = true;
            }
            if (scanner) {
                EXPECT_EQ(read(folder.filePath("job.pdf"), r + 1), rows[r].runDrawn);
            }
        }
        // Every type's table holds a code drawn as another.
        EXPECT_EQ(job.status, 3) << job.errors.toStdString();
        EXPECT_TRUE(job.errors.contains(report + "\n")) << job.errors.toStdString();
        EXPECT_EQ(job.errors.contains(flawed + "\n"), anyFlawed) << job.errors.toStdString();
    }
}

TEST_F(TypedCodesJob, SerialNumbersThatOutgrowTheirSymbolAreToldBeforeTheRunAndOnEachCopy)
{
    for (const SerialCode &c : typedcodes::serialCodes()) {
        SCOPED_TRACE((c.prefix + " from " + QString::number(c.start)).toStdString());
        makeCard(c.type, c.width, [&](clsBarcode &barcode) {
            sheettest::numberSerially(barcode, c.prefix, c.digits, c.start, c.step);
        });
        const ToolRun job = print(save("serial.vlm"), c.copies);
        EXPECT_EQ(job.status, c.noted > 0 ? 3 : 0) << job.errors.toStdString();
        // Said as what the tool does: it has no buttons to speak of.
        EXPECT_EQ(job.errors.contains("The serial numbers of this run do not all print as numbered:\n"
                                      + c.told
                                      + "\n\nThe run prints as it is, and each copy that prints otherwise is "
                                        "named at its end.\n"),
                  !c.told.isEmpty())
            << job.errors.toStdString();
        EXPECT_FALSE(job.errors.contains("OK") || job.errors.contains("Cancel")) << job.errors.toStdString();
        EXPECT_EQ(job.errors.count(QRegularExpression("^copy \\d+: ", QRegularExpression::MultilineOption)),
                  c.noted + (c.told.isEmpty() ? 0 : 1))
            << "every noted copy a line, and the first told before the run: " << job.errors.toStdString();
        for (const SerialCode::Copy &copy : c.printed) {
            SCOPED_TRACE(copy.copy);
            const QString line = QString("\ncopy %1: ").arg(copy.copy);
            if (copy.says.isEmpty()) {
                EXPECT_FALSE(job.errors.contains(line)) << job.errors.toStdString();
            } else {
                EXPECT_TRUE(job.errors.contains(line + copy.says + "\n")) << job.errors.toStdString();
            }
            if (scanner) {
                EXPECT_EQ(read(folder.filePath("job.pdf"), copy.copy), copy.read);
            }
        }
    }
}

TEST_F(TypedCodesJob, ANumberColumnsValueLackingLeadingZerosIsPaddedWhereThatGivesItsCheckDigitOrNamed)
{
    for (const int type : {BarcodeType::UpcA, BarcodeType::Ean13}) {
        SCOPED_TRACE(type);
        QList<typedcodes::NumberCode> rows;
        for (const typedcodes::NumberCode &c : typedcodes::numberCodes())
            if (c.type == type)
                rows << c;
        QStringList values;
        for (const typedcodes::NumberCode &c : rows)
            values << c.written;
        // A number column, which keeps no leading zeros of what is written.
        ASSERT_TRUE(mergeCard(type, values, vlm::FieldType::BigInt));

        const ToolRun job = print(save("numbers.vlm"));
        QString report = "These records print their barcode as another code:";
        for (int r = 0; r < rows.size(); ++r) {
            SCOPED_TRACE(rows[r].written.toStdString());
            if (!rows[r].says.isEmpty())
                report += QString("\nrecord %1: ").arg(r + 1) + rows[r].says;
            if (scanner) {
                EXPECT_EQ(read(folder.filePath("job.pdf"), r + 1), rows[r].read);
            }
        }
        EXPECT_EQ(job.status, 3) << job.errors.toStdString();
        EXPECT_TRUE(job.errors.contains(report + "\n")) << job.errors.toStdString();
    }
}

TEST_F(TypedCodesJob, TwoSymbolsThatStandInEachOthersQuietZoneAreNamed)
{
    // Two EAN-13s of 4 dots a module: the second's bars stand 40 dots, 10
    // modules, right of the first's, where it keeps 11 clear.
    makeCard(BarcodeType::Ean13, 420, [](clsBarcode &barcode) { barcode.setRawCode("4006381333931"); });
    sheettest::addBarcodeLayer(*document, BarcodeType::Ean13, {440, 20, 420, 150},
                               [](clsBarcode &barcode) { barcode.setRawCode("0036000291452"); });
    const QString file = save("crowded.vlm");
    const QString crowded = "0036000291452 keeps 10 modules clear on its left up to the bars of "
                            "4006381333931, where an EAN-13 keeps 11";

    const ToolRun picture = vlmrender({file, folder.filePath("crowded.png")});
    EXPECT_EQ(picture.status, 3) << picture.errors.toStdString();
    EXPECT_TRUE(picture.errors.contains(
        file + ": a barcode is drawn outside its symbology's rules: " + crowded + "\n"))
        << picture.errors.toStdString();
    const ToolRun job = print(file);
    EXPECT_EQ(job.status, 3) << job.errors.toStdString();
    EXPECT_TRUE(job.errors.contains(
        "These copies print their barcode outside its symbology's rules:\ncopy 1: " + crowded + "\n"))
        << job.errors.toStdString();
    // zbarimg reads both here, the first as the UPC-A it carries; a
    // scanner that holds to the quiet zones need not.
    if (scanner) {
        EXPECT_EQ(read(folder.filePath("job.pdf"), 1), "036000291452\n4006381333931");
    }
}
