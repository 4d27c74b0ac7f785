// Ticks of the own and the catch-up items, the shared task, and automatic ticks from reminders.

#include "TodayModel.h"
#include "TodayModelSupport.h"

#include "Morvane/PlanningCore/TitleKeys.h"

#include <QLoggingCategory>

using namespace Qt::StringLiterals;

namespace Morvane {

using namespace TodayModelSupport;

namespace {

// Off unless asked for: bench_tick times the frames after this line.
Q_LOGGING_CATEGORY(lcTicks, "app.morvane.today.tick", QtInfoMsg)

const QString kTickRolledBack = u"Der Haken wurde zurückgesetzt. Bitte versuche es erneut."_s;

} // namespace

// --- Ticks ---

const PlanItem *TodayModel::ownItem(qint64 itemID) const
{
    if (!m_today || !m_today->state.plan)
        return nullptr;
    for (const PlanItem &item : m_today->state.plan->items) {
        if (item.id == itemID)
            return &item;
    }
    return nullptr;
}

QList<PlanItem> TodayModel::ownPlanItems() const
{
    return m_today && m_today->state.plan ? m_today->state.plan->items : QList<PlanItem>();
}

std::optional<CelebrationContent> TodayModel::celebrationFor(const DayScore &score) const
{
    return CelebrationContent::dayDone(score, partnerName(), ownPlanItems());
}

QCoro::Task<> TodayModel::toggleItemAsync(qint64 itemID) { return toggle(itemID, false); }
QCoro::QmlTask TodayModel::toggleItem(qint64 itemID) { return toggleItemAsync(itemID); }
QCoro::Task<> TodayModel::toggleCatchUpItemAsync(qint64 itemID) { return toggle(itemID, true); }
QCoro::QmlTask TodayModel::toggleCatchUpItem(qint64 itemID) { return toggleCatchUpItemAsync(itemID); }

QCoro::Task<> TodayModel::toggle(qint64 itemID, bool catchUp)
{
    if (m_itemsInFlight.contains(itemID) || !m_today)
        co_return;

    // The item's done and un-ticked flags and automatic source, wherever it lives.
    struct Flags
    {
        bool done = false;
        bool unticked = false;
        std::optional<QString> doneSource;
    };
    const auto find = [itemID, catchUp](const TodayResponse &day) -> std::optional<Flags> {
        if (catchUp) {
            if (day.catchUp) {
                for (const CatchUpItem &item : day.catchUp->items) {
                    if (item.id == itemID)
                        return Flags{item.done, item.unticked, item.doneSource};
                }
            }
        } else if (day.state.plan) {
            for (const PlanItem &item : day.state.plan->items) {
                if (item.id == itemID)
                    return Flags{item.done, false};
            }
        }
        return std::nullopt;
    };
    const auto setFlags = [itemID, catchUp](TodayResponse &day, Flags flags) {
        if (catchUp) {
            if (day.catchUp) {
                for (CatchUpItem &item : day.catchUp->items) {
                    if (item.id == itemID) {
                        item.done = flags.done;
                        item.unticked = flags.unticked;
                        item.doneSource = flags.doneSource;
                    }
                }
            }
        } else if (day.state.plan) {
            for (PlanItem &item : day.state.plan->items) {
                if (item.id == itemID)
                    item.done = flags.done;
            }
        }
    };

    const std::optional<Flags> before = find(*m_today);
    if (!before)
        co_return;

    setItemsInFlight(m_itemsInFlight + QSet<qint64>{itemID});
    setActionError(std::nullopt);
    bumpGeneration();
    // An un-tick of yesterday's item marks it, so that no automatic tick brings it back.
    // A tick by hand is nobody's automatic tick: the item loses its source either way.
    const Flags flipped{!before->done, catchUp && before->done ? true : before->unticked, std::nullopt};
    editToday([&](TodayResponse &day) { setFlags(day, flipped); });
    qCDebug(lcTicks, "The item's new state is applied");
    if (before->done)
        count(m_uncheckFeedback, &TodayModel::uncheckFeedbackChanged);
    else
        count(m_successFeedback, &TodayModel::successFeedbackChanged);

    const StillOurs ours = stillOurs();
    std::optional<DayScore> score;
    std::exception_ptr error;
    try {
        if (!m_client)
            throw APIError::transport(u"No backend client"_s);
        QCoro::Task<DayScore> request = m_client->markDone(itemID, !before->done);
        score = co_await request;
    } catch (...) {
        error = std::current_exception();
    }
    // After a sign-out the tick belongs to nobody: no rollback, text or refresh on the new state.
    if (!ours)
        co_return;

    const auto finishTick = [&] {
        QSet<qint64> inFlight = m_itemsInFlight;
        inFlight.remove(itemID);
        setItemsInFlight(std::move(inFlight));
        bumpGeneration();
    };

    if (score) {
        if (!catchUp) {
            editToday([&](TodayResponse &day) {
                day.duel.me.week += score->points - day.duel.me.today;
                day.duel.me.today = score->points;
                if (score->volltreffer)
                    day.stage.kind = Stage::Kind::cheer;
                else if (day.stage.kind == Stage::Kind::cheer)
                    day.stage.kind = Stage::Kind::buddies;
            });
            if (std::optional<CelebrationContent> celebration = celebrationFor(*score))
                setDayDoneMoment(std::move(celebration));
        }
        finishTick();
    } else {
        editToday([&](TodayResponse &day) { setFlags(day, *before); });
        count(m_errorFeedback, &TodayModel::errorFeedbackChanged);
        finishTick();
        if (isAPIError(error, APIError::Kind::unauthenticated))
            co_return;
        setActionError(kTickRolledBack);
    }
    if (m_itemsInFlight.isEmpty()) {
        QCoro::Task<> reload = refreshAsync();
        co_await reload;
    }
}

QCoro::Task<> TodayModel::toggleSharedTaskAsync()
{
    if (!m_today || !m_today->sharedTask)
        co_return;
    const bool wasDone = m_today->sharedTask->me;
    const StillOurs ours = stillOurs();
    QCoro::Task<bool> action = dayAction([wasDone](APIClient &c) { return c.markSharedTaskDone(!wasDone); });
    const bool wentThrough = co_await action;
    if (ours && wentThrough && !wasDone)
        count(m_successFeedback, &TodayModel::successFeedbackChanged);
}

QCoro::QmlTask TodayModel::toggleSharedTask() { return toggleSharedTaskAsync(); }

QCoro::Task<> TodayModel::autoTickFromRemindersAsync(CompletedReminders &reminders)
{
    if (!m_itemsInFlight.isEmpty() || m_isSubmitting || !m_today || !reminders.accessGranted())
        co_return;
    const StillOurs ours = stillOurs();

    // Both questions are asked before the first wait: the source is not touched after one, as
    // it may be gone by then.
    const QString dayKey = m_today->dayKey;
    const QString catchUpKey = m_today->catchUp ? m_today->catchUp->dayKey : QString();
    QCoro::Task<QStringList> todays = reminders.completedTitles(dayKey);
    QCoro::Task<QStringList> yesterdays = reminders.completedTitles(catchUpKey);
    QStringList completedToday;
    QStringList completedOnCatchUpDay;
    try {
        completedToday = co_await todays;
        completedOnCatchUpDay = co_await yesterdays;
    } catch (...) {
        co_return; // the reminders never fail; should they, nothing is ticked
    }
    if (!ours || !m_today)
        co_return;

    // Every match is claimed before the first request: a run that overlaps this one (the
    // session's and the Today screen's) finds them tried and sends none of them again.
    const QList<qint64> ids = matchCompletedReminders(*m_today, completedToday, completedOnCatchUpDay, m_autoTried);
    setAutoTried(m_autoTried + QSet<qint64>(ids.cbegin(), ids.cend()));
    bool anyTicked = false;
    std::optional<DayScore> celebrated;
    for (const qint64 id : ids) {
        std::optional<DayScore> score;
        std::exception_ptr error;
        try {
            if (!m_client)
                throw APIError::transport(u"No backend client"_s);
            QCoro::Task<DayScore> request = m_client->markDone(id, true, DoneSource::reminders);
            score = co_await request;
        } catch (...) {
            error = std::current_exception();
        }
        if (!ours)
            co_return;
        if (score) {
            anyTicked = true;
            if (score->dayDone && score->dayDone->first)
                celebrated = score;
        } else if (!isServerError(error, 409)) {
            // A conflict stays tried; anything else (a lost connection) may be tried again later.
            QSet<qint64> tried = m_autoTried;
            tried.remove(id);
            setAutoTried(std::move(tried));
        }
    }
    // Only a tick that went through changes the day: no refresh otherwise, so a new reply can
    // never start another round of ticks and refreshes.
    if (!anyTicked)
        co_return;
    QCoro::Task<> reload = refreshAsync();
    co_await reload;
    if (!ours || !celebrated)
        co_return;
    if (std::optional<CelebrationContent> celebration = celebrationFor(*celebrated))
        setDayDoneMoment(std::move(celebration));
}

QCoro::QmlTask TodayModel::autoTickFromReminders(QObject *reminders)
{
    auto *source = qobject_cast<CompletedReminders *>(reminders);
    if (!source)
        return QCoro::Task<>([]() -> QCoro::Task<> { co_return; }());
    return autoTickFromRemindersAsync(*source);
}

QList<qint64> TodayModel::matchCompletedReminders(const TodayResponse &day, const QStringList &completedToday,
                                                  const QStringList &completedOnCatchUpDay,
                                                  const QSet<qint64> &alreadyTried)
{
    const auto keys = [](const QStringList &titles) {
        QSet<QString> out;
        for (const QString &title : titles)
            out.insert(suggestionKey(title));
        return out;
    };
    QList<qint64> ids;
    const DayCard::Kind kind = day.state.kind;
    if ((kind == DayCard::Kind::editable || kind == DayCard::Kind::locked) && day.state.plan) {
        const QSet<QString> today = keys(completedToday);
        for (const PlanItem &item : day.state.plan->items) {
            if (!item.done && today.contains(suggestionKey(item.title)))
                ids.append(item.id);
        }
    }
    if (day.catchUp) {
        const QSet<QString> yesterday = keys(completedOnCatchUpDay);
        for (const CatchUpItem &item : day.catchUp->items) {
            if (!item.done && !item.unticked && yesterday.contains(suggestionKey(item.title)))
                ids.append(item.id);
        }
    }
    ids.removeIf([&](qint64 id) { return alreadyTried.contains(id); });
    return ids;
}

} // namespace Morvane
