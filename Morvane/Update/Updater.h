#pragma once

namespace Morvane {

// The software-update road behind "Nach Updates suchen …": the application's delegate holds one
// for the whole run. Its own schedule and windows belong to whatever does the updating; this
// base does nothing (the state before the delegate has launched).
class Updater
{
public:
    virtual ~Updater() = default;
    // A user-initiated check, with the updater's own progress and result.
    virtual void checkForUpdates() {}
};

} // namespace Morvane
