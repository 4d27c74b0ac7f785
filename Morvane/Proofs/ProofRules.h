#pragma once

#include "Morvane/Today/TodayModel.h"

#include <QObject>
#include <QString>
#include <QVariant>
#include <QtQml/qqml.h>
#include <QtQml/qqmlregistration.h>

namespace Morvane {

// The Today model as the proof views name it.
struct ProofsTodayModelForeign
{
    Q_GADGET
    QML_FOREIGN(Morvane::TodayModel)
    QML_NAMED_ELEMENT(TodayModel)
    QML_UNCREATABLE("The session owns the one Today model.")
};

// The proof views' rules and texts (`ProofControls`, `ProofPolicy`) for QML. Items are the
// `PlanItem` values of the day; chips are `ProofPolicy::OwnChip` values or null.
class ProofRules : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    enum OwnControl { PresentMenu, PlainButton, AddMenu };
    Q_ENUM(OwnControl)
    enum OwnFace { PhotoFace, QuoteFace, CameraFace };
    Q_ENUM(OwnFace)
    enum PartnerShows { ShowsNothing, ShowsThumbnail, ShowsRequested, ShowsAsk };
    Q_ENUM(PartnerShows)

    using QObject::QObject;

    Q_INVOKABLE QVariant ownChip(const QVariant &item, bool canAdd) const;
    // Whether a chip is the partner's request.
    Q_INVOKABLE bool isRequested(const QVariant &chip) const;
    // Of a chip that is not null: {control, face, ring, accessibleName, accessibleHint (null: none)}.
    Q_INVOKABLE QVariantMap ownFace(const QVariant &chip, bool canChange, const QVariant &item,
                                    const QString &partnerName) const;
    Q_INVOKABLE QString photoMenuTitle(const QVariant &chip) const;
    Q_INVOKABLE QString noteEntry(const QVariant &item) const;
    // {photo, note}: what one "Entfernen" removes.
    Q_INVOKABLE QVariant removal(const QVariant &chip) const;
    Q_INVOKABLE int partnerShows(const QVariant &item, bool canRequest) const;
    Q_INVOKABLE QString ownCaption(const QString &title) const;
    Q_INVOKABLE QString partnerCaption(const QString &partnerName, const QString &title) const;
    Q_INVOKABLE QString requestLine(const QString &partnerName) const;
    // The partner's name in a day reply (`TodayModel.today`, or null).
    Q_INVOKABLE QString partnerName(const QVariant &today) const;
    Q_INVOKABLE qreal chipInset(const QVariant &chip) const;
    Q_INVOKABLE int noteLength(const QString &text) const;
    Q_INVOKABLE QString cutNote(const QString &text) const;
    Q_INVOKABLE int noteLimit() const;
    // The image source of a proof photo's server path (see `AuthImageProvider`).
    Q_INVOKABLE QUrl imageSource(const QString &path) const;
    // A proof sheet's value: path and note may be null.
    Q_INVOKABLE QVariant viewing(const QVariant &path, const QVariant &note, const QString &caption) const;
};

} // namespace Morvane
