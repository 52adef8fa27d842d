// The X display a program is about to open its windows on, reached before the application is made.
//
// An X server whose last client has gone starts afresh, and meanwhile turns new connections away. A program
// that comes just then finds no display, and the class library ends a program without a display on the spot
// (SIGABRT, before its first window). So the program first waits here until the display takes a connection,
// and holds that connection until the application has its own: the server cannot start afresh in between.
#pragma once

#include <QString>

#include <chrono>

namespace vcl {

class DisplayHold
{
public:
    DisplayHold() = default;
    ~DisplayHold();
    DisplayHold(const DisplayHold &) = delete;
    DisplayHold &operator=(const DisplayHold &) = delete;

    // Whether the application will find its display. True at once when it does not use the X display (a Qt
    // platform other than "xcb" is chosen) or when the X library cannot be loaded here (the application then
    // finds out for itself). Else waits up to `patience` for the display that DISPLAY names to take a
    // connection, trying again every 50 ms, and holds the connection; false when none came (at once when
    // DISPLAY names no display).
    bool waitForDisplay(std::chrono::milliseconds patience = std::chrono::seconds(5));
    // Lets go of the held connection (the destructor does too).
    void release();
    // The display DISPLAY names, for messages.
    static QString displayName();

private:
    void *m_connection = nullptr;
};

} // namespace vcl
