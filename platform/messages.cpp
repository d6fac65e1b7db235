#include "platform/messages.h"

#include "platform/services.h"

#include <QApplication>
#include <QMessageBox>

namespace vlm {
namespace {

QMessageBox::StandardButtons buttonsOf(MessageButtons b)
{
    switch (b) {
    case MessageButtons::Ok: return QMessageBox::Ok;
    case MessageButtons::OkCancel: return QMessageBox::Ok | QMessageBox::Cancel;
    case MessageButtons::YesNo: return QMessageBox::Yes | QMessageBox::No;
    case MessageButtons::YesNoCancel: return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    case MessageButtons::RetryCancel: return QMessageBox::Retry | QMessageBox::Cancel;
    case MessageButtons::AbortRetryIgnore: return QMessageBox::Abort | QMessageBox::Retry | QMessageBox::Ignore;
    }
    return QMessageBox::Ok;
}

QMessageBox::StandardButton nthButton(MessageButtons b, int n)
{
    static const QMessageBox::StandardButton order[] = {
        QMessageBox::Abort, QMessageBox::Retry, QMessageBox::Ignore, QMessageBox::Yes,
        QMessageBox::No, QMessageBox::Ok, QMessageBox::Cancel};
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

class QtMessageService final : public MessageService {
public:
    MessageAnswer show(const MessageRequest &request) override
    {
        QMessageBox box(QApplication::activeWindow());
        box.setWindowTitle(request.title);
        QString text = request.text;
        box.setText(text.replace(QLatin1String("\r\n"), QLatin1String("\n")));
        switch (request.icon) {
        case MessageIcon::None: box.setIcon(QMessageBox::NoIcon); break;
        case MessageIcon::Information: box.setIcon(QMessageBox::Information); break;
        case MessageIcon::Warning: box.setIcon(QMessageBox::Warning); break;
        case MessageIcon::Error: box.setIcon(QMessageBox::Critical); break;
        case MessageIcon::Question: box.setIcon(QMessageBox::Question); break;
        }
        box.setStandardButtons(buttonsOf(request.buttons));
        box.setDefaultButton(nthButton(request.buttons, request.defaultButton));
        return answerOf(box.exec());
    }
};

QtMessageService &qtService()
{
    static QtMessageService service;
    return service;
}

} // namespace

MessageService &messageService()
{
    MessageService *installed = services::messageService.current();
    return installed ? *installed : qtService();
}

MessageAnswer showMessageBox(const MessageRequest &request)
{
    return messageService().show(request);
}

} // namespace vlm
