/*
 * Builds the version, date and heading texts of the update sheet; the heading joins version, title
 * and date with commas and leaves out a missing date.
 */
#include "UpdateSheetTexts.h"

#include <QLocale>
#include <QStringList>

using namespace Qt::StringLiterals;

namespace Morvane {

UpdateSheetTexts::UpdateSheetTexts(QObject *parent)
    : QObject(parent)
{
}

QString UpdateSheetTexts::versionLine(const AppUpdate::StoreRelease &release) { return u"Version "_s + release.version; }

QString UpdateSheetTexts::dateLine(const AppUpdate::StoreRelease &release)
{
    return dateLine(release, QTimeZone::systemTimeZone());
}

QString UpdateSheetTexts::dateLine(const AppUpdate::StoreRelease &release, const QTimeZone &zone)
{
    if (!release.releaseDate)
        return {};
    static const QLocale german(QLocale::German, QLocale::Germany);
    // The zone is applied before the date is cut out: 23:30 UTC on 14 October reads as 15 October
    // in Berlin, where it is already 01:30.
    return german.toString(release.releaseDate->toTimeZone(zone).date(), u"d. MMMM yyyy"_s);
}

QString UpdateSheetTexts::headingSummary(const AppUpdate::StoreRelease &release)
{
    QStringList parts{versionLine(release), title()};
    if (const QString date = dateLine(release); !date.isEmpty())
        parts.append(date);
    return parts.join(u", "_s);
}

} // namespace Morvane
