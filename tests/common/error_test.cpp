/*
 * Checks the texts of the boxes modError shows, read back from the recorder that messages()
 * returns. Ordinary errors name the place, the number and the description, while printer numbers
 * 482 and 483 get a printer heading. Number 480 shows a fixed advice text whatever description it
 * is given. Number zero shows nothing and skips the beforeErrorReport hook, and showMessage gives
 * kinds 0, 1 and 2 warning, error and information icons.
 */
#include "common/modError.h"
#include "common/services.h"
#include "tests/support/fakeservices.h"
#include "tests/support/scriptedmessages.h"

#include <gtest/gtest.h>

using vlm::test::messages;

TEST(ReportError, BoxTexts)
{
    struct Case {
        int number;
        const char *description;
        const char *text;
    };
    const Case cases[] = {
        {91, "Object variable or With block variable not set",
         "Error in : foo\r\nNumber : 91\r\nDescription : Object variable or With block variable not set"},
        {483, "Printer driver does not support specified property",
         "Printer Error: 483\r\nPrinter driver does not support specified property"},
        {482, "Printer error", "Printer Error: 482\r\nPrinter error"},
        {480, "",
         "Your system is unable to provide required resources for the selected document. "
         "Please try a smaller print resolution (dpi)."},
    };
    for (const Case &c : cases) {
        // The recorder keeps boxes from earlier calls, so it is cleared before each case.
        messages().clear();
        modError::reportError("foo", c.number, c.description);
        ASSERT_EQ(messages().shown().size(), 1u) << c.number;
        const auto &box = messages().shown()[0];
        EXPECT_EQ(box.text, QString(c.text));
        EXPECT_EQ(box.title, QString("Vellumo"));
        EXPECT_EQ(box.icon, vlm::MessageIcon::Error);
        EXPECT_EQ(box.buttons, vlm::MessageButtons::Ok);
    }
}

TEST(ReportError, TakesTheDescriptionFromTheError)
{
    // Given only a vlm::Error, the description comes from its number: 11 reads as Division by
    // zero.
    modError::reportError("convert", vlm::Error(11));
    ASSERT_EQ(messages().shown().size(), 1u);
    EXPECT_EQ(messages().shown()[0].text,
              QString("Error in : convert\r\nNumber : 11\r\nDescription : Division by zero"));
}

TEST(ReportError, NumberZeroShowsNothingAndSkipsTheHook)
{
    int hookCalls = 0;
    vlm::test::FakeServices fakes;
    // The hook just counts its calls: number zero must return before reaching it, and number 5
    // reaches it once.
    fakes.install(vlm::services::beforeErrorReport, [&] { ++hookCalls; });
    modError::reportError("quiet", 0);
    EXPECT_TRUE(messages().shown().empty());
    EXPECT_EQ(hookCalls, 0);
    modError::reportError("loud", 5);
    EXPECT_EQ(hookCalls, 1);
}

TEST(ShowMessage, KindsAndIcons)
{
    // Kind 3 shows no box, so only three are recorded, each with the same title and a single Ok
    // button.
    modError::showMessage(0, "w");
    modError::showMessage(1, "e");
    modError::showMessage(2, "i");
    modError::showMessage(3, "nothing");
    ASSERT_EQ(messages().shown().size(), 3u);
    EXPECT_EQ(messages().shown()[0].icon, vlm::MessageIcon::Warning);
    EXPECT_EQ(messages().shown()[1].icon, vlm::MessageIcon::Error);
    EXPECT_EQ(messages().shown()[2].icon, vlm::MessageIcon::Information);
    for (const auto &box : messages().shown()) {
        EXPECT_EQ(box.title, QString("Vellumo"));
        EXPECT_EQ(box.buttons, vlm::MessageButtons::Ok);
    }
}
