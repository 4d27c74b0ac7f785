/*
 * Steps the breathing scale of figures from one shared timer and limits how often their windows
 * redraw. On each tick the ticker first lets its figures sample their curve through advance(),
 * then calls apply() on them, telling them whether at least one was due, so that their changes
 * fall into one frame. Each figure holds one curve segment (from, to, start time), which sample()
 * moves on as halves pass and setRunning() replaces when the direction changes. A figure is on the
 * ticker's list exactly while it is moving, and setMoving() keeps the two in step.
 */
#include "Morvane/Brand/BuddyBreath.h"

#include <QEasingCurve>
#include <QElapsedTimer>
#include <QList>
#include <QQuickWindow>

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

BuddyBreath::Clock &testClock()
{
    static BuddyBreath::Clock clock;
    return clock;
}

// Counts from the first call, so only differences between two results mean anything. A segment's
// start is kept in the time of the clock then in use, so swap clocks before figures start to move.
qint64 now()
{
    if (const BuddyBreath::Clock &clock = testClock())
        return clock();
    static QElapsedTimer monotonic = [] {
        QElapsedTimer timer;
        timer.start();
        return timer;
    }();
    return monotonic.elapsed();
}

// One timer for every figure that moves: figures on one page step in the same frame.
class Ticker : public QObject
{
public:
    Ticker()
    {
        m_timer.setInterval(1000 / BuddyBreath::stepsPerSecond);
        m_timer.setTimerType(Qt::CoarseTimer);
        connect(&m_timer, &QTimer::timeout, this, &Ticker::tick);
    }

    void add(BuddyBreath *figure)
    {
        if (!m_figures.contains(figure))
            m_figures.append(figure);
        if (!m_timer.isActive())
            m_timer.start();
    }

    void remove(BuddyBreath *figure)
    {
        m_figures.removeOne(figure);
        if (m_figures.isEmpty())
            m_timer.stop();
    }

private:
    // The first pass may walk the live list because advance() emits nothing. apply() emits signals
    // whose handlers can stop or delete figures, so the second pass walks a copy and looks each
    // pointer up before using it.
    void tick()
    {
        const qint64 t = now();
        bool due = false;
        // advance() stands on the left of the `||` on purpose: with `due` first, the figures after
        // the first due one would be skipped and would show an old sample.
        for (BuddyBreath *figure : std::as_const(m_figures))
            due = figure->advance(t) || due;
        const QList<BuddyBreath *> figures = m_figures;
        for (BuddyBreath *figure : figures) {
            if (m_figures.contains(figure)) // one may stop or go away while another steps
                figure->apply(due);
        }
    }

    QList<BuddyBreath *> m_figures;
    QTimer m_timer;
};

Q_GLOBAL_STATIC(Ticker, ticker)

qreal otherEnd(qreal end)
{
    // The exact comparison holds because segment ends are only ever assigned `peak` or 1.0, never
    // computed.
    return end == BuddyBreath::peak ? 1.0 : BuddyBreath::peak;
}

} // namespace

void BuddyBreath::setClock(Clock clock)
{
    testClock() = std::move(clock);
}

qreal BuddyBreath::ease(qreal progress)
{
    static const QEasingCurve curve = [] {
        QEasingCurve c(QEasingCurve::BezierSpline);
        c.addCubicBezierSegment(QPointF(0.42, 0), QPointF(0.58, 1), QPointF(1, 1));
        return c;
    }();
    return curve.valueForProgress(std::clamp(progress, 0.0, 1.0));
}

BuddyBreath::BuddyBreath(QObject *parent)
    : QObject(parent)
{
    m_wait.setSingleShot(true);
    connect(&m_wait, &QTimer::timeout, this, &BuddyBreath::delayPassed);
}

// Leaves the list directly instead of through setMoving(), so no signal goes out during
// destruction. At program exit the ticker may already be gone, hence the check.
BuddyBreath::~BuddyBreath()
{
    if (m_moving && !ticker.isDestroyed())
        ticker->remove(this);
}

void BuddyBreath::componentComplete()
{
    // Started here because QML has assigned the initial properties by now. A delay set later does
    // not restart the wait, and a negative one counts as 0.
    m_wait.start(std::max(0, m_delay));
}

void BuddyBreath::setRunning(bool running)
{
    if (m_running == running)
        return;
    const qint64 t = now();
    // From where the figure is now, along the curve, towards the peak or back to rest.
    const qreal current = m_moving ? sample(t) : m_value;
    // Changed only after the sample above, since sample() repeats halves only while this is set.
    // Stopping halfway up, at about 1.015, starts a settling from 1.015 to 1 that takes the full
    // 1600 ms.
    m_running = running;
    m_from = current;
    m_to = running ? peak : 1.0;
    m_start = t;
    // A sample taken before the change is not shown.
    m_sampled = m_value;
    m_sampledExact = false;
    m_settled = false;
    Q_EMIT runningChanged();
    // Already at rest, so there is no curve to run.
    if (!running && current == 1.0) {
        show(1.0, true);
        setMoving(false);
        return;
    }
    setMoving(true);
}

void BuddyBreath::setPixels(qreal pixels)
{
    if (m_pixels == pixels)
        return;
    m_pixels = pixels;
    Q_EMIT pixelsChanged();
}

void BuddyBreath::setDelay(int delay)
{
    if (m_delay == delay)
        return;
    m_delay = delay;
    Q_EMIT delayChanged();
}

qreal BuddyBreath::sample(qint64 t)
{
    qint64 elapsed = std::max<qint64>(0, t - m_start);
    if (m_running && elapsed >= halfPeriodMs) {
        // After the half under way the breath swings between rest and the peak; whole halves
        // that passed unseen (a busy or suspended machine) are skipped.
        const qint64 halves = elapsed / halfPeriodMs;
        // With 5000 ms elapsed on the way to the peak, three halves have passed: an odd count ends
        // at the peak, so the new segment runs from the peak to 1, starts 4800 ms later and is 200
        // ms old. An even count ends at the opposite end.
        const qreal reached = halves % 2 == 1 ? m_to : otherEnd(m_to);
        m_from = reached;
        m_to = otherEnd(reached);
        m_start += halves * halfPeriodMs;
        elapsed -= halves * halfPeriodMs;
    }
    // Reached only while settling, because a breathing figure's elapsed time was just reduced
    // below one half.
    if (elapsed >= halfPeriodMs)
        return m_to;
    return m_from + (m_to - m_from) * ease(qreal(elapsed) / halfPeriodMs);
}

void BuddyBreath::step()
{
    if (advance(now()))
        apply(false);
}

void BuddyBreath::setFigure(QQuickItem *figure)
{
    if (m_figure == figure)
        return;
    m_figure = figure;
    Q_EMIT figureChanged();
}

bool BuddyBreath::isInSight() const
{
    if (!m_figure)
        return true;
    const QQuickWindow *window = m_figure->window();
    if (!window || !m_figure->isVisible())
        return false;
    // Works in scene coordinates with bounding rectangles. A figure of zero size counts as out of
    // sight, while one merely covered by another item counts as in sight.
    QRectF seen = m_figure->mapRectToScene(m_figure->boundingRect()) & QRectF(QPointF(0, 0), window->size());
    for (const QQuickItem *around = m_figure->parentItem(); around && !seen.isEmpty(); around = around->parentItem()) {
        if (around->clip())
            seen &= around->mapRectToScene(around->boundingRect());
    }
    return !seen.isEmpty();
}

bool BuddyBreath::advance(qint64 t)
{
    if (!m_moving)
        return false;
    m_hidden = !isInSight();
    const qreal turn = m_to;
    const qint64 start = m_start;
    const qreal value = sample(t);
    m_settled = !m_running && t - m_start >= halfPeriodMs;
    m_sampledExact = true;
    if (m_settled) {
        // A changed start means that a half ended since the last tick. At 100 pixels, a sample of
        // 1.029 just after the peak is 0.1 pixel off and is replaced by 1.03; without this the
        // extremes would rarely be shown.
        m_sampled = 1.0; // settled at rest
    } else if (m_start != start && std::abs(value - turn) * m_pixels < stepPixels) {
        m_sampled = turn; // a half has just ended: the figure reaches the peak or rest exactly
    } else {
        m_sampled = value;
        m_sampledExact = false;
    }
    if (m_sampled == m_value)
        return false;
    // Comes before the hidden check, so a figure out of sight still finishes settling and leaves
    // the timer.
    if (m_settled)
        return true;
    if (m_hidden)
        return false;
    // Below a step the window would draw a frame that shows nothing new.
    return m_sampledExact || m_pixels <= 0 || std::abs(m_sampled - m_value) * m_pixels >= stepPixels;
}

void BuddyBreath::apply(bool anyway)
{
    if (!m_moving)
        return;
    if (m_settled) {
        // The value reaches rest before movingChanged goes out, so its handlers already read 1.
        show(1.0, true);
        setMoving(false);
        return;
    }
    if (m_hidden && !anyway)
        return; // out of sight: it draws no frame of its own
    show(m_sampled, m_sampledExact || anyway);
}

void BuddyBreath::show(qreal value, bool exact)
{
    if (value == m_value)
        return;
    // Small changes are dropped, not lost: `m_value` stays put, so the difference grows until it
    // makes a step. At 100 pixels that is 0.005 of scale.
    if (!exact && m_pixels > 0 && std::abs(value - m_value) * m_pixels < stepPixels)
        return;
    m_value = value;
    Q_EMIT valueChanged();
}

void BuddyBreath::setMoving(bool moving)
{
    if (m_moving == moving)
        return;
    m_moving = moving;
    if (moving)
        ticker->add(this);
    else
        ticker->remove(this);
    Q_EMIT movingChanged();
}
