#pragma once

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

#include <memory>

// Loads a QML snippet (which imports Morvane.Brand) into a shown window under the offscreen
// platform. Every item the snippet creates is owned by the window.
class ViewHarness
{
public:
    explicit ViewHarness(QSize size = QSize(800, 600))
    {
        // Qt 6.4 does not look in the resource folder of QML modules by itself.
        m_engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
        m_window.resize(size);
        m_window.setColor(Qt::white);
    }

    QQuickItem *load(const QByteArray &qml)
    {
        QQmlComponent component(&m_engine);
        component.setData(qml, QUrl(QStringLiteral("qrc:/view-test.qml")));
        auto *item = qobject_cast<QQuickItem *>(component.create());
        if (!item) {
            qWarning().noquote() << component.errorString();
            return nullptr;
        }
        item->setParent(&m_window);
        item->setParentItem(m_window.contentItem());
        if (!m_window.isVisible()) {
            m_window.show();
            if (!QTest::qWaitForWindowExposed(&m_window))
                return nullptr;
        }
        return item;
    }

    template<typename T = QQuickItem>
    T *find(QQuickItem *root, const QString &name) const
    {
        return root->findChild<T *>(name);
    }

    QQuickWindow &window() { return m_window; }
    QQmlEngine &engine() { return m_engine; }

    // A frame as drawn now.
    QImage grab() { return m_window.grabWindow(); }

private:
    QQmlEngine m_engine;
    QQuickWindow m_window;
};

// Scene position of an item's centre, for mouse events.
inline QPoint centreOf(const QQuickItem *item)
{
    return item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
}
