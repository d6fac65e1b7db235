#pragma once
// Registers the program's object classes and document-file blocks for one
// test, as start-up does, and has the guard put back what the registries
// held before when the test ends.

#include "barcode/programobjects.h"
#include "common/services.h"
#include "document/services.h"
#include "tests/support/fakeservices.h"

namespace vlm::test {

inline void registerProgramObjectsFor(FakeServices &guard)
{
    guard.keep(services::objectCreators);
    guard.keep(services::documentBlockOwners);
    guard.keep(services::dataSourceHooks);
    guard.keep(services::barcodeTypeCount);
    registerProgramObjects();
}

} // namespace vlm::test
