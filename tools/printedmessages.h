#pragma once
// Message boxes of the tools that run without a person: each line of a box
// becomes a line on the error output, answered by its first button (a
// choice by its cancel answer). The error boxes are counted, so that a tool
// whose work showed one ends as failed.

#include "platform/messages.h"

#include <cstdio>

namespace vlm::tools {

class PrintedMessages final : public MessageService {
public:
    MessageAnswer show(const MessageRequest &request) override
    {
        std::fprintf(stderr, "%s\n",
                     qPrintable(QString(request.text).replace(QLatin1String("\r\n"), QLatin1String("\n"))));
        if (request.icon == MessageIcon::Error)
            ++errors_;
        return MessageAnswer::Ok;
    }
    int choose(const ChoiceRequest &request) override
    {
        std::fprintf(stderr, "%s\n", qPrintable(request.lines.join(QLatin1Char(' '))));
        return request.cancelButton;
    }
    // The error boxes shown so far.
    int errorsShown() const { return errors_; }

private:
    int errors_ = 0;
};

} // namespace vlm::tools
