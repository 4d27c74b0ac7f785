/*
 * Lays out the tail of a toast list as plain arithmetic, picks the motion for a list change, and
 * keeps the time left on one toast. The layout only reports whether a row's countdown should run;
 * the countdown itself changes state through setRunning. Every `now` given to one countdown must
 * come from the same clock, because elapsed time is a plain difference.
 */
#include "DesignKit/Controls/ToastStack.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace DesignKit {

namespace DKToastStack {

DKToastStackLayout layout(const QList<DKToastItem> &items, const QHash<QUuid, qreal> &measured, bool hovering,
                          bool reduceMotion)
{
    DKToastStackLayout out;
    const qsizetype n = items.size();
    const qsizetype k = std::min<qsizetype>(shownAtOnce, n);
    if (k == 0)
        return out;
    // The last k items are shown, the earliest of them in front: of five toasts, items 2, 3 and 4
    // take positions 0, 1 and 2.
    const QList<DKToastItem> shown = items.mid(n - k);
    QList<qreal> heights;
    for (const DKToastItem &item : shown)
        heights.append(measured.value(item.id, unmeasuredHeight));

    out.expanded = hovering && k >= 2;
    qreal lift = 0;
    qreal total = 0;
    for (qsizetype p = 0; p < k; ++p) {
        DKToastRowPlacement row;
        row.id = shown[p].id;
        row.position = int(p);
        row.naturalHeight = heights[p];
        // Heights 60, 40 and 50 give lifts 0, 68 and 116 when expanded, but 0, 8 and 16 when
        // collapsed.
        row.lift = p == 0 ? 0 : (out.expanded ? lift : qreal(p) * gap);
        if (!out.expanded && p >= 1)
            row.framedHeight = heights[0];
        row.scale = out.expanded || reduceMotion ? 1 : 1 - scaleStep * qreal(p);
        row.offset = reduceMotion && !out.expanded ? 0 : -row.lift;
        row.opacity = reduceMotion && !out.expanded && p >= 1 ? 0 : 1;
        row.clickable = out.expanded || p == 0;
        row.z = int(k - p);
        row.running = !hovering && !shown[p].isBusy;
        out.rows.append(row);
        lift += heights[p] + gap;
        total += heights[p];
    }
    // With those heights the stack is 166 high expanded (150 + 16) and 76 collapsed (60 + 16).
    out.height = (out.expanded ? total : heights[0]) + gap * qreal(k - 1);
    return out;
}

DKCurveTiming listAnimation(bool reduceMotion, qsizetype length, qsizetype lastCount)
{
    if (reduceMotion)
        return DKCurveTiming::standard(0.15);
    return length >= lastCount ? DKCurveTiming::enter(0.2) : DKCurveTiming::exit(0.15);
}

} // namespace DKToastStack

DKToastCountdown::DKToastCountdown(double seconds)
    : m_remaining(std::isnan(seconds) || seconds < 0 ? 0 : seconds)
{
}

void DKToastCountdown::setRunning(bool running, Millis now)
{
    // A repeated start must not move m_since, or the time already run would be given back.
    if (running == this->running())
        return;
    if (running) {
        m_since = now;
        return;
    }
    // Bank the remainder before the reset: remaining() needs m_since to subtract the elapsed time.
    m_remaining = remaining(now);
    m_since.reset();
}

double DKToastCountdown::remaining(Millis now) const
{
    if (!m_since)
        return m_remaining;
    const double elapsed = double((now - *m_since).count()) / 1000.0;
    return std::max(m_remaining - elapsed, 0.0);
}

std::optional<DKToastCountdown::Millis> DKToastCountdown::deadline() const
{
    if (!m_since || std::isinf(m_remaining))
        return std::nullopt;
    // Whole milliseconds up; the tolerance keeps 2.4 s from becoming 2401 ms.
    const double at = double(m_since->count()) + std::ceil(m_remaining * 1000.0 - 1e-6);
    // Beyond the clock's range the toast simply never runs out.
    if (at >= 9.0e18)
        return std::nullopt;
    return Millis(qint64(at));
}

} // namespace DesignKit
