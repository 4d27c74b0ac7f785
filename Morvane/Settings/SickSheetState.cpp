/*
 * Keeps the offered days and the user's pick, and works out the selection, rows and footnote anew
 * at each read. present() starts a round, and choose() then moves the pick within its options.
 */
#include "Morvane/Settings/SickSheetState.h"

#include "Morvane/Settings/SickCopy.h"

#include <QVariantMap>

using namespace Qt::StringLiterals;

namespace Morvane {

SickSheetState::SickSheetState(QObject *parent) : QObject(parent) {}

void SickSheetState::present(const QStringList &options)
{
    m_options = options;
    // An empty choice makes selected() fall back to the first option; a kept one could name a day
    // that is no longer offered.
    m_chosen.clear();
    Q_EMIT rowsChanged();
    Q_EMIT changed();
}

void SickSheetState::choose(const QString &since)
{
    if (!m_options.contains(since) || m_chosen == since)
        return;
    m_chosen = since;
    Q_EMIT changed();
}

QString SickSheetState::selected() const
{
    if (!m_chosen.isEmpty())
        return m_chosen;
    return m_options.isEmpty() ? QString() : m_options.constFirst();
}

QVariantList SickSheetState::rows() const
{
    QVariantList out;
    for (const SickCopy::Row &row : SickCopy::rows(m_options))
        out.append(QVariantMap{{u"since"_s, row.since}, {u"label"_s, row.label}});
    return out;
}

QString SickSheetState::footnote() const { return SickCopy::sheetFootnote(m_options, selected()); }

} // namespace Morvane
