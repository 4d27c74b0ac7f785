#pragma once

// The link to the Tembro task service.

#include "Morvane/Backend/WireRecord.h"

#include <QList>
#include <QMetaType>
#include <QString>

#include <optional>

namespace Morvane {

struct TembroProject
{
    Q_GADGET
    Q_PROPERTY(qint64 id MEMBER id CONSTANT)
    Q_PROPERTY(QString name MEMBER name CONSTANT)
    Q_PROPERTY(bool selected MEMBER selected CONSTANT)

public:
    qint64 id = 0; // sent back when the selection changes
    QString name;
    bool selected = false;

    bool operator==(const TembroProject &) const = default;
    static TembroProject decode(const Platform::Json::Value &v);
};

struct TembroSettings
{
    Q_GADGET
    Q_PROPERTY(bool connected MEMBER connected CONSTANT)
    Q_PROPERTY(QVariant status READ qmlStatus CONSTANT)
    Q_PROPERTY(QVariantList projects READ qmlProjects CONSTANT)

public:
    bool connected = false; // an access token is linked
    // The server's word on the link; "unauthorized" and "unavailable" are the ones acted on,
    // any other text is carried unread.
    std::optional<QString> status;
    QList<TembroProject> projects; // may be empty

    bool operator==(const TembroSettings &) const = default;
    static TembroSettings decode(const Platform::Json::Value &v);

    QVariant qmlStatus() const { return WireRecord::toVariant(status); }
    QVariantList qmlProjects() const { return WireRecord::toVariantList(projects); }
};

} // namespace Morvane
