#include "document/objects/propertyeditors.h"

#include <map>

namespace vlm::PropertyEditors {
namespace {

std::map<int32_t, PropertyEditor> &editors()
{
    static std::map<int32_t, PropertyEditor> registry;
    return registry;
}

} // namespace

void setEditor(int32_t object_type, PropertyEditor editor)
{
    if (editor)
        editors()[object_type] = std::move(editor);
    else
        editors().erase(object_type);
}

bool hasEditor(int32_t object_type)
{
    return editors().count(object_type) != 0;
}

bool show(int32_t object_type, DrawingObject &object, clsDocument *document_data)
{
    const auto found = editors().find(object_type);
    if (found == editors().end())
        return false;
    // A copy, so that an editor may replace its own registration while it runs.
    const PropertyEditor editor = found->second;
    return editor(object, document_data);
}

} // namespace vlm::PropertyEditors
