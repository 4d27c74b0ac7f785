#include "DesignKit/Foundation/Announcer.h"

#include "KitQml.h"

#include <QAccessible>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>

Q_IMPORT_QML_PLUGIN(DesignKitPlugin)

using namespace DesignKit;
using namespace Qt::StringLiterals;

class TestAnnouncer : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void announcementsAreRecorded()
    {
        DKAnnouncer *announcer = DKAnnouncer::instance();
        QSignalSpy announced(announcer, &DKAnnouncer::announced);
        QSignalSpy published(announcer, &DKAnnouncer::lastAnnouncementChanged);

        announcer->announce(u"Gespeichert"_s, DKAnnouncer::High);
        announcer->announce(QString());                   // nothing to say
        announcer->announce(u"Gespeichert"_s);            // the same text again is spoken again
        QCOMPARE(announced.count(), 2);
        QCOMPARE(announced.at(0).at(0).toString(), u"Gespeichert"_s);
        QCOMPARE(announced.at(0).at(1).value<DKAnnouncer::Priority>(), DKAnnouncer::High);
        QCOMPARE(announced.at(1).at(1).value<DKAnnouncer::Priority>(), DKAnnouncer::Default);
        QVERIFY(published.count() >= 3); // the repeat clears the region first, so its name changes
        QCOMPARE(announcer->lastAnnouncement(), u"Gespeichert"_s);
    }

    void qmlAnnouncesThroughTheRegion()
    {
        KitQml qml;
        std::unique_ptr<QObject> root = qml.load(R"(
Window {
    width: 100; height: 100
    DKAnnouncerRegion { objectName: "region" }
    function done(): void { DKAnnouncer.announce("Plan gespeichert", DKAnnouncer.Low) }
}
)");
        QVERIFY(root);
        QSignalSpy announced(DKAnnouncer::instance(), &DKAnnouncer::announced);
        QVERIFY(QMetaObject::invokeMethod(root.get(), "done"));
        QCOMPARE(announced.count(), 1);
        QCOMPARE(announced.at(0).at(0).toString(), u"Plan gespeichert"_s);
        QCOMPARE(announced.at(0).at(1).value<DKAnnouncer::Priority>(), DKAnnouncer::Low);

        auto *region = KitQml::find<QQuickItem>(root.get(), "region");
        QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(region);
        QVERIFY(accessible);
        QCOMPARE(accessible->text(QAccessible::Name), u"Plan gespeichert"_s);
        QCOMPARE(accessible->role(), QAccessible::StaticText);
    }
};

QTEST_MAIN(TestAnnouncer)
#include "tst_Announcer.moc"
