// The X display a program is about to open its windows on, reached before the application is made.
//
// An X server whose last client has gone starts afresh, and meanwhile turns new connections away. A program
// that comes just then finds no display, and the class library ends a program without a display on the spot
// (SIGABRT, before its first window). So the program first waits here until the display takes a connection,
// and holds that connection until the application has its own: the server cannot start afresh in between.
//
// Which display that is stays the class library's choice: its platform is the one the command line names
// ("-platform"), else the one QT_QPA_PLATFORM names, else Wayland first in a Wayland session (WAYLAND_DISPLAY
// set, or XDG_SESSION_TYPE "wayland") and X otherwise. Only when X comes first is there an X display to wait
// for: the one the command line names ("-display"), else the one DISPLAY names.
#pragma once

#include <QString>
#include <QStringList>

#include <chrono>

namespace vcl {

class DisplayHold
{
public:
    DisplayHold() = default;
    ~DisplayHold();
    DisplayHold(const DisplayHold &) = delete;
    DisplayHold &operator=(const DisplayHold &) = delete;

    // Whether the application, made with the command line `arguments` (the program's name first), will find its
    // display. True at once when its platform is not X or when the X library cannot be loaded here (the
    // application then finds out for itself). Else waits up to `patience` for the X display to take a
    // connection, trying again every 50 ms, and holds the connection; false when none came in time (at once
    // when no display is named). A server that takes the connection and never answers counts as none.
    bool waitForDisplay(const QStringList &arguments, std::chrono::milliseconds patience = std::chrono::seconds(5));
    // Lets go of the held connection (the destructor does too).
    void release();
    // The X display the last wait was for, for messages; empty when none was named or the platform is not X.
    QString displayName() const { return m_name; }

private:
    void *m_connection = nullptr;
    QString m_name;
};

} // namespace vcl
