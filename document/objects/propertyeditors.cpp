/*
 * Keeps the property-editor table in services::propertyEditors. Each change copies the installed
 * table, edits the copy and installs it whole. show looks up the editor of a type code and runs
 * it.
 */
#include "document/objects/propertyeditors.h"

#include "document/services.h"

namespace vlm::PropertyEditors {

void setEditor(int32_t objectType, PropertyEditor editor)
{
    // This is a copy, so the table in use is never edited in place.
    PropertyEditorTable editors = services::propertyEditors.current();
    if (editor)
        editors[objectType] = std::move(editor);
    else
        editors.erase(objectType);
    // The edited table replaces the old one in a single install.
    services::propertyEditors.install(std::move(editors));
}

bool hasEditor(int32_t objectType)
{
    return services::propertyEditors.current().count(objectType) != 0;
}

bool show(int32_t objectType, DrawingObject &object, clsDocument *documentData)
{
    const PropertyEditorTable &editors = services::propertyEditors.current();
    const auto found = editors.find(objectType);
    if (found == editors.end())
        return false;
    // A copy, so that an editor may replace its own registration while it runs.
    const PropertyEditor editor = found->second;
    return editor(object, documentData);
}

} // namespace vlm::PropertyEditors
