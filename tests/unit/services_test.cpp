/*
 * Checks the runtime's small services: local time text, a hand-driven clock, seeded random
 * numbers, timers, a registry of named factories and the bridge to the web page. Times are passed
 * in as plain millisecond numbers, so no test waits or depends on the real clock. Each test builds
 * its own objects or runs a free function over a table of cases, so the tests share no state and
 * can run in any order.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "runtime/services.h"

using namespace rt;

TEST(Clock, LocalTimeText) {
    // The offset is in minutes: -330 takes 5 h 30 min from 06:31:38, giving 01:01:38 and
    // "GMT-0530". Milliseconds are rounded down, so 999 ms do not reach the next second and -1
    // falls in the last second of 1969.
    const struct {
        double ms;
        int offset;
        const char* text;
    } cases[] = {
        {1798698698000, 0, "Thu Dec 31 06:31:38 GMT+0000 2026"},
        {1798698698999, 60, "Thu Dec 31 07:31:38 GMT+0100 2026"},
        {1798698698000, -330, "Thu Dec 31 01:01:38 GMT-0530 2026"},
        {1798761599000, 60, "Fri Jan 1 00:59:59 GMT+0100 2027"},  // crosses the year
        {1709208000000, 0, "Thu Feb 29 12:00:00 GMT+0000 2024"},
        {-1, 0, "Wed Dec 31 23:59:59 GMT+0000 1969"},
        {0, -60, "Wed Dec 31 23:00:00 GMT-0100 1969"},
        {NAN, 0, "Invalid Date"},
        {INFINITY, 0, "Invalid Date"},
    };
    for (const auto& c : cases) EXPECT_EQ(localTimeText(c.ms, c.offset), c.text) << c.ms;
}

TEST(Clock, ManualClockMovesOnlyWhenTold) {
    ManualClock clock(1000);
    // A frame at 24 per second is not a whole number of milliseconds, so the clock has to keep
    // fractions or it would drift.
    clock.advance(1000.0 / 24);
    clock.advance(1000.0 / 24);
    EXPECT_NEAR(clock.nowMs(), 1000 + 2000.0 / 24, 1e-9);
    clock.setNow(5);
    EXPECT_EQ(clock.nowMs(), 5);
}

TEST(Random, SameSequenceEverywhere) {
    // xoshiro256** seeded with splitmix64(1), worked out independently of this code.
    Random r(1);
    const double expected[] = {0.7029218331588505, 0.5204366199388569, 0.5741057000197225,
                               0.39132860204190445};
    // Compared exactly and not within a tolerance: a replay from the same seed depends on every
    // bit.
    for (double e : expected) EXPECT_EQ(r.next(), e);

    Random a(42), b(42), c(43);
    bool differs = false;
    for (int i = 0; i < 100; ++i) {
        const double x = a.next();
        EXPECT_EQ(x, b.next());
        differs = differs || x != c.next();
    }
    EXPECT_TRUE(differs);
}

TEST(Random, UniformInHalfOpenRange) {
    // The fixed seed makes the limits below repeatable. For 100000 even draws the mean strays by
    // about 0.001, so 0.01 leaves ample room.
    Random r(7);
    double sum = 0, low = 1, high = 0;
    const int n = 100000;
    for (int i = 0; i < n; ++i) {
        const double x = r.next();
        ASSERT_GE(x, 0);
        ASSERT_LT(x, 1);
        sum += x;
        low = std::min(low, x);
        high = std::max(high, x);
    }
    EXPECT_NEAR(sum / n, 0.5, 0.01);
    EXPECT_LT(low, 0.001);
    EXPECT_GT(high, 0.999);
}

TEST(Timers, FireInDueOrderWithTiesInStartOrder) {
    // Starting at 100, the timers are due at 130, 110, 110, 120 and 600. Advancing to 140 passes
    // four of them, which fire by due time and not in the order they were started.
    Timers timers(100);
    std::string fired;
    timers.start(30, [&] { fired += 'A'; });
    timers.start(10, [&] { fired += 'B'; });
    timers.start(10, [&] { fired += 'C'; });
    timers.start(20, [&] { fired += 'D'; });
    timers.start(500, [&] { fired += 'E'; });
    timers.advance(105);
    EXPECT_EQ(fired, "");
    timers.advance(140);
    EXPECT_EQ(fired, "BCDA");
    EXPECT_EQ(timers.waiting(), 1u);
    timers.advance(50);  // time never runs backwards
    timers.advance(600);
    EXPECT_EQ(fired, "BCDAE");
}

TEST(Timers, CallbacksMayCancelAndStartTimers) {
    Timers timers(0);
    std::string fired;
    // Declared ahead of the first callback, which captures it by reference and reads the id that
    // is assigned after that callback was made.
    int later = 0;
    timers.start(10, [&] {
        fired += 'A';
        timers.cancel(later);
        timers.start(0, [&] { fired += 'N'; });  // waits for the next advance
    });
    later = timers.start(20, [&] { fired += 'L'; });
    const int gone = timers.start(5, [&] { fired += 'X'; });
    EXPECT_TRUE(timers.cancel(gone));
    // A and L are both due within this one advance, but A fires first and its cancel must still
    // stop L.
    timers.advance(100);
    EXPECT_EQ(fired, "A");
    EXPECT_FALSE(timers.cancel(later));
    timers.advance(100);
    EXPECT_EQ(fired, "AN");
    EXPECT_EQ(timers.waiting(), 0u);
}

TEST(Timers, DelaysCountFromTheFirstAdvanceWhenUnanchored) {
    Timers timers;
    int fired = 0;
    timers.start(1000, [&] { ++fired; });
    // The first advance sets the starting point. If delays counted from 0, this large time would
    // fire the timer at once.
    timers.advance(1798675200000.0);
    EXPECT_EQ(fired, 0);
    timers.advance(1798675201000.0);
    EXPECT_EQ(fired, 1);
}

TEST(ClassRegistry, OnlyRegisteredNamesResolve) {
    ClassRegistry<std::shared_ptr<int>> registry;
    EXPECT_TRUE(registry.add("ZQ_CellTasks", [] { return std::make_shared<int>(7); }));
    // A taken name keeps its first factory, so create still gives 7 below. A null factory is
    // refused and its name stays unknown.
    EXPECT_FALSE(registry.add("ZQ_CellTasks", [] { return std::make_shared<int>(8); }));
    EXPECT_FALSE(registry.add("Empty", nullptr));
    ASSERT_TRUE(registry.find("ZQ_CellTasks"));
    EXPECT_EQ(*registry.create("ZQ_CellTasks"), 7);
    for (const char* name : {"", "zq_celltasks", "ZQ_CellTasks ", "Empty", "../ZQ_CellTasks"}) {
        EXPECT_FALSE(registry.find(name)) << name;
        EXPECT_EQ(registry.create(name), nullptr) << name;
    }
}

TEST(PageBridge, OpenableAddresses) {
    const struct {
        const char* url;
        bool ok;
    } cases[] = {{"https://example.com/games", true},
                 {"http://example.com", true},
                 {"HTTPS://example.com", true},
                 {"", false},
                 {"https://", false},
                 {"http:///etc", false},
                 {"javascript:alert(1)", false},
                 {"file:///etc/passwd", false},
                 {"ftp://example.com", false},
                 {"https://exa\nmple.com", false},
                 {"https://a.com/\x7f", false},
                 {" https://a.com", false}};
    for (const auto& c : cases) EXPECT_EQ(isOpenableAddress(c.url), c.ok) << c.url;
}

TEST(PageBridge, FakeIsAbsentUntilToldAndRecords) {
    FakePageBridge page;
    EXPECT_EQ(page.call("GetLanguage", {"browser"}), std::nullopt);
    EXPECT_EQ(page.parameter("Language"), std::nullopt);
    EXPECT_EQ(page.loadedFrom(), "");
    page.setFunction("GetLanguage", "en");
    page.setParameter("Language", "es");
    EXPECT_EQ(page.call("GetLanguage", {"browser"}), "en");
    EXPECT_EQ(page.parameter("Language"), "es");
    page.openAddress("https://example.com", "_blank");
    // The call made before the function was set is recorded too, so the second entry is the
    // answered one.
    ASSERT_EQ(page.calls().size(), 2u);
    EXPECT_EQ(page.calls()[1].args, std::vector<std::string>{"browser"});
    ASSERT_EQ(page.opened().size(), 1u);
    EXPECT_EQ(page.opened()[0].window, "_blank");
}
