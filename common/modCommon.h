#pragma once
// Texts of envelope feed styles and names of the built-in stamp pictures.

#include <QString>

class QWidget;

namespace modCommon {

// Sets the form's label "lblNote" to the description of an envelope feed
// style (codes n and n + 6 share a text); any other code leaves it as it is.
void setFeedStyleNote(QWidget *form, int feedStyle);

// The tag of the built-in stamp picture of a stamp kind: 1 "BLANK",
// 2 "AFFIX", 3 "PREPAID", 4 "NOPOSTAGE"; "" for any other code.
QString getStampPictureName(int stampKind);

} // namespace modCommon
