#pragma once

#include <QFont>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace Morvane {

// The sick sheet's state for one presentation: the offered first sick days, copied when the
// sheet opens so a day reply arriving meanwhile cannot change what the user is choosing from,
// the user's choice, and the texts that follow from it.
class SickSheetState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QStringList options READ options NOTIFY changed)
    // [{since, label}], one per option; shown only with two options or more. A choice keeps the
    // rows (and the one with the keyboard): which is chosen is `selected`.
    Q_PROPERTY(QVariantList rows READ rows NOTIFY rowsChanged)
    Q_PROPERTY(bool showsRows READ showsRows NOTIFY changed)
    Q_PROPERTY(QString selected READ selected NOTIFY changed)
    Q_PROPERTY(QString footnote READ footnote NOTIFY changed)
    // "Krank melden" needs a day to report.
    Q_PROPERTY(bool canReport READ canReport NOTIFY changed)

public:
    explicit SickSheetState(QObject *parent = nullptr);

    // A new presentation: the days offered now, nothing chosen yet (the first day is selected).
    Q_INVOKABLE void present(const QStringList &options);
    // A row was clicked; a day that is not offered changes nothing.
    Q_INVOKABLE void choose(const QString &since);

    // The row label's font, underlined while the pointer is over the row.
    Q_INVOKABLE static QFont underlined(QFont font, bool on)
    {
        font.setUnderline(on);
        return font;
    }

    const QStringList &options() const { return m_options; }
    QVariantList rows() const;
    bool showsRows() const { return m_options.size() >= 2; }
    // The chosen day, else the first offered one, else empty.
    QString selected() const;
    QString footnote() const;
    bool canReport() const { return !selected().isEmpty(); }

Q_SIGNALS:
    void changed();
    void rowsChanged();

private:
    QStringList m_options;
    QString m_chosen;
};

} // namespace Morvane
