#pragma once

#include <QObject>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace Morvane {

// What opens a proof sheet: the photo's server path, the note and the sheet's caption.
// Its identity is the caption: a view that replaces its viewing with one of another caption
// closes the shown sheet and opens a new one; the same caption keeps the sheet open.
struct ProofViewing
{
    Q_GADGET
    QML_VALUE_TYPE(proofViewing)
    Q_PROPERTY(QVariant path READ pathValue CONSTANT)
    Q_PROPERTY(QVariant note READ noteValue CONSTANT)
    Q_PROPERTY(QString caption MEMBER caption CONSTANT)
    Q_PROPERTY(QString id READ id CONSTANT)

public:
    std::optional<QString> path;
    std::optional<QString> note;
    QString caption;

    const QString &id() const { return caption; }

    // For views: null when absent.
    QVariant pathValue() const;
    QVariant noteValue() const;

    friend bool operator==(const ProofViewing &, const ProofViewing &) = default;
};

} // namespace Morvane
