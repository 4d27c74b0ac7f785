#pragma once

#include <QObject>
#include <QSettings>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>

namespace Platform {

// A settings suite ("user defaults"): one JSON file, so a number stays a number and a Boolean a
// Boolean when read back. Keep one store per suite in a process (`suite()`): two objects on one
// file would not see each other's changes, and only the store that writes announces them.
//
// Values are what JSON holds: Booleans, numbers (whole numbers read back as qint64), texts,
// lists and maps of these. Other variants are stored as their JSON form (a date as its text).
class SettingsStore : public QObject
{
    Q_OBJECT

public:
    // The suite kept in the file at `filePath` (created with its folder on the first write).
    // A file that is not a JSON object is moved aside to "<file>.broken" with a warning, and the
    // suite starts empty.
    explicit SettingsStore(const QString &filePath, QObject *parent = nullptr);
    ~SettingsStore() override;

    // Where the application's suites live: "Morvane" in the user's configuration folder
    // ($XDG_CONFIG_HOME/Morvane; under QStandardPaths' test mode, its test folder).
    static QString folder();
    // The process's store of the suite `name` ("<folder>/<name>.json"), created on first use and
    // kept for the life of the process.
    static SettingsStore &suite(const QString &name);
    // The standard suite, named by the application's identifier.
    static SettingsStore &standard();
    // The registered JSON format of every suite.
    static QSettings::Format format();

    QString filePath() const;

    bool contains(const QString &key) const;
    QVariant value(const QString &key, const QVariant &fallback = {}) const;
    bool boolValue(const QString &key, bool fallback = false) const;
    QStringList keys() const;

    // Writes at once; announces valueChanged when the stored value changes.
    void setValue(const QString &key, const QVariant &value);
    // Announces valueChanged when the key was there.
    void remove(const QString &key);

    // False when the file could not be written (the reason is logged).
    bool sync();

Q_SIGNALS:
    void valueChanged(const QString &key);

private:
    void open();

    QString m_filePath;
    std::unique_ptr<QSettings> m_settings;
};

} // namespace Platform
