/*
 * Loads fixture bytes and derives variants of a JSON document by changing one value. A path string
 * becomes a list of steps; a recursive walk follows them down and rebuilds each container on the
 * way back up, since Qt's JSON values are copies and not references into the document.
 */
#include "TestSupport.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QStringList>

namespace TestSupport {

QByteArray fixture(const QString &name)
{
    QFile file(QStringLiteral(MORVANE_FIXTURES_DIR "/") + name);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("missing fixture %s", qPrintable(name));
    return file.readAll();
}

namespace {

struct Step
{
    QString key; // object member, or empty for an index
    int index = -1;
};

// Splits a path such as items[0].title into the steps items, index 0 and title; dots only
// separate. The path needs at least one step, because apply reads the first without checking.
QList<Step> parsePath(const QString &path)
{
    QList<Step> steps;
    static const QRegularExpression part(QStringLiteral(R"(([^.\[\]]+)|\[(\d+)\])"));
    auto it = part.globalMatch(path);
    while (it.hasNext()) {
        const auto m = it.next();
        if (m.hasCaptured(1))
            steps.append({m.captured(1), -1});
        else
            steps.append({QString(), m.captured(2).toInt()});
    }
    return steps;
}

QJsonValue apply(const QJsonValue &node, const QList<Step> &steps, qsizetype at, const std::optional<QJsonValue> &value)
{
    const Step &step = steps[at];
    const bool last = at == steps.size() - 1;
    // A missing or non-object node becomes an empty object here, so absent parents on the path are
    // created.
    if (step.index < 0) {
        QJsonObject object = node.toObject();
        if (last) {
            if (value)
                object.insert(step.key, *value);
            else
                object.remove(step.key);
        } else {
            object.insert(step.key, apply(object.value(step.key), steps, at + 1, value));
        }
        return object;
    }
    // Array indexes must already exist: replace and removeAt do not grow the array.
    QJsonArray array = node.toArray();
    if (last) {
        if (value)
            array.replace(step.index, *value);
        else
            array.removeAt(step.index);
    } else {
        array.replace(step.index, apply(array.at(step.index), steps, at + 1, value));
    }
    return array;
}

} // namespace

QByteArray mutated(const QByteArray &json, const QString &path, std::optional<QJsonValue> value)
{
    const QJsonDocument doc = QJsonDocument::fromJson(json);
    const QJsonValue root = doc.isObject() ? QJsonValue(doc.object()) : QJsonValue(doc.array());
    const QJsonValue result = apply(root, parsePath(path), 0, value);
    return result.isArray() ? QJsonDocument(result.toArray()).toJson(QJsonDocument::Compact)
                            : QJsonDocument(result.toObject()).toJson(QJsonDocument::Compact);
}

} // namespace TestSupport
