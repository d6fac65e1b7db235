#include "platform/filedialogs.h"

#include "platform/openfiledialog.h"
#include "platform/services.h"

#include <QFileDialog>

namespace vlm {
namespace {

// "Corvane Vellumo (*.vlm)" as Qt's name filter for the pattern: the
// description with the patterns in parentheses.
QString qtNameFilter(const FileFilter &filter)
{
    QString patterns = filter.pattern;
    patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
    return filter.description + QStringLiteral(" (") + patterns.simplified() + QLatin1Char(')');
}

class SystemFileDialogs final : public FileDialogs {
public:
    std::optional<FileChoice> saveFile(const FileDialogRequest &request) override
    {
        QFileDialog dialog(request.owner, request.title, request.folder);
        dialog.setOptions(request.confirmOverwrite
                              ? QFileDialog::DontUseNativeDialog
                              : QFileDialog::DontUseNativeDialog | QFileDialog::DontConfirmOverwrite);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        QStringList filters;
        for (const FileFilter &filter : request.filters)
            filters.append(qtNameFilter(filter));
        dialog.setNameFilters(filters);
        if (request.filterIndex >= 1 && request.filterIndex <= filters.size())
            dialog.selectNameFilter(filters.at(request.filterIndex - 1));
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return std::nullopt;
        return FileChoice{dialog.selectedFiles().constFirst(),
                          int(filters.indexOf(dialog.selectedNameFilter())) + 1};
    }

    std::optional<FileChoice> openFile(const FileDialogRequest &request) override
    {
        OpenFileDialog dialog(request);
        if (dialog.exec() != QDialog::Accepted)
            return std::nullopt;
        return dialog.choice();
    }
};

} // namespace

FileDialogs &systemFileDialogs()
{
    static SystemFileDialogs system;
    return system;
}

FileDialogs &fileDialogs()
{
    FileDialogs *installed = services::fileDialogs.current();
    return installed ? *installed : systemFileDialogs();
}

QList<FileFilter> parseFileFilters(const QString &filterText)
{
    const QStringList parts = filterText.split(QLatin1Char('|'));
    QList<FileFilter> filters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2)
        filters.append({parts.at(i), parts.at(i + 1)});
    return filters;
}

} // namespace vlm
