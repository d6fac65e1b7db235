// What a screen reader is told of the controls that the program takes from
// Qt, through Qt's own accessibility interfaces: a combo box's choice as
// its text and as the selected item of its list, the fraction digits of a
// number box without their filling zeros, the folder and type lists of the
// save and multiple-open dialogs by their labels, and the focus mark of a
// tabbed dialog's first focus stop.

#include "platform/accessibility.h"
#include "platform/filedialogs.h"
#include "tests/support/modaldialog.h"

#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

QAccessibleTextInterface *textOf(QObject *object)
{
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(object);
    return accessible ? accessible->textInterface() : nullptr;
}

QString wholeText(QAccessibleTextInterface *text)
{
    return text->text(0, text->characterCount());
}

TEST(ScreenReader, AComboBoxReadsItsChoiceAsTextAndSelectsItInItsList)
{
    QComboBox zoom;
    zoom.setAccessibleName(QStringLiteral("Zoom"));
    zoom.addItems({QStringLiteral("25%"), QStringLiteral("50%"), QStringLiteral("100%")});
    zoom.setCurrentIndex(1);
    zoom.show();
    QAccessibleInterface *box = QAccessible::queryAccessibleInterface(&zoom);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->text(QAccessible::Name), QStringLiteral("Zoom"));
    QAccessibleTextInterface *text = box->textInterface();
    ASSERT_NE(text, nullptr) << "no text interface";
    EXPECT_EQ(wholeText(text), QStringLiteral("50%"));
    EXPECT_EQ(text->text(1, 99), QStringLiteral("0%"));
    EXPECT_EQ(text->text(-3, 1), QStringLiteral("5"));

    // The list: only the choice is selected, whichever it is.
    const auto selectedItems = [&] {
        QStringList selected;
        QAccessibleInterface *list = box->child(0);
        for (int i = 0; list && i < list->childCount(); ++i)
            if (list->child(i)->state().selected)
                selected.append(list->child(i)->text(QAccessible::Name));
        return selected;
    };
    EXPECT_EQ(selectedItems(), QStringList{QStringLiteral("50%")});
    zoom.setCurrentIndex(2);
    EXPECT_EQ(selectedItems(), QStringList{QStringLiteral("100%")});
    EXPECT_EQ(wholeText(text), QStringLiteral("100%"));

    // An editable box reads what is typed in it.
    zoom.setEditable(true);
    zoom.lineEdit()->setText(QStringLiteral("75"));
    EXPECT_EQ(wholeText(box->textInterface()), QStringLiteral("75"));
    EXPECT_EQ(box->text(QAccessible::Value), QStringLiteral("75"));
}

TEST(ScreenReader, TheFractionDigitsAreReadWithoutTheirFillingZeros)
{
    QLineEdit fraction;
    vlm::markFractionDigits(fraction);
    fraction.setAccessibleName(QStringLiteral("Width, fraction part"));
    fraction.show();
    const struct {
        const char *digits;
        const char *read;
    } cases[] = {{"500000000000", "5"}, {"250000000000", "25"}, {"00", "0"}, {"0", "0"}, {"105", "105"}};
    for (const auto &c : cases) {
        fraction.setText(QLatin1String(c.digits));
        QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(&fraction);
        ASSERT_NE(accessible, nullptr);
        EXPECT_EQ(accessible->role(), QAccessible::EditableText);
        EXPECT_EQ(accessible->text(QAccessible::Name), QStringLiteral("Width, fraction part"));
        EXPECT_EQ(accessible->text(QAccessible::Value), QLatin1String(c.read)) << c.digits;
        EXPECT_EQ(wholeText(accessible->textInterface()), QLatin1String(c.read)) << c.digits;
    }
    // The caret and the selection stay within the digits read.
    fraction.setText(QStringLiteral("500000000000"));
    fraction.setCursorPosition(7);
    QAccessibleTextInterface *text = textOf(&fraction);
    EXPECT_EQ(text->cursorPosition(), 1);
    text->setCursorPosition(0);
    EXPECT_EQ(fraction.cursorPosition(), 0);
    fraction.selectAll();
    int start = -1, end = -1;
    text->selection(0, &start, &end);
    EXPECT_EQ(std::pair(start, end), std::pair(0, 1));
    EXPECT_EQ(text->selectionCount(), 1);

    // An edit that is not marked reads its text as it is.
    QLineEdit plain(QStringLiteral("500000000000"));
    EXPECT_EQ(wholeText(textOf(&plain)), QStringLiteral("500000000000"));
}

TEST(ScreenReader, TheSaveAndOpenDialogsNameTheirFolderAndTypeLists)
{
    QTemporaryDir folder;
    vlm::FileDialogRequest request;
    request.title = QStringLiteral("Save As");
    request.folder = folder.path();
    request.filters = {{QStringLiteral("Vellumo files"), QStringLiteral("*.vlm")},
                       {QStringLiteral("All files"), QStringLiteral("*.*")}};
    const auto names = [](QDialog &dialog) {
        QStringList found;
        for (const char *list : {"lookInCombo", "fileTypeCombo"}) {
            auto *box = dialog.findChild<QComboBox *>(QLatin1String(list));
            QAccessibleInterface *accessible = box ? QAccessible::queryAccessibleInterface(box) : nullptr;
            found.append(accessible ? accessible->text(QAccessible::Name) : QStringLiteral("(none)"));
        }
        dialog.reject();
        return found;
    };
    QStringList saved, opened;
    vlm::test::onModalDialog([&](QDialog &dialog) { saved = names(dialog); },
                             [&] { return vlm::systemFileDialogs().saveFile(request); });
    vlm::test::onModalDialog([&](QDialog &dialog) { opened = names(dialog); },
                             [&] { return vlm::systemFileDialogs().openFiles(request); });
    EXPECT_EQ(saved, (QStringList{QStringLiteral("Look in"), QStringLiteral("Files of type")}));
    EXPECT_EQ(opened, saved);
}

TEST(ScreenReader, ATabbedDialogsFirstFocusStopShowsItsFocusMark)
{
    // The tab bar's picture once it has the focus: as the first focus stop
    // of the dialog as it opens, or from the mouse when a box before it is
    // the first.
    const auto focusedBar = [](bool clicked, bool *marked) {
        QDialog dialog;
        auto *layout = new QVBoxLayout(&dialog);
        if (clicked)
            layout->addWidget(new QLineEdit(&dialog));
        auto *tabs = new QTabWidget(&dialog);
        tabs->addTab(new QWidget, QStringLiteral("&Document"));
        tabs->addTab(new QWidget, QStringLiteral("&Label"));
        layout->addWidget(tabs);
        dialog.show();
        QApplication::setActiveWindow(&dialog);
        EXPECT_TRUE(QTest::qWaitForWindowActive(&dialog));
        QTabBar *bar = tabs->tabBar();
        if (clicked)
            bar->setFocus(Qt::MouseFocusReason);
        EXPECT_TRUE(bar->hasFocus());
        *marked = dialog.testAttribute(Qt::WA_KeyboardFocusChange);
        return bar->grab().toImage();
    };
    bool opened = false, clicked = true;
    const QImage byOpening = focusedBar(false, &opened);
    const QImage byClick = focusedBar(true, &clicked);
    EXPECT_TRUE(opened);
    EXPECT_FALSE(clicked);
    EXPECT_NE(byOpening, byClick) << "no focus mark is drawn";
}

} // namespace
