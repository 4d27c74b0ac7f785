/*
 * Exercises a prompt that asks the store once for a newer release, keeps the answer as pending
 * until it is taken, and signals only real changes. Apart from the bundle test and the network
 * test, each test hands the prompt a StoreStandIn, whose check records its arguments and then
 * sleeps until the test emits answered(). The order is therefore start(), then answered(), then a
 * wait for the returned task. The network test puts the real AppUpdateChecker behind the same
 * function type and lets it talk to a local FakeBackend.
 */
#include "Morvane/Update/AppUpdatePrompt.h"

#include "AppUpdate/AppUpdateChecker.h"
#include "FakeBackend.h"

#include <QCoroSignal>
#include <QNetworkAccessManager>
#include <QPointer>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QSignalSpy>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

// The QML module is linked statically, so nothing else pulls its plugin into the executable.
// Without this line the import of Morvane.Update in qmlReadsThePendingRelease would not resolve.
Q_IMPORT_QML_PLUGIN(Morvane_UpdatePlugin)

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using AppUpdate::StoreRelease;
using Morvane::AppBundle;
using Morvane::AppUpdatePrompt;

namespace {

StoreRelease release(const QString &version, const QString &notes = u"• Neu"_s)
{
    // Both optionals stay empty, so releaseDate is null, which qmlReadsThePendingRelease relies
    // on. Two calls with the same arguments build equal releases, and that lets the tests compare
    // by value.
    return StoreRelease{version, std::nullopt, notes, QUrl(u"https://"_s + AppUpdate::storeProductHost() + u"/de/app/id1"_s),
                        std::nullopt};
}

} // namespace

// The store as the prompt sees it: every check waits until the test answers it.
class StoreStandIn : public QObject
{
    Q_OBJECT

public:
    // The parameters are taken by value because this is a coroutine: it outlives the call that
    // started it, and references to the caller's strings could dangle once it is suspended.
    QCoro::Task<std::optional<StoreRelease>> check(std::optional<QString> bundleID, std::optional<QString> version)
    {
        // Recorded before the first suspension. A QCoro task runs at once up to its first wait, so
        // a test can read asked right after start() without spinning the event loop.
        asked.append({std::move(bundleID), std::move(version)});
        Q_EMIT asking();
        // Waits for the next emission and yields the signal's argument. An answered() emitted
        // before this point is lost, so a test has to call start() first; one emission answers
        // every check waiting at that moment.
        const std::optional<StoreRelease> answer = co_await qCoro(this, &StoreStandIn::answered);
        co_return answer;
    }

    // The function captures this, so the store has to outlive any prompt that may still call it.
    // The tests declare the store before the prompt, which makes it the later of the two to be
    // destroyed.
    AppUpdatePrompt::Check asCheck()
    {
        return [this](std::optional<QString> bundleID, std::optional<QString> version) {
            return check(std::move(bundleID), std::move(version));
        };
    }

    QList<std::pair<std::optional<QString>, std::optional<QString>>> asked;

Q_SIGNALS:
    void asking();
    void answered(std::optional<AppUpdate::StoreRelease> release);
};

class TestAppUpdatePrompt : public QObject
{
    Q_OBJECT

    const AppBundle bundle{u"app.morvane.Morvane"_s, u"1.4"_s};

private Q_SLOTS:
    void startsWithNothing()
    {
        StoreStandIn store;
        AppUpdatePrompt prompt(bundle, store.asCheck());
        QVERIFY(!prompt.pendingRelease());
        QVERIFY(!prompt.hasPending());
        QVERIFY(prompt.pending().isNull());
        QVERIFY(!prompt.startFlowFinished());
        QVERIFY(!prompt.started());
        QVERIFY(store.asked.isEmpty()); // nothing asked before start()
    }

    void startAsksTheStoreOnceWithTheBundlesValues()
    {
        StoreStandIn store;
        AppUpdatePrompt prompt(bundle, store.asCheck());
        QSignalSpy started(&prompt, &AppUpdatePrompt::startedChanged);
        QSignalSpy pending(&prompt, &AppUpdatePrompt::pendingChanged);

        QCoro::Task<> first = prompt.start();
        QVERIFY(prompt.started());
        QCOMPARE(started.count(), 1);
        QCOMPARE(store.asked.size(), 1);
        QCOMPARE(store.asked.first().first, u"app.morvane.Morvane"_s);
        QCOMPARE(store.asked.first().second, u"1.4"_s);

        // A second start while the first still waits: nothing, and it is done at once.
        QCoro::Task<> second = prompt.start();
        // Ready although no answer has been given: a repeated start() returns instead of joining
        // the wait of the first. The unchanged counts below show that it neither asks nor signals
        // again.
        QVERIFY(second.isReady());
        QVERIFY(!first.isReady());
        QCOMPARE(store.asked.size(), 1);
        QCOMPARE(started.count(), 1);

        Q_EMIT store.answered(release(u"1.5"_s));
        // Polled rather than checked once, as the chain of coroutines may need the event loop to
        // finish after the signal.
        QTRY_VERIFY(first.isReady());
        QCOMPARE(pending.count(), 1);
        QCOMPARE(prompt.pendingRelease(), release(u"1.5"_s));
        QCOMPARE(prompt.pending().value<StoreRelease>(), release(u"1.5"_s));

        // And after it finished: still nothing.
        QCoro::Task<> third = prompt.start();
        QVERIFY(third.isReady());
        QCOMPARE(store.asked.size(), 1);
    }

    void noReleaseAnnouncesNothing()
    {
        StoreStandIn store;
        AppUpdatePrompt prompt(bundle, store.asCheck());
        QSignalSpy pending(&prompt, &AppUpdatePrompt::pendingChanged);
        QCoro::Task<> starting = prompt.start();
        Q_EMIT store.answered(std::nullopt);
        QTRY_VERIFY(starting.isReady());
        QVERIFY(!prompt.hasPending());
        // Pending was empty before and is empty after, so a check that finds nothing counts as no
        // change and stays silent.
        QCOMPARE(pending.count(), 0);
    }

    // The whole release is compared, not just its version. The count runs 1 for the first 1.5,
    // still 1 for an equal one, 2 when only the notes differ, 3 when cleared, and still 3 when
    // cleared again.
    void pendingAnnouncesOnlyAChange()
    {
        StoreStandIn store;
        AppUpdatePrompt prompt(bundle, store.asCheck());
        QSignalSpy pending(&prompt, &AppUpdatePrompt::pendingChanged);
        prompt.setPending(release(u"1.5"_s));
        QCOMPARE(pending.count(), 1);
        prompt.setPending(release(u"1.5"_s));
        QCOMPARE(pending.count(), 1);
        prompt.setPending(release(u"1.5"_s, u"• Neu\n• Mehr"_s)); // only the notes differ
        QCOMPARE(pending.count(), 2);
        prompt.setPending(std::nullopt);
        QCOMPARE(pending.count(), 3);
        prompt.setPending(std::nullopt);
        QCOMPARE(pending.count(), 3);
    }

    void takingThePendingReleaseLeavesNone()
    {
        StoreStandIn store;
        AppUpdatePrompt prompt(bundle, store.asCheck());
        prompt.setPending(release(u"1.5"_s));
        // The spy is attached after setPending(), so its count covers the taking alone: one signal
        // for the first take, and none for the second, which finds nothing and returns a null
        // variant.
        QSignalSpy pending(&prompt, &AppUpdatePrompt::pendingChanged);
        const QVariant taken = prompt.takePending();
        QCOMPARE(taken.value<StoreRelease>(), release(u"1.5"_s));
        QVERIFY(!prompt.hasPending());
        QCOMPARE(pending.count(), 1);
        QVERIFY(prompt.takePending().isNull());
        QCOMPARE(pending.count(), 1);
    }

    void startFlowFinishedAnnouncesOnlyAChange()
    {
        StoreStandIn store;
        AppUpdatePrompt prompt(bundle, store.asCheck());
        QSignalSpy finished(&prompt, &AppUpdatePrompt::startFlowFinishedChanged);
        prompt.setStartFlowFinished(true);
        prompt.setStartFlowFinished(true);
        QVERIFY(prompt.startFlowFinished());
        QCOMPARE(finished.count(), 1);
        // setProperty() returns true only for a declared, writable property; for an unknown name
        // it would add a dynamic property and return false. The value goes from true back to
        // false, hence the second signal.
        QVERIFY(prompt.setProperty("startFlowFinished", false)); // writable from QML
        QCOMPARE(finished.count(), 2);
    }

    void aPromptGoneBeforeTheAnswerIsLeftAlone()
    {
        StoreStandIn store;
        auto *prompt = new AppUpdatePrompt(bundle, store.asCheck());
        QPointer<AppUpdatePrompt> watched(prompt);
        // The task is held by the test and not by the prompt, so the suspended coroutine survives
        // the delete below. When the answer comes it must notice that the prompt is gone and
        // finish without touching it.
        QCoro::Task<> starting = prompt->start();
        delete prompt;
        Q_EMIT store.answered(release(u"1.5"_s));
        QTRY_VERIFY(starting.isReady());
        QVERIFY(!watched);
    }

    void theMainBundleIsTheBuild()
    {
        const AppBundle main = AppBundle::main();
        QCOMPARE(main.identifier, QStringLiteral(MORVANE_BUNDLE_ID));
        QCOMPARE(main.shortVersion, QStringLiteral(MORVANE_VERSION));
    }

    void qmlReadsThePendingRelease()
    {
        // Declaration order matters here: locals are destroyed in reverse, so the QML object and
        // the engine go before the prompt that their bindings read through a bare context
        // property.
        StoreStandIn store;
        AppUpdatePrompt prompt(bundle, store.asCheck());
        QQmlEngine engine;
        engine.addImportPath(u"qrc:/qt/qml"_s);
        engine.rootContext()->setContextProperty(u"prompt"_s, &prompt);
        QQmlComponent component(&engine);
        component.setData(R"(import QtQuick
import Morvane.Update
QtObject {
    property bool has: prompt.hasPending
    property string version: prompt.hasPending ? prompt.pending.version : ""
    property var notes: prompt.hasPending ? prompt.pending.noteItems : []
    property bool noDate: prompt.hasPending && prompt.pending.releaseDate === null
    property bool none: prompt.pending === null
})"_ba,
                          QUrl(u"qrc:/prompt-test.qml"_s));
        std::unique_ptr<QObject> object(component.create());
        QVERIFY2(object, qPrintable(component.errorString()));
        QVERIFY(object->property("none").toBool());
        // The bindings follow the change signal synchronously, so the properties can be read on
        // the next line. The notes arrive split and without bullets: "• Eins\n• Zwei" becomes the
        // list Eins, Zwei.
        prompt.setPending(release(u"1.5"_s, u"• Eins\n• Zwei"_s));
        QVERIFY(object->property("has").toBool());
        QCOMPARE(object->property("version").toString(), u"1.5"_s);
        QCOMPARE(object->property("notes").toStringList(), (QStringList{u"Eins"_s, u"Zwei"_s}));
        QVERIFY(object->property("noDate").toBool());
        QVERIFY(!object->property("none").toBool());
    }

    // The prompt over the real store check, against the fake store on 127.0.0.1.
    void findsTheStoresReleaseOverTheNetwork_data()
    {
        // An empty offered means that no release may become pending. The store serves 1.5 in each
        // row, so the outcome turns on the installed version: 1.4 is older, 1.5 is equal, and a
        // missing one ends the check early.
        QTest::addColumn<std::optional<QString>>("version");
        QTest::addColumn<QString>("offered");
        QTest::addColumn<QString>("logged");
        QTest::addRow("a newer release") << std::optional<QString>(u"1.4"_s) << u"1.5"_s
                                         << u"Update available: 1.5, installed 1.4"_s;
        QTest::addRow("the installed one") << std::optional<QString>(u"1.5"_s) << QString() << u"No update, installed 1.5"_s;
        QTest::addRow("a build without a version")
            << std::optional<QString>() << QString() << u"Update check failed: missing bundle identifier or version"_s;
    }

    void findsTheStoresReleaseOverTheNetwork()
    {
        QFETCH(std::optional<QString>, version);
        QFETCH(QString, offered);
        QFETCH(QString, logged);

        FakeBackend store;
        const QJsonObject result{{u"version"_s, u"1.5"_s},
                                 {u"trackViewUrl"_s, u"https://"_s + AppUpdate::storeProductHost() + u"/de/app/id9"_s}};
        store.on("GET", u"/lookup"_s,
                 FakeBackend::json(200, QJsonDocument(QJsonObject{{u"results"_s, QJsonArray{result}}}).toJson()));
        QNetworkAccessManager network;
        QStringList lines;
        AppUpdate::AppUpdateChecker::Options options;
        options.lookupOrigin = store.baseUrl();
        options.isProduction = [](const QString &) { return true; };
        // The log function keeps a reference to lines, which is why lines is declared before the
        // checker and so outlives it.
        options.log = [&lines](AppUpdate::LogLevel, const QString &, const QString &message) { lines.append(message); };
        auto checker = std::make_shared<AppUpdate::AppUpdateChecker>(&network, options);

        // The lambda holds a shared pointer, so the checker lives as long as the prompt's copy of
        // the function does.
        AppUpdatePrompt prompt(AppBundle{u"app.morvane.Morvane"_s, version},
                               [checker](std::optional<QString> id, std::optional<QString> v) {
                                   return checker->check(std::move(id), std::move(v));
                               });
        QCoro::Task<> starting = prompt.start();
        QVERIFY(FakeBackend::waitFor([&] { return starting.isReady(); }));
        QCOMPARE(prompt.hasPending() ? prompt.pendingRelease()->version : QString(), offered);
        QCOMPARE(lines, QStringList{logged});
        // The optional is tested for having a value, not for its text. Without a version the check
        // has to fail before any request is sent, so the lookup count is 0 instead of 1.
        QCOMPARE(store.count("GET", u"/lookup"_s), version ? 1 : 0);
    }
};

QTEST_MAIN(TestAppUpdatePrompt)
#include "tst_AppUpdatePrompt.moc"
