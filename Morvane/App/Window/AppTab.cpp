/*
 * Maps each tab to its raw value and title by a switch, and text back to a tab by searching
 * allTabs(), so a new tab must be added in all three.
 */
#include "AppTab.h"

using namespace Qt::StringLiterals;

namespace Morvane {

QList<AppTab> allTabs()
{
    return {AppTab::heute, AppTab::woche, AppTab::einstellungen};
}

QString rawValue(AppTab tab)
{
    switch (tab) {
    case AppTab::heute:
        return u"heute"_s;
    case AppTab::woche:
        return u"woche"_s;
    case AppTab::einstellungen:
        return u"einstellungen"_s;
    }
    return {};
}

// The match is exact: "heute" gives a tab, the title "Heute" none.
std::optional<AppTab> appTab(QStringView text)
{
    for (const AppTab tab : allTabs()) {
        if (rawValue(tab) == text)
            return tab;
    }
    return std::nullopt;
}

QString title(AppTab tab)
{
    switch (tab) {
    case AppTab::heute:
        return u"Heute"_s;
    case AppTab::woche:
        return u"Woche"_s;
    case AppTab::einstellungen:
        return u"Einstellungen"_s;
    }
    return {};
}

} // namespace Morvane
