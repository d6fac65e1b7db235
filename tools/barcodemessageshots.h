#pragma once
// The boxes that tell of a barcode drawn otherwise than it was given, for
// tools/vlmdialogs: the Barcode dialog's error at OK on an EAN-13 code
// typed short, its warnings on a Code 39 that runs past an address label,
// on modules too narrow to scan, on a POSTNET code outside the sizes USPS
// takes and on an EAN-13 whose quiet zone the label's edge cuts, an ISBN's top line wider than its
// barcode, serial numbers that outgrow an EAN-13 (at OK and before a run),
// a numbered run's report of copies that print their barcode as another
// code and cut at the label's edge, labels whose column the paper cuts
// (the document's notice and the run's of its barcode), and the
// "Serialized" frame with a start of more digits than its count, shown and
// refused at OK.

#include <QDir>
#include <QString>
#include <QWidget>

#include <functional>

namespace vlm::tools {

// Brings up each box and saves it through `save` as NAME.png in the folder;
// false when a picture could not be written or a box did not come.
bool saveBarcodeMessages(const QDir &out, const std::function<bool(QWidget &, const QString &)> &save);

} // namespace vlm::tools
