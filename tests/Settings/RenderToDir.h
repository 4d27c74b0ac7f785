#pragma once

// Grabs a shown settings view; with MORVANE_SETTINGS_RENDER_DIR set, keeps it there as NAME.png
// to be looked at.

#include <QDir>
#include <QImage>
#include <QQuickWindow>
#include <QTest>

inline void renderSettingsWindow(QQuickWindow *window, const QString &name)
{
    QVERIFY(QTest::qWaitForWindowExposed(window));
    const QImage picture = window->grabWindow();
    QVERIFY(!picture.isNull());
    const QByteArray dir = qgetenv("MORVANE_SETTINGS_RENDER_DIR");
    if (!dir.isEmpty()) {
        QDir().mkpath(QString::fromLocal8Bit(dir));
        picture.save(QString::fromLocal8Bit(dir) + u'/' + name + QStringLiteral(".png"));
    }
}
