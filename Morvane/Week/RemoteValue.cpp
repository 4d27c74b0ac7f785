/*
 * Stores the error text and turns a caught failure into the text to show, rethrowing it to learn
 * its type.
 */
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
    if (!failure)
        return APIError::unknownMessage();
    try {
        std::rethrow_exception(failure);
    } catch (const APIError &error) {
        // No text here makes load() leave both value and error as they were.
        if (error.kind == APIError::Kind::unauthenticated)
            return std::nullopt;
        return error.userMessage();
    } catch (...) {
        return APIError::unknownMessage();
    }
}

} // namespace Morvane
