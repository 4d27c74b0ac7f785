#pragma once

// The two keys by which planning compares titles, and how a title is trimmed and cut.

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

// Leading and trailing white space and line breaks removed.
QString trimmedTitle(const QString &title);
// The first 120 user-perceived characters (an accented letter or an emoji is one).
QString cutTo120(const QString &text);

} // namespace Morvane
