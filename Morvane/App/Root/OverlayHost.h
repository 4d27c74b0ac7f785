#pragma once

// The guard overlay as the delegate drives it. The overlay controller implements it; until the
// overlay exists, `NoOverlay` stands in and never covers the screens.

#include "Morvane/App/Sync/GuardCheckPorts.h"

#include <functional>

namespace Morvane {

class OverlayHost : public GuardOverlay
{
public:
    // Called once each time the overlay has finished closing.
    virtual void setOnClosed(std::function<void()> onClosed) = 0;
};

class NoOverlay final : public OverlayHost
{
public:
    bool isShowing() const override { return false; }
    bool show(const GuardStatus &, bool) override { return false; }
    void setOnClosed(std::function<void()>) override {}
};

} // namespace Morvane
