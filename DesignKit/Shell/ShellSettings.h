#pragma once

// Where the shell keeps what it remembers between runs (the sidebar width). The application hands the
// shell its own settings store through setShared(); until then the shell uses the standard QSettings.

#include <QObject>
#include <QSettings>
#include <QString>
#include <QVariant>

#include <memory>

namespace DesignKit {

class DKShellSettings : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    // An invalid QVariant when the key holds nothing.
    virtual QVariant value(const QString &key) const = 0;
    virtual void setValue(const QString &key, const QVariant &value) = 0;

    // The store every shell uses; the application's, else one over the standard QSettings.
    static DKShellSettings &shared();
    // Replaces the shared store before any shell is made (not owned; it must outlive the shells). nullptr
    // goes back to the default.
    static void setShared(DKShellSettings *settings);

Q_SIGNALS:
    // A key changed, here or (where the store can tell) elsewhere.
    void valueChanged(const QString &key);
};

class DKQSettingsShellSettings final : public DKShellSettings
{
    Q_OBJECT

public:
    // The application's standard settings.
    explicit DKQSettingsShellSettings(QObject *parent = nullptr);
    // A settings file of its own.
    DKQSettingsShellSettings(const QString &fileName, QSettings::Format format, QObject *parent = nullptr);

    QVariant value(const QString &key) const override;
    void setValue(const QString &key, const QVariant &value) override;

private:
    std::unique_ptr<QSettings> m_settings;
};

} // namespace DesignKit
