#pragma once

#include <QMetaType>

namespace Morvane {

// The sign-in state the client announces.
enum class AuthState { signedIn, signedOut };

} // namespace Morvane

Q_DECLARE_METATYPE(Morvane::AuthState)
