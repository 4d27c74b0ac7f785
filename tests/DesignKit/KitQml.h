/*
 * Builds QML objects from source text for kit tests, without a window, and finds their named
 * children, printing a warning when either fails.
 */
#pragma once

#include <QCoreApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QtQml/qqmlextensionplugin.h>

#include <memory>

// Loads QML that imports the kit, in an engine of its own.
class KitQml
{
public:
    KitQml() { m_engine.addImportPath(QStringLiteral("qrc:/qt/qml")); }

    QQmlEngine &engine() { return m_engine; }

    std::unique_ptr<QObject> load(const QByteArray &body, const QByteArray &imports = {})
    {
        QQmlComponent component(&m_engine);
        component.setData("import QtQuick\nimport QtQuick.Controls\nimport DesignKit\n" + imports + "\n" + body,
                          QUrl(QStringLiteral("file:///kit-test.qml")));
        std::unique_ptr<QObject> root(component.create());
        if (!root)
            qWarning() << component.errors();
        return root;
    }

    // Searches descendants only, not the root itself.
    template<typename T = QObject>
    static T *find(QObject *root, const char *name)
    {
        auto *object = root ? root->findChild<T *>(QString::fromLatin1(name)) : nullptr;
        if (!object)
            qWarning() << "no object" << name;
        return object;
    }

private:
    QQmlEngine m_engine;
};
