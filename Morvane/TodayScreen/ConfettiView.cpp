/*
 * Plays one confetti effect per item, a single time. The effect starts once the item is complete,
 * sits in a window and reduce motion is off, so startIfShown() is called wherever one of these can
 * become true. It ends in finish(), when its timer fires or when the item leaves its window. In
 * between, the ticker keeps asking for repaints and paint() works out the strips from the clock
 * time since m_start, so a late tick costs a frame but does not slow the motion.
 */
#include "ConfettiView.h"

#include <QAbstractAnimation>
#include <QPainter>
#include <QQuickWindow>
#include <QTimer>

namespace Morvane {

// Asks for a frame with every tick of the animation clock (the display's, while a window shows).
class ConfettiTicker final : public QAbstractAnimation
{
public:
    explicit ConfettiTicker(ConfettiView *view)
        : QAbstractAnimation(view)
        , m_view(view)
    {
    }
    // A duration of -1 means undefined to Qt, so the animation runs on until stop() is called.
    int duration() const override { return -1; }

protected:
    void updateCurrentTime(int) override { m_view->update(); }

private:
    ConfettiView *m_view;
};

ConfettiView::ConfettiView(QQuickItem *parent)
    : QQuickPaintedItem(parent)
    , m_confetti(false)
    , m_clock([] { return std::chrono::steady_clock::now().time_since_epoch(); })
    , m_end(new QTimer(this))
    , m_ticker(new ConfettiTicker(this))
{
    setAntialiasing(true);
    setOpaquePainting(false);
    setFillColor(Qt::transparent);
    setAcceptedMouseButtons(Qt::NoButton);
    setAcceptHoverEvents(false);
    m_end->setSingleShot(true);
    m_end->setTimerType(Qt::PreciseTimer);
    m_end->setInterval(std::chrono::milliseconds(qint64(Confetti::runningTime * 1000)));
    connect(m_end, &QTimer::timeout, this, &ConfettiView::finish);
    updatePalette();
    // Made in C++ straight into a shown scene, it is on screen already.
    startIfShown();
}

ConfettiView::~ConfettiView()
{
    // The ticker is a child and is deleted only in the QObject base destructor, when the
    // ConfettiView part is already gone; stopping it here keeps a tick from calling update() on
    // that.
    m_ticker->stop();
}

void ConfettiView::setShower(bool shower)
{
    if (shower == m_confetti.shower())
        return;
    // The particles belong to the effect as created; a running effect keeps its own.
    if (!m_start)
        m_confetti = Confetti(shower);
    Q_EMIT showerChanged();
}

void ConfettiView::setReduceMotion(bool reduceMotion)
{
    if (reduceMotion == m_reduceMotion)
        return;
    m_reduceMotion = reduceMotion;
    Q_EMIT reduceMotionChanged();
    // Does nothing for an effect already started. Switching reduce motion on midway hides the
    // strips while clock and timer go on, so switching it off again shows the effect further
    // along, not from its beginning.
    startIfShown();
    update(); // under reduce motion nothing is drawn

}

void ConfettiView::setColorScheme(int scheme)
{
    // Any number other than Dark counts as Light, so an unknown value from QML still selects a
    // palette.
    const auto value = scheme == int(Brand::ColorScheme::Dark) ? Brand::ColorScheme::Dark : Brand::ColorScheme::Light;
    if (value == m_scheme)
        return;
    m_scheme = value;
    updatePalette();
    Q_EMIT colorSchemeChanged();
    update();
}

void ConfettiView::updatePalette()
{
    const Brand::Colors &c = Brand::colors(m_scheme);
    // The order matters: paint() uses each strip's color as an index into this array.
    m_palette = {c.buddy1, c.buddy2, c.buddy3, c.buddyBonus, c.playerA};
}

std::optional<double> ConfettiView::elapsed() const
{
    if (!m_start)
        return std::nullopt;
    return std::chrono::duration<double>(m_clock() - *m_start).count();
}

void ConfettiView::componentComplete()
{
    QQuickPaintedItem::componentComplete();
    startIfShown();
}

void ConfettiView::itemChange(ItemChange change, const ItemChangeData &value)
{
    QQuickPaintedItem::itemChange(change, value);
    if (change != ItemSceneChange)
        return;
    if (value.window)
        startIfShown();
    else if (running())
        finish(); // taken off the screen early: the effect is over
}

void ConfettiView::startIfShown()
{
    // m_start is not reset after the effect, so showing the item again does not replay it.
    if (m_start || m_finished || m_reduceMotion || !isComponentComplete() || !window())
        return;
    m_start = m_clock();
    m_end->start();
    m_ticker->start();
    Q_EMIT runningChanged();
    update();
}

void ConfettiView::finish()
{
    if (m_finished)
        return;
    m_end->stop();
    m_ticker->stop();
    // Set before the signals, so that handlers already read finished() as true and running() as
    // false.
    m_finished = true;
    Q_EMIT finishedChanged();
    Q_EMIT runningChanged();
    update(); // the last frame is empty
}

void ConfettiView::paint(QPainter *painter)
{
    // Reset ahead of the early return, so an empty frame counts 0 strips.
    m_paintedStrips = 0;
    if (m_reduceMotion || m_finished || !m_start)
        return;
    const double t = std::chrono::duration<double>(m_clock() - *m_start).count();
    const auto &strips = m_confetti.frame(t, width(), height());
    painter->setRenderHint(QPainter::Antialiasing, true);
    painter->setPen(Qt::NoPen);
    for (const Confetti::Strip &s : strips) {
        if (s.height <= 0)
            continue; // edge-on this frame
        QColor color = m_palette[std::size_t(s.color)];
        color.setAlphaF(float(color.alphaF() * s.opacity));
        painter->setBrush(color);
        // A strip's x and y are its centre: x 100 with width 8 covers 96 to 104.
        painter->drawRect(QRectF(s.x - s.width / 2, s.y - s.height / 2, s.width, s.height));
        ++m_paintedStrips;
    }
}

} // namespace Morvane
