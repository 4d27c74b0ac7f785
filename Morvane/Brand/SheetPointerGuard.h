#pragma once

#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QQuickWindow>
#include <QtQmlIntegration>

// Keeps the pointer gesture that a sheet started from reaching what lies behind the sheet once it
// has closed: a button held when the sheet closed keeps its moves and release to itself, and the
// second click of a double click whose first click closed the sheet is swallowed whole (press,
// double click, moves, release). Anything else goes through untouched. Sheets set `window` to
// their window and `open` to whether they are shown. Main thread only.
class SheetPointerGuard : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQuickWindow *window READ window WRITE setWindow NOTIFY windowChanged)
    Q_PROPERTY(bool open READ isOpen WRITE setOpen NOTIFY openChanged)

public:
    explicit SheetPointerGuard(QObject *parent = nullptr);
    ~SheetPointerGuard() override;

    QQuickWindow *window() const { return m_window; }
    void setWindow(QQuickWindow *window);
    bool isOpen() const { return m_open; }
    void setOpen(bool open);

Q_SIGNALS:
    void windowChanged();
    void openChanged();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    enum class Phase { idle, watching, afterClose, swallowing };
    void watch(bool on);

    QPointer<QQuickWindow> m_window;
    bool m_open = false;
    Phase m_phase = Phase::idle;
    // The last press seen on the window while the sheet was open.
    bool m_held = false;
    bool m_pressed = false;
    quint64 m_pressTime = 0;
    QPointF m_pressPosition;
};
