// SPDX-FileCopyrightText: 2026 The Vokraprogram developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "FixedWindow.h"

#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QSize>
#include <QWidget>
#include <QWindow>

namespace FixedWindow {

namespace {

constexpr Qt::WindowStates SizedByTheScreen = Qt::WindowMaximized | Qt::WindowFullScreen;

// Wayland and the platforms that, like it, grant any state asked of the native window; X11.
enum class Platform { GrantsAnyState, X11 };

class Keeper : public QObject
{
public:
    Keeper(QWidget *window, const QSize &size, Platform platform)
        : QObject(window), m_window(window), m_size(size), m_platform(platform)
    {
        window->setFixedSize(size);
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched != m_window)
            return false;
        if (event->type() == QEvent::Show && m_platform == Platform::GrantsAnyState)
            watchNativeWindow();
        else if (event->type() == QEvent::WindowStateChange && event->spontaneous())
            stateReported();
        // Once more after the next paint: a compositor may drop a request that comes before the
        // window has drawn itself in the granted state.
        else if (event->type() == QEvent::Paint && m_granted)
            QMetaObject::invokeMethod(this, &Keeper::askForNormal, Qt::QueuedConnection);
        // An X11 window manager may impose a size without reporting any state (weston's
        // Xwayland does so for a dialog): the designed size is asked for again.
        else if (event->type() == QEvent::Resize && event->spontaneous()
                 && m_platform == Platform::X11 && m_window->size() != m_size)
            QMetaObject::invokeMethod(this, &Keeper::askForSize, Qt::QueuedConnection);
        return false;
    }

private:
    // The title bar asks the native window for the new state, before the window system has
    // answered and before the widget hears of it: the limits must be off by the time the answer
    // is applied.
    void watchNativeWindow()
    {
        QWindow *native = m_window->windowHandle();
        if (!native || native == m_watched)
            return;
        m_watched = native;
        connect(native, &QWindow::windowStateChanged, this, [this](Qt::WindowState state) {
            if (SizedByTheScreen.testFlag(state)) {
                m_window->setMinimumSize(0, 0);
                m_window->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
            }
        });
    }

    // What the window system has granted, once it has applied it: Qt reports a state while it is
    // still applying it, and a request made then is measured against the state before. A state
    // the widget sets itself is not reported: until the window system has applied the normal
    // state, the maximised one still holds, and a fixed size then would be the same error.
    void stateReported()
    {
        m_granted = m_window->windowState() & SizedByTheScreen;
        if (m_granted)
            QMetaObject::invokeMethod(this, &Keeper::askForNormal, Qt::QueuedConnection);
        else if (m_window->minimumSize() != m_size || m_window->maximumSize() != m_size)
            m_window->setFixedSize(m_size);
        else if (m_platform == Platform::X11 && m_window->size() != m_size)
            QMetaObject::invokeMethod(this, &Keeper::askForSize, Qt::QueuedConnection);
    }

    void askForSize()
    {
        if (!(m_window->windowState() & SizedByTheScreen) && m_window->size() != m_size)
            m_window->resize(m_size);
    }

    void askForNormal()
    {
        QWindow *native = m_window->windowHandle();
        if (m_granted && native)
            native->setWindowStates(native->windowStates() & ~SizedByTheScreen);
    }

    QWidget *m_window;
    QSize m_size;
    Platform m_platform;
    QPointer<QWindow> m_watched;
    bool m_granted = false;
};

} // namespace

void Prepare(QWidget *window, const QSize &size)
{
    new Keeper(window, size,
               QGuiApplication::platformName() == u"xcb" ? Platform::X11
                                                         : Platform::GrantsAnyState);
}

} // namespace FixedWindow
