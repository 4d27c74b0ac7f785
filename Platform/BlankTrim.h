#pragma once

#include <QString>
#include <QStringView>

namespace Platform {

// Titles and names lose only leading and trailing spaces and tabs: other white space (a
// no-break space, a line break) is what the user typed and stays.
QStringView trimmedOfSpacesAndTabs(QStringView text);
QString trimmedOfSpacesAndTabs(const QString &text);

// True when the text holds nothing but spaces and tabs (or nothing at all).
bool isSpacesAndTabsOnly(QStringView text);

} // namespace Platform
