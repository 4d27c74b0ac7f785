/*
 * Turns titles into comparison keys: one trims only the ends, the other also collapses inner white
 * space.
 */
#include "TitleKeys.h"

#include <QLocale>

namespace Morvane {

QString suggestionKey(QStringView title)
{
    static const QLocale german(QLocale::German, QLocale::Germany);
    return german.toLower(title.trimmed().toString());
}

QString wordKey(QStringView title)
{
    // QChar::isSpace is exactly Unicode's White_Space set (separators and the control spaces).
    QString joined;
    joined.reserve(title.size());
    bool pendingSpace = false;
    for (const QChar c : title) {
        if (c.isSpace()) {
            // Held back until a visible character follows, so " Neue  Steuer " becomes "neue
            // steuer" with no space at either end.
            pendingSpace = !joined.isEmpty();
            continue;
        }
        if (pendingSpace) {
            joined.append(u' ');
            pendingSpace = false;
        }
        joined.append(c);
    }
    return joined.toLower();
}

} // namespace Morvane
