#pragma once

#include "DesignKit/Foundation/Typography.h"

#include <QColor>
#include <QFont>
#include <QObject>
#include <QQmlParserStatus>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace DesignKit {

// The QML face of dkTypography: set the role, flags and environment values, read the font,
// measures and colour. The environment values are plain properties here; a container feeds them.
//
// Styling runs once per batch of changes: not while QML builds the object, once when it is
// complete, then once after each turn of the event loop in which a setting of the font changed
// (`changed`). Reading the font or a measure in between brings it up to date at once. The colour
// settings (tone, custom colour, scheme, contrast) never restyle: they change `color` alone.
class DKTypographyModifier : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    Q_PROPERTY(DesignKit::DKTypography::Role role READ role WRITE setRole NOTIFY settingsChanged)
    Q_PROPERTY(bool strong READ strong WRITE setStrong NOTIFY settingsChanged)
    Q_PROPERTY(bool numeric READ numeric WRITE setNumeric NOTIFY settingsChanged)
    Q_PROPERTY(bool caseSensitive READ caseSensitive WRITE setCaseSensitive NOTIFY settingsChanged)
    // A DKTextTone.Tone, or undefined for the role's own colour.
    Q_PROPERTY(QVariant tone READ tone WRITE setTone NOTIFY settingsChanged)
    Q_PROPERTY(QColor customColor READ customColor WRITE setCustomColor NOTIFY settingsChanged)
    Q_PROPERTY(bool boldText READ boldText WRITE setBoldText NOTIFY settingsChanged)
    Q_PROPERTY(bool childDensity READ childDensity WRITE setChildDensity NOTIFY settingsChanged)
    Q_PROPERTY(double typeScale READ typeScale WRITE setTypeScale NOTIFY settingsChanged)
    // Family overrides; an empty string is absent.
    Q_PROPERTY(QString contentFamily READ contentFamily WRITE setContentFamily NOTIFY settingsChanged)
    Q_PROPERTY(QString uiRegularFamily READ uiRegularFamily WRITE setUiRegularFamily NOTIFY settingsChanged)
    Q_PROPERTY(QString uiMediumFamily READ uiMediumFamily WRITE setUiMediumFamily NOTIFY settingsChanged)
    Q_PROPERTY(QString textLightFamily READ textLightFamily WRITE setTextLightFamily NOTIFY settingsChanged)
    Q_PROPERTY(QString textFamily READ textFamily WRITE setTextFamily NOTIFY settingsChanged)
    Q_PROPERTY(QString uiFamily READ uiFamily WRITE setUiFamily NOTIFY settingsChanged)
    Q_PROPERTY(bool dark READ dark WRITE setDark NOTIFY settingsChanged)
    Q_PROPERTY(bool highContrast READ highContrast WRITE setHighContrast NOTIFY settingsChanged)

    Q_PROPERTY(QFont font READ font NOTIFY changed)
    Q_PROPERTY(QString fontName READ fontName NOTIFY changed)
    Q_PROPERTY(bool fontResolves READ fontResolves NOTIFY changed)
    Q_PROPERTY(double size READ size NOTIFY changed)
    Q_PROPERTY(double lineHeight READ lineHeight NOTIFY changed)
    Q_PROPERTY(double capHeight READ capHeight NOTIFY changed)
    Q_PROPERTY(double offset READ offset NOTIFY changed)
    Q_PROPERTY(QColor color READ color NOTIFY colorChanged)

public:
    explicit DKTypographyModifier(QObject *parent = nullptr);

    void classBegin() override;
    void componentComplete() override;

    DKTypography::Role role() const { return m_role; }
    void setRole(DKTypography::Role value) { set(m_role, value, Restyle); }
    bool strong() const { return m_strong; }
    void setStrong(bool value) { set(m_strong, value, Restyle); }
    bool numeric() const { return m_numeric; }
    void setNumeric(bool value) { set(m_numeric, value, Restyle); }
    bool caseSensitive() const { return m_caseSensitive; }
    void setCaseSensitive(bool value) { set(m_caseSensitive, value, Restyle); }
    QVariant tone() const;
    void setTone(const QVariant &value);
    QColor customColor() const { return m_customColor; }
    void setCustomColor(const QColor &value) { set(m_customColor, value, Recolour); }
    bool boldText() const { return m_environment.boldText; }
    void setBoldText(bool value) { set(m_environment.boldText, value, Restyle); }
    bool childDensity() const { return m_environment.childDensity; }
    void setChildDensity(bool value) { set(m_environment.childDensity, value, Restyle); }
    double typeScale() const { return m_environment.typeScale; }
    void setTypeScale(double value) { set(m_environment.typeScale, value, Restyle); }
    QString contentFamily() const { return m_environment.families.content.value_or(QString()); }
    void setContentFamily(const QString &value) { setFamily(m_environment.families.content, value); }
    QString uiRegularFamily() const { return m_environment.families.uiRegular.value_or(QString()); }
    void setUiRegularFamily(const QString &value) { setFamily(m_environment.families.uiRegular, value); }
    QString uiMediumFamily() const { return m_environment.families.uiMedium.value_or(QString()); }
    void setUiMediumFamily(const QString &value) { setFamily(m_environment.families.uiMedium, value); }
    QString textLightFamily() const { return m_environment.families.textLight.value_or(QString()); }
    void setTextLightFamily(const QString &value) { setFamily(m_environment.families.textLight, value); }
    QString textFamily() const { return m_environment.families.text.value_or(QString()); }
    void setTextFamily(const QString &value) { setFamily(m_environment.families.text, value); }
    QString uiFamily() const { return m_environment.families.ui.value_or(QString()); }
    void setUiFamily(const QString &value) { setFamily(m_environment.families.ui, value); }
    bool dark() const { return m_dark; }
    void setDark(bool value) { set(m_dark, value, Recolour); }
    bool highContrast() const { return m_highContrast; }
    void setHighContrast(bool value) { set(m_highContrast, value, Recolour); }

    QFont font() const { return styled().font; }
    QString fontName() const { return styled().name; }
    bool fontResolves() const { return styled().resolves; }
    double size() const { return styled().size; }
    double lineHeight() const { return styled().lineHeight; }
    double capHeight() const { return styled().capHeight; }
    double offset() const { return styled().offset; }
    QColor color() const;

    // How many times this object has styled its text (for tests and benchmarks).
    int restyleCount() const { return m_restyles; }

Q_SIGNALS:
    // The font or a measure changed (once per batch of changes).
    void changed();
    void colorChanged();
    // One of the settings above changed.
    void settingsChanged();

private:
    enum Effect { Restyle, Recolour };
    template<typename T>
    void set(T &field, const T &value, Effect effect)
    {
        if (field == value)
            return;
        field = value;
        Q_EMIT settingsChanged();
        if (effect == Restyle)
            scheduleRestyle();
        // The colour follows the role and weight too, and costs nothing to read again.
        Q_EMIT colorChanged();
    }
    void setFamily(std::optional<QString> &field, const QString &value);
    void scheduleRestyle();
    // The styled text, brought up to date when a change waits (outside construction).
    const DKTypography::Styled &styled() const;
    void refresh() const;
    // The end of a batch: style what waits and announce what was styled since the last one.
    void finishBatch();

    DKTypography::Role m_role = DKTypography::Body;
    bool m_strong = false;
    bool m_numeric = false;
    bool m_caseSensitive = false;
    std::optional<DKTextTone::Tone> m_tone;
    QColor m_customColor;
    DKTypography::Environment m_environment;
    bool m_dark = false;
    bool m_highContrast = false;
    mutable DKTypography::Styled m_styled;
    bool m_building = false;            // between classBegin and componentComplete
    mutable bool m_pending = true;      // a change waits to be styled
    mutable bool m_unannounced = false; // styled, `changed` not emitted yet
    bool m_batchQueued = false;         // the end of the batch is posted
    mutable int m_restyles = 0;
};

} // namespace DesignKit
