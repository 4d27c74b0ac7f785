/*
 * Builds toast records, keeps them in a list and chooses how each tone is drawn. Script objects
 * become items through applyFields(), used by both show() and update(), and then enter the list by
 * append() or replace(). List changes end in one itemsChanged signal per call, which is how
 * observers learn of them; calls that change nothing stay silent.
 */
#include "DesignKit/Controls/Toast.h"

#include <QJSEngine>

#include <utility>

using namespace Qt::StringLiterals;

namespace DesignKit {

DKToastAction::DKToastAction(QString label, bool dismisses, std::function<void()> perform)
    : id(QUuid::createUuid()), label(std::move(label)), dismisses(dismisses), perform(std::move(perform))
{
}

DKToastItem::DKToastItem(QUuid id, DKTone::Tone tone, QString title, std::optional<QString> description,
                         std::optional<DKToastAction> action, std::optional<double> duration, bool isBusy)
    : id(id), tone(tone), title(std::move(title)), description(std::move(description)), action(std::move(action)),
      isBusy(isBusy)
{
    // The parameters hide the members of the same name, so this-> is needed to reach the members.
    // A given duration wins even when it is 0; only a missing one falls back to 6 with an action
    // or 2.4 without.
    this->duration = duration.value_or(this->action ? defaultActionDuration : defaultDuration);
}

DKToastItem DKToastItem::withMessage(QUuid id, DKTone::Tone tone, QString message,
                                     std::optional<DKToastAction> action, std::optional<double> duration, bool isBusy)
{
    return DKToastItem(id, tone, std::move(message), std::nullopt, std::move(action), duration, isBusy);
}

QString DKToastItem::announcement() const
{
    if (description && !description->isEmpty())
        return title + u". "_s + *description;
    return title;
}

void DKToastList::setItems(const QList<DKToastItem> &items)
{
    // Item equality leaves out an action's callback but includes its id, so a list that differs
    // only in callbacks counts as unchanged.
    if (m_items == items)
        return;
    m_items = items;
    Q_EMIT itemsChanged();
}

void DKToastList::append(const DKToastItem &item)
{
    m_items.append(item);
    Q_EMIT itemsChanged();
}

// Several elements may share the id, and each is overwritten. The result tells whether the id was
// found, not whether anything changed: replacing an item with an equal one returns true without a
// signal.
bool DKToastList::replace(const DKToastItem &item)
{
    bool found = false;
    bool changed = false;
    for (DKToastItem &existing : m_items) {
        if (existing.id != item.id)
            continue;
        found = true;
        if (!(existing == item)) {
            existing = item;
            changed = true;
        }
    }
    if (changed)
        Q_EMIT itemsChanged();
    return found;
}

void DKToastList::remove(const QUuid &id)
{
    if (m_items.removeIf([&](const DKToastItem &item) { return item.id == id; }) > 0)
        Q_EMIT itemsChanged();
}

// Returns a copy of the first match, so changing it does not touch the list until it is passed to
// replace().
std::optional<DKToastItem> DKToastList::find(const QUuid &id) const
{
    for (const DKToastItem &item : m_items) {
        if (item.id == id)
            return item;
    }
    return std::nullopt;
}

namespace {

// A value that is not a function gives an empty std::function, which callers must test before
// calling. The script function is captured by value, so it stays available as long as the action
// does. A script error is logged and goes no further.
std::function<void()> callback(QJSValue function)
{
    if (!function.isCallable())
        return {};
    return [function]() mutable {
        const QJSValue result = function.call();
        if (result.isError())
            qWarning("Toast action failed: %s", qPrintable(result.toString()));
    };
}

// Applies the fields named in `fields` to `item`. Unnamed fields stay as they are.
void applyFields(DKToastItem &item, const QJSValue &fields, bool durationGiven)
{
    // Numbers outside the tone range are pulled to the nearest end, so the cast yields a value
    // between Neutral and Danger.
    if (fields.hasProperty(u"tone"_s))
        item.tone = DKTone::Tone(std::clamp(fields.property(u"tone"_s).toInt(), int(DKTone::Neutral),
                                            int(DKTone::Danger)));
    // When both names are given, title wins and message is ignored.
    if (fields.hasProperty(u"title"_s))
        item.title = fields.property(u"title"_s).toString();
    else if (fields.hasProperty(u"message"_s))
        item.setMessage(fields.property(u"message"_s).toString());
    if (fields.hasProperty(u"description"_s)) {
        const QJSValue description = fields.property(u"description"_s);
        item.description = description.isNull() || description.isUndefined()
            ? std::nullopt
            : std::optional<QString>(description.toString());
    }
    if (fields.hasProperty(u"action"_s)) {
        const QJSValue action = fields.property(u"action"_s);
        if (action.isObject()) {
            // Each pass builds a new action with a new id, so an update that names an action
            // object compares as changed even if its label is the same. Anything other than an
            // object, such as null, removes the action.
            item.action = DKToastAction(action.property(u"label"_s).toString(),
                                        action.property(u"dismisses"_s).toBool(),
                                        callback(action.property(u"perform"_s)));
        } else {
            item.action.reset();
        }
    }
    if (durationGiven)
        item.duration = fields.property(u"duration"_s).toNumber();
    if (fields.hasProperty(u"isBusy"_s))
        item.isBusy = fields.property(u"isBusy"_s).toBool();
}

} // namespace

QString DKToastList::show(const QJSValue &fields)
{
    DKToastItem item(QUuid::createUuid(), DKTone::Neutral, QString());
    const bool durationGiven = fields.hasProperty(u"duration"_s);
    applyFields(item, fields, durationGiven);
    // The default can be chosen only after the fields are applied, because it depends on whether
    // they brought an action: 6 with one, 2.4 without.
    if (!durationGiven)
        item.duration = item.action ? DKToastItem::defaultActionDuration : DKToastItem::defaultDuration;
    append(item);
    return item.idText();
}

bool DKToastList::update(const QString &id, const QJSValue &changes)
{
    std::optional<DKToastItem> item = find(QUuid::fromString(id));
    if (!item)
        return false;
    // Works on a copy and writes it back whole, giving one signal for any number of fields. The
    // duration changes only if it is named: adding an action to a 2.4 s toast leaves it at 2.4 s.
    applyFields(*item, changes, changes.hasProperty(u"duration"_s));
    return replace(*item);
}

DKToastStyle::Accessory DKToastStyle::accessory(bool isBusy, bool hasAction)
{
    if (!hasAction)
        return NoAccessory;
    return isBusy ? Spinner : ActionButton;
}

DKToastStyle::IconKind DKToastStyle::iconKind(DKTone::Tone tone)
{
    switch (tone) {
    case DKTone::Neutral: return NoIcon;
    case DKTone::Info:
    case DKTone::Warning: return ToneIcon;
    case DKTone::Available:
    case DKTone::Danger: return Badge;
    }
    // Reached only by a tone outside the listed values.
    return NoIcon;
}

QString DKToastStyle::iconName(DKTone::Tone tone)
{
    switch (tone) {
    case DKTone::Neutral: return QString();
    case DKTone::Info: return u"circleInfo"_s;
    case DKTone::Warning: return u"triangleWarning"_s;
    case DKTone::Available: return u"check"_s;
    case DKTone::Danger: return u"xmark"_s;
    }
    return QString();
}

QString DKToastStyle::iconColor(DKTone::Tone tone)
{
    return tone == DKTone::Neutral ? QString() : DKTone::colorTokenName(tone);
}

} // namespace DesignKit
