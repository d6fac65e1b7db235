/*
 * Collects the Flawed notes that drawing objects raise about one another's cleared marks, checking
 * every ordered pair of objects that have such marks.
 */
#include "document/objects/crowdedmarks.h"

#include <optional>
#include <utility>

namespace vlm {

QList<DrawingNote> crowdingNotes(const QList<const DrawingObject *> &objects, const DrawingObject *of)
{
    // Null objects and objects without cleared marks are left out of both loops.
    QList<std::pair<const DrawingObject *, ClearedMarks>> marked;
    for (const DrawingObject *object : objects)
        if (object)
            if (std::optional<ClearedMarks> marks = object->clearedMarks())
                marked.append({object, std::move(*marks)});
    QList<DrawingNote> notes;
    for (const auto &[object, marks] : marked)
        for (const auto &[other, otherMarks] : marked) {
            // An object is never checked against its own marks. With `of`, only pairs that include
            // it are checked.
            if (other == object || (of && object != of && other != of))
                continue;
            if (const QString notice = object->crowdedNotice(otherMarks); !notice.isEmpty())
                notes.append({DrawingNote::Flawed, notice});
        }
    return notes;
}

} // namespace vlm
