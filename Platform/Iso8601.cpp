/*
 * Converts between ISO 8601 text and UTC instants. Parsing runs a Scanner once from left to right
 * through date, time, optional fraction and zone, and gives up at the first mismatch. Field ranges
 * are mostly left to QDate and QTime, which check the collected numbers once the whole text is
 * consumed.
 */
#include "Iso8601.h"



namespace Platform {
namespace {

class Scanner
{
public:
    explicit Scanner(QStringView text) : m_text(text) {}

    bool atEnd() const { return m_pos == m_text.size(); }
    // Testing for the end first keeps the index valid, so callers may peek on exhausted text.
    bool peek(QChar c) const { return !atEnd() && m_text[m_pos] == c; }
    bool take(QChar c)
    {
        if (!peek(c))
            return false;
        ++m_pos;
        return true;
    }
    bool isDigit() const { return !atEnd() && m_text[m_pos] >= u'0' && m_text[m_pos] <= u'9'; }

    // Exactly `count` ASCII digits.
    std::optional<int> digits(int count)
    {
        int value = 0;
        for (int i = 0; i < count; ++i) {
            if (!isDigit())
                return std::nullopt;
            value = value * 10 + (m_text[m_pos].unicode() - u'0');
            ++m_pos;
        }
        return value;
    }

private:
    QStringView m_text;
    qsizetype m_pos = 0;
};

} // namespace

std::optional<QDateTime> parseIso8601(QStringView text)
{
    Scanner s(text);
    const auto year = s.digits(4);
    if (!year || !s.take(u'-'))
        return std::nullopt;
    const auto month = s.digits(2);
    if (!month || !s.take(u'-'))
        return std::nullopt;
    const auto day = s.digits(2);
    if (!day || !s.take(u'T'))
        return std::nullopt;
    const auto hour = s.digits(2);
    if (!hour || !s.take(u':'))
        return std::nullopt;
    const auto minute = s.digits(2);
    if (!minute || !s.take(u':'))
        return std::nullopt;
    const auto second = s.digits(2);
    if (!second)
        return std::nullopt;

    int millis = 0;
    if (s.take(u'.')) {
        if (!s.isDigit())
            return std::nullopt;
        // Each digit weighs a tenth of the one before: ".25" gives 2*100 + 5*10 = 250. After three
        // digits place is 0, so further digits are consumed but add nothing, and millis cannot
        // exceed 999.
        int place = 100;
        while (s.isDigit()) {
            const int d = *s.digits(1);
            millis += d * place;
            place /= 10;
        }
    }

    int offsetSeconds = 0;
    if (s.take(u'Z')) {
        // UTC
    } else if (s.peek(u'+') || s.peek(u'-')) {
        // Either branch consumes the sign.
        const int sign = s.take(u'+') ? 1 : (s.take(u'-'), -1);
        const auto oh = s.digits(2);
        if (!oh)
            return std::nullopt;
        // The colon is optional, so the result is ignored.
        s.take(u':');
        const auto om = s.digits(2);
        if (!om || *oh > 23 || *om > 59)
            return std::nullopt;
        // "-05:30" gives -(5*3600 + 30*60) = -19800 seconds.
        offsetSeconds = sign * (*oh * 3600 + *om * 60);
    } else {
        return std::nullopt;
    }
    if (!s.atEnd())
        return std::nullopt;

    const QDate date(*year, *month, *day);
    const QTime time(*hour, *minute, *second, millis);
    // Refuses what the digit counts let through, such as month 13 or 30 February.
    if (!date.isValid() || !time.isValid())
        return std::nullopt;
    QDateTime result(date, time, Qt::OffsetFromUTC, offsetSeconds);
    if (!result.isValid())
        return std::nullopt;
    // "09:15:00+02:00" comes out as 07:15:00 UTC.
    return result.toUTC();
}

QString formatIso8601(const QDateTime &instant)
{
    const QDateTime utc = instant.toUTC();
    const auto format = utc.time().msec() == 0 ? Qt::ISODate : Qt::ISODateWithMs;
    return utc.toString(format);
}

} // namespace Platform
