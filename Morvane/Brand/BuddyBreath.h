#pragma once

#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QQuickItem>
#include <QTimer>
#include <QtQmlIntegration>

#include <functional>

// The breath of a mascot figure: a vertical scale that swells from 1 to `peak` and back,
// ease-in-out over `halfPeriodMs` each way, while `running`; when it stops, the figure settles
// back to 1 along the same curve. It also waits the figure's start `delay` and then announces
// `delayPassed` once.
//
// The breath moves a figure's top by about two pixels over 1.6 s, so it is sampled only
// `stepsPerSecond` times a second by one plain timer shared by every figure, and `value` changes
// only once the figure's top has moved by `stepPixels` device pixels (or a half-breath ends).
// Every change draws the whole window, so when one figure is due every other moving figure
// shows where it is in the same frame: the frames follow the fastest figure, not their sum.
// Half a pixel is the coarsest step that stays smooth: the figure is drawn filtered, so a half
// pixel shades its top edge rather than jumping it.
// A figure out of sight (scrolled out of its view, or clipped away) draws no frame of its own;
// it shows where it is in the frames the others draw, and steps again once it comes into sight.
// A Qt Quick animation, or a QML Timer, which runs on the same animation clock, would keep the
// whole window drawing at the display rate for as long as a figure breathes.
class BuddyBreath : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(bool running READ isRunning WRITE setRunning NOTIFY runningChanged)
    // The figure's side in device pixels: how far its top travels is `pixels` × (value − 1).
    Q_PROPERTY(qreal pixels READ pixels WRITE setPixels NOTIFY pixelsChanged)
    // Milliseconds from the figure's creation to `delayPassed`.
    Q_PROPERTY(int delay READ delay WRITE setDelay NOTIFY delayChanged)
    Q_PROPERTY(qreal value READ value NOTIFY valueChanged)
    // Breathing or settling: the shared timer is stepping it.
    Q_PROPERTY(bool moving READ isMoving NOTIFY movingChanged)
    // The item that shows the figure; while it is out of sight the figure draws no frame of its own.
    Q_PROPERTY(QQuickItem *figure READ figure WRITE setFigure NOTIFY figureChanged)

public:
    static constexpr qreal peak = 1.03;
    static constexpr int halfPeriodMs = 1600;
    static constexpr int stepsPerSecond = 20;
    static constexpr qreal stepPixels = 0.5;

    // Monotonic milliseconds; tests drive their own.
    using Clock = std::function<qint64()>;
    static void setClock(Clock clock); // an empty clock restores the system's

    explicit BuddyBreath(QObject *parent = nullptr);
    ~BuddyBreath() override;

    bool isRunning() const { return m_running; }
    void setRunning(bool running);
    qreal pixels() const { return m_pixels; }
    void setPixels(qreal pixels);
    int delay() const { return m_delay; }
    void setDelay(int delay);
    qreal value() const { return m_value; }
    bool isMoving() const { return m_moving; }
    QQuickItem *figure() const { return m_figure; }
    void setFigure(QQuickItem *figure);
    // Whether any part of `figure` is inside its window and every clipping item around it (no
    // figure counts as in sight).
    bool isInSight() const;

    // Samples the curve at the clock's time and shows the value once it is due.
    void step();
    // The shared timer's two halves of a step: `advance` samples the curve at `now` and says
    // whether the figure is due to be drawn; `apply` shows the sample when it is due, or when
    // `anyway` (another figure draws this frame) and it differs from what is shown.
    bool advance(qint64 now);
    void apply(bool anyway);

    // The ease-in-out curve of a half-breath at progress 0 … 1.
    static qreal ease(qreal progress);

    void classBegin() override {}
    void componentComplete() override;

Q_SIGNALS:
    void runningChanged();
    void pixelsChanged();
    void delayChanged();
    void valueChanged();
    void movingChanged();
    void figureChanged();
    void delayPassed();

private:
    // The sampled value at `now` (the segment is advanced first while breathing).
    qreal sample(qint64 now);
    void show(qreal value, bool exact);
    void setMoving(bool moving);

    bool m_running = false;
    bool m_moving = false;
    qreal m_pixels = 0;
    int m_delay = 0;
    qreal m_value = 1;
    // The half-breath (or the settling) under way: from `m_from` to `m_to` from `m_start` on.
    qreal m_from = 1;
    qreal m_to = 1;
    qint64 m_start = 0;
    // The last sample of `advance`, not yet shown.
    qreal m_sampled = 1;
    bool m_sampledExact = false;
    bool m_settled = false;
    // Out of sight at the last `advance`.
    bool m_hidden = false;
    QPointer<QQuickItem> m_figure;
    QTimer m_wait;
};
