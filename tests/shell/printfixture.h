#pragma once
// What the print dialogs' tests share: document windows over a stand-in
// main window (tests/editor/editorfixture.h), two scripted printers that
// print into PDF files of the test's folder, documents whose print contexts
// count their data source's records, a data source of names, and the
// dialogs' widgets by their names.

#include "datamerge/clsDatabase.h"
#include "datamerge/clsDBField.h"
#include "datamerge/documentdatasource.h"
#include "document/layers/clsCollLayers.h"
#include "document/layers/clsLayer.h"
#include "document/objects/clsObject.h"
#include "document/objects/objecttype.h"
#include "document/services.h"
#include "platform/database.h"
#include "platform/databaserecordset.h"
#include "platform/scriptedprinters.h"
#include "platform/services.h"
#include "printsetup/clsPrintContext.h"
#include "printsetup/modPrinterDriver.h"
#include "tests/editor/editorfixture.h"
#include "tests/support/modaldialog.h"
#include "tests/support/scriptedmessages.h"

#include <QAbstractButton>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

#include <sqlite3.h>

namespace printtest {

inline const vlm::PaperMetrics Letter{8.5, 11, 0, 0, 0, 0};
inline const vlm::PaperMetrics BorderedLetter{8.5, 11, 0.25, 0.3, 0.2, 0.4};
inline const vlm::PaperMetrics A4{8.2677, 11.6929, 0, 0, 0, 0};

template <typename Widget = QWidget> Widget *child(QWidget &dialog, const char *name)
{
    auto *widget = dialog.findChild<Widget *>(QString::fromLatin1(name));
    EXPECT_TRUE(widget) << name;
    return widget;
}

inline void click(QWidget &dialog, const char *name)
{
    if (auto *button = child<QAbstractButton>(dialog, name))
        QTest::mouseClick(button, Qt::LeftButton);
}

// Types the text over the box's whole text.
inline void type(QLineEdit *box, const QString &text)
{
    box->selectAll();
    if (text.isEmpty())
        QTest::keyClick(box, Qt::Key_Delete);
    else
        QTest::keyClicks(box, text);
}

// A table "People" of that many names in a new database at the path, the
// window's data source.
inline void attachNames(frmVLDoc &window, const QString &path, int count)
{
    vlm::Database::create(path, vlm::ExistingFile::Replace)
        ->createTable("People", {{"Name", vlm::FieldType::Text, 50}});
    {
        // In one transaction: thousands of records take no time.
        sqlite3 *database = nullptr;
        ASSERT_EQ(sqlite3_open(QFile::encodeName(path).constData(), &database), SQLITE_OK);
        QByteArray insert = "BEGIN;";
        for (int r = 0; r < count; ++r)
            insert += "INSERT INTO People (Name) VALUES ('Person " + QByteArray::number(r) + "');";
        insert += "COMMIT;";
        EXPECT_EQ(sqlite3_exec(database, insert.constData(), nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(database);
    }
    auto source = std::make_shared<clsDatabase>();
    ASSERT_TRUE(source->associateDatabase(path));
    window.setDatabaseSettings(source);
}

// The window's design becomes small merged cards of a name (1 x 0.5 in at
// 600 dpi),
// 160 to a Letter sheet, over that many records of the database at the
// path, each that many times in the sequence (the merge's objects are
// registered: vlm::registerDataMergeObjects).
inline void makeMergedCards(frmVLDoc &window, const QString &path, int records, int32_t copies,
                            int32_t sequence)
{
    clsPageSettings page = window.getPageSettings();
    page.setCropMarks(CropMarks::None);
    page.setDocumentDimensions(1, 1, 0.5, 600);
    page.setPageLayout(PageLayout::Custom);
    page.setNumOfRows(20);
    page.setNumOfCols(8);
    window.assignPageSettings(&page);
    attachNames(window, path, records);
    clsDBField name;
    name.setFieldName("Name");
    name.getTextProperties().setTextRTF("<Name>");
    auto field = std::make_shared<clsObject>();
    field->setObjectData(ObjectType::DatabaseField, &name);
    field->reshapeObject(20, 20, 500, 200);
    window.getDocLayers().getLayerItem(1)->addObjectToLayer(1, field);
    clsPrintContext &context = window.getPrintContext();
    context.setStartRecord(0);
    context.setEndRecord(records - 1);
    context.setReplicas(copies);
    context.setPrintSequence(sequence);
}

class PrintTest : public vlm::test::EditorTest {
protected:
    void SetUp() override
    {
        EditorTest::SetUp();
        printers.addPrinter({{"Edge", "Edge to edge", "lp0"}, {{1, "Letter", Letter}, {9, "A4", A4}}, 1});
        printers.addPrinter({{"Office", "Laser", "lp1"}, {{1, "Letter", BorderedLetter}}, 1});
        printers.setDefaultPrinter("Edge");
        printers.setOutputFile("Edge", pdfOf("Edge"));
        printers.setOutputFile("Office", pdfOf("Office"));
        printerFakes.install(vlm::services::printerSystem, &printers);
        printerFakes.keep(vlm::services::dataSourceHooks);
        printerFakes.keep(vlm::services::documentBlockOwners);
        vlm::registerDocumentDataSource(); // as start-up does: contexts count their query's records
        modPrinterDriver::getDefaultPrinterName();
    }
    void TearDown() override
    {
        EditorTest::TearDown();
        printerFakes.restore();
    }

    // A table "People" of that many names, the window's data source.
    void attachNames(frmVLDoc &window, int count)
    {
        printtest::attachNames(window, output.filePath("people.db"), count);
    }
    QString pdfOf(const char *printer) const
    {
        return output.filePath(QString::fromLatin1(printer) + ".pdf");
    }
    const std::vector<vlm::MessageRequest> &shown() const { return vlm::test::messages().shown(); }

    QTemporaryDir output;
    vlm::ScriptedPrinters printers;
    vlm::test::FakeServices printerFakes;
};

} // namespace printtest
