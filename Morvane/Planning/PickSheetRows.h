#pragma once

// What the pick sheet lists: one row per candidate title with its secondary line, narrowed by
// the search text the way a German user expects (case and accents do not count).

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>

namespace Morvane {

struct PickSheetRow
{
    QString title;
    std::optional<QString> source;

    // Rows with the same title and the same source are the same row.
    QString id() const { return source.value_or(QString()) + u'|' + title; }

    bool operator==(const PickSheetRow &) const = default;
};

namespace PickSheetRules {

// More titles than this bring the search field even when the host does not ask for it.
inline constexpr qsizetype searchThreshold = 8;

// One row per title, in order; with `sources`, the entry at the same position is its source (a
// title past the end of a shorter list has none). With a query (trimmed of spaces and tabs) only
// the titles that contain it are kept; sources are not searched.
QList<PickSheetRow> rows(const QStringList &titles, const std::optional<QStringList> &sources, QStringView query);

// Whether `text` contains `query`, compared at the primary strength of the German collation:
// case and diacritics do not count ("ARZT" is found in "Ärztin"). An empty query is contained
// in every text.
bool contains(QStringView text, QStringView query);

// The query without leading and trailing spaces and tabs; line breaks stay.
QStringView trimmedQuery(QStringView query);

bool showsSearchField(bool alwaysSearches, qsizetype titleCount);

// "Alle drei Felder sind schon voll." when full, else the prompt or the default line.
QString subline(bool isFull, const std::optional<QString> &prompt);

// The title, then ", " and the source when the row has one.
QString accessibleLabel(const PickSheetRow &row);

} // namespace PickSheetRules

} // namespace Morvane
