/*
 * Checks toasts as plain values and the list that holds them, without a host, window or clock. A
 * toast settles its duration when it is made; the list finds entries by id and signals a change
 * just when its content really changes. The same list is also filled and edited from JavaScript
 * and read back in C++. The style rules for accessory, icon and hit area are checked as pure
 * functions.
 */
#include "DesignKit/Controls/Toast.h"

#include <QJSEngine>
#include <QSignalSpy>
#include <QTest>

#include <limits>

using namespace DesignKit;
using namespace Qt::StringLiterals;

class TestToasts : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void defaultDurations_data()
    {
        QTest::addColumn<bool>("withAction");
        QTest::addColumn<std::optional<double>>("given");
        QTest::addColumn<double>("stored");
        // With no duration given, the action decides between 2.4 s and 6 s. A given value wins
        // over both and is stored untouched, even zero or a negative one.
        QTest::addRow("plain") << false << std::optional<double>() << 2.4;
        QTest::addRow("with an action") << true << std::optional<double>() << 6.0;
        QTest::addRow("given zero") << false << std::optional<double>(0.0) << 0.0;
        QTest::addRow("given huge, with action") << true << std::optional<double>(1e12) << 1e12;
        QTest::addRow("given negative is kept") << false << std::optional<double>(-3.0) << -3.0;
    }

    void defaultDurations()
    {
        QFETCH(bool, withAction);
        QFETCH(std::optional<double>, given);
        std::optional<DKToastAction> action;
        if (withAction)
            action = DKToastAction(u"Rückgängig"_s, true, [] {});
        const DKToastItem item(QUuid::createUuid(), DKTone::Info, u"Gespeichert"_s, std::nullopt, action, given);
        QTEST(item.duration, "stored");
        QCOMPARE(DKToastItem::withMessage(item.id, DKTone::Info, u"x"_s, action, given).duration, item.duration);
    }

    void messageIsTheTitle()
    {
        DKToastItem item(QUuid::createUuid(), DKTone::Neutral, u"Alt"_s, u"Details"_s);
        QCOMPARE(item.message(), u"Alt"_s);
        // The message is another name for the title, so a new message leaves the description
        // alone.
        item.setMessage(u"Neu"_s);
        QCOMPARE(item.title, u"Neu"_s);
        QCOMPARE(item.description, std::optional<QString>(u"Details"_s));
    }

    void announcement()
    {
        const QUuid id = QUuid::createUuid();
        QCOMPARE(DKToastItem(id, DKTone::Info, u"Gespeichert"_s).announcement(), u"Gespeichert"_s);
        // A description that is present but empty counts as none; otherwise the text would end in
        // a stray full stop and space.
        QCOMPARE(DKToastItem(id, DKTone::Info, u"Gespeichert"_s, QString()).announcement(), u"Gespeichert"_s);
        QCOMPARE(DKToastItem(id, DKTone::Info, u"Gespeichert"_s, u"Drei Sachen"_s).announcement(),
                 u"Gespeichert. Drei Sachen"_s);
    }

    void equality()
    {
        DKToastAction first(u"Öffnen"_s, false, [] {});
        DKToastAction second = first;
        // The copy keeps the id of first. Functions cannot be compared, so the two actions are
        // equal by their other values even with a different perform; the qFatal() would show if
        // comparing ever ran it.
        second.perform = [] { qFatal("never run"); };
        QVERIFY(first == second);
        QVERIFY(!(first == DKToastAction(u"Öffnen"_s, false, [] {}))); // a fresh id

        const DKToastItem item(QUuid::createUuid(), DKTone::Danger, u"Fehler"_s, std::nullopt, first);
        DKToastItem busy = item;
        busy.isBusy = true;
        DKToastItem longer = item;
        longer.duration = 7;
        DKToastItem sameAction = item;
        sameAction.action = second;
        QVERIFY(!(item == busy));
        QVERIFY(!(item == longer));
        QVERIFY(item == sameAction);
    }

    void listChangesAndRemovesById()
    {
        DKToastList list;
        QSignalSpy changed(&list, &DKToastList::itemsChanged);
        const DKToastItem a(QUuid::createUuid(), DKTone::Info, u"A"_s);
        const DKToastItem b(QUuid::createUuid(), DKTone::Info, u"B"_s);
        list.append(a);
        list.append(b);
        // The same id may be in the list twice; each append is a change of its own.
        list.append(a);
        QCOMPARE(changed.count(), 3);

        DKToastItem renamed = b;
        renamed.title = u"B2"_s;
        QVERIFY(list.replace(renamed));
        QCOMPARE(list.items()[1].title, u"B2"_s);
        // The result says whether the id was found, not whether something changed.
        QVERIFY(list.replace(renamed)); // unchanged: no signal
        QCOMPARE(changed.count(), 4);
        QVERIFY(!list.replace(DKToastItem(QUuid::createUuid(), DKTone::Info, u"C"_s)));

        // Takes out both entries of A with one signal, the fifth after three appends and one real
        // replacement. Removing an id that is gone adds none.
        list.remove(a.id);
        QCOMPARE(list.count(), 1);
        QCOMPARE(list.items()[0].id, b.id);
        list.remove(a.id);
        QCOMPARE(changed.count(), 5);
    }

    void listFromScript()
    {
        QJSEngine engine;
        DKToastList list;
        engine.globalObject().setProperty(u"toasts"_s, engine.newQObject(&list));
        // The list lives on the stack, so the engine's garbage collector must not own and delete
        // it.
        QJSEngine::setObjectOwnership(&list, QJSEngine::CppOwnership);
        engine.globalObject().setProperty(u"clicks"_s, 0);

        // show() returns the new id as text, which update() and remove() take later. Tone 1
        // arrives as DKTone::Info.
        const QJSValue first = engine.evaluate(u"toasts.show({ tone: 1, title: 'Gespeichert', description: 'Alles da' })"_s);
        QVERIFY2(!first.isError(), qPrintable(first.toString()));
        // The script's message becomes the title, and with an action but no duration the toast
        // gets 6 s.
        const QJSValue second = engine.evaluate(
            u"toasts.show({ message: 'Gelöscht', action: { label: 'Rückgängig', dismisses: true, perform: function() { clicks += 1 } } })"_s);
        const QJSValue third = engine.evaluate(u"toasts.show({ title: 'Lädt', duration: 0.5, isBusy: true })"_s);
        QCOMPARE(list.count(), 3);

        const DKToastItem saved = list.items()[0];
        QCOMPARE(saved.idText(), first.toString());
        QCOMPARE(saved.tone, DKTone::Info);
        QCOMPARE(saved.announcement(), u"Gespeichert. Alles da"_s);
        QCOMPARE(saved.duration, 2.4);

        const DKToastItem deleted = list.items()[1];
        QCOMPARE(deleted.title, u"Gelöscht"_s);
        QVERIFY(deleted.action && deleted.action->dismisses);
        QCOMPARE(deleted.duration, 6.0);
        // Calls from C++ back into the script function, so the engine has to be alive.
        deleted.action->perform();
        QCOMPARE(engine.globalObject().property(u"clicks"_s).toInt(), 1);

        QCOMPARE(list.items()[2].duration, 0.5);
        QVERIFY(list.items()[2].isBusy);

        // Changes just the named values: the duration stays 0.5 s.
        engine.evaluate(u"toasts.update('%1', { isBusy: false, title: 'Fertig' })"_s.arg(third.toString()));
        QCOMPARE(list.items()[2].title, u"Fertig"_s);
        QVERIFY(!list.items()[2].isBusy);
        QCOMPARE(list.items()[2].duration, 0.5);

        engine.evaluate(u"toasts.remove('%1')"_s.arg(second.toString()));
        QCOMPARE(list.count(), 2);
    }

    void accessoryAndIcon()
    {
        // The first value is busy, the second whether there is an action: busy wins over the
        // action, but without an action it shows nothing.
        QCOMPARE(DKToastStyle::accessory(true, true), DKToastStyle::Spinner);
        QCOMPARE(DKToastStyle::accessory(false, true), DKToastStyle::ActionButton);
        QCOMPARE(DKToastStyle::accessory(true, false), DKToastStyle::NoAccessory);
        QCOMPARE(DKToastStyle::iconKind(DKTone::Neutral), DKToastStyle::NoIcon);
        QCOMPARE(DKToastStyle::iconKind(DKTone::Warning), DKToastStyle::ToneIcon);
        QCOMPARE(DKToastStyle::iconKind(DKTone::Danger), DKToastStyle::Badge);
        QCOMPARE(DKToastStyle::iconName(DKTone::Available), u"check"_s);
        QCOMPARE(DKToastStyle::iconColor(DKTone::Available), u"semanticAvailableText"_s);
        QCOMPARE(DKToastStyle::actionHitHeight(44), 44.0);
        // Half of what goes beyond the 32 drawn points: (44 - 32) / 2 = 6 and (64 - 32) / 2 = 16.
        // A height of 20 would give -6 and is held at 0.
        QCOMPARE(DKToastStyle::actionHitOverhang(44), 6.0);
        QCOMPARE(DKToastStyle::actionHitOverhang(64), 16.0);
        QCOMPARE(DKToastStyle::actionHitOverhang(20), 0.0);
    }
};

QTEST_GUILESS_MAIN(TestToasts)
#include "tst_Toasts.moc"
