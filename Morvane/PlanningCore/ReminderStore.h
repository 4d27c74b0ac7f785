#pragma once

// The application's only access to the user's reminders: their permission, the reminder lists,
// the open reminders of chosen lists and those completed within a span. It only reads.

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <QCoroTask>

#include <optional>

namespace Morvane {

// The reminders permission.
enum class ReminderAccess {
    notDetermined, // not asked yet
    granted,       // full access
    denied,        // every other state
};

struct ReminderList
{
    Q_GADGET
    Q_PROPERTY(QString id MEMBER id CONSTANT)
    Q_PROPERTY(QString title MEMBER title CONSTANT)

public:
    QString id; // the store's identifier of the list
    QString title;
    bool operator==(const ReminderList &) const = default;
};

struct OpenReminder
{
    Q_GADGET
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(QVariant due READ dueValue CONSTANT) // null when there is none

public:
    QString title;               // empty when the reminder has none
    std::optional<QDateTime> due; // the instant the user's calendar forms from the due date
    bool operator==(const OpenReminder &) const = default;

    QVariant dueValue() const { return due ? QVariant(*due) : QVariant::fromValue(nullptr); }
};

struct CompletedReminder
{
    QString title; // empty when the reminder has none
    QDateTime completed;
    bool operator==(const CompletedReminder &) const = default;
};

// The store's reads run off the main thread; the caller's task waits for them. Overlapping
// calls are fine: a store keeps no state of its own that a call changes.
class ReminderStore
{
public:
    virtual ~ReminderStore() = default;

    // The permission the user gave, as it is now (read afresh at every call).
    virtual ReminderAccess access() const = 0;
    // Asks for full access; whether it is granted.
    virtual QCoro::Task<bool> requestAccess() = 0;
    // The reminder lists, sorted by title (digits by value, case ignored, ties in store order);
    // empty without access, none when there is no store to ask (nothing can be read at all).
    virtual QCoro::Task<std::optional<QList<ReminderList>>> lists() = 0;
    // The open reminders of the lists named, in the store's order; ids that name no list are
    // skipped, and with none left nothing is fetched. Never fails: no answer is an empty list.
    virtual QCoro::Task<QList<OpenReminder>> openReminders(QStringList ids) = 0;
    // The reminders of the lists named completed within [from, to), in the store's order;
    // reminders without a completion date are left out. Never fails.
    virtual QCoro::Task<QList<CompletedReminder>> completedReminders(QStringList ids, QDateTime from,
                                                                    QDateTime to) = 0;
};

} // namespace Morvane
