#pragma once

// Stand-ins for what the guard check acts on: the overlay, the onboarding window, the calendar
// report and the crash marker. Each records what it was asked.

#include "Morvane/App/Sync/GuardCheckPorts.h"

#include <QList>

#include <functional>

namespace TestSupport {

class FakeOverlay final : public Morvane::GuardOverlay
{
public:
    bool showing = false;
    QList<Morvane::GuardStatus> shown;
    QList<bool> previews;

    bool isShowing() const override { return showing; }
    bool show(const Morvane::GuardStatus &status, bool previewsExistingPlan) override
    {
        shown.append(status);
        previews.append(previewsExistingPlan);
        showing = true;
        return true;
    }
};

class FakeOnboarding final : public Morvane::OnboardingWindow
{
public:
    bool up = false;
    int signInOpens = 0;

    bool isUpOrOpening() const override { return up; }
    void openSignIn() override
    {
        ++signInOpens;
        up = true;
    }
};

class FakeCalendar final : public Morvane::CalendarReporter
{
public:
    int reports = 0;
    std::function<void()> during; // runs inside each report

    QCoro::Task<> report(Morvane::APIClient *) override
    {
        ++reports;
        if (during)
            during();
        co_return;
    }
};

class FakeMarker final : public Morvane::GuardMarkerReader
{
public:
    std::optional<QString> day;
    std::optional<QString> read() const override { return day; }
};

} // namespace TestSupport
