#pragma once

// The user's reminders, prepared for planning: the permission, the reminder lists, the lists
// chosen for planning, and the open reminders of those lists split into what is due by the end
// of today (`open`) and what comes later or has no date (`later`). The automatic ticks ask it for
// the titles completed on a day. It reads only through its store and never changes a reminder.
//
// Main thread only; only the store's reads run elsewhere while a task waits. Every property
// announces a change only when a write changes its value. Refreshes may overlap; the one
// started last wins, and an earlier one that resumes after it applies nothing.

#include "Morvane/PlanningCore/CompletedReminders.h"
#include "Morvane/PlanningCore/ReminderStore.h"

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <QTimeZone>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <QCoroQmlTask>
#include <QCoroTask>

#include <functional>
#include <memory>
#include <optional>

namespace Platform {
class Clock;
class SettingsStore;
} // namespace Platform

namespace Morvane {

class PlanReminders final : public QObject, public CompletedReminders
{
    Q_OBJECT
    Q_INTERFACES(Morvane::CompletedReminders)
    QML_ELEMENT
    QML_UNCREATABLE("The session owns the one reminders model.")

    // ReminderAccess by its position: 0 notDetermined, 1 granted, 2 denied.
    Q_PROPERTY(int access READ accessValue NOTIFY accessChanged)
    Q_PROPERTY(bool accessGranted READ accessGranted NOTIFY accessChanged)
    Q_PROPERTY(QVariantList lists READ listsValue NOTIFY listsChanged)       // ReminderList
    Q_PROPERTY(QStringList selectedIDs READ selectedIDs NOTIFY selectedIDsChanged)
    Q_PROPERTY(QVariantList open READ openValue NOTIFY openChanged)          // OpenReminder
    Q_PROPERTY(QVariantList later READ laterValue NOTIFY laterChanged)       // OpenReminder

public:
    // At most this many reminders in `open` and in `later` each.
    static constexpr qsizetype listLimit = 50;

    // The user's current time zone, read at each refresh.
    using Zone = std::function<QTimeZone()>;

    // The settings key of the chosen lists: an array of list ids.
    static QString selectionKey();

    // `defaults` (the shared suite) and `clock` must outlive the model. Reads the permission and
    // the stored selection; everything else stays empty until the first refresh.
    PlanReminders(std::shared_ptr<ReminderStore> store, Platform::SettingsStore &defaults, Platform::Clock &clock,
                  Zone zone = &QTimeZone::systemTimeZone, QObject *parent = nullptr);

    // The settings section asks for access through it, then refreshes.
    std::shared_ptr<ReminderStore> store() const { return m_store; }

    ReminderAccess access() const { return m_access; }
    bool accessGranted() const override { return m_access == ReminderAccess::granted; }
    // Sorted by title; empty whenever the last refresh found access not granted.
    const QList<ReminderList> &lists() const { return m_lists; }
    // The chosen lists in the order they were chosen; may name lists that no longer exist.
    const QStringList &selectedIDs() const { return m_selectedIDs; }
    // Due before the start of tomorrow (overdue ones too), earliest first.
    const QList<OpenReminder> &open() const { return m_open; }
    // Due from the start of tomorrow on, earliest first, then the undated ones in store order.
    const QList<OpenReminder> &later() const { return m_later; }

    // Reads the permission, the lists and the open reminders of the chosen lists. Never fails.
    QCoro::Task<> refreshAsync();
    Q_INVOKABLE QCoro::QmlTask refresh();

    // Chooses a list for planning (it goes to the end of the selection) or drops every
    // occurrence of it, and stores the selection. Starts no refresh.
    Q_INVOKABLE void setSelected(const QString &listID, bool on);

    // The titles completed on the day key (Europe/Berlin), earliest completion first. Reads
    // the permission and the selection when it starts and writes nothing. Never fails.
    QCoro::Task<QStringList> completedTitles(QString dayKey) override;

    // --- The rules, for tests ---

    // Reminders due before the start of tomorrow in `zone`, by due date (ties in given order).
    static QList<OpenReminder> dueByToday(const QList<OpenReminder> &reminders, const QDateTime &now,
                                          const QTimeZone &zone);
    // Reminders due from the start of tomorrow on, by due date, then the undated ones.
    static QList<OpenReminder> laterOrUndated(const QList<OpenReminder> &reminders, const QDateTime &now,
                                              const QTimeZone &zone);
    // Titles trimmed and cut to 120 characters; empty titles and those in `seen` dropped; at most
    // `listLimit` kept. Every title kept, those past the limit too, joins `seen`.
    static QList<OpenReminder> normalized(const QList<OpenReminder> &reminders, QSet<QString> &seen);

    struct Span
    {
        QDateTime start;
        QDateTime end; // one calendar day later, not included
        bool operator==(const Span &) const = default;
    };
    // The Europe/Berlin day a key names ("2026-03-02"), or `fallback`'s day where that zone is
    // unknown. No span unless the key holds exactly three numbers that form a date.
    static std::optional<Span> dayInterval(QStringView dayKey, const QTimeZone &fallback);
    // The titles of the reminders completed within [start, end), earliest first, trimmed, cut and
    // each once.
    static QStringList completedWithin(QList<CompletedReminder> completed, const QDateTime &start,
                                       const QDateTime &end);

public Q_SLOTS:
    // The calendar store changed: reads everything again.
    void storeChanged();

Q_SIGNALS:
    void accessChanged();
    void listsChanged();
    void selectedIDsChanged();
    void openChanged();
    void laterChanged();

private:
    int accessValue() const { return int(m_access); }
    QVariantList listsValue() const;
    QVariantList openValue() const;
    QVariantList laterValue() const;

    void setAccess(ReminderAccess access);
    void setLists(QList<ReminderList> lists);
    void setOpen(QList<OpenReminder> open);
    void setLater(QList<OpenReminder> later);
    // Announces only a real change.
    template <typename T> void assign(T &field, T value, void (PlanReminders::*changed)())
    {
        if (field == value)
            return;
        field = std::move(value);
        Q_EMIT(this->*changed)();
    }

    std::shared_ptr<ReminderStore> m_store;
    Platform::SettingsStore &m_defaults;
    Platform::Clock &m_clock;
    Zone m_zone;
    quint64 m_generation = 0; // of the refresh started last

    ReminderAccess m_access = ReminderAccess::notDetermined;
    QList<ReminderList> m_lists;
    QStringList m_selectedIDs;
    QList<OpenReminder> m_open;
    QList<OpenReminder> m_later;
};

} // namespace Morvane
