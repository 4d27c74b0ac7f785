#pragma once

#include "Morvane/Settings/TembroSettingsModel.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace Morvane {

// What the Tembro card shows below its intro, by the model's state.
struct TembroSectionRows
{
    bool expiredNotice = false;     // "Token abgelaufen"
    bool tokenEntry = false;
    bool unavailableNotice = false; // "tembro ist gerade nicht erreichbar"
    bool picker = false;            // "Alle" / "Bestimmte Projekte"
    bool projectToggles = false;
    bool disconnect = false;        // "tembro trennen"
    bool filterValue = false;       // the picker shows "Bestimmte Projekte"
    QString connectTitle;
    bool connectEnabled = false;

    bool operator==(const TembroSectionRows &) const = default;

    static TembroSectionRows of(const std::optional<TembroSettings> &settings, bool isBusy, const QString &token,
                                bool onlyProjects);
};

// The Tembro card's state over its model: the rows above and the user's pick in the filter
// during the card's life. Every control calls one action of the model.
class TembroSectionState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(Morvane::TembroSettingsModel *model READ model WRITE setModel NOTIFY modelChanged)
    Q_PROPERTY(bool onlyProjects READ onlyProjects NOTIFY rowsChanged)
    Q_PROPERTY(bool showsExpiredNotice READ showsExpiredNotice NOTIFY rowsChanged)
    Q_PROPERTY(bool showsTokenEntry READ showsTokenEntry NOTIFY rowsChanged)
    Q_PROPERTY(bool showsUnavailableNotice READ showsUnavailableNotice NOTIFY rowsChanged)
    Q_PROPERTY(bool showsPicker READ showsPicker NOTIFY rowsChanged)
    Q_PROPERTY(bool showsProjectToggles READ showsProjectToggles NOTIFY rowsChanged)
    Q_PROPERTY(bool showsDisconnect READ showsDisconnect NOTIFY rowsChanged)
    Q_PROPERTY(bool filterValue READ filterValue NOTIFY rowsChanged)
    Q_PROPERTY(QString connectTitle READ connectTitle NOTIFY rowsChanged)
    Q_PROPERTY(bool connectEnabled READ connectEnabled NOTIFY rowsChanged)

public:
    explicit TembroSectionState(QObject *parent = nullptr);

    TembroSettingsModel *model() const { return m_model; }
    void setModel(TembroSettingsModel *model);
    bool onlyProjects() const { return m_onlyProjects; }

    // The user picked a segment: "Bestimmte Projekte" only shows the projects, "Alle" also asks
    // the backend for every project.
    Q_INVOKABLE void pickFilter(bool onlyProjects);

    const TembroSectionRows &rows() const { return m_rows; }
    bool showsExpiredNotice() const { return m_rows.expiredNotice; }
    bool showsTokenEntry() const { return m_rows.tokenEntry; }
    bool showsUnavailableNotice() const { return m_rows.unavailableNotice; }
    bool showsPicker() const { return m_rows.picker; }
    bool showsProjectToggles() const { return m_rows.projectToggles; }
    bool showsDisconnect() const { return m_rows.disconnect; }
    bool filterValue() const { return m_rows.filterValue; }
    QString connectTitle() const { return m_rows.connectTitle; }
    bool connectEnabled() const { return m_rows.connectEnabled; }

Q_SIGNALS:
    void modelChanged();
    void rowsChanged();

private:
    void update(bool force = false);

    QPointer<TembroSettingsModel> m_model;
    bool m_onlyProjects = false;
    TembroSectionRows m_rows = TembroSectionRows::of(std::nullopt, false, {}, false);
};

} // namespace Morvane
