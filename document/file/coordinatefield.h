#pragma once
// The "<#COORDI#>" field of the shape records: four whole numbers separated
// by "|", without blanks. Each class has its own order of the four.

#include <QByteArray>

#include <array>
#include <cstdint>

namespace vlm {

// "<#COORDI#>a|b|c|d<##COORDI##>" and a line break.
QByteArray writeCoordinates(const std::array<int32_t, 4> &values);

// Reads the field (the first one in the buffer, tags in any case) into the
// four values: each part by its leading number, rounded half to even. A
// missing part, also every part of a missing field, and a part beyond 32
// bits leave their value as it was.
void readCoordinates(QByteArrayView buffer, std::array<int32_t, 4> &values);

// The same for a field's value already taken from its record (by readers
// that find it their own way): an empty value leaves all four.
void readCoordinateValues(QByteArrayView text, std::array<int32_t, 4> &values);

} // namespace vlm
