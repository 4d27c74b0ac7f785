#pragma once

// Confetti laid over a screen: paper strips that burst up from three points and fall back, or
// shower down from the top. One painted item draws every live strip per frame from the monotonic
// clock (QPainter, so the software renderer and OpenGL both show it) and stops after 3.9 s.
// Under reduce motion it shows nothing and starts nothing. Decorative: no input, no accessibility.
//     ConfettiView { anchors.fill: parent; shower: false; reduceMotion: root.reduceMotion }

#include "Morvane/Brand/Brand.h"
#include "Morvane/TodayScreen/Confetti.h"

#include <QColor>
#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

#include <array>
#include <chrono>
#include <functional>
#include <optional>

class QTimer;

namespace Morvane {

class ConfettiTicker;

class ConfettiView : public QQuickPaintedItem
{
    Q_OBJECT
    QML_ELEMENT
    // Set once, at creation: the particles are made for it.
    Q_PROPERTY(bool shower READ shower WRITE setShower NOTIFY showerChanged)
    Q_PROPERTY(bool reduceMotion READ reduceMotion WRITE setReduceMotion NOTIFY reduceMotionChanged)
    Q_PROPERTY(int colorScheme READ colorScheme WRITE setColorScheme NOTIFY colorSchemeChanged)
    Q_PROPERTY(bool finished READ finished NOTIFY finishedChanged)
    Q_PROPERTY(bool running READ running NOTIFY runningChanged)

public:
    using Clock = std::function<std::chrono::nanoseconds()>;

    explicit ConfettiView(QQuickItem *parent = nullptr);
    ~ConfettiView() override;

    bool shower() const { return m_confetti.shower(); }
    void setShower(bool shower);
    bool reduceMotion() const { return m_reduceMotion; }
    void setReduceMotion(bool reduceMotion);
    int colorScheme() const { return int(m_scheme); }
    void setColorScheme(int scheme);
    bool finished() const { return m_finished; }
    bool running() const { return m_start.has_value() && !m_finished; }

    // The monotonic clock frames are drawn from; tests put their own in before the view shows.
    void setClock(Clock clock) { m_clock = std::move(clock); }
    // Seconds since the start, as the next frame draws it; none before the start.
    std::optional<double> elapsed() const;
    // The strips of the frame last painted.
    int paintedStrips() const { return m_paintedStrips; }

    void paint(QPainter *painter) override;

Q_SIGNALS:
    void showerChanged();
    void reduceMotionChanged();
    void colorSchemeChanged();
    void finishedChanged();
    void runningChanged();

protected:
    void componentComplete() override;
    void itemChange(ItemChange change, const ItemChangeData &value) override;

private:
    void startIfShown();
    void finish();
    void updatePalette();

    Confetti m_confetti;
    Brand::ColorScheme m_scheme = Brand::ColorScheme::Light;
    std::array<QColor, Confetti::paletteSize> m_palette;
    Clock m_clock;
    std::optional<std::chrono::nanoseconds> m_start;
    bool m_reduceMotion = false;
    bool m_finished = false;
    int m_paintedStrips = 0;
    QTimer *m_end = nullptr;
    ConfettiTicker *m_ticker = nullptr;
};

} // namespace Morvane
