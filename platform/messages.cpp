/*
 * Turns message, choice and input requests into Qt dialogs and sends every box through the
 * installed MessageService, or a built-in Qt one when none is installed. Each show function first
 * asks HeldMessages::hold whether the calling thread is holding its boxes. If it is, a copy of the
 * request is queued as a closure and the caller gets its default answer at once; otherwise the
 * before-box hook runs and the service shows the box. HoldingMessages points a thread_local at a
 * HeldMessages for its lifetime and puts back the previous one when destroyed, so holdings nest.
 * HeldMessages::show later runs the queued closures, which call the show functions again on the
 * thread that calls it.
 */
#include "platform/messages.h"
#include "platform/messagebox.h"

#include "platform/services.h"

#include <QApplication>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>

#include <utility>

namespace vlm {
namespace {

// A value outside the enum gets a lone Ok button.
QMessageBox::StandardButtons buttonsOf(MessageButtons b)
{
    switch (b) {
    case MessageButtons::Ok: return QMessageBox::Ok;
    case MessageButtons::OkCancel: return QMessageBox::Ok | QMessageBox::Cancel;
    case MessageButtons::YesNo: return QMessageBox::Yes | QMessageBox::No;
    case MessageButtons::YesNoCancel: return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    case MessageButtons::RetryCancel: return QMessageBox::Retry | QMessageBox::Cancel;
    case MessageButtons::AbortRetryIgnore:
        return QMessageBox::Abort | QMessageBox::Retry | QMessageBox::Ignore;
    }
    return QMessageBox::Ok;
}

// Counts the request's buttons in a fixed order and returns the n-th. For example, YesNoCancel
// with n = 1 passes Yes (0) and then returns No (1). An n past the last button gives NoButton.
QMessageBox::StandardButton nthButton(MessageButtons b, int n)
{
    static const QMessageBox::StandardButton order[] = {
        QMessageBox::Abort, QMessageBox::Retry, QMessageBox::Ignore, QMessageBox::Yes,
        QMessageBox::No,    QMessageBox::Ok,    QMessageBox::Cancel};
    const auto present = buttonsOf(b);
    int seen = 0;
    for (auto button : order) {
        if (!(present & button))
            continue;
        if (seen++ == n)
            return button;
    }
    return QMessageBox::NoButton;
}

// exec() answers with the StandardButton value pressed; any value not listed, Ok among them,
// becomes Ok.
MessageAnswer answerOf(int button)
{
    switch (button) {
    case QMessageBox::Cancel: return MessageAnswer::Cancel;
    case QMessageBox::Yes: return MessageAnswer::Yes;
    case QMessageBox::No: return MessageAnswer::No;
    case QMessageBox::Retry: return MessageAnswer::Retry;
    case QMessageBox::Abort: return MessageAnswer::Abort;
    case QMessageBox::Ignore: return MessageAnswer::Ignore;
    default: return MessageAnswer::Ok;
    }
}

QMessageBox::Icon iconOf(MessageIcon icon)
{
    switch (icon) {
    case MessageIcon::None: return QMessageBox::NoIcon;
    case MessageIcon::Information: return QMessageBox::Information;
    case MessageIcon::Warning: return QMessageBox::Warning;
    case MessageIcon::Error: return QMessageBox::Critical;
    case MessageIcon::Question: return QMessageBox::Question;
    }
    return QMessageBox::NoIcon;
}

} // namespace

// The out-list is cleared first and then filled in the request's order, so indexes into it match
// indexes into request.buttons.
std::unique_ptr<QMessageBox> makeChoiceBox(const ChoiceRequest &request, QList<QAbstractButton *> &buttons)
{
    auto box = std::make_unique<QMessageBox>(QApplication::activeWindow());
    box->setWindowTitle(request.title);
    box->setText(request.lines.join(QLatin1String("\n\n")));
    box->setIcon(iconOf(request.icon));
    buttons.clear();
    for (const QString &caption : request.buttons) {
        QPushButton *button = box->addButton(caption, QMessageBox::ActionRole);
        // The access-key markers come out of the accessible name, so "&Save Now" is read as "Save
        // Now".
        button->setAccessibleName(QString(caption).remove(QLatin1Char('&')));
        buttons.append(button);
    }
    // QList::value gives nullptr for an index outside the list, so a default or cancel index with
    // no button (cancelButton -1 included) sets nothing.
    if (QAbstractButton *defaultButton = buttons.value(request.defaultButton))
        box->setDefaultButton(static_cast<QPushButton *>(defaultButton));
    if (QAbstractButton *cancelButton = buttons.value(request.cancelButton))
        box->setEscapeButton(cancelButton);
    return box;
}

std::unique_ptr<QMessageBox> makeMessageBox(const MessageRequest &request)
{
    auto box = std::make_unique<QMessageBox>(QApplication::activeWindow());
    box->setWindowTitle(request.title);
    QString text = request.text;
    // The request's "\r\n" breaks become "\n"; the copy is needed because the request is const.
    box->setText(text.replace(QLatin1String("\r\n"), QLatin1String("\n")));
    box->setIcon(iconOf(request.icon));
    box->setStandardButtons(buttonsOf(request.buttons));
    box->setDefaultButton(nthButton(request.buttons, request.defaultButton));
    return box;
}

namespace {

class QtMessageService final : public MessageService {
public:
    MessageAnswer show(const MessageRequest &request) override
    {
        return answerOf(makeMessageBox(request)->exec());
    }

    int choose(const ChoiceRequest &request) override
    {
        QList<QAbstractButton *> buttons;
        const std::unique_ptr<QMessageBox> box = makeChoiceBox(request, buttons);
        box->exec();
        // A box closed without one of the request's buttons gives -1 from indexOf. That is
        // answered as the cancel button, which is itself -1 when the request names none.
        const int pressed = int(buttons.indexOf(box->clickedButton()));
        return pressed >= 0 ? pressed : request.cancelButton;
    }

    QString input(const InputRequest &request) override
    {
        QInputDialog box(QApplication::activeWindow());
        box.setWindowTitle(request.title);
        box.setLabelText(request.prompt);
        box.setTextValue(request.text);
        // Cancel and closing both give an empty string.
        return box.exec() == QDialog::Accepted ? box.textValue() : QString();
    }
};

QtMessageService &qtService()
{
    // Built on first use and lives until the program ends.
    static QtMessageService service;
    return service;
}

} // namespace

// Services that do not override input answer every input box as cancelled.
QString MessageService::input(const InputRequest &)
{
    return {};
}

namespace {

void stepAside()
{
    if (const BeforeMessageBox &before = services::beforeMessageBox.current())
        before();
}

} // namespace

MessageService &messageService()
{
    MessageService *installed = services::messageService.current();
    // An installed service always wins over the built-in Qt one.
    return installed ? *installed : qtService();
}

namespace {

// The thread's own (platform/perthread.h).
thread_local HeldMessages *heldOnThisThread = nullptr;

// The answer of a box's button by its place, as the box lays them out.
MessageAnswer answerOf(MessageButtons buttons, int place)
{
    // The answers are in the order of each enum name. For example, YesNo with place 1 gives No. A
    // place outside the list, such as 5, gives the first answer (Yes).
    QList<MessageAnswer> answers;
    switch (buttons) {
    case MessageButtons::Ok: answers = {MessageAnswer::Ok}; break;
    case MessageButtons::OkCancel: answers = {MessageAnswer::Ok, MessageAnswer::Cancel}; break;
    case MessageButtons::YesNo: answers = {MessageAnswer::Yes, MessageAnswer::No}; break;
    case MessageButtons::YesNoCancel:
        answers = {MessageAnswer::Yes, MessageAnswer::No, MessageAnswer::Cancel};
        break;
    case MessageButtons::RetryCancel: answers = {MessageAnswer::Retry, MessageAnswer::Cancel}; break;
    case MessageButtons::AbortRetryIgnore:
        answers = {MessageAnswer::Abort, MessageAnswer::Retry, MessageAnswer::Ignore};
        break;
    }
    return answers.value(place, answers.first());
}

} // namespace

MessageAnswer showMessageBox(const MessageRequest &request)
{
    // The request is captured by value, so the held box does not depend on the caller's copy. When
    // it is replayed it goes through showMessageBox again and can be held again if that thread is
    // holding.
    if (HeldMessages::hold([request] { showMessageBox(request); }))
        return answerOf(request.buttons, request.defaultButton);
    stepAside();
    return messageService().show(request);
}

int showChoiceBox(const ChoiceRequest &request)
{
    if (HeldMessages::hold([request] { showChoiceBox(request); }))
        return request.defaultButton;
    stepAside();
    return messageService().choose(request);
}

QString showInputBox(const InputRequest &request)
{
    // An empty answer, as though cancelled.
    if (HeldMessages::hold([request] { showInputBox(request); }))
        return {};
    stepAside();
    return messageService().input(request);
}

bool HeldMessages::hold(const std::function<void()> &box)
{
    if (!heldOnThisThread)
        return false;
    heldOnThisThread->boxes_.append(box);
    return true;
}

void HeldMessages::show()
{
    // The list is emptied before any box runs, so boxes held again during the replay go into a new
    // list and wait for the next show().
    const QList<std::function<void()>> boxes = std::exchange(boxes_, {});
    for (const std::function<void()> &box : boxes)
        box();
}

// Keeps the thread's previous holder; the destructor restores it, so nested holders unwind in
// order.
HoldingMessages::HoldingMessages(HeldMessages &held)
    : outer_(std::exchange(heldOnThisThread, &held))
{
}

HoldingMessages::~HoldingMessages()
{
    heldOnThisThread = outer_;
}

} // namespace vlm
