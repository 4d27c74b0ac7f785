/*
 * Makes the German texts, option lists and row states of the week set-up, first as plain functions
 * on typed values, then as a QML face on numbers and QVariants. The QML methods turn their
 * arguments into typed values with kindOf, valueOf and kindsOf; some pass them to the plain
 * function of the same name, the others work out the answer themselves. No state is kept between
 * calls, so a result holds only for the arguments given.
 */
#include "Morvane/Week/WeekSetupTexts.h"

#include "Morvane/Today/PlanTarget.h"
#include "Morvane/Today/WeekTitles.h"

using namespace Qt::StringLiterals;

namespace Morvane::WeekSetupTexts {

QString title(WeekKind kind) { return weekKindTitle(kind); }

QString placeholder(WeekKind kind)
{
    switch (kind) {
    case WeekKind::stake:
        return u"Zum Beispiel: Verlierer kocht am Freitag"_s;
    case WeekKind::shared:
        return u"Zum Beispiel: Keller ausmisten"_s;
    case WeekKind::wish:
        break;
    }
    // Reached by wish through its break. With no default label, a kind added without its own case
    // would get this text too.
    return u"Zum Beispiel: Frühstück ans Bett"_s;
}

QString caption(WeekKind kind, const WeekQuestion &question, const std::optional<TodayResponse> &day)
{
    switch (kind) {
    case WeekKind::stake:
        return u"Der Verlierer löst ein."_s;
    case WeekKind::shared: {
        // A day without a shared task counts like no day: a bonus of 5 gives "+5 für jeden, bis
        // Sonntag.", otherwise it is "+3".
        const qint64 bonus = day && day->sharedTask ? day->sharedTask->bonus : 3;
        return u"+"_s + QString::number(bonus) + u" für jeden, bis Sonntag."_s;
    }
    case WeekKind::wish:
        break;
    }
    return u"Was soll "_s + question.partnerName + u" für dich tun?"_s;
}

QString proposalLine(const WeekQuestion &question)
{
    return question.partnerName + u" schlägt vor: "_s + question.text.value_or(QString());
}

QString shakeKey(WeekKind kind) { return PlanTarget::weekKind(kind).key(); }

RowState rowState(WeekKind kind, const WeekQuestion &question, const PlanDraft &draft,
                  const QList<WeekKind> &unanswered)
{
    RowState out;
    if (const auto it = draft.week.constFind(kind); it != draft.week.cend()) {
        out.choice = it->choice;
        out.text = it->text;
    }
    // An empty choice never equals set, and a set left in the draft under an answer question does
    // not count as an own proposal.
    out.proposing = question.kind == WeekQuestion::Kind::propose && out.choice == WeekAnswerDraft::Choice::set;
    out.open = unanswered.contains(kind);
    return out;
}

} // namespace Morvane::WeekSetupTexts

namespace Morvane {

namespace {
// Takes the kinds to be numbered from 0 without gaps. A number outside them, such as -1, becomes
// stake.
WeekKind kindOf(int kind) { return kind >= 0 && kind < int(allWeekKinds.size()) ? WeekKind(kind) : WeekKind::stake; }
template <typename T> std::optional<T> valueOf(const QVariant &v)
{
    // Asks for the exact type, as value() could hand back a default-built T for a foreign one and
    // hide that it was missing.
    if (v.metaType() == QMetaType::fromType<T>())
        return v.value<T>();
    return std::nullopt;
}
QList<WeekKind> kindsOf(const QVariantList &kinds)
{
    QList<WeekKind> out;
    for (const QVariant &k : kinds) {
        bool ok = false;
        const int n = k.toInt(&ok);
        // A bad entry is dropped, not turned into stake as in kindOf, or stake would wrongly count
        // as open. ok matters because a text like "x" reads as 0, a real kind.
        if (ok && n >= 0 && n < int(allWeekKinds.size()))
            out.append(WeekKind(n));
    }
    return out;
}
} // namespace

QString WeekSetupTextsQml::title(int kind) const { return WeekSetupTexts::title(kindOf(kind)); }
QString WeekSetupTextsQml::placeholder(int kind) const { return WeekSetupTexts::placeholder(kindOf(kind)); }

QString WeekSetupTextsQml::caption(int kind, const QVariant &question, const QVariant &day) const
{
    return WeekSetupTexts::caption(kindOf(kind), valueOf<WeekQuestion>(question).value_or(WeekQuestion{}),
                                   valueOf<TodayResponse>(day));
}

QString WeekSetupTextsQml::proposalLine(const QVariant &question) const
{
    return WeekSetupTexts::proposalLine(valueOf<WeekQuestion>(question).value_or(WeekQuestion{}));
}

QVariantList WeekSetupTextsQml::entries(const QVariant &setup) const
{
    QVariantList list;
    const auto s = valueOf<WeekSetup>(setup);
    if (!s)
        return list;
    for (WeekKind kind : allWeekKinds) {
        // Unasked kinds are skipped, so a list index is not a kind; the entry carries its number.
        if (const auto &q = weekQuestion(*s, kind))
            list.append(QVariantMap{{u"kind"_s, int(kind)}, {u"question"_s, QVariant::fromValue(*q)}});
    }
    return list;
}

QVariantList WeekSetupTextsQml::options(const QVariant &question) const
{
    using C = WeekAnswerDraft::Choice;
    const auto q = valueOf<WeekQuestion>(question);
    auto option = [](const QString &title, C choice) {
        return QVariantMap{{u"title"_s, title}, {u"choice"_s, int(choice)}, {u"raw"_s, WeekAnswerDraft::rawValue(choice)}};
    };
    if (q && q->kind == WeekQuestion::Kind::answer)
        return {option(u"Annehmen"_s, C::accept), option(u"Ablehnen"_s, C::decline)};
    // Also the pair for a missing question.
    return {option(u"Festlegen"_s, C::set), option(u"Ohne"_s, C::none)};
}

QString WeekSetupTextsQml::shakeKey(int kind) const { return WeekSetupTexts::shakeKey(kindOf(kind)); }

QVariantMap WeekSetupTextsQml::rowState(int kind, const QVariant &question, const QVariant &draft,
                                        const QVariantList &unanswered) const
{
    const WeekSetupTexts::RowState state =
        WeekSetupTexts::rowState(kindOf(kind), valueOf<WeekQuestion>(question).value_or(WeekQuestion{}),
                                 valueOf<PlanDraft>(draft).value_or(PlanDraft{}), kindsOf(unanswered));
    return {{u"text"_s, state.text}, {u"proposing"_s, state.proposing}, {u"open"_s, state.open}};
}

bool WeekSetupTextsQml::selected(int kind, const QVariant &draft, int choice) const
{
    const auto d = valueOf<PlanDraft>(draft);
    if (!d)
        return false;
    const auto it = d->week.constFind(kindOf(kind));
    // Both checks come before the dereference; a row without a choice selects no option.
    return it != d->week.cend() && it->choice && int(*it->choice) == choice;
}

bool WeekSetupTextsQml::isOpen(int kind, const QVariantList &unanswered) const
{
    return kindsOf(unanswered).contains(kindOf(kind));
}

} // namespace Morvane
