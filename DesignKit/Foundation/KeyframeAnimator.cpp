/*
 * Moves numbers declared in QML along keyframe curves. An edited keyframe signals its track, which
 * rebuilds its cached curve and reports a changed duration to the animator. A run begins in
 * start(), which shows time 0 and starts the clock; each tick then goes through the animator's
 * show() to every track, which samples its curve and publishes the value. finish() ends the run by
 * moving the tracks to their last targets before it signals. The lists hold plain pointers and do
 * not delete what is removed from them.
 */
#include "DesignKit/Foundation/KeyframeAnimator.h"

#include "DesignKit/Foundation/EnvironmentValues.h"

#include <QAbstractAnimation>

#include <cmath>

namespace DesignKit {

namespace {

// Undefined, null, text that is not a number and infinite or NaN values all become "not given",
// which lets the curve choose the velocity itself.
std::optional<double> velocityFrom(const QVariant &v)
{
    if (!v.isValid() || v.isNull())
        return std::nullopt;
    bool ok = false;
    const double d = v.toDouble(&ok);
    return ok && std::isfinite(d) ? std::optional(d) : std::nullopt;
}

// An empty velocity goes back as an invalid QVariant, which QML sees as undefined, so reading and
// writing agree.
QVariant velocityValue(const std::optional<double> &v)
{
    return v ? QVariant(*v) : QVariant();
}

} // namespace

// Ticks with every other animation of the thread (the window's frame clock while one is shown).
class KeyframeClock final : public QAbstractAnimation
{
public:
    // The animator is also the QObject parent, so it owns the clock and the pointer cannot outlive
    // it.
    explicit KeyframeClock(DKKeyframeAnimator *animator)
        : QAbstractAnimation(animator)
        , m_animator(animator)
    {
    }
    void setDurationMs(int ms) { m_ms = ms; }
    int duration() const override { return m_ms; }

protected:
    // The base class counts whole milliseconds and the tracks take seconds: 250 becomes 0.25.
    void updateCurrentTime(int currentTime) override { m_animator->show(currentTime / 1000.0); }

private:
    DKKeyframeAnimator *m_animator;
    int m_ms = 0;
};

// ---- keyframes --------------------------------------------------------------------------------------

DKKeyframe::DKKeyframe(Keyframe::Kind kind, QObject *parent)
    : QObject(parent)
{
    m_keyframe.kind = kind;
}

void DKKeyframe::setValue(double value)
{
    // An unchanged value sends no signal, which spares the track a rebuild of its curve.
    if (m_keyframe.target == value)
        return;
    m_keyframe.target = value;
    Q_EMIT changed();
}

void DKKeyframe::setDuration(double duration)
{
    if (m_keyframe.duration == duration)
        return;
    m_keyframe.duration = duration;
    Q_EMIT changed();
}

QVariant DKCubicKeyframe::startVelocity() const
{
    return velocityValue(m_keyframe.startVelocity);
}

void DKCubicKeyframe::setStartVelocity(const QVariant &velocity)
{
    const auto v = velocityFrom(velocity);
    if (m_keyframe.startVelocity == v)
        return;
    m_keyframe.startVelocity = v;
    Q_EMIT changed();
}

QVariant DKCubicKeyframe::endVelocity() const
{
    return velocityValue(m_keyframe.endVelocity);
}

void DKCubicKeyframe::setEndVelocity(const QVariant &velocity)
{
    const auto v = velocityFrom(velocity);
    if (m_keyframe.endVelocity == v)
        return;
    m_keyframe.endVelocity = v;
    Q_EMIT changed();
}

DKSpringKeyframe::DKSpringKeyframe(QObject *parent)
    : DKKeyframe(Keyframe::Kind::spring, parent)
    , m_spring(DKMotionCurve::spring(Spring()))
{
}

void DKSpringKeyframe::setSpring(const DKMotionCurve &spring)
{
    if (m_spring == spring)
        return;
    // Kept as given, so the property reads back what was set even when the keyframe itself uses
    // the default spring.
    m_spring = spring;
    // A curve that is not a spring leaves the default spring in place.
    m_keyframe.spring = spring.kind() == DKMotionCurve::Spring ? spring.springValue() : Spring();
    Q_EMIT changed();
}

QVariant DKSpringKeyframe::startVelocity() const
{
    return velocityValue(m_keyframe.startVelocity);
}

void DKSpringKeyframe::setStartVelocity(const QVariant &velocity)
{
    const auto v = velocityFrom(velocity);
    if (m_keyframe.startVelocity == v)
        return;
    m_keyframe.startVelocity = v;
    Q_EMIT changed();
}

// ---- track ------------------------------------------------------------------------------------------

DKKeyframeTrack::DKKeyframeTrack(QObject *parent)
    : QObject(parent)
{
}

void DKKeyframeTrack::setInitialValue(double value)
{
    if (m_initialValue == value)
        return;
    m_initialValue = value;
    Q_EMIT initialValueChanged();
    invalidate();
    // Before the first run the shown value follows the initial value. Once show() has been called,
    // only show() moves it, so an edit here does not disturb a track at rest.
    if (!m_hasRun)
        setValue(track().initialValue());
}

QQmlListProperty<DKKeyframe> DKKeyframeTrack::keyframes()
{
    using List = QQmlListProperty<DKKeyframe>;
    return List(
        this, &m_keyframes,
        [](List *list, DKKeyframe *keyframe) {
            auto *track = static_cast<DKKeyframeTrack *>(list->object);
            // A null entry is dropped, so code that walks the list needs no null check.
            if (!keyframe)
                return;
            track->m_keyframes.append(keyframe);
            connect(keyframe, &DKKeyframe::changed, track, &DKKeyframeTrack::invalidate);
            track->invalidate();
        },
        [](List *list) { return static_cast<DKKeyframeTrack *>(list->object)->m_keyframes.size(); },
        [](List *list, qsizetype i) { return static_cast<DKKeyframeTrack *>(list->object)->m_keyframes.value(i); },
        [](List *list) {
            auto *track = static_cast<DKKeyframeTrack *>(list->object);
            // Without this a removed keyframe would go on invalidating the track whenever it is
            // edited.
            for (DKKeyframe *keyframe : std::as_const(track->m_keyframes))
                disconnect(keyframe, nullptr, track, nullptr);
            track->m_keyframes.clear();
            track->invalidate();
        });
}

const KeyframeTrack &DKKeyframeTrack::track() const
{
    // The curve is built on demand and kept in a mutable member, so const readers can fill it. The
    // returned reference holds only until the next invalidate().
    if (!m_track) {
        QList<Keyframe> keyframes;
        for (const DKKeyframe *k : m_keyframes)
            keyframes.append(k->keyframe());
        m_track.emplace(m_initialValue, keyframes);
    }
    return *m_track;
}

void DKKeyframeTrack::invalidate()
{
    // Durations are never negative, so -1 differs from any real one and the first build always
    // signals.
    const double before = m_track ? m_track->duration() : -1;
    m_track.reset();
    // Calling track() rebuilds the curve at once. Editing only a target leaves the duration equal,
    // and nothing is emitted.
    if (track().duration() != before)
        Q_EMIT durationChanged();
}

void DKKeyframeTrack::show(double seconds)
{
    m_hasRun = true;
    setValue(track().value(seconds));
}

void DKKeyframeTrack::setValue(double value)
{
    if (m_value == value)
        return;
    m_value = value;
    Q_EMIT valueChanged();
}

// ---- animator ---------------------------------------------------------------------------------------

DKKeyframeAnimator::DKKeyframeAnimator(QObject *parent)
    : QObject(parent)
    , m_clock(new KeyframeClock(this))
{
    // Qt emits finished when an animation reaches its end, not when stop() cuts it short, so a
    // restart does not pass through finish().
    connect(m_clock, &QAbstractAnimation::finished, this, &DKKeyframeAnimator::finish);
}

DKKeyframeAnimator::~DKKeyframeAnimator()
{
    // The clock is a child and is deleted only in the QObject destructor, after the animator's own
    // members are gone. Stopping it here keeps a tick from reaching them.
    m_clock->stop();
}

QQmlListProperty<DKKeyframeTrack> DKKeyframeAnimator::tracks()
{
    using List = QQmlListProperty<DKKeyframeTrack>;
    return List(
        this, &m_tracks,
        [](List *list, DKKeyframeTrack *track) {
            auto *animator = static_cast<DKKeyframeAnimator *>(list->object);
            if (!track)
                return;
            animator->m_tracks.append(track);
            connect(track, &DKKeyframeTrack::durationChanged, animator, &DKKeyframeAnimator::durationChanged);
            Q_EMIT animator->durationChanged();
        },
        [](List *list) { return static_cast<DKKeyframeAnimator *>(list->object)->m_tracks.size(); },
        [](List *list, qsizetype i) { return static_cast<DKKeyframeAnimator *>(list->object)->m_tracks.value(i); },
        [](List *list) {
            auto *animator = static_cast<DKKeyframeAnimator *>(list->object);
            for (DKKeyframeTrack *track : std::as_const(animator->m_tracks))
                disconnect(track, nullptr, animator, nullptr);
            animator->m_tracks.clear();
            Q_EMIT animator->durationChanged();
        });
}

void DKKeyframeAnimator::setTrigger(const QVariant &trigger)
{
    if (m_trigger == trigger)
        return;
    m_trigger = trigger;
    Q_EMIT triggerChanged();
    // While QML is still creating the object, the trigger is only stored, so its first binding
    // starts no run.
    if (m_complete)
        start();
}

void DKKeyframeAnimator::setPlaysUnderReduceMotion(bool plays)
{
    if (m_playsUnderReduceMotion == plays)
        return;
    m_playsUnderReduceMotion = plays;
    Q_EMIT playsUnderReduceMotionChanged();
}

double DKKeyframeAnimator::duration() const
{
    // Zero without tracks. Tracks of 0.4 and 0.56 seconds give 0.56, and the shorter one rests at
    // its last target meanwhile.
    double longest = 0;
    for (const DKKeyframeTrack *track : m_tracks)
        longest = std::max(longest, track->duration());
    return longest;
}

void DKKeyframeAnimator::start()
{
    // Read only at the start of a run. Returning before stop() leaves a run already under way
    // untouched.
    if (!m_playsUnderReduceMotion && Environment::value(this, reduceMotionKey()))
        return;
    // `running` stays true through a restart, so its observers see no brief change to false.
    m_clock->stop();
    show(0);
    // Rounded up so that the clock does not end before the curve: 0.5604 seconds becomes 561 ms.
    const int ms = int(std::ceil(duration() * 1000));
    // With no time to play, the tracks jump straight to their last targets and finished() is still
    // emitted.
    if (ms <= 0) {
        finish();
        return;
    }
    m_clock->setDurationMs(ms);
    setRunning(true);
    m_clock->start();
}

void DKKeyframeAnimator::show(double seconds)
{
    for (DKKeyframeTrack *track : std::as_const(m_tracks))
        track->show(seconds);
}

void DKKeyframeAnimator::finish()
{
    show(duration()); // every track at its last target, whatever the last tick was
    // Cleared before the signal, so a handler of finished() may call start() and the new run keeps
    // `running` true.
    setRunning(false);
    Q_EMIT finished();
}

void DKKeyframeAnimator::setRunning(bool running)
{
    if (m_running == running)
        return;
    m_running = running;
    Q_EMIT runningChanged();
}

} // namespace DesignKit
