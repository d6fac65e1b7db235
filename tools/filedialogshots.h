#pragma once
// The file and data-source dialogs, for tools/vlmdialogs: the open dialog
// previewing a document of the folder given and "Missing Database".

#include <QDir>
#include <QString>
#include <QWidget>

#include <functional>

namespace vlm::tools {

// Shows each dialog and saves it through `save` as NAME.png in the folder;
// false when a picture could not be written.
bool saveFileDialogs(const QDir &out, const QString &documents,
                     const std::function<bool(QWidget &, const QString &)> &save);

} // namespace vlm::tools
