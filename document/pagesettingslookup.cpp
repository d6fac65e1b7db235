/*
 * Holds one page-settings lookup in a function-local static, made on first use. All calls read and
 * replace it there.
 */
#include "document/pagesettingslookup.h"

namespace vlm::PageSettingsLookup {
namespace {

Lookup &current()
{
    static Lookup lookup;
    return lookup;
}

} // namespace

void set(Lookup lookup)
{
    current() = std::move(lookup);
}

clsPageSettings *of(clsDocument &document)
{
    // An empty lookup answers nullptr.
    return current() ? current()(document) : nullptr;
}

} // namespace vlm::PageSettingsLookup
