#pragma once

// The week screen's state: the week reply in its holder, loaded through the backend client, and
// everything the screen draws from it. A load asked for while one runs joins it, so a late
// failure never covers fresh data and an older reply never replaces a newer one.

#include "Morvane/Backend/APIClient.h"
#include "Morvane/Backend/WeekResponse.h"
#include "Morvane/Week/KeyedRowsModel.h"
#include "Morvane/Week/RemoteValue.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <QCoroQmlTask>
#include <QCoroTask>

#include <functional>
#include <memory>

namespace Morvane {

// Announces the end of one load of the week screen to the callers who joined it.
class WeekLoadEnd : public QObject
{
    Q_OBJECT

Q_SIGNALS:
    void ended();
};

class WeekScreenState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QObject *client READ client WRITE setClientObject NOTIFY clientChanged) // APIClient
    Q_PROPERTY(bool loading READ loading NOTIFY loadingChanged)
    Q_PROPERTY(bool hasValue READ hasValue NOTIFY valueChanged)
    Q_PROPERTY(QVariant error READ error NOTIFY errorChanged)          // text, or null
    Q_PROPERTY(QVariant staleMessage READ staleMessage NOTIFY errorChanged) // with a value and an error
    Q_PROPERTY(QVariant duel READ duel NOTIFY valueChanged)            // Duel, or null
    Q_PROPERTY(QVariantMap monthBar READ monthBar NOTIFY valueChanged) // {label, left, right}
    Q_PROPERTY(QVariant unscoredNote READ unscoredNote NOTIFY valueChanged)
    Q_PROPERTY(QVariant unscoredNoteLong READ unscoredNoteLong NOTIFY valueChanged)
    Q_PROPERTY(QVariantList streakTiles READ streakTiles NOTIFY valueChanged) // [{name, days, accessibleName}]
    Q_PROPERTY(bool hasFinishedWeeks READ hasFinishedWeeks NOTIFY valueChanged)
    // {leftName, leftCount, rightName, rightCount, draws, accessibleName}
    Q_PROPERTY(QVariantMap record READ record NOTIFY valueChanged)
    // Finished weeks keyed by week key: {range, leftScore, rightScore, result ("unscored",
    // "winner", "draw"), winner, accessibleName, last}.
    Q_PROPERTY(Morvane::KeyedRowsModel *history READ history CONSTANT)

public:
    using Fetch = std::function<QCoro::Task<WeekResponse>()>;

    explicit WeekScreenState(QObject *parent = nullptr);

    APIClient *client() const { return m_client; }
    void setClient(APIClient *client);
    void setClientObject(QObject *client) { setClient(qobject_cast<APIClient *>(client)); }
    // Tests hand in their own fetch in place of the client's.
    void setFetch(Fetch fetch) { m_fetch = std::move(fetch); }

    bool loading() const { return m_loading; }
    bool hasValue() const { return m_week.value().has_value(); }
    const std::optional<WeekResponse> &value() const { return m_week.value(); }
    QVariant error() const;
    QVariant staleMessage() const;
    QVariant duel() const;
    QVariantMap monthBar() const;
    QVariant unscoredNote() const;
    QVariant unscoredNoteLong() const;
    QVariantList streakTiles() const;
    bool hasFinishedWeeks() const { return m_history->count() > 0; }
    QVariantMap record() const;
    KeyedRowsModel *history() const { return m_history; }

    // Loads the week; joins a load that runs.
    QCoro::Task<> loadAsync();
    Q_INVOKABLE QCoro::QmlTask load();

Q_SIGNALS:
    void clientChanged();
    void loadingChanged();
    void valueChanged();
    void errorChanged();

private:
    void setLoading(bool loading);
    void applyValue();

    QPointer<APIClient> m_client;
    Fetch m_fetch;
    RemoteValue<WeekResponse> m_week;
    KeyedRowsModel *m_history;
    bool m_loading = false;
    // The running load's end, which callers who join it wait for.
    std::shared_ptr<WeekLoadEnd> m_runningLoad;
};

} // namespace Morvane
