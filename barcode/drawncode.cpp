/*
 * Explains in words why the code a symbol draws differs from the code it was given. drawnNotice is
 * the entry point: drawnDifference picks a character comparison or a digit comparison by the row,
 * and notes about an undrawable minus sign or lost leading zeros are appended. The result is
 * phrased as "<given> is drawn as <drawn>, <reasons>". The digit comparison matches the given
 * digits against the forms the row says the drawn code may be typed in and picks one reason in a
 * fixed order. Texts are UTF-8 and split into whole characters, so a multi-byte character is
 * quoted and counted as one.
 */
#include "barcode/drawncode.h"

#include "barcode/symbologies.h"

#include <algorithm>
#include <cstdio>

namespace modBarcode {
namespace {

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// The characters of a UTF-8 text, each whole.
std::vector<std::string_view> charactersOf(std::string_view text)
{
    std::vector<std::string_view> characters;
    // Continuation bytes have the top bits 10, so each character runs over them; the first byte is
    // always taken, so malformed input still advances.
    for (size_t at = 0; at < text.size();) {
        size_t end = at + 1;
        while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
            ++end;
        characters.push_back(text.substr(at, end - at));
        at = end;
    }
    return characters;
}

// A character as the user reads it on one line: a control character (a
// line break, a tab) by its escape.
std::string shown(std::string_view character)
{
    // Multi-byte characters are shown as they are.
    if (character.size() != 1)
        return std::string(character);
    const auto c = static_cast<unsigned char>(character[0]);
    switch (c) {
    case '\n': return "\\n";
    case '\r': return "\\r";
    case '\t': return "\\t";
    default: break;
    }
    // Other control bytes and DEL become an escape: byte 0x01 gives "\x01".
    if (c >= 0x20 && c != 0x7F)
        return std::string(character);
    char escape[8];
    std::snprintf(escape, sizeof escape, "\\x%02X", c);
    return escape;
}

} // namespace

std::string oneLine(std::string_view text)
{
    std::string line;
    for (const std::string_view character : charactersOf(text))
        line += shown(character);
    return line;
}

namespace {

// "\"A\"" or "\"A\", \"B\"", each character once, in the order met.
std::string quoted(const std::vector<std::string_view> &characters)
{
    std::string text;
    std::vector<std::string_view> seen;
    for (const std::string_view c : characters) {
        // Repeats are skipped so each character is quoted once.
        if (std::find(seen.begin(), seen.end(), c) != seen.end())
            continue;
        seen.push_back(c);
        text += (text.empty() ? "\"" : ", \"") + shown(c) + "\"";
    }
    return text;
}

size_t distinct(const std::vector<std::string_view> &characters)
{
    std::vector<std::string_view> seen;
    for (const std::string_view c : characters)
        if (std::find(seen.begin(), seen.end(), c) == seen.end())
            seen.push_back(c);
    return seen.size();
}

std::string join(const std::vector<std::string> &reasons)
{
    std::string text;
    for (const std::string &reason : reasons)
        text += (text.empty() ? "" : ", ") + reason;
    return text;
}

std::string leftOutReason(const std::vector<std::string_view> &leftOut, const std::string &one,
                          const std::string &many)
{
    // Wording follows the distinct count: "é" twice gives the singular, "é" and "ß" the plural.
    return quoted(leftOut) + (distinct(leftOut) == 1 ? one : many);
}

// An alphanumeric symbology: small letters drawn as capitals, characters
// without bars left out.
std::string characterDifference(const Symbology &row, std::string_view given, std::string_view drawn)
{
    if (given.empty() && drawn.empty())
        return "there is no code to draw";
    if (given == drawn)
        return {};
    std::vector<std::string> reasons;
    // Only single-byte small letters count here.
    if (std::any_of(given.begin(), given.end(), [](char c) { return c >= 'a' && c <= 'z'; }))
        reasons.push_back("small letters are drawn as capitals");
    std::vector<std::string_view> leftOut;
    for (const std::string_view c : charactersOf(given)) {
        // A multi-byte character is always left out; a small letter is checked as its capital.
        const char upper = c.size() == 1 && c[0] >= 'a' && c[0] <= 'z' ? char(c[0] - 'a' + 'A') : c[0];
        if (c.size() != 1 || !row.draws(upper))
            leftOut.push_back(c);
    }
    const std::string in = " in " + std::string(row.name);
    if (!leftOut.empty())
        reasons.push_back(leftOutReason(leftOut, " has no bars" + in + " and is left out",
                                        " have no bars" + in + " and are left out"));
    // A difference with no reason found still gets one, so the notice is never empty for different
    // texts.
    if (reasons.empty())
        reasons.push_back("the symbol cannot carry it as given");
    return join(reasons);
}

// The digits of the code given (and a last "X" where it may be a check
// character), and what is left out of them.
struct GivenDigits {
    std::string digits;
    std::vector<std::string_view> leftOut;
};

GivenDigits givenDigits(std::string_view given, bool checkMayBeX)
{
    GivenDigits result;
    const std::vector<std::string_view> characters = charactersOf(given);
    // Only the last character that is not "-" or a space may be an X: in "123-45X-" that is the X;
    // an all-separator text leaves last past the end.
    size_t last = characters.size();
    for (size_t i = characters.size(); i-- > 0;)
        if (characters[i] != "-" && characters[i] != " ") {
            last = i;
            break;
        }
    for (size_t i = 0; i < characters.size(); ++i) {
        const std::string_view c = characters[i];
        if (c.size() == 1 && isDigit(c[0]))
            result.digits += c;
        else if (checkMayBeX && i == last && (c == "X" || c == "x"))
            result.digits += 'X';
        else if (c != "-" && c != " ")
            result.leftOut.push_back(c);
    }
    return result;
}

std::string numericDifference(const Symbology &row, std::string_view given, std::string_view drawn,
                              GivenCheck check)
{
    // The row builds the forms from the given digits and the drawn text.
    DrawnForms forms = row.drawnForms(keepDigits(given), drawn);
    const GivenDigits taken = givenDigits(given, forms.checkMayBeX);
    const std::string &digits = taken.digits;
    // Forms holding a check digit are dropped, so a code typed with its check digit no longer
    // matches.
    if (check == GivenCheck::NeverGiven)
        std::erase_if(forms.forms, [](const DrawnForm &form) { return form.checkAt >= 0; });
    std::vector<std::string> reasons;
    if (!taken.leftOut.empty())
        reasons.push_back(
            leftOutReason(taken.leftOut, " is no digit and is left out", " are no digits and are left out"));

    // The left-out reason always comes first. After it comes one reason: the unreadable note on a
    // match, else a wrong check digit, else too few digits, else too many, else the fallback.
    const bool matches = std::any_of(forms.forms.begin(), forms.forms.end(),
                                     [&](const DrawnForm &form) { return form.text == digits; });
    size_t longest = 0;
    for (const DrawnForm &form : forms.forms)
        longest = std::max(longest, form.text.size());
    // The digits equal the form everywhere except the check position: form "12345670" with checkAt
    // 7 against "12345675" is a wrong check, and the message names 5.
    const auto wrongCheck = [&](const DrawnForm &form) {
        if (form.checkAt < 0 || form.text.size() != digits.size() || size_t(form.checkAt) >= digits.size())
            return false;
        std::string fixed = digits;
        fixed[size_t(form.checkAt)] = form.text[size_t(form.checkAt)];
        return fixed == form.text;
    };
    const auto wrong = std::find_if(forms.forms.begin(), forms.forms.end(), wrongCheck);
    // For example "12 and its check digit" when the row is checked.
    const std::string carried =
        std::to_string(forms.dataDigits) + (forms.checked ? " and its check digit" : std::string());

    if (matches) {
        if (!forms.unreadable.empty())
            reasons.push_back(forms.unreadable);
    } else if (wrong != forms.forms.end()) {
        reasons.push_back("the check digit " + std::string(1, digits[size_t(wrong->checkAt)]) + " is wrong");
    } else if (digits.size() < forms.dataDigits) {
        reasons.push_back(digits.empty() ? "it has none of the " + std::to_string(forms.dataDigits)
                                               + " digits, they are drawn as zeros"
                                         : "it has " + std::to_string(digits.size()) + " of the "
                                               + std::to_string(forms.dataDigits)
                                               + " digits, the others are drawn as zeros");
    } else if (digits.size() > longest) {
        reasons.push_back("it has " + std::to_string(digits.size()) + " digits, the symbol carries "
                          + carried);
    } else {
        reasons.push_back("the symbol cannot carry it as given");
    }
    return join(reasons);
}

} // namespace

DrawnForms checkedForms(std::string_view drawn, size_t dataDigits)
{
    const std::string d(drawn);
    DrawnForms forms;
    // Two forms: the data digits alone, with no check position, and the whole drawn text with its
    // check at dataDigits; drawn "12345670" with 7 data digits gives "1234567" and "12345670".
    forms.forms = {{d.substr(0, std::min(dataDigits, d.size()))}, {d, int(dataDigits)}};
    forms.dataDigits = dataDigits;
    return forms;
}

DrawnForms uncheckedForms(std::string_view drawn)
{
    DrawnForms forms;
    forms.forms = {{std::string(drawn)}};
    // Every drawn digit is data.
    forms.dataDigits = drawn.size();
    forms.checked = false;
    return forms;
}

std::string drawnDifference(int type, std::string_view given, std::string_view drawn, GivenCheck check)
{
    const Symbology *row = findSymbology(type);
    if (!row)
        return {};
    return row->alphanumeric() ? characterDifference(*row, given, drawn)
                               : numericDifference(*row, given, drawn, check);
}

std::string drawnNotice(int type, std::string_view given, std::string_view drawn, const CodeSource &source)
{
    std::string reason = drawnDifference(type, given, drawn, source.check);
    const Symbology *row = findSymbology(type);
    const auto add = [&reason](const std::string &more) { reason += (reason.empty() ? "" : ", ") + more; };
    // The minus-sign note applies only when the row has no bars for "-".
    if (row && !source.negativeNumber.empty() && !row->draws('-'))
        add("the minus sign of " + std::string(source.negativeNumber) + " has no bars: it prints as "
            + std::string(source.negativeNumber.substr(1)) + " does");
    const size_t digits = keepDigits(given).size();
    if (row && source.numberColumn && digits < size_t(row->numberColumnDigits))
        add("its number column keeps no leading zeros, and it has " + std::to_string(digits) + " of the "
            + std::to_string(row->numberColumnDigits) + " digits of " + std::string(row->aName)
            + " with its check digit");
    if (reason.empty())
        return {};
    // The given code goes through oneLine so a line break in it cannot split the notice.
    const std::string what = given.empty() ? "an empty code" : oneLine(given);
    const std::string as = drawn.empty() ? "nothing but its start and stop characters" : std::string(drawn);
    return what + " is drawn as " + as + ", " + reason;
}

std::string drawnNotice(int type, std::string_view given, std::string_view drawn, GivenCheck check)
{
    // Designated initializers name each CodeSource field.
    return drawnNotice(type, given, drawn,
                       CodeSource{.check = check, .negativeNumber = {}, .numberColumn = false});
}

std::string zerosRestored(int type, std::string_view value)
{
    const Symbology *row = findSymbology(type);
    const std::string digits(value);
    // An unknown type gives length 0, which returns before row is used.
    const size_t length = row ? size_t(row->numberColumnDigits) : 0;
    if (digits.empty() || digits.size() >= length || keepDigits(digits) != digits)
        return {};
    const std::string padded = std::string(length - digits.size(), '0') + digits;
    // Only a padding whose last digit checks is restored: length 8 and "2345670" give "02345670"
    // when checkValue of "0234567" is 0.
    return row->checkValue(std::string_view(padded).substr(0, length - 1)) == padded.back() - '0'
               ? padded
               : std::string();
}

std::string tooManyDigits(int type, std::string_view given, std::string_view drawn)
{
    const Symbology *row = findSymbology(type);
    if (!row || row->alphanumeric())
        return {};
    const DrawnForms forms = row->drawnForms(keepDigits(given), drawn);
    const size_t digits = keepDigits(given).size();
    // For example "has 14 digits; ... carries 12 and a check digit" when 12 data digits are
    // carried.
    if (digits <= forms.dataDigits)
        return {};
    return "has " + std::to_string(digits) + " digits; " + std::string(row->aName) + " carries "
           + std::to_string(forms.dataDigits) + (forms.checked ? " and a check digit" : "");
}

} // namespace modBarcode
