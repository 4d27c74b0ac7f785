// The duel share button: its label, the players it builds, a real clip written through the run's
// renderer and a failed one; the share sheet's actions against fake portal and file manager
// services on the test's own session bus, and their fallbacks when those services are absent.

#include "BusTurn.h"
#include "PortalResponseWatch.h"
#include "../Today/TodayHarness.h"
#include "DiskRefusesBytes.h"

#include "Morvane/TodayScreen/ClipSharing.h"
#include "Morvane/TodayScreen/DuelShareState.h"
#include "tests/Brand/TableLoader.h"

#include <QCoro/QCoroSignal>
#include <QDBusAbstractAdaptor>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusUnixFileDescriptor>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace Morvane;
using namespace TodayTest;
using namespace Qt::StringLiterals;

// label_data keeps progress in a test table column, and Qt Test stores columns by meta type; this
// makes std::optional<double> one.
Q_DECLARE_METATYPE(std::optional<double>)

namespace {

// In milliseconds, so four minutes. The waits that use it end as soon as their condition holds.
constexpr int longWait = 240000; // a loaded machine; not a speed check

// Ids run from 1 to `count` and the first `done` items are ticked: items(5, 2) gives ids 1 to 5
// with 1 and 2 done. A count of 0 gives an empty plan.
QList<PlanItem> items(int count, int done)
{
    QList<PlanItem> list;
    for (int i = 0; i < count; ++i) {
        PlanItem item;
        item.id = i + 1;
        item.title = u"Punkt"_s;
        item.done = i < done;
        list.append(item);
    }
    return list;
}

// The constructor leaves the pixels uninitialised, so fill() is what makes the content defined.
// The tests only care that a picture is there.
QImage square(Qt::GlobalColor colour)
{
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

// Answers nothing until `release`, so a test can sign out and in while a picture is on its way.
class HeldLoader : public PictureLoader
{
    Q_OBJECT
public:
    // Filled before a request waits, so a test can see a request that is still being held.
    QStringList asked;
    bool holding = true;

    // The path is taken by value because the coroutine can outlive the caller's argument. The
    // answer is no picture in either case; `holding` only decides whether it comes at once or
    // after `released`.
    QCoro::Task<std::optional<QImage>> image(QString path) override
    {
        asked.append(path);
        if (holding)
            co_await qCoro(this, &HeldLoader::released);
        co_return std::nullopt;
    }
    void release()
    {
        // Cleared before the signal: the resumed coroutine may lead straight to a request for the
        // next picture, and with `holding` still true that one would wait for a second release.
        holding = false;
        Q_EMIT released();
    }

Q_SIGNALS:
    void released();
};

// What a file URL handed to the desktop's default handler would open.
class UrlCatcher : public QObject
{
    Q_OBJECT
public:
    QList<QUrl> opened;
public Q_SLOTS:
    // QDesktopServices finds this slot by its name, so it must keep the name given to
    // setUrlHandler and take a single QUrl.
    void open(const QUrl &url) { opened.append(url); }
};

// A file manager on its own bus connection.
class FakeFileManager : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.FileManager1")
public:
    // Grows with each call, so a second, unwanted call would show as extra entries.
    QStringList shown;
public Q_SLOTS:
    // The slot's name and argument types are the D-Bus method that callers see, so neither can
    // change freely. The second string is not looked at.
    void ShowItems(const QStringList &uris, const QString &) { shown += uris; }
};

// The portal's two interfaces on one object: each request is answered with `code`.
class FakePortal : public QObject
{
    Q_OBJECT
public:
    explicit FakePortal(QDBusConnection bus) : bus(std::move(bus)) {}

    // The connection that registers the service also sends the Response signals, so they come from
    // the sender the caller knows as the portal.
    QDBusConnection bus;
    // 0 is success, 1 a dialog the user closed, 2 any other end. It is copied into the response
    // when the request arrives, so changing it later does not alter an answer already on its way.
    uint code = 0;
    QString saveTarget;
    QByteArray openedBytes;
    QVariantMap openOptions;

    // Builds the request path the way the caller can predict it, so the caller can listen before
    // it calls. A caller ":1.42" with the token "abc" gets ".../request/1_42/abc". The token has
    // to be in the options: without one the path would end in a slash, which is no valid object
    // path.
    QDBusObjectPath answer(const QDBusMessage &call, const QVariantMap &options, const QVariantMap &results)
    {
        // For a received call, service() is the caller's unique bus name. The leading colon is
        // dropped and the dots become underscores, since neither may stand in an object path.
        QString sender = call.service().mid(1);
        sender.replace(u'.', u'_');
        const QString path = u"/org/freedesktop/portal/desktop/request/"_s + sender + u'/'
                             + options.value(u"handle_token"_s).toString();
        QDBusMessage response =
            QDBusMessage::createSignal(path, u"org.freedesktop.portal.Request"_s, u"Response"_s);
        // The order and types make up the signal's signature: an unsigned code, then the map of
        // results.
        response << code << results;
        // Answered after the reply, as the real portal does once the dialog closes.
        QTimer::singleShot(10, this, [this, response] { bus.send(response); });
        return QDBusObjectPath(path);
    }
};

// One class info names one interface, so each portal interface has its own adaptor on the shared
// FakePortal. The portal is also the parent, which both attaches the adaptor to it and deletes it.
class FileChooserAdaptor : public QDBusAbstractAdaptor
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.FileChooser")
public:
    explicit FileChooserAdaptor(FakePortal *portal) : QDBusAbstractAdaptor(portal), m_portal(portal) {}
public Q_SLOTS:
    // QtDBus fills in the trailing QDBusMessage itself; it is no part of the method callers see.
    // It is needed here for the caller's bus name.
    QDBusObjectPath SaveFile(const QString &, const QString &, const QVariantMap &options, const QDBusMessage &call)
    {
        // The target is sent whatever `code` says, so a caller has to go by the code and not by
        // the presence of a URI.
        return m_portal->answer(call, options,
                                {{u"uris"_s, QStringList{QUrl::fromLocalFile(m_portal->saveTarget).toString()}}});
    }
private:
    FakePortal *m_portal;
};

class OpenURIAdaptor : public QDBusAbstractAdaptor
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.OpenURI")
public:
    explicit OpenURIAdaptor(FakePortal *portal) : QDBusAbstractAdaptor(portal), m_portal(portal) {}
public Q_SLOTS:
    // The clip arrives as an open descriptor and not as a path, so the bytes are what the test can
    // compare.
    QDBusObjectPath OpenFile(const QString &, const QDBusUnixFileDescriptor &fd, const QVariantMap &options,
                             const QDBusMessage &call)
    {
        QFile file;
        // Read within the call, while the descriptor from the message is still open. QFile does
        // not close a descriptor it was handed this way.
        if (file.open(fd.fileDescriptor(), QIODevice::ReadOnly))
            m_portal->openedBytes = file.readAll();
        m_portal->openOptions = options;
        return m_portal->answer(call, options, {});
    }
private:
    FakePortal *m_portal;
};

} // namespace

// Qt Test runs all the tests on one object, so they share one temporary folder. Tests that expect
// a file to be missing therefore use a name of their own, such as stale.mp4 or orphan.mp4.
class TestDuelShare : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

    // Opening for writing truncates, so each call replaces the earlier clip at the same path. The
    // file is closed on return, so the bytes are there for the caller to read.
    QString clipWithBytes(const QByteArray &bytes)
    {
        const QString path = m_dir.filePath(u"Morvane-Duell.mp4"_s);
        QFile file(path);
        if (file.open(QIODevice::WriteOnly))
            file.write(bytes);
        return path;
    }

    static bool servicesAbsent()
    {
        // Running services are not enough: the bus would start an activatable one on the first
        // call, and the tests would then talk to a real portal or file manager.
        const QStringList names = QDBusConnection::sessionBus().interface()->registeredServiceNames().value()
                                  + QDBusConnection::sessionBus().interface()->activatableServiceNames().value();
        return !names.contains(ClipSharing::portalService) && !names.contains(ClipSharing::fileManagerService);
    }

private Q_SLOTS:
    void label_data()
    {
        QTest::addColumn<std::optional<double>>("progress");
        QTest::addColumn<QString>("label");
        // No value at all means idle, which is different from 0.0, a build that has just begun.
        QTest::newRow("idle") << std::optional<double>() << u"Duell teilen"_s;
        QTest::newRow("0") << std::optional(0.0) << u"Video wird gebaut … 0 %"_s;
        QTest::newRow("0.37") << std::optional(0.37) << u"Video wird gebaut … 37 %"_s;
        // As a double, 0.29 * 100 is slightly below 29, so plain truncation would show 28. The
        // next row rules out plain rounding: 0.999 must stay at 99, so that 100 appears only at
        // the end.
        QTest::newRow("0.29 stays 29") << std::optional(0.29) << u"Video wird gebaut … 29 %"_s;
        QTest::newRow("0.999") << std::optional(0.999) << u"Video wird gebaut … 99 %"_s;
        QTest::newRow("1") << std::optional(1.0) << u"Video wird gebaut … 100 %"_s;
    }
    void label()
    {
        QFETCH(std::optional<double>, progress);
        QFETCH(QString, label);
        QCOMPARE(DuelShareState::label(progress), label);
    }

    void player_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("done");
        QTest::addColumn<int>("slots");
        QTest::addColumn<int>("ticks");
        // Slots stay within 3 and 4: five or six items give 4, none or two give 3.
        QTest::newRow("5 items, 2 done") << 5 << 2 << 4 << 2;
        // Ticks are held to the slots as well: six done items fill four slots, not six.
        QTest::newRow("6 items, all done") << 6 << 6 << 4 << 4;
        QTest::newRow("no plan") << 0 << 0 << 3 << 0;
        QTest::newRow("2 items, both done") << 2 << 2 << 3 << 2;
    }
    void player()
    {
        QFETCH(int, count);
        QFETCH(int, done);
        QFETCH(int, slots);
        QFETCH(int, ticks);
        DuelSide side;
        side.name = u"Jonas"_s;
        side.slot = PlayerSlot::b;
        side.today = 3;
        side.week = 12;
        // Neither picture is given, which is why the figure falls back to the initial below.
        const DuelClipPlayer p = DuelShareState::player(side, items(count, done), {}, {});
        QCOMPARE(p.items, slots);
        QCOMPARE(p.ticks, ticks);
        QCOMPARE(p.points, 3); // today's points, not the week's
        QCOMPARE(p.slot, PlayerSlot::b);
        QCOMPARE(p.figure, DuelClipPlayer::FigureKind::initial);
    }

    void figureAndOrder()
    {
        DuelSide side;
        // With both pictures there the blob wins; the photo counts only without it.
        QCOMPARE(DuelShareState::player(side, {}, square(Qt::red), square(Qt::blue)).figure,
                 DuelClipPlayer::FigureKind::blob);
        QCOMPARE(DuelShareState::player(side, {}, {}, square(Qt::blue)).figure, DuelClipPlayer::FigureKind::photo);

        DuelClipPlayer mine;
        mine.name = u"Lena"_s;
        mine.slot = PlayerSlot::b;
        DuelClipPlayer partner;
        partner.name = u"Jonas"_s;
        partner.slot = PlayerSlot::a;
        // The order follows the slots and not the arguments: the partner holds slot a and comes
        // first although passed second.
        QCOMPARE(DuelShareState::inSlotOrder(mine, partner).first.name, u"Jonas"_s);
        // The partner still holds slot a, so the slots are now equal, and on a tie the first
        // argument stays first.
        mine.slot = PlayerSlot::a;
        QCOMPARE(DuelShareState::inSlotOrder(mine, partner).first.name, u"Lena"_s);
    }

    // The fixture's Lena has a blob that cannot load and a photo that can: the photo is asked for
    // next; a real clip lands in the file and opens the sheet.
    void sharesAClip()
    {
        TodayHarness h(day());
        TableLoader loader;
        loader.pictures.insert(u"/api/v1/users/7/photo"_s, square(Qt::blue));
        DuelClipRenderer renderer;
        DuelShareState share;
        share.setRenderer(&renderer);
        const QString file = m_dir.filePath(u"shared.mp4"_s);
        share.setFile(file);
        share.setModel(h.model.get());
        share.setLoader(&loader);

        share.share();
        // Checked before the event loop runs, so share() itself must set the progress to 0 and not
        // leave it to the renderer.
        QCOMPARE(share.label(), u"Video wird gebaut … 0 %"_s);
        QTRY_VERIFY_WITH_TIMEOUT(!share.clip().isEmpty(), longWait);
        QCOMPARE(share.clip(), QUrl::fromLocalFile(file));
        QCOMPARE(share.progress(), std::nullopt);
        QCOMPARE(share.failed(), false);
        // The order matters: the own blob, then the own photo because the blob gave nothing, then
        // the partner's photo. No blob is asked for user 8.
        QCOMPARE(loader.asked, (QStringList{u"/api/v1/users/7/blob"_s, u"/api/v1/users/7/photo"_s,
                                            u"/api/v1/users/8/photo"_s}));
        // A file that merely exists would not do; the size rules out an empty or barely started
        // one.
        QVERIFY(QFileInfo(file).size() > 1000);
        // It shows people: only the user may read it.
        QCOMPARE(QFileInfo(file).permissions() & ~(QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                                    | QFileDevice::ReadUser | QFileDevice::WriteUser),
                 QFileDevice::Permissions());
        share.closeSheet();
        QVERIFY(share.clip().isEmpty());
    }

    // Signed out and in again on the same day while the first picture loaded: the earlier
    // sign-in's clip is dropped, the partner's picture not asked for, nothing rendered.
    void aNewSignInWhilePicturesLoadMakesNoClip()
    {
        TodayHarness h(day());
        HeldLoader loader;
        DuelClipRenderer renderer;
        DuelShareState share;
        share.setRenderer(&renderer);
        const QString file = m_dir.filePath(u"stale.mp4"_s);
        share.setFile(file);
        share.setModel(h.model.get());
        share.setLoader(&loader);

        share.share();
        // share() runs as far as the first picture request without the event loop, and HeldLoader
        // stops it there.
        QCOMPARE(loader.asked.size(), 1);
        // The same day comes back after the reset, so comparing the day's content could not tell
        // the two sign-ins apart.
        h.model->reset();
        h.refreshWith(day());
        QVERIFY(h.model->today());
        loader.release();
        QTRY_COMPARE(share.progress(), std::nullopt);
        // The own photo is still asked for after the release, as the blob gave nothing; the run
        // ends before the partner's picture.
        QCOMPARE(loader.asked, (QStringList{u"/api/v1/users/7/blob"_s, u"/api/v1/users/7/photo"_s}));
        // Dropping the clip is no failure, so no notice may appear for it.
        QCOMPARE(share.failed(), false);
        QVERIFY(!renderer.isRunning());
        QVERIFY(!QFile::exists(file));
    }

    void failureShowsTheNotice_data()
    {
        QTest::addColumn<bool>("withoutEncoder");
        QTest::addRow("file cannot be written") << false;
        QTest::addRow("encoder module missing") << true;
    }
    void failureShowsTheNotice()
    {
        QFETCH(bool, withoutEncoder);
        TodayHarness h(day());
        DuelClipRenderer renderer;
        // Empty on purpose: with the application folder set to it, the renderer finds no encoder
        // module there.
        QTemporaryDir empty; // an application folder without the encoder module beside it
        if (withoutEncoder)
            renderer.setApplicationFolder(empty.path());
        DuelShareState share;
        share.setRenderer(&renderer);
        // The missing encoder gets a path that can be written, so it is the only cause of its
        // failure. In the other case the parent folders do not exist.
        share.setFile(withoutEncoder ? m_dir.filePath(u"clip.mp4"_s) : m_dir.filePath(u"missing/folder/clip.mp4"_s));
        share.setModel(h.model.get());
        // No loader is set here, so sharing has to get by without pictures.
        share.share();
        QTRY_VERIFY_WITH_TIMEOUT(share.failed(), longWait);
        QCOMPARE(share.progress(), std::nullopt);
        QVERIFY(share.clip().isEmpty());
        share.share(); // the next try takes the notice away at once
        QCOMPARE(share.failed(), false);
        QVERIFY(share.progress().has_value());
        // Waits for the second try to end too, so that it is not still under way when the test's
        // objects go.
        QTRY_VERIFY_WITH_TIMEOUT(share.failed(), longWait);
    }

    // A button gone mid-render leaves the renderer free and no file behind.
    void buttonGoneMidRender()
    {
        TodayHarness h(day());
        DuelClipRenderer renderer;
        // Set up before sharing starts, so no signal from the renderer can be missed.
        QSignalSpy failed(&renderer, &DuelClipRenderer::failed);
        const QString file = m_dir.filePath(u"orphan.mp4"_s);
        auto share = std::make_unique<DuelShareState>();
        share->setRenderer(&renderer);
        share->setFile(file);
        share->setModel(h.model.get());
        share->share();
        // share() may return before the renderer has started, and destroying the button sooner
        // would not test a running render.
        QTRY_VERIFY_WITH_TIMEOUT(renderer.isRunning(), longWait);
        share.reset();
        // wait() counts only signals that arrive while it waits, so the renderer has to report the
        // end through the event loop after the button is gone, not during reset().
        QVERIFY(failed.wait(longWait));
        QVERIFY(!renderer.isRunning());
        QVERIFY(!QFile::exists(file));
        // The half-written file carries the clip's name plus ".part" and must go as well.
        QVERIFY(!QFile::exists(file + u".part"_s));
    }

    // The clip lives in Morvane's own cache folder, and a sign-out takes it.
    void theClipIsMorvanesAlone()
    {
        QCOMPARE(DuelShareState::clipFile(),
                 QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation) + u"/Morvane/Morvane-Duell.mp4"_s);
        QVERIFY(QDir().mkpath(DuelShareState::clipFolder()));
        // Both the finished clip and a half-written one are put in place, as discardClip has to
        // remove the two of them.
        for (const QString &path : {DuelShareState::clipFile(), DuelShareState::clipFile() + u".part"_s}) {
            QFile clip(path);
            QVERIFY(clip.open(QIODevice::WriteOnly));
            clip.write("clip");
        }
        DuelShareState::discardClip();
        QVERIFY(!QFile::exists(DuelShareState::clipFile()));
        QVERIFY(!QFile::exists(DuelShareState::clipFile() + u".part"_s));
    }

    // "Speichern unter …" over a file that is there: a copy that fails half-way (a full disk)
    // leaves that file as it was, and nothing beside it.
    void aFailedSaveKeepsTheOldFile()
    {
        const QString clip = clipWithBytes("the new clip");
        QTemporaryDir target;
        const QString chosen = target.filePath(u"Duell.mp4"_s);
        {
            QFile old(chosen);
            QVERIFY(old.open(QIODevice::WriteOnly));
            old.write("the old file");
        }
        {
            // The refusal lasts only as long as this object, so the block ends it before the
            // second copy below.
            DiskRefusesBytes refusing;
            QVERIFY(!ClipSharing::copyOver(clip, chosen));
        }
        QFile kept(chosen);
        QVERIFY(kept.open(QIODevice::ReadOnly));
        QCOMPARE(kept.readAll(), QByteArray("the old file"));
        // Closed so the same QFile can be opened again later; opening by name then finds whatever
        // file has taken the old one's place.
        kept.close();
        // Hidden files are listed too, since a leftover temporary file could have a name that
        // starts with a dot.
        QCOMPARE(QDir(target.path()).entryList(QDir::Files | QDir::Hidden), QStringList{u"Duell.mp4"_s});

        // The same call now succeeds, which shows that the first failure came from the refused
        // bytes and not from the paths.
        QVERIFY(ClipSharing::copyOver(clip, chosen));
        QVERIFY(kept.open(QIODevice::ReadOnly));
        QCOMPARE(kept.readAll(), QByteArray("the new clip"));
    }

    void withoutServicesFallsBack()
    {
        QVERIFY2(servicesAbsent(), "the test's private bus has a portal or a file manager");
        UrlCatcher catcher;
        // The handler holds for the whole process, so it is taken away again before the catcher
        // goes out of scope.
        QDesktopServices::setUrlHandler(u"file"_s, &catcher, "open");
        const QString clip = clipWithBytes("clip");
        ClipSharing sharing;
        sharing.setFile(QUrl::fromLocalFile(clip));
        QVERIFY(TestSupport::sessionBusAnsweredEarlierCalls()); // both name lists have answered
        // A false here means known to be absent, not merely unanswered, because of the wait above.
        QCOMPARE(sharing.hasPortal(), false);
        QCOMPARE(sharing.hasFileManager(), false);
        sharing.showInFolder();
        sharing.openWith();
        QDesktopServices::unsetUrlHandler(u"file"_s);
        // Without a file manager the folder is opened and not the clip, as opening the clip would
        // play it. Both calls must reach the handler before it is unset, so the fallbacks cannot
        // be put off to a later turn of the event loop.
        QCOMPARE(catcher.opened, (QList<QUrl>{QUrl::fromLocalFile(m_dir.path()), QUrl::fromLocalFile(clip)}));
    }

    void withServices()
    {
        QVERIFY2(servicesAbsent(), "the test's private bus has a portal or a file manager of its own");
        // A connection of its own makes the calls really cross the bus. The fakes still live in
        // this thread, so a blocking call from ClipSharing would keep them from ever answering it.
        QDBusConnection bus = QDBusConnection::connectToBus(QDBusConnection::SessionBus, u"fake-services"_s);
        QVERIFY(bus.isConnected());
        FakeFileManager fileManager;
        FakePortal portal(bus);
        // Owned by the portal through the parent, so nothing here has to delete them.
        new FileChooserAdaptor(&portal);
        new OpenURIAdaptor(&portal);
        // Objects first, names after: whoever sees a service name appear can call it at once and
        // finds the object there.
        QVERIFY(bus.registerObject(u"/org/freedesktop/FileManager1"_s, &fileManager, QDBusConnection::ExportAllSlots));
        QVERIFY(bus.registerObject(u"/org/freedesktop/portal/desktop"_s, &portal, QDBusConnection::ExportAdaptors));
        QVERIFY(bus.registerService(ClipSharing::fileManagerService));
        QVERIFY(bus.registerService(ClipSharing::portalService));

        const QString clip = clipWithBytes("the clip's bytes");
        ClipSharing sharing;
        sharing.setFile(QUrl::fromLocalFile(clip));
        // Which services exist is learned from the bus by asynchronous answers, so this needs the
        // event loop.
        QTRY_VERIFY(sharing.hasPortal() && sharing.hasFileManager());

        sharing.showInFolder();
        QTRY_COMPARE(fileManager.shown, QStringList{QUrl::fromLocalFile(clip).toString()});

        portal.saveTarget = m_dir.filePath(u"Gespeichert.mp4"_s);
        clipWithBytes("the clip's bytes"); // the same file again
        // An existing target makes the save go through the replacing path, and the comparison
        // below shows that no old bytes remain.
        QFile old(portal.saveTarget); // the dialog asked before replacing it
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("old");
        old.close();
        QSignalSpy saved(&sharing, &ClipSharing::saved);
        sharing.saveAs();
        QVERIFY(saved.wait(5000));
        QCOMPARE(sharing.message(), u"Gespeichert."_s);
        QFile copy(portal.saveTarget);
        QVERIFY(copy.open(QIODevice::ReadOnly));
        QCOMPARE(copy.readAll(), QByteArray("the clip's bytes"));

        // A closed dialog leaves no visible trace to wait for, so the test waits for the Response
        // signal itself. Checking the message earlier would prove nothing.
        PortalResponseWatch watch;
        QVERIFY(watch.listen());
        portal.code = 1; // the user closes the dialog: nothing to say
        sharing.saveAs();
        QTRY_COMPARE(watch.received, 1);
        // The watch may get the signal before ClipSharing does; this turn lets the other receiver
        // handle it too.
        QCoreApplication::processEvents();
        // The "Gespeichert." of the earlier save must also be gone, not just left unchanged.
        QCOMPARE(sharing.message(), QString());

        portal.code = 0;
        sharing.openWith();
        QTRY_COMPARE(portal.openedBytes, QByteArray("the clip's bytes"));
        // The option asks the portal to let the user choose the application.
        QCOMPARE(portal.openOptions.value(u"ask"_s).toBool(), true);

        portal.code = 2;
        sharing.openWith();
        QTRY_COMPARE(sharing.message(), u"Das Video konnte nicht geöffnet werden."_s);

        // The clip went meanwhile (a sign-out takes it): saving it is no success.
        QVERIFY(QFile::remove(clip));
        // The portal reports success and a target, so only the copy can fail, as its source is
        // gone.
        portal.code = 0;
        portal.saveTarget = m_dir.filePath(u"Neu.mp4"_s);
        sharing.saveAs();
        QTRY_COMPARE(sharing.message(), u"Das Video konnte nicht gespeichert werden."_s);
        // Still the one signal from the first save: neither the closed dialog nor the failed copy
        // may add another.
        QCOMPARE(saved.count(), 1);
        QVERIFY(!QFile::exists(portal.saveTarget));

        // The names are given back so that servicesAbsent() holds again for anything that runs
        // later on this bus.
        bus.unregisterService(ClipSharing::portalService);
        bus.unregisterService(ClipSharing::fileManagerService);
        QDBusConnection::disconnectFromBus(u"fake-services"_s);
    }
};

// The moc include below is needed because classes with Q_OBJECT are defined in this source file
// and not in a header.
QTEST_MAIN(TestDuelShare)
#include "tst_DuelShare.moc"
