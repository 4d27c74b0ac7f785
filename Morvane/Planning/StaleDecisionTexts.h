#pragma once

// The words of the row that asks what to do with a task open for days. The sentence has no
// singular form: one day reads "Seit 1 Tagen offen."

#include <QString>

namespace Morvane::StaleDecisionTexts {

enum class Answer { split, drop, keep };

// "Seit 4 Tagen offen. Was machst du damit?"
QString question(qint64 days);
// "Aufteilen", "Streichen", "Behalten".
QString buttonTitle(Answer answer);
// "„Steuer“ aufteilen" and so on.
QString buttonLabel(Answer answer, const QString &title);
// "„Steuer“ ist seit 4 Tagen offen. Aufteilen, streichen oder behalten?"
QString announcement(const QString &title, qint64 days);

} // namespace Morvane::StaleDecisionTexts
