#pragma once

// One frame of the duel clip: a pure function of the two players and a time.

#include "Morvane/Backend/Duel.h"

#include <QImage>
#include <QPointF>
#include <QString>

#include <memory>

class QPainter;

namespace Morvane {

struct DuelClipPlayer
{
    enum class FigureKind { blob, photo, initial };

    QString name;
    PlayerSlot slot = PlayerSlot::a;
    FigureKind figure = FigureKind::initial;
    QImage image; // the blob or the photo; ignored for the initial
    int points = 0;
    int ticks = 0;
    int items = 0;

    bool operator==(const DuelClipPlayer &other) const;
};

enum class DuelClipSide { left, right };

// The clip's timeline, in seconds and points of the 360 by 640 frame.
namespace DuelClipTimeline {
inline constexpr double width = 360;
inline constexpr double height = 640;

double easeOutBack(double progress);
double columnX(DuelClipSide side, double t);
double shake(double t);
// The "VS" pill's scale; 0 while it is hidden.
double vsScale(double t);
double landingTime(DuelClipSide side, int tick);
int landedCount(DuelClipSide side, int ticks, double t);
double jump(DuelClipSide side, int ticks, double t);
int shownPoints(DuelClipSide side, const DuelClipPlayer &player, double t);
bool isWinner(const DuelClipPlayer &self, const DuelClipPlayer &other);
double figureScale(bool winner, double t);
// Degrees, clockwise positive: the left loser turns counter-clockwise, the right one clockwise.
double figureRotation(DuelClipSide side, bool winner, double t);
// The trophy's centre y; none before it drops in.
double trophyY(double t);
bool trophyShown(double t);
bool wordmarkShown(double t);
double wordmarkOffset(double t);
// The first grapheme of the name in upper case.
QString initial(const QString &name);
} // namespace DuelClipTimeline

class DuelClipScene
{
public:
    DuelClipScene(DuelClipPlayer left, DuelClipPlayer right, double time);
    ~DuelClipScene();
    // A copy draws its own cache: the cache belongs to the thread that paints.
    DuelClipScene(const DuelClipScene &other);
    DuelClipScene &operator=(const DuelClipScene &other);

    double time() const { return m_time; }
    // Moves the scene to another time. What does not move (background, texts, figures) is drawn
    // once and kept, so a renderer that reuses one scene pays only for what changes per frame.
    void setTime(double time) { m_time = time; }

    // Paints the frame into the 360 by 640 rectangle at the painter's origin, at the painter's
    // scale (uniform, no rotation).
    void paint(QPainter &painter) const;
    // The frame at `scale` pixels a point, opaque.
    QImage image(double scale = 2) const;
    // Paints the frame over all of `target`, an opaque image at target.width() / 360 pixels a
    // point; false when it is not one (null, too small, or not 32-bit RGB).
    bool paintInto(QImage &target) const;

private:
    struct Cache;

    Cache &cache(double scale) const;
    void paintStage(QPainter &painter, Cache &cache) const;
    void paintColumn(QPainter &painter, DuelClipSide side, const DuelClipPlayer &self,
                     const DuelClipPlayer &other) const;
    void paintFigure(QPainter &painter, const DuelClipPlayer &player, const QPointF &centre) const;

    DuelClipPlayer m_left;
    DuelClipPlayer m_right;
    double m_time;
    // Built on the first paint, for one scale.
    mutable std::unique_ptr<Cache> m_cache;
};

} // namespace Morvane
