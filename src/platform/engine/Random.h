// The one seedable random source of the game (--seed). Everything the game draws goes through it,
// so the same seed gives the same game.
#pragma once
#include <cstdint>
#include <random>

namespace eng {

class Random {
public:
    explicit Random(uint64_t seed = 0) : gen_(seed) {}
    void Seed(uint64_t seed) { gen_.seed(seed); }
    // Integer in [minInclusive, maxExclusive); returns minInclusive when the range is empty.
    int Range(int minInclusive, int maxExclusive);
    // Float in [minInclusive, maxInclusive].
    float Range(float minInclusive, float maxInclusive);
    // Float in [0, 1].
    float Value();
    // The engine's source (Engine::Current().random()).
    static Random& Get();
private:
    std::mt19937_64 gen_;
};

}  // namespace eng
