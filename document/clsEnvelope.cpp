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
    if (!envelope || envelope == this)
        return;
    note_ = envelope->note_;
    receiverAddress_ = envelope->receiverAddress_;
    senderAddress_ = envelope->senderAddress_;
    stampType_ = envelope->stampType_;
    barcodeUsed_ = envelope->barcodeUsed_;
    databaseUsed_ = envelope->databaseUsed_;
}

void clsEnvelope::removeAll(AddressLines &list)
{
    list = std::make_shared<QStringList>();
}
