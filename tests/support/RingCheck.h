#pragma once

// Whether keyboard focus shows on a control, by pixels: the window's frame before the focus
// came, with the focus brought there by real Tab presses, and after the focus left must be
// unfocused, different, unfocused again. Empty when so; else what went wrong. The window must be
// shown and active, and nothing in it may move by itself.
//     QVERIFY2(ringFault(&window, chip).isEmpty(), qPrintable(ringFault(&window, chip)));

#include <QImage>
#include <QQuickItem>
#include <QQuickWindow>
#include <QString>
#include <QTest>

// The part of the window's frame that an item and a ring around it cover: for controls beside
// something that moves by itself (a caret, a breathing figure).
inline QImage framePart(QQuickWindow *window, const QQuickItem *item)
{
    const QImage frame = window->grabWindow();
    const QRectF box = item->mapRectToScene(item->boundingRect()).adjusted(-4, -4, 4, 4);
    const qreal ratio = frame.devicePixelRatio();
    return frame.copy(QRectF(box.topLeft() * ratio, box.size() * ratio).toAlignedRect());
}

inline QString ringFault(QQuickWindow *window, QQuickItem *control, int maxPresses = 40)
{
    const auto focused = [&] {
        QQuickItem *now = window->activeFocusItem();
        return now && (now == control || control->isAncestorOf(now));
    };
    if (focused())
        return QStringLiteral("the control had the keyboard before the first Tab");
    QTest::qWait(200);
    const QImage before = window->grabWindow();
    for (int press = 0; press < maxPresses && !focused(); ++press)
        QTest::keyClick(window, Qt::Key_Tab);
    if (!focused())
        return QStringLiteral("Tab never reached the control");
    QTest::qWait(200);
    if (window->grabWindow() == before)
        return QStringLiteral("the focused control looks as it did without the focus");
    window->activeFocusItem()->setFocus(false);
    control->setFocus(false);
    QTest::qWait(200);
    if (focused())
        return QStringLiteral("the focus did not leave the control");
    if (window->grabWindow() != before)
        return QStringLiteral("the ring stayed after the focus left");
    return QString();
}
