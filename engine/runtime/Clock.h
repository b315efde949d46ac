#pragma once
#include <cstdint>

namespace engine {

struct LocalDateTime {
    int year = 1970, month = 1, day = 1;  // month 1..12
    int hour = 0, minute = 0, second = 0;
    int dayOfWeek = 4;  // 0 = Sunday
};

// The wall clock: the date and time of the world outside the game.
class WallClock {
public:
    virtual ~WallClock() = default;
    virtual double UtcSeconds() const = 0;         // seconds since 1970-01-01 00:00:00 UTC
    virtual int LocalOffsetSeconds() const = 0;    // local time minus UTC
    LocalDateTime LocalNow() const;
    LocalDateTime UtcNow() const;
};

class SystemClock : public WallClock {
public:
    double UtcSeconds() const override;
    int LocalOffsetSeconds() const override;
};

// A clock for tests: starts at a set moment and moves with the engine's virtual time.
// Breaks seconds since 1970 into a calendar date (proleptic Gregorian).
LocalDateTime CivilFromSeconds(int64_t seconds);

namespace Clock {
// The current engine's wall clock (a system clock when no engine runs).
const WallClock& Wall();
}

}  // namespace engine
