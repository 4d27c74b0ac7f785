/*
 * Publishes the badge as a Unity launcher signal on D-Bus, sent without waiting for an answer.
 * Each update carries the application's URI and a property map built from the label.
 */
#include "DockBadge.h"

#include <QDBusMessage>

using namespace Qt::StringLiterals;

namespace Morvane {

DockBadge::DockBadge(QString desktopEntry, QDBusConnection bus, QObject *parent)
    : QObject(parent), m_desktopEntry(std::move(desktopEntry)), m_bus(std::move(bus))
{
}

QString DockBadge::defaultDesktopEntry() { return QStringLiteral(MORVANE_BUNDLE_ID); }

QString DockBadge::appUri() const { return u"application://"_s + m_desktopEntry + u".desktop"_s; }

QString DockBadge::objectPath() const
{
    // D-Bus path elements allow only ASCII letters, digits and underscores, so "org.example.App-1"
    // becomes "org_example_App_1".
    QString element = m_desktopEntry;
    for (QChar &c : element) {
        if (!(c.isLetterOrNumber() && c.unicode() < 128))
            c = u'_';
    }
    return u"/com/canonical/unity/launcherentry/"_s + element;
}

QVariantMap DockBadge::properties(const std::optional<QString> &label)
{
    bool isNumber = false;
    // The count property is numeric: "3" shows as count 3, while "Plan" fails to parse and sets
    // urgent with the count hidden. No label clears both flags.
    const qint64 count = label ? label->toLongLong(&isNumber) : 0;
    if (label && isNumber) {
        return {{u"count"_s, QVariant::fromValue(count)},
                {u"count-visible"_s, true},
                {u"urgent"_s, false}};
    }
    return {{u"count-visible"_s, false}, {u"urgent"_s, label.has_value()}};
}

void DockBadge::setLabel(const std::optional<QString> &label)
{
    m_label = label;
    QDBusMessage signal = QDBusMessage::createSignal(objectPath(), u"com.canonical.Unity.LauncherEntry"_s, u"Update"_s);
    signal << appUri() << properties(label);
    m_bus.send(signal); // nobody listening is fine: no dock shows badges then
}

} // namespace Morvane
