#pragma once
// Blocks of the document file whose owners live on a floor above the
// document model (the data source's DATABASE block belongs to the database
// merge). An owner registers itself at start-up (services::documentBlockOwners
// holds them); the file container then writes its block after PAGESET,
// owners in the order they registered, and hands it the data of every block
// of its name that a file holds.

#include <QByteArray>

#include <memory>
#include <optional>
#include <vector>

class clsDocument;

namespace vlm {

class DocumentBlockOwner {
public:
    virtual ~DocumentBlockOwner() = default;
    // The block's name in the file ("DATABASE"); compared with exact case.
    virtual QByteArray blockName() const = 0;
    // The block's data for the document; none when the document has nothing
    // to store in it, and the block is then left out.
    virtual std::optional<QByteArray> writeBlock(clsDocument &document) const = 0;
    // Reads a block's data into the document.
    virtual void readBlock(clsDocument &document, QByteArrayView data) const = 0;
};

// Owners in the order they registered.
using DocumentBlockOwners = std::vector<std::shared_ptr<const DocumentBlockOwner>>;

// Registers an owner; one that names a block already owned replaces the
// earlier owner in its place. nullptr is ignored.
void registerDocumentBlockOwner(std::shared_ptr<const DocumentBlockOwner> owner);
// Removes the owner of that block, when there is one.
void unregisterDocumentBlockOwner(QByteArrayView blockName);

// The registered owners in their order.
DocumentBlockOwners documentBlockOwners();
// The owner of the block; nullptr when none.
std::shared_ptr<const DocumentBlockOwner> documentBlockOwner(QByteArrayView blockName);

} // namespace vlm
