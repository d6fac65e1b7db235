// Compiled into every test binary with that binary's own needs.
#include "tests/support/neededfiles.h"

#ifndef VLM_TEST_NEEDS_BLITS
#define VLM_TEST_NEEDS_BLITS 0
#endif
#ifndef VLM_TEST_NEEDS_CATALOGUE
#define VLM_TEST_NEEDS_CATALOGUE 0
#endif

const vlm::test::NeededFiles vlm::test::neededFiles = {VLM_TEST_NEEDS_BLITS != 0,
                                                       VLM_TEST_NEEDS_CATALOGUE != 0};
