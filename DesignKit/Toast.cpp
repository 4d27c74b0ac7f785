/*
 * Builds toast values from C++ arguments or from a JavaScript object and keeps them in a list that
 * signals when its content changes. show() fills a fresh item from the spec and appends it;
 * update() copies the stored item, applies the named fields to the copy and hands it to replace().
 * Items are matched by UUID, which show() returns as text so that the caller can pass it to
 * update() later. The style functions at the end turn tone, busy state and action into the
 * accessory and icon to draw.
 */
#include "Toast.h"

#include <QJSEngine>

#include <utility>

using namespace Qt::StringLiterals;

namespace DesignKit {

// Each action gets a random id of its own, so two actions built from the same label and callback
// still differ in id.
DKToastAction::DKToastAction(QString label, bool dismisses, std::function<void()> perform)
    : id(QUuid::createUuid()), label(std::move(label)), dismisses(dismisses), perform(std::move(perform))
{
}

DKToastItem::DKToastItem(QUuid id, DKTone::Tone tone, QString title, std::optional<QString> description,
                         std::optional<DKToastAction> action, std::optional<double> duration, bool isBusy)
    : id(id), tone(tone), title(std::move(title)), description(std::move(description)), action(std::move(action)),
      isBusy(isBusy)
{
    // The parameter `action` has been moved from by now and hides the member, hence
    // `this->action`. An explicit duration wins, even 0; without one, the presence of an action
    // picks the default.
    this->duration = duration.value_or(this->action ? defaultActionDuration : defaultDuration);
}

DKToastItem DKToastItem::withMessage(QUuid id, DKTone::Tone tone, QString message,
                                     std::optional<DKToastAction> action, std::optional<double> duration, bool isBusy)
{
    return DKToastItem(id, tone, std::move(message), std::nullopt, std::move(action), duration, isBusy);
}

QString DKToastItem::announcement() const
{
    // Title "Saved" with description "Two files" gives "Saved. Two files"; a missing or empty
    // description gives just "Saved".
    if (description && !description->isEmpty())
        return title + u". "_s + *description;
    return title;
}

void DKToastList::setItems(const QList<DKToastItem> &items)
{
    // Setting an equal list emits nothing, so views are not told to refresh for no change.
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

// Overwrites the stored item in place, so its position in the list stays. The result tells whether
// the id was found, not whether something changed: an equal item returns true without a signal.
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

// Hands out a copy, so edits to the result reach the list only through replace().
std::optional<DKToastItem> DKToastList::find(const QUuid &id) const
{
    for (const DKToastItem &item : m_items) {
        if (item.id == id)
            return item;
    }
    return std::nullopt;
}

namespace {

// Gives an empty std::function for a value that is not callable, so test `perform` before invoking
// it. Otherwise the lambda holds its own QJSValue, which keeps the script function referenced.
std::function<void()> callback(QJSValue function)
{
    if (!function.isCallable())
        return {};
    return [function]() mutable {
        // A script exception comes back as an error value; it is logged here and goes no further.
        const QJSValue result = function.call();
        if (result.isError())
            qWarning("Toast action failed: %s", qPrintable(result.toString()));
    };
}

// Applies the fields named in `spec` to `item`. Unnamed fields stay as they are.
void applySpec(DKToastItem &item, const QJSValue &spec, bool durationGiven)
{
    // Out-of-range numbers are pulled to the nearest tone: -1 becomes Neutral and 9 becomes
    // Danger.
    if (spec.hasProperty(u"tone"_s))
        item.tone = DKTone::Tone(std::clamp(spec.property(u"tone"_s).toInt(), int(DKTone::Neutral),
                                            int(DKTone::Danger)));
    // `title` takes precedence; when both are present, `message` is ignored.
    if (spec.hasProperty(u"title"_s))
        item.title = spec.property(u"title"_s).toString();
    else if (spec.hasProperty(u"message"_s))
        item.setMessage(spec.property(u"message"_s).toString());
    // A property that is present but null or undefined clears the description, while leaving it
    // out keeps the old one.
    if (spec.hasProperty(u"description"_s)) {
        const QJSValue description = spec.property(u"description"_s);
        item.description = description.isNull() || description.isUndefined()
            ? std::nullopt
            : std::optional<QString>(description.toString());
    }
    if (spec.hasProperty(u"action"_s)) {
        const QJSValue action = spec.property(u"action"_s);
        if (action.isObject()) {
            item.action = DKToastAction(action.property(u"label"_s).toString(),
                                        action.property(u"dismisses"_s).toBool(),
                                        callback(action.property(u"perform"_s)));
        } else {
            // Naming `action` with a non-object such as null removes the current action.
            item.action.reset();
        }
    }
    if (durationGiven)
        item.duration = spec.property(u"duration"_s).toNumber();
    if (spec.hasProperty(u"isBusy"_s))
        item.isBusy = spec.property(u"isBusy"_s).toBool();
}

} // namespace

QString DKToastList::show(const QJSValue &spec)
{
    DKToastItem item(QUuid::createUuid(), DKTone::Neutral, QString());
    const bool durationGiven = spec.hasProperty(u"duration"_s);
    applySpec(item, spec, durationGiven);
    // The default depends on the action, which is known only after applySpec() has run.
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
    // Without a `duration` in the changes the stored one stays, even if the action is added or
    // removed.
    applySpec(*item, changes, changes.hasProperty(u"duration"_s));
    return replace(*item);
}

DKToastStyle::Accessory DKToastStyle::accessory(bool isBusy, bool hasAction)
{
    // The action is tested first: a busy toast without one gets no spinner, and a busy toast with
    // one shows the spinner instead of the button.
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
    // Reached only by a value outside the enumerators, which is drawn like Neutral.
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
    // Neutral has no icon, so it has no icon colour either.
    return tone == DKTone::Neutral ? QString() : DKTone::colorToken(tone);
}

} // namespace DesignKit
