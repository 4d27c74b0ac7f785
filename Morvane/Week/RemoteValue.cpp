#include "Morvane/Week/RemoteValue.h"

#include "Morvane/Backend/APIError.h"

namespace Morvane {

void RemoteValueBase::setError(std::optional<QString> error)
{
    if (error == m_error)
        return;
    m_error = std::move(error);
    Q_EMIT errorChanged();
}

std::optional<QString> RemoteValueBase::failureText(std::exception_ptr failure)
{
    const QString notYourFault = QStringLiteral("Das lag nicht an dir. Versuch es gleich noch einmal.");
    if (!failure)
        return notYourFault;
    try {
        std::rethrow_exception(failure);
    } catch (const APIError &error) {
        switch (error.kind) {
        case APIError::Kind::unauthenticated:
            return std::nullopt;
        case APIError::Kind::server:
            return error.message;
        case APIError::Kind::transport:
            return QStringLiteral("Keine Verbindung. Bitte versuche es gleich noch einmal.");
        case APIError::Kind::decoding:
            return notYourFault;
        }
        return notYourFault;
    } catch (...) {
        return notYourFault;
    }
}

} // namespace Morvane
