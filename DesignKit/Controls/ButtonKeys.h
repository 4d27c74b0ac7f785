#pragma once

// Return and Enter press a focused button as Space does, the GNOME and KDE convention; Qt Quick's
// buttons answer only Space. One application-wide event filter turns the one key into the other
// for whatever button has the keyboard, so every button of the kit, the brand and Qt alike follows.

#include <QObject>
#include <QPointer>

class QEvent;
class QWindow;

namespace DesignKit {

class DKButtonKeys : public QObject
{
    Q_OBJECT

public:
    // Installs the filter on the application once; later calls do nothing.
    static void install();

    // Whether a key press or release of `key` with `modifiers` counts as Space on a button.
    static bool pressesButton(int key, Qt::KeyboardModifiers modifiers);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    using QObject::QObject;

    // The button Space was pressed on for a Return, so its release goes to the same one.
    QPointer<QObject> m_pressed;
};

} // namespace DesignKit
