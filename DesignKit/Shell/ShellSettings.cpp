/*
 * Hands out the store the shell reads and writes: the one set by the application while it exists,
 * otherwise a QSettings store made on demand. Writes that change something are announced by key.
 */
#include "DesignKit/Shell/ShellSettings.h"

#include <QCoreApplication>
#include <QPointer>

namespace DesignKit {

namespace {

// A QPointer, so shared() falls back to the standard store once the application's own is
// destroyed.
QPointer<DKShellSettings> &override()
{
    static QPointer<DKShellSettings> settings;
    return settings;
}

} // namespace

DKShellSettings &DKShellSettings::shared()
{
    if (DKShellSettings *settings = override())
        return *settings;
    // Built once and reused whenever no override is set.
    static auto *standard = new DKQSettingsShellSettings(QCoreApplication::instance());
    return *standard;
}

void DKShellSettings::setShared(DKShellSettings *settings)
{
    override() = settings;
}

DKQSettingsShellSettings::DKQSettingsShellSettings(QObject *parent)
    : DKShellSettings(parent)
    , m_settings(std::make_unique<QSettings>())
{
}

DKQSettingsShellSettings::DKQSettingsShellSettings(const QString &fileName, QSettings::Format format, QObject *parent)
    : DKShellSettings(parent)
    , m_settings(std::make_unique<QSettings>(fileName, format))
{
}

QVariant DKQSettingsShellSettings::value(const QString &key) const
{
    return m_settings->value(key);
}

void DKQSettingsShellSettings::setValue(const QString &key, const QVariant &value)
{
    // An equal value is neither written nor signalled, so a listener that writes the same value
    // back causes no loop.
    if (m_settings->value(key) == value)
        return;
    m_settings->setValue(key, value);
    Q_EMIT valueChanged(key);
}

} // namespace DesignKit
