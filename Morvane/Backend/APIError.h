#pragma once

#include "Morvane/Backend/TokenStore.h"

#include <QDebug>
#include <QString>

namespace Morvane {

// The failure of every backend call, thrown as a value. The members a case does not use keep
// their defaults, so equality is "same case, same payload".
struct APIError
{
    enum class Kind { unauthenticated, server, transport, decoding, keyring };

    Kind kind = Kind::transport;
    int status = 0;      // server
    QString code;        // server; keyring: "locked" or "failed"
    QString message;     // unauthenticated and server: the text for the user; the others: the description

    static APIError unauthenticated(QString message);
    static APIError server(int status, QString code, QString message);
    static APIError transport(QString description);
    static APIError decoding(QString description);
    // The keyring could not give or keep the token (locked, refusing, not answering).
    static APIError keyring(const KeyringFailure &failure);

    // The German text for the user, one per case: the server's and the sign-in's own message,
    // "Keine Verbindung …" for the network, the keyring's notice, "Das lag nicht an dir …" for
    // a reply that made no sense. Callers that stay silent on `unauthenticated` check it first.
    QString userMessage() const;
    static QString noConnectionMessage();
    // The notice while the keyring cannot give the token.
    static QString keyringMessage(KeyringFailure::Reason reason);
    // The reason of a keyring failure.
    KeyringFailure::Reason keyringReason() const;

    // The text an unauthenticated request gets when no token is stored, and the 401 default.
    static QString signInMessage();
    // The defaults of a server failure without an error body.
    static QString unknownCode();
    static QString unknownMessage();

    // "server(409, stale_tasks, …)"; for tests and logs (never carries a token or a body).
    QString description() const;

    bool operator==(const APIError &) const = default;
};

QDebug operator<<(QDebug debug, const APIError &error);

// Lets QCOMPARE print both sides.
char *toString(const APIError &error);

} // namespace Morvane
