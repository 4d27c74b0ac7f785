/*
 * Follows a spoken announcement from the call on the shared DKAnnouncer, through its signals and
 * region text, to the accessible alert item in a window. The first two tests talk to the announcer
 * alone; the others load small QML windows and read their accessible items or what
 * AnnouncementCapture heard. The announcer outlives the single test, so its last text carries over
 * to the next one. For that reason the tests that count signals attach a fresh spy first and then
 * announce.
 */
#include "DesignKit/Foundation/Announcer.h"

#include "KitQml.h"
#include "tests/support/AnnouncementCapture.h"

#include <QAccessible>
#include <QSet>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>

// References the plugin class from this binary. With a statically linked plugin the linker could
// otherwise drop it, and the DK types would be unknown to the QML loaded below.
Q_IMPORT_QML_PLUGIN(DesignKitPlugin)

using namespace DesignKit;
using namespace Qt::StringLiterals;

// Qt Test runs the private slots in the order they are declared. alertsIn() is a plain static
// function, so it is not run as a test.
class TestAnnouncer : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void announcementsAreRecorded()
    {
        DKAnnouncer *announcer = DKAnnouncer::instance();
        // A spy records only what is emitted after it was built, so it has to stand before the
        // first announce().
        QSignalSpy announced(announcer, &DKAnnouncer::announced);
        QSignalSpy published(announcer, &DKAnnouncer::lastAnnouncementChanged);

        announcer->announce(u"Gespeichert"_s, DKAnnouncer::High);
        announcer->announce(QString());                   // nothing to say
        announcer->announce(u"Gespeichert"_s);            // the same text again is spoken again
        QCOMPARE(announced.count(), 2);
        QCOMPARE(announced.at(0).at(0).toString(), u"Gespeichert"_s);
        QCOMPARE(announced.at(0).at(1).value<DKAnnouncer::Priority>(), DKAnnouncer::High);
        // Record 1 belongs to the third call, since the empty text left no record. That call named
        // no priority, hence Default.
        QCOMPARE(announced.at(1).at(1).value<DKAnnouncer::Priority>(), DKAnnouncer::Default);
        QCOMPARE(announcer->lastAnnouncement(), u"Gespeichert"_s);
    }

    // Each announcement changes the region's text once, and to a text it did not have: a repeat
    // too, and a third time after that.
    void repeatsChangeTheRegionOnce()
    {
        DKAnnouncer *announcer = DKAnnouncer::instance();
        announcer->announce(u"Vorher"_s);
        QSignalSpy published(announcer, &DKAnnouncer::lastAnnouncementChanged);
        // Starts with the region's text for "Vorher", so the first "Gespeichert" has something to
        // differ from as well.
        QStringList texts{announcer->regionText()};
        for (int i = 0; i < 3; ++i) {
            announcer->announce(u"Gespeichert"_s);
            // Exactly one change per call: emptying the region and filling it again would count
            // two for the first announcement.
            QCOMPARE(published.count(), i + 1);
            // The comparison is with the text just before, not with all earlier ones, so a region
            // that alternates between two forms passes.
            QVERIFY2(announcer->regionText() != texts.last(), qPrintable(announcer->regionText()));
            // U+200B is a zero-width space. Taking it out must leave the plain text, so a repeat
            // may differ from its predecessor only by characters nobody sees.
            QCOMPARE(announcer->regionText().remove(QChar(0x200B)), u"Gespeichert"_s);
            texts << announcer->regionText();
        }
    }

    void qmlAnnouncesThroughTheRegion()
    {
        KitQml qml;
        // The window is never made visible, and hidden windows get no region of their own (see
        // everyWindowHasOneLiveRegion), so the markup brings one.
        std::unique_ptr<QObject> root = qml.load(R"(
Window {
    width: 100; height: 100
    DKAnnouncerRegion { objectName: "region" }
    function done(): void { DKAnnouncer.announce("Plan gespeichert", DKAnnouncer.Low) }
}
)");
        QVERIFY(root);
        QSignalSpy announced(DKAnnouncer::instance(), &DKAnnouncer::announced);
        // Returns false when the window has no such function. Caller and object share a thread, so
        // the call is direct and the signal has been counted when it returns.
        QVERIFY(QMetaObject::invokeMethod(root.get(), "done"));
        QCOMPARE(announced.count(), 1);
        QCOMPARE(announced.at(0).at(0).toString(), u"Plan gespeichert"_s);
        QCOMPARE(announced.at(0).at(1).value<DKAnnouncer::Priority>(), DKAnnouncer::Low);

        auto *region = KitQml::find<QQuickItem>(root.get(), "region");
        QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(region);
        QVERIFY(accessible);
        QCOMPARE(accessible->text(QAccessible::Name), u"Plan gespeichert"_s);
        QCOMPARE(accessible->role(), QAccessible::AlertMessage);
        // The region placed by hand is the window's only one.
        QCOMPARE(alertsIn(root.get()), 1);
    }

    // Every shown window gets one live region, and assistive technology hears each announcement
    // from each of them.
    void everyWindowHasOneLiveRegion()
    {
        KitQml qml;
        std::unique_ptr<QObject> first = qml.load("Window { width: 100; height: 100; visible: true }");
        std::unique_ptr<QObject> second = qml.load("Window { width: 100; height: 100; visible: true }");
        std::unique_ptr<QObject> hidden = qml.load("Window { width: 100; height: 100 }");
        QVERIFY(first && second && hidden);
        // Waiting for the window also runs the event loop. The capture is built after that, and
        // its count of 2 leaves out the hidden window.
        QVERIFY(QTest::qWaitForWindowExposed(qobject_cast<QWindow *>(second.get())));
        AnnouncementCapture capture;
        QCOMPARE(capture.watched(), 2);
        DKAnnouncer::instance()->announce(u"Pack steht"_s, DKAnnouncer::High);
        DKAnnouncer::instance()->announce(u"Pack steht"_s);
        // Two announcements times two windows make four entries. The second has the same text at
        // another priority and still must be heard.
        QCOMPARE(capture.heard, (QStringList{u"Pack steht"_s, u"Pack steht"_s, u"Pack steht"_s, u"Pack steht"_s}));
        QCOMPARE(alertsIn(first.get()), 1);
        QCOMPARE(alertsIn(second.get()), 1);
        QCOMPARE(alertsIn(hidden.get()), 0);
    }

    void toastIsHeard()
    {
        KitQml qml;
        std::unique_ptr<QObject> root = qml.load(
            "Window { width: 400; height: 300; visible: true; DKSingleToast { objectName: 'single' } }");
        QVERIFY(root);
        QVERIFY(QTest::qWaitForWindowExposed(qobject_cast<QWindow *>(root.get())));
        AnnouncementCapture capture;
        // The toast may speak some time after its message is set, so the check below polls while
        // events run. It wants exactly one entry.
        KitQml::find(root.get(), "single")->setProperty("message", u"Gespeichert"_s);
        QTRY_COMPARE(capture.heard, QStringList{u"Gespeichert"_s});
    }

private:
    // The live regions inside a window.
    static int alertsIn(QObject *window)
    {
        // An object that is no Quick window gives -1, which fails a comparison with 0 as well as
        // one with 1.
        auto *quick = qobject_cast<QQuickWindow *>(window);
        if (!quick)
            return -1;
        int alerts = 0;
        // findChildren() follows QObject parents, not visual ones, so the window and its content
        // item are both searched. The set keeps an item found twice from counting twice.
        QSet<QQuickItem *> items;
        for (QQuickItem *item : quick->findChildren<QQuickItem *>())
            items.insert(item);
        for (QQuickItem *item : quick->contentItem()->findChildren<QQuickItem *>())
            items.insert(item);
        for (QQuickItem *item : std::as_const(items)) {
            QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(item);
            // The condition adds 1 or 0; an item without an accessible interface adds nothing.
            alerts += accessible && accessible->role() == QAccessible::AlertMessage;
        }
        return alerts;
    }
};

// Starts a GUI application, which the windows and their accessible items need.
QTEST_MAIN(TestAnnouncer)
#include "tst_Announcer.moc"
