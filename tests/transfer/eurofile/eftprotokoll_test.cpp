// TEFTProtokoll, two engines in one process over the simulated driver: files stored and fetched back whole and
// dated, listings with the directory file, the end of a session, a refused log-in, and transfers that the line,
// a reset or the partner ends half-way.
#include "tests/transfer/eurofile/eftstation.h"

#include <QFileInfo>

#include <map>

namespace {

using namespace efttest;

TEST(TEFTProtokoll, DefaultsAndSetters)
{
    TEFTProtokoll engine;
    // Defaults before any setter: all four server options are on, and GetDirectory returns -8
    // while there is no session.
    EXPECT_EQ(engine.version(), QStringLiteral("1.25"));
    EXPECT_EQ(engine.waitTime(), 10000u);
    EXPECT_EQ(engine.blockSize(), 1024u);
    EXPECT_EQ(engine.serverOptions(),
              (TEFTOptionSet{TEFTOptions::Directory, TEFTOptions::Delete, TEFTOptions::Save, TEFTOptions::Load}));
    EXPECT_TRUE(engine.useShortNames());
    EXPECT_TRUE(engine.useFileStores());
    EXPECT_FALSE(engine.useExtendedDir());
    EXPECT_EQ(engine.sessionRole(), 0);
    EXPECT_EQ(engine.GetDirectory(QStringLiteral("*")), -8);

    // The setters trim input. One of two trailing backslashes goes, and the receive folder is cut
    // to 128 characters, which here drops its backslash as well. The user name keeps 12 of 13
    // characters and the application name 17 of 20.
    engine.setBaseDirectory(QStringLiteral("c:\\xfer\\\\"));
    EXPECT_EQ(engine.baseDirectory(), QStringLiteral("c:\\xfer\\")) << "one trailing backslash goes";
    engine.setReceiveDirectory(QString(130, QLatin1Char('r')) + QLatin1Char('\\'));
    EXPECT_EQ(engine.receiveDirectory(), QString(128, QLatin1Char('r'))) << "128 characters, then the backslash";
    engine.setUserName(QStringLiteral("1234567890123"));
    EXPECT_EQ(engine.userName(), QStringLiteral("123456789012"));
    engine.setOwnAppName(QString(20, QLatin1Char('a')));
    EXPECT_EQ(engine.ownAppName().size(), 17);
}

TEST(TStack, OverrunAndUnderrun)
{
    TStack stack;
    QString top = QStringLiteral("unchanged");
    try {
        // An underrun throws before anything is written, so top keeps its old text.
        stack.Pop(top);
        ADD_FAILURE() << "no underrun";
    } catch (const Exception &e) {
        EXPECT_EQ(e.message(), QStringLiteral("TStack: Stack underrun"));
    }
    EXPECT_EQ(top, QStringLiteral("unchanged"));
    // Pushes "0" up to Capacity - 1. The overrun must not replace the top, so Pop returns "1023",
    // which implies a Capacity of 1024.
    for (int i = 0; i < TStack::Capacity; ++i)
        stack.Push(QString::number(i));
    try {
        stack.Push(QStringLiteral("one more"));
        ADD_FAILURE() << "no overrun";
    } catch (const Exception &e) {
        EXPECT_EQ(e.message(), QStringLiteral("TStack: Stack overrun"));
    }
    stack.Pop(top);
    EXPECT_EQ(top, QStringLiteral("1023"));
    stack.Clear();
    EXPECT_EQ(stack.Count(), 0);
}

// Connects a client and a server engine through the simulated driver. The server serves s:\base
// and stores into s:\in, and the client dials the server's number "200". logIn also waits for both
// connect events and checks the roles: 1 for the client, 2 for the server.
class EftEngines : public EftLine
{
protected:
    void connect(EftSide &client, EftSide &server, const QString &password = QString::fromLatin1(Password))
    {
        server.serve(QStringLiteral("s:\\base"), QStringLiteral("s:\\in"));
        client.engine.setUserName(QString::fromLatin1(User));
        client.engine.setPassword(password);
        client.engine.setReceiveDirectory(QStringLiteral("k:\\in"));
        ASSERT_TRUE(client.handler.Dial(QStringLiteral("200"), {}, 6));
    }
    void logIn(EftSide &client, EftSide &server)
    {
        ASSERT_NO_FATAL_FAILURE(connect(client, server));
        ASSERT_TRUE(client.waitFor("connect"));
        ASSERT_TRUE(server.waitFor("connect"));
        EXPECT_EQ(client.engine.sessionRole(), 1);
        EXPECT_EQ(server.engine.sessionRole(), 2);
    }
    static void setLineRate(unsigned bitsPerSecond)
    {
        // Looks the rate function up in the simulator by name and calls it.
        simulator<void (*)(unsigned)>("capisim_set_line_rate")(bitsPerSecond);
    }
};

// Takes the absolute gap so that either order passes. The tests allow 2 seconds, since the packed
// form keeps only even seconds.
int secondsApart(const QString &linuxFile, const QDateTime &date)
{
    return int(std::abs(QFileInfo(linuxFile).lastModified().secsTo(date)));
}

TEST_F(EftEngines, FilesAreStoredAndFetchedBackWholeAndDated)
{
    EftSide client("100");
    EftSide server("200");
    ASSERT_NO_FATAL_FAILURE(logIn(client, server));
    // The link start and its answer go out with the qualifier flag.
    EXPECT_NE(requestsOf(client.applId(), "DATA_B3_REQ").at(0).find("DataLength=0x4 DataHandle=0x0 Flags=0x1"),
              std::string::npos);
    EXPECT_NE(requestsOf(server.applId(), "DATA_B3_REQ").at(0).find("DataLength=0x6 DataHandle=0x0 Flags=0x1"),
              std::string::npos);

    const QDateTime date(QDate(2021, 5, 6), QTime(7, 8, 10));
    // A file whose data fill block 0 exactly: an empty last block follows.
    const QString exactName = QStringLiteral("k:\\out\\exact.bin");
    qsizetype exact = 900;
    // The group holds the file size, so its length depends on the answer. A second pass recomputes
    // with the first result. With the 16-character path, the group is 57 bytes whether the size is
    // 900 or the result, and exact is 1024 - 4 - 59 - 4 = 957.
    for (int i = 0; i < 2; ++i) {
        const QByteArray group =
            eft::attributeGroup(eft::FileTypeFile, exactName.toLatin1(), exactName.toLatin1(), date, uint32_t(exact));
        exact = 1024 - eft::blockControl(0x09, 0).size() - (2 + group.size()) - 4;
    }
    const std::pair<const char *, qsizetype> cases[] = {
        {"empty.bin", 0}, {"one.bin", 500}, {"two.bin", 1500}, {"exact.bin", exact}, {"large.bin", 100 * 1024}};
    unsigned seed = 1;
    QStringList received; // what the server's receiving folder holds in the end
    for (const auto &[name, size] : cases) {
        SCOPED_TRACE(name);
        const QString file = QString::fromLatin1(name);
        received << file + QLatin1Char(' ') + QString::number(size);
        // Each file gets other random bytes through the incremented seed, plus the fixed date that
        // is checked on both copies.
        const QByteArray data = put(QStringLiteral("k:\\out\\") + file, randomBytes(size, ++seed), date);
        // Clears old events so that waitFor and eventList see only this transfer.
        client.clearEvents();
        server.clearEvents();
        ASSERT_EQ(client.engine.SaveFile(QStringLiteral("k:\\out\\") + file), 0);
        ASSERT_TRUE(client.waitFor("fileSend 0")) << ::testing::PrintToString(client.eventList());
        EXPECT_EQ(server.eventList(), std::vector<std::string>{"fileReceived 0"});
        EXPECT_EQ(read(QStringLiteral("s:\\in\\") + file), data);
        EXPECT_LE(secondsApart(linuxPath(QStringLiteral("s:\\in\\") + file), date), 2);
        EXPECT_EQ(server.engine.bytesReceived(), uint32_t(size));
        EXPECT_EQ(client.engine.sendFileSize(), uint32_t(size));
        EXPECT_EQ(client.engine.direction(), 0);

        // Points the server at its receiving folder so that LoadFile fetches back the file just
        // stored. The base is restored before the next round.
        server.engine.setBaseDirectory(QStringLiteral("s:\\in"));
        ASSERT_EQ(client.engine.LoadFile(file), 0);
        ASSERT_TRUE(client.waitFor("fileReceived 0")) << ::testing::PrintToString(client.eventList());
        EXPECT_TRUE(server.waitFor("fileSend 0"));
        EXPECT_EQ(read(QStringLiteral("k:\\in\\") + file), data);
        EXPECT_LE(secondsApart(linuxPath(QStringLiteral("k:\\in\\") + file), date), 2);
        server.engine.setBaseDirectory(QStringLiteral("s:\\base"));
    }
    received.sort();
    // The folder must hold exactly the five stored files, so no temporary name is left beside
    // them.
    EXPECT_EQ(testenv::tree(m_server + QStringLiteral("/in")), received) << "no temporary file is left";
    EXPECT_EQ(client.count("disconnect"), 0);
}

TEST_F(EftEngines, ListingsPlainAndExtendedWithTheDirectoryFileOnlyWhileSent)
{
    EftSide client("100");
    EftSide server("200");
    const QDateTime date(QDate(2022, 3, 4), QTime(5, 6, 8));
    // 150 files of i * 7 bytes, one dotfile and two folders. The listing must hold 152 entries,
    // since the dotfile is left out.
    for (int i = 0; i < 150; ++i)
        put(QStringLiteral("s:\\base\\F%1.TXT").arg(i, 3, 10, QLatin1Char('0')), QByteArray(i * 7, 'x'), date);
    put(QStringLiteral("s:\\base\\.hidden"), "h");
    win::createDirectories(QStringLiteral("s:\\base\\ALPHA"));
    win::createDirectories(QStringLiteral("s:\\base\\BETA"));
    server.engine.ReqFileStore = [](QObject *, const QString &dir) { return dir; };
    ASSERT_NO_FATAL_FAILURE(logIn(client, server));

    // Where the server writes its directory file (the test writes it once to learn that).
    QString directoryFile;
    // An empty list is written only to learn the path. Removing the file means any later presence
    // comes from the transfer.
    ASSERT_EQ(server.engine.WriteDirectoryFile(TDirList(), false, directoryFile), 0);
    ASSERT_TRUE(QFile::remove(directoryFile));
    bool existedWhileSent = false;
    // Records whether the server's directory file still exists at the moment the client has the
    // listing.
    client.engine.DirReceived = [&](QObject *) {
        existedWhileSent = QFileInfo::exists(directoryFile);
        client.note("dirReceived");
    };
    for (bool extended : {false, true}) {
        SCOPED_TRACE(extended ? "extended" : "plain");
        client.clearEvents();
        client.engine.setUseExtendedDir(extended);
        ASSERT_EQ(client.engine.GetDirectory(QStringLiteral("*")), 0);
        // A second request while the first is running returns -9 and does not disturb it.
        EXPECT_EQ(client.engine.GetDirectory(QStringLiteral("*")), -9) << "busy";
        ASSERT_TRUE(client.waitFor("dirReceived"));
        EXPECT_TRUE(existedWhileSent) << directoryFile.toStdString();
        EXPECT_EQ(client.engine.fileAttr().Name, "dir.tmp") << "its name, not where it lies on the server";
        EXPECT_EQ(client.engine.fileAttr().Name2, "dir.tmp");
        EXPECT_TRUE(waitUntil([&] { return !QFileInfo::exists(directoryFile); })) << "gone after the last block";
        EXPECT_EQ(client.engine.fileAttr().FileType, extended ? 0x40 : 0x42);

        const TDirList &list = client.engine.dirList();
        ASSERT_EQ(list.Count(), 152);
        std::map<QString, TDirEntry> byName;
        for (int32_t i = 0; i < list.Count(); ++i) {
            TDirEntry e;
            list.Get(i, e);
            byName[e.Name] = e;
        }
        EXPECT_EQ(byName[QStringLiteral("ALPHA")].Size, -1);
        EXPECT_EQ(byName[QStringLiteral("BETA")].Attr, 0x10);
        EXPECT_EQ(byName[QStringLiteral("F149.TXT")].Size, 149 * 7);
        EXPECT_EQ(byName[QStringLiteral("F000.TXT")].Size, 0);
        EXPECT_EQ(byName.count(QStringLiteral(".hidden")), 0u);
        TDirEntry first;
        list.Get(0, first);
        EXPECT_EQ(first.Size, -1) << "the filestores come first";
        // The packed form of 2022-03-04 05:06:08: 42 = 2022 - 1980, and 8 seconds pack as 4. Plain
        // listings carry no time, so they read 0.
        const int32_t packed = int32_t(42 << 25 | 3 << 21 | 4 << 16 | 5 << 11 | 6 << 5 | 4);
        EXPECT_EQ(byName[QStringLiteral("F001.TXT")].Time, extended ? packed : 0);
    }
}

TEST_F(EftEngines, EndSessionEndsTheAssociationOnBothSidesOnce)
{
    EftSide client("100");
    EftSide server("200");
    ASSERT_NO_FATAL_FAILURE(logIn(client, server));
    // After EndSession each side must report exactly one disconnect. The B3 connection goes, and
    // the call stays Connected.
    EXPECT_EQ(client.engine.EndSession(), 6);
    ASSERT_TRUE(client.waitFor("disconnect"));
    ASSERT_TRUE(server.waitFor("disconnect"));
    EXPECT_TRUE(waitUntil([&] {
        return client.handler.callState() == TCallState::Connected &&
               server.handler.callState() == TCallState::Connected;
    })) << "the B3 connection is cleared, the call stays";
    // A condition that never holds serves as a 200 ms pause, so that a late second disconnect
    // would be counted.
    waitUntil([] { return false; }, 200);
    EXPECT_EQ(client.count("disconnect"), 1);
    EXPECT_EQ(server.count("disconnect"), 1);
    EXPECT_EQ(client.engine.sessionRole(), 0);
    EXPECT_EQ(server.engine.sessionRole(), 0);
    EXPECT_EQ(client.engine.abortReason(), 0x75u);
    const std::vector<std::string> sent = requestsOf(client.applId(), "DATA_B3_REQ");
    // Finds the link close by its 4 bytes (the golden "49 9E 09 00") and flags 5.
    const auto linkClose = std::find_if(sent.begin(), sent.end(), [](const std::string &line) {
        return line.find("DataLength=0x4") != std::string::npos && line.find("Flags=0x5") != std::string::npos;
    });
    EXPECT_NE(linkClose, sent.end()) << "the link close goes out with the qualifier and delivery flags";
    EXPECT_EQ(requestsOf(client.applId(), "DISCONNECT_B3_REQ").size(), 1u);
    // After the end, each request returns -8, just as before a session.
    EXPECT_EQ(client.engine.GetDirectory(QStringLiteral("*")), -8);
    EXPECT_EQ(client.engine.LoadFile(QStringLiteral("x")), -8);
    EXPECT_EQ(client.engine.SaveFile(QStringLiteral("k:\\out\\x")), -8);
}

TEST_F(EftEngines, WrongPasswordIsRefusedAndTheB3ConnectionCleared)
{
    EftSide client("100");
    EftSide server("200");
    // A wrong password ends the attempt before any connect. The client sees only the disconnect,
    // and the server reports nothing.
    ASSERT_NO_FATAL_FAILURE(connect(client, server, QStringLiteral("falsch")));
    ASSERT_TRUE(client.waitFor("disconnect"));
    EXPECT_EQ(client.engine.abortReason(), 0x75u);
    EXPECT_TRUE(waitUntil([&] { return client.handler.callState() == TCallState::Connected; })) << "B3 cleared";
    waitUntil([] { return false; }, 200);
    EXPECT_EQ(client.eventList(), std::vector<std::string>{"disconnect"});
    EXPECT_TRUE(server.eventList().empty()) << ::testing::PrintToString(server.eventList());
    EXPECT_EQ(client.engine.sessionRole(), 0);
}

// A transfer that ends half-way: both sides fail the file and nothing stays under its name.
struct HalfWayCase
{
    const char *label;
    bool fetch; // else store
    // Runs once the receiver holds more than 20000 bytes, so it always hits a transfer in
    // progress.
    std::function<void(EftSide &client, EftSide &server)> interrupt;
    const char *clientSees; // in addition to transferAbort with the same reason
    const char *serverSees;
    // The events show reasons in hex, so AbortTransfer(0x2A) shows as "2A".
    const char *reason;
};

TEST_F(EftEngines, TransfersEndedHalfWay)
{
    const HalfWayCase cases[] = {
        {"line dropped during a store", false,
         [](EftSide &client, EftSide &) {
             simulator<unsigned (*)(unsigned, unsigned)>("capisim_drop_line")(client.applId(), 0x3305);
         },
         "fileSend 75", "fileReceived 75", "75"},
        {"B3 reset during a fetch", true,
         [](EftSide &client, EftSide &) {
             EXPECT_EQ(simulator<unsigned (*)(unsigned, unsigned)>("capisim_reset_b3")(client.applId(),
                                                                                       client.handler.activeNcci()),
                       0u);
         },
         "fileReceived 75", "fileSend 75", "75"},
        {"partner aborts a fetch", true,
         [](EftSide &, EftSide &server) { EXPECT_EQ(server.engine.AbortTransfer(0x2A), 0); }, "fileReceived 2A",
         "fileSend 2A", "2A"},
    };
    for (const HalfWayCase &c : cases) {
        SCOPED_TRACE(c.label);
        // Resets the simulator for each case, so that a dropped line or a slow rate does not carry
        // into the next case.
        simulator<void (*)()>("capisim_reset")();
        EftSide client("100");
        EftSide server("200");
        ASSERT_NO_FATAL_FAILURE(logIn(client, server));
        // The same 200 KiB lie on both sides, so either direction has data to send. The slowed
        // line keeps the transfer running long enough to be interrupted.
        const QByteArray data = put(QStringLiteral("k:\\out\\big.bin"), randomBytes(200 * 1024, 7));
        put(QStringLiteral("s:\\base\\big.bin"), data);
        setLineRate(400000);
        EftSide &receiver = c.fetch ? client : server;
        ASSERT_EQ(c.fetch ? client.engine.LoadFile(QStringLiteral("big.bin"))
                          : client.engine.SaveFile(QStringLiteral("k:\\out\\big.bin")),
                  0);
        ASSERT_TRUE(waitUntil([&] { return receiver.engine.bytesReceived() > 20000; }));
        c.interrupt(client, server);
        ASSERT_TRUE(client.waitFor(c.clientSees)) << ::testing::PrintToString(client.eventList());
        ASSERT_TRUE(server.waitFor(c.serverSees)) << ::testing::PrintToString(server.eventList());
        EXPECT_TRUE(client.saw(std::string("transferAbort ") + c.reason));
        EXPECT_TRUE(server.saw(std::string("transferAbort ") + c.reason));
        // Neither side may report a good receipt, and both receiving folders must be empty, with
        // neither a partial file nor a temporary one.
        EXPECT_FALSE(client.saw("fileReceived 0") || server.saw("fileReceived 0"));
        EXPECT_TRUE(testenv::tree(m_server + QStringLiteral("/in")).isEmpty());
        EXPECT_TRUE(testenv::tree(m_client + QStringLiteral("/in")).isEmpty());
        setLineRate(0);
        // A dropped line ends the session and leaves the role 0. Otherwise the association must
        // return to Idle and carry a fresh fetch.
        if (client.engine.sessionRole() == 0)
            continue; // the line is gone
        // The association stays: the next fetch works.
        EXPECT_TRUE(waitUntil(
            [&] { return client.engine.state() == TEFTState::Idle && server.engine.state() == TEFTState::Idle; }));
        client.clearEvents();
        put(QStringLiteral("s:\\base\\small.txt"), "small");
        ASSERT_EQ(client.engine.LoadFile(QStringLiteral("small.txt")), 0);
        ASSERT_TRUE(client.waitFor("fileReceived 0")) << ::testing::PrintToString(client.eventList());
        EXPECT_EQ(read(QStringLiteral("k:\\in\\small.txt")), "small");
        // Removes the small file on both sides so that the next case starts with empty folders.
        QFile::remove(linuxPath(QStringLiteral("k:\\in\\small.txt")));
        QFile::remove(linuxPath(QStringLiteral("s:\\base\\small.txt")));
    }
}

} // namespace
