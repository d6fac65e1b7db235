#pragma once
// The predefined sizes of the new-document dialog's card and envelope
// lists, and the rule that reads an entry: the text between "(" and ")" is
// "width X height" (the X in either case), the entry's last two letters are
// the unit ("px", "in", "cm", "mm"; anything else inches). The numbers
// always carry a point, whatever the user's locale.

#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

namespace vlm {

// The card sizes, "<custom>" first.
QStringList predefinedCardSizes();
// The envelope sizes, "<custom>" first.
QStringList predefinedEnvelopeSizes();

struct PredefinedSize {
    int32_t scaleMode = 1; // ScaleModeCode of the entry's unit
    double width = 0;      // pixels at the dpi, rounded to whole pixels
    double height = 0;
};

// The entry's size at the dpi; for an envelope (landscape) a width below
// the height is swapped with it. None for an entry without "(…)" or whose
// numbers cannot be read ("<custom>" among them).
std::optional<PredefinedSize> readPredefinedSize(const QString &entry, int32_t dpi, bool landscape);

} // namespace vlm
