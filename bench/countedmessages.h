#pragma once
// Message boxes for the benchmarks: counted and written to the error
// stream, never shown; a run that shows one has failed.

#include "platform/messages.h"

#include <cstdio>

namespace vlm::bench {

class CountedMessages final : public MessageService {
public:
    MessageAnswer show(const MessageRequest &request) override
    {
        ++count;
        std::fprintf(stderr, "message: %s\n", qPrintable(request.text));
        return MessageAnswer::Ok;
    }
    int choose(const ChoiceRequest &request) override
    {
        ++count;
        std::fprintf(stderr, "message: %s\n", qPrintable(request.lines.join(QLatin1Char(' '))));
        return request.cancelButton;
    }
    int count = 0;
};

} // namespace vlm::bench
