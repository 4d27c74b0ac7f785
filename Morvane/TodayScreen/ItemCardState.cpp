#include "ItemCardState.h"

#include <QTimer>

using namespace Qt::StringLiterals;

namespace Morvane {

ItemCardState::ItemCardState(QObject *parent)
    : QObject(parent)
    , m_pose(poseFor(false))
    , m_jumpEnd(new QTimer(this))
    , m_poseWait(new QTimer(this))
{
    for (QTimer *timer : {m_jumpEnd, m_poseWait}) {
        timer->setSingleShot(true);
        timer->setTimerType(Qt::PreciseTimer);
    }
    m_jumpEnd->setInterval(jumpLength);
    m_poseWait->setInterval(poseDelay);
    connect(m_jumpEnd, &QTimer::timeout, this, [this] { setJumping(false); });
    connect(m_poseWait, &QTimer::timeout, this, [this] {
        if (m_pose == m_poseTarget)
            return;
        m_pose = m_poseTarget;
        Q_EMIT poseChanged();
    });
}

QString ItemCardState::poseFor(bool done)
{
    return done ? u"done"_s : u"waiting"_s;
}

void ItemCardState::componentComplete()
{
    m_complete = true;
}

void ItemCardState::setDone(bool done)
{
    if (done == m_done)
        return;
    m_done = done;
    Q_EMIT doneChanged();
    if (!m_complete) {
        // The card as first shown: the pose of its item, no jump.
        m_pose = poseFor(done);
        Q_EMIT poseChanged();
        return;
    }
    if (done)
        startJump();
    schedulePose();
}

void ItemCardState::setReduceMotion(bool reduceMotion)
{
    if (reduceMotion == m_reduceMotion)
        return;
    m_reduceMotion = reduceMotion;
    Q_EMIT reduceMotionChanged();
}

// Only a tick jumps, never under reduce motion, and never over a jump that still runs.
void ItemCardState::startJump()
{
    if (m_reduceMotion || m_isJumping)
        return;
    ++m_jumps;
    Q_EMIT jumpsChanged();
    setJumping(true);
    m_jumpEnd->start();
}

// The pose follows `done` a moment later; a newer change replaces the one still waiting.
void ItemCardState::schedulePose()
{
    m_poseWait->stop();
    m_poseTarget = poseFor(m_done);
    if (m_pose == m_poseTarget)
        return;
    m_poseWait->start();
}

void ItemCardState::setJumping(bool jumping)
{
    if (jumping == m_isJumping)
        return;
    m_isJumping = jumping;
    Q_EMIT isJumpingChanged();
}

} // namespace Morvane
