/*
 * Condenses the Today model into one View value that the bar's properties read from. Signals of
 * the model lead to rebuild(), which fills a fresh View through the static helpers and swaps it in
 * only if something differs. The partner's tick and all-done counts take a separate path: pulse()
 * raises the highlight and m_wait lowers it later. The all-done line serves twice, as a note in
 * the View and as a spoken announcement when it newly appears, for which m_allDoneLine keeps the
 * previous value.
 */
#include "Morvane/TodayScreen/DuelBarState.h"

#include "Morvane/Brand/BrandQml.h"

#include <QTimer>

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace Morvane {

namespace {

QString slotName(PlayerSlot slot)
{
    return slot == PlayerSlot::b ? u"b"_s : u"a"_s;
}

// A missing text becomes an explicit null, because an empty QVariant would reach QML as undefined.
QVariant optionalText(const std::optional<QString> &text)
{
    return text ? QVariant(*text) : QVariant::fromValue(nullptr);
}

} // namespace

std::optional<DuelBarState::Nudge> DuelBarState::nudgeButton(const DuelBar &bar, std::optional<NudgeOutcome> outcome,
                                                              bool canNudge)
{
    // The nudge is for a partner whose card is of kind none; without a partner, or without an own
    // card to compare with, there is no button.
    if (!canNudge || !bar.partner || bar.partner->card.kind != DayCard::Kind::none || !bar.me || !bar.duel.partner)
        return std::nullopt;
    const DayCard::Kind own = bar.me->kind;
    if (own != DayCard::Kind::editable && own != DayCard::Kind::locked && own != DayCard::Kind::plan)
        return std::nullopt;
    Nudge nudge;
    nudge.accessibleName = bar.duel.partner->name + u" anstupsen"_s;
    // Before any outcome the button is enabled and its value stays empty; only an outcome fills
    // it.
    if (!outcome) {
        nudge.label = u"Anstupsen"_s;
        return nudge;
    }
    switch (*outcome) {
    case NudgeOutcome::sent:
        nudge.label = u"Angestupst"_s;
        nudge.enabled = false;
        break;
    case NudgeOutcome::notNeeded:
        nudge.label = u"Plant schon"_s;
        nudge.enabled = false;
        break;
    // Quiet hours and a failed send leave the button enabled, so the user can press it again; the
    // two outcomes above disable it.
    case NudgeOutcome::quietHours:
        nudge.label = u"Gerade nicht"_s;
        break;
    case NudgeOutcome::failed:
        nudge.label = u"Nicht gesendet"_s;
        break;
    }
    nudge.value = nudge.label;
    return nudge;
}

QVariantMap DuelBarState::tile(const DuelBar &bar, const DuelSide &side)
{
    // Ownership goes by slot, not by position, so the function serves the left and the right tile
    // alike. The card stays empty for a partner side without partner data, and dayStatus() then
    // gets no card.
    const bool own = side.slot == bar.duel.me.slot;
    const std::optional<DayCard> card = own ? bar.me : bar.partner ? std::optional(bar.partner->card) : std::nullopt;
    const QString status = DuelBar::dayStatus(card, side.today);
    const bool isPartner = bar.isPartnerSide(side);
    const bool isButton = isPartner && bar.partnerPlan().has_value();
    return {
        {u"name"_s, side.name},
        {u"slot"_s, slotName(side.slot)},
        {u"photo"_s, optionalText(side.photo)},
        {u"blob"_s, optionalText(side.blob)},
        {u"today"_s, int(side.today)},
        {u"status"_s, status},
        {u"streak"_s, bar.streakDays(side)},
        {u"isPartner"_s, isPartner},
        {u"isButton"_s, isButton},
        {u"accessibleName"_s, side.name + u", "_s + status},
        {u"hint"_s, u"Zeigt das Pack von "_s + side.name},
    };
}

QVariantList DuelBarState::notes(const DuelBar &bar)
{
    QVariantList notes;
    const auto add = [&](const QString &text, const QString &spoken) {
        notes.append(QVariantMap{{u"text"_s, text}, {u"accessibleName"_s, spoken}});
    };
    if (bar.partnerAllDoneLine)
        add(*bar.partnerAllDoneLine, *bar.partnerAllDoneLine);
    if (const std::optional<QString> line = bar.unscoredLine(false))
        add(*line, *line);
    if (bar.duel.partner && bar.duel.partner->skips >= 1) {
        const QString skips = DuelBar::skipText(bar.duel.partner->skips);
        add(skips, bar.duel.partner->name + u" ist "_s + skips);
    }
    if (bar.duel.dayOff)
        add(u"Heute Feiertag, gemeinsam frei"_s, u"Heute Feiertag, gemeinsam frei"_s);
    return notes;
}

// Example for a compact page of width 360 with a block of 80: two rows of 140 need 140 + 140 + 80
// + 16 = 376 and do not fit, while stacked tiles of 120 need 336, which gives Stacked. A sum equal
// to the width still fits.
DuelBarState::Arrangement DuelBarState::arrangement(bool hasRight, bool compact, double width, double block,
                                                   RowWidths left, RowWidths right)
{
    if (!hasRight)
        return Alone;
    if (!compact || left.row + right.row + block + 16 <= width)
        return InRows;
    if (left.stacked + right.stacked + block + 16 <= width)
        return Stacked;
    return ScoreAbove;
}

double DuelBarState::scoreFactor(double natural, double width)
{
    // With a natural width of 200, a width of 150 gives 0.75, 300 is held to 1 and 80 would give
    // 0.4 but is raised to 0.5. An empty line returns 1 and avoids dividing by zero.
    return natural <= 0 ? 1 : std::max(0.5, std::min(1.0, width / natural));
}

// Rounds down so the text does not outgrow its factor: 34 at 0.75 is 25.5 and becomes 25. The
// minimum of 1 is there because Qt needs a pixel size above zero.
int DuelBarState::scorePixelSize(int full, double factor) { return std::max(1, int(std::floor(full * factor))); }

double DuelBarState::share(const DuelBar::Sides &sides)
{
    const double left = double(sides.left.week);
    const double sum = left + (sides.right ? double(sides.right->week) : 0.0);
    // Week points of 30 and 10 give 0.75. A left side with points and no right side gives 1; the
    // test for 0 avoids 0 / 0.
    return sum == 0 ? 0.5 : left / sum;
}

DuelBarState::DuelBarState(QObject *parent) : QObject(parent)
{
    setWait({});
}

void DuelBarState::setWait(Wait wait)
{
    // An empty function selects the default timer, which is how the constructor sets it up.
    // Passing the context lets Qt drop the callback once that object is destroyed.
    if (!wait)
        wait = [](std::chrono::milliseconds time, QObject *context, std::function<void()> done) {
            // Qt's timers run on the monotonic clock.
            QTimer::singleShot(time, Qt::PreciseTimer, context, std::move(done));
        };
    m_wait = std::move(wait);
}

DuelBarState::~DuelBarState() = default;

void DuelBarState::setModel(TodayModel *model)
{
    if (m_model == model)
        return;
    // Without this, a former model that lives on would still trigger rebuilds and highlights here.
    if (m_model)
        disconnect(m_model, nullptr, this, nullptr);
    m_model = model;
    if (model) {
        // The all-done line is connected here and again below. Qt calls slots in the order of
        // connection, so the note is in the View before the line is announced.
        for (auto signal : {&TodayModel::todayChanged, &TodayModel::nudgeOutcomeChanged,
                            &TodayModel::partnerAllDoneLineChanged})
            connect(model, signal, this, &DuelBarState::rebuild);
        // Later pulses only: a bar shown after a tick does not light up for it.
        connect(model, &TodayModel::partnerTickCountChanged, this, &DuelBarState::pulse);
        connect(model, &TodayModel::partnerAllDoneCountChanged, this, &DuelBarState::pulse);
        connect(model, &TodayModel::partnerAllDoneLineChanged, this, &DuelBarState::allDoneLineChanged);
        // Takes over the line as it stands, so one that was there before the model was set is not
        // announced as new.
        m_allDoneLine = model->partnerAllDoneLine();
    } else {
        m_allDoneLine.reset();
    }
    rebuild();
    Q_EMIT modelChanged();
}

void DuelBarState::rebuild()
{
    View view;
    const std::optional<TodayResponse> day = m_model ? m_model->today() : std::nullopt;
    if (day) {
        DuelBar bar;
        bar.duel = day->duel;
        bar.streak = day->streak;
        bar.cheer = day->stage.kind == Stage::Kind::cheer;
        bar.partner = day->partner;
        bar.me = day->state;
        bar.partnerAllDoneLine = m_model->partnerAllDoneLine();

        const DuelBar::Sides sides = bar.sides();
        view.hasDuel = true;
        view.left = tile(bar, sides.left);
        view.leftWeek = int(sides.left.week);
        if (sides.right) {
            view.right = tile(bar, *sides.right);
            view.rightWeek = int(sides.right->week);
        } else {
            view.right = QVariant::fromValue(nullptr);
        }
        view.share = share(sides);
        view.summary = bar.summary();
        view.cheer = bar.cheer;
        view.notes = notes(bar);
        if (const std::optional<Nudge> nudge = nudgeButton(bar, m_model->nudgeOutcome(), true))
            view.nudge = QVariantMap{{u"label"_s, nudge->label},
                                     {u"value"_s, nudge->value},
                                     {u"enabled"_s, nudge->enabled},
                                     {u"accessibleName"_s, nudge->accessibleName}};
        else
            view.nudge = QVariant::fromValue(nullptr);
        view.hasPartnerPlan = bar.partnerPlan().has_value();
        view.packOwner = bar.duel.partner ? bar.duel.partner->name : u"Dein Partner"_s;
    } else {
        // Without a model or a day the View keeps its defaults, with hasDuel false; these two are
        // set so that QML reads null.
        view.right = QVariant::fromValue(nullptr);
        view.nudge = QVariant::fromValue(nullptr);
    }
    // All View properties share the one changed() signal, which makes QML read every one of them
    // again; an equal View is therefore dropped.
    if (view == m_view)
        return;
    m_view = std::move(view);
    Q_EMIT changed();
}

void DuelBarState::nudgePartner()
{
    if (m_model)
        m_model->nudgePartner();
}

// With pulses at 0 and 1000 ms the highlight goes off at 1500 ms; the second wait ends at 2500 ms,
// finds it off already and emits nothing.
void DuelBarState::pulse()
{
    setHighlighted(true);
    // Every pulse waits on its own; an earlier wait is not cut short by a later pulse.
    m_wait(highlightTime, this, [this] { setHighlighted(false); });
}

void DuelBarState::setHighlighted(bool value)
{
    if (m_highlighted == value)
        return;
    m_highlighted = value;
    Q_EMIT highlightedChanged();
}

void DuelBarState::allDoneLineChanged()
{
    const std::optional<QString> line = m_model ? m_model->partnerAllDoneLine() : std::nullopt;
    // Only the step from no line to a line is announced. A changed text is stored silently, and
    // once the line has gone the next one is announced again.
    const bool appeared = !m_allDoneLine && line;
    m_allDoneLine = line;
    if (appeared)
        BrandAnnouncer::instance()->announce(*line);
}

} // namespace Morvane
