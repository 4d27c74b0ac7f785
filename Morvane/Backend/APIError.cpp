#include "APIError.h"

#include <QByteArray>

namespace Morvane {

APIError APIError::unauthenticated(QString message)
{
    APIError e;
    e.kind = Kind::unauthenticated;
    e.message = std::move(message);
    return e;
}

APIError APIError::server(int status, QString code, QString message)
{
    APIError e;
    e.kind = Kind::server;
    e.status = status;
    e.code = std::move(code);
    e.message = std::move(message);
    return e;
}

APIError APIError::transport(QString description)
{
    APIError e;
    e.kind = Kind::transport;
    e.message = std::move(description);
    return e;
}

APIError APIError::decoding(QString description)
{
    APIError e;
    e.kind = Kind::decoding;
    e.message = std::move(description);
    return e;
}

QString APIError::signInMessage() { return QStringLiteral("Bitte melde dich an."); }
QString APIError::unknownCode() { return QStringLiteral("unknown"); }
QString APIError::unknownMessage() { return QStringLiteral("Das lag nicht an dir. Versuch es gleich noch einmal."); }

QString APIError::description() const
{
    switch (kind) {
    case Kind::unauthenticated: return QStringLiteral("unauthenticated(%1)").arg(message);
    case Kind::server: return QStringLiteral("server(%1, %2, %3)").arg(status).arg(code, message);
    case Kind::transport: return QStringLiteral("transport(%1)").arg(message);
    case Kind::decoding: return QStringLiteral("decoding(%1)").arg(message);
    }
    return {};
}

QDebug operator<<(QDebug debug, const APIError &error)
{
    QDebugStateSaver saver(debug);
    debug.noquote() << "APIError::" << error.description();
    return debug;
}

char *toString(const APIError &error) { return qstrdup(error.description().toUtf8().constData()); }

} // namespace Morvane
