// The connection medium: its packed parameter string, the partner and the call direction, the settings read
// from the connection settings file, and restores through it with scripted connections.
#include "transfer/connectmedium.h"

#include "dictionary/connection/connection.h"
#include "general/filesystem/filesystemfactory.h"
#include "general/filesystem/stdfilesystem.h"
#include "general/filesystem/virtualfilesystem.h"
#include "general/foundation/qorallg.h"
#include "general/foundation/qorprogramm.h"
#include "general/screens/stdbutton.h"
#include "general/screens/stdcontrols.h"
#include "platform/win/winpath.h"
#include "tests/support/sarwriter.h"
#include "tests/transfer/fakeconnection.h"
#include "tests/transfer/mediastation.h"
#include "transfer/filesystemmediumrestore.h"
#include "transfer/transferdialog.h"

#include <QTimer>

#include <functional>

using tarvos::test::FakeConnection;
using tarvos::test::FakeConnectionAllGroups;

namespace {

// A medium built with the FakeConnection class, so the downcast in connection() matches the object
// that Connection returns.
class FakeConnectMedium : public TConnectMedium
{
public:
    explicit FakeConnectMedium(const QString &parameter) : TConnectMedium(parameter, connectionClass<FakeConnection>())
    {
    }
    FakeConnection &connection() { return *static_cast<FakeConnection *>(Connection()); }
};

// The same medium built with FakeConnectionAllGroups; with it ConfigStart reaches the connection
// with options 7.
class AllGroupsMedium : public TConnectMedium
{
public:
    explicit AllGroupsMedium(const QString &parameter)
        : TConnectMedium(parameter, connectionClass<FakeConnectionAllGroups>())
    {
    }
};

using ConnectMedium = tarvos::test::MediaStation;

// GetParm writes the own list's comma text, the separator \#, then the partner's comma text;
// inside values each backslash is doubled, so AmtNr=0\1 packs as AmtNr=0\\1 and a \# in a value
// cannot be read as the separator.
TEST_F(ConnectMedium, TheParameterStringPacksBothListsAndUnpacksThemExactly)
{
    const struct
    {
        const char *name;
        QStringList own;
        QStringList partner;
        const char *parm;
    } cases[] = {
        {"plain", {"Timeout=45", "Pause=10"}, {"Number=0301"}, "Timeout=45,Pause=10\\#Number=0301"},
        {"backslash", {"AmtNr=0\\1"}, {}, "AmtNr=0\\\\1\\#"},
        {"# and \\# in values", {"Passwd=a#b"}, {"Passwd=x\\#y"}, "Passwd=a#b\\#Passwd=x\\\\#y"},
        {"final backslash of a value", {"AmtNr=0\\"}, {"Passwd=\\"}, "AmtNr=0\\\\\\#Passwd=\\\\"},
        {"blanks and quotes",
         {"OwnNumber=0301 55"},
         {"Passwd=sagte \"ja\""},
         "\"OwnNumber=0301 55\"\\#\"Passwd=sagte \"\"ja\"\"\""},
        {"empty", {}, {}, "\\#"},
    };
    for (const auto &row : cases) {
        SCOPED_TRACE(row.name);
        FakeConnectMedium packer(QString{});
        packer.Connection()->OwnParams.SetCommaText(CommaText(row.own));
        packer.Connection()->PartnerParams.SetCommaText(CommaText(row.partner));
        EXPECT_EQ(packer.GetParm(), QString::fromUtf8(row.parm));
        // The unpacker starts with stale entries in both lists, which shows that SetParm replaces
        // them instead of adding to them.
        FakeConnectMedium unpacker(QStringLiteral("Stale=1\\#Stale=2"));
        // The counter is reset after construction so that only SetParm's changes are counted: one
        // per list, two in all.
        unpacker.connection().parameterChanges = 0;
        unpacker.SetParm(packer.GetParm());
        EXPECT_EQ(unpacker.Connection()->OwnParams.Strings(), row.own);
        EXPECT_EQ(unpacker.Connection()->PartnerParams.Strings(), row.partner);
        EXPECT_EQ(unpacker.connection().parameterChanges, 2);
    }
}

// Hand-written parameter strings go through the same unescaping, including forms that GetParm
// never produces.
TEST_F(ConnectMedium, UnpacksStringsThatNoPackingMade)
{
    const struct
    {
        const char *parm;
        QStringList own;
        QStringList partner;
    } cases[] = {
        {"", {}, {}},
        {"Timeout=45", {"Timeout=45"}, {}},     // no separator: the partner's list is emptied
        {"Timeout=45\\", {"Timeout=45\\"}, {}}, // a single backslash at the end stays a backslash
        {"A=\\x\\#B=\\\\", {"A=x"}, {"B=\\"}},  // a backslash before another character is dropped
    };
    for (const auto &row : cases) {
        SCOPED_TRACE(row.parm);
        FakeConnectMedium medium(QStringLiteral("Stale=1\\#Stale=2"));
        medium.SetParm(QString::fromUtf8(row.parm));
        EXPECT_EQ(medium.Connection()->OwnParams.Strings(), row.own);
        EXPECT_EQ(medium.Connection()->PartnerParams.Strings(), row.partner);
    }
}

// Partner 1 sets the call direction to 2, any other partner, 0 included, to 1; only a fresh medium
// has partner 0 with direction 0, and the last pair shows that the direction switches back.
TEST_F(ConnectMedium, ThePartnerDecidesWhoCalls)
{
    FakeConnectMedium medium{QString{}};
    EXPECT_EQ(medium.Partner, 0);
    EXPECT_EQ(medium.Connection()->CallDirection, 0);
    const std::pair<int, int> cases[] = {{1, 2}, {5, 1}, {0, 1}, {1, 2}}; // partner, call direction
    for (const auto &[partner, direction] : cases) {
        medium.SetPartner(partner);
        EXPECT_EQ(medium.Partner, partner);
        EXPECT_EQ(medium.Connection()->CallDirection, direction) << partner;
    }
    EXPECT_EQ(medium.GetCaption(), QStringLiteral("DFÜ - Einstellungen"));
    EXPECT_FALSE(medium.GetRemoveable());
    // The medium cannot be removed, and inserting it fails.
    EXPECT_FALSE(medium.InsertMedium(1));
}

class ConnectMediumSettings : public ConnectMedium
{
protected:
    void SetUp() override
    {
        ConnectMedium::SetUp();
        testenv::station().dataDir();
        PrgClassInitialize();
        // The tests write their own records for computer 3, so the program runs as that computer.
        QORProgramm->RechnerNr = 3;
    }
    void TearDown() override
    {
        QORProgramm->RechnerNr = 0;
        // The settings file is removed after each test, so AMissingSettingsFileIsCreatedEmpty
        // starts without one.
        QFile::remove(settingsFile());
        ConnectMedium::TearDown();
    }
    static QString settingsFile() { return testenv::driveC() + QStringLiteral("/STADATA/cnctfile.bt"); }

    // Writes the records through the record model, as the program that keeps the file does.
    static void
    write(std::initializer_list<std::tuple<int, const char *, const char *, const char *, const char *>> records)
    {
        Tcnctfile file;
        file.OpenNew(-1);
        for (const auto &[computer, type, flag, aktiv, param] : records) {
            file.DatenFelderClear();
            file.Felder()->GetItemByName(QStringLiteral("RECHNER"))->SetIntegerWert(computer);
            file.Felder()->GetItemByName(QStringLiteral("TYP"))->SetStringWert(QString::fromUtf8(type));
            file.Felder()->GetItemByName(QStringLiteral("FLAG"))->SetStringWert(QString::fromUtf8(flag));
            file.Felder()->GetItemByName(QStringLiteral("AKTIV"))->SetStringWert(QString::fromUtf8(aktiv));
            file.Felder()->GetItemByName(QStringLiteral("PARAM"))->SetStringWert(QString::fromUtf8(param));
            file.Insert();
            // Status 0 after each insert is checked so that a failed write stops the test before
            // the settings are read.
            ASSERT_EQ(file.Status, 0) << computer << type << flag;
        }
        file.close();
    }

    QWidget panel;
};

TEST_F(ConnectMediumSettings, ReadsTheOwnAndThePartnersRecordIntoTheLists)
{
    // The medium reads the own record by computer 3, type FAKE and flag P, and the partner's by
    // the partner number, type FAKE and flag A; the CAPI record and partner 1's P record match
    // neither.
    write({{3, "FAKE", "P", "J", "Timeout=45,Pause=10"},
           {1, "FAKE", "A", "N", "Number=0301,\"Passwd=ge heim\""}, // not active: read all the same
           {3, "CAPI", "P", "J", "Timeout=99"},                     // another connection type
           {1, "FAKE", "P", "J", "Timeout=11"},                     // the partner's own settings
           {6, "FAKE", "A", "J", ""}});                             // no settings

    const struct
    {
        const char *name;
        int partner;
        QStringList own;
        QStringList partnerParams;
        int options;
    } cases[] = {
        {"partner 1", 1, {"Timeout=45", "Pause=10"}, {"Number=0301", "Passwd=ge heim"}, 4},
        {"no record of partner 5", 5, {"Timeout=45", "Pause=10"}, {"Number=9"}, 3},
        {"empty settings of partner 6", 6, {"Timeout=45", "Pause=10"}, {"Number=9"}, 3},
    };
    for (const auto &row : cases) {
        SCOPED_TRACE(row.name);
        // The parameter gives an empty own list and Number=9 for the partner; the own record then
        // fills the own list.
        FakeConnectMedium medium(QStringLiteral("\\#Number=9"));
        medium.SetPartner(row.partner);
        medium.ConfigStart(&panel);
        EXPECT_EQ(medium.Connection()->OwnParams.Strings(), row.own);
        EXPECT_EQ(medium.Connection()->PartnerParams.Strings(), row.partnerParams);
        // ConfigStart of the medium calls the connection's ConfigStart and then ConfigChangeStart,
        // each with the same options.
        EXPECT_EQ(medium.connection().calls, QStringList({QStringLiteral("ConfigStart %1").arg(row.options),
                                                          QStringLiteral("ConfigChangeStart %1").arg(row.options)}));
    }

    AllGroupsMedium all{QString{}};
    all.SetPartner(1);
    all.ConfigStart(&panel);
    auto &connection = *static_cast<FakeConnection *>(all.Connection());
    EXPECT_EQ(connection.calls.value(0), QStringLiteral("ConfigStart 7"));
    EXPECT_TRUE(all.ConfigValidate(false));
    all.ConfigEnd(true);
    // The first two calls are skipped; ConfigValidate(false) is logged as report, and
    // ConfigEnd(true) discards the edits before ending the page.
    EXPECT_EQ(connection.calls.mid(2), QStringList({"ConfigValidate report", "ConfigChangeEnd discard", "ConfigEnd"}));
}

TEST_F(ConnectMediumSettings, AMissingSettingsFileIsCreatedEmpty)
{
    ASSERT_FALSE(QFile::exists(settingsFile()));
    FakeConnectMedium medium(QStringLiteral("Timeout=5"));
    medium.SetPartner(1);
    medium.ConfigStart(&panel);
    EXPECT_TRUE(QFile::exists(settingsFile()));
    // With no file there is no record, so the lists stay as the parameter gave them.
    EXPECT_EQ(medium.Connection()->OwnParams.Strings(), QStringList{"Timeout=5"});
    EXPECT_EQ(medium.Connection()->PartnerParams.Count(), 0);
}

// ---- restores ---------------------------------------------------------------------------------------------------

class RestoreThroughAConnection : public ConnectMedium
{
protected:
    void SetUp() override
    {
        ConnectMedium::SetUp();
        // Both folders are emptied and made again, so files from another test cannot be taken for
        // ones that arrived.
        for (const QString &dir : {root, transferDir}) {
            QDir(dir).removeRecursively();
            QDir().mkpath(dir);
        }
        // The engine looks the medium up by the name CAPI, and the factory builds it as a
        // FakeConnectMedium.
        media.RegisterMedium(QStringLiteral("CAPI"), QStringLiteral("ISDN"), QString(), mediumClass<FakeConnectMedium>);
        // The file system zub is rooted at c:\zub, which root names on the test drive.
        fileSystems.RegisterFileSystem(QStringLiteral("zub"), QString(), QStringLiteral("c:\\zub"),
                                       fileSystemClass<TStdFileSystem>);
        engine.setMediumFactory(&media);
        engine.setFactory(&fileSystems);
        engine.Medium = QStringLiteral("CAPI");
        // The identifier INST gives the archive names the restore waits for, such as INST.SAR.
        engine.MediumKennung = QStringLiteral("INST");
        medium().SetPartner(1);
    }
    void TearDown() override
    {
        // The connection is joined before the base teardown, as the loops below do before each
        // reuse.
        medium().connection().join();
        ConnectMedium::TearDown();
    }

    // The factory made the medium from FakeConnectMedium, which is what the cast relies on.
    FakeConnectMedium &medium() { return *static_cast<FakeConnectMedium *>(media.GetMedium(QStringLiteral("CAPI"))); }
    TfrmTransfer *form() { return medium().TransferDialog()->Form(); }
    // Counts the TRANSFER messages of one number shown with code 0; in these tests 1007 comes with
    // a restore that worked and 1008 with one that failed.
    int shown(int number) const
    {
        return int(std::count_if(presenter.shown.begin(), presenter.shown.end(), [&](const MessageRequest &r) {
            return r.group == QLatin1String("TRANSFER") && r.number == number && r.code == 0;
        }));
    }

    // A file as the partner delivers it: its local name goes through the connection first, and it keeps the
    // sender's date (a day old here).
    static void receive(FakeConnection &c, const QString &name, const QByteArray &contents, bool complete = true)
    {
        // The local name lies in the TRANSFER data folder and goes through ReceiveFilename before
        // the transfer starts.
        QString local = GetDatenPfad(QStringLiteral("TRANSFER"), name);
        c.ReceiveFilename(local);
        c.StartReceive(name);
        file(win::toLinuxPath(local).value_or(QString()), contents, 86400);
        c.Progress(quint32(contents.size()), quint32(contents.size()));
        // Without EndReceive the file stays an unfinished transfer, as a broken-off one does.
        if (complete)
            c.EndReceive();
    }

    static QByteArray archive()
    {
        tarvos::test::SarWriter w;
        // The archive holds INSTALL/SETUP.EXE, which a restore puts under root/INSTALL.
        w.addFile("INSTALL", "SETUP.EXE", "#!/bin/sh\n");
        return w.build();
    }

    QString root = testenv::driveC() + QStringLiteral("/zub");
    QString transferDir = testenv::driveC() + QStringLiteral("/TRANSFER");
    TMediumFactory media;
    TFileSystemFactory fileSystems;
    TFileSystemMediumRestore engine;
};

TEST_F(RestoreThroughAConnection, TheArchiveThatArrivedIsRestoredAlsoBesideANewerStaleOne)
{
    // The stale archives are 10 seconds old and the received one a day old, so the restore must
    // pick the archive that arrived, not the newest one.
    file(transferDir + QStringLiteral("/INST.ZIP"), "stale", 10); // left from an earlier run, newer
    file(transferDir + QStringLiteral("/INST.UEB"), "stale", 10);
    medium().connection().script = [](FakeConnection &c) {
        c.Connect();
        receive(c, QStringLiteral("README.TXT"), "lies mich");
        receive(c, QStringLiteral("INST.SAR"), archive());
        c.Disconnect();
        c.Terminate();
    };
    ASSERT_TRUE(engine.Execute(0));
    EXPECT_EQ(testenv::readFile(root + QStringLiteral("/INSTALL/SETUP.EXE")), "#!/bin/sh\n");
    EXPECT_EQ(medium().Format, QStringLiteral("SAR"));
    EXPECT_EQ(shown(1007), 1);
    EXPECT_EQ(shown(1008), 0);
    EXPECT_FALSE(form()->isVisible());
    // The stale ZIP is left as it was.
    EXPECT_EQ(testenv::readFile(transferDir + QStringLiteral("/INST.ZIP")), "stale");
}

TEST_F(RestoreThroughAConnection, ARunThatEndsInOrderWithoutAnArchiveFails)
{
    const struct
    {
        const char *name;
        std::function<void(FakeConnection &)> script;
    } cases[] = {
        {"nothing sent",
         [](FakeConnection &c) {
             c.Connect();
             c.Disconnect();
             c.Terminate();
         }},
        {"the archive broke off, the next call sent nothing",
         [](FakeConnection &c) {
             c.Connect();
             receive(c, QStringLiteral("INST.SAR"), archive().left(100), /*complete=*/false);
             c.Error(QStringLiteral("Dateitransfer abgebrochen. Grund: 35"));
             c.Connect(); // the partner calls again, and sends nothing
             c.Terminate();
         }},
        // Files of the identifier that are no archive, and another file.
        {"no archive among the files",
         [](FakeConnection &c) {
             c.Connect();
             receive(c, QStringLiteral("INST.TXT"), "kein Archiv");
             receive(c, QStringLiteral("README.TXT"), "lies mich");
             c.Terminate();
         }},
    };
    // waited records whether the window was still shown and waiting when the user closed it.
    bool waited = false;
    QString log; // as the failure is reported
    presenter.onMessage = [&](const MessageRequest &request) {
        if (request.number != 1008)
            return;
        log = form()->Memo->toPlainText();
        // The single shot runs after the failure message returns, while the form waits for the
        // user; the click then ends the run.
        QTimer::singleShot(0, form(), [&] {
            waited = form()->isVisible() && form()->Waiting;
            form()->btnAbort->click();
        });
    };
    for (const auto &row : cases) {
        SCOPED_TRACE(row.name);
        medium().connection().join();
        presenter.shown.clear();
        waited = false;
        log.clear();
        file(transferDir + QStringLiteral("/INST.ZIP"), "stale", 10); // left from an earlier run
        medium().connection().script = row.script;
        // A run that fails ends by throwing EAbort out of Execute.
        EXPECT_THROW(engine.Execute(0), EAbort);
        EXPECT_EQ(shown(1007), 0);
        EXPECT_EQ(shown(1008), 1);
        EXPECT_TRUE(waited);
        // The log says why, as an error line.
        EXPECT_TRUE(log.endsWith(QStringLiteral(" --- *** FEHLER *** Es wurde keine Archivdatei INST empfangen.")))
            << log.toStdString();
        EXPECT_EQ(testenv::readFile(transferDir + QStringLiteral("/INST.ZIP")), "stale");
        // Nothing was restored, and the stale archive stays untouched.
        EXPECT_FALSE(QFile::exists(root + QStringLiteral("/INSTALL")));
    }
    presenter.onMessage = nullptr;
}

TEST_F(RestoreThroughAConnection, AFailedTransferWaitsForTheUserThenAborts)
{
    medium().connection().script = [](FakeConnection &c) {
        // The error comes before any connection is made, so nothing arrives.
        c.Error(QStringLiteral("Verbindungsaufbau fehlgeschlagen."));
        c.Terminate();
    };
    bool visibleWhileWaiting = false;
    presenter.onMessage = [&](const MessageRequest &request) {
        if (request.number != 1008)
            return;
        // The user reads the log, then closes the window.
        QTimer::singleShot(0, form(), [&] {
            visibleWhileWaiting = form()->isVisible() && form()->Waiting;
            form()->btnAbort->click();
        });
    };
    EXPECT_THROW(engine.Execute(0), EAbort);
    EXPECT_TRUE(visibleWhileWaiting);
    EXPECT_EQ(shown(1008), 1);
    EXPECT_EQ(shown(1007), 0);
    EXPECT_FALSE(form()->isVisible());
    EXPECT_FALSE(QFile::exists(root + QStringLiteral("/INSTALL")));
    presenter.onMessage = nullptr;
}

TEST_F(RestoreThroughAConnection, WhatArrivedForARunTheUserAbortedIsRemoved)
{
    const struct
    {
        const char *name;
        bool userAborts;
        bool kept; // the files that arrived stay in TRANSFER
    } cases[] = {
        // The transfer ends while the question is open; "Ja" all the same aborts the run.
        {"abort confirmed after the arrival", true, false},
        // A run that failed by itself keeps what arrived whole: the partner has given its copy away.
        {"failure after the arrival", false, true},
    };
    for (const auto &row : cases) {
        SCOPED_TRACE(row.name);
        FakeConnection &connection = medium().connection();
        connection.join();
        presenter.shown.clear();
        file(transferDir + QStringLiteral("/INST.ZIP"), "stale", 10); // left from an earlier run
        // The abort question, TRANSFER message 18, is answered with Yes.
        presenter.answer("TRANSFER", 18, mrYes);
        presenter.onMessage = [&](const MessageRequest &request) {
            // The connection ends while the question is still open, so the arrival completes
            // before the answer is given.
            if (request.number == 18)
                connection.Terminate();
            if (request.number == 1008)
                QTimer::singleShot(0, form(), [&] { form()->btnAbort->click(); });
        };
        // The log line from the script presses Abbrechen right after both files have arrived.
        medium().TransferDialog()->OnLog = [&](QObject *, const QString &text) {
            if (text == QLatin1String("Datei empfangen"))
                form()->btnAbort->click(); // "Abbrechen - ESC"
        };
        connection.script = [userAborts = row.userAborts](FakeConnection &c) {
            c.Connect();
            receive(c, QStringLiteral("README.TXT"), "lies mich");
            receive(c, QStringLiteral("INST.SAR"), archive());
            if (userAborts)
                c.Log(QStringLiteral("Datei empfangen"));
            else
                c.Error(QStringLiteral("Vorzeitiger Verbindungsabbau"));
            // After an abort the script does not end the connection itself.
            if (!c.aborted)
                c.Terminate();
        };
        EXPECT_THROW(engine.Execute(0), EAbort);
        EXPECT_EQ(shown(1007), 0);
        EXPECT_EQ(shown(1008), 1);
        // Files that arrived are removed only when the user aborted; a run that failed by itself
        // keeps them.
        EXPECT_EQ(QFile::exists(transferDir + QStringLiteral("/INST.SAR")), row.kept);
        EXPECT_EQ(QFile::exists(transferDir + QStringLiteral("/README.TXT")), row.kept);
        EXPECT_EQ(testenv::readFile(transferDir + QStringLiteral("/INST.ZIP")), "stale");
        EXPECT_FALSE(QFile::exists(root + QStringLiteral("/INSTALL")));
    }
    presenter.onMessage = nullptr;
}

} // namespace
