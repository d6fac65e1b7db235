#pragma once
// What a symbol draws of the code it was given. The padding and check-digit
// rules of the symbologies stay as they are (stored designs rely on them),
// but where the bars carry another number than the one given, the user is
// told why: a wrong check digit replaced, characters the symbol has no bars
// for left out, too few digits filled with zeros, too many cut, a POSTNET
// code of a length that no reader takes.
//
// The code given is compared with what the bars carry (the layout's
// drawnCode): a given code counts as drawn when its digits (dashes and
// blanks are separators) are the drawn data digits, with or without the
// check digit that is drawn; ISBN and ISSN also in their 10- and 8-digit
// forms with their own check character, and in their 13-digit EAN form.

#include <string>
#include <string_view>

namespace modBarcode {

// Why the symbology's bars carry `drawn` for the code `given`: "" when they
// carry it as given, else the reasons joined by ", " ("the check digit 3 is
// wrong", "\"A\" is no digit and is left out", "it has 7 of the 12 digits, the
// others are drawn as zeros", ...).
std::string drawnDifference(int type, std::string_view given, std::string_view drawn);

// "036000291453 is drawn as 036000291452, the check digit 3 is wrong"; ""
// when the bars carry the code as given.
std::string drawnNotice(int type, std::string_view given, std::string_view drawn);

} // namespace modBarcode
