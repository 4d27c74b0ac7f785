/*
 * Keeps the last loaded day and shows it on the tray icon and the launcher badge. refresh()
 * updates the kept day and ends in showKept(), which sets the badge and calls updateTitle() to
 * derive title, tint and picture. Before install() there is no tray icon and updateTitle() does
 * nothing, while the badge is set all the same. Today's key is asked for at each redraw, so a kept
 * day loses its title once the key moves on.
 */
#include "StatusItem.h"

#include "Morvane/App/Tray/DaySummary.h"
#include "Morvane/App/Tray/DockBadge.h"
#include "Morvane/Backend/APIClient.h"

#include <QIcon>
#include <QPixmap>
#include <QSystemTrayIcon>

using namespace Qt::StringLiterals;

namespace Morvane {

StatusItem::StatusItem(APIClient *client, DockBadge *badge, TodayKey todayKey, QObject *parent)
    : QObject(parent),
      m_client(client),
      m_badge(badge),
      m_todayKey(std::move(todayKey)),
      // Stand-ins until the brand colours exist; the application sets its own.
      m_tints{QColor(0xff, 0x8a, 0x5b), QColor(0x4f, 0xb3, 0x9a), QColor(0x7c, 0x83, 0xfd)},
      m_templateColour(MenuIcon::panelInk()),
      m_shownTitle{.title = {}, .openPosition = std::nullopt, .accessibilityLabel = u"Morvane"_s}
{
}

StatusItem::~StatusItem() = default;

// The enum's values 0, 1 and 2 serve as indices, so their order must match the colours given to
// setTints().
QColor StatusItem::tintColour(MenuIcon::Tint tint) const { return m_tints.at(std::size_t(tint)); }

void StatusItem::install(const QString &iconPath)
{
    // The mask is set before the tray icon exists, so updateTitle() may dereference it once it has
    // seen m_tray.
    m_templateIcon = MenuIcon::templateImage(iconPath);
    if (!m_templateIcon)
        m_templateIcon = MenuIcon::fallbackSymbol();
    m_templateIcon->setText(u"Description"_s, u"Morvane"_s);

    m_tray = std::make_unique<QSystemTrayIcon>();
    connect(m_tray.get(), &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
        if (reason == QSystemTrayIcon::Trigger || reason == QSystemTrayIcon::Context)
            Q_EMIT clicked();
    });
    // The icon must be in place before show().
    updateTitle();
    m_tray->show();
}

void StatusItem::updateTitle()
{
    if (!m_tray)
        return;
    m_shownTitle = MenuIcon::statusTitle(m_lastDay, m_todayKey());
    if (m_shownTitle.openPosition)
        m_shownTint = MenuIcon::tintFor(*m_shownTitle.openPosition);
    else
        m_shownTint.reset();

    const QImage icon = m_shownTint ? MenuIcon::tinted(*m_templateIcon, tintColour(*m_shownTint)) : *m_templateIcon;
    m_shownImage = MenuIcon::compose(icon, !m_shownTint, m_shownTitle.title, m_templateColour, m_templateColour);
    m_tray->setIcon(QIcon(QPixmap::fromImage(m_shownImage)));
    m_tray->setToolTip(m_shownTitle.accessibilityLabel);
}

QCoro::Task<> StatusItem::refresh()
{
    // The item may be destroyed during a wait, so this pointer is tested after each one before a
    // member is touched.
    QPointer<StatusItem> self(this);
    QCoro::Task<DaySummary::LoadResult> loading = DaySummary::load(m_client.data());
    const DaySummary::LoadResult result = co_await loading;
    if (!self)
        co_return;
    switch (result.kind) {
    case DaySummary::LoadResult::Kind::loaded:
        m_lastDay = result.snapshot;
        break;
    case DaySummary::LoadResult::Kind::cleared:
        m_lastDay.reset();
        break;
    case DaySummary::LoadResult::Kind::unchanged:
        break;
    }
    // Read again now: the token may have gone while the request was under way. A keyring that
    // cannot say is no sign-out.
    bool signedIn = false;
    // A client that is gone counts as signed out, which drops the kept day.
    if (QPointer<APIClient> client = m_client) {
        const TokenRead read = co_await client->readToken();
        if (!self)
            co_return;
        signedIn = read.token || read.isUnavailable();
    }
    if (!signedIn)
        m_lastDay.reset();
    showKept();
}

void StatusItem::showKept()
{
    if (m_badge)
        m_badge->setLabel(DaySummary::badgeText(m_lastDay, m_todayKey()));
    updateTitle();
}

} // namespace Morvane
