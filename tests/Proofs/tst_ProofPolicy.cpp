/*
 * Two tables check what ProofPolicy decides: which chip an own item carries, and which German text
 * a failed upload turns into. Each _data slot fills rows that Qt Test hands one at a time to the
 * slot of the same name, which calls the policy and compares the result. Errors travel through
 * their table as std::exception_ptr, so one column can hold APIError values, a foreign exception
 * and no error at all. An absent optional in an expected column means that no chip or no text may
 * come back.
 */
#include "Morvane/ProofsCore/ProofPolicy.h"

#include <QMetaProperty>
#include <QTest>

#include <stdexcept>

using namespace Qt::StringLiterals;
using namespace Morvane;
using Morvane::PlanItem;
using ProofPolicy::OwnChip;

namespace {

// Throws a copy and catches it again, so the pointer holds the error with the type it was passed
// as; rethrowing it later matches the same catch clauses as a real failure.
std::exception_ptr thrown(auto error)
{
    try {
        throw error;
    } catch (...) {
        return std::current_exception();
    }
}

// What a row leaves out stays absent, not empty or false, so a row can tell "no request" from
// "request false" and "no note" from "empty note".
PlanItem item(bool done, std::optional<QString> proof = {}, std::optional<QString> note = {},
              std::optional<bool> requested = {})
{
    return {.id = 101, .title = u"Laufen"_s, .done = done, .proof = std::move(proof), .proofRequested = requested,
            .proofNote = std::move(note)};
}

const QString photo = u"/api/v1/proofs/101"_s;
// Shared by the rows for other server refusals, transport and decoding, which must not differ in
// what the user reads.
const QString retry = u"Der Nachweis ging nicht durch. Versuch es gleich noch einmal."_s;

} // namespace

class TestProofPolicy : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void ownChip_data()
    {
        QTest::addColumn<PlanItem>("item");
        QTest::addColumn<bool>("canAdd");
        QTest::addColumn<std::optional<OwnChip>>("chip");

        // Typed as the column's own type: a streamed std::nullopt would not match the declared
        // column and the row would be rejected.
        const std::optional<OwnChip> none;
        // As long as the item is not done there is no chip, whatever proof or request it carries
        // and even though adding is allowed.
        QTest::addRow("open item") << item(false) << true << none;
        QTest::addRow("open item with a proof") << item(false, photo, u"5 km"_s) << true << none;
        QTest::addRow("open item with a request") << item(false, {}, {}, true) << true << none;
        QTest::addRow("photo and note") << item(true, photo, u"5 km"_s) << true
                                        << std::optional(OwnChip::present(photo, u"5 km"_s));
        QTest::addRow("note only") << item(true, {}, u"5 km"_s) << true
                                   << std::optional(OwnChip::present(std::nullopt, u"5 km"_s));
        // The optional holds a value here, if a null QString, so the item counts as having a proof
        // and must not fall back to the add chip.
        QTest::addRow("an empty note is a proof") << item(true, {}, QString()) << true
                                                  << std::optional(OwnChip::present(std::nullopt, QString()));
        // canAdd governs only the chips that offer something: an existing proof still shows with
        // false, while the next two rows, without one, get nothing.
        QTest::addRow("photo only, nothing may be added") << item(true, photo) << false
                                                          << std::optional(OwnChip::present(photo, std::nullopt));
        QTest::addRow("no proof, nothing may be added") << item(true) << false << none;
        QTest::addRow("requested, nothing may be added") << item(true, {}, {}, true) << false << none;
        // An absent request and an explicit false lead to the same chip; only true turns it into
        // the requested one.
        QTest::addRow("request absent") << item(true) << true << std::optional(OwnChip::add());
        QTest::addRow("request false") << item(true, {}, {}, false) << true << std::optional(OwnChip::add());
        QTest::addRow("requested") << item(true, {}, {}, true) << true << std::optional(OwnChip::requested());
        QTest::addRow("a proof beats the request") << item(true, photo, {}, true) << true
                                                   << std::optional(OwnChip::present(photo, std::nullopt));
    }

    void ownChip()
    {
        QFETCH(PlanItem, item);
        QFETCH(bool, canAdd);
        QFETCH(std::optional<OwnChip>, chip);
        QVERIFY(ProofPolicy::ownChip(item, canAdd) == chip);
    }

    // Chips differ by case and by each of path and note; absent and present never match.
    void chipsCompareByCaseAndProof()
    {
        QVERIFY(OwnChip::present(photo, std::nullopt) != OwnChip::present(photo, QString()));
        QVERIFY(OwnChip::present(std::nullopt, u"a"_s) != OwnChip::present(std::nullopt, u"b"_s));
        QVERIFY(OwnChip::present(std::nullopt, std::nullopt) == OwnChip::present(std::nullopt, std::nullopt));
        QVERIFY(OwnChip::add() != OwnChip::requested());

        // Views read an absent path as null.
        const OwnChip noteOnly = OwnChip::present(std::nullopt, u"5 km"_s);
        const QMetaObject &meta = OwnChip::staticMetaObject;
        // Reads through the meta-object as QML does. A variant holding nullptr_t arrives there as
        // null, whereas an empty QString would arrive as a text.
        QCOMPARE(meta.property(meta.indexOfProperty("path")).readOnGadget(&noteOnly).metaType(),
                 QMetaType::fromType<std::nullptr_t>());
        QCOMPARE(meta.property(meta.indexOfProperty("note")).readOnGadget(&noteOnly), QVariant(u"5 km"_s));
    }

    // Only the status of a server refusal decides; the server's own message is never shown.
    void uploadErrorMessage_data()
    {
        QTest::addColumn<std::exception_ptr>("error");
        QTest::addColumn<std::optional<QString>>("text");

        // The expected optional is absent: a rejected sign-in yields no upload text at all, not an
        // empty one.
        QTest::addRow("rejected sign-in") << thrown(APIError::unauthenticated(APIError::signInMessage()))
                                          << std::optional<QString>();
        QTest::addRow("too large") << thrown(APIError::server(413, u"payload_too_large"_s, u"Zu groß!"_s))
                                   << std::optional(u"Bild zu groß."_s);
        // Same status as the row above with another code and message, and the same result: neither
        // of the two takes part in the choice.
        QTest::addRow("could not be compressed")
            << thrown(APIError::server(413, u"too_large"_s, APIError::unknownMessage()))
            << std::optional(u"Bild zu groß."_s);
        QTest::addRow("not done today") << thrown(APIError::server(409, u"not_done"_s, u"Erst abhaken."_s))
                                        << std::optional(u"Nur für erledigte Aufgaben von heute."_s);
        QTest::addRow("too many") << thrown(APIError::server(429, u"rate_limited"_s, u"Langsam."_s))
                                  << std::optional(u"Für heute sind genug Nachweise hochgeladen."_s);
        QTest::addRow("server's own message")
            << thrown(APIError::server(500, u"internal"_s, u"Unser Server hat Schluckauf."_s))
            << std::optional(retry);
        QTest::addRow("other refusal") << thrown(APIError::server(400, u"bad"_s, u"Ungültige Anfrage."_s))
                                       << std::optional(retry);
        QTest::addRow("transport") << thrown(APIError::transport(u"Connection refused"_s)) << std::optional(retry);
        QTest::addRow("decoding") << thrown(APIError::decoding(u"Expected a string"_s)) << std::optional(retry);
        QTest::addRow("not a backend error") << thrown(std::runtime_error("disk full"))
                                             << std::optional(u"Das lag nicht an dir. Versuch es gleich noch einmal."_s);
        // A null pointer must be answered without rethrowing it, since rethrowing a null
        // exception_ptr is undefined behaviour.
        QTest::addRow("no error") << std::exception_ptr()
                                  << std::optional(u"Das lag nicht an dir. Versuch es gleich noch einmal."_s);
    }

    void uploadErrorMessage()
    {
        QFETCH(std::exception_ptr, error);
        QFETCH(std::optional<QString>, text);
        QCOMPARE(ProofPolicy::uploadErrorMessage(error), text);
        // The overload for a caught APIError has to agree with the one for the pointer. The null
        // row is kept out of the rethrow, and the runtime_error row ends in the empty handler
        // because it has no APIError to compare.
        if (error) {
            try {
                std::rethrow_exception(error);
            } catch (const APIError &apiError) {
                QCOMPARE(ProofPolicy::uploadErrorMessage(apiError), text);
            } catch (...) {
            }
        }
    }
};

QTEST_GUILESS_MAIN(TestProofPolicy)
#include "tst_ProofPolicy.moc"
