// The label-stock picker over the catalogue: its two ways of listing the
// stocks, what each choice announces, and the selection a host asks for.

#include "common/labelstockcatalogue.h"
#include "common/services.h"
#include "common/ucLabel.h"
#include "document/clsLabels.h"
#include "tests/document/labelfixture.h"
#include "tests/support/fakeservices.h"

#include <QComboBox>
#include <QFile>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// A catalogue line with its line break.
QByteArray stock(const QByteArray &category, const QByteArray &product, const QByteArray &numbers = {})
{
    // An empty numbers argument stands for the shared fixture's default numeric columns, so
    // callers pass numbers only when a test needs other measurements; each line gets the CR LF
    // break that separates catalogue lines.
    return (numbers.isEmpty() ? labeltest::stock(category, product)
                              : labeltest::stock(category, product, numbers))
           + "\r\n";
}

// Each test gets its own temporary catalogue file, its own clsLabels and picker, and a spy that
// records every selectionChanged the picker emits.
class LabelPicker : public ::testing::Test {
protected:
    void open(const QByteArray &bytes)
    {
        // The file is closed before openFile so that all the bytes are on disk when the catalogue
        // reads them.
        QFile file(dir.filePath(QStringLiteral("vlml.vdb")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        file.close();
        labels.setFileName(file.fileName());
        labels.openFile();
        // The picker reads the catalogue through this service, so a test that never calls open
        // leaves the picker with no catalogue to list.
        fakes.install(vlm::services::labelStockCatalogue, &labels);
    }

    // Widgets are looked up by object name, so these tests depend on the names the picker gives
    // its children.
    QComboBox *list(const char *name) const { return picker.findChild<QComboBox *>(name); }
    static QStringList entries(const QComboBox *combo)
    {
        // Texts are kept in list order, so comparing them also checks how the picker sorted the
        // list.
        QStringList texts;
        for (int i = 0; i < combo->count(); ++i)
            texts.append(combo->itemText(i));
        return texts;
    }
    // The category and product of each announcement.
    QStringList announced() const
    {
        QStringList pairs;
        // Each spy record holds one emission's arguments; the first two are the category and the
        // product.
        for (const QList<QVariant> &a : spy)
            pairs.append(a.at(0).toString() + "/" + a.at(1).toString());
        return pairs;
    }
    void choose(const char *combo, const QString &text)
    {
        QComboBox *c = list(combo);
        // findText gives -1 for text the combo lacks, and setting that index clears the selection;
        // a real index fires the combo's change signals as a user's choice would.
        c->setCurrentIndex(c->findText(text));
    }

    QTemporaryDir dir;
    clsLabels labels;
    vlm::test::FakeServices fakes; // after the catalogue it installs
    // Members are destroyed in reverse order, so the spy goes before the picker it watches and the
    // picker goes before the services are uninstalled.
    ucLabel picker;
    QSignalSpy spy{&picker, &ucLabel::selectionChanged};
};

// The two spellings of the address category merge into one entry that keeps the first spelling,
// and categories are sorted without regard to case.
TEST_F(LabelPicker, ByCategoryListsTheCategoriesSortedAndEachCategorysOwnProducts)
{
    open(stock("shipping", "S2") + stock("Address", "A1") + stock("shipping", "s1") + stock("ADDRESS", "A2"));
    picker.showValues();

    EXPECT_TRUE(picker.findChild<QRadioButton *>("optCategorized")->isChecked());
    EXPECT_EQ(entries(list("cboCategory")), (QStringList{"Address", "shipping"}));
    EXPECT_EQ(entries(list("cboProduct")), (QStringList{"A1", "A2"}));
    // Showing the values announces the first product of the first category exactly once.
    EXPECT_EQ(announced(), QStringList{"Address/A1"});

    // A new category refills the products and announces its first product, s1, which sorts before
    // S2; choosing S2 makes the third announcement.
    choose("cboCategory", "shipping");
    EXPECT_EQ(entries(list("cboProduct")), (QStringList{"s1", "S2"})) << "sorted without regard to case";
    choose("cboProduct", "S2");
    EXPECT_EQ(announced(), (QStringList{"Address/A1", "shipping/s1", "shipping/S2"}));
    EXPECT_EQ(picker.getLabelCategory(), "shipping");
    EXPECT_EQ(picker.getLabelProduct(), "S2");
    // The catalogue follows the picker's choice: its description is the chosen line's second
    // column, "about " followed by the product.
    EXPECT_EQ(labels.getLabelDescription(), "about S2");
}

TEST_F(LabelPicker, AllLabelsListsEveryStockAndSplitsTheListingChosen)
{
    open(stock("Shipping", "S1") + stock("Address", "A1") + stock("Address", "A2"));
    picker.showValues();
    // Clearing here leaves only the announcements that the radio click and later choices cause.
    spy.clear();

    QTest::mouseClick(picker.findChild<QRadioButton *>("optAllLabels"), Qt::LeftButton);

    // In this mode the category list is emptied and disabled, and each product entry reads
    // "product [ category ] ", with a trailing space, sorted.
    EXPECT_EQ(list("cboCategory")->count(), 0);
    EXPECT_FALSE(list("cboCategory")->isEnabled());
    EXPECT_EQ(entries(list("cboProduct")),
              (QStringList{"A1 [ Address ] ", "A2 [ Address ] ", "S1 [ Shipping ] "}));
    // The chosen listing is split back into its category and product for the announcement.
    choose("cboProduct", "S1 [ Shipping ] ");
    EXPECT_EQ(announced(), (QStringList{"Address/A1", "Shipping/S1"}));

    QTest::mouseClick(picker.findChild<QRadioButton *>("optCategorized"), Qt::LeftButton);
    EXPECT_TRUE(list("cboCategory")->isEnabled());
    EXPECT_EQ(entries(list("cboCategory")), (QStringList{"Address", "Shipping"}));
}

TEST_F(LabelPicker, TheBuiltInStockIsAnnouncedWithItsMeasurementsAndMayBeSized)
{
    open(stock("Address", "A1"));
    // A preview is requested before showValues, so that the first announcement carries a picture.
    picker.setLabelPreview(true);
    picker.showValues(); // "<Custom>" sorts first

    // The arguments are, in order: category, product, orientation, label width, label height,
    // unit, details text, editable flag and preview picture.
    ASSERT_EQ(spy.size(), 1);
    const QList<QVariant> &a = spy.at(0);
    EXPECT_EQ(a.at(0).toString(), "<Custom>");
    EXPECT_EQ(a.at(1).toString(), "<Custom>");
    EXPECT_EQ(a.at(2).value<int16_t>(), 1);
    EXPECT_DOUBLE_EQ(a.at(3).toDouble(), 3.5);
    EXPECT_DOUBLE_EQ(a.at(4).toDouble(), 2);
    EXPECT_EQ(a.at(5).toInt(), 1) << "inches";
    EXPECT_TRUE(a.at(6).toString().startsWith("rows x cols     : 5 x 2\r\n"));
    EXPECT_TRUE(a.at(7).toBool()) << "editable";
    // 255 x 330 is the 8.5 x 11 inch sheet at thirty pixels an inch.
    EXPECT_EQ(a.at(8).value<QImage>().size(), QSize(255, 330));
    EXPECT_EQ(picker.getPreviewPicture().size(), QSize(255, 330));
    EXPECT_EQ(entries(list("cboProduct")), QStringList{"<Custom>"}) << "the built-in category's own products";

    choose("cboCategory", "Address");
    ASSERT_EQ(spy.size(), 2);
    EXPECT_FALSE(spy.at(1).at(7).toBool()) << "a stock of the catalogue keeps its size";
    EXPECT_EQ(spy.at(1).at(8).value<QImage>().size(), QSize(255, 330));

    // With previews turned off, the next announcement carries a null image.
    picker.setLabelPreview(false);
    choose("cboCategory", "<Custom>");
    ASSERT_EQ(spy.size(), 3);
    EXPECT_TRUE(spy.at(2).at(8).value<QImage>().isNull()) << "no preview unless asked for";
}

TEST_F(LabelPicker, TheSameProductInAnotherCategoryIsThatCategorysStock)
{
    // Both categories hold a product X; B's line is a landscape 11 x 8.5 sheet with 4 columns and
    // 6 rows.
    open(stock("A", "X", "1\tSheet\t8.5\t11\t3\t10\t0.1\t0.2\t2\t1\t2\t1\t0")
         + stock("B", "X", "2\tSheet\t11\t8.5\t4\t6\t0.3\t0.4\t2.5\t1.25\t2.5\t1.25\t1"));
    picker.setLabelPreview(true);
    QTest::mouseClick(picker.findChild<QRadioButton *>("optAllLabels"), Qt::LeftButton);
    choose("cboProduct", "X [ A ] ");
    const QImage sheetA = picker.getPreviewPicture();
    spy.clear();

    // Only the category changes, not the product name, yet the announcement carries B's
    // measurements and a picture 330 wide and 255 high.
    choose("cboProduct", "X [ B ] ");

    ASSERT_EQ(spy.size(), 1);
    EXPECT_EQ(spy.at(0).at(2).value<int16_t>(), 2);
    EXPECT_DOUBLE_EQ(spy.at(0).at(3).toDouble(), 2.5);
    EXPECT_TRUE(spy.at(0).at(6).toString().startsWith("rows x cols     : 6 x 4\r\n"));
    EXPECT_EQ(picker.getPreviewPicture().size(), QSize(330, 255));
    EXPECT_NE(picker.getPreviewPicture(), sheetA);
}

TEST_F(LabelPicker, AHostsSelectionIsShownByCategoryAndAnnouncedOnce)
{
    open(stock("Shipping", "S1") + stock("Address", "A1") + stock("Address", "A2"));
    // Starting in the all-labels mode shows that a host's selection switches the picker back to
    // categories.
    QTest::mouseClick(picker.findChild<QRadioButton *>("optAllLabels"), Qt::LeftButton);
    spy.clear();

    // Both lists change, but only one announcement is made.
    picker.setComboValues("Address", "A2");

    EXPECT_TRUE(picker.findChild<QRadioButton *>("optCategorized")->isChecked());
    EXPECT_EQ(list("cboCategory")->currentText(), "Address");
    EXPECT_EQ(list("cboProduct")->currentText(), "A2");
    EXPECT_EQ(announced(), QStringList{"Address/A2"});

    // A pair no list holds leaves the lists as they are.
    spy.clear();
    picker.setComboValues("address", "nowhere");
    // After the unknown pair the lists still show Address and A2, and that current selection is
    // announced again.
    EXPECT_EQ(announced(), QStringList{"Address/A2"});
}

TEST_F(LabelPicker, WithoutACatalogueListsNothingAndAnnouncesNothing)
{
    // With no catalogue installed, neither call fills a list or announces anything.
    picker.showValues();
    picker.setComboValues("Address", "A1");
    EXPECT_EQ(list("cboCategory")->count(), 0);
    EXPECT_EQ(list("cboProduct")->count(), 0);
    EXPECT_TRUE(spy.isEmpty());
}

TEST_F(LabelPicker, DisabledItsOptionsAndListsAreDisabled)
{
    picker.setEnabled(false);
    // Disabling the picker reaches its child widgets; each widget's object name goes into the
    // failure message.
    for (QWidget *w : std::initializer_list<QWidget *>{picker.findChild<QRadioButton *>("optAllLabels"),
                                                       picker.findChild<QRadioButton *>("optCategorized"),
                                                       list("cboCategory"), list("cboProduct")})
        EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
}

} // namespace
