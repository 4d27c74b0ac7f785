/*
 * Works the sign-in form the way a user does, with key events sent to a window, and then reads
 * back what the form shows, what it announces and what reached the backend. A test builds its own
 * Screen and calls load() first, because item(), model() and type() go through the view that
 * load() creates. Backend handlers are registered before the form is sent, and a delay on the
 * reply leaves time to look at the busy state. Items are found by object name, so the names used
 * here have to match those in the QML.
 */
#include "Morvane/Brand/Brand.h"
#include "Morvane/Onboarding/LoginModel.h"
#include "tests/Backend/ClientHarness.h"
#include "tests/support/AnnouncementCapture.h"
#include "tests/support/QueuedTurn.h"
#include "tests/support/TabWalk.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

// The QML modules are static libraries, so their plugins have to be referenced here; otherwise the
// linker can drop them and the imports in load() fail at run time.
Q_IMPORT_QML_PLUGIN(Morvane_BrandPlugin)
Q_IMPORT_QML_PLUGIN(DesignKitPlugin)
Q_IMPORT_QML_PLUGIN(DesignTokensPlugin)
Q_IMPORT_QML_PLUGIN(Morvane_OnboardingPlugin)

using namespace Qt::StringLiterals;
using namespace Morvane;

// The sign-in screen in the real QML engine, offscreen, over the fake backend.
class TestLoginView : public QObject
{
    Q_OBJECT

    struct Screen
    {
        // Members are destroyed from the bottom up: the view goes before the window it is shown
        // in, the engine that runs its bindings and the client it was given. Keep this order.
        ClientHarness harness;
        QQmlEngine engine;
        QQuickWindow window;
        std::unique_ptr<QQuickItem> view;

        // Returns false on failure instead of using QVERIFY, which would only leave this helper;
        // callers wrap the call in QVERIFY so that the test itself stops.
        bool load(int colorScheme = int(Brand::ColorScheme::Light))
        {
            engine.addImportPath(u"qrc:/qt/qml"_s); // where the modules of static libraries live
            QQmlComponent component(&engine);
            // Compiled from memory. The URL names the source in error messages and is the base for
            // relative paths.
            component.setData("import QtQuick\nimport Morvane.Onboarding\nLoginView { width: 600; height: 700 }",
                              QUrl(u"qrc:/test.qml"_s));
            if (!component.isReady()) {
                qWarning().noquote() << component.errorString();
                return false;
            }
            // Initial properties are set before creation completes, so bindings find the client
            // and the scheme in place. The new item has no owner yet and the unique_ptr takes it.
            view.reset(qobject_cast<QQuickItem *>(
                component.createWithInitialProperties({{u"client"_s, QVariant::fromValue(&harness.client)}, {u"colorScheme"_s, colorScheme}})));
            if (!view) {
                qWarning().noquote() << component.errorString();
                return false;
            }
            window.resize(600, 700);
            // This sets only the visual parent; the view member still owns the item.
            view->setParentItem(window.contentItem());
            window.show();
            return QTest::qWaitForWindowExposed(&window);
        }
        QQuickItem *item(const char *name) const { return view->findChild<QQuickItem *>(QLatin1String(name)); }
        // The text the error notice shows, or null when it shows none.
        QQuickItem *errorText() const
        {
            QQuickItem *notice = item("errorNotice");
            if (!notice || !notice->isVisible())
                return nullptr;
            // A visible descendant counts as text when it has a textFormat property, which tells
            // text items from other items that merely carry a text.
            const auto texts = notice->findChildren<QQuickItem *>();
            for (QQuickItem *t : texts) {
                if (t->isVisible() && t->property("textFormat").isValid() && !t->property("text").toString().isEmpty())
                    return t;
            }
            return nullptr;
        }
        LoginModel *model() const { return view->property("model").value<LoginModel *>(); }
        void type(const char *field, const QString &text)
        {
            // Key events go to the window, which passes them to the item with active focus, so the
            // field needs it first. Characters pass through toLatin1, which limits the text to
            // Latin-1.
            QQuickItem *f = item(field);
            f->forceActiveFocus();
            for (const QChar c : text)
                QTest::keyClick(&window, c.toLatin1());
        }
    };

private Q_SLOTS:
    void loadsWithAnIdleForm()
    {
        Screen s;
        QVERIFY(s.load());
        QVERIFY(s.model());
        QCOMPARE(s.item("submitButton")->property("text").toString(), u"Los geht's"_s);
        QVERIFY(!s.item("submitButton")->isEnabled());
        QVERIFY(!s.item("errorNotice")->isVisible());
        QVERIFY(!s.item("usernameField")->hasActiveFocus());
        QVERIFY(!s.item("passwordField")->hasActiveFocus());
    }

    // Tab walks name, password and the sign-in button and comes round; the ring is drawn on the box of
    // the field that has the caret, and on that one only.
    void tabWalksTheFormWithTheRingOnTheFocusedField()
    {
        Screen s;
        QVERIFY(s.load());
        s.window.requestActivate();
        QVERIFY(QTest::qWaitForWindowActive(&s.window));
        s.type("usernameField", u"anna"_s);
        s.type("passwordField", u"pw"_s); // "Anmelden" takes the focus only once it can sign in
        const TabWalk walk = TabWalk::run(&s.window);
        QVERIFY2(walk.cycles, qPrintable(walk.names().join(u", ")));
        QCOMPARE(walk.names(), (QStringList{u"submitButton"_s, u"usernameField"_s, u"passwordField"_s}));
        QVERIFY(walk.allVisible());
        // Checks all four pairs of focused field and inspected box. With the focus in
        // usernameField, its own box must show the ring and the box of passwordField must not. The
        // box is the nearest ancestor that has a showsRing property.
        for (const char *name : {"usernameField", "passwordField"}) {
            QQuickItem *field = s.item(name);
            field->forceActiveFocus(Qt::TabFocusReason);
            for (const char *other : {"usernameField", "passwordField"}) {
                QQuickItem *box = s.item(other)->parentItem();
                while (box && !box->property("showsRing").isValid())
                    box = box->parentItem();
                QVERIFY(box);
                QCOMPARE(box->property("showsRing").toBool(), qstrcmp(name, other) == 0);
            }
        }
    }

    void returnInTheNameFieldOnlyMovesOn()
    {
        Screen s;
        QVERIFY(s.load());
        // The password goes in first, so the form is complete and the caret is in the name field
        // when Return is pressed; an incomplete form could not show that Return holds back.
        s.type("passwordField", u"geheim"_s);
        s.type("usernameField", u"anna"_s);
        QTest::keyClick(&s.window, Qt::Key_Return);
        QVERIFY(s.item("passwordField")->hasActiveFocus());
        QVERIFY(s.harness.backend.requests().isEmpty());
    }

    void returnInThePasswordFieldSignsIn()
    {
        Screen s;
        QVERIFY(s.load());
        // The message contains markup to prove that server text is shown literally, and the delay
        // keeps the request open while the busy button is checked.
        s.harness.backend.on("POST", u"/api/v1/auth/login"_s, [](const FakeBackend::Request &) {
            auto reply = FakeBackend::error(401, u"invalid_credentials"_s, u"<b>Stimmt</b> nicht."_s);
            reply.delay = std::chrono::milliseconds(100);
            return reply;
        });
        s.type("usernameField", u"anna"_s);
        s.type("passwordField", u"falsch"_s);
        QCOMPARE(s.model()->username(), u"anna"_s);
        QVERIFY(s.item("submitButton")->isEnabled());

        // Has to exist before Return is pressed, or the first announcement could be missed.
        AnnouncementCapture capture;
        QTest::keyClick(&s.window, Qt::Key_Return);
        // Checked without waiting: the key press itself puts the form into its busy state.
        QCOMPARE(s.item("submitButton")->property("text").toString(), u"Moment …"_s);
        QVERIFY(!s.item("submitButton")->isEnabled());

        QTRY_VERIFY(s.errorText());
        QCOMPARE(s.errorText()->property("text").toString(), u"<b>Stimmt</b> nicht."_s);
        QCOMPARE(s.errorText()->property("textFormat").toInt(), int(Qt::PlainText));
        QCOMPARE(s.item("submitButton")->property("text").toString(), u"Los geht's"_s);
        // Assistive technology hears the error from the window's live region.
        QTRY_COMPARE(capture.heard, QStringList{u"<b>Stimmt</b> nicht."_s});
        QCOMPARE(s.harness.backend.count("POST", u"/api/v1/auth/login"_s), 1);

        // The next attempt fails the same way: the text is heard again, once.
        QTest::keyClick(&s.window, Qt::Key_Return);
        // Return went to the password field without another type(), so the focus has to survive
        // the failed attempt.
        QTRY_COMPARE(s.harness.backend.count("POST", u"/api/v1/auth/login"_s), 2);
        QTRY_COMPARE(capture.heard, (QStringList{u"<b>Stimmt</b> nicht."_s, u"<b>Stimmt</b> nicht."_s}));
        QVERIFY(TestSupport::queuedBeforeHaveRun()); // a second announcement would be queued by now
        QCOMPARE(capture.heard.size(), 2);
    }

    // The screen on the brand background of either scheme, with the picture drawn above the
    // card. With MORVANE_ONBOARDING_RENDER_DIR set the frames are saved there as PNG.
    void drawsInTheBrandColours_data()
    {
        QTest::addColumn<int>("scheme");
        QTest::addRow("light") << int(Brand::ColorScheme::Light);
        QTest::addRow("dark") << int(Brand::ColorScheme::Dark);
    }
    void drawsInTheBrandColours()
    {
        QFETCH(int, scheme);
        Screen s;
        QVERIFY(s.load(scheme));
        const Brand::Colors colors = Brand::colors(Brand::ColorScheme(scheme));
        // Renders the window into an image, which is null on failure.
        const QImage frame = s.window.grabWindow();
        QVERIFY(!frame.isNull());
        const QString dir = qEnvironmentVariable("MORVANE_ONBOARDING_RENDER_DIR");
        // The row's tag becomes part of the name, as in login-light.png. QImage does not create a
        // missing directory, so it has to exist.
        if (!dir.isEmpty())
            QVERIFY(frame.save(dir + u"/login-"_s + QLatin1String(QTest::currentDataTag()) + u".png"_s));

        QCOMPARE(frame.pixelColor(4, 4), colors.bg);
        // The picture sits centred in the top 168 points above the title; something is drawn there.
        bool picture = false;
        // Samples the middle column at y = 16, 20 and so on up to 180, and stops at the first
        // pixel that differs from the background.
        for (int y = 16; y < 16 + 168 && !picture; y += 4)
            picture = frame.pixelColor(frame.width() / 2, y) != colors.bg;
        QVERIFY(picture);
    }
};

QTEST_MAIN(TestLoginView)
#include "tst_LoginView.moc"
