/*
 * Checks how threads are recognised by a name prefix and number, and how they are then pinned to
 * cores. Name parsing is tested on plain strings. Pinning, on Linux only, uses live threads that
 * name themselves and stay alive until their affinity masks have been read back after one call to
 * Spread.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "platform/engine/display/RasterThreads.h"

#ifdef __linux__
#include <pthread.h>
#include <sched.h>
#endif

using eng::RasterThreads;

TEST(RasterThreadsTest, OnlyTheRasterisersNumberedThreadsAreKnown) {
    const struct { const char* name; int number; } cases[] = {
        {"llvmpipe-0", 0}, {"llvmpipe-11", 11}, {"llvmpipe-", -1}, {"llvmpipe-1a", -1},
        {"llvmpipe", -1},  {"xllvmpipe-1", -1}, {"fernwhistle", -1}, {"llvmpipe-1234567", -1},
    };
    for (const auto& c : cases) EXPECT_EQ(RasterThreads::Number(c.name, "llvmpipe-"), c.number) << c.name;
}

#ifdef __linux__
namespace {
// Lists the cores in a thread's affinity mask in ascending order, so masks can be compared as
// vectors.
std::vector<int> CoresOf(pthread_t t) {
    cpu_set_t set;
    CPU_ZERO(&set);
    pthread_getaffinity_np(t, sizeof set, &set);
    std::vector<int> out;
    for (int c = 0; c < CPU_SETSIZE; ++c)
        if (CPU_ISSET(c, &set)) out.push_back(c);
    return out;
}
}  // namespace

TEST(RasterThreadsTest, EachNumberedThreadKeepsToItsOwnCoreInTurnAndOthersAreLeftAlone) {
    const std::vector<int> cores = CoresOf(pthread_self());
    if (cores.size() < 2) GTEST_SKIP() << "one core: nothing to spread";
    // One more numbered thread than cores, so the numbering wraps round, and one of another name.
    std::vector<std::string> names;
    for (size_t i = 0; i <= cores.size(); ++i) names.push_back("fwtestrast-" + std::to_string(i));
    names.push_back("fwtestother");
    std::atomic<bool> done{false};
    std::atomic<int> named{0};
    std::vector<std::thread> threads;
    for (const std::string& n : names)
        threads.emplace_back([&, n] {
            pthread_setname_np(pthread_self(), n.c_str());
            // Counted only after the name is set, so the wait below ends with every thread
            // findable by name.
            ++named;
            while (!done) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        });
    while (named < static_cast<int>(names.size())) std::this_thread::yield();

    EXPECT_EQ(RasterThreads::Spread("fwtestrast-"), static_cast<int>(cores.size() + 1));
    // With four cores there are five numbered threads, and number 4 wraps to cores[4 % 4], the
    // first.
    for (size_t i = 0; i <= cores.size(); ++i)
        EXPECT_EQ(CoresOf(threads[i].native_handle()), std::vector<int>{cores[i % cores.size()]}) << names[i];
    // The thread without the prefix keeps the mask it inherited from this one.
    EXPECT_EQ(CoresOf(threads.back().native_handle()), cores);
    EXPECT_EQ(CoresOf(pthread_self()), cores);
    done = true;
    for (auto& t : threads) t.join();
}
#endif
