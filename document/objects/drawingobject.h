#pragma once
// The drawing-object protocol: the operations that every concrete drawing
// object answers. Coordinates are document dots unless said otherwise.
// Objects live in envelopes (clsObject) and are held by std::shared_ptr.

#include "common/zoom.h"
#include "document/drawing/ghostoverlay.h"
#include "document/geometry/clsBoundingBox.h"
#include "document/selection/clsControlPoints.h"
#include "platform/color.h"

#include <QByteArray>
#include <QImage>
#include <QLine>
#include <QList>
#include <QRect>
#include <QRectF>
#include <QSize>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>

namespace vlm {
class PictureBox;
class Recordset;
class SelectorHost;
} // namespace vlm
class clsDocument;
class clsPageSettings;

namespace vlm {

// What a printed card gives an object to draw itself anew: nothing (it
// prints as the design shows it), the card's record, the card's copy number,
// or the index of the card's record among those printed.
enum class CardInput { Nothing, Record, CopyNumber, RecordNumber };

// What an object has to tell of the card it was last rendered for: that it
// drew nothing there (why), that it drew another content than it was given,
// that it runs past the card's edge (what and where), that the picture its
// record gives was refused (which and why; nothing is drawn for it), or that
// what it drew lies outside its kind's rules (a barcode's quiet zones or
// sizes, and why).
struct DrawingNote {
    enum Kind { Undrawn, Redrawn, Cut, PictureRefused, Flawed };
    static constexpr size_t KindCount = 5;
    Kind kind;
    QString text;
};

// Marks of a card that others keep clear of, and what a notice calls them.
struct ClearedMarks {
    QRectF area;
    QString name;
};

// The pictures the reader of a design makes of an object: the picture its
// record stores, the picture of its box it is drawn from (each of them held
// to the page's single-picture limit), and the pixels of all it makes.
struct KeptPictures {
    QSize stored;
    QSize drawn;
    qint64 pixels = 0;
};

// The pixels of a picture of that size; none for an empty one.
inline qint64 pixelsOf(QSize size)
{
    return size.isEmpty() ? 0 : qint64(size.width()) * size.height();
}

class DrawingObject {
public:
    virtual ~DrawingObject() = default;

    // Selection handles (SelectorSet does the common work). loadSelectors
    // first unloads any handles, then loads 8 (2 for a line) from the host;
    // true when every handle was made.
    virtual bool loadSelectors(SelectorHost &imgSelector, Color selectorOuterColor, Color selectorInnerColor,
                               bool showResizingCursors) = 0;
    // Moves each handle's centre onto its zoomed anchor when visible, then
    // sets every handle's visibility; false when no handles are loaded.
    virtual bool showSelectors(bool isVisible, Zoom zoom) = 0;
    // Hides and unloads the handles, last first; true also when none.
    virtual bool unloadSelectors() = 0;

    // The cached rendered picture; a null image for objects without one.
    virtual QImage getObjectPicture() const = 0;
    // "line", "rectangle", "ellipse", "gradient", "image", "text",
    // "autonumber", "barcode", "database field", "database picture".
    virtual QString getObjectIdentifier() const = 0;

    // A deep copy of every property and cached picture of an object of the
    // same class; an object of another class throws vlm::Error 13.
    virtual void assignObject(const DrawingObject &other) = 0;

    // A new box (changing it does not change the object).
    virtual clsBoundingBox getBoundingBox() const = 0;
    // The size of that box.
    QSize boxSize() const
    {
        const clsBoundingBox box = getBoundingBox();
        return {box.getWidth(), box.getHeight()};
    }
    // The box a redraw of the object must cover.
    virtual clsBoundingBox getUpdateArea() const = 0;

    virtual void moveObject(int32_t xOffset, int32_t yOffset) = 0;
    // Moves each edge by its offset (a handle drag); an edge dragged past
    // the opposite one flips the box.
    virtual void modifyObject(int32_t xminOffset, int32_t yminOffset, int32_t xmaxOffset,
                              int32_t ymaxOffset) = 0;
    virtual void reshapeObject(int32_t newX, int32_t newY, int32_t newWidth, int32_t newHeight) = 0;
    virtual void resizeObject(int32_t newWidth, int32_t newHeight) = 0;

    // Rebuilds the cached picture at the document's resolution. With
    // replaceToken the merge and numbering objects first put in the value
    // for the sequence number or the current record (records may be
    // nullptr: the design is rendered as it stands).
    virtual void recreatePicture(clsPageSettings &pageSettings, bool replaceToken, int32_t sequenceNumber,
                                 Recordset *records) = 0;
    // Scales position and size by the two ratios.
    virtual void rescaleObject(double widthRatio, double heightRatio, clsPageSettings &pageSettings) = 0;

    // Adds the outline the object would have after the four edge offsets,
    // zoomed, in canvas pixels. Drawing the same ghost twice removes it.
    virtual void showGhostImage(GhostOverlay &picBox, int32_t xminOffset, int32_t yminOffset,
                                int32_t xmaxOffset, int32_t ymaxOffset, Zoom zoom) = 0;
    // The shape of that outline, which the canvas also marks the object with
    // under the pointer: a line's is its two ends, which its handles drag.
    virtual GhostOverlay::Shape outline() const = 0;

    // True for content generated per printed copy.
    virtual bool isAutoGenerated() const = 0;
    // What each printed card gives the object, on a card of a merge (which
    // has a record) or on a numbered copy (which has none); the print engine
    // re-renders only what takes something, through recreatePicture with
    // replaceToken.
    virtual CardInput cardInput(bool /*mergedCard*/) const { return CardInput::Nothing; }
    // The pictures the object keeps (editor/picturelimits holds a design to
    // them): by default the one picture of its box it is drawn from.
    virtual KeptPictures keptPictures() const { return {{}, boxSize(), pixelsOf(boxSize())}; }
    // What the last recreatePicture could not draw as asked: an Undrawn note
    // alone when it drew nothing, else its Redrawn and Cut notes in that
    // order (a barcode), or a PictureRefused note (a database picture);
    // nothing by default. Printing asks every object of every card.
    virtual QList<DrawingNote> getDrawingNotes() const { return {}; }
    // Before a run of that many copies, counted from the first: the first
    // copy whose number the object would print otherwise than numbered, and
    // why ("copy 51: the number 4006381100000 has 13 digits; an EAN-13
    // carries 12 and a check digit"); "" when every copy prints its number,
    // and by default (the barcode answers).
    virtual QString outgrownNumber(const clsPageSettings & /*pageSettings*/, int64_t /*copies*/) const
    {
        return {};
    }
    // Where what the last render drew, to be read whole, runs past the part
    // of the card that lies on the paper (in the card's pixels), when the
    // card's own edge does not already cut it: "SN001 runs 75 pixels past
    // the right edge of the paper"; "" when it lies on the paper, and by
    // default (the barcode answers).
    virtual QString paperCutNotice(const QRect & /*onPaper*/) const { return {}; }
    // Where the marks of the last render lie on the card that other such
    // marks must stay out of (a barcode's bars, beside which its quiet zones
    // are kept clear), with their name in another's notice; nothing by
    // default.
    virtual std::optional<ClearedMarks> clearedMarks() const { return std::nullopt; }
    // What the last render tells of another object's marks where it keeps
    // clear: "4006381333931 keeps 9.5 modules clear on its right up to the
    // bars of 4006381333948, where an EAN-13 keeps 7"; "" when they lie
    // outside, and by default.
    virtual QString crowdedNotice(const ClearedMarks & /*other*/) const { return {}; }
    // Whether handles may resize the object.
    virtual bool isResizable() const = 0;
    // The two ends, (x1, y1) to (x2, y2), of an object drawn from end to end
    // (a line), which the editor shows, selects and stretches by its ends;
    // none for an object drawn in a box.
    virtual std::optional<QLine> getEnds() const { return std::nullopt; }
    // Puts those ends; an object without ends is left as it is.
    virtual void setEnds(const QLine & /*ends*/) {}
    // Whether that object is this one, or the inner object this one draws
    // through (whose property dialog it shows).
    virtual bool isOrWraps(const DrawingObject *object) const { return object == this; }
    // The modal property dialog on a copy; true when the user confirmed and
    // the copy was assigned back (PropertyEditors does the lookup).
    virtual bool showPropertyEditor(clsDocument &documentData) = 0;

    // Every property from the object's own record, field by field.
    virtual void readObject(QByteArrayView record) = 0;
    // The object's own record.
    virtual QByteArray writeObject() const = 0;

    // Draws the object onto the picture box at document resolution.
    virtual void draw(PictureBox &picBox) = 0;
    // True when draw lays down nothing but the object's picture within its
    // box, its key-coloured pixels left out: drawn straight onto white, the
    // object gives what it gives drawn onto a layer that then goes onto
    // white. False by default (a shape draws with the box's pen).
    virtual bool drawsOnlyItsPicture() const { return false; }
    // A small preview in a picture box of that size; the box's drawing
    // settings are restored.
    virtual void getThumbnailPicture(PictureBox &srcPic, int32_t width, int32_t height) = 0;

    virtual bool isPointOnObject(int32_t x, int32_t y) const = 0;
    // The corners of the box, or the ends of a line.
    virtual clsControlPoints getControlPoints() const = 0;

    // Default properties; each class's constructor runs its own.
    virtual void initializeObject() = 0;

protected:
    // A concrete class copies itself with the compiler's copy (its
    // assignObject adds by hand only what must not be shared or kept); no
    // object is copied through this base.
    DrawingObject() = default;
    DrawingObject(const DrawingObject &) = default;
    DrawingObject &operator=(const DrawingObject &) = default;
};

} // namespace vlm
