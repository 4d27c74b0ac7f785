/*
 * Derives counts, labels and texts from catch-up data, first as plain functions, then as a QML
 * object that unpacks variants and calls them. sourceLabel decides what counts as an automatic
 * tick, and autoTickedTitles builds on it.
 */
#include "Morvane/Planning/CatchUpRules.h"

#include <QTimeZone>

using namespace Qt::StringLiterals;

namespace Morvane::CatchUpRules {

int openCount(const CatchUp &catchUp)
{
    return int(std::count_if(catchUp.items.cbegin(), catchUp.items.cend(), [](const CatchUpItem &i) { return !i.done; }));
}

QStringList autoTickedTitles(const CatchUp &catchUp)
{
    QStringList titles;
    for (const CatchUpItem &item : catchUp.items) {
        // Filtering through the label keeps both in step: a source without a label is not listed,
        // and a new source needs adding in one place only.
        if (sourceLabel(item.done, item.doneSource))
            titles.append(item.title);
    }
    return titles;
}

std::optional<QString> sourceLabel(bool done, const std::optional<QString> &doneSource)
{
    if (!done || !doneSource)
        return std::nullopt;
    // The wire sends "reminders"; the singular is the section's own name for the same source.
    if (*doneSource == u"reminders"_s || *doneSource == u"reminder"_s)
        return u"automatisch abgehakt, aus Erinnerungen"_s;
    if (*doneSource == u"tembro"_s)
        return u"automatisch abgehakt, aus tembro"_s;
    return std::nullopt;
}

// A deadline of 21:59 UTC in summer reads "23:59", as Berlin is then two hours ahead. The fixed
// pattern keeps 24-hour time whatever the locale.
QString deadlineText(const QDateTime &deadline, const QLocale &locale)
{
    QTimeZone zone("Europe/Berlin");
    if (!zone.isValid())
        zone = QTimeZone::systemTimeZone();
    return locale.toString(deadline.toTimeZone(zone).time(), u"HH:mm"_s);
}

// Compares by text and keeps repeats: from [A] to [A, B, B] it gives [B, B]. A second A would not
// count as new.
QStringList newTitles(const QStringList &previous, const QStringList &current)
{
    QStringList fresh;
    for (const QString &title : current) {
        if (!previous.contains(title))
            fresh.append(title);
    }
    return fresh;
}

} // namespace Morvane::CatchUpRules

namespace Morvane {

namespace {
std::optional<CatchUp> catchUpOf(const QVariant &v)
{
    // The exact type test also rejects values that could merely be converted to a CatchUp.
    if (v.canConvert<CatchUp>() && v.metaType() == QMetaType::fromType<CatchUp>())
        return v.value<CatchUp>();
    return std::nullopt;
}
} // namespace

int CatchUpRulesQml::openCount(const QVariant &catchUp) const
{
    const auto c = catchUpOf(catchUp);
    return c ? CatchUpRules::openCount(*c) : 0;
}

QStringList CatchUpRulesQml::autoTickedTitles(const QVariant &catchUp) const
{
    const auto c = catchUpOf(catchUp);
    return c ? CatchUpRules::autoTickedTitles(*c) : QStringList();
}

QVariant CatchUpRulesQml::sourceLabel(bool done, const QVariant &doneSource) const
{
    std::optional<QString> source;
    // A null must become an absent source here, since toString would turn it into an empty text.
    if (doneSource.isValid() && !doneSource.isNull())
        source = doneSource.toString();
    const auto label = CatchUpRules::sourceLabel(done, source);
    return label ? QVariant(*label) : QVariant();
}

QString CatchUpRulesQml::deadlineText(const QDateTime &deadline) const { return CatchUpRules::deadlineText(deadline); }

QStringList CatchUpRulesQml::newTitles(const QStringList &previous, const QStringList &current) const
{
    return CatchUpRules::newTitles(previous, current);
}

} // namespace Morvane
