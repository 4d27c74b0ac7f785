#pragma once

// How long the session has been idle, read from the X server (its screen-saver extension), and
// when the overlay lets go of the keyboard so that a screen locker can take it: X lockers grab
// the keyboard before they lock and give up, or refuse to lock, while another client holds it.

#include <chrono>
#include <optional>

namespace Morvane::SessionIdle {

// Since the last key press or pointer move anywhere in the session; none off X11 or without
// the extension.
std::optional<std::chrono::milliseconds> idleTime();

// The X server's screen-saver timeout, which lockers such as xss-lock follow; none when it is
// off or there is no X server.
std::optional<std::chrono::milliseconds> lockDelay();

inline constexpr std::chrono::milliseconds defaultRelease = std::chrono::seconds(60);
// Polls come a second apart: a release this much before the lock delay is there in time.
inline constexpr std::chrono::milliseconds releaseLead = std::chrono::seconds(2);

// The idle time at which the overlay lets go: 60 s, or a little before the session's lock
// delay when that comes sooner.
std::chrono::milliseconds releaseAfter(std::optional<std::chrono::milliseconds> lockDelay);

} // namespace Morvane::SessionIdle
