// What a screen reader hears of the program's own input controls: each
// part of a size box is named after the box's label, Width or Height, and
// its fraction part reads the digits of the value.

#include "common/ucSizes.h"
#include "common/ucTextbox.h"

#include <QAccessible>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

// Name and value of each accessible part of a number box, in the order a
// reader walks them.
QStringList heard(ucTextbox &box)
{
    QStringList parts;
    for (QWidget *part : box.findChildren<QWidget *>()) {
        if (!qobject_cast<QLineEdit *>(part) && !qobject_cast<QToolButton *>(part))
            continue;
        QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(part);
        parts.append(accessible->text(QAccessible::Name) + QStringLiteral(" = ")
                     + accessible->text(QAccessible::Value));
    }
    return parts;
}

TEST(ScreenReader, TheSizeBoxesPartsAreNamedAfterTheirLabelWithTheValuesDigits)
{
    ucSizes sizes;
    sizes.setSizes(1, 1050, 600, 300); // 3.5 x 2 inches
    sizes.show();
    auto *width = sizes.findChild<ucTextbox *>(QStringLiteral("txtWidth"));
    auto *height = sizes.findChild<ucTextbox *>(QStringLiteral("txtHeight"));
    ASSERT_TRUE(width && height);
    EXPECT_EQ(QAccessible::queryAccessibleInterface(width)->text(QAccessible::Name), QStringLiteral("Width"));
    EXPECT_EQ(heard(*width), (QStringList{"Width, whole part = 3", "Width, fraction part = 5",
                                          "Width up = ", "Width down = "}));
    EXPECT_EQ(heard(*height), (QStringList{"Height, whole part = 2", "Height, fraction part = 0",
                                           "Height up = ", "Height down = "}));
    // The box's label is the one whose buddy it is.
    for (ucTextbox *box : {width, height}) {
        const QLabel *label = nullptr;
        for (const QLabel *candidate : sizes.findChildren<QLabel *>())
            if (candidate->buddy() == box)
                label = candidate;
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(box->accessibleName(), label->text());
    }

    width->setTextValue(12.25);
    EXPECT_EQ(heard(*width).at(1), QStringLiteral("Width, fraction part = 25"));
}

} // namespace
