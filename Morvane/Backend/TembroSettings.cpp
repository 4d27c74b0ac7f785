/*
 * Reads the link's state and its project list from JSON; these records are only decoded.
 */
#include "TembroSettings.h"

namespace Json = Platform::Json;

namespace Morvane {

TembroProject TembroProject::decode(const Json::Value &v)
{
    return {.id = v.get<qint64>(u"id"), .name = v.get<QString>(u"name"), .selected = v.get<bool>(u"selected")};
}

TembroSettings TembroSettings::decode(const Json::Value &v)
{
    // Only status may be missing. A link without projects still needs the projects key, with an
    // empty array.
    return {
        .connected = v.get<bool>(u"connected"),
        .status = v.opt<QString>(u"status"),
        .projects = v.get<QList<TembroProject>>(u"projects"),
    };
}

} // namespace Morvane
