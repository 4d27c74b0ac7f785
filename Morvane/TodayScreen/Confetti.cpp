/*
 * Draws all particles once in the constructor from a seeded generator; `frame` then computes each
 * strip's place, height and opacity directly from the elapsed time. Frames can therefore be asked
 * for in any order, and the same time and size give the same picture. Only the strip buffer is
 * rewritten, so a returned reference shows the latest call's strips.
 */
#include "Confetti.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Morvane {

namespace {
__extension__ typedef unsigned __int128 UInt128; // the 128-bit product of the rejection method
}

std::uint64_t ConfettiRandom::next()
{
    // The step is odd, so the state runs through all 2^64 values before it repeats; the lines
    // below only mix a copy of it.
    m_state += 0x9E3779B97F4A7C15ULL;
    std::uint64_t z = m_state;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

double ConfettiRandom::uniform(double a, double b)
{
    // An integer in 0 ... 2^53 by multiply and reject (Lemire), then scaled onto [a, b].
    constexpr std::uint64_t top = std::uint64_t(1) << 53;
    // One more than `top`, because both ends of the range must be reachable.
    constexpr std::uint64_t bound = top + 1;
    UInt128 m = UInt128(next()) * bound;
    if (static_cast<std::uint64_t>(m) < bound) {
        // This is 2^64 mod `bound`, that is 2^53 - 2047. Redrawing when the low half lies below it
        // removes the bias and affects about one draw in 2048.
        constexpr std::uint64_t threshold = (0 - bound) % bound;
        while (static_cast<std::uint64_t>(m) < threshold)
            m = UInt128(next()) * bound;
    }
    const auto r = static_cast<std::uint64_t>(m >> 64);
    // Returns `b` itself, as the formula below could miss it by rounding.
    if (r == top)
        return b;
    return (b - a) * (double(r) * 0x1p-53) + a;
}

Confetti::Confetti(bool shower)
    : m_shower(shower)
{
    ConfettiRandom random(shower ? showerSeed : burstSeed);
    const int count = shower ? showerCount : burstCount;
    m_particles.reserve(count);
    m_strips.reserve(count);
    for (int i = 0; i < count; ++i) {
        Particle p;
        // Drawn first for both kinds. The sequence of draws fixes the look for a seed: adding or
        // moving one changes the particles after it.
        const double w = random.uniform(-0.25, 0.25);
        if (!shower) {
            double base = 0;
            // The 120 burst particles split into 40 each from the left edge, the right edge and
            // the middle. With y down, negative angles point up: -1.15 is about 66° up to the
            // right, the second case mirrors it, and the third goes straight up.
            switch (i % 3) {
            case 0:
                p.originX = 0;
                p.originY = 0.8;
                base = -1.15;
                break;
            case 1:
                p.originX = 1;
                p.originY = 0.8;
                base = -(std::numbers::pi - 1.15);
                break;
            default:
                p.originX = 0.5;
                p.originY = 0.55;
                base = -std::numbers::pi / 2;
                break;
            }
            const double j = random.uniform(-0.5, 0.5);
            const double s = random.uniform(380, 760);
            // The two random parts add up to at most 0.75 radians either side of the base
            // direction.
            const double theta = w + (base + j);
            p.dx = s * std::cos(theta);
            p.dy = s * std::sin(theta);
            p.size = random.uniform(6, 11);
            p.spin = random.uniform(-8, 8);
            p.delay = 0;
        } else {
            p.originX = random.uniform(0, 1);
            p.originY = -0.05;
            // A shower strip drifts sideways by at most 30 points per second (0.25 * 120) before
            // drag.
            p.dx = w * 120;
            p.dy = random.uniform(180, 320);
            p.size = random.uniform(6, 11);
            p.spin = random.uniform(-6, 6);
            p.delay = random.uniform(0, 1.2);
        }
        p.color = i % paletteSize;
        m_particles.push_back(p);
    }
}

double Confetti::opacity(double p)
{
    if (p < 0.6)
        return 1;
    // At p = 0.8 this gives 1 - 0.2 / 0.4 = 0.5; the maximum keeps later ages at 0.
    return std::max(0.0, 1 - (p - 0.6) / 0.4);
}

const std::vector<Confetti::Strip> &Confetti::frame(double t, double width, double height)
{
    // Clearing keeps the capacity reserved in the constructor, which fits all particles.
    m_strips.clear();
    if (!std::isfinite(t))
        return m_strips;
    const double w = std::isfinite(width) && width > 0 ? width : 0;
    const double h = std::isfinite(height) && height > 0 ? height : 0;
    const double fall = m_shower ? showerFall : burstFall;
    for (const Particle &p : m_particles) {
        const double a = t - p.delay;
        // Skips strips still waiting or already expired. The latest shower strip starts at 1.2 s
        // and is gone by 3.8 s, within `runningTime`.
        if (!(a > 0 && a < lifetime))
            continue;
        Strip s;
        // Drag bounds the sideways travel at dx / 2.2: a strip starting at 440 points per second
        // drifts less than 200 points.
        s.x = w * p.originX + (p.dx / drag) * (1 - std::exp(-drag * a));
        // There is no factor of one half, so a fall of 450 means an acceleration of 900 points per
        // second squared.
        s.y = h * p.originY + p.dy * a + fall * a * a;
        // The flip scales the strip vertically; a negative factor mirrors a solid strip onto itself.
        s.width = p.size;
        s.height = p.size / 2 * std::abs(std::cos(p.spin * a));
        s.opacity = opacity(a / lifetime);
        s.color = p.color;
        m_strips.push_back(s);
    }
    return m_strips;
}

} // namespace Morvane
