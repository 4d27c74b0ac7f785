#include "TodayModel.h"

#include "Morvane/Planning/TitleKeys.h"
#include "Morvane/Proofs/CompressedJPEG.h"
#include "Morvane/Proofs/ImageReading.h"
#include "Morvane/Proofs/ProofPolicy.h"

#include <QBuffer>
#include <QImageReader>
#include <QtConcurrent/QtConcurrentRun>

#include <QCoroFuture>

#include <algorithm>
#include <cmath>
#include <limits>

using namespace Qt::StringLiterals;

namespace Morvane {

namespace {

const QString kNoConnection = u"Keine Verbindung. Bitte versuche es gleich noch einmal."_s;
const QString kNotYourFault = u"Das lag nicht an dir. Versuch es gleich noch einmal."_s;
const QString kTickRolledBack = u"Der Haken wurde zurückgesetzt. Bitte versuche es erneut."_s;
const QString kEmptyPlan = u"Trag mindestens einen Punkt ein."_s;
const QString kJokerNeedsTitle = u"Der neue Punkt braucht einen Titel."_s;

constexpr int kMaxKeptTitles = 4;
constexpr std::chrono::seconds kSecondReloadAfter{2};
constexpr qint64 kPendingProofLifetimeMs = 300'000;

std::optional<APIError> asAPIError(const std::exception_ptr &error)
{
    if (!error)
        return std::nullopt;
    try {
        std::rethrow_exception(error);
    } catch (const APIError &e) {
        return e;
    } catch (...) {
    }
    return std::nullopt;
}

bool isAPIError(const std::exception_ptr &error, APIError::Kind kind)
{
    const std::optional<APIError> e = asAPIError(error);
    return e && e->kind == kind;
}

bool isServerError(const std::exception_ptr &error, int status)
{
    const std::optional<APIError> e = asAPIError(error);
    return e && e->kind == APIError::Kind::server && e->status == status;
}

template <typename T> QVariantList sortedList(const QSet<T> &set)
{
    QList<T> values(set.cbegin(), set.cend());
    std::sort(values.begin(), values.end());
    QVariantList out;
    out.reserve(values.size());
    for (const T &v : values)
        out.append(QVariant::fromValue(v));
    return out;
}

template <typename T> QVariant optionalValue(const std::optional<T> &value)
{
    return value ? QVariant::fromValue(*value) : QVariant::fromValue(nullptr);
}

// Leading and trailing spaces and tabs removed; line breaks stay.
QStringView trimmedSpacesAndTabs(QStringView text)
{
    const auto blank = [](QChar c) { return c == u'\t' || c.category() == QChar::Separator_Space; };
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && blank(text[begin]))
        ++begin;
    while (end > begin && blank(text[end - 1]))
        --end;
    return text.sliced(begin, end - begin);
}

// The week part of a plan: the answer of every kind the setup asks and the draft has chosen.
std::optional<WeekPayload> weekPayload(const std::optional<WeekSetup> &setup, const PlanDraft &draft)
{
    if (!setup || setup->isEmpty())
        return std::nullopt;
    const auto answer = [&](WeekKind kind) -> std::optional<WeekAnswerPayload> {
        const auto entry = draft.week.constFind(kind);
        if (!weekQuestion(*setup, kind) || entry == draft.week.cend() || !entry->choice)
            return std::nullopt;
        if (*entry->choice == WeekAnswerDraft::Choice::set)
            return WeekAnswerPayload{u"set"_s, cutTo120(trimmedTitle(entry->text))};
        return WeekAnswerPayload{WeekAnswerDraft::rawValue(*entry->choice), std::nullopt};
    };
    return WeekPayload{answer(WeekKind::stake), answer(WeekKind::shared), answer(WeekKind::wish)};
}

// What the proof upload makes of a picture off the main thread.
struct ProofPhoto
{
    std::optional<QByteArray> jpeg;
    bool isPicture = true; // false: the bytes are no picture Qt can read
};

ProofPhoto prepareProofPhoto(const QByteArray &bytes)
{
    ProofPhoto photo{compressedJPEG(bytes, proofPhotoJPEG), true};
    if (photo.jpeg)
        return photo;
    // Tell a picture that stays too large from bytes that are no picture at all.
    QByteArray data = bytes;
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    const QSize size = reader.size();
    const bool tooLargeToDecode = size.isValid() && reader.format() != "jpeg"
                                  && qint64(size.width()) * size.height() * 4 > imageDecodeLimitBytes;
    photo.isPicture = tooLargeToDecode || !readImage(bytes, 64).isNull();
    return photo;
}

QCoro::Task<> uploadProofSteps(QPointer<APIClient> client, QByteArray bytes, qint64 itemID)
{
    QFuture<ProofPhoto> preparing = QtConcurrent::run([bytes] { return prepareProofPhoto(bytes); });
    const ProofPhoto photo = co_await preparing;
    if (!photo.isPicture)
        throw APIError::decoding(u"The proof photo is no readable picture"_s);
    if (!photo.jpeg)
        throw APIError::server(413, u"too_large"_s, u"Bild zu groß."_s);
    if (!client)
        throw APIError::transport(u"No backend client"_s);
    QCoro::Task<> upload = client->uploadProof(itemID, *photo.jpeg);
    co_await upload;
}

QCoro::Task<> removeProofSteps(QPointer<APIClient> client, qint64 itemID, bool image, bool note)
{
    if (image) {
        if (!client)
            throw APIError::transport(u"No backend client"_s);
        QCoro::Task<> deleting = client->deleteProof(itemID);
        co_await deleting;
    }
    if (note) {
        if (!client)
            throw APIError::transport(u"No backend client"_s);
        QCoro::Task<> deleting = client->deleteProofNote(itemID);
        co_await deleting;
    }
}

QCoro::Task<> withClient(QPointer<APIClient> client, std::function<QCoro::Task<>(APIClient &)> call)
{
    if (!client)
        throw APIError::transport(u"No backend client"_s);
    QCoro::Task<> request = call(*client);
    co_await request;
}

} // namespace

struct TodayModel::Derived
{
    bool needsPack = false;
    QString partnerName;
    QStringList plannedTitles;
    QList<StaleSpot> staleSpots;
    QStringList leftoverSuggestions;
    QStringList tembroSuggestions;
    QList<WeekKind> unansweredWeekKinds;
    bool canSkipWeek = false;
    std::optional<PlanTarget> firstOpenTarget;
    std::optional<PackAction> packAction;
    QList<PlanItem> jokerCandidates;
    std::optional<NudgeOutcome> nudgeOutcome;
    std::optional<QString> partnerAllDoneLine;
    bool pendingProofIsReady = false;
    std::optional<WeekReview> pendingReview;
};

TodayModel::TodayModel(APIClient *client, std::optional<TodayResponse> seed, Platform::Clock &clock, Sleep sleep,
                       QObject *parent)
    : QObject(parent)
    , m_client(client)
    , m_clock(&clock)
    , m_sleep(std::move(sleep))
    , m_today(std::move(seed))
    , m_shown(std::make_unique<Derived>())
{
    m_draft = PlanDraft::fromCard(m_today ? &m_today->state : nullptr);
    announceDerived();
}

TodayModel::~TodayModel()
{
    cancelEditWindowTask();
}

// --- Writes ---

template <typename T> bool TodayModel::write(T &member, T value, void (TodayModel::*changed)())
{
    if (member == value)
        return false;
    member = std::move(value);
    Q_EMIT (this->*changed)();
    announceDerived();
    return true;
}

void TodayModel::setToday(std::optional<TodayResponse> value) { write(m_today, std::move(value), &TodayModel::todayChanged); }
void TodayModel::setRefreshError(std::optional<QString> value)
{
    write(m_refreshError, std::move(value), &TodayModel::refreshErrorChanged);
}
void TodayModel::setActionError(std::optional<QString> value)
{
    write(m_actionError, std::move(value), &TodayModel::actionErrorChanged);
}
void TodayModel::setActionFailure(std::optional<GuardPolicy::Failure> value)
{
    write(m_actionFailure, std::move(value), &TodayModel::actionFailureChanged);
}
void TodayModel::setIsSubmitting(bool value) { write(m_isSubmitting, value, &TodayModel::isSubmittingChanged); }
void TodayModel::setDraft(PlanDraft value) { write(m_draft, std::move(value), &TodayModel::draftChanged); }
void TodayModel::setDraftIsDirty(bool value) { write(m_draftIsDirty, value, &TodayModel::draftIsDirtyChanged); }
void TodayModel::setItemsInFlight(QSet<qint64> value)
{
    write(m_itemsInFlight, std::move(value), &TodayModel::itemsInFlightChanged);
}
void TodayModel::setProofsInFlight(QSet<qint64> value)
{
    write(m_proofsInFlight, std::move(value), &TodayModel::proofsInFlightChanged);
}
void TodayModel::setAutoTried(QSet<qint64> value) { write(m_autoTried, std::move(value), &TodayModel::autoTriedChanged); }
void TodayModel::setSeenReviewWeeks(QSet<QString> value)
{
    write(m_seenReviewWeeks, std::move(value), &TodayModel::seenReviewWeeksChanged);
}
void TodayModel::setAppliedAt(std::optional<QDateTime> value)
{
    write(m_appliedAt, std::move(value), &TodayModel::appliedAtChanged);
}
void TodayModel::setPartnerAllDoneDay(std::optional<QString> value)
{
    write(m_partnerAllDoneDay, std::move(value), &TodayModel::partnerAllDoneDayChanged);
}
void TodayModel::setServerOffset(double value) { write(m_serverOffset, value, &TodayModel::serverOffsetChanged); }
void TodayModel::setScheduledEditEnd(std::optional<QDateTime> value)
{
    write(m_scheduledEditEnd, std::move(value), &TodayModel::scheduledEditEndChanged);
}
void TodayModel::setAppliedTicket(qint64 value) { write(m_appliedTicket, value, &TodayModel::appliedTicketChanged); }

void TodayModel::setDayDoneMoment(std::optional<CelebrationContent> moment)
{
    write(m_dayDoneMoment, std::move(moment), &TodayModel::dayDoneMomentChanged);
}

void TodayModel::setPendingProof(std::optional<PendingProof> proof)
{
    write(m_pendingProof, std::move(proof), &TodayModel::pendingProofChanged);
}

// The nudge record announces every write, changed or not.
void TodayModel::setNudge(std::optional<NudgeRecord> value)
{
    m_nudge = std::move(value);
    Q_EMIT nudgeChanged();
    announceDerived();
}

void TodayModel::count(int &counter, void (TodayModel::*changed)())
{
    ++counter;
    Q_EMIT (this->*changed)();
}

qint64 TodayModel::issueTicket()
{
    ++m_tickGate.issued;
    Q_EMIT tickGateChanged();
    return m_tickGate.issued;
}

void TodayModel::bumpGeneration()
{
    ++m_mutationGeneration;
    Q_EMIT mutationGenerationChanged();
}

void TodayModel::announceDerived()
{
    if (!m_shown)
        return;
    const auto announce = [this](auto &shown, auto value, void (TodayModel::*changed)()) {
        if (shown == value)
            return;
        shown = std::move(value);
        Q_EMIT (this->*changed)();
    };
    Derived &s = *m_shown;
    announce(s.needsPack, needsPack(), &TodayModel::needsPackChanged);
    announce(s.partnerName, partnerName(), &TodayModel::partnerNameChanged);
    announce(s.plannedTitles, plannedTitles(), &TodayModel::plannedTitlesChanged);
    announce(s.staleSpots, staleSpots(), &TodayModel::staleSpotsChanged);
    announce(s.leftoverSuggestions, leftoverSuggestions(), &TodayModel::leftoverSuggestionsChanged);
    announce(s.tembroSuggestions, tembroSuggestions(), &TodayModel::tembroSuggestionsChanged);
    announce(s.unansweredWeekKinds, unansweredWeekKinds(), &TodayModel::unansweredWeekKindsChanged);
    announce(s.canSkipWeek, canSkipWeek(), &TodayModel::canSkipWeekChanged);
    announce(s.firstOpenTarget, firstOpenTarget(), &TodayModel::firstOpenTargetChanged);
    announce(s.packAction, packAction(), &TodayModel::packActionChanged);
    announce(s.jokerCandidates, jokerCandidates(), &TodayModel::jokerCandidatesChanged);
    announce(s.nudgeOutcome, nudgeOutcome(), &TodayModel::nudgeOutcomeChanged);
    announce(s.partnerAllDoneLine, partnerAllDoneLine(), &TodayModel::partnerAllDoneLineChanged);
    announce(s.pendingProofIsReady, pendingProofIsReady(), &TodayModel::pendingProofIsReadyChanged);
    announce(s.pendingReview, pendingReview(), &TodayModel::pendingReviewChanged);
}

void TodayModel::editToday(const std::function<void(TodayResponse &)> &change)
{
    if (!m_today)
        return;
    TodayResponse day = *m_today;
    change(day);
    setToday(std::move(day));
}

void TodayModel::editDraft(const std::function<void(PlanDraft &)> &change)
{
    PlanDraft draft = m_draft;
    change(draft);
    setDraft(std::move(draft));
}

void TodayModel::markDraftDirty() { setDraftIsDirty(true); }

// --- Refresh and apply ---

QCoro::Task<> TodayModel::refreshAsync()
{
    if (!m_itemsInFlight.isEmpty())
        co_return; // the last tick in flight refreshes the day itself
    const qint64 generation = m_mutationGeneration;
    const qint64 ticket = issueTicket();
    QPointer<TodayModel> self(this);

    std::optional<TodayResponse> reply;
    std::exception_ptr error;
    try {
        if (!m_client)
            throw APIError::transport(u"No backend client"_s);
        QCoro::Task<TodayResponse> request = m_client->today();
        reply = co_await request;
    } catch (...) {
        error = std::current_exception();
    }
    // `reset` moves the generation too, so a reply of the signed-out user is dropped here.
    if (!self || m_mutationGeneration != generation)
        co_return;

    if (reply) {
        apply(*reply, ticket);
        setRefreshError(std::nullopt);
        co_return;
    }
    const std::optional<APIError> apiError = asAPIError(error);
    if (!apiError) {
        setRefreshError(std::nullopt);
        co_return;
    }
    switch (apiError->kind) {
    case APIError::Kind::unauthenticated:
        break; // the client has signed out; the session resets the model
    case APIError::Kind::server:
        setRefreshError(apiError->message);
        break;
    case APIError::Kind::transport:
        setRefreshError(kNoConnection);
        break;
    case APIError::Kind::decoding:
        setRefreshError(kNotYourFault);
        break;
    }
}

QCoro::QmlTask TodayModel::refresh() { return refreshAsync(); }

void TodayModel::apply(const TodayResponse &reply, qint64 ticket)
{
    if (m_tickGate.applied >= ticket) {
        Q_EMIT tickGateChanged();
        return;
    }
    m_tickGate.applied = ticket;
    Q_EMIT tickGateChanged();
    setAppliedTicket(ticket);

    if (m_today && m_today->dayKey != reply.dayKey)
        setDraftIsDirty(false);

    const QDateTime appliedNow = now();
    const double elapsed = m_appliedAt ? m_appliedAt->msecsTo(appliedNow) / 1000.0
                                       : std::numeric_limits<double>::infinity();
    const PartnerTickGate::Signal signal = m_tickGate.record(m_today ? &*m_today : nullptr, reply, elapsed);
    Q_EMIT tickGateChanged();
    switch (signal) {
    case PartnerTickGate::Signal::allDone:
        count(m_partnerAllDoneCount, &TodayModel::partnerAllDoneCountChanged);
        setPartnerAllDoneDay(reply.dayKey);
        break;
    case PartnerTickGate::Signal::tick:
        count(m_partnerTickCount, &TodayModel::partnerTickCountChanged);
        break;
    case PartnerTickGate::Signal::none:
        break;
    }

    setAppliedAt(appliedNow);
    setToday(reply);
    setServerOffset(reply.serverNow ? appliedNow.msecsTo(*reply.serverNow) / 1000.0 : 0.0);
    if (!m_draftIsDirty)
        setDraft(PlanDraft::fromCard(&reply.state));
    scheduleEditWindow();
}

void TodayModel::reset()
{
    ++m_signInEpoch;
    setAutoTried({});
    bumpGeneration();
    cancelEditWindowTask();
    setScheduledEditEnd(std::nullopt);
    setServerOffset(0);
    setToday(std::nullopt);
    setRefreshError(std::nullopt);
    setActionError(std::nullopt);
    setDraft(PlanDraft());
    setDraftIsDirty(false);
    setItemsInFlight({});
    setProofsInFlight({});
    setDayDoneMoment(std::nullopt);
    setSeenReviewWeeks({});
    m_tickGate.handled.clear();
    Q_EMIT tickGateChanged();
    setAppliedAt(std::nullopt);
    setPartnerAllDoneDay(std::nullopt);
    setNudge(std::nullopt);
    setPendingProof(std::nullopt);
}

// --- The edit-window timer ---

void TodayModel::cancelEditWindowTask()
{
    if (!m_editWindowTask)
        return;
    std::shared_ptr<Platform::CancelToken> task = std::move(m_editWindowTask);
    m_editWindowTask.reset();
    task->cancel();
}

void TodayModel::scheduleEditWindow()
{
    std::optional<QDateTime> end;
    if (m_today && m_today->state.kind == DayCard::Kind::editable)
        end = m_today->state.editUntilAt;
    if (end == m_scheduledEditEnd)
        return; // already waiting for it, or nothing to wait for
    cancelEditWindowTask();
    setScheduledEditEnd(end);
    if (!end)
        return;
    const qint64 delayMs = now().msecsTo(*end) - std::llround(m_serverOffset * 1000);
    if (delayMs <= 0)
        return; // closed already by server time; this end is remembered, so none starts later
    m_editWindowTask = std::make_shared<Platform::CancelToken>();
    runEditWindowTimer(this, *end, std::chrono::milliseconds(delayMs), m_sleep, m_editWindowTask);
}

QCoro::Task<> TodayModel::runEditWindowTimer(QPointer<TodayModel> model, QDateTime end, std::chrono::milliseconds delay,
                                             Sleep sleep, std::shared_ptr<Platform::CancelToken> cancel)
{
    for (int attempt = 0; attempt < 2; ++attempt) {
        try {
            QCoro::Task<> wait = sleep(attempt == 0 ? delay : std::chrono::milliseconds(kSecondReloadAfter), cancel);
            co_await wait;
        } catch (...) {
            // A failed wait is not reported; the checks below decide.
        }
        if (cancel->isCancelled() || !model || model->m_scheduledEditEnd != end)
            co_return;
        QCoro::Task<> reload = model->refreshAsync();
        co_await reload;
    }
}

// --- The one-shot action skeleton ---

qint64 TodayModel::beginOneShot()
{
    setIsSubmitting(true);
    setActionError(std::nullopt);
    setActionFailure(std::nullopt);
    bumpGeneration();
    return issueTicket();
}

void TodayModel::finishSubmitting()
{
    setIsSubmitting(false);
    bumpGeneration();
}

void TodayModel::reportActionError(const std::exception_ptr &error)
{
    setActionFailure(GuardPolicy::Failure::from(error));
    const std::optional<APIError> apiError = asAPIError(error);
    if (!apiError) {
        setActionError(kNotYourFault);
        return;
    }
    switch (apiError->kind) {
    case APIError::Kind::unauthenticated:
        break; // no text: the session signs out
    case APIError::Kind::server:
        setActionError(apiError->message);
        break;
    case APIError::Kind::transport:
        setActionError(kNoConnection);
        break;
    case APIError::Kind::decoding:
        setActionError(kNotYourFault);
        break;
    }
}

QCoro::Task<TodayModel::ActionEnd> TodayModel::runOneShot(DayRequest request)
{
    if (m_isSubmitting)
        co_return ActionEnd::refused;
    const qint64 ticket = beginOneShot();
    const quint64 epoch = m_signInEpoch;
    QPointer<TodayModel> self(this);

    std::optional<TodayResponse> reply;
    std::exception_ptr error;
    try {
        if (!m_client)
            throw APIError::transport(u"No backend client"_s);
        QCoro::Task<TodayResponse> call = request();
        reply = co_await call;
    } catch (...) {
        error = std::current_exception();
    }
    if (!self)
        co_return ActionEnd::abandoned;
    if (epoch != m_signInEpoch) {
        // Signed out meanwhile: the reply belongs to nobody now. Only the busy flag is ended.
        finishSubmitting();
        co_return ActionEnd::abandoned;
    }
    if (reply)
        apply(*reply, ticket);
    else
        reportActionError(error);
    finishSubmitting();
    co_return reply ? ActionEnd::succeeded : ActionEnd::failed;
}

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
    if (before->done)
        count(m_uncheckFeedback, &TodayModel::uncheckFeedbackChanged);
    else
        count(m_successFeedback, &TodayModel::successFeedbackChanged);

    const quint64 epoch = m_signInEpoch;
    QPointer<TodayModel> self(this);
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
    if (!self || epoch != m_signInEpoch)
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
    QPointer<APIClient> client = m_client;
    QPointer<TodayModel> self(this);
    QCoro::Task<ActionEnd> action = runOneShot([client, wasDone] { return client->markSharedTaskDone(!wasDone); });
    const ActionEnd end = co_await action;
    if (self && end == ActionEnd::succeeded && !wasDone && !m_actionError)
        count(m_successFeedback, &TodayModel::successFeedbackChanged);
}

QCoro::QmlTask TodayModel::toggleSharedTask() { return toggleSharedTaskAsync(); }

QCoro::Task<> TodayModel::autoTickFromRemindersAsync(CompletedReminders &reminders)
{
    if (!m_itemsInFlight.isEmpty() || m_isSubmitting || !m_today || !reminders.accessGranted())
        co_return;
    const quint64 epoch = m_signInEpoch;
    QPointer<TodayModel> self(this);
    const auto gone = [&] { return !self || epoch != m_signInEpoch; };

    const QString dayKey = m_today->dayKey;
    const QString catchUpKey = m_today->catchUp ? m_today->catchUp->dayKey : QString();
    QStringList completedToday;
    QStringList completedOnCatchUpDay;
    try {
        QCoro::Task<QStringList> todays = reminders.completedTitles(dayKey);
        completedToday = co_await todays;
        QCoro::Task<QStringList> yesterdays = reminders.completedTitles(catchUpKey);
        completedOnCatchUpDay = co_await yesterdays;
    } catch (...) {
        co_return; // the reminders never fail; should they, nothing is ticked
    }
    if (gone() || !m_today)
        co_return;

    const QList<qint64> ids = matchCompletedReminders(*m_today, completedToday, completedOnCatchUpDay, m_autoTried);
    bool anyTicked = false;
    std::optional<DayScore> celebrated;
    for (const qint64 id : ids) {
        setAutoTried(m_autoTried + QSet<qint64>{id});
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
        if (gone())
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
    if (gone() || !celebrated)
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

bool TodayModel::canSkipWeek() const
{
    PlanDraft dryRun = m_draft;
    return dryRun.skipWeek(m_today ? m_today->weekSetup : std::nullopt);
}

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
    if (unansweredWeekKinds(setup, answers).contains(kind))
        return WeekAnswerState{State::open, {}};
    const WeekQuestion &question = *weekQuestion(*setup, kind);
    const WeekAnswerDraft &answer = *answers.constFind(kind); // answered, so present
    if (question.kind == WeekQuestion::Kind::propose) {
        if (answer.choice == Choice::none)
            return WeekAnswerState{State::skipped, {}};
        return WeekAnswerState{State::proposed, trimmedTitle(answer.text)};
    }
    if (answer.choice == Choice::accept)
        return WeekAnswerState{State::accepted, question.text.value_or(QString())};
    return WeekAnswerState{State::declined, {}};
}

// --- Draft changes ---

void TodayModel::loadDraft()
{
    setDraft(PlanDraft::fromCard(m_today ? &m_today->state : nullptr));
    setDraftIsDirty(false);
}

void TodayModel::setMain(int index, const QString &title)
{
    if (!PlanDraft::isSlot(index))
        return;
    editDraft([&](PlanDraft &draft) { draft.mains[index] = cutTo120(title); });
    markDraftDirty();
}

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
    editDraft([&](PlanDraft &draft) { draft.keepTitle(draft.mains[index]); });
    markDraftDirty();
}

void TodayModel::skipWeek()
{
    PlanDraft draft = m_draft;
    if (!draft.skipWeek(m_today ? m_today->weekSetup : std::nullopt))
        return;
    setDraft(std::move(draft));
    markDraftDirty();
}

void TodayModel::setWeekChoice(WeekKind kind, WeekAnswerDraft::Choice choice)
{
    editDraft([&](PlanDraft &draft) { draft.week[kind].choice = choice; });
    markDraftDirty();
}

void TodayModel::setWeekText(WeekKind kind, const QString &text)
{
    editDraft([&](PlanDraft &draft) { draft.week[kind].text = cutTo120(text); });
    markDraftDirty();
}

void TodayModel::setWeekChoice(int kind, int choice)
{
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
    if (m_isSubmitting)
        co_return;
    QStringList mains;
    for (const QString &main : m_draft.mains) {
        if (const QString title = trimmedTitle(main); !title.isEmpty())
            mains.append(title);
    }
    if (mains.isEmpty()) {
        setActionError(kEmptyPlan);
        setActionFailure(std::nullopt);
        co_return;
    }
    const qint64 ticket = beginOneShot();

    QSet<QString> mainKeys;
    for (const QString &title : mains)
        mainKeys.insert(titleKey(title));
    QStringList keep;
    for (const QString &kept : m_draft.keep) {
        if (keep.size() < kMaxKeptTitles && mainKeys.contains(titleKey(kept)))
            keep.append(kept);
    }
    const std::optional<WeekPayload> week = weekPayload(m_today ? m_today->weekSetup : std::nullopt, m_draft);

    const quint64 epoch = m_signInEpoch;
    QPointer<TodayModel> self(this);
    std::optional<TodayResponse> reply;
    std::exception_ptr error;
    try {
        if (!m_client)
            throw APIError::transport(u"No backend client"_s);
        QCoro::Task<TodayResponse> request = m_client->submitPlan(mains, week, keep);
        reply = co_await request;
    } catch (...) {
        error = std::current_exception();
    }
    if (!self)
        co_return;
    if (epoch != m_signInEpoch) {
        finishSubmitting(); // signed out meanwhile: the saved pack is nobody's now
        co_return;
    }
    if (reply) {
        setDraftIsDirty(false);
        apply(*reply, ticket);
        count(m_savedPlanCount, &TodayModel::savedPlanCountChanged);
        finishSubmitting();
        co_return;
    }
    reportActionError(error);
    const std::optional<APIError> apiError = asAPIError(error);
    if (apiError && apiError->kind == APIError::Kind::server
        && (apiError->status == 400 || (apiError->status == 409 && apiError->code == u"stale_tasks"_s))) {
        // The refusal may name stale tasks: reload them while the form still waits.
        QCoro::Task<> reload = refreshAsync();
        co_await reload;
        if (!self)
            co_return;
    }
    finishSubmitting();
}

QCoro::QmlTask TodayModel::submitPlan() { return submitPlanAsync(); }

// --- Day actions ---

QCoro::Task<> TodayModel::takeDayOffAsync()
{
    QPointer<APIClient> client = m_client;
    QCoro::Task<ActionEnd> action = runOneShot([client] { return client->takeDayOff(); });
    co_await action;
}
QCoro::QmlTask TodayModel::takeDayOff() { return takeDayOffAsync(); }

QCoro::Task<> TodayModel::reportSickAsync(QString since)
{
    QPointer<APIClient> client = m_client;
    QCoro::Task<ActionEnd> action = runOneShot([client, since] { return client->reportSick(since); });
    co_await action;
}
QCoro::QmlTask TodayModel::reportSick(const QString &since) { return reportSickAsync(since); }

QCoro::Task<> TodayModel::endSickAsync()
{
    QPointer<APIClient> client = m_client;
    QCoro::Task<ActionEnd> action = runOneShot([client] { return client->endSick(); });
    co_await action;
}
QCoro::QmlTask TodayModel::endSick() { return endSickAsync(); }

QCoro::Task<> TodayModel::withdrawStakeAsync()
{
    QPointer<APIClient> client = m_client;
    QCoro::Task<ActionEnd> action = runOneShot([client] { return client->withdrawStake(); });
    co_await action;
}
QCoro::QmlTask TodayModel::withdrawStake() { return withdrawStakeAsync(); }

QCoro::Task<> TodayModel::withdrawSharedTaskAsync()
{
    QPointer<APIClient> client = m_client;
    QCoro::Task<ActionEnd> action = runOneShot([client] { return client->withdrawSharedTask(); });
    co_await action;
}
QCoro::QmlTask TodayModel::withdrawSharedTask() { return withdrawSharedTaskAsync(); }

QCoro::Task<> TodayModel::answerProposalAsync(WeekKind kind, bool accept)
{
    QPointer<APIClient> client = m_client;
    QPointer<TodayModel> self(this);
    QCoro::Task<ActionEnd> action = runOneShot([client, kind, accept] {
        return kind == WeekKind::shared ? client->answerSharedTask(accept) : client->answerStake(accept);
    });
    const ActionEnd end = co_await action;
    // Success feedback only for an accept that went through, never for one refused as busy.
    if (self && accept && end == ActionEnd::succeeded && !m_actionError)
        count(m_successFeedback, &TodayModel::successFeedbackChanged);
}

QCoro::QmlTask TodayModel::answerProposal(int kind, bool accept)
{
    if (kind < int(WeekKind::stake) || kind > int(WeekKind::wish))
        return QCoro::Task<>([]() -> QCoro::Task<> { co_return; }());
    return answerProposalAsync(WeekKind(kind), accept);
}

QCoro::Task<> TodayModel::thankForStakeAsync(qint64 stakeID)
{
    QPointer<APIClient> client = m_client;
    QPointer<TodayModel> self(this);
    QCoro::Task<ActionEnd> action = runOneShot([client, stakeID] { return client->thankStake(stakeID); });
    const ActionEnd end = co_await action;
    if (self && end == ActionEnd::succeeded && !m_actionError)
        count(m_successFeedback, &TodayModel::successFeedbackChanged);
}
QCoro::QmlTask TodayModel::thankForStake(qint64 stakeID) { return thankForStakeAsync(stakeID); }

QCoro::Task<bool> TodayModel::useJokerAsync(qint64 itemID, QString title)
{
    const QString trimmed = trimmedTitle(title);
    if (trimmed.isEmpty()) {
        setActionError(kJokerNeedsTitle);
        co_return false;
    }
    QPointer<APIClient> client = m_client;
    QPointer<TodayModel> self(this);
    const QString newTitle = cutTo120(trimmed);
    QCoro::Task<ActionEnd> action = runOneShot([client, itemID, newTitle] { return client->playJoker(itemID, newTitle); });
    const ActionEnd end = co_await action;
    co_return self && end == ActionEnd::succeeded && !m_actionError;
}

QCoro::QmlTask TodayModel::useJoker(qint64 itemID, const QString &title) { return useJokerAsync(itemID, title); }

QCoro::Task<> TodayModel::nudgePartnerAsync()
{
    if (!m_today)
        co_return;
    if (const std::optional<NudgeOutcome> today = nudgeOutcome();
        today == NudgeOutcome::sent || today == NudgeOutcome::notNeeded)
        co_return;
    if (m_nudgeInFlight)
        co_return; // one nudge request at a time
    m_nudgeInFlight = true;
    const QString dayKey = m_today->dayKey;
    const quint64 epoch = m_signInEpoch;
    QPointer<TodayModel> self(this);

    std::exception_ptr error;
    try {
        if (!m_client)
            throw APIError::transport(u"No backend client"_s);
        QCoro::Task<bool> request = m_client->nudge();
        co_await request; // its `sent` flag is not looked at
    } catch (...) {
        error = std::current_exception();
    }
    if (!self)
        co_return;
    m_nudgeInFlight = false;
    if (epoch != m_signInEpoch)
        co_return;
    setNudge(NudgeRecord{dayKey, Morvane::nudgeOutcome(error)});
}

QCoro::QmlTask TodayModel::nudgePartner() { return nudgePartnerAsync(); }

std::optional<WeekReview> TodayModel::pendingReview() const
{
    if (!m_today || !m_today->review || m_seenReviewWeeks.contains(m_today->review->weekKey))
        return std::nullopt;
    return m_today->review;
}

QCoro::Task<> TodayModel::markReviewSeenAsync()
{
    const std::optional<WeekReview> review = pendingReview();
    if (!review)
        co_return;
    setSeenReviewWeeks(m_seenReviewWeeks + QSet<QString>{review->weekKey});
    try {
        QCoro::Task<> request = withClient(m_client, [weekKey = review->weekKey](APIClient &client) {
            return client.markReviewSeen(weekKey);
        });
        co_await request;
    } catch (...) {
        // The week stays dismissed in memory; the server learns of it another time.
    }
}

QCoro::QmlTask TodayModel::markReviewSeen() { return markReviewSeenAsync(); }

// --- Proofs ---

QCoro::Task<> TodayModel::runProofAction(qint64 itemID, std::function<QCoro::Task<>()> steps)
{
    if (m_proofsInFlight.contains(itemID))
        co_return;
    setProofsInFlight(m_proofsInFlight + QSet<qint64>{itemID});
    setActionError(std::nullopt);
    const quint64 epoch = m_signInEpoch;
    QPointer<TodayModel> self(this);
    const auto gone = [&] { return !self || epoch != m_signInEpoch; };

    std::exception_ptr error;
    try {
        QCoro::Task<> running = steps();
        co_await running;
    } catch (...) {
        error = std::current_exception();
    }
    if (gone())
        co_return; // `reset` emptied the set; nothing of the old day is reloaded or shown
    if (!error) {
        QCoro::Task<> reload = refreshAsync();
        co_await reload;
        if (gone())
            co_return;
    } else {
        setActionError(ProofPolicy::uploadErrorMessage(error));
    }
    QSet<qint64> inFlight = m_proofsInFlight;
    inFlight.remove(itemID);
    setProofsInFlight(std::move(inFlight));
}

QCoro::Task<> TodayModel::uploadProofAsync(QByteArray imageBytes, qint64 itemID)
{
    QPointer<APIClient> client = m_client;
    QCoro::Task<> action = runProofAction(itemID, [client, imageBytes, itemID] {
        return uploadProofSteps(client, imageBytes, itemID);
    });
    co_await action;
}
QCoro::QmlTask TodayModel::uploadProof(const QByteArray &imageBytes, qint64 itemID)
{
    return uploadProofAsync(imageBytes, itemID);
}

QCoro::Task<> TodayModel::saveProofNoteAsync(qint64 itemID, QString text)
{
    QPointer<APIClient> client = m_client;
    QCoro::Task<> action = runProofAction(itemID, [client, itemID, text] {
        return withClient(client, [itemID, text](APIClient &c) { return c.saveProofNote(itemID, text); });
    });
    co_await action;
}
QCoro::QmlTask TodayModel::saveProofNote(qint64 itemID, const QString &text) { return saveProofNoteAsync(itemID, text); }

QCoro::Task<> TodayModel::removeProofAsync(qint64 itemID, bool image, bool note)
{
    QPointer<APIClient> client = m_client;
    QCoro::Task<> action = runProofAction(itemID, [client, itemID, image, note] {
        return removeProofSteps(client, itemID, image, note);
    });
    co_await action;
}
QCoro::QmlTask TodayModel::removeProof(qint64 itemID, bool image, bool note)
{
    return removeProofAsync(itemID, image, note);
}

QCoro::Task<> TodayModel::requestProofAsync(qint64 partnerItemID)
{
    QPointer<APIClient> client = m_client;
    QCoro::Task<> action = runProofAction(partnerItemID, [client, partnerItemID] {
        return withClient(client, [partnerItemID](APIClient &c) { return c.requestProof(partnerItemID); });
    });
    co_await action;
}
QCoro::QmlTask TodayModel::requestProof(qint64 partnerItemID) { return requestProofAsync(partnerItemID); }

// --- Partner signals ---

std::optional<NudgeOutcome> TodayModel::nudgeOutcome() const
{
    if (!m_nudge || !m_today || m_nudge->day != m_today->dayKey)
        return std::nullopt;
    return m_nudge->outcome;
}

std::optional<QString> TodayModel::partnerAllDoneLine() const
{
    if (!m_today || !m_today->partner || m_partnerAllDoneDay != m_today->dayKey)
        return std::nullopt;
    return m_today->partner->name + u" hat alle drei geschafft."_s;
}

bool TodayModel::pendingProofIsReady() const { return m_pendingProof && m_pendingProof->ticket < m_appliedTicket; }

std::optional<ProofViewing> TodayModel::takeProofViewing()
{
    if (!m_pendingProof)
        return std::nullopt;
    const PendingProof pending = *m_pendingProof;
    if (pending.queuedAt.msecsTo(now()) > kPendingProofLifetimeMs) {
        setPendingProof(std::nullopt);
        return std::nullopt;
    }
    if (pending.ticket >= m_appliedTicket || !m_today)
        return std::nullopt;

    const PlanItem *found = nullptr;
    const std::optional<TodayPartner> &partner = m_today->partner;
    if (partner && (partner->card.kind == DayCard::Kind::plan || partner->card.kind == DayCard::Kind::closed)
        && partner->card.plan) {
        for (const PlanItem &item : partner->card.plan->items) {
            if (item.id == pending.itemID) {
                found = &item;
                break;
            }
        }
    }
    if (!found || (!found->proof && !found->proofNote)) {
        setPendingProof(std::nullopt);
        return std::nullopt;
    }
    ProofViewing viewing{found->proof, found->proofNote, u"Nachweis von "_s + partner->name + u": "_s + found->title};
    setPendingProof(std::nullopt);
    return viewing;
}

QVariant TodayModel::takePendingProof() { return optionalValue(takeProofViewing()); }

// --- Pack state and edit-window texts ---

std::optional<PackAction> TodayModel::packAction() const
{
    if (!m_today)
        return std::nullopt;
    if (m_today->state.kind == DayCard::Kind::none)
        return PackAction::setPack;
    if (m_today->state.kind == DayCard::Kind::locked && !jokerCandidates().isEmpty())
        return PackAction::joker;
    return std::nullopt;
}

QList<PlanItem> TodayModel::jokerCandidates() const
{
    QList<PlanItem> open;
    if (!m_today || m_today->jokerAvailable != true)
        return open;
    for (const PlanItem &item : ownPlanItems()) {
        if (!item.done)
            open.append(item);
    }
    return open;
}

bool TodayModel::canEditPack(const QDateTime &now) const
{
    if (!m_today || m_today->state.kind != DayCard::Kind::editable)
        return false;
    const std::optional<QDateTime> &end = m_today->state.editUntilAt;
    return !end || now.addMSecs(std::llround(m_serverOffset * 1000)) < *end;
}

std::optional<QString> TodayModel::editWindowLabelAt(const QDateTime &now) const
{
    if (!m_today || m_today->state.kind != DayCard::Kind::editable)
        return std::nullopt;
    const DayCard &card = m_today->state;
    if (card.editUntilAt) {
        const QDateTime serverNow = now.addMSecs(std::llround(m_serverOffset * 1000));
        return editCountdownText(serverNow.msecsTo(*card.editUntilAt) / 1000.0);
    }
    if (card.editUntil)
        return u"Änderbar bis "_s + *card.editUntil;
    return std::nullopt;
}

QVariant TodayModel::editWindowLabel(const QDateTime &now) const { return optionalValue(editWindowLabelAt(now)); }

QString TodayModel::editCountdownText(double seconds)
{
    if (!(seconds > 0))
        return u"Pack steht"_s;
    const double whole = std::ceil(seconds);
    if (whole < 60)
        return u"Noch 0:%1 änderbar"_s.arg(int(whole), 2, 10, QChar(u'0'));
    return u"Noch %1 Min. änderbar"_s.arg(QString::number(std::ceil(seconds / 60), 'f', 0));
}

// --- Values for views ---

QVariant TodayModel::todayValue() const { return optionalValue(m_today); }
QVariant TodayModel::refreshErrorValue() const { return optionalValue(m_refreshError); }
QVariant TodayModel::actionErrorValue() const { return optionalValue(m_actionError); }
QVariant TodayModel::actionFailureValue() const
{
    return m_actionFailure ? QVariant(m_actionFailure->text()) : QVariant::fromValue(nullptr);
}
QVariantList TodayModel::itemsInFlightValue() const { return sortedList(m_itemsInFlight); }
QVariantList TodayModel::proofsInFlightValue() const { return sortedList(m_proofsInFlight); }
QVariantList TodayModel::autoTriedValue() const { return sortedList(m_autoTried); }
QVariant TodayModel::dayDoneMomentValue() const { return optionalValue(m_dayDoneMoment); }
QStringList TodayModel::seenReviewWeeksValue() const
{
    QStringList weeks(m_seenReviewWeeks.cbegin(), m_seenReviewWeeks.cend());
    weeks.sort();
    return weeks;
}
QVariant TodayModel::appliedAtValue() const { return optionalValue(m_appliedAt); }
QVariant TodayModel::partnerAllDoneDayValue() const { return optionalValue(m_partnerAllDoneDay); }
QVariant TodayModel::scheduledEditEndValue() const { return optionalValue(m_scheduledEditEnd); }
QVariantList TodayModel::staleSpotsValue() const { return WireRecord::toVariantList(staleSpots()); }
QVariantList TodayModel::unansweredWeekKindsValue() const
{
    QVariantList kinds;
    for (const WeekKind kind : unansweredWeekKinds())
        kinds.append(int(kind));
    return kinds;
}
QVariant TodayModel::firstOpenTargetValue() const { return optionalValue(firstOpenTarget()); }
QVariant TodayModel::packActionValue() const
{
    const std::optional<PackAction> action = packAction();
    return action ? QVariant(int(*action)) : QVariant::fromValue(nullptr);
}
QVariantList TodayModel::jokerCandidatesValue() const { return WireRecord::toVariantList(jokerCandidates()); }
QVariant TodayModel::nudgeOutcomeValue() const
{
    const std::optional<NudgeOutcome> outcome = nudgeOutcome();
    return outcome ? QVariant(int(*outcome)) : QVariant::fromValue(nullptr);
}
QVariant TodayModel::partnerAllDoneLineValue() const { return optionalValue(partnerAllDoneLine()); }
QVariant TodayModel::pendingReviewValue() const { return optionalValue(pendingReview()); }

} // namespace Morvane
