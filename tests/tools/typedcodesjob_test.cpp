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
    for (const TypedCode &c : typedcodes::typedCodes()) {
        SCOPED_TRACE(c.input.toStdString());
        makeCard(c.type, 900, [&](clsBarcode &barcode) { barcode.setRawCode(c.input); });
        const QString file = save("stored.vlm", c.input);
        const QString says = typedcodes::storedSays(c);
        const int status = says.isEmpty() ? 0 : 3;

        const ToolRun picture = vlmrender({file, folder.filePath("stored.png")});
        EXPECT_EQ(picture.status, status) << picture.errors.toStdString();
        EXPECT_EQ(picture.errors.contains(file + ": a barcode is drawn as another code: " + says + "\n"),
                  !says.isEmpty())
            << picture.errors.toStdString();

        const ToolRun job = print(file);
        EXPECT_EQ(job.status, status) << job.errors.toStdString();
        if (says.isEmpty()) {
            EXPECT_FALSE(job.errors.contains("copy 1")) << job.errors.toStdString();
        } else {
            EXPECT_TRUE(job.errors.contains(
                "These copies print their barcode as another code:\ncopy 1: " + says + "\n"))
                << job.errors.toStdString();
        }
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
        // A table of the codes, one a record, printed once each in order.
        const QString path = folder.filePath("codes.db");
        {
            const std::unique_ptr<vlm::Database> database =
                vlm::Database::create(path, vlm::ExistingFile::Replace);
            database->createTable("Codes", {{"Code", vlm::FieldType::Text, 80}});
            const std::unique_ptr<vlm::Recordset> adding = database->openRecordset(vlm::Query{"Codes"});
            for (const TypedCode &c : rows) {
                adding->addNew();
                adding->setValue("Code", c.input);
                adding->update();
            }
        }
        makeCard(type, 900, [](clsBarcode &barcode) {
            barcode.setFieldName("Code");
            barcode.setDatabaseAssociated(true);
        });
        const std::shared_ptr<clsDatabase> source = document->getDatabaseSettings();
        ASSERT_TRUE(source->associateDatabase(path));
        source->setAssociatedTable("Codes");
        clsPrintContext &context = document->getPrintContext();
        context.setTotalRecords(int32_t(rows.size()));
        context.setStartRecord(0);
        context.setEndRecord(int32_t(rows.size()) - 1);
        context.setPrintSequence(PrintSequence::Interleaved);

        const ToolRun job = print(save("merged.vlm"));
        QString report = "These records print their barcode as another code:";
        for (int r = 0; r < rows.size(); ++r) {
            SCOPED_TRACE(rows[r].input.toStdString());
            if (!rows[r].runSays.isEmpty())
                report += QString("\nrecord %1: ").arg(r + 1) + rows[r].runSays;
            if (scanner) {
                EXPECT_EQ(read(folder.filePath("job.pdf"), r + 1), rows[r].runDrawn);
            }
        }
        // Every type's table holds a code drawn as another.
        EXPECT_EQ(job.status, 3) << job.errors.toStdString();
        EXPECT_TRUE(job.errors.contains(report + "\n")) << job.errors.toStdString();
    }
}

TEST_F(TypedCodesJob, SerialNumbersThatOutgrowTheirSymbolAreToldBeforeTheRunAndOnEachCopy)
{
    for (const SerialCode &c : typedcodes::serialCodes()) {
        SCOPED_TRACE((c.prefix + " from " + QString::number(c.start)).toStdString());
        makeCard(c.type, c.width, [&](clsBarcode &barcode) {
            sheettest::numberSerially(barcode, c.prefix, c.digits, c.start);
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
