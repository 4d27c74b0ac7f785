#pragma once

// QML face of the planning views' rules: `PlanningRules.shakeOffset(progress)`,
// `PlanningRules.pickRows(titles, sources, query)`, `PlanningRules.duelSides(duel)` ...

#include <QColor>
#include <QFont>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace Morvane {

class PlanningRules : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    enum StaleAnswer { Split, Drop, Keep };
    Q_ENUM(StaleAnswer)

    explicit PlanningRules(QObject *parent = nullptr);

    // The sideways offset of a shaken view: sin(progress × 6π) × 8 points; 0 at whole numbers.
    Q_INVOKABLE static double shakeOffset(double progress);
    // `color` mixed by `fraction` (0…1) with `other`, component by component in the device
    // colour space: the slot colours' darker edges.
    Q_INVOKABLE static QColor mixed(const QColor &color, const QColor &other, double fraction);
    // The font with a solid underline, or without one: the hover look of links.
    Q_INVOKABLE static QFont underlined(const QFont &font, bool on);

    Q_INVOKABLE static QString staleQuestion(qint64 days);
    Q_INVOKABLE static QString staleButtonTitle(int answer);
    Q_INVOKABLE static QString staleButtonLabel(int answer, const QString &title);
    Q_INVOKABLE static QString staleAnnouncement(const QString &title, qint64 days);

    // The pick sheet's rows as maps {id, title, source (text or null), accessibleName}.
    // `sources`: a list of texts, or null/undefined for none.
    Q_INVOKABLE static QVariantList pickRows(const QStringList &titles, const QVariant &sources, const QString &query);
    Q_INVOKABLE static bool pickShowsSearchField(bool alwaysSearches, int titleCount);
    // `prompt`: a text, or null/undefined for the default line.
    Q_INVOKABLE static QString pickSubline(bool isFull, const QVariant &prompt);

    // The duel line of a Duel: sides as maps {name, slotB, text}, the week score and the label.
    Q_INVOKABLE static QVariantList duelSides(const QVariant &duel);
    Q_INVOKABLE static QString duelWeekScore(const QVariant &duel);
    Q_INVOKABLE static QString duelLabel(const QVariant &duel);
};

} // namespace Morvane
