#include "document/objects/propertyeditors.h"

#include "document/services.h"

namespace vlm::PropertyEditors {

void setEditor(int32_t object_type, PropertyEditor editor)
{
    PropertyEditorTable editors = services::propertyEditors.current();
    if (editor)
        editors[object_type] = std::move(editor);
    else
        editors.erase(object_type);
    services::propertyEditors.install(std::move(editors));
}

bool hasEditor(int32_t object_type)
{
    return services::propertyEditors.current().count(object_type) != 0;
}

bool show(int32_t object_type, DrawingObject &object, clsDocument *document_data)
{
    const PropertyEditorTable &editors = services::propertyEditors.current();
    const auto found = editors.find(object_type);
    if (found == editors.end())
        return false;
    // A copy, so that an editor may replace its own registration while it runs.
    const PropertyEditor editor = found->second;
    return editor(object, document_data);
}

} // namespace vlm::PropertyEditors
