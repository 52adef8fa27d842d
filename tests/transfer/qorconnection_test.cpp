// The connection base: events raised on a worker thread reach the main thread with their own arguments and
// bring back in-out arguments and exceptions; the settings lists, file masks, files to send and the
// registry of connection classes.
#include "transfer/qorconnection.h"

#include "general/foundation/qorallg.h"
#include "tests/transfer/fakeconnection.h"
#include "tests/transfer/mediastation.h"

#include <QThread>

using tarvos::test::FakeConnection;

namespace {

// Runs `work` on a worker thread while the main thread runs what the worker hands over.
void onWorker(const std::function<void()> &work)
{
    std::atomic<bool> done{false};
    // Events the worker raises wait for the main thread to run them. Without this loop processing
    // events in 10 ms slices until done, the worker would block and the join would never return.
    std::thread worker([&] {
        work();
        done = true;
    });
    while (!done)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    worker.join();
}

bool onMainThread()
{
    return QThread::currentThread() == QCoreApplication::instance()->thread();
}

TEST(TQORConnection, AWorkersEventsRunOnTheMainThreadInOrderAndGiveBackTheirArguments)
{
    FakeConnection c;
    QStringList seen;
    bool allOnMain = true;
    // Records each event and whether every one of them ran on the main thread.
    auto note = [&](const QString &what) {
        allOnMain = allOnMain && onMainThread();
        seen.append(what);
    };
    // The sender passed must be the connection itself; any other sender appends " ?" to the entry.
    c.OnStartSend = [&](QObject *s, const QString &f) { note("StartSend " + f + (s == &c ? "" : " ?")); };
    c.OnEndSend = [&](QObject *) { note("EndSend"); };
    c.OnTerminate = [&](QObject *) { note("Terminate"); };
    c.OnStartReceive = [&](QObject *, const QString &f) { note("StartReceive " + f); };
    // The in-out handlers change their argument, so the test can see each change reach the
    // worker's variable.
    c.OnReceiveFilename = [&](QObject *, QString &f) {
        note("ReceiveFilename " + f);
        f = "c:\\TRANSFER\\" + f;
    };
    c.OnSendFilename = [&](QObject *, QString &f) {
        note("SendFilename " + f);
        f = f.toLower();
    };
    c.OnEndReceive = [&](QObject *) { note("EndReceive"); };
    c.OnConnect = [&](QObject *) { note("Connect"); };
    c.OnDisconnect = [&](QObject *) { note("Disconnect"); };
    c.OnError = [&](QObject *, const QString &m) { note("Error " + m); };
    c.OnAbort = [&](QObject *) { note("Abort"); };
    c.OnProgress = [&](QObject *, quint32 a, quint32 t) { note(QStringLiteral("Progress %1/%2").arg(a).arg(t)); };
    c.OnLog = [&](QObject *, const QString &m) { note("Log " + m); };
    c.OnIdentify = [&](QObject *, const QString &u, const QString &p, bool &accept) {
        note("Identify " + u + "/" + p);
        accept = false;
    };
    c.OnHomeDir = [&](QObject *, QString &d) {
        note("HomeDir " + d);
        d = "c:\\TRANSFER";
    };

    QString received = "INST.SAR", sent = "INST.ZIP", dir = "\\";
    bool accept = true, identified = true;
    onWorker([&] {
        c.Connect();
        // Both Identify calls run the handler, and the first already turns accept to false. Only
        // the second call's return value is kept.
        c.Identify("1234567", "geheim", accept);
        identified = c.Identify("1234567", "geheim", accept);
        c.HomeDir(dir);
        c.ReceiveFilename(received);
        c.StartReceive("INST.SAR");
        c.Progress(512, 2048);
        c.EndReceive();
        c.SendFilename(sent);
        c.StartSend("inst.zip");
        c.EndSend();
        c.Log("fertig");
        c.Error("Leitung weg");
        c.Abort();
        c.Disconnect();
        c.Terminate();
    });
    // The handlers ran in the worker's call order, and each saw its argument before its own
    // change, which is why HomeDir still shows "\".
    EXPECT_EQ(seen, QStringList({"Connect", "Identify 1234567/geheim", "Identify 1234567/geheim", "HomeDir \\",
                                 "ReceiveFilename INST.SAR", "StartReceive INST.SAR", "Progress 512/2048", "EndReceive",
                                 "SendFilename INST.ZIP", "StartSend inst.zip", "EndSend", "Log fertig",
                                 "Error Leitung weg", "Abort", "Disconnect", "Terminate"}));
    EXPECT_TRUE(allOnMain);
    EXPECT_EQ(received, "c:\\TRANSFER\\INST.SAR");
    EXPECT_EQ(sent, "inst.zip");
    EXPECT_EQ(dir, "c:\\TRANSFER");
    EXPECT_FALSE(accept);
    EXPECT_FALSE(identified);
}

TEST(TQORConnection, WithoutHandlersInOutArgumentsComeBackUnchanged)
{
    FakeConnection c;
    QString name = "INST.SAR", dir = "c:\\TRANSFER";
    bool accept = true;
    bool result = false;
    // With no handler set, in-out arguments pass through unchanged, and Identify returns true with
    // accept left as it was.
    onWorker([&] {
        c.ReceiveFilename(name);
        c.SendFilename(name);
        c.HomeDir(dir);
        result = c.Identify("u", "p", accept);
    });
    EXPECT_EQ(name, "INST.SAR");
    EXPECT_EQ(dir, "c:\\TRANSFER");
    EXPECT_TRUE(accept);
    EXPECT_TRUE(result);
}

TEST(TQORConnection, AnExceptionInAHandlerReachesTheWorkersCall)
{
    FakeConnection c;
    c.OnLog = [](QObject *, const QString &m) { throw Exception("Handler: " + m); };
    QString caught;
    bool onWorkerThread = false;
    onWorker([&] {
        try {
            // The exception thrown by the handler on the main thread is rethrown in the worker's
            // Log call and caught there, on the worker thread.
            c.Log("eins");
        } catch (const Exception &e) {
            caught = e.message();
            onWorkerThread = !onMainThread();
        }
    });
    EXPECT_EQ(caught, "Handler: eins");
    EXPECT_TRUE(onWorkerThread);
    // On the main thread the event is a plain call.
    EXPECT_THROW(c.Log("zwei"), Exception);
}

TEST(TQORConnection, MainThreadAndWorkerLoggingAtOnceEachLogTheirOwnText)
{
    FakeConnection c;
    QStringList logged;
    c.OnLog = [&](QObject *, const QString &m) { logged.append(m); };
    constexpr int Rounds = 300;
    std::atomic<bool> done{false};
    std::thread worker([&] {
        for (int i = 0; i < Rounds; ++i)
            c.Log(QStringLiteral("worker %1").arg(i));
        done = true;
    });
    // The main thread logs directly, while processEvents runs the worker's handed-over Logs
    // between those calls, so the two streams interleave in `logged`.
    for (int i = 0; i < Rounds; ++i) {
        c.Log(QStringLiteral("main %1").arg(i));
        QCoreApplication::processEvents();
    }
    while (!done)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    worker.join();
    QStringList fromMain, fromWorker;
    for (const QString &text : std::as_const(logged))
        (text.startsWith("main") ? fromMain : fromWorker).append(text);
    ASSERT_EQ(fromMain.size(), Rounds);
    ASSERT_EQ(fromWorker.size(), Rounds);
    for (int i = 0; i < Rounds; ++i) {
        EXPECT_EQ(fromMain[i], QStringLiteral("main %1").arg(i));
        EXPECT_EQ(fromWorker[i], QStringLiteral("worker %1").arg(i));
    }
}

TEST(TQORConnection, ErrorSetsFailedAndConnectClearsIt)
{
    FakeConnection c;
    EXPECT_FALSE(c.Failed);
    onWorker([&] { c.Error("weg"); });
    EXPECT_TRUE(c.Failed);
    onWorker([&] { c.Connect(); });
    EXPECT_FALSE(c.Failed);
}

TEST(TQORConnection, EachChangeOfASettingsListIsReportedOnce)
{
    // One connection serves all rows, so each row sees what earlier rows left. "changed value"
    // finds Timeout under TIMEOUT, emptying the absent Pause reports nothing, and the second clear
    // meets an empty list.
    FakeConnection c;
    const struct
    {
        const char *name;
        std::function<void(FakeConnection &)> change;
        int reports;
    } cases[] = {
        {"new value", [](FakeConnection &f) { f.OwnParams.SetValues("Timeout", "45"); }, 1},
        {"changed value", [](FakeConnection &f) { f.OwnParams.SetValues("TIMEOUT", "50"); }, 1},
        {"removed value", [](FakeConnection &f) { f.OwnParams.SetValues("timeout", ""); }, 1},
        {"missing value emptied", [](FakeConnection &f) { f.OwnParams.SetValues("Pause", ""); }, 0},
        {"comma text", [](FakeConnection &f) { f.PartnerParams.SetCommaText("Number=0301234,Passwd=x"); }, 1},
        {"clear", [](FakeConnection &f) { f.PartnerParams.Clear(); }, 1},
        {"clear an empty list", [](FakeConnection &f) { f.PartnerParams.Clear(); }, 0},
    };
    for (const auto &row : cases) {
        SCOPED_TRACE(row.name);
        // Reset for each row, so the count covers only that row's change.
        c.parameterChanges = 0;
        row.change(c);
        EXPECT_EQ(c.parameterChanges, row.reports);
    }
    // Setting Timeout to an empty value removed it, so OwnParams ends empty.
    EXPECT_EQ(c.OwnParams.Count(), 0);
}

TEST(NameValueList, ReadsTheSettingsOfTheConnectionSettingsFile)
{
    const struct
    {
        const char *param;
        QStringList entries;
    } cases[] = {
        {"Timeout=45,Pause=10", {"Timeout=45", "Pause=10"}},
        {"\"Passwd=a b\",Number=0301", {"Passwd=a b", "Number=0301"}},
        {"\"Passwd=sagte \"\"hallo\"\"\"", {"Passwd=sagte \"hallo\""}},
        {"\"Passwd=a,b\"", {"Passwd=a,b"}},
        {"Timeout=45 Pause=10", {"Timeout=45", "Pause=10"}}, // an unquoted blank separates too
        {"  Timeout=45 ,  Pause=10  ", {"Timeout=45", "Pause=10"}},
        {"Timeout=45,", {"Timeout=45", ""}},
        {"", {}},
    };
    // Quotes keep commas and blanks inside an entry, and a doubled quote stands for one quote.
    // Unquoted blanks separate and are trimmed, a trailing comma adds an empty entry, and an empty
    // text gives no entries.
    for (const auto &row : cases) {
        SCOPED_TRACE(row.param);
        NameValueList list;
        list.SetCommaText(QString::fromUtf8(row.param));
        EXPECT_EQ(list.Strings(), row.entries);
        // What is written reads back the same.
        NameValueList again;
        // CommaText must quote what needs quoting, so that reading it back gives the same entries.
        again.SetCommaText(list.CommaText());
        EXPECT_EQ(again.Strings(), row.entries);
    }
}

TEST(NameValueList, NamesWithoutCaseAndTheDefaultsOfTheirReaders)
{
    NameValueList own;
    own.SetCommaText("TimeOut=45,Pause=10,NebenStelle=1,ExternLen=x,Timeout=99");
    // Names are found without regard to case, so with TimeOut and Timeout both present the first
    // one wins: 45, not 99.
    EXPECT_EQ(own.Values("timeout"), "45"); // the first entry of a name wins
    EXPECT_EQ(own.Values("NEBENSTELLE"), "1");
    EXPECT_EQ(own.Values("OwnNumber"), "");
    EXPECT_EQ(own.IntegerValue("Timeout", 30), 45);
    EXPECT_EQ(own.IntegerValue("Pause", 20), 10);
    EXPECT_EQ(own.IntegerValue("NumberOfTrials", 3), 3); // missing
    // A value that is not a number gives the default, just as a missing one does.
    EXPECT_EQ(own.IntegerValue("ExternLen", 0), 0);      // not a number
    own.SetValues("OwnNumber", "0301 55");
    // A new name is appended at the end, quoted because its value holds a blank.
    EXPECT_EQ(own.CommaText(), "TimeOut=45,Pause=10,NebenStelle=1,ExternLen=x,Timeout=99,\"OwnNumber=0301 55\"");
}

TEST(MatchesMask, WildcardsSetsAndCase)
{
    const struct
    {
        const char *name;
        const char *mask;
        bool match;
    } cases[] = {
        {"INST.SAR", "INST.*", true},
        {"inst.sar", "INST.*", true},
        {"INST001.SAR", "INST.*", false},
        {"INST", "INST.*", false},
        {"INST", "*.*", true},
        {"INST.SAR", "*.*", true},
        {"INST.SAR", "*", true},
        {"", "*", true},
        {"INST.SAR", "INST.?AR", true},
        {"INST.AR", "INST.?AR", false},
        {"Bilder", "[A-C]*", true},
        {"bilder", "[A-C]*", true},
        {"Daten", "[A-C]*", false},
        {"Daten", "[!A-C]*", true},
        {"Bilder", "[!A-C]*", false},
        {"x", "[xyz]", true},
        {"x", "[abc", false}, // a set never closed matches nothing
        {"A.B.C", "*.C", true},
        {"ABC", "A*B*C*", true},
        {"ABD", "A*B*C", false},
    };
    for (const auto &row : cases) {
        SCOPED_TRACE(std::string(row.name) + " ~ " + row.mask);
        // Per the table, case is ignored, also inside sets, and ? takes exactly one character.
        // "*.*" matches a name without a dot, but "INST.*" does not match "INST". [!...] negates a
        // set.
        EXPECT_EQ(MatchesMask(QString::fromUtf8(row.name), QString::fromUtf8(row.mask)), row.match);
    }
}

using FilesToSend = tarvos::test::MediaStation;

TEST_F(FilesToSend, TheTransferDirectorysFilesThatMatchASendMask)
{
    const QString dir = testenv::driveC() + QStringLiteral("/TRANSFER");
    QDir(dir).removeRecursively();
    // Also present are a hidden .versteckt and a directory INST.DIR, and no mask in the cases
    // below picks either up.
    for (const char *name : {"INST.SAR", "inst.zip", "Bilder.dat", "Daten.dat", "CHECK.TXT", ".versteckt"})
        file(dir + QLatin1Char('/') + QString::fromUtf8(name), "x");
    QDir().mkpath(dir + QStringLiteral("/INST.DIR"));

    const struct
    {
        const char *name;
        QStringList sendMasks;
        QStringList found;
    } cases[] = {
        {"no masks", {}, {}},
        {"INST.*", {"INST.*"}, {"c:\\TRANSFER\\INST.SAR", "c:\\TRANSFER\\inst.zip"}},
        {"everything",
         {"*.*"},
         {"c:\\TRANSFER\\Bilder.dat", "c:\\TRANSFER\\CHECK.TXT", "c:\\TRANSFER\\Daten.dat", "c:\\TRANSFER\\INST.SAR",
          "c:\\TRANSFER\\inst.zip"}},
        {"a set", {"[A-C]*"}, {"c:\\TRANSFER\\Bilder.dat", "c:\\TRANSFER\\CHECK.TXT"}},
        {"two masks", {"*.TXT", "daten.*"}, {"c:\\TRANSFER\\CHECK.TXT", "c:\\TRANSFER\\Daten.dat"}},
    };
    FakeConnection c;
    for (const auto &row : cases) {
        SCOPED_TRACE(row.name);
        c.SendMasks = row.sendMasks;
        QStringList found;
        // GetFirstFile starts the search, and GetNextFile returns an empty string at its end. The
        // results are sorted without regard to case, so the listing's order does not matter.
        for (QString name = c.GetFirstFile(); !name.isEmpty(); name = c.GetNextFile())
            found.append(name);
        found.sort(Qt::CaseInsensitive);
        EXPECT_EQ(found, row.found);
        EXPECT_EQ(c.GetNextFile(), QString()); // the search is closed
    }
    // With no receive masks no file is received; with masks, a name is matched without regard to
    // case against each of them.
    EXPECT_FALSE(c.IsReceiveFile("INST.SAR"));
    c.ReceiveMasks = {"*.ZIP", "INST.*"};
    EXPECT_TRUE(c.IsReceiveFile("inst.sar"));
    EXPECT_TRUE(c.IsReceiveFile("Daten.zip"));
    EXPECT_FALSE(c.IsReceiveFile("Daten.dat"));
}

class OtherFake : public FakeConnection
{
};

TEST(TQORConnection, TheRegistryKeepsTheFirstClassOfATypeWord)
{
    const TQORConnectionClass *fake = connectionClass<FakeConnection>();
    const TQORConnectionClass *other = connectionClass<OtherFake>(); // the same word "FAKE"
    // The registry starts without FAKE and is left without it at the end.
    EXPECT_EQ(TQORConnection::RegisteredConnectionClass("FAKE"), nullptr);
    TQORConnection::RegisterConnectionClass(fake);
    // A second class with the same word does not replace the first.
    TQORConnection::RegisterConnectionClass(other);
    EXPECT_EQ(TQORConnection::RegisteredConnectionClass("FAKE"), fake);
    TQORConnection::UnregisterConnectionClass(other); // its word belongs to the first class
    EXPECT_EQ(TQORConnection::RegisteredConnectionClass("FAKE"), fake);
    TQORConnection::UnregisterConnectionClass(fake);
    EXPECT_EQ(TQORConnection::RegisteredConnectionClass("FAKE"), nullptr);
    TQORConnection::UnregisterConnectionClass(fake); // unknown: nothing happens
    EXPECT_EQ(TQORConnection::RegisteredConnectionClass("FAKE"), nullptr);

    // The class still creates instances after it has been unregistered.
    const std::unique_ptr<TQORConnection> made = fake->Create();
    EXPECT_NE(dynamic_cast<FakeConnection *>(made.get()), nullptr);
}

} // namespace
