#pragma once

#include <QString>

namespace Platform {

class SettingsStore;

// What the application may read of the user's calendar store. The desktop asks nobody for
// this, so the user's own choice stands in for a system permission: an opt-in kept in our
// settings, one for the calendar's events and one for its reminders (task lists).
class CalendarAccess
{
public:
    enum class Entity { events, reminders };
    enum class Status { notDetermined, fullAccess, denied };

    // `settings` (the standard suite) is not owned and must outlive this object; choices are
    // written through it, so its change announcements cover them.
    explicit CalendarAccess(SettingsStore &settings);

    // The settings key of an entity's opt-in: "calendar/events" or "calendar/reminders".
    static QString key(Entity entity);

    // The stored choice: absent is notDetermined, "granted" fullAccess, anything else denied.
    Status status(Entity entity) const;

    // The user asked to connect: a choice not yet made becomes a grant, a refusal stays until it
    // is changed with `setStatus`. Whether access is now granted.
    bool request(Entity entity);

    // Stores a choice (notDetermined removes it).
    void setStatus(Entity entity, Status status);

private:
    SettingsStore *m_settings;
};

} // namespace Platform
