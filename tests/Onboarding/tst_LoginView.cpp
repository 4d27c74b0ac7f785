#include "Morvane/Onboarding/LoginModel.h"
#include "tests/Backend/ClientHarness.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(Morvane_OnboardingPlugin)

using namespace Qt::StringLiterals;
using namespace Morvane;

// The sign-in screen in the real QML engine, offscreen, over the fake backend.
class TestLoginView : public QObject
{
    Q_OBJECT

    struct Screen
    {
        ClientHarness harness;
        QQmlEngine engine;
        QQuickWindow window;
        std::unique_ptr<QQuickItem> view;

        bool load()
        {
            engine.addImportPath(u"qrc:/qt/qml"_s); // where the modules of static libraries live
            QQmlComponent component(&engine);
            component.setData("import QtQuick\nimport Morvane.Onboarding\nLoginView { width: 600; height: 700 }",
                              QUrl(u"qrc:/test.qml"_s));
            if (!component.isReady()) {
                qWarning().noquote() << component.errorString();
                return false;
            }
            view.reset(qobject_cast<QQuickItem *>(
                component.createWithInitialProperties({{u"client"_s, QVariant::fromValue(&harness.client)}})));
            if (!view) {
                qWarning().noquote() << component.errorString();
                return false;
            }
            window.resize(600, 700);
            view->setParentItem(window.contentItem());
            window.show();
            return QTest::qWaitForWindowExposed(&window);
        }
        QQuickItem *item(const char *name) const { return view->findChild<QQuickItem *>(QLatin1String(name)); }
        LoginModel *model() const { return view->property("model").value<LoginModel *>(); }
        void type(const char *field, const QString &text)
        {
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
        QVERIFY(!s.item("errorText")->isVisible());
        QVERIFY(!s.item("usernameField")->hasActiveFocus());
        QVERIFY(!s.item("passwordField")->hasActiveFocus());
    }

    void returnInTheNameFieldOnlyMovesOn()
    {
        Screen s;
        QVERIFY(s.load());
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
        s.harness.backend.on("POST", u"/api/v1/auth/login"_s, [](const FakeBackend::Request &) {
            auto reply = FakeBackend::error(401, u"invalid_credentials"_s, u"<b>Stimmt</b> nicht."_s);
            reply.delay = std::chrono::milliseconds(100);
            return reply;
        });
        s.type("usernameField", u"anna"_s);
        s.type("passwordField", u"falsch"_s);
        QCOMPARE(s.model()->username(), u"anna"_s);
        QVERIFY(s.item("submitButton")->isEnabled());

        QTest::keyClick(&s.window, Qt::Key_Return);
        QCOMPARE(s.item("submitButton")->property("text").toString(), u"Moment …"_s);
        QVERIFY(!s.item("submitButton")->isEnabled());

        QTRY_VERIFY(s.item("errorText")->isVisible());
        QCOMPARE(s.item("errorText")->property("text").toString(), u"<b>Stimmt</b> nicht."_s);
        QCOMPARE(s.item("errorText")->property("textFormat").toInt(), int(Qt::PlainText));
        QCOMPARE(s.item("submitButton")->property("text").toString(), u"Los geht's"_s);
        QCOMPARE(s.harness.backend.count("POST", u"/api/v1/auth/login"_s), 1);
    }
};

QTEST_MAIN(TestLoginView)
#include "tst_LoginView.moc"
