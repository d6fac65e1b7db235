#include "datamerge/databasefiledialog.h"

#include "common/modError.h"
#include "datamerge/modDatabaseDriver.h"
#include "datamerge/services.h"
#include "platform/cp1252.h"
#include "platform/messages.h"

#include <QFileInfo>

namespace vlm {

QString askDatabaseSaveName()
{
    DatabaseFileDialog *dialog = services::databaseFileDialog.current();
    const QString name = dialog ? dialog->askSaveName(modDatabaseDriver::DatabaseSaveFilter) : QString();
    if (name.isEmpty())
        return {};
    if (QFileInfo::exists(name)) {
        MessageRequest question;
        question.text = name + QStringLiteral(" already exists.\r\nDo you want to replace it?");
        question.icon = MessageIcon::Warning;
        question.buttons = MessageButtons::YesNo;
        question.defaultButton = 1;
        if (showMessageBox(question) != MessageAnswer::Yes)
            return {};
    }
    warnOfUnstorablePath(name);
    return name;
}

void warnOfUnstorablePath(const QString &path)
{
    if (fitsCp1252(path))
        return;
    modError::showMessage(
        modError::Warning,
        path
            + QStringLiteral("\r\nholds characters that a document file cannot keep: a document "
                             "that uses this database will not find it when it is opened again."));
}

} // namespace vlm
