#pragma once

// Where the window's buttons sit, as the desktop lays them out: GNOME's
// org.gnome.desktop.wm.preferences button-layout, "left:right" with comma-separated names
// ("appmenu:minimize,maximize,close"). Only "close", "minimize" and "maximize" are buttons the shell
// draws; every other name ("appmenu", "menu", "icon", "spacer", anything unknown) is left out.

#include <QString>
#include <QStringList>

#include <optional>

namespace DesignKit {

struct DKWindowButtonLayout
{
    // The buttons from the window's left edge inwards, and on the right from the middle outwards.
    QStringList left;
    QStringList right;

    // What a desktop without the setting gets: the buttons on the right.
    static inline const QString fallback = QStringLiteral("appmenu:minimize,maximize,close");

    // A missing or blank setting is the fallback; without ':' every button is on the left. A name
    // given twice counts once, where it first stands.
    static DKWindowButtonLayout parse(const std::optional<QString> &setting);

    bool operator==(const DKWindowButtonLayout &) const = default;
};

} // namespace DesignKit
