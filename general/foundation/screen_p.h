// Helpers the foundation's windows share (not API): the screen they are placed on and the frame that the
// window system draws around a top-level window.
#pragma once

#include <QGuiApplication>
#include <QMargins>
#include <QScreen>
#include <QSize>
#include <QWidget>
#include <QWindow>

namespace foundation_p {

inline QSize screenSize()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry().size() : QSize(800, 600);
}

// The frame around a top-level window; the window is created for it if it does not exist yet.
inline QMargins frameMargins(QWidget *window)
{
    window->winId();
    return window->windowHandle() ? window->windowHandle()->frameMargins() : QMargins();
}

} // namespace foundation_p
