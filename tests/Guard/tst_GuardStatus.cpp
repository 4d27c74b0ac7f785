/*
 * Checks how the guard answer's JSON becomes a GuardStatus, which bodies are refused and at which
 * key, and what the partner property yields when read through the meta-object. Most bodies are the
 * complete fixture with one key removed or replaced, so a failure can be traced to that key. The
 * decoding table pairs each body with an expected path and message, and its slot chooses the check
 * from which of the two are empty.
 */
#include "Morvane/GuardCore/GuardStatus.h"

#include "TestSupport.h"
#include "tests/Backend/RecordTest.h"

#include <QMetaProperty>
#include <QTest>

using namespace Qt::StringLiterals;
using Morvane::GuardStatus;

namespace {

QByteArray base() { return TestSupport::fixture(u"guard.json"_s); }
// Removes the key altogether, whereas with() and a JSON null keep it. The decoder reports the two
// differently, as the rows below show.
QByteArray without(const QString &key) { return TestSupport::mutated(base(), key, std::nullopt); }
QByteArray with(const QString &key, const QJsonValue &value) { return TestSupport::mutated(base(), key, value); }

// Mirrors guard.json, so a change to the fixture has to be made here too.
const GuardStatus expected{.dayKey = u"2025-03-04"_s, .weekday = true, .planned = false, .frei = false,
                           .dayOff = false, .guardActive = true, .skips = 2, .partnerName = u"Jonas"_s};

} // namespace

class TestGuardStatus : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void decodesEveryField()
    {
        QCOMPARE(Platform::Json::decode<GuardStatus>(base()), expected);
    }

    void nullPartnerIsNoPartner()
    {
        const auto status = Platform::Json::decode<GuardStatus>(with(u"partnerName"_s, QJsonValue::Null));
        QCOMPARE(status.partnerName, std::nullopt);
        QVERIFY(status != expected);

        // Views read it as null, never as an empty name.
        const QMetaObject &meta = GuardStatus::staticMetaObject;
        // Looked up by name at run time: renaming the property would still compile, but
        // indexOfProperty() would give -1 and the read an invalid variant.
        const QVariant name = meta.property(meta.indexOfProperty("partnerName")).readOnGadget(&status);
        // The type is compared because a QString variant, even one holding an empty name, would
        // not reach a view as null.
        QCOMPARE(name.metaType(), QMetaType::fromType<std::nullptr_t>());
        QCOMPARE(meta.property(meta.indexOfProperty("partnerName")).readOnGadget(&expected), QVariant(u"Jonas"_s));
    }

    // A missing, null or mistyped key fails the whole answer, at that key.
    void decoding_data()
    {
        // Both columns below empty: the body decodes. A path: it fails at that key. A message
        // without a path: it fails at the top level.
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("failurePath"); // empty: decodes
        QTest::addColumn<QString>("message");

        QTest::addRow("unknown keys are ignored") << with(u"mood"_s, u"sunny"_s) << QString() << QString();
        // An empty string counts as a present value, unlike null.
        QTest::addRow("empty partner name is a name") << with(u"partnerName"_s, u""_s) << QString() << QString();

        QTest::addRow("missing partnerName") << without(u"partnerName"_s) << u"partnerName"_s
                                             << u"No value for required key"_s;
        QTest::addRow("partnerName a number") << with(u"partnerName"_s, 7) << u"partnerName"_s << u"string"_s;
        // Two rows for each of the seven keys that may not be null. partnerName is left out
        // because null is valid for it.
        for (const QString &key : {u"dayKey"_s, u"weekday"_s, u"planned"_s, u"frei"_s, u"dayOff"_s, u"guardActive"_s,
                                  u"skips"_s}) {
            QTest::addRow("missing %s", qPrintable(key)) << without(key) << key << u"No value for required key"_s;
            QTest::addRow("null %s", qPrintable(key)) << with(key, QJsonValue::Null) << key
                                                      << u"Required value is null"_s;
        }
        QTest::addRow("a text where a Boolean belongs") << with(u"guardActive"_s, u"true"_s) << u"guardActive"_s
                                                        << u"Boolean"_s;
        // Nothing is converted: 1 is not taken for true, nor the text "2" for a number.
        QTest::addRow("a number where a Boolean belongs") << with(u"weekday"_s, 1) << u"weekday"_s << u"Boolean"_s;
        QTest::addRow("a Boolean where a text belongs") << with(u"dayKey"_s, true) << u"dayKey"_s << u"string"_s;
        QTest::addRow("a text where a number belongs") << with(u"skips"_s, u"2"_s) << u"skips"_s << u"integer"_s;
        // 2.5 is a JSON number but no whole one, so it is refused instead of being rounded.
        QTest::addRow("a fraction where an integer belongs") << with(u"skips"_s, 2.5) << u"skips"_s
                                                             << u"exact 64-bit integer"_s;
        // Seven keys are missing here and the error names dayKey, so this row depends on the order
        // in which the fields are decoded.
        QTest::addRow("only guardActive") << QByteArray(R"({"guardActive": true})") << u"dayKey"_s
                                          << u"No value for required key"_s;
        QTest::addRow("an array") << QByteArray("[]") << QString() << u"object"_s;
    }

    void decoding()
    {
        QFETCH(QByteArray, json);
        QFETCH(QString, failurePath);
        QFETCH(QString, message);

        // With no key to name, the path is empty just as for a body that decodes; only the message
        // tells the two apart.
        if (failurePath.isEmpty() && !message.isEmpty()) {
            // Fails at the top level.
            const auto failure = RecordTest::decodingFailure<GuardStatus>(json);
            // Returns from the slot if the body decoded after all, before the result is
            // dereferenced.
            QVERIFY(failure);
            QCOMPARE(failure->path, QString());
            QVERIFY2(failure->description().contains(message), qPrintable(failure->description()));
            return;
        }
        RecordTest::checkDecoding<GuardStatus>(json, failurePath, message);
    }
};

QTEST_GUILESS_MAIN(TestGuardStatus)
#include "tst_GuardStatus.moc"
