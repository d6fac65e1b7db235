/*
 * Wraps the platform message box in two fixed shapes: an error notice, and a Yes/No question whose
 * answer comes back as a bool.
 */
#include "datamerge/dialogs/dialogmessages.h"

namespace vlm::dbmessages {

void showErrorBox(const QString &text)
{
    MessageRequest box;
    box.text = text;
    box.icon = MessageIcon::Error;
    box.title = QStringLiteral("Error");
    showMessageBox(box);
}

bool askYesNo(const QString &text, MessageIcon icon)
{
    MessageRequest question;
    question.text = text;
    question.icon = icon;
    question.buttons = MessageButtons::YesNo;
    // Any answer other than Yes gives false.
    return showMessageBox(question) == MessageAnswer::Yes;
}

} // namespace vlm::dbmessages
