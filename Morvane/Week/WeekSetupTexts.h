#pragma once

// The fixed texts of the week set-up rows: title, placeholder and caption per kind, and the two
// choices of a question.

#include "Morvane/Backend/TodayResponse.h"
#include "Morvane/Backend/WeekAgreements.h"

#include <QObject>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace Morvane::WeekSetupTexts {

QString title(WeekKind kind);
QString placeholder(WeekKind kind);
// The shared task's bonus comes from the day's shared task, 3 without one.
QString caption(WeekKind kind, const WeekQuestion &question, const std::optional<TodayResponse> &day);
// "<name> schlägt vor: <text>" of a partner's proposal.
QString proposalLine(const WeekQuestion &question);

} // namespace Morvane::WeekSetupTexts

namespace Morvane {

// QML face: `WeekSetupTexts.title(kind)` …, kinds and choices as numbers.
class WeekSetupTextsQml : public QObject
{
    Q_OBJECT
    QML_NAMED_ELEMENT(WeekSetupTexts)
    QML_SINGLETON

public:
    using QObject::QObject;

    Q_INVOKABLE QString title(int kind) const;
    Q_INVOKABLE QString placeholder(int kind) const;
    // question: a WeekQuestion; day: the day reply or null.
    Q_INVOKABLE QString caption(int kind, const QVariant &question, const QVariant &day) const;
    Q_INVOKABLE QString proposalLine(const QVariant &question) const;
    // The questions present in the setup, in kind order: [{kind, question}].
    Q_INVOKABLE QVariantList entries(const QVariant &setup) const;
    // [{title, choice}] of a question: propose gives Festlegen/Ohne, answer Annehmen/Ablehnen.
    Q_INVOKABLE QVariantList options(const QVariant &question) const;
};

} // namespace Morvane
