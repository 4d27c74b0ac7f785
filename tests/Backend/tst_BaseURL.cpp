// Which backend the client talks to: the built-in origin, or a loopback origin from the environment.

#include "Morvane/Backend/BaseURL.h"

#include <QRegularExpression>
#include <QTest>

using namespace Morvane;

using namespace Qt::StringLiterals;

class TestBaseURL : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void builtInIsAnHttpsOrigin()
    {
        const QUrl url = productionBaseURL();
        QVERIFY(url.isValid());
        QCOMPARE(url.scheme(), u"https"_s);
        QVERIFY(!url.host().isEmpty());
        QVERIFY(url.path().isEmpty());
    }

    void loopbackOrigins_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("origin"); // empty: refused

        QTest::addRow("IPv4 with port") << u"http://127.0.0.1:8080"_s << u"http://127.0.0.1:8080"_s;
        QTest::addRow("localhost over https") << u"https://localhost"_s << u"https://localhost"_s;
        QTest::addRow("IPv6") << u"http://[::1]:9000"_s << u"http://[::1]:9000"_s;
        QTest::addRow("upper case") << u"HTTP://LOCALHOST:3000"_s << u"http://localhost:3000"_s;

        QTest::addRow("remote host") << u"https://api.example.com"_s << QString();
        QTest::addRow("trailing slash") << u"http://127.0.0.1:8080/"_s << QString();
        QTest::addRow("path") << u"http://127.0.0.1:8080/api"_s << QString();
        QTest::addRow("query") << u"http://127.0.0.1?x=1"_s << QString();
        QTest::addRow("fragment") << u"http://127.0.0.1#x"_s << QString();
        QTest::addRow("credentials") << u"http://user:pw@127.0.0.1"_s << QString();
        QTest::addRow("other scheme") << u"ftp://127.0.0.1"_s << QString();
        QTest::addRow("other loopback address") << u"http://127.0.0.2"_s << QString();
        QTest::addRow("any address") << u"http://0.0.0.0:8080"_s << QString();
        QTest::addRow("look-alike host") << u"http://localhost.example.com"_s << QString();
        QTest::addRow("loopback as subdomain") << u"http://127.0.0.1.example.com"_s << QString();
        QTest::addRow("no scheme") << u"127.0.0.1:8080"_s << QString();
        QTest::addRow("blank") << u"http://127.0.0.1 :8080"_s << QString();
    }

    void loopbackOrigins()
    {
        QFETCH(QString, text);
        QFETCH(QString, origin);
        const auto result = loopbackOrigin(text);
        QCOMPARE(result.has_value(), !origin.isEmpty());
        if (result)
            QCOMPARE(result->toString(), origin);
    }

    void overrideReplacesBuiltInSilently()
    {
        QTest::failOnWarning(QRegularExpression(u".*"_s));
        const QUrl builtIn(u"https://api.example.com"_s);
        QCOMPARE(resolveBaseURL(builtIn, u"http://127.0.0.1:4567"_s), QUrl(u"http://127.0.0.1:4567"_s));
        QCOMPARE(resolveBaseURL(builtIn, QString()), builtIn);
    }

    void otherOverrideIsIgnoredWithOneWarning()
    {
        const QUrl builtIn(u"https://api.example.com"_s);
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u"^MORVANE_BASE_URL ignored((?!secret).)*$"_s)); // the value is not logged
        QTest::failOnWarning(QRegularExpression(u".*"_s)); // a second one fails
        QCOMPARE(resolveBaseURL(builtIn, u"https://user:secret@evil.example"_s), builtIn);
    }

    void environmentNamesTheBackend()
    {
        qputenv("MORVANE_BASE_URL", "http://localhost:4567");
        QCOMPARE(configuredBaseURL(), QUrl(u"http://localhost:4567"_s));
    }
};

QTEST_GUILESS_MAIN(TestBaseURL)
#include "tst_BaseURL.moc"
