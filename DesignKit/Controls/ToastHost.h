#pragma once

// The toast host: which toasts of a caller's list are shown, how they stack and spread, their
// countdowns (paused while the pointer is over the stack or the toast is busy; counting while the
// computer sleeps), their announcements and their removal. Also the single-message toast.

#include "DesignKit/Controls/Announcing.h"
#include "DesignKit/Controls/DeadlineTimer.h"
#include "DesignKit/Controls/Metrics.h"
#include "DesignKit/Controls/Toast.h"

#include <QAbstractListModel>
#include <QHash>
#include <QPointer>
#include <QUuid>
#include <QtQml/qqmlregistration.h>

#include <chrono>
#include <memory>
#include <optional>

namespace Platform {
class Clock;
}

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

class DKToastHostModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(DesignKit::DKToastList *toasts READ toasts WRITE setToasts NOTIFY toastsChanged)
    Q_PROPERTY(bool hovering READ hovering WRITE setHovering NOTIFY hoveringChanged)
    Q_PROPERTY(bool reduceMotion READ reduceMotion WRITE setReduceMotion NOTIFY reduceMotionChanged)
    Q_PROPERTY(qreal stackHeight READ stackHeight NOTIFY layoutChanged)
    Q_PROPERTY(bool expanded READ expanded NOTIFY layoutChanged)
    Q_PROPERTY(DesignKit::DKCurveTiming animation READ animation NOTIFY animationChanged)
    Q_PROPERTY(qreal maximumWidth READ maximumWidth CONSTANT)
    Q_PROPERTY(qreal sideMargin READ sideMargin CONSTANT)
    Q_PROPERTY(qreal bottomGap READ bottomGap CONSTANT)

public:
    enum Role {
        IdRole = Qt::UserRole + 1,
        ToneRole,
        TitleRole,
        DescriptionRole,
        HasDescriptionRole,
        HasActionRole,
        ActionLabelRole,
        BusyRole,
        PositionRole,
        FramedHeightRole, // 0: own height
        OffsetRole,
        ScaleRole,
        OpacityRole,
        ClickableRole,
        ZRole,
        RunningRole,
        LeavingRole,
    };

    explicit DKToastHostModel(QObject *parent = nullptr);
    ~DKToastHostModel() override;

    // Tests move time: the countdowns read `clock.boot()` and wait on `timer`.
    void setTiming(Platform::Clock &clock, std::unique_ptr<DKDeadlineTimer> timer);
    // nullptr: DKAnnouncing::current().
    void setAnnouncer(DKAnnouncing *announcer) { m_announcer = announcer; }

    DKToastList *toasts() const { return m_toasts; }
    void setToasts(DKToastList *toasts);
    bool hovering() const { return m_hovering; }
    void setHovering(bool hovering);
    bool reduceMotion() const { return m_reduceMotion; }
    void setReduceMotion(bool reduceMotion);
    qreal stackHeight() const { return m_layout.height; }
    bool expanded() const { return m_layout.expanded; }
    DKCurveTiming animation() const { return m_animation; }
    qreal maximumWidth() const { return DKToastStack::maximumWidth; }
    qreal sideMargin() const { return DKToastStack::sideMargin; }
    qreal bottomGap() const { return DKToastStack::bottomGap; }

    const DKToastStackLayout &currentLayout() const { return m_layout; }
    const QHash<QUuid, qreal> &measuredHeights() const { return m_measured; }
    // Seconds left on a shown toast's countdown.
    std::optional<double> remaining(const QUuid &id) const;
    void setMeasuredHeight(const QUuid &id, qreal height);
    void clickAction(const QUuid &id);
    // Removes the toast from the caller's list (expiry or a dismissing action).
    void removeToast(const QUuid &id);
    // Ends the countdowns that have run out; the timer calls it.
    void checkDeadlines();

    Q_INVOKABLE void setMeasuredHeight(const QString &id, qreal height)
    {
        setMeasuredHeight(QUuid::fromString(id), height);
    }
    // Runs the toast's action, then removes the toast when the action dismisses it.
    Q_INVOKABLE void clickAction(const QString &id) { clickAction(QUuid::fromString(id)); }

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

Q_SIGNALS:
    void toastsChanged();
    void hoveringChanged();
    void reduceMotionChanged();
    void layoutChanged();
    void animationChanged();

private:
    struct Row
    {
        quint64 key = 0;
        DKToastItem item;
        DKToastRowPlacement placement;
        bool leaving = false;
    };

    void onListChanged();
    void sync();
    void syncOnce();
    void updateCountdowns();
    void armTimer();
    void setAnimation(const DKCurveTiming &animation);
    void dropGhost(quint64 key);
    int rowOf(const QUuid &id) const; // shown (not leaving) rows only
    QList<DKToastItem> listItems() const;

    QPointer<DKToastList> m_toasts;
    // Views measure their rows while a sync inserts them; such a sync runs again once done.
    bool m_syncing = false;
    bool m_syncAgain = false;
    bool m_hovering = false;
    bool m_reduceMotion = false;
    QHash<QUuid, qreal> m_measured;
    qsizetype m_lastCount = 0;
    QList<QUuid> m_lastIds;
    DKToastStackLayout m_layout;
    DKCurveTiming m_animation;
    QList<Row> m_rows;
    quint64 m_nextKey = 1;
    QHash<QUuid, DKToastCountdown> m_countdowns;
    Platform::Clock *m_clock;
    std::unique_ptr<DKDeadlineTimer> m_timer;
    DKAnnouncing *m_announcer = nullptr;
};

// One plain message at the bottom centre, cleared after `duration` seconds. Setting the same text
// again does not restart the time; a different text restarts it and is announced. An empty
// message counts as none.
class DKSingleToastModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString message READ message WRITE setMessage NOTIFY messageChanged)
    Q_PROPERTY(DesignKit::DKTone::Tone tone READ tone WRITE setTone NOTIFY toneChanged)
    Q_PROPERTY(double duration READ duration WRITE setDuration NOTIFY durationChanged)
    Q_PROPERTY(DesignKit::DKCurveTiming animation READ animation NOTIFY messageChanged)

public:
    explicit DKSingleToastModel(QObject *parent = nullptr);
    ~DKSingleToastModel() override;

    void setTiming(Platform::Clock &clock, std::unique_ptr<DKDeadlineTimer> timer);
    void setAnnouncer(DKAnnouncing *announcer) { m_announcer = announcer; }

    QString message() const { return m_message; }
    void setMessage(const QString &message);
    DKTone::Tone tone() const { return m_tone; }
    void setTone(DKTone::Tone tone);
    double duration() const { return m_duration; }
    void setDuration(double duration);
    // Showing animates with the enter curve over 0.2 s, clearing with the exit curve over 0.15 s.
    DKCurveTiming animation() const;
    void checkDeadline();

Q_SIGNALS:
    void messageChanged();
    void toneChanged();
    void durationChanged();

private:
    QString m_message;
    DKTone::Tone m_tone = DKTone::Neutral;
    double m_duration = DKToastItem::defaultDuration;
    std::optional<std::chrono::milliseconds> m_deadline;
    Platform::Clock *m_clock;
    std::unique_ptr<DKDeadlineTimer> m_timer;
    DKAnnouncing *m_announcer = nullptr;
};

} // namespace DesignKit
