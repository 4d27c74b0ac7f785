#pragma once

// What the guard check needs of other subsystems: the overlay, the onboarding window, the
// calendar report and the overlay's crash marker. Each implements its interface; the check sees
// nothing else of them.

#include "Morvane/GuardCore/GuardStatus.h"

#include <QString>

#include <QCoroTask>

#include <optional>

namespace Morvane {

class APIClient;

// The guard overlay as the check sees it; the overlay controller implements it.
class GuardOverlay
{
public:
    virtual ~GuardOverlay() = default;
    // From a successful show until the close begins.
    virtual bool isShowing() const = 0;
    // Covers the screens for `status`; false when the overlay did not go up.
    virtual bool show(const GuardStatus &status, bool previewsExistingPlan) = 0;
};

// The first-run and sign-in window as the check sees it; the onboarding controller implements it.
class OnboardingWindow
{
public:
    virtual ~OnboardingWindow() = default;
    // The window is up, or an open is under way.
    virtual bool isUpOrOpening() const = 0;
    // Opens the window at its sign-in step, for a signed-out user.
    virtual void openSignIn() = 0;
};

// Sends the calendar fingerprints; the calendar report implements it. Never throws.
class CalendarReporter
{
public:
    virtual ~CalendarReporter() = default;
    // `client` outlives the call.
    virtual QCoro::Task<> report(APIClient *client) = 0;
};

// The day key kept in the overlay's crash marker, if any; the guard marker implements it.
class GuardMarkerReader
{
public:
    virtual ~GuardMarkerReader() = default;
    // Never fails: a missing or unreadable marker is none.
    virtual std::optional<QString> read() const = 0;
};

} // namespace Morvane
