// The closing buttons of a dialog: named and captioned as the dialog says,
// read without the "&", Enter presses the default button wherever the focus
// is, Cancel and Escape reject, Help opens the dialog's context, Tab goes
// from the default button to Cancel to Help, and the row holds the leading
// buttons at the left.

#include "common/dialogbutton.h"
#include "tests/support/scripteddialogs.h"

#include <QApplication>
#include <QDialog>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

TEST(ClosingButtons, AreNamedReadAndWiredAsTheDialogSays)
{
    QDialog dialog;
    auto *box = new QLineEdit(&dialog);
    auto *leading = vlm::dialogButton(&dialog, QStringLiteral("cmdDefault"), QStringLiteral("&Default"));
    const vlm::ClosingButtons closing =
        vlm::closingButtons(dialog, {QStringLiteral("cmdOk"), QStringLiteral("&Change")},
                            {QStringLiteral("cmdCancel"), QStringLiteral("C&ancel")}, 42);
    QHBoxLayout *row = vlm::closingRow(closing, {leading});
    auto *column = new QVBoxLayout(&dialog);
    column->addWidget(box);
    column->addLayout(row);

    struct Expected {
        QPushButton *button;
        const char *name;
        const char *caption;
        const char *accessibleName;
    };
    for (const Expected &e : {Expected{closing.ok, "cmdOk", "&Change", "Change"},
                              Expected{closing.cancel, "cmdCancel", "C&ancel", "Cancel"},
                              Expected{closing.help, "cmdHelp", "&Help", "Help"}}) {
        SCOPED_TRACE(e.name);
        EXPECT_EQ(e.button->objectName(), e.name);
        EXPECT_EQ(e.button->text(), e.caption);
        EXPECT_EQ(e.button->accessibleName(), e.accessibleName);
        EXPECT_EQ(e.button->parent(), &dialog);
        EXPECT_FALSE(e.button->autoDefault());
        EXPECT_EQ(e.button->isDefault(), e.button == closing.ok);
    }
    // The row: the leading button, the stretch, then the three in turn.
    ASSERT_EQ(row->count(), 5);
    EXPECT_EQ(row->itemAt(0)->widget(), leading);
    EXPECT_NE(row->itemAt(1)->spacerItem(), nullptr);
    EXPECT_EQ(row->itemAt(2)->widget(), closing.ok);
    EXPECT_EQ(row->itemAt(3)->widget(), closing.cancel);
    EXPECT_EQ(row->itemAt(4)->widget(), closing.help);
    // Tab reaches them in the order they were made.
    EXPECT_EQ(closing.ok->nextInFocusChain(), closing.cancel);
    EXPECT_EQ(closing.cancel->nextInFocusChain(), closing.help);

    vlm::test::help().clear();
    QTest::mouseClick(closing.help, Qt::LeftButton);
    EXPECT_EQ(vlm::test::help().contexts(), std::vector<int32_t>{42});

    int okClicks = 0;
    QObject::connect(closing.ok, &QPushButton::clicked, &dialog, [&] { ++okClicks; });
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    box->setFocus();
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_EQ(okClicks, 1) << "Enter in a box presses the default button";

    for (const bool byEscape : {false, true}) {
        dialog.show();
        QSignalSpy rejected(&dialog, &QDialog::rejected);
        if (byEscape)
            QTest::keyClick(&dialog, Qt::Key_Escape);
        else
            QTest::mouseClick(closing.cancel, Qt::LeftButton);
        EXPECT_EQ(rejected.count(), 1) << byEscape;
        EXPECT_FALSE(dialog.isVisible());
    }
    EXPECT_EQ(okClicks, 1);
}

TEST(ClosingButtons, StandInTheParentGiven)
{
    QDialog dialog;
    auto *frame = new QWidget(&dialog);
    const vlm::ClosingButtons closing =
        vlm::closingButtons(dialog, {QStringLiteral("cmdPrint"), QStringLiteral("&Print")},
                            {QStringLiteral("cmdCancel"), QStringLiteral("&Cancel")}, 7, frame);
    for (QPushButton *button : {closing.ok, closing.cancel, closing.help})
        EXPECT_EQ(button->parent(), frame);
    delete vlm::closingRow(closing);
    QSignalSpy rejected(&dialog, &QDialog::rejected);
    dialog.show();
    QTest::mouseClick(closing.cancel, Qt::LeftButton);
    EXPECT_EQ(rejected.count(), 1);
}

} // namespace
