#pragma once
// The page settings of a document, as the objects that render again after
// their property dialog reach them. The document registers the lookup.

#include <functional>

class clsDocument;
class clsPageSettings;

namespace vlm::PageSettingsLookup {

using Lookup = std::function<clsPageSettings *(clsDocument &document)>;

// Replaces the lookup; an empty one removes it.
void set(Lookup lookup);
// The document's page settings; nullptr when no lookup is set.
clsPageSettings *of(clsDocument &document);

} // namespace vlm::PageSettingsLookup
