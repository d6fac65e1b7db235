/*
 * Puts the text in a warning message box with Yes and No buttons and returns true only for a Yes
 * answer.
 */
#include "platform/warningquestion.h"

#include "platform/messages.h"

namespace vlm {

bool askBeforeWritingOver(const QString &text)
{
    MessageRequest question;
    question.icon = MessageIcon::Warning;
    question.buttons = MessageButtons::YesNo;
    question.defaultButton = 1;
    question.text = text;
    return showMessageBox(question) == MessageAnswer::Yes;
}

} // namespace vlm
