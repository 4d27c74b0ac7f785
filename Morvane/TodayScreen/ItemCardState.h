#pragma once

// The item card's moments: when a tick starts the jump (with its stars and "+1") and when the
// mascot changes its pose. The card hands in `done` and `reduceMotion`; it reads `jumps`,
// `isJumping` and `pose`. Its waits are its own children and end with it.
//     ItemCardState { id: moments; done: root.done; reduceMotion: root.reduceMotion }

#include <QObject>
#include <QQmlParserStatus>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <chrono>

class QTimer;

namespace Morvane {

class ItemCardState : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(bool done READ done WRITE setDone NOTIFY doneChanged)
    Q_PROPERTY(bool reduceMotion READ reduceMotion WRITE setReduceMotion NOTIFY reduceMotionChanged)
    // Jumps started; each new one plays the jump, the star burst and the "+1".
    Q_PROPERTY(int jumps READ jumps NOTIFY jumpsChanged)
    Q_PROPERTY(bool isJumping READ isJumping NOTIFY isJumpingChanged)
    // "waiting" or "done".
    Q_PROPERTY(QString pose READ pose NOTIFY poseChanged)

public:
    static constexpr std::chrono::milliseconds jumpLength{560};
    static constexpr std::chrono::milliseconds poseDelay{100};

    explicit ItemCardState(QObject *parent = nullptr);

    bool done() const { return m_done; }
    void setDone(bool done);
    bool reduceMotion() const { return m_reduceMotion; }
    void setReduceMotion(bool reduceMotion);
    int jumps() const { return m_jumps; }
    bool isJumping() const { return m_isJumping; }
    const QString &pose() const { return m_pose; }

    static QString poseFor(bool done);

    void classBegin() override { }
    void componentComplete() override;

Q_SIGNALS:
    void doneChanged();
    void reduceMotionChanged();
    void jumpsChanged();
    void isJumpingChanged();
    void poseChanged();

private:
    void startJump();
    void schedulePose();
    void setJumping(bool jumping);

    bool m_done = false;
    bool m_reduceMotion = false;
    bool m_complete = false;
    int m_jumps = 0;
    bool m_isJumping = false;
    QString m_pose;
    QString m_poseTarget;
    QTimer *m_jumpEnd;
    QTimer *m_poseWait;
};

} // namespace Morvane
