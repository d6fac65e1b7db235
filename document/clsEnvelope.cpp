/*
 * Builds each envelope in its empty state, copies fields only from another envelope found by a
 * checked cast, and clears an address by putting a new list in its place.
 */
#include "document/clsEnvelope.h"

clsEnvelope::clsEnvelope()
{
    initializeObject();
}

void clsEnvelope::initializeObject()
{
    note_.clear();
    removeAll(receiverAddress_);
    removeAll(senderAddress_);
    stampType_ = StampType::None;
    barcodeUsed_ = false;
    databaseUsed_ = false;
}

void clsEnvelope::assignObject(const vlm::DocumentPayload &other)
{
    const auto *envelope = dynamic_cast<const clsEnvelope *>(&other);
    if (envelope)
        *this = *envelope;
}

void clsEnvelope::removeAll(AddressLines &list)
{
    list = std::make_shared<QStringList>();
}
