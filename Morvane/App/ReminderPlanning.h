#pragma once

// The reminders model for planning as the session sees it: refreshed whenever the application
// becomes active, and read by the automatic ticks. The reminders model implements it; until it
// exists, `NoReminderPlanning` stands in and offers nothing.

#include "Morvane/Today/CompletedReminders.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <QCoroTask>

namespace Morvane {

class ReminderPlanning : public QObject, public CompletedReminders
{
    Q_OBJECT
    Q_INTERFACES(Morvane::CompletedReminders)
    QML_ELEMENT
    QML_UNCREATABLE("The session owns the reminders model.")

public:
    using QObject::QObject;

    // Reads the permission, the lists and the open reminders again. Never fails.
    virtual QCoro::Task<> refresh() = 0;
};

// No reminders: access is never granted and nothing is ever read.
class NoReminderPlanning final : public ReminderPlanning
{
    Q_OBJECT

public:
    using ReminderPlanning::ReminderPlanning;

    bool accessGranted() const override { return false; }
    QCoro::Task<QStringList> completedTitles(QString dayKey) override;
    QCoro::Task<> refresh() override;
};

} // namespace Morvane
