#pragma once
#include <cstdint>
#include <memory>
#include <random>

namespace engine {

// The game's source of chance. Injectable so tests can fix the sequence.
class RandomSource {
public:
    virtual ~RandomSource() = default;
    virtual uint32_t Next() = 0;  // uniform over 0..2^32-1
};

class MersenneRandom : public RandomSource {
public:
    MersenneRandom();                       // seeded from the device
    explicit MersenneRandom(uint32_t seed);
    uint32_t Next() override { return gen_(); }

private:
    std::mt19937 gen_;
};

// Replays a fixed list of raw values, then repeats it.
class ScriptedRandom : public RandomSource {
public:
    explicit ScriptedRandom(std::vector<uint32_t> values) : values_(std::move(values)) {}
    uint32_t Next() override { return values_.empty() ? 0 : values_[i_++ % values_.size()]; }

private:
    std::vector<uint32_t> values_;
    size_t i_ = 0;
};

namespace Random {
// Whole number in min..max-1 (min when max <= min).
int Range(int min, int max);
// Float in min..max inclusive.
float Range(float min, float max);
// Float in 0..1 inclusive.
float Value();
// The source in use (the current engine's, else a process-wide one).
RandomSource& Source();
}  // namespace Random

}  // namespace engine
