#pragma once

// The toast host: which toasts of a caller's list are shown, how they stack and spread, their
// countdowns (paused while the pointer is over the stack or the toast is busy; counting while the
// computer sleeps), their announcements and their removal.

#include "DesignKit/Controls/Announcing.h"
#include "DesignKit/Controls/DeadlineTimer.h"
#include "DesignKit/Controls/Metrics.h"
#include "DesignKit/Controls/Toast.h"
#include "DesignKit/Controls/ToastStack.h"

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

} // namespace DesignKit
