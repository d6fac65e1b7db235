// A process-wide service: what an installation replaces, the serial that
// tells installations apart, and the test guard that puts everything back.

#include "platform/service.h"
#include "tests/support/fakeservices.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>

namespace {

vlm::Service<int *> pointerService;
vlm::Service<std::function<int()>> functionService;
vlm::Service<std::map<int, int>> tableService;

} // namespace

TEST(Service, InstallingGivesBackWhatWasThereAndChangesTheSerial)
{
    int a = 1, b = 2;
    EXPECT_EQ(pointerService.current(), nullptr);
    const int first = pointerService.serial();
    EXPECT_EQ(pointerService.install(&a), nullptr);
    EXPECT_EQ(pointerService.current(), &a);
    const int second = pointerService.serial();
    EXPECT_NE(second, first);
    // The same value again is another installation.
    EXPECT_EQ(pointerService.install(&a), &a);
    EXPECT_NE(pointerService.serial(), second);
    EXPECT_EQ(pointerService.install(&b), &a);
    EXPECT_EQ(pointerService.install(nullptr), &b);
    EXPECT_EQ(pointerService.current(), nullptr);
}

TEST(FakeServices, RestoresEveryServiceAsItWasTheLatestInstallationFirst)
{
    int real = 0, fake = 0, other = 0;
    pointerService.install(&real);
    functionService.install([] { return 1; });
    tableService.install({{1, 10}});
    {
        vlm::test::FakeServices fakes;
        fakes.install(pointerService, &fake);
        fakes.install(pointerService, &other);
        fakes.install(functionService, {});
        fakes.keep(tableService);
        tableService.install({{2, 20}});
        EXPECT_EQ(pointerService.current(), &other);
        EXPECT_FALSE(functionService.current());
    }
    EXPECT_EQ(pointerService.current(), &real);
    ASSERT_TRUE(functionService.current());
    EXPECT_EQ(functionService.current()(), 1);
    EXPECT_EQ(tableService.current(), (std::map<int, int>{{1, 10}}));

    // restore() puts them back at once, and the guard's end does nothing more.
    {
        vlm::test::FakeServices fakes;
        fakes.install(pointerService, &fake);
        fakes.restore();
        EXPECT_EQ(pointerService.current(), &real);
        pointerService.install(&other);
    }
    EXPECT_EQ(pointerService.current(), &other);

    pointerService.install(nullptr);
    functionService.install({});
    tableService.install({});
}
