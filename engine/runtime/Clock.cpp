/*
 * Turns seconds since 1970 into calendar fields with integer arithmetic; LocalNow and UtcNow feed
 * it the floored time of the WallClock they are called on, and local time is UTC plus an offset.
 */
#include "engine/runtime/Clock.h"

#include <chrono>
#include <cmath>
#include <ctime>

#include "engine/runtime/Engine.h"

namespace engine {

LocalDateTime CivilFromSeconds(int64_t s) {
    // Rounds down, because plain division rounds towards zero and would give negative hours before
    // 1970. For s = -1, days is -1 and rem is 86399, which is 23:59:59.
    int64_t days = s >= 0 ? s / 86400 : -((-s + 86399) / 86400);
    int64_t rem = s - days * 86400;
    LocalDateTime t;
    t.hour = static_cast<int>(rem / 3600);
    t.minute = static_cast<int>(rem % 3600 / 60);
    t.second = static_cast<int>(rem % 60);
    t.dayOfWeek = static_cast<int>(((days % 7) + 11) % 7);  // 1970-01-01 was a Thursday
    // Howard Hinnant's days-to-civil.
    int64_t z = days + 719468;
    int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    int64_t doe = z - era * 146097;
    // Years are counted from 1 March, so a leap day comes last and January belongs to the year
    // before. Day 0 gives y = 1969 and mp = 10, hence 1970-01-01.
    int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    int64_t y = yoe + era * 400;
    int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    int64_t mp = (5 * doy + 2) / 153;
    t.day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    t.month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    t.year = static_cast<int>(y + (t.month <= 2));
    return t;
}

LocalDateTime WallClock::LocalNow() const {
    return CivilFromSeconds(static_cast<int64_t>(std::floor(UtcSeconds())) + LocalOffsetSeconds());
}
LocalDateTime WallClock::UtcNow() const {
    return CivilFromSeconds(static_cast<int64_t>(std::floor(UtcSeconds())));
}

double SystemClock::UtcSeconds() const {
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
}
int SystemClock::LocalOffsetSeconds() const {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // Seconds east of UTC at this moment, daylight saving included.
    return static_cast<int>(local.tm_gmtoff);
}


namespace Clock {
const WallClock& Wall() {
    if (auto* e = Engine::CurrentOrNull()) return e->wallClock();
    static SystemClock sys;
    return sys;
}
}  // namespace Clock

}  // namespace engine
