/*
 * Drives the failure boundaries with three throwing functions: a vlm::Error for division by zero,
 * std::bad_alloc and a plain std::runtime_error. Each vlm::Stopping value decides which of these a
 * boundary stops and under what number its box shows; anything not stopped goes on to the caller.
 * reportingFailures shows one box and answers false or the action's empty value, and
 * skippingFailures stops failures without any box. handlingFailures passes the stopped failure to
 * a callback as a vlm::Error instead of showing it.
 */
#include "common/failures.h"
#include "tests/support/scriptedmessages.h"

#include <gtest/gtest.h>

#include <functional>
#include <new>
#include <stdexcept>

using vlm::test::messages;

namespace {

void divisionByZero()
{
    throw vlm::Error(vlm::ErrorNumber::DivisionByZero);
}
void noMemory()
{
    throw std::bad_alloc();
}
void foreignFailure()
{
    throw std::runtime_error("broken");
}

// Builds the expected box text for the action named step, from a number and a description.
QString box(const char *number, const char *description)
{
    return QStringLiteral("Error in : step\r\nNumber : ") + QLatin1String(number)
           + QStringLiteral("\r\nDescription : ") + QLatin1String(description);
}

} // namespace

// What each boundary stops, and the box it shows; an empty text means the
// failure goes on to the caller.
TEST(ReportingFailures, EachBoundaryStopsItsFailuresUnderTheirNumbers)
{
    struct Case {
        const char *boundary;
        vlm::Stopping stopping;
        void (*fail)();
        QString text;
    };
    const QString noResources =
        QStringLiteral("Your system is unable to provide required resources for the "
                       "selected document. Please try a smaller print resolution (dpi).");
    // The same foreign failure shows as 51 under AnyFailure but as 5 under the engine and drawing
    // boundaries. Drawing turns lack of memory into the advice text rather than number 7, and
    // AnyFailureAsMemory reports even a foreign failure as out of memory.
    const Case cases[] = {
        {"errors only", vlm::ErrorsOnly, divisionByZero, box("11", "Division by zero")},
        {"errors only", vlm::ErrorsOnly, noMemory, {}},
        {"errors only", vlm::ErrorsOnly, foreignFailure, {}},
        {"errors and memory", vlm::ErrorsAndMemory, noMemory, box("7", "Out of memory")},
        {"errors and memory", vlm::ErrorsAndMemory, foreignFailure, {}},
        {"any failure", vlm::AnyFailure, divisionByZero, box("11", "Division by zero")},
        {"any failure", vlm::AnyFailure, noMemory, box("7", "Out of memory")},
        {"any failure", vlm::AnyFailure, foreignFailure, box("51", "broken")},
        {"engine", vlm::EngineFailures, noMemory, box("7", "Out of memory")},
        {"engine", vlm::EngineFailures, foreignFailure, box("5", "broken")},
        {"drawing", vlm::DrawingFailures, noMemory, noResources},
        {"drawing", vlm::DrawingFailures, foreignFailure, box("5", "broken")},
        {"as memory", vlm::AnyFailureAsMemory, foreignFailure, box("7", "Out of memory")},
    };
    for (const Case &c : cases) {
        messages().clear();
        bool wentOn = false;
        // Every failure a boundary lets through here is a standard exception, so catching
        // std::exception sees each one that goes on.
        try {
            EXPECT_FALSE(vlm::reportingFailures(QStringLiteral("step"), c.stopping, c.fail)) << c.boundary;
        } catch (const std::exception &) {
            wentOn = true;
        }
        // wentOn must be true exactly when no box text is expected.
        EXPECT_EQ(wentOn, c.text.isEmpty()) << c.boundary;
        if (c.text.isEmpty()) {
            EXPECT_TRUE(messages().shown().empty()) << c.boundary;
        } else {
            ASSERT_EQ(messages().shown().size(), 1u) << c.boundary;
            EXPECT_EQ(messages().shown()[0].text, c.text) << c.boundary;
        }
    }
}

TEST(ReportingFailures, AnEventHandlerStopsEverything)
{
    // Without a Stopping argument the boundary stops a foreign failure too, showing it under
    // number 51 as AnyFailure does.
    vlm::reportingFailures(QStringLiteral("step"), foreignFailure);
    ASSERT_EQ(messages().shown().size(), 1u);
    EXPECT_EQ(messages().shown()[0].text, box("51", "broken"));
}

TEST(ReportingFailures, AnswersWhatTheActionAnswersOrTheEmptyValue)
{
    // A void action answers true when nothing fails, and a value-returning one passes its value
    // through. On a stopped failure the answer is the type's empty value: 0 for int, a null
    // QString.
    EXPECT_TRUE(vlm::reportingFailures(QStringLiteral("step"), vlm::ErrorsOnly, [] {}));
    EXPECT_EQ(vlm::reportingFailures(QStringLiteral("step"), vlm::ErrorsOnly, [] { return 42; }), 42);
    EXPECT_EQ(vlm::reportingFailures(QStringLiteral("step"), vlm::ErrorsOnly,
                                     [] {
                                         divisionByZero();
                                         return 42;
                                     }),
              0);
    EXPECT_EQ(vlm::reportingFailures(QStringLiteral("step"), vlm::ErrorsOnly,
                                     [] {
                                         divisionByZero();
                                         return QStringLiteral("text");
                                     }),
              QString());
    // Only the two failing calls showed boxes.
    EXPECT_EQ(messages().shown().size(), 2u);
}

TEST(SkippingFailures, DropsWhatTheBoundaryStopsWithoutABox)
{
    // Without a Stopping argument foreign and memory failures are dropped, answering false or 0.
    // Under ErrorsOnly the vlm::Error is dropped but a bad_alloc still escapes, and no call shows
    // a box.
    EXPECT_TRUE(vlm::skippingFailures([] {}));
    EXPECT_FALSE(vlm::skippingFailures(foreignFailure));
    EXPECT_EQ(vlm::skippingFailures([] {
                  noMemory();
                  return 3;
              }),
              0);
    EXPECT_FALSE(vlm::skippingFailures(vlm::ErrorsOnly, divisionByZero));
    EXPECT_THROW(vlm::skippingFailures(vlm::ErrorsOnly, noMemory), std::bad_alloc);
    EXPECT_TRUE(messages().shown().empty());
}

TEST(HandlingFailures, HandsTheStoppedFailureOverAsAnError)
{
    std::optional<vlm::Error> handed;
    const auto keep = [&](const vlm::Error &error) { handed = error; };
    // Under EngineFailures a runtime_error reaches the callback as InvalidArgument, with the
    // exception's message as its description.
    EXPECT_FALSE(vlm::handlingFailures(vlm::EngineFailures, foreignFailure, keep));
    ASSERT_TRUE(handed);
    EXPECT_EQ(handed->number(), vlm::ErrorNumber::InvalidArgument);
    EXPECT_EQ(handed->description(), QStringLiteral("broken"));
    handed.reset();
    // ErrorsOnly lets the runtime_error through, so the callback is never called.
    EXPECT_THROW(vlm::handlingFailures(vlm::ErrorsOnly, foreignFailure, keep), std::runtime_error);
    EXPECT_FALSE(handed);
    EXPECT_TRUE(messages().shown().empty());
}
