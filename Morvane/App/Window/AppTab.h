#pragma once

#include <QList>
#include <QString>
#include <QStringView>

#include <optional>

namespace Morvane {

// The three tabs of the main window. Views name them by their raw values.
enum class AppTab {
    heute,
    woche,
    einstellungen,
};

// Every tab, in order.
QList<AppTab> allTabs();
// The raw value: "heute", "woche", "einstellungen".
QString rawValue(AppTab tab);
// The tab of a raw value; none for any other text.
std::optional<AppTab> appTab(QStringView rawValue);
// The title shown in the bar: "Heute", "Woche", "Einstellungen".
QString title(AppTab tab);

} // namespace Morvane
