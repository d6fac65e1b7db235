#include "barcode/numbersets.h"

#include <algorithm>
#include <array>

namespace numberSets {

namespace {

// Set A as published for UPC-A and EAN-13 ("1" a bar module).
constexpr std::array<const char *, 10> SetA = {
    "0001101", "0011001", "0010011", "0111101", "0100011",
    "0110001", "0101111", "0111011", "0110111", "0001011",
};

std::array<std::array<std::string, 10>, 3> tables;
const std::string none;

} // namespace

void build()
{
    for (int d = 0; d < 10; ++d) {
        std::string a = SetA[d];
        std::string c = a;
        for (char &m : c)
            m = m == '1' ? '0' : '1';
        std::string b(c.rbegin(), c.rend());
        tables[0][d] = std::move(a);
        tables[1][d] = std::move(b);
        tables[2][d] = std::move(c);
    }
}

const std::string &pattern(int digit, int set)
{
    if (digit < 0 || digit > 9 || set < 0 || set > 2)
        return none;
    return tables[set][digit];
}

} // namespace numberSets
