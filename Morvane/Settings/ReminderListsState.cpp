/*
 * Connecting waits for the store's answer before it refreshes, while switching a list starts the
 * refresh and returns without waiting for it. The model is held weakly and may go away during a
 * wait.
 */
#include "Morvane/Settings/ReminderListsState.h"

namespace Morvane {

ReminderListsState::ReminderListsState(QObject *parent) : QObject(parent) {}

void ReminderListsState::setReminders(PlanReminders *reminders)
{
    if (m_reminders == reminders)
        return;
    m_reminders = reminders;
    Q_EMIT remindersChanged();
}

void ReminderListsState::connectReminders() { connectRemindersAsync(); }

QCoro::Task<> ReminderListsState::connectRemindersAsync()
{
    // A local pointer keeps the refresh on the model whose store was asked, even if setReminders
    // replaces the member meanwhile.
    QPointer<PlanReminders> reminders(m_reminders);
    if (!reminders)
        co_return;
    const std::shared_ptr<ReminderStore> store = reminders->store();
    if (store) {
        try {
            QCoro::Task<bool> asking = store->requestAccess();
            co_await asking;
        } catch (...) {
            // The refresh reads whatever access there is now.
        }
    }
    if (!reminders)
        co_return;
    QCoro::Task<> refreshing = reminders->refreshAsync();
    co_await refreshing;
}

void ReminderListsState::switchList(const QString &listID, bool on)
{
    if (!m_reminders)
        return;
    m_reminders->setSelected(listID, on);
    m_reminders->refreshAsync();
}

} // namespace Morvane
