// The set-up program's own message texts and types, and its handler for exceptions that nothing else caught.
// The program has no message file: a handful of messages have built-in texts, every other one is shown as
// "Fehler: GROUP.number". Message 1000 of group "WMEDIUM" and the successful transfer (1007 of "TRANSFER") are
// notes, the abort question of a transfer (18 of "TRANSFER") is a question; every other message is an error.
//
// Start and end are explicit calls in start-up order: TarvexInitInitialize() after the message service has
// started, TarvexInitFinalize() before it stops.
#pragma once

#include "general/foundation/qorinfo.h"

#include <exception>
#include <functional>

class QObject;

class TNotInfoMeldungen : public TQORInfoMeldungen
{
public:
    QString GetMeldungText(qint32 number, const QString &group) override;
    quint8 GetMeldungTyp(qint32 number, const QString &group) override;

    // The handler for unhandled exceptions: records the exception with the context
    // "TQORPogramm.HandleException"; an error ends the application (the message stays pending and is reported
    // at the end), anything less is shown and the program goes on.
    static void HandleException(QObject *sender, std::exception_ptr exception);
};

// The application's exception event: what the top of the program (its QApplication::notify override and
// main) calls for an exception that reached it. Empty until TarvexInitInitialize binds it.
using ApplicationExceptionEvent = std::function<void(QObject *sender, std::exception_ptr exception)>;
ApplicationExceptionEvent &applicationExceptionEvent();

// The resolver installed by TarvexInitInitialize, or nullptr.
TNotInfoMeldungen *notInfoMeldungen();

// Creates the resolver, installs it in the message service and binds the application's exception event. On
// failure shows "Fehler bei der Programminitialisierung." and ends the program.
void TarvexInitInitialize();
// Removes the resolver from the message service and frees it (the exception event stays bound). On failure
// shows "Fehler bei der Programmabmeldung.".
void TarvexInitFinalize();
