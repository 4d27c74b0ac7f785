#pragma once

// What the guard's end-to-end tests do on the screen: see that the overlay covers it, and type a
// pack into it with the keyboard alone.

#include "Desktop.h"
#include "Morvane/Brand/Brand.h"

#include <QImage>
#include <QProcessEnvironment>
#include <QTest>

namespace EndToEnd {

// The overlay's background at every one of `probes` of the screen.
inline bool coveredAt(const QImage &shot, const QList<QPoint> &probes)
{
    if (shot.isNull())
        return false;
    const QColor background = Brand::colors(Brand::ColorScheme::Light).bg;
    for (const QPoint &p : probes) {
        if (shot.pixelColor(p) != background)
            return false;
    }
    return true;
}

// The overlay's background at every corner of the screen.
inline bool coveredByOverlay(const QImage &shot)
{
    return coveredAt(shot, {{2, 2}, {shot.width() - 3, 2}, {2, shot.height() - 3}, {shot.width() - 3, shot.height() - 3}});
}

// Through the pack flow with the keyboard alone: yesterday's catch-up goes on with Return, the
// week's questions are answered with "Diese Woche ohne alles" (the page's first stop for Tab,
// pressed with Space), three items are typed with Return after each, and Return on the summary
// saves (the later ones fall on the success screen and do nothing). Screenshots named after
// `prefix` show the steps.
inline bool typePack(const QProcessEnvironment &env, const QString &prefix)
{
    QTest::qWait(3000); // the fade-in and the form's first frame, also on a busy machine
    const auto key = [&](const QString &name) {
        const bool ok = xdotool(env, {QStringLiteral("key"), name});
        QTest::qWait(400); // each step fades in
        return ok;
    };
    const auto type = [&](const QString &text) {
        return xdotool(env, {QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("30"), text});
    };
    if (!key(QStringLiteral("Return")))
        return false;
    if (!key(QStringLiteral("Tab")) || !key(QStringLiteral("space")))
        return false;
    screenShowing(env, prefix + QStringLiteral("-after-week.png"), [](const QImage &) { return true; });
    for (const QString &title : {QStringLiteral("Laufen"), QStringLiteral("Lesen"), QStringLiteral("Kochen")}) {
        if (!type(title) || !key(QStringLiteral("Return")))
            return false;
    }
    screenShowing(env, prefix + QStringLiteral("-summary.png"), [](const QImage &) { return true; });
    return key(QStringLiteral("Return")) && key(QStringLiteral("Return")) && key(QStringLiteral("Return"));
}

} // namespace EndToEnd
