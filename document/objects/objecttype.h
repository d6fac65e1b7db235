#pragma once
// The codes of the drawing-object classes that an envelope can hold.
// Stored files may carry other codes; an envelope keeps them as they are.

#include <cstdint>

namespace ObjectType {

constexpr int32_t Line = 0;
constexpr int32_t Rectangle = 1;
constexpr int32_t Ellipse = 2;
constexpr int32_t Gradient = 3;
constexpr int32_t Image = 4;
constexpr int32_t Text = 5;
constexpr int32_t AutoNumber = 6;
constexpr int32_t Barcode = 7;
constexpr int32_t DatabaseField = 8;
constexpr int32_t DatabasePicture = 9;
// How many codes there are: the known codes are 0 up to it. The factory
// holds one creator a code.
constexpr int32_t Count = 10;

constexpr bool isKnown(int32_t code)
{
    return code >= 0 && code < Count;
}

} // namespace ObjectType
