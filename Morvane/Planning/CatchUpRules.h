#pragma once

// The rules of the catch-up section: how many of yesterday's items are open, which were ticked
// automatically and by what, the deadline as Berlin clock time, and which automatic ticks are new.

#include "Morvane/Backend/TodayResponse.h"

#include <QDateTime>
#include <QLocale>
#include <QObject>
#include <QStringList>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace Morvane::CatchUpRules {

int openCount(const CatchUp &catchUp);
// Done items ticked from the reminders or from Tembro, in item order.
QStringList autoTickedTitles(const CatchUp &catchUp);
// Exact, case-sensitive source keys; open items carry no label.
std::optional<QString> sourceLabel(bool done, const std::optional<QString> &doneSource);
// Two-digit hour and minute in Europe/Berlin (the system zone when that is unknown).
QString deadlineText(const QDateTime &deadline, const QLocale &locale = QLocale());
// The titles of `current` not in `previous`, in order.
QStringList newTitles(const QStringList &previous, const QStringList &current);

} // namespace Morvane::CatchUpRules

namespace Morvane {

// QML face of the rules: `CatchUpRules.sourceLabel(item.done, item.doneSource)` …
class CatchUpRulesQml : public QObject
{
    Q_OBJECT
    QML_NAMED_ELEMENT(CatchUpRules)
    QML_SINGLETON

public:
    using QObject::QObject;

    // catchUp: a CatchUp. Anything else counts as none.
    Q_INVOKABLE int openCount(const QVariant &catchUp) const;
    Q_INVOKABLE QStringList autoTickedTitles(const QVariant &catchUp) const;
    // doneSource: a text or null; answers a text or null.
    Q_INVOKABLE QVariant sourceLabel(bool done, const QVariant &doneSource) const;
    Q_INVOKABLE QString deadlineText(const QDateTime &deadline) const;
    Q_INVOKABLE QStringList newTitles(const QStringList &previous, const QStringList &current) const;
};

} // namespace Morvane
