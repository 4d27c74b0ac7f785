/*
 * Keeps each settings suite in a JSON file, with QSettings doing the caching and file access
 * through readJson and writeJson. A change goes through setValue or remove, which sync to the file
 * first and emit valueChanged last, so a receiver that reads the key back gets the new state.
 * suite() hands out one shared store per name.
 */
#include "SettingsStore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLoggingCategory>
#include <QStandardPaths>

using namespace Qt::StringLiterals;

namespace Platform {
namespace {

Q_LOGGING_CATEGORY(lcSettings, "settings")

bool readJson(QIODevice &device, QSettings::SettingsMap &map)
{
    const QByteArray bytes = device.readAll();
    // An empty or blank file counts as an empty suite, not as a format error, so the constructor
    // does not move it aside.
    if (bytes.trimmed().isEmpty())
        return true;
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return false;
    const QJsonObject object = document.object();
    // Just the top level becomes keys: {"a": {"b": 1}} gives one key "a" holding a map, not "a/b".
    for (auto it = object.begin(); it != object.end(); ++it)
        map.insert(it.key(), it.value().toVariant());
    return true;
}

bool writeJson(QIODevice &device, const QSettings::SettingsMap &map)
{
    QJsonObject object;
    for (auto it = map.begin(); it != map.end(); ++it)
        object.insert(it.key(), QJsonValue::fromVariant(it.value()));
    const QByteArray bytes = QJsonDocument(object).toJson(QJsonDocument::Indented);
    return device.write(bytes) == bytes.size();
}

} // namespace

QSettings::Format SettingsStore::format()
{
    // Each registration takes one of QSettings' few custom format slots, so the static makes it
    // happen once.
    static const QSettings::Format f = QSettings::registerFormat(u"json"_s, readJson, writeJson);
    return f;
}

SettingsStore::SettingsStore(const QString &filePath, QObject *parent) : QObject(parent), m_filePath(filePath)
{
    open();
    if (m_settings->status() == QSettings::FormatError) {
        // Keep what could not be read; a write would otherwise replace it.
        const QString aside = m_filePath + u".broken"_s;
        // QFile::rename does not overwrite, so an earlier ".broken" file has to go first; the
        // latest one is kept.
        QFile::remove(aside);
        const bool moved = QFile::rename(m_filePath, aside);
        qCWarning(lcSettings, "Settings file %s is not a JSON object; %s", qPrintable(m_filePath),
                  moved ? qPrintable(u"moved to "_s + aside) : "it could not be moved aside");
        // status() keeps the first error it met, so the suite continues on a fresh QSettings.
        m_settings.reset();
        open();
    }
}

SettingsStore::~SettingsStore() = default;

void SettingsStore::open() { m_settings = std::make_unique<QSettings>(m_filePath, format()); }

QString SettingsStore::folder()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + u"/Morvane"_s;
}

SettingsStore &SettingsStore::suite(const QString &name)
{
    // Main thread only, like every settings read; the stores live as long as the process.
    static QHash<QString, SettingsStore *> stores;
    // A reference into the hash: a new name yields a null slot, and the assignment below fills it.
    // Nothing may insert into the hash in between, or the reference could dangle.
    SettingsStore *&store = stores[name];
    if (!store)
        store = new SettingsStore(folder() + u'/' + name + u".json"_s);
    return *store;
}

SettingsStore &SettingsStore::standard() { return suite(QStringLiteral(MORVANE_BUNDLE_ID)); }

QString SettingsStore::filePath() const { return m_filePath; }

bool SettingsStore::contains(const QString &key) const { return m_settings->contains(key); }

QVariant SettingsStore::value(const QString &key, const QVariant &fallback) const
{
    return m_settings->value(key, fallback);
}

bool SettingsStore::boolValue(const QString &key, bool fallback) const
{
    // A key holding JSON null gets the fallback like a missing one, while a stored false wins over
    // a fallback of true.
    const QVariant v = m_settings->value(key);
    return v.isValid() && !v.isNull() ? v.toBool() : fallback;
}

QStringList SettingsStore::keys() const { return m_settings->allKeys(); }

void SettingsStore::setValue(const QString &key, const QVariant &value)
{
    // Kept in the form it will have when read from the file, so a read in this process gives
    // what the next start reads (an int comes back as qint64, a string list as a list).
    const QVariant stored = QJsonValue::fromVariant(value).toVariant();
    // Worked out before the write, which would make both sides equal. The contains() test makes
    // the first write of a key count as a change, whatever its value.
    const bool changed = !m_settings->contains(key) || m_settings->value(key) != stored;
    m_settings->setValue(key, stored);
    sync();
    if (changed)
        Q_EMIT valueChanged(key);
}

void SettingsStore::remove(const QString &key)
{
    if (!m_settings->contains(key))
        return;
    m_settings->remove(key);
    sync();
    Q_EMIT valueChanged(key);
}

bool SettingsStore::sync()
{
    QDir().mkpath(QFileInfo(m_filePath).absolutePath());
    // Also reads in what other processes wrote to the file; such changes are not announced by
    // valueChanged.
    m_settings->sync();
    if (m_settings->status() == QSettings::AccessError) {
        qCWarning(lcSettings, "Settings file %s could not be written", qPrintable(m_filePath));
        return false;
    }
    return true;
}

} // namespace Platform
