#pragma once

// A reminder store that answers from memory and records what it was asked, for tests of what
// reads reminders:
//
//   auto store = std::make_shared<FakeReminderStore>();
//   store->remindersLists = {{u"work"_s, u"Arbeit"_s}};
//   store->openNow = {{u"Steuer"_s, std::nullopt}};
//
// A read answers with what the fields held when it was asked. While a read's hold (`holdLists`,
// `holdOpen`, `holdCompleted`) is an unfinished future, a read of that kind started then waits
// for it to finish before it answers.

#include "Morvane/PlanningCore/ReminderStore.h"

#include <QFuture>

#include <QCoroFuture>

#include <optional>

class FakeReminderStore final : public Morvane::ReminderStore
{
public:
    struct CompletedRead
    {
        QStringList ids;
        QDateTime from;
        QDateTime to;
    };

    Morvane::ReminderAccess accessNow = Morvane::ReminderAccess::granted;
    bool grantOnRequest = true;
    bool reachable = true; // false: no store to ask, lists come back as none
    QList<Morvane::ReminderList> remindersLists;
    QList<Morvane::OpenReminder> openNow;
    QList<Morvane::CompletedReminder> completedNow;
    std::optional<QFuture<void>> holdLists;
    std::optional<QFuture<void>> holdOpen;
    std::optional<QFuture<void>> holdCompleted;

    int listReads = 0;
    QList<QStringList> openReads;
    QList<CompletedRead> completedReads;

    // Every read of any kind.
    qsizetype reads() const { return listReads + openReads.size() + completedReads.size(); }

    Morvane::ReminderAccess access() const override { return accessNow; }

    QCoro::Task<bool> requestAccess() override
    {
        if (accessNow == Morvane::ReminderAccess::notDetermined && grantOnRequest)
            accessNow = Morvane::ReminderAccess::granted;
        co_return accessNow == Morvane::ReminderAccess::granted;
    }

    QCoro::Task<std::optional<QList<Morvane::ReminderList>>> lists() override
    {
        ++listReads;
        const bool answers = reachable;
        QCoro::Task<QList<Morvane::ReminderList>> answering = answer(remindersLists, holdLists);
        QList<Morvane::ReminderList> lists = co_await answering;
        if (!answers)
            co_return std::nullopt;
        co_return lists;
    }

    QCoro::Task<QList<Morvane::OpenReminder>> openReminders(QStringList ids) override
    {
        openReads.append(ids);
        QCoro::Task<QList<Morvane::OpenReminder>> answering = answer(openNow, holdOpen);
        co_return co_await answering;
    }

    QCoro::Task<QList<Morvane::CompletedReminder>> completedReminders(QStringList ids, QDateTime from,
                                                                      QDateTime to) override
    {
        completedReads.append({ids, from, to});
        QCoro::Task<QList<Morvane::CompletedReminder>> answering = answer(completedNow, holdCompleted);
        co_return co_await answering;
    }

private:
    template <typename T> static QCoro::Task<T> answer(T value, std::optional<QFuture<void>> hold)
    {
        if (hold) {
            QFuture<void> future = *hold;
            co_await future;
        }
        co_return value;
    }
};
