#pragma once
// The property dialogs for one test: the guard keeps the editors and the
// picture chooser that a registration replaces, and puts them back when it
// goes. RegisteredPropertyDialogs registers the dialogs as well.

#include "document/services.h"
#include "editor/propertydialogs.h"
#include "platform/services.h"
#include "tests/support/fakeservices.h"

namespace vlm::test {

inline void keepPropertyDialogServices(FakeServices &fakes)
{
    fakes.keep(services::propertyEditors);
    fakes.keep(services::pictureChooser);
}

class RegisteredPropertyDialogs {
public:
    RegisteredPropertyDialogs()
    {
        keepPropertyDialogServices(fakes_);
        registerPropertyDialogs();
    }

private:
    FakeServices fakes_;
};

} // namespace vlm::test
