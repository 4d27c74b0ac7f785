/*
 * Holds one message and clears it when its time runs out. A new text stops the old countdown, is
 * announced, and arms the timer for a deadline on the boot clock; the timer then calls
 * checkDeadline(), which empties the message through the same setter.
 */
#include "DesignKit/Controls/SingleToast.h"
#include "DesignKit/Controls/ToastStack.h"

#include "Platform/Clock.h"

#include <cmath>

namespace DesignKit {

DKSingleToastModel::DKSingleToastModel(QObject *parent) : QObject(parent), m_clock(&Platform::Clock::system())
{
    setTiming(*m_clock, std::make_unique<DKBootDeadlineTimer>());
}

DKSingleToastModel::~DKSingleToastModel() = default;

void DKSingleToastModel::setTiming(Platform::Clock &clock, std::unique_ptr<DKDeadlineTimer> timer)
{
    m_clock = &clock;
    m_timer = std::move(timer);
    connect(m_timer.get(), &DKDeadlineTimer::reached, this, &DKSingleToastModel::checkDeadline);
}

void DKSingleToastModel::setMessage(const QString &message)
{
    if (m_message == message)
        return;
    m_message = message;
    // The old deadline goes first, so an empty text leaves nothing armed. The duration is read
    // here only; a later setDuration() affects the next message.
    m_deadline.reset();
    m_timer->disarm();
    if (!m_message.isEmpty()) {
        (m_announcer ? *m_announcer : DKAnnouncing::current()).announce(m_message);
        DKToastCountdown countdown(m_duration);
        countdown.setRunning(true, m_clock->boot());
        m_deadline = countdown.deadline();
        if (m_deadline)
            m_timer->arm(*m_deadline);
    }
    Q_EMIT messageChanged();
}

void DKSingleToastModel::setTone(DKTone::Tone tone)
{
    if (m_tone == tone)
        return;
    m_tone = tone;
    Q_EMIT toneChanged();
}

void DKSingleToastModel::setDuration(double duration)
{
    // NaN never equals itself, so without the second test setting NaN twice would signal twice.
    if (m_duration == duration || (std::isnan(m_duration) && std::isnan(duration)))
        return;
    m_duration = duration;
    Q_EMIT durationChanged();
}

DKCurveTiming DKSingleToastModel::animation() const
{
    return m_message.isEmpty() ? DKCurveTiming::exit(0.15) : DKCurveTiming::enter(0.2);
}

void DKSingleToastModel::checkDeadline()
{
    if (m_deadline && *m_deadline <= m_clock->boot()) {
        m_deadline.reset();
        setMessage(QString());
    } else if (m_deadline) {
        // The timer fired before the deadline, so it is armed again for the same moment.
        m_timer->arm(*m_deadline);
    }
}

} // namespace DesignKit
