// The tool table holds together: one row a number, each button and entry
// once, the palettes and menus in their order, every picture, hint and
// creator that a row names exists, and no tool stays current in a mode that
// does not offer it.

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
    QSet<int32_t> numbers;
    QSet<QString> keys, actions;
    for (const ToolRow &row : vlm::toolTable()) {
        EXPECT_FALSE(numbers.contains(row.number)) << row.number;
        numbers.insert(row.number);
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
    // The numbers run from 1 without a gap, whatever the rows' order.
    for (int32_t number = 1; number <= int32_t(numbers.size()); ++number)
        EXPECT_TRUE(numbers.contains(number)) << number;
    for (const int32_t none : {0, int32_t(numbers.size()) + 1, -1})
        EXPECT_EQ(vlm::toolRow(none), nullptr) << none;
    EXPECT_EQ(vlm::toolOfKey(QStringLiteral("FILL STYLE")), nullptr);
}

// The places of the buttons and entries come from the table's order: the
// palettes and the menus show them as the user has always seen them.
TEST(ToolTable, ThePalettesAndMenusKeepTheirOrder)
{
    const auto keys = [](vlm::ToolPane pane) {
        QStringList names;
        for (const ToolRow *row : vlm::paletteTools(pane))
            names.append(QLatin1String(row->key));
        return names;
    };
    EXPECT_EQ(keys(vlm::ToolPane::Objects),
              (QStringList{"OBJECT SELECTION", "AREA SELECTION", "LINE", "RECTANGLE", "ELLIPSE", "BRUSH",
                           "ERASER", "TEXT", "ZOOM", "GRADIENT", "FILL COLOR", "IMAGE", "CLIP ART"}));
    EXPECT_EQ(keys(vlm::ToolPane::Professional),
              (QStringList{"DATABASE FIELD", "BARCODE", "AUTONUMBER", "DATABASE IMAGE"}));
    // A menu lists its groups in turn, "-" between them.
    const auto entries = [](vlm::ToolMenu menu) {
        QStringList names;
        const ToolRow *previous = nullptr;
        for (const ToolRow *row : vlm::menuTools(menu)) {
            if (previous && previous->menuGroup != row->menuGroup)
                names.append(QStringLiteral("-"));
            names.append(QLatin1String(row->action));
            previous = row;
        }
        return names;
    };
    EXPECT_EQ(entries(vlm::ToolMenu::Tools),
              (QStringList{"ObjectsSelectionTool", "ObjectsAreaTool", "ObjectsZoomTool", "-",
                           "ObjectsFreehandTool", "ObjectsEraserTool", "ObjectsBucketFill"}));
    EXPECT_EQ(
        entries(vlm::ToolMenu::Insert),
        (QStringList{"ObjectsLine", "ObjectsRect", "ObjectsEllipse", "ObjectsText", "ObjectsGradientTool",
                     "ObjectsPicture", "ObjectsClipArtTool", "-", "ObjectsAddDbFields", "ObjectsBarcode",
                     "ObjectsAutoNumber", "ObjectsDBImageField"}));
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
