#pragma once

// Loads a piece of QML that imports DesignKit into a shown window, for tests that drive the
// kit's views with real mouse and key events. The test binary must import the kit's static QML
// plugin once: Q_IMPORT_QML_PLUGIN(DesignKitPlugin).

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QTest>

#include <memory>

class QmlHarness
{
public:
    // Returns the root item, or nullptr (with the errors printed) when the QML does not load.
    QQuickItem *load(const QByteArray &qml, QSize size = QSize(480, 360))
    {
        view = std::make_unique<QQuickView>();
        // Qt 6.4 does not look for modules in the resources by itself.
        view->engine()->addImportPath(QStringLiteral("qrc:/qt/qml"));
        view->setColor(Qt::white);
        QQmlComponent component(view->engine());
        component.setData("import QtQuick\nimport DesignKit\n" + qml, QUrl(QStringLiteral("qrc:/test.qml")));
        root = qobject_cast<QQuickItem *>(component.create());
        if (!root) {
            qWarning("%s", qPrintable(component.errorString()));
            return nullptr;
        }
        root->setParent(view.get());
        root->setParentItem(view->contentItem());
        view->resize(size);
        view->show();
        if (!QTest::qWaitForWindowExposed(view.get()))
            return nullptr;
        view->requestActivate();
        if (!QTest::qWaitForWindowActive(view.get()))
            return nullptr;
        return root;
    }

    template<typename T = QQuickItem>
    T *find(const char *name) const
    {
        if (!root)
            return nullptr;
        if (root->objectName() == QLatin1StringView(name))
            return qobject_cast<T *>(root);
        return root->findChild<T *>(QString::fromLatin1(name));
    }

    // The centre of an item in window coordinates.
    static QPoint centre(const QQuickItem *item)
    {
        return item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
    }
    static QPoint at(const QQuickItem *item, qreal x, qreal y) { return item->mapToScene(QPointF(x, y)).toPoint(); }

    std::unique_ptr<QQuickView> view;
    QQuickItem *root = nullptr;
};
