/*
 * Filters titles by a search text and pairs each hit with its source, next to small rules for the
 * sheet's texts. rows() trims the query once and asks contains() about each title; that searches
 * with a shared ICU collator and falls back to Qt's case-blind search when ICU fails to open.
 */
#include "Morvane/Planning/PickSheetRows.h"

#include "Platform/BlankTrim.h"

#include <unicode/ucol.h>
#include <unicode/usearch.h>

#include <memory>

using namespace Qt::StringLiterals;

namespace Morvane::PickSheetRules {

namespace {

struct CollatorDeleter
{
    void operator()(UCollator *c) const { ucol_close(c); }
};
struct SearchDeleter
{
    void operator()(UStringSearch *s) const { usearch_close(s); }
};

// The German collator at primary strength; opened once, used on the main thread only.
UCollator *germanPrimary()
{
    // A failed opening is kept too: the null pointer stays for the whole process, and contains()
    // then uses the fallback each time.
    static const std::unique_ptr<UCollator, CollatorDeleter> collator = [] {
        UErrorCode status = U_ZERO_ERROR;
        std::unique_ptr<UCollator, CollatorDeleter> c(ucol_open("de", &status));
        if (U_FAILURE(status))
            return std::unique_ptr<UCollator, CollatorDeleter>();
        // Primary strength compares base letters only, so "apfel" finds "Äpfel".
        ucol_setStrength(c.get(), UCOL_PRIMARY);
        return c;
    }();
    return collator.get();
}

const UChar *uchars(QStringView s) { return reinterpret_cast<const UChar *>(s.utf16()); }

} // namespace

QStringView trimmedQuery(QStringView query) { return Platform::trimmedOfSpacesAndTabs(query); }

bool contains(QStringView text, QStringView query)
{
    // Both empty cases are settled before ICU, which rejects an empty pattern or text with an
    // error. An empty query matches even an empty title.
    if (query.isEmpty())
        return true;
    if (text.isEmpty())
        return false;
    UCollator *collator = germanPrimary();
    if (!collator) // no collation data: fall back to a plain case-blind search
        return text.contains(query, Qt::CaseInsensitive);
    UErrorCode status = U_ZERO_ERROR;
    // The search borrows the texts and the collator; its deleter closes the search alone, so the
    // shared collator lives on.
    std::unique_ptr<UStringSearch, SearchDeleter> search(usearch_openFromCollator(
        uchars(query), int32_t(query.size()), uchars(text), int32_t(text.size()), collator, nullptr, &status));
    if (U_FAILURE(status))
        return text.contains(query, Qt::CaseInsensitive);
    const int32_t found = usearch_first(search.get(), &status);
    return U_SUCCESS(status) && found != USEARCH_DONE;
}

QList<PickSheetRow> rows(const QStringList &titles, const std::optional<QStringList> &sources, QStringView query)
{
    const QStringView needle = trimmedQuery(query);
    QList<PickSheetRow> result;
    result.reserve(titles.size());
    for (qsizetype i = 0; i < titles.size(); ++i) {
        if (!contains(titles[i], needle))
            continue;
        PickSheetRow row{titles[i], std::nullopt};
        // Indexed by the position in titles, not in the result: if only the second title matches,
        // it still gets the second source. Titles beyond the end of a shorter source list get
        // none.
        if (sources && i < sources->size())
            row.source = sources->at(i);
        result.append(std::move(row));
    }
    return result;
}

bool showsSearchField(bool alwaysSearches, qsizetype titleCount)
{
    return alwaysSearches || titleCount > searchThreshold;
}

QString subline(bool isFull, const std::optional<QString> &prompt)
{
    // Full fields win over a prompt passed in by the caller.
    if (isFull)
        return u"Alle drei Felder sind schon voll."_s;
    return prompt.value_or(u"Tippe an, was in dein Pack soll."_s);
}

QString accessibleLabel(const PickSheetRow &row)
{
    return row.source ? row.title + u", "_s + *row.source : row.title;
}

} // namespace Morvane::PickSheetRules
