/*
 * Converts the week's agreements, owed stakes and week review between JSON and their records, and
 * names the weekday on which an owed stake expires. Each decode reads plain members with get and
 * std::optional members with opt, and enums are tied to their wire texts by the tables at the top.
 * Each encode writes the keys of its record through an ObjectWriter; where a record has both
 * directions, the keys must stay the same in both or a written record would not read back. The two
 * payload types only encode.
 */
#include "WeekAgreements.h"

#include <QDate>

#include <limits>

using namespace Qt::StringLiterals;
namespace Json = Platform::Json;

namespace Morvane {

namespace {

// Wire text first, enumerator second. An enumerator can be renamed freely, a text only together
// with the backend. These three texts are also the keys of WeekSetup and WeekPayload.
constexpr std::pair<QStringView, WeekKind> kWeekKinds[] = {
    {u"stake", WeekKind::stake},
    {u"shared", WeekKind::shared},
    {u"wish", WeekKind::wish},
};

// An enumerator without a row here has no wire text, so extend the table together with the enum.
constexpr std::pair<QStringView, WeekQuestion::Kind> kQuestionKinds[] = {
    {u"propose", WeekQuestion::Kind::propose},
    {u"answer", WeekQuestion::Kind::answer},
};

// Seen from the signed-in user: `me` means that the user won, not the player in a certain slot.
constexpr std::pair<QStringView, WeekReviewResult::Outcome> kOutcomes[] = {
    {u"me", WeekReviewResult::Outcome::me},
    {u"partner", WeekReviewResult::Outcome::partner},
    {u"draw", WeekReviewResult::Outcome::draw},
};

// A decimal integer as the server writes one: an optional "+", then ASCII digits only.
std::optional<qint64> decimalInteger(QStringView piece)
{
    // Takes off one sign only: "+7" gives 7, while "++7" leaves "+7", which the digit loop turns
    // down.
    const QStringView digits = piece.startsWith(u'+') ? piece.mid(1) : piece;
    // Catches an empty piece and a lone "+".
    if (digits.isEmpty())
        return std::nullopt;
    // toLongLong alone would be too lenient, as it skips surrounding spaces and accepts a sign.
    for (const QChar c : digits) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
    }
    bool ok = false;
    // With only digits left, overflow is the one way to fail: 9223372036854775807 passes,
    // 9223372036854775808 gives nothing.
    const qint64 value = digits.toLongLong(&ok);
    return ok ? std::optional(value) : std::nullopt;
}

} // namespace

// The argument is never read; its type picks the table.
WireRecord::RawValues<WeekKind> rawValues(WeekKind) { return kWeekKinds; }
WireRecord::RawValues<WeekQuestion::Kind> rawValues(WeekQuestion::Kind) { return kQuestionKinds; }
WireRecord::RawValues<WeekReviewResult::Outcome> rawValues(WeekReviewResult::Outcome) { return kOutcomes; }

WeekQuestion WeekQuestion::decode(const Json::Value &v)
{
    // Designated initializers must follow the order in which the header declares the members, so
    // moving a member there means moving its line here.
    return {
        .kind = v.get<Kind>(u"kind"),
        .text = v.opt<QString>(u"text"),
        .partnerName = v.get<QString>(u"partnerName"),
    };
}

QJsonObject WeekQuestion::encode() const
{
    return Json::ObjectWriter().set(u"kind"_s, kind).set(u"text"_s, text).set(u"partnerName"_s, partnerName).object();
}

WeekSetup WeekSetup::decode(const Json::Value &v)
{
    // Each question is optional by itself. With none of them present the result is a WeekSetup
    // whose isEmpty() is true.
    return {
        .stake = v.opt<WeekQuestion>(u"stake"),
        .shared = v.opt<WeekQuestion>(u"shared"),
        .wish = v.opt<WeekQuestion>(u"wish"),
    };
}

QJsonObject WeekSetup::encode() const
{
    return Json::ObjectWriter().set(u"stake"_s, stake).set(u"shared"_s, shared).set(u"wish"_s, wish).object();
}

Stake Stake::decode(const Json::Value &v)
{
    return {
        .id = v.get<qint64>(u"id"),
        .text = v.get<QString>(u"text"),
        .mine = v.get<bool>(u"mine"),
        .accepted = v.get<bool>(u"accepted"),
        .partnerName = v.get<QString>(u"partnerName"),
    };
}

QJsonObject Stake::encode() const
{
    return Json::ObjectWriter()
        .set(u"id"_s, id)
        .set(u"text"_s, text)
        .set(u"mine"_s, mine)
        .set(u"accepted"_s, accepted)
        .set(u"partnerName"_s, partnerName)
        .object();
}

PendingProposal PendingProposal::decode(const Json::Value &v)
{
    // There is no id or kind in the record; the TodayResponse field that holds it tells a stake
    // from a shared task.
    return {.text = v.get<QString>(u"text"), .mine = v.get<bool>(u"mine")};
}

QJsonObject PendingProposal::encode() const
{
    return Json::ObjectWriter().set(u"text"_s, text).set(u"mine"_s, mine).object();
}

SharedTask SharedTask::decode(const Json::Value &v)
{
    // `completed` is taken as sent, not worked out from `me` and `partner`.
    return {
        .id = v.get<qint64>(u"id"),
        .title = v.get<QString>(u"title"),
        .createdBy = v.get<QString>(u"createdBy"),
        .me = v.get<bool>(u"me"),
        .partner = v.get<bool>(u"partner"),
        .partnerName = v.get<QString>(u"partnerName"),
        .completed = v.get<bool>(u"completed"),
        .bonus = v.get<qint64>(u"bonus"),
    };
}

QJsonObject SharedTask::encode() const
{
    return Json::ObjectWriter()
        .set(u"id"_s, id)
        .set(u"title"_s, title)
        .set(u"createdBy"_s, createdBy)
        .set(u"me"_s, me)
        .set(u"partner"_s, partner)
        .set(u"partnerName"_s, partnerName)
        .set(u"completed"_s, completed)
        .set(u"bonus"_s, bonus)
        .object();
}

OpenStake OpenStake::decode(const Json::Value &v)
{
    // `weekKey` and `expiresOn` stay text and are not checked as dates here; expiryWeekday copes
    // with a malformed one.
    return {
        .id = v.get<qint64>(u"id"),
        .weekKey = v.get<QString>(u"weekKey"),
        .source = v.get<QString>(u"source"),
        .text = v.get<QString>(u"text"),
        .owedByMe = v.get<bool>(u"owedByMe"),
        .partnerName = v.get<QString>(u"partnerName"),
        .expiresOn = v.opt<QString>(u"expiresOn"),
    };
}

QJsonObject OpenStake::encode() const
{
    // The weekday is left out because it is derived from `expiresOn`.
    return Json::ObjectWriter()
        .set(u"id"_s, id)
        .set(u"weekKey"_s, weekKey)
        .set(u"source"_s, source)
        .set(u"text"_s, text)
        .set(u"owedByMe"_s, owedByMe)
        .set(u"partnerName"_s, partnerName)
        .set(u"expiresOn"_s, expiresOn)
        .object();
}

// Splits the text at "-", keeps the numeric pieces and asks QDate for the weekday: "2025-03-04"
// gives 2025, 3, 4, day 2 and so "Dienstag". Every failure ends in "Sonntag", so the result alone
// does not tell a real Sunday from a missing date.
QString OpenStake::expiryWeekday() const
{
    // Built once, on the first call. Sunday comes first to suit the modulo in the last line.
    static const QString names[] = {u"Sonntag"_s, u"Montag"_s, u"Dienstag"_s, u"Mittwoch"_s,
                                    u"Donnerstag"_s, u"Freitag"_s, u"Samstag"_s};
    // Pieces that are not numbers are dropped, so "2025-03-04-x" still names a Tuesday.
    QList<qint64> numbers;
    // Needs a name of its own: the pieces are views into this string and would dangle if it were a
    // temporary. A missing date becomes an empty text, which yields no numbers.
    const QString text = expiresOn.value_or(QString());
    for (const QStringView piece : QStringView(text).split(u'-', Qt::SkipEmptyParts)) {
        if (const auto n = decimalInteger(piece))
            numbers.append(*n);
    }
    // Exactly three are needed: "2025-03" has too few, "2025-03-04-05" too many.
    if (numbers.size() != 3)
        return names[0];
    // A proleptic Gregorian date; a month or day outside its range is no date at all.
    const auto fitsInt = [](qint64 n) { return n >= std::numeric_limits<int>::min() && n <= std::numeric_limits<int>::max(); };
    // QDate takes int. Without this check 4294969321 would typically wrap to 2025 and pass as a
    // year.
    if (!fitsInt(numbers[0]) || !fitsInt(numbers[1]) || !fitsInt(numbers[2]))
        return names[0];
    const QDate date{int(numbers[0]), int(numbers[1]), int(numbers[2])};
    // Turns down dates such as 2025-02-30, and also year 0, which QDate does not have.
    if (!date.isValid())
        return names[0];
    // Sunday's 7 becomes index 0; 1 to 6 stay as they are.
    return names[date.dayOfWeek() % 7]; // dayOfWeek: 1 = Monday … 7 = Sunday
}

WeekReviewWandered WeekReviewWandered::decode(const Json::Value &v)
{
    return {.title = v.get<QString>(u"title"), .days = v.get<qint64>(u"days"), .done = v.get<bool>(u"done")};
}

QJsonObject WeekReviewWandered::encode() const
{
    return Json::ObjectWriter().set(u"title"_s, title).set(u"days"_s, days).set(u"done"_s, done).object();
}

WeekReviewBestDay WeekReviewBestDay::decode(const Json::Value &v)
{
    return {.name = v.get<QString>(u"name"), .points = v.get<qint64>(u"points")};
}

QJsonObject WeekReviewBestDay::encode() const
{
    return Json::ObjectWriter().set(u"name"_s, name).set(u"points"_s, points).object();
}

WeekReviewResult WeekReviewResult::decode(const Json::Value &v)
{
    // `outcome` is read as sent, not derived from comparing `own` with `partner`.
    return {
        .outcome = v.get<Outcome>(u"outcome"),
        .decided = v.get<bool>(u"decided"),
        .own = v.get<qint64>(u"own"),
        .partner = v.get<qint64>(u"partner"),
        .scored = v.opt<bool>(u"scored"),
    };
}

QJsonObject WeekReviewResult::encode() const
{
    return Json::ObjectWriter()
        .set(u"outcome"_s, outcome)
        .set(u"decided"_s, decided)
        .set(u"own"_s, own)
        .set(u"partner"_s, partner)
        .set(u"scored"_s, scored)
        .object();
}

WeekReviewOwedStake WeekReviewOwedStake::decode(const Json::Value &v)
{
    return {.text = v.get<QString>(u"text"), .owedByMe = v.get<bool>(u"owedByMe")};
}

QJsonObject WeekReviewOwedStake::encode() const
{
    return Json::ObjectWriter().set(u"text"_s, text).set(u"owedByMe"_s, owedByMe).object();
}

WeekReview WeekReview::decode(const Json::Value &v)
{
    // `wandered` is a plain list, so a week without such items is an empty list, whereas the other
    // parts read with opt can be missing altogether.
    return {
        .weekKey = v.get<QString>(u"weekKey"),
        .wandered = v.get<QList<Wandered>>(u"wandered"),
        .bestDay = v.opt<BestDay>(u"bestDay"),
        .points = v.get<Score>(u"points"),
        .partnerName = v.opt<QString>(u"partnerName"),
        .result = v.opt<Result>(u"result"),
        .stake = v.opt<OwedStake>(u"stake"),
        .stakeCancelled = v.opt<bool>(u"stakeCancelled"),
    };
}

QJsonObject WeekReview::encode() const
{
    return Json::ObjectWriter()
        .set(u"weekKey"_s, weekKey)
        .set(u"wandered"_s, wandered)
        .set(u"bestDay"_s, bestDay)
        .set(u"points"_s, points)
        .set(u"partnerName"_s, partnerName)
        .set(u"result"_s, result)
        .set(u"stake"_s, stake)
        .set(u"stakeCancelled"_s, stakeCancelled)
        .object();
}

QJsonObject WeekAnswerPayload::encode() const
{
    // `choice` is written as given, without a check against the known words, so the caller has to
    // supply a valid one.
    return Json::ObjectWriter().set(u"choice"_s, choice).set(u"text"_s, text).object();
}

QJsonObject WeekPayload::encode() const
{
    // Uses the keys of WeekSetup, so each answer goes out under the key its question came in with.
    return Json::ObjectWriter().set(u"stake"_s, stake).set(u"shared"_s, shared).set(u"wish"_s, wish).object();
}

} // namespace Morvane
