#pragma once
// The single-byte Windows code page that every stored file uses.
// Files are bytes; only values are converted, never whole records.

#include <QByteArray>
#include <QString>

namespace vlm {

// Bytes in Windows-1252 to text. The five bytes that the code page leaves
// undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) map to the control characters of
// the same number, so every byte survives a round trip.
QString fromCp1252(QByteArrayView bytes);

// Text to Windows-1252 bytes. A character the code page cannot hold becomes '?'.
QByteArray toCp1252(QStringView text);

// True when every character of the text has a Windows-1252 byte.
bool fitsCp1252(QStringView text);

} // namespace vlm
