/*
 * Creates a new payload object of the class that matches a document type, one per call.
 */
#include "document/documentpayload.h"

#include "document/clsEnvelope.h"

namespace vlm {

std::shared_ptr<DocumentPayload> createDocumentPayload(DocumentType documentType)
{
    switch (documentType) {
    case DocumentType::BusinessCard: return std::make_shared<clsBusinessCard>();
    case DocumentType::Envelope: return std::make_shared<clsEnvelope>();
    case DocumentType::Label: return std::make_shared<clsLabel>();
    case DocumentType::BarcodeLabel: return std::make_shared<clsBarcodeLabel>();
    // A stored number outside the four enumerators lands here and gets no payload.
    default: return nullptr;
    }
}

} // namespace vlm
