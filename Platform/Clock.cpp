/*
 * Reads the wall clock through Qt and the two running clocks through clock_gettime, cut to whole
 * milliseconds.
 */
#include "Clock.h"

#include <time.h>

namespace Platform {
namespace {

std::chrono::milliseconds read(clockid_t id)
{
    timespec ts{};
    clock_gettime(id, &ts);
    // 2 s and 1,999,999 ns give 2001 ms; the seconds are made 64 bits wide before the
    // multiplication.
    return std::chrono::milliseconds(qint64(ts.tv_sec) * 1000 + ts.tv_nsec / 1'000'000);
}

} // namespace

Clock &Clock::system()
{
    static SystemClock clock;
    return clock;
}

QDateTime SystemClock::now() const { return QDateTime::currentDateTimeUtc(); }

std::chrono::milliseconds SystemClock::monotonic() const { return read(CLOCK_MONOTONIC); }

std::chrono::milliseconds SystemClock::boot() const { return read(CLOCK_BOOTTIME); }

} // namespace Platform
