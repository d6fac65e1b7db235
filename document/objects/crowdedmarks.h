#pragma once
// What the objects of a card whose marks others keep clear of
// (DrawingObject::clearedMarks: a barcode's bars and its quiet zones) tell
// of one another.

#include "document/objects/drawingobject.h"

#include <QList>

namespace vlm {

// Each object's crowdedNotice of every other's cleared marks, as Flawed
// notes, in the order of the objects; with `of`, only those of it and of
// the others about it.
QList<DrawingNote> crowdingNotes(const QList<const DrawingObject *> &objects,
                                 const DrawingObject *of = nullptr);

} // namespace vlm
