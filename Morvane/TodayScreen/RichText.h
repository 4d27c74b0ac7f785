#pragma once

// Sentences with bold parts for views that draw rich text: every piece is escaped, so outside
// text (names, titles, stakes) shows as typed and never as markup.

#include <QString>

namespace Morvane::RichText {

// The text escaped for rich text.
QString plain(const QString &text);
// The text escaped and in bold.
QString bold(const QString &text);
// A sentence whose bold parts stand between "**": escaped, the marked parts in bold.
QString fromMarkdown(const QString &text);

} // namespace Morvane::RichText
