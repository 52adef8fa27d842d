// The program block of Tarvos: the start of every service in a fixed order (explicit calls, no static
// initialisers), the wizard's pages and data module, the message loop, and the end in reverse order with the
// report of a message that is still pending.
#pragma once

#include <QApplication>

#include <functional>
#include <memory>

// The application: an exception that leaves an event handler goes to the application's exception event
// (the set-up program's handler for unhandled exceptions) instead of ending the process.
class TarvosApplication : public QApplication
{
    Q_OBJECT
public:
    TarvosApplication(int &argc, char **argv);
    bool notify(QObject *receiver, QEvent *event) override;
};

// Starts the services: look settings, message service and its dialog, settings file, the record and message
// definitions, program object, fallback texts and exception handler, the ZIP reader's dialog and drive probe.
void startTarvosServices();
// Reports a message that is still pending (while the program's texts still resolve it), then stops the
// services in reverse order.
void stopTarvosServices();

// The whole program; returns the process's exit code (0 only when SETUP.EXE was started). `startDriver`, when
// given, makes an object that lives from the start of the services to their end (the test driver of the
// program's build for tests and the demo).
int runTarvos(int argc, char **argv, const std::function<std::unique_ptr<QObject>()> &startDriver = {});
