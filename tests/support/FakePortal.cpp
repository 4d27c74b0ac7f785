// A stand-in for the desktop portal's screenshot on the session bus, for the proof tests:
//   morvane_fake_portal --answer FILE   answers every screenshot with FILE (a PNG it leaves in place)
//   morvane_fake_portal --cancel        the user cancels
//   morvane_fake_portal --vanish        leaves the bus without answering
// It answers the call at once and sends Response right after, so a client that subscribes
// only after the call misses it. Each call is printed: "screenshot interactive=true token=…".

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QTimer>
#include <QUrl>
#include <QVariantMap>

#include <cstdio>

using namespace Qt::StringLiterals;

class FakeScreenshot : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Screenshot")

public:
    FakeScreenshot(QString mode, QString file) : m_mode(std::move(mode)), m_file(std::move(file)) {}

public Q_SLOTS:
    QDBusObjectPath Screenshot(const QString &parentWindow, const QVariantMap &options, const QDBusMessage &message)
    {
        Q_UNUSED(parentWindow);
        const QString token = options.value(u"handle_token"_s).toString();
        QString sender = message.service().mid(1);
        sender.replace(u'.', u'_');
        const QString request = u"/org/freedesktop/portal/desktop/request/"_s + sender + u'/' + token;
        std::printf("screenshot interactive=%s token=%s\n",
                    options.value(u"interactive"_s).toBool() ? "true" : "false", qPrintable(token));
        std::fflush(stdout);
        const QString mode = m_mode;
        const QString file = m_file;
        QTimer::singleShot(0, [request, mode, file] {
            if (mode == u"--vanish"_s) {
                QCoreApplication::exit(0);
                return;
            }
            QDBusMessage response = QDBusMessage::createSignal(request, u"org.freedesktop.portal.Request"_s,
                                                               u"Response"_s);
            if (mode == u"--answer"_s)
                response << 0u << QVariantMap{{u"uri"_s, QUrl::fromLocalFile(file).toString()}};
            else
                response << 1u << QVariantMap{};
            QDBusConnection::sessionBus().send(response);
        });
        return QDBusObjectPath(request);
    }

private:
    QString m_mode;
    QString m_file;
};

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    const QString mode = args.value(1);
    FakeScreenshot screenshot(mode, args.value(2));
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.registerObject(u"/org/freedesktop/portal/desktop"_s, &screenshot, QDBusConnection::ExportAllSlots)
        || !bus.registerService(u"org.freedesktop.portal.Desktop"_s)) {
        std::fprintf(stderr, "fake portal: the bus refused the portal's name\n");
        return 1;
    }
    std::printf("ready\n");
    std::fflush(stdout);
    return app.exec();
}

#include "FakePortal.moc"
