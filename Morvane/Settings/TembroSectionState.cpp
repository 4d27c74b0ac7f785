/*
 * Decides which parts of the card are visible from the model's settings, busy flag and token,
 * together with the user's filter pick. TembroSectionRows::of computes the rows as one value
 * without side effects. The state object recomputes them when the model signals a change, and
 * announces them if they differ or the update is forced.
 */
#include "Morvane/Settings/TembroSectionState.h"

#include "Platform/BlankTrim.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace Morvane {

TembroSectionRows TembroSectionRows::of(const std::optional<TembroSettings> &settings, bool isBusy, const QString &token,
                                        bool onlyProjects)
{
    TembroSectionRows rows;
    if (settings) {
        const bool connected = settings->connected;
        // A missing status becomes an empty string that matches none of the cases below, so a
        // connected account then gets neither notice nor picker.
        const QString status = settings->status.value_or(QString());
        const bool hasProjects = !settings->projects.isEmpty();
        const bool anySelected = std::any_of(settings->projects.cbegin(), settings->projects.cend(),
                                             [](const TembroProject &p) { return p.selected; });
        rows.expiredNotice = connected && status == u"unauthorized";
        rows.tokenEntry = !connected || status == u"unauthorized";
        rows.unavailableNotice = connected && status == u"unavailable";
        const bool working = connected && status == u"ok";
        // A selected project keeps this true even after the user picks "Alle", until settings
        // arrive in which none is selected.
        rows.filterValue = onlyProjects || anySelected;
        rows.picker = working && hasProjects;
        rows.projectToggles = working && hasProjects && rows.filterValue;
        rows.disconnect = connected;
        rows.connectTitle = isBusy ? u"Prüft …"_s : connected ? u"Token ersetzen"_s : u"Verbinden"_s;
    } else {
        rows.connectTitle = isBusy ? u"Prüft …"_s : u"Verbinden"_s;
    }
    rows.connectEnabled = !isBusy && !Platform::isSpacesAndTabsOnly(token);
    return rows;
}

TembroSectionState::TembroSectionState(QObject *parent) : QObject(parent) {}

void TembroSectionState::setModel(TembroSettingsModel *model)
{
    if (m_model == model)
        return;
    if (m_model)
        disconnect(m_model, nullptr, this, nullptr);
    m_model = model;
    if (m_model) {
        connect(m_model, &TembroSettingsModel::settingsChanged, this, [this] { update(); });
        connect(m_model, &TembroSettingsModel::isBusyChanged, this, [this] { update(); });
        connect(m_model, &TembroSettingsModel::tokenChanged, this, [this] { update(); });
    }
    // Listeners to this signal still see the old rows; update() replaces them right after.
    Q_EMIT modelChanged();
    update();
}

void TembroSectionState::pickFilter(bool onlyProjects)
{
    if (m_onlyProjects != onlyProjects) {
        m_onlyProjects = onlyProjects;
        // Forced because onlyProjects is announced through rowsChanged too. With a project already
        // selected, filterValue is true either way, so the rows can be equal although the pick has
        // changed.
        update(true);
    }
    // Stands outside the check above on purpose: the filter can show "Bestimmte Projekte" merely
    // because projects are selected, with m_onlyProjects still false, and "Alle" must work then
    // too.
    if (!onlyProjects && m_model)
        m_model->startSelectAllProjects();
}

void TembroSectionState::update(bool force)
{
    TembroSectionRows rows = m_model ? TembroSectionRows::of(m_model->settings(), m_model->isBusy(), m_model->token(), m_onlyProjects)
                                     : TembroSectionRows::of(std::nullopt, false, {}, m_onlyProjects);
    if (rows == m_rows && !force)
        return;
    m_rows = std::move(rows);
    Q_EMIT rowsChanged();
}

} // namespace Morvane
