/*
 * Supplies the standard text for error numbers and builds Error objects from a number and an
 * optional description. The constructor stores the number, picks the given description or, when it
 * is empty, the standard one, and keeps a UTF-8 copy of that text for what().
 */
#include "platform/error.h"

namespace vlm {

QString standardErrorDescription(int number)
{
    // A number without a case, 0 and negatives included, gets the generic application-defined
    // text.
    switch (number) {
    case 3: return QStringLiteral("Return without GoSub");
    case 5: return QStringLiteral("Invalid procedure call or argument");
    case 6: return QStringLiteral("Overflow");
    case 7: return QStringLiteral("Out of memory");
    case 9: return QStringLiteral("Subscript out of range");
    case 11: return QStringLiteral("Division by zero");
    case 13: return QStringLiteral("Type mismatch");
    case 52: return QStringLiteral("Bad file name or number");
    case 53: return QStringLiteral("File not found");
    case 55: return QStringLiteral("File already open");
    case 57: return QStringLiteral("Device I/O error");
    case 58: return QStringLiteral("File already exists");
    case 61: return QStringLiteral("Disk full");
    case 62: return QStringLiteral("Input past end of file");
    case 70: return QStringLiteral("Permission denied");
    case 71: return QStringLiteral("Disk not ready");
    case 75: return QStringLiteral("Path/File access error");
    case 76: return QStringLiteral("Path not found");
    case 91: return QStringLiteral("Object variable or With block variable not set");
    case 94: return QStringLiteral("Invalid use of Null");
    case 380: return QStringLiteral("Invalid property value");
    case 480: return QStringLiteral("Can't create AutoRedraw image");
    case 481: return QStringLiteral("Invalid picture");
    case 482: return QStringLiteral("Printer error");
    case 483: return QStringLiteral("Printer driver does not support specified property");
    case 484:
        return QStringLiteral(
            "Problem getting printer information from the system. Make sure the printer is set up correctly");
    default: return QStringLiteral("Application-defined or object-defined error");
    }
}

// what_ is built from description_ rather than from the argument, so it also carries the standard
// text. This depends on description_ being declared before what_, since members are initialised in
// declaration order.
Error::Error(int number, const QString &description)
    : number_(number)
    , description_(description.isEmpty() ? standardErrorDescription(number) : description)
    , what_(description_.toUtf8())
{
}

} // namespace vlm
