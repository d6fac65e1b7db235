#pragma once
// What a document is a design of. Stored as its number (PSDTYP, DOCType);
// a stored number outside the four is kept as it is.

#include <cstdint>

enum class DocumentType : int32_t {
    BusinessCard = 0,
    Envelope = 1,
    Label = 2,
    BarcodeLabel = 3,
};
