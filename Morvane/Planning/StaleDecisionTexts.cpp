/*
 * Builds the German sentences and button words about a stale task by plain concatenation, with the
 * answer's word chosen in one switch that the button label reuses in lower case.
 */
#include "Morvane/Planning/StaleDecisionTexts.h"

using namespace Qt::StringLiterals;

namespace Morvane::StaleDecisionTexts {

QString question(qint64 days)
{
    return u"Seit "_s + QString::number(days) + u" Tagen offen. Was machst du damit?"_s;
}

QString buttonTitle(Answer answer)
{
    switch (answer) {
    case Answer::split:
        return u"Aufteilen"_s;
    case Answer::drop:
        return u"Streichen"_s;
    case Answer::keep:
        return u"Behalten"_s;
    }
    // Reached only by a value cast from outside the enumerators; the title is then empty.
    return {};
}

QString buttonLabel(Answer answer, const QString &title)
{
    return u"„"_s + title + u"“ "_s + buttonTitle(answer).toLower();
}

QString announcement(const QString &title, qint64 days)
{
    return u"„"_s + title + u"“ ist seit "_s + QString::number(days)
           + u" Tagen offen. Aufteilen, streichen oder behalten?"_s;
}

} // namespace Morvane::StaleDecisionTexts
