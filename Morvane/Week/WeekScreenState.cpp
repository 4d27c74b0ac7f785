/*
 * Loads the week reply and offers it to QML in ready pieces. loadAsync() picks a fetch and runs it
 * through m_week, whose change signals lead to applyValue() and errorChanged. The history rows are
 * built once per value, while the other pieces are computed from the held reply at each read by
 * the WeekScreen rules. Callers that arrive during a load share m_runningLoad and wait for its
 * end.
 */
#include "Morvane/Week/WeekScreenState.h"

#include "Morvane/Week/WeekScreenRules.h"

#include <QCoroSignal>

using namespace Qt::StringLiterals;

namespace Morvane {

WeekScreenState::WeekScreenState(QObject *parent)
    : QObject(parent)
    , m_history(new KeyedRowsModel(this))
{
    // The value signal goes through applyValue() instead of being forwarded, because the history
    // has to be refilled before anyone hears of the new value.
    connect(&m_week, &RemoteValueBase::valueChanged, this, &WeekScreenState::applyValue);
    connect(&m_week, &RemoteValueBase::errorChanged, this, &WeekScreenState::errorChanged);
}

void WeekScreenState::setClient(APIClient *client)
{
    if (client == m_client)
        return;
    // A new client starts no load and keeps the value on show; the next load uses it.
    m_client = client;
    Q_EMIT clientChanged();
}

void WeekScreenState::setLoading(bool loading)
{
    if (loading == m_loading)
        return;
    m_loading = loading;
    Q_EMIT loadingChanged();
}

QCoro::Task<> WeekScreenState::loadAsync()
{
    // The joining caller holds its own shared_ptr, so the object it waits on outlives the reset of
    // m_runningLoad at the end of the load.
    if (m_loading) {
        // The running load brings the newest reply: this caller waits for it.
        if (const std::shared_ptr<WeekLoadEnd> running = m_runningLoad)
            co_await qCoro(running.get(), &WeekLoadEnd::ended);
        co_return;
    }
    // A fetch that was set wins over the client. With neither, the call ends without a load and
    // without an error.
    Fetch fetch = m_fetch;
    if (!fetch) {
        QPointer<APIClient> client = m_client;
        if (!client)
            co_return;
        // The client may be destroyed before the fetch starts, so the lambda tests its QPointer
        // again and reports an error instead of using a dead pointer.
        fetch = [client]() -> QCoro::Task<WeekResponse> {
            if (!client)
                throw APIError::transport(u"Kein Client"_s);
            co_return co_await client->week();
        };
    }
    // The state can be destroyed while the load is suspended, so members are touched afterwards
    // only through this guard. The local shared_ptr stays usable either way.
    const QPointer<WeekScreenState> self(this);
    const auto running = std::make_shared<WeekLoadEnd>();
    // Set before loading turns true: a loadingChanged handler that calls load() at once then finds
    // an end to wait for.
    m_runningLoad = running;
    setLoading(true);
    co_await m_week.load(std::move(fetch));
    if (self) {
        // Reset before loading turns false. In the other order, a load started by a loadingChanged
        // handler would have its own m_runningLoad wiped here.
        self->m_runningLoad.reset();
        self->setLoading(false);
    }
    Q_EMIT running->ended(); // the callers who joined go on
}

QCoro::QmlTask WeekScreenState::load() { return loadAsync(); }

void WeekScreenState::applyValue()
{
    // Without a value the list stays empty, which clears the history.
    QList<KeyedRowsModel::Row> rows;
    if (const std::optional<WeekResponse> &week = m_week.value()) {
        const QList<WeekRow> finished = WeekScreen::finishedWeeks(week->overview);
        const QString partner = WeekScreen::historyPartnerName(week->overview);
        const bool meLeft = week->duel.me.slot != PlayerSlot::b;
        for (qsizetype i = 0; i < finished.size(); ++i) {
            const WeekScreen::RowTexts texts = WeekScreen::rowTexts(finished.at(i), week->duel.me.name, meLeft, partner);
            // Indexed by the number of RowTexts::Result, so the order must match the enum:
            // unscored 0, winner 1, draw 2. A new enumerator needs its text at the same place.
            static const QString results[] = {u"unscored"_s, u"winner"_s, u"draw"_s};
            // The week key identifies the row in the model. Of three finished weeks only the one
            // at index 2 gets `last`.
            rows.append({finished.at(i).weekKey,
                         {{u"range"_s, texts.range},
                          {u"leftScore"_s, texts.leftScore},
                          {u"rightScore"_s, texts.rightScore},
                          {u"result"_s, results[int(texts.result)]},
                          {u"winner"_s, texts.winner},
                          {u"accessibleName"_s, texts.accessibleName},
                          {u"last"_s, i == finished.size() - 1}}});
        }
    }
    // hasFinishedWeeks() reads the model's count and is announced by valueChanged, so the rows
    // must be in place before the signal.
    m_history->setRows(rows);
    Q_EMIT valueChanged();
}

QVariant WeekScreenState::error() const
{
    return m_week.error() ? QVariant(*m_week.error()) : QVariant();
}

QVariant WeekScreenState::staleMessage() const
{
    // Needs both: an error with no value has no older data to point to and is left to error().
    if (!hasValue() || !m_week.error())
        return {};
    return WeekScreen::staleMessage(*m_week.error());
}

QVariant WeekScreenState::duel() const
{
    return hasValue() ? QVariant::fromValue(value()->duel) : QVariant();
}

QVariantMap WeekScreenState::monthBar() const
{
    if (!hasValue())
        return {};
    const WeekScreen::Bar bar = WeekScreen::monthBar(*value());
    return {{u"label"_s, bar.label}, {u"left"_s, bar.left}, {u"right"_s, bar.right}};
}

QVariant WeekScreenState::unscoredNote() const
{
    if (!hasValue())
        return {};
    const std::optional<QString> note = WeekScreen::unscoredNote(*value(), false);
    return note ? QVariant(*note) : QVariant();
}

QVariant WeekScreenState::unscoredNoteLong() const
{
    if (!hasValue())
        return {};
    const std::optional<QString> note = WeekScreen::unscoredNote(*value(), true);
    return note ? QVariant(*note) : QVariant();
}

QVariantList WeekScreenState::streakTiles() const
{
    QVariantList out;
    if (!hasValue())
        return out;
    for (const WeekScreen::StreakTile &tile : WeekScreen::streakTiles(*value()))
        out.append(QVariantMap{{u"name"_s, tile.name}, {u"days"_s, tile.days}, {u"accessibleName"_s, tile.accessibleName()}});
    return out;
}

QVariantMap WeekScreenState::record() const
{
    if (!hasValue())
        return {};
    const Overview &overview = value()->overview;
    // The counts and the spoken label come from the same record and partner name, so they agree
    // even when the record was counted from the history.
    const WeekRecord record = WeekScreen::record(overview);
    const QString partner = WeekScreen::historyPartnerName(overview);
    const WeekScreen::RecordSides s = WeekScreen::recordSides(record, value()->duel, partner);
    return {{u"leftName"_s, s.leftName},
            {u"leftCount"_s, s.leftCount},
            {u"rightName"_s, s.rightName},
            {u"rightCount"_s, s.rightCount},
            {u"draws"_s, record.draws},
            {u"accessibleName"_s, WeekScreen::recordLabel(record, value()->duel, partner)}};
}

} // namespace Morvane
