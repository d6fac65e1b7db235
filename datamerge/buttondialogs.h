#pragma once
// The small dialogs that ask what to do with unsaved database changes: a
// text and a few buttons, each standing for a SaveChoiceCode. They are
// shown as button boxes of the message service; Escape and the close box
// answer Cancel.

#include <QList>
#include <QString>
#include <QStringList>

namespace SaveChoiceCode {
constexpr int Save = 0;
constexpr int RemindLater = 1;
constexpr int DiscardChanges = 2;
constexpr int Cancel = 3;
} // namespace SaveChoiceCode

namespace modDatabaseDriver {

struct ButtonDialog {
    struct Button {
        QString caption;
        int code;
    };
    QString title;
    QStringList lines;
    QList<Button> buttons; // the first is the default button
};

// "Database Modified": "&Save Now" (Save), "&Remind Later", "&Cancel".
const ButtonDialog &frmSaveReminder();
// "Save database changes", asked when a document window closes: "&Save"
// (Save), "&Discard Changes", "&Cancel".
const ButtonDialog &frmQuitDatabase();

// Shows the dialog modally and answers the code of the button pressed.
int showButtonDialog(const ButtonDialog &form);

} // namespace modDatabaseDriver
