#pragma once
// What a test binary needs beside it, as its folder's CMakeLists declares
// (vlm_test ... NEEDS BLITS CATALOGUE). The test main checks it before the
// first test, so that a binary copied away from its build fails at once and
// says why, instead of failing its renders one by one.

#include <QString>

namespace vlm::test {

struct NeededFiles {
    bool blitLibrary = false; // libvlmimg.so, loadable
    bool catalogue = false;   // templates/vlml.vdb, readable
};

// Defined for each binary by tests/support/neededfiles.cpp.
extern const NeededFiles neededFiles;

// Why a needed file cannot be used ("" when all of them can).
QString missingNeededFile(const NeededFiles &needs);

} // namespace vlm::test
