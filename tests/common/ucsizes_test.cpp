/*
 * Checks ucSizes, which keeps a width and a height in pixels and shows them in the chosen unit at
 * the given dpi, and also checks ucHyperlink. A shown size is pixels over dpi in inches, times
 * 2.54 in centimetres and times 25.4 in millimetres. Typing a size or a dpi recomputes the pixels
 * from what is shown. Changes raise sizeChanged with scale mode, width, height and dpi, which the
 * fixture records. The hyperlink tests check its look, its help context and how it stores its
 * properties.
 */
#include "common/ucHyperlink.h"
#include "common/ucSizes.h"
#include "common/ucTextbox.h"
#include "tests/support/scripteddialogs.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

struct SizesFixture : ::testing::Test {
    ucSizes sizes;
    QComboBox *units = sizes.findChild<QComboBox *>(QStringLiteral("cboScaleMode"));
    ucTextbox *width = sizes.findChild<ucTextbox *>(QStringLiteral("txtWidth"));
    ucTextbox *height = sizes.findChild<ucTextbox *>(QStringLiteral("txtHeight"));
    QLineEdit *dpi = sizes.findChild<QLineEdit *>(QStringLiteral("txtDPI"));
    QLabel *widthUnit = sizes.findChild<QLabel *>(QStringLiteral("lblMode0"));
    QLabel *heightUnit = sizes.findChild<QLabel *>(QStringLiteral("lblMode1"));
    // The spy starts with the fixture, so it records the sizeChanged raised by each test's own
    // setSizes.
    QSignalSpy changes{&sizes, &ucSizes::sizeChanged};

    void SetUp() override { ASSERT_TRUE(units && width && height && dpi && widthUnit && heightUnit); }

    // The last sizeChanged: scale mode, width, height, dpi.
    std::tuple<int, double, double, int> lastChange() const
    {
        // Needs at least one recorded change, since last() of an empty spy has no element.
        const QList<QVariant> &last = changes.last();
        return {last[0].toInt(), last[1].toDouble(), last[2].toDouble(), last[3].toInt()};
    }
};

} // namespace

TEST_F(SizesFixture, ShowsTheSizeInTheUnitAndKeepsItInPixels)
{
    QStringList captions;
    for (int i = 0; i < units->count(); ++i) {
        captions << units->itemText(i);
        // Each unit's item data is its index, which is the scale mode number.
        EXPECT_EQ(units->itemData(i).toInt(), i);
    }
    EXPECT_EQ(captions, QStringList({"Pixels", "Inches", "Centimeters", "Milimeters"}));

    // At 300 dpi, 1050 px is 3.5 in and 600 px is 2 in.
    sizes.setSizes(1, 1050, 600, 300);
    EXPECT_DOUBLE_EQ(width->getValue(), 3.5);
    EXPECT_DOUBLE_EQ(height->getValue(), 2);
    EXPECT_EQ(widthUnit->text(), "in");
    EXPECT_EQ(heightUnit->text(), "in");
    EXPECT_EQ(dpi->text(), "300");
    ASSERT_FALSE(changes.isEmpty());
    EXPECT_EQ(lastChange(), std::make_tuple(1, 1050.0, 600.0, 300));

    // In millimetres, 3.5 × 25.4 = 88.9 and 2 × 25.4 = 50.8, while the pixels stay.
    units->setCurrentIndex(3);
    EXPECT_NEAR(width->getValue(), 88.9, 1e-9);
    EXPECT_NEAR(height->getValue(), 50.8, 1e-9);
    EXPECT_EQ(widthUnit->text(), "mm");
    EXPECT_NEAR(sizes.getWidth(), 1050, 1e-9);
    EXPECT_NEAR(sizes.getHeight(), 600, 1e-9);
    EXPECT_EQ(sizes.getScaleMode(), 3);

    dpi->clear();
    QTest::keyClicks(dpi, "150");
    EXPECT_EQ(sizes.getDPI(), 150);
    EXPECT_NEAR(width->getValue(), 88.9, 1e-9) << "the shown size stays";
    EXPECT_NEAR(height->getValue(), 50.8, 1e-9);
    // The shown 88.9 mm is 3.5 in, which at 150 dpi is 525 px; 50.8 mm is 2 in, or 300 px.
    EXPECT_NEAR(sizes.getWidth(), 525, 1e-9);
    EXPECT_NEAR(sizes.getHeight(), 300, 1e-9);
    const auto [mode, w, h, d] = lastChange();
    EXPECT_EQ(mode, 3);
    EXPECT_NEAR(w, 525, 1e-9);
    EXPECT_NEAR(h, 300, 1e-9);
    EXPECT_EQ(d, 150);

    // A dpi that is no number above 0 is ignored.
    const qsizetype seen = changes.count();
    // Neither 0 nor the emptied box changes the dpi or raises a change.
    dpi->setText(QStringLiteral("0"));
    dpi->clear();
    EXPECT_EQ(sizes.getDPI(), 150);
    EXPECT_NEAR(sizes.getWidth(), 525, 1e-9);
    EXPECT_EQ(changes.count(), seen);
}

TEST_F(SizesFixture, TypingASizeRecomputesItsPixels)
{
    // Centimetres at 300 dpi: 5.08 cm is 2 in, which is 600 px.
    sizes.setSizes(2, 300, 600, 300);
    width->setTextValue(5.08);
    EXPECT_NEAR(sizes.getWidth(), 600, 1e-9);
    EXPECT_NEAR(sizes.getHeight(), 600, 1e-9) << "the other size stays";
    EXPECT_NEAR(std::get<1>(lastChange()), 600, 1e-9);
}

TEST_F(SizesFixture, ADecimalWidthTypedThroughTheKeysIsTaken)
{
    sizes.show();
    sizes.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&sizes));
    sizes.setSizes(1, 1050, 600, 300);
    auto *whole = width->findChild<QLineEdit *>(QStringLiteral("txt_integer_part"));
    auto *fraction = width->findChild<QLineEdit *>(QStringLiteral("txt_fraction_part"));
    // Keys go wherever the focus is, so after the separator moves it, 4 and 5 land in the fraction
    // part.
    whole->setFocus(Qt::TabFocusReason);
    for (const char key : {'0', '.', '4', '5'})
        QTest::keyClick(QApplication::focusWidget(), key);
    EXPECT_EQ(fraction->text(), "45");
    EXPECT_NEAR(sizes.getWidth(), 135, 1e-9) << "0.45 in at 300 dpi, not 45 in";
    EXPECT_NEAR(std::get<1>(lastChange()), 135, 1e-9);
    EXPECT_NEAR(sizes.getHeight(), 600, 1e-9);
}

TEST_F(SizesFixture, SettingTheSameUnitShowsTheSizeAgain)
{
    sizes.setSizes(0, 100, 50, 300);
    EXPECT_EQ(widthUnit->text(), "px");
    // A second setSizes with the same unit still refreshes the boxes and raises a change.
    sizes.setSizes(0, 640, 480, 96);
    EXPECT_DOUBLE_EQ(width->getValue(), 640);
    EXPECT_DOUBLE_EQ(height->getValue(), 480);
    EXPECT_EQ(lastChange(), std::make_tuple(0, 640.0, 480.0, 96));
    // The stored values alone change nothing shown.
    sizes.setScaleMode(1);
    // setScaleMode and setDPI only store their values; the unit list and the dpi box keep what
    // they show.
    sizes.setDPI(72);
    EXPECT_EQ(units->currentIndex(), 0);
    EXPECT_EQ(dpi->text(), "96");
    EXPECT_EQ(sizes.getDPI(), 72);
}

// What the size boxes show of stored sizes: the nearest value at the two
// decimals they have room for, not the first two of twelve; the size
// itself stays the stored one until the user types.
TEST_F(SizesFixture, StoredSizesShowTheirNearestValueAtTheBoxesPrecision)
{
    const auto shown = [](ucTextbox *box) {
        auto *whole = box->findChild<QLineEdit *>(QStringLiteral("txt_integer_part"));
        auto *fraction = box->findChild<QLineEdit *>(QStringLiteral("txt_fraction_part"));
        // The fraction part holds more digits than it shows, so ShownDecimals of them are taken,
        // as the user sees them.
        return whole->text() + "." + fraction->text().left(ucTextbox::ShownDecimals);
    };
    const struct {
        const char *what;
        int unit;
        double width, height; // pixels
        int dpi;
        const char *shownWidth, *shownHeight;
    } cases[] = {
        {"DL envelope, 22 x 11 cm", 2, 2598, 1299, 300, "22.00", "11.00"},
        {"DL envelope in millimetres", 3, 2598, 1299, 300, "219.96", "109.98"},
        {"#10 envelope, 9.5 x 4.125 in", 1, 2850, 1237, 300, "9.50", "4.12"},
        {"C5 envelope, 162 x 229 mm", 3, 1913, 2705, 300, "161.97", "229.02"},
        {"business card at 600 dpi", 1, 2100, 1200, 600, "3.50", "2.00"},
        {"just under an inch", 1, 299, 149, 300, "1.00", "0.50"},
        {"pixels", 0, 2598, 1299, 300, "2598.00", "1299.00"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // For example, 2598 px at 300 dpi is 8.66 in, or 21.9964 cm. Rounding shows 22.00 where
        // cutting would show 21.99, and 1237 px, which is 4.1233 in, shows as 4.12.
        sizes.setSizes(c.unit, c.width, c.height, c.dpi);
        EXPECT_EQ(shown(width), c.shownWidth);
        EXPECT_EQ(shown(height), c.shownHeight);
        EXPECT_NEAR(sizes.getWidth(), c.width, 1e-9) << "the stored size stays";
        EXPECT_NEAR(sizes.getHeight(), c.height, 1e-9);
        EXPECT_NEAR(std::get<1>(lastChange()), c.width, 1e-9);
    }
    // Typed, the box gives what it shows.
    sizes.setSizes(2, 2598, 1299, 300);
    width->findChild<QLineEdit *>(QStringLiteral("txt_integer_part"))->setText(QStringLiteral("21"));
    // 21 typed over 22, with the fraction showing 00, reads as 21 cm, which is 21 / 2.54 × 300 ≈
    // 2480.3 px.
    EXPECT_NEAR(sizes.getWidth(), 21 / 2.54 * 300, 1e-9);
    EXPECT_NEAR(sizes.getHeight(), 1299, 1e-9);
}

TEST_F(SizesFixture, BoxesAndDpiCanBeLockedAndHidden)
{
    // Shown first, since isVisible() is false for any widget whose window was never shown.
    sizes.show();
    sizes.setTextBoxEditable(false);
    EXPECT_FALSE(width->isEnabled());
    EXPECT_FALSE(height->isEnabled());
    sizes.setTextBoxEditable(true);
    EXPECT_TRUE(width->isEnabled());
    sizes.showDPIBox(false);
    EXPECT_FALSE(dpi->isVisible());
    EXPECT_FALSE(sizes.findChild<QLabel *>(QStringLiteral("lblDPI"))->isVisible());
    // The Resolution link is matched by its caption among all hyperlinks in the control.
    bool resolutionShown = false;
    for (const ucHyperlink *link : sizes.findChildren<ucHyperlink *>())
        resolutionShown |= link->Caption() == "Resolution" && link->isVisible();
    EXPECT_FALSE(resolutionShown);
}

TEST(Hyperlink, OpensTheHelpAtItsContext)
{
    ucHyperlink link;
    link.show();
    EXPECT_EQ(link.Caption(), "Hyperlink");
    EXPECT_EQ(link.ContextID(), 0);
    EXPECT_FALSE(link.Font().underline());
    auto *label = link.findChild<QLabel *>(QStringLiteral("lblMessage"));
    ASSERT_TRUE(label);
    EXPECT_EQ(label->palette().color(QPalette::WindowText), QColor(128, 0, 128));

    // The help service is faked. Each click records the context the link has at that moment: first
    // 0, then 102.
    QTest::mouseClick(label, Qt::LeftButton);
    link.setContextID(102);
    QTest::mouseClick(label, Qt::LeftButton);
    EXPECT_EQ(vlm::test::help().contexts(), std::vector<int32_t>({0, 102}));

    link.setEnabled(false);
    // A disabled link opens nothing.
    QTest::mouseClick(label, Qt::LeftButton);
    EXPECT_EQ(vlm::test::help().contexts().size(), 2u);
}

TEST(Hyperlink, StoresItsPropertiesAsTheControlTakesThem)
{
    ucHyperlink link;
    // 5 reads back as 1, and 0 reads back as 0.
    link.setBackStyle(5);
    EXPECT_EQ(link.BackStyle(), 1);
    link.setBackStyle(0);
    EXPECT_EQ(link.BackStyle(), 0);

    const int shortWidth = link.width();
    // The control resizes to its label, and the caption also becomes its accessible name.
    link.setCaption(QStringLiteral("Memory Required :"));
    EXPECT_GT(link.width(), shortWidth) << "the control takes the label's size";
    EXPECT_EQ(link.size(), link.findChild<QLabel *>()->size());
    EXPECT_EQ(link.accessibleName(), "Memory Required :");

    QFont underlined = link.Font();
    underlined.setUnderline(true);
    // The underline is dropped from a font set on the link.
    link.setLinkFont(underlined);
    EXPECT_FALSE(link.Font().underline());
}
