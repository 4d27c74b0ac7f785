/*
 * Builds the onboarding's QML view over a real OnboardingModel in a shown window and checks both
 * sides of the pair: what the window displays, and what the model holds after keys, clicks and
 * direct calls. A test makes a Screen, calls load() with the step to open, and may use the view's
 * lookups only once that returned true. Input changes the model at once, while the view follows
 * through the event loop, so view checks mostly retry and model checks mostly compare directly.
 */
#include "Morvane/Onboarding/OnboardingModel.h"
#include "tests/App/TestWaits.h"
#include "tests/Backend/ClientHarness.h"

#include <QDir>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

// Static QML plugins have to be named in the executable. Without these lines the linker may drop
// them, and the imports in the view's QML then fail at run time.
Q_IMPORT_QML_PLUGIN(Morvane_BrandPlugin)
Q_IMPORT_QML_PLUGIN(Morvane_OnboardingPlugin)
Q_IMPORT_QML_PLUGIN(DesignKitPlugin)
Q_IMPORT_QML_PLUGIN(DesignTokensPlugin)

using namespace Qt::StringLiterals;
using namespace Morvane;
using Focus = OnboardingModel::Focus;

// The onboarding's root view in the real QML engine, offscreen; each page is saved as a picture
// next to the test's output.
class TestOnboardingView : public QObject
{
    Q_OBJECT

    struct Screen
    {
        // Declared before the model, so destroyed after it: the model's services carry a pointer
        // to this object.
        TestSupport::TestWaits waits;
        std::unique_ptr<OnboardingModel> model;
        QQmlEngine engine;
        QQuickWindow window;
        // Declared after the model, engine and window, so it is destroyed before them. Its
        // bindings read the model, and its items need the engine that created them.
        std::unique_ptr<QQuickItem> view;
        QStringList sounds;

        // Gives false when the view can't be created or the window doesn't become active in time.
        // Call it once, before texts(), item() or save(), which all use the view or the window it
        // sets up.
        bool load(OnboardingStep step, bool loggedOut = false, bool reduceMotion = true)
        {
            OnboardingModel::Services services;
            services.waits = &waits;
            services.playSound = [this](const QString &name) { sounds.append(name); };
            model = std::make_unique<OnboardingModel>(step, loggedOut, services);
            engine.addImportPath(u"qrc:/qt/qml"_s);
            QQmlComponent component(&engine, QUrl(u"qrc:/qt/qml/Morvane/Onboarding/OnboardingView.qml"_s));
            // Both properties are set during creation, so the bindings start with a model in place
            // instead of null. The caller owns the created object, hence the unique_ptr.
            view.reset(qobject_cast<QQuickItem *>(component.createWithInitialProperties(
                {{u"model"_s, QVariant::fromValue(model.get())}, {u"reduceMotion"_s, reduceMotion}})));
            if (!view) {
                qWarning().noquote() << component.errorString();
                return false;
            }
            window.resize(1280, 800);
            // This sets the visual parent, not the QObject owner, so the window won't delete the
            // view as well. A plain QQuickWindow doesn't resize its items either; the view gets
            // the window's size by hand.
            view->setParentItem(window.contentItem());
            view->setSize(QSizeF(1280, 800));
            window.show();
            // Items get active focus, and with it typed keys, only in an active window.
            window.requestActivate();
            return QTest::qWaitForWindowActive(&window);
        }
        // The visible text items that show `text`.
        QList<QQuickItem *> texts(const QString &text) const
        {
            // Walks the item tree breadth first. A hidden item is dropped with its whole subtree,
            // since its children can't be visible either. Opacity plays no part: a text still
            // fading in counts as shown.
            QList<QQuickItem *> out;
            QList<QQuickItem *> pending{view.get()};
            while (!pending.isEmpty()) {
                QQuickItem *item = pending.takeFirst();
                if (!item->isVisible())
                    continue;
                // The match is exact, so "Anmelden" doesn't find "Beim Anmelden starten". Asking
                // for textFormat leaves out items that have a text property but aren't text
                // elements.
                if (item->property("text").toString() == text && item->property("textFormat").isValid())
                    out.append(item);
                pending.append(item->childItems());
            }
            return out;
        }
        // Follows QObject parents and ignores visibility, so a hidden item is found too; null if
        // there is none of that name.
        QQuickItem *item(const QString &name) const { return view->findChild<QQuickItem *>(name); }
        void save(const QString &name)
        {
            QTest::qWait(900); // the pages' delayed entrances
            const QImage shot = window.grabWindow();
            shot.save(QDir::current().absoluteFilePath(name));
        }
    };

private Q_SLOTS:
    void pages_data()
    {
        // Stored as a number and cast to OnboardingStep in pages(), so 0 to 4 must stay in line
        // with that enum's values.
        QTest::addColumn<int>("step");
        QTest::addColumn<bool>("loggedOut");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<QString>("picture");
        QTest::addRow("welcome") << 0 << false
                                 << QStringList{u"Morvane"_s, u"Jeden Werktag zuerst dein Pack, dann der Rest."_s, u"Los geht's"_s}
                                 << u"Onboarding.welcome.png"_s;
        QTest::addRow("how") << 1 << false
                             << QStringList{u"Ohne Plan starten geht immer, aber dein Partner bekommt Bescheid."_s, u"Weiter"_s}
                             << u"Onboarding.how.png"_s;
        QTest::addRow("sign-in after a sign-out") << 2 << true << QStringList{u"Anmelden"_s, u"Du bist abgemeldet."_s}
                                                  << u"Onboarding.login.png"_s;
        QTest::addRow("calendar") << 3 << false << QStringList{u"Gemeinsam"_s, u"Kalender erlauben"_s, u"Später"_s}
                                  << u"Onboarding.calendar.png"_s;
        QTest::addRow("done") << 4 << false << QStringList{u"bereit."_s, u"Beim Anmelden starten"_s}
                              << u"Onboarding.done.png"_s;
    }

    void pages()
    {
        QFETCH(int, step);
        QFETCH(bool, loggedOut);
        QFETCH(QStringList, shown);
        QFETCH(QString, picture);
        Screen s;
        QVERIFY(s.load(OnboardingStep(step), loggedOut));
        if (step == 0) {
            // Under Reduce Motion the mascots fade in and the page may appear at once.
            QTRY_VERIFY(s.model->contentReady());
        }
        // Taken before the text checks, so a page that fails them still leaves its picture behind.
        s.save(picture);
        for (const QString &text : shown)
            QTRY_VERIFY2(!s.texts(text).isEmpty(), qPrintable(text));
        if (step == 2)
            QTRY_COMPARE(s.model->focus(), std::optional(Focus::Name)); // the page puts the focus on the name
    }

    // The first run's sign-in page does not say "abgemeldet".
    void signInOfAFirstRun()
    {
        Screen s;
        QVERIFY(s.load(OnboardingStep::login, false));
        // The page has to be there first: on an empty page the check below would pass without
        // proving anything.
        QTRY_VERIFY(!s.texts(u"Anmelden"_s).isEmpty());
        QVERIFY(s.texts(u"Du bist abgemeldet."_s).isEmpty());
    }

    // The fields follow the model's focus and report clicks and typing to it.
    void fieldsFollowTheModel()
    {
        Screen s;
        QVERIFY(s.load(OnboardingStep::login, true));
        QQuickItem *name = nullptr;
        QQuickItem *password = nullptr;
        // The lookups are part of the retried condition, so they run again until both fields
        // exist, and the lines below use the pointers found last.
        QTRY_VERIFY((name = s.item(u"nameField"_s)) && (password = s.item(u"passwordField"_s)));
        QTRY_VERIFY(name->hasActiveFocus());
        // Sent to the window rather than to the field, so the letters arrive only if the focus
        // really is in the name.
        for (const char c : {'a', 'n', 'n', 'a'})
            QTest::keyClick(&s.window, c);
        QCOMPARE(s.model->username(), u"anna"_s);
        QTest::keyClick(&s.window, Qt::Key_Return); // Return in the name: on to the password
        QCOMPARE(s.model->focus(), std::optional(Focus::Password));
        QTRY_VERIFY(password->hasActiveFocus());
        for (const char c : {'p', 'w'})
            QTest::keyClick(&s.window, c);
        QCOMPARE(s.model->password(), u"pw"_s);
        // Back and forth, as Shift+Tab and Tab move it: the caret goes where the ring is.
        s.model->setFocus(Focus::Name);
        QTRY_VERIFY(name->hasActiveFocus());
        s.model->setFocus(Focus::Password);
        QTRY_VERIFY(password->hasActiveFocus());
        s.model->setFocus(Focus::Primary); // a button: the field gives the keyboard up
        QTRY_VERIFY(!password->hasActiveFocus());
        // Scene coordinates are the window's here. The focus stands on Primary before the click,
        // so ending at Name shows that the click was reported.
        const QPointF centre = name->mapToScene(QPointF(name->width() / 2, name->height() / 2));
        QTest::mouseClick(&s.window, Qt::LeftButton, {}, centre.toPoint());
        QTRY_COMPARE(s.model->focus(), std::optional(Focus::Name));
    }

    // A keyboard press reaches only the pressed control; a click plays "tap".
    void pressesReachThePressedControl()
    {
        Screen s;
        QVERIFY(s.load(OnboardingStep::done));
        QTRY_VERIFY(s.item(u"launchAtLogin"_s));
        QVERIFY(s.model->launchAtLogin());
        s.model->setFocus(Focus::Toggle);
        // Two presses take the toggle from on to off and back to on, without a sound.
        QVERIFY(s.model->pressFocused());
        QCOMPARE(s.model->launchAtLogin(), false);
        QVERIFY(s.model->pressFocused());
        QCOMPARE(s.model->launchAtLogin(), true);
        QVERIFY(s.sounds.isEmpty());
        QQuickItem *toggle = s.item(u"launchAtLogin"_s);
        // The click goes to a point in the window, so the toggle must have stopped moving before
        // its centre is worked out.
        QTRY_COMPARE(toggle->opacity(), 1.0);
        QTest::qWait(600); // the page has settled
        const QPointF centre = toggle->mapToScene(QPointF(toggle->width() / 2, toggle->height() / 2));
        QTest::mouseClick(&s.window, Qt::LeftButton, {}, centre.toPoint());
        QCOMPARE(s.model->launchAtLogin(), false);
        QCOMPARE(s.sounds, QStringList{u"tap"_s});
    }

    void errorShowsUnderTheFields()
    {
        // Made before the Screen so that it outlives the model, which is given a pointer to its
        // client.
        ClientHarness h;
        h.backend.on("POST", u"/api/v1/auth/login"_s,
                     FakeBackend::json(401, R"({"error":"invalid_credentials","message":"Name oder Passwort stimmt nicht."})"));
        Screen s;
        QVERIFY(s.load(OnboardingStep::login, true));
        s.model->setApi(&h.client);
        QQuickItem *error = nullptr;
        QTRY_VERIFY((error = s.item(u"errorText"_s)));
        s.model->setUsername(u"anna"_s);
        s.model->setPassword(u"falsch"_s);
        QCoro::waitFor(s.model->login());
        // The wording comes from the 401 reply's message field, not from a text in the view.
        QTRY_COMPARE(error->property("text").toString(), u"Name oder Passwort stimmt nicht."_s);
        s.save(u"Onboarding.login-error.png"_s);
    }
};

// Windows need a GUI application, which this macro creates. The moc output is included below
// because the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(TestOnboardingView)
#include "tst_OnboardingView.moc"
