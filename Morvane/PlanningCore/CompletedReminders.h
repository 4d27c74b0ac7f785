#pragma once

// What the automatic ticks read of the reminders model: whether reminders may be read, and the
// titles completed on a day. The reminders model implements it; tests use a fake.

#include <QObject>
#include <QString>
#include <QStringList>

#include <QCoroTask>

namespace Morvane {

class CompletedReminders
{
public:
    virtual ~CompletedReminders() = default;

    // Reminders may be read (the user granted access).
    virtual bool accessGranted() const = 0;
    // The titles of the reminders of the chosen lists completed on the day ("yyyy-MM-dd",
    // Europe/Berlin), trimmed, cut to 120 characters, without duplicates, in order of completion.
    // Empty without access or for a key that is no day (the empty key too). Never fails.
    virtual QCoro::Task<QStringList> completedTitles(QString dayKey) = 0;
};

} // namespace Morvane

// A QObject that implements the interface can be handed over from QML.
Q_DECLARE_INTERFACE(Morvane::CompletedReminders, "app.morvane.CompletedReminders/1")
