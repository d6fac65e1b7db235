/*
 * Supplies the platform-backed database file dialog and the checks made on a chosen save name.
 * FileDialogNames builds each request from the active window and the stored working directory. On
 * a choice it stores the chosen file's folder back as the working directory. askDatabaseSaveName
 * goes through whichever dialog the services currently hold and asks itself about overwriting. It
 * ends with the code-page warning of warnOfUnstorablePath.
 */
#include "datamerge/databasefiledialog.h"

#include "common/clsPreferences.h"
#include "common/modError.h"
#include "common/modFileOperations.h"
#include "datamerge/modDatabaseDriver.h"
#include "datamerge/services.h"
#include "platform/cp1252.h"
#include "platform/filedialogs.h"
#include "platform/messages.h"

#include <QApplication>
#include <QFileInfo>

namespace vlm {

namespace {

// The platform's file dialogs, owned by the active window, starting in the
// working directory, which becomes the chosen file's folder.
class FileDialogNames final : public DatabaseFileDialog {
public:
    QString askSaveName(const QString &filter) override
    {
        FileDialogRequest request = startRequest(QStringLiteral("Save As"), filter);
        // Left on, the platform dialog would ask about overwriting as well, and the user would be
        // asked twice.
        request.confirmOverwrite = false; // askDatabaseSaveName asks
        return kept(fileDialogs().saveFile(request));
    }

    QString askPictureFile() override
    {
        FileDialogRequest request = startRequest(
            QStringLiteral("Open"),
            QStringLiteral("JPEG Files|*.jpg|Bitmap Images|*.bmp|Icon Files|*.ico|Gif Files|*.gif"));
        // A picture to load must already exist on disk.
        request.mustExist = true;
        return kept(fileDialogs().openFile(request));
    }

private:
    static FileDialogRequest startRequest(const QString &title, const QString &filter)
    {
        FileDialogRequest request;
        // QApplication::activeWindow gives null when no window of the program is active, and the
        // request then has no owner.
        request.owner = QApplication::activeWindow();
        request.title = title;
        request.folder = getApplicationPreferences().getWorkingDirectory();
        request.filters = parseFileFilters(filter);
        return request;
    }

    static QString kept(const std::optional<FileChoice> &choice)
    {
        // A cancelled dialog leaves the working directory as it was.
        if (!choice)
            return {};
        getApplicationPreferences().setWorkingDirectory(modFileOperations::getFolderPart(choice->path));
        return choice->path;
    }
};

} // namespace

DatabaseFileDialog &fileDialogDatabaseNames()
{
    static FileDialogNames names;
    return names;
}

QString askDatabaseSaveName()
{
    DatabaseFileDialog *dialog = services::databaseFileDialog.current();
    // Without an installed dialog the name is empty, and the function returns as if the user had
    // cancelled.
    const QString name = dialog ? dialog->askSaveName(modDatabaseDriver::DatabaseSaveFilter) : QString();
    if (name.isEmpty())
        return {};
    if (QFileInfo::exists(name)) {
        MessageRequest question;
        question.text = name + QStringLiteral(" already exists.\r\nDo you want to replace it?");
        question.icon = MessageIcon::Warning;
        question.buttons = MessageButtons::YesNo;
        question.defaultButton = 1;
        // Only an explicit Yes replaces the file; any other answer returns an empty name.
        if (showMessageBox(question) != MessageAnswer::Yes)
            return {};
    }
    // The warning does not stop the save: the name is still returned after it is shown.
    warnOfUnstorablePath(name);
    return name;
}

void warnOfUnstorablePath(const QString &path)
{
    // Paths that fit Windows-1252 pass without a message.
    if (fitsCp1252(path))
        return;
    modError::showMessage(
        modError::Warning,
        path
            + QStringLiteral("\r\nholds characters that a document file cannot keep: a document "
                             "that uses this database will not find it when it is opened again."));
}

} // namespace vlm
