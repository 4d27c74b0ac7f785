#pragma once

namespace Morvane {

// The software-update road of "Nach Updates suchen …". The update subsystem hands the check to
// the system's software centre; until then nothing happens.
class Updater
{
public:
    virtual ~Updater() = default;
    // A user-initiated check, with the updater's own progress and result.
    virtual void checkForUpdates() {}
};

} // namespace Morvane
