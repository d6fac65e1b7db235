#pragma once
// Tagged-field reading, wildcard replacement, occurrence counting and the
// conversion between text and code-page bytes.
//
// Stored records are bytes (QByteArray); the byte versions compare without
// regard to case only for ASCII letters, which is all that tags hold.

#include <QByteArray>
#include <QString>

#include <cstdint>

namespace modStringHandler {

// Compare modes.
constexpr int BinaryCompare = 0; // case-sensitive
constexpr int TextCompare = 1;   // without regard to case

// The text between the first opening delimiter and the first closing
// delimiter, both searched from the zero-based start offset. "" when either
// is missing, when the mode is neither 0 nor 1, or when nothing lies between.
// A closing delimiter that begins inside or before the opening one throws
// vlm::Error 5 (invalid argument).
QByteArray getTextBetween(QByteArrayView text, QByteArrayView opening, QByteArrayView closing,
                          qsizetype startOffset, int compareMode);
QString getTextBetween(QStringView text, QStringView opening, QStringView closing, qsizetype startOffset,
                       int compareMode);

// The value of a single-tag field: from right after the (case-sensitive) tag
// up to the next "<". Throws vlm::Error 5 when the tag or the "<" is missing.
QByteArray getTextAfterTag(QByteArrayView text, QByteArrayView tag);

// Replaces every match of a pattern holding at most one "*" (compared without
// regard to case) in one left-to-right pass: each match of the text as passed
// is replaced once, and inserted text is never searched again. A prefix with
// no suffix after it is deleted (case-sensitive) and the pass ends.
QString replaceWildcard(const QString &text, const QString &pattern, const QString &replacement);

// Non-overlapping, case-sensitive occurrences from the left; 0 for an empty
// search text.
int16_t countOccurrences(const QString &text, const QString &search);

// The text as code-page bytes; one zero byte for an empty text.
QByteArray stringToByteArray(const QString &text);

// The text of code-page bytes.
QString byteArrayToString(const QByteArray &bytes);

// Position of needle in hay at or after from, ASCII letters compared without
// regard to case; -1 when absent. An empty needle is found at from.
qsizetype indexOfIgnoringCase(QByteArrayView hay, QByteArrayView needle, qsizetype from = 0);

} // namespace modStringHandler
