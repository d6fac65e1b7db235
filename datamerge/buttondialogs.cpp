/*
 * Keeps the two save-choice dialogs as function-local statics built on first use, and shows any
 * ButtonDialog through the message service's choice box, mapping the index of the pressed button
 * back to its code.
 */
#include "datamerge/buttondialogs.h"

#include "platform/messages.h"

namespace modDatabaseDriver {

const ButtonDialog &frmSaveReminder()
{
    static const ButtonDialog form{
        QStringLiteral("Database Modified"),
        {QStringLiteral("You have made changes to the working copy of the database. "),
         QStringLiteral("Do you wish to reflect these changes in the original database as well ?")},
        {{QStringLiteral("&Save Now"), SaveChoiceCode::Save},
         {QStringLiteral("&Remind Later"), SaveChoiceCode::RemindLater},
         {QStringLiteral("&Cancel"), SaveChoiceCode::Cancel}}};
    return form;
}

const ButtonDialog &frmQuitDatabase()
{
    static const ButtonDialog form{
        QStringLiteral("Save database changes"),
        {QStringLiteral(
             "Changes made to the to the working copy of the database have not been saved back in to "
             "the original (master) database."),
         QStringLiteral("Do you want to save database changes?")},
        {{QStringLiteral("&Save"), SaveChoiceCode::Save},
         {QStringLiteral("&Discard Changes"), SaveChoiceCode::DiscardChanges},
         {QStringLiteral("&Cancel"), SaveChoiceCode::Cancel}}};
    return form;
}

int showButtonDialog(const ButtonDialog &form)
{
    vlm::ChoiceRequest request;
    request.title = form.title;
    request.lines = form.lines;
    request.icon = vlm::MessageIcon::Question;
    // Captions keep their order, so the index the choice box answers is the index in form.buttons;
    // the button coded Cancel becomes the cancel button, the last one if several are.
    for (qsizetype i = 0; i < form.buttons.size(); ++i) {
        request.buttons.append(form.buttons.at(i).caption);
        if (form.buttons.at(i).code == SaveChoiceCode::Cancel)
            request.cancelButton = int(i);
    }
    const int pressed = vlm::showChoiceBox(request);
    // Any answer outside the buttons, a negative one included, counts as Cancel.
    if (pressed < 0 || pressed >= form.buttons.size())
        return SaveChoiceCode::Cancel;
    return form.buttons.at(pressed).code;
}

} // namespace modDatabaseDriver
