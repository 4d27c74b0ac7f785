#pragma once

// The server-side settings: the reply of the settings request, and both the body and the reply
// of the settings update.

#include "Morvane/Backend/WireRecord.h"

#include <QJsonObject>
#include <QMetaType>
#include <QString>

#include <optional>

namespace Morvane {

struct SettingsResponse
{
    Q_GADGET
    Q_PROPERTY(QString morningAt MEMBER morningAt CONSTANT)
    Q_PROPERTY(QString eveningAt MEMBER eveningAt CONSTANT)
    Q_PROPERTY(QString email MEMBER email CONSTANT)
    Q_PROPERTY(QVariant morningReminder READ qmlMorningReminder CONSTANT)
    Q_PROPERTY(QVariant eveningReminder READ qmlEveningReminder CONSTANT)
    Q_PROPERTY(QVariant focusReminder READ qmlFocusReminder CONSTANT)
    Q_PROPERTY(QVariant focusAt READ qmlFocusAt CONSTANT)

public:
    // Times are "HH:mm". The settings screen reads an absent flag as on and an absent `focusAt`
    // as "13:00"; the record itself keeps them absent, so an update sends back only what came.
    QString morningAt;
    QString eveningAt;
    QString email; // for the monthly duel mail
    std::optional<bool> morningReminder;
    std::optional<bool> eveningReminder;
    std::optional<bool> focusReminder;
    std::optional<QString> focusAt;

    bool operator==(const SettingsResponse &) const = default;
    static SettingsResponse decode(const Platform::Json::Value &v);
    QJsonObject encode() const;

    QVariant qmlMorningReminder() const { return WireRecord::toVariant(morningReminder); }
    QVariant qmlEveningReminder() const { return WireRecord::toVariant(eveningReminder); }
    QVariant qmlFocusReminder() const { return WireRecord::toVariant(focusReminder); }
    QVariant qmlFocusAt() const { return WireRecord::toVariant(focusAt); }
};

} // namespace Morvane
