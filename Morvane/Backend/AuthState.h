#pragma once

#include <QMetaType>

// The sign-in state the client announces.
enum class AuthState { signedIn, signedOut };

Q_DECLARE_METATYPE(AuthState)
