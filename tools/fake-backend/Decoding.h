#pragma once

// Strict reading of request bodies, as the client's records define them: every listed key of
// the right JSON kind, enumerations among their texts, times and day keys well formed, texts
// within their limits, and no key the record does not have. A violation throws BadRequest with
// the German text the client shows; the route then stores nothing.

#include <QByteArray>
#include <QDate>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace FakeBackendTool {

struct BadRequest
{
    QString message;
};

// Limits of the client's forms.
inline constexpr int titleLimit = 120;
inline constexpr int noteLimit = 500;

class Body
{
public:
    // A JSON object whose keys are all among `keys`.
    static Body parse(const QByteArray &bytes, const QStringList &keys);

    bool flag(const QString &key) const;
    std::optional<bool> optionalFlag(const QString &key) const;

    // A text of at most `limit` characters; blank texts fail unless `allowBlank`.
    QString text(const QString &key, int limit, bool allowBlank = false) const;
    std::optional<QString> optionalText(const QString &key, int limit) const;
    QString choice(const QString &key, const QStringList &allowed) const;
    std::optional<QString> optionalChoice(const QString &key, const QStringList &allowed) const;
    QString time(const QString &key) const;           // "HH:mm", 00:00 to 23:59
    std::optional<QString> optionalTime(const QString &key) const;
    QDate day(const QString &key) const;              // "yyyy-MM-dd"

    // Every element a text of at most `limit` characters (blank ones allowed: the route decides).
    QStringList texts(const QString &key, int limit) const;
    std::optional<QStringList> optionalTexts(const QString &key, int limit) const;
    QList<qint64> integers(const QString &key) const;

    Body object(const QString &key, const QStringList &keys) const;
    std::optional<Body> optionalObject(const QString &key, const QStringList &keys) const;
    const QJsonObject &raw() const { return m_object; }

    bool has(const QString &key) const;
    [[noreturn]] void fail(const QString &key, const QString &what) const;

private:
    Body(QJsonObject object, QString path, const QStringList &keys);
    QJsonValue value(const QString &key) const; // required: present and not null
    QString name(const QString &key) const;     // "week.stake.text"

    QJsonObject m_object;
    QString m_path;
};

} // namespace FakeBackendTool
