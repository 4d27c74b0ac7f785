#pragma once

// Walks the focus chain of a shown Qt Quick window as a keyboard user does: real Tab (or
// Shift+Tab) presses, one at a time, reading the window's active focus item after each. The walk
// ends when the focus comes back to where the first Tab put it, stays where it was (a trap), or
// after `limit` presses without coming round. For each stop it keeps the item, its name (object
// name, else accessible name) and whether it lies inside the visible area of the window and of
// every clipping item around it, once the page had time to scroll.
//     const TabWalk walk = TabWalk::run(window);
//     QVERIFY(walk.cycles); QVERIFY(walk.has(u"saveButton")); QVERIFY(walk.allVisible());

#include <QAccessible>
#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>
#include <QStringList>
#include <QTest>

#include <algorithm>

struct TabWalk
{
    struct Stop
    {
        QPointer<QQuickItem> item;
        QString name;
        bool visible = false;
    };

    QList<Stop> stops;
    // The focus came back to the first stop.
    bool cycles = false;
    // A press left the focus where it was.
    bool stuck = false;

    static QString nameOf(QQuickItem *item)
    {
        if (!item)
            return QString();
        if (!item->objectName().isEmpty())
            return item->objectName();
        if (QAccessibleInterface *face = QAccessible::queryAccessibleInterface(item))
            return face->text(QAccessible::Name);
        return QString();
    }

    // Whether the item's bounds lie inside the window and inside every clipping ancestor.
    static bool isShown(QQuickItem *item)
    {
        if (!item || !item->isVisible() || !item->window())
            return false;
        QRectF box = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
        const QRectF window(QPointF(0, 0), item->window()->size());
        QRectF area = window;
        for (QQuickItem *up = item->parentItem(); up; up = up->parentItem()) {
            if (up->clip())
                area = area.intersected(up->mapRectToScene(QRectF(0, 0, up->width(), up->height())));
        }
        // A row wider or taller than the view counts when the part in view is at least its
        // visible leading edge.
        box.setWidth(std::min(box.width(), area.width()));
        box.setHeight(std::min(box.height(), area.height()));
        return area.adjusted(-0.5, -0.5, 0.5, 0.5).contains(box);
    }

    static TabWalk run(QQuickWindow *window, bool backwards = false, int limit = 120, int settleMs = 350)
    {
        TabWalk walk;
        QQuickItem *first = nullptr;
        for (int press = 0; press < limit; ++press) {
            QQuickItem *before = window->activeFocusItem();
            if (backwards)
                QTest::keyClick(window, Qt::Key_Backtab, Qt::ShiftModifier);
            else
                QTest::keyClick(window, Qt::Key_Tab);
            QQuickItem *now = window->activeFocusItem();
            if (now && now == before && now == first) {
                // A chain of one stop.
                walk.cycles = true;
                return walk;
            }
            if (!now || now == before) {
                walk.stuck = true;
                return walk;
            }
            if (now == first) {
                walk.cycles = true;
                return walk;
            }
            if (!first)
                first = now;
            // Scrolling to the focus may animate.
            QTest::qWait(settleMs);
            walk.stops.append({now, nameOf(now), isShown(now)});
        }
        return walk;
    }

    QStringList names() const
    {
        QStringList out;
        for (const Stop &stop : stops)
            out << stop.name;
        return out;
    }
    bool has(const QString &name) const { return names().contains(name); }
    // The first stop that is `control` or lies inside it (a field inside its box), or -1.
    qsizetype indexOf(const QQuickItem *control) const
    {
        for (qsizetype i = 0; control && i < stops.size(); ++i) {
            const QQuickItem *item = stops.at(i).item;
            if (item && (item == control || control->isAncestorOf(item)))
                return i;
        }
        return -1;
    }
    bool reaches(const QQuickItem *control) const { return control && indexOf(control) >= 0; }
    // Empty when the named stops all come, in this order; else what is wrong.
    QString orderFault(const QStringList &expected) const
    {
        qsizetype last = -1;
        for (const QString &name : expected) {
            const qsizetype at = indexOf(name);
            if (at <= last)
                return name + QStringLiteral(" missing or out of order in: ") + names().join(QStringLiteral(", "));
            last = at;
        }
        return QString();
    }
    qsizetype indexOf(const QString &name) const { return names().indexOf(name); }
    // The names of stops that were not fully in view.
    QStringList hidden() const
    {
        QStringList out;
        for (const Stop &stop : stops) {
            if (!stop.visible)
                out << stop.name;
        }
        return out;
    }
    bool allVisible() const { return hidden().isEmpty(); }
};
