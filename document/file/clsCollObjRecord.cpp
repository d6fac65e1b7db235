// The objects text of an object list.

#include "document/layers/clsCollObj.h"

#include "common/failures.h"

#include <QList>

#include <algorithm>

namespace {

const QByteArray ObjectsBegin = "<#OBJECTS:";
const QByteArray ObjectsEnd = "<##OBJECTS##>";
const QByteArray ObjectBegin = "<#OBJ#>";
const QByteArray ObjectEnd = "<##OBJ##>";
const QByteArray LineBreak = "\r\n";

// The pieces of the text between the separators, without what follows the
// last separator.
QList<QByteArrayView> piecesBefore(QByteArrayView text, QByteArrayView separator)
{
    QList<QByteArrayView> pieces;
    qsizetype start = 0;
    for (qsizetype found = text.indexOf(separator, start); found >= 0;
         found = text.indexOf(separator, start)) {
        pieces.append(text.sliced(start, found - start));
        start = found + separator.size();
    }
    return pieces;
}

} // namespace

QByteArray clsCollObj::writeObject() const
{
    QByteArray objects;
    for (int32_t i = 1; i <= getNumberOfObjects(); ++i) {
        vlm::skippingFailures([&] {
            const QByteArray record = getObjectItem(i)->writeObject();
            // An object that cannot be written is left out rather than
            // stored as an empty record, which would read back as a new line.
            if (record.isEmpty())
                return;
            objects += ObjectBegin + LineBreak + record + ObjectEnd + LineBreak;
        });
    }
    if (objects.isEmpty())
        return LineBreak;
    return ObjectsBegin + QByteArray::number(objects.size()) + "#>" + LineBreak + objects + ObjectsEnd;
}

void clsCollObj::readObject(QByteArrayView objectsText)
{
    const qsizetype begin = objectsText.indexOf(ObjectsBegin);
    if (begin < 0)
        return;
    const qsizetype end = objectsText.indexOf(ObjectsEnd, begin + ObjectsBegin.size());
    if (end < 0)
        return;
    // As long as the distance between the two tags, from right after the
    // begin tag; the end lies inside the end tag, after the last separator.
    const qsizetype start = begin + ObjectsBegin.size();
    const QByteArrayView body = objectsText.sliced(start, std::min(end - begin, objectsText.size() - start));
    const QList<QByteArrayView> pieces = piecesBefore(body, ObjectEnd);
    // Named and put on top all at once: one by one, each name and each
    // insertion would go over the whole list.
    vlm::ObjectNamer namer = namerOfThisList();
    clsArrayList<clsObject>::Sequence read;
    for (qsizetype i = pieces.size() - 1; i >= 0; --i) {
        vlm::skippingFailures([&] {
            Object object = std::make_shared<clsObject>();
            object->readObject(pieces[i]);
            if (object->getObjectName().isEmpty())
                object->setObjectName(namer.nextName(object->getObjectIdentifier()));
            else
                namer.addName(object->getObjectName());
            read.push_back(std::move(object));
        });
    }
    std::reverse(read.begin(), read.end());
    objects_.addAllToTop(read);
}
