/*
 * Builds the ordered step list of a day and derives moves, headings and footer rows from it. The
 * moves look the current step up by equality and walk by index, so list order is the order of the
 * flow. When a new list no longer holds the current step, nearestStep places it by order weight.
 * Apart from the time zone greeting caches, nothing is kept between calls: the caller holds step,
 * draft and list.
 */
#include "Morvane/PackFlow/PackStep.h"

#include "Morvane/Today/TodayModel.h"
#include "Morvane/Today/WeekTitles.h"
#include "Platform/BlankTrim.h"
#include "Platform/Json.h"

#include <QTimeZone>

using namespace Qt::StringLiterals;

namespace Morvane {

namespace {

QString weekRaw(WeekKind kind) { return Platform::Json::rawValue(kind, rawValues(WeekKind{})); }

bool trimmedEmpty(const QString &text) { return text.trimmed().isEmpty(); }

} // namespace

// Reverses key(). A slot must parse as a number and pass isSlot, so "main:x" and "main:7" both
// give nothing rather than a step outside the mains.
std::optional<PackStep> PackStep::fromKey(QStringView key)
{
    if (key == u"catchUp")
        return catchUpStep();
    if (key == u"summary")
        return summaryStep();
    if (key.startsWith(u"main:")) {
        bool ok = false;
        const int slot = key.mid(5).toInt(&ok);
        if (ok && PlanDraft::isSlot(slot))
            return mainStep(slot);
        return std::nullopt;
    }
    if (key.startsWith(u"week:")) {
        for (WeekKind kind : allWeekKinds) {
            if (key.mid(5) == weekRaw(kind))
                return weekStep(kind);
        }
    }
    return std::nullopt;
}

// The gaps keep the groups apart: the last week kind weighs 3, the mains 10 to 12, the summary 30.
// nearestStep compares with that same 30, so the two must change together.
int PackStep::orderWeight() const
{
    switch (kind) {
    case Kind::catchUp:
        return 0;
    case Kind::week:
        return 1 + int(week);
    case Kind::main:
        return 10 + slot;
    case Kind::summary:
        break;
    }
    return 30;
}

QString PackStep::key() const
{
    switch (kind) {
    case Kind::catchUp:
        return u"catchUp"_s;
    case Kind::week:
        return u"week:"_s + weekRaw(week);
    case Kind::main:
        return u"main:%1"_s.arg(slot);
    case Kind::summary:
        break;
    }
    return u"summary"_s;
}

// Must agree with qHash, which leaves out the same payloads; otherwise equal steps could hash
// differently. indexOf and contains below rely on it too.
bool PackStep::operator==(const PackStep &other) const
{
    if (kind != other.kind)
        return false;
    if (kind == Kind::main)
        return slot == other.slot;
    if (kind == Kind::week)
        return week == other.week;
    return true;
}

namespace PackSteps {

QList<PackStep> steps(const std::optional<TodayResponse> &day)
{
    QList<PackStep> list;
    if (day && day->catchUp)
        list.append(PackStep::catchUpStep());
    if (day && day->weekSetup) {
        for (WeekKind kind : allWeekKinds) {
            if (weekQuestion(*day->weekSetup, kind))
                list.append(PackStep::weekStep(kind));
        }
    }
    for (int slot = 0; slot < PlanDraft::slotCount; ++slot)
        list.append(PackStep::mainStep(slot));
    list.append(PackStep::summaryStep());
    return list;
}

bool isUntouched(const PlanDraft &draft)
{
    // Not trimmed: a single typed space already counts as touched, although firstIncompleteStep
    // still takes such a main for empty.
    const bool mainsEmpty = std::all_of(draft.mains.cbegin(), draft.mains.cend(), [](const QString &m) { return m.isEmpty(); });
    return mainsEmpty && draft.week.isEmpty() && draft.keep.isEmpty() && draft.smallerPiece.isEmpty();
}

PackStep firstIncompleteStep(const QList<PackStep> &steps, const PlanDraft &draft, const std::optional<WeekSetup> &setup)
{
    if (steps.isEmpty())
        return PackStep::summaryStep();
    // One entry in the draft is enough to pass over the catch-up; it stays in the list, so
    // previousStep can still return to it.
    if (steps.contains(PackStep::catchUpStep()) && isUntouched(draft))
        return PackStep::catchUpStep();
    const QList<WeekKind> unanswered = TodayModel::unansweredWeekKinds(setup, draft.week);
    for (const PackStep &step : steps) {
        if (step.isMain() && trimmedEmpty(draft.mains.value(step.slot)))
            return step;
        if (step.isWeek() && unanswered.contains(step.week))
            return step;
    }
    return PackStep::summaryStep();
}

// Starts at the current step, not after it, so a main or the catch-up returns itself and an
// unanswered week question holds the flow. With only the wish open, the walk from week:stake
// passes week:shared and stops at week:wish.
PackStep nextStep(const PackStep &current, const QList<PackStep> &steps, const QList<WeekKind> &unanswered)
{
    const qsizetype at = steps.indexOf(current);
    if (at < 0)
        return current;
    for (qsizetype i = at; i < steps.size(); ++i) {
        const PackStep &step = steps.at(i);
        if (!step.isWeek() || unanswered.contains(step.week))
            return step;
    }
    return PackStep::summaryStep();
}

// Going back from the summary looks for a gap first: with the mains "Brot", "" and "Post" it
// returns main 1, not main 2. A mains list that is too short yields empty texts, which count as
// gaps.
std::optional<PackStep> previousStep(const PackStep &current, const QList<PackStep> &steps, const QStringList &mains)
{
    if (current.kind == PackStep::Kind::summary) {
        for (int slot = 0; slot < PlanDraft::slotCount; ++slot) {
            if (trimmedEmpty(mains.value(slot)))
                return PackStep::mainStep(slot);
        }
        return PackStep::mainStep(PlanDraft::slotCount - 1);
    }
    const qsizetype at = steps.indexOf(current);
    if (at <= 0)
        return std::nullopt;
    return steps.at(at - 1);
}

// If week:shared (weight 2) has vanished, week:wish (3) is taken when listed, else main 0 (10). A
// vanished catch-up weighs 0 and moves to the first week question or main.
PackStep nearestStep(const PackStep &current, const QList<PackStep> &steps)
{
    if (steps.contains(current))
        return current;
    const int weight = current.orderWeight();
    for (const PackStep &step : steps) {
        if ((step.isWeek() || step.isMain()) && step.orderWeight() > weight)
            return step;
        if (step.kind == PackStep::Kind::summary && weight < 30)
            return step;
    }
    return PackStep::summaryStep();
}

PackStep followingStep(const PackStep &current, const QList<PackStep> &steps)
{
    const qsizetype at = steps.indexOf(current);
    if (current.kind == PackStep::Kind::summary || at < 0 || at + 1 >= steps.size())
        return PackStep::summaryStep();
    return steps.at(at + 1);
}

// The early return for a missing question guards the dereferences below. The wish has one wording
// for both question kinds.
QString weekQuestionTitle(WeekKind kind, const std::optional<WeekQuestion> &question)
{
    if (!question)
        return u"Noch etwas für diese Woche?"_s;
    const bool answer = question->kind == WeekQuestion::Kind::answer;
    switch (kind) {
    case WeekKind::stake:
        return answer ? question->partnerName + u" schlägt einen Einsatz vor."_s : u"Spielt ihr diese Woche um etwas?"_s;
    case WeekKind::shared:
        return answer ? question->partnerName + u" schlägt einen gemeinsamen Task vor."_s
                      : u"Macht ihr diese Woche etwas zusammen?"_s;
    case WeekKind::wish:
        break;
    }
    return u"Wünschst du dir etwas von "_s + question->partnerName + u"?"_s;
}

std::optional<QString> enteredTitle(const PackStep &step, const QStringList &mains)
{
    if (!step.isMain() || !PlanDraft::isSlot(step.slot))
        return std::nullopt;
    const QString &title = mains.value(step.slot);
    if (trimmedEmpty(title))
        return std::nullopt;
    return title;
}

QList<PlanItem> partnerRevealItems(const std::optional<TodayResponse> &day)
{
    if (!day || !day->partner)
        return {};
    // The kind alone is not enough: the plan is optional and dereferenced below, so a plan card
    // without one gives an empty list.
    const DayCard &card = day->partner->card;
    if ((card.kind != DayCard::Kind::plan && card.kind != DayCard::Kind::closed) || !card.plan)
        return {};
    QList<PlanItem> items;
    for (const PlanItem &item : card.plan->items) {
        if (!item.title.isEmpty())
            items.append(item);
    }
    return items;
}

QString greeting(const QDateTime &now)
{
    // Looked up once per process; the system zone stands in when the zone database lacks this one.
    static const QTimeZone berlin = [] {
        QTimeZone zone("Europe/Berlin");
        return zone.isValid() ? zone : QTimeZone::systemTimeZone();
    }();
    // Whole hours suffice: 10:59 has hour 10 and gives "Moin", 11:00 gives "Hallo".
    const int hour = now.toTimeZone(berlin).time().hour();
    return hour >= 4 && hour <= 10 ? u"Moin"_s : u"Hallo"_s;
}

QString heading(const PackStep &step, const std::optional<TodayResponse> &day, const QDateTime &now)
{
    switch (step.kind) {
    case PackStep::Kind::main:
        if (step.slot == 0)
            return greeting(now) + u" "_s + (day ? day->me.name : QString()) + u". Was ist heute das Wichtigste?"_s;
        return step.slot == 1 ? u"Und danach?"_s : u"Und als Drittes?"_s;
    case PackStep::Kind::week: {
        std::optional<WeekQuestion> question;
        if (day && day->weekSetup)
            question = weekQuestion(*day->weekSetup, step.week);
        return weekQuestionTitle(step.week, question);
    }
    case PackStep::Kind::catchUp:
        return u"Wie lief gestern?"_s;
    case PackStep::Kind::summary:
        break;
    }
    return u"Dein Pack"_s;
}

// For main 1 in a list of catch-up, three mains and summary, the index is 2, so the label ends in
// " Schritt 3 von 5".
QString headingAccessibilityLabel(const QString &heading, const PackStep &step, const QList<PackStep> &steps)
{
    const qsizetype at = steps.indexOf(step);
    const qsizetype position = at < 0 ? 1 : at + 1;
    return heading + u" Schritt "_s + QString::number(position) + u" von "_s + QString::number(steps.size());
}

FooterRows footerRows(const PackStep &step, bool canSkipWeek, bool hostOffersFrei, bool hostOffersSick,
                      const std::optional<TodayResponse> &day)
{
    FooterRows rows;
    if (step.isWeek()) {
        rows.skipWeek = canSkipWeek;
    } else if (step.isMain() && step.slot > 0) {
        rows.onlyToday = true;
    } else if (step.isMain()) {
        // Only main 0 gets these two rows. Sick depends on frei being offered as well, and on the
        // day listing at least one sick option.
        rows.frei = hostOffersFrei;
        const bool sickDays = day && day->sickOptions && !day->sickOptions->isEmpty();
        rows.sick = hostOffersFrei && hostOffersSick && sickDays;
    }
    return rows;
}

bool footerVisible(bool widePage, bool fieldFocused, bool weekFieldFocused)
{
    return widePage || (!fieldFocused && !weekFieldFocused);
}

QString weekOpenAnnouncement(WeekKind kind) { return weekKindOpenLine(kind); }

// "Milch\r\n" becomes "Milch" with continues set. Without a break the ends stay untrimmed, so a
// space typed between two words survives until the next letter.
SlotEdit slotEdit(const QString &typed)
{
    const bool hasBreak = typed.contains(u'\n') || typed.contains(u'\r') || typed.contains(QChar(0x2028));
    QString text = typed;
    text.replace(u'\t', u' ');
    if (!hasBreak)
        return {text, false};
    // Must run before the loop, which would turn the pair into two spaces.
    text.replace(u"\r\n"_s, u" "_s);
    for (QChar &c : text) {
        if (c == u'\n' || c == u'\r' || c == QChar(0x2028))
            c = u' ';
    }
    return {Platform::trimmedOfSpacesAndTabs(text), true};
}

} // namespace PackSteps
} // namespace Morvane
