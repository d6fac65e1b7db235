/*
 * Checks the helpers in modUtilities and modCommon against tables of cases. Each table pairs an
 * input with its expected result, and a loop feeds every row through the helper, so a new case is
 * one more row. The widget helpers run on real Qt widgets built inside the test, so a QApplication
 * must exist. The popup test reads the primary screen's size, so its expected positions follow the
 * display it runs on.
 */
#include "common/modCommon.h"
#include "common/modUtilities.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QListWidget>
#include <QScreen>
#include <QToolBar>
#include <QWidget>

#include <gtest/gtest.h>

#include <limits>

using namespace modUtilities;

TEST(Utilities, MinimaAndMaxima)
{
    // The full int32 range checks that the order stays right at the extremes, where a comparison
    // done by subtraction would overflow.
    constexpr int32_t lo = std::numeric_limits<int32_t>::min(), hi = std::numeric_limits<int32_t>::max();
    struct Case {
        int32_t a, b, min, max;
    };
    // The equal pair {7, 7} expects that same value back from both the minimum and the maximum.
    const Case cases[] = {{1, 2, 1, 2}, {2, 1, 1, 2}, {-5, 3, -5, 3}, {7, 7, 7, 7}, {lo, hi, lo, hi}};
    for (const Case &c : cases) {
        EXPECT_EQ(getMinLong(c.a, c.b), c.min);
        EXPECT_EQ(getMaxLong(c.a, c.b), c.max);
    }
    EXPECT_EQ(getMinDouble(0.5, -0.25), -0.25);
    EXPECT_EQ(getMinDouble(-0.25, 0.5), -0.25);
    EXPECT_TRUE(invertBoolean(false));
    EXPECT_FALSE(invertBoolean(true));
}

TEST(Utilities, CheckBoxValues)
{
    EXPECT_EQ(booleanToCheckBoxValue(true), Qt::Checked);
    EXPECT_EQ(booleanToCheckBoxValue(false), Qt::Unchecked);
    QCheckBox box;
    // Tristate is needed so that PartiallyChecked can be set; only Checked is expected to read as
    // true.
    box.setTristate(true);
    const std::pair<Qt::CheckState, bool> cases[] = {
        {Qt::Checked, true}, {Qt::Unchecked, false}, {Qt::PartiallyChecked, false}};
    for (const auto &[state, value] : cases) {
        box.setCheckState(state);
        EXPECT_EQ(checkBoxValueToBoolean(&box), value) << state;
    }
    // A null box is expected to read as false rather than fail.
    EXPECT_FALSE(checkBoxValueToBoolean(nullptr));
}

TEST(Utilities, SelectsEntriesByText)
{
    QComboBox combo;
    // The duplicates and case variants show that matching is case-sensitive and that the first
    // match wins: "beta" selects 1, not 3, and "BETA" finds nothing.
    combo.addItems({"Alpha", "beta", "Beta", "beta"});
    QListWidget list;
    list.addItems({"Alpha", "beta", "Beta", "beta"});
    struct Case {
        const char *text;
        int index;
    };
    // Each search starts from entry 0 with entry 0 selected.
    const Case cases[] = {{"beta", 1}, {"Beta", 2}, {"Alpha", 0}, {"BETA", 0}, {"gamma", 0}, {"", 0}};
    for (const Case &c : cases) {
        // Resetting to 0 before each search is what lets the no-match rows expect index 0.
        combo.setCurrentIndex(0);
        list.setCurrentRow(0);
        selectComboItemByText(&combo, c.text);
        selectListItemByText(&list, c.text);
        EXPECT_EQ(combo.currentIndex(), c.index) << c.text;
        EXPECT_EQ(list.currentRow(), c.index) << c.text;
    }
    // No match leaves an earlier choice alone.
    combo.setCurrentIndex(3);
    selectComboItemByText(&combo, "gamma");
    EXPECT_EQ(combo.currentIndex(), 3);
}

TEST(Utilities, SelectsComboEntriesByData)
{
    QComboBox combo;
    combo.addItem("a4", 9);
    combo.addItem("letter", 1);
    combo.addItem("no data");
    combo.addItem("legal", 5);
    combo.addItem("letter again", 1);
    struct Case {
        const char *text;
        int index;
    };
    // "0" selects the item added without data, so a missing value compares as 0. "5 mm" selects 5
    // from its leading number. "3" and "2.5" match nothing and keep index 3.
    const Case cases[] = {{"1", 1}, {"5", 3}, {"9", 0}, {"0", 2}, {"5 mm", 3}, {"3", 3}, {"2.5", 3}};
    // The rows run in order with no reset, so each row expects the index left by the row before it
    // where it matches nothing.
    combo.setCurrentIndex(3);
    for (const Case &c : cases) {
        selectComboItemByData(&combo, c.text);
        EXPECT_EQ(combo.currentIndex(), c.index) << c.text;
    }
}

TEST(Utilities, PopupStaysOnTheScreen)
{
    const QSize screen = QGuiApplication::primaryScreen()->geometry().size();
    struct Case {
        QPoint at;
        QPoint placed;
    };
    // The popup is 200 by 100. When it would cross the right or bottom edge, it is pulled back to
    // end there. For example, at width - 50 its right edge would be at width + 150, so x becomes
    // width - 200.
    const Case cases[] = {
        {{10, 20}, {10, 20}},
        {{screen.width() - 50, 20}, {screen.width() - 200, 20}},
        {{30, screen.height() - 10}, {30, screen.height() - 100}},
        {{screen.width(), screen.height()}, {screen.width() - 200, screen.height() - 100}},
    };
    for (const Case &c : cases) {
        QWidget popup;
        popup.resize(200, 100);
        placePopupWindow(&popup, c.at);
        EXPECT_EQ(popup.pos(), c.placed) << c.at.x() << "," << c.at.y();
        EXPECT_EQ(popup.size(), QSize(200, 100));
        EXPECT_TRUE(popup.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        EXPECT_TRUE(popup.testAttribute(Qt::WA_ShowWithoutActivating));
    }
}

TEST(Utilities, LineStyleFromTheToolbar)
{
    const char *keys[] = {"Solid", "Dash", "Dot", "DashDot", "DashDotDot", "Transparent"};
    QToolBar bar;
    QList<QAction *> buttons;
    for (const char *key : keys) {
        QAction *a = bar.addAction(key);
        a->setObjectName(key);
        a->setCheckable(true);
        buttons << a;
        // A separator after the third button checks that separators do not shift the index of the
        // buttons after them.
        if (buttons.size() == 3)
            bar.addSeparator(); // separators are not buttons
    }
    // This seventh checkable action has the known key "Dash", so a result of 1 would show that it
    // was read.
    QAction *seventh = bar.addAction("Solid too");
    seventh->setObjectName("Dash");
    seventh->setCheckable(true);

    EXPECT_EQ(getLineStyleFromToolbar(&bar), 0); // none pressed
    seventh->setChecked(true);
    EXPECT_EQ(getLineStyleFromToolbar(&bar), 0); // only six are looked at
    for (int i = 0; i < 6; ++i) {
        buttons[i]->setChecked(true);
        EXPECT_EQ(getLineStyleFromToolbar(&bar), i) << keys[i];
        buttons[i]->setChecked(false);
    }
    // The first pressed one decides; an unknown key gives solid.
    buttons[4]->setChecked(true);
    // Both DashDotDot and Dot are pressed, and Dot comes first in the toolbar, so the result is 2.
    buttons[2]->setChecked(true);
    EXPECT_EQ(getLineStyleFromToolbar(&bar), 2);
    // After the rename, the result is solid (0), not the later pressed DashDotDot (4).
    buttons[2]->setObjectName("Wavy");
    EXPECT_EQ(getLineStyleFromToolbar(&bar), 0);
}

TEST(CommonTexts, FeedStyleNotes)
{
    const char *texts[] = {
        "Left aligned, Face up feed style.",     "Center aligned, Face up feed style.",
        "Right aligned, Face up feed style.",    "Left aligned, Face down feed style.",
        "Center aligned, Face down feed style.", "Right aligned, Face down feed style.",
    };
    QWidget form;
    QLabel *note = new QLabel(&form);
    // The note is found on the form by this object name.
    note->setObjectName("lblNote");
    // Codes 6 to 11 repeat the first six texts. For example, code 7 gives texts[1], "Center
    // aligned, Face up".
    for (int code = 0; code < 12; ++code) {
        note->setText("before");
        modCommon::setFeedStyleNote(&form, code);
        EXPECT_EQ(note->text(), QString(texts[code % 6])) << code;
    }
    // A code outside 0 to 11 leaves the label's text as it was.
    for (int code : {12, -1, 100}) {
        note->setText("before");
        modCommon::setFeedStyleNote(&form, code);
        EXPECT_EQ(note->text(), QStringLiteral("before")) << code;
    }
    QWidget withoutNote; // nothing to set, nothing fails
    modCommon::setFeedStyleNote(&withoutNote, 1);
}

TEST(CommonTexts, StampPictureNames)
{
    const std::pair<int, const char *> cases[] = {
        {0, ""}, {1, "BLANK"}, {2, "AFFIX"}, {3, "PREPAID"}, {4, "NOPOSTAGE"}, {5, ""}, {-1, ""}};
    for (const auto &[kind, name] : cases)
        EXPECT_EQ(modCommon::getStampPictureName(kind), QString(name)) << kind;
}
