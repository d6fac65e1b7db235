#pragma once
// The dialogs' font lists and the font names that texts and settings store.
// A stored name may name a font that is not installed (a document made
// elsewhere, the preferred "Arial"): the text is then drawn in the family
// that the system matches to it, and that is the family a list shows. The
// stored name is left as it is until the user chooses another entry.

#include <QString>

class QComboBox;

namespace vlm {

// The font sizes, in points, that the dialogs' size lists offer.
constexpr int LeastFontSize = 2;
constexpr int MostFontSize = 72;

// Adds those sizes to a list, smallest first.
void addFontSizes(QComboBox &list);

// The list entry that stands for a font name: the name's own entry, else the
// entry of the family drawn in its place; -1 when neither is listed. Entries
// may carry a foundry ("Liberation Sans [1ASC]").
int fontEntry(const QComboBox &list, const QString &name);

// Selects fontEntry(list, name) and returns it; with -1 the list keeps its
// selection.
int selectFontEntry(QComboBox &list, const QString &name);

} // namespace vlm
