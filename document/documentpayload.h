#pragma once
// The data a document keeps for its type. Only an envelope carries any; the
// payloads of the other types hold nothing. Payloads are never written to
// the document file.

#include "document/documenttype.h"

#include <memory>

namespace vlm {

class DocumentPayload {
public:
    virtual ~DocumentPayload() = default;
    // Copies what the other payload carries, when it is of the same kind.
    virtual void assignObject(const DocumentPayload &other) = 0;
};

// A new payload of the class for the document type; nothing for a number
// that names no type.
std::shared_ptr<DocumentPayload> createDocumentPayload(DocumentType documentType);

} // namespace vlm

class clsBusinessCard final : public vlm::DocumentPayload {
public:
    void assignObject(const vlm::DocumentPayload &) override {}
};

class clsLabel final : public vlm::DocumentPayload {
public:
    void assignObject(const vlm::DocumentPayload &) override {}
};

class clsBarcodeLabel final : public vlm::DocumentPayload {
public:
    void assignObject(const vlm::DocumentPayload &) override {}
};
