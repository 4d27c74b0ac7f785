/*
 * Draws one frame of a two-column duel clip in points of a 360 by 640 frame, at a scale taken from
 * the painter or the target image. The parts that stay the same between frames are drawn once into
 * sprites held by a Cache. paint and paintInto first obtain that cache, lay down its background
 * and then run paintStage, which places the sprites where DuelClipTimeline puts them at m_time.
 * paintColumn reads m_cache directly, so cache() must have run before it. Changing the time keeps
 * the cache, so a sprite kept there must not depend on time unless, like Cache::Turned, it stores
 * the values it was drawn for.
 */
#include "Morvane/Duel/DuelClipScene.h"

#include "Morvane/Brand/Brand.h"
#include "Morvane/Duel/DiagonalSplit.h"

#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <numbers>

using namespace Qt::StringLiterals;

namespace Morvane {

// Two players are equal when they would be drawn alike. A picture left over on a player shown by
// initial does not count, since paintFigure never draws it for that kind.
bool DuelClipPlayer::operator==(const DuelClipPlayer &other) const
{
    const bool sameFigure = figure == other.figure
                            && (figure == FigureKind::initial || image == other.image);
    return name == other.name && slot == other.slot && sameFigure && points == other.points
           && ticks == other.ticks && items == other.items;
}

namespace {

namespace TL = DuelClipTimeline;

// Side of the square, in points, that a figure is laid out in. It also limits the width of the
// name pills, so a long name stays as narrow as the figure above it.
constexpr double figureFrame = 150;
constexpr double dotSize = 18;
constexpr double columnSpacing = 14;

// The light scheme is fixed here, so a frame's colours do not follow the scheme the app is using.
const Brand::Colors &light()
{
    return Brand::colors(Brand::ColorScheme::Light);
}

// Shared by the points pills and the initial letter in paintFigure, so a change of size affects
// both.
QFont pointsFont()
{
    QFont font = Brand::face(u"Nunito-Black", 48);
    font.setStyleStrategy(QFont::PreferAntialias);
    return font;
}

// A picture drawn once at the frame's scale, placed by an anchor point: `offset` is its top-left
// corner from the anchor, in points.
struct Sprite
{
    QImage image;
    QPointF offset;
};

// Draws `paint` (in points, around the anchor at the origin) inside `bounds` into a sprite.
template<typename Paint>
Sprite makeSprite(QRectF bounds, double scale, Paint &&paint)
{
    // Whole pixels, with a pixel of room for the anti-aliased edge.
    const QRect pixels = QRectF(bounds.topLeft() * scale, bounds.size() * scale).toAlignedRect().adjusted(-1, -1, 1, 1);
    // A new QImage holds undefined pixels, so it has to be cleared before anything translucent is
    // drawn on it.
    QImage image(pixels.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.scale(scale, scale);
    // Moves the anchor to its place inside the image. For a dot with bounds from -9 to 9 at scale
    // 2, the pixels run from -19 for a width of 38, so the origin lands on pixel 19 and the
    // returned offset is -9.5 points.
    painter.translate(-QPointF(pixels.topLeft()) / scale);
    paint(painter);
    // The painter must let go of the image before the image is moved into the result.
    painter.end();
    return {std::move(image), QPointF(pixels.topLeft()) / scale};
}

// Draws a sprite made at `scale` with its anchor at `anchor`. Under a plain translation at that
// scale it is copied to whole pixels (sharp, and the cheapest copy there is); under any other
// transformation it is filtered.
void drawSprite(QPainter &painter, const Sprite &sprite, QPointF anchor, double scale)
{
    const QTransform transform = painter.transform();
    // Transform types are ordered by complexity, so this admits translation and scaling but no
    // rotation or shear. Both factors must then match the sprite's scale, or its pixels would not
    // fall one to one on the device.
    if (transform.type() <= QTransform::TxScale && qFuzzyCompare(transform.m11(), scale)
        && qFuzzyCompare(transform.m22(), scale)) {
        const QPointF device = transform.map(anchor + sprite.offset);
        painter.save();
        // The position is already in device pixels, so the painter's transformation must not be
        // applied a second time.
        painter.resetTransform();
        // Without filtering the raster engine blends whole rows at once on this thread, rather
        // than handing bands of rows to its thread pool and waiting for them.
        painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
        painter.drawImage(QPoint(qRound(device.x()), qRound(device.y())), sprite.image);
        painter.restore();
        return;
    }
    // Dividing by the scale gives the sprite's size in points, and the painter's own
    // transformation brings it back to pixels.
    painter.drawImage(QRectF(anchor + sprite.offset, QSizeF(sprite.image.size()) / scale), sprite.image);
}

void paintCapsule(QPainter &painter, const QRectF &rect, const QColor &colour)
{
    const double radius = rect.height() / 2;
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    painter.drawRoundedRect(rect, radius, radius);
}

// One line of text as drawn on a single line: breaks become spaces.
QString oneLine(QString text)
{
    for (QChar &c : text)
        if (c == u'\n' || c == u'\r' || c == QChar::LineSeparator || c == QChar::ParagraphSeparator)
            c = u' ';
    return text;
}

// A pill: the text on a surface capsule, centred on the anchor; the capsule is at most
// `maxWidth` wide (the text is cut with an ellipsis).
Sprite pillSprite(const QString &text, const QFont &font, double padX, double padY, double scale,
                  double maxWidth = 0)
{
    const QFontMetricsF metrics(font);
    QString shown = oneLine(text);
    double textWidth = metrics.horizontalAdvance(shown);
    // A maxWidth of 0 means no limit. With a limit of 150 and a padX of 12, the text may take 126
    // points before it is cut, and the width is then measured again so that the capsule fits the
    // shortened text.
    if (maxWidth > 0 && textWidth + 2 * padX > maxWidth) {
        shown = metrics.elidedText(shown, Qt::ElideRight, maxWidth - 2 * padX);
        textWidth = metrics.horizontalAdvance(shown);
    }
    const QSizeF size(textWidth + 2 * padX, metrics.height() + 2 * padY);
    // Centred on the origin, so drawSprite places the pill by its middle.
    const QRectF rect(-size.width() / 2, -size.height() / 2, size.width(), size.height());
    return makeSprite(rect, scale, [&](QPainter &painter) {
        paintCapsule(painter, rect, light().surface);
        painter.setFont(font);
        painter.setPen(light().ink);
        painter.drawText(rect, Qt::AlignCenter | Qt::TextSingleLine, shown);
    });
}

// Must use the same height formula as pillSprite, because paintColumn lays out its rows with this
// value before it draws the pills.
double pillHeight(const QFont &font, double padY)
{
    return QFontMetricsF(font).height() + 2 * padY;
}

// A pen straddles the path it follows, so the ellipse shrinks by half the pen width. A ring 4 wide
// on a 104 point disc follows a circle 100 across and covers radii from 48 to 52.
void paintRing(QPainter &painter, const QRectF &circle, const QColor &colour, double width)
{
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(colour, width));
    const double inset = width / 2; // drawn inside the circle's edge
    painter.drawEllipse(circle.adjusted(inset, inset, -inset, -inset));
}

// A simple trophy: cup, handles, stem and base, centred at the origin, about `size` tall.
QPainterPath trophyPath(double size)
{
    // The coordinates below are in units of one 54th of `size`. At size 54 they are plain points,
    // running from -22 to 22 down and from -25 to 25 across.
    const double s = size / 54;
    QPainterPath cup;
    cup.moveTo(-16 * s, -22 * s);
    cup.lineTo(16 * s, -22 * s);
    cup.cubicTo(16 * s, 0, 8 * s, 8 * s, 0, 8 * s);
    cup.cubicTo(-8 * s, 8 * s, -16 * s, 0, -16 * s, -22 * s);
    cup.closeSubpath();
    QPainterPath handles;
    handles.addEllipse(QPointF(-17 * s, -12 * s), 8 * s, 8 * s);
    handles.addEllipse(QPointF(17 * s, -12 * s), 8 * s, 8 * s);
    QPainterPath holes;
    holes.addEllipse(QPointF(-17 * s, -12 * s), 4 * s, 4 * s);
    holes.addEllipse(QPointF(17 * s, -12 * s), 4 * s, 4 * s);
    // The holes are cut from the handles before the union. They reach x = -13 and 13, inside the
    // cup's rim, so cutting them afterwards would bite into the cup.
    QPainterPath path = cup.united(handles.subtracted(holes));
    path.addRect(QRectF(-3 * s, 7 * s, 6 * s, 8 * s));
    path.addRoundedRect(QRectF(-12 * s, 15 * s, 24 * s, 7 * s), 2 * s, 2 * s);
    return path.simplified();
}

Sprite trophySprite(double scale)
{
    const QPainterPath path = trophyPath(54);
    // The shadow is the same shape 3 points lower, so the bounds grow by 3 at the bottom to keep
    // it from being cut off.
    return makeSprite(path.boundingRect().adjusted(0, 0, 0, 3), scale, [&](QPainter &painter) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(light().shadowSoft);
        painter.drawPath(path.translated(0, 3));
        painter.setBrush(light().buddy1);
        painter.drawPath(path);
    });
}

Sprite dotSprite(const QColor &fill, double scale)
{
    const QRectF circle(-dotSize / 2, -dotSize / 2, dotSize, dotSize);
    return makeSprite(circle, scale, [&](QPainter &painter) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(fill);
        painter.drawEllipse(circle);
        // The ring covers the outer 2 points of the disc, which leaves 14 points of the fill
        // colour visible.
        paintRing(painter, circle, light().white, 2);
    });
}

// `time` counts from the start of the confetti. Each piece's place follows from its index and the
// time alone, so frames can be drawn in any order and still agree.
void paintConfetti(QPainter &painter, double time)
{
    // Written as a negation so that a NaN time draws nothing either.
    if (!(time > 0))
        return;
    const QColor colours[] = {light().buddy1, light().buddy2, light().buddy3, light().buddyBonus};
    static const QPainterPath piece = [] {
        QPainterPath path;
        path.addRoundedRect(QRectF(-4.5, -7, 9, 14), 2, 2);
        return path;
    }();
    painter.setPen(Qt::NoPen);
    const QTransform base = painter.transform();
    for (int n = 0; n < 48; ++n) {
        // The fraction of a large sine serves as a repeatable scatter: a piece gets the same x in
        // every frame, where a random number would make it jump about.
        const double noise = std::sin(12.9898 * n) * 43758.5453;
        const double x = std::fabs(noise - std::trunc(noise)) * TL::width;
        const double speed = 220 + 160 * (0.5 + 0.5 * std::cos(78.233 * n));
        // Pieces start up to 0.4 seconds apart and wait at y = -20, hidden above the frame. Piece
        // 0 falls at 380 points a second, so after one second it is at 360.
        const double y = std::max(0.0, time - 0.08 * (n % 6)) * speed - 20;
        if (y - 20 > TL::height)
            continue; // below the frame
        // Starts again from the caller's transformation for each piece, so turns and offsets do
        // not pile up from one piece to the next.
        QTransform transform = base;
        transform.translate(x, y);
        transform.rotate(300 * time + 37 * n);
        painter.setTransform(transform);
        painter.setBrush(colours[n % 4]);
        painter.drawPath(piece);
    }
    painter.setTransform(base);
}

} // namespace

// What a scene draws the same in every frame, at one scale.
struct DuelClipScene::Cache
{
    double scale = 0;
    QImage background; // opaque, the whole frame
    // Declared before pointsHeight, whose initialiser reads it; members are initialised in the
    // order of declaration.
    QFont points = pointsFont();
    double pointsHeight = pillHeight(points, 0);
    // The font and padding must match those given to the name pills in cache(), or the column is
    // measured for another height than the one drawn.
    double nameHeight = pillHeight(Brand::face(u"Nunito-ExtraBold", 17), 3);
    Sprite leftName;
    Sprite rightName;
    Sprite leftFigure;
    Sprite rightFigure;
    Sprite vs;
    Sprite trophy;
    Sprite wordmark;
    double wordmarkHeight = 0;
    Sprite dots[4]; // not landed, then the first, second and later landed dots
    // Each side's figure as last turned and scaled by the verdict.
    struct Turned
    {
        // Rotation and scale are the values the sprite was drawn for; paintColumn redraws it when
        // either differs.
        double rotation = 0;
        double scale = 1;
        Sprite sprite;
    } turned[2];
    // The points pills, by number, made when a number first shows.
    std::map<int, Sprite> pointPills;

    // The returned reference stays valid when further numbers are added, because a std::map does
    // not move its elements.
    const Sprite &pointsPill(int value)
    {
        auto it = pointPills.find(value);
        if (it == pointPills.end())
            it = pointPills.emplace(value, pillSprite(QString::number(value), points, 18, 0, scale)).first;
        return it->second;
    }
};

DuelClipScene::DuelClipScene(DuelClipPlayer left, DuelClipPlayer right, double time)
    : m_left(std::move(left)), m_right(std::move(right)), m_time(time)
{
}

// Defined here because destroying the unique_ptr needs the complete Cache, which the header only
// declares.
DuelClipScene::~DuelClipScene() = default;

DuelClipScene::DuelClipScene(const DuelClipScene &other)
    : m_left(other.m_left), m_right(other.m_right), m_time(other.m_time)
{
}

DuelClipScene &DuelClipScene::operator=(const DuelClipScene &other)
{
    if (this != &other) {
        m_left = other.m_left;
        m_right = other.m_right;
        m_time = other.m_time;
        // The sprites show the previous players' names and figures, so they have to be drawn
        // again.
        m_cache.reset();
    }
    return *this;
}

// Keeps one scale at a time. Asking for another replaces the Cache and leaves earlier references
// to it dangling, and alternating between two scales redraws everything on each switch.
DuelClipScene::Cache &DuelClipScene::cache(double scale) const
{
    if (m_cache && qFuzzyCompare(m_cache->scale, scale))
        return *m_cache;
    auto cache = std::make_unique<Cache>();
    cache->scale = scale;

    const QRectF frame(0, 0, TL::width, TL::height);
    // At scale 2 this is 720 by 1280 pixels. paintInto accepts a target of just this size.
    cache->background = QImage(qRound(TL::width * scale), qRound(TL::height * scale), QImage::Format_RGB32);
    cache->background.fill(light().playerB);
    {
        QPainter painter(&cache->background);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.scale(scale, scale);
        painter.fillPath(diagonalSplit(frame), light().playerA);
        QLinearGradient shine(0, 0, 0, TL::height / 2);
        shine.setColorAt(0, light().shine);
        // The gradient ends in the same colour with zero alpha, so it fades out by the middle of
        // the frame without drifting towards another hue.
        QColor clear = light().shine;
        clear.setAlpha(0);
        shine.setColorAt(1, clear);
        painter.fillRect(QRectF(0, 0, TL::width, TL::height / 2), shine);
    }

    const QFont name = Brand::face(u"Nunito-ExtraBold", 17);
    cache->leftName = pillSprite(m_left.name, name, 12, 3, scale, figureFrame);
    cache->rightName = pillSprite(m_right.name, name, 12, 3, scale, figureFrame);
    // Room for a blob's outline around the figure's frame.
    const QRectF figureBounds(-figureFrame / 2 - 8, -figureFrame / 2 - 8, figureFrame + 16, figureFrame + 16);
    cache->leftFigure = makeSprite(figureBounds, scale, [&](QPainter &p) { paintFigure(p, m_left, {}); });
    cache->rightFigure = makeSprite(figureBounds, scale, [&](QPainter &p) { paintFigure(p, m_right, {}); });
    cache->vs = pillSprite(u"VS"_s, Brand::face(u"Nunito-Black", 30), 16, 6, scale);
    cache->trophy = trophySprite(scale);

    const QFont wordmark = Brand::face(u"Nunito-Black", 34);
    cache->wordmarkHeight = QFontMetricsF(wordmark).height() + 2 * 22;
    // The bar's anchor is its top-left corner, unlike the pills and dots, which are anchored at
    // their centre. paintStage positions it accordingly.
    const QRectF bar(0, 0, TL::width, cache->wordmarkHeight);
    cache->wordmark = makeSprite(bar, scale, [&](QPainter &painter) {
        painter.fillRect(bar, light().surface);
        painter.setFont(wordmark);
        painter.setPen(light().ink);
        painter.drawText(bar, Qt::AlignCenter | Qt::TextSingleLine, u"Morvane"_s);
    });

    // The order matters: paintColumn picks index 0 for a dot that has not landed and 1 to 3 for
    // landed ones.
    const QColor fills[] = {light().scrimLight, light().buddy1, light().buddy2, light().buddy3};
    for (int i = 0; i < 4; ++i)
        cache->dots[i] = dotSprite(fills[i], scale);
    // Handed over only when complete, so an exception while drawing leaves the former cache in
    // place.
    m_cache = std::move(cache);
    return *m_cache;
}

void DuelClipScene::paint(QPainter &painter) const
{
    const double scale = painter.transform().m11();
    // A painter whose horizontal factor is zero or negative falls back to sprites made at scale 1.
    Cache &cache = this->cache(scale > 0 ? scale : 1);
    const QRectF frame(0, 0, TL::width, TL::height);
    painter.save();
    painter.setClipRect(frame); // a rectangle: clipped without anti-aliasing
    painter.drawImage(frame, cache.background);
    paintStage(painter, cache);
    painter.restore();
}

bool DuelClipScene::paintInto(QImage &target) const
{
    if (target.isNull() || target.format() != QImage::Format_RGB32 || target.width() < 1)
        return false;
    const double scale = target.width() / TL::width;
    Cache &cache = this->cache(scale);
    // The width alone sets the scale, so the height must agree with it: a target 720 wide has to
    // be 1280 high. On a mismatch the target is left untouched, though the cache has already been
    // built for that scale.
    if (target.size() != cache.background.size())
        return false;
    // The background is copied, not drawn: most of every frame is the same.
    const qsizetype rowBytes = qsizetype(cache.background.width()) * 4;
    // Copied row by row, because the two images may pad their rows differently.
    for (int y = 0; y < target.height(); ++y)
        std::memcpy(target.scanLine(y), cache.background.constScanLine(y), size_t(rowBytes));
    QPainter painter(&target);
    painter.scale(scale, scale);
    paintStage(painter, cache);
    return painter.end();
}

// Draws from back to front on top of a background that is already there: columns, VS pill,
// trophies, confetti, wordmark.
void DuelClipScene::paintStage(QPainter &painter, Cache &cache) const
{
    const double t = m_time;
    const double scale = cache.scale;
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setRenderHint(QPainter::TextAntialiasing);

    painter.save();
    // The shake moves the columns, the pill and the trophies together. Background, confetti and
    // wordmark stay still.
    painter.translate(TL::shake(t), 0);
    paintColumn(painter, DuelClipSide::left, m_left, m_right);
    paintColumn(painter, DuelClipSide::right, m_right, m_left);
    if (const double vsScale = TL::vsScale(t); vsScale > 0) {
        painter.save();
        painter.translate(0.5 * TL::width, 0.33 * TL::height);
        // While the factor differs from 1, drawSprite filters the pill; once it settles at 1 the
        // pill is copied pixel for pixel.
        painter.scale(vsScale, vsScale);
        drawSprite(painter, cache.vs, {}, scale);
        painter.restore();
    }
    if (TL::trophyShown(t)) {
        // Both checks can hold, since isWinner counts a tie for either side. The trophies then
        // appear over both columns, at their resting centres of 97.2 and 262.8.
        if (TL::isWinner(m_left, m_right))
            drawSprite(painter, cache.trophy, {0.27 * TL::width, TL::trophyY(t)}, scale);
        if (TL::isWinner(m_right, m_left))
            drawSprite(painter, cache.trophy, {0.73 * TL::width, TL::trophyY(t)}, scale);
    }
    painter.restore();

    paintConfetti(painter, t - 5.6);
    if (TL::wordmarkShown(t))
        drawSprite(painter, cache.wordmark,
                   {0, TL::height - cache.wordmarkHeight + TL::wordmarkOffset(t)}, scale);
}

void DuelClipScene::paintColumn(QPainter &painter, DuelClipSide side, const DuelClipPlayer &self,
                                const DuelClipPlayer &other) const
{
    Cache &cache = *m_cache;
    const double scale = cache.scale;
    const double t = m_time;
    const double x = TL::columnX(side, t);
    // The sum repeats the steps of y below and must change with them, or the column is no longer
    // centred. Apart from the two pill heights it comes to 240 points.
    const double total = cache.pointsHeight + 30 + columnSpacing + figureFrame + columnSpacing + dotSize
                         + columnSpacing + cache.nameHeight;
    double y = 0.5 * TL::height - total / 2;

    drawSprite(painter, cache.pointsPill(TL::shownPoints(side, self, t)), {x, y + cache.pointsHeight / 2}, scale);
    y += cache.pointsHeight + 30 + columnSpacing;

    const double jump = TL::jump(side, self.ticks, t);
    const bool winner = TL::isWinner(self, other);
    const double figureScale = TL::figureScale(winner, t);
    const double rotation = TL::figureRotation(side, winner, t);
    // Scale and turn about the bottom centre of the lifted frame.
    const QPointF pivot(x, y + figureFrame - 46 * jump);
    const Sprite &figure = side == DuelClipSide::left ? cache.leftFigure : cache.rightFigure;
    if (rotation == 0 && figureScale == 1) {
        // The figure's anchor is its centre, half a frame above the pivot.
        drawSprite(painter, figure, pivot + QPointF(0, -figureFrame / 2), scale);
    } else {
        // The verdict's end holds still for seconds: its turned figure is drawn once.
        Cache::Turned &turned = cache.turned[side == DuelClipSide::left ? 0 : 1];
        // An exact comparison is enough: the values change while the verdict is moving and repeat
        // exactly from 6.1 seconds on, when its progress is clamped to 1.
        if (turned.rotation != rotation || turned.scale != figureScale || turned.sprite.image.isNull()) {
            QTransform transform;
            transform.rotate(rotation);
            transform.scale(figureScale, figureScale);
            // The box around the turned and scaled figure, with the pivot at the origin, so the
            // new sprite is large enough for its corners.
            const QRectF bounds = transform.mapRect(QRectF(figure.offset + QPointF(0, -figureFrame / 2),
                                                           QSizeF(figure.image.size()) / scale));
            turned = {rotation, figureScale, makeSprite(bounds, scale, [&](QPainter &p) {
                          // Combined with the sprite painter's scale and offset rather than
                          // replacing them. Drawing the figure anew at its final size lets
                          // drawSprite copy it instead of filtering it.
                          p.setTransform(transform, true);
                          paintFigure(p, self, {0, -figureFrame / 2});
                      })};
        }
        drawSprite(painter, turned.sprite, pivot, scale);
    }
    y += figureFrame + columnSpacing;

    // At least three dots are shown, even for a player with fewer items.
    const int dots = std::max(self.items, 3);
    const int landed = TL::landedCount(side, self.ticks, t);
    const double rowWidth = dots * dotSize + (dots - 1) * 8;
    for (int i = 0; i < dots; ++i) {
        // Three dots make a row 70 points wide, with centres at x - 26, x and x + 26.
        const QPointF centre(x - rowWidth / 2 + dotSize / 2 + i * (dotSize + 8), y + dotSize / 2);
        // Landed dots take colours 1, 2 and 3 in turn, and from the fourth on they stay with 3.
        const Sprite &dot = cache.dots[i >= landed ? 0 : 1 + std::min(i, 2)];
        // The latest landed dot swells by up to 40 percent, in step with the figure's jump.
        if (i == landed - 1 && jump > 0) {
            const double dotScale = 1 + 0.4 * jump;
            painter.save();
            painter.translate(centre);
            painter.scale(dotScale, dotScale);
            drawSprite(painter, dot, {}, scale);
            painter.restore();
        } else {
            drawSprite(painter, dot, centre, scale);
        }
    }
    y += dotSize + columnSpacing;

    drawSprite(painter, side == DuelClipSide::left ? cache.leftName : cache.rightName,
               {x, y + cache.nameHeight / 2}, scale);
}

// Draws the figure around `centre` from its source picture. This is costly for a blob, so it runs
// when a sprite is made and not for every frame.
void DuelClipScene::paintFigure(QPainter &painter, const DuelClipPlayer &player, const QPointF &centre) const
{
    using Kind = DuelClipPlayer::FigureKind;
    const QRectF disc(centre - QPointF(52, 52), QSizeF(104, 104));
    const bool hasImage = !player.image.isNull();
    if (player.figure == Kind::blob && hasImage) {
        // The whole blob fits inside the frame: a picture of 300 by 600 becomes 75 by 150.
        const QSizeF fitted = QSizeF(player.image.size()).scaled(150, 150, Qt::KeepAspectRatio);
        const QRectF target(centre - QPointF(fitted.width() / 2, fitted.height() / 2), fitted);
        // The sticker outline: the blob's silhouette in white, spread 4 points around it.
        QImage silhouette = player.image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
        {
            QPainter tint(&silhouette);
            // SourceIn keeps the alpha already in the image and replaces its colour, which turns
            // the blob into a white shape with the same soft edge.
            tint.setCompositionMode(QPainter::CompositionMode_SourceIn);
            tint.fillRect(silhouette.rect(), light().white);
        }
        // Sixteen copies, 22.5 degrees apart, go once round the circle.
        for (int step = 0; step < 16; ++step) {
            const double angle = step * std::numbers::pi / 8;
            painter.drawImage(target.translated(4 * std::cos(angle), 4 * std::sin(angle)), silhouette);
        }
        painter.drawImage(target, player.image);
        return;
    }
    if (player.figure == Kind::photo && hasImage) {
        // The photo covers the disc and the excess is clipped: one of 400 by 200 becomes 208 by
        // 104 and loses 52 points on either side.
        const QSizeF filled = QSizeF(player.image.size()).scaled(104, 104, Qt::KeepAspectRatioByExpanding);
        painter.save();
        QPainterPath clip;
        clip.addEllipse(disc);
        painter.setClipPath(clip, Qt::IntersectClip);
        painter.drawImage(QRectF(centre - QPointF(filled.width() / 2, filled.height() / 2), filled), player.image);
        // Drops the circular clip before the ring is drawn, so the clip does not cut into the
        // ring's edge.
        painter.restore();
        paintRing(painter, disc, light().white, 4);
        return;
    }
    // The initial, also for a picture that is missing.
    const MVPlayerPalette &palette = Brand::palette(player.slot == PlayerSlot::b ? u"b" : u"a",
                                                    Brand::ColorScheme::Light);
    painter.setPen(Qt::NoPen);
    painter.setBrush(palette.fill);
    painter.drawEllipse(disc);
    paintRing(painter, disc, light().white, 4);
    painter.setFont(pointsFont());
    painter.setPen(palette.onFill);
    painter.drawText(disc, Qt::AlignCenter | Qt::TextSingleLine, TL::initial(player.name));
}

QImage DuelClipScene::image(double scale) const
{
    QImage image(qRound(TL::width * scale), qRound(TL::height * scale), QImage::Format_RGB32);
    // Rounding can make width and height disagree. At scale 1.001 the image is 360 by 641 while
    // paintInto expects 640 rows, so the frame is drawn through paint() instead, over a fill that
    // covers pixels it may not reach.
    if (!paintInto(image)) {
        image.fill(light().playerB);
        QPainter painter(&image);
        painter.scale(scale, scale);
        paint(painter);
    }
    return image;
}

} // namespace Morvane
