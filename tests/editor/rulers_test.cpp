// The rulers' tick model in each unit and at two zooms, the ruler drawing
// and the "Ruler Properties" dialog.

#include "document/clsPageSettings.h"
#include "editor/frmRulers.h"
#include "editor/modRulers.h"
#include "editor/pictureboxwidget.h"
#include "platform/picturebox.h"
#include "tests/editor/editorfixture.h"
#include "tests/support/modaldialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QTest>

namespace vlm::test {
namespace {

using modRulers::Fixed;
using modRulers::toFixed;

class RulersTest : public EditorTest {
protected:
    // A 3.5 x 2 inch card at 300 dpi, shown at the zoom, rulers in the unit.
    frmVLDoc *card(int32_t zoom, int32_t unit)
    {
        frmVLDoc *window = shownWindow(DocumentType::BusinessCard, 1050, 600);
        window->getPageSettings().setRulerScaleMode(unit);
        window->redisplayCanvas(zoom, true, RenderFlag::AllLayers);
        return window;
    }
};

struct TickCase {
    const char *name;
    int32_t zoom;
    int32_t unit;
    double step;            // screen pixels between ticks
    double tenthTick;       // where the tick after ten steps lies
    int ticks;              // along the 1050-dot width
    const char *firstLabel; // at the tenth tick
};

TEST_F(RulersTest, TicksFollowTheUnitAndTheZoom)
{
    const TickCase cases[] = {
        {"inches at 100 %", 100, 1, 30, 300, 36, " 1"},
        {"inches at 50 %", 50, 1, 15, 150, 36, " 1"},
        // 0.1 cm is 0.0394 inches in four decimals: 11.82 dots, not 11.811.
        {"centimetres", 100, 2, 11.82, 118.2, 89, " 1"},
        {"millimetres", 100, 3, 11.82, 118.2, 89, " 10"},
        {"pixels", 100, 0, 10, 100, 106, " 100"},
    };
    for (const TickCase &c : cases) {
        SCOPED_TRACE(c.name);
        frmVLDoc *window = card(c.zoom, c.unit);
        const modRulers::RulerSteps steps = modRulers::rulerSteps(*window);
        EXPECT_EQ(steps.step, toFixed(c.step));
        const Fixed width = modRulers::dotsToScreenPixels(window, 1050);
        const modRulers::RulerTicks ruler = modRulers::rulerTicks(0, width, steps.step, steps.labelStep);
        ASSERT_EQ(ruler.ticks.size(), c.ticks);
        EXPECT_EQ(ruler.ticks[10].position, toFixed(c.tenthTick));
        EXPECT_EQ(ruler.ticks[10].label, QLatin1String(c.firstLabel));
        EXPECT_EQ(ruler.end, width);
        delete window;
    }
}

TEST_F(RulersTest, InchesAtFullSize)
{
    frmVLDoc *window = card(100, 1);
    const modRulers::RulerSteps steps = modRulers::rulerSteps(*window);
    const modRulers::RulerTicks across =
        modRulers::rulerTicks(0, modRulers::dotsToScreenPixels(window, 1050), steps.step, steps.labelStep);
    QStringList labels;
    QList<double> labelled;
    for (const modRulers::Tick &tick : across.ticks)
        if (!tick.label.isEmpty()) {
            labels.append(tick.label);
            labelled.append(modRulers::toReal(tick.position));
        }
    EXPECT_EQ(labels, QStringList({" 1", " 2", " 3"}));
    EXPECT_EQ(labelled, QList<double>({300, 600, 900}));
    EXPECT_EQ(across.end, toFixed(1050));
    // No label on the first tick; every tenth tick is the long one and the
    // half-way tick the middle one.
    EXPECT_TRUE(across.ticks[0].label.isEmpty());
    EXPECT_DOUBLE_EQ(across.ticks[0].length, 0.6);
    EXPECT_DOUBLE_EQ(across.ticks[5].length, 0.4);
    EXPECT_DOUBLE_EQ(across.ticks[7].length, 0.2);

    const modRulers::RulerTicks down =
        modRulers::rulerTicks(0, modRulers::dotsToScreenPixels(window, 600), steps.step, steps.labelStep);
    EXPECT_EQ(down.ticks.size(), 21);
    EXPECT_EQ(down.ticks[20].label, QStringLiteral(" 2"));
}

TEST_F(RulersTest, AStepOfZeroOrBelowDrawsNoTicks)
{
    for (Fixed step : {Fixed(0), Fixed(-300000)}) {
        const modRulers::RulerTicks ruler = modRulers::rulerTicks(0, toFixed(1050), step, toFixed(0.1));
        EXPECT_TRUE(ruler.ticks.isEmpty());
        EXPECT_EQ(ruler.end, toFixed(1050));
    }
    // A damaged document whose resolution reads 0, and a ruler unit outside
    // pixels to millimetres: the rulers are drawn without ticks and return.
    frmVLDoc *window = card(100, 1);
    window->getPageSettings().setDocumentDPI(0);
    EXPECT_EQ(modRulers::rulerSteps(*window).step, 0);
    modRulers::DisplayRulers(window);
    window->getPageSettings().setDocumentDPI(300);
    window->getPageSettings().setRulerScaleMode(7);
    EXPECT_EQ(modRulers::rulerSteps(*window).step, 0);
    modRulers::DisplayRulers(window);
}

TEST_F(RulersTest, TheDrawnRulersShowTicksAndLabels)
{
    frmVLDoc *window = card(100, 1);
    ASSERT_TRUE(window->getPageSettings().getRulerVisibility());
    const PictureBox &across = window->frame().picRuler->box();
    const int h = across.height();
    // The long tick at 300 runs up to 0.6 of the depth, a short one at 330
    // to 0.2 only; between ticks the ruler is empty at its bottom edge.
    EXPECT_EQ(across.pixel(300, h - 1), Black);
    EXPECT_EQ(across.pixel(300, h - int(0.5 * h)), Black);
    EXPECT_EQ(across.pixel(330, h - 1), Black);
    EXPECT_NE(across.pixel(330, h - int(0.5 * h)), Black);
    EXPECT_NE(across.pixel(315, h - 1), Black);
    // The label " 1" ends at its tick, above the short ticks.
    bool labelInk = false;
    for (int x = 285; x < 300; ++x)
        for (int y = 0; y < h / 2; ++y)
            labelInk = labelInk || across.pixel(x, y) == Black;
    EXPECT_TRUE(labelInk);

    const PictureBox &down = window->frame().picRulerV->box();
    const int w = down.width();
    EXPECT_EQ(down.pixel(w - 1, 300), Black);
    EXPECT_EQ(down.pixel(w - int(0.5 * w), 300), Black);
    EXPECT_NE(down.pixel(w - 1, 315), Black);
}

// A document window draws its rulers while it loads, before it is shown; the
// resize that showing delivers afterwards must not wipe them.
TEST_F(RulersTest, RulersDrawnBeforeTheWindowShowsAreKept)
{
    frmVLDoc *window = newWindow(DocumentType::BusinessCard);
    ASSERT_TRUE(window);
    window->getPageSettings().setDocumentDimensions(0, 1050, 600, 300);
    window->getPageSettings().setRulerScaleMode(1);
    window->redisplayCanvas(100, true, RenderFlag::AllLayers);
    showInArea(window);
    const PictureBox &across = window->frame().picRuler->box();
    EXPECT_EQ(across.width(), window->frame().picRuler->width());
    EXPECT_EQ(across.pixel(300, across.height() - 1), Black);
    const PictureBox &down = window->frame().picRulerV->box();
    EXPECT_EQ(down.height(), window->frame().picRulerV->height());
    EXPECT_EQ(down.pixel(down.width() - 1, 300), Black);
}

TEST_F(RulersTest, RulerPropertiesStoreTheUnitAndTheVisibility)
{
    frmVLDoc *window = card(100, 1);
    window->getPageSettings().setDisplayScaleMode(0);
    onModalDialog(
        [](QDialog &dialog) {
            auto *units = dialog.findChild<QComboBox *>(QStringLiteral("cboScaleMode"));
            auto *shown = dialog.findChild<QCheckBox *>(QStringLiteral("chkShowRulers"));
            EXPECT_EQ(units->currentText(), QStringLiteral("Inches"));
            EXPECT_TRUE(shown->isChecked());
            units->setCurrentIndex(units->findText(QStringLiteral("Milimeters")));
            QTest::mouseClick(dialog.findChild<QPushButton *>(QStringLiteral("cmdOk")), Qt::LeftButton);
        },
        [] { return frmRulers().exec(); });
    EXPECT_EQ(window->getPageSettings().getRulerScaleMode(), 3);
    EXPECT_EQ(window->getPageSettings().getDisplayScaleMode(), 3);
    EXPECT_EQ(host.refreshedFor.last(), window);

    // Hiding them hides the four pieces; Cancel changes nothing.
    onModalDialog(
        [](QDialog &dialog) {
            dialog.findChild<QCheckBox *>(QStringLiteral("chkShowRulers"))->setChecked(false);
            QTest::mouseClick(dialog.findChild<QPushButton *>(QStringLiteral("cmdOk")), Qt::LeftButton);
        },
        [] { return frmRulers().exec(); });
    EXPECT_FALSE(window->getPageSettings().getRulerVisibility());
    EXPECT_TRUE(window->frame().picRuler->isHidden());
    EXPECT_TRUE(window->frame().picV->isHidden());
    onModalDialog(
        [](QDialog &dialog) {
            dialog.findChild<QCheckBox *>(QStringLiteral("chkShowRulers"))->setChecked(true);
            dialog.findChild<QComboBox *>(QStringLiteral("cboScaleMode"))->setCurrentIndex(0);
            QTest::keyClick(&dialog, Qt::Key_Escape);
        },
        [] { return frmRulers().exec(); });
    EXPECT_FALSE(window->getPageSettings().getRulerVisibility());
    EXPECT_EQ(window->getPageSettings().getRulerScaleMode(), 3);
}

} // namespace
} // namespace vlm::test
