#pragma once
// What the print dialogs' tests share: document windows over a stand-in
// main window (tests/editor/editorfixture.h), two scripted printers that
// print into PDF files of the test's folder, documents whose print contexts
// count their data source's records, a data source of names, and the
// dialogs' widgets by their names.

#include "datamerge/clsDatabase.h"
#include "datamerge/documentdatasource.h"
#include "document/services.h"
#include "platform/database.h"
#include "platform/databaserecordset.h"
#include "platform/scriptedprinters.h"
#include "platform/services.h"
#include "printsetup/modPrinterDriver.h"
#include "tests/editor/editorfixture.h"
#include "tests/support/modaldialog.h"
#include "tests/support/scriptedmessages.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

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
        const QString path = output.filePath("people.db");
        {
            std::unique_ptr<vlm::Database> database = vlm::Database::create(path, vlm::ExistingFile::Replace);
            database->createTable("People", {{"Name", vlm::FieldType::Text, 50}});
            std::unique_ptr<vlm::Recordset> adding = database->openRecordset(vlm::Query{"People"});
            for (int r = 0; r < count; ++r) {
                adding->addNew();
                adding->setValue("Name", QStringLiteral("Person %1").arg(r));
                adding->update();
            }
        }
        auto source = std::make_shared<clsDatabase>();
        ASSERT_TRUE(source->associateDatabase(path));
        window.setDatabaseSettings(source);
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
