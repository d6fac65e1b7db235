#pragma once
// Names of parameterised test cases.

#include <string>

namespace vlm::test {

// A case's name as a test name: blanks become underscores.
inline std::string testNameOf(std::string name)
{
    for (char &ch : name)
        if (ch == ' ')
            ch = '_';
    return name;
}

} // namespace vlm::test
