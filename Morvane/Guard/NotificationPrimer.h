#pragma once

// The notification primer as the overlay sees it: whether it is due, and the user's answers. The
// push coordinator implements it; the application hands it in.

#include <QMetaObject>

#include <functional>

class QObject;

namespace Morvane {

class NotificationPrimer
{
public:
    virtual ~NotificationPrimer() = default;
    // The object whose destruction ends the primer: the overlay stops asking it.
    virtual QObject *primerObject() = 0;
    virtual bool showsPriming() const = 0;
    virtual void setShowsPriming(bool shows) = 0;
    virtual void allowNotifications() = 0;
    virtual void dismissPriming() = 0;
    // Calls `changed` after each change of showsPriming, while `receiver` and the primer live.
    virtual QMetaObject::Connection onShowsPrimingChanged(QObject *receiver, std::function<void()> changed) = 0;
};

} // namespace Morvane
