// Every control of the shape dialog is reached with the Tab key, and a
// screen reader, told the focus through the accessibility interface, hears
// a name of its own at each: the fill and border tiles say what they style.

#include "common/programstyle.h"
#include "editor/frmShapeProperties.h"
#include "editor/styletoolbars.h"
#include "tests/support/accessibility.h"

#include <QAction>
#include <QImage>
#include <QSet>
#include <QTest>
#include <QToolBar>

#include <gtest/gtest.h>

namespace {

TEST(KeyboardReach, EveryControlOfTheShapeDialogIsATabStopWithANameOfItsOwn)
{
    frmShapeProperties dialog;
    const QStringList stops = vlm::test::tabStops(dialog);
    const QString heard = stops.join(QStringLiteral(", "));
    ::testing::Test::RecordProperty("stops", heard.toStdString());
    // 8 fill tiles, the fill colour, 6 border tiles, the width, the border
    // colour and the dialog's buttons.
    EXPECT_EQ(stops.size(), vlm::test::shownControls(dialog)) << heard.toStdString();
    EXPECT_GE(stops.size(), 8 + 1 + 6 + 1 + 1 + 2) << heard.toStdString();
    EXPECT_EQ(QSet<QString>(stops.begin(), stops.end()).size(), stops.size()) << heard.toStdString();
    for (const QString &stop : stops)
        EXPECT_FALSE(stop.startsWith(QStringLiteral(" (")))
            << "a stop without a name: " << heard.toStdString();
    for (const char *tile : {"Solid Fill", "Transparent Fill", "Diagonal Cross Fill", "Solid Border",
                             "Transparent Border", "Dash-Dot-Dot Border"})
        EXPECT_TRUE(heard.contains(QLatin1String(tile))) << tile << ": " << heard.toStdString();

    // Space presses the tile that has the focus.
    auto *fills = dialog.findChild<QToolBar *>(QStringLiteral("tlbFillStyle"));
    ASSERT_NE(fills, nullptr);
    QAction *cross = vlm::toolbarButton(fills, QStringLiteral("Cross"));
    QWidget *tile = fills->widgetForAction(cross);
    tile->setFocus(Qt::TabFocusReason);
    QTest::keyClick(tile, Qt::Key_Space);
    EXPECT_TRUE(cross->isChecked());
    EXPECT_FALSE(vlm::toolbarButton(fills, QStringLiteral("Solid"))->isChecked());
}

// The tile that the Tab key reached shows it: the program's style marks it
// round its edge, which its picture does not cover.
TEST(KeyboardReach, TheTileWithTheFocusIsMarked)
{
    vlm::installProgramStyle();
    frmShapeProperties dialog;
    vlm::test::tabStops(dialog);
    auto *fills = dialog.findChild<QToolBar *>(QStringLiteral("tlbFillStyle"));
    ASSERT_NE(fills, nullptr);
    QWidget *tile = fills->widgetForAction(vlm::toolbarButton(fills, QStringLiteral("Cross")));
    dialog.findChild<QWidget *>(QStringLiteral("cboBorderWidth"))->setFocus(Qt::TabFocusReason);
    // The button's edge, outside its picture, in the middle of each side.
    const auto edge = [tile] {
        const QImage picture = tile->grab().toImage();
        const int w = picture.width(), h = picture.height();
        const qreal ratio = picture.devicePixelRatio();
        const int in = qRound(1.5 * ratio);
        return QList<QRgb>{picture.pixel(in, h / 2), picture.pixel(w - 1 - in, h / 2),
                           picture.pixel(w / 2, in), picture.pixel(w / 2, h - 1 - in)};
    };
    const QList<QRgb> unfocused = edge();
    tile->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(tile->hasFocus());
    const QList<QRgb> focused = edge();
    for (int side = 0; side < 4; ++side)
        EXPECT_NE(focused[side], unfocused[side]) << side;
}

} // namespace
