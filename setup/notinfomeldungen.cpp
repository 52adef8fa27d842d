#include "setup/notinfomeldungen.h"

#include "general/foundation/messagepresenter.h"

#include <QCoreApplication>

#include <cstdlib>
#include <memory>

QString TNotInfoMeldungen::GetMeldungText(qint32 number, const QString &group)
{
    // Tested in this order; groups compared exactly.
    if (group == QLatin1String("APPLICAT") && number == 1000)
        return QStringLiteral("Nicht abgefangene Exception vom Typ\r\n%s\r\nbei Adresse %p aufgetreten:\r\n%s");
    if (group == QLatin1String("WMEDIUM") && number == 1000)
        return QStringLiteral("Es ist kein Laufwerk ausgewählt.");
    // A settings file that refuses a write, or that is there but cannot be read: its one parameter says which
    // file and why.
    if (group == QLatin1String("QORALLG") && (number == 105 || number == 106))
        return QStringLiteral("%s");
    // A failed installation: the generic text followed by the failure's reason, its one parameter.
    if (group == QLatin1String("TARVUEB") && number == 24)
        return QStringLiteral("Fehler: TARVUEB.24\r\n%s");
    // A directory that is missing, or whose drive is not ready: the target of the restore, the transfer
    // directory. Its one parameter is the directory.
    if ((group == QLatin1String("STDFS") && number == 1000) || (group == QLatin1String("TRANSFER") && number == 25))
        return QStringLiteral("Das Verzeichnis %s ist nicht erreichbar.");
    // A folder of the restore that cannot be made: the folder and why.
    if (group == QLatin1String("WINFS") && number == 1000)
        return QStringLiteral("Das Verzeichnis %s kann nicht erstellt werden: %s");
    // The transfer over a connection: the abort question and the outcome.
    if (group == QLatin1String("TRANSFER")) {
        if (number == 18)
            return QStringLiteral("Wollen Sie %s abbrechen?");
        if (number == 1007)
            return QStringLiteral("Die Übertragung wurde erfolgreich beendet.");
        if (number == 1008)
            return QStringLiteral("Die Übertragung ist fehlgeschlagen.");
    }
    switch (number) {
    case 101:
        return QStringLiteral("Dateifehler beim Öffnen.");
    case 21:
        return QStringLiteral("Legen Sie den %d. Datenträger in Laufwerk %s ein.");
    case 22:
        return QStringLiteral("Falscher  oder defekter Datenträger.");
    default:
        // The group and number are part of the pattern; the message's own parameters are not shown.
        QString text = QStringLiteral("Fehler: %1.%2").arg(group).arg(number);
        return text.replace(QLatin1Char('%'), QStringLiteral("%%"));
    }
}

quint8 TNotInfoMeldungen::GetMeldungTyp(qint32 number, const QString &group)
{
    if (group == QLatin1String("WMEDIUM") && number == 1000)
        return MeldungsTypHinweis;
    if (group == QLatin1String("TRANSFER") && number == 1007)
        return MeldungsTypHinweis; // a successful transfer
    if (group == QLatin1String("TRANSFER") && number == 18)
        return MeldungsTypFrage;
    return MeldungsTypFehler;
}

void TNotInfoMeldungen::HandleException(QObject *, std::exception_ptr exception)
{
    GlobalInfo->HandleException(QStringLiteral("TQORPogramm.HandleException"), exception, /*reraise=*/false);
    if (GlobalInfo->Severity() == 2) {
        // Ends the message loop as soon as it runs; the message stays pending for the end of the program.
        if (QCoreApplication *app = QCoreApplication::instance())
            QMetaObject::invokeMethod(
                app, [] { QCoreApplication::exit(1); }, Qt::QueuedConnection);
        return;
    }
    GlobalInfo->ShowMeldung(0);
}

ApplicationExceptionEvent &applicationExceptionEvent()
{
    static ApplicationExceptionEvent event;
    return event;
}

static std::unique_ptr<TNotInfoMeldungen> &resolverInstance()
{
    static std::unique_ptr<TNotInfoMeldungen> instance;
    return instance;
}

TNotInfoMeldungen *notInfoMeldungen()
{
    return resolverInstance().get();
}

// The service's error box: OK only, captioned "Fehler", in the colour of the error type.
static void showErrorBox(const QString &text)
{
    MessageRequest request;
    request.text = text;
    request.caption = QStringLiteral("Fehler");
    request.colour = MeldungsTypFarbe(MeldungsTypFehler);
    request.typ = MeldungsTypFehler;
    messagePresenter().showMessage(request);
}

void TarvexInitInitialize()
{
    try {
        if (!GlobalInfo)
            throw Exception(QStringLiteral("message service not started"));
        resolverInstance() = std::make_unique<TNotInfoMeldungen>();
        GlobalInfo->SetMeldungen(resolverInstance().get());
        applicationExceptionEvent() = &TNotInfoMeldungen::HandleException;
    } catch (...) {
        showErrorBox(QStringLiteral("Fehler bei der Programminitialisierung."));
        std::exit(1);
    }
}

void TarvexInitFinalize()
{
    try {
        if (GlobalInfo)
            GlobalInfo->SetMeldungen(nullptr);
        resolverInstance().reset();
    } catch (...) {
        showErrorBox(QStringLiteral("Fehler bei der Programmabmeldung."));
    }
}
