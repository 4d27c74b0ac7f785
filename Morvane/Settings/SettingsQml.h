/*
 * Makes four C++ model classes known to QML under fixed element names, with a separate gadget
 * standing in for each. QML can then name these types, for example as property types, but can't
 * create them: an attempt fails with the text given to QML_UNCREATABLE. Instances therefore have
 * to come from the C++ side.
 */
#pragma once

// The models of the settings views, made in C++ and handed to the views.

#include "Morvane/PlanningCore/PlanReminders.h"
#include "Morvane/ProofsCore/BlobModel.h"
#include "Morvane/Settings/SettingsModel.h"
#include "Morvane/Settings/TembroSettingsModel.h"

#include <QtQml/qqml.h>
#include <QtQml/qqmlregistration.h>

namespace Morvane {

struct SettingsModelForeign
{
    Q_GADGET
    QML_FOREIGN(Morvane::SettingsModel)
    QML_NAMED_ELEMENT(SettingsModel)
    QML_UNCREATABLE("The settings screen makes its model.")
};

struct TembroSettingsModelForeign
{
    Q_GADGET
    QML_FOREIGN(Morvane::TembroSettingsModel)
    QML_NAMED_ELEMENT(TembroSettingsModel)
    QML_UNCREATABLE("The settings screen makes the model with the session's client.")
};

struct BlobModelForeign
{
    Q_GADGET
    QML_FOREIGN(Morvane::BlobModel)
    QML_NAMED_ELEMENT(BlobModel)
    QML_UNCREATABLE("The settings screen makes the avatar model.")
};

struct PlanRemindersSettingsForeign
{
    Q_GADGET
    QML_FOREIGN(Morvane::PlanReminders)
    QML_NAMED_ELEMENT(PlanReminders)
    QML_UNCREATABLE("The session owns the one reminders model.")
};

} // namespace Morvane
