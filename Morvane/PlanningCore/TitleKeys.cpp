#include "TitleKeys.h"

#include <QLocale>
#include <QTextBoundaryFinder>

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

QString trimmedTitle(const QString &title)
{
    // QChar::isSpace is the set of Unicode space separators, tab and the line breaks.
    return title.trimmed();
}

QString cutTo120(const QString &text)
{
    constexpr int limit = 120;
    if (text.size() <= limit)
        return text;
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, text);
    qsizetype end = 0;
    for (int count = 0; count < limit; ++count) {
        const qsizetype next = graphemes.toNextBoundary();
        if (next < 0)
            return text;
        end = next;
    }
    return text.left(end);
}

} // namespace Morvane
