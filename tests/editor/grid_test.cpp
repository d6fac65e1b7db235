// The grid drawn into a picture, the remembered grid style and the "Grid
// Properties" dialog.

#include "editor/frmGridProperties.h"
#include "editor/modGrid.h"
#include "tests/editor/editorfixture.h"
#include "tests/support/modaldialog.h"
#include "tests/support/scripteddialogs.h"

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolBar>

namespace vlm::test {
namespace {

// The grid colour every test installs; gridPixels counts only pixels of exactly this colour, so it
// must differ from the white the pictures are filled with.
constexpr Color GridColour = rgb(10, 20, 30);

// Before each test the application preferences get GridColour and a visible grid, so whatever
// drawGrid paints can be told from the background by colour alone.
class GridTest : public EditorTest {
protected:
    void SetUp() override
    {
        EditorTest::SetUp();
        clsPreferences &preferences = getApplicationPreferences();
        preferences.setGridColor(GridColour);
        preferences.setGridVisibililty(true);
    }

    // The grid's pixels drawn over a white picture.
    static int gridPixels(int size, int style, int ratio, const clsBoundingBox &box, int width = 20,
                          int height = 10)
    {
        // drawGrid is handed only the picture, the box and the ratio, so the size and style under
        // test reach it through the application preferences.
        getApplicationPreferences().setGridSize(size);
        getApplicationPreferences().setGridStyle(style);
        PictureBox picture;
        picture.resize(width, height);
        picture.setBackColor(White);
        modGrid::drawGrid(picture, box, ratio);
        // Counts every pixel of the picture, 20 by 10 by default, that equals GridColour.
        int count = 0;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                count += picture.pixel(x, y) == GridColour ? 1 : 0;
        return count;
    }
};

TEST_F(GridTest, TheStepIsTheSizeOverTheRatioWithTheFractionDropped)
{
    // The box covers the whole 20 by 10 picture: 5 / 6 drops to a step of 0 and draws nothing,
    // while 5 / 4 drops to 1 and marks all 200 pixels.
    const clsBoundingBox whole(0, 0, 20, 10);
    EXPECT_EQ(gridPixels(5, 1, 6, whole), 0);   // step 0: no grid
    EXPECT_EQ(gridPixels(5, 1, 4, whole), 200); // step 1: a dot on every pixel
}

TEST_F(GridTest, DotsAndLinesWithinTheBox)
{
    struct Case {
        const char *name;
        int size, style;
        clsBoundingBox box;
        int pixels;
    } cases[] = {
        // Dots at x 0, 5, 10, 15 and y 0, 5.
        {"dots", 5, 1, clsBoundingBox(0, 0, 20, 10), 8},
        // Only the grid points inside the box, its edges included.
        {"dots in a box", 5, 1, clsBoundingBox(5, 0, 6, 6), 4},
        // Four columns of 10 and two rows of 20, less the 8 crossings.
        {"lines", 5, 2, clsBoundingBox(0, 0, 20, 10), 40 + 40 - 8},
        // Columns 5 and 10, rows 0 and 5, within x 5..10, y 0..5.
        {"lines in a box", 5, 2, clsBoundingBox(5, 0, 6, 6), 6 + 6 + 6 + 6 - 4},
        {"no style", 5, 0, clsBoundingBox(0, 0, 20, 10), 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A ratio of 1 leaves the step equal to the size, so the counts in the case comments
        // follow from size 5 alone.
        EXPECT_EQ(gridPixels(c.size, c.style, 1, c.box), c.pixels);
    }
}

TEST_F(GridTest, AChangedStyleRedrawsEveryDocument)
{
    frmVLDoc *window = shownWindow();
    // The first call settles the style on the remembered value, so any refresh it causes is
    // already counted in before.
    modGrid::setGridStyle(modGrid::rememberedGridStyle());
    const qsizetype before = host.refreshedFor.size();
    modGrid::setGridStyle(modGrid::rememberedGridStyle());
    EXPECT_EQ(host.refreshedFor.size(), before);
    const int32_t previous = modGrid::rememberedGridStyle();
    // Chooses whichever of 1 and 2 differs from the current style, so the call is a real change
    // and must refresh the shown window once.
    modGrid::setGridStyle(previous == 1 ? 2 : 1);
    EXPECT_EQ(host.refreshedFor.size(), before + 1);
    EXPECT_EQ(host.refreshedFor.last(), window);
    // Puts the remembered style back so later tests start from it.
    modGrid::setGridStyle(previous);
}

struct SizeCase {
    const char *typed;
    const char *message; // nullptr when taken
};

TEST_F(GridTest, TheDialogTakesSizesFrom5To100)
{
    // The bounds 5 and 100 are taken; 4, 101 and an empty box are each refused with one message.
    const SizeCase cases[] = {
        {"4", "Grid size must be between 5 and 100."},
        {"101", "Grid size must be between 5 and 100."},
        {"", "Grid size must be specified"},
        {"5", nullptr},
        {"100", nullptr},
    };
    for (const SizeCase &c : cases) {
        SCOPED_TRACE(c.typed);
        messages().clear();
        frmGridProperties dialog;
        // Each case gives the dialog its own preferences at size 50, so a refused size can be seen
        // leaving 50 in getObject.
        clsPreferences preferences;
        preferences.setGridSize(50);
        dialog.setObject(&preferences);
        dialog.show();
        auto *size = dialog.findChild<QLineEdit *>(QStringLiteral("txtSizeOfGrid"));
        size->setText(QLatin1String(c.typed));
        // Focus moves to cmdHelp before OK is clicked, so the focus check below shows the dialog
        // itself putting focus back on the size box.
        dialog.findChild<QPushButton *>(QStringLiteral("cmdHelp"))->setFocus();
        QTest::mouseClick(dialog.findChild<QPushButton *>(QStringLiteral("cmdOk")), Qt::LeftButton);
        if (c.message) {
            ASSERT_EQ(messages().shown().size(), 1u);
            EXPECT_EQ(messages().shown()[0].text, QLatin1String(c.message));
            EXPECT_FALSE(dialog.getExitStatus());
            EXPECT_TRUE(dialog.isVisible());
            EXPECT_EQ(dialog.focusWidget(), size);
            EXPECT_EQ(dialog.getObject().getGridSize(), 50);
        } else {
            EXPECT_TRUE(messages().shown().empty());
            EXPECT_TRUE(dialog.getExitStatus());
            // The accepted size is the typed text read as a number, 5 or 100.
            EXPECT_EQ(dialog.getObject().getGridSize(), QByteArray(c.typed).toInt());
        }
    }
}

TEST_F(GridTest, TheDialogEditsColourVisibilityAndStyle)
{
    clsPreferences preferences;
    preferences.setGridStyle(1);
    preferences.setGridVisibililty(true);
    frmGridProperties dialog;
    dialog.setObject(&preferences);
    auto *style = dialog.findChild<QToolBar *>(QStringLiteral("tlbGridStyle"));
    EXPECT_EQ(modGrid::getSelectedGridStyle(dialog), 1);
    EXPECT_EQ(style->actions().at(0)->objectName(), QStringLiteral("DOTTED_GRID"));
    // The toolbar's second action selects style 2; its first, DOTTED_GRID, stands for style 1.
    style->actions().at(1)->trigger();
    EXPECT_EQ(modGrid::getSelectedGridStyle(dialog), 2);
    dialog.findChild<QCheckBox *>(QStringLiteral("chkShowGrid"))->setChecked(false);
    // The scripted colour chooser answers rgb(1, 2, 3) when the click on picGrdClr opens it.
    colorChooser().answer(rgb(1, 2, 3));
    QTest::mouseClick(dialog.findChild<QWidget *>(QStringLiteral("picGrdClr")), Qt::LeftButton);
    QTest::mouseClick(dialog.findChild<QPushButton *>(QStringLiteral("cmdOk")), Qt::LeftButton);
    ASSERT_TRUE(dialog.getExitStatus());
    EXPECT_EQ(dialog.getObject().getGridStyle(), 2);
    EXPECT_FALSE(dialog.getObject().isGridVisible());
    EXPECT_EQ(dialog.getObject().getGridColor(), rgb(1, 2, 3));
    // The given preferences are a copy's source only.
    EXPECT_EQ(preferences.getGridStyle(), 1);

    // A style of 0 presses no button.
    preferences.setGridStyle(0);
    // Setting the object again reloads the dialog's controls from the preferences, now holding
    // style 0.
    dialog.setObject(&preferences);
    EXPECT_EQ(modGrid::getSelectedGridStyle(dialog), 0);
}

} // namespace
} // namespace vlm::test
