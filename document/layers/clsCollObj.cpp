/*
 * Implements the object list of a layer: tracking the active object, passing z-order moves to
 * objects_, acting on every selected object, managing selection handles, adding and removing
 * objects, deep copying, drawing and finding objects by name. The active object is held as a
 * shared pointer, and its position is worked out again by name on each call, so it follows the
 * object through reordering. Selection is the isSelected flag on each envelope. getSelection
 * gathers the selected envelopes into a new list that shares them, and deleteSelection maps that
 * list back to this one by name. Unique names come from an ObjectNamer built afresh from all
 * current names.
 */
#include "document/layers/clsCollObj.h"

#include "common/failures.h"
#include "platform/error.h"
#include "common/numbertext.h"

#include <algorithm>

void clsCollObj::setActiveObjectIndex(int32_t activeObjectIndex)
{
    active_ = getObjectItem(activeObjectIndex);
}

int32_t clsCollObj::getActiveObjectIndex() const
{
    // The position is looked up by name on each call, so after a z-order move the new position is
    // reported. An active envelope that is not in this list gives 0.
    return getObjectPosition(active_.get());
}

void clsCollObj::setActiveObjectToNext()
{
    const int32_t count = getNumberOfObjects();
    if (count < 2)
        return;
    const int32_t index = getActiveObjectIndex();
    // Example with count 3: index 2 gives 3, index 3 wraps to 1, and index 0 (none active) gives
    // 1.
    setActiveObjectIndex(index == 0 || index >= count ? 1 : index + 1);
}

void clsCollObj::setActiveObjectToPrevious()
{
    const int32_t count = getNumberOfObjects();
    if (count < 2)
        return;
    const int32_t index = getActiveObjectIndex();
    // Index 0 also comes up when active_ holds an envelope whose name is not in this list; in that
    // case reset drops it.
    if (index == 0)
        active_.reset();
    else
        setActiveObjectIndex(index == 1 ? count : index - 1);
}

bool clsCollObj::isActiveObjectAtFront() const
{
    return isObjectAtFront(active_.get());
}

bool clsCollObj::isActiveObjectAtBack() const
{
    return isObjectAtBack(active_.get());
}

bool clsCollObj::isObjectAtFront(const clsObject *object) const
{
    return getObjectPosition(object) == 1;
}

bool clsCollObj::isObjectAtBack(const clsObject *object) const
{
    const int32_t position = getObjectPosition(object);
    // The position > 0 test matters for an empty list: without it, an absent object (position 0)
    // would equal the count 0 and be reported as at the back.
    return position > 0 && position == getNumberOfObjects();
}

bool clsCollObj::bringObjectToTop(int32_t index)
{
    return objects_.bringToTop(index);
}

bool clsCollObj::sendObjectToBottom(int32_t index)
{
    return objects_.sendToBottom(index);
}

bool clsCollObj::raiseObject(int32_t index)
{
    return objects_.raisePosition(index);
}

bool clsCollObj::lowerObject(int32_t index)
{
    return objects_.lowerPosition(index);
}

std::shared_ptr<clsCollObj> clsCollObj::getSelection() const
{
    // Envelopes go straight into the new list's objects_, bypassing addObject, so they keep their
    // names and stay the same references as in this list.
    auto selection = std::make_shared<clsCollObj>();
    for (int32_t i = 1; i <= getNumberOfObjects(); ++i) {
        const Object object = getObjectItem(i);
        if (object->isSelected())
            selection->objects_.add(object);
    }
    // The active object is copied over even when it is not itself selected.
    selection->setActiveObject(active_);
    return selection;
}

void clsCollObj::deleteSelection()
{
    // The selection is a snapshot, so its own positions stay fixed while this list shrinks. Each
    // object is located again here by name, ignoring case, because each removal shifts the
    // positions after it.
    const std::shared_ptr<clsCollObj> selection = getSelection();
    for (int32_t i = 1; i <= selection->getNumberOfObjects(); ++i) {
        const int32_t position = findObjectIgnoringCase(selection->getObjectItem(i)->getObjectName());
        if (position > 0)
            removeObject(position);
    }
}

void clsCollObj::clearSelection()
{
    for (int32_t i = 1; i <= getNumberOfObjects(); ++i)
        getObjectItem(i)->setSelected(false);
    active_.reset();
}

void clsCollObj::selectAll()
{
    for (int32_t i = 1; i <= getNumberOfObjects(); ++i)
        getObjectItem(i)->setSelected(true);
    active_ = getTopMostObject();
}

void clsCollObj::moveSelection(int32_t xOffset, int32_t yOffset)
{
    for (int32_t i = 1; i <= getNumberOfObjects(); ++i) {
        const Object object = getObjectItem(i);
        if (object->isSelected())
            object->moveObject(xOffset, yOffset);
    }
}

void clsCollObj::resizeSelection(int32_t newWidth, int32_t newHeight)
{
    for (int32_t i = 1; i <= getNumberOfObjects(); ++i) {
        const Object object = getObjectItem(i);
        if (object->isSelected())
            object->resizeObject(newWidth, newHeight);
    }
}

void clsCollObj::reshapeSelection(int32_t newX, int32_t newY, int32_t newWidth, int32_t newHeight)
{
    for (int32_t i = 1; i <= getNumberOfObjects(); ++i) {
        const Object object = getObjectItem(i);
        if (object->isSelected())
            object->reshapeObject(newX, newY, newWidth, newHeight);
    }
}

void clsCollObj::moveGhostImage(vlm::GhostOverlay &picBox, int32_t prevXminOffset, int32_t prevYminOffset,
                                int32_t prevXmaxOffset, int32_t prevYmaxOffset, int32_t newXminOffset,
                                int32_t newYminOffset, int32_t newXmaxOffset, int32_t newYmaxOffset,
                                vlm::Zoom zoom, int32_t moveActivity)
{
    for (int32_t i = 1; i <= getNumberOfObjects(); ++i) {
        const Object object = getObjectItem(i);
        if (!object->isSelected())
            continue;
        // With moveActivity 1 both calls run, and the outline at the previous offsets is handled
        // before the new one is drawn.
        if (moveActivity != 0)
            object->showGhostImage(picBox, prevXminOffset, prevYminOffset, prevXmaxOffset, prevYmaxOffset,
                                   zoom);
        if (moveActivity != 2)
            object->showGhostImage(picBox, newXminOffset, newYminOffset, newXmaxOffset, newYmaxOffset, zoom);
    }
}

bool clsCollObj::loadSelectors(vlm::SelectorHost &imgSelector, bool showResizingCursors)
{
    return vlm::reportingFailures(QStringLiteral("loadSelectors"), vlm::ErrorsOnly, [&] {
        // Runs from back to front, in the same order that GeneratePicture draws.
        for (int32_t i = getNumberOfObjects(); i >= 1; --i) {
            const Object object = getObjectItem(i);
            if (!object->isSelected())
                continue;
            // The active object is matched by name, not by pointer.
            const bool isActive = active_ && object->getObjectName() == active_->getObjectName();
            // Returning false ends the loop. Handles already loaded for higher positions stay
            // loaded.
            if (!object->loadSelectors(imgSelector, isActive, showResizingCursors))
                return false;
        }
        return true;
    });
}

bool clsCollObj::showSelectors(bool isVisible, vlm::Zoom zoom)
{
    return vlm::reportingFailures(QStringLiteral("showSelectors"), vlm::ErrorsOnly, [&] {
        for (int32_t i = getNumberOfObjects(); i >= 1; --i) {
            const Object object = getObjectItem(i);
            if (object->isSelected() && !object->showSelectors(isVisible, zoom))
                return false;
        }
        return true;
    });
}

bool clsCollObj::unloadSelectors()
{
    return vlm::reportingFailures(QStringLiteral("unloadSelectors"), vlm::ErrorsOnly, [&] {
        for (int32_t i = 1; i <= getNumberOfObjects(); ++i) {
            // Acts on every object, selected or not.
            if (!getObjectItem(i)->unloadSelectors())
                return false;
        }
        return true;
    });
}

void clsCollObj::unHighlightObject()
{
    for (int32_t i = 1; i <= getNumberOfObjects(); ++i)
        getObjectItem(i)->setHightlighted(false);
}

bool clsCollObj::addObject(Object &newObject)
{
    return vlm::skippingFailures([&] {
        // newObject is taken by reference, so the caller's pointer ends up holding the new
        // envelope created here.
        if (!newObject)
            newObject = std::make_shared<clsObject>();
        // The name is chosen before insertion, so the namer sees only the objects already in the
        // list.
        if (newObject->getObjectName().isEmpty())
            newObject->setObjectName(getUniqueObjectName(*newObject));
        return objects_.addToTop(newObject);
    });
}

bool clsCollObj::addObjectAtPosition(int32_t newPosition, Object &newObject)
{
    return vlm::skippingFailures([&] {
        if (!newObject)
            newObject = std::make_shared<clsObject>();
        if (newObject->getObjectName().isEmpty())
            newObject->setObjectName(getUniqueObjectName(*newObject));
        return objects_.addBefore(newPosition, newObject);
    });
}

bool clsCollObj::doesObjectNameExists(const QString &objectName) const
{
    return findObjectIgnoringCase(objectName) > 0;
}

bool clsCollObj::removeObject(int32_t objIndex)
{
    return vlm::skippingFailures([&] {
        const Object object = getObjectItem(objIndex);
        if (!object)
            return false;
        // The active position is checked before removal, because afterwards the later positions
        // shift by one.
        if (getActiveObjectIndex() == objIndex)
            active_.reset();
        // The result of unloadSelectors is ignored; removal goes ahead either way.
        object->unloadSelectors();
        if (!objects_.remove(objIndex))
            return false;
        // This also runs when no object was active before the call, so removing any object can
        // choose a new active one.
        if (!active_) {
            for (int32_t i = 1; i <= getNumberOfObjects(); ++i) {
                if (getObjectItem(i)->isSelected()) {
                    active_ = getObjectItem(i);
                    break;
                }
            }
        }
        return true;
    });
}

void clsCollObj::clearAllObjects()
{
    unloadSelectors();
    objects_.clear();
    active_.reset();
}

void clsCollObj::assignObject(const clsCollObj &srcObjects)
{
    if (&srcObjects == this)
        return;
    // The copies are built in a separate list and swapped in at once, so every source object is
    // read before objects_ changes.
    clsArrayList<clsObject> copies;
    for (int32_t i = 1; i <= srcObjects.getNumberOfObjects(); ++i) {
        auto copy = std::make_shared<clsObject>();
        copy->assignObject(*srcObjects.getObjectItem(i));
        copies.add(copy);
    }
    objects_ = copies;
    // The source's active position is applied to the new list. A source with no active object
    // gives position 0, and getObjectItem returns nullptr for it.
    active_ = getObjectItem(srcObjects.getActiveObjectIndex());
}

void clsCollObj::GeneratePicture(vlm::PictureBox &picObjects)
{
    vlm::reportingFailures(QStringLiteral("GeneratePicture"), vlm::ErrorsOnly, [&] {
        // Drawing runs from the last position to the first, so position 1 is painted last and
        // appears in front.
        for (int32_t i = getNumberOfObjects(); i >= 1; --i)
            getObjectItem(i)->draw(picObjects);
    });
}

int32_t clsCollObj::getObjectPosition(const clsObject *object) const
{
    if (!object)
        return 0;
    const QString name = object->getObjectName();
    for (int32_t i = 1; i <= getNumberOfObjects(); ++i) {
        // The comparison is exact, and the first match wins.
        if (getObjectItem(i)->getObjectName() == name)
            return i;
    }
    return 0;
}

QString clsCollObj::getUniqueObjectName(const clsObject &object) const
{
    return namerOfThisList().nextName(object.getObjectIdentifier());
}

vlm::ObjectNamer clsCollObj::namerOfThisList() const
{
    vlm::ObjectNamer namer;
    // The namer is built anew on each call from every current name, so its cost grows with the
    // list.
    for (int32_t i = 1; i <= getNumberOfObjects(); ++i)
        namer.addName(getObjectItem(i)->getObjectName());
    return namer;
}

void clsCollObj::rescaleObjects(double newWidthRatio, double newHeightRatio, clsPageSettings &pageSettings)
{
    for (int32_t i = 1; i <= getNumberOfObjects(); ++i)
        getObjectItem(i)->rescaleObject(newWidthRatio, newHeightRatio, pageSettings);
}

void clsCollObj::initializeObject()
{
    // The constructor calls this, so a new list starts empty with no active object.
    objects_.initializeObject();
    active_.reset();
}

int32_t clsCollObj::findObjectIgnoringCase(const QString &name) const
{
    for (int32_t i = 1; i <= getNumberOfObjects(); ++i) {
        // Uses Qt::CaseInsensitive, so "Rectangle 2" matches "rectangle 2".
        if (getObjectItem(i)->getObjectName().compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return 0;
}
