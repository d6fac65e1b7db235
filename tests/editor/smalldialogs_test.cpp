/*
 * Exercises the small property dialogs for lines, shapes, gradients and others by driving their
 * real controls. The tests check that style buttons and width lists change each other only on user
 * choices, that line ends are turned for an orientation, and that previews, accessible names,
 * default buttons and help contexts are right. pressed reads the checked toolbar action's
 * objectName as its key, while clickButton and click send real mouse clicks. Dialogs opened by an
 * object's showPropertyEditor run through onModalDialog with a scripted callback, which shows that
 * Cancel or Escape leaves the object's data unchanged and that OK assigns the dialog's copy.
 */
#include "common/colorswatch.h"
#include "common/modColor.h"
#include "document/clsDocument.h"
#include "document/objects/clsEllipse.h"
#include "document/objects/clsGradient.h"
#include "document/objects/clsLine.h"
#include "document/objects/clsObject.h"
#include "document/objects/clsRectangle.h"
#include "document/objects/documentobjects.h"
#include "document/objects/objectfactory.h"
#include "document/objects/objecttype.h"
#include "document/objects/propertyeditors.h"
#include "editor/frmAutoNumber.h"
#include "editor/frmFontOptions.h"
#include "editor/frmGradientProperties.h"
#include "editor/frmNewImgProp.h"
#include "editor/frmNewLineStyle.h"
#include "editor/frmNewPic.h"
#include "editor/frmShapeProperties.h"
#include "editor/propertydialogs.h"
#include "editor/styletoolbars.h"
#include "tests/support/modaldialog.h"
#include "tests/support/registereddialogs.h"
#include "tests/support/scripteddialogs.h"

#include <QAccessible>
#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

// The pressed button's key, "" when none is pressed.
QString pressed(const QToolBar *toolbar)
{
    // Actions are checked in toolbar order, and the key is the first checked action's objectName.
    // An empty string means no button is pressed, as for a gradient type that has no button.
    for (const QAction *action : toolbar->actions())
        if (action->isChecked())
            return action->objectName();
    return {};
}

// The user's click on a toolbar button.
void clickButton(QToolBar *toolbar, const QString &key)
{
    QAction *action = vlm::toolbarButton(toolbar, key);
    // A fatal assertion in a void helper returns only from the helper, so the calling test
    // continues after reporting the missing key.
    ASSERT_TRUE(action) << key.toStdString();
    // The click goes to the widget that shows the action, so the toolbar handles it as a user
    // click.
    QTest::mouseClick(toolbar->widgetForAction(action), Qt::LeftButton);
}

void click(QWidget &dialog, const char *name)
{
    // Any QAbstractButton matches, so this also clicks tool buttons such as imgSwap, not only push
    // buttons.
    auto *button = dialog.findChild<QAbstractButton *>(QString::fromLatin1(name));
    ASSERT_TRUE(button) << name;
    QTest::mouseClick(button, Qt::LeftButton);
}

clsLine lineOf(int x1, int y1, int x2, int y2, int style = 0, int width = 1)
{
    clsLine line;
    line.setX1(x1);
    line.setY1(y1);
    line.setX2(x2);
    line.setY2(y2);
    // Style and width default to 0 and 1, and every line gets the same colour.
    line.getLineProperties().setLineStyle(style);
    line.getLineProperties().setLineWidth(width);
    line.getLineProperties().setLineColor(vlm::rgb(1, 2, 3));
    return line;
}

// The registered editors for a test, removed after it.
struct RegisteredDialogs : ::testing::Test {
    vlm::test::RegisteredPropertyDialogs dialogs;
};

} // namespace

TEST(LineDialog, WidthAndStyleGoTogether)
{
    clsLine dashed = lineOf(0, 0, 10, 10, 1, 1);
    frmNewLineStyle dialog;
    // Style 1 shows the Dash button and width 1.
    dialog.setObject(&dashed);
    auto *styles = dialog.findChild<QToolBar *>(QStringLiteral("tlbLineStyles"));
    auto *widths = dialog.findChild<QComboBox *>(QStringLiteral("cboDrawWidth"));
    ASSERT_TRUE(styles && widths);
    QStringList keys;
    for (const QAction *action : styles->actions())
        keys << action->objectName();
    // The toolbar order is not the style numbering: Transparent comes first here but is style 5.
    EXPECT_EQ(keys, QStringList({"Transparent", "Solid", "Dash", "Dot", "DashDot", "DashDotDot"}));
    EXPECT_EQ(pressed(styles), "Dash");
    EXPECT_EQ(widths->currentText(), "1");
    EXPECT_EQ(widths->count(), 10);

    // Choosing a width of 3 while the style is dashed presses Solid.
    widths->setCurrentIndex(widths->findText(QStringLiteral("3")));
    EXPECT_EQ(pressed(styles), "Solid");
    // Choosing a patterned style sets the width back to 1.
    clickButton(styles, QStringLiteral("Dot"));
    EXPECT_EQ(pressed(styles), "Dot");
    EXPECT_EQ(widths->currentText(), "1");
    clickButton(styles, QStringLiteral("Dot"));
    EXPECT_EQ(pressed(styles), "Dot") << "the pressed button stays pressed";

    click(dialog, "cmdOk");
    ASSERT_TRUE(dialog.getExitStatus());
    // OK returns Dot as style 2, with width 1.
    EXPECT_EQ(dialog.getObject()->getLineProperties().getLineStyle(), 2);
    EXPECT_EQ(dialog.getObject()->getLineProperties().getLineWidth(), 1);
    EXPECT_EQ(dashed.getLineProperties().getLineStyle(), 1) << "the caller's line is not the dialog's";
}

TEST(LineDialog, ShowsEachStyleByItsButton)
{
    const char *buttons[] = {"Solid", "Dash", "Dot", "DashDot", "DashDotDot", "Transparent", ""};
    // Styles 0 to 6 index the table. Style 6 has no button, so nothing is pressed.
    for (int style = 0; style <= 6; ++style) {
        clsLine line = lineOf(0, 0, 5, 5, style, 1);
        frmNewLineStyle dialog;
        dialog.setObject(&line);
        EXPECT_EQ(pressed(dialog.findChild<QToolBar *>(QStringLiteral("tlbLineStyles"))), buttons[style])
            << style;
    }
}

TEST(LineDialog, TurnsTheLineAboutTheEndThatStays)
{
    struct Case {
        int x1, y1, x2, y2, orientation;
        int ex1, ey1, ex2, ey2;
    };
    // The cases show the rule. For Vertical, the end with the smaller y stays and the other goes
    // straight below it by the line's length, 50 for a 30 by 40 line. For Horizontal, the end with
    // the smaller x stays and the other goes to its right. On a tie end 1 stays, and None leaves
    // the line unchanged.
    const Case cases[] = {
        {100, 100, 130, 140, frmNewLineStyle::Vertical, 100, 100, 100, 150},
        {100, 100, 130, 140, frmNewLineStyle::Horizontal, 100, 100, 150, 100},
        {100, 140, 130, 100, frmNewLineStyle::Vertical, 130, 150, 130, 100},
        {10, 20, 60, 20, frmNewLineStyle::Vertical, 10, 20, 10, 70},
        {130, 140, 100, 100, frmNewLineStyle::Horizontal, 150, 100, 100, 100},
        {20, 10, 20, 60, frmNewLineStyle::Horizontal, 20, 10, 70, 10},
        {100, 100, 130, 140, frmNewLineStyle::None, 100, 100, 130, 140},
    };
    for (const Case &c : cases) {
        clsLine line = lineOf(c.x1, c.y1, c.x2, c.y2);
        frmNewLineStyle::resetCoordinatesForOrientation(line, c.orientation);
        EXPECT_EQ(std::make_tuple(line.getX1(), line.getY1(), line.getX2(), line.getY2()),
                  std::make_tuple(c.ex1, c.ey1, c.ex2, c.ey2))
            << c.x1 << "," << c.y1 << " " << c.x2 << "," << c.y2 << " orientation " << c.orientation;
    }
    // Through the dialog: the display option is read at OK.
    clsLine line = lineOf(100, 100, 130, 140);
    frmNewLineStyle dialog;
    dialog.setObject(&line);
    // The display list's index is the orientation value.
    dialog.findChild<QComboBox *>(QStringLiteral("cboDisplay"))->setCurrentIndex(frmNewLineStyle::Vertical);
    click(dialog, "cmdOk");
    // The vertical turn is applied at OK, so y2 goes from 140 to 150.
    EXPECT_EQ(dialog.getObject()->getY2(), 150);
}

TEST(ShapeDialog, KeepsABorderWidthBeyondTheList)
{
    clsShapeProperties properties;
    properties.getLineProperties().setLineWidth(12);
    properties.getLineProperties().setLineStyle(0);
    properties.setFillStyle(3);
    properties.setFillColor(vlm::rgb(9, 8, 7));
    frmShapeProperties dialog;
    dialog.assignShapeProperties(&properties);
    auto *widths = dialog.findChild<QComboBox *>(QStringLiteral("cboBorderWidth"));
    auto *fills = dialog.findChild<QToolBar *>(QStringLiteral("tlbFillStyle"));
    ASSERT_TRUE(widths && fills);
    // Width 12 is not in the list, so no entry is current, yet OK keeps 12 rather than taking a
    // listed width.
    EXPECT_EQ(widths->currentIndex(), -1);
    // Fill style 3 shows the Vertical button.
    EXPECT_EQ(pressed(fills), "Vertical");
    QStringList keys;
    for (const QAction *action : fills->actions())
        keys << action->objectName();
    EXPECT_EQ(keys, vlm::FillStyleKeys);

    clickButton(fills, QStringLiteral("DiagonalCross"));
    click(dialog, "cmdOk");
    ASSERT_TRUE(dialog.getExitStatus());
    EXPECT_EQ(dialog.getObject()->getLineProperties().getLineWidth(), 12);
    // DiagonalCross is stored as fill style 7, and the fill colour is kept.
    EXPECT_EQ(dialog.getObject()->getFillStyle(), 7);
    EXPECT_EQ(dialog.getObject()->getFillColor(), vlm::rgb(9, 8, 7));
}

TEST(ShapeDialog, FillsWithoutCouplingAndCouplesAfter)
{
    clsShapeProperties properties;
    properties.getLineProperties().setLineWidth(5);
    properties.getLineProperties().setLineStyle(1);
    frmShapeProperties dialog;
    dialog.assignShapeProperties(&properties);
    auto *widths = dialog.findChild<QComboBox *>(QStringLiteral("cboBorderWidth"));
    auto *borders = dialog.findChild<QToolBar *>(QStringLiteral("tlbBorderStyles"));
    EXPECT_EQ(widths->currentText(), "5");
    // Assigning width 5 with a dashed border leaves both as given, although the same choices made
    // by the user would change each other.
    EXPECT_EQ(pressed(borders), "Dash") << "filling the controls couples nothing";
    clickButton(borders, QStringLiteral("DashDot"));
    // A patterned style chosen by the user resets the width to 1, and choosing width 2 then
    // presses Solid.
    EXPECT_EQ(widths->currentText(), "1");
    widths->setCurrentIndex(widths->findText(QStringLiteral("2")));
    EXPECT_EQ(pressed(borders), "Solid");

    // Colours come from the colour dialog; cancelling it keeps the colour.
    auto *fill = dialog.findChild<vlm::ColorSwatch *>(QStringLiteral("picFillColor"));
    const vlm::Color before = fill->color();
    QTest::mouseClick(fill, Qt::LeftButton);
    EXPECT_EQ(fill->color(), before);
    modColor::initializeTransparentColors();
    vlm::test::colorChooser().answer(vlm::rgb(0, 1, 0)); // the key colour is made safe
    QTest::mouseClick(dialog.findChild<vlm::ColorSwatch *>(QStringLiteral("picBorderColor")), Qt::LeftButton);
    click(dialog, "cmdOk");
    // The stored border colour differs from the answered one, and the style and width keep Solid
    // and 2 from the earlier choices.
    EXPECT_EQ(dialog.getObject()->getLineProperties().getLineColor(), vlm::rgb(1, 1, 0));
    EXPECT_EQ(dialog.getObject()->getLineProperties().getLineStyle(), 0);
    EXPECT_EQ(dialog.getObject()->getLineProperties().getLineWidth(), 2);
}

TEST(GradientDialog, SwapsTheColoursAndDrawsThePreview)
{
    clsGradient gradient;
    gradient.setStartColor(vlm::rgb(255, 0, 0));
    gradient.setEndColor(vlm::rgb(0, 0, 255));
    gradient.setGradientType(1);
    frmGradientProperties dialog;
    dialog.setObject(&gradient);
    auto *styles = dialog.findChild<QToolBar *>(QStringLiteral("tlbGradientStyle"));
    auto *preview = dialog.findChild<QLabel *>(QStringLiteral("picPreview"));
    ASSERT_TRUE(styles && preview);
    // Type 1 is shown as the vertical gradient.
    EXPECT_EQ(pressed(styles), "GRADIENT VERTICAL");
    EXPECT_EQ(preview->size(), QSize(65, 65));
    const QImage vertical = preview->pixmap().toImage();
    EXPECT_EQ(vertical.pixelColor(30, 0), QColor(255, 0, 0)) << "the start colour along the top";

    click(dialog, "imgSwap");
    EXPECT_EQ(preview->pixmap().toImage().pixelColor(30, 0), QColor(0, 0, 255));
    // After the swap, the horizontal style puts the new start colour, blue, at the left.
    clickButton(styles, QStringLiteral("GRADIENT HORIZONTAL"));
    EXPECT_EQ(preview->pixmap().toImage().pixelColor(0, 30), QColor(0, 0, 255))
        << "the start colour at the left";
    click(dialog, "cmdOk");
    ASSERT_TRUE(dialog.getExitStatus());
    EXPECT_EQ(dialog.getObject()->getStartColor(), vlm::rgb(0, 0, 255));
    EXPECT_EQ(dialog.getObject()->getEndColor(), vlm::rgb(255, 0, 0));
    // The horizontal style is stored as type 0, and the swapped colours are kept at OK.
    EXPECT_EQ(dialog.getObject()->getGradientType(), 0);
}

TEST(GradientDialog, KeepsATypeItHasNoButtonFor)
{
    clsGradient gradient;
    gradient.setGradientType(7);
    frmGradientProperties dialog;
    dialog.setObject(&gradient);
    // Type 7 presses no button, and OK keeps 7 instead of replacing it.
    EXPECT_EQ(pressed(dialog.findChild<QToolBar *>(QStringLiteral("tlbGradientStyle"))), "");
    click(dialog, "cmdOk");
    EXPECT_EQ(dialog.getObject()->getGradientType(), 7);
}

TEST(PropertyDialogs, NameEveryControlAndOpenTheirHelp)
{
    frmNewLineStyle line;
    frmShapeProperties shape;
    frmGradientProperties gradient;
    frmFontOptions text;
    frmNewImgProp image;
    image.setObject(nullptr);
    frmNewPic picture;
    frmAutoNumber number;
    const std::pair<QDialog *, const char *> dialogs[] = {
        {&line, "Line Properties"}, {&shape, "Shape Properties"}, {&gradient, "Gradient Properties"},
        {&text, "Text Properties"}, {&image, "Image Properties"}, {&picture, "New Picture"},
        {&number, "Auto Number"}};
    for (const auto &[dialog, title] : dialogs) {
        EXPECT_EQ(dialog->windowTitle(), title);
        dialog->show();
        // Only controls that can take the focus and are visible in the dialog need a name.
        // Mnemonic ampersands and surrounding spaces are removed before the check.
        for (QWidget *control : dialog->findChildren<QWidget *>()) {
            if (control->focusPolicy() == Qt::NoFocus || !control->isVisibleTo(dialog))
                continue;
            QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(control);
            ASSERT_TRUE(accessible);
            EXPECT_FALSE(accessible->text(QAccessible::Name).remove(QLatin1Char('&')).trimmed().isEmpty())
                << title << ": " << control->metaObject()->className() << " "
                << control->objectName().toStdString();
        }
        for (const char *name : {"cmdOk", "cmdCancel", "cmdHelp"}) {
            auto *button = dialog->findChild<QPushButton *>(QString::fromLatin1(name));
            ASSERT_TRUE(button) << title << " " << name;
            // Only cmdOk is the default button, so Enter means OK.
            EXPECT_EQ(button->isDefault(), QByteArray(name) == "cmdOk") << title;
        }
        click(*dialog, "cmdHelp");
    }
    // One context for each of the seven help clicks, in the order of the array.
    EXPECT_EQ(vlm::test::help().contexts(), std::vector<int32_t>({120, 121, 122, 123, 124, 125, 127}));
}

TEST_F(RegisteredDialogs, CancelAndEscapeLeaveTheObjectAsItWas)
{
    // The object types are registered so the factory can create each of the four.
    vlm::registerDocumentObjects();
    clsDocument document;
    for (int32_t type :
         {ObjectType::Line, ObjectType::Rectangle, ObjectType::Ellipse, ObjectType::Gradient}) {
        clsObject object;
        object.setObjectData(type, vlm::ObjectFactory::create(type).get());
        if (auto *gradient = dynamic_cast<clsGradient *>(object.getObjectData().get()))
            gradient->setStartColor(vlm::rgb(200, 0, 0)); // the swap shows
        // The data is serialised once before both rounds, so the bytes can be compared after each
        // one.
        const QByteArray before = object.getObjectData()->writeObject();
        for (const bool escape : {false, true}) {
            const bool confirmed = vlm::test::onModalDialog(
                [escape](QDialog &dialog) {
                    // Changes that the dialog's copy alone takes.
                    for (QComboBox *list : dialog.findChildren<QComboBox *>())
                        list->setCurrentIndex(list->count() - 1);
                    // Where the dialog has imgSwap, the swap changes its copy, because the start
                    // colour was set to differ.
                    if (dialog.findChild<QToolButton *>(QStringLiteral("imgSwap")))
                        click(dialog, "imgSwap");
                    if (escape)
                        QTest::keyClick(&dialog, Qt::Key_Escape);
                    else
                        click(dialog, "cmdCancel");
                },
                [&] { return object.showPropertyEditor(document); });
            EXPECT_FALSE(confirmed) << type << (escape ? " Escape" : " Cancel");
            // The bytes are the same after both Cancel and Escape, because the changes went only
            // to the dialog's copy.
            EXPECT_EQ(object.getObjectData()->writeObject(), before) << type;
        }
    }
}

TEST_F(RegisteredDialogs, OkAssignsTheDialogsCopy)
{
    clsDocument document;
    clsGradient gradient;
    gradient.setStartColor(vlm::rgb(10, 10, 10));
    gradient.setEndColor(vlm::rgb(200, 200, 200));
    const bool confirmed = vlm::test::onModalDialog(
        [](QDialog &dialog) {
            click(dialog, "imgSwap");
            click(dialog, "cmdOk");
        },
        [&] { return gradient.showPropertyEditor(document); });
    EXPECT_TRUE(confirmed);
    // OK assigns the dialog's copy back, so the caller's gradient now holds the swapped colours.
    EXPECT_EQ(gradient.getStartColor(), vlm::rgb(200, 200, 200));
    EXPECT_EQ(gradient.getEndColor(), vlm::rgb(10, 10, 10));

    clsRectangle rectangle;
    rectangle.getShapeProperties().setFillStyle(0);
    EXPECT_TRUE(vlm::test::onModalDialog(
        [](QDialog &dialog) {
            clickButton(dialog.findChild<QToolBar *>(QStringLiteral("tlbFillStyle")),
                        QStringLiteral("Cross"));
            click(dialog, "cmdOk");
        },
        [&] { return rectangle.showPropertyEditor(document); }));
    // Cross is stored as fill style 6.
    EXPECT_EQ(rectangle.getShapeProperties().getFillStyle(), 6);

    clsLine line = lineOf(10, 20, 60, 20);
    EXPECT_TRUE(vlm::test::onModalDialog(
        [](QDialog &dialog) {
            dialog.findChild<QComboBox *>(QStringLiteral("cboDisplay"))
                ->setCurrentIndex(frmNewLineStyle::Vertical);
            // Return acts as OK because cmdOk is the default button. The line from (10, 20) to
            // (60, 20) turns vertical about its first end and ends at (10, 70).
            QTest::keyClick(&dialog, Qt::Key_Return);
        },
        [&] { return line.showPropertyEditor(document); }))
        << "Enter is OK";
    EXPECT_EQ(std::make_tuple(line.getX2(), line.getY2()), std::make_tuple(10, 70));
}
