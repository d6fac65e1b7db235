#pragma once
// The boxes that tell of a barcode drawn otherwise than it was given, for
// tools/vlmdialogs: the Barcode dialog's error at OK on an EAN-13 code
// typed short, its warnings on a Code 39 that runs past an address label
// and on modules too narrow to scan, a numbered run's report of copies
// that print their barcode as another code and cut at the label's edge, and
// the "Serialized" frame with a start of more digits than its count, shown
// and refused at OK.

#include <QDir>
#include <QString>
#include <QWidget>

#include <functional>

namespace vlm::tools {

// Brings up each box and saves it through `save` as NAME.png in the folder;
// false when a picture could not be written or a box did not come.
bool saveBarcodeMessages(const QDir &out, const std::function<bool(QWidget &, const QString &)> &save);

} // namespace vlm::tools
