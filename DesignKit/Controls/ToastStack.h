#pragma once

// How the toast host stacks and spreads its shown toasts, and the countdown of one shown toast.

#include "DesignKit/Controls/Metrics.h"
#include "DesignKit/Controls/Toast.h"

#include <QHash>
#include <QList>
#include <QUuid>

#include <chrono>
#include <optional>

namespace DesignKit {

// Placement of one shown toast, position 0 being the front one.
struct DKToastRowPlacement
{
    QUuid id;
    int position = 0;
    qreal naturalHeight = 0;           // measured, or 56 before measurement
    std::optional<qreal> framedHeight; // squeezed to the front toast's height when collapsed
    qreal lift = 0;                    // upwards, before the reduce-motion rule
    qreal offset = 0;                  // vertical offset to apply (negative: up)
    qreal scale = 1;
    qreal opacity = 1;
    bool clickable = true;
    int z = 0;
    bool running = false; // its countdown runs
    bool operator==(const DKToastRowPlacement &) const = default;
};

struct DKToastStackLayout
{
    QList<DKToastRowPlacement> rows;
    qreal height = 0;
    bool expanded = false;
    bool operator==(const DKToastStackLayout &) const = default;
};

namespace DKToastStack {
inline constexpr int shownAtOnce = 3;
inline constexpr qreal unmeasuredHeight = 56;
inline constexpr qreal gap = 8;
inline constexpr qreal scaleStep = 0.05;
inline constexpr qreal maximumWidth = 356;
inline constexpr qreal sideMargin = 24;
inline constexpr qreal bottomGap = 8;

DKToastStackLayout layout(const QList<DKToastItem> &items, const QHash<QUuid, qreal> &measured, bool hovering,
                          bool reduceMotion);
// The animation of a change of the list's ids.
DKCurveTiming listAnimation(bool reduceMotion, qsizetype length, qsizetype lastCount);
} // namespace DKToastStack

// The countdown of one shown toast on the boot-time clock.
class DKToastCountdown
{
public:
    using Millis = std::chrono::milliseconds;

    // A duration that is not a number or below zero counts as zero; an infinite one never ends.
    explicit DKToastCountdown(double seconds);

    bool running() const { return m_since.has_value(); }
    void setRunning(bool running, Millis now);
    // Seconds left at `now`.
    double remaining(Millis now) const;
    // When it runs out, while running and finite.
    std::optional<Millis> deadline() const;

private:
    double m_remaining;
    std::optional<Millis> m_since;
};

} // namespace DesignKit
