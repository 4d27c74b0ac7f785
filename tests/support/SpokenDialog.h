#pragma once

// What a screen reader hears of the dialog around an item: the name of the nearest item that
// holds it (or is it) with the dialog role, or a null string when there is none. Ask with the
// reader up (QAccessible::setActive(true)); Qt Quick Controls restate their roles then.
//     QTRY_COMPARE(spokenDialogAround(titleText), u"Krank melden?"_s);

#include <QAccessible>
#include <QQuickItem>
#include <QString>

inline QString spokenDialogAround(QQuickItem *item)
{
    for (QQuickItem *up = item; up; up = up->parentItem()) {
        QAccessibleInterface *face = QAccessible::queryAccessibleInterface(up);
        if (face && face->role() == QAccessible::Dialog)
            return face->text(QAccessible::Name);
    }
    return QString();
}
