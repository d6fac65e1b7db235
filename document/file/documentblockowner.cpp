#include "document/file/documentblockowner.h"

#include <algorithm>

namespace vlm {
namespace {

std::vector<std::shared_ptr<const DocumentBlockOwner>> &owners()
{
    static std::vector<std::shared_ptr<const DocumentBlockOwner>> registered;
    return registered;
}

auto findOwner(QByteArrayView block_name)
{
    return std::find_if(owners().begin(), owners().end(),
                        [&](const auto &owner) { return owner->blockName() == block_name; });
}

} // namespace

void registerDocumentBlockOwner(std::shared_ptr<const DocumentBlockOwner> owner)
{
    if (!owner)
        return;
    const auto found = findOwner(owner->blockName());
    if (found != owners().end())
        *found = std::move(owner);
    else
        owners().push_back(std::move(owner));
}

void unregisterDocumentBlockOwner(QByteArrayView block_name)
{
    const auto found = findOwner(block_name);
    if (found != owners().end())
        owners().erase(found);
}

std::vector<std::shared_ptr<const DocumentBlockOwner>> documentBlockOwners()
{
    return owners();
}

std::shared_ptr<const DocumentBlockOwner> documentBlockOwner(QByteArrayView block_name)
{
    const auto found = findOwner(block_name);
    return found != owners().end() ? *found : nullptr;
}

} // namespace vlm
