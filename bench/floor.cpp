// The floor Morvane is measured against: the smallest Qt Quick application of the same Qt that
// looks like a sign-in window (a heading, two text fields and a button), started and painted
// the same way. It names its first frame on standard error as Morvane does.
// `bench_floor checkbox` shows a focused check box instead, the floor of a tick (bench_tick);
// `bench_floor thief` is the window that takes the focus away in the idle-behind measure, under a
// title of its own so that it is never mistaken for the floor it covers.

#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickWindow>

#include <cstdio>

namespace {

const char *const kCheckBox = R"(
import QtQuick
import QtQuick.Controls
Window {
    width: 960; height: 640; visible: true; title: "Floor"
    CheckBox {
        anchors.centerIn: parent; text: "Laufen"; focus: true
        // bench_tick times the frames after this line, as it does after Morvane's own.
        onCheckedChanged: console.debug("The floor's check box is toggled")
    }
}
)";

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    QQmlEngine engine;
    QQmlComponent component(&engine);
    if (argc > 1 && qstrcmp(argv[1], "checkbox") == 0)
        component.setData(kCheckBox, QUrl());
    else
        component.setData(R"(
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
Window {
    width: 960; height: 640; visible: true; title: "Floor"
    ColumnLayout {
        anchors.centerIn: parent
        width: 360
        spacing: 12
        Label { text: "Willkommen"; font.pixelSize: 28; font.bold: true }
        TextField { Layout.fillWidth: true; placeholderText: "Benutzername" }
        TextField { Layout.fillWidth: true; placeholderText: "Passwort"; echoMode: TextInput.Password }
        Button { Layout.fillWidth: true; text: "Los geht's" }
    }
}
)",
                      QUrl());
    auto *window = qobject_cast<QQuickWindow *>(component.create());
    if (!window) {
        std::fprintf(stderr, "floor: %s\n", qPrintable(component.errorString()));
        return 1;
    }
    if (argc > 1 && qstrcmp(argv[1], "thief") == 0)
        window->setTitle(QStringLiteral("Focus thief"));
    QObject::connect(
        window, &QQuickWindow::frameSwapped, &app,
        [] {
            std::fprintf(stderr, "The floor's first frame is on the screen\n");
            std::fflush(stderr);
        },
        Qt::SingleShotConnection);
    return app.exec();
}
