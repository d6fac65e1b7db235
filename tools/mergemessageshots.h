#pragma once
// The boxes that tell of a merge's records, for tools/vlmdialogs: a merged
// run's report of the records whose pictures were refused, the questions
// before a run and at Refresh about a database that another program changed
// while it was open (without and with unsaved edits), and the errors of a
// database that another program holds locked, at its attaching and at a
// Print, over a throw-away program folder.

#include <QDir>
#include <QString>
#include <QWidget>

#include <functional>

namespace vlm::tools {

// Brings up each box and saves it through `save` as NAME.png in the folder;
// false when a picture could not be written or a box did not come.
bool saveMergeMessages(const QDir &out, const std::function<bool(QWidget &, const QString &)> &save);

} // namespace vlm::tools
