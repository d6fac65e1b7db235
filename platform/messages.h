#pragma once
// Message boxes as a service: the program shows Qt boxes titled "Vellumo";
// tests install a scripted service that records every box and answers it.

#include <QString>

namespace vlm {

enum class MessageIcon { None, Information, Warning, Error, Question };
enum class MessageButtons { Ok, OkCancel, YesNo, YesNoCancel, RetryCancel, AbortRetryIgnore };
enum class MessageAnswer { Ok, Cancel, Yes, No, Retry, Abort, Ignore };

struct MessageRequest {
    QString text;              // line breaks written as "\r\n"
    MessageIcon icon = MessageIcon::None;
    MessageButtons buttons = MessageButtons::Ok;
    int defaultButton = 0;     // 0 the first button, 1 the second, 2 the third
    QString title = QStringLiteral("Vellumo");
};

class MessageService {
public:
    virtual ~MessageService() = default;
    virtual MessageAnswer show(const MessageRequest &request) = 0;
};

// The installed service (services::messageService); Qt message boxes
// unless another is installed.
MessageService &messageService();

// Shows one box through the installed service.
MessageAnswer showMessageBox(const MessageRequest &request);

} // namespace vlm
