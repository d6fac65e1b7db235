// What a screen reader hears in the tabbed dialogs and the printer setup:
// the focus that the accessibility interface reports is the focus the
// window has (no list item on a hidden tab), and every combo box is named
// by its label with its choice as its value.

#include "tests/shell/newdocumentfixture.h"
#include "tests/support/accessibility.h"
#include "tests/support/modaldialog.h"

#include "editor/frmVLDoc.h"
#include "platform/printersetupwindow.h"
#include "platform/scriptedprinters.h"
#include "platform/services.h"
#include "shell/frmPreferences.h"

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

namespace vlm::test {
namespace {

// Tabs from the first control of the dialog until the button has the focus.
void tabOnto(QDialog &dialog, QPushButton &button)
{
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    dialog.nextInFocusChain()->setFocus(Qt::TabFocusReason);
    for (int presses = 0; presses < 200 && QApplication::focusWidget() != &button; ++presses)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), &button);
}

// The window's interface reports the button as its focus, and nothing else
// of its tree reports the focus.
void expectFocusOn(QDialog &dialog, QPushButton &button, const QString &name)
{
    EXPECT_EQ(focusedAccessibles(dialog), QStringList{name + QStringLiteral(" (2b)")});
    QAccessibleInterface *focus = QAccessible::queryAccessibleInterface(&dialog)->focusChild();
    ASSERT_NE(focus, nullptr);
    EXPECT_EQ(focus->object(), &button);
}

class ScreenReader : public NewDocumentFixture {};

TEST_F(ScreenReader, TheFocusOnOkOrCancelOfThePreferencesIsTheOneReported)
{
    frmPreferences preferences(window.get());
    auto *tabs = preferences.findChild<QTabWidget *>(QStringLiteral("SSTabPerference"));
    ASSERT_NE(tabs, nullptr);
    auto *documents = preferences.findChild<QListWidget *>(QStringLiteral("lstDocuments"));
    ASSERT_TRUE(documents && documents->count() > 0);
    ASSERT_GE(documents->currentRow(), 0) << "a current item on its tab";
    for (const char *name : {"cmdOk", "cmdCancel"}) {
        SCOPED_TRACE(name);
        // On every tab, the list's tab shown or hidden.
        for (int tab = 0; tab < tabs->count(); ++tab) {
            tabs->setCurrentIndex(tab);
            auto *button = preferences.findChild<QPushButton *>(QLatin1String(name));
            ASSERT_NE(button, nullptr);
            tabOnto(preferences, *button);
            expectFocusOn(preferences, *button, button->text().remove(QLatin1Char('&')));
        }
    }
    // With the focus in the list, the list and its current item report it.
    for (int tab = 0; tab < tabs->count(); ++tab)
        if (tabs->widget(tab)->isAncestorOf(documents))
            tabs->setCurrentIndex(tab);
    documents->setFocus();
    ASSERT_TRUE(documents->hasFocus());
    EXPECT_EQ(focusedAccessibles(preferences),
              (QStringList{documents->accessibleName() + QStringLiteral(" (21)"),
                           documents->currentItem()->text() + QStringLiteral(" (22)")}));
}

TEST_F(ScreenReader, TheFocusOnCreateOrCancelOfTheNewDialogIsTheOneReported)
{
    auto *tabs = child<QTabWidget>("sstDocuments");
    ASSERT_NE(tabs, nullptr);
    for (const char *name : {"cmdFinish", "cmdExit"}) {
        SCOPED_TRACE(name);
        for (int tab = 0; tab < tabs->count(); ++tab) {
            tabs->setCurrentIndex(tab);
            auto *button = child<QPushButton>(name);
            tabOnto(*dialog, *button);
            expectFocusOn(*dialog, *button, button->text().remove(QLatin1Char('&')));
        }
    }
}

TEST_F(ScreenReader, EveryComboBoxOfTheTabbedDialogsIsNamedByItsLabel)
{
    frmPreferences preferences(window.get());
    EXPECT_EQ(misnamedComboBoxes(preferences).join(QStringLiteral(", ")).toStdString(), "");
    EXPECT_EQ(misnamedComboBoxes(*dialog).join(QStringLiteral(", ")).toStdString(), "");
}

TEST_F(ScreenReader, ThePrinterSetupsPrinterBoxIsPrinterWithItsChoiceAsValue)
{
    ScriptedPrinters printers;
    ScriptedPrinter zero;
    zero.description.deviceName = QStringLiteral("Zero");
    zero.papers = {{1, QStringLiteral("Letter"), {}}};
    printers.addPrinter(zero);
    printers.setDefaultPrinter(QStringLiteral("Zero"));
    fakes.install(services::printerSystem, &printers);
    PrinterSetupRequest request;
    request.deviceName = QStringLiteral("Zero");
    PrinterSetupWindow setup(request);
    auto *printer = setup.findChild<QComboBox *>(QStringLiteral("cboPrinter"));
    ASSERT_NE(printer, nullptr);
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(printer);
    ASSERT_NE(accessible, nullptr);
    EXPECT_EQ(accessible->role(), QAccessible::ComboBox);
    EXPECT_EQ(accessible->text(QAccessible::Name), QStringLiteral("Printer"));
    EXPECT_EQ(accessible->text(QAccessible::Value), printer->currentText());
    EXPECT_FALSE(printer->currentText().isEmpty());
    EXPECT_EQ(misnamedComboBoxes(setup).join(QStringLiteral(", ")).toStdString(), "");
    // The list it drops down is its child.
    ASSERT_GE(accessible->childCount(), 1);
    EXPECT_EQ(accessible->child(0)->object(), printer->view());
    EXPECT_EQ(accessible->child(0)->childCount(), printer->count());
}

TEST_F(ScreenReader, TheMainWindowsComboBoxesReadTheirNameAndChoice)
{
    frmVLDoc *doc = openDocument(DocumentType::BusinessCard);
    ASSERT_NE(doc, nullptr);
    auto *zoom = window->findChild<QComboBox *>(QStringLiteral("cboZooming"));
    ASSERT_TRUE(zoom && zoom->currentIndex() >= 0);
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(zoom);
    ASSERT_NE(accessible, nullptr);
    EXPECT_EQ(accessible->text(QAccessible::Name), QStringLiteral("Zoom"));
    EXPECT_EQ(accessible->text(QAccessible::Value), zoom->currentText());
    QAccessibleTextInterface *text = accessible->textInterface();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text(0, text->characterCount()), zoom->currentText());
    QAccessibleInterface *list = accessible->child(0);
    ASSERT_TRUE(list && list->childCount() == zoom->count());
    EXPECT_TRUE(list->child(zoom->currentIndex())->state().selected);

    // The hidden list of screen fonts and every other box: a name, the
    // choice as value.
    auto *fonts = window->findChild<QComboBox *>(QStringLiteral("cboFonts"));
    ASSERT_NE(fonts, nullptr);
    EXPECT_EQ(QAccessible::queryAccessibleInterface(fonts)->text(QAccessible::Name),
              QStringLiteral("Screen Fonts"));
    EXPECT_EQ(misnamedComboBoxes(*window).join(QStringLiteral(", ")).toStdString(), "");
}

// The New dialog's memory estimate is read with its value, as it changes;
// the hint pane's text box has a name.
TEST_F(ScreenReader, TheMemoryEstimateIsReadWithItsValueAndTheHintsBoxIsNamed)
{
    auto *size = child<QLabel>("lblSize");
    ASSERT_NE(size, nullptr);
    ASSERT_FALSE(size->text().isEmpty());
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(size);
    ASSERT_NE(accessible, nullptr);
    EXPECT_EQ(accessible->text(QAccessible::Name), QStringLiteral("Memory required: ") + size->text());
    EXPECT_EQ(accessible->text(QAccessible::Value), size->text());
    size->setText(QStringLiteral("9.9 MB"));
    EXPECT_EQ(accessible->text(QAccessible::Name), QStringLiteral("Memory required: 9.9 MB"));

    auto *hints = window->findChild<QWidget *>(QStringLiteral("txtHint"));
    ASSERT_NE(hints, nullptr);
    EXPECT_EQ(QAccessible::queryAccessibleInterface(hints)->text(QAccessible::Name), QStringLiteral("Hints"));
}

} // namespace
} // namespace vlm::test
