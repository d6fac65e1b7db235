#pragma once
// The new-document dialogs, for tools/vlmdialogs: "Create New Document..."
// on each of its tabs (the card from scratch and from a template, the
// envelope from scratch and on each page of its wizard, the label and the
// barcode label), the add-ons box and the "Database Fields" checklist over
// the sample database.

#include <QDir>
#include <QString>
#include <QWidget>

#include <functional>

namespace vlm::tools {

// Shows each dialog and saves it through `save` as NAME.png in the folder;
// false when a picture could not be written.
bool saveNewDocumentDialogs(const QDir &out, const std::function<bool(QWidget &, const QString &)> &save);

} // namespace vlm::tools
