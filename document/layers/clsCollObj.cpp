#include "document/layers/clsCollObj.h"

#include "common/failures.h"
#include "platform/error.h"
#include "common/numbertext.h"

#include <QStringView>

#include <algorithm>
#include <cmath>

void clsCollObj::setActiveObjectIndex(int32_t active_object_index)
{
    active_ = getObjectItem(active_object_index);
}

int32_t clsCollObj::getActiveObjectIndex() const
{
    return getObjectPosition(active_.get());
}

void clsCollObj::setActiveObjectToNext()
{
    const int32_t count = getNumberOfObjects();
    if (count < 2)
        return;
    const int32_t index = getActiveObjectIndex();
    setActiveObjectIndex(index == 0 || index >= count ? 1 : index + 1);
}

void clsCollObj::setActiveObjectToPrevious()
{
    const int32_t count = getNumberOfObjects();
    if (count < 2)
        return;
    const int32_t index = getActiveObjectIndex();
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
    auto selection = std::make_shared<clsCollObj>();
    for (int32_t i = 1; i <= getNumberOfObjects(); ++i) {
        const Object object = getObjectItem(i);
        if (object->isSelected())
            selection->objects_.add(object);
    }
    selection->setActiveObject(active_);
    return selection;
}

void clsCollObj::deleteSelection()
{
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

void clsCollObj::moveSelection(int32_t x_offset, int32_t y_offset)
{
    for (int32_t i = 1; i <= getNumberOfObjects(); ++i) {
        const Object object = getObjectItem(i);
        if (object->isSelected())
            object->moveObject(x_offset, y_offset);
    }
}

void clsCollObj::resizeSelection(int32_t new_width, int32_t new_height)
{
    for (int32_t i = 1; i <= getNumberOfObjects(); ++i) {
        const Object object = getObjectItem(i);
        if (object->isSelected())
            object->resizeObject(new_width, new_height);
    }
}

void clsCollObj::reshapeSelection(int32_t new_x, int32_t new_y, int32_t new_width, int32_t new_height)
{
    for (int32_t i = 1; i <= getNumberOfObjects(); ++i) {
        const Object object = getObjectItem(i);
        if (object->isSelected())
            object->reshapeObject(new_x, new_y, new_width, new_height);
    }
}

void clsCollObj::moveGhostImage(vlm::GhostOverlay &picBox, int32_t prev_xmin_offset, int32_t prev_ymin_offset,
                                int32_t prev_xmax_offset, int32_t prev_ymax_offset, int32_t new_xmin_offset,
                                int32_t new_ymin_offset, int32_t new_xmax_offset, int32_t new_ymax_offset,
                                vlm::Zoom zoom, int32_t move_activity)
{
    for (int32_t i = 1; i <= getNumberOfObjects(); ++i) {
        const Object object = getObjectItem(i);
        if (!object->isSelected())
            continue;
        if (move_activity != 0)
            object->showGhostImage(picBox, prev_xmin_offset, prev_ymin_offset, prev_xmax_offset, prev_ymax_offset,
                                   zoom);
        if (move_activity != 2)
            object->showGhostImage(picBox, new_xmin_offset, new_ymin_offset, new_xmax_offset, new_ymax_offset, zoom);
    }
}

bool clsCollObj::loadSelectors(vlm::SelectorHost &imgSelector, bool show_resizing_cursors)
{
    return vlm::reportingFailures(QStringLiteral("loadSelectors"), vlm::ErrorsOnly, [&] {
        for (int32_t i = getNumberOfObjects(); i >= 1; --i) {
            const Object object = getObjectItem(i);
            if (!object->isSelected())
                continue;
            const bool isActive = active_ && object->getObjectName() == active_->getObjectName();
            if (!object->loadSelectors(imgSelector, isActive, show_resizing_cursors))
                return false;
        }
        return true;
    });
}

bool clsCollObj::showSelectors(bool is_visible, vlm::Zoom zoom)
{
    return vlm::reportingFailures(QStringLiteral("showSelectors"), vlm::ErrorsOnly, [&] {
        for (int32_t i = getNumberOfObjects(); i >= 1; --i) {
            const Object object = getObjectItem(i);
            if (object->isSelected() && !object->showSelectors(is_visible, zoom))
                return false;
        }
        return true;
    });
}

bool clsCollObj::unloadSelectors()
{
    return vlm::reportingFailures(QStringLiteral("unloadSelectors"), vlm::ErrorsOnly, [&] {
        for (int32_t i = 1; i <= getNumberOfObjects(); ++i) {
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

bool clsCollObj::addObject(Object &new_object)
{
    return vlm::skippingFailures([&] {
        if (!new_object)
            new_object = std::make_shared<clsObject>();
        if (new_object->getObjectName().isEmpty())
            new_object->setObjectName(getUniqueObjectName(*new_object));
        return objects_.addToTop(new_object);
    });
}

bool clsCollObj::addObjectAtPosition(int32_t new_position, Object &new_object)
{
    return vlm::skippingFailures([&] {
        if (!new_object)
            new_object = std::make_shared<clsObject>();
        if (new_object->getObjectName().isEmpty())
            new_object->setObjectName(getUniqueObjectName(*new_object));
        return objects_.addBefore(new_position, new_object);
    });
}

bool clsCollObj::doesObjectNameExists(const QString &object_name) const
{
    return findObjectIgnoringCase(object_name) > 0;
}

bool clsCollObj::removeObject(int32_t obj_index)
{
    return vlm::skippingFailures([&] {
        const Object object = getObjectItem(obj_index);
        if (!object)
            return false;
        if (getActiveObjectIndex() == obj_index)
            active_.reset();
        object->unloadSelectors();
        if (!objects_.remove(obj_index))
            return false;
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

void clsCollObj::assignObject(const clsCollObj &src_objects)
{
    if (&src_objects == this)
        return;
    clsArrayList<clsObject> copies;
    for (int32_t i = 1; i <= src_objects.getNumberOfObjects(); ++i) {
        auto copy = std::make_shared<clsObject>();
        copy->assignObject(*src_objects.getObjectItem(i));
        copies.add(copy);
    }
    objects_ = copies;
    active_ = getObjectItem(src_objects.getActiveObjectIndex());
}

void clsCollObj::GeneratePicture(vlm::PictureBox &picObjects)
{
    vlm::reportingFailures(QStringLiteral("GeneratePicture"), vlm::ErrorsOnly, [&] {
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
        if (getObjectItem(i)->getObjectName() == name)
            return i;
    }
    return 0;
}

QString clsCollObj::getUniqueObjectName(const clsObject &object) const
{
    const QString prefix = object.getObjectIdentifier() + QLatin1Char(' ');
    const QString lowerPrefix = prefix.toLower();
    // Kept within the whole numbers that a double holds exactly, so that the
    // next number is always one more.
    constexpr double largest = 9007199254740991.0;
    double highest = 0;
    for (int32_t i = 1; i <= getNumberOfObjects(); ++i) {
        const QString name = getObjectItem(i)->getObjectName();
        if (!name.toLower().startsWith(lowerPrefix))
            continue;
        const double number = std::nearbyint(vlm::leadingNumber(QStringView(name).mid(prefix.size())));
        highest = std::max(highest, std::min(number, largest - 1));
    }
    return prefix + QString::number(static_cast<qint64>(highest) + 1);
}

void clsCollObj::rescaleObjects(double new_width_ratio, double new_height_ratio, clsPageSettings &page_settings)
{
    for (int32_t i = 1; i <= getNumberOfObjects(); ++i)
        getObjectItem(i)->rescaleObject(new_width_ratio, new_height_ratio, page_settings);
}

void clsCollObj::initializeObject()
{
    objects_.initializeObject();
    active_.reset();
}

int32_t clsCollObj::findObjectIgnoringCase(const QString &name) const
{
    for (int32_t i = 1; i <= getNumberOfObjects(); ++i) {
        if (getObjectItem(i)->getObjectName().compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return 0;
}
