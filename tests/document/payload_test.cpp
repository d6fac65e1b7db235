/*
 * Checks that the payload factory returns a separate payload class for each of the four document
 * types and an empty pointer for values outside them. Also checks how an envelope's assignObject
 * works: it makes the envelope share the source's receiver and sender address lists, and copies
 * the note, stamp type and both flags. Clearing an address gives the envelope new lists. Assigning
 * a payload of another kind changes nothing, and initializeObject empties the note again.
 */
#include "document/clsEnvelope.h"
#include "document/documentpayload.h"
#include "document/documenttype.h"

#include <gtest/gtest.h>

TEST(DocumentPayload, EachTypeGetsItsOwnClass)
{
    // The typed null pointer only carries the class to test for. dynamic_cast on the raw pointer
    // is non-null only when the payload is that class or derives from it.
    const auto isA = [](const std::shared_ptr<vlm::DocumentPayload> &p, auto *tag) {
        using T = std::remove_pointer_t<decltype(tag)>;
        return dynamic_cast<T *>(p.get()) != nullptr;
    };
    EXPECT_TRUE(
        isA(vlm::createDocumentPayload(DocumentType::BusinessCard), static_cast<clsBusinessCard *>(nullptr)));
    EXPECT_TRUE(isA(vlm::createDocumentPayload(DocumentType::Envelope), static_cast<clsEnvelope *>(nullptr)));
    EXPECT_TRUE(isA(vlm::createDocumentPayload(DocumentType::Label), static_cast<clsLabel *>(nullptr)));
    EXPECT_TRUE(
        isA(vlm::createDocumentPayload(DocumentType::BarcodeLabel), static_cast<clsBarcodeLabel *>(nullptr)));
    // The streamed value names which out-of-range type failed when a check does not hold.
    for (int32_t type : {-1, 4, 100})
        EXPECT_EQ(vlm::createDocumentPayload(DocumentType(type)), nullptr) << type;
}

TEST(EnvelopePayload, AssigningSharesTheAddressListsAndCopiesTheRest)
{
    clsEnvelope source;
    EXPECT_EQ(source.getNote(), "");
    ASSERT_TRUE(source.getReceiverAddress() && source.getSenderAddress());
    EXPECT_TRUE(source.getReceiverAddress()->isEmpty());
    EXPECT_NE(source.getReceiverAddress(), source.getSenderAddress());
    EXPECT_EQ(source.getStampType(), StampType::None);
    EXPECT_FALSE(source.getIsBarcodeUsed());
    EXPECT_FALSE(source.getIsDatabaseUsed());

    source.setNote("AIR MAIL");
    source.getReceiverAddress()->append("Ada Lovelace");
    source.getSenderAddress()->append("Vellumo Ltd");
    source.setStampType(StampType::PrepaidPostage);
    source.setBarcodeUsed(true);
    source.setDatabaseUsed(true);

    clsEnvelope copy;
    copy.assignObject(source);
    EXPECT_EQ(copy.getNote(), "AIR MAIL");
    EXPECT_EQ(copy.getStampType(), StampType::PrepaidPostage);
    EXPECT_TRUE(copy.getIsBarcodeUsed());
    EXPECT_TRUE(copy.getIsDatabaseUsed());
    // This compares pointers, not contents: both envelopes hold one list object, so the append on
    // the source below shows in the copy.
    EXPECT_EQ(copy.getReceiverAddress(), source.getReceiverAddress());
    source.getReceiverAddress()->append("12 Analytical Row");
    EXPECT_EQ(*copy.getReceiverAddress(), (QStringList{"Ada Lovelace", "12 Analytical Row"}));

    // Clearing gives this envelope a new list; the other keeps the old one.
    copy.clearReceiverAddress();
    // Each clear swaps in a fresh empty list for this envelope only, so the source keeps its two
    // receiver lines and one sender line.
    copy.clearSernderAddress();
    EXPECT_TRUE(copy.getReceiverAddress()->isEmpty());
    EXPECT_TRUE(copy.getSenderAddress()->isEmpty());
    EXPECT_EQ(source.getReceiverAddress()->size(), 2);
    EXPECT_EQ(*source.getSenderAddress(), QStringList{"Vellumo Ltd"});

    // A payload of another kind carries nothing to copy.
    clsEnvelope untouched;
    untouched.setNote("URGENT");
    // A label is not an envelope, so the note set just above survives the assignment.
    untouched.assignObject(clsLabel());
    EXPECT_EQ(untouched.getNote(), "URGENT");

    untouched.initializeObject();
    EXPECT_EQ(untouched.getNote(), "");
}
