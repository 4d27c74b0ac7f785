/*
 * Keeps one set of effective appearance values, built from raw portal settings with overrides laid
 * on top. The constructor subscribes to changes and starts an asynchronous full read; its reply
 * and later change signals edit the stored settings inside update(). That function recomputes the
 * values, stores them and emits a notify signal for those that differ, and overrides take the same
 * path. The value getters return the stored result, so they never wait for the bus.
 */
#include "DesignKit/Foundation/Appearance.h"

#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusServiceWatcher>
#include <QDBusVariant>
#include <QJSEngine>
#include <QLoggingCategory>
#include <QPointer>

#include <cmath>

Q_LOGGING_CATEGORY(lcAppearance, "designkit.appearance", QtInfoMsg)

namespace DesignKit {

namespace {

using SettingsTable = QMap<QString, QVariantMap>;

const QString kPortalPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString kSettingsInterface = QStringLiteral("org.freedesktop.portal.Settings");
const QString kAppearanceGroup = QStringLiteral("org.freedesktop.appearance");
const QString kGnomeGroup = QStringLiteral("org.gnome.desktop.interface");

// The keys we follow; everything else the portal sends is ignored.
const QString kColorScheme = QStringLiteral("color-scheme");
const QString kContrast = QStringLiteral("contrast");
const QString kReducedMotion = QStringLiteral("reduced-motion");
const QString kTextScalingFactor = QStringLiteral("text-scaling-factor");
const QString kEnableAnimations = QStringLiteral("enable-animations");

// Both settings groups share one flat hash, so the group is part of the id, for example
// "org.gnome.desktop.interface", a newline, then "text-scaling-factor".
QString settingId(const QString &group, const QString &key)
{
    return group + u'\n' + key;
}

// Filters both the full read and single changes, so m_settings can hold at most five entries.
bool isFollowed(const QString &group, const QString &key)
{
    if (group == kAppearanceGroup)
        return key == kColorScheme || key == kContrast || key == kReducedMotion;
    if (group == kGnomeGroup)
        return key == kTextScalingFactor || key == kEnableAnimations;
    return false;
}

// Some portal versions wrap a value in one more variant.
QVariant unwrapped(QVariant v)
{
    // Peels at most four layers and stops at the first value that is not a QDBusVariant. A value
    // wrapped deeper stays a variant, fails the type checks in fromPortal() and leaves the default
    // in place.
    for (int i = 0; i < 4 && v.metaType() == QMetaType::fromType<QDBusVariant>(); ++i)
        v = v.value<QDBusVariant>().variant();
    return v;
}

// Bool, double and string do not count, so a color-scheme sent as true or "1" is refused instead
// of being converted to 1.
bool isIntegral(const QVariant &v)
{
    switch (v.metaType().id()) {
    case QMetaType::UInt:
    case QMetaType::Int:
    case QMetaType::UChar:
    case QMetaType::UShort:
    case QMetaType::Short:
    case QMetaType::ULongLong:
    case QMetaType::LongLong:
        return true;
    default:
        return false;
    }
}

std::optional<qint64> integral(const QVariant &v)
{
    if (!v.isValid() || !isIntegral(v))
        return std::nullopt;
    return v.toLongLong();
}

std::optional<bool> boolean(const QVariant &v)
{
    if (v.metaType().id() != QMetaType::Bool)
        return std::nullopt;
    return v.toBool();
}

// Integers are accepted too, so a scale sent as the integer 2 becomes 2.0, while the string "1.25"
// gives nothing.
std::optional<double> number(const QVariant &v)
{
    if (v.metaType().id() != QMetaType::Double && !isIntegral(v))
        return std::nullopt;
    return v.toDouble();
}

void registerTypes()
{
    // The static's initialiser runs once per process, so further instances do not register the
    // type again.
    static const bool done = [] {
        qDBusRegisterMetaType<SettingsTable>();
        return true;
    }();
    Q_UNUSED(done)
}

} // namespace

DKAppearance::DKAppearance(const QDBusConnection &bus, const QString &service, QObject *parent)
    : QObject(parent)
    , m_bus(bus)
    , m_service(service)
{
    registerTypes();
    // Without a bus there is no watcher and no read, so readFinished() is not emitted. Overrides
    // still work, because update() needs no connection.
    if (!m_bus.isConnected()) {
        qCDebug(lcAppearance) << "no session bus; the appearance keeps its defaults";
        return;
    }
    // Subscribing comes before the first read, so a change made while that read is under way is
    // not missed. The slot is given by name, so its signature has to stay in step with the
    // declaration of onSettingChanged().
    m_bus.connect(m_service, kPortalPath, kSettingsInterface, QStringLiteral("SettingChanged"), this,
                  SLOT(onSettingChanged(QString, QString, QDBusVariant)));
    // A portal that starts later (or restarts) is read when its name appears.
    m_serviceWatcher = new QDBusServiceWatcher(m_service, m_bus, QDBusServiceWatcher::WatchForRegistration, this);
    connect(m_serviceWatcher, &QDBusServiceWatcher::serviceRegistered, this, &DKAppearance::readAll);
    // The watcher reports registrations from now on, so a portal that is already running has to be
    // read here.
    readAll();
}

DKAppearance::~DKAppearance() = default;

DKAppearance *DKAppearance::instance()
{
    static QPointer<DKAppearance> shared;
    // Kept apart from the pointer: once the application object has deleted the instance, shared is
    // null but created stays true, so later calls return null instead of building a second
    // instance during shutdown.
    static bool created = false;
    if (!created) {
        created = true;
        shared = new DKAppearance(QDBusConnection::sessionBus(), portalService, QCoreApplication::instance());
    }
    return shared;
}

DKAppearance *DKAppearance::create(QQmlEngine *, QJSEngine *)
{
    DKAppearance *shared = instance();
    // The QML engine would otherwise own the singleton and delete it with itself, although C++
    // code and other engines share it.
    if (shared)
        QJSEngine::setObjectOwnership(shared, QJSEngine::CppOwnership);
    return shared;
}

void DKAppearance::readAll()
{
    auto message = QDBusMessage::createMethodCall(m_service, kPortalPath, kSettingsInterface, QStringLiteral("ReadAll"));
    message << QStringList{kAppearanceGroup, kGnomeGroup};
    // Each read takes the next number, and only the reply to the newest one counts. If the portal
    // registers while read 1 is pending, read 2 starts, and the reply to 1 is dropped because 1 !=
    // 2.
    const quint64 generation = ++m_generation;
    auto *watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(message), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
            [this, generation](QDBusPendingCallWatcher *w) { onReadAllFinished(w, generation); });
}

void DKAppearance::onReadAllFinished(QDBusPendingCallWatcher *watcher, quint64 generation)
{
    // Done ahead of the early returns so that each path frees the watcher, and deferred because
    // the watcher is still emitting its signal.
    watcher->deleteLater();
    if (generation != m_generation)
        return; // a newer read is under way
    const QDBusMessage reply = watcher->reply();
    // An error changes only the availability flag; settings stored by an earlier successful read
    // stay in effect.
    if (reply.type() != QDBusMessage::ReplyMessage) {
        qCDebug(lcAppearance) << "no portal settings:" << reply.errorName() << reply.errorMessage();
        setPortalAvailable(false);
        Q_EMIT readFinished();
        return;
    }
    // This signature guarantees exactly one argument of the expected shape, which constFirst() and
    // the cast below rely on.
    if (reply.signature() != u"a{sa{sv}}") {
        qCWarning(lcAppearance) << "portal settings reply has the signature" << reply.signature()
                                << "instead of a{sa{sv}}; ignored";
        Q_EMIT readFinished();
        return;
    }
    const auto table = qdbus_cast<SettingsTable>(reply.arguments().constFirst());
    // Filled from scratch and then swapped in whole, so a key missing from this reply loses its
    // old value and returns to its default.
    QHash<QString, QVariant> settings;
    for (auto group = table.cbegin(); group != table.cend(); ++group) {
        for (auto entry = group->cbegin(); entry != group->cend(); ++entry) {
            if (isFollowed(group.key(), entry.key()))
                settings.insert(settingId(group.key(), entry.key()), unwrapped(entry.value()));
        }
    }
    // Both members change inside one update(), so slots run by its signals see the new settings
    // and the new availability together.
    update([&] {
        m_settings = settings;
        m_portalAvailable = true;
    });
    Q_EMIT readFinished();
}

void DKAppearance::onSettingChanged(const QString &group, const QString &key, const QDBusVariant &value)
{
    if (!isFollowed(group, key))
        return;
    // Replaces this one key and leaves the others alone; availability is not touched here.
    update([&] { m_settings.insert(settingId(group, key), unwrapped(value.variant())); });
}

// Starts from the defaults and judges each key by itself, so one bad value does not spoil the
// rest. An absent key is silent, an unusable one is logged. This runs on each update(), so the
// same bad value can be logged repeatedly.
DKAppearance::Values DKAppearance::fromPortal() const
{
    Values v;
    auto setting = [this](const QString &group, const QString &key) {
        return m_settings.value(settingId(group, key));
    };
    auto warn = [](const QString &key, const QVariant &value) {
        qCWarning(lcAppearance) << "portal setting" << key << "has the unusable value" << value << "; default kept";
    };

    // color-scheme: 0 no preference, 1 prefer dark, 2 prefer light.
    if (const QVariant raw = setting(kAppearanceGroup, kColorScheme); raw.isValid()) {
        const auto scheme = integral(raw);
        if (scheme && *scheme >= 0 && *scheme <= 2)
            v.colorScheme = *scheme == 1 ? Dark : Light;
        else
            warn(kColorScheme, raw);
    }
    // contrast: 0 no preference, 1 high.
    if (const QVariant raw = setting(kAppearanceGroup, kContrast); raw.isValid()) {
        const auto contrast = integral(raw);
        if (contrast && (*contrast == 0 || *contrast == 1))
            v.highContrast = *contrast == 1;
        else
            warn(kContrast, raw);
    }
    // reduced-motion (newer portals): 0 no preference, 1 reduce; else GNOME's animation switch.
    bool motionKnown = false;
    if (const QVariant raw = setting(kAppearanceGroup, kReducedMotion); raw.isValid()) {
        const auto motion = integral(raw);
        if (motion && (*motion == 0 || *motion == 1)) {
            v.reduceMotion = *motion == 1;
            // Set for 0 as well as 1, so a portal that says "no preference" wins over GNOME's
            // switch. A value such as 5 is logged and leaves the decision to that switch.
            motionKnown = true;
        } else {
            warn(kReducedMotion, raw);
        }
    }
    if (!motionKnown) {
        if (const QVariant raw = setting(kGnomeGroup, kEnableAnimations); raw.isValid()) {
            if (const auto animations = boolean(raw))
                v.reduceMotion = !*animations;
            else
                warn(kEnableAnimations, raw);
        }
    }
    if (const QVariant raw = setting(kGnomeGroup, kTextScalingFactor); raw.isValid()) {
        const auto factor = number(raw);
        // Zero, negative numbers, infinity and NaN are refused, so textScale is positive whenever
        // it comes from the portal.
        if (factor && std::isfinite(*factor) && *factor > 0)
            v.textScale = *factor;
        else
            warn(kTextScalingFactor, raw);
    }
    return v;
}

DKAppearance::Values DKAppearance::effective() const
{
    Values v = fromPortal();
    // The enumerator's position is the index into m_overrides, so a new Setting also needs a
    // larger array and its own branch here.
    auto overridden = [this](Setting s) -> const QVariant & { return m_overrides[size_t(s)]; };
    if (const QVariant &o = overridden(Setting::colorScheme); o.isValid())
        v.colorScheme = ColorScheme(o.toInt());
    if (const QVariant &o = overridden(Setting::highContrast); o.isValid())
        v.highContrast = o.toBool();
    if (const QVariant &o = overridden(Setting::reduceMotion); o.isValid())
        v.reduceMotion = o.toBool();
    if (const QVariant &o = overridden(Setting::textScale); o.isValid())
        v.textScale = o.toDouble();
    if (const QVariant &o = overridden(Setting::boldText); o.isValid())
        v.boldText = o.toBool();
    if (const QVariant &o = overridden(Setting::reduceTransparency); o.isValid())
        v.reduceTransparency = o.toBool();
    return v;
}

// Compares the effective values before and after the change, not the raw ones. With a text scale
// override of 1.5, a portal change from 1 to 1.25 gives 1.5 both times and no signal.
void DKAppearance::update(const std::function<void()> &change)
{
    const Values before = m_current;
    const bool wasAvailable = m_portalAvailable;
    change();
    const Values after = effective();
    // Stored before the first signal, so a slot that calls a getter sees the new values. The value
    // comparisons below use local copies, which a slot that calls update() again does not disturb.
    m_current = after;
    if (before.colorScheme != after.colorScheme)
        Q_EMIT colorSchemeChanged();
    if (before.highContrast != after.highContrast)
        Q_EMIT highContrastChanged();
    if (before.reduceMotion != after.reduceMotion)
        Q_EMIT reduceMotionChanged();
    if (before.textScale != after.textScale)
        Q_EMIT textScaleChanged();
    if (before.boldText != after.boldText)
        Q_EMIT boldTextChanged();
    if (before.reduceTransparency != after.reduceTransparency)
        Q_EMIT reduceTransparencyChanged();
    if (wasAvailable != m_portalAvailable)
        Q_EMIT portalAvailableChanged();
}

void DKAppearance::setPortalAvailable(bool available)
{
    if (m_portalAvailable == available)
        return;
    m_portalAvailable = available;
    Q_EMIT portalAvailableChanged();
}

void DKAppearance::setOverride(Setting setting, const QVariant &value)
{
    // Text that is not a number converts to 0 and is refused here, and the previous override
    // stays. An invalid QVariant skips the check because it means removal.
    if (setting == Setting::textScale && value.isValid()) {
        const double factor = value.toDouble();
        if (!std::isfinite(factor) || factor <= 0) {
            qCWarning(lcAppearance) << "text scale override" << value << "is not a positive number; ignored";
            return;
        }
    }
    update([&] { m_overrides[size_t(setting)] = value; });
}

void DKAppearance::clearOverrides()
{
    // Clears all overrides in a single update(), so each property signals at most once, and only
    // if its value really differs.
    update([&] { m_overrides = {}; });
}

DKAppearance::ColorScheme DKAppearance::colorScheme() const
{
    return m_current.colorScheme;
}

bool DKAppearance::highContrast() const
{
    return m_current.highContrast;
}

bool DKAppearance::reduceMotion() const
{
    return m_current.reduceMotion;
}

double DKAppearance::textScale() const
{
    return m_current.textScale;
}

bool DKAppearance::boldText() const
{
    return m_current.boldText;
}

bool DKAppearance::reduceTransparency() const
{
    return m_current.reduceTransparency;
}

} // namespace DesignKit
