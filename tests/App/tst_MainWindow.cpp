// The window "main" in the real QML engine, offscreen, over a session of the fake backend: the
// sign-in screen and the tabs, the sidebar, the shortcuts and the celebration sheet.

#include "SessionHarness.h"

#include "AppUpdate/StoreRelease.h"
#include "Morvane/App/Root/AppCommands.h"
#include "Morvane/App/Window/MainTabState.h"
#include "Morvane/Brand/BrandLayout.h"
#include "Morvane/Brand/MVEnvironment.h"
#include "Morvane/Brand/PictureView.h"
#include "Morvane/PackFlow/PackFlowState.h"
#include "Morvane/Proofs/AuthImageProvider.h"
#include "Morvane/Settings/SettingsModel.h"
#include "DesignKit/Foundation/Appearance.h"
#include "tests/support/SpokenDialog.h"
#include "tests/support/TabWalk.h"

#include <QBuffer>
#include <QJsonDocument>
#include <QJsonObject>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QScopeGuard>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

// Loads the main window's QML in a real engine over a session with a fake backend, drives it with
// mouse and key events, and checks what the window, the session and the backend's request log hold
// afterwards. Each test builds its own harness, registers further replies where it needs them and
// then opens the window. Items are found by object name, and the QTRY macros keep the event loop
// running until replies and late-built pages have arrived. The appearance override is shared by
// the whole process, so the tests that set it also clear it. The plugin imports pull the
// statically linked QML modules into the binary, without which the engine could not resolve them.
Q_IMPORT_QML_PLUGIN(Morvane_SettingsPlugin)
Q_IMPORT_QML_PLUGIN(Morvane_AppPlugin)
Q_IMPORT_QML_PLUGIN(Morvane_OnboardingPlugin)
Q_IMPORT_QML_PLUGIN(Morvane_UpdatePlugin)
Q_IMPORT_QML_PLUGIN(Morvane_TodayScreenPlugin)
Q_IMPORT_QML_PLUGIN(Morvane_ProofsPlugin)
Q_IMPORT_QML_PLUGIN(Morvane_ComposerPlugin)
Q_IMPORT_QML_PLUGIN(Morvane_PackFlowPlugin)
Q_IMPORT_QML_PLUGIN(Morvane_PlanningPlugin)
Q_IMPORT_QML_PLUGIN(Morvane_WeekPlugin)
Q_IMPORT_QML_PLUGIN(Morvane_GuardPlugin)
Q_IMPORT_QML_PLUGIN(Morvane_BrandPlugin)
Q_IMPORT_QML_PLUGIN(DesignKitPlugin)
Q_IMPORT_QML_PLUGIN(DesignTokensPlugin)

using namespace Qt::StringLiterals;
using namespace Morvane;
using namespace SessionTest;
using namespace TodayTest;

namespace {

// A square picture of one colour as the backend serves it.
FakeBackend::Reply pngReply(QColor colour, int side)
{
    // Paints and encodes the picture in memory. The buffer writes straight into png, so the bytes
    // are complete once save returns and can be copied into the reply without closing the buffer
    // first.
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    image.fill(colour);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    FakeBackend::Reply reply;
    reply.body = png;
    reply.contentType = "image/png";
    return reply;
}

// One window over one fake session. The constructor only prepares the session, the commands and a
// default day; open() loads the QML. Between the two a test can register other replies, which the
// window then meets on its first load.
struct WindowHarness
{
    // The default start holds a token, so the window comes up on the tabs. Tests of the sign-in
    // screen pass Start{} instead.
    explicit WindowHarness(Start start = {.token = true})
        : sessions(start)
        , standard(sessions.dir.filePath(u"standard.json"_s))
    {
        // A default day for every test. A later on() for the same method and path takes its place,
        // which is how tests bring their own day before they call open().
        sessions.backend().on("GET", kToday, dayReply(day()));
        AppCommands::Hooks hooks;
        hooks.session = sessions.session.get();
        hooks.standard = &standard;
        // The commands are told that the main window is open from the start, even before open()
        // has run, so that answer does not depend on the window's real state.
        hooks.isMainWindowOpen = [] { return true; };
        commands = std::make_unique<AppCommands>(std::move(hooks));
    }

    // Returns false when the QML cannot be created, after printing the component's errors, and
    // also when the window is not exposed in time. The lookup helpers read window, so a test must
    // check this result before it uses them.
    bool open()
    {
        engine.addImportPath(u"qrc:/qt/qml"_s); // where the modules of static libraries live
        QQmlComponent component(&engine, QUrl(u"qrc:/qt/qml/Morvane/App/MainWindow.qml"_s));
        // Initial properties are set before the bindings first run, so the QML can read session
        // and commands from its first evaluation. The cast gives null if creation failed or if the
        // root object is not a window.
        window.reset(qobject_cast<QQuickWindow *>(component.createWithInitialProperties(
            {{u"session"_s, QVariant::fromValue(sessions.session.get())},
             {u"commands"_s, QVariant::fromValue(commands.get())}})));
        if (!window) {
            qWarning().noquote() << component.errorString();
            return false;
        }
        window->show();
        return QTest::qWaitForWindowExposed(window.get());
    }

    // By the visual tree: items that repeaters and loaders make are not always QObject children.
    QQuickItem *item(const QString &name) const { return find(window->contentItem(), name); }
    // Searches depth first, testing an item before its children, and returns the first match or
    // null. With a repeated name the earlier item in child order wins; to reach a later one, start
    // the search from a closer ancestor. Hidden items are found too, so finding an item does not
    // prove that it is on screen.
    static QQuickItem *find(QQuickItem *from, const QString &name)
    {
        if (from->objectName() == name)
            return from;
        for (QQuickItem *child : from->childItems()) {
            if (QQuickItem *found = find(child, name))
                return found;
        }
        return nullptr;
    }
    // A missing title gives an empty string, so the caller's comparison fails with a readable
    // message instead of reading through a null pointer.
    QString barTitle() const
    {
        QQuickItem *title = item(u"barTitle"_s);
        return title ? title->property("text").toString() : QString();
    }
    // Sends a real left click to the middle of the named item. QVERIFY2 returns only from this
    // helper: with a missing item the test is marked as failed, but its remaining lines still run.
    void click(const QString &name)
    {
        QQuickItem *target = item(name);
        QVERIFY2(target, qPrintable(name));
        // Scene coordinates are also window coordinates here. An item of 200 by 40 whose corner
        // lies at (20, 100) is clicked at (120, 120). An item scrolled out of the window gets no
        // click, which is why some tests enlarge the window first.
        const QPointF centre = target->mapToScene(QPointF(target->width() / 2, target->height() / 2));
        QTest::mouseClick(window.get(), Qt::LeftButton, {}, centre.toPoint());
    }

    // Flattens the visual tree below an item, with the item itself first and hidden ones included.
    // It serves searches that find() cannot do, such as by type or by picture path.
    static QList<QQuickItem *> collect(QQuickItem *from)
    {
        QList<QQuickItem *> all{from};
        for (QQuickItem *child : from->childItems())
            all += collect(child);
        return all;
    }

    // The order of these members matters, because they are destroyed from the last to the first:
    // the window goes before its engine, and both go before the commands, the settings store and
    // the session that the QML refers to.
    SessionHarness sessions;
    Platform::SettingsStore standard;
    std::unique_ptr<AppCommands> commands;
    QQmlEngine engine;
    std::unique_ptr<QQuickWindow> window;
};

} // namespace

// QTest runs each private slot as a test, and a slot ending in _data supplies the rows for its
// namesake. The class has no fields; what can carry over between tests is process-wide state such
// as the appearance override, the message handler and the accessibility switch.
class TestMainWindow : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Looks at the window right after it opens, without waiting, so the choice of the sign-in
    // screen has to be settled by the time the window is exposed.
    void signedOutShowsTheSignInScreen()
    {
        WindowHarness h(Start{});
        QVERIFY(h.open());
        QCOMPARE(h.window->title(), u"Morvane"_s);
        QCOMPARE(h.window->size(), QSize(1000, 700));
        QVERIFY(h.item(u"signInFrame"_s));
        QVERIFY(h.item(u"usernameField"_s));
        QVERIFY(!h.item(u"mainTabView"_s));
        QCOMPARE(h.item(u"dragStrip"_s)->height(), 48.0);
        // The minimum without a sidebar. signingInSwitchesToTheTabs() expects 280 more in width
        // once the tabs are there.
        QCOMPARE(h.window->minimumSize(), QSize(480, 360));
        // No refresh while nobody is signed in.
        QCOMPARE(h.sessions.backend().count("GET", kToday), 0);
    }

    // The strip over the sign-in page wears the page's background in both schemes.
    void signInStripFollowsTheScheme_data()
    {
        // The column carries the enum as a plain int, the form that setOverride() is given. The
        // row's tag also goes into the picture's file name, for example sign-in-light.png.
        QTest::addColumn<int>("scheme");
        QTest::addRow("light") << int(DesignKit::DKAppearance::Light);
        QTest::addRow("dark") << int(DesignKit::DKAppearance::Dark);
    }
    void signInStripFollowsTheScheme()
    {
        QFETCH(int, scheme);
        // Set before the harness exists, so the window is built in this scheme rather than
        // switched to it.
        DesignKit::DKAppearance::instance()->setOverride(DesignKit::DKAppearance::Setting::colorScheme, scheme);
        // The override lives in a singleton and would reach the next test. The guard clears it
        // even when a failed check returns early; an empty value removes the override.
        const auto restore = qScopeGuard([] {
            DesignKit::DKAppearance::instance()->setOverride(DesignKit::DKAppearance::Setting::colorScheme, {});
        });
        WindowHarness h(Start{});
        QVERIFY(h.open());
        QTRY_VERIFY(h.item(u"usernameField"_s));
        // Reads the scheme number as a flag, which relies on Light being zero and Dark not. Line
        // order matters little here, but the colour has to come from the brand palette, as that is
        // what the strip is compared with.
        const QColor bg = Brand::colors(scheme ? Brand::ColorScheme::Dark : Brand::ColorScheme::Light).bg;
        QQuickItem *strip = h.item(u"dragStrip"_s);
        const QPoint inStrip = strip->mapToScene(QPointF(strip->width() / 2, strip->height() / 2)).toPoint();
        QImage shot;
        // Each try grabs a new picture until the strip has the expected colour, and shot keeps the
        // last one, so the check of the page below looks at the same frame. Using scene
        // coordinates as pixel positions holds at a device pixel ratio of 1.
        QTRY_VERIFY((shot = h.window->grabWindow()).pixelColor(inStrip) == bg);
        QCOMPARE(shot.pixelColor(inStrip.x(), h.window->height() - 4), bg); // the page below
        // Pictures are written only when the variable is set. The directory must already exist,
        // because QImage::save does not create it.
        const QByteArray dir = qgetenv("MORVANE_APP_RENDER_DIR");
        if (!dir.isEmpty())
            shot.save(QString::fromLocal8Bit(dir) + u"/sign-in-"_s + QString::fromLatin1(QTest::currentDataTag()) + u".png"_s);
    }

    // Covers the window's reaction to a session that signs in and out. The login goes through the
    // client directly, so the fields and the button of the sign-in form are not exercised here.
    void signingInSwitchesToTheTabs()
    {
        WindowHarness h(Start{});
        h.sessions.backend().on("POST", u"/api/v1/auth/login"_s,
                                FakeBackend::json(200, R"({"token":"token-2","user":{"id":1,"name":"Anna"}})"));
        QVERIFY(h.open());
        const auto signedIn = finish(h.sessions.net.client.login(u"anna"_s, u"morvane"_s, u"Rechner"_s));
        QVERIFY2(signedIn.ok(), signedIn.why());
        QTRY_VERIFY(h.item(u"mainTabView"_s));
        // The old screen is waited for on its own: the tabs being there does not yet mean that the
        // sign-in frame has gone.
        QTRY_VERIFY(!h.item(u"signInFrame"_s));
        QCOMPARE(h.barTitle(), u"Heute"_s);
        QTRY_COMPARE(h.sessions.backend().count("GET", kToday), 1);
        // 280 for the sidebar and 480 for the page make 760. When shortcuts() hides the sidebar,
        // the width goes back to 480.
        QCOMPARE(h.window->minimumSize(), QSize(280 + 480, 360));

        // A sign-out goes back to the sign-in screen.
        QCoro::waitFor(h.sessions.net.client.signOutLocally());
        QTRY_VERIFY(h.item(u"signInFrame"_s));
    }

    // While the keyring cannot give the token the user stays on the tabs, and the window names
    // the keyring; the notice goes once the keyring answers.
    void lockedKeyringShowsItsNotice()
    {
        // The token is there but reading it fails, which must not be treated like having no token:
        // a start without one leads to the sign-in screen.
        WindowHarness h(Start{.token = true,
                              .keyringFailure = KeyringFailure{KeyringFailure::Reason::locked, u"locked"_s}});
        QVERIFY(h.open());
        QTRY_VERIFY(h.item(u"mainTabView"_s));
        // The notice is part of the window before it is needed and only its visibility changes, so
        // this pointer can be used again after the keyring has recovered.
        QQuickItem *notice = h.item(u"keyringNotice"_s);
        QVERIFY(notice);
        QTRY_VERIFY(notice->isVisible());
        QCOMPARE(notice->property("title").toString(),
                 u"Der Schlüsselbund ist gesperrt. Entsperre ihn, damit Morvane deine Anmeldung lesen kann."_s);
        // An item can count as visible and still take up no room, so the height is checked as
        // well.
        QVERIFY(notice->height() > 0);

        // Removes the fault first and then reads the token again. In the other order the read
        // would fail once more and the notice would stay.
        h.sessions.net.keychain->unavailable.reset();
        QCoro::waitFor(h.sessions.net.client.readToken());
        QTRY_VERIFY(!notice->isVisible());
    }

    void sidebar()
    {
        WindowHarness h;
        QVERIFY(h.open());
        QTRY_VERIFY(h.item(u"mainTabView"_s));
        // The spy starts after the tabs have appeared, so a change of tab during start-up is not
        // counted. From here Woche and Einstellungen make two changes.
        QSignalSpy changes(h.sessions.session.get(), &AppSession::selectedTabChanged);

        h.click(u"sidebarRow1"_s);
        // Compared without waiting, since the click is handled before mouseClick() returns. A
        // selection that was put off to a later event would fail here.
        QCOMPARE(h.sessions.session->selectedTab(), AppTab::woche);
        QCOMPARE(h.barTitle(), u"Woche"_s);
        QVERIFY(h.item(u"page-woche"_s));
        h.click(u"settingsButton"_s);
        QCOMPARE(h.barTitle(), u"Einstellungen"_s);
        QCOMPARE(changes.count(), 2);
        // The selected one again changes nothing.
        h.click(u"settingsButton"_s);
        QCOMPARE(changes.count(), 2);
    }

    // The settings tab: built when selected, loaded from the backend, drawn light and dark.
    // MORVANE_APP_RENDER_DIR=/some/dir keeps the pictures.
    // The session's picture loader reaches the "Heute" page and the week tab: the duel bar shows
    // the blob that the image cache fetched from the backend.
    void playerPicturesComeFromTheSessionsCache()
    {
        WindowHarness h;
        // The two players have different paths, so the path of a picture view tells whose picture
        // it shows, and the backend can count the requests for each of them.
        const QString blobPath = u"/api/v1/avatar/blob-lena.png"_s;
        const QString partnerBlob = u"/api/v1/avatar/blob-jonas.png"_s;
        TodayResponse d = day();
        d.duel.me.blob = blobPath;
        d.duel.partner->blob = partnerBlob; // the partner entry itself has none
        d.partner->photo.reset();
        h.sessions.backend().on("GET", kToday, dayReply(d));
        h.sessions.backend().on("GET", blobPath, pngReply(QColor(0x20, 0xB0, 0x90), 60));
        h.sessions.backend().on("GET", partnerBlob, pngReply(QColor(0xF0, 0x80, 0x10), 60));
        QVERIFY(h.open());
        QTRY_VERIFY(h.item(u"mainTabView"_s));
        PictureLoader *pictures = h.sessions.session->pictures();
        QVERIFY(pictures);
        // Compares pointers: the page must hold the session's own loader, because a second loader
        // would bring its own requests and break the counts below.
        QCOMPARE(h.item(u"page-heute"_s)->property("loader").value<PictureLoader *>(), pictures);
        // Views are still being made while the day loads, so every try walks the whole tree again.
        // Both conditions are needed, since a view knows its path before its picture has arrived.
        QTRY_VERIFY([&] {
            for (QQuickItem *item : WindowHarness::collect(h.window->contentItem())) {
                auto *view = qobject_cast<PictureView *>(item);
                if (view && view->path() == blobPath && view->loaded())
                    return true;
            }
            return false;
        }());
        QCOMPARE(h.sessions.backend().count("GET", blobPath), 1);
        // The stake chip shows the partner's blob, as the duel bar does, from one request.
        QTRY_VERIFY([&] {
            for (QQuickItem *item : WindowHarness::collect(h.window->contentItem())) {
                auto *view = qobject_cast<PictureView *>(item);
                if (!view || view->path() != partnerBlob || !view->loaded())
                    continue;
                // Climbs from the loaded view to the window's root and looks for a stake chip on
                // the way. A view in the duel bar has the same path but no such ancestor, so the
                // search moves on to the next view.
                for (QQuickItem *up = view; up; up = up->parentItem()) {
                    if (up->objectName().startsWith(u"chip-stake"_s))
                        return true;
                }
            }
            return false;
        }());
        // The picture is shown in two places and fetched once. A second request would mean that
        // one of the views had gone past the shared cache.
        QCOMPARE(h.sessions.backend().count("GET", partnerBlob), 1);

        h.sessions.session->setSelectedTab(AppTab::woche);
        // For this tab the named item is a holder, and its item property stays null until the page
        // is built. The loader is therefore read from the inner page, whereas the Heute page gives
        // it directly.
        QTRY_VERIFY(h.item(u"page-woche"_s)->property("item").value<QQuickItem *>());
        QCOMPARE(h.item(u"page-woche"_s)->property("item").value<QQuickItem *>()->property("loader").value<PictureLoader *>(),
                 pictures);
    }

    void settingsTab_data()
    {
        QTest::addColumn<int>("scheme");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<double>("textScale");
        // The two rows differ in scheme, size and text scale at once, so a value that stays at its
        // default shows up in at least one of them.
        QTest::addRow("light, wide") << int(DesignKit::DKAppearance::Light) << QSize(1440, 1100) << 1.0;
        QTest::addRow("dark, compact, larger text") << int(DesignKit::DKAppearance::Dark) << QSize(900, 1400) << 1.25;
    }
    // Follows the settings screen through its life: absent before its tab is selected, then built
    // and filled from the backend, checked for scheme and text scale, and gone after the tab is
    // left.
    void settingsTab()
    {
        QFETCH(int, scheme);
        QFETCH(QSize, size);
        QFETCH(double, textScale);
        DesignKit::DKAppearance::instance()->setOverride(DesignKit::DKAppearance::Setting::colorScheme, scheme);
        DesignKit::DKAppearance::instance()->setOverride(DesignKit::DKAppearance::Setting::textScale, textScale);
        // Clears the text scale on every way out, because the singleton would otherwise pass 1.25
        // on to later tests.
        const auto restore = qScopeGuard([] {
            DesignKit::DKAppearance::instance()->setOverride(DesignKit::DKAppearance::Setting::textScale, {});
        });
        WindowHarness h;
        h.sessions.backend().on("GET", u"/api/v1/settings"_s,
                                FakeBackend::json(200, R"({"morningAt":"07:30","eveningAt":"18:00","email":"anna@example.org",)"
                                                       R"("focusReminder":false})"));
        // A connected account with two projects is what brings up the project toggles.
        // settingsByTab() answers with an unconnected one and gets the token field instead.
        h.sessions.backend().on("GET", u"/api/v1/tembro"_s,
                                FakeBackend::json(200, R"({"connected":true,"status":"ok","projects":[)"
                                                       R"({"id":3,"name":"Haus","selected":true},{"id":5,"name":"Büro","selected":false}]})"));
        QVERIFY(h.open());
        h.window->resize(size);
        QTRY_VERIFY(h.item(u"mainTabView"_s));
        // Checked before the click, to show that the page is built on demand and not together with
        // the window.
        QVERIFY(!h.item(u"page-einstellungen"_s));
        h.click(u"settingsButton"_s);
        QTRY_VERIFY(h.item(u"page-einstellungen"_s));
        // The enabled save button is the sign that the settings have arrived. The checks that
        // follow depend on their values.
        QTRY_VERIFY(h.item(u"saveButton"_s)->isEnabled());
        QTRY_COMPARE(h.sessions.backend().count("GET", u"/api/v1/tembro"_s), 1);
        // The reply has focusReminder false, so the focus time is hidden, while morningAt at 07:30
        // keeps the morning time in view.
        QVERIFY(!h.item(u"focusTime"_s)->isVisible());
        QVERIFY(h.item(u"morningTime"_s)->isVisible());
        QTRY_COMPARE(h.item(u"signedInLine"_s)->property("text").toString(), u"Angemeldet als "_s + day().me.name + u"."_s);
        QTRY_VERIFY(h.item(u"projectToggles"_s)->isVisible());
        // The cards' controls and the sections read the window's scheme and text size.
        const int brandScheme = int(scheme == int(DesignKit::DKAppearance::Dark) ? Brand::ColorScheme::Dark : Brand::ColorScheme::Light);
        for (const QString &name : {u"morningSwitch"_s, u"morningTime"_s, u"emailField"_s, u"launchSwitch"_s, u"remindersSection"_s}) {
            // The controls are asked for their values through properties, so a control that was
            // not handed the window's scheme or text scale fails here even if it looks right at
            // the defaults.
            QCOMPARE(h.item(name)->property("colorScheme").toInt(), brandScheme);
            QCOMPARE(h.item(name)->property("textScale").toReal(), textScale);
        }
        QTest::qWait(200);
        const QByteArray dir = qgetenv("MORVANE_APP_RENDER_DIR");
        if (!dir.isEmpty()) {
            const QImage picture = h.window->grabWindow();
            // The tag's commas are replaced to suit a file name: the row "light, wide" is saved as
            // settings-light-wide.png.
            picture.save(QString::fromLocal8Bit(dir) + u"/settings-"_s + QString::fromLatin1(QTest::currentDataTag()).replace(u", "_s, u"-"_s) + u".png"_s);
        }
        // Leaving the tab discards the screen.
        h.click(u"sidebarRow0"_s);
        // The page has to disappear from the visual tree, not merely become hidden, since find()
        // also returns hidden items.
        QTRY_VERIFY(!h.item(u"page-einstellungen"_s));
        DesignKit::DKAppearance::instance()->setOverride(DesignKit::DKAppearance::Setting::colorScheme, {});
    }

    // "064" typed into the morning time (mask "99:99"), then "Speichern": nothing goes out, the
    // field keeps the text with its hint, and nothing says "Gespeichert". The finished time is sent.
    void unfinishedTimeIsNotSaved()
    {
        WindowHarness h;
        const QString settings = u"/api/v1/settings"_s;
        h.sessions.backend().on("GET", settings,
                                FakeBackend::json(200, R"({"morningAt":"07:30","eveningAt":"18:00","email":""})"));
        // Echoes the request body, so the page gets back exactly the settings it sent, as after a
        // successful save.
        h.sessions.backend().on("PUT", settings,
                                [](const FakeBackend::Request &request) { return FakeBackend::json(200, request.body); });
        QVERIFY(h.open());
        h.window->resize(1440, 1600); // the whole reminder card on the screen
        QTRY_VERIFY(h.item(u"mainTabView"_s));
        h.click(u"settingsButton"_s);
        QTRY_VERIFY(h.item(u"saveButton"_s) && h.item(u"saveButton"_s)->isEnabled());
        QQuickItem *time = h.item(u"morningTime"_s);
        // Searched from inside the morning field, because a name as general as input could match
        // another field first in a search of the whole window.
        QQuickItem *input = WindowHarness::find(time, u"input"_s);
        QVERIFY(input);
        QTRY_COMPARE(input->property("text").toString(), u"07:30"_s);
        // Selects the old text with Ctrl+A so that the first key replaces it, then types one
        // character at a time. The strings hold digits only, as the mask supplies the colon. A
        // failed focus check leaves only the lambda, not the test.
        const auto type = [&](const char *keys) {
            input->forceActiveFocus();
            QTRY_VERIFY(input->hasActiveFocus());
            QTest::keyClick(h.window.get(), Qt::Key_A, Qt::ControlModifier);
            for (const char *key = keys; *key; ++key)
                QTest::keyClick(h.window.get(), *key);
        };
        // The 0 and the 6 fill the hour, the mask puts in the colon, and the 4 becomes the first
        // digit of the minutes. The second one is still empty, which gives 06:4.
        type("064");
        QCOMPARE(input->property("text").toString(), u"06:4"_s);

        h.click(u"saveButton"_s);
        // Waiting for the error comes first, since it shows that the click has been handled. Only
        // then does a count of zero PUT requests mean that saving was refused.
        QTRY_VERIFY(h.item(u"settingsError"_s)->isVisible());
        QCOMPARE(h.item(u"settingsError"_s)->property("message").toString(), SettingsModel::unfinishedTimeText());
        QCOMPARE(h.sessions.backend().count("PUT", settings), 0);
        QVERIFY(!h.item(u"savedNote"_s)->isVisible());
        QQuickItem *hint = WindowHarness::find(time, u"timeHint"_s);
        QVERIFY(hint && hint->isVisible());
        QCOMPARE(hint->property("text").toString(), SettingsModel::timeHint());
        QCOMPARE(input->property("text").toString(), u"06:4"_s);
        if (const QByteArray dir = qgetenv("MORVANE_APP_RENDER_DIR"); !dir.isEmpty())
            h.window->grabWindow().save(QString::fromLocal8Bit(dir) + u"/settings-unfinished-time.png"_s);

        type("0645");
        QCOMPARE(input->property("text").toString(), u"06:45"_s);
        // The hint disappears as soon as the time is complete, before anything is saved.
        QVERIFY(!hint->isVisible());
        h.click(u"saveButton"_s);
        QTRY_VERIFY(h.item(u"savedNote"_s)->isVisible());
        // Exactly one request: the refused attempt was not kept back and sent along later. The
        // body is parsed, so the order of its keys does not matter.
        const auto sent = h.sessions.backend().requests("PUT", settings);
        QCOMPARE(sent.size(), 1);
        QCOMPARE(QJsonDocument::fromJson(sent.first().body).object().value(u"morningAt"_s).toString(), u"06:45"_s);
        QVERIFY(!h.item(u"settingsError"_s)->isVisible());
    }

    // The signed-in player's palette in the window's colour scheme, and the selected page's width
    // class and width, reach the brand views of every tab through the environment.
    void brandValuesReachThePages_data()
    {
        // Scheme, player slot and window size change together from one row to the other, so a page
        // that kept fixed values could not pass both.
        QTest::addColumn<int>("scheme");
        QTest::addColumn<bool>("slotB");
        QTest::addColumn<QSize>("size");
        QTest::addRow("light, palette A") << int(DesignKit::DKAppearance::Light) << false << QSize(1600, 900);
        QTest::addRow("dark, palette B") << int(DesignKit::DKAppearance::Dark) << true << QSize(1000, 900);
    }
    void brandValuesReachThePages()
    {
        QFETCH(int, scheme);
        QFETCH(bool, slotB);
        QFETCH(QSize, size);
        DesignKit::DKAppearance::instance()->setOverride(DesignKit::DKAppearance::Setting::colorScheme, scheme);
        WindowHarness h;
        TodayResponse d = day();
        // The slot of the signed-in player decides the palette, so the expected one follows the
        // day's reply and not the window's settings.
        d.me.slot = slotB ? PlayerSlot::b : PlayerSlot::a;
        h.sessions.backend().on("GET", kToday, dayReply(d));
        QVERIFY(h.open());
        h.window->resize(size);
        QTRY_VERIFY(h.item(u"page-heute"_s));
        QQuickItem *page = h.item(u"page-heute"_s);
        const Brand::ColorScheme brandScheme = scheme ? Brand::ColorScheme::Dark : Brand::ColorScheme::Light;
        const Brand::Colors &colors = Brand::colors(brandScheme);
        // The palette has to wait for the day's reply, so this comparison is repeated until it
        // holds. After that the scheme can be read at once.
        QTRY_COMPARE(MVEnvironment::playerPaletteOf(page), slotB ? colors.paletteB : colors.paletteA);
        QCOMPARE(MVEnvironment::colorSchemeOf(page), brandScheme);
        // Without this check the next comparison could pass with both widths at zero, before the
        // page has been laid out.
        QVERIFY(page->width() > 0);
        QTRY_COMPARE(MVEnvironment::pageWidthOf(page), page->width());
        // The expected class is worked out from the page's own width. The window's size would be
        // the wrong measure, as the sidebar takes part of it.
        QCOMPARE(MVEnvironment::widthClassOf(page), Brand::Layout::widthClass(page->width()));
        // The week tab's page below the same modifier.
        h.click(u"sidebarRow1"_s);
        QTRY_VERIFY(h.item(u"page-woche"_s));
        // The Heute page is still read after the switch, so it has to outlive the change of tab,
        // unlike the settings page, which is discarded. Both pages fill the same area and so share
        // one width class.
        QCOMPARE(MVEnvironment::widthClassOf(h.item(u"page-woche"_s)), Brand::Layout::widthClass(page->width()));
        DesignKit::DKAppearance::instance()->setOverride(DesignKit::DKAppearance::Setting::colorScheme, {});
    }

    // Every tab and its sheets' hosts load at the default size, compact and wide, light and
    // dark, without a single QML warning (binding loops, type errors, unknown properties).
    void theScreensLoadWithoutQmlWarnings_data()
    {
        QTest::addColumn<int>("scheme");
        QTest::addColumn<QSize>("size");
        QTest::addRow("light, default size") << int(DesignKit::DKAppearance::Light) << QSize(1000, 700);
        QTest::addRow("dark, compact") << int(DesignKit::DKAppearance::Dark) << QSize(420, 800);
        QTest::addRow("light, wide") << int(DesignKit::DKAppearance::Light) << QSize(1600, 1000);
    }
    // Collects QML messages while it goes through the tabs and fails at the end with all of them,
    // so one run shows every warning and not just the first.
    void theScreensLoadWithoutQmlWarnings()
    {
        QFETCH(int, scheme);
        QFETCH(QSize, size);
        // A message handler is a plain function pointer, so the lambda can capture nothing and has
        // to reach the list and the old handler through statics. They outlive a row, which is why
        // the list is emptied at the start of each.
        static QStringList warnings;
        static QtMessageHandler previous = nullptr;
        warnings.clear();
        previous = qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &context, const QString &text) {
            const QByteArray category = context.category ? QByteArray(context.category) : QByteArray();
            // The category may be null and does not always name QML, so the text is searched too.
            // A message in qt.qml.binding counts by its category; one in the default category
            // counts if it contains a place such as Page.qml:12.
            const bool fromQml = category == "qml" || category == "js" || category.startsWith("qt.qml")
                                 || text.contains(u".qml:"_s) || text.contains(u"Binding loop"_s);
            if (type != QtDebugMsg && type != QtInfoMsg && fromQml)
                warnings.append(text);
            // Passes every message on, so the usual test log stays complete. The null check covers
            // a message that arrives after the handler is installed but before previous has been
            // assigned.
            if (previous)
                previous(type, context, text);
        });
        // Declared before the harness, so it runs after the harness is destroyed and the handler
        // stays in place while the window is taken down.
        const auto restore = qScopeGuard([] { qInstallMessageHandler(previous); });
        DesignKit::DKAppearance::instance()->setOverride(DesignKit::DKAppearance::Setting::colorScheme, scheme);
        const auto unset = qScopeGuard([] {
            DesignKit::DKAppearance::instance()->setOverride(DesignKit::DKAppearance::Setting::colorScheme, {});
        });

        WindowHarness h;
        h.sessions.backend().on("GET", u"/api/v1/settings"_s,
                                FakeBackend::json(200, R"({"morningAt":"07:30","eveningAt":"18:00","email":"anna@example.org",)"
                                                       R"("focusReminder":false})"));
        // As the application does: proof pictures come through the session's image cache.
        AuthImageProvider::install(&h.engine, h.sessions.session->images());
        TodayResponse d = day();
        // Gives the second plan item a proof, so the page also loads a picture through the image
        // provider. The matching reply is registered below; without it the fetch would have no
        // picture to return.
        d.state.plan->items[1].proof = u"/api/v1/proofs/102"_s; // a path the client fetches
        h.sessions.backend().on("GET", kToday, dayReply(d));
        h.sessions.backend().on("GET", u"/api/v1/proofs/102"_s, pngReply(Qt::darkCyan, 40));
        QVERIFY(h.open());
        h.window->resize(size);
        QTRY_VERIFY(h.item(u"page-heute"_s));
        // Which of the two is shown depends on the layout, so either one tells that the day's
        // content is there.
        QTRY_VERIFY(h.item(u"duelBar"_s) || h.item(u"partnerRows"_s));
        // Warnings can still come after the page exists, from late bindings and animations, and no
        // signal marks the end of them. A fixed wait gives them time to arrive.
        QTest::qWait(300);
        if (const QByteArray dir = qgetenv("MORVANE_APP_RENDER_DIR"); !dir.isEmpty())
            h.window->grabWindow().save(QString::fromLocal8Bit(dir) + u"/today-"_s
                                        + QString::fromLatin1(QTest::currentDataTag()).replace(u", "_s, u"-"_s) + u".png"_s);
        // Switches through the session rather than with clicks, which works at each of the sizes
        // whether or not a sidebar row is on screen.
        h.sessions.session->setSelectedTab(AppTab::woche);
        QTRY_VERIFY(h.item(u"page-woche"_s));
        QTest::qWait(300);
        h.sessions.session->setSelectedTab(AppTab::einstellungen);
        QTRY_VERIFY(h.item(u"page-einstellungen"_s));
        QTest::qWait(300);
        // Returns to the first tab, so that warnings raised by showing a page again are caught as
        // well.
        h.sessions.session->setSelectedTab(AppTab::heute);
        QTRY_VERIFY(h.item(u"page-heute"_s));
        QTest::qWait(300);
        QVERIFY2(warnings.isEmpty(), qPrintable(warnings.join(u'\n')));
    }

    void shortcuts()
    {
        WindowHarness h;
        QVERIFY(h.open());
        QTRY_VERIFY(h.item(u"mainTabView"_s));
        // Shortcuts are delivered only in the active window, and being exposed is not enough for
        // that, so the test asks for activation and waits for it.
        h.window->requestActivate();
        QVERIFY(QTest::qWaitForWindowActive(h.window.get()));

        // The three keys visit Woche, Einstellungen and Heute in turn. Each press has to change
        // the selection, so none of the comparisons can pass on the tab left by the one before.
        QTest::keyClick(h.window.get(), Qt::Key_2, Qt::ControlModifier);
        QCOMPARE(h.sessions.session->selectedTab(), AppTab::woche);
        QTest::keyClick(h.window.get(), Qt::Key_Comma, Qt::ControlModifier);
        QCOMPARE(h.sessions.session->selectedTab(), AppTab::einstellungen);
        QTest::keyClick(h.window.get(), Qt::Key_1, Qt::ControlModifier);
        QCOMPARE(h.sessions.session->selectedTab(), AppTab::heute);

        // The sidebar toggle hides the sidebar and flips the stored flag.
        QVERIFY(h.item(u"sidebarColumn"_s)->isVisible());
        QTest::keyClick(h.window.get(), Qt::Key_S, Qt::ControlModifier | Qt::MetaModifier);
        // The flag is read from the harness's own settings store, the one handed to the commands.
        // It is set at once, while the column may take a moment to disappear.
        QVERIFY(h.standard.boolValue(AppCommands::sidebarCollapsedKey()));
        QTRY_VERIFY(!h.item(u"sidebarColumn"_s)->isVisible());
        QCOMPARE(h.window->minimumSize(), QSize(480, 360));
    }

    // The window menu is made at its first click, with a row for every command.
    void windowMenu()
    {
        WindowHarness h;
        QVERIFY(h.open());
        QTRY_VERIFY(h.item(u"mainTabView"_s));
        // A menu is an object and not an item of the visual tree, so it is looked up among the
        // window's children. Finding nothing here shows that it has not been made yet.
        QVERIFY(!h.window->findChild<QObject *>(u"windowMenu"_s));
        h.click(u"windowMenuButton"_s);
        QObject *menu = nullptr;
        // Assigns inside the condition so that each try searches again. The opened property
        // becomes true only when the entrance has finished, which is later than visible.
        QTRY_VERIFY((menu = h.window->findChild<QObject *>(u"windowMenu"_s)) && menu->property("opened").toBool());
        QCOMPARE(menu->property("count").toInt(), h.commands->entries().size());
        QVERIFY(QMetaObject::invokeMethod(menu, "close"));
        // Waits until the menu has gone completely, so that the second click opens it again and
        // does not meet a menu that is still closing.
        QTRY_VERIFY(!menu->property("visible").toBool());
        // Opened again, the same menu.
        h.click(u"windowMenuButton"_s);
        QTRY_VERIFY(menu->property("opened").toBool());
        QCOMPARE(h.window->findChildren<QObject *>(u"windowMenu"_s).size(), 1);
    }

    void celebrationSheet()
    {
        WindowHarness h;
        QVERIFY(h.open());
        QTRY_VERIFY(h.item(u"mainTabView"_s));
        // Unlike the menu, this sheet exists from the start and is merely closed, so the pointer
        // stays good for the whole test.
        auto *sheet = h.window->findChild<QObject *>(u"celebrationSheet"_s);
        QVERIFY(sheet);
        QVERIFY(!sheet->property("visible").toBool());

        // The sheet follows the day-done moment: setting it opens the sheet and clearing it closes
        // the sheet. The test changes the moment and never opens the sheet itself.
        h.sessions.today().setDayDoneMoment(
            CelebrationContent{.id = u"day-done"_s, .title = u"Volltreffer!"_s, .pointsLine = u"+3 Punkte"_s});
        QTRY_VERIFY(sheet->property("opened").toBool());
        // Escape does not close it; only "Weiter" does.
        QTest::keyClick(h.window.get(), Qt::Key_Escape);
        QVERIFY(sheet->property("visible").toBool());
        QTRY_VERIFY(h.item(u"celebrationContinue"_s));
        QQuickItem *button = h.item(u"celebrationContinue"_s);
        // Emits the button's signal directly, so its handler runs without depending on where the
        // button is or on the sheet's entrance. The moment is cleared at once; the sheet takes
        // longer to close.
        QMetaObject::invokeMethod(button, "clicked");
        QVERIFY(!h.sessions.today().dayDoneMoment().has_value());
        QTRY_VERIFY(!sheet->property("visible").toBool());
        // The view has to be gone as well, not just hidden, because the next celebration is meant
        // to get a new one.
        QTRY_VERIFY(!h.item(u"celebrationView"_s));

        // The next celebration gets a new view: "Weiter" works again (a reused view would keep it
        // disabled in a sheet that cannot be closed).
        h.sessions.today().setDayDoneMoment(
            CelebrationContent{.id = u"day-done"_s, .title = u"Alles geschafft"_s, .pointsLine = u"+2 Punkte"_s});
        QTRY_VERIFY(sheet->property("opened").toBool());
        QTRY_VERIFY(h.item(u"celebrationContinue"_s));
        // Looked up again, since the earlier button went away with its view and the old pointer
        // must not be used.
        button = h.item(u"celebrationContinue"_s);
        QVERIFY(button->isEnabled());
        QCOMPARE(h.item(u"celebrationTitle"_s)->property("text").toString(), u"Alles geschafft"_s);
        // One arriving while it is shown goes to the same view.
        QQuickItem *view = h.item(u"celebrationView"_s);
        h.sessions.today().setDayDoneMoment(
            CelebrationContent{.id = u"day-done"_s, .title = u"Volltreffer!"_s, .pointsLine = u"+3 Punkte"_s});
        // Same pointer, new title: the open view takes over the new content in place, with no wait
        // in between. The button found earlier therefore stays valid for the last click.
        QCOMPARE(h.item(u"celebrationView"_s), view);
        QCOMPARE(h.item(u"celebrationTitle"_s)->property("text").toString(), u"Volltreffer!"_s);
        QMetaObject::invokeMethod(button, "clicked");
        QVERIFY(!h.sessions.today().dayDoneMoment().has_value());
    }

    // Every setting is reached with Tab, in reading order, and the page follows the focus below
    // the fold; the chain comes round through the sidebar's "Einstellungen".
    void settingsByTab()
    {
        WindowHarness h;
        h.sessions.backend().on("GET", u"/api/v1/settings"_s,
                                FakeBackend::json(200, R"({"morningAt":"07:30","eveningAt":"18:00","email":"anna@example.org",)"
                                                       R"("focusReminder":false})"));
        // Without a connection the page offers the token field, which is one of the stops in the
        // expected order.
        h.sessions.backend().on("GET", u"/api/v1/tembro"_s, FakeBackend::json(200, R"({"connected":false,"status":null,"projects":[]})"));
        QVERIFY(h.open());
        // At a height of 600 the page is longer than the window, so the walk shows whether
        // scrolling keeps up with the focus.
        h.window->resize(1000, 600);
        h.window->requestActivate();
        QVERIFY(QTest::qWaitForWindowActive(h.window.get()));
        QTRY_VERIFY(h.item(u"mainTabView"_s));
        h.click(u"settingsButton"_s);
        QTRY_VERIFY(h.item(u"page-einstellungen"_s));
        QTRY_VERIFY(h.item(u"saveButton"_s)->isEnabled());
        QTRY_VERIFY(h.item(u"tokenField"_s) && h.item(u"tokenField"_s)->isVisible());
        const TabWalk walk = TabWalk::run(h.window.get(), false, 200);
        QVERIFY2(walk.cycles, qPrintable(walk.names().join(u", ")));
        // Each name must be found later in the walk than the one before. Starting at -1 lets the
        // first one stand at index 0, and a name that was not reached fails because its index is
        // negative. Other stops may lie in between.
        qsizetype last = -1;
        for (const QString &name : {u"morningSwitch"_s, u"morningTime"_s, u"eveningSwitch"_s, u"eveningTime"_s,
                                    u"emailField"_s, u"saveButton"_s, u"soundSwitch"_s, u"tokenField"_s,
                                    u"signOutButton"_s}) {
            const qsizetype at = walk.indexOf(h.item(name));
            QVERIFY2(at > last, qPrintable(name + u" in "_s + walk.names().join(u", ")));
            last = at;
        }
        // Checked apart from the ordered list: the sidebar's button has to be on the way round,
        // but its position is left open.
        QVERIFY(walk.reaches(h.item(u"settingsButton"_s)));
        QVERIFY2(walk.allVisible(), qPrintable(walk.hidden().join(u", ")));
    }

    // The "Woche" page in the window's Tab chain: while the week fails to load, "Nochmal
    // versuchen" is a stop after the sidebar's, each in view, and the chain comes round; Return
    // there loads the week, and the loaded page traps nothing.
    void wocheByTab()
    {
        WindowHarness h;
        // The first answer is an error, so that the page shows its retry button instead of the
        // week.
        h.sessions.backend().on("GET", u"/api/v1/week"_s, FakeBackend::error(500, u"x"_s, u"Kaputt."_s));
        QVERIFY(h.open());
        h.window->resize(1000, 600);
        h.window->requestActivate();
        QVERIFY(QTest::qWaitForWindowActive(h.window.get()));
        QTRY_VERIFY(h.item(u"mainTabView"_s));
        h.sessions.session->setSelectedTab(AppTab::woche);
        QQuickItem *page = nullptr;
        // The holder's item is null until the page has been built, so the wait is on the inner
        // page. The searches below start from there and cannot find a button of another page.
        QTRY_VERIFY((page = h.item(u"page-woche"_s)->property("item").value<QQuickItem *>()));
        QQuickItem *retry = page->findChild<QQuickItem *>(u"retryButton"_s);
        QVERIFY(retry);
        QTRY_VERIFY(retry->isVisible());
        const TabWalk walk = TabWalk::run(h.window.get(), false, 200);
        QVERIFY2(walk.cycles, qPrintable(walk.names().join(u", ")));
        QVERIFY2(walk.indexOf(h.item(u"settingsButton"_s)) >= 0 && walk.indexOf(retry) > walk.indexOf(h.item(u"settingsButton"_s)),
                 qPrintable(walk.names().join(u", ")));
        QVERIFY2(walk.allVisible(), qPrintable(walk.hidden().join(u", ")));

        // The good answer replaces the error before Return is pressed. In the other order the
        // retry would fetch the error a second time.
        h.sessions.backend().on("GET", u"/api/v1/week"_s, FakeBackend::json(200, TestSupport::fixture(u"week.json"_s)));
        retry->forceActiveFocus(Qt::TabFocusReason);
        QTest::keyClick(h.window.get(), Qt::Key_Return);
        QTRY_VERIFY(page->findChild<QQuickItem *>(u"weekScroller"_s)->isVisible());
        // Walks the chain again, because the loaded week puts other stops in place of the retry
        // button and could hold the focus where the error page did not.
        const TabWalk loaded = TabWalk::run(h.window.get(), false, 200);
        QVERIFY2(loaded.cycles, qPrintable(loaded.names().join(u", ")));
        QVERIFY(loaded.reaches(h.item(u"settingsButton"_s)));
        QVERIFY2(loaded.allVisible(), qPrintable(loaded.hidden().join(u", ")));
    }

    // The celebration takes the keyboard from the card that had it: Space no longer reaches the
    // card, Tab stays inside the sheet and reaches "Weiter", Return there ends it, and the card
    // has the keyboard again.
    void celebrationTakesTheKeyboard()
    {
        WindowHarness h;
        QVERIFY(h.open());
        h.window->requestActivate();
        QVERIFY(QTest::qWaitForWindowActive(h.window.get()));
        QQuickItem *card = nullptr;
        QTRY_VERIFY((card = h.item(u"itemCard-101"_s)) && card->isVisible());
        card->forceActiveFocus(Qt::TabFocusReason);
        // Remembers the state found in the day's reply, so the later comparison holds whether the
        // card starts as done or not.
        const bool done = card->property("done").toBool();

        h.sessions.today().setDayDoneMoment(
            CelebrationContent{.id = u"day-done"_s, .title = u"Volltreffer!"_s, .pointsLine = u"+3 Punkte"_s});
        auto *sheet = h.window->findChild<QObject *>(u"celebrationSheet"_s);
        QTRY_VERIFY(sheet->property("opened").toBool());
        QVERIFY(!card->hasActiveFocus());
        QTest::keyClick(h.window.get(), Qt::Key_Space);
        // Nothing signals that a key had no effect, so a short wait gives a late change the chance
        // to show itself before the card is compared.
        QTest::qWait(100);
        QCOMPARE(card->property("done").toBool(), done);
        QVERIFY(h.sessions.today().dayDoneMoment().has_value());

        QQuickItem *view = h.item(u"celebrationView"_s);
        {
            // A reader hears the sheet as a dialog named by the celebration's title.
            QAccessible::setActive(true);
            // Accessibility is switched on for this block alone and is off again before the walk
            // begins, also when the comparison fails.
            const auto inactive = qScopeGuard([] { QAccessible::setActive(false); });
            QTRY_COMPARE(spokenDialogAround(view), u"Volltreffer!"_s);
        }
        const TabWalk walk = TabWalk::run(h.window.get());
        QVERIFY2(walk.cycles, qPrintable(walk.names().join(u", ")));
        QVERIFY(walk.has(u"celebrationContinue"_s));
        for (const TabWalk::Stop &stop : walk.stops)
            QVERIFY2(view->isAncestorOf(stop.item), qPrintable(stop.name));
        // The walk may end on any stop of the sheet, so Tab is pressed until the button has the
        // focus, ten times at most. If it is never reached, Return goes elsewhere and the next
        // check fails instead of the loop running on.
        for (int press = 0; press < 10 && h.window->activeFocusItem()->objectName() != u"celebrationContinue"_s; ++press)
            QTest::keyClick(h.window.get(), Qt::Key_Tab);
        QTest::keyClick(h.window.get(), Qt::Key_Return);
        QVERIFY(!h.sessions.today().dayDoneMoment().has_value());
        QTRY_VERIFY(!sheet->property("visible").toBool());
        QTRY_VERIFY(card->hasActiveFocus());
    }

    // Ctrl+1 … Ctrl+3 take the chips while the pack flow has the keyboard; from anywhere else
    // Ctrl+1 and Ctrl+2 switch the tabs as before.
    void chipKeysInTheComposer()
    {
        WindowHarness h;
        TodayResponse open = day();
        // An empty day card with no catch-up, week setup or stale tasks is the state in which the
        // page offers the button for setting a pack.
        open.state = DayCard{};
        open.state.kind = DayCard::Kind::none;
        open.catchUp.reset();
        open.weekSetup.reset();
        open.staleTasks.reset();
        h.sessions.backend().on("GET", kToday, dayReply(open));
        QVERIFY(h.open());
        h.window->requestActivate();
        QVERIFY(QTest::qWaitForWindowActive(h.window.get()));
        QTRY_VERIFY(h.item(u"setPackButton"_s) && h.item(u"setPackButton"_s)->isVisible());
        h.click(u"setPackButton"_s);
        QQuickItem *field = nullptr;
        QTRY_VERIFY((field = h.item(u"slotField0"_s)) && field->hasActiveFocus());
        auto *flow = h.item(u"packFlow"_s)->property("flow").value<PackFlowState *>();
        QVERIFY(flow);
        // The chips can arrive after the field has the focus. Reading the first one before the
        // list is filled would fail, so the test waits for it.
        QTRY_VERIFY(!flow->chipsFor(0).isEmpty());
        // The title is kept before the key is pressed, so the expected value does not depend on
        // what taking a chip does to the list.
        const QString first = flow->chipsFor(0).at(0).title;

        // With the focus in the first slot, Ctrl+1 writes the first chip into the draft. The draft
        // is what proves it, as the Heute tab was already selected.
        QTest::keyClick(h.window.get(), Qt::Key_1, Qt::ControlModifier);
        QCOMPARE(h.sessions.today().draft().mains.at(0), first);
        QCOMPARE(h.sessions.session->selectedTab(), AppTab::heute);

        // Moves the focus out of the pack flow while it is still on the page, so the same keys now
        // have to reach the tabs.
        h.item(u"settingsButton"_s)->forceActiveFocus(Qt::TabFocusReason);
        QTest::keyClick(h.window.get(), Qt::Key_2, Qt::ControlModifier);
        QCOMPARE(h.sessions.session->selectedTab(), AppTab::woche);
        QTest::keyClick(h.window.get(), Qt::Key_1, Qt::ControlModifier);
        QCOMPARE(h.sessions.session->selectedTab(), AppTab::heute);
    }

    // The notification primer is made when the coordinator first asks for it, over the Today
    // page; "Nicht jetzt" reaches the coordinator and takes it down.
    void primingSheet()
    {
        WindowHarness h;
        QVERIFY(h.open());
        QTRY_VERIFY(h.item(u"mainTabView"_s));
        QVERIFY(!h.window->findChild<QObject *>(u"pushPriming"_s));

        PushCoordinator *push = h.sessions.session->push();
        // Stands in for the coordinator's own decision to ask. The sheet follows this flag in both
        // directions, so the button's work is checked by reading the flag.
        push->setShowsPriming(true);
        QObject *sheet = nullptr;
        QTRY_VERIFY((sheet = h.window->findChild<QObject *>(u"pushPriming"_s)) && sheet->property("opened").toBool());
        QQuickItem *notNow = nullptr;
        QTRY_VERIFY((notNow = h.item(u"primingNotNow"_s)) && notNow->isVisible());
        QTest::qWait(400); // the sheet's entrance ends
        QTest::mouseClick(h.window.get(), Qt::LeftButton, {}, notNow->mapToScene(notNow->boundingRect().center()).toPoint());
        QTRY_VERIFY(!push->showsPriming());
        QTRY_VERIFY(!sheet->property("visible").toBool());
    }

    void updateSheet()
    {
        // In a dark window the sheet is dark too.
        DesignKit::DKAppearance::instance()->setOverride(DesignKit::DKAppearance::Setting::colorScheme,
                                                         int(DesignKit::DKAppearance::Dark));
        // Declared before the harness, so the override is cleared only after the dark window has
        // been destroyed.
        const auto light = qScopeGuard([] {
            DesignKit::DKAppearance::instance()->setOverride(DesignKit::DKAppearance::Setting::colorScheme, {});
        });
        WindowHarness h;
        QVERIFY(h.open());
        QTRY_VERIFY(h.item(u"mainTabView"_s));
        auto *tabState = h.window->findChild<MainTabState *>(u"tabState"_s);
        QVERIFY(tabState);
        AppUpdatePrompt &prompt = *h.sessions.session->updatePrompt();
        // Waiting here makes sure that the release offered below is the one set by the test, and
        // not mixed up with the outcome of that task.
        QTRY_VERIFY(prompt.startFlowFinished()); // the root view's start task

        // The host comes from the update code instead of a literal, so the link stays in step with
        // the host that code uses.
        prompt.setPending(AppUpdatePrompt::Release{u"2.0"_s, std::nullopt, u"• Neu"_s,
                                                   QUrl(u"https://"_s + AppUpdate::storeProductHost() + u"/de/app/id1"_s),
                                                   std::nullopt});
        // Half a second later, on the monotonic clock.
        QTRY_VERIFY(h.window->findChild<QObject *>(u"updateSheet"_s));
        QObject *sheet = h.window->findChild<QObject *>(u"updateSheet"_s);
        QTRY_VERIFY(sheet->property("opened").toBool());
        // Once the sheet is open, the prompt no longer holds the release: it has passed to the tab
        // state, whose offered update is checked after closing.
        QVERIFY(!prompt.hasPending());
        QCOMPARE(sheet->property("colorScheme").toInt(), int(Brand::ColorScheme::Dark));

        QMetaObject::invokeMethod(sheet, "close");
        // Closing has to clear the offer and also remove the sheet object, so that a later release
        // gets a new sheet.
        QTRY_VERIFY(tabState->offeredUpdate().isNull());
        QTRY_VERIFY(!h.window->findChild<QObject *>(u"updateSheet"_s));
    }
};

// Supplies main() and runs the slots of the class. The generated moc file is included after it
// because the class with Q_OBJECT is declared in this source and not in a header.
QTEST_MAIN(TestMainWindow)
#include "tst_MainWindow.moc"
