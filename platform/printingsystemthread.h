#pragma once
// Questions to the printing system (the CUPS scheduler) asked on a thread of
// their own, so that a scheduler that does not answer never stops the
// window. The window's thread waits for the answer with the window
// answering (its paint, timer and window-system events go on; the user's
// input waits), and when no answer has come for a few seconds the user is
// told and may wait on or cancel. The questions reach the scheduler one at a
// time, in the order they were asked, all from the one thread (so libcups
// keeps one connection and one last error for them). A question that the
// user stopped waiting for keeps that thread until it is answered; every
// question asked meanwhile goes unanswered at once, without another word.
//
// While the window starts (QuietPrintingSystem), nobody is told: a question
// waits a moment only, and one left unanswered so makes every quiet question
// after it go unanswered at once until it is answered; a question that does
// tell, asked meanwhile, waits behind it.
//
// Asked from any other thread than the window's, or without an application,
// a question runs at once on the asking thread.

#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace vlm {

// How long a question goes unanswered before the user is told, and then
// how often the user is asked again while waiting on.
constexpr int PrintingSystemPatienceMs = 3000;
constexpr int PrintingSystemAskAgainMs = 10000;
// How long a quiet question waits for its answer.
constexpr int PrintingSystemQuietMs = 400;

// While one lives, the questions that the window's thread asks tell nobody
// and hold nothing up: each waits PrintingSystemQuietMs at most, and its
// asker goes on with what is known (the answers the system gave last, or
// none). For what the window does before the user can reach printing: its
// start, whose answers are asked again when a run needs them.
class QuietPrintingSystem {
public:
    QuietPrintingSystem();
    ~QuietPrintingSystem();
    QuietPrintingSystem(const QuietPrintingSystem &) = delete;
    QuietPrintingSystem &operator=(const QuietPrintingSystem &) = delete;
};

// What the user is told of a printing system that did not answer.
QString printingSystemDoesNotAnswer();

namespace detail {
// Runs the work on the printing system's thread and waits for it; false when
// the user stopped waiting, a quiet question waited its time, or an earlier
// question that holds this one up is still unanswered.
bool runForPrintingSystem(std::function<void()> work);
} // namespace detail

// The question's answer; nothing when it was not answered.
template <typename Answer> std::optional<Answer> askPrintingSystem(std::function<Answer()> question)
{
    // Shared with the work, which may end after the asker stopped waiting.
    auto answer = std::make_shared<std::optional<Answer>>();
    if (!detail::runForPrintingSystem([answer, question] { *answer = question(); }))
        return std::nullopt;
    return std::move(*answer);
}

} // namespace vlm
