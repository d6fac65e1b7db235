#include "common/modCommon.h"

#include <QLabel>
#include <QWidget>

namespace modCommon {

void setFeedStyleNote(QWidget *form, int feed_style)
{
    static const char *const notes[6] = {
        "Left aligned, Face up feed style.",   "Center aligned, Face up feed style.",
        "Right aligned, Face up feed style.",  "Left aligned, Face down feed style.",
        "Center aligned, Face down feed style.", "Right aligned, Face down feed style.",
    };
    if (!form || feed_style < 0 || feed_style > 11)
        return;
    if (QLabel *note = form->findChild<QLabel *>(QStringLiteral("lblNote")))
        note->setText(QString::fromLatin1(notes[feed_style % 6]));
}

QString getStampPictureName(int stamp_kind)
{
    switch (stamp_kind) {
    case 1: return QStringLiteral("BLANK");
    case 2: return QStringLiteral("AFFIX");
    case 3: return QStringLiteral("PREPAID");
    case 4: return QStringLiteral("NOPOSTAGE");
    default: return {};
    }
}

} // namespace modCommon
