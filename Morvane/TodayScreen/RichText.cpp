/*
 * Builds rich text by escaping each piece before the bold tags go around it, so no other markup
 * can appear.
 */
#include "Morvane/TodayScreen/RichText.h"

#include <QStringList>

using namespace Qt::StringLiterals;

namespace Morvane::RichText {

QString plain(const QString &text) { return text.toHtmlEscaped(); }

QString bold(const QString &text) { return u"<b>"_s + text.toHtmlEscaped() + u"</b>"_s; }

QString fromMarkdown(const QString &text)
{
    // Marked parts land on odd indexes: "a **b** c" splits into "a ", "b", " c", with "b" at 1.
    const QStringList pieces = text.split(u"**"_s);
    QString out;
    for (qsizetype i = 0; i < pieces.size(); ++i) {
        // An unmatched "**" at the end stays as it is.
        if (i % 2 == 1 && i + 1 < pieces.size())
            out += bold(pieces.at(i));
        else
            out += (i % 2 == 1 ? u"**"_s : QString()) + plain(pieces.at(i));
    }
    return out;
}

} // namespace Morvane::RichText
