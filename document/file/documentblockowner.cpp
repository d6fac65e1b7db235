/*
 * Keeps the block owners as a list in a service and finds them by exact block name. Each change
 * copies the current list, edits the copy and installs it whole, so a list handed out earlier
 * stays as it was.
 */
#include "document/file/documentblockowner.h"

#include "document/services.h"

#include <algorithm>

namespace vlm {
namespace {

template <typename Owners> auto findOwner(Owners &owners, QByteArrayView blockName)
{
    return std::find_if(owners.begin(), owners.end(),
                        [&](const auto &owner) { return owner->blockName() == blockName; });
}

} // namespace

void registerDocumentBlockOwner(std::shared_ptr<const DocumentBlockOwner> owner)
{
    if (!owner)
        return;
    DocumentBlockOwners owners = services::documentBlockOwners.current();
    const auto found = findOwner(owners, owner->blockName());
    // Replacing in place keeps the earlier owner's position in the write order.
    if (found != owners.end())
        *found = std::move(owner);
    else
        owners.push_back(std::move(owner));
    services::documentBlockOwners.install(std::move(owners));
}

void unregisterDocumentBlockOwner(QByteArrayView blockName)
{
    DocumentBlockOwners owners = services::documentBlockOwners.current();
    const auto found = findOwner(owners, blockName);
    // The service is reinstalled only when an owner was actually removed.
    if (found != owners.end()) {
        owners.erase(found);
        services::documentBlockOwners.install(std::move(owners));
    }
}

DocumentBlockOwners documentBlockOwners()
{
    return services::documentBlockOwners.current();
}

std::shared_ptr<const DocumentBlockOwner> documentBlockOwner(QByteArrayView blockName)
{
    const DocumentBlockOwners &owners = services::documentBlockOwners.current();
    const auto found = findOwner(owners, blockName);
    return found != owners.end() ? *found : nullptr;
}

} // namespace vlm
