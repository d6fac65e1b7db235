#pragma once
// The payload of an envelope document: a handling note, the receiver's and
// the sender's address as lists of lines, the stamp and whether a barcode
// and a database are used. The envelope wizard and the new-document dialog
// fill and read it.
//
// The address lists are shared, not copied: the getters hand out the lists
// themselves and assignObject makes both envelopes hold the same two lists.
// Clearing an address gives this envelope a new empty list and leaves the
// old one to whoever else holds it.

#include "document/documentpayload.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>

namespace StampType {
constexpr int32_t None = 0;
constexpr int32_t BlankStamp = 1;
constexpr int32_t AffixYourStamp = 2;
constexpr int32_t PrepaidPostage = 3;
constexpr int32_t NoPostageRequired = 4;
} // namespace StampType

class clsEnvelope final : public vlm::DocumentPayload {
public:
    using AddressLines = std::shared_ptr<QStringList>;

    clsEnvelope();

    // An empty note, two new empty address lists, no stamp, no barcode and
    // no database.
    void initializeObject();

    void setNote(const QString &note) { note_ = note; }
    const QString &getNote() const { return note_; }

    void setReceiverAddress(const AddressLines &receiverAddress) { receiverAddress_ = receiverAddress; }
    const AddressLines &getReceiverAddress() const { return receiverAddress_; }
    void setSenderAddress(const AddressLines &senderAddress) { senderAddress_ = senderAddress; }
    const AddressLines &getSenderAddress() const { return senderAddress_; }

    void setStampType(int32_t stampType) { stampType_ = stampType; }
    int32_t getStampType() const { return stampType_; }
    void setBarcodeUsed(bool barcodeUsed) { barcodeUsed_ = barcodeUsed; }
    bool getIsBarcodeUsed() const { return barcodeUsed_; }
    void setDatabaseUsed(bool databaseUsed) { databaseUsed_ = databaseUsed; }
    bool getIsDatabaseUsed() const { return databaseUsed_; }

    // Everything of another envelope: the note, the stamp, both flags and
    // the two address lists by reference. Any other payload copies nothing.
    void assignObject(const vlm::DocumentPayload &other) override;

    // Replaces the given list by a new empty one.
    static void removeAll(AddressLines &list);
    void clearSernderAddress() { removeAll(senderAddress_); }
    void clearReceiverAddress() { removeAll(receiverAddress_); }

private:
    QString note_;
    AddressLines receiverAddress_;
    AddressLines senderAddress_;
    int32_t stampType_ = StampType::None;
    bool barcodeUsed_ = false;
    bool databaseUsed_ = false;
};
