#pragma once
// The ordered list of drawing-object envelopes of one object layer, and of
// every temporary group of objects (the selection, the object clipboard,
// the objects of an undo step). Positions count from 1; position 1 is the
// front object, and the list is drawn from its last position to its first.
//
// Objects are named uniquely within a list ("rectangle 3") and found again
// by name: getObjectPosition compares names exactly, doesObjectNameExists
// and deleteSelection without regard to case. The list keeps an active
// object (the one last clicked), whose handles show in the highlight
// colours.
//
// The list holds references: getSelection and the z-order moves share the
// envelopes of this list; assignObject and pasteObjects make deep copies.
//
// Defined in: clsCollObj.cpp, clsCollObjArrange.cpp, the record in file/clsCollObjRecord.cpp.

#include "common/clsArrayList.h"
#include "common/zoom.h"
#include "document/layers/objectnamer.h"
#include "document/objects/clsObject.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <memory>

class clsBoundingBox;

namespace vlm {
class FieldPresence;
class GhostOverlay;
class PictureBox;
class SelectorHost;
} // namespace vlm

class clsCollObj {
public:
    using Object = std::shared_ptr<clsObject>;

    clsCollObj() { initializeObject(); }
    clsCollObj(const clsCollObj &) = delete;
    clsCollObj &operator=(const clsCollObj &) = delete;

    // The underlying ordered list itself (shared, not copied).
    clsArrayList<clsObject> &getObjects() { return objects_; }
    const clsArrayList<clsObject> &getObjects() const { return objects_; }

    // ---- the active object
    // Any envelope, or nullptr.
    void setActiveObject(Object activeObject) { active_ = std::move(activeObject); }
    Object getActiveObject() const { return active_; }
    // The object at that position; none when the position does not exist.
    void setActiveObjectIndex(int32_t activeObjectIndex);
    // Its position by name; 0 when there is none.
    int32_t getActiveObjectIndex() const;
    // With two or more objects the one after the active one, wrapping from
    // the last to the first; position 1 when none is active.
    void setActiveObjectToNext();
    // With two or more objects the one before the active one, wrapping from
    // the first to the last; still none when none is active.
    void setActiveObjectToPrevious();
    bool isActiveObjectAtFront() const;
    bool isActiveObjectAtBack() const;
    // The same for a given envelope, found by name.
    bool isObjectAtFront(const clsObject *object) const;
    bool isObjectAtBack(const clsObject *object) const;

    // ---- z-order: to position 1, to the end, one place toward 1, one
    // place toward the end; false when the object cannot move so.
    bool bringObjectToTop(int32_t index);
    bool sendObjectToBottom(int32_t index);
    bool raiseObject(int32_t index);
    bool lowerObject(int32_t index);

    // ---- the selection
    // A new list of the selected envelopes (the same references) in this
    // list's order; its active object is this list's.
    std::shared_ptr<clsCollObj> getSelection() const;
    // Removes every selected object.
    void deleteSelection();
    void addObjectToSelection(clsObject &selectedObject) { selectedObject.setSelected(true); }
    // Also unloads its handles.
    void removeObjectFromSelection(clsObject &selectedObject) { selectedObject.setSelected(false); }
    // Every object unselected, its handles unloaded; no active object.
    void clearSelection();
    // Every object selected; the front object becomes active.
    void selectAll();
    // moveObject, resizeObject, reshapeObject on each selected object, in
    // list order.
    void moveSelection(int32_t xOffset, int32_t yOffset);
    void resizeSelection(int32_t newWidth, int32_t newHeight);
    void reshapeSelection(int32_t newX, int32_t newY, int32_t newWidth, int32_t newHeight);

    // The outlines of a drag, for every selected object in list order; the
    // offsets are edge offsets in document dots, as for modifyObject.
    // moveActivity 0 starts a drag (draws at the new offsets), 1 goes on
    // (removes the outline at the previous offsets, draws at the new ones),
    // 2 ends it (removes the outline at the previous offsets).
    void moveGhostImage(vlm::GhostOverlay &picBox, int32_t prevXminOffset, int32_t prevYminOffset,
                        int32_t prevXmaxOffset, int32_t prevYmaxOffset, int32_t newXminOffset,
                        int32_t newYminOffset, int32_t newXmaxOffset, int32_t newYmaxOffset, vlm::Zoom zoom,
                        int32_t moveActivity);

    // ---- selection handles
    // For each selected object from the last position to the first; the
    // active object (by name) gets the active colours. False at the first
    // failure; failures are reported as "loadSelectors".
    bool loadSelectors(vlm::SelectorHost &imgSelector, bool showResizingCursors);
    // For each selected object from the last position to the first; false at
    // the first failure (reported as "showSelectors").
    bool showSelectors(bool isVisible, vlm::Zoom zoom);
    // For every object from position 1 on; false at the first failure
    // (reported as "unloadSelectors").
    bool unloadSelectors();
    // Clears every object's highlighted flag.
    void unHighlightObject();

    // ---- adding and removing
    // Adds the envelope at position 1; nullptr is first replaced by a new
    // envelope (a new line), which the caller's reference then points to. An
    // envelope without a name is given getUniqueObjectName. The active
    // object is kept. False on any failure, without a report.
    bool addObject(Object &newObject);
    // As addObject, but before the given position (appended when the list is
    // empty or the position lies past the end; false below 1).
    bool addObjectAtPosition(int32_t newPosition, Object &newObject);
    // True when an object has that name, compared without regard to case.
    bool doesObjectNameExists(const QString &objectName) const;
    // Inserts deep copies of the objects, from the copied list's last to its
    // first, so that they end in front of every object already here in
    // their own order. A merge object whose column the data source lacks
    // (nullptr: no database open) is turned into its plain object and
    // renamed; a barcode linked to such a column is unlinked. A copy whose
    // name is taken here is renamed; each copy is pulled back onto the
    // document box when it lies wholly outside it. Position 1 becomes
    // active. False at the first copy that cannot be added (the copies
    // before it stay).
    bool pasteObjects(const clsCollObj &copiedObjects, const vlm::FieldPresence *databaseSettings,
                      const clsBoundingBox &docBoundingBox);
    // nullptr when the position does not exist.
    Object getObjectItem(int32_t index) const { return objects_.getItem(index); }
    int32_t getNumberOfObjects() const { return objects_.getNumberOfItems(); }
    // Removes the object at that position, with its handles. Removing the
    // active object clears it; when then none is active but some object is
    // still selected, the first selected object becomes active. False for a
    // position that does not exist.
    bool removeObject(int32_t objIndex);
    // Unloads every handle, empties the list and clears the active object.
    void clearAllObjects();
    // This list becomes deep copies of the source's envelopes in the same
    // order; the copy at the source's active position becomes active.
    void assignObject(const clsCollObj &srcObjects);

    // ---- arrangement
    // alignReference 0: the selection as a group to the document box (it
    // keeps its internal layout); any other value: each selected object to
    // the active object, then kept on the document box. Alignment codes:
    // 1 near edges, 2 middles, 3 far edges, anything else leaves that axis.
    // False with nothing selected, or, against the active object, with no
    // active object or fewer than two selected. A failure is reported as
    // "alignObject" and answers false.
    bool alignObject(const clsBoundingBox &documentBoundingBox, int32_t horizontalAlignment,
                     int32_t verticalAlignment, int32_t alignReference);
    // Option 0 horizontal, 1 vertical spacing; any other option false.
    bool setInterspacing(int32_t interspacingOption, int32_t spacingPixels);
    // In list order (not page order), from position 2 on: each object starts
    // spacingPixels after the far edge of the one before it (after that
    // one's own move), keeping its other coordinate and its size. A failure
    // is reported under the member's name and answers false.
    bool setVerticalInterspacing(int32_t spacingPixels);
    bool setHorizontalInterspacing(int32_t spacingPixels);
    // Moves an object that lies wholly outside the box back until its
    // nearest edge touches the box's edge; an object partly inside is left
    // alone. A failure is reported as "constrainObjectWithinBoundaries".
    void constrainObjectWithinBoundaries(clsObject &object, const clsBoundingBox &boundaryBoundingBox);

    // Draws every object, from the last position to the first, through the
    // envelope's draw. A failure is reported as "GeneratePicture".
    void GeneratePicture(vlm::PictureBox &picObjects);

    // ---- finding
    Object getTopMostObject() const { return objects_.getFirstItem(); }
    Object getBottomMostObject() const { return objects_.getLastItem(); }
    // The position of the first object whose name equals the envelope's name
    // exactly; 0 for nullptr or no match.
    int32_t getObjectPosition(const clsObject *object) const;
    // The name for a new object of that object's type: its identifier, a
    // blank and one more than the highest number that names beginning so
    // (any case) carry ("rectangle 6" beside "Rectangle 5").
    QString getUniqueObjectName(const clsObject &object) const;
    // rescaleObject on every object.
    void rescaleObjects(double newWidthRatio, double newHeightRatio, clsPageSettings &pageSettings);

    // ---- the objects text
    // "<#OBJECTS:" n "#>", a line break, then for each object from position
    // 1: "<#OBJ#>", a line break, its envelope record, "<##OBJ##>", a line
    // break; then "<##OBJECTS##>" (n = the bytes of the object part). An
    // empty list writes one line break. A failing object is left out.
    QByteArray writeObject() const;
    // Adds the objects of an objects text in front of this list's, in their
    // stored order. The stored count is not used: the text runs from the
    // begin tag to the end tag (both exact case) and splits at every
    // "<##OBJ##>"; a damaged object is skipped. The objects are named as
    // addObject names them, one after the other from the last.
    void readObject(QByteArrayView objectsText);

    // A new empty list, no active object.
    void initializeObject();

private:
    // A namer that knows every name of this list.
    vlm::ObjectNamer namerOfThisList() const;
    // The first object whose name equals the name without regard to case; 0
    // when none.
    int32_t findObjectIgnoringCase(const QString &name) const;
    // Turns a copied merge object whose column is gone into its plain object,
    // or unlinks it.
    void unlinkMissingField(clsObject &copy, const vlm::FieldPresence *databaseSettings) const;
    bool alignToDocument(const clsBoundingBox &documentBoundingBox, int32_t horizontalAlignment,
                         int32_t verticalAlignment);
    bool alignToActiveObject(const clsBoundingBox &documentBoundingBox, int32_t horizontalAlignment,
                             int32_t verticalAlignment);

    clsArrayList<clsObject> objects_;
    Object active_;
};
