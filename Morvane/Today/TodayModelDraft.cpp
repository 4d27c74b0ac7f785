// Reads of the day for the plan views, the plan draft's changes, and the submission.

#include "TodayModel.h"
#include "TodayModelSupport.h"

#include "Morvane/PlanningCore/TitleKeys.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace Morvane {

using namespace TodayModelSupport;

namespace {

const QString kEmptyPlan = u"Trag mindestens einen Punkt ein."_s;

// Applied while submitting: matching kept titles go out in draft order, and with five matches the
// fifth is dropped without an error.
constexpr int kMaxKeptTitles = 4;

// Leading and trailing spaces and tabs removed; line breaks stay.
QStringView trimmedSpacesAndTabs(QStringView text)
{
    // A tab is a control character, not a space separator, so it needs its own test. Line breaks
    // match neither, which is why they survive.
    const auto blank = [](QChar c) { return c == u'\t' || c.category() == QChar::Separator_Space; };
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && blank(text[begin]))
        ++begin;
    // Stops at begin, so a text of two spaces ends with begin and end both at 2 and gives an empty
    // view.
    while (end > begin && blank(text[end - 1]))
        --end;
    return text.sliced(begin, end - begin);
}

// The week part of a plan: the answer of every kind the setup asks and the draft has chosen.
std::optional<WeekPayload> weekPayload(const std::optional<WeekSetup> &setup, const PlanDraft &draft)
{
    // With nothing asked, the plan carries no week part at all, rather than one holding three
    // empty answers.
    if (!setup || setup->isEmpty())
        return std::nullopt;
    const auto answer = [&](WeekKind kind) -> std::optional<WeekAnswerPayload> {
        // The draft may still hold an answer to a kind that is not asked; it is left out. The end
        // check must come before the entry is read.
        const auto entry = draft.week.constFind(kind);
        if (!weekQuestion(*setup, kind) || entry == draft.week.cend() || !entry->choice)
            return std::nullopt;
        // Only a set answer carries text. Trimming comes before cutting, so leading blanks do not
        // use up the allowed length.
        if (*entry->choice == WeekAnswerDraft::Choice::set)
            return WeekAnswerPayload{u"set"_s, cutTo120(trimmedTitle(entry->text))};
        return WeekAnswerPayload{WeekAnswerDraft::rawValue(*entry->choice), std::nullopt};
    };
    return WeekPayload{answer(WeekKind::stake), answer(WeekKind::shared), answer(WeekKind::wish)};
}

} // namespace

// --- Reads of the day and the draft ---

bool TodayModel::needsPack() const { return m_today && m_today->state.kind == DayCard::Kind::none; }

QString TodayModel::partnerName() const
{
    return m_today && m_today->partner ? m_today->partner->name : u"dein Partner"_s;
}

QStringList TodayModel::plannedTitles() const
{
    QStringList titles;
    for (const PlanItem &item : ownPlanItems())
        titles.append(item.title);
    return titles;
}

QList<StaleSpot> TodayModel::staleSpots() const
{
    const QList<StaleTask> stale = m_today ? m_today->staleTasks.value_or(QList<StaleTask>()) : QList<StaleTask>();
    return StaleSpot::find(stale, m_draft.mains, m_draft.keep, plannedTitles());
}

// Two different comparisons: a suggestion already in a slot is matched by exact text, while one
// done yesterday is matched by its suggestion key. Editing a slot therefore brings its suggestion
// back into the list.
QStringList TodayModel::leftoverSuggestions() const
{
    if (!m_today)
        return {};
    QSet<QString> doneYesterday;
    if (m_today->catchUp) {
        for (const CatchUpItem &item : m_today->catchUp->items) {
            if (item.done)
                doneYesterday.insert(suggestionKey(item.title));
        }
    }
    QStringList out;
    for (const QString &suggestion : m_today->suggestions) {
        if (!m_draft.mains.contains(suggestion) && !doneYesterday.contains(suggestionKey(suggestion)))
            out.append(suggestion);
    }
    return out;
}

// Unlike the leftovers, these are not checked against yesterday's finished items, only against the
// slots.
QStringList TodayModel::tembroSuggestions() const
{
    if (!m_today || !m_today->tembroSuggestions)
        return {};
    QStringList out;
    for (const QString &suggestion : *m_today->tembroSuggestions) {
        if (!m_draft.mains.contains(suggestion))
            out.append(suggestion);
    }
    return out;
}

QList<WeekKind> TodayModel::unansweredWeekKinds() const
{
    return unansweredWeekKinds(m_today ? m_today->weekSetup : std::nullopt, m_draft.week);
}

// Runs the skip on a copy and keeps only its result, so asking changes neither the draft nor its
// dirty flag.
bool TodayModel::canSkipWeek() const
{
    PlanDraft dryRun = m_draft;
    return dryRun.skipWeek(m_today ? m_today->weekSetup : std::nullopt);
}

// Gives the first thing still blocking the plan, in fixed order: mains, stale titles, week
// questions. With all slots blank the answer is slot 0, even if a week question is open too. One
// filled slot is enough to move on.
std::optional<PlanTarget> TodayModel::firstOpenTarget() const
{
    if (std::all_of(m_draft.mains.cbegin(), m_draft.mains.cend(),
                    [](const QString &main) { return trimmedTitle(main).isEmpty(); }))
        return PlanTarget::mainSlot(0);
    if (const QList<StaleSpot> spots = staleSpots(); !spots.isEmpty())
        return PlanTarget::staleSlot(spots.first().index);
    if (const QList<WeekKind> kinds = unansweredWeekKinds(); !kinds.isEmpty())
        return PlanTarget::weekKind(kinds.first());
    return std::nullopt;
}

// Works on its arguments alone, so it can judge any setup and answers. Kinds that are not asked
// never count as open.
QList<WeekKind> TodayModel::unansweredWeekKinds(const std::optional<WeekSetup> &setup,
                                                const QMap<WeekKind, WeekAnswerDraft> &answers)
{
    using Choice = WeekAnswerDraft::Choice;
    QList<WeekKind> open;
    if (!setup)
        return open;
    for (const WeekKind kind : allWeekKinds) {
        const std::optional<WeekQuestion> &question = weekQuestion(*setup, kind);
        if (!question)
            continue;
        const auto entry = answers.constFind(kind);
        const std::optional<Choice> choice = entry != answers.cend() ? entry->choice : std::nullopt;
        // The question's kind decides which choices count. An answer question needs accept or
        // decline, so set leaves it open; otherwise none is enough, but set also needs text, so
        // set with a blank text stays open.
        bool answered = false;
        if (choice && question->kind == WeekQuestion::Kind::answer)
            answered = *choice == Choice::accept || *choice == Choice::decline;
        else if (choice)
            answered = *choice == Choice::none || (*choice == Choice::set && !trimmedTitle(entry->text).isEmpty());
        if (!answered)
            open.append(kind);
    }
    return open;
}

std::optional<WeekAnswerState> TodayModel::weekAnswerState(WeekKind kind, const std::optional<WeekSetup> &setup,
                                                           const QMap<WeekKind, WeekAnswerDraft> &answers)
{
    using Choice = WeekAnswerDraft::Choice;
    using State = WeekAnswerState::Kind;
    if (!setup || !weekQuestion(*setup, kind))
        return std::nullopt;
    // Must come before the lookup below: only an answered kind is sure to have an entry to
    // dereference.
    if (unansweredWeekKinds(setup, answers).contains(kind))
        return WeekAnswerState{State::open, {}};
    const WeekQuestion &question = *weekQuestion(*setup, kind);
    const WeekAnswerDraft &answer = *answers.constFind(kind); // answered, so present
    if (question.kind == WeekQuestion::Kind::propose) {
        if (answer.choice == Choice::none)
            return WeekAnswerState{State::skipped, {}};
        return WeekAnswerState{State::proposed, trimmedTitle(answer.text)};
    }
    // The accepted text comes from the question, because accepting adds no text of the user's own.
    if (answer.choice == Choice::accept)
        return WeekAnswerState{State::accepted, question.text.value_or(QString())};
    return WeekAnswerState{State::declined, {}};
}

// --- Draft changes ---

void TodayModel::loadDraft()
{
    // Replaces the whole draft, unsaved edits included. Without a day, the card is passed as null.
    setDraft(PlanDraft::fromCard(m_today ? &m_today->state : nullptr));
    setDraftIsDirty(false);
}

void TodayModel::setMain(int index, const QString &title)
{
    if (!PlanDraft::isSlot(index))
        return;
    // Cut but not trimmed, so a space typed at the end stays while the user is still writing.
    // Submission trims later.
    editDraft([&](PlanDraft &draft) { draft.mains[index] = cutTo120(title); });
    markDraftDirty();
}

// Goes through setMain, which cuts the title and marks the draft dirty. If no slot is free,
// nothing changes.
void TodayModel::fillFirstEmptyMain(const QString &title)
{
    for (int index = 0; index < PlanDraft::slotCount; ++index) {
        if (trimmedSpacesAndTabs(m_draft.mains[index]).isEmpty()) {
            setMain(index, title);
            return;
        }
    }
}

void TodayModel::splitMain(int index)
{
    if (!PlanDraft::isSlot(index))
        return;
    const QList<FirstStep> steps = m_today ? m_today->firstSteps.value_or(QList<FirstStep>()) : QList<FirstStep>();
    editDraft([&](PlanDraft &draft) { draft.split(index, steps); });
    markDraftDirty();
}

void TodayModel::dropMain(int index)
{
    if (!PlanDraft::isSlot(index))
        return;
    editDraft([&](PlanDraft &draft) { draft.removeMain(index); });
    markDraftDirty();
}

void TodayModel::keepStale(int index)
{
    if (!PlanDraft::isSlot(index))
        return;
    // What is kept is the title, not the slot. If the main is later renamed so that its key
    // differs, submission leaves the kept title out.
    editDraft([&](PlanDraft &draft) { draft.keepTitle(draft.mains[index]); });
    markDraftDirty();
}

void TodayModel::skipWeek()
{
    // The skip is tried on a copy, so a refused one leaves the draft and its dirty flag untouched.
    PlanDraft draft = m_draft;
    if (!draft.skipWeek(m_today ? m_today->weekSetup : std::nullopt))
        return;
    setDraft(std::move(draft));
    markDraftDirty();
}

void TodayModel::setWeekChoice(WeekKind kind, WeekAnswerDraft::Choice choice)
{
    // The map creates the entry if it is missing. Only the choice changes, so text typed earlier
    // survives switching to another choice and back.
    editDraft([&](PlanDraft &draft) { draft.week[kind].choice = choice; });
    markDraftDirty();
}

void TodayModel::setWeekText(WeekKind kind, const QString &text)
{
    // Sets no choice: text alone does not answer the question.
    editDraft([&](PlanDraft &draft) { draft.week[kind].text = cutTo120(text); });
    markDraftDirty();
}

void TodayModel::setWeekChoice(int kind, int choice)
{
    // Checked before the casts, and dependent on the enum order: new values outside these bounds
    // would be refused. A choice in range may still not suit the question, which then stays open.
    if (kind < int(WeekKind::stake) || kind > int(WeekKind::wish) || choice < int(WeekAnswerDraft::Choice::set)
        || choice > int(WeekAnswerDraft::Choice::decline))
        return;
    setWeekChoice(WeekKind(kind), WeekAnswerDraft::Choice(choice));
}

void TodayModel::setWeekText(int kind, const QString &text)
{
    if (kind < int(WeekKind::stake) || kind > int(WeekKind::wish))
        return;
    setWeekText(WeekKind(kind), text);
}

void TodayModel::clearActionError() { setActionError(std::nullopt); }

// --- Submission ---

QCoro::Task<> TodayModel::submitPlanAsync()
{
    // Refused before any state is touched, so the running submission keeps its ticket and error
    // state.
    if (m_isSubmitting)
        co_return;
    QStringList mains;
    // Blank slots are dropped and the rest move up: "A", blank, "B" is sent as "A", "B".
    for (const QString &main : m_draft.mains) {
        if (const QString title = trimmedTitle(main); !title.isEmpty())
            mains.append(title);
    }
    // Checked before beginOneShot, so this exit has no submitting flag to release.
    if (mains.isEmpty()) {
        setActionError(kEmptyPlan);
        setActionFailure(std::nullopt);
        co_return;
    }
    // From here on, each exit that finds the model alive must call finishSubmitting, or later
    // actions stay refused.
    const qint64 ticket = beginOneShot();

    QSet<QString> mainKeys;
    for (const QString &title : mains)
        mainKeys.insert(titleKey(title));
    QStringList keep;
    for (const QString &kept : m_draft.keep) {
        // Compared by title key, so a kept title need not match its main letter for letter, and
        // one whose main is gone is not sent.
        if (keep.size() < kMaxKeptTitles && mainKeys.contains(titleKey(kept)))
            keep.append(kept);
    }
    // Built before the request suspends, so edits made while waiting do not alter what is sent.
    const std::optional<WeekPayload> week = weekPayload(m_today ? m_today->weekSetup : std::nullopt, m_draft);

    const StillOurs ours = stillOurs();
    std::optional<TodayResponse> reply;
    std::exception_ptr error;
    try {
        // Thrown inside the try, so a missing client takes the same path as a failed request.
        if (!m_client)
            throw APIError::transport(u"No backend client"_s);
        QCoro::Task<TodayResponse> request = m_client->submitPlan(mains, week, keep);
        reply = co_await request;
    } catch (...) {
        error = std::current_exception();
    }
    // Tested first, because after the wait the model may be destroyed and no member may be
    // touched.
    if (!ours.alive())
        co_return;
    if (!ours) {
        // Signed out meanwhile: the saved pack is nobody's now; a rejected token is still
        // this submission's failure.
        if (isAPIError(error, APIError::Kind::unauthenticated))
            reportActionError(error);
        finishSubmitting();
        co_return;
    }
    if (reply) {
        // Cleared only on success and before the reply is applied; after a failure the draft stays
        // dirty.
        setDraftIsDirty(false);
        apply(*reply, ticket);
        count(m_savedPlanCount, &TodayModel::savedPlanCountChanged);
        finishSubmitting();
        co_return;
    }
    reportActionError(error);
    const std::optional<APIError> apiError = asAPIError(error);
    // Any 400 triggers the reload, but a 409 only with the stale_tasks code; a 500 goes straight
    // to the end.
    if (apiError && apiError->kind == APIError::Kind::server
        && (apiError->status == 400 || (apiError->status == 409 && apiError->code == u"stale_tasks"_s))) {
        // The refusal may name stale tasks: reload them while the form still waits.
        QCoro::Task<> reload = refreshAsync();
        co_await reload;
        // Only the model's life matters here: even after a sign-out during the reload, the
        // submitting flag must be released.
        if (!ours.alive())
            co_return;
    }
    // Released only after the reload, so a second submission started meanwhile is refused at the
    // top.
    finishSubmitting();
}

QCoro::QmlTask TodayModel::submitPlan() { return submitPlanAsync(); }

} // namespace Morvane
