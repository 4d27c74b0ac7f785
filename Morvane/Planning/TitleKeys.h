#pragma once

// The two keys by which planning compares titles.

#include <QString>
#include <QStringView>

namespace Morvane {

// A title trimmed of white space and line breaks, lower-cased in the German locale.
// Two titles are the same suggestion when their keys are equal; an empty key matches nothing.
QString suggestionKey(QStringView title);

// A title split at every white-space character (Unicode White_Space), empty pieces dropped,
// joined with one space and lower-cased without a locale: spacing and case do not count,
// punctuation does. Recognises a stale task in what the user typed.
QString wordKey(QStringView title);

} // namespace Morvane
