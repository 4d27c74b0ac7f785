/*
 * Turns one TodayModel into the properties the Today page binds to. Model signals, the width class
 * and the text scale lead to rebuild(), which derives a whole new View, swaps it in and announces
 * the fields that differ. dayApplied() and proofCheck() react to changes of the day, such as
 * closing the composer or taking a proof. The edit pill stays outside the View because it also
 * moves with the clock; updateEditWindow() computes it and sets the timer for its next change.
 */
#include "Morvane/TodayScreen/TodayScreenState.h"

#include "Morvane/Duel/DuelTexts.h"
#include "Morvane/TodayScreen/TodayLayout.h"
#include "Morvane/TodayScreen/TodayTexts.h"
#include "Morvane/TodayScreen/WeekReviewTexts.h"
#include "Morvane/Week/WeekBlockRules.h"

#include <QMetaEnum>

#include <algorithm>
#include <limits>
#include <utility>

using namespace Qt::StringLiterals;

namespace Morvane {

namespace {

// The enum key as text for QML; a value without a key gives an empty string, since valueToKey()
// then returns null.
QString kindName(DayCard::Kind kind)
{
    return QString::fromLatin1(QMetaEnum::fromType<DayCard::Kind>().valueToKey(int(kind)));
}

} // namespace

TodayScreenState::TodayScreenState(QObject *parent)
    : QObject(parent)
    , m_clock(&Platform::Clock::system())
    , m_ownItems(new PlanItemListModel(this))
    , m_partnerItems(new PlanItemListModel(this))
    , m_editTicker(this)
    , m_share(new DuelShareState(this))
{
    m_editTicker.setObjectName(u"editTicker"_s);
    // It wakes when the countdown's text next changes: each minute, then each second of the last one.
    m_editTicker.setSingleShot(true);
    // A coarse timer may be off by about 5 percent, which would show while the pill counts single
    // seconds.
    m_editTicker.setTimerType(Qt::PreciseTimer);
    connect(&m_editTicker, &QTimer::timeout, this, &TodayScreenState::updateEditWindow);
}

TodayScreenState::~TodayScreenState() = default;

void TodayScreenState::setClock(Platform::Clock *clock)
{
    // Null brings back the system clock. The pill and its timer were computed from the former
    // clock, so both are renewed at once.
    m_clock = clock ? clock : &Platform::Clock::system();
    updateEditWindow();
}

void TodayScreenState::setModel(TodayModel *model)
{
    if (m_model == model)
        return;
    // Without this the former model would go on triggering rebuilds for a page that no longer
    // shows it.
    if (m_model)
        disconnect(m_model, nullptr, this, nullptr);
    m_model = model;
    if (model) {
        for (auto signal : {&TodayModel::todayChanged, &TodayModel::refreshErrorChanged,
                            &TodayModel::actionErrorChanged, &TodayModel::packActionChanged,
                            &TodayModel::pendingReviewChanged, &TodayModel::partnerNameChanged})
            connect(model, signal, this, &TodayScreenState::rebuild);
        // Connected after rebuild on the same signal, and Qt calls slots in the order of
        // connection: the view already holds the new day when dayApplied() runs.
        connect(model, &TodayModel::todayChanged, this, &TodayScreenState::dayApplied);
        // The server offset shifts only the edit window, so a full rebuild is not needed.
        connect(model, &TodayModel::serverOffsetChanged, this, &TodayScreenState::updateEditWindow);
        connect(model, &TodayModel::pendingProofIsReadyChanged, this, [this] {
            const bool ready = m_model && m_model->pendingProofIsReady();
            if (ready != m_lastProofReady) {
                m_lastProofReady = ready;
                proofCheck();
            }
        });
        // The handlers run on later changes only, not for the day the page opens with.
        const std::optional<TodayResponse> &day = model->today();
        m_lastKind = day ? std::optional(day->state.kind) : std::nullopt;
        m_lastServerNow = day ? day->serverNow : std::nullopt;
        m_lastProofReady = model->pendingProofIsReady();
    }
    // The share state switches before modelChanged goes out, so handlers find both on the same
    // model.
    m_share->setModel(model);
    // Runs for a null model too, which empties the view and both lists.
    rebuild();
    Q_EMIT modelChanged();
}

void TodayScreenState::setDuelBarExpanded(bool value)
{
    if (m_duelBarExpanded == value)
        return;
    m_duelBarExpanded = value;
    Q_EMIT duelBarExpandedChanged();
}

void TodayScreenState::setReminders(PlanReminders *reminders)
{
    if (m_reminders == reminders)
        return;
    // Setting reminders ticks nothing by itself; dayApplied() uses them when a day with a new
    // server time arrives.
    m_reminders = reminders;
    Q_EMIT remindersChanged();
}

void TodayScreenState::setWidthClass(int widthClass)
{
    if (m_widthClass == widthClass)
        return;
    m_widthClass = widthClass;
    rebuild();
    Q_EMIT widthClassChanged();
}

void TodayScreenState::setTextScale(double textScale)
{
    // The comparison is relative, so rounding noise in the scale does not cause a rebuild.
    if (qFuzzyCompare(m_textScale, textScale))
        return;
    m_textScale = textScale;
    rebuild();
    Q_EMIT textScaleChanged();
}

void TodayScreenState::rebuild()
{
    // Starts from defaults each time, so a field that the new day does not set falls back instead
    // of keeping its former value.
    View view;
    // Serves as the day when there is no model, so the code below has to test `day` alone.
    const std::optional<TodayResponse> none;
    const std::optional<TodayResponse> &day = m_model ? m_model->today() : none;
    // The class comes from QML as a plain int and is limited before the cast: -1 becomes 0 and 7
    // becomes 2.
    const auto width = Brand::Layout::WidthClass(std::clamp(m_widthClass, 0, 2));
    view.accessibilitySize = Brand::Layout::isAccessibilitySize(m_textScale);
    view.navigationTitle = u"Heute"_s;

    QList<PlanItemListModel::Row> ownRows;
    QList<PlanItemListModel::Row> partnerRows;
    if (day) {
        const DayCard &card = day->state;
        view.hasDay = true;
        view.dayKey = day->dayKey;
        view.navigationTitle = longDayText(day->dayKey);
        view.cardKind = kindName(card.kind);
        view.layout = int(TodayLayout::choose(width, card.kind, view.accessibilitySize));
        view.rowInBottomBar = TodayLayout::rowInBottomBar(width, view.accessibilitySize);
        view.rowInBottomInset = TodayLayout::rowInBottomInset(width, card.kind, view.accessibilitySize);
        view.headline = TodayTexts::headline(*day);
        if (const std::optional<QString> line = TodayTexts::headlinePointsLine(*day))
            view.headlinePointsLine = *line;
        view.sickOptions = day->sickOptions.value_or(QStringList());
        view.isSick = card.sick.has_value();
        view.offDayText = TodayTexts::offDayText(*day);
        view.eveningText = eveningLines(*day).join(u'\n');
        if (card.closed)
            view.closedPointsLine = TodayTexts::closedPointsLine(*card.closed);
        // The card has one kind, so showsPack and showsClosedItems are never both true, and both
        // need a plan.
        const bool packKind = card.kind == DayCard::Kind::editable || card.kind == DayCard::Kind::locked;
        view.showsPack = packKind && card.plan;
        view.showsClosedItems = card.kind == DayCard::Kind::closed && card.plan;
        view.isEditable = card.kind == DayCard::Kind::editable;
        view.editPillAccessibleName = card.editUntil ? u"Änderbar bis "_s + *card.editUntil : u"Änderbar"_s;

        // The own rows are filled for any card with a plan, even when neither of the two flags
        // above is set.
        if (card.plan) {
            view.doneSummary = TodayTexts::doneSummary(card.plan->items);
            const bool doubled = TodayTexts::countsDouble(day);
            for (int i = 0; i < card.plan->items.size(); ++i) {
                const PlanItem &item = card.plan->items.at(i);
                const int slot = TodayTexts::slotForPosition(i);
                ownRows.append({item, slot,
                                TodayTexts::kicker(slot, item.joker.value_or(false), doubled, item.carriedDay)});
            }
        }
        // The partner's card and the duel's partner are separate optionals; one being set says
        // nothing about the other, so each is checked where it is used.
        if (day->partner) {
            view.partnerName = day->partner->name;
            if (const std::optional<Plan> &plan = day->partner->card.plan) {
                view.hasPartnerPlan = !plan->items.isEmpty();
                // Partner rows carry no kicker.
                for (int i = 0; i < plan->items.size(); ++i)
                    partnerRows.append({plan->items.at(i), TodayTexts::slotForPosition(i), std::nullopt});
            }
        }
        const QString proposer = day->partner ? day->partner->name : u"Dein Partner"_s;
        if (const std::optional<QString> prompt =
                TodayTexts::weekSetupPrompt(TodayTexts::pendingPartnerProposals(*day), proposer))
            view.weekSetupPrompt = *prompt;
        view.cheer = day->stage.kind == Stage::Kind::cheer;
        // One side with at least 1 today is enough: 0 and 1 show the button, 0 and 0 do not, and
        // without a duel partner it stays hidden.
        view.showsShareButton = day->duel.partner && (day->duel.me.today >= 1 || day->duel.partner->today >= 1);
        view.weekHasContent = WeekBlock::hasContent(*day);
        view.weekHasQuietChips = WeekBlock::hasQuietChips(*day);
        // With names A and B and values 3 and 2 this ends as "A 3 · B 2"; without a duel partner
        // it stays "A 3".
        view.duelLine = day->duel.me.name + u" "_s + QString::number(day->duel.me.today);
        if (day->duel.partner)
            view.duelLine += u" · "_s + day->duel.partner->name + u" "_s + QString::number(day->duel.partner->today);
    }
    // Notices and the running action need no day, so an error can show even when no day has been
    // loaded.
    if (m_model) {
        for (const TodayTexts::Notice &notice : TodayTexts::statusNotices(m_model->refreshError(), m_model->actionError()))
            view.notices.append(QVariantMap{{u"title"_s, notice.title},
                                            {u"message"_s, notice.message},
                                            {u"tone"_s, notice.tone == TodayTexts::Notice::Tone::warn ? u"warn"_s : u"danger"_s}});
        if (const std::optional<PackAction> action = m_model->packAction())
            view.packAction = *action == PackAction::setPack ? u"setPack"_s : u"joker"_s;
        if (day) {
            if (const std::optional<WeekReview> review = m_model->pendingReview()) {
                view.pendingReview = QVariant::fromValue(*review);
                view.reviewBanner = TodayTexts::reviewBanner(*review);
            }
        }
    }

    // Rows first, so the page's announcements find the lists in step with them.
    m_ownItems->setRows(ownRows);
    m_partnerItems->setRows(partnerRows);
    // Has to be worked out before the exchange below, which overwrites the former view.
    const bool reviewGone = m_view.pendingReview.isValid() && !view.pendingReview.isValid();
    // An equal view is dropped without a signal. Otherwise the new one is stored first and the
    // former goes to announce() for comparison.
    if (!(view == m_view))
        announce(std::exchange(m_view, std::move(view)));
    // The review was seen (here or on another device): its sheet has nothing left to show.
    if (reviewGone)
        setShowsReview(false);
    // Called even when the view is unchanged, because a new day can move the end of the edit
    // window without touching any View field.
    updateEditWindow();
}

// Runs on each todayChanged but acts on two separate changes: a new card kind may close the
// composer, and a new server time starts the reminder ticks and the proof check. A change to the
// day that keeps both does nothing here.
void TodayScreenState::dayApplied()
{
    if (!m_model)
        return;
    const std::optional<TodayResponse> &day = m_model->today();
    const std::optional<DayCard::Kind> kind = day ? std::optional(day->state.kind) : std::nullopt;
    const std::optional<QDateTime> serverNow = day ? day->serverNow : std::nullopt;

    if (!m_lastKind || *m_lastKind != kind) {
        m_lastKind = kind;
        // The composer stays while no pack is set or the pack can still be changed.
        if (!m_model->needsPack() && kind != DayCard::Kind::editable)
            setShowsComposer(false);
    }
    if (!m_lastServerNow || *m_lastServerNow != serverNow) {
        // Stored before the reminders are applied: if their ticks bring another todayChanged, the
        // nested run finds this server time already handled.
        m_lastServerNow = serverNow;
        if (m_reminders)
            m_model->autoTickFromReminders(m_reminders);
        proofCheck();
    }
}

void TodayScreenState::proofCheck()
{
    if (!m_model)
        return;
    const QVariant proof = m_model->takePendingProof();
    // An empty answer leaves the proof already shown in place; clearPushProof() is what removes
    // it.
    if (proof.isNull() || !proof.isValid())
        return;
    m_pushProof = proof;
    // Sent without comparing to the former value, so a proof equal to the last one is still
    // announced.
    Q_EMIT pushProofChanged();
}

void TodayScreenState::clearPushProof()
{
    if (!m_pushProof.isValid())
        return;
    m_pushProof = QVariant();
    Q_EMIT pushProofChanged();
}

// Keeps itself going: the timer set at the end calls this method again, until the pack can no
// longer change or the model gives no further time.
void TodayScreenState::updateEditWindow()
{
    QVariant pill;
    bool canChange = false;
    std::optional<std::chrono::milliseconds> steady;
    if (m_model && m_model->today()) {
        // One clock reading serves all three questions, so label, permission and waiting time
        // belong to the same moment.
        const QDateTime now = m_clock->now();
        canChange = m_model->canEditPack(now);
        pill = m_model->editWindowLabel(now);
        steady = m_model->editWindowSteadyFor(now);
    }
    // A QTimer interval is an int of milliseconds, about 24.8 days at most. A longer wait is cut
    // to that, and the early wake simply computes the rest again. Starting a running timer
    // replaces its former wait.
    if (canChange && steady)
        m_editTicker.start(std::min(*steady, std::chrono::milliseconds(std::numeric_limits<int>::max())));
    else
        m_editTicker.stop();
    // Both values share one signal and are stored before it, so a handler never sees a new label
    // with the former permission.
    if (pill != m_editPill || canChange != m_canChangePack) {
        m_editPill = pill;
        m_canChangePack = canChange;
        Q_EMIT editWindowChanged();
    }
}

// The new view stands whole before the first announcement; each property that differs from
// `before` is announced once.
void TodayScreenState::announce(const View &before)
{
// The name serves as View field and, with "Changed" added, as signal: hasDay sends hasDayChanged.
// A new View field needs its own line below, or bindings to it keep the former value.
#define ANNOUNCE_CHANGED(name) if (!(before.name == m_view.name)) Q_EMIT name##Changed()
    ANNOUNCE_CHANGED(hasDay);
    ANNOUNCE_CHANGED(navigationTitle);
    ANNOUNCE_CHANGED(cardKind);
    ANNOUNCE_CHANGED(layout);
    ANNOUNCE_CHANGED(accessibilitySize);
    ANNOUNCE_CHANGED(rowInBottomBar);
    ANNOUNCE_CHANGED(rowInBottomInset);
    ANNOUNCE_CHANGED(headline);
    ANNOUNCE_CHANGED(headlinePointsLine);
    ANNOUNCE_CHANGED(notices);
    ANNOUNCE_CHANGED(packAction);
    ANNOUNCE_CHANGED(sickOptions);
    ANNOUNCE_CHANGED(isSick);
    ANNOUNCE_CHANGED(offDayText);
    ANNOUNCE_CHANGED(eveningText);
    ANNOUNCE_CHANGED(closedPointsLine);
    ANNOUNCE_CHANGED(showsPack);
    ANNOUNCE_CHANGED(showsClosedItems);
    ANNOUNCE_CHANGED(isEditable);
    ANNOUNCE_CHANGED(doneSummary);
    ANNOUNCE_CHANGED(editPillAccessibleName);
    ANNOUNCE_CHANGED(hasPartnerPlan);
    ANNOUNCE_CHANGED(partnerName);
    ANNOUNCE_CHANGED(weekSetupPrompt);
    ANNOUNCE_CHANGED(reviewBanner);
    ANNOUNCE_CHANGED(pendingReview);
    ANNOUNCE_CHANGED(dayKey);
    ANNOUNCE_CHANGED(cheer);
    ANNOUNCE_CHANGED(showsShareButton);
    ANNOUNCE_CHANGED(weekHasContent);
    ANNOUNCE_CHANGED(weekHasQuietChips);
    ANNOUNCE_CHANGED(duelLine);
#undef ANNOUNCE_CHANGED
}

// Shared setter of the sheet flags: the value is stored before the signal, and setting the same
// value again is silent, so a two-way binding comes to rest.
void TodayScreenState::writeFlag(bool &flag, bool value, void (TodayScreenState::*changedSignal)())
{
    if (flag == value)
        return;
    flag = value;
    Q_EMIT(this->*changedSignal)();
}

void TodayScreenState::setShowsComposer(bool value) { writeFlag(m_showsComposer, value, &TodayScreenState::showsComposerChanged); }
void TodayScreenState::setShowsJoker(bool value) { writeFlag(m_showsJoker, value, &TodayScreenState::showsJokerChanged); }
void TodayScreenState::setShowsSick(bool value) { writeFlag(m_showsSick, value, &TodayScreenState::showsSickChanged); }
void TodayScreenState::setShowsEndSick(bool value) { writeFlag(m_showsEndSick, value, &TodayScreenState::showsEndSickChanged); }

void TodayScreenState::setShowsReview(bool value)
{
    // Nothing to show without a pending review.
    if (value && !m_view.pendingReview.isValid())
        return;
    writeFlag(m_showsReview, value, &TodayScreenState::showsReviewChanged);
}

// This and the actions below do nothing without a model. They return no result; changes reach the
// page through the model signals connected in setModel().
void TodayScreenState::refresh()
{
    if (m_model)
        m_model->refresh();
}

void TodayScreenState::toggleItem(qint64 itemID)
{
    if (m_model)
        m_model->toggleItem(itemID);
}

void TodayScreenState::requestProof(qint64 partnerItemID)
{
    if (m_model)
        m_model->requestProof(partnerItemID);
}

void TodayScreenState::reportSick(const QString &since)
{
    if (m_model)
        m_model->reportSick(since);
}

void TodayScreenState::endSick()
{
    if (m_model)
        m_model->endSick();
}

void TodayScreenState::markReviewSeen()
{
    if (m_model)
        m_model->markReviewSeen();
}

void TodayScreenState::dismissReviewSheet()
{
    // Closed first, so when the review later vanishes from the model, the closing step in
    // rebuild() finds the flag already false and sends no second signal.
    setShowsReview(false);
    markReviewSeen();
}

} // namespace Morvane
