#pragma once
// The side of a drawing object that takes its content from a column of the
// data source: the database field, the database picture, and a barcode
// whose code comes from a column. Code that must break such links when the
// column is gone (pasting into a document, the layer walkers) reaches the
// objects through this, without knowing their classes.

#include <QString>

#include <cstdint>
#include <memory>
#include <optional>

namespace vlm {

class DrawingObject;

class FieldLinkedObject {
public:
    // The plain object that takes the place of a linked one: its type code
    // and a new object of that type.
    struct Replacement {
        int32_t object_type = 0;
        std::shared_ptr<DrawingObject> object;
    };

    virtual ~FieldLinkedObject() = default;

    // True while the object takes its content from a column (a barcode only
    // while its database flag is set).
    virtual bool isLinkedToField() const = 0;
    // The column's name; empty when there is none.
    virtual QString getLinkedFieldName() const = 0;

    // Breaks the link. An object that cannot live without it answers the
    // plain object to put in its place (a text object copied from a database
    // field's text properties, an image object copied from a database
    // picture's image); one that can (a barcode: database flag off, field
    // name emptied, its code kept) unlinks itself and answers nothing.
    virtual std::optional<Replacement> unlinkField() = 0;
};

} // namespace vlm
