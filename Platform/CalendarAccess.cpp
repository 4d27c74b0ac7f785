/*
 * Keeps the user's calendar and reminder choices as texts in the settings store. The status method
 * turns a stored value into a choice, setStatus does the reverse, and request builds on both; no
 * copy is cached here, so each answer is read from the store.
 */
#include "CalendarAccess.h"

#include "Platform/SettingsStore.h"

using namespace Qt::StringLiterals;

namespace Platform {

namespace {

const QString kGranted = u"granted"_s;
const QString kDenied = u"denied"_s;

} // namespace

CalendarAccess::CalendarAccess(SettingsStore &settings) : m_settings(&settings) {}

QString CalendarAccess::key(Entity entity)
{
    return entity == Entity::events ? u"calendar/events"_s : u"calendar/reminders"_s;
}

CalendarAccess::Status CalendarAccess::status(Entity entity) const
{
    const QVariant value = m_settings->value(key(entity));
    // An absent key is the one case that request may turn into a grant.
    if (!value.isValid())
        return Status::notDetermined;
    // A value of another kind or text is no grant.
    if (value.typeId() == QMetaType::QString && value.toString() == kGranted)
        return Status::fullAccess;
    return Status::denied;
}

bool CalendarAccess::request(Entity entity)
{
    if (status(entity) == Status::notDetermined)
        setStatus(entity, Status::fullAccess);
    // Read again, so an earlier refusal gives false and a new grant counts only if the store
    // returns it.
    return status(entity) == Status::fullAccess;
}

void CalendarAccess::setStatus(Entity entity, Status status)
{
    switch (status) {
    case Status::notDetermined:
        m_settings->remove(key(entity));
        break;
    case Status::fullAccess:
        m_settings->setValue(key(entity), kGranted);
        break;
    case Status::denied:
        m_settings->setValue(key(entity), kDenied);
        break;
    }
}

} // namespace Platform
