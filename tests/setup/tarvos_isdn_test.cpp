// The program end to end over ISDN. The test process hosts the simulated exchange (and sets it up); the real
// tarvos binary waits on the ISDN medium under the number 300; the partner program (isdnpartner), in a station
// of its own under the number 100, calls it and stores its "INST" archive there.
#include "tests/setup/tarvosstation.h"

#include "dictionary/connection/connection.h"
#include "general/foundation/qorinfo.h"
#include "tests/transfer/capisimulator.h"
#include "transfer/capi20handler.h"

#include <QDateTime>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>

namespace {

using capitest::simulator;
using tarvos::test::SarWriter;

const QByteArray KundenNr = "4711";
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
    // Waits until a line of the log holds `text`.
    bool waitFor(const QString &text, int timeoutMs = 15000)
    {
        QElapsedTimer timer;
        timer.start();
        while (!output.contains(text)) {
            if (timer.elapsed() > timeoutMs || m_process.state() == QProcess::NotRunning)
                return false;
            m_process.waitForReadyRead(100);
            output += QString::fromUtf8(m_process.readAllStandardOutput());
        }
        return true;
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
        ASSERT_TRUE(writeStationSettings(QByteArray()));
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
    bool writeStationSettings(const QByteArray &isdn) const
    {
        return writeSettings("[PARAMETER]\r\nKUNDENNR=" + KundenNr + "\r\n[ISDN]\r\nDataPause=0\r\n" + isdn);
    }
    bool writePartnerSettings(const QByteArray &isdn) const
    {
        return testenv::writeFile(partner + QStringLiteral("/c/temlor.ini"),
                                  "[dir]\r\nTRANSFER=c:\\TRANSFER\r\n[PARAMETER]\r\nKUNDENNR=" + KundenNr +
                                      "\r\n[ISDN]\r\nDataPause=0\r\n" + isdn);
    }

    // The program's records of the connection settings file: its own and its partner's (computer 1). A computer
    // being set up has no number yet: its own record is that of computer 0, which the record model's checks would
    // refuse (the number is a required field), so it is written as it stands.
    void writeConnections(const QByteArray &own, const QByteArray &forPartner) const
    {
        QDir().mkpath(c + QStringLiteral("/STADATA"));
        QFile::remove(c + QStringLiteral("/STADATA/cnctfile.bt"));
        startMessageService();
        {
            Tcnctfile file;
            file.OpenNew(-1);
            for (const auto &[computer, flag, param] : {std::tuple{0, "P", own}, std::tuple{1, "A", forPartner}}) {
                file.DatenFelderClear();
                file.Felder()->GetItemByName(QStringLiteral("RECHNER"))->SetIntegerWert(computer);
                file.Felder()->GetItemByName(QStringLiteral("TYP"))->SetStringWert(QStringLiteral("CAPI"));
                file.Felder()->GetItemByName(QStringLiteral("FLAG"))->SetStringWert(QString::fromLatin1(flag));
                file.Felder()->GetItemByName(QStringLiteral("AKTIV"))->SetStringWert(QStringLiteral("J"));
                file.Felder()->GetItemByName(QStringLiteral("PARAM"))->SetStringWert(QString::fromUtf8(param));
                file.Schreiben(/*insert=*/true);
                EXPECT_EQ(file.Status, 0) << flag;
            }
            file.close();
        }
        stopMessageService();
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

    // Chooses the ISDN medium, photographs its page, presses "Weiter" and waits until the program listens.
    void startWaiting(TarvosRun &run, const QString &shotName = QString())
    {
        ASSERT_NO_FATAL_FAILURE(chooseMedium(run, QStringLiteral("CAPI"), QStringLiteral("DFÜ - Einstellungen")));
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

    // Ends a run that waits: "Abbrechen - ESC", "Ja", the failure message, and the dialog closed.
    static void abortWaiting(TarvosRun &run)
    {
        ASSERT_TRUE(run.command(QStringLiteral("click btnAbort")));
        ASSERT_EQ(run.waitFor(QStringLiteral("message TRANSFER 18")),
                  QStringLiteral("message TRANSFER 18 Wollen Sie die Übertragung wirklich abbrechen?"));
        ASSERT_TRUE(run.command(QStringLiteral("click btnAnswer1")));
        ASSERT_NO_FATAL_FAILURE(closeAfterFailure(run));
    }
    // The failure message, then "Abbrechen - ESC" in the dialog that waits to be closed.
    static void closeAfterFailure(TarvosRun &run)
    {
        ASSERT_EQ(run.waitFor(QStringLiteral("message TRANSFER 1008")),
                  QStringLiteral("message TRANSFER 1008 Die Übertragung ist fehlgeschlagen."));
        ASSERT_TRUE(run.command(QStringLiteral("click btnAnswer1")));
        ASSERT_TRUE(run.command(QStringLiteral("click btnAbort")));
    }

    // After a failed run: nothing in TRANSFER, nothing restored, SETUP.EXE not started.
    void expectNothingInstalled(TarvosRun &run)
    {
        EXPECT_EQ(run.finish(), 1) << run.errorOutput.toStdString();
        EXPECT_EQ(tree(), QStringList());
        EXPECT_TRUE(marker(300).isEmpty());
    }

    QString partner;

private:
    std::unique_ptr<TCapi20Handler> m_keeper;
};

TEST_F(TarvosIsdn, ReceivesTheArchiveFromThePartnerAndStartsSetup)
{
    const QDateTime partnerDate(QDate(2024, 5, 17), QTime(10, 20, 30));
    const QByteArray sar = putPartnerArchive(archive().build(), partnerDate);
    TarvosRun run;
    ASSERT_NO_FATAL_FAILURE(startWaiting(run, QStringLiteral("CAPI-2-parameter")));
    ASSERT_TRUE(run.command(QStringLiteral("shot frmTransfer ") + shot(QStringLiteral("CAPI-3-waiting"))));
    const auto partnerRun = call();
    EXPECT_EQ(partnerRun->finish(), 0) << partnerRun->output.toStdString();
    ASSERT_EQ(run.waitFor(QStringLiteral("message TRANSFER 1007")),
              QStringLiteral("message TRANSFER 1007 Die Übertragung wurde erfolgreich beendet."));
    EXPECT_EQ(run.waitFor(QStringLiteral("shown TfrmQORMeldung")), QStringLiteral("shown TfrmQORMeldung Hinweis"));
    ASSERT_TRUE(run.command(QStringLiteral("click btnAnswer1")));
    ASSERT_EQ(run.finish(), 0) << run.errorOutput.toStdString();

    QStringList expected = installedTree;
    expected.append(QStringLiteral("TRANSFER/INST.SAR ") + QString::number(sar.size()));
    expected.sort();
    EXPECT_EQ(tree(), expected);
    EXPECT_EQ(QFileInfo(c + QStringLiteral("/zub/TRANSFER/INST.SAR")).lastModified(), partnerDate);
    EXPECT_FALSE(QFileInfo::exists(partner + QStringLiteral("/c/TRANSFER/INST.SAR")));
    EXPECT_EQ(marker(), QStringLiteral("gestartet\n") + c + QStringLiteral("/zub/INSTALL\n"));
    for (const char *text :
         {"Warte auf Anruf", "Anruf von 100() an 300 : Service : 6 (accept_call)", "EFT-Verbindung aufgebaut",
          "Empfange Datei INST.SAR ...", "Datei empfangen; Dauer : ", "EFT-Verbindung beendet."})
        EXPECT_TRUE(logged(run, QString::fromUtf8(text))) << text << "\n" << logOf(run).join('\n').toStdString();
    for (const char *text :
         {"Wähle 3-00 (Versuch 1)", "EFT-Verbindung aufgebaut", "Sende Datei ", "Datei gesendet; Dauer : "})
        EXPECT_TRUE(partnerRun->output.contains(QString::fromUtf8(text))) << text << partnerRun->output.toStdString();
}

} // namespace
