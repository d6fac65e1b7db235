#pragma once
// A message service for tests: records every box and answers from a script.

#include "platform/messages.h"

#include <deque>
#include <vector>

namespace vlm::test {

class ScriptedMessages final : public MessageService {
public:
    MessageAnswer show(const MessageRequest &request) override;

    // Answers for the next boxes, in order; without one a box gets its
    // default button.
    void answer(MessageAnswer a) { answers_.push_back(a); }

    const std::vector<MessageRequest> &shown() const { return shown_; }

    // Button boxes: recorded apart, answered by the index of a button from
    // their own script; without one a box gets its default button.
    int choose(const ChoiceRequest &request) override;
    void choice(int button) { choices_.push_back(button); }
    const std::vector<ChoiceRequest> &asked() const { return asked_; }

    // Input boxes: recorded apart, answered from their own script; without
    // an answer a box counts as cancelled ("").
    QString input(const InputRequest &request) override;
    void inputAnswer(const QString &text) { inputs_.push_back(text); }
    const std::vector<InputRequest> &prompted() const { return prompted_; }

    void clear();

private:
    std::vector<MessageRequest> shown_;
    std::deque<MessageAnswer> answers_;
    std::vector<ChoiceRequest> asked_;
    std::deque<int> choices_;
    std::vector<InputRequest> prompted_;
    std::deque<QString> inputs_;
};

// The service that the test main installs for every test.
ScriptedMessages &messages();

} // namespace vlm::test
