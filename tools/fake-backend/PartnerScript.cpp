// The partner's day as a script: a pack in the morning, ticks through the day, a proof photo, a
// request for one, a nudge and a stake proposal. Each step changes the pair's state as the
// partner's own requests would, and its reply tells the streams what changed.

#include "Calendar.h"
#include "Images.h"
#include "Pair.h"
#include "Replies.h"

using namespace Qt::StringLiterals;

namespace FakeBackendTool {

namespace {

enum class Step { plan, tick, proof, proofRequest, nudge, stake };

struct ScriptLine
{
    QTime at; // Berlin time of day
    Step step;
    const char16_t *change;
};

const QList<ScriptLine> &script()
{
    // Keep the lines in order of time: playDuePartnerSteps stops at the first one that isn't due
    // yet.
    static const QList<ScriptLine> lines{
        {QTime(7, 40), Step::plan, u"plan"},
        {QTime(9, 20), Step::tick, u"tick"},
        {QTime(10, 45), Step::proof, u"proof"},
        {QTime(12, 10), Step::proofRequest, u"proof_request"},
        {QTime(13, 40), Step::tick, u"tick"},
        {QTime(15, 0), Step::nudge, u"nudge"},
        {QTime(16, 20), Step::stake, u"stake"},
        {QTime(18, 30), Step::tick, u"tick"},
    };
    return lines;
}

} // namespace

// Plays one step whatever the time, and returns none once today's script is through.
std::optional<Reply> Pair::playNextPartnerStep()
{
    if (m_scriptDay != today()) {
        m_scriptDay = today();
        m_scriptStep = 0;
    }
    if (m_scriptStep >= script().size())
        return std::nullopt;
    // The step is used up before it runs, so one that finds nothing to do still yields a reply and
    // the script moves on.
    const ScriptLine &line = script().at(m_scriptStep++);
    const int me = scripted;
    const int partner = 1 - me;
    Day &day = todayOf(me);
    const auto firstItem = [&](auto &&test) -> Item * {
        for (Item &item : day.items) {
            if (test(item))
                return &item;
        }
        return nullptr;
    };

    switch (line.step) {
    case Step::plan:
        // A pack that already stands, or a free day, is left as it is.
        if (kind(me) == Kind::none) {
            for (const QString &title : {u"Bewerbung schreiben"_s, u"Fahrrad reparieren"_s, u"Einkaufen"_s})
                day.items.append(Item{.id = nextId(), .title = title});
            day.submittedAt = m_now();
        }
        break;
    case Step::tick:
        // Each tick finishes one item. With the three items of the plan step, the third tick
        // completes the day and marks it celebrated.
        if (Item *item = firstItem([](const Item &i) { return !i.done; }))
            item->done = true;
        if (allDone(day))
            day.celebrated = true;
        break;
    case Step::proof:
        if (Item *item = firstItem([](const Item &i) { return i.done && !i.proof; })) {
            item->proof = u"/api/v1/proofs/%1-%2.jpg"_s.arg(item->id).arg(nextId());
            item->proofNote = u"Erledigt, siehe Foto."_s;
            item->proofRequested = false;
            // The path must be set first, as it is the key the picture is stored under. The
            // variant runs from 1 to 7: id 1003 gives 1003 % 7 + 1 = 3.
            storeImage(Images::proofJpeg(int(item->id % 7) + 1), *item->proof);
        }
        break;
    case Step::proofRequest:
        // Asks for one photo only, that of the first finished item without one.
        for (Item &item : todayOf(partner).items) {
            if (item.done && !item.proof) {
                item.proofRequested = true;
                break;
            }
        }
        break;
    case Step::nudge:
        break; // only the event: the partner's push
    case Step::stake: {
        Week &week = weekAt(weekStart(today()));
        // A week holds one stake, so a proposal by either player is not overwritten.
        if (!week.stake)
            week.stake = Agreement{.id = nextId(),
                                   .by = me,
                                   .text = u"Wer verliert, räumt eine Woche die Spülmaschine aus."_s,
                                   .accepted = false,
                                   .done = {}};
        break;
    }
    }
    // The step is already counted, so after the first of the eight lines `left` is 7.
    Reply reply = ok(bytes(QJsonObject{{u"step"_s, QString::fromUtf16(line.change)},
                                       {u"left"_s, qint64(script().size() - m_scriptStep)}}),
                     {0, 1}, QString::fromUtf16(line.change));
    return reply;
}

QList<Reply> Pair::playDuePartnerSteps()
{
    // The loop below reads m_scriptStep before playNextPartnerStep could reset it; without this, a
    // script finished yesterday would end the loop at once.
    if (m_scriptDay != today()) {
        m_scriptDay = today();
        m_scriptStep = 0;
    }
    QList<Reply> played;
    const QTime now = berlinTime(m_now());
    // Before 04:00 the day is still yesterday's, and its whole script is due.
    const bool lateNight = now < QTime(4, 0);
    // At 10:00 this plays the 07:40 and 09:20 steps, unless they have been played already; at
    // 02:00 it plays all that are left.
    while (m_scriptStep < script().size() && (lateNight || script().at(m_scriptStep).at <= now)) {
        if (auto reply = playNextPartnerStep())
            played.append(*reply);
    }
    return played;
}

} // namespace FakeBackendTool
