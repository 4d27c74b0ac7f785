/*
 * Caches everything the plan form displays and rebuilds it in one place. The setters that change
 * an input, and the model signals connected in setModel and setReminders, all lead to recompute,
 * which builds a fresh Shown and Fields and swaps each in only when it differs from the stored
 * one. The getters just read those two caches. openAnswer bypasses them and asks the model at the
 * moment of the call, and the shake counters change only through countShake. The remaining static
 * functions are helpers that use no state.
 */
#include "Morvane/Planning/PlanFormState.h"

#include "Morvane/Planning/PlanFormRules.h"
#include "Morvane/PlanningCore/PlanReminders.h"
#include "Morvane/Today/TodayModel.h"

#include <QTimeZone>

#include <algorithm>
#include <climits>

using namespace Qt::StringLiterals;

namespace Morvane {

namespace {

// Reaches QML as null, whereas an invalid QVariant would arrive there as undefined.
QVariant nullValue() { return QVariant::fromValue(nullptr); }

} // namespace

PlanFormState::PlanFormState(QObject *parent)
    : QObject(parent)
{
    // Fills the texts and the per-slot lists before a model is set, so the first bindings find one
    // entry for each slot.
    recompute();
}

PlanFormState::~PlanFormState() = default;

QObject *PlanFormState::model() const { return m_model.data(); }

void PlanFormState::setModel(QObject *model)
{
    // An object of another type casts to null and is then handled like no model.
    auto *today = qobject_cast<TodayModel *>(model);
    if (today == m_model)
        return;
    // Without this the previous model would go on triggering recomputes after it was replaced.
    for (const auto &c : std::as_const(m_modelConnections))
        disconnect(c);
    m_modelConnections.clear();
    m_model = today;
    if (today) {
        // The braces need one common type, so a signal with different parameters has to be
        // connected separately, as `destroyed` is.
        for (auto signal : {&TodayModel::todayChanged, &TodayModel::draftChanged, &TodayModel::staleSpotsChanged,
                            &TodayModel::leftoverSuggestionsChanged, &TodayModel::tembroSuggestionsChanged})
            m_modelConnections.append(connect(today, signal, this, &PlanFormState::recompute));
        // Qt clears QPointers before it emits `destroyed`, so recompute already finds m_model null
        // and falls back to the values for no model.
        m_modelConnections.append(connect(today, &QObject::destroyed, this, &PlanFormState::recompute));
    }
    // Handlers of this signal still read the values of the previous model; the new ones are
    // announced by recompute afterwards.
    Q_EMIT modelChanged();
    recompute();
}

QObject *PlanFormState::reminders() const { return m_reminders.data(); }

void PlanFormState::setReminders(QObject *reminders)
{
    auto *plan = qobject_cast<PlanReminders *>(reminders);
    if (plan == m_reminders)
        return;
    for (const auto &c : std::as_const(m_reminderConnections))
        disconnect(c);
    m_reminderConnections.clear();
    m_reminders = plan;
    if (plan) {
        for (auto signal : {&PlanReminders::openChanged, &PlanReminders::laterChanged, &PlanReminders::accessChanged,
                            &PlanReminders::selectedIDsChanged})
            m_reminderConnections.append(connect(plan, signal, this, &PlanFormState::recompute));
        // As with the model, the pointer is already null when this arrives, and the reminders drop
        // out of the ranking.
        m_reminderConnections.append(connect(plan, &QObject::destroyed, this, &PlanFormState::recompute));
    }
    Q_EMIT remindersChanged();
    recompute();
}

void PlanFormState::setWidthClass(int widthClass)
{
    // Clamped before the cast and the comparison: 7 becomes 2, and when 2 is already set nothing
    // is announced.
    const auto value = Brand::Layout::WidthClass(std::clamp(widthClass, 0, 2));
    if (value == m_widthClass)
        return;
    m_widthClass = value;
    Q_EMIT widthClassChanged();
    recompute();
}

void PlanFormState::setQuery(const QString &query)
{
    if (query == m_query)
        return;
    m_query = query;
    Q_EMIT queryChanged();
    recompute();
}

void PlanFormState::setCanOpenSettings(bool can)
{
    if (can == m_canOpenSettings)
        return;
    m_canOpenSettings = can;
    Q_EMIT canOpenSettingsChanged();
    recompute();
}

void PlanFormState::setNow(const QDateTime &now)
{
    if (now == m_now)
        return;
    m_now = now;
    Q_EMIT nowChanged();
    recompute();
}

QVariantMap PlanFormState::entry(const Suggestion &s) const
{
    // Reads m_staleTasks, so recompute has to store the current stale tasks before it builds any
    // entry.
    const std::optional<QString> detail = SuggestionRanker::detail(s, m_staleTasks);
    return {
        {u"title"_s, s.title},
        {u"reason"_s, s.reason},
        {u"source"_s, int(s.source)},
        {u"detail"_s, detail ? QVariant(*detail) : nullValue()},
        {u"accessibleName"_s, s.title + u", "_s + s.reason},
    };
}

// Works in a fixed order: rank the suggestions, derive the Shown values from them, then derive the
// Fields values, which do not depend on the ranking. Either model may be absent, and a model may
// have no day yet; each case leaves its part of the input empty.
void PlanFormState::recompute()
{
    const TodayModel *model = m_model.data();
    const PlanReminders *reminders = m_reminders.data();
    // A pointer to the model's optional day, so two things can be missing; hasDay covers both and
    // must hold before `(*today)->` is used.
    const std::optional<TodayResponse> *today = model ? &model->today() : nullptr;
    const bool hasDay = today && today->has_value();
    const QStringList mains = model ? model->draft().mains : PlanDraft().mains;

    SuggestionRanker::Input input;
    if (model) {
        input.leftovers = model->leftoverSuggestions();
        input.tembro = model->tembroSuggestions();
    }
    if (hasDay)
        input.firstSteps = (*today)->firstSteps.value_or(QList<FirstStep>());
    if (reminders) {
        input.reminders = reminders->open();
        input.laterReminders = reminders->later();
    }
    input.planned = PlanFormRules::planned(mains);
    // An invalid `now` means the clock is read again at each recompute. Time passing does not
    // trigger one by itself.
    input.now = m_now.isValid() ? m_now : QDateTime::currentDateTime();
    input.zone = QTimeZone::systemTimeZone();
    m_suggestions = SuggestionRanker::rank(input);
    // Stored before the first call of entry below, which looks up details in it.
    m_staleTasks = hasDay ? (*today)->staleTasks.value_or(QList<StaleTask>()) : QList<StaleTask>();

    Shown shown;
    shown.count = int(m_suggestions.size());
    for (const Suggestion &s : PlanFormRules::tiles(m_suggestions, m_widthClass))
        shown.tiles.append(entry(s));
    shown.allButtonText = PlanFormRules::allButtonText(m_suggestions.size());
    shown.pickerTitle = PlanFormRules::pickerTitle(m_widthClass);
    shown.pickerAlwaysSearches = m_widthClass != Brand::Layout::WidthClass::Compact;
    const std::optional<StuckHint> hint = hasDay ? (*today)->stuckHint : std::nullopt;
    shown.showsStuckHint = PlanFormRules::showsStuckHint(m_suggestions, hint, mains);
    // True only when a hint exists, so it can be dereferenced here. Otherwise both texts stay
    // empty.
    if (shown.showsStuckHint) {
        shown.hintTitle = hint->title;
        shown.hintMessage = hint->message;
    }
    // Absent reminders count as no access, so the notice is then wanted whenever the settings can
    // be opened.
    const bool wanted = PlanFormRules::remindersNoticeWanted(reminders && reminders->accessGranted(),
                                                             reminders ? reminders->selectedIDs() : QStringList(),
                                                             m_canOpenSettings);
    shown.remindersNotice = PlanFormRules::showsRemindersNotice(m_widthClass, wanted);
    // The search narrows the groups, the empty text and the wide page's shortcuts; tiles, count
    // and picker lists keep using the full ranking.
    const QList<Suggestion> filtered = SuggestionRanker::filter(m_suggestions, m_query);
    for (const SuggestionGroup &g : SuggestionRanker::group(filtered)) {
        QVariantList entries;
        for (const Suggestion &s : g.entries)
            entries.append(entry(s));
        shown.groups.append(QVariantMap{{u"heading"_s, g.heading.toUpper()}, {u"entries"_s, entries}});
    }
    const std::optional<QString> empty = PlanFormRules::panelEmptyText(m_suggestions.size(), filtered.size());
    shown.panelEmptyText = empty ? QVariant(*empty) : nullValue();
    // Both lists grow together, because the picker pairs a title with the source at the same
    // position.
    for (const Suggestion &s : m_suggestions) {
        shown.pickerTitles.append(s.title);
        shown.pickerSources.append(s.reason);
    }
    for (const Suggestion &s : PlanFormRules::shortcutTargets(m_suggestions, filtered, m_widthClass))
        shown.shortcutTitles.append(s.title);

    Fields fields;
    fields.mains = mains;
    const QSet<int> smaller = model ? model->draft().smallerPiece : QSet<int>();
    const std::optional<qint64> priority = hasDay ? (*today)->priorityPoints : std::nullopt;
    const QList<StaleSpot> spots = model ? model->staleSpots() : QList<StaleSpot>();
    for (int slot = 0; slot < PlanDraft::slotCount; ++slot) {
        fields.placeholders.append(PlanFormRules::placeholder(slot, smaller));
        fields.labels.append(PlanFormRules::fieldLabel(slot, priority));
        // Spots are matched by their index rather than their place in the list, so they may come
        // in any order and leave slots out. The first match wins.
        const auto spot = std::find_if(spots.begin(), spots.end(), [slot](const StaleSpot &s) { return s.index == slot; });
        fields.staleTitles.append(spot == spots.end() ? QString() : spot->task.title);
        // The day count is 64 bits wide and is capped at INT_MAX so that the narrowing cannot
        // wrap.
        fields.staleDays.append(spot == spots.end() ? 0 : int(std::min<qint64>(spot->task.day, INT_MAX)));
    }
    fields.firstEmpty = PlanFormRules::firstEmptyField(mains).value_or(-1);
    fields.catchUp = hasDay && (*today)->catchUp.has_value();
    fields.week = hasDay && (*today)->weekSetup && !(*today)->weekSetup->isEmpty();

    // The new values are stored before the signal, so handlers read them. Fields is swapped in
    // afterwards, so a handler of suggestionsChanged still sees the previous field values.
    if (!(shown == m_shown)) {
        m_shown = std::move(shown);
        Q_EMIT suggestionsChanged();
    }
    if (!(fields == m_fields)) {
        m_fields = std::move(fields);
        Q_EMIT fieldsChanged();
    }
}

QVariant PlanFormState::openAnswer() const
{
    if (!m_model)
        return nullValue();
    const std::optional<PlanTarget> target = m_model->firstOpenTarget();
    if (!target)
        return nullValue();
    return answerMap(PlanFormRules::openAnswer(*target, m_model->draft()));
}

QVariantMap PlanFormState::answerMap(const PlanFormRules::OpenAnswer &answer)
{
    // 0 is a real slot, so -1 has to stand for none.
    auto orNone = [](const auto &value) { return value ? int(*value) : -1; };
    return QVariantMap{
        {u"scrollKey"_s, answer.scrollKey()},
        {u"focusField"_s, orNone(answer.focusField)},
        {u"weekFocus"_s, orNone(answer.weekFocus)},
        {u"weekVoiceOverFocus"_s, orNone(answer.weekVoiceOverFocus)},
        {u"message"_s, answer.message},
        {u"rowSlot"_s, slotOfKey(answer.scrollKey())},
        {u"rowWeek"_s, answer.weekFocus ? int(*answer.weekFocus) : orNone(answer.weekVoiceOverFocus)},
    };
}

void PlanFormState::countShake(const QString &key)
{
    // A key not counted before reads as 0, so its first shake stores 1.
    m_shakes[key] = m_shakes.value(key).toInt() + 1;
    Q_EMIT shakesChanged();
}

int PlanFormState::slotOfKey(const QString &key)
{
    if (!key.startsWith(u"main:"))
        return -1;
    bool ok = false;
    // Skips the five characters of "main:". What follows must be a number: "main:2" gives 2, while
    // "main:" and "main:x" give -1.
    const int slot = QStringView(key).mid(5).toInt(&ok);
    return ok ? slot : -1;
}

int PlanFormState::fieldAfter(int slot) { return slot < PlanDraft::slotCount - 1 ? slot + 1 : -1; }

// Lines up the item's middle with the view's middle, then clamps to the scrollable range. With a
// view of 400 and content of 800, an item 100 tall at 500 gives 550 - 200 = 350; at 700 the 550 is
// held at 400, and at 50 the -100 becomes 0. Content shorter than the view gives 0.
double PlanFormState::centredContentY(double itemTop, double itemHeight, double viewHeight, double contentHeight)
{
    const double maxY = std::max(0.0, contentHeight - viewHeight);
    return std::min(maxY, std::max(0.0, itemTop + itemHeight / 2 - viewHeight / 2));
}

QQuickItem *PlanFormState::findNamed(QQuickItem *item, const QString &name)
{
    if (!item)
        return nullptr;
    const QList<QQuickItem *> children = item->childItems();
    for (QQuickItem *child : children) {
        if (child->objectName() == name)
            return child;
        // A child's whole subtree is searched before its next sibling. The starting item's own
        // name is not compared.
        if (QQuickItem *found = findNamed(child, name))
            return found;
    }
    return nullptr;
}

QString PlanFormState::buddyPose(bool focused, const QString &text) const
{
    return PlanFormRules::buddyPose(focused, text);
}

} // namespace Morvane
