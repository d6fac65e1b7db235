#pragma once
// What a document is a design of.

#include <cstdint>

namespace DocumentType {
constexpr int32_t BusinessCard = 0;
constexpr int32_t Envelope = 1;
constexpr int32_t Label = 2;
constexpr int32_t BarcodeLabel = 3;
} // namespace DocumentType
