#pragma once
// The property dialogs registered for one test: the registration installs
// the real picture chooser, so the scripted one comes back with the
// editors' removal.

#include "document/objects/objecttype.h"
#include "document/objects/propertyeditors.h"
#include "tests/support/scripteddialogs.h"

namespace vlm::test {

inline void unregisterPropertyDialogs()
{
    for (int32_t type = ObjectType::Line; type <= ObjectType::Text; ++type)
        PropertyEditors::setEditor(type, {});
    setPictureChooser(&pictureChooser());
}

} // namespace vlm::test
