// The tool table holds together: one row a number, each button and entry
// once, every picture, hint and creator that a row names exists, and no
// tool stays current in a mode that does not offer it.

#include "editor/palettepictures.h"
#include "editor/tooltable.h"
#include "shell/commandpictures.h"
#include "shell/modHint.h"

#include <gtest/gtest.h>

#include <QSet>

namespace {

using vlm::ToolBand;
using vlm::ToolGesture;
using vlm::ToolRow;

TEST(ToolTable, OneRowANumberAndEachButtonAndEntryOnce)
{
    int32_t expected = ToolNumber::ObjectSelection;
    QSet<QString> keys, actions;
    for (const ToolRow &row : vlm::toolTable()) {
        EXPECT_EQ(row.number, expected++);
        EXPECT_EQ(vlm::toolRow(row.number), &row);
        if (row.key) {
            EXPECT_FALSE(keys.contains(QLatin1String(row.key))) << row.key;
            keys.insert(QLatin1String(row.key));
            EXPECT_EQ(vlm::toolOfKey(QLatin1String(row.key)), &row);
        }
        if (row.action) {
            EXPECT_FALSE(actions.contains(QLatin1String(row.action))) << row.action;
            actions.insert(QLatin1String(row.action));
            EXPECT_EQ(vlm::toolOfAction(QLatin1String(row.action)), &row);
        }
    }
    EXPECT_EQ(expected, ToolNumber::DatabasePicture + 1);
    for (const int32_t none : {0, 19, -1})
        EXPECT_EQ(vlm::toolRow(none), nullptr) << none;
    EXPECT_EQ(vlm::toolOfKey(QStringLiteral("FILL STYLE")), nullptr);
    // Each palette and each menu group has its places once, from 0 on.
    for (const vlm::ToolPane pane : {vlm::ToolPane::Objects, vlm::ToolPane::Professional}) {
        int8_t place = 0;
        for (const ToolRow *row : vlm::paletteTools(pane))
            EXPECT_EQ(row->palettePlace, place++) << row->key;
    }
    for (const vlm::ToolMenu menu : {vlm::ToolMenu::Tools, vlm::ToolMenu::Insert}) {
        const ToolRow *previous = nullptr;
        for (const ToolRow *row : vlm::menuTools(menu)) {
            if (previous && previous->menuGroup == row->menuGroup)
                EXPECT_EQ(row->menuPlace, previous->menuPlace + 1) << row->action;
            else
                EXPECT_EQ(row->menuPlace, 0) << row->action;
            previous = row;
        }
    }
}

TEST(ToolTable, EveryPictureHintAndCreatorThatARowNamesExists)
{
    for (const ToolRow &row : vlm::toolTable()) {
        SCOPED_TRACE(row.number);
        if (row.key) {
            EXPECT_FALSE(vlm::palettePicture(QLatin1String(row.picture)).isNull()) << row.picture;
            EXPECT_FALSE(modHint::hintText(QLatin1String(row.hint)).isEmpty()) << row.hint;
            EXPECT_NE(row.pane, vlm::ToolPane::None);
        }
        if (row.action) {
            EXPECT_NE(row.menu, vlm::ToolMenu::None);
            EXPECT_FALSE(vlm::commandPicture(QLatin1String(row.menuPicture)).isNull()) << row.menuPicture;
        }
        // A tool either draws a band, which makes its object at the release
        // (the area selection's band is the selected area), or acts itself.
        if (row.band == ToolBand::None) {
            EXPECT_NE(row.gesture, ToolGesture::None);
            EXPECT_EQ(row.creator, nullptr);
        } else {
            EXPECT_EQ(row.gesture, ToolGesture::None);
            EXPECT_EQ(row.creator == nullptr, row.number == ToolNumber::AreaSelection);
        }
        // The canvas's pointer: a named one draws, a shape is no bitmap.
        if (row.pointerName)
            EXPECT_EQ(vlm::toolPointer(row.number).shape(), Qt::BitmapCursor);
        else
            EXPECT_EQ(vlm::toolPointer(row.number).shape(), row.pointerShape);
    }
    EXPECT_EQ(vlm::toolPointer(0).shape(), Qt::ArrowCursor);
}

TEST(ToolTable, NoToolStaysCurrentInAModeThatDoesNotOfferIt)
{
    for (const ToolRow &row : vlm::toolTable()) {
        SCOPED_TRACE(row.number);
        EXPECT_NE(row.worksIn, 0);
        EXPECT_EQ(row.worksIn & ~row.offeredIn, 0);
    }
}

} // namespace
