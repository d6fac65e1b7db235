/*
 * Answers the test's message, button and input boxes from three queues, recording each request
 * before answering; an empty queue falls back to the box's default button or, for input, an empty
 * string. One function-local instance serves both installation and the tests.
 */
#include "tests/support/scriptedmessages.h"

namespace vlm::test {
namespace {

MessageAnswer defaultAnswer(const MessageRequest &r)
{
    // One row per button set (indexed by its enum value), one column per default-button index.
    static const MessageAnswer first[][3] = {
        {MessageAnswer::Ok, MessageAnswer::Ok, MessageAnswer::Ok},
        {MessageAnswer::Ok, MessageAnswer::Cancel, MessageAnswer::Cancel},
        {MessageAnswer::Yes, MessageAnswer::No, MessageAnswer::No},
        {MessageAnswer::Yes, MessageAnswer::No, MessageAnswer::Cancel},
        {MessageAnswer::Retry, MessageAnswer::Cancel, MessageAnswer::Cancel},
        {MessageAnswer::Abort, MessageAnswer::Retry, MessageAnswer::Ignore},
    };
    // Out-of-range defaults pick the first column, e.g. defaultButton 5 or -1 gives index 0.
    const int n = r.defaultButton < 0 || r.defaultButton > 2 ? 0 : r.defaultButton;
    return first[static_cast<int>(r.buttons)][n];
}

} // namespace

MessageAnswer ScriptedMessages::show(const MessageRequest &request)
{
    // Recorded first, so default-answered boxes also appear in shown().
    shown_.push_back(request);
    if (answers_.empty())
        return defaultAnswer(request);
    const MessageAnswer a = answers_.front();
    answers_.pop_front();
    return a;
}

int ScriptedMessages::choose(const ChoiceRequest &request)
{
    asked_.push_back(request);
    // The request's default index is returned unchecked.
    if (choices_.empty())
        return request.defaultButton;
    const int button = choices_.front();
    choices_.pop_front();
    return button;
}

QString ScriptedMessages::input(const InputRequest &request)
{
    prompted_.push_back(request);
    if (inputs_.empty())
        return {};
    const QString text = inputs_.front();
    inputs_.pop_front();
    return text;
}

void ScriptedMessages::clear()
{
    prompted_.clear();
    inputs_.clear();
    shown_.clear();
    answers_.clear();
    asked_.clear();
    choices_.clear();
}

ScriptedMessages &messages()
{
    static ScriptedMessages service;
    return service;
}

} // namespace vlm::test
