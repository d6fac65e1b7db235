#pragma once
// The property dialogs of the drawing objects, as a service
// (services::propertyEditors): each dialog registers an editor for its
// object type, and an object's showPropertyEditor asks the registry. With
// no editor registered for a type the answer is false (nothing confirmed).

#include <cstdint>
#include <functional>
#include <map>

class clsDocument;

namespace vlm {

class DrawingObject;

// Shows the modal dialog on a copy of the object's properties and assigns
// the copy back on OK; true when the user confirmed.
using PropertyEditor = std::function<bool(DrawingObject &object, clsDocument *document_data)>;
// The editor of every registered type code, by code.
using PropertyEditorTable = std::map<int32_t, PropertyEditor>;

namespace PropertyEditors {

// Registers the editor of a type code; an empty editor removes it.
void setEditor(int32_t objectType, PropertyEditor editor);

bool hasEditor(int32_t objectType);

// Runs the editor of the type; false when none is registered.
bool show(int32_t objectType, DrawingObject &object, clsDocument *documentData);

} // namespace PropertyEditors
} // namespace vlm
