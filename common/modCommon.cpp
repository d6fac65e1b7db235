/*
 * Maps numeric codes from the envelope and stamp forms to the texts and picture tags that go with
 * them, using fixed tables with no state.
 */
#include "common/modCommon.h"

#include <QLabel>
#include <QWidget>

namespace modCommon {

void setFeedStyleNote(QWidget *form, int feedStyle)
{
    static const char *const notes[6] = {
        "Left aligned, Face up feed style.",     "Center aligned, Face up feed style.",
        "Right aligned, Face up feed style.",    "Left aligned, Face down feed style.",
        "Center aligned, Face down feed style.", "Right aligned, Face down feed style.",
    };
    // Codes 0 to 11 pass, and the table index is taken modulo 6. Code 8 therefore shows the same
    // text as code 2, "Right aligned, Face up feed style.".
    if (!form || feedStyle < 0 || feedStyle > 11)
        return;
    // A form with no QLabel named lblNote is left unchanged.
    if (QLabel *note = form->findChild<QLabel *>(QStringLiteral("lblNote")))
        note->setText(QString::fromLatin1(notes[feedStyle % 6]));
}

QString getStampPictureName(int stampKind)
{
    switch (stampKind) {
    case 1: return QStringLiteral("BLANK");
    case 2: return QStringLiteral("AFFIX");
    case 3: return QStringLiteral("PREPAID");
    case 4: return QStringLiteral("NOPOSTAGE");
    default: return {};
    }
}

} // namespace modCommon
