/*
 * Turns loosely typed QML values into sidebar entries and derives selection steps, row looks,
 * spoken labels and menu commands from them. Everything works on its arguments alone and keeps no
 * state. Lists from QML go through items(), which yields one entry per input, and both ids() and
 * commandsFor() build on that.
 */
#include "DesignKit/Shell/Sidebar.h"

#include "DesignKit/Shell/AppShellMetrics.h"

#include <QJSValue>
#include <QLoggingCategory>

#include <cmath>

using namespace Qt::StringLiterals;

Q_DECLARE_LOGGING_CATEGORY(lcShell)

namespace DesignKit {

namespace {

std::optional<qint64> wholeNumber(const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return std::nullopt;
    bool ok = false;
    const double number = value.toDouble(&ok);
    // Accepts 3.0 but not 2.5, infinity or NaN. The bound stays just below 2^53, up to which a
    // double holds every whole number exactly, so the cast neither overflows nor rounds.
    if (!ok || !std::isfinite(number) || number != std::floor(number) || std::abs(number) > 9.0e15)
        return std::nullopt;
    return qint64(number);
}

// A wrapped JavaScript object becomes a QVariantMap here, the form items() tests for.
QVariant plain(QVariant value)
{
    // Values that come from JavaScript arrive wrapped.
    if (value.metaType() == QMetaType::fromType<QJSValue>())
        return value.value<QJSValue>().toVariant();
    return value;
}

} // namespace

void DKSidebarItem::setCountValue(const QVariant &value)
{
    // A value that is not a whole number clears the count.
    count = wholeNumber(value);
}

DKSidebarItem DKSidebar::item(const QVariant &id, const QString &title, const QString &icon, const QVariant &count)
{
    return DKSidebarItem(plain(id), title, icon, wholeNumber(count));
}

std::optional<int> DKSidebar::listTarget(const QVariantList &ids, const QVariant &selection, int step)
{
    const qsizetype index = ids.indexOf(selection);
    // Also covers an empty list, so the clamp below never gets an upper bound of -1.
    if (index < 0)
        return std::nullopt;
    const qsizetype last = ids.size() - 1;
    // Only the sign of the step counts: from index 1 of three ids, a step of 5 leads to 2, and a
    // further one stays at 2.
    const qsizetype target = index + (step > 0 ? 1 : step < 0 ? -1 : 0);
    return int(std::clamp<qsizetype>(target, 0, last));
}

DKSidebarRowLook DKSidebar::rowLook(bool selected, bool hovered)
{
    // Selection wins over hover.
    if (selected)
        return {u"surfaceElevated"_s, 1, u"textPrimary"_s, u"textPrimary"_s, true};
    if (hovered)
        return {u"buttonGhostFillHoverOnMuted"_s, 0.5, u"textSecondary"_s, u"textSecondary"_s, false};
    return {u"surfaceElevated"_s, 0, u"textMuted"_s, u"textSecondary"_s, false};
}

QString DKSidebar::accessibleLabel(const QString &title, const QVariant &count)
{
    const QString text = DKAppShellMetrics::countText(count);
    return text.isEmpty() ? title : title + u", "_s + text;
}

QList<DKSidebarCommand> DKSidebar::commands(const QList<DKSidebarItem> &items)
{
    QList<DKSidebarCommand> out;
    // Positions count from 1 and indices from 0; twelve items give nine commands, the last with
    // Ctrl+9.
    for (int n = 1; n <= 9 && n <= items.size(); ++n) {
        const DKSidebarItem &item = items[n - 1];
        out.append({n, item.title, item.id, u"Ctrl+"_s + QString::number(n)});
    }
    return out;
}

QVariantList DKSidebar::commandsFor(const QVariantList &list)
{
    QVariantList out;
    for (const DKSidebarCommand &command : commands(items(list)))
        out.append(QVariant::fromValue(command));
    return out;
}

QList<DKSidebarItem> DKSidebar::items(const QVariantList &list)
{
    QList<DKSidebarItem> out;
    for (const QVariant &entry : list) {
        const QVariant value = plain(entry);
        if (value.metaType() == QMetaType::fromType<DKSidebarItem>()) {
            out.append(value.value<DKSidebarItem>());
        } else if (value.metaType() == QMetaType::fromType<QVariantMap>()) {
            const QVariantMap map = value.toMap();
            out.append(DKSidebarItem(map.value(u"id"_s), map.value(u"title"_s).toString(),
                                     map.value(u"icon"_s).toString(), wholeNumber(map.value(u"count"_s))));
        } else {
            qCWarning(lcShell) << "not a sidebar item:" << value;
            // An empty item holds the place of the bad entry, so later entries keep their index
            // and shortcut number.
            out.append(DKSidebarItem());
        }
    }
    return out;
}

QVariantList DKSidebar::ids(const QVariantList &list)
{
    QVariantList out;
    for (const DKSidebarItem &item : items(list))
        out.append(item.id);
    return out;
}

} // namespace DesignKit
