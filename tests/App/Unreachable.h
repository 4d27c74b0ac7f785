#pragma once

#include <QTcpServer>
#include <QUrl>

namespace TestSupport {

// An origin on 127.0.0.1 where nothing listens: connections to it are refused.
inline QUrl unreachableOrigin()
{
    QTcpServer probe;
    if (!probe.listen(QHostAddress::LocalHost))
        return {};
    const quint16 port = probe.serverPort();
    probe.close();
    return QUrl(QStringLiteral("http://127.0.0.1:%1").arg(port));
}

} // namespace TestSupport
