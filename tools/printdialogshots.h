#pragma once
// The print dialogs over a merged label sheet, for tools/vlmdialogs: a
// label of 2.63 x 1 inches with the name and city of a sample table of 45
// people, 3 x 10 to a letter sheet; the print preview of its first sheet,
// the print dialog (on a stand-in printer "Office"), the progress of a
// run, the printer setup on
// "Office" and on the PDF file (beside "Front Desk"), the print options on
// each tab, the page settings on each tab (and an envelope's feed tab), the
// boxes that printing tells (a file to write over, a paused queue, a chosen
// printer gone, a printing system that does not answer) and the "Auto
// Number" dialog. The data lives in a throw-away folder while the
// pictures are taken.

#include <QDir>
#include <QString>
#include <QWidget>

#include <functional>

namespace vlm::tools {

// Shows each dialog and saves it through `save` as NAME.png in the folder;
// false when a picture could not be written or the sample could not be made.
bool savePrintDialogs(const QDir &out, const std::function<bool(QWidget &, const QString &)> &save);

} // namespace vlm::tools
