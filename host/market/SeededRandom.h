// The market's one source of chance: a 64-bit Mersenne Twister from a seed, with the
// draws computed here rather than by the library's distributions, whose results differ
// between standard libraries. One seed gives one market everywhere.
#pragma once

#include <cstdint>
#include <random>

class SeededRandom {
public:
    explicit SeededRandom(std::uint64_t seed) : engine(seed) {}

    // Uniform in [0, 1).
    double Uniform() { return static_cast<double>(engine() >> 11) * 0x1.0p-53; }
    // Roughly standard normal: the sum of twelve uniforms, centred.
    double Normal() {
        double sum = 0.0;
        for (int i = 0; i < 12; ++i)
            sum += Uniform();
        return sum - 6.0;
    }
    // Uniform in 0 .. count - 1.
    int Below(int count) { return count > 0 ? static_cast<int>(engine() % count) : 0; }

private:
    std::mt19937_64 engine;
};
