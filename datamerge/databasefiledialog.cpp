#include "datamerge/databasefiledialog.h"

#include "common/clsPreferences.h"
#include "common/modFileOperations.h"
#include "platform/filedialogs.h"

#include <QApplication>

namespace vlm {
namespace {

class SaveDialogNames final : public DatabaseFileDialog {
public:
    QString askSaveName(const QString &filter) override
    {
        clsPreferences &preferences = getApplicationPreferences();
        FileDialogRequest request;
        request.owner = QApplication::activeWindow();
        request.title = QStringLiteral("Save As");
        request.folder = preferences.getWorkingDirectory();
        request.filters = parseFileFilters(filter);
        const std::optional<FileChoice> choice = fileDialogs().saveFile(request);
        if (!choice)
            return {};
        preferences.setWorkingDirectory(modFileOperations::getFolderPart(choice->path));
        return choice->path;
    }
};

} // namespace

DatabaseFileDialog &fileDialogDatabaseNames()
{
    static SaveDialogNames names;
    return names;
}

} // namespace vlm
