// The main window's label-stock catalogue: read at the load from the
// templates folder beside the program, its lists kept for the pickers, and
// an information box at start-up when the file is missing.

#include "document/clsLabels.h"
#include "common/labelstockcatalogue.h"
#include "common/services.h"
#include "platform/cp1252.h"
#include "tests/shell/mainwindowfixture.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

using vlm::test::MainWindowFixture;

class MainWindowLabels : public MainWindowFixture {};

TEST_F(MainWindowLabels, AMissingCatalogueLeavesTheBuiltInStockAndSaysSoOnceAtStartUp)
{
    // Removing the file before the window loads makes the load find no catalogue.
    ASSERT_TRUE(QFile::remove(frmMain::labelDatabasePath()));
    // 99 is only a starting value: if the step hook never runs, the last expectation of 0 fails.
    size_t boxesBeforeLastStep = 99;
    // The hook counts the boxes already shown when the step named "warnMissingCatalogue" runs; a
    // count of 0 there means no box came from any earlier step of the load.
    onStep = [&](const QString &step) {
        if (step == "warnMissingCatalogue")
            boxesBeforeLastStep = vlm::test::messages().shown().size();
    };
    frmMain &w = loadedWindow();
    QCoreApplication::processEvents(); // the first activation adds no box

    // With no file, each list holds only the built-in "<Custom>" entry, and the listing has the
    // form "product [ category ] ".
    EXPECT_EQ(w.getLabelCatagory(), QStringList{"<Custom>"});
    EXPECT_EQ(w.getLabelProducts(), QStringList{"<Custom>"});
    EXPECT_EQ(w.getAllLabelTypeAndName(), QStringList{"<Custom> [ <Custom> ] "});
    ASSERT_EQ(vlm::test::messages().shown().size(), 1u);
    const vlm::MessageRequest &box = vlm::test::messages().shown()[0];
    EXPECT_EQ(box.icon, vlm::MessageIcon::Information);
    EXPECT_EQ(box.buttons, vlm::MessageButtons::Ok);
    EXPECT_EQ(
        box.text,
        "Vellumo label database file (listed below) is missing: \r\n\r\n[ " + folder.path()
            + "/templates/vlml.vdb ]\r\n\r\nPlease check your installation, or contact Corvane Support");
    EXPECT_EQ(boxesBeforeLastStep, 0u) << "shown by the load's last step";
}

TEST_F(MainWindowLabels, ThePresentCatalogueFillsTheListsAndServesThePageSettingsUntilTheUnload)
{
    // What the lists should hold, from the shipped file's lines.
    QFile file(shippedCatalogue());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QStringList categories, products, listings;
    // The expected lists come from the shipped file: categories in first-seen order with
    // case-insensitive duplicates dropped, and one product and one listing per line.
    for (const QByteArray &line : file.readAll().split('\n')) {
        const QList<QByteArray> c = line.split('\t');
        // Pieces with fewer than three columns, such as the empty one after the final line break,
        // are skipped.
        if (c.size() < 3)
            continue;
        if (!categories.contains(vlm::fromCp1252(c[0]), Qt::CaseInsensitive))
            categories.append(vlm::fromCp1252(c[0]));
        products.append(vlm::fromCp1252(c[2]));
        listings.append(vlm::fromCp1252(c[2] + " [ " + c[0] + " ] "));
    }
    ASSERT_GT(categories.size(), 10);
    frmMain &w = loadedWindow();

    EXPECT_TRUE(vlm::test::messages().shown().empty());
    EXPECT_EQ(w.getLabelCatagory(), categories);
    // The expected categories are read straight from the file, so this holds only while the file's
    // first line has the category "<Custom>".
    EXPECT_EQ(w.getLabelCatagory().front(), "<Custom>");
    EXPECT_TRUE(w.getLabelCatagory().contains("Avery"));
    EXPECT_EQ(w.getLabelProducts(), products);
    EXPECT_EQ(w.getAllLabelTypeAndName(), listings);
    EXPECT_EQ(w.getLabelsDB().GetfileName(), frmMain::labelDatabasePath());
    // While the window is loaded, the shared catalogue service points at the window's own
    // database; triggering FileExit must set it back to null.
    EXPECT_EQ(vlm::services::labelStockCatalogue.current(), &w.getLabelsDB());

    w.findChild<QAction *>("FileExit")->trigger();
    EXPECT_EQ(vlm::services::labelStockCatalogue.current(), nullptr);
}

TEST_F(MainWindowLabels, ACatalogueOfOneStockListsItWithTheBuiltInOneAndNoBox)
{
    write(frmMain::labelDatabasePath(),
          "Cards\tten cards\tC-10\t1\tSheet\t8.5\t11\t2\t5\t0.75\t0.5\t3.5\t2\t3.5\t2\t0\t0\t0\t0\t0\r\n");
    frmMain &w = loadedWindow();

    // A one-line file still gets the built-in "<Custom>" listing, placed after the file's stock.
    EXPECT_EQ(w.getAllLabelTypeAndName(), (QStringList{"C-10 [ Cards ] ", "<Custom> [ <Custom> ] "}));
    EXPECT_TRUE(vlm::test::messages().shown().empty());
}

} // namespace
