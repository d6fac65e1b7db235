/*
 * Checks the font-list helpers against combo boxes: fontEntry finds the row a font name shows as,
 * selectFontEntry also makes that row current, and addFontSizes fills the list of point sizes.
 */
#include "common/fontlists.h"

#include <QComboBox>
#include <QFontDatabase>

#include <gtest/gtest.h>

namespace {

TEST(FontLists, ANameShowsAsItsOwnEntryElseAsTheFamilyDrawnInItsPlace)
{
    // The Arial cases expect the family fontconfig draws in Arial's place, so the test stops at
    // once if Arial is installed and would match itself.
    ASSERT_FALSE(QFontDatabase::families().contains(QStringLiteral("Arial"))) << "this machine has Arial";
    struct Case {
        QStringList list;
        const char *name;
        int entry;
    };
    const QStringList plain = {"DejaVu Sans", "Liberation Sans", "Liberation Serif"};
    const QStringList foundries = {"DejaVu Sans", "Liberation Sans [1ASC]", "Liberation Sans [UKWN]"};
    const Case cases[] = {
        {plain, "Liberation Serif", 2},
        {plain, "liberation serif", 2}, // a family's name in another case
        {plain, "Arial", 1},            // not installed: fontconfig's match
        {foundries, "Liberation Sans [UKWN]", 2},
        {foundries, "Liberation Sans", 1}, // the family under its first foundry
        {foundries, "Arial", 1},
        {{"DejaVu Sans", "DejaVu Serif"}, "Arial", -1}, // the family drawn is not listed
        {plain, "", -1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QComboBox list;
        list.addItems(c.list);
        // Row 0 is made current first, so a failed lookup (-1) must leave the current row at 0
        // rather than move it.
        list.setCurrentIndex(0);
        EXPECT_EQ(vlm::fontEntry(list, QString::fromLatin1(c.name)), c.entry);
        EXPECT_EQ(vlm::selectFontEntry(list, QString::fromLatin1(c.name)), c.entry);
        EXPECT_EQ(list.currentIndex(), c.entry < 0 ? 0 : c.entry);
    }
}

TEST(FontLists, TheSizeListOffersEveryWholePointSizeFrom2To72)
{
    QComboBox list;
    vlm::addFontSizes(list);
    // Sizes 2 to 72 inclusive make 71 entries, so row i holds the text of i + 2.
    ASSERT_EQ(list.count(), 71);
    for (int i = 0; i < list.count(); ++i)
        EXPECT_EQ(list.itemText(i), QString::number(i + 2));
}

} // namespace
