#pragma once
// The new-document dialogs, for tools/vlmdialogs: "Create New Document..."
// on each of its tabs (the card from scratch, its sizes typed, and from a
// template, one of them chosen when a template file is given, the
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
// A given template file is copied into the card template folder while the
// dialog is shown, and taken out again.
bool saveNewDocumentDialogs(const QDir &out, const QString &templateFile,
                            const std::function<bool(QWidget &, const QString &)> &save);

} // namespace vlm::tools
