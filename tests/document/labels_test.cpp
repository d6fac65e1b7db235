// The label-stock catalogue: reading its file, listing its stocks and
// answering the measurements of the selected one.

#include "document/clsLabels.h"

#include "common/frmScratchPicBoxes.h"
#include "common/ucLabel.h"
#include "platform/error.h"
#include "platform/paths.h"
#include "tests/document/labelfixture.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>

namespace {

using labeltest::stock;

// Each test writes its catalogue into its own temporary directory and counts how often the
// catalogue reports a missing file.
class Catalogue : public ::testing::Test {
protected:
    // Writes the catalogue file and opens it.
    void open(const std::optional<QByteArray> &bytes)
    {
        const QString path = dir.filePath(QStringLiteral("vlml.vdb"));
        // With no bytes, no file is written, so openFile meets a missing file; the Missing case
        // still expects openFile to return true.
        if (bytes) {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(*bytes);
        }
        // The handler is set before openFile, so a missing file is counted on this open.
        labels.setFileNotFoundHandler([this] { ++notFound; });
        labels.setFileName(path);
        EXPECT_TRUE(labels.openFile());
    }

    QStringList categories() const
    {
        QStringList names;
        // These lists count from 1: a position of 0 or one past the count throws vlm::Error.
        for (int i = 1; i <= labels.getLabelCount(); ++i)
            names.append(labels.getLabelType(i));
        return names;
    }
    QStringList products() const
    {
        QStringList names;
        // With no category set, this lists every product in file order; once a category is set,
        // only that category's products.
        for (int i = 1; i <= labels.getProductCount(); ++i)
            names.append(labels.getProductNameFromCollection(i));
        return names;
    }
    QStringList listings() const
    {
        QStringList names;
        for (int i = 1; i <= labels.getProductCount(); ++i)
            names.append(labels.getAllProductListings(i));
        return names;
    }

    QTemporaryDir dir;
    clsLabels labels;
    int notFound = 0;
};

struct FileCase {
    const char *name;
    std::optional<QByteArray> bytes; // none: no file
    QStringList categories;
    QStringList products;
    QStringList listings;
    // The number of times the missing-file handler ran: 1 only for the Missing case.
    int notFound;
};

// The built-in stock uses "<Custom>" as both category and product, and its listing follows the
// "product [ category ] " form.
const QStringList CustomOnly = {"<Custom>"};
const QStringList CustomListing = {"<Custom> [ <Custom> ] "};

class CatalogueFile : public Catalogue, public ::testing::WithParamInterface<FileCase> {};

TEST_P(CatalogueFile, ListsItsCategoriesProductsAndListings)
{
    const FileCase &c = GetParam();
    open(c.bytes);
    EXPECT_EQ(categories(), c.categories);
    EXPECT_EQ(products(), c.products);
    EXPECT_EQ(listings(), c.listings);
    EXPECT_EQ(notFound, c.notFound);
    // A missing file also clears the file name, so the name is empty exactly when the handler ran.
    EXPECT_EQ(labels.GetfileName().isEmpty(), c.notFound == 1);
}

// The catalogue keeps categories in file order, not sorted, merging spellings that differ only in
// case under the first one. Each listing keeps its own line's spelling, as in "A2 [ ADDRESS ] ". A
// line needs a third column, the product, to count. Blank lines are skipped. The built-in stock is
// added after a file's only stock, or alone when the file is missing, empty or has no product.
INSTANTIATE_TEST_SUITE_P(
    Files, CatalogueFile,
    ::testing::Values(
        FileCase{"ThreeLinesInTwoCategories",
                 stock("Address", "A1") + "\r\n" + stock("Shipping", "S1") + "\r\n" + stock("ADDRESS", "A2"),
                 {"Address", "Shipping"},
                 {"A1", "S1", "A2"},
                 {"A1 [ Address ] ", "S1 [ Shipping ] ", "A2 [ ADDRESS ] "},
                 0},
        FileCase{"OneLineGetsTheBuiltInStockAfterIt",
                 stock("Address", "A1") + "\r\n",
                 {"Address", "<Custom>"},
                 {"A1", "<Custom>"},
                 {"A1 [ Address ] ", "<Custom> [ <Custom> ] "},
                 0},
        FileCase{"Missing", std::nullopt, CustomOnly, CustomOnly, CustomListing, 1},
        FileCase{"Empty", QByteArray(), CustomOnly, CustomOnly, CustomListing, 0},
        FileCase{"ALineWithoutAProductIsPassedOver",
                 stock("Address", "A1") + "\r\nAddress\tno product\r\n" + stock("Address", "A2")
                     + "\r\nShipping\r\n",
                 {"Address"},
                 {"A1", "A2"},
                 {"A1 [ Address ] ", "A2 [ Address ] "},
                 0},
        FileCase{"OnlyLinesWithoutAProductLeaveTheBuiltInStock", "Address\tno product\r\nShipping\r\n",
                 CustomOnly, CustomOnly, CustomListing, 0},
        FileCase{"BlankLinesHoldNoStock",
                 stock("Address", "A1") + "\r\n\r\n" + stock("Address", "A2") + "\r\n\r\n",
                 {"Address"},
                 {"A1", "A2"},
                 {"A1 [ Address ] ", "A2 [ Address ] "},
                 0},
        FileCase{
            "TextInTheWindowsCodePage",
            stock("\xC9tiquettes", "E1") + "\r\n" + stock("\xC9tiquettes", "E2\x96x") + "\r\n",
            {QStringLiteral(u"\u00C9tiquettes")},
            {"E1", QStringLiteral(u"E2\u2013x")},
            {QStringLiteral(u"E1 [ \u00C9tiquettes ] "), QStringLiteral(u"E2\u2013x [ \u00C9tiquettes ] ")},
            0}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(Catalogue, ListsBeyondSixteenBitsAreCountedInFull)
{
    // 70,000 stocks in 35,000 categories, each category named twice in
    // another case.
    QByteArray bytes;
    for (int i = 0; i < 70000; ++i)
        bytes += stock((i % 2 ? "cat " : "CAT ") + QByteArray::number(i / 2), "P" + QByteArray::number(i))
                 + "\r\n";
    open(bytes);
    EXPECT_EQ(labels.getLabelCount(), 35000);
    EXPECT_EQ(labels.getProductCount(), 70000);
    EXPECT_EQ(labels.getListingCount(), 70000);
    EXPECT_EQ(labels.getLabelType(35000), "CAT 34999");
    EXPECT_EQ(labels.getAllProductListings(70000), "P69999 [ cat 34999 ] ");
}

TEST_F(Catalogue, WithoutAFileNameOffersTheBuiltInStock)
{
    // With no file name set, no handler is installed and none is needed: opening still succeeds
    // with just the built-in stock.
    EXPECT_TRUE(labels.openFile());
    EXPECT_EQ(categories(), CustomOnly);
    EXPECT_EQ(listings(), CustomListing);
}

TEST_F(Catalogue, APositionOutsideAListIsAnError)
{
    open(stock("Address", "A1") + "\r\n" + stock("Address", "A2"));
    // Two products in one category: positions 0 and 3 lie outside the listings, 3 outside the
    // products, and 2 outside the categories.
    for (int index : {0, 3})
        EXPECT_THROW(labels.getAllProductListings(index), vlm::Error) << index;
    EXPECT_THROW(labels.getProductNameFromCollection(3), vlm::Error);
    EXPECT_THROW(labels.getLabelType(2), vlm::Error);
}

TEST_F(Catalogue, ACategoryListsItsOwnProductsAndTheSameNameChangesNothing)
{
    open(stock("Address", "A1") + "\r\n" + stock("Shipping", "S1") + "\r\n" + stock("address", "A2")
         + "\r\n");
    // "<custom>" is the current category: another case of it rebuilds nothing.
    labels.setLabelCategory(QStringLiteral(" <CUSTOM> "));
    EXPECT_EQ(products(), (QStringList{"A1", "S1", "A2"}));

    // A category is matched without regard to case or surrounding spaces, so " ADDRESS " selects
    // both the Address and address lines. The category is still reported back exactly as it was
    // given.
    labels.setLabelCategory(QStringLiteral("Shipping"));
    EXPECT_EQ(products(), QStringList{"S1"});
    labels.setLabelCategory(QStringLiteral(" ADDRESS "));
    EXPECT_EQ(products(), (QStringList{"A1", "A2"}));
    EXPECT_EQ(labels.getLabelCategory(), " ADDRESS ");
}

TEST_F(Catalogue, TheBuiltInStockAnswersItsMeasurementsAtTheFirstSelection)
{
    // Before any file is opened or stock selected, the row count already reads 1.
    EXPECT_EQ(labels.getRows(), 1); // nothing selected yet
    open(std::nullopt);
    // A stock's measurements are loaded when its product is set, after its category.
    labels.setLabelCategory(clsLabels::CustomStock);
    labels.setProductName(clsLabels::CustomStock);
    EXPECT_EQ(labels.getColumns(), 2);
    EXPECT_EQ(labels.getRows(), 5);
    EXPECT_DOUBLE_EQ(labels.getLeftMargin(), 0.75);
    EXPECT_DOUBLE_EQ(labels.getTopMargin(), 0.5);
    EXPECT_DOUBLE_EQ(labels.getColSeparation(), 0);
    EXPECT_DOUBLE_EQ(labels.getRowSeparation(), 0);
    EXPECT_DOUBLE_EQ(labels.getPageWidth(), 8.5);
    EXPECT_DOUBLE_EQ(labels.getPageHeight(), 11);
    EXPECT_EQ(labels.getLabelDescription(), "Custom sized label");
}

TEST_F(Catalogue, TheBuiltInStockIsDescribedAndPicturedAtThirtyPixelsAnInch)
{
    open(std::nullopt);
    labels.setLabelCategory(clsLabels::CustomStock);
    labels.setProductName(clsLabels::CustomStock);

    // Lengths show at least one decimal, so 0 reads "0.0" and 11 reads "11.0"; the details end
    // with a blank line and the description.
    EXPECT_EQ(vlm::labelStockDetails(labels), "rows x cols     : 5 x 2\r\n"
                                              "row seperation  : 0.0 inches. \r\n"
                                              "col seperation  : 0.0 inches. \r\n"
                                              "top margin      : 0.5 inches. \r\n"
                                              "left margin     : 0.75 inches. \r\n"
                                              "page width      : 8.5 inches. \r\n"
                                              "page height     : 11.0 inches. \r\n"
                                              "\r\n"
                                              "Custom sized label\r\n");

    // Ten labels of 105 x 60 on a sheet of 255 x 330: 22.5 and 127.5 round
    // to 22 and 128, the rows are 15 + 60 apart.
    const QImage sheet = vlm::labelStockPicture(labels);
    ASSERT_EQ(sheet.size(), QSize(255, 330));
    constexpr QRgb black = 0x000000, white = 0xFFFFFF;
    // The mask drops the alpha byte that QImage::pixel returns, so only the red, green and blue
    // bytes are compared.
    const auto at = [&sheet](int x, int y) { return sheet.pixel(x, y) & 0xFFFFFF; };
    EXPECT_EQ(at(0, 0), black);
    EXPECT_EQ(at(2, 100), black);
    // Pixels 0 to 2 are black and pixel 3 is white, so the sheet's outline is three pixels wide.
    EXPECT_EQ(at(3, 3), white) << "the sheet's outline is 3 pixels wide";
    for (int row = 0; row < 5; ++row) {
        for (int x : {22, 128}) {
            const int y = 15 + 60 * row;
            SCOPED_TRACE(testing::Message() << x << ", " << y);
            EXPECT_EQ(at(x, y), black);
            // A label of 105 x 60 starting at (x, y) ends at (x + 104, y + 59). Its outline is
            // black three pixels in and white just outside on the left.
            EXPECT_EQ(at(x + 104, y + 59), black);
            EXPECT_EQ(at(x + 2, y + 30), black);
            EXPECT_EQ(at(x + 3, y + 3), white);
            EXPECT_EQ(at(x - 1, y + 30), white);
        }
    }
    // The first column covers 22 to 126 and the second starts at 128, leaving pixel 127 white.
    EXPECT_EQ(at(22 + 105, 50), white) << "one pixel of sheet between the columns";
    // Five rows of 60 starting at 15 end at 314, so y = 315 lies below the last label.
    EXPECT_EQ(at(128, 15 + 300), white) << "no sixth row";
    // Drawing borrows the scratch picture boxes and must tag every one "FREE" again when done.
    for (int i = 0; i < frmScratchPicBoxes::PictureBoxCount; ++i)
        EXPECT_EQ(scratchPicBoxes().pictureBoxTag(i), "FREE") << "both scratch pictures given back";
}

TEST_F(Catalogue, TheSameProductNameOrOneNoLineHasKeepsThePreviousStock)
{
    // Both categories hold a product X: A's line has 3 columns and orientation 1, while B's has 4
    // columns, orientation 2 and shape 1.
    open(stock("A", "X", "1\tSheet\t8.5\t11\t3\t10\t0.1\t0.2\t2\t1\t2\t1\t0") + "\r\n"
         + stock("B", "X", "2\tSheet\t11\t8.5\t4\t6\t0.3\t0.4\t2\t1\t2\t1\t1") + "\r\n");
    labels.setLabelCategory(QStringLiteral("A"));
    labels.setProductName(QStringLiteral("X"));
    ASSERT_EQ(labels.getColumns(), 3);

    labels.setLabelCategory(QStringLiteral("B"));
    // " x " matches the current name X without regard to case or spaces, so nothing reloads even
    // though the category is now B.
    labels.setProductName(QStringLiteral(" x "));
    EXPECT_EQ(labels.getColumns(), 3);
    EXPECT_EQ(labels.getPageOrientation(), 1);

    // An unknown name is stored as the product name, but the measurements of A's line stay in
    // place.
    labels.setProductName(QStringLiteral("nowhere"));
    EXPECT_EQ(labels.getColumns(), 3);
    EXPECT_DOUBLE_EQ(labels.getLeftMargin(), 0.1);
    EXPECT_EQ(labels.getProductName(), "nowhere");

    labels.setProductName(QStringLiteral("X")); // now a different name: B's line
    EXPECT_EQ(labels.getColumns(), 4);
    EXPECT_EQ(labels.getPageOrientation(), 2);
    EXPECT_EQ(labels.getLabelShape(), 1);
    EXPECT_EQ(labels.getLabelDescription(), "about X");
}

TEST_F(Catalogue, TheDetailsShowLengthsWithOneOrTwoDecimals)
{
    // The left margin carries nine decimals and the label width a long repeating fraction, to show
    // how the details round them.
    open(stock("A", "X", "1\tSheet\t8.5\t11\t3\t10\t0.421259843\t0.2\t2.62666666666667\t1\t2\t1\t0")
         + "\r\n");
    labels.setLabelCategory(QStringLiteral("A"));
    labels.setProductName(QStringLiteral("X"));
    ASSERT_DOUBLE_EQ(labels.getLeftMargin(), 0.421259843);
    const QString details = vlm::labelStockDetails(labels);
    // The left margin is rounded to two decimals, 0.421259843 becoming 0.42, while a whole 11
    // still reads 11.0.
    EXPECT_TRUE(details.contains("left margin     : 0.42 inches. \r\n")) << details.toStdString();
    EXPECT_TRUE(details.contains("page height     : 11.0 inches. \r\n")) << details.toStdString();
    EXPECT_FALSE(details.contains("0.4212")) << details.toStdString();
}

struct NumberCase {
    const char *name;
    QByteArray numbers; // from the orientation on
    int orientation, columns, rows;
    double left, colGap, pageWidth;
};

class CatalogueNumbers : public Catalogue, public ::testing::WithParamInterface<NumberCase> {};

// Each numeric column is read by its leading value, with a point as the decimal separator.
TEST_P(CatalogueNumbers, ReadByTheirLeadingValueWithAPoint)
{
    const NumberCase &c = GetParam();
    open(stock("C", "P", c.numbers) + "\r\n" + stock("C", "Q") + "\r\n");
    labels.setLabelCategory(QStringLiteral("C"));
    labels.setProductName(QStringLiteral("P"));
    EXPECT_EQ(labels.getPageOrientation(), c.orientation);
    EXPECT_EQ(labels.getColumns(), c.columns);
    EXPECT_EQ(labels.getRows(), c.rows);
    EXPECT_DOUBLE_EQ(labels.getLeftMargin(), c.left);
    EXPECT_DOUBLE_EQ(labels.getColSeparation(), c.colGap);
    EXPECT_DOUBLE_EQ(labels.getPageWidth(), c.pageWidth);
}

// Case one: 2.5 and 3.5 round to 2 and 4, and the column gap is the horizontal pitch minus the
// label width, 2.125 - 2 = 0.125. Case two: "8.5in" reads 8.5, "3 cols" 3, and "many" and ",5"
// read 0. Case four: whole numbers clamp to the 16-bit limits 32767 and -32768.
INSTANTIATE_TEST_SUITE_P(
    Columns, CatalogueNumbers,
    ::testing::Values(
        NumberCase{"WholeNumbersRoundHalvesToEven", "2\tSheet\t8.5\t11\t2.5\t3.5\t0.25\t0\t2\t1\t2.125\t1\t0",
                   2, 2, 4, 0.25, 0.125, 8.5},
        NumberCase{"TextAfterANumberAndTextAloneReadAsItsLeadingValue",
                   "7\tSheet\t8.5in\tx\t3 cols\tmany\t,5\t0\t2\t1\t2\t1\t0", 1, 3, 0, 0, 0, 8.5},
        NumberCase{"ColumnsTheLineLacksReadAsZero", "1\tSheet\t9\t11\t4", 1, 4, 0, 0, 0, 9},
        NumberCase{"ABigWholeNumberStopsAtTheLimit", "1\tSheet\t8.5\t11\t99999\t-99999\t0\t0\t2\t1\t2\t1\t0",
                   1, 32767, -32768, 0, 0, 8.5}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(Catalogue, TheSeparatorIsFoundWithoutRegardToCase)
{
    // Once the separator is "x", an uppercase "X" also splits fields, so "CatXaboutXPXXSheet"
    // gives P as its third field, the product.
    labels.setSeperator(QStringLiteral("x"));
    EXPECT_EQ(labels.getSeperator(), "x");
    open(QByteArray("CatXaboutXPXXSheet") + "\r\nCatXaboutXQ\r\n");
    EXPECT_EQ(products(), (QStringList{"P", "Q"}));
}

TEST_F(Catalogue, TheShippedCatalogueStartsWithTheBuiltInStockAndHoldsRealSheets)
{
    QFile shipped(vlm::Paths::executableFolder() + QStringLiteral("/templates/vlml.vdb"));
    ASSERT_TRUE(shipped.open(QIODevice::ReadOnly));
    const QByteArray bytes = shipped.readAll();
    open(bytes);
    // Every CR LF ends one line in the shipped file, and each line yields one product, the first
    // being the built-in stock.
    ASSERT_EQ(labels.getProductCount(), bytes.count("\r\n")) << "a product a line";
    EXPECT_EQ(labels.getLabelType(1), "<Custom>");
    EXPECT_EQ(labels.getAllProductListings(1), "<Custom> [ <Custom> ] ");

    // The preferences' stock, "<custom>": 2 x 5 cards of 3.5 x 2 inches.
    labels.setLabelCategory("<custom>");
    labels.setProductName("<custom>");
    EXPECT_EQ(labels.getColumns(), 2);
    EXPECT_EQ(labels.getRows(), 5);
    EXPECT_DOUBLE_EQ(labels.getLeftMargin(), 0.75);
    EXPECT_DOUBLE_EQ(labels.getTopMargin(), 0.5);

    // A real sheet from the shipped file, checked column by column.
    labels.setLabelCategory("Avery");
    labels.setProductName("5160");
    EXPECT_EQ(labels.getLabelDescription(), "Address Labels");
    EXPECT_EQ(labels.getPageOrientation(), 1);
    EXPECT_DOUBLE_EQ(labels.getPageWidth(), 8.5);
    EXPECT_DOUBLE_EQ(labels.getPageHeight(), 11);
    EXPECT_EQ(labels.getColumns(), 3);
    EXPECT_EQ(labels.getRows(), 10);
    EXPECT_DOUBLE_EQ(labels.getLeftMargin(), 0.15625);
    EXPECT_DOUBLE_EQ(labels.getTopMargin(), 0.5);
    EXPECT_DOUBLE_EQ(labels.getLabelWidth(), 2.625);
    EXPECT_DOUBLE_EQ(labels.getLabelHeight(), 1);
    EXPECT_DOUBLE_EQ(labels.getColSeparation(), 0.15625); // the gap keeps its fraction
    EXPECT_DOUBLE_EQ(labels.getRowSeparation(), 0);
}

} // namespace
