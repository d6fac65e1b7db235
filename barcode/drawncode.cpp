#include "barcode/drawncode.h"

#include "barcode/barcodetype.h"
#include "barcode/modCode39.h"
#include "barcode/modISSN.h"
#include "barcode/modIsbn.h"

#include <algorithm>
#include <vector>

namespace modBarcode {
namespace {

// A form in which a given code counts as the drawn one; its check character
// at checkAt (none when negative).
struct Form {
    std::string text;
    int checkAt = -1;
};

// The forms of the drawn code that the given digits may take, and how many
// data digits the symbol carries.
struct Forms {
    std::vector<Form> forms;
    size_t dataDigits = 0;
    bool checked = true; // a check digit is drawn after the data digits
};

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// "\"A\"" or "\"A\", \"B\"", each character once, in the order met.
std::string quoted(std::string_view characters)
{
    std::string text;
    std::string seen;
    for (const char c : characters) {
        if (seen.find(c) != std::string::npos)
            continue;
        seen += c;
        text += (text.empty() ? "\"" : ", \"") + std::string(1, c) + "\"";
    }
    return text;
}

std::string join(const std::vector<std::string> &reasons)
{
    std::string text;
    for (const std::string &reason : reasons)
        text += (text.empty() ? "" : ", ") + reason;
    return text;
}

std::string code39Difference(std::string_view given, std::string_view drawn)
{
    if (given == drawn)
        return {};
    std::vector<std::string> reasons;
    if (std::any_of(given.begin(), given.end(), [](char c) { return c >= 'a' && c <= 'z'; }))
        reasons.push_back("small letters are drawn as capitals");
    std::string leftOut;
    for (const char c : given) {
        const char upper = c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c;
        if (modCode39::Characters.find(upper) == std::string_view::npos)
            leftOut += c;
    }
    if (!leftOut.empty())
        reasons.push_back(quoted(leftOut)
                          + (quoted(leftOut).find(',') == std::string::npos
                                 ? " has no bars in Code 39 and is left out"
                                 : " have no bars in Code 39 and are left out"));
    if (reasons.empty())
        reasons.push_back("the symbol cannot carry it as given");
    return join(reasons);
}

Forms formsOf(int type, std::string_view digits, std::string_view drawn)
{
    const std::string d(drawn);
    const auto upTo = [&](size_t n) { return d.substr(0, std::min(n, d.size())); };
    const auto from = [&](size_t at, size_t n) { return at < d.size() ? d.substr(at, n) : std::string(); };
    switch (type) {
    case BarcodeType::UpcA: return {{{upTo(11)}, {d, 11}}, 11};
    case BarcodeType::Ean13: return {{{upTo(12)}, {d, 12}}, 12};
    case BarcodeType::Postnet: {
        const size_t data = d.empty() ? 0 : d.size() - 1;
        return {{{upTo(data)}, {d, int(data)}}, data};
    }
    case BarcodeType::Isbn: {
        if (modIsbn::isThirteenDigitForm(digits))
            return {{{upTo(12)}, {d, 12}}, 12};
        const std::string nine = from(3, 9);
        return {{{nine}, {nine + modIsbn::getCheckCharacter(nine), 9}}, 9};
    }
    case BarcodeType::Issn: {
        if (modISSN::isThirteenDigitForm(digits))
            return {{{upTo(12)}, {d, 12}}, 12};
        // The serial number, its check character, the issue code.
        const std::string serial = from(3, 7);
        const std::string issue = from(10, 2);
        const std::string check = modISSN::getCheckCharacter(serial);
        Forms forms{{{serial + issue}, {serial + check + issue, 7}}, 9};
        if (issue == "00")
            forms.forms.push_back({serial + check, 7});
        return forms;
    }
    default: return {{{d}}, d.size(), false};
    }
}

std::string numericDifference(int type, std::string_view given, std::string_view drawn)
{
    // ISBN and ISSN may end in their check character "X".
    const bool checkX = type == BarcodeType::Isbn || type == BarcodeType::Issn;
    const size_t last = given.find_last_not_of("- ");
    std::string digits;
    std::string leftOut;
    for (size_t i = 0; i < given.size(); ++i) {
        const char c = given[i];
        if (isDigit(c))
            digits += c;
        else if (checkX && i == last && (c == 'X' || c == 'x'))
            digits += 'X';
        else if (c != '-' && c != ' ')
            leftOut += c;
    }
    std::vector<std::string> reasons;
    if (!leftOut.empty())
        reasons.push_back(quoted(leftOut)
                          + (quoted(leftOut).find(',') == std::string::npos
                                 ? " is no digit and is left out"
                                 : " are no digits and are left out"));

    const Forms forms = formsOf(type, digits, drawn);
    const bool matches = std::any_of(forms.forms.begin(), forms.forms.end(),
                                     [&](const Form &form) { return form.text == digits; });
    size_t longest = 0;
    for (const Form &form : forms.forms)
        longest = std::max(longest, form.text.size());
    const auto wrongCheck = [&](const Form &form) {
        if (form.checkAt < 0 || form.text.size() != digits.size() || size_t(form.checkAt) >= digits.size())
            return false;
        std::string fixed = digits;
        fixed[size_t(form.checkAt)] = form.text[size_t(form.checkAt)];
        return fixed == form.text;
    };
    const auto wrong = std::find_if(forms.forms.begin(), forms.forms.end(), wrongCheck);
    const std::string carried =
        std::to_string(forms.dataDigits) + (forms.checked ? " and its check digit" : std::string());

    if (matches) {
        if (type == BarcodeType::Postnet && forms.dataDigits != 5 && forms.dataDigits != 9
            && forms.dataDigits != 11)
            reasons.push_back("POSTNET carries 5, 9 or 11 digits and its check digit, no reader takes "
                              + std::to_string(forms.dataDigits));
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

std::string drawnDifference(int type, std::string_view given, std::string_view drawn)
{
    if (type == BarcodeType::Code39)
        return code39Difference(given, drawn);
    if (type < BarcodeType::UpcA || type > BarcodeType::Supplement2)
        return {};
    return numericDifference(type, given, drawn);
}

std::string drawnNotice(int type, std::string_view given, std::string_view drawn)
{
    const std::string reason = drawnDifference(type, given, drawn);
    if (reason.empty())
        return {};
    const std::string what = given.empty() ? "an empty code" : std::string(given);
    const std::string as = drawn.empty() ? "nothing but its start and stop characters" : std::string(drawn);
    return what + " is drawn as " + as + ", " + reason;
}

} // namespace modBarcode
