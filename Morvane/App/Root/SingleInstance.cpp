/*
 * Takes a service name on the session bus or, when another process has it, calls Activate there
 * and waits for the reply. In the process that holds the name, such a call arrives at the exported
 * Activate slot and goes on as the activated signal. m_registered records that the name was won,
 * and the destructor gives back name and object only then.
 */
#include "SingleInstance.h"

#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QLoggingCategory>

using namespace Qt::StringLiterals;

namespace Morvane {

namespace {

Q_LOGGING_CATEGORY(lcInstance, "app.morvane.Morvane.instance", QtInfoMsg)

} // namespace

QString SingleInstance::defaultServiceName()
{
    return QStringLiteral(MORVANE_BUNDLE_ID);
}

QString SingleInstance::objectPath(const QString &serviceName)
{
    QString path = u"/"_s + serviceName;
    // For example, "my-app.Main" becomes "/my_app/Main": dots separate elements, and the loop
    // replaces the "-".
    path.replace(u'.', u'/');
    // Only letters, digits and "_" may form an element.
    for (QChar &c : path) {
        if (c != u'/' && !(c.isLetterOrNumber() && c.unicode() < 128) && c != u'_')
            c = u'_';
    }
    return path;
}

SingleInstance::SingleInstance(QString serviceName, QDBusConnection bus, QObject *parent)
    : QObject(parent)
    , m_serviceName(std::move(serviceName))
    , m_bus(std::move(bus))
{
}

SingleInstance::~SingleInstance()
{
    if (m_registered) {
        m_bus.unregisterService(m_serviceName);
        m_bus.unregisterObject(objectPath(m_serviceName));
    }
}

SingleInstance::Claim SingleInstance::claim()
{
    if (!m_bus.isConnected()) {
        qCWarning(lcInstance) << "No session bus: a second start cannot find this one";
        return Claim::unavailable;
    }
    const QString path = objectPath(m_serviceName);
    // The object first, so a call that comes the moment the name is ours is answered.
    m_bus.registerObject(path, this, QDBusConnection::ExportAllSlots);
    if (m_bus.registerService(m_serviceName)) {
        m_registered = true;
        return Claim::primary;
    }
    // The name belongs to another process, so the object is withdrawn here; the destructor will
    // not do it.
    m_bus.unregisterObject(path);

    QDBusMessage call = QDBusMessage::createMethodCall(m_serviceName, path, u"org.freedesktop.Application"_s,
                                                       u"Activate"_s);
    call << QVariantMap();
    // Blocks the calling thread for up to answerTimeout; an error reply and a timeout both end as
    // failed.
    const QDBusMessage reply = m_bus.call(call, QDBus::Block, int(answerTimeout.count()));
    if (reply.type() == QDBusMessage::ReplyMessage)
        return Claim::handedOff;
    qCWarning(lcInstance) << "Morvane is running but did not answer:" << reply.errorMessage();
    return Claim::failed;
}

void SingleInstance::Activate(const QVariantMap &)
{
    Q_EMIT activated();
}

} // namespace Morvane
