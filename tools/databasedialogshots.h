#pragma once
// The database dialogs over a sample table "Staff" of 120 people with a
// photo, a date, a salary and notes each, for tools/vlmdialogs: the
// "Database" dialog on each of its four tabs (the Records tab sorted by
// name, a row chosen) and the "Add Table", "Add Fields", record, "Search
// Records", "Date" and "Insert Database Fields" dialogs on the same table. The data lives in a
// throw-away program folder while the pictures are taken.

#include <QDir>
#include <QString>
#include <QWidget>

#include <functional>

namespace vlm::tools {

// Shows each dialog and saves it through `save` as NAME.png in the folder;
// false when a picture could not be written or the sample could not be made.
bool saveDatabaseDialogs(const QDir &out, const std::function<bool(QWidget &, const QString &)> &save);

} // namespace vlm::tools
