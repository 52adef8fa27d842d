// The partner computer of the ISDN tests: a calling ISDN connection in a station of its own (its environment
// names the settings file, the drive table and $TARVOS_CAPI_NUMBER; $TARVOS_CAPI_EXCHANGE the exchange). It
// stores every "INST.*" file of its "TRANSFER" directory on the partner it dials, and prints each line of its
// log on standard output, an error as "*** FEHLER *** <text>". The exit code is 0 when the run ended without an
// error, else 1.
//
//     isdnpartner <own settings> <partner settings>     settings as comma text ("Timeout=5,Pause=0")
//     isdnpartner --silent <partner settings>           dials Number, takes the call and sends nothing; ends
//                                                       when the line goes down ("Verbindung beendet. Grund: n")
#include "general/foundation/qorallg.h"
#include "general/foundation/qorinfo.h"
#include "general/foundation/qorprogramm.h"
#include "transfer/capiconnection.h"

#include <QCoreApplication>

#include <cstdio>

namespace {

void print(const QString &line)
{
    std::fputs((line + QLatin1Char('\n')).toUtf8().constData(), stdout);
    std::fflush(stdout);
}

int silentCall(const QString &partnerSettings)
{
    NameValueList partner;
    partner.SetCommaText(partnerSettings);
    TCapi20Handler handler;
    handler.setB3Protokol(ISO8208);
    handler.setBufferSize(1024);
    handler.setAutoBConnect(false);
    std::atomic<bool> ended{false};
    handler.OnConnect = [](TCapi20Handler *) { print(QStringLiteral("Verbindung aufgebaut")); };
    handler.OnDisconnect = [&](TCapi20Handler *, uint32_t reason) {
        print(QStringLiteral("Verbindung beendet. Grund: %1").arg(reason));
        ended = true;
    };
    handler.Register();
    if (!handler.isRegistered()) {
        print(QStringLiteral("*** FEHLER *** Registrierung misslungen"));
        return 1;
    }
    if (!handler.Dial(TCapiConnection::OhneSonderzeichen(partner.Values(QStringLiteral("Number"))), QString(), 6)) {
        print(QStringLiteral("*** FEHLER *** Wählen misslungen"));
        return 1;
    }
    while (!ended)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    return 0;
}

int transfer(const QString &ownSettings, const QString &partnerSettings)
{
    TCapiConnection connection;
    connection.CallDirection = 1;
    connection.SendMasks = {QStringLiteral("INST.*")};
    connection.OwnParams.SetCommaText(ownSettings);
    connection.PartnerParams.SetCommaText(partnerSettings);
    bool terminated = false;
    bool failed = false;
    connection.OnLog = [](QObject *, const QString &line) { print(line); };
    connection.OnError = [&](QObject *, const QString &line) {
        print(QStringLiteral("*** FEHLER *** ") + line);
        failed = true;
    };
    connection.OnConnect = [&](QObject *) { failed = false; };
    connection.OnTerminate = [&](QObject *) { terminated = true; };
    connection.Transfer();
    while (!terminated) {
        connection.ProcessMessages();
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    }
    return failed ? 1 : 0;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    if (args.size() != 2) {
        std::fputs("usage: isdnpartner <own settings> <partner settings> | --silent <partner settings>\n", stderr);
        return 2;
    }
    startMessageService();
    SystemParameterLesen();
    PrgClassInitialize();
    const int result = args[0] == QLatin1String("--silent") ? silentCall(args[1]) : transfer(args[0], args[1]);
    stopSettings();
    stopMessageService();
    return result;
}
