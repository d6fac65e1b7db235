#include "platform/filedialogs.h"

#include "platform/openfiledialog.h"
#include "platform/services.h"

#include <QComboBox>
#include <QFileDialog>

#include <utility>

namespace vlm {
namespace {

// The patterns of a type as Qt lists them: blank-separated, without the
// blanks around each ("*.bmp *.gif" of " *.bmp;*.gif").
QString blankSeparated(QString patterns)
{
    return patterns.replace(QLatin1Char(';'), QLatin1Char(' ')).simplified();
}

// Qt's name filter of a type: the description with the patterns in
// parentheses. A description that already ends in its patterns in
// parentheses ("Corvane Vellumo (*.vlm)") names them once.
QString qtNameFilter(const FileFilter &filter)
{
    const QString patterns = blankSeparated(filter.pattern);
    QString description = filter.description.trimmed();
    if (description.endsWith(QLatin1Char(')'))) {
        const qsizetype open = description.lastIndexOf(QLatin1Char('('));
        if (open >= 0
            && blankSeparated(description.mid(open + 1, description.size() - open - 2))
                       .compare(patterns, Qt::CaseInsensitive)
                   == 0)
            description = description.left(open).trimmed();
    }
    return description + QStringLiteral(" (") + patterns + QLatin1Char(')');
}

// The request's file types on a Qt dialog, its chosen type selected; the
// Qt name filters in the request's order.
QStringList setNameFilters(QFileDialog &dialog, const FileDialogRequest &request)
{
    QStringList filters;
    for (const FileFilter &filter : request.filters)
        filters.append(qtNameFilter(filter));
    dialog.setNameFilters(filters);
    if (request.filterIndex >= 1 && request.filterIndex <= filters.size())
        dialog.selectNameFilter(filters.at(request.filterIndex - 1));
    return filters;
}

// Qt's dialog leaves its folder and type lists unnamed: a screen reader
// hears their labels' words.
void nameComboBoxes(QFileDialog &dialog)
{
    for (const auto &[name, label] :
         {std::pair{"lookInCombo", "Look in"}, std::pair{"fileTypeCombo", "Files of type"}})
        if (auto *box = dialog.findChild<QComboBox *>(QLatin1String(name)))
            box->setAccessibleName(QLatin1String(label));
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
        nameComboBoxes(dialog);
        const QStringList filters = setNameFilters(dialog, request);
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

    std::optional<QStringList> openFiles(const FileDialogRequest &request) override
    {
        QFileDialog dialog(request.owner, request.title, request.folder);
        dialog.setOptions(QFileDialog::DontUseNativeDialog);
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(QFileDialog::ExistingFiles);
        nameComboBoxes(dialog);
        setNameFilters(dialog, request);
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return std::nullopt;
        return dialog.selectedFiles();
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
