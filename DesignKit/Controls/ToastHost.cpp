/*
 * Turns a toast list into model rows with placement, countdowns and leave animations. Changes to
 * the list, the hover state, the motion setting or a measured height first choose an animation and
 * then call sync(), which compares the computed layout with the rows. One timer serves all
 * countdowns, set to the earliest deadline. Expiry and dismissing actions remove the toast from
 * the list, and the rows follow through its change signal. A removed toast may linger as a leaving
 * row until its fade ends.
 */
#include "DesignKit/Controls/ToastHost.h"

#include "Platform/Clock.h"

#include <QSet>
#include <QTimer>

#include <cmath>

namespace DesignKit {

namespace {

std::unique_ptr<DKDeadlineTimer> bootTimer() { return std::make_unique<DKBootDeadlineTimer>(); }

} // namespace

DKToastHostModel::DKToastHostModel(QObject *parent)
    : QAbstractListModel(parent), m_clock(&Platform::Clock::system())
{
    setTiming(*m_clock, bootTimer());
}

DKToastHostModel::~DKToastHostModel() = default;

// Destroying the previous timer also ends its connection. The new one starts unarmed, so it is
// armed here for countdowns that already exist.
void DKToastHostModel::setTiming(Platform::Clock &clock, std::unique_ptr<DKDeadlineTimer> timer)
{
    m_clock = &clock;
    m_timer = std::move(timer);
    connect(m_timer.get(), &DKDeadlineTimer::reached, this, &DKToastHostModel::checkDeadlines);
    armTimer();
}

QList<DKToastItem> DKToastHostModel::listItems() const { return m_toasts ? m_toasts->items() : QList<DKToastItem>(); }

void DKToastHostModel::setToasts(DKToastList *toasts)
{
    if (m_toasts == toasts)
        return;
    if (m_toasts)
        disconnect(m_toasts, nullptr, this, nullptr);
    m_toasts = toasts;
    if (m_toasts) {
        connect(m_toasts, &DKToastList::itemsChanged, this, &DKToastHostModel::onListChanged);
        // Without a list, listItems() is empty, so this sync clears the rows, and with no
        // animation set they go at once.
        connect(m_toasts, &QObject::destroyed, this, [this] {
            setAnimation(DKCurveTiming::none());
            sync();
        });
    }
    // Records the starting ids so that the first change after the switch is compared with this
    // list and not with the previous one.
    m_lastIds.clear();
    for (const DKToastItem &item : listItems())
        m_lastIds.append(item.id);
    setAnimation(DKCurveTiming::none());
    sync();
    Q_EMIT toastsChanged();
}

void DKToastHostModel::setHovering(bool hovering)
{
    if (m_hovering == hovering)
        return;
    m_hovering = hovering;
    Q_EMIT hoveringChanged();
    // Expanding and collapsing follow the pointer at once.
    setAnimation(DKCurveTiming::none());
    sync();
}

void DKToastHostModel::setReduceMotion(bool reduceMotion)
{
    if (m_reduceMotion == reduceMotion)
        return;
    m_reduceMotion = reduceMotion;
    Q_EMIT reduceMotionChanged();
    setAnimation(DKCurveTiming::none());
    sync();
}

void DKToastHostModel::setAnimation(const DKCurveTiming &animation)
{
    if (m_animation == animation)
        return;
    m_animation = animation;
    Q_EMIT animationChanged();
}

void DKToastHostModel::onListChanged()
{
    QList<QUuid> ids;
    for (const DKToastItem &item : listItems())
        ids.append(item.id);
    // The order of the ids counts too, so a reordering animates, while a replacement that keeps
    // every id does not. The animation must be set before sync(), which uses it to time the
    // leaving rows.
    if (ids != m_lastIds) {
        setAnimation(DKToastStack::listAnimation(m_reduceMotion, ids.size(), m_lastCount));
        // Updated after listAnimation() has read it, and only when the length differs.
        if (ids.size() != m_lastIds.size())
            m_lastCount = ids.size();
    } else {
        setAnimation(DKCurveTiming::none());
    }
    m_lastIds = ids;
    sync();
}

// Leaving rows are skipped, so a toast that comes back while its old row fades counts as new.
int DKToastHostModel::rowOf(const QUuid &id) const
{
    for (int i = 0; i < m_rows.size(); ++i) {
        if (!m_rows[i].leaving && m_rows[i].item.id == id)
            return i;
    }
    return -1;
}

// Rows are found by key because their indexes can shift while a fade runs. Keys come from a
// counter, so a late timer whose row has already gone finds nothing and cannot remove a newer row
// for the same toast.
void DKToastHostModel::dropGhost(quint64 key)
{
    for (int i = 0; i < m_rows.size(); ++i) {
        if (m_rows[i].key == key && m_rows[i].leaving) {
            beginRemoveRows({}, i, i);
            m_rows.removeAt(i);
            endRemoveRows();
            return;
        }
    }
}

void DKToastHostModel::sync()
{
    // Signals and announcements sent during a pass can lead back here, for instance when a view
    // measures a new row. A nested pass would change m_rows under the running loops, so the
    // request is only noted and another pass follows.
    if (m_syncing) {
        m_syncAgain = true;
        return;
    }
    m_syncing = true;
    do {
        m_syncAgain = false;
        syncOnce();
    } while (m_syncAgain);
    m_syncing = false;
}

void DKToastHostModel::syncOnce()
{
    const QList<DKToastItem> items = listItems();
    QHash<QUuid, DKToastItem> byId;
    for (const DKToastItem &item : items) {
        // For duplicate ids the first element counts, as in DKToastList::find().
        if (!byId.contains(item.id))
            byId.insert(item.id, item);
    }

    // A toast that left the list takes its measured height with it.
    m_measured.removeIf([&](const QHash<QUuid, qreal>::iterator it) { return !byId.contains(it.key()); });

    const DKToastStackLayout layout = DKToastStack::layout(items, m_measured, m_hovering, m_reduceMotion);
    QList<DKToastRowPlacement> placements;
    QSet<QUuid> shown;
    for (const DKToastRowPlacement &placement : layout.rows) {
        // Duplicate ids would otherwise yield two placements competing for one row.
        if (!shown.contains(placement.id)) {
            shown.insert(placement.id);
            placements.append(placement);
        }
    }

    // Rows no longer shown leave: their countdown ends with them, and they fade (and move down)
    // for the length of this change's animation.
    QList<quint64> dropNow;
    for (int i = 0; i < m_rows.size(); ++i) {
        Row &row = m_rows[i];
        if (row.leaving || shown.contains(row.item.id))
            continue;
        row.leaving = true;
        m_countdowns.remove(row.item.id);
        row.placement.opacity = 0;
        row.placement.clickable = false;
        row.placement.running = false;
        row.placement.z = 0;
        // Moves the row down by its own height, preferring the framed height when there is one.
        // With reduced motion it fades in place.
        if (!m_reduceMotion)
            row.placement.offset = row.placement.framedHeight.value_or(row.placement.naturalHeight);
        Q_EMIT dataChanged(index(i), index(i));
        if (m_animation.animated()) {
            // The key is copied because the row reference may no longer be valid when the timer
            // fires.
            const quint64 key = row.key;
            QTimer::singleShot(m_animation.durationMs(), this, [this, key] { dropGhost(key); });
        } else {
            // Removal waits until the loop is over, since taking a row out here would shift the
            // indexes still to be visited.
            dropNow.append(row.key);
        }
    }
    for (quint64 key : std::as_const(dropNow))
        dropGhost(key);

    // Newly shown toasts get a row with their full duration and are announced.
    for (const DKToastRowPlacement &placement : std::as_const(placements)) {
        if (rowOf(placement.id) >= 0)
            continue;
        // Drops a fading row of the same toast before adding the new one. Going from the back
        // keeps the remaining indexes valid as rows disappear.
        for (int i = int(m_rows.size()) - 1; i >= 0; --i) {
            if (m_rows[i].leaving && m_rows[i].item.id == placement.id)
                dropGhost(m_rows[i].key);
        }
        const DKToastItem &item = byId[placement.id];
        const int at = int(m_rows.size());
        beginInsertRows({}, at, at);
        // New rows go to the end whatever their place in the stack; position, offset and z from
        // the placement tell a view where to draw them.
        m_rows.append(Row{m_nextKey++, item, placement, false});
        endInsertRows();
        // The countdown is created once per row. updateCountdowns() at the end of the pass sets
        // whether it runs, and a later replacement of the item does not restart it.
        m_countdowns.insert(item.id, DKToastCountdown(item.duration));
        (m_announcer ? *m_announcer : DKAnnouncing::current()).announce(item.announcement());
    }

    // Shown rows follow the caller's replacements and the new placement.
    for (const DKToastRowPlacement &placement : std::as_const(placements)) {
        const int i = rowOf(placement.id);
        if (i < 0)
            continue;
        Row &row = m_rows[i];
        const DKToastItem &item = byId[placement.id];
        // Rows inserted just above normally match already and send no second signal.
        if (row.item == item && row.placement == placement)
            continue;
        row.item = item;
        row.placement = placement;
        Q_EMIT dataChanged(index(i), index(i));
    }

    const bool layoutMoved = layout.height != m_layout.height || layout.expanded != m_layout.expanded;
    // Stored before the signal, so that handlers read the new layout.
    m_layout = layout;
    if (layoutMoved)
        Q_EMIT layoutChanged();
    updateCountdowns();
}

void DKToastHostModel::updateCountdowns()
{
    // One reading of the clock serves all rows, so toasts that pause or resume together do so at
    // the same instant.
    const auto now = m_clock->boot();
    for (const Row &row : std::as_const(m_rows)) {
        if (row.leaving)
            continue;
        auto it = m_countdowns.find(row.item.id);
        if (it != m_countdowns.end())
            it->setRunning(row.placement.running, now);
    }
    armTimer();
}

void DKToastHostModel::armTimer()
{
    if (!m_timer)
        return;
    std::optional<std::chrono::milliseconds> earliest;
    for (const DKToastCountdown &countdown : std::as_const(m_countdowns)) {
        const auto deadline = countdown.deadline();
        // Countdowns without a deadline are passed over. With deadlines at 5000 ms and 3200 ms,
        // the timer is armed for 3200.
        if (deadline && (!earliest || *deadline < *earliest))
            earliest = deadline;
    }
    if (earliest)
        m_timer->arm(*earliest);
    else
        m_timer->disarm();
}

void DKToastHostModel::checkDeadlines()
{
    const auto now = m_clock->boot();
    // Ids are collected first because removing a toast triggers a sync that erases from
    // m_countdowns, which would break the iteration.
    QList<QUuid> expired;
    for (auto it = m_countdowns.cbegin(); it != m_countdowns.cend(); ++it) {
        const auto deadline = it->deadline();
        if (deadline && *deadline <= now)
            expired.append(it.key());
    }
    for (const QUuid &id : std::as_const(expired))
        removeToast(id);
    // Needed when nothing had expired, as no sync has then set the timer again.
    armTimer();
}

std::optional<double> DKToastHostModel::remaining(const QUuid &id) const
{
    const auto it = m_countdowns.constFind(id);
    if (it == m_countdowns.cend())
        return std::nullopt;
    return it->remaining(m_clock->boot());
}

void DKToastHostModel::setMeasuredHeight(const QUuid &id, qreal height)
{
    // Ignores NaN, infinite and negative heights, and reports for toasts that have no row or are
    // already leaving.
    if (!std::isfinite(height) || height < 0 || rowOf(id) < 0)
        return;
    // Stopping at an equal height keeps a view that reports after every layout from causing
    // endless syncs.
    if (m_measured.contains(id) && m_measured.value(id) == height)
        return;
    m_measured.insert(id, height);
    // A row measured as it comes in keeps the animation of its insertion; later changes of its
    // height do not animate.
    if (!m_syncing)
        setAnimation(DKCurveTiming::none());
    sync();
}

void DKToastHostModel::clickAction(const QUuid &id)
{
    if (!m_toasts || rowOf(id) < 0)
        return;
    // The action is taken from the list rather than the row, so the click uses the caller's
    // current one.
    const std::optional<DKToastItem> item = m_toasts->find(id);
    if (!item || !item->action)
        return;
    const DKToastAction action = *item->action;
    // The callback may destroy this host, so the guarded pointer is tested before any member is
    // used again. If the callback removed the toast itself, the later removal finds nothing.
    const QPointer<DKToastHostModel> self(this);
    if (action.perform)
        action.perform();
    if (self && action.dismisses)
        removeToast(id);
}

// Touches only the list; the row and the countdown go when the list's signal leads to sync().
void DKToastHostModel::removeToast(const QUuid &id)
{
    if (m_toasts)
        m_toasts->remove(id);
}

int DKToastHostModel::rowCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : int(m_rows.size()); }

QVariant DKToastHostModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const Row &row = m_rows[index.row()];
    switch (role) {
    case IdRole: return row.item.idText();
    case ToneRole: return int(row.item.tone);
    case Qt::DisplayRole:
    case TitleRole: return row.item.title;
    case DescriptionRole: return row.item.descriptionText();
    case HasDescriptionRole: return row.item.hasDescription();
    case HasActionRole: return row.item.hasAction();
    case ActionLabelRole: return row.item.actionLabel();
    case BusyRole: return row.item.isBusy;
    case PositionRole: return row.placement.position;
    // A row without a framed height reports 0.
    case FramedHeightRole: return row.placement.framedHeight.value_or(0);
    case OffsetRole: return row.placement.offset;
    case ScaleRole: return row.placement.scale;
    case OpacityRole: return row.placement.opacity;
    case ClickableRole: return row.placement.clickable;
    case ZRole: return row.placement.z;
    case RunningRole: return row.placement.running;
    case LeavingRole: return row.leaving;
    default: return {};
    }
}

QHash<int, QByteArray> DKToastHostModel::roleNames() const
{
    // The names rowScale, rowOpacity and stackZ keep clear of the scale, opacity and z properties
    // that every QML Item already has.
    return {
        {IdRole, "toastId"},
        {ToneRole, "tone"},
        {TitleRole, "title"},
        {DescriptionRole, "description"},
        {HasDescriptionRole, "hasDescription"},
        {HasActionRole, "hasAction"},
        {ActionLabelRole, "actionLabel"},
        {BusyRole, "isBusy"},
        {PositionRole, "position"},
        {FramedHeightRole, "framedHeight"},
        {OffsetRole, "offset"},
        {ScaleRole, "rowScale"},
        {OpacityRole, "rowOpacity"},
        {ClickableRole, "clickable"},
        {ZRole, "stackZ"},
        {RunningRole, "running"},
        {LeavingRole, "leaving"},
    };
}

} // namespace DesignKit
