#pragma once
// Numbers and truth values as stored text. Records and the ini file write
// numbers in the user's number format (decimal separator included, no group
// separators) and Booleans as "True" and "False". Reading accepts the user's
// decimal separator and a point alike, so a file moved between a comma and a
// point setting keeps its values.

#include <QString>

#include <cstdint>
#include <optional>

namespace vlm {

// A real as text: whole numbers without decimals, else up to 15 significant
// digits with the user's decimal separator.
QString formatNumber(double value);

// A real with at most maxDecimals decimals (0 to 15), rounded half to even,
// in the user's format without group separators: trailing zeros and a
// dangling separator are dropped ("####0.##" gives 3, 1.8, 1024.25).
QString formatDecimals(double value, int maxDecimals);

// A real with one or two decimals, rounded half to even ("#0.0#": 0.5,
// 0.67, 2.0), in the user's format without group separators.
QString formatOneOrTwoDecimals(double value);

// A length of pixels at the resolution as the program shows it in the
// scale mode (modConversion's codes): whole pixels, else one or two
// decimals of the unit ("2.63" inches for 788 pixels at 300 dpi).
QString formatLength(int scaleMode, double pixels, int dpi);

// A real with exactly `decimals` decimals (0 to 15), trailing zeros kept,
// in the user's format without group separators ("###0.000000000000" for
// twelve).
QString formatFixedDecimals(double value, int decimals);

// "True" or "False".
QString formatBoolean(bool value);

// Strict conversions: surrounding blanks allowed, anything else that is not
// part of the number fails. Whole-number conversions round half to even and
// fail outside their range.
std::optional<double> parseDouble(QStringView text);
std::optional<int32_t> parseLong(QStringView text);
std::optional<int16_t> parseInteger(QStringView text);

// "True"/"False" in any case, or a number (anything but 0 is true).
std::optional<bool> parseBoolean(QStringView text);

// The number at the start of a text, read with a point as decimal separator
// and blanks inside ignored; 0 when the text does not start with one.
double leadingNumber(QStringView text);

} // namespace vlm
