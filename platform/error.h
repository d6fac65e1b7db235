#pragma once
// A failure as the error reporter sees it: a number and its description.
// Procedures that may fail throw or catch these, and report them by name
// through modError at their boundary.

#include <QString>

#include <exception>

namespace vlm {

namespace ErrorNumber {
constexpr int InvalidArgument = 5;
constexpr int Overflow = 6;
constexpr int OutOfMemory = 7;
constexpr int SubscriptOutOfRange = 9;
constexpr int DivisionByZero = 11;
constexpr int TypeMismatch = 13;
constexpr int BadFileName = 52;
constexpr int FileNotFound = 53;
constexpr int FileAlreadyExists = 58;
constexpr int DiskFull = 61;
constexpr int PermissionDenied = 70;
constexpr int PathFileAccess = 75;
constexpr int PathNotFound = 76;
constexpr int ObjectNotSet = 91;
constexpr int InvalidUseOfNull = 94;
constexpr int InvalidPropertyValue = 380;
constexpr int NoResources = 480;
constexpr int InvalidPicture = 481;
// The printer's failures; their error box names no procedure.
constexpr int PrinterError = 482;
constexpr int PrinterPropertyUnsupported = 483;
constexpr int PrinterInformation = 484;
// The printer setup dialog could not be shown.
constexpr int PrinterDialogFailure = 32757;
} // namespace ErrorNumber

// The standard description of an error number ("Division by zero", ...);
// "Application-defined or object-defined error" for numbers it does not know.
QString standardErrorDescription(int number);

class Error : public std::exception {
public:
    // An empty description takes the standard one of the number.
    explicit Error(int number, const QString &description = {});

    int number() const { return number_; }
    const QString &description() const { return description_; }
    const char *what() const noexcept override { return what_.constData(); }

private:
    int number_;
    QString description_;
    QByteArray what_;
};

} // namespace vlm
