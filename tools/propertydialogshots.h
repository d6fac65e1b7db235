#pragma once
// The property dialogs of the drawing objects, each filled with a small
// sample, for tools/vlmdialogs: line, shape, gradient, text (a selection
// that is partly bold), image (with a picture), picture (the chooser with
// a preview, in a folder of sample pictures made for it), clipart (the
// gallery over 18 sample files, one broken, the seventh selected), gallery
// (the clip art drawn beside the program at build time, its first page) and
// the size and font editors on a plain dialog.

#include <QDir>
#include <QString>
#include <QWidget>

#include <functional>

namespace vlm::tools {

// Shows each dialog and saves it through `save` as NAME.png in the folder;
// false when a picture could not be written.
bool savePropertyDialogs(const QDir &out, const std::function<bool(QWidget &, const QString &)> &save);

} // namespace vlm::tools
