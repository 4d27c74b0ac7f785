#pragma once

// The guard's log category, "guard", shared by the planning view and the overlay controller.

#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcGuard)
