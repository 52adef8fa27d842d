// TEFTProtokoll against a scripted partner that sends raw PDUs: the log-in gate before and during a transfer,
// partner names that try to leave the served tree, the filestore navigation, deletion, the checks on received
// blocks and on acknowledgements, unknown PDUs, and a client whose partner falls silent or aborts.
#include "tests/transfer/eurofile/eftstation.h"

#include "general/foundation/qorinfo.h"

#include <QDir>
#include <QTimer>

namespace {

using namespace efttest;
using namespace eft;

// One scripted request: a label for failure messages, the raw PDU the peer sends, and the hex text
// of the one answer the test expects back.
struct Exchange
{
    const char *label;
    QByteArray request;
    const char *answer;
};

// Notes the decisions the application is asked for.
void noteDecisions(EftSide &side)
{
    // Each callback notes its call and approves without change. A name goes back as given and
    // EraseFile returns true, so a test sees which decisions were asked and none is refused.
    side.engine.PutFile = [&side](QObject *, const QString &name) {
        side.note("putFile " + name.toStdString());
        return name;
    };
    side.engine.GetFile = [&side](QObject *, const QString &name) {
        side.note("getFile " + name.toStdString());
        return name;
    };
    side.engine.EraseFile = [&side](QObject *, const QString &name) {
        side.note("eraseFile " + name.toStdString());
        return true;
    };
}

// Counts the events that noteDecisions recorded. rfind(prefix, 0) == 0 is a starts-with test and
// the bool adds 0 or 1, so "getFile a.txt" counts and "fileReceived 0" does not.
int decisions(const EftSide &side)
{
    int n = 0;
    for (const std::string &e : side.eventList())
        n += e.rfind("putFile", 0) == 0 || e.rfind("getFile", 0) == 0 || e.rfind("eraseFile", 0) == 0;
    return n;
}

// The payload of a data PDU that arrived (empty when it is none).
QByteArray payloadOf(const QByteArray &pdu)
{
    const std::optional<Pdu> p = readPdu(bytesOf(pdu));
    // A missing or unreadable PDU, a PDU that is not data, or a body without a data block yields
    // "?" rather than an empty array, so a comparison with an expected payload fails instead of
    // matching.
    if (!p || p->code != Data)
        return "?";
    const std::optional<DataBlock> b = readDataBlock(p->body);
    return b ? toByteArray(b->payload) : QByteArray("?");
}

// The attribute group of a stored file of `size` bytes.
QByteArray groupOf(uint32_t size)
{
    // The fixed timestamp keeps the group the same on every run. Only the declared size varies,
    // and the block checks compare it with the bytes that actually arrive.
    return attributeGroup(FileTypeFile, "F", "F", QDateTime(QDate(2020, 1, 2), QTime(3, 4, 6)), size);
}

// Fixture for the tests where the engine under test is the server on drive s: and a RawPeer plays
// the partner byte by byte.
class EftPeer : public EftLine
{
protected:
    // A snapshot of everything on both drives.
    QStringList allFiles() const
    {
        QStringList all;
        // The "s: " and "k: " prefixes keep the two drives apart, so a file that moves from one
        // drive to the other still changes the snapshot.
        for (const QString &entry : testenv::tree(m_server))
            all << QStringLiteral("s: ") + entry;
        for (const QString &entry : testenv::tree(m_client))
            all << QStringLiteral("k: ") + entry;
        return all;
    }
};

TEST_F(EftPeer, RequestsBeforeTheLogInAndDuringATransferAreRefused)
{
    EftSide server("200");
    // Files are served from s:\base and received into s:\in, as the later load of f.txt and the
    // read of s:\in\new.txt show.
    server.serve(QStringLiteral("s:\\base"), QStringLiteral("s:\\in"));
    noteDecisions(server);
    // ReqFileStore approves any filestore, so a refusal below comes from the log-in gate and not
    // from the application.
    server.engine.ReqFileStore = [](QObject *, const QString &dir) { return dir; };
    win::createDirectories(QStringLiteral("s:\\base\\STORE"));
    put(QStringLiteral("s:\\base\\f.txt"), "data");
    const QStringList before = allFiles();
    RawPeer peer("300");
    ASSERT_NO_FATAL_FAILURE(peer.link("200"));

    // Each request is paired with the refusal it must draw. The navigation requests are a load or
    // save of a reserved name, so they draw the same refusal as a plain load or save.
    const Exchange requests[] = {
        {"T-ACCESS", accessRequest(), "33 04 43 02 22 49"},
        {"T-DIRECTORY", directoryRequest("*", false), "33 04 43 02 24 49"},
        {"T-LOAD", nameRequest(Load, "f.txt"), "33 04 43 02 25 49"},
        {"T-SAVE", nameRequest(Save, "new.txt"), "33 04 43 02 26 49"},
        {"delete", nameRequest(Delete, "f.txt"), "33 04 43 02 28 49"},
        {"filestore list", nameRequest(Load, NavigationList), "33 04 43 02 25 49"},
        {"current filestore", nameRequest(Load, NavigationFilestore), "33 04 43 02 25 49"},
        {"selection", nameRequest(Save, NavigationSelect), "33 04 43 02 26 49"},
    };
    for (const Exchange &r : requests)
        EXPECT_EQ(hexOf(peer.ask(r.request)), r.answer) << "before the log-in: " << r.label;
    // None of the refused requests created, changed or removed a file on either drive.
    EXPECT_EQ(allFiles(), before);

    const std::string accepted = hexOf(peer.ask(associationRequest("PEER", "KUNDE01/geheim")));
    // substr(0, 2) + substr(5, 9) keeps the first byte and the three bytes after the second,
    // skipping a byte the test does not fix. For "32 07 43 01 20 ..." it builds "32" + " 43 01
    // 20".
    ASSERT_EQ(accepted.substr(0, 2) + accepted.substr(5, 9), "32 43 01 20") << accepted;
    // A second association on the same link is refused with its own answer, and the first stays in
    // force, as the next request shows.
    EXPECT_EQ(hexOf(peer.ask(associationRequest("PEER", "KUNDE01/geheim"))), "33 04 43 02 20 49")
        << "one association at a time";
    // This save opens a transfer that stays open until its data block arrives, so the loop below
    // runs while the engine is Receiving.
    ASSERT_EQ(hexOf(peer.ask(nameRequest(Save, "new.txt"))), "32 03 43 01 26");
    for (const Exchange &r : requests)
        EXPECT_EQ(hexOf(peer.ask(r.request)), r.answer) << "during a transfer: " << r.label;
    EXPECT_EQ(server.engine.state(), TEFTState::Receiving) << "the transfer goes on";
    // A single data block whose attribute group declares three bytes carries exactly those three
    // bytes. It ends the transfer and writes s:\in\new.txt.
    EXPECT_EQ(hexOf(peer.ask(dataPdu(0x0B, 0, groupOf(3), "abc"))), "32 04 43 02 2F 00");
    EXPECT_EQ(read(QStringLiteral("s:\\in\\new.txt")), "abc");

    // After the log-in the fetch works.
    EXPECT_EQ(hexOf(peer.ask(accessRequest())), "32 09 43 01 22 44 01 D8 47 01 E3");
    ASSERT_EQ(hexOf(peer.ask(nameRequest(Load, "f.txt"))), "32 03 43 01 25");
    // The server sends the block without waiting. Acknowledging block 0 lets it report that the
    // send is finished.
    const QByteArray block = peer.next();
    EXPECT_EQ(payloadOf(block), "data");
    peer.send(blockAck(0));
    EXPECT_TRUE(server.waitFor("fileSend 0"));
    // Only the accepted save and load asked the application: the received save consulted GetFile
    // and the served load consulted PutFile. None of the refused requests left an event.
    EXPECT_EQ(server.eventList(), (std::vector<std::string>{"connect", "getFile new.txt", "fileReceived 0",
                                                            "putFile f.txt", "fileSend 0"}));
}

// The engine may go before its handler while its call is up and a block for it is on its way: the handler
// still handles that block and the end of the call, and calls nothing of the engine.
TEST_F(EftPeer, TheEngineMayGoWhileItsCallIsUp)
{
    TCapi20Handler handler;
    handler.setB3Protokol(ISO8208);
    // The engine lives in a unique_ptr, apart from the handler, so the test can destroy it while
    // the handler and its call go on.
    auto engine = std::make_unique<TEFTProtokoll>();
    engine->setHandler(&handler);
    engine->ReqConnect = [](QObject *, const QString &, const QString &) { return true; };
    handler.OnRing = [](TCapi20Handler *, const TCallDaten &) { return 0u; };
    handler.Register();
    capitest::setNumber(handler.applicationId(), "200");
    handler.Listen({6});
    RawPeer peer("300");
    ASSERT_NO_FATAL_FAILURE(peer.logIn("200"));
    // The count of DATA_B3_RESP requests so far, so the wait below can see exactly one more: the
    // response to the block that arrives after the engine is gone.
    const size_t answered = requestsOf(handler.applicationId(), "DATA_B3_RESP").size();

    // Holding the next DATA_B3 indication keeps the access request in flight while the engine is
    // destroyed. Releasing it afterwards delivers it to a handler whose engine no longer exists.
    capitest::hold(handler.applicationId(), capi::DATA_B3, capi::IND);
    peer.send(accessRequest());
    ASSERT_TRUE(capitest::held());
    engine.reset();
    capitest::releaseHeld();
    EXPECT_TRUE(waitUntil([&] { return requestsOf(handler.applicationId(), "DATA_B3_RESP").size() == answered + 1; }));
    // The handler still answered the block to the driver, but no EFT answer to the request was
    // produced.
    EXPECT_TRUE(peer.quiet()) << "nobody answers the request";
    // A hang-up from the peer's side must bring the handler back to NoCall without an engine.
    EXPECT_TRUE(peer.h.Hangup());
    EXPECT_TRUE(waitUntil([&] { return handler.callState() == TCallState::NoCall; }));
}

// A PDU is never cut across blocks: a log-in answer whose echoed texts do not fit the server's blocks refuses
// the log-in, whole; a client's request that does not fit its blocks is not sent (-2).
TEST_F(EftPeer, PdusTooLongForABlockAreNotSent)
{
    EftSide server("200");
    server.serve(QStringLiteral("s:\\base"), QStringLiteral("s:\\in"));
    // A 64-byte buffer cannot hold an answer that echoes a 100-byte name, so the server refuses
    // the association instead of sending the answer in pieces.
    server.handler.setBufferSize(64);
    RawPeer peer("300");
    ASSERT_NO_FATAL_FAILURE(peer.link("200"));
    EXPECT_EQ(hexOf(peer.ask(associationRequest(QByteArray(100, 'A'), "KUNDE01/geheim"))), "33 04 43 02 22 50");
    EXPECT_TRUE(waitUntil([&] { return peer.b3Ended.load(); }));
    EXPECT_FALSE(server.saw("connect"));
}

TEST_F(EftPeer, LogInWithOverlongUserOrPasswordIsRefused)
{
    // The user and the password each have twelve characters in the accepted case and thirteen in
    // the refused ones. The bound therefore lies between 12 and 13 for either part of the
    // "user/password" text.
    const std::pair<QByteArray, bool> cases[] = {
        {"123456789012/123456789012", true},
        {"1234567890123/pw", false},
        {"user/1234567890123", false},
    };
    for (const auto &[identification, accepted] : cases) {
        SCOPED_TRACE(identification.toStdString());
        // Each case starts from a fresh simulated line, so the server and peer made in this pass
        // do not meet the call of the previous case.
        simulator<void (*)()>("capisim_reset")();
        EftSide server("200");
        server.serve(QStringLiteral("s:\\base"), QStringLiteral("s:\\in"));
        // Noting reqConnect lets the refused cases show that the length check runs before this
        // callback.
        server.engine.ReqConnect = [&](QObject *, const QString &name, const QString &) {
            server.note("reqConnect " + name.toStdString());
            return true;
        };
        RawPeer peer("300");
        ASSERT_NO_FATAL_FAILURE(peer.link("200"));
        const std::string answer = hexOf(peer.ask(associationRequest("PEER", identification)));
        if (accepted) {
            EXPECT_EQ(answer.substr(0, 2), "32");
            EXPECT_TRUE(server.saw("connect"));
            continue;
        }
        EXPECT_EQ(answer, "33 04 43 02 22 50");
        EXPECT_TRUE(waitUntil([&] { return peer.b3Ended.load(); })) << "the B3 connection is cleared";
        EXPECT_TRUE(server.eventList().empty()) << "refused before the application is asked";
    }
}

TEST_F(EftPeer, NamesThatAreNotPlainAreRefusedBeforeAnyFileIsTouched)
{
    EftSide server("200");
    server.serve(QStringLiteral("s:\\base"), QStringLiteral("s:\\in"));
    noteDecisions(server);
    // ChangeDirectory is noted too, so a selection that reached the application would leave an
    // event.
    server.engine.ChangeDirectory = [&](QObject *, const QString &dir) {
        server.note("changeDirectory " + dir.toStdString());
        return true;
    };
    // s:\secret.txt lies outside the served tree; it is the target of "..\secret.txt".
    put(QStringLiteral("s:\\secret.txt"), "secret");
    put(QStringLiteral("s:\\base\\ok.txt"), "ok");
    win::createDirectories(QStringLiteral("s:\\base\\a\\b"));
    const QStringList before = allFiles();
    const QString cwd = QDir::currentPath();
    RawPeer peer("300");
    ASSERT_NO_FATAL_FAILURE(peer.logIn("200"));
    server.clearEvents();

    // Each name fails in its own way: a step up, a backslash or slash separator, a drive prefix,
    // "..", an empty name, 200 bytes, and "ok.txt" followed by a NUL and "x". That last one is
    // eight bytes, so its literal is built with its length.
    const QByteArray names[] = {"..\\secret.txt",          "a\\b", "a/b", "C:x", "..", "", QByteArray(200, 'n'),
                                QByteArray("ok.txt\0x", 8)};
    // The requests as a partner may send them, names not cut.
    const auto request = [](uint8_t code, const QByteArray &name) {
        // The name parameter is written from the raw bytes, embedded NUL included.
        return shortPdu(code, ParamWriter().add(Param::Name, name).bytes());
    };
    for (const QByteArray &name : names) {
        SCOPED_TRACE(hexOf(name));
        EXPECT_EQ(hexOf(peer.ask(request(Load, name))), "33 04 43 02 25 49");
        EXPECT_EQ(hexOf(peer.ask(request(Save, name))), "33 04 43 02 26 49");
        EXPECT_EQ(hexOf(peer.ask(request(Delete, name))), "33 04 43 02 28 49");
        if (name == "..")
            continue; // the way back is a selection of its own
        // Each name is also tried as the target of a filestore selection, which must be refused
        // like the file requests.
        ASSERT_EQ(hexOf(peer.ask(nameRequest(Save, NavigationSelect))), "32 03 43 01 26");
        EXPECT_EQ(hexOf(peer.ask(currentFilestoreBlock(name))), "33 04 43 02 25 49");
    }
    // Across all the names no decision callback ran and no file changed. The process's current
    // directory also stayed put, and the engine's local directory is still empty.
    EXPECT_EQ(decisions(server), 0);
    EXPECT_TRUE(server.eventList().empty()) << ::testing::PrintToString(server.eventList());
    EXPECT_EQ(allFiles(), before);
    EXPECT_EQ(QDir::currentPath(), cwd);
    EXPECT_EQ(server.engine.localDirectory(), QString());

    // The plain name still loads. So the association survived, and the NUL case was refused rather
    // than read as "ok.txt".
    ASSERT_EQ(hexOf(peer.ask(nameRequest(Load, "ok.txt"))), "32 03 43 01 25");
    EXPECT_EQ(payloadOf(peer.next()), "ok");
}

TEST_F(EftPeer, FilestoreNavigation)
{
    EftSide server("200");
    server.serve(QStringLiteral("s:\\base"), QStringLiteral("s:\\in"));
    server.engine.ReqFileStore = [](QObject *, const QString &dir) { return dir; };
    // allow lets a later selection be refused by the application while the directory does exist.
    bool allow = true;
    server.engine.ChangeDirectory = [&](QObject *, const QString &) { return allow; };
    // arg(i, 2, 10, '0') pads to two digits, so i = 5 gives d05 and i = 27 gives d27.
    for (int i = 1; i <= 27; ++i)
        win::createDirectories(QStringLiteral("s:\\base\\d%1").arg(i, 2, 10, QLatin1Char('0')));
    win::createDirectories(QStringLiteral("s:\\base\\d05\\sub"));
    win::createDirectories(QStringLiteral("s:\\base\\.hidden"));
    put(QStringLiteral("s:\\base\\d05\\inner.txt"), "inner");
    const QString cwd = QDir::currentPath();
    RawPeer peer("300");
    ASSERT_NO_FATAL_FAILURE(peer.logIn("200"));
    // A selection takes two steps: a save of the reserved select name, which must be accepted,
    // then a current-filestore block naming the target. The lambda returns the answer to the
    // second step.
    const auto select = [&](const QByteArray &target) {
        EXPECT_EQ(hexOf(peer.ask(nameRequest(Save, NavigationSelect))), "32 03 43 01 26");
        return hexOf(peer.ask(currentFilestoreBlock(target)));
    };
    // Returns the refusal's hex if the load is refused. Otherwise it takes the one block,
    // acknowledges it and returns its payload, so one string serves both outcomes.
    const auto list = [&](const QByteArray &which) {
        const std::string answer = hexOf(peer.ask(nameRequest(Load, which)));
        if (answer != "32 03 43 01 25")
            return answer;
        const QByteArray block = peer.next();
        peer.send(blockAck(0));
        return payloadOf(block).toStdString();
    };

    const std::string stores = list(NavigationList);
    // Each entry pairs a two-letter key with the name in upper case and ends with CR LF. d01 comes
    // first, with key AA.
    EXPECT_EQ(stores.substr(0, 8), "AA D01\r\n");
    // Keys run from AA to AZ and then BA, so the 27th directory, d27, gets BA.
    EXPECT_NE(stores.find("AZ D26\r\nBA D27\r\n"), std::string::npos) << "the 27th filestore";
    EXPECT_EQ(stores.find("HIDDEN"), std::string::npos);
    EXPECT_EQ(list(NavigationFilestore), "33 04 43 02 25 49") << "at the root";

    EXPECT_EQ(select("d05"), "32 04 43 02 2F 00");
    EXPECT_EQ(server.engine.localDirectory(), QStringLiteral("d05"));
    EXPECT_EQ(list(NavigationFilestore), "d05");
    // Only d05's own subdirectory is listed; inner.txt, a file, is not.
    EXPECT_EQ(list(NavigationList), "AA SUB\r\n") << "one level down";
    ASSERT_EQ(hexOf(peer.ask(nameRequest(Load, "inner.txt"))), "32 03 43 01 25");
    EXPECT_EQ(payloadOf(peer.next()), "inner");
    peer.send(blockAck(0));
    // Waiting for the send to finish leaves the engine free for the next selection.
    ASSERT_TRUE(server.waitFor("fileSend 0"));
    EXPECT_EQ(select("sub"), "32 04 43 02 2F 00");
    EXPECT_EQ(server.engine.localDirectory(), QStringLiteral("d05\\sub")) << "joined to the current one";

    // A missing subdirectory and a refusal by the application draw the same answer, and both leave
    // the current filestore where it was.
    EXPECT_EQ(select("nope"), "33 04 43 02 25 49") << "no such subdirectory";
    allow = false;
    EXPECT_EQ(select("d01"), "33 04 43 02 25 49") << "the application refuses";
    allow = true;
    EXPECT_EQ(server.engine.localDirectory(), QStringLiteral("d05\\sub"));
    EXPECT_EQ(select(".."), "32 04 43 02 2F 00");
    EXPECT_EQ(server.engine.localDirectory(), QStringLiteral("d05"));
    EXPECT_EQ(select(NavigationReset), "32 04 43 02 2F 00");
    EXPECT_EQ(server.engine.localDirectory(), QString());
    // After a reset, ".." returns to d05, the filestore before the reset, so the reset acts as a
    // step that can be undone.
    EXPECT_EQ(select(".."), "32 04 43 02 2F 00");
    EXPECT_EQ(server.engine.localDirectory(), QStringLiteral("d05")) << "back from the reset";
    EXPECT_EQ(select(".."), "32 04 43 02 2F 00");
    // Going back from d05 lands at the root. One more ".." is still accepted and stays there.
    EXPECT_EQ(select(".."), "32 04 43 02 2F 00") << "at the root with nothing to go back to";
    EXPECT_EQ(server.engine.localDirectory(), QString());
    // Navigation never moved the process's current directory; the selection lives only in the
    // engine.
    EXPECT_EQ(QDir::currentPath(), cwd);

    // With filestores switched off, the list is refused, and the select request draws an answer
    // whose last byte differs from the other refusals in this file.
    server.engine.setUseFileStores(false);
    EXPECT_EQ(list(NavigationList), "33 04 43 02 25 49");
    EXPECT_EQ(hexOf(peer.ask(nameRequest(Save, NavigationSelect))), "33 04 43 02 26 47");
}

TEST_F(EftPeer, DeleteRequests)
{
    EftSide server("200");
    server.serve(QStringLiteral("s:\\base"), QStringLiteral("s:\\in"));
    put(QStringLiteral("s:\\base\\a.txt"), "a");
    put(QStringLiteral("s:\\base\\b.txt"), "b");
    RawPeer peer("300");
    ASSERT_NO_FATAL_FAILURE(peer.logIn("200"));

    // Without an EraseFile callback the delete is refused with an answer of its own, and the file
    // stays.
    EXPECT_EQ(hexOf(peer.ask(nameRequest(Delete, "a.txt"))), "33 05 43 03 28 6F 23") << "without EraseFile";
    EXPECT_TRUE(exists(QStringLiteral("s:\\base\\a.txt")));
    QStringList asked;
    // The callback records the path it is given and allows only names ending in a.txt.
    server.engine.EraseFile = [&](QObject *, const QString &path) {
        asked << path;
        return path.endsWith(QLatin1String("a.txt"));
    };
    EXPECT_EQ(hexOf(peer.ask(nameRequest(Delete, "a.txt"))), "32 03 43 01 28");
    EXPECT_FALSE(exists(QStringLiteral("s:\\base\\a.txt")));
    // For a file that is already gone, the server refuses before asking EraseFile, as the recorded
    // list of paths shows.
    EXPECT_EQ(hexOf(peer.ask(nameRequest(Delete, "a.txt"))), "33 04 43 02 28 49") << "no such file";
    EXPECT_EQ(hexOf(peer.ask(nameRequest(Delete, "b.txt"))), "33 05 43 03 28 6F 23") << "not allowed";
    EXPECT_TRUE(exists(QStringLiteral("s:\\base\\b.txt")));
    // EraseFile receives the full server path under s:\base, once for each file that exists.
    EXPECT_EQ(asked, QStringList({"s:\\base\\a.txt", "s:\\base\\b.txt"}));
}

TEST_F(EftPeer, DirectoryRequestsWithinBounds)
{
    EftSide server("200");
    server.serve(QStringLiteral("s:\\base"), QStringLiteral("s:\\in"));
    RawPeer peer("300");
    ASSERT_NO_FATAL_FAILURE(peer.logIn("200"));
    // The host path of s:\base, where QDir and QFile create entries directly.
    const QString base = linuxPath(QStringLiteral("s:\\base"));
    QDir().mkpath(base + QStringLiteral("/only/sub"));
    // A listing with no files, only a subdirectory, is refused, and so is one entry past
    // TDirList::MaxEntries. Exactly MaxEntries is sent.
    const std::pair<int, const char *> cases[] = {
        {0, "33 04 43 02 24 49"}, // subdirectories only
        {TDirList::MaxEntries, "32 03 43 01 24"},
        {TDirList::MaxEntries + 1, "33 04 43 02 24 49"},
    };
    // made persists across cases, so each case only adds files up to its count: 0, then
    // MaxEntries, then one more.
    int made = 0;
    for (const auto &[files, answer] : cases) {
        SCOPED_TRACE(files);
        for (; made < files; ++made)
            QFile(base + QStringLiteral("/f%1").arg(made)).open(QIODevice::WriteOnly);
        EXPECT_EQ(hexOf(peer.ask(directoryRequest("*", false))), answer);
        // A listing that goes out is taken whole, one block at a time.
        for (QByteArray block; answer[1] == '2' && !(block = peer.next()).isEmpty();) {
            // Each block is acknowledged by its own number until the one marked last, so the
            // server's send ends normally.
            const std::optional<DataBlock> b = readDataBlock(readPdu(bytesOf(block))->body);
            ASSERT_TRUE(b);
            peer.send(blockAck(b->number));
            if (b->last())
                break;
        }
        // Waiting for Idle keeps the next case from asking while the previous listing is still
        // finishing.
        EXPECT_TRUE(waitUntil([&] { return server.engine.state() == TEFTState::Idle; }));
    }
}

// One scenario for a received file: the blocks the peer sends, the answer each must draw, and
// whether the file must end up stored.
struct BlockCase
{
    const char *label;
    std::vector<std::pair<QByteArray, const char *>> blocks; // what the peer sends and the answer
    bool stored;
};

TEST_F(EftPeer, ReceivedBlocksAreCheckedBeforeTheyAreAcknowledged)
{
    const QByteArray k(900, 'k'); // a block of at most 1024 bytes
    // An attribute group with a type and a name but no size attribute, for the case where the
    // declared size is missing.
    const QByteArray noSize = ParamWriter().addByte(Attr::FileType, FileTypeFile).add(Attr::Name, "F").bytes();
    // In "whole" the declared 1400 bytes equal 900 + 500. Each other case breaks one rule: a
    // skipped number, a repeated block, a wrong first number or flag, a declared size smaller or
    // larger than the data, a missing size, or a data frame without block control.
    const BlockCase cases[] = {
        {"whole",
         {{dataPdu(0x09, 0, groupOf(1400), k), "32 04 43 02 2F 00"},
          {dataPdu(0x0A, 1, std::nullopt, k.left(500)), "32 04 43 02 2F 01"}},
         true},
        {"gap",
         {{dataPdu(0x09, 0, groupOf(2000), k), "32 04 43 02 2F 00"},
          {dataPdu(0x0A, 2, std::nullopt, k), "36 02 6F 23"}},
         false},
        {"block 0 again",
         {{dataPdu(0x09, 0, groupOf(2000), k), "32 04 43 02 2F 00"},
          {dataPdu(0x0B, 0, groupOf(2000), k), "36 02 6F 23"}},
         false},
        {"block 1 again",
         {{dataPdu(0x09, 0, groupOf(3000), k), "32 04 43 02 2F 00"},
          {dataPdu(0x08, 1, std::nullopt, k), "32 04 43 02 2F 01"},
          {dataPdu(0x0A, 1, std::nullopt, k), "36 02 6F 23"}},
         false},
        {"first block numbered 1", {{dataPdu(0x09, 1, groupOf(10), "x"), "36 02 6F 23"}}, false},
        {"block 0 not flagged first", {{dataPdu(0x0A, 0, groupOf(1), "x"), "36 02 6F 23"}}, false},
        {"short file", {{dataPdu(0x0B, 0, groupOf(100), k.left(50)), "36 02 6F 23"}}, false},
        {"long file", {{dataPdu(0x0B, 0, groupOf(10), k.left(50)), "36 02 6F 23"}}, false},
        {"no size", {{dataPdu(0x0B, 0, noSize, "x"), "36 02 6F 23"}}, false},
        {"no block control", {{frame(Data, QByteArray("\x30\x00xyz", 5)), "36 02 6F 23"}}, false},
    };
    EftSide server("200");
    server.serve(QStringLiteral("s:\\base"), QStringLiteral("s:\\in"));
    RawPeer peer("300");
    ASSERT_NO_FATAL_FAILURE(peer.logIn("200"));
    // All cases share one association, and each opens a new save of f.bin.
    for (const BlockCase &c : cases) {
        SCOPED_TRACE(c.label);
        server.clearEvents();
        ASSERT_EQ(hexOf(peer.ask(nameRequest(Save, "f.bin"))), "32 03 43 01 26");
        for (const auto &[block, answer] : c.blocks)
            EXPECT_EQ(hexOf(peer.ask(block)), answer);
        // Nothing arrives after the listed answers, so a refused block draws exactly one answer.
        EXPECT_TRUE(peer.quiet());
        if (c.stored) {
            EXPECT_EQ(server.eventList(), std::vector<std::string>{"fileReceived 0"});
            // The stored file holds both payloads in order. Removing it lets the next case expect
            // an empty in directory.
            EXPECT_EQ(read(QStringLiteral("s:\\in\\f.bin")), k + k.left(500));
            QFile::remove(linuxPath(QStringLiteral("s:\\in\\f.bin")));
            continue;
        }
        // Every rejected case reports the abort and the received file with the same code, 23.
        EXPECT_EQ(server.eventList(), (std::vector<std::string>{"transferAbort 23", "fileReceived 23"}));
        EXPECT_TRUE(testenv::tree(m_server + QStringLiteral("/in")).isEmpty()) << "nothing under the name";
        EXPECT_EQ(server.engine.state(), TEFTState::Idle);
    }
}

// The peer's reaction to the first two blocks, and the event the server must then report.
struct AckCase
{
    const char *label;
    std::function<void(RawPeer &peer)> answer;
    const char *serverSees;
};

TEST_F(EftPeer, OnlyTheAcknowledgementOfTheOldestBlockCounts)
{
    // The file is five blocks: acknowledges them all and takes the three that follow the first two.
    const auto ackAll = [](RawPeer &peer) {
        // With two blocks already out, five acknowledgements in order let the remaining three
        // follow, and the three next() calls take them.
        for (uint16_t n = 0; n < 5; ++n)
            peer.send(blockAck(n));
        for (int i = 0; i < 3; ++i)
            EXPECT_FALSE(peer.next().isEmpty());
    };
    // Every case after the first answers with something other than the acknowledgement of the
    // oldest outstanding block, and the server ends the send with code 23.
    const AckCase cases[] = {
        {"every block in order", ackAll, "fileSend 0"},
        {"the newer block first", [](RawPeer &peer) { peer.send(blockAck(1)); }, "fileSend 23"},
        {"another code", [](RawPeer &peer) { peer.send(positive(Load)); }, "fileSend 23"},
        {"a negative response", [](RawPeer &peer) { peer.send(negative(Data, ReasonRefused)); }, "fileSend 23"},
        {"block 0 twice",
         [](RawPeer &peer) {
             // After block 0 is acknowledged the third block arrives, so a second acknowledgement
             // of 0 names a block that is no longer outstanding.
             peer.send(blockAck(0));
             peer.next();
             peer.send(blockAck(0));
         },
         "fileSend 23"},
    };
    EftSide server("200");
    server.serve(QStringLiteral("s:\\base"), QStringLiteral("s:\\in"));
    put(QStringLiteral("s:\\base\\f.bin"), randomBytes(5000, 3));
    RawPeer peer("300");
    ASSERT_NO_FATAL_FAILURE(peer.logIn("200"));
    for (const AckCase &c : cases) {
        SCOPED_TRACE(c.label);
        server.clearEvents();
        ASSERT_EQ(hexOf(peer.ask(nameRequest(Load, "f.bin"))), "32 03 43 01 25");
        ASSERT_FALSE(peer.next().isEmpty());
        // The server puts two blocks out before it waits for any acknowledgement.
        ASSERT_FALSE(peer.next().isEmpty()) << "two blocks at once";
        c.answer(peer);
        ASSERT_TRUE(server.waitFor(c.serverSees)) << ::testing::PrintToString(server.eventList());
        // On a failed send the peer also receives an abort PDU, and the server notes transferAbort
        // 23.
        if (std::string(c.serverSees) != "fileSend 0") {
            EXPECT_EQ(hexOf(peer.next()), "36 02 6F 23");
            EXPECT_TRUE(server.saw("transferAbort 23"));
        }
        EXPECT_TRUE(peer.quiet());
        // Idle after every case lets the next one start a new load on the same association.
        EXPECT_EQ(server.engine.state(), TEFTState::Idle);
    }
}

TEST_F(EftPeer, UnknownPdusAreRefusedAndChangeNothing)
{
    EftSide server("200");
    server.serve(QStringLiteral("s:\\base"), QStringLiteral("s:\\in"));
    put(QStringLiteral("s:\\base\\f.txt"), "data");
    RawPeer peer("300");
    ASSERT_NO_FATAL_FAILURE(peer.logIn("200"));
    // Each code is framed with the same small parameter and refused with the answer of a refused
    // load, leaving the engine Idle.
    for (const uint8_t code : {0x27, 0x29, 0x2E, 0x30, 0x31, 0x34, 0x35, 0x00, 0x1F, 0x37, 0x99}) {
        EXPECT_EQ(hexOf(peer.ask(frame(code, QByteArray("\x48\x01x", 3)))), "33 04 43 02 25 49") << int(code);
        EXPECT_EQ(server.engine.state(), TEFTState::Idle);
    }
    // A link close inside the association draws the same refusal.
    EXPECT_EQ(hexOf(peer.ask(linkClose())), "33 04 43 02 25 49");
    peer.send(QByteArray("\x40\x9E\x07\x00", 4)); // a link start of another kind
    EXPECT_TRUE(peer.quiet());
    peer.send(linkStartAnswer(), QualifierFlag); // a server awaits none
    EXPECT_TRUE(peer.quiet());
    // After all of these the association still serves a load.
    ASSERT_EQ(hexOf(peer.ask(nameRequest(Load, "f.txt"))), "32 03 43 01 25") << "the association is intact";
    EXPECT_EQ(payloadOf(peer.next()), "data");
}

// A write that ends by an exception (the handler's OnError on a block the driver refused) hands it to the message
// service, and the blocks that come later are answered as before.
TEST_F(EftPeer, AWriteThatThrowsHoldsNothingBack)
{
    // The message service collects the exception and is stopped at the end of the test.
    startMessageService();
    EftSide server("200");
    server.serve(QStringLiteral("s:\\base"), QStringLiteral("s:\\in"));
    RawPeer peer("300");
    ASSERT_NO_FATAL_FAILURE(peer.logIn("200"));
    // OnError throws, so the failed write ends in an exception rather than a return code.
    server.handler.setOnError([](TCapi20Base *, uint32_t, uint32_t, uint32_t) { throw std::runtime_error("kaputt"); });
    // The simulator refuses the server's DATA_B3 request with the given info value, so the driver
    // rejects the block and OnError runs.
    capitest::refuseRequest(server.applId(), capi::DATA_B3, 0x1103);
    const QByteArray unknown = frame(0x99, QByteArray("\x48\x01x", 3));
    peer.send(unknown); // its refusal is the block the driver refuses
    EXPECT_TRUE(waitUntil([] { return !GlobalInfo->IsEmpty(); }));
    // The recorded trace names TEFTProtokoll.WndProc, where the exception ended up.
    EXPECT_TRUE(GlobalInfo->Trace().join(QLatin1Char('\n')).contains(QStringLiteral("TEFTProtokoll.WndProc")));
    GlobalInfo->Clear();
    // The same request asked again draws the usual refusal, so the exception left nothing that
    // holds back later writes.
    EXPECT_EQ(hexOf(peer.ask(unknown)), "33 04 43 02 25 49");
    stopMessageService();
}

class EftClientPeer : public EftLine
{
protected:
    // The client engine calls the peer, which answers the log-in.
    void callPeer(EftSide &client, RawPeer &peer)
    {
        // The user, password and receive directory are set on the engine before the call is
        // placed.
        client.engine.setUserName(QString::fromLatin1(User));
        client.engine.setPassword(QString::fromLatin1(Password));
        client.engine.setReceiveDirectory(QStringLiteral("k:\\in"));
        // The peer listens first, so Dial finds an answering party at number 300.
        peer.h.Listen({6});
        ASSERT_TRUE(client.handler.Dial(QStringLiteral("300"), {}, 6));
        ASSERT_NO_FATAL_FAILURE(peer.answerLogIn());
        ASSERT_TRUE(client.waitFor("connect"));
    }
};

TEST_F(EftClientPeer, AClientServesNothing)
{
    EftSide client("100");
    RawPeer peer("300");
    ASSERT_NO_FATAL_FAILURE(callPeer(client, peer));
    // A file already in the client's receive directory. No request may read, replace or remove it.
    put(QStringLiteral("k:\\in\\x.txt"), "x");
    // Every server-side request, association included, draws a refusal from a client.
    const Exchange requests[] = {
        {"T-SAVE", nameRequest(Save, "y.txt"), "33 04 43 02 26 49"},
        {"T-LOAD", nameRequest(Load, "x.txt"), "33 04 43 02 25 49"},
        {"T-DIRECTORY", directoryRequest("*", false), "33 04 43 02 24 49"},
        {"T-ACCESS", accessRequest(), "33 04 43 02 22 49"},
        {"delete", nameRequest(Delete, "x.txt"), "33 04 43 02 28 49"},
        {"T-ASSOCIATE", associationRequest("P", "a/b"), "33 04 43 02 20 49"},
    };
    for (const Exchange &r : requests)
        EXPECT_EQ(hexOf(peer.ask(r.request)), r.answer) << r.label;
    peer.send(linkStartRequest(), QualifierFlag);
    EXPECT_TRUE(peer.quiet()) << "no link-start answer from a client";
    peer.send(linkStartAnswer(), QualifierFlag);
    EXPECT_TRUE(peer.quiet()) << "a link-start answer counts only while the client awaits one";
    // The receive directory still holds only x.txt, at one byte.
    EXPECT_EQ(testenv::tree(m_client + QStringLiteral("/in")), QStringList{"x.txt 1"});
}

TEST_F(EftClientPeer, SilentPartnerLetsTheCallTimeOut)
{
    EftSide client("100");
    RawPeer peer("300");
    ASSERT_NO_FATAL_FAILURE(callPeer(client, peer));
    // A wait time of 300 keeps the timeouts short. -9 is what LoadFile returns when no answer
    // comes within it.
    client.engine.setWaitTime(300);
    put(QStringLiteral("k:\\out\\s.txt"), "s");
    EXPECT_EQ(client.engine.LoadFile(QStringLiteral("f.txt")), -9);
    EXPECT_EQ(client.engine.state(), TEFTState::FetchRequested) << "busy until a late answer";
    EXPECT_EQ(hexOf(peer.next()), hexOf(nameRequest(Load, "f.txt")));
    // While the fetch is pending every further request returns -9, even "..\x", which gets -1 once
    // the engine is Idle. The busy check therefore comes before the name check.
    EXPECT_EQ(client.engine.LoadFile(QStringLiteral("g.txt")), -9);
    EXPECT_EQ(client.engine.SaveFile(QStringLiteral("k:\\out\\s.txt")), -9);
    EXPECT_EQ(client.engine.GetDirectory(QStringLiteral("*")), -9);
    EXPECT_EQ(client.engine.LoadFile(QStringLiteral("..\\x")), -9);
    // The late refusal ends the pending fetch and frees the engine.
    peer.send(negative(Load, ReasonRefused));
    EXPECT_TRUE(waitUntil([&] { return client.engine.state() == TEFTState::Idle; }));
    EXPECT_EQ(client.engine.LoadFile(QStringLiteral("..\\x")), -1) << "not a plain name";
    EXPECT_TRUE(peer.quiet());
    EXPECT_EQ(testenv::tree(m_client + QStringLiteral("/in")), QStringList());
}

TEST_F(EftClientPeer, ARequestTooLongForABlockIsNotSent)
{
    EftSide client("100");
    RawPeer peer("300");
    ASSERT_NO_FATAL_FAILURE(callPeer(client, peer));
    // The 64-byte buffer is set after the log-in, so only later requests are affected by it.
    client.handler.setBufferSize(64);
    client.engine.setWaitTime(300);
    // A 100-character name does not fit a 64-byte block, so LoadFile returns -2 without leaving
    // Idle.
    EXPECT_EQ(client.engine.LoadFile(QString(100, QLatin1Char('f'))), -2);
    EXPECT_EQ(client.engine.state(), TEFTState::Idle);
    EXPECT_TRUE(peer.quiet()) << "not a piece of it";
    EXPECT_EQ(client.engine.LoadFile(QStringLiteral("f.txt")), -9) << "a short one goes; nobody answers it";
}

TEST_F(EftClientPeer, PartnerAbortsAFetch)
{
    EftSide client("100");
    RawPeer peer("300");
    ASSERT_NO_FATAL_FAILURE(callPeer(client, peer));
    std::string sent;
    // The peer's reply is queued on the event loop. It runs while LoadFile waits, reads the
    // request and, if it is the expected load, answers positively.
    QTimer::singleShot(0, [&] {
        if (hexOf(peer.next()) != hexOf(nameRequest(Load, "f.bin")))
            return;
        peer.send(positive(Load));
        sent = "positive";
    });
    // LoadFile returns 0 only after the queued reply has run and set sent, as the next line
    // checks.
    ASSERT_EQ(client.engine.LoadFile(QStringLiteral("f.bin")), 0);
    EXPECT_EQ(sent, "positive");
    // The first block declares 5000 bytes but carries 900, so the fetch is still in progress when
    // the abort comes.
    EXPECT_EQ(hexOf(peer.ask(dataPdu(0x09, 0, groupOf(5000), QByteArray(900, 'a')))), "32 04 43 02 2F 00");
    // The client acknowledges the partner's abort, reports its code 2A, stores nothing and resets
    // its direction to 0.
    EXPECT_EQ(hexOf(peer.ask(abortPdu(0x2A))), "32 03 43 01 36");
    EXPECT_TRUE(client.waitFor("fileReceived 2A"));
    EXPECT_EQ(client.eventList(), (std::vector<std::string>{"connect", "transferAbort 2A", "fileReceived 2A"}));
    EXPECT_TRUE(testenv::tree(m_client + QStringLiteral("/in")).isEmpty());
    EXPECT_EQ(client.engine.state(), TEFTState::Idle);
    EXPECT_EQ(client.engine.direction(), 0);
}

TEST_F(EftClientPeer, AReceivedListingStopsAtItsBounds)
{
    EftSide client("100");
    RawPeer peer("300");
    ASSERT_NO_FATAL_FAILURE(callPeer(client, peer));
    // GetDirectory first asks for the filestore list. Refusing it makes the client send the
    // directory request.
    ASSERT_EQ(client.engine.GetDirectory(QStringLiteral("*")), 0);
    EXPECT_EQ(hexOf(peer.next()), hexOf(nameRequest(Load, NavigationList)));
    peer.send(negative(Load, ReasonRefused)); // no filestores: the listing follows
    EXPECT_EQ(hexOf(peer.next()), hexOf(directoryRequest("*", false)));
    peer.send(positive(Directory));
    // Blocks of 87 lines of 11 bytes, more than 1 MB and 2049 lines in all, until the client stops taking them.
    std::string stop;
    int line = 0;
    uint16_t n = 0;
    // At most 2000 blocks are offered, so the loop ends even if the client never refuses.
    for (; n < 2000; ++n) {
        QByteArray text;
        for (int i = 0; i < 87; ++i)
            text += QByteArray("F") + QByteArray::number(++line).rightJustified(6, '0') + " 1\r\n";
        const std::optional<QByteArray> group =
            n == 0 ? std::optional(attributeGroup(FileTypeFile, "dir.tmp", "dir.tmp", QDateTime(), 2000000))
                   : std::nullopt;
        const QByteArray answer = peer.ask(dataPdu(n == 0 ? 0x09 : 0x08, n, group, text));
        // Any answer other than the acknowledgement of this block ends the loop, leaving n at the
        // refused block and keeping its hex.
        if (answer != blockAck(n)) {
            stop = hexOf(answer);
            break;
        }
    }
    EXPECT_EQ(stop, "36 02 6F 23");
    // The refused block is the first whose 957 bytes would take the listing past MaxListingBytes,
    // so its index is the integer quotient.
    EXPECT_EQ(n, eft::MaxListingBytes / (87 * 11)) << "stopped at 1 MB";
    ASSERT_TRUE(client.waitFor("dirReceived"));
    // More lines arrived than TDirList::MaxEntries, yet the received list holds exactly that many.
    EXPECT_EQ(client.engine.dirList().Count(), TDirList::MaxEntries);
    EXPECT_EQ(client.engine.state(), TEFTState::Idle);
}

} // namespace
