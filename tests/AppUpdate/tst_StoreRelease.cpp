/*
 * Feeds replies built with StoreReply into StoreRelease::parse and checks the three ways it can
 * end: a release, an empty optional for a readable reply that offers nothing usable, and a
 * DecodingError for a reply of the wrong shape. Many cases start from one good reply and change a
 * single place in it with mutated, so the outcome can be put down to that change. The tests of
 * noteItems and equality skip the reply and work on a release built by sample. Rows travel from a
 * _data slot to the slot of the same name, which Qt Test runs once per row.
 */
#include "StoreReply.h"

#include "AppUpdate/StoreRelease.h"
#include "TestSupport.h"

#include <QTest>
#include <QTimeZone>

using namespace Qt::StringLiterals;
using AppUpdate::StoreRelease;
using TestSupport::mutated;

namespace {

// Absent and Throws are kept apart on purpose: the first means the reply was understood but holds
// no acceptable release, the second that it could not be decoded.
enum class Outcome { Release, Absent, Throws };

// One parse flattened into plain values, so that a data row can compare the outcome without
// handling exceptions itself. The release is set for Release and the failure text for Throws.
struct Parsed
{
    Outcome outcome = Outcome::Throws;
    std::optional<StoreRelease> release;
    QString failure;
};

// Turns the exception into a value. Just DecodingError is caught, so an exception of another type
// leaves this function and is not mistaken for the Throws outcome.
Parsed parsed(const QByteArray &bytes)
{
    try {
        const auto release = StoreRelease::parse(bytes);
        return {release ? Outcome::Release : Outcome::Absent, release, {}};
    } catch (const Platform::Json::DecodingError &error) {
        return {Outcome::Throws, std::nullopt, error.description()};
    }
}

// Built by hand and not through parse, so the tests of noteItems and equality do not depend on
// decoding. Every optional field is filled, which lets a test clear one and see the difference.
StoreRelease sample()
{
    return StoreRelease{u"1.5"_s, QDateTime(QDate(2026, 3, 2), QTime(7, 15), Qt::UTC), u"• Eins"_s,
                        QUrl(StoreReply::productPage()), u"5.10"_s};
}

} // namespace

class TestStoreRelease : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void parseDecidesReadableAcceptableAndUnreadable_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("outcome");
        const QByteArray good = StoreReply::reply(StoreReply::result());
        // The outcome goes through the data table as an int; the test converts its own result the
        // same way before comparing.
        const auto r = [](Outcome o) { return int(o); };

        QTest::addRow("a complete first result") << good << r(Outcome::Release);
        // The foreign key gets an array of mixed types, which would fail if it were decoded. A
        // release must still come out.
        QTest::addRow("keys not listed are ignored, whatever their type")
            << mutated(good, u"results[0].artworkUrl100"_s, QJsonValue(QJsonArray{1, true})) << r(Outcome::Release);
        QTest::addRow("an empty object") << "{}"_ba << r(Outcome::Absent);
        QTest::addRow("results null") << R"({"results":null})"_ba << r(Outcome::Absent);
        QTest::addRow("results empty") << R"({"resultCount":0,"results":[]})"_ba << r(Outcome::Absent);
        // Passing std::nullopt takes the key out, while the next row keeps the key with a JSON
        // null. Both must end the same way, without an exception.
        QTest::addRow("version missing") << mutated(good, u"results[0].version"_s, std::nullopt) << r(Outcome::Absent);
        QTest::addRow("version null") << mutated(good, u"results[0].version"_s, QJsonValue::Null) << r(Outcome::Absent);
        // The first result lacks its address and the second is complete. Absent shows that parse
        // looks at the first result alone and does not move on to 1.7.
        QJsonObject noAddress = StoreReply::result(u"1.6"_s);
        noAddress.remove(u"trackViewUrl"_s);
        QTest::addRow("store address missing, a complete second result ignored")
            << StoreReply::reply(QJsonArray{noAddress, StoreReply::result(u"1.7"_s)}) << r(Outcome::Absent);
        QTest::addRow("store address over http")
            << mutated(good, u"results[0].trackViewUrl"_s, u"http://"_s + AppUpdate::storeProductHost() + u"/de/app/id1"_s)
            << r(Outcome::Absent);
        // QUrl turns scheme and host into lower case when it parses, so a check of the parsed
        // parts alone would accept this row and the next one. The expected refusal is about the
        // text as it was received.
        QTest::addRow("store address with the scheme in capitals")
            << mutated(good, u"results[0].trackViewUrl"_s, u"HTTPS://"_s + AppUpdate::storeProductHost() + u"/de/app/id1"_s)
            << r(Outcome::Absent);
        QTest::addRow("store address with the host in capitals")
            << mutated(good, u"results[0].trackViewUrl"_s, u"https://"_s + AppUpdate::storeProductHost().toUpper() + u"/x"_s)
            << r(Outcome::Absent);
        QTest::addRow("store address on another host")
            << mutated(good, u"results[0].trackViewUrl"_s, u"https://example.org/de/app/id1"_s) << r(Outcome::Absent);
        // Here the real host ends in example.org and merely starts with the store's name. A prefix
        // comparison would let it through; the whole host has to match.
        QTest::addRow("store address on a host that only begins like the store's")
            << mutated(good, u"results[0].trackViewUrl"_s, u"https://"_s + AppUpdate::storeProductHost() + u".example.org/x"_s)
            << r(Outcome::Absent);
        // In a URL the part before the @ is user information, so the host of this address is
        // example.org although the text begins with the store's host.
        QTest::addRow("store host as user name of another host")
            << mutated(good, u"results[0].trackViewUrl"_s, u"https://"_s + AppUpdate::storeProductHost() + u"@example.org/x"_s)
            << r(Outcome::Absent);
        QTest::addRow("store address that is no address")
            << mutated(good, u"results[0].trackViewUrl"_s, u"https://store page"_s) << r(Outcome::Absent);
        // Three slashes leave the host empty: the scheme is right and the path is there, but
        // nothing can match the store's host.
        QTest::addRow("store address without a host") << mutated(good, u"results[0].trackViewUrl"_s, u"https:///de/app"_s)
                                                      << r(Outcome::Absent);
        QTest::addRow("store address as a javascript URL")
            << mutated(good, u"results[0].trackViewUrl"_s, u"javascript:alert(1)"_s) << r(Outcome::Absent);

        // From here on the rows expect an exception: the body is no JSON, its top level is no
        // object, or a known key holds a value of the wrong type.
        QTest::addRow("no JSON") << "<html>Wartung</html>"_ba << r(Outcome::Throws);
        QTest::addRow("an empty body") << QByteArray() << r(Outcome::Throws);
        QTest::addRow("a top-level array") << "[]"_ba << r(Outcome::Throws);
        QTest::addRow("results a number") << R"({"results":3})"_ba << r(Outcome::Throws);
        QTest::addRow("results an object") << R"({"results":{}})"_ba << r(Outcome::Throws);
        QTest::addRow("a result that is no object") << R"({"results":["1.5"]})"_ba << r(Outcome::Throws);
        // A wrong type is treated differently from a missing value: without a version the reply is
        // Absent, with the number 1.5 in its place it throws.
        QTest::addRow("version a number") << mutated(good, u"results[0].version"_s, 1.5) << r(Outcome::Throws);
        QTest::addRow("release notes a list")
            << mutated(good, u"results[0].releaseNotes"_s, QJsonArray{u"a"_s}) << r(Outcome::Throws);
        // The number is the Unix time of a real instant, the one the preview test uses, and is
        // refused all the same because the date must be a string. A string in the wrong form is
        // milder: it costs the date and not the release.
        QTest::addRow("release date a number")
            << mutated(good, u"results[0].currentVersionReleaseDate"_s, 1792000000) << r(Outcome::Throws);
        QTest::addRow("store address a Boolean") << mutated(good, u"results[0].trackViewUrl"_s, true) << r(Outcome::Throws);
        QTest::addRow("minimum system version a number")
            << mutated(good, u"results[0].minimumOsVersion"_s, 14) << r(Outcome::Throws);
        // Though the values of later results are not used, their types are still checked: the
        // number 2 as version of the second result makes the complete first one unavailable too.
        QTest::addRow("a second result of the wrong shape fails the whole reply")
            << StoreReply::reply(QJsonArray{StoreReply::result(), QJsonObject{{u"version"_s, 2}}}) << r(Outcome::Throws);
    }

    void parseDecidesReadableAcceptableAndUnreadable()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, outcome);
        const Parsed result = parsed(bytes);
        // When the outcome differs, the decoder's own text is printed, which tells why a reply
        // that should have been read was refused. It is empty if nothing was thrown.
        QVERIFY2(int(result.outcome) == outcome, qPrintable(result.failure));
        if (result.outcome == Outcome::Throws)
            QVERIFY2(!result.failure.isEmpty(), "a failure says what went wrong");
    }

    void parseKeepsTheFirstResultsValues()
    {
        QJsonObject first = StoreReply::result(u" 1.5 "_s);
        first.insert(u"releaseNotes"_s, u"\n  Fix\n"_s);
        // The second result carries version 9.0, so a parse that picked the last or the highest
        // version would show up in the comparison below.
        const auto release = StoreRelease::parse(StoreReply::reply(QJsonArray{first, StoreReply::result(u"9.0"_s)}));
        QVERIFY(release);
        QCOMPARE(release->version, u" 1.5 "_s); // as received, not trimmed
        QCOMPARE(release->releaseDate, QDateTime(QDate(2026, 3, 2), QTime(7, 15), Qt::UTC));
        QCOMPARE(release->notes, u"\n  Fix\n"_s); // verbatim
        // The stored notes stay untouched while noteItems trims and drops blank lines: the three
        // lines of the text leave the single item Fix.
        QCOMPARE(release->noteItems(), QStringList{u"Fix"_s});
        QCOMPARE(release->storeURL, QUrl(StoreReply::productPage()));
        QCOMPARE(release->minimumOSVersion, u"5.10"_s);
    }

    void optionalFieldsMissingOrNullAreAbsent_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<bool>("asNull");
        // Three keys, each once removed and once null, give six rows.
        for (const QString &key : {u"currentVersionReleaseDate"_s, u"releaseNotes"_s, u"minimumOsVersion"_s}) {
            QTest::addRow("%s missing", qPrintable(key)) << key << false;
            QTest::addRow("%s null", qPrintable(key)) << key << true;
        }
    }

    void optionalFieldsMissingOrNullAreAbsent()
    {
        QFETCH(QString, key);
        QFETCH(bool, asNull);
        // An optional holding JSON null writes null, an empty optional removes the key. The type
        // is spelled out because the two branches of the conditional need a common one.
        const auto value = asNull ? std::optional<QJsonValue>(QJsonValue::Null) : std::nullopt;
        const auto release = StoreRelease::parse(mutated(StoreReply::reply(StoreReply::result()), u"results[0]."_s + key, value));
        QVERIFY(release);
        // Each comparison is true for the two keys that were left alone and false for the one
        // touched, so losing one field must not take another with it.
        QCOMPARE(release->releaseDate.has_value(), key != u"currentVersionReleaseDate");
        QCOMPARE(release->notes.has_value(), key != u"releaseNotes");
        QCOMPARE(release->minimumOSVersion.has_value(), key != u"minimumOsVersion");
        QCOMPARE(release->version, u"1.5"_s);
    }

    void releaseDateOnlyInTheStoresForm_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QDateTime>("expected");
        // The three accepted spellings below all name this instant: 19:46:40 minus two hours and
        // 12:46:40 plus five hours are both 17:46:40 UTC.
        const QDateTime instant(QDate(2026, 10, 14), QTime(17, 46, 40), Qt::UTC);
        QTest::addRow("UTC designator") << u"2026-10-14T17:46:40Z"_s << instant;
        QTest::addRow("offset with colon") << u"2026-10-14T19:46:40+02:00"_s << instant;
        QTest::addRow("offset without colon") << u"2026-10-14T12:46:40-0500"_s << instant;
        // An invalid QDateTime in the expected column means that the release comes out without a
        // date.
        QTest::addRow("fractional seconds") << u"2026-10-14T17:46:40.250Z"_s << QDateTime();
        QTest::addRow("no zone") << u"2026-10-14T17:46:40"_s << QDateTime();
        QTest::addRow("a date alone") << u"2026-10-14"_s << QDateTime();
        QTest::addRow("a blank for T") << u"2026-10-14 17:46:40Z"_s << QDateTime();
        // A regular expression that ends in $ also matches before a final line break, so such a
        // pattern alone would accept this text.
        QTest::addRow("a trailing line end") << u"2026-10-14T17:46:40Z\n"_s << QDateTime();
        QTest::addRow("a month that does not exist") << u"2026-13-14T17:46:40Z"_s << QDateTime();
        QTest::addRow("words") << u"gestern"_s << QDateTime();
        QTest::addRow("empty") << QString() << QDateTime();
    }

    void releaseDateOnlyInTheStoresForm()
    {
        QFETCH(QString, text);
        QFETCH(QDateTime, expected);
        const auto release = StoreRelease::parse(mutated(StoreReply::reply(StoreReply::result()),
                                                         u"results[0].currentVersionReleaseDate"_s, text));
        QVERIFY(release);
        // The validity of the expected value doubles as the flag for whether a date must be there;
        // the value itself is compared only in that case.
        QCOMPARE(release->releaseDate.has_value(), expected.isValid());
        if (expected.isValid())
            QCOMPARE(*release->releaseDate, expected);
        QCOMPARE(release->version, u"1.5"_s); // the rest stands
        QVERIFY(release->notes);
    }

    void blankNotesAreAbsent_data()
    {
        QTest::addColumn<QString>("notes");
        QTest::addRow("empty") << QString();
        QTest::addRow("spaces and line breaks") << u"  \n \r\n\t "_s;
        // Besides the ASCII characters this covers the Unicode line and paragraph separators, next
        // line, vertical tab, form feed, the no-break space and the wide ideographic space.
        QTest::addRow("every kind of break and space") << u"\u2028\u2029\u0085\v\f\u00a0\u3000"_s;
    }

    void blankNotesAreAbsent()
    {
        QFETCH(QString, notes);
        const auto release =
            StoreRelease::parse(mutated(StoreReply::reply(StoreReply::result()), u"results[0].releaseNotes"_s, notes));
        QVERIFY(release);
        // Blank notes must be absent and not an empty string, so callers can test the optional
        // alone. noteItems has to cope with the absent notes and give an empty list.
        QVERIFY(!release->notes);
        QVERIFY(release->noteItems().isEmpty());
    }

    void noteItems_data()
    {
        QTest::addColumn<QString>("notes");
        QTest::addColumn<QStringList>("items");
        // The steps seen here are: split into lines, trim, take off one leading bullet, trim
        // again, drop what is empty. The lone dash vanishes that way, while the number in "1.
        // Fifth" is no bullet and stays.
        QTest::addRow("bullets, blank lines, a lone dash, a number")
            << u"• First\n\n- Second\r\n  * Third\n–\n·Fourth\n1. Fifth"_s
            << QStringList{u"First"_s, u"Second"_s, u"Third"_s, u"Fourth"_s, u"1. Fifth"_s};
        QTest::addRow("only one bullet is taken") << u"-- Item"_s << QStringList{u"- Item"_s};
        QTest::addRow("all six bullets") << u"•a\n-b\n*c\n–d\n·e\n▪f"_s
                                         << QStringList{u"a"_s, u"b"_s, u"c"_s, u"d"_s, u"e"_s, u"f"_s};
        // The em dash and the typographic hyphen are not among the six bullets of the row above,
        // although the en dash is.
        QTest::addRow("other dashes are text") << u"— Gedankenstrich\n‐ Bindestrich"_s
                                               << QStringList{u"— Gedankenstrich"_s, u"‐ Bindestrich"_s};
        // Blank lines are dropped, so this row holds whether the pair \r\n is split as one break
        // or as two.
        QTest::addRow("every line break")
            << u"A\u2028B\u2029C\u0085D\vE\fF\rG\r\nH"_s
            << QStringList{u"A"_s, u"B"_s, u"C"_s, u"D"_s, u"E"_s, u"F"_s, u"G"_s, u"H"_s};
        QTest::addRow("tabs and wide spaces around a bullet") << u"\t•\u00a0Item\u3000"_s << QStringList{u"Item"_s};
        QTest::addRow("spaces inside an item stay") << u"•  zwei   Wörter  "_s << QStringList{u"zwei   Wörter"_s};
        // The hyphen and the accent after it form one character for the reader. Taking off the
        // hyphen alone would leave a loose combining mark at the start of the item.
        QTest::addRow("a bullet with a combining mark is a letter")
            << u"-\u0301 Akzent"_s << QStringList{u"-\u0301 Akzent"_s};
        QTest::addRow("only bullets and blanks") << u"•\n - \n\n*"_s << QStringList();
        QTest::addRow("markup stays text") << u"• <b>fett</b>\n<img src=x onerror=alert(1)>\n&amp;"_s
                                           << QStringList{u"<b>fett</b>"_s, u"<img src=x onerror=alert(1)>"_s, u"&amp;"_s};
        // The _s literal knows its length, so the NUL in the middle does not cut the text short.
        QTest::addRow("control characters are not line breaks") << u"a\u0000b\u001bc"_s
                                                                << QStringList{u"a\u0000b\u001bc"_s};
    }

    void noteItems()
    {
        QFETCH(QString, notes);
        QFETCH(QStringList, items);
        StoreRelease release = sample();
        // Set directly, past parse, so that its rule for blank notes does not hide what noteItems
        // does with the text.
        release.notes = notes;
        QCOMPARE(release.noteItems(), items);
    }

    void noteItemsOfAHugeNoteStayInOrder()
    {
        QString notes;
        // Every line ends with a line break, also the last, which must not add an empty item:
        // 20000 lines give 20000 items, the last numbered 19999.
        for (int i = 0; i < 20000; ++i)
            notes += u"• Punkt "_s + QString::number(i) + u'\n';
        StoreRelease release = sample();
        release.notes = notes;
        const QStringList items = release.noteItems();
        QCOMPARE(items.size(), 20000);
        QCOMPARE(items.last(), u"Punkt 19999"_s);
    }

    void preview()
    {
        const StoreRelease &release = StoreRelease::preview();
        QCOMPARE(release.version, u"99.0"_s);
        QCOMPARE(release.releaseDate->toSecsSinceEpoch(), 1'792'000'000);
        QCOMPARE(*release.notes, u"• Neue Suche mit Vorschlägen\n• Schnellerer Start\n• Fehler beim Teilen behoben"_s);
        QCOMPARE(release.noteItems(),
                 (QStringList{u"Neue Suche mit Vorschlägen"_s, u"Schnellerer Start"_s, u"Fehler beim Teilen behoben"_s}));
        QCOMPARE(release.storeURL.scheme(), u"https"_s);
        QCOMPARE(release.storeURL.host(), AppUpdate::storeProductHost());
        QCOMPARE(release.storeURL.path(), u"/de/app/id1"_s);
        // With no minimum here, the item built below leaves that key out as well; otherwise the
        // two releases could not be equal.
        QVERIFY(!release.minimumOSVersion);
        // What the store would send for it reads back as the same release.
        QJsonObject item{{u"version"_s, u"99.0"_s}, {u"currentVersionReleaseDate"_s, u"2026-10-14T17:46:40Z"_s},
                         {u"releaseNotes"_s, *release.notes}, {u"trackViewUrl"_s, release.storeURL.toString()}};
        // parse returns an optional and is compared with a plain release, so an empty result fails
        // the test too.
        QCOMPARE(StoreRelease::parse(StoreReply::reply(item)), release);
    }

    void equality_data()
    {
        QTest::addColumn<StoreRelease>("other");
        QTest::addColumn<bool>("equal");
        const StoreRelease base = sample();
        QTest::addRow("the same values") << base << true;
        StoreRelease r = base;
        // Both texts give the same single item, yet the releases differ: equality looks at the
        // notes as received and not at the items.
        r.notes = u"• Eins\n"_s;
        QTest::addRow("notes that differ") << r << false;
        r = base;
        r.minimumOSVersion.reset();
        QTest::addRow("minimum system version absent against present") << r << false;
        r = base;
        r.releaseDate.reset();
        QTest::addRow("date absent against present") << r << false;
        r = base;
        // 07:15 UTC reads 08:15 in Berlin on that day. QDateTime compares the instant, so the
        // releases stay equal.
        r.releaseDate = base.releaseDate->toTimeZone(QTimeZone("Europe/Berlin"));
        QTest::addRow("the same instant in another zone") << r << true;
        r = base;
        // As versions, 1.5 and 1.5.0 count the same for isNewer; as releases they are different
        // because the text differs.
        r.version = u"1.5.0"_s;
        QTest::addRow("another version text") << r << false;
        r = base;
        r.storeURL = QUrl(StoreReply::productPage(u"/de/app/id2"_s));
        QTest::addRow("another store page") << r << false;
    }

    void equality()
    {
        QFETCH(StoreRelease, other);
        QFETCH(bool, equal);
        // Compared from both sides, so an operator that is not symmetric is noticed.
        QCOMPARE(sample() == other, equal);
        QCOMPARE(other == sample(), equal);
    }

    void canonicallyEquivalentTextIsEqual()
    {
        // One é is a single code point, the other an e followed by U+0301. QString compares code
        // units and would call them different, so the release's comparison has to treat both
        // spellings as one.
        StoreRelease composed = sample();
        composed.notes = u"• Kaffé"_s;
        composed.version = u"2.0 é"_s;
        StoreRelease decomposed = composed;
        decomposed.notes = u"• Kaffe\u0301"_s;
        decomposed.version = u"2.0 e\u0301"_s;
        QVERIFY(composed == decomposed);
    }
};

// Runs with a QCoreApplication, so no display is needed. The moc include below is required because
// the class with Q_OBJECT is defined in a .cpp file.
QTEST_GUILESS_MAIN(TestStoreRelease)
#include "tst_StoreRelease.moc"
