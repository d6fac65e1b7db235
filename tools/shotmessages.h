#pragma once
// A message service for pictures of the program's boxes (tools/vlmdialogs):
// the box it is told to expect is saved as it would show, then answered.

#include "platform/messagebox.h"

#include <QAbstractButton>
#include <QDir>
#include <QMessageBox>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <utility>

namespace vlm::tools {

// The box expected next becomes its picture, answered by the given answer;
// a button box is answered by its cancel button.
class ShotMessages final : public MessageService {
public:
    ShotMessages(const QDir &out, const std::function<bool(QWidget &, const QString &)> &save)
        : out_(out)
        , save_(save)
    {
    }
    void expect(const char *name, MessageAnswer answer)
    {
        name_ = QLatin1String(name);
        answer_ = answer;
    }
    // The box expected came and was saved.
    bool shot() { return std::exchange(shot_, false); }

    MessageAnswer show(const MessageRequest &request) override
    {
        shoot(*makeMessageBox(request));
        return answer_;
    }
    int choose(const ChoiceRequest &request) override
    {
        QList<QAbstractButton *> buttons;
        shoot(*makeChoiceBox(request, buttons));
        return request.cancelButton;
    }

private:
    void shoot(QMessageBox &box)
    {
        if (!name_.isEmpty())
            shot_ = save_(box, out_.filePath(std::exchange(name_, {})));
        box.hide();
    }

    QDir out_;
    std::function<bool(QWidget &, const QString &)> save_;
    QString name_;
    MessageAnswer answer_ = MessageAnswer::Ok;
    bool shot_ = false;
};

} // namespace vlm::tools
