/*
 * Draws integers and floats from one 64-bit generator, so the order of calls, not just the seed,
 * decides each result.
 */
#include "Random.h"

#include "Engine.h"

namespace eng {

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // The distribution includes both its bounds, hence the minus one: Range(0, 3) yields 0, 1 or
    // 2.
    std::uniform_int_distribution<int> d(minInclusive, maxExclusive - 1);
    return d(gen_);
}

float Random::Range(float minInclusive, float maxInclusive) {
    if (maxInclusive <= minInclusive) return minInclusive;
    return minInclusive + (maxInclusive - minInclusive) * Value();
}

float Random::Value() {
    // 53 random bits over 2^53-1 gives both ends inclusive.
    constexpr double kMax = static_cast<double>((uint64_t{1} << 53) - 1);
    return static_cast<float>(static_cast<double>(gen_() >> 11) / kMax);
}

Random& Random::Get() { return Engine::Current().random(); }

}  // namespace eng
