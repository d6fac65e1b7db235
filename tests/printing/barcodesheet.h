#pragma once
// Runs of barcodes on a sheet: the barcode objects registered and the
// tables built, and a table of codes in a SQLite file as the merge's
// records, the print context set to print each record once.

#include "barcode/barcodeobjects.h"
#include "barcode/clsBarcode.h"
#include "barcode/modBarcode.h"
#include "common/modColor.h"
#include "document/clsDocument.h"
#include "document/objects/objecttype.h"
#include "document/services.h"
#include "platform/database.h"
#include "platform/databaserecordset.h"
#include "printsetup/clsPrintContext.h"
#include "tests/printing/sheetfixture.h"
#include "tests/support/scriptedmessages.h"

#include <QRect>
#include <QTemporaryDir>

#include <functional>

#include <memory>
#include <optional>

namespace sheettest {

// A new object layer of the document holding a barcode of the type in the
// box in 8 points of DejaVu Sans, set up further by `setUp`.
inline void addBarcodeLayer(clsDocument &document, int type, const QRect &box,
                            const std::function<void(clsBarcode &)> &setUp)
{
    auto layer = std::make_shared<clsLayer>();
    document.getDocumentLayers().addLayer(layer);
    clsBarcode barcode;
    barcode.setCodeType(type);
    barcode.setFontName("DejaVu Sans");
    barcode.setFontSize(8);
    barcode.reshapeObject(box.left(), box.top(), box.width(), box.height());
    setUp(barcode);
    auto object = std::make_shared<clsObject>();
    object->setObjectData(ObjectType::Barcode, &barcode);
    layer->addObjectToLayer(1, object);
}

// The barcode numbered serially: the prefix and the number from the start
// on, padded to the digits.
inline void numberSerially(clsBarcode &barcode, const QString &prefix, int digits, int start, int step = 1)
{
    barcode.setSerialized(true);
    clsSerializedData numbers;
    numbers.setPrefix(prefix);
    numbers.setFixedLength(digits);
    numbers.setMin(start);
    numbers.setIncrement(step);
    barcode.setSerialDataProperties(numbers);
}

class BarcodeSheetTest : public SheetTest {
protected:
    void SetUp() override
    {
        SheetTest::SetUp();
        modColor::initializeTransparentColors();
        modBarcode::initializeBarcodeTables();
        fakes.keep(vlm::services::objectCreators);
        vlm::registerBarcodeObjects();
        vlm::test::messages().clear();
    }

    // A table "Codes" of one text column, a record for each value (a Null
    // for none), read back as the records of the document's merge: each
    // printed once, interleaved, from the first to the last.
    std::unique_ptr<vlm::Recordset> records(clsDocument &document, const QString &column,
                                            const QList<std::optional<QString>> &values,
                                            int fieldType = vlm::FieldType::Text)
    {
        database = vlm::Database::create(folder.filePath("codes.db"), vlm::ExistingFile::Replace);
        database->createTable("Codes", {{column, fieldType, 80}});
        std::unique_ptr<vlm::Recordset> adding = database->openRecordset(vlm::Query{"Codes"});
        for (const std::optional<QString> &value : values) {
            adding->addNew();
            if (value)
                adding->setValue(column, *value);
            adding->update();
        }
        adding->close();
        clsPrintContext &context = document.getPrintContext();
        context.setTotalRecords(int32_t(values.size()));
        context.setStartRecord(0);
        context.setEndRecord(int32_t(values.size()) - 1);
        context.setReplicas(1);
        context.setPrintSequence(PrintSequence::Interleaved);
        return database->openRecordset(vlm::Query{"Codes"});
    }

    // A new document of address labels with one object layer, holding a
    // barcode of the type in the box in 8 points of DejaVu Sans, set up
    // further by `setUp`.
    std::unique_ptr<clsDocument> labelsOfOneBarcode(int type, const QRect &box,
                                                    const std::function<void(clsBarcode &)> &setUp)
    {
        auto document = std::make_unique<clsDocument>();
        clsPageSettings page = pageOf(addressLabels(), "Edge", DocumentType::Label);
        document->assignPageSettings(&page);
        addBarcodeLayer(*document, type, box, setUp);
        return document;
    }

    QTemporaryDir folder;
    std::unique_ptr<vlm::Database> database;
};

} // namespace sheettest
