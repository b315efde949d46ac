/*
 * Turns raw 32-bit draws into whole numbers by remainder and into floats by division.
 */
#include "engine/runtime/Random.h"

#include "engine/runtime/Engine.h"

namespace engine {

MersenneRandom::MersenneRandom() : gen_(std::random_device{}()) {}
MersenneRandom::MersenneRandom(uint32_t seed) : gen_(seed) {}

namespace Random {
RandomSource& Source() {
    if (auto* e = Engine::CurrentOrNull()) return e->random();
    static MersenneRandom fallback;
    return fallback;
}
int Range(int min, int max) {
    if (max <= min) return min;
    // Widened to 64 bits because max - min can overflow int. For 3 and 7 the span is 4, and a draw
    // of 10 gives 3 + 10 % 4 = 5.
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
    return static_cast<int>(min + static_cast<int64_t>(Source().Next() % span));
}
float Range(float min, float max) { return min + (max - min) * Value(); }
float Value() { return static_cast<float>(Source().Next() / 4294967295.0); }
}  // namespace Random

}  // namespace engine
