// Questions to the printing system run on a thread of their own, the
// window's events go on while one waits, and a question left unanswered
// for a few seconds is told: the user may wait on or cancel. While the
// window starts, questions wait a moment only and tell nobody.

#include "platform/printingsystemthread.h"

#include "tests/support/scriptedmessages.h"

#include <QElapsedTimer>
#include <QThread>
#include <QTimer>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

using vlm::askPrintingSystem;

namespace {

vlm::test::ScriptedMessages &messages()
{
    return vlm::test::messages();
}

// A question that holds its thread until the gate opens.
std::function<int()> heldUntil(const std::shared_ptr<std::atomic<bool>> &gate, int answer)
{
    return [gate, answer] {
        while (!gate->load())
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        return answer;
    };
}

TEST(PrintingSystemThread, AnswersOnAThreadOfItsOwn)
{
    const std::optional<QThread *> asked =
        askPrintingSystem(std::function([] { return QThread::currentThread(); }));
    ASSERT_TRUE(asked);
    EXPECT_NE(*asked, QThread::currentThread());
    EXPECT_EQ(askPrintingSystem(std::function([] { return QStringLiteral("Edge"); })),
              QStringLiteral("Edge"));
    EXPECT_TRUE(messages().asked().empty()) << "an answer in time is not told";
}

TEST(PrintingSystemThread, TheWindowAnswersWhileAQuestionWaits)
{
    auto gate = std::make_shared<std::atomic<bool>>(false);
    QElapsedTimer clock;
    clock.start();
    qint64 answeredAt = -1;
    QTimer::singleShot(200, [&] { answeredAt = clock.elapsed(); });
    QTimer::singleShot(600, [&] { gate->store(true); });
    EXPECT_EQ(askPrintingSystem(heldUntil(gate, 7)), 7);
    EXPECT_GE(answeredAt, 200);
    EXPECT_LT(answeredAt, 500);
    EXPECT_TRUE(messages().asked().empty());
}

TEST(PrintingSystemThread, AQuestionLeftUnansweredIsToldAndTheUserMayWaitOrCancel)
{
    // Wait: the answer comes after all.
    auto gate = std::make_shared<std::atomic<bool>>(false);
    messages().choice(0);
    QTimer::singleShot(vlm::PrintingSystemPatienceMs + 500, [&] { gate->store(true); });
    QElapsedTimer clock;
    clock.start();
    EXPECT_EQ(askPrintingSystem(heldUntil(gate, 1)), 1);
    EXPECT_GE(clock.elapsed(), vlm::PrintingSystemPatienceMs);
    ASSERT_EQ(messages().asked().size(), 1u);
    const vlm::ChoiceRequest &told = messages().asked()[0];
    EXPECT_EQ(told.lines, (QStringList{"The printing system does not answer.",
                                       "Vellumo has waited 3 seconds for it. Wait for it, or cancel?"}));
    EXPECT_EQ(told.buttons, (QStringList{"&Wait", "&Cancel"}));
    EXPECT_EQ(told.defaultButton, 0);
    EXPECT_EQ(told.cancelButton, 1);
    EXPECT_EQ(told.icon, vlm::MessageIcon::Warning);

    // Cancel: no answer, and none for a question asked while the first
    // still holds the thread, which goes unsaid.
    messages().clear();
    gate = std::make_shared<std::atomic<bool>>(false);
    messages().choice(1);
    EXPECT_EQ(askPrintingSystem(heldUntil(gate, 2)), std::nullopt);
    EXPECT_EQ(messages().asked().size(), 1u);
    clock.restart();
    EXPECT_EQ(askPrintingSystem(std::function([] { return 3; })), std::nullopt);
    EXPECT_LT(clock.elapsed(), 100) << "at once";
    EXPECT_EQ(messages().asked().size(), 1u);

    // Once the held question is answered, questions are answered again.
    gate->store(true);
    std::optional<int> answered;
    for (clock.restart(); !answered && clock.elapsed() < 5000;)
        answered = askPrintingSystem(std::function([] { return 4; }));
    EXPECT_EQ(answered, 4);
}

// A quiet question waits its moment and is left; the quiet ones after it go
// unanswered at once while it holds the thread, and nobody is told. A
// question that tells waits behind it rather than being refused.
TEST(PrintingSystemThread, QuietQuestionsWaitAMomentAndTellNobody)
{
    EXPECT_EQ(askPrintingSystem(std::function([] { return 5; })), 5);
    auto gate = std::make_shared<std::atomic<bool>>(false);
    QElapsedTimer clock;
    {
        const vlm::QuietPrintingSystem quiet;
        EXPECT_EQ(askPrintingSystem(std::function([] { return 6; })), 6) << "answered in time";
        clock.start();
        EXPECT_EQ(askPrintingSystem(heldUntil(gate, 7)), std::nullopt);
        EXPECT_GE(clock.elapsed(), vlm::PrintingSystemQuietMs);
        EXPECT_LT(clock.elapsed(), vlm::PrintingSystemQuietMs + 300);
        clock.restart();
        EXPECT_EQ(askPrintingSystem(std::function([] { return 8; })), std::nullopt);
        EXPECT_LT(clock.elapsed(), 100) << "at once";
    }
    QTimer::singleShot(500, [&] { gate->store(true); });
    clock.restart();
    EXPECT_EQ(askPrintingSystem(std::function([] { return 9; })), 9) << "once the held one is answered";
    EXPECT_GE(clock.elapsed(), 400);
    EXPECT_TRUE(messages().asked().empty()) << "answered before the user is told";
}

} // namespace
