#pragma once
// Message boxes as a service: the program shows Qt boxes titled "Vellumo";
// tests install a scripted service that records every box and answers it.

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

namespace vlm {

enum class MessageIcon { None, Information, Warning, Error, Question };
enum class MessageButtons { Ok, OkCancel, YesNo, YesNoCancel, RetryCancel, AbortRetryIgnore };
enum class MessageAnswer { Ok, Cancel, Yes, No, Retry, Abort, Ignore };

struct MessageRequest {
    QString text; // line breaks written as "\r\n"
    MessageIcon icon = MessageIcon::None;
    MessageButtons buttons = MessageButtons::Ok;
    int defaultButton = 0; // 0 the first button, 1 the second, 2 the third
    QString title = QStringLiteral("Vellumo");
};

// A box with buttons of its own, as the program's small button dialogs
// ask their questions: each line of text in its own paragraph, the
// captions with their access keys ("&Save Now").
struct ChoiceRequest {
    QString title;
    QStringList lines;
    QStringList buttons;
    int defaultButton = 0; // the button that Enter presses
    int cancelButton = -1; // the answer of Escape and of the close box
    MessageIcon icon = MessageIcon::None;
};

// An input box: the prompt above an edit field that starts with the text,
// OK and Cancel.
struct InputRequest {
    QString prompt;
    QString title = QStringLiteral("Vellumo");
    QString text;
};

class MessageService {
public:
    virtual ~MessageService() = default;
    virtual MessageAnswer show(const MessageRequest &request) = 0;
    // The index of the button pressed.
    virtual int choose(const ChoiceRequest &request) = 0;
    // The text typed, "" for Cancel; a service that shows no boxes answers
    // every input box as cancelled.
    virtual QString input(const InputRequest &request);
};

// The installed service (services::messageService); Qt message boxes
// unless another is installed.
MessageService &messageService();

// Shows one box through the installed service, once whatever must step
// aside for it (services::beforeMessageBox) has done so; on a thread that
// holds its boxes (HoldingMessages) the box waits there instead.
MessageAnswer showMessageBox(const MessageRequest &request);
int showChoiceBox(const ChoiceRequest &request);
QString showInputBox(const InputRequest &request);

// The boxes of a thread that draws beside the program's thread (a print
// run's cards): while a HoldingMessages of it lives on a thread, every box
// that thread would show waits in it, answered with its default button (an
// input box as cancelled), until show() shows them on the program's thread
// in the order they came.
class HeldMessages {
public:
    // On a thread that holds its boxes: keeps the showing of one box there
    // and answers true; otherwise false, and nothing is kept.
    static bool hold(const std::function<void()> &box);
    bool isEmpty() const { return boxes_.isEmpty(); }
    // Shows the boxes held, and holds none any more.
    void show();

private:
    friend class HoldingMessages;
    QList<std::function<void()>> boxes_;
};

class HoldingMessages {
public:
    explicit HoldingMessages(HeldMessages &held);
    ~HoldingMessages();
    HoldingMessages(const HoldingMessages &) = delete;
    HoldingMessages &operator=(const HoldingMessages &) = delete;

private:
    HeldMessages *outer_;
};

} // namespace vlm
