// TCapi20Handler: its tables (reason texts, the FIFO, property bounds), and two or three handlers calling each
// other over the simulated driver: rings and their answers, dialling as the trace shows it, B3 connections with
// data both ways and flow control, a reader that pauses, clearing from either side, resets, information,
// refused and foreign blocks, failing event handlers and DTMF.
#include "transfer/isdn/capi20handler.h"

#include "general/foundation/qorinfo.h"
#include "tests/transfer/isdn/capisimulator.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QTimer>
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <mutex>
#include <optional>
#include <random>
#include <sstream>
#include <thread>

namespace {

using capitest::randomBytes;
using capitest::simulator;
using capitest::waitUntil;

constexpr uint32_t None = TCapi20Handler::None;

// ---- tables ----------------------------------------------------------------------------------------------------

TEST(TCapi20Handler, ReasonTexts)
{
    // Each pair is a reason code and the text ReasonText must give; codes without a text come back
    // as "Unknown reason" plus four uppercase hex digits, so 0x331A gives "331A" and 0 gives
    // "0000".
    const std::pair<uint32_t, const char *> cases[] = {
        {0x3490, "Normal call clearing"},
        {0x3491, "User busy"},
        {0x3481, "Unallocated (unassigned) number"},
        {0x34FF, "Interworking, unspecified"},
        {0x3484, "Unknown reason 3484"}, // cause 4 has no text
        {0x3304, "Unknown reason 3304"},
        {0x3311, "T.30:Die Gegenstelle ist kein G3-Faxgerät"},
        {0x3317, "T.30:Empfangspuffer übergelaufen"},
        {0x3319, "T.30:Fehler im Fax-Format-File"},
        {0x331A, "Unknown reason 331A"},
        {0x0, "Unknown reason 0000"},
        {0x8005, "Unknown reason 8005"},
    };
    // Streaming the reason with std::hex makes a failing case name its code in hex, the way the
    // table writes it.
    for (const auto &[reason, text] : cases)
        EXPECT_EQ(TCapi20Handler::ReasonText(reason), QString::fromUtf8(text)) << std::hex << reason;
}

// The FIFO holds one value fewer than its size: Get returns -1 when it is empty, and Put on a full
// buffer drops the oldest value.
TEST(TFiFoBuffer, KeepsSizeMinusOneValuesAndDropsTheOldest)
{
    // Size 4 leaves room for 3 values.
    TFiFoBuffer fifo(4);
    // An empty buffer reads -1 and does not wait.
    EXPECT_EQ(fifo.Get(), -1);
    for (int v : {1, 2, 3})
        fifo.Put(v);
    EXPECT_EQ(fifo.Get(), 1);
    // Trace: after 1, 2, 3 and one Get the buffer holds 2 and 3; Put(4) fills it to 2, 3, 4, and
    // Put(5) drops 2, which leaves 3, 4, 5 for the next three Gets.
    fifo.Put(4);
    fifo.Put(5); // full: 2 is dropped
    EXPECT_EQ(fifo.Get(), 3);
    EXPECT_EQ(fifo.Get(), 4);
    EXPECT_EQ(fifo.Get(), 5);
    EXPECT_EQ(fifo.Get(), -1);
    // Clear discards the pending 6, so the buffer reads empty again.
    fifo.Put(6);
    fifo.Clear();
    EXPECT_EQ(fifo.Get(), -1);

    // The requested 1000 is capped at 128, so 127 values fit. Of the values 0 to 199, the first 73
    // are dropped (200 − 127 = 73), and the oldest value kept is 73.
    TFiFoBuffer big(1000); // at most 128
    for (int v = 0; v < 200; ++v)
        big.Put(v);
    EXPECT_EQ(big.Get(), 73) << "127 values fit";
}

// Setters keep the old value when they get an out-of-range one, except setBufferSize, which clamps
// a value that is too large. AssignTo copies both the settings and the assigned event handlers.
TEST(TCapi20Handler, PropertiesKeepTheirBounds)
{
    TCapi20Handler h;
    // The version is fixed: setVersion leaves it at "2.10".
    EXPECT_EQ(h.version(), QStringLiteral("2.10"));
    h.setVersion(QStringLiteral("3.00"));
    EXPECT_EQ(h.version(), QStringLiteral("2.10"));
    EXPECT_EQ(h.buffers(), 4u);
    // Both 0 and 9 are refused and the default 4 stays, while 8 is taken.
    h.setBuffers(0);
    h.setBuffers(9);
    EXPECT_EQ(h.buffers(), 4u);
    h.setBuffers(8);
    EXPECT_EQ(h.buffers(), 8u);
    // 4096 is clamped down to 2048 rather than refused, unlike 0 below.
    h.setBufferSize(4096);
    EXPECT_EQ(h.bufferSize(), 2048u) << "at most BDataBlockSize";
    h.setBufferSize(1024);
    EXPECT_EQ(h.bufferSize(), 1024u);
    h.setBufferSize(0); // a chunk of nothing would never move a byte
    EXPECT_EQ(h.bufferSize(), 1024u);
    // 40 digits are cut to 32.
    h.setOwnNumber(QString(40, QLatin1Char('1')));
    EXPECT_EQ(h.ownNumber().size(), 32);
    // A fresh handler has the driver library bound (isLoaded) but no application registered, no
    // call and no PLCI. Its defaults below are HDLC 64k, X.75, transparent B3, an externLen of 3
    // and automatic B3 connection.
    EXPECT_FALSE(h.isRegistered()) << "bound, not registered";
    EXPECT_TRUE(h.isLoaded());
    EXPECT_EQ(h.callState(), TCallState::NoCall);
    EXPECT_EQ(h.plci(), None);
    EXPECT_EQ(h.b1Protokol(), HDLC_64K);
    EXPECT_EQ(h.b2Protokol(), X75);
    EXPECT_EQ(h.b3Protokol(), B3_TRANSPARENT);
    EXPECT_EQ(h.externLen(), 3u);
    EXPECT_TRUE(h.autoBConnect());

    // These settings differ from the defaults, so the copy can show that each was carried over,
    // along with the bufferSize of 1024 and the 8 buffers set above.
    h.setB3Protokol(ISO8208);
    h.setNebenStelle(true);
    h.setAmtNr(QStringLiteral("0"));
    h.setInfos({TCapiInfo::Display});
    h.OnConnect = [](TCapi20Handler *) {};
    TCapi20Handler copy;
    // AssignTo copies the handlers too: OnConnect was set and is assigned on the copy, while
    // OnRing was never set and stays unassigned there.
    h.AssignTo(&copy);
    EXPECT_EQ(copy.b3Protokol(), ISO8208);
    EXPECT_EQ(copy.bufferSize(), 1024u);
    EXPECT_EQ(copy.buffers(), 8u);
    EXPECT_TRUE(copy.nebenStelle());
    EXPECT_EQ(copy.amtNr(), QStringLiteral("0"));
    EXPECT_EQ(copy.infos(), TInfoSet{TCapiInfo::Display});
    EXPECT_TRUE(copy.OnConnect.assigned());
    EXPECT_FALSE(copy.OnRing.assigned());
}

// ---- the trace -------------------------------------------------------------------------------------------------

std::vector<std::string> traceLines(char direction, unsigned applId, const char *message)
{
    // The trailing space makes every part a whole token, so "> 1 DATA_B3 " matches neither lines
    // of application 12 nor "DATA_B3_REQ" lines.
    const std::string prefix = std::string(1, direction) + " " + std::to_string(applId) + " " + message + " ";
    std::vector<std::string> found;
    std::istringstream in(capitest::trace());
    // The whole simulator trace is read on each call, so the result covers everything the trace
    // holds at that moment.
    for (std::string line; std::getline(in, line);) {
        // rfind from position 0 only looks at the start of the line, which makes it a starts-with
        // test.
        if (line.rfind(prefix, 0) == 0)
            found.push_back(line);
    }
    return found;
}

// The struct or number `name` of a trace line ("CalledPartyNumber=[80 31]" gives "[80 31]").
std::string param(const std::string &line, const std::string &name)
{
    // The leading space keeps a name from being found as the tail of a longer one, such as
    // "Number" inside "CalledPartyNumber".
    const size_t at = line.find(" " + name + "=");
    if (at == std::string::npos)
        return "?";
    // Skips the space, the name and the '='; for " CIPValue=0x2", start lands on the '0'.
    const size_t start = at + name.size() + 2;
    // A bracketed struct runs through its ']', and anything else ends at the next space. A value
    // at the end of the line gives npos, which substr clamps to the rest of the line.
    const size_t end = line[start] == '[' ? line.find(']', start) + 1 : line.find(' ', start);
    return line.substr(start, end - start);
}

// A struct as the trace shows it: its first 32 bytes.
std::string hexStruct(const QByteArray &bytes)
{
    // Empty bytes give "[]". Longer than 32 bytes ends in " ...", the way the trace cuts structs,
    // so expectations for long structs still compare equal.
    return "[" + bytes.left(32).toHex(' ').toUpper().toStdString() + (bytes.size() > 32 ? " ...]" : "]");
}

// The most DATA_B3_REQ of applId that the exchange had not confirmed at once.
int maxUnconfirmed(unsigned applId)
{
    const std::string put = "> " + std::to_string(applId) + " DATA_B3_REQ ";
    const std::string confirmed = "< " + std::to_string(applId) + " DATA_B3_CONF ";
    // The trace is walked in order, adding one for each request and removing one for each
    // confirmation. The peak is the number of blocks out at once: REQ, REQ, CONF, REQ gives 2.
    int open = 0;
    int most = 0;
    std::istringstream in(capitest::trace());
    for (std::string line; std::getline(in, line);) {
        if (line.rfind(put, 0) == 0)
            most = std::max(most, ++open);
        else if (line.rfind(confirmed, 0) == 0)
            --open;
    }
    return most;
}

// ---- stations --------------------------------------------------------------------------------------------------

std::string hex(uint32_t value)
{
    // Uppercase hex with no prefix or padding, so 0x3490 becomes "3490" and 0 becomes "0",
    // matching the expected event strings.
    std::ostringstream out;
    out << std::hex << std::uppercase << value;
    return out.str();
}

// A test subclass that can hand the handler messages the driver would never send.
class Probe : public TCapi20Handler
{
public:
    using TCapi20Handler::TCapi20Handler;
    // Hands the message number and data straight to the protected HandleIndication, as if the
    // driver had delivered them.
    void indicate(uint32_t command, uint16_t number, IndicationDatenType daten)
    {
        HandleIndication(command, number, daten);
    }
    // Every confirmation injected this way carries message number 0.
    void confirm(uint32_t command, ConfirmDatenType daten) { HandleConfirmation(command, 0, daten); }
};

// One handler with a number, registered, that notes what its events say and reads what arrives (while
// `reading` is set).
struct Station
{
    // Guards events, errors, received and dtmf, which the event handlers fill while the test reads
    // them. It is mutable so that the const readers can lock it.
    mutable std::mutex mutex;
    std::mutex readMutex; // one reader at a time, so that the pieces stay in order
    std::vector<std::string> events;
    std::vector<uint32_t> errors;
    QByteArray received;
    std::string dtmf;
    // Clearing this lets data pile up unread inside the handler, which the flow-control tests rely
    // on.
    std::atomic<bool> reading{true};
    // OnBConnect sets this, and Read and Write use it as their address. It holds None until a B3
    // connection comes up.
    std::atomic<uint32_t> ncci{None};
    std::optional<uint32_t> ringAnswer; // none: no OnRing handler
    Probe h;                            // last: it goes first, before what its events use

    // Every station talks ISO 8208 on B3 unless a test changes it.
    explicit Station(const char *number)
    {
        h.setB3Protokol(ISO8208);
        // Errors are collected in order, so tests can compare the whole list.
        h.setOnError([this](TCapi20Base *, uint32_t, uint32_t, uint32_t error) {
            const std::lock_guard lock(mutex);
            errors.push_back(error);
        });
        h.OnConnect = [this](TCapi20Handler *) { note("connect"); };
        h.OnDisconnect = [this](TCapi20Handler *, uint32_t reason) { note("disconnect " + hex(reason)); };
        // The NCCI is stored before the event is noted, so a test that has seen "bconnect" can use
        // ncci at once.
        h.OnBConnect = [this](TCapi20Handler *, uint32_t n) {
            ncci = n;
            note("bconnect");
        };
        h.OnBDisconnect = [this](TCapi20Handler *, uint32_t, uint32_t reason) { note("bdisconnect " + hex(reason)); };
        h.OnBReset = [this](TCapi20Handler *, uint32_t) { note("breset"); };
        // The NCPI bytes are noted as text, so "ncpi OK" means the other side answered with "OK".
        h.OnGetBProtokollEvent = [this](TCapi20Handler *, const CapiParameterType &ncpi) {
            note("ncpi " + ncpi.bytes().toStdString());
        };
        h.OnInfo = [this](TCapi20Handler *, uint32_t info, CapiParameterType &element) {
            note("info " + hex(info) + " " + element.bytes().toStdString());
        };
        // Reads only while reading is set; when it is cleared, blocks stay with the handler, which
        // then has to hold them back.
        h.OnReceive = [this](TCapi20Handler *, uint32_t, uint32_t) {
            if (reading)
                readAll();
        };
        // Register yields the application id, and the simulator needs that id before a number can
        // be tied to it.
        h.Register();
        EXPECT_TRUE(h.isRegistered());
        capitest::setNumber(h.applicationId(), number);
    }

    void note(const std::string &event)
    {
        const std::lock_guard lock(mutex);
        events.push_back(event);
    }
    bool saw(const std::string &event) const
    {
        const std::lock_guard lock(mutex);
        return std::find(events.begin(), events.end(), event) != events.end();
    }
    // Polls saw until the event appears or ms milliseconds pass, and returns false on timeout.
    bool waitFor(const std::string &event, int ms = 5000) const
    {
        return waitUntil([&] { return saw(event); }, ms);
    }
    std::vector<std::string> eventList() const
    {
        const std::lock_guard lock(mutex);
        return events;
    }
    std::vector<uint32_t> errorList() const
    {
        const std::lock_guard lock(mutex);
        return errors;
    }
    // Lets a test wait again for an event it has already seen, such as a second "bconnect".
    void clearEvents()
    {
        const std::lock_guard lock(mutex);
        events.clear();
    }
    void readAll()
    {
        // readMutex is held across the whole loop, so reads from OnReceive and from the test
        // cannot interleave their pieces. mutex is taken only for each append, so events can still
        // be noted meanwhile.
        const std::lock_guard reader(readMutex);
        char buffer[700]; // smaller than a block: reads a block in several steps
        // A 2048-byte block comes out as 700, 700 and 648 bytes; a Read that returns 0 means
        // nothing is left.
        while (const uint32_t n = h.Read(ncci, buffer, sizeof buffer)) {
            const std::lock_guard lock(mutex);
            received.append(buffer, n);
        }
    }
    qsizetype receivedSize() const
    {
        const std::lock_guard lock(mutex);
        return received.size();
    }
    void answerRings(std::optional<uint32_t> answer)
    {
        // The answer is stored in the member, and the lambda reads it through this when the ring
        // comes. A later answerRings therefore changes the answer without a new handler.
        ringAnswer = answer;
        if (!answer) {
            // Unassigning OnRing makes the handler answer rings by itself, which RingDecisions
            // expects to be Reject 1.
            h.OnRing = nullptr;
            return;
        }
        h.OnRing = [this](TCapi20Handler *, const TCallDaten &call) {
            // The calling party number is noted as the lowercase hex of its struct bytes, for
            // example "0080313030" for "100".
            note("ring " + std::to_string(call.Service) + " " + call.CallingPartyNumber.toHex().toStdString());
            return *ringAnswer;
        };
    }
};

class Capi20HandlerLine : public ::testing::Test
{
protected:
    // The simulator is reset before and after every test, so no test sees simulator state left by
    // another.
    void SetUp() override { simulator<void (*)()>("capisim_reset")(); }
    void TearDown() override { simulator<void (*)()>("capisim_reset")(); }

    // a calls b, b accepts; both connected.
    static void call(Station &a, Station &b)
    {
        // Answer 0 accepts the ring. b listens for service 6 only, which is the service Dial asks
        // for.
        b.answerRings(0);
        b.h.Listen({6});
        // With automatic B3 connection left on, the handler would ask for one by itself;
        // callWithB3 wants to do that with its own NCPI.
        a.h.setAutoBConnect(false);
        // Dialling "200" reaches b because b's constructor tied that number to b's application.
        ASSERT_TRUE(a.h.Dial(QStringLiteral("200"), {}, 6));
        ASSERT_TRUE(a.waitFor("connect"));
        ASSERT_TRUE(b.waitFor("connect"));
    }
    // ... and a B3 connection that a asks for with the NCPI "EUROSFT92", which b answers with "OK".
    static void callWithB3(Station &a, Station &b)
    {
        call(a, b);
        // This handler is installed only once the call is up, so it governs just the ConnectB3
        // below. b notes the NCPI it got and replies with "OK".
        b.h.OnRequestBConnect = [&b](TCapi20Handler *, const CapiParameterType &dest, CapiParameterType &ncpi) {
            b.note("request " + dest.bytes().toStdString());
            ncpi = CapiParameterType::fromBytes("OK");
            return true;
        };
        ASSERT_TRUE(a.h.ConnectB3(CapiParameterType::fromBytes("EUROSFT92")));
        ASSERT_TRUE(a.waitFor("bconnect"));
        ASSERT_TRUE(b.waitFor("bconnect"));
        EXPECT_EQ(a.h.callState(), TCallState::B3Active);
        EXPECT_EQ(b.h.callState(), TCallState::B3Active);
    }

    TCapi20Handler m_keeper; // keeps the driver library bound
};

// Writes `data` from the main thread in chunks of random size.
void writeInChunks(Station &from, const QByteArray &data, unsigned seed)
{
    std::mt19937 random(seed);
    qsizetype at = 0;
    while (at < data.size()) {
        // Chunk sizes run from 1 to 5000, with the last chunk cut to what is left; Write must take
        // each chunk whole.
        const uint32_t n = uint32_t(std::min<qsizetype>(data.size() - at, 1 + random() % 5000));
        ASSERT_EQ(from.h.Write(from.ncci, data.constData() + at, n), n);
        at += n;
    }
}

// Besides the data in both directions, this test checks the call direction, the numbers, the B
// protocol struct, and the size and number of blocks each side has out.
TEST_F(Capi20HandlerLine, CallB3ConnectionWithNcpiAndDataBothWays)
{
    Station a("100");
    Station b("200");
    // b sends blocks of at most 1024 bytes, while a keeps its default.
    b.h.setBufferSize(1024); // as the ISDN connection sends: smaller blocks than it receives
    ASSERT_NO_FATAL_FAILURE(callWithB3(a, b));
    EXPECT_TRUE(b.saw("ring 6 0080313030")) << "service 6, calling party 00 80 '100'";
    EXPECT_TRUE(b.saw("request EUROSFT92"));
    EXPECT_TRUE(b.saw("ncpi EUROSFT92"));
    EXPECT_TRUE(a.saw("ncpi OK"));
    EXPECT_EQ(a.h.callDirection(), TCallDirection::Outgoing);
    EXPECT_EQ(b.h.callDirection(), TCallDirection::Incoming);
    // a's view of b's number: the type bytes 00 80, then the digits.
    EXPECT_EQ(a.h.remoteNumber(), QByteArray("\x00\x80"
                                             "200",
                                             5));
    EXPECT_EQ(param(traceLines('>', a.h.applicationId(), "CONNECT_REQ").at(0), "BProtocol"),
              "[00 00 00 00 02 00 00 00 00]")
        << "HDLC, X.75, ISO 8208 without configurations";

    // Sends 100 KiB from a to b and 10 KiB back, in random chunks that do not line up with block
    // boundaries.
    const QByteArray there = randomBytes(100 * 1024, 1);
    writeInChunks(a, there, 2);
    EXPECT_TRUE(waitUntil([&] { return b.receivedSize() == there.size(); }));
    EXPECT_EQ(b.received, there);
    const QByteArray back = randomBytes(10 * 1024, 3);
    writeInChunks(b, back, 4);
    EXPECT_TRUE(waitUntil([&] { return a.receivedSize() == back.size(); }));
    EXPECT_EQ(a.received, back);

    // The trace prints DataLength in hex, hence base 16.
    for (const std::string &line : traceLines('>', b.h.applicationId(), "DATA_B3_REQ"))
        EXPECT_LE(std::stoul(param(line, "DataLength"), nullptr, 16), 1024u);
    for (const std::string &line : traceLines('>', a.h.applicationId(), "DATA_B3_REQ"))
        EXPECT_LE(std::stoul(param(line, "DataLength"), nullptr, 16), 2048u);
    // a never had more than three blocks out unconfirmed at once.
    EXPECT_LE(maxUnconfirmed(a.h.applicationId()), 3);
    EXPECT_TRUE(a.errorList().empty());
    EXPECT_TRUE(b.errorList().empty());
}

TEST_F(Capi20HandlerLine, PausedReaderStallsTheSenderWithoutLosingData)
{
    Station a("100");
    Station b("200");
    ASSERT_NO_FATAL_FAILURE(callWithB3(a, b));
    // From here on, b's handler has to keep blocks that nobody reads, and a's Write has to wait
    // rather than lose data.
    b.reading = false;
    const QByteArray data = randomBytes(40 * 1024, 5);
    bool writeReturned = false;
    int indicationsWhilePaused = -1;
    int answersWhilePaused = -1;
    int unconfirmedWhilePaused = -1;
    // These counts come from the trace and are read anew on every call.
    const auto indications = [&] { return traceLines('<', b.h.applicationId(), "DATA_B3_IND").size(); };
    const auto requests = [&] { return traceLines('>', a.h.applicationId(), "DATA_B3_REQ").size(); };
    // Write runs the event loop while it waits, and so this check. The reader holds a full ring and as many
    // blocks again unanswered, and the sender has BDataBlocks - 1 blocks out that the exchange holds back: once
    // that is so, the sender is stuck in Write, and nothing moves for a while.
    QTimer check;
    std::optional<QDeadlineTimer> stuckSince;
    const QDeadlineTimer patience(30000);
    // Phase one waits until b has got at least 8 blocks and a has sent 3 more than that, or until
    // 30 s pass. Phase two waits 200 ms more to see that this state holds, then records the counts
    // and lets b read again.
    QObject::connect(&check, &QTimer::timeout, [&] {
        if (!stuckSince) {
            if ((indications() < 8 || requests() < indications() + 3) && !patience.hasExpired())
                return;
            stuckSince = QDeadlineTimer(200);
        }
        if (!stuckSince->hasExpired())
            return;
        check.stop();
        indicationsWhilePaused = int(indications());
        answersWhilePaused = int(traceLines('>', b.h.applicationId(), "DATA_B3_RESP").size());
        unconfirmedWhilePaused = maxUnconfirmed(a.h.applicationId());
        // Write has not yet returned while the counts are taken, which shows the sender really was
        // stuck in it.
        EXPECT_FALSE(writeReturned);
        // Reading resumes from inside the timer, so the held data drains while Write is still
        // waiting, and Write can then finish.
        b.reading = true;
        b.readAll();
    });
    // The 5 ms checks only fire because Write runs the event loop while it waits.
    check.start(5);
    EXPECT_EQ(a.h.Write(a.ncci, data.constData(), uint32_t(data.size())), uint32_t(data.size()));
    writeReturned = true;
    // Expected snapshot: 8 blocks indicated to b, 4 of them answered, and 3 requests from a
    // unconfirmed.
    EXPECT_EQ(indicationsWhilePaused, 8);
    EXPECT_EQ(answersWhilePaused, 4);
    EXPECT_EQ(unconfirmedWhilePaused, 3) << "BDataBlocks - 1";
    EXPECT_TRUE(waitUntil([&] { return b.receivedSize() == data.size(); }));
    EXPECT_EQ(b.received, data);
    // Across the stall, a still never had more than three blocks unconfirmed.
    EXPECT_EQ(maxUnconfirmed(a.h.applicationId()), 3);
}

TEST_F(Capi20HandlerLine, RefusedB3ConnectionsGiveTheirSlotsBack)
{
    Station a("100");
    Station b("200");
    a.h.setLogicalConnection(1); // registers anew: one B3 connection at a time
    // The new registration has a new application id, so the number has to be tied to it again.
    capitest::setNumber(a.h.applicationId(), "100");
    ASSERT_NO_FATAL_FAILURE(callWithB3(a, b));
    // Kept so that the working B3 connection can be cleared after the refusals.
    const uint32_t first = a.ncci;
    // More refused requests than there are slots.
    for (size_t refused = 1; refused <= TCapi20Handler::SlotCount; ++refused) {
        ASSERT_TRUE(a.h.ConnectB3({}));
        EXPECT_TRUE(waitUntil([&] { return a.errorList().size() == refused; }));
        EXPECT_EQ(a.errorList().back(), 0x2004u) << "no NCCI left";
        EXPECT_EQ(a.h.callState(), TCallState::B3Active) << "the first B3 connection is there still";
    }
    // Clearing the only working connection must free its slot; the ConnectB3 below comes up only
    // if the refused requests did not keep slots.
    EXPECT_TRUE(a.h.DisconnectB3(first, {}));
    a.clearEvents();
    ASSERT_TRUE(a.h.ConnectB3({})) << "a slot is free";
    ASSERT_TRUE(a.waitFor("bconnect"));
    const QByteArray data = randomBytes(5000, 12);
    EXPECT_EQ(a.h.Write(a.ncci, data.constData(), uint32_t(data.size())), uint32_t(data.size()));
    EXPECT_TRUE(waitUntil([&] { return b.receivedSize() == data.size(); }));
}

// One way of ending a call, with the disconnect event each side must see and the B3 disconnect
// event both sides must see.
struct ClearCase
{
    const char *label;
    std::function<void(Station &a, Station &b)> clear;
    const char *aSees;
    const char *bSees;
    const char *b3Reason;
};

TEST_F(Capi20HandlerLine, ClearingReachesBothSides)
{
    // The side that hangs up sees reason 0 and the other side sees 3490. A dropped line gives 3305
    // to both sides, and 3308 for B3.
    const ClearCase cases[] = {
        {"caller hangs up", [](Station &a, Station &) { EXPECT_TRUE(a.h.Hangup()); }, "disconnect 0", "disconnect 3490",
         "bdisconnect 0"},
        {"called side hangs up", [](Station &, Station &b) { EXPECT_TRUE(b.h.Hangup()); }, "disconnect 3490",
         "disconnect 0", "bdisconnect 0"},
        {"line drops",
         [](Station &a, Station &) {
             EXPECT_EQ(simulator<unsigned (*)(unsigned, unsigned)>("capisim_drop_line")(a.h.applicationId(), 0x3305),
                       1u);
         },
         "disconnect 3305", "disconnect 3305", "bdisconnect 3308"},
    };
    // Each case builds its own stations and call, so the cases share no handler state.
    for (const ClearCase &c : cases) {
        SCOPED_TRACE(c.label);
        Station a("100");
        Station b("200");
        ASSERT_NO_FATAL_FAILURE(callWithB3(a, b));
        // The NCCI is saved before clearing, because Write on it must return 0 afterwards.
        const uint32_t ncci = a.ncci;
        c.clear(a, b);
        // Pairs each station with the disconnect event it must see.
        for (auto [side, expected] : {std::pair{&a, c.aSees}, std::pair{&b, c.bSees}}) {
            Station *station = side; // a lambda cannot capture a structured binding everywhere yet
            EXPECT_TRUE(station->waitFor(expected)) << ::testing::PrintToString(station->eventList());
            EXPECT_TRUE(station->saw(c.b3Reason));
            // callState can lag behind the event, hence the wait; the direction and the PLCI must
            // be reset as well.
            EXPECT_TRUE(waitUntil([&] { return station->h.callState() == TCallState::NoCall; }));
            EXPECT_EQ(station->h.callDirection(), TCallDirection::None);
            EXPECT_EQ(station->h.plci(), None);
        }
        EXPECT_EQ(a.h.Write(ncci, "x", 1), 0u) << "nothing to write to";
    }
}

TEST_F(Capi20HandlerLine, WriteReturnsFewerBytesWhenTheConnectionEnds)
{
    Station a("100");
    Station b("200");
    ASSERT_NO_FATAL_FAILURE(callWithB3(a, b));
    // With b not reading, a's 60 KiB Write stalls, so the line dropped 300 ms later ends it
    // partway through.
    b.reading = false;
    const QByteArray data = randomBytes(60 * 1024, 6);
    QTimer::singleShot(
        300, [&] { simulator<unsigned (*)(unsigned, unsigned)>("capisim_drop_line")(a.h.applicationId(), 0x3305); });
    // Write runs the event loop, which is what fires the single-shot timer.
    const uint32_t written = a.h.Write(a.ncci, data.constData(), uint32_t(data.size()));
    EXPECT_GT(written, 0u);
    EXPECT_LT(written, uint32_t(data.size()));
    EXPECT_EQ(written % 2048, 0u) << "whole chunks were queued";
}

// A B3 connection that DisconnectB3 could not clear, because the driver refused the request or no end came in
// time, is as it was: Write sends on it.
TEST_F(Capi20HandlerLine, AB3ConnectionThatDoesNotGoStaysUsable)
{
    const struct
    {
        const char *label;
        unsigned refusal; // 0: the driver takes the request and loses it
    } cases[] = {{"request refused", 0x1103}, {"no end in time", 0}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.label);
        Station a("100");
        Station b("200");
        ASSERT_NO_FATAL_FAILURE(callWithB3(a, b));
        // A refusal of 0x1103 comes back as an error, while 0 makes the simulator take the request
        // and lose it.
        capitest::refuseRequest(a.h.applicationId(), capi::DISCONNECT_B3, c.refusal);
        // DisconnectB3 returns false both when the request is refused and when no end comes in
        // time.
        EXPECT_FALSE(a.h.DisconnectB3(a.ncci, {}));
        EXPECT_EQ(a.h.callState(), TCallState::B3Active);
        // Only a refusal reaches OnError; a lost request adds no error.
        EXPECT_EQ(a.errorList(), c.refusal ? std::vector<uint32_t>{c.refusal} : std::vector<uint32_t>{});
        const QByteArray data = randomBytes(5000, 13);
        EXPECT_EQ(a.h.Write(a.ncci, data.constData(), uint32_t(data.size())), uint32_t(data.size()));
        EXPECT_TRUE(waitUntil([&] { return b.receivedSize() == data.size(); }));
        EXPECT_EQ(b.received, data);
    }
}

// One ring answer, the event the caller must see, and a check of the called side.
struct RingCase
{
    const char *label;
    std::optional<uint32_t> answer; // none: no OnRing handler
    const char *callerSees;
    std::function<void(Station &b)> check;
};

TEST_F(Capi20HandlerLine, RingDecisions)
{
    const RingCase cases[] = {
        {"no OnRing: ignored, the caller hears no answer", std::nullopt, "disconnect 3492",
         [](Station &b) {
             // Without OnRing, the handler itself sends Reject 1 and stays without a call.
             EXPECT_EQ(param(traceLines('>', b.h.applicationId(), "CONNECT_RESP").at(0), "Reject"), "0x1");
             EXPECT_EQ(b.h.callState(), TCallState::NoCall);
         }},
        {"0 accepts", 0u, "connect",
         [](Station &b) {
             EXPECT_TRUE(b.waitFor("connect"));
             EXPECT_EQ(b.h.callState(), TCallState::Connected);
             EXPECT_EQ(b.h.callDirection(), TCallDirection::Incoming);
             EXPECT_EQ(b.h.callService(), 6);
         }},
        {"2 rejects", 2u, "disconnect 3490", [](Station &) {}},
        {"3 is busy", 3u, "disconnect 3491", [](Station &) {}},
        {"0xF000 keeps the call until AcceptWaitingCall", 0xF000u, "connect",
         [](Station &b) { EXPECT_EQ(traceLines('>', b.h.applicationId(), "ALERT_REQ").size(), 1u); }},
        {"0xF001 takes the call unanswered", 0xF001u, "disconnect 3492",
         [](Station &b) {
             // b sends no CONNECT_RESP at all, so the network's timeout ends the call, and b sees
             // that end as 3490.
             EXPECT_TRUE(traceLines('>', b.h.applicationId(), "CONNECT_RESP").empty());
             EXPECT_TRUE(b.waitFor("disconnect 3490"));
             EXPECT_TRUE(waitUntil([&] { return b.h.callState() == TCallState::NoCall; }));
         }},
    };
    for (const RingCase &c : cases) {
        SCOPED_TRACE(c.label);
        // Clearing the trace makes at(0) and the counts refer to this case only.
        simulator<void (*)()>("capisim_clear_trace")();
        // The network gives up on an unanswered call soon; one that is answered has all the time it needs.
        const bool unanswered = std::string(c.callerSees) == "disconnect 3492";
        simulator<void (*)(unsigned)>("capisim_set_answer_timeout")(unanswered ? 300 : 30000);
        Station a("100");
        Station b("200");
        b.answerRings(c.answer);
        b.h.Listen({6});
        a.h.setAutoBConnect(false);
        ASSERT_TRUE(a.h.Dial(QStringLiteral("200"), {}, 6));
        // 0xF000 leaves the call waiting in SettingUp until AcceptWaitingCall(0) accepts it; after
        // that, no call is waiting.
        if (c.answer == 0xF000u) {
            ASSERT_TRUE(waitUntil([&] { return b.h.hasWaitingCall(); }));
            EXPECT_EQ(b.h.callState(), TCallState::SettingUp);
            EXPECT_TRUE(b.h.AcceptWaitingCall(0));
            EXPECT_FALSE(b.h.hasWaitingCall());
        }
        // If the wait fails, PrintToString shows all of a's events.
        EXPECT_TRUE(a.waitFor(c.callerSees)) << ::testing::PrintToString(a.eventList());
        c.check(b);
    }
}

TEST_F(Capi20HandlerLine, AcceptingDuringACallIsBusyAndWithoutAWaitingCallAnError)
{
    Station a("100");
    Station b("200");
    Station c("300");
    ASSERT_NO_FATAL_FAILURE(call(a, b));
    // b's PLCI for its call with a, which none of the refused calls may replace.
    const uint32_t plci = b.h.plci();
    // Counts the answers so far, so each round can check for exactly one more.
    size_t answered = traceLines('>', b.h.applicationId(), "CONNECT_RESP").size();
    size_t cleared = 0;
    // Whatever OnRing returns, whether accept, keep waiting or take unanswered, b is busy while
    // its call with a is up.
    for (uint32_t answer : {0u, 0xF000u, 0xF001u}) {
        SCOPED_TRACE(answer);
        b.answerRings(answer);
        ASSERT_TRUE(c.h.Dial(QStringLiteral("200"), {}, 6));
        EXPECT_TRUE(c.waitFor("disconnect 3491")) << "user busy";
        const std::vector<std::string> answers = traceLines('>', b.h.applicationId(), "CONNECT_RESP");
        // Each round adds one CONNECT_RESP with Reject 3, sent by b's handler, and c hears 3491.
        ASSERT_EQ(answers.size(), ++answered) << "b answered the ring itself";
        EXPECT_EQ(param(answers.back(), "Reject"), "0x3");
        EXPECT_TRUE(waitUntil([&] { return c.h.callState() == TCallState::NoCall; }));
        EXPECT_EQ(b.h.plci(), plci) << "the call there is stays";
        EXPECT_EQ(b.h.callState(), TCallState::Connected);
        // The refused call is gone at the exchange before the next one comes.
        EXPECT_TRUE(
            waitUntil([&] { return traceLines('>', b.h.applicationId(), "DISCONNECT_RESP").size() == cleared + 1; }));
        ++cleared;
        c.clearEvents();
    }
    // With no call waiting, AcceptWaitingCall fails and leaves 0x6007 for TakeLastError.
    EXPECT_FALSE(b.h.AcceptWaitingCall(0));
    EXPECT_EQ(b.h.TakeLastError(), 0x6007u);
}

// The settings on a, the number dialled, and the struct contents and CIP value that CONNECT_REQ
// must carry.
struct DialCase
{
    const char *label;
    bool nebenStelle;
    const char *amtNr;
    uint32_t externLen;
    QString number;
    const char *subAddress;
    const char *ownNumber;
    const char *ownSubAdr;
    TCapiService service;
    QByteArray called; // struct contents expected in CONNECT_REQ
    QByteArray calling;
    QByteArray calledSub;
    QByteArray callingSub;
    const char *cip;
};

TEST_F(Capi20HandlerLine, DialSendsNumbersSubaddressesAndService)
{
    // Ten digits, which is more than externLen 3; thirtyTwo fills the 32-digit limit exactly.
    const QString ten = QStringLiteral("0301234567");
    const QString thirtyTwo = QString(32, QLatin1Char('9'));
    // The calling party struct when no own number is set.
    const QByteArray restricted("\x00\xA0", 2);
    // With nebenStelle, the ten-digit number gets amtNr in front and "12" does not. The prefix
    // counts toward the 32 digits, so only 31 nines follow it. Without nebenStelle, 35 digits are
    // cut to 32. Called structs start with the type byte 0x80.
    const DialCase cases[] = {
        {"extension: outside line before a long number", true, "0", 3, ten, "", "", "", 6,
         "\x80"
         "00301234567",
         restricted, "", "", "0x2"},
        {"extension: short number without it", true, "0", 3, QStringLiteral("12"), "", "", "", 6,
         "\x80"
         "12",
         restricted, "", "", "0x2"},
        {"extension: cut to 32 with the prefix", true, "0", 3, thirtyTwo, "", "", "", 6,
         "\x80"
         "0" +
             thirtyTwo.left(31).toLatin1(),
         restricted, "", "", "0x2"},
        {"no extension: cut to 32", false, "0", 3, thirtyTwo + QStringLiteral("123"), "", "", "", 6,
         "\x80" + thirtyTwo.toLatin1(), restricted, "", "", "0x2"},
        {"own number and subaddresses", false, "", 3, ten, "77", "4711", "5", 1, "\x80" + ten.toLatin1(),
         QByteArray("\x00\x80"
                    "4711",
                    6),
         "\x80"
         "77",
         "\x80"
         "5",
         "0x1"},
        {"service 2: 3.1 kHz audio", false, "", 3, ten, "", "", "", 2, "\x80" + ten.toLatin1(), restricted, "", "",
         "0x4"},
        {"service 8: packet mode", false, "", 3, ten, "", "", "", 8, "\x80" + ten.toLatin1(), restricted, "", "",
         "0x7"},
        {"service 9: no CIP", false, "", 3, ten, "", "", "", 9, "\x80" + ten.toLatin1(), restricted, "", "", "0x0"},
    };
    Station a("100");
    // b starts with no number; each case gives it the digits that were dialled.
    Station b("");
    // Busy (3) ends each call quickly with 3491 at a. Listen {0} gives b the broad mask
    // (0x1FFF03FF in ListenMasksAndInfoMask), so every service in the table reaches it.
    b.answerRings(3);
    b.h.Listen({0});
    for (const DialCase &c : cases) {
        SCOPED_TRACE(c.label);
        // The number that b must have for the call to reach it: every digit that went out.
        capitest::setNumber(b.h.applicationId(), c.called.mid(1).constData());
        simulator<void (*)()>("capisim_clear_trace")();
        // Settings carry over from case to case, so each case sets all of them.
        a.h.setNebenStelle(c.nebenStelle);
        a.h.setAmtNr(QString::fromLatin1(c.amtNr));
        a.h.setExternLen(c.externLen);
        a.h.setOwnNumber(QString::fromLatin1(c.ownNumber));
        a.h.setOwnSubAdr(QString::fromLatin1(c.ownSubAdr));
        ASSERT_TRUE(a.h.Dial(c.number, QString::fromLatin1(c.subAddress), c.service));
        const std::vector<std::string> lines = traceLines('>', a.h.applicationId(), "CONNECT_REQ");
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(param(lines[0], "CIPValue"), c.cip);
        EXPECT_EQ(param(lines[0], "CalledPartyNumber"), hexStruct(c.called));
        EXPECT_EQ(param(lines[0], "CallingPartyNumber"), hexStruct(c.calling));
        EXPECT_EQ(param(lines[0], "CalledPartySubaddress"), hexStruct(c.calledSub));
        EXPECT_EQ(param(lines[0], "CallingPartySubaddress"), hexStruct(c.callingSub));
        EXPECT_TRUE(a.waitFor("disconnect 3491")) << "b got the call and was busy";
        // The call must be over before the next case dials.
        EXPECT_TRUE(waitUntil([&] { return a.h.callState() == TCallState::NoCall; }));
        a.clearEvents();
    }
}

TEST_F(Capi20HandlerLine, DialErrors)
{
    TCapi20Handler unregistered;
    // Without Register, Dial fails at once with 0x6004.
    EXPECT_FALSE(unregistered.Dial(QStringLiteral("200"), {}, 6));
    EXPECT_EQ(unregistered.TakeLastError(), 0x6004u);

    Station a("100");
    Station b("200");
    ASSERT_NO_FATAL_FAILURE(call(a, b));
    // A second Dial during a call fails with 0x6006.
    EXPECT_FALSE(a.h.Dial(QStringLiteral("200"), {}, 6));
    EXPECT_EQ(a.h.TakeLastError(), 0x6006u);

    Station c("300");
    // The simulator refuses controller 2, and OnError gets the confirmation's code first and then
    // Dial's own.
    c.h.setController(2);
    EXPECT_FALSE(c.h.Dial(QStringLiteral("200"), {}, 6));
    EXPECT_EQ(c.h.TakeLastError(), 0x6008u);
    EXPECT_EQ(c.errorList(), (std::vector<uint32_t>{0x2002, 0x6008})) << "the confirmation's error first";
}

// A CONNECT_CONF that comes after Dial gave up (held at the wait thread past the 5 s) does not bring the call
// up behind the caller's back: the handler clears it, and the next Dial works.
TEST_F(Capi20HandlerLine, ACallThatDialGaveUpOnIsClearedWhenItsConfirmationComesLate)
{
    Station a("100");
    Station b("200");
    b.answerRings(0);
    b.h.Listen({6});
    a.h.setAutoBConnect(false);
    // Holding a's CONNECT_CONF makes Dial give up and leave 0x6008.
    capitest::hold(a.h.applicationId(), capi::CONNECT, capi::CONF);
    EXPECT_FALSE(a.h.Dial(QStringLiteral("200"), {}, 6));
    EXPECT_EQ(a.h.TakeLastError(), 0x6008u);
    ASSERT_TRUE(capitest::held(0));
    // Releasing delivers the confirmation late; the handler must answer it with a DISCONNECT_REQ
    // instead of bringing the call up.
    capitest::releaseHeld();
    EXPECT_TRUE(b.waitFor("disconnect 3490")) << "the far side saw the call come and go";
    const std::vector<std::string> cleared = traceLines('>', a.h.applicationId(), "DISCONNECT_REQ");
    ASSERT_EQ(cleared.size(), 1u);
    const std::vector<std::string> confirmed = traceLines('<', a.h.applicationId(), "CONNECT_CONF");
    ASSERT_EQ(confirmed.size(), 1u);
    // The PLCI that was cleared is the one the late confirmation brought.
    EXPECT_EQ(param(cleared[0], "PLCI"), param(confirmed[0], "PLCI"));
    EXPECT_FALSE(a.saw("connect"));
    EXPECT_EQ(a.h.callState(), TCallState::NoCall);
    EXPECT_EQ(a.h.plci(), None);

    ASSERT_TRUE(a.h.Dial(QStringLiteral("200"), {}, 6));
    EXPECT_TRUE(a.waitFor("connect"));
}

// ConnectB3 with changed protocols waits for the driver's answer to SELECT_B_PROTOCOL: a refusal leaves the
// protocols in force and asks for no B3 connection; a CONNECT_B3 refused later takes the call state back.
TEST_F(Capi20HandlerLine, NewProtocolsAreInForceOnlyOnceTheDriverTookThem)
{
    Station a("100");
    Station b("200");
    ASSERT_NO_FATAL_FAILURE(call(a, b));
    a.h.setB3Protokol(X25); // not offered by the controller
    EXPECT_FALSE(a.h.ConnectB3({}));
    // The refused selection is reported as 0x3003, and no CONNECT_B3_REQ goes out.
    EXPECT_EQ(a.errorList(), std::vector<uint32_t>{0x3003});
    EXPECT_TRUE(traceLines('>', a.h.applicationId(), "CONNECT_B3_REQ").empty());
    EXPECT_EQ(a.h.callState(), TCallState::Connected);

    a.h.setB3Protokol(B3_TRANSPARENT); // offered, but b's call runs ISO 8208
    EXPECT_TRUE(a.h.ConnectB3({}));
    const std::string trace = capitest::trace();
    const std::string applId = std::to_string(a.h.applicationId());
    const size_t requested = trace.find("> " + applId + " CONNECT_B3_REQ ");
    ASSERT_NE(requested, std::string::npos);
    size_t confirmations = 0;
    // Counts a's SELECT_B_PROTOCOL_CONF lines that come before the first CONNECT_B3_REQ. When no
    // such line is found, find gives npos, which is not below requested, so the loop ends.
    for (size_t at = trace.find("< " + applId + " SELECT_B_PROTOCOL_CONF "); at < requested;
         at = trace.find("< " + applId + " SELECT_B_PROTOCOL_CONF ", at + 1))
        ++confirmations;
    EXPECT_EQ(confirmations, 2u) << "the B3 connection is asked for after the second selection was confirmed";
    // The refusal of the CONNECT_B3 arrives later, as the second error.
    EXPECT_TRUE(waitUntil([&] { return a.errorList().size() == 2; }));
    EXPECT_EQ(a.errorList().back(), 0x3007u) << "the protocols differ from b's";
    EXPECT_EQ(a.h.callState(), TCallState::Connected) << "back from B3Requested";
}

TEST_F(Capi20HandlerLine, ListenMasksAndInfoMask)
{
    Station a("100");
    struct Case
    {
        TServiceSet services;
        const char *cipMask;
    };
    // {0}, alone or with other services, gives the broad mask, and 9 or the empty set gives 0; the
    // remaining services add their own bits.
    const Case cases[] = {
        {{0}, "0x1FFF03FF"}, {{0, 6}, "0x1FFF03FF"}, {{6}, "0x4"}, {{1, 2, 3}, "0x10012"},
        {{4, 5}, "0x60000"}, {{7, 8}, "0x180"},      {{9}, "0x0"}, {{}, "0x0"},
    };
    for (const Case &c : cases) {
        simulator<void (*)()>("capisim_clear_trace")();
        // Each Listen sends one LISTEN_REQ on controller 1, with an empty info mask while no infos
        // are set.
        a.h.Listen(c.services);
        const std::vector<std::string> lines = traceLines('>', a.h.applicationId(), "LISTEN_REQ");
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(param(lines[0], "CIPMask"), c.cipMask) << c.services.bits();
        EXPECT_EQ(param(lines[0], "Controller"), "0x1");
        EXPECT_EQ(param(lines[0], "InfoMask"), "0x0");
    }
    a.h.Listen({6});
    simulator<void (*)()>("capisim_clear_trace")();
    // setInfos on its own sends a new LISTEN_REQ, reusing the services of the last Listen ({6},
    // mask 0x4).
    a.h.setInfos({TCapiInfo::Display, TCapiInfo::Gebuehren, TCapiInfo::Redirecting, TCapiInfo::DisconnectCause});
    const std::vector<std::string> lines = traceLines('>', a.h.applicationId(), "LISTEN_REQ");
    ASSERT_EQ(lines.size(), 1u) << "a new LISTEN_REQ with the last services";
    EXPECT_EQ(param(lines[0], "InfoMask"), "0x445");
    EXPECT_EQ(param(lines[0], "CIPMask"), "0x4");
}

TEST_F(Capi20HandlerLine, ResetAndInformation)
{
    Station a("100");
    Station b("200");
    // b asks for display information, so the information injected below reaches its OnInfo.
    b.h.setInfos({TCapiInfo::Display});
    ASSERT_NO_FATAL_FAILURE(callWithB3(a, b));

    // The reset throws away what b has not read, including blocks it held back, and data flows again.
    b.reading = false;
    // Eight blocks of 2048 bytes, all indicated to b but left unread.
    const QByteArray before = randomBytes(8 * 2048, 7);
    EXPECT_EQ(a.h.Write(a.ncci, before.constData(), uint32_t(before.size())), uint32_t(before.size()));
    ASSERT_TRUE(waitUntil([&] { return traceLines('<', b.h.applicationId(), "DATA_B3_IND").size() == 8; }));
    // Resets a's B3 connection; both sides must get the reset event, and each must answer it once.
    EXPECT_EQ(simulator<unsigned (*)(unsigned, unsigned)>("capisim_reset_b3")(a.h.applicationId(), a.ncci), 0u);
    EXPECT_TRUE(a.waitFor("breset"));
    EXPECT_TRUE(b.waitFor("breset"));
    EXPECT_TRUE(waitUntil([&] { return traceLines('>', b.h.applicationId(), "RESET_B3_RESP").size() == 1; }));
    EXPECT_EQ(traceLines('>', a.h.applicationId(), "RESET_B3_RESP").size(), 1u);
    char buffer[16];
    // After the reset nothing is left to read, not even the blocks b held back.
    EXPECT_EQ(b.h.Read(b.ncci, buffer, sizeof buffer), 0u);
    b.reading = true;
    // Ten blocks sent after the reset arrive whole and in order.
    const QByteArray after = randomBytes(10 * 2048, 8);
    EXPECT_EQ(a.h.Write(a.ncci, after.constData(), uint32_t(after.size())), uint32_t(after.size()));
    EXPECT_TRUE(waitUntil([&] { return b.receivedSize() == after.size(); }));
    EXPECT_EQ(b.received, after);

    const auto inject =
        simulator<unsigned (*)(unsigned, unsigned, const unsigned char *, unsigned)>("capisim_inject_info");
    // Delivery to b gives 1, and OnInfo notes the info number in hex, so 0x28 shows as "28".
    EXPECT_EQ(inject(b.h.applicationId(), 0x28, reinterpret_cast<const unsigned char *>("Hallo"), 5), 1u);
    EXPECT_TRUE(b.waitFor("info 28 Hallo"));
    EXPECT_TRUE(waitUntil([&] { return traceLines('>', b.h.applicationId(), "INFO_RESP").size() == 1; }));
    EXPECT_EQ(inject(a.h.applicationId(), 0x28, reinterpret_cast<const unsigned char *>("Hallo"), 5), 0u)
        << "a listens for no information";
}

// A DATA_B3_IND parameter area: NCCI, data (32-bit), length, handle, flags, data (64-bit).
IndicationDatenType dataIndication(uint32_t ncci, const QByteArray &block, uint16_t handle)
{
    // Only the fields listed are written; the 32-bit data field at offset 4 and the flags at
    // offset 12 are left as they are.
    IndicationDatenType d;
    // Writes v low byte first into width bytes, starting at offset at.
    const auto put = [&](int at, uint64_t v, int width) {
        for (int i = 0; i < width; ++i)
            d.bytes[size_t(at + i)] = uint8_t(v >> (8 * i));
    };
    put(0, ncci, 4);
    put(8, uint64_t(block.size()), 2);
    put(10, handle, 2);
    // The 64-bit field holds block's address, so block must outlive the handling of the
    // indication.
    put(14, uint64_t(uintptr_t(block.constData())), 8);
    return d;
}

TEST_F(Capi20HandlerLine, OverlongAndForeignBlocks)
{
    Station a("100");
    Station b("200");
    ASSERT_NO_FATAL_FAILURE(callWithB3(a, b));

    // A block longer than an entry is answered and reported, never stored.
    const QByteArray tooLong(3000, 'x');
    // Message number 0x1234, handle 0x77: the answer must carry the same handle even though the
    // block is dropped.
    b.h.indicate(capi::DATA_B3, 0x1234, dataIndication(b.ncci, tooLong, 0x77));
    EXPECT_EQ(b.h.TakeLastError(), 0x300Cu);
    char buffer[4096];
    // Nothing of the overlong block was stored.
    EXPECT_EQ(b.h.Read(b.ncci, buffer, sizeof buffer), 0u);
    const std::vector<std::string> answers = traceLines('>', b.h.applicationId(), "DATA_B3_RESP");
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(param(answers[0], "DataHandle"), "0x77");

    // Confirmations of blocks never sent are reported and change nothing.
    for (uint16_t handle : {uint16_t(2), uint16_t(200)}) {
        // A DATA_B3 confirmation with a's NCCI in bytes 0 to 3 and the handle's low byte in byte
        // 4.
        ConfirmDatenType conf;
        for (int i = 0; i < 4; ++i)
            conf.bytes[size_t(i)] = uint8_t(a.ncci >> (8 * i));
        conf.bytes[4] = uint8_t(handle);
        a.h.confirm(capi::DATA_B3, conf);
        EXPECT_EQ(a.h.TakeLastError(), 0x2007u) << handle;
    }
    // Data sent after the bogus confirmations still arrives whole.
    const QByteArray data = randomBytes(12 * 1024, 9);
    writeInChunks(a, data, 10);
    EXPECT_TRUE(waitUntil([&] { return b.receivedSize() == data.size(); }));
    EXPECT_EQ(b.received, data);
}

TEST_F(Capi20HandlerLine, TheDriverRefusesBlocksLongerThanThePeerTakes)
{
    Station a("100");
    Station b("200");
    // b takes blocks of at most 1024 bytes, and the new registration needs its number tied again.
    b.h.setBDataBlockSize(1024); // registers anew
    capitest::setNumber(b.h.applicationId(), "200");
    ASSERT_NO_FATAL_FAILURE(callWithB3(a, b));
    const QByteArray block(2048, 'b');
    // Write takes all 2048 bytes; the refusal arrives later as 0x300C in OnError, and b receives
    // nothing.
    EXPECT_EQ(a.h.Write(a.ncci, block.constData(), uint32_t(block.size())), 2048u);
    EXPECT_TRUE(waitUntil([&] { return !a.errorList().empty(); }));
    EXPECT_EQ(a.errorList(), std::vector<uint32_t>{0x300C});
    EXPECT_EQ(b.receivedSize(), 0);
}

TEST_F(Capi20HandlerLine, FailingEventHandlersLeaveTheAnswerAsWithoutThem)
{
    // The message service runs for this test, during which GlobalInfo is expected to fill with the
    // failure reports.
    startMessageService();
    Station a("100");
    Station b("200");
    ASSERT_NO_FATAL_FAILURE(callWithB3(a, b));
    // OnReceive throws on every block, yet the handler must still answer each one.
    b.h.OnReceive = [](TCapi20Handler *, uint32_t, uint32_t) { throw std::runtime_error("kaputt"); };
    const QByteArray data = randomBytes(3 * 2048, 11);
    EXPECT_EQ(a.h.Write(a.ncci, data.constData(), uint32_t(data.size())), uint32_t(data.size()));
    EXPECT_TRUE(waitUntil([&] { return traceLines('>', b.h.applicationId(), "DATA_B3_RESP").size() == 3; }))
        << "every block answered";
    // The blocks remain readable despite the throwing handler, so reading them by hand gets them
    // all.
    b.readAll();
    EXPECT_EQ(b.received, data);
    // The failure is reported with group APPLICAT, number 1000 and a trace that names
    // HandleIndication.
    EXPECT_TRUE(waitUntil([] { return !GlobalInfo->IsEmpty(); }));
    EXPECT_EQ(GlobalInfo->Group(), QStringLiteral("APPLICAT"));
    EXPECT_EQ(GlobalInfo->Number(), 1000);
    EXPECT_TRUE(
        GlobalInfo->Trace().join(QLatin1Char('\n')).contains(QStringLiteral("TCapi20Handler.HandleIndication")));
    // Cleared so that the OnRing failure below is a report of its own.
    GlobalInfo->Clear();

    // A failing OnRing rejects the call with 1.
    Station c("300");
    c.h.OnRing = [](TCapi20Handler *, const TCallDaten &) -> uint32_t { throw std::runtime_error("kaputt"); };
    c.h.Listen({6});
    // a hangs up its call with b first, since Dial during a call fails.
    EXPECT_TRUE(a.h.Hangup());
    ASSERT_TRUE(a.h.Dial(QStringLiteral("300"), {}, 6));
    EXPECT_TRUE(waitUntil([&] { return traceLines('>', c.h.applicationId(), "CONNECT_RESP").size() == 1; }));
    EXPECT_EQ(param(traceLines('>', c.h.applicationId(), "CONNECT_RESP").at(0), "Reject"), "0x1");
    EXPECT_TRUE(waitUntil([] { return !GlobalInfo->IsEmpty(); }));
    GlobalInfo->Clear();
    stopMessageService();
}

// An OnError that throws out of Write (raised by the application's call) leaves the refused block given up, so
// that the blocks the driver takes later have their room.
TEST_F(Capi20HandlerLine, AReportThatThrowsOutOfWriteGivesTheRefusedBlockUp)
{
    Station a("100");
    Station b("200");
    ASSERT_NO_FATAL_FAILURE(callWithB3(a, b));
    // Every error report throws, including the one raised inside Write for a refused block.
    a.h.setOnError([](TCapi20Base *, uint32_t, uint32_t, uint32_t) { throw std::runtime_error("kaputt"); });
    for (int i = 0; i < 3; ++i) { // as many as may be unconfirmed
        // Each round refuses one DATA_B3 request with 0x1103, and Write throws out of OnError.
        capitest::refuseRequest(a.h.applicationId(), capi::DATA_B3, 0x1103);
        EXPECT_THROW((void)a.h.Write(a.ncci, "x", 1), std::runtime_error);
    }
    QTimer giveUp; // a Write without room would wait for ever: the line goes after a while
    giveUp.setSingleShot(true);
    QObject::connect(&giveUp, &QTimer::timeout, [&] {
        simulator<unsigned (*)(unsigned, unsigned)>("capisim_drop_line")(a.h.applicationId(), 0x3305);
    });
    // After 10 s the line drops, ending a stuck Write so that the test fails rather than hangs.
    giveUp.start(10000);
    const QByteArray data = randomBytes(5 * 2048, 14);
    // Five blocks need the room that the three refused blocks would otherwise still hold.
    EXPECT_EQ(a.h.Write(a.ncci, data.constData(), uint32_t(data.size())), uint32_t(data.size()));
    EXPECT_TRUE(waitUntil([&] { return b.receivedSize() == data.size(); }));
    EXPECT_EQ(b.received, data);
}

TEST_F(Capi20HandlerLine, CapiDtmfFacility)
{
    Station a("100");
    Station b("200");
    // Refused while the controller offers no DTMF.
    b.h.setCapiDTMF(true);
    EXPECT_FALSE(b.h.capiDTMF()) << "the controller offers no DTMF";
    // Turns DTMF on in the simulator; with transparent protocols on both sides, setCapiDTMF(true)
    // then sticks.
    simulator<void (*)(int)>("capisim_set_dtmf")(1);
    for (Station *s : {&a, &b}) {
        s->h.setB1Protokol(TRANS_64K);
        s->h.setB2Protokol(BITTRANS);
        s->h.setB3Protokol(B3_TRANSPARENT);
    }
    b.h.setCapiDTMF(true);
    EXPECT_TRUE(b.h.capiDTMF());
    b.h.OnReceiveDTMF = [&b](TCapi20Handler *, char key) {
        const std::lock_guard lock(b.mutex);
        b.dtmf += key;
    };
    b.h.OnFacility = [&b](TCapi20Handler *, uint32_t, uint16_t selector, const CapiParameterType &parameter) {
        b.note("facility " + std::to_string(selector) + " " + parameter.bytes().toStdString());
    };
    // With capiDTMF set, b starts DTMF listening on its new B3 connection with exactly one
    // FACILITY_REQ, selector 1, whose parameter starts with 01.
    ASSERT_NO_FATAL_FAILURE(callWithB3(a, b));
    const std::vector<std::string> start = traceLines('>', b.h.applicationId(), "FACILITY_REQ");
    ASSERT_EQ(start.size(), 1u);
    EXPECT_EQ(param(start[0], "FacilitySelector"), "0x1");
    EXPECT_EQ(param(start[0], "FacilityRequestParameter"), "[01 00 00 00 00 00 00]");
    EXPECT_TRUE(traceLines('>', a.h.applicationId(), "FACILITY_REQ").empty()) << "a did not ask";

    // a sends a DTMF facility request addressed to its NCCI; b must get the digits both in
    // OnFacility and as keys in OnReceiveDTMF.
    CapiSendType send;
    send.address = a.ncci;
    send.facilitySelector = 1;
    send.facilityParameter = CapiParameterType::fromBytes(QByteArray("\x03\x00\x28\x00\x28\x00\x03"
                                                                     "12#",
                                                                     10));
    ASSERT_TRUE(a.h.PutRequest(capi::FACILITY, send));
    EXPECT_TRUE(b.waitFor("facility 1 12#"));
    EXPECT_TRUE(waitUntil([&] {
        const std::lock_guard lock(b.mutex);
        return b.dtmf == "12#";
    }));
    EXPECT_TRUE(waitUntil([&] { return traceLines('>', b.h.applicationId(), "FACILITY_RESP").size() == 1; }));

    // Unassigning OnReceiveDTMF makes b send the second FACILITY_REQ.
    b.h.OnReceiveDTMF = nullptr;
    const std::vector<std::string> requests = traceLines('>', b.h.applicationId(), "FACILITY_REQ");
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(param(requests[1], "FacilityRequestParameter"), "[02 00 00 00 00 00 00]") << "stop listening";
}

// The line byte nearest to `sample`.
uint8_t alawOf(int sample)
{
    // Tries every byte and keeps the one whose decoded value is nearest to sample; on a tie the
    // lower byte stays, because the comparison is strict.
    uint8_t best = 0;
    for (int b = 1; b < 256; ++b) {
        if (std::abs(ALawDecode(uint8_t(b)) - sample) < std::abs(ALawDecode(best) - sample))
            best = uint8_t(b);
    }
    return best;
}

// A-law line bytes of two tones for `ms` milliseconds, then `pauseMs` of silence.
QByteArray tone(double low, double high, int ms, int pauseMs)
{
    QByteArray bytes;
    // 8 samples per millisecond at 8000 Hz; each sine has an amplitude of 8000, so their sum stays
    // within ±16000.
    for (int n = 0; n < ms * 8; ++n) {
        const double t = n / 8000.0;
        bytes += char(alawOf(int(8000 * (std::sin(2 * M_PI * low * t) + std::sin(2 * M_PI * high * t)))));
    }
    // Silence is the byte nearest to 0.
    bytes += QByteArray(pauseMs * 8, char(alawOf(0)));
    return bytes;
}

TEST_F(Capi20HandlerLine, SoftwareDtmfOnATransparentChannel)
{
    Station a("100");
    Station b("200");
    for (Station *s : {&a, &b}) {
        s->h.setB1Protokol(TRANS_64K);
        s->h.setB2Protokol(BITTRANS);
        s->h.setB3Protokol(B3_TRANSPARENT);
    }
    b.h.OnReceiveDTMF = [&b](TCapi20Handler *, char key) {
        const std::lock_guard lock(b.mutex);
        b.dtmf += key;
    };
    ASSERT_NO_FATAL_FAILURE(callWithB3(a, b));
    // Two tone pairs of 200 ms, each followed by 150 ms of silence: 2 × (1600 + 1200) = 5600
    // bytes, expected to be heard as 1 and then 2.
    const QByteArray audio = tone(697, 1209, 200, 150) + tone(697, 1336, 200, 150);
    EXPECT_EQ(a.h.Write(a.ncci, audio.constData(), uint32_t(audio.size())), uint32_t(audio.size()));
    EXPECT_TRUE(waitUntil([&] { return b.receivedSize() == audio.size(); }));
    // The lock is held while dtmf is compared, since OnReceiveDTMF writes it under the same mutex.
    const std::lock_guard lock(b.mutex);
    EXPECT_EQ(b.dtmf, "12");
    // b never asked the controller for DTMF, so the keys came from the handler's own detection in
    // the received audio.
    EXPECT_TRUE(traceLines('>', b.h.applicationId(), "FACILITY_REQ").empty());
}

} // namespace
