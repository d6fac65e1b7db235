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

// Stored values: Windows-1252 bytes that keep every character. A character
// the code page cannot hold is written as the byte 0x81 (which the code
// page leaves undefined), "u", its code point in capital hexadecimal and
// ";" ("Ж" is 0x81 "u416;"); every other character is its byte as
// toCp1252 gives it, so text that the code page holds is stored byte for
// byte as before. A 0x81 that would read as such an escape is escaped
// itself. With line breaks escaped, CR and LF are written the same way, so
// that the value stays on one line.
enum class LineBreaks { Kept, Escaped };
QByteArray toStoredCp1252(QStringView text, LineBreaks lineBreaks = LineBreaks::Kept);
// Reads what toStoredCp1252 wrote (and any Windows-1252 bytes): each escape
// becomes its character, every other byte as fromCp1252 reads it.
QString fromStoredCp1252(QByteArrayView bytes);

} // namespace vlm
