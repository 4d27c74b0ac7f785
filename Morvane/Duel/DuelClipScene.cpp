#include "Morvane/Duel/DuelClipScene.h"

#include "Morvane/Brand/Brand.h"
#include "Morvane/Duel/DiagonalSplit.h"

#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <numbers>

using namespace Qt::StringLiterals;

namespace Morvane {

bool DuelClipPlayer::operator==(const DuelClipPlayer &other) const
{
    const bool sameFigure = figure == other.figure
                            && (figure == FigureKind::initial || image == other.image);
    return name == other.name && slot == other.slot && sameFigure && points == other.points
           && ticks == other.ticks && items == other.items;
}

namespace DuelClipTimeline {

namespace {
double clamp01(double x)
{
    return std::isnan(x) ? 0 : std::clamp(x, 0.0, 1.0);
}
double verdict(double t)
{
    return easeOutBack(clamp01((t - 5.6) * 2));
}
} // namespace

double easeOutBack(double progress)
{
    const double p = clamp01(progress) - 1;
    return 1 + 2.70158 * p * p * p + 1.70158 * p * p;
}

double columnX(DuelClipSide side, double t)
{
    const double e = easeOutBack(clamp01(t / 0.9));
    return side == DuelClipSide::left ? 0.27 * width - 0.7 * width * (1 - e)
                                      : 0.73 * width + 0.7 * width * (1 - e);
}

double shake(double t)
{
    return t >= 0.9 && t <= 1.1 ? 4 * std::sin(90 * t) : 0;
}

double vsScale(double t)
{
    const double p = clamp01((t - 0.9) * 4);
    return p <= 0 ? 0 : 2.4 - 1.4 * p;
}

double landingTime(DuelClipSide side, int tick)
{
    return 1.6 + 0.9 * tick + (side == DuelClipSide::right ? 0.45 : 0);
}

int landedCount(DuelClipSide side, int ticks, double t)
{
    // A nanosecond of slack, so that 1.6 + 0.45 lands at 2.05 despite binary rounding.
    constexpr double slack = 1e-9;
    int count = 0;
    for (int k = 0; k < ticks && landingTime(side, k) <= t + slack; ++k)
        ++count;
    return count;
}

double jump(DuelClipSide side, int ticks, double t)
{
    for (int k = 0; k < ticks; ++k) {
        const double x = (t - landingTime(side, k)) / 0.4;
        if (x > 0 && x < 1)
            return std::sin(std::numbers::pi * x);
        if (x <= 0)
            break; // later ticks land later still
    }
    return 0;
}

int shownPoints(DuelClipSide side, const DuelClipPlayer &player, double t)
{
    if (player.ticks <= 0)
        return t >= 5.6 ? player.points : 0;
    const double share = double(landedCount(side, player.ticks, t)) * player.points / player.ticks;
    return int(std::round(share)); // halves away from zero
}

bool isWinner(const DuelClipPlayer &self, const DuelClipPlayer &other)
{
    return self.points >= other.points;
}

double figureScale(bool winner, double t)
{
    const double v = verdict(t);
    return winner ? 1 + 0.22 * v : 1 - 0.14 * v;
}

double figureRotation(DuelClipSide side, bool winner, double t)
{
    if (winner)
        return 0;
    const double degrees = 9 * verdict(t);
    return side == DuelClipSide::left ? -degrees : degrees;
}

bool trophyShown(double t)
{
    return t >= 5.8;
}

double trophyY(double t)
{
    return height * (0.06 + 0.12 * easeOutBack(clamp01((t - 5.8) * 2)));
}

bool wordmarkShown(double t)
{
    return clamp01((t - 7.4) / 0.4) > 0;
}

double wordmarkOffset(double t)
{
    return 120 * (1 - easeOutBack(clamp01((t - 7.4) / 0.4)));
}

QString initial(const QString &name)
{
    return Brand::avatarInitial(name);
}

} // namespace DuelClipTimeline

namespace {

namespace TL = DuelClipTimeline;

const Brand::Colors &light()
{
    return Brand::colors(Brand::ColorScheme::Light);
}

void paintCapsule(QPainter &painter, const QRectF &rect, const QColor &colour)
{
    const double radius = rect.height() / 2;
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    painter.drawRoundedRect(rect, radius, radius);
}

// A text on a capsule centred at `centre`; the capsule is at most `maxWidth` wide.
void paintPill(QPainter &painter, const QString &text, const QFont &font, QPointF centre,
               double padX, double padY, double maxWidth = 0)
{
    const QFontMetricsF metrics(font);
    QString shown = text;
    double textWidth = metrics.horizontalAdvance(text);
    if (maxWidth > 0 && textWidth + 2 * padX > maxWidth) {
        shown = metrics.elidedText(text, Qt::ElideRight, maxWidth - 2 * padX);
        textWidth = metrics.horizontalAdvance(shown);
    }
    const QSizeF size(textWidth + 2 * padX, metrics.height() + 2 * padY);
    const QRectF rect(centre - QPointF(size.width() / 2, size.height() / 2), size);
    paintCapsule(painter, rect, light().surface);
    painter.setFont(font);
    painter.setPen(light().ink);
    painter.drawText(rect, Qt::AlignCenter | Qt::TextSingleLine, shown);
}

double pillHeight(const QFont &font, double padY)
{
    return QFontMetricsF(font).height() + 2 * padY;
}

QFont pointsFont()
{
    QFont font = Brand::face(u"Nunito-Black", 48);
    font.setStyleStrategy(QFont::PreferAntialias);
    return font;
}

QFont nameFont()
{
    return Brand::face(u"Nunito-ExtraBold", 17);
}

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
    QPainterPath path = cup.united(handles.subtracted(holes));
    path.addRect(QRectF(-3 * s, 7 * s, 6 * s, 8 * s));
    path.addRoundedRect(QRectF(-12 * s, 15 * s, 24 * s, 7 * s), 2 * s, 2 * s);
    return path.simplified();
}

void paintTrophy(QPainter &painter, QPointF centre)
{
    const QPainterPath path = trophyPath(54);
    painter.setPen(Qt::NoPen);
    painter.setBrush(light().shadowSoft);
    painter.drawPath(path.translated(centre + QPointF(0, 3)));
    painter.setBrush(light().buddy1);
    painter.drawPath(path.translated(centre));
}

void paintConfetti(QPainter &painter, double time)
{
    if (!(time > 0))
        return;
    const QColor colours[] = {light().buddy1, light().buddy2, light().buddy3, light().buddyBonus};
    painter.setPen(Qt::NoPen);
    for (int n = 0; n < 48; ++n) {
        const double noise = std::sin(12.9898 * n) * 43758.5453;
        const double x = std::fabs(noise - std::trunc(noise)) * TL::width;
        const double speed = 220 + 160 * (0.5 + 0.5 * std::cos(78.233 * n));
        const double y = std::max(0.0, time - 0.08 * (n % 6)) * speed - 20;
        if (y - 20 > TL::height)
            continue; // below the frame
        painter.save();
        painter.translate(x, y);
        painter.rotate(300 * time + 37 * n);
        painter.setBrush(colours[n % 4]);
        painter.drawRoundedRect(QRectF(-4.5, -7, 9, 14), 2, 2);
        painter.restore();
    }
}

void paintWordmark(QPainter &painter, double t)
{
    if (!TL::wordmarkShown(t))
        return;
    const QFont font = Brand::face(u"Nunito-Black", 34);
    const double barHeight = QFontMetricsF(font).height() + 2 * 22;
    const QRectF bar(0, TL::height - barHeight + TL::wordmarkOffset(t), TL::width, barHeight);
    painter.setPen(Qt::NoPen);
    painter.fillRect(bar, light().surface);
    painter.setFont(font);
    painter.setPen(light().ink);
    painter.drawText(bar, Qt::AlignCenter | Qt::TextSingleLine, u"Morvane"_s);
}

} // namespace

DuelClipScene::DuelClipScene(DuelClipPlayer left, DuelClipPlayer right, double time)
    : m_left(std::move(left)), m_right(std::move(right)), m_time(time)
{
}

void DuelClipScene::paint(QPainter &painter) const
{
    const double t = m_time;
    const QRectF frame(0, 0, TL::width, TL::height);
    painter.save();
    painter.setClipRect(frame); // a rectangle: clipped without anti-aliasing
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setRenderHint(QPainter::TextAntialiasing);

    painter.fillRect(frame, light().playerB);
    painter.fillPath(diagonalSplit(frame), light().playerA);
    QLinearGradient shine(0, 0, 0, TL::height / 2);
    shine.setColorAt(0, light().shine);
    QColor clear = light().shine;
    clear.setAlpha(0);
    shine.setColorAt(1, clear);
    painter.fillRect(QRectF(0, 0, TL::width, TL::height / 2), shine);

    painter.save();
    painter.translate(TL::shake(t), 0);
    paintColumn(painter, DuelClipSide::left, m_left, m_right);
    paintColumn(painter, DuelClipSide::right, m_right, m_left);
    if (const double scale = TL::vsScale(t); scale > 0) {
        painter.save();
        painter.translate(0.5 * TL::width, 0.33 * TL::height);
        painter.scale(scale, scale);
        paintPill(painter, u"VS"_s, Brand::face(u"Nunito-Black", 30), {}, 16, 6);
        painter.restore();
    }
    if (TL::trophyShown(t)) {
        if (TL::isWinner(m_left, m_right))
            paintTrophy(painter, {0.27 * TL::width, TL::trophyY(t)});
        if (TL::isWinner(m_right, m_left))
            paintTrophy(painter, {0.73 * TL::width, TL::trophyY(t)});
    }
    painter.restore();

    paintConfetti(painter, t - 5.6);
    paintWordmark(painter, t);
    painter.restore();
}

void DuelClipScene::paintColumn(QPainter &painter, DuelClipSide side, const DuelClipPlayer &self,
                                const DuelClipPlayer &other) const
{
    const double t = m_time;
    const double x = TL::columnX(side, t);
    const QFont points = pointsFont();
    const QFont name = nameFont();
    const double pointsHeight = pillHeight(points, 0);
    const double nameHeight = pillHeight(name, 3);
    constexpr double spacing = 14, figureSize = 150, dotSize = 18;
    const double total = pointsHeight + 30 + spacing + figureSize + spacing + dotSize + spacing + nameHeight;
    double y = 0.5 * TL::height - total / 2;

    paintPill(painter, QString::number(TL::shownPoints(side, self, t)), points,
              {x, y + pointsHeight / 2}, 18, 0);
    y += pointsHeight + 30 + spacing;

    const double jump = TL::jump(side, self.ticks, t);
    const bool winner = TL::isWinner(self, other);
    const double scale = TL::figureScale(winner, t);
    painter.save();
    // Scale and turn about the bottom centre of the lifted frame.
    painter.translate(x, y + figureSize - 46 * jump);
    painter.rotate(TL::figureRotation(side, winner, t));
    painter.scale(scale, scale);
    paintFigure(painter, self, {0, -figureSize / 2});
    painter.restore();
    y += figureSize + spacing;

    const int dots = std::max(self.items, 3);
    const int landed = TL::landedCount(side, self.ticks, t);
    const double rowWidth = dots * dotSize + (dots - 1) * 8;
    const QColor fills[] = {light().buddy1, light().buddy2, light().buddy3};
    for (int i = 0; i < dots; ++i) {
        const QPointF centre(x - rowWidth / 2 + dotSize / 2 + i * (dotSize + 8), y + dotSize / 2);
        const double dotScale = i == landed - 1 ? 1 + 0.4 * jump : 1;
        painter.save();
        painter.translate(centre);
        painter.scale(dotScale, dotScale);
        const QRectF circle(-dotSize / 2, -dotSize / 2, dotSize, dotSize);
        painter.setPen(Qt::NoPen);
        painter.setBrush(i >= landed ? light().scrimLight : fills[std::min(i, 2)]);
        painter.drawEllipse(circle);
        paintRing(painter, circle, light().white, 2);
        painter.restore();
    }
    y += dotSize + spacing;

    paintPill(painter, self.name, name, {x, y + nameHeight / 2}, 12, 3, figureSize);
}

void DuelClipScene::paintFigure(QPainter &painter, const DuelClipPlayer &player, const QPointF &centre) const
{
    using Kind = DuelClipPlayer::FigureKind;
    const QRectF disc(centre - QPointF(52, 52), QSizeF(104, 104));
    const bool hasImage = !player.image.isNull();
    if (player.figure == Kind::blob && hasImage) {
        const QSizeF fitted = QSizeF(player.image.size()).scaled(150, 150, Qt::KeepAspectRatio);
        const QRectF target(centre - QPointF(fitted.width() / 2, fitted.height() / 2), fitted);
        // The sticker outline: the blob's silhouette in white, spread 4 points around it.
        QImage silhouette = player.image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
        {
            QPainter tint(&silhouette);
            tint.setCompositionMode(QPainter::CompositionMode_SourceIn);
            tint.fillRect(silhouette.rect(), light().white);
        }
        for (int step = 0; step < 16; ++step) {
            const double angle = step * std::numbers::pi / 8;
            painter.drawImage(target.translated(4 * std::cos(angle), 4 * std::sin(angle)), silhouette);
        }
        painter.drawImage(target, player.image);
        return;
    }
    if (player.figure == Kind::photo && hasImage) {
        const QSizeF filled = QSizeF(player.image.size()).scaled(104, 104, Qt::KeepAspectRatioByExpanding);
        painter.save();
        QPainterPath clip;
        clip.addEllipse(disc);
        painter.setClipPath(clip, Qt::IntersectClip);
        painter.drawImage(QRectF(centre - QPointF(filled.width() / 2, filled.height() / 2), filled), player.image);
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
    image.fill(light().playerB);
    QPainter painter(&image);
    painter.scale(scale, scale);
    paint(painter);
    painter.end();
    return image;
}

} // namespace Morvane
