// The boxes of a thread that draws beside the program's thread wait in its
// HeldMessages and are shown in their order when the program's thread shows
// them; a thread that holds none shows its boxes at once.

#include "platform/messages.h"
#include "tests/support/scriptedmessages.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

vlm::MessageRequest box(const QString &text, vlm::MessageButtons buttons = vlm::MessageButtons::Ok,
                        int defaultButton = 0)
{
    vlm::MessageRequest request;
    request.text = text;
    request.buttons = buttons;
    request.defaultButton = defaultButton;
    return request;
}

} // namespace

TEST(HeldMessages, AThreadsBoxesWaitForTheProgramsThreadInTheirOrder)
{
    vlm::test::messages().clear();
    vlm::HeldMessages held;
    vlm::MessageAnswer answered = vlm::MessageAnswer::Abort;
    int chosen = -1;
    std::thread drawing([&] {
        const vlm::HoldingMessages holding(held);
        vlm::showMessageBox(box("first"));
        answered = vlm::showMessageBox(box("second", vlm::MessageButtons::YesNoCancel, 1));
        chosen = vlm::showChoiceBox({"title", {"third"}, {"&One", "&Two"}, 1, -1, vlm::MessageIcon::None});
    });
    drawing.join();
    EXPECT_TRUE(vlm::test::messages().shown().empty());
    EXPECT_EQ(answered, vlm::MessageAnswer::No); // the default button
    EXPECT_EQ(chosen, 1);
    ASSERT_FALSE(held.isEmpty());

    held.show();
    ASSERT_EQ(vlm::test::messages().shown().size(), 2u);
    EXPECT_EQ(vlm::test::messages().shown()[0].text, "first");
    EXPECT_EQ(vlm::test::messages().shown()[1].text, "second");
    ASSERT_EQ(vlm::test::messages().asked().size(), 1u);
    EXPECT_EQ(vlm::test::messages().asked()[0].lines, QStringList{"third"});
    EXPECT_TRUE(held.isEmpty());
}

TEST(HeldMessages, ABoxOutsideAHoldIsShownAtOnce)
{
    vlm::test::messages().clear();
    vlm::HeldMessages held;
    {
        const vlm::HoldingMessages holding(held);
        vlm::showMessageBox(box("held"));
    }
    vlm::showMessageBox(box("shown"));
    ASSERT_EQ(vlm::test::messages().shown().size(), 1u);
    EXPECT_EQ(vlm::test::messages().shown()[0].text, "shown");
    held.show();
    ASSERT_EQ(vlm::test::messages().shown().size(), 2u);
    EXPECT_EQ(vlm::test::messages().shown()[1].text, "held");
}
