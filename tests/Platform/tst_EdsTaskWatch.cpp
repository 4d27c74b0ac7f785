// The change feed of chosen task lists, against a real, private Evolution Data Server (run
// through tests/support/with-private-eds): a change made by another client is reported, one in a
// list no longer watched is not.

#include "Platform/EdsTaskWatch.h"
#include "PrivateEds.h"

#include <QSignalSpy>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

QByteArray todo(const QByteArray &uid, const QByteArray &summary)
{
    return "BEGIN:VTODO\r\nUID:" + uid + "\r\nSUMMARY:" + summary + "\r\nEND:VTODO\r\n";
}

} // namespace

class TestEdsTaskWatch : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        if (!PrivateEds::inside())
            QFAIL("run through tests/support/with-private-eds (ctest does)");
        m_eds = std::make_unique<PrivateEds>();
        m_shopping = m_eds->createTaskList(u"Einkauf"_s);
        m_work = m_eds->createTaskList(u"Arbeit"_s);
    }

    void aChangeInAWatchedListIsReported()
    {
        Platform::EdsTaskWatch watch;
        QSignalSpy ready(&watch, &Platform::EdsTaskWatch::ready);
        QSignalSpy changed(&watch, &Platform::EdsTaskWatch::changed);
        // A name that is no list is skipped; what the list holds already is no change.
        m_eds->add(m_shopping, todo("bread", "Brot"));
        watch.watch({u"no-such-list"_s, m_shopping});
        QVERIFY(ready.wait(10000));
        QCOMPARE(changed.count(), 0);

        m_eds->add(m_shopping, todo("milk", "Milch"));
        QVERIFY(changed.wait(10000));
    }

    void aListNoLongerWatchedIsQuiet()
    {
        Platform::EdsTaskWatch watch;
        QSignalSpy ready(&watch, &Platform::EdsTaskWatch::ready);
        QSignalSpy changed(&watch, &Platform::EdsTaskWatch::changed);
        watch.watch({m_shopping});
        QVERIFY(ready.wait(10000));
        watch.watch({m_work});
        QVERIFY(ready.wait(10000));

        m_eds->add(m_shopping, todo("eggs", "Eier"));
        m_eds->add(m_work, todo("report", "Bericht"));
        QVERIFY(changed.wait(10000));
        // The change of the list left behind would come in its own burst.
        QTest::qWait(1000);
        QCOMPARE(changed.count(), 1);

        watch.watch({});
        QVERIFY(ready.wait(10000));
        m_eds->add(m_work, todo("call", "Anruf"));
        QVERIFY(!changed.wait(1500));
    }

private:
    std::unique_ptr<PrivateEds> m_eds;
    QString m_shopping;
    QString m_work;
};

QTEST_GUILESS_MAIN(TestEdsTaskWatch)
#include "tst_EdsTaskWatch.moc"
