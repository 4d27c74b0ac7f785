/*
 * Builds the error values of the backend client and turns them into text, German for the user and
 * a compact form for logs and tests. Each factory fills only the members of its case, and
 * userMessage() and description() then branch on kind to pick what to show. The keyring case takes
 * a detour: its reason is stored as a word in code and read back by keyringReason(), so those two
 * methods must agree on the wording.
 */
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

APIError APIError::keyring(const KeyringFailure &failure)
{
    APIError e;
    e.kind = Kind::keyring;
    // If this word changes here alone, keyringReason() reads a locked keyring back as failed and
    // the user is no longer told to unlock it.
    e.code = failure.reason == KeyringFailure::Reason::locked ? QStringLiteral("locked") : QStringLiteral("failed");
    e.message = failure.detail;
    return e;
}

KeyringFailure::Reason APIError::keyringReason() const
{
    // Any text but "locked" counts as failed, also the empty code of another kind, so the answer
    // means something only when kind is keyring.
    return code == u"locked" ? KeyringFailure::Reason::locked : KeyringFailure::Reason::failed;
}

QString APIError::noConnectionMessage() { return QStringLiteral("Keine Verbindung. Bitte versuche es gleich noch einmal."); }

QString APIError::keyringMessage(KeyringFailure::Reason reason)
{
    switch (reason) {
    case KeyringFailure::Reason::locked:
        return QStringLiteral("Der Schlüsselbund ist gesperrt. Entsperre ihn, damit Morvane deine Anmeldung lesen kann.");
    case KeyringFailure::Reason::failed:
        // Shares the return below the switch, which also covers a value outside the enumerators.
        break;
    }
    return QStringLiteral("Der Schlüsselbund antwortet nicht. Morvane kann deine Anmeldung gerade nicht lesen.");
}

QString APIError::userMessage() const
{
    switch (kind) {
    case Kind::unauthenticated:
    // Passed on unchanged: an empty message stays empty and does not fall back to
    // unknownMessage().
    case Kind::server: return message;
    // The technical description is left out here and shows up only in description().
    case Kind::transport: return noConnectionMessage();
    case Kind::keyring: return keyringMessage(keyringReason());
    case Kind::decoding: break;
    }
    return unknownMessage();
}

QString APIError::signInMessage() { return QStringLiteral("Bitte melde dich an."); }
QString APIError::unknownCode() { return QStringLiteral("unknown"); }
QString APIError::unknownMessage() { return QStringLiteral("Das lag nicht an dir. Versuch es gleich noch einmal."); }

QString APIError::description() const
{
    switch (kind) {
    case Kind::unauthenticated: return QStringLiteral("unauthenticated(%1)").arg(message);
    // The two-argument arg() fills both places in one pass, so a "%3" inside code is not replaced
    // by message. With 409 the text first becomes "server(409, %2, %3)", then code and message go
    // in together.
    case Kind::server: return QStringLiteral("server(%1, %2, %3)").arg(status).arg(code, message);
    case Kind::transport: return QStringLiteral("transport(%1)").arg(message);
    case Kind::decoding: return QStringLiteral("decoding(%1)").arg(message);
    case Kind::keyring: return QStringLiteral("keyring(%1, %2)").arg(code, message);
    }
    return {};
}

QDebug operator<<(QDebug debug, const APIError &error)
{
    // Restores the caller's quoting and spacing on return, so noquote() does not leak into the
    // rest of the stream.
    QDebugStateSaver saver(debug);
    debug.noquote() << "APIError::" << error.description();
    return debug;
}

// qstrdup() copies the bytes before the temporary QByteArray dies; the caller owns the copy and
// frees it with delete[].
char *toString(const APIError &error) { return qstrdup(error.description().toUtf8().constData()); }

} // namespace Morvane
