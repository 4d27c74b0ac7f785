/*
 * Lets QML call the planning rules, which work on typed C++ values. Arguments that may be missing
 * arrive as QVariant and become an optional or an empty list through the helpers at the top, and
 * lists of rows or sides go back as maps. The texts themselves come from StaleDecisionTexts,
 * PickSheetRules and DuelLineRules; only the shake, colour and font helpers compute their result
 * here. No call keeps state.
 */
#include "Morvane/Planning/PlanningQml.h"

#include "Morvane/Planning/DuelLineRules.h"
#include "Morvane/Planning/PickSheetRows.h"
#include "Morvane/Planning/StaleDecisionTexts.h"

#include <algorithm>
#include <cmath>
#include <numbers>

using namespace Qt::StringLiterals;

namespace Morvane {

namespace {

StaleDecisionTexts::Answer staleAnswer(int answer)
{
    switch (answer) {
    case PlanningRules::Drop:
        return StaleDecisionTexts::Answer::drop;
    case PlanningRules::Keep:
        return StaleDecisionTexts::Answer::keep;
    // Any number other than Drop and Keep ends up as split, so a mistaken value is not reported.
    default:
        return StaleDecisionTexts::Answer::split;
    }
}

std::optional<QString> optionalText(const QVariant &value)
{
    // An undefined value arrives as an invalid variant and null as a nullptr one; both mean no
    // text. An empty string passes these tests and stays a text.
    if (!value.isValid() || value.isNull() || value.metaType().id() == QMetaType::Nullptr)
        return std::nullopt;
    return value.toString();
}

QList<DuelSide> sidesOf(const QVariant &duel)
{
    // A value that is no Duel gives no sides, so the callers below work on an empty list instead
    // of a default-built duel.
    if (!duel.canConvert<Duel>())
        return {};
    return DuelLineRules::sides(duel.value<Duel>());
}

} // namespace

PlanningRules::PlanningRules(QObject *parent)
    : QObject(parent)
{
}

double PlanningRules::shakeOffset(double progress)
{
    // Three full swings as progress runs from 0 to 1, at most 8 to either side: 1/12 gives 8, 1/4
    // gives -8, and both ends give 0, so the item comes to rest where it started.
    return std::sin(progress * std::numbers::pi * 6) * 8;
}

QColor PlanningRules::mixed(const QColor &color, const QColor &other, double fraction)
{
    const QColor a = color.toRgb();
    const QColor b = other.toRgb();
    // Holds an overshooting fraction at the nearer end: 1.2 gives `other` itself instead of
    // channels beyond it.
    const double f = std::clamp(fraction, 0.0, 1.0);
    // Linear for each channel, alpha included: from 0.2 to 0.6 at a fraction of 0.25 gives 0.3.
    auto mix = [f](double x, double y) { return x + (y - x) * f; };
    return QColor::fromRgbF(float(mix(a.redF(), b.redF())), float(mix(a.greenF(), b.greenF())),
                            float(mix(a.blueF(), b.blueF())), float(mix(a.alphaF(), b.alphaF())));
}

QFont PlanningRules::underlined(const QFont &font, bool on)
{
    // Works on a copy, so every other property of the caller's font carries over and the caller's
    // own font stays as it was.
    QFont result = font;
    result.setUnderline(on);
    return result;
}

QString PlanningRules::staleQuestion(qint64 days) { return StaleDecisionTexts::question(days); }

QString PlanningRules::staleButtonTitle(int answer) { return StaleDecisionTexts::buttonTitle(staleAnswer(answer)); }

QString PlanningRules::staleButtonLabel(int answer, const QString &title)
{
    return StaleDecisionTexts::buttonLabel(staleAnswer(answer), title);
}

QString PlanningRules::staleAnnouncement(const QString &title, qint64 days)
{
    return StaleDecisionTexts::announcement(title, days);
}

QVariantList PlanningRules::pickRows(const QStringList &titles, const QVariant &sources, const QString &query)
{
    // Stays empty when QML passes undefined or null, and then no row has a source.
    std::optional<QStringList> sourceList;
    if (sources.isValid() && !sources.isNull() && sources.metaType().id() != QMetaType::Nullptr)
        sourceList = sources.toStringList();
    QVariantList result;
    // Rows keep the order of the titles. Titles "Arzt" and "Bank" with the single source "Woche"
    // and no query give the ids "Woche|Arzt" and "|Bank", the second with a null source.
    for (const PickSheetRow &row : PickSheetRules::rows(titles, sourceList, query)) {
        result.append(QVariantMap{
            {u"id"_s, row.id()},
            {u"title"_s, row.title},
            {u"source"_s, row.source ? QVariant(*row.source) : QVariant::fromValue(nullptr)},
            {u"accessibleName"_s, PickSheetRules::accessibleLabel(row)},
        });
    }
    return result;
}

bool PlanningRules::pickShowsSearchField(bool alwaysSearches, int titleCount)
{
    return PickSheetRules::showsSearchField(alwaysSearches, titleCount);
}

QString PlanningRules::pickSubline(bool isFull, const QVariant &prompt)
{
    // A prompt of undefined or null becomes an absent one, which lets subline choose its default
    // line.
    return PickSheetRules::subline(isFull, optionalText(prompt));
}

// The list is empty when `duel` holds no Duel, so QML can repeat over it without a null check.
QVariantList PlanningRules::duelSides(const QVariant &duel)
{
    QVariantList result;
    for (const DuelSide &side : sidesOf(duel)) {
        result.append(QVariantMap{
            {u"name"_s, side.name},
            {u"slotB"_s, side.slot == PlayerSlot::b},
            {u"text"_s, DuelLineRules::pillText(side)},
        });
    }
    return result;
}

QString PlanningRules::duelWeekScore(const QVariant &duel) { return DuelLineRules::weekScore(sidesOf(duel)); }

QString PlanningRules::duelLabel(const QVariant &duel) { return DuelLineRules::accessibleLabel(sidesOf(duel)); }

} // namespace Morvane
