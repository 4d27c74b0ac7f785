/*
 * Keeps a text style in step with its settings while doing the costly part rarely. Setters mark
 * the style stale and post one finishBatch call to the event loop; a getter that runs before it
 * restyles at once through styled(). m_pending says the style is stale, m_unannounced says it was
 * rebuilt but changed has not gone out yet. Colour stays outside this cycle and is resolved on
 * each read.
 */
#include "DesignKit/Foundation/TypographyModifier.h"

#include "DesignTokens/Tokens.h"

namespace DesignKit {

DKTypographyModifier::DKTypographyModifier(QObject *parent)
    : QObject(parent)
{
    // Styled on first read, or once QML has set everything.
}

void DKTypographyModifier::classBegin()
{
    m_building = true;
}

void DKTypographyModifier::componentComplete()
{
    m_building = false;
    refresh();
    m_unannounced = false;
    Q_EMIT changed();
}

QVariant DKTypographyModifier::tone() const
{
    return m_tone ? QVariant::fromValue(*m_tone) : QVariant();
}

void DKTypographyModifier::setTone(const QVariant &value)
{
    std::optional<DKTextTone::Tone> tone;
    if (value.isValid() && !value.isNull()) {
        bool ok = false;
        const int number = value.toInt(&ok);
        // A number outside Custom to Warning, like a value that does not convert, leaves the tone
        // empty instead of casting to an enumerator that does not exist.
        if (ok && number >= int(DKTextTone::Tone::Custom) && number <= int(DKTextTone::Tone::Warning))
            tone = DKTextTone::Tone(number);
    }
    set(m_tone, tone, Recolour);
}

void DKTypographyModifier::setFamily(std::optional<QString> &field, const QString &value)
{
    set(field, value.isEmpty() ? std::nullopt : std::optional<QString>(value), Restyle);
}

QColor DKTypographyModifier::color() const
{
    const DesignTokens::ColorToken *token = DKTypography::textColor(m_role, m_strong, m_tone);
    if (!token)
        return m_customColor;
    return token->resolve(DesignTokens::Appearance{m_dark, m_highContrast});
}

void DKTypographyModifier::scheduleRestyle()
{
    m_pending = true;
    // Nothing is posted during construction, because componentComplete styles and announces by
    // itself.
    if (m_building || m_batchQueued)
        return;
    m_batchQueued = true;
    QMetaObject::invokeMethod(this, &DKTypographyModifier::finishBatch, Qt::QueuedConnection);
}

const DKTypography::Styled &DKTypographyModifier::styled() const
{
    if (m_pending && !m_building)
        refresh();
    return m_styled;
}

void DKTypographyModifier::refresh() const
{
    m_styled = DKTypography::style(m_role, m_strong, m_numeric, m_environment);
    m_pending = false;
    m_unannounced = true;
    ++m_restyles;
}

void DKTypographyModifier::finishBatch()
{
    m_batchQueued = false;
    if (m_building)
        return;
    if (m_pending)
        refresh();
    // A getter may have restyled early and cleared m_pending, so the announcement depends on this
    // flag instead.
    if (!m_unannounced)
        return;
    m_unannounced = false;
    Q_EMIT changed();
}

} // namespace DesignKit
