// The ISDN connection in one process: the number it dials, the ring decisions and texts, the disconnect texts,
// the rate of a file, the timers and their log lines, the log-in check, and a line test between two connections
// over the simulated driver.
#include "transfer/capiconnection.h"

#include "general/foundation/datetime.h"
#include "platform/vcl/system.h"
#include "tests/transfer/isdn/capisimulator.h"
#include "tests/transfer/mediastation.h"
#include "transfer/eurofile/eftprotokoll.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <thread>

namespace {

class CapiConnection : public tarvos::test::MediaStation
{
protected:
    void SetUp() override
    {
        MediaStation::SetUp();
        ASSERT_TRUE(testenv::writeFile(testenv::driveC() + QStringLiteral("/temlor.ini"),
                                       "[dir]\r\nTRANSFER=c:\\TRANSFER\r\n[PARAMETER]\r\nKUNDENNR=4711\r\n"
                                       "[ISDN]\r\nDataPause=0\r\n"));
        QDir().mkpath(testenv::driveC() + QStringLiteral("/TRANSFER"));
        capitest::simulator<void (*)()>("capisim_reset")();
        watch(connection);
    }
    void TearDown() override
    {
        capitest::simulator<void (*)()>("capisim_reset")();
        MediaStation::TearDown();
    }

    // Notes the log lines and errors of `c` in `log`.
    void watch(TCapiConnection &c)
    {
        c.OnLog = [this](QObject *, const QString &line) { log.append(line); };
        c.OnError = [this](QObject *, const QString &line) { log.append(QStringLiteral("FEHLER ") + line); };
    }

    static TCallDaten call(const QByteArray &calling, const QByteArray &called, const QByteArray &subaddress = {})
    {
        TCallDaten c;
        c.Service = 6;
        c.CIPValue = 2;
        c.CallingPartyNumber = QByteArray("\x00\x81", 2) + calling;
        c.CallingPartySubaddress = subaddress;
        c.CalledPartyNumber = "\x81" + called;
        return c;
    }

    QStringList log;
    TCapi20Handler m_keeper; // binds the driver library for the simulator's entries
    TCapiConnection connection;
};

TEST_F(CapiConnection, TheClassIsRegisteredUnderItsTypeWord)
{
    EXPECT_EQ(TQORConnection::RegisteredConnectionClass(QStringLiteral("CAPI")), connectionClass<TCapiConnection>());
    EXPECT_EQ(connection.GetDisplayName(), QStringLiteral("Isdn"));
    EXPECT_FALSE(TCapiConnection::ShowAllGroups());
    // The defaults: the fixture's connection reads its settings before the station's settings file exists.
    EXPECT_EQ(connection.Settings().DataPause, 40);
    EXPECT_EQ(connection.Settings().ControlTimer, 300);
    EXPECT_EQ(connection.Settings().EftTimer, 60);
    EXPECT_EQ(connection.Settings().EndWait, 16);
    EXPECT_EQ(connection.Settings().WaitTime, 10000);
    EXPECT_EQ(connection.Engine()->waitTime(), 10000u);
}

TEST_F(CapiConnection, OnlyTheDigitsOfANumberAreDialled)
{
    const std::pair<const char *, const char *> cases[] = {
        {"0301 / 555-12", "030155512"}, {"+49 (30) 1234", "49301234"}, {"", ""}, {"Zentrale", ""}, {"007", "007"}};
    for (const auto &[number, digits] : cases)
        EXPECT_EQ(TCapiConnection::OhneSonderzeichen(QString::fromUtf8(number)), QString::fromUtf8(digits)) << number;
}

TEST_F(CapiConnection, RingsAreLoggedWithTheirDecision)
{
    connection.CallDirection = 2;
    connection.OwnParams.SetCommaText(QStringLiteral("OwnNumber=300"));
    connection.Transfer(); // registers and takes the settings; listens
    ASSERT_TRUE(connection.Handler()->isRegistered());
    log.clear();

    EXPECT_EQ(connection.CapiRing(connection.Handler(), call("4711", "301")), 0u); // any number will do
    EXPECT_TRUE(connection.waitForEFTTimerActive());

    // Only calls to the own number, once that is asked for.
    connection.OwnParams.SetValues(QStringLiteral("CheckNumber"), QStringLiteral("1"));
    connection.Transfer();
    log.clear();
    EXPECT_EQ(connection.CapiRing(connection.Handler(), call("4711", "301")), 1u);
    EXPECT_EQ(connection.CapiRing(connection.Handler(), call("", "300")), 0u);

    // An association is up: another call is ignored.
    connection.EFTConnect(connection.Engine());
    log.clear();
    EXPECT_EQ(connection.CapiRing(connection.Handler(), call("4711", "300")), 1u);
    EXPECT_EQ(log, QStringList{QStringLiteral("Anruf von 4711() an 300 : Service : 6, EFT-Verbindung bereits aktiv "
                                              "(ignore_call)")});
}

TEST_F(CapiConnection, RingTextsNameCallerSubaddressAndCalledNumber)
{
    connection.CallDirection = 2;
    connection.Transfer();
    log.clear();
    connection.CapiRing(connection.Handler(), call("4711", "300"));
    connection.CapiRing(connection.Handler(), call("0301555", "2",
                                                   "\x80"
                                                   "7"));
    EXPECT_EQ(log, (QStringList{"CAPI-EFT-Timer aktiviert.", "Anruf von 4711() an 300 : Service : 6 (accept_call)",
                                QString::fromUtf8("Anruf von 0301555(\u20AC7) an 2 : Service : 6 (accept_call)")}));
}

TEST_F(CapiConnection, DisconnectReasonsAreLoggedWithTheirText)
{
    const std::pair<uint32_t, const char *> cases[] = {
        {0x3304, "Verbindung beendet. Grund: 13060 - Eine andere Anwendung hat den Anruf angenommen"},
        {0x3490, "Verbindung beendet. Grund: 13456 - Normal call clearing"},
        {0x3491, "Verbindung beendet. Grund: 13457 - User busy"},
    };
    for (const auto &[reason, text] : cases) {
        log.clear();
        connection.CapiDisconnect(connection.Handler(), reason);
        EXPECT_EQ(log, QStringList{QString::fromUtf8(text)});
    }
}

// A call that the network or the partner refuses ends its attempt at once: the next attempt follows after the
// pause, not after the attempt's time-out.
TEST_F(CapiConnection, ARefusedCallEndsItsAttemptAtOnce)
{
    const struct
    {
        const char *label;
        const char *number;
        unsigned fault; // 0: nobody has the number
        const char *logged;
    } cases[] = {
        {"nobody has the number", "999", 0, "Verbindung beendet. Grund: 13441 - Unallocated (unassigned) number"},
        {"the partner is busy", "555", 0x3491, "Verbindung beendet. Grund: 13457 - User busy"},
    };
    connection.CallDirection = 1;
    connection.OwnParams.SetCommaText(QStringLiteral("Timeout=30,Pause=0,NumberOfTrials=2"));
    for (const auto &c : cases) {
        SCOPED_TRACE(c.label);
        capitest::simulator<void (*)(const char *, unsigned)>("capisim_set_call_fault")(c.number, c.fault);
        connection.PartnerParams.SetCommaText(QStringLiteral("Passwd=geheim,Number=") + QLatin1String(c.number));
        log.clear();
        connection.Transfer();
        const std::string all = log.join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(log.filter(QString::fromUtf8(c.logged)).size(), 2) << all;
        EXPECT_TRUE(log.filter(QString::fromUtf8("Zeitüberschreitung")).isEmpty()) << all;
        EXPECT_EQ(log.last(), QStringLiteral("FEHLER Verbindungsaufbau fehlgeschlagen.")) << all;
    }
}

TEST_F(CapiConnection, TheRateOfAFileInWholeSeconds)
{
    const TDateTime start = EncodeDate(2026, 3, 12) + EncodeTime(9, 45, 30, 0);
    const TDateTime second = 1.0 / 86400;
    const struct
    {
        TDateTime end;
        quint32 size;
        const char *text;
    } cases[] = {
        {start + 25 * second, 160 * 1024, "Datei empfangen; Dauer : 25 Sek. (51 kbit/s)"},
        {start + 0.9 * second, 160 * 1024, "Datei empfangen; Dauer : 0 Sek."},
        {start + 1 * second, 1023, "Datei empfangen; Dauer : 1 Sek. (0 kbit/s)"},
        {start + 3600 * second, 2u << 30, "Datei empfangen; Dauer : 3600 Sek. (4660 kbit/s)"},
    };
    for (const auto &row : cases)
        EXPECT_EQ(TCapiConnection::FileDoneText(QStringLiteral("Datei empfangen; Dauer : "), start, row.end, row.size),
                  QString::fromUtf8(row.text));
}

TEST_F(CapiConnection, EachTimerIsLoggedOnceOnAndOnceOff)
{
    for (int i = 0; i < 2; ++i) {
        connection.DoEnableControlTimer();
        connection.DoEnableWaitForEFTTimer();
    }
    EXPECT_TRUE(connection.controlTimerActive());
    EXPECT_TRUE(connection.waitForEFTTimerActive());
    for (int i = 0; i < 2; ++i) {
        connection.DoDisableControlTimer();
        connection.DoDisableWaitForEFTTimer();
    }
    EXPECT_FALSE(connection.controlTimerActive());
    EXPECT_FALSE(connection.waitForEFTTimerActive());
    EXPECT_EQ(log, (QStringList{"Kontroll-Timer aktiviert.", "CAPI-EFT-Timer aktiviert.", "Kontroll-Timer deaktiviert.",
                                "CAPI-EFT-Timer deaktiviert."}));

    connection.DoEnableWaitForEFTTimer();
    connection.Terminate(); // the end of the run stops both
    EXPECT_FALSE(connection.waitForEFTTimerActive());
}

TEST_F(CapiConnection, TheControlTimerFailsTheRunWithoutBlocksAndTheEftTimerWithoutAssociation)
{
    connection.CallDirection = 2;
    connection.ControlTimer(); // no block since the run started
    connection.EFTBlockTransfer(connection.Engine());
    connection.ControlTimer(); // one block since the last look: fine
    connection.WaitForEFTTimer();
    EXPECT_EQ(log, (QStringList{"FEHLER 5 Minuten ohne Transfer",
                                "FEHLER EFT-Verbindung hat seit 1 Minute nicht gestartet."}));
    EXPECT_TRUE(connection.Failed);
}

TEST_F(CapiConnection, TheLogInMustNameTheConfiguredUserAndPassword)
{
    bool identifyAccepts = false;
    connection.OnIdentify = [&](QObject *, const QString &, const QString &, bool &accept) {
        if (identifyAccepts)
            accept = true;
    };
    const struct
    {
        const char *name;
        const char *configured;
        const char *user;
        const char *password;
        bool identify;
        bool accepted;
    } cases[] = {
        {"the pair", "geheim", "4711", "geheim", false, true},
        {"wrong password", "geheim", "4711", "falsch", false, false},
        {"other user", "geheim", "4712", "geheim", false, false},
        {"case counts", "geheim", "4711", "Geheim", false, false},
        {"the screen accepts", "geheim", "4711", "falsch", true, true},
        {"no password configured", "", "4711", "", false, false},
        {"no password configured, the screen accepts", "", "4711", "", true, false},
    };
    for (const auto &row : cases) {
        SCOPED_TRACE(row.name);
        log.clear();
        connection.Engine()->setUserName(QStringLiteral("4711"));
        connection.Engine()->setPassword(QString::fromUtf8(row.configured));
        identifyAccepts = row.identify;
        EXPECT_EQ(
            connection.EFTReqConnect(connection.Engine(), QString::fromUtf8(row.user), QString::fromUtf8(row.password)),
            row.accepted);
        EXPECT_EQ(log, row.accepted ? QStringList() : QStringList{"Verbindung abgelehnt: Falsches Passwort."});
    }
}

// Answers the input boxes of the line test.
class InputPresenter : public vcl::Presenter
{
public:
    InputPresenter() { vcl::setPresenter(this); }
    ~InputPresenter() override { vcl::setPresenter(nullptr); }
    bool inputQuery(const QString &caption, const QString &, QString &value, bool secret) override
    {
        asked.append(caption + (secret ? QStringLiteral(" secret") : QString()));
        if (caption == cancelAt)
            return false;
        if (caption == QLatin1String("Nummer"))
            value = QStringLiteral("3-00");
        return true;
    }
    QStringList asked;
    QString cancelAt;
};

// A waiting connection under the number 300 that writes what it receives to `received` (drive "r:"); the
// fixture's connection calls it.
class CapiConnectionPair : public CapiConnection
{
protected:
    void SetUp() override
    {
        CapiConnection::SetUp();
        testenv::mapDrive(QLatin1Char('r'), received);
        QDir().mkpath(received);
        waiting.CallDirection = 2;
        waiting.PartnerParams.SetCommaText(QStringLiteral("Passwd=geheim"));
        waiting.OnReceiveFilename = [this](QObject *, QString &name) { name = receiveAs; };
        waiting.Transfer();
        capitest::setNumber(waiting.Handler()->applicationId(), "300");
        connection.CallDirection = 1;
        connection.SendMasks = {QStringLiteral("INST.*")};
        connection.OwnParams.SetCommaText(QStringLiteral("Timeout=5,Pause=0,NumberOfTrials=1"));
        connection.PartnerParams.SetCommaText(QStringLiteral("Number=300,Passwd=geheim"));
        connection.OnTerminate = [this](QObject *) { terminated = true; };
    }

    // Runs the calling side's transfer to its end.
    void transfer()
    {
        terminated = false;
        connection.Transfer();
        ASSERT_TRUE(capitest::waitUntil([&] { return terminated && !waiting.isConnected(); }, 20000));
    }

    QTemporaryDir receivedDir;
    const QString received = receivedDir.path();
    const QString sent = testenv::driveC() + QStringLiteral("/TRANSFER/INST.SAR");
    QString receiveAs = QStringLiteral("r:\\INST.SAR");
    TCapiConnection waiting;
    bool terminated = false;
};

TEST_F(CapiConnectionPair, ALineTestCallsAndEndsItsAssociationAndTheNextTransferSendsAgain)
{
    InputPresenter inputs;
    connection.PartnerParams.SetCommaText(QStringLiteral("Number=999,Passwd=geheim"));
    inputs.cancelAt = QStringLiteral("Name");
    EXPECT_FALSE(connection.Test());
    EXPECT_EQ(log.last(), QStringLiteral("FEHLER Test abgebrochen"));

    inputs.cancelAt.clear();
    inputs.asked.clear();
    log.clear();
    EXPECT_TRUE(connection.Test());
    EXPECT_EQ(inputs.asked, (QStringList{"Nummer", "Name", "Passwort secret"}));
    EXPECT_EQ(connection.PartnerParams.Values(QStringLiteral("Number")), QStringLiteral("3-00"));
    EXPECT_TRUE(log.contains(QStringLiteral("Wähle 3-00 (Versuch 1)"))) << log.join('\n').toStdString();
    EXPECT_TRUE(capitest::waitUntil([&] { return !connection.isConnected() && !waiting.isConnected(); }));
    EXPECT_TRUE(log.filter(QStringLiteral("FEHLER")).isEmpty()) << log.join('\n').toStdString();

    // A transfer after the test is no test: its association carries the file.
    ASSERT_TRUE(testenv::writeFile(sent, "Archiv"));
    ASSERT_NO_FATAL_FAILURE(transfer());
    EXPECT_EQ(testenv::readFile(received + QStringLiteral("/INST.SAR")), "Archiv");
    EXPECT_FALSE(QFileInfo::exists(sent));
    EXPECT_TRUE(log.filter(QStringLiteral("FEHLER")).isEmpty()) << log.join('\n').toStdString();
}

TEST_F(CapiConnectionPair, AStoreThePartnerRefusesFailsTheFileAtOnce)
{
    receiveAs = QStringLiteral("q:\\fehlt\\INST.SAR"); // no such drive: the partner cannot create the file
    ASSERT_TRUE(testenv::writeFile(sent, "Archiv"));
    ASSERT_NO_FATAL_FAILURE(transfer());
    const QStringList errors = log.filter(QStringLiteral("FEHLER"));
    ASSERT_EQ(errors.size(), 1) << log.join('\n').toStdString();
    EXPECT_TRUE(errors[0].startsWith(QStringLiteral("FEHLER Fehler ")) &&
                errors[0].endsWith(QStringLiteral(" beim Senden von Datei c:\\TRANSFER\\INST.SAR")))
        << errors[0].toStdString();
    EXPECT_TRUE(QFileInfo::exists(sent)); // the sender keeps what did not arrive
    EXPECT_TRUE(QDir(received).isEmpty());
}

// The waiting side may go while a file arrives with the pause per data message (40 ms by default, as the
// fixture's connections have it): what its handler takes from the driver meanwhile reaches nothing of it, and the
// caller fails the file and keeps it.
TEST_F(CapiConnectionPair, TheWaitingSideMayGoWhileAFileArrives)
{
    ASSERT_EQ(waiting.Handler()->dataPause(), 40);
    auto leaving = std::make_unique<TCapiConnection>();
    leaving->CallDirection = 2;
    leaving->PartnerParams.SetCommaText(QStringLiteral("Passwd=geheim"));
    leaving->OnReceiveFilename = [this](QObject *, QString &name) { name = receiveAs; };
    bool receiving = false;
    leaving->OnStartReceive = [&](QObject *, const QString &) { receiving = true; };
    leaving->Transfer();
    capitest::setNumber(leaving->Handler()->applicationId(), "301");
    connection.PartnerParams.SetValues(QStringLiteral("Number"), QStringLiteral("301"));
    ASSERT_TRUE(testenv::writeFile(sent, capitest::randomBytes(64 * 1024, 21)));
    connection.Transfer();
    ASSERT_TRUE(capitest::waitUntil([&] { return receiving; }));
    leaving.reset();
    ASSERT_TRUE(capitest::waitUntil([&] { return terminated; }, 20000));
    EXPECT_FALSE(log.filter(QStringLiteral("FEHLER")).isEmpty()) << log.join('\n').toStdString();
    EXPECT_TRUE(QFileInfo::exists(sent));
}

} // namespace
