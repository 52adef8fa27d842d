// The program end to end over ISDN. The test process hosts the simulated exchange (and sets it up); the real
// tarvos binary waits on the ISDN medium under the number 300; the partner program (isdnpartner), in a station
// of its own under the number 100, calls it and stores its "INST" archive there.
#include "tests/setup/tarvosstation.h"

#include "general/foundation/qorinfo.h"
#include "tests/support/connectionrecords.h"
#include "tests/support/zipwriter.h"
#include "tests/transfer/isdn/capisimulator.h"
#include "transfer/isdn/capi20handler.h"

#include <QDateTime>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>

#include <sys/stat.h>

namespace {

using capitest::simulator;
using tarvos::test::SarWriter;

const QByteArray KundenNr = "4711";
const QString LineDropped = QStringLiteral("Fehler bei Dateitransfer - Vorzeitiger Verbindungsabbau");
const QByteArray Password = "geheim";

// The partner program in its station: each line of its log, and its exit code.
class PartnerRun
{
public:
    PartnerRun(const QString &station, const QStringList &arguments)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("HOME"), station + QStringLiteral("/home"));
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), station + QStringLiteral("/config"));
        env.insert(QStringLiteral("XDG_DATA_HOME"), station + QStringLiteral("/data"));
        env.insert(QStringLiteral("TEMLOR_DRIVES"), station + QStringLiteral("/drives"));
        env.insert(QStringLiteral("TEMLOR"), QStringLiteral("c:\\temlor.ini"));
        env.insert(QStringLiteral("TARVOS_CAPI_NUMBER"), QStringLiteral("100"));
        env.remove(QStringLiteral("TARVOS_TEST_DRIVER"));
        m_process.setProcessEnvironment(env);
        m_process.start(QStringLiteral(ISDN_PARTNER), arguments);
        m_process.waitForStarted();
    }
    ~PartnerRun()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished();
        }
    }

    // The exit code, or -1 when the program did not end in time.
    int finish(int timeoutMs = 60000)
    {
        if (!m_process.waitForFinished(timeoutMs))
            return -1;
        output = QString::fromUtf8(m_process.readAllStandardOutput() + m_process.readAllStandardError());
        return m_process.exitStatus() == QProcess::NormalExit ? m_process.exitCode() : -1;
    }
    QString output;

private:
    QProcess m_process;
};

class TarvosIsdn : public tarvos::test::TarvosStation
{
protected:
    void SetUp() override
    {
        TarvosStation::SetUp();
        qputenv("TARVOS_CAPI_EXCHANGE", QFile::encodeName(testenv::root() + QStringLiteral("/capi.sock")));
        qputenv("TARVOS_CAPI_NUMBER", "300"); // the program's; the partner gets its own
        // The first process on the socket hosts the exchange: binding the driver here makes it this one.
        m_keeper = std::make_unique<TCapi20Handler>();
        simulator<void (*)()>("capisim_reset")();
        writeStationSettings(QByteArray());
        QDir().mkpath(c + QStringLiteral("/zub/TRANSFER"));
        ASSERT_NO_FATAL_FAILURE(writeConnections("OwnNumber=300", "Passwd=" + Password));

        partner = testenv::root() + QStringLiteral("/partner");
        QDir().mkpath(partner + QStringLiteral("/drives"));
        QDir().mkpath(partner + QStringLiteral("/c/TRANSFER"));
        ASSERT_TRUE(QFile::link(partner + QStringLiteral("/c"), partner + QStringLiteral("/drives/c:")));
        ASSERT_TRUE(writePartnerSettings(QByteArray()));
    }
    void TearDown() override
    {
        m_keeper.reset();
        qunsetenv("TARVOS_CAPI_EXCHANGE");
        qunsetenv("TARVOS_CAPI_NUMBER");
    }

    // The program's settings: the customer number, the ISDN timings (no pause per data block unless given).
    static void writeStationSettings(const QByteArray &isdn)
    {
        writeSettings("[PARAMETER]\r\nKUNDENNR=" + KundenNr + "\r\n[ISDN]\r\nDataPause=0\r\n" + isdn);
    }
    bool writePartnerSettings(const QByteArray &isdn) const
    {
        return testenv::writeFile(partner + QStringLiteral("/c/temlor.ini"),
                                  "[dir]\r\nTRANSFER=c:\\TRANSFER\r\n[PARAMETER]\r\nKUNDENNR=" + KundenNr +
                                      "\r\n[ISDN]\r\nDataPause=0\r\n" + isdn);
    }

    // The program's records of the connection settings file: its own and its partner's (computer 1).
    void writeConnections(const QByteArray &own, const QByteArray &forPartner) const
    {
        QFile::remove(testenv::station().dataDir() + QStringLiteral("/cnctfile.bt"));
        ASSERT_TRUE(tarvos::test::writeConnectionRecords(own, forPartner));
    }

    // The partner's archive in its "TRANSFER" directory, dated `date`.
    QByteArray putPartnerArchive(const QByteArray &contents, const QDateTime &date) const
    {
        const QString path = partner + QStringLiteral("/c/TRANSFER/INST.SAR");
        EXPECT_TRUE(testenv::writeFile(path, contents));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::ReadWrite));
        EXPECT_TRUE(file.setFileTime(date, QFileDevice::FileModificationTime));
        return contents;
    }

    // The partner program calling the program with `own` settings (a short timeout, one attempt by default).
    std::unique_ptr<PartnerRun> call(const QString &own = QStringLiteral("Timeout=5,Pause=0,NumberOfTrials=1"),
                                     const QString &password = QString::fromLatin1(Password)) const
    {
        return std::make_unique<PartnerRun>(partner,
                                            QStringList{own, QStringLiteral("Number=3-00,Passwd=") + password});
    }

    // Chooses the ISDN medium, types `ownNumber` into its own number field when given, photographs the page,
    // presses "Weiter" and waits until the program listens.
    void startWaiting(TarvosRun &run, const QString &shotName = QString(), const QString &ownNumber = QString())
    {
        ASSERT_NO_FATAL_FAILURE(chooseMedium(run, QStringLiteral("CAPI"), QStringLiteral("DFÜ - Einstellungen")));
        if (!ownNumber.isEmpty()) {
            ASSERT_TRUE(run.command(QStringLiteral("click edtOwnNumber")));
            ASSERT_TRUE(run.command(QStringLiteral("type ") + ownNumber));
        }
        if (!shotName.isEmpty()) {
            ASSERT_TRUE(run.command(QStringLiteral("shot frmTarvexMParm ") + shot(shotName)));
        }
        run.send(QStringLiteral("click sbtnNext"));
        ASSERT_FALSE(waitForLog(run, QStringLiteral("Warte auf Anruf")).isEmpty());
    }

    static QString waitForLog(TarvosRun &run, const QString &text, int timeoutMs = 15000)
    {
        return run.waitForLine(
            [&](const QString &line) { return line.startsWith(QStringLiteral("log ")) && line.contains(text); },
            timeoutMs);
    }
    static QStringList logOf(const TarvosRun &run)
    {
        QStringList lines;
        for (const QString &line : run.reports) {
            if (line.startsWith(QStringLiteral("log ")))
                lines.append(line.mid(4));
        }
        return lines;
    }
    static bool logged(const TarvosRun &run, const QString &text) { return logOf(run).filter(text).size() > 0; }

    // Ends a run that waits: "Abbrechen - ESC" and "Ja" to the question.
    static void abortWaiting(TarvosRun &run)
    {
        // The question is modal: the click is done only when it has been answered.
        run.send(QStringLiteral("click btnAbort"));
        ASSERT_EQ(run.waitFor(QStringLiteral("message TRANSFER 18")),
                  QStringLiteral("message TRANSFER 18 Wollen Sie die Übertragung wirklich abbrechen?"));
        ASSERT_TRUE(run.command(QStringLiteral("click btnAnswer1")));
    }

    // After a successful transfer: the note, the restore, SETUP.EXE started; the tree holds the installed files
    // and `transfer`.
    void expectInstalled(TarvosRun &run, const QStringList &transfer)
    {
        ASSERT_EQ(run.waitFor(QStringLiteral("message TRANSFER 1007")),
                  QStringLiteral("message TRANSFER 1007 Die Übertragung wurde erfolgreich beendet."));
        EXPECT_EQ(run.waitFor(QStringLiteral("shown TfrmQORMeldung")), QStringLiteral("shown TfrmQORMeldung Hinweis"));
        ASSERT_TRUE(run.command(QStringLiteral("click btnAnswer1")));
        ASSERT_EQ(run.finish(), 0) << run.errorOutput.toStdString();
        QStringList expected = installedTree + transfer;
        expected.sort();
        EXPECT_EQ(tree(), expected);
        EXPECT_EQ(marker(), QStringLiteral("gestartet\n") + c + QStringLiteral("/zub/INSTALL\n"));
    }

    // An archive that takes seconds at 64 kbit/s (its random file does not compress), with the line at that rate.
    QByteArray slowArchive() const
    {
        SarWriter big = archive();
        big.addFile("STADATA", "bilder.bt", capitest::randomBytes(64 * 1024, 7));
        simulator<void (*)(unsigned)>("capisim_set_line_rate")(64000);
        return putPartnerArchive(big.build(), QDateTime::currentDateTime());
    }
    // Waits until the file is on its way, then drops the line.
    static void dropLineMidFile(TarvosRun &run)
    {
        ASSERT_FALSE(waitForLog(run, QStringLiteral("Empfange Datei INST.SAR")).isEmpty());
        EXPECT_EQ(simulator<unsigned (*)(unsigned, unsigned)>("capisim_drop_line")(0, 0x3490), 1u);
    }

    // Presses Escape while the program waits and lets the partner call while the question is open: the archive
    // arrives and the transfer ends before the user answers.
    void completeWhileAsked(TarvosRun &run)
    {
        ASSERT_NO_FATAL_FAILURE(startWaiting(run));
        run.send(QStringLiteral("key Escape")); // the question is modal: the key is done once it is answered
        ASSERT_EQ(run.waitFor(QStringLiteral("message TRANSFER 18")),
                  QStringLiteral("message TRANSFER 18 Wollen Sie die Übertragung wirklich abbrechen?"));
        const auto partnerRun = call();
        EXPECT_EQ(partnerRun->finish(), 0) << partnerRun->output.toStdString();
        ASSERT_FALSE(waitForLog(run, QStringLiteral("EFT-Verbindung beendet.")).isEmpty());
        EXPECT_TRUE(logged(run, QStringLiteral("Datei empfangen; Dauer : ")));
    }

    // After a failed run (of a program in batch mode: the failure message goes to standard error): the dialog
    // waits until it is closed with "Abbrechen - ESC", then the run ends; the failure is reported once, nothing
    // was restored, SETUP.EXE was not started, and TRANSFER holds only `transfer`.
    void expectFailedRun(TarvosRun &run, const QStringList &transfer = {})
    {
        run.send(QStringLiteral("click btnAbort"));
        EXPECT_EQ(run.finish(), 1);
        EXPECT_TRUE(run.errorOutput.contains(QStringLiteral("Fehler-Meldung: TRANSFER.1008\r\n")) &&
                    run.errorOutput.contains(QStringLiteral("Die Übertragung ist fehlgeschlagen.\r\n")))
            << run.errorOutput.toStdString();
        EXPECT_EQ(run.errorOutput.count(QStringLiteral("-Meldung: ")), 1) << run.errorOutput.toStdString();
        EXPECT_FALSE(run.errorOutput.contains(QStringLiteral("Design-Fehler"))) << run.errorOutput.toStdString();
        EXPECT_TRUE(run.reports.filter(QStringLiteral("message TRANSFER 1007")).isEmpty());
        EXPECT_EQ(tree(), transfer);
        EXPECT_TRUE(marker(300).isEmpty());
    }

    QString partner;

private:
    std::unique_ptr<TCapi20Handler> m_keeper;
};

// ---- the archive arrives ----------------------------------------------------------------------------------------

struct DeliveryCase
{
    const char *name;
    unsigned lineRate;     // bit/s; 0 unthrottled
    bool dataPause;        // the settings' default pause per data message, on both sides
    bool staleZip;         // an INST.ZIP of a later date lies in TRANSFER before the run
    const char *ownRecord; // the program's own settings record
    const char *typed;     // what the user types into the page's own number field ("" nothing)
};

void PrintTo(const DeliveryCase &row, std::ostream *out)
{
    *out << row.name;
}

class TarvosIsdnDelivery : public TarvosIsdn, public ::testing::WithParamInterface<DeliveryCase>
{
};

TEST_P(TarvosIsdnDelivery, TheArchiveArrivesIsRestoredAndSetupStarts)
{
    const DeliveryCase &row = GetParam();
    if (row.dataPause) {
        writeSettings("[PARAMETER]\r\nKUNDENNR=" + KundenNr + "\r\n");
        ASSERT_TRUE(
            testenv::writeFile(partner + QStringLiteral("/c/temlor.ini"),
                               "[dir]\r\nTRANSFER=c:\\TRANSFER\r\n[PARAMETER]\r\nKUNDENNR=" + KundenNr + "\r\n"));
    }
    simulator<void (*)(unsigned)>("capisim_set_line_rate")(row.lineRate);
    QByteArray staleZip;
    if (row.staleZip) {
        tarvos::test::ZipWriter zip;
        zip.add("STALE.TXT", "alt").extra = tarvos::test::restoreExtra("zub", "INSTALL");
        staleZip = zip.build();
        const QString path = c + QStringLiteral("/zub/TRANSFER/INST.ZIP");
        ASSERT_TRUE(testenv::writeFile(path, staleZip));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(QDateTime::currentDateTime().addDays(1), QFileDevice::FileModificationTime));
    }
    ASSERT_NO_FATAL_FAILURE(writeConnections(row.ownRecord, "Passwd=" + Password));
    const QDateTime partnerDate(QDate(2024, 5, 17), QTime(10, 20, 30));
    const QByteArray sar = putPartnerArchive(archive().build(), partnerDate);
    const QString name = QString::fromLatin1(row.name);

    TarvosRun run;
    ASSERT_NO_FATAL_FAILURE(
        startWaiting(run, QStringLiteral("CAPI-2-parameter-") + name, QString::fromLatin1(row.typed)));
    ASSERT_TRUE(run.command(QStringLiteral("shot frmTransfer ") + shot(QStringLiteral("CAPI-3-waiting-") + name)));
    const auto partnerRun = call();
    EXPECT_EQ(partnerRun->finish(), 0) << partnerRun->output.toStdString();
    QStringList transfer{QStringLiteral("TRANSFER/INST.SAR ") + QString::number(sar.size())};
    if (row.staleZip) // its STALE.TXT is not restored
        transfer.append(QStringLiteral("TRANSFER/INST.ZIP ") + QString::number(staleZip.size()));
    ASSERT_NO_FATAL_FAILURE(expectInstalled(run, transfer));
    EXPECT_EQ(QFileInfo(c + QStringLiteral("/zub/TRANSFER/INST.SAR")).lastModified(), partnerDate);
    EXPECT_FALSE(QFileInfo::exists(partner + QStringLiteral("/c/TRANSFER/INST.SAR")));
    for (const char *text :
         {"Warte auf Anruf", "Anruf von 100() an 300 : Service : 6 (accept_call)", "EFT-Verbindung aufgebaut",
          "Empfange Datei INST.SAR ...", "Datei empfangen; Dauer : ", "EFT-Verbindung beendet."})
        EXPECT_TRUE(logged(run, QString::fromUtf8(text))) << text << "\n" << logOf(run).join('\n').toStdString();
    for (const char *text :
         {"Wähle 3-00 (Versuch 1)", "EFT-Verbindung aufgebaut", "Sende Datei ", "Datei gesendet; Dauer : "})
        EXPECT_TRUE(partnerRun->output.contains(QString::fromUtf8(text))) << text << partnerRun->output.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Runs, TarvosIsdnDelivery,
    ::testing::Values(DeliveryCase{"Unthrottled", 0, false, false, "OwnNumber=300", ""},
                      DeliveryCase{"AtTheLineRateWithTheDataPause", 64000, true, false, "OwnNumber=300", ""},
                      DeliveryCase{"BesideAStaleZipOfALaterDate", 0, false, true, "OwnNumber=300", ""},
                      // Calls to the own number only, which the user types on the page.
                      DeliveryCase{"ToTheOwnNumberTypedOnThePage", 0, false, false, "CheckNumber=1", "300"}),
    [](const auto &test) { return std::string(test.param.name); });

// A SETUP.EXE that writes the station's settings file at once finds the transfer window's geometry there too.
TEST_F(TarvosIsdn, SetupFindsEveryWindowsGeometrySavedAndKeepsWhatItWrites)
{
    SarWriter w;
    w.addFile("INSTALL", "SETUP.EXE", settingsWritingSetup(/*rewrite=*/false));
    putPartnerArchive(w.build(), QDateTime::currentDateTime());
    tarvos::test::StartWatch watch = watchTheStart();
    TarvosRun run;
    ASSERT_NO_FATAL_FAILURE(startWaiting(run));
    const auto partnerRun = call();
    EXPECT_EQ(partnerRun->finish(), 0) << partnerRun->output.toStdString();
    ASSERT_FALSE(run.waitFor(QStringLiteral("message TRANSFER 1007")).isEmpty());
    ASSERT_TRUE(run.command(QStringLiteral("click btnAnswer1")));
    ASSERT_EQ(run.finish(), 0) << run.errorOutput.toStdString();
    expectSettingsHandedOver(
        {QStringLiteral("frmTarvexMedium"), QStringLiteral("frmTarvexMParm"), QStringLiteral("frmTransfer")}, watch,
        run.processId());
}

TEST_F(TarvosIsdn, AfterADroppedLineTheNextCallCompletesTheRun)
{
    const QByteArray sar = slowArchive();
    TarvosRun run;
    ASSERT_NO_FATAL_FAILURE(startWaiting(run));
    auto partnerRun = call();
    ASSERT_NO_FATAL_FAILURE(dropLineMidFile(run));
    EXPECT_EQ(partnerRun->finish(), 1) << partnerRun->output.toStdString();
    ASSERT_FALSE(waitForLog(run, QStringLiteral("*** FEHLER *** ") + LineDropped).isEmpty());
    EXPECT_EQ(tree(QStringLiteral("TRANSFER")), QStringList()); // nothing of the file stays

    // The program waits on; the partner calls once more, on a line at full speed.
    simulator<void (*)(unsigned)>("capisim_set_line_rate")(0);
    partnerRun = call();
    EXPECT_EQ(partnerRun->finish(), 0) << partnerRun->output.toStdString();
    ASSERT_NO_FATAL_FAILURE(expectInstalled(run, {QStringLiteral("TRANSFER/INST.SAR ") + QString::number(sar.size()),
                                                  QStringLiteral("STADATA/bilder.bt 65536")}));
    EXPECT_EQ(logOf(run).filter(LineDropped).size(), 1);
}

// ---- the question is open while the transfer completes -----------------------------------------------------------

TEST_F(TarvosIsdn, AnAbortConfirmedAfterTheArchiveArrivedInstallsNothing)
{
    // An older archive that the user put into the transfer folder stays; the one that arrived goes.
    ASSERT_TRUE(testenv::writeFile(c + QStringLiteral("/zub/TRANSFER/INST.ZIP"), "alt"));
    putPartnerArchive(archive().build(), QDateTime::currentDateTime());
    TarvosRun run(/*batch=*/true);
    ASSERT_NO_FATAL_FAILURE(completeWhileAsked(run));
    ASSERT_TRUE(run.command(QStringLiteral("click btnAnswer1"))); // "Ja"
    ASSERT_FALSE(waitForLog(run, QStringLiteral("Abbruch durch Anwender")).isEmpty());
    ASSERT_NO_FATAL_FAILURE(expectFailedRun(run, {QStringLiteral("TRANSFER/INST.ZIP 3")}));
}

TEST_F(TarvosIsdn, ANoAfterTheArchiveArrivedLetsTheRunGoOn)
{
    const QByteArray sar = putPartnerArchive(archive().build(), QDateTime::currentDateTime());
    TarvosRun run;
    ASSERT_NO_FATAL_FAILURE(completeWhileAsked(run));
    ASSERT_TRUE(run.command(QStringLiteral("click btnAnswer2"))); // "Nein"
    ASSERT_NO_FATAL_FAILURE(expectInstalled(run, {QStringLiteral("TRANSFER/INST.SAR ") + QString::number(sar.size())}));
    EXPECT_FALSE(logged(run, QStringLiteral("Abbruch durch Anwender")));
}

// ---- failures ---------------------------------------------------------------------------------------------------

enum class Caller {
    Normal,           // the partner program, as configured by the row
    Silent,           // a call that sends nothing
    SilentThenNormal, // a silent call, and the partner program while it is up
    DropMidFile,      // the partner program with a large archive; the line goes down during the file
    Unreadable,       // the partner program, whose archive is no file (a pipe): it ends the call in order
};

struct FailureCase
{
    const char *name;
    const char *stationIsdn; // more of section "ISDN" of the program's settings
    const char *ownRecord;
    const char *partnerRecord;
    unsigned refuseRegister; // CAPI_REGISTER fails with this
    Caller caller;
    const char *partnerOwn; // the partner program's own settings
    const char *partnerPassword;
    const char *logged;       // a line of the program's log
    QStringList errors;       // every error of the program's log, in order
    QStringList partnerLines; // lines of the partner program's log
    int partnerExit;          // -2: the partner program is not started
};

void PrintTo(const FailureCase &row, std::ostream *out)
{
    *out << row.name;
}

class TarvosIsdnFailure : public TarvosIsdn, public ::testing::WithParamInterface<FailureCase>
{
};

TEST_P(TarvosIsdnFailure, NothingIsInstalledAndTheRunFails)
{
    const FailureCase &row = GetParam();
    writeStationSettings(row.stationIsdn);
    ASSERT_NO_FATAL_FAILURE(writeConnections(row.ownRecord, row.partnerRecord));
    simulator<void (*)(unsigned)>("capisim_refuse_register")(row.refuseRegister);
    if (row.caller == Caller::DropMidFile) {
        slowArchive();
    } else if (row.caller == Caller::Unreadable) {
        ASSERT_EQ(::mkfifo(QFile::encodeName(partner + QStringLiteral("/c/TRANSFER/INST.SAR")).constData(), 0600), 0);
    } else {
        putPartnerArchive(archive().build(), QDateTime::currentDateTime());
    }

    TarvosRun run(/*batch=*/true); // the report at the end goes to standard error
    if (row.refuseRegister) {
        ASSERT_NO_FATAL_FAILURE(chooseMedium(run, QStringLiteral("CAPI"), QStringLiteral("DFÜ - Einstellungen")));
        run.send(QStringLiteral("click sbtnNext"));
    } else {
        ASSERT_NO_FATAL_FAILURE(startWaiting(run));
    }
    std::unique_ptr<PartnerRun> silent;
    std::unique_ptr<PartnerRun> partnerRun;
    if (row.caller == Caller::Silent || row.caller == Caller::SilentThenNormal) {
        silent = std::make_unique<PartnerRun>(partner,
                                              QStringList{QStringLiteral("--silent"), QStringLiteral("Number=300")});
        ASSERT_FALSE(waitForLog(run, QStringLiteral("(accept_call)")).isEmpty());
    }
    if (row.partnerExit != -2 && row.caller != Caller::Silent)
        partnerRun = call(QString::fromUtf8(row.partnerOwn), QString::fromUtf8(row.partnerPassword));
    if (row.caller == Caller::DropMidFile) {
        ASSERT_NO_FATAL_FAILURE(dropLineMidFile(run));
    }
    if (partnerRun) {
        EXPECT_EQ(partnerRun->finish(), row.partnerExit) << partnerRun->output.toStdString();
        qsizetype from = 0;
        for (const QString &line : row.partnerLines) {
            const qsizetype at = partnerRun->output.indexOf(line, from);
            EXPECT_GE(at, 0) << line.toStdString() << "\n" << partnerRun->output.toStdString();
            from = std::max<qsizetype>(at, from);
        }
        if (QString::fromUtf8(row.partnerOwn).contains(QStringLiteral("NumberOfTrials=0"))) {
            EXPECT_FALSE(partnerRun->output.contains(QStringLiteral("Wähle"))) << partnerRun->output.toStdString();
        }
    }
    ASSERT_TRUE(logged(run, QString::fromUtf8(row.logged)) ||
                !waitForLog(run, QString::fromUtf8(row.logged), 30000).isEmpty())
        << logOf(run).join('\n').toStdString();
    if (row.refuseRegister) {
        simulator<void (*)(unsigned)>("capisim_refuse_register")(0); // the run ends by itself
    } else if (row.caller != Caller::Unreadable) {
        ASSERT_NO_FATAL_FAILURE(abortWaiting(run)); // the program still waits for a call
    }
    ASSERT_NO_FATAL_FAILURE(expectFailedRun(run));
    QStringList errors;
    for (const QString &line : logOf(run)) {
        const QString text = line.section(QStringLiteral(" --- "), 1);
        if (text.startsWith(QStringLiteral("*** FEHLER *** ")))
            errors.append(text.mid(15));
    }
    EXPECT_EQ(errors, row.errors) << logOf(run).join('\n').toStdString();
    if (row.caller == Caller::DropMidFile) {
        EXPECT_TRUE(QFileInfo::exists(partner + QStringLiteral("/c/TRANSFER/INST.SAR"))); // the partner keeps it
    }
}

const char *const OneAttempt = "Timeout=5,Pause=0,NumberOfTrials=1";

INSTANTIATE_TEST_SUITE_P(
    Table, TarvosIsdnFailure,
    ::testing::Values(
        FailureCase{"WrongPassword",
                    "",
                    "OwnNumber=300",
                    "Passwd=geheim",
                    0,
                    Caller::Normal,
                    OneAttempt,
                    "falsch",
                    "Verbindung abgelehnt: Falsches Passwort.",
                    {},
                    {"*** FEHLER *** Vorzeitiger Verbindungsabbau"},
                    1},
        // Without a configured password even the empty identification is refused.
        FailureCase{"EmptyPassword",
                    "",
                    "OwnNumber=300",
                    "Number=100",
                    0,
                    Caller::Normal,
                    OneAttempt,
                    "",
                    "Verbindung abgelehnt: Falsches Passwort.",
                    {},
                    {"*** FEHLER *** Vorzeitiger Verbindungsabbau"},
                    1},
        FailureCase{
            "Busy",
            "",
            "OwnNumber=300",
            "Passwd=geheim",
            0,
            Caller::SilentThenNormal,
            "Timeout=2,Pause=0,NumberOfTrials=1",
            "geheim",
            "(busy_reject_call)",
            {},
            {"Verbindung beendet. Grund: 13457 - User busy", "*** FEHLER *** Verbindungsaufbau fehlgeschlagen."},
            1},
        FailureCase{"NoAnswer",
                    "",
                    "OwnNumber=301,CheckNumber=1",
                    "Passwd=geheim",
                    0,
                    Caller::Normal,
                    "Timeout=1,Pause=0,NumberOfTrials=2",
                    "geheim",
                    "Anruf von 100() an 300 : Service : 6 (ignore_call)",
                    {},
                    // The call of an attempt that timed out is hung up: the next attempt dials again.
                    {"Wähle 3-00 (Versuch 1)", "Zeitüberschreitung beim Wählen.", "Wähle 3-00 (Versuch 2)",
                     "Zeitüberschreitung beim Wählen.", "*** FEHLER *** Verbindungsaufbau fehlgeschlagen."},
                    1},
        FailureCase{"LineDroppedMidFile",
                    "",
                    "OwnNumber=300",
                    "Passwd=geheim",
                    0,
                    Caller::DropMidFile,
                    OneAttempt,
                    "geheim",
                    "Verbindung beendet. Grund: 13456",
                    {LineDropped},
                    {"*** FEHLER *** " + LineDropped},
                    1},
        FailureCase{"SilentCaller",
                    "EftTimer=2\r\n",
                    "OwnNumber=300",
                    "Passwd=geheim",
                    0,
                    Caller::Silent,
                    "",
                    "",
                    "EFT-Verbindung hat seit 1 Minute nicht gestartet.",
                    {QStringLiteral("EFT-Verbindung hat seit 1 Minute nicht gestartet.")},
                    {},
                    -2},
        FailureCase{"RegistrationRefused",
                    "",
                    "OwnNumber=300",
                    "Passwd=geheim",
                    0x1001,
                    Caller::Normal,
                    "",
                    "",
                    "Registrierung misslungen.",
                    {QStringLiteral("Registrierung misslungen. Fehler 4097 - Zu viele Applikationen registrieren")},
                    {},
                    -2},
        FailureCase{"NoTrials",
                    "",
                    "OwnNumber=300",
                    "Passwd=geheim",
                    0,
                    Caller::Normal,
                    "Timeout=1,Pause=0,NumberOfTrials=0",
                    "geheim",
                    "Warte auf Anruf",
                    {},
                    {"*** FEHLER *** Verbindungsaufbau fehlgeschlagen."},
                    1},
        // The partner's archive is a pipe, which it passes over: it sends nothing and ends the call in order, and
        // no archive came.
        FailureCase{"PartnerHasNoArchiveToSend",
                    "",
                    "OwnNumber=300",
                    "Passwd=geheim",
                    0,
                    Caller::Unreadable,
                    OneAttempt,
                    "geheim",
                    "Es wurde keine Archivdatei INST empfangen.",
                    {QStringLiteral("Es wurde keine Archivdatei INST empfangen.")},
                    {},
                    0}),
    [](const auto &test) { return std::string(test.param.name); });

} // namespace
