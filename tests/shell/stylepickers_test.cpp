// The style pickers: what each click stores, what the opener is told, and
// that every other way out changes nothing.

#include "tests/shell/mainwindowfixture.h"

#include "editor/toolpalette.h"
#include "shell/actionregistry.h"
#include "shell/stylepickers.h"

#include <QAction>
#include <QTest>
#include <QToolButton>

#include <set>

namespace {

using vlm::PickerKind;
using vlm::StylePicker;
using vlm::test::MainWindowFixture;

// An opener that records what it is told, in order.
class RecordingOpener final : public vlm::StyleImages {
public:
    // Records each call as "key value" instead of changing a picture, so a test can compare the
    // exact calls and their order; for example ("LINE WIDTH", 1) becomes "LINE WIDTH 1".
    void setStyleImage(const QString &buttonKey, int32_t value) override
    {
        told.append(QStringLiteral("%1 %2").arg(buttonKey).arg(value));
    }
    // Keeps growing across calls until a test clears it, which is why tests that open a second
    // picker clear it first.
    QStringList told;
};

// Each test gets its own preferences and recording opener, and pickers are opened on these, except
// in the last two tests, which go through the main window and the application's preferences.
class StylePickers : public MainWindowFixture {
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        // Starts from the initialized defaults; the escape test relies on this when it compares
        // against a freshly initialized object.
        preferences.initializeObject();
    }

    // A picker on the preferences, shown; a click on its button.
    QPointer<StylePicker> open(PickerKind kind)
    {
        // The result is held as a QPointer because a click can close and delete the picker, and
        // the first test expects the pointer to read null afterwards rather than dangle.
        auto *picker = new StylePicker(kind);
        // The picker shows the pressed button from this object and writes the chosen value back
        // into it.
        picker->setObject(preferences);
        // Picture changes are reported to the opener through setStyleImage, which RecordingOpener
        // records.
        picker->setParentForm(&opener);
        picker->popUp(QPoint(100, 100));
        return picker;
    }
    static void click(StylePicker &picker, const char *key)
    {
        // Buttons are looked up by object name, which is the key the tests pass, such as "Dash" or
        // "PIX3". ASSERT_TRUE here returns only from this helper, not from the calling test.
        auto *button = picker.findChild<QToolButton *>(QLatin1String(key));
        ASSERT_TRUE(button) << key;
        QTest::mouseClick(button, Qt::LeftButton);
    }
    static QStringList pressed(const StylePicker &picker)
    {
        // Object names of the checked actions, in the picker's button order; comparing with a
        // one-element list checks that exactly one button is pressed.
        QStringList keys;
        for (QAction *button : picker.buttons())
            if (button->isChecked())
                keys.append(button->objectName());
        return keys;
    }

    clsPreferences preferences;
    RecordingOpener opener;
};

// Line style and line width constrain each other. Choosing Dash at width 4 forces the width to 1,
// and choosing width 3 moves the style back to 0. In both cases the opener is told the width first
// and the style second.
TEST_F(StylePickers, LineStylesAndWidthsKeepEachOtherSound)
{
    // Width 4 makes the forced change visible, because after Dash the width reads 1, not 4.
    preferences.setLineWidth(4);
    QPointer<StylePicker> picker = open(PickerKind::LineStyle);
    EXPECT_EQ(picker->objectName(), "frmLineStyles");
    EXPECT_EQ(pressed(*picker), QStringList({"Solid"}));
    click(*picker, "Dash");
    EXPECT_EQ(preferences.getLineStyle(), 1);
    EXPECT_EQ(preferences.getLineWidth(), 1);
    EXPECT_EQ(opener.told, QStringList({"LINE WIDTH 1", "LINE STYLE 1"}));
    // The picker's deletion is deferred, so events are processed before its QPointer can read
    // null.
    QApplication::processEvents();
    EXPECT_TRUE(picker.isNull()); // closed and gone

    opener.told.clear();
    picker = open(PickerKind::LineWidth);
    // The width is 1 after the Dash click, so PIX1 is the pressed button.
    EXPECT_EQ(pressed(*picker), QStringList({"PIX1"}));
    click(*picker, "PIX3");
    EXPECT_EQ(preferences.getLineWidth(), 3);
    EXPECT_EQ(preferences.getLineStyle(), 0);
    EXPECT_EQ(opener.told, QStringList({"LINE WIDTH 3", "LINE STYLE 0"}));
}

TEST_F(StylePickers, ATransparentBorderIsOneDotWide)
{
    // Width 5 is set first so that the forced width of 1 can be seen after Transparent, whose
    // stored border style is 5.
    preferences.setBorderWidth(5);
    QPointer<StylePicker> picker = open(PickerKind::BorderStyle);
    EXPECT_EQ(pressed(*picker), QStringList({"Solid"}));
    click(*picker, "Transparent");
    EXPECT_EQ(preferences.getBorderStyle(), 5);
    EXPECT_EQ(preferences.getBorderWidth(), 1);
    EXPECT_EQ(opener.told, QStringList({"BORDER WIDTH 1", "BORDER STYLE 5"}));
}

// Each case gives a picker kind, its form's object name, the button to click and the first report
// expected by the opener.
TEST_F(StylePickers, EachPickerStoresItsButtonsValue)
{
    struct Case {
        PickerKind kind;
        const char *form;
        const char *key;
        QString told;
    };
    const Case cases[] = {
        {PickerKind::FillStyle, "frmFillStyle", "DiagonalCross", "FILL STYLE 7"},
        {PickerKind::ShapeType, "frmShapeType", "FilledShape", "SHAPE TYPE 2"},
        {PickerKind::GradientStyle, "frmGradientStyle", "GRADIENT VERTICAL", "GRADIENT 1"},
        {PickerKind::BorderWidth, "frmBorderWidth", "PIX10", "BORDER WIDTH 10"},
        {PickerKind::EraserSize, "frmEraserSize", "ERASER 4", "ERASER SIZE 4"},
        {PickerKind::BrushSize, "frmBrushSize", "BRUSH 32", "BRUSH SIZE 32"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.form);
        // Cleared for each case so that front() is this case's first report.
        opener.told.clear();
        QPointer<StylePicker> picker = open(c.kind);
        EXPECT_EQ(picker->objectName(), c.form);
        // Every action needs a tooltip and every tool button an accessible name.
        for (QAction *button : picker->buttons())
            EXPECT_FALSE(button->toolTip().isEmpty());
        for (QToolButton *button : picker->findChildren<QToolButton *>())
            EXPECT_FALSE(button->accessibleName().isEmpty()) << button->objectName().toStdString();
        click(*picker, c.key);
        ASSERT_FALSE(opener.told.isEmpty());
        // Only the first report is compared, since a click can also report a linked value, as the
        // line style does.
        EXPECT_EQ(opener.told.front(), c.told);
    }
}

TEST_F(StylePickers, EveryDefaultIsShownOnTheButtonThatOpensItsPicker)
{
    preferences.setLineWidth(3);
    preferences.setBrushSize(16);
    // One report for each style button: nine in all, including the two values set above.
    vlm::showStyleImages(opener, preferences);
    EXPECT_EQ(opener.told.size(), 9);
    EXPECT_TRUE(opener.told.contains("LINE WIDTH 3"));
    EXPECT_TRUE(opener.told.contains("BRUSH SIZE 16"));
    std::set<PickerKind> kinds;
    for (const QString &told : opener.told) {
        // section(' ', 0, -2) drops the last space-separated field, the value: "LINE WIDTH 3"
        // gives "LINE WIDTH".
        const QString key = told.section(QLatin1Char(' '), 0, -2);
        const std::optional<PickerKind> kind = vlm::pickerForButton(key);
        ASSERT_TRUE(kind) << key.toStdString();
        kinds.insert(*kind);
    }
    // Nine distinct kinds means no picker was reported twice.
    EXPECT_EQ(kinds.size(), 9);
    EXPECT_EQ(vlm::pickerForButton(QStringLiteral("GRID STYLE")), std::nullopt);
}

TEST_F(StylePickers, TheBrushSizeShowsItsValueAndTheSixthButtonIs32)
{
    preferences.setBrushSize(8);
    QPointer<StylePicker> picker = open(PickerKind::BrushSize);
    EXPECT_EQ(pressed(*picker), QStringList({"BRUSH 8"}));
    ASSERT_EQ(picker->buttons().size(), 6);
    // Fires the sixth action (index 5) directly, without a mouse click on its widget.
    picker->buttons()[5]->trigger();
    EXPECT_EQ(preferences.getBrushSize(), 32);
}

TEST_F(StylePickers, EscapeF9AndAClickOutsideChangeNothing)
{
    struct Case {
        PickerKind kind;
        // The way of leaving under test, applied to the open picker.
        std::function<void(StylePicker &)> leave;
    };
    const Case cases[] = {
        {PickerKind::LineWidth, [](StylePicker &p) { QTest::keyClick(&p, Qt::Key_Escape); }},
        {PickerKind::FillStyle, [](StylePicker &p) { QTest::keyClick(&p, Qt::Key_F9); }},
        // A press anywhere while a popup is open goes to the popup, here
        // outside its box.
        {PickerKind::BrushSize,
         [](StylePicker &p) { QTest::mouseClick(&p, Qt::LeftButton, {}, QPoint(-20, -20)); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(int(c.kind));
        QPointer<StylePicker> picker = open(c.kind);
        ASSERT_TRUE(picker->isVisible());
        c.leave(*picker);
        // Lets any deferred close or deletion run before the check, which accepts either a deleted
        // picker or a hidden one.
        QApplication::processEvents();
        EXPECT_TRUE(picker.isNull() || !picker->isVisible());
    }
    // F9 closes only the fill style.
    QPointer<StylePicker> picker = open(PickerKind::LineStyle);
    // F9 leaves the line-style picker open.
    QTest::keyClick(picker, Qt::Key_F9);
    EXPECT_TRUE(picker->isVisible());
    picker->close();
    // told is never cleared in this test, so an empty list means no way of leaving reported
    // anything.
    EXPECT_TRUE(opener.told.isEmpty());
    // Compared with fresh defaults, because SetUp initialized the preferences the same way.
    clsPreferences fresh;
    fresh.initializeObject();
    EXPECT_EQ(preferences.getLineWidth(), fresh.getLineWidth());
    EXPECT_EQ(preferences.getFillStyle(), fresh.getFillStyle());
    EXPECT_EQ(preferences.getBrushSize(), fresh.getBrushSize());
}

// Toolbar buttons open their picker on the application's preferences, and the toolbar button's
// pictureKey follows the new value.
TEST_F(StylePickers, TheStyleButtonsOpenTheirPickersOnTheApplicationsPreferences)
{
    frmMain &w = loadedWindow();
    ASSERT_TRUE(openDocument(DocumentType::BusinessCard));
    const vlm::ActionRegistry &registry = w.actionRegistry();
    registry.button(QLatin1String(vlm::Toolbar::ToolBoxProperties), QStringLiteral("BRUSH SIZE"))->trigger();
    ASSERT_TRUE(w.stylePicker());
    EXPECT_EQ(w.stylePicker()->objectName(), "frmBrushSize");
    // getObject returns the object the picker was opened on.
    EXPECT_EQ(w.stylePicker()->getObject(), &getApplicationPreferences());
    click(*w.stylePicker(), "BRUSH 16");
    EXPECT_EQ(getApplicationPreferences().getBrushSize(), 16);
    EXPECT_EQ(registry.button(QLatin1String(vlm::Toolbar::ToolBoxProperties), QStringLiteral("BRUSH SIZE"))
                  ->property("pictureKey"),
              "BRUSH 16");
    // The shape type from its own button (with the rectangle tool).
    registry.action(QStringLiteral("ObjectsRect"))->trigger();
    // The shape-type button is pressed after the rectangle tool is chosen from its menu entry.
    registry.button(QLatin1String(vlm::Toolbar::ShapeTypes), QStringLiteral("SHAPE TYPE"))->trigger();
    ASSERT_TRUE(w.stylePicker());
    EXPECT_EQ(w.stylePicker()->objectName(), "frmShapeType");
    w.stylePicker()->close();
}

// Closing the only open document closes an open fill-style picker, and the stored fill style stays
// as it was.
TEST_F(StylePickers, ThePickerClosesUnchangedWithTheLastDocument)
{
    frmMain &w = loadedWindow();
    frmVLDoc *card = openDocument(DocumentType::BusinessCard);
    ASSERT_TRUE(card);
    // Saved before the picker opens, for the comparison at the end.
    const int32_t fillStyle = getApplicationPreferences().getFillStyle();
    w.actionRegistry()
        .button(QLatin1String(vlm::Toolbar::ToolBoxProperties), QStringLiteral("FILL STYLE"))
        ->trigger();
    QPointer<StylePicker> picker = w.stylePicker();
    ASSERT_TRUE(picker);
    card->close();
    QApplication::processEvents();
    EXPECT_TRUE(picker.isNull() || !picker->isVisible());
    EXPECT_EQ(getApplicationPreferences().getFillStyle(), fillStyle);
}

} // namespace
