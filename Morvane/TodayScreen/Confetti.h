#pragma once

// The confetti's particles and their closed-form motion: generated once from a fixed seed (every
// burst alike, every shower alike) and placed at any moment without simulation state.

#include <QtGlobal>

#include <cstdint>
#include <vector>

namespace Morvane {

// SplitMix64, with uniform draws from a closed range as the particles need them.
class ConfettiRandom
{
public:
    explicit ConfettiRandom(std::uint64_t state)
        : m_state(state)
    {
    }
    std::uint64_t next();
    // Uniform in [a, b], both ends included.
    double uniform(double a, double b);

private:
    std::uint64_t m_state;
};

class Confetti
{
public:
    struct Particle
    {
        double originX = 0, originY = 0; // unit coordinates of the drawing area, y down
        double dx = 0, dy = 0;           // points per second, dy down
        double size = 0;                 // the strip's width; its height is half of it
        double spin = 0;                 // radians per second of the flip
        int color = 0;                   // index into the palette
        double delay = 0;                // seconds after the start before it shows
    };

    // One strip as a frame draws it: centred on (x, y), `width` wide and `height` high (the flip
    // shrinks the height down to zero), at `opacity`.
    struct Strip
    {
        double x = 0, y = 0;
        double width = 0, height = 0;
        double opacity = 0;
        int color = 0;
    };

    static constexpr int burstCount = 120;
    static constexpr int showerCount = 90;
    static constexpr int paletteSize = 5;
    static constexpr double lifetime = 2.6;
    static constexpr double drag = 2.2;
    static constexpr double burstFall = 450;
    static constexpr double showerFall = 60;
    static constexpr double runningTime = 3.9; // 1.5 × the lifetime
    static constexpr std::uint64_t burstSeed = 0x9E3779B97F4A7C18ULL;
    static constexpr std::uint64_t showerSeed = 0x9E3779B97F4A7C1CULL;

    explicit Confetti(bool shower);

    bool shower() const { return m_shower; }
    const std::vector<Particle> &particles() const { return m_particles; }

    // Every strip alive `t` seconds after the start in a `width` × `height` area, in drawing order
    // (later over earlier). The buffer is reused: no allocation per frame. A time that is not a
    // number gives no strips; a size that is not a positive number counts as zero.
    const std::vector<Strip> &frame(double t, double width, double height);

    // Opacity at p = age / lifetime: 1 until 0.6, then falling linearly to 0 at 1.
    static double opacity(double p);

private:
    bool m_shower;
    std::vector<Particle> m_particles;
    std::vector<Strip> m_strips;
};

} // namespace Morvane
