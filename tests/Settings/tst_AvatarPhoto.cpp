// "Foto wählen" of the card "Du als Blob", loaded under the offscreen platform: the desktop
// portal's file chooser on the test's session bus (a fake on a connection of its own) answers
// with a picture, is cancelled or ends otherwise; without a portal the card's own dialog opens
// inside the window. A chosen picture goes to the backend as the selfie.

#include "PortalResponseWatch.h"
#include "Morvane/ProofsCore/BlobModel.h"
#include "Morvane/Settings/PhotoPortal.h"
#include "Platform/DesktopPortal.h"
#include "tests/Backend/ClientHarness.h"

#include <QDBusAbstractAdaptor>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QImage>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <QTimer>
#include <QtQml/qqmlextensionplugin.h>

// The macro refers to the plugin by symbol, so that a statically linked module is kept and
// registered. The QML text in the test finds Morvane.Settings by its import name alone.
Q_IMPORT_QML_PLUGIN(Morvane_SettingsPlugin)
Q_IMPORT_QML_PLUGIN(Morvane_BrandPlugin)
Q_IMPORT_QML_PLUGIN(DesignKitPlugin)

using namespace Morvane;
using namespace Qt::StringLiterals;

namespace {

// The portal's file chooser: every OpenFile is answered, after its reply, with `code` and `uris`.
class FakeFileChooser : public QObject
{
    Q_OBJECT
public:
    explicit FakeFileChooser(QDBusConnection bus) : bus(std::move(bus)) {}

    // The connection the answer is sent on. It is not the process's shared session bus connection,
    // so call and answer travel over the bus as between two programs.
    QDBusConnection bus;
    // The response code put into the answer; the rows of the test use 0 for a picture, 1 for
    // cancelled and 2 for another ending.
    uint code = 0;
    QStringList uris;
    // This count and the three fields below it are written by the adaptor on each call, for the
    // test to compare.
    int calls = 0;
    QString parentWindow;
    QString title;
    QVariantMap options;
};

// Puts the chooser on the bus under the portal's interface name. The public slot becomes the D-Bus
// method, with its C++ parameter types giving the signature, so changing a type there changes what
// callers must send.
class FileChooserAdaptor : public QDBusAbstractAdaptor
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.FileChooser")
public:
    // Being a child of the chooser is what attaches the adaptor: registering the chooser with
    // ExportAdaptors then exports it, and it is deleted along with the chooser.
    explicit FileChooserAdaptor(FakeFileChooser *portal) : QDBusAbstractAdaptor(portal), m_portal(portal) {}
public Q_SLOTS:
    // Records the call, prepares the Response signal and returns the request's path. Qt fills in
    // the trailing message parameter itself; it is not part of the D-Bus signature and is needed
    // here for the caller's bus name.
    QDBusObjectPath OpenFile(const QString &parentWindow, const QString &title, const QVariantMap &options,
                             const QDBusMessage &call)
    {
        ++m_portal->calls;
        m_portal->parentWindow = parentWindow;
        m_portal->title = title;
        m_portal->options = options;
        // The path comes from the caller's bus name and the token it chose, so a client can work
        // it out and subscribe before it calls.
        const QString path = Platform::DesktopPortal::requestPath(call.service(), options.value(u"handle_token"_s).toString());
        QDBusMessage response = QDBusMessage::createSignal(path, u"org.freedesktop.portal.Request"_s, u"Response"_s);
        QVariantMap results;
        // The key is left out altogether when there is no picture, as in the cancelled row.
        if (!m_portal->uris.isEmpty())
            results.insert(u"uris"_s, m_portal->uris);
        response << m_portal->code << results;
        // The answer right after the reply: a client that subscribed only after the call misses it.
        QDBusConnection bus = m_portal->bus;
        // The reply leaves when this slot returns, and the timer fires in a later pass of the
        // event loop, which gives the order reply, then signal. The chooser as context drops the
        // answer if it is destroyed before then.
        QTimer::singleShot(0, m_portal, [bus, response]() mutable { bus.send(response); });
        return QDBusObjectPath(path);
    }
private:
    FakeFileChooser *m_portal;
};

// Searches the visual tree depth first, starting with the item itself, and returns the first
// match. It follows childItems() and not QObject children, because an item's visual parent need
// not be its owner.
QQuickItem *findItem(QQuickItem *item, const QString &name)
{
    if (!item)
        return nullptr;
    if (item->objectName() == name)
        return item;
    for (QQuickItem *child : item->childItems()) {
        if (QQuickItem *found = findItem(child, name))
            return found;
    }
    return nullptr;
}

} // namespace

class TestAvatarPhoto : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void choosePhoto_data()
    {
        QTest::addColumn<bool>("portal");
        QTest::addColumn<uint>("code");
        // In each row either an upload or the card's own dialog may follow, or neither, but not
        // both.
        QTest::addColumn<bool>("uploads");
        QTest::addColumn<bool>("ownDialog");
        QTest::addRow("a picture") << true << 0u << true << false;
        QTest::addRow("cancelled") << true << 1u << false << false;
        QTest::addRow("ended otherwise") << true << 2u << false << false;
        // Code 0 still prepares a picture here, but the chooser is not put on the bus, so nothing
        // can ask for it.
        QTest::addRow("no portal") << false << 0u << false << true;
    }
    void choosePhoto()
    {
        QFETCH(bool, portal);
        QFETCH(uint, code);
        QFETCH(bool, uploads);
        QFETCH(bool, ownDialog);

        // A portal already on the bus would hold the name the fake has to register, and the row
        // without a portal would find one.
        QVERIFY2(!QDBusConnection::sessionBus().interface()->isServiceRegistered(QString::fromLatin1(Platform::DesktopPortal::service)),
                 "this session bus has a desktop portal of its own");
        ClientHarness h;
        QCoro::waitFor(h.store->save(u"tok-1"_s));
        // The refusal gives the upload a visible end: its text reaches the model's error message,
        // which the test waits for further down.
        h.backend.on("POST", u"/api/v1/blob/generate"_s, FakeBackend::error(500, u"busy"_s, u"Gerade nicht."_s));
        BlobModel model(&h.client, []() -> QCoro::Task<> { co_return; });

        const QString photo = h.dir.filePath(u"selfie.jpg"_s);
        // A new QImage has undefined contents, so it is filled before being saved as a real JPEG.
        QImage picture(64, 48, QImage::Format_RGB32);
        picture.fill(Qt::darkCyan);
        QVERIFY(picture.save(photo, "JPEG"));

        // A named connection has a bus name of its own. It is served by the same thread as the
        // card, so the fake answers only while the test runs the event loop, as the QTRY macros
        // do.
        QDBusConnection bus = QDBusConnection::connectToBus(QDBusConnection::SessionBus, u"fake-file-chooser"_s);
        FakeFileChooser chooser(bus);
        new FileChooserAdaptor(&chooser);
        chooser.code = code;
        if (code == 0)
            chooser.uris = {QUrl::fromLocalFile(photo).toString()};
        if (portal) {
            // The object is registered before the service name, so whoever sees the name appear
            // finds the object already there.
            QVERIFY(bus.registerObject(QString::fromLatin1(Platform::DesktopPortal::path), &chooser,
                                       QDBusConnection::ExportAdaptors));
            QVERIFY(bus.registerService(QString::fromLatin1(Platform::DesktopPortal::service)));
        }

        // Declared after the model, and the window after the engine, so that destruction runs
        // window, engine, model and no binding outlives what it reads.
        QQmlEngine engine;
        engine.addImportPath(u"qrc:/qt/qml"_s);
        engine.rootContext()->setContextProperty(u"theModel"_s, &model);
        QQmlComponent component(&engine);
        // The card is built from text, and the address given with it serves as the base for
        // resolving names and for error messages.
        component.setData("import QtQuick\nimport QtQuick.Window\nimport Morvane.Settings\n"
                          "Window { width: 480; height: 640; visible: true\n"
                          "  SettingsBlobSection { x: 20; y: 20; width: 440; model: theModel }\n"
                          "}\n",
                          QUrl(u"qrc:/avatar-photo-test.qml"_s));
        std::unique_ptr<QObject> object(component.create());
        QVERIFY2(object, qPrintable(component.errorString()));
        auto *window = qobject_cast<QQuickWindow *>(object.get());
        QVERIFY(QTest::qWaitForWindowExposed(window));
        // The dialog is looked up among the QObject children, since it need not be part of the
        // visual tree that findItem() walks.
        QObject *dialog = object->findChild<QObject *>(u"blobPicker"_s);
        QVERIFY(dialog);

        PortalResponseWatch watch;
        // Listening begins before the click, because an answer sent earlier could not be counted
        // afterwards.
        QVERIFY(watch.listen());
        QQuickItem *button = findItem(window->contentItem(), u"blobPick"_s);
        QVERIFY(button);
        QCOMPARE(button->property("text").toString(), u"Foto wählen"_s);
        // The centre of the button is mapped to scene coordinates, which are the window
        // coordinates that mouseClick expects.
        QTest::mouseClick(window, Qt::LeftButton, {}, button->mapToScene(QPointF(button->width() / 2, button->height() / 2)).toPoint());

        if (portal) {
            // The call arrives over the bus some time after the click, so it has to be waited for;
            // the options are compared once it is there.
            QTRY_COMPARE(chooser.calls, 1);
            QCOMPARE(chooser.title, u"Foto wählen"_s);
            QCOMPARE(chooser.options.value(u"multiple"_s), QVariant(false));
            QCOMPARE(chooser.options.value(u"modal"_s), QVariant(true));
            QVERIFY(chooser.options.contains(u"filters"_s));
            QCOMPARE(chooser.parentWindow, QString()); // no X11 window under offscreen
        }
        if (uploads) {
            QTRY_COMPARE(h.backend.count("POST", u"/api/v1/blob/generate"_s), 1);
            const QByteArray sent = h.backend.requests("POST", u"/api/v1/blob/generate"_s).constFirst().body;
            QVERIFY(sent.size() > 0);
            // Waiting for the message also lets the refused request finish before the model and
            // the harness are destroyed.
            QTRY_COMPARE(model.errorMessage(), std::optional<QString>(u"Gerade nicht."_s));
        } else {
            // What would have started an upload has been handled: the portal's answer, or the
            // own dialog's opening.
            if (portal)
                QTRY_COMPARE(watch.received, 1);
            else
                QTRY_VERIFY(dialog->property("visible").toBool());
            // One more pass of the event loop gives an upload set off by that answer the chance to
            // show before the count is taken as zero.
            QCoreApplication::processEvents();
            QCOMPARE(h.backend.count("POST", u"/api/v1/blob/generate"_s), 0);
        }
        if (ownDialog) {
            // Qt's own dialog, kept inside the window.
            QTRY_VERIFY(dialog->property("visible").toBool());
            QVERIFY(dialog->property("options").toInt() & 0x10);
            // Closes the dialog before the window goes. The call is made by name because the test
            // knows the dialog only as a QObject.
            QMetaObject::invokeMethod(dialog, "reject");
        } else {
            QVERIFY(!dialog->property("visible").toBool());
        }

        if (portal) {
            // The rows share one bus, and each starts by demanding that the name is free; the row
            // without a portal depends on it.
            bus.unregisterService(QString::fromLatin1(Platform::DesktopPortal::service));
            bus.unregisterObject(QString::fromLatin1(Platform::DesktopPortal::path));
        }
        // Named connections are kept for the whole process, so this one is dropped for the next
        // row to open a new one under the same name.
        QDBusConnection::disconnectFromBus(u"fake-file-chooser"_s);
    }
};

// A GUI application is needed because the test shows a window and clicks in it.
QTEST_MAIN(TestAvatarPhoto)
#include "tst_AvatarPhoto.moc"
