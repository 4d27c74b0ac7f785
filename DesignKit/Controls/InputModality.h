#pragma once

// Whether the user works with the keyboard or the pointer, kept by one application-wide event
// filter. Focus rings are drawn only while the keyboard is in use.

#include <QObject>
#include <QRectF>
#include <QtQml/qqmlregistration.h>

#include <optional>

class QEvent;
class QJSEngine;
class QQmlEngine;

namespace DesignKit {

class DKInputModalityTracker : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(DesignKit::DKInputModalityTracker::Modality modality READ modality NOTIFY modalityChanged)
    Q_PROPERTY(bool keyboard READ isKeyboard NOTIFY modalityChanged)

public:
    enum Modality { Keyboard, Pointer };
    Q_ENUM(Modality)

    enum class EventKind { MouseDown, KeyDown };

    // The process-wide tracker; creating it installs the event filter on the application.
    static DKInputModalityTracker &shared();
    static DKInputModalityTracker *create(QQmlEngine *, QJSEngine *);

    Modality modality() const { return m_modality; }
    bool isKeyboard() const { return m_modality == Keyboard; }

    // A key that moves focus or commands rather than types text: any key with Ctrl, Alt or Meta
    // held, the function and navigation keys, Tab (Shift-Tab arrives as Backtab) and Escape.
    static bool isNavigationKey(int key, Qt::KeyboardModifiers modifiers);
    // A lone modifier or lock key; such presses are not key downs of their own.
    static bool isModifierKey(int key);
    // The modality an event leads to, or nothing when it leaves the modality as it is.
    static std::optional<Modality> classify(EventKind kind, int key, Qt::KeyboardModifiers modifiers,
                                            bool textHasFocus);

    // Feeds one event seen by the filter; `receiver` is the object it was sent to.
    void handle(QObject *receiver, QEvent *event);

Q_SIGNALS:
    void modalityChanged();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit DKInputModalityTracker(QObject *parent = nullptr);
    void setModality(Modality modality);

    Modality m_modality = Pointer;
};

// The ring of a focused control: line width 2 on a path 2 outside the control's bounds, with the
// control's corner radius plus 2. Shown only while the control is focused and the keyboard is in use.
class DKFocusRingStyle : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(qreal lineWidth READ lineWidth CONSTANT)
    Q_PROPERTY(qreal offset READ offset CONSTANT)

public:
    using QObject::QObject;

    struct Geometry
    {
        QRectF path;
        qreal cornerRadius = 0;
        qreal lineWidth = 2;
        bool operator==(const Geometry &) const = default;
    };

    static Geometry geometry(const QRectF &bounds, qreal cornerRadius);
    static bool shown(bool isFocused, DKInputModalityTracker::Modality modality)
    {
        return isFocused && modality == DKInputModalityTracker::Keyboard;
    }

    qreal lineWidth() const { return 2; }
    qreal offset() const { return 2; }
};

} // namespace DesignKit
