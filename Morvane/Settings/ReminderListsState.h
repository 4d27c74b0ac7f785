#pragma once

#include "Morvane/PlanningCore/PlanReminders.h"

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

#include <QCoroTask>

namespace Morvane {

// The reminder-list card's actions over the session's reminders model: asking for access and
// switching a list, each followed by a refresh.
class ReminderListsState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(Morvane::PlanReminders *reminders READ reminders WRITE setReminders NOTIFY remindersChanged)

public:
    explicit ReminderListsState(QObject *parent = nullptr);

    PlanReminders *reminders() const { return m_reminders; }
    void setReminders(PlanReminders *reminders);

    // "Erinnerungen verbinden": the opt-in, whatever it answers, then a refresh.
    Q_INVOKABLE void connectReminders();
    QCoro::Task<> connectRemindersAsync();
    // A list's switch: the choice is stored at once, the suggestions follow with the refresh.
    Q_INVOKABLE void switchList(const QString &listID, bool on);

Q_SIGNALS:
    void remindersChanged();

private:
    QPointer<PlanReminders> m_reminders;
};

} // namespace Morvane
