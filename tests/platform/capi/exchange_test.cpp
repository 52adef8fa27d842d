// The simulated driver between registrations of one process: registration, calls, B3 connections, data with
// flow control, clearing from either side, the reasons of failed calls and the info values of wrong requests.
#include "tests/platform/capi/station.h"
#include "tests/support/testenv.h"

#include <atomic>
#include <cstdlib>
#include <deque>
#include <memory>
#include <thread>

#include <unistd.h>

using namespace capitest;
using capisim::Req;

namespace {

class Exchange : public ::testing::Test
{
protected:
    void SetUp() override { capisim_reset(); }
    void TearDown() override { capisim_reset(); }
};

// The two stations with a connected call and, when `b3` is set, an active B3 connection.
struct Line
{
    Line() = default;
    // b registered for blocks of at most `bMaxLen` bytes.
    explicit Line(unsigned bMaxLen) : b("200", 7, bMaxLen) {}

    Station a{"100"};
    Station b{"200"};
    uint32_t plciA = 0, plciB = 0, ncciA = 0, ncciB = 0;

    void listen(Station &s, uint32_t cipMask)
    {
        s.put(s.request(capisim::Listen).set("Controller", 1).set("CIPMask", cipMask));
        EXPECT_EQ(s.expect("LISTEN_CONF").message.value("Info"), 0u);
    }

    // Dials `number` from a; returns a's CONNECT_CONF.
    Received dial(const std::string &number, uint16_t cip = 2, Bytes protocol = bProtocol(0, 0, 2))
    {
        a.put(a.request(capisim::Connect)
                  .set("Controller", 1)
                  .set("CIPValue", cip)
                  .set("CalledPartyNumber", calledNumber(number))
                  .set("BProtocol", protocol));
        Received conf = a.expect("CONNECT_CONF");
        plciA = conf.message.address();
        return conf;
    }

    void connect(bool b3)
    {
        listen(b, 0x4);
        EXPECT_EQ(dial("200").message.value("Info"), 0u);
        Received ind = b.expect("CONNECT_IND");
        plciB = ind.message.address();
        EXPECT_EQ(ind.message.value("CIPValue"), 2u);
        EXPECT_EQ(capisim::partyDigits(ind.message.content("CallingPartyNumber")), "100");
        b.put(b.response(capisim::Connect, ind).set("BProtocol", bProtocol(0, 0, 2)));
        b.put(b.response(capisim::ConnectActive, b.expect("CONNECT_ACTIVE_IND")));
        Received active = a.expect("CONNECT_ACTIVE_IND");
        EXPECT_EQ(capisim::partyDigits(active.message.content("ConnectedNumber")), "200");
        a.put(a.response(capisim::ConnectActive, active));
        if (!b3)
            return;
        a.put(a.request(capisim::ConnectB3).set("PLCI", plciA).set("NCPI", bytesOf("EUROSFT92")));
        Received conf = a.expect("CONNECT_B3_CONF");
        EXPECT_EQ(conf.message.value("Info"), 0u);
        ncciA = conf.message.address();
        EXPECT_EQ(ncciA & 0xFFFF, plciA);
        Received offer = b.expect("CONNECT_B3_IND");
        ncciB = offer.message.address();
        EXPECT_EQ(offer.message.content("NCPI"), bytesOf("EUROSFT92"));
        b.put(b.response(capisim::ConnectB3, offer));
        b.put(b.response(capisim::ConnectB3Active, b.expect("CONNECT_B3_ACTIVE_IND")));
        a.put(a.response(capisim::ConnectB3Active, a.expect("CONNECT_B3_ACTIVE_IND")));
    }
};

TEST_F(Exchange, CallB3ConnectAndOneMegabyteEachWayWithFlowControl)
{
    Line line;
    line.connect(true);
    Flow ab{line.a, line.b, line.ncciA, line.ncciB, pattern(1 << 20, 1)};
    Flow ba{line.b, line.a, line.ncciB, line.ncciA, pattern(1 << 20, 2)};
    int idleRounds = 0;
    while (!(ab.done() && ba.done()) && idleRounds < 1000) {
        ab.send();
        ba.send();
        // Both sides drain in every round.
        const bool movedA = drain(line.a, ab, ba);
        const bool movedB = drain(line.b, ba, ab);
        const bool moved = movedA || movedB;
        idleRounds = moved ? 0 : idleRounds + 1;
        answer(ab, !moved);
        answer(ba, !moved);
        if (::testing::Test::HasFailure())
            break;
    }
    for (Flow *f : {&ab, &ba}) {
        ASSERT_TRUE(f->done()) << f->received.size() << " of " << f->payload.size() << " bytes arrived";
        EXPECT_EQ(f->received, f->payload) << "nothing lost, order kept";
        EXPECT_EQ(f->receivedSizes, f->sentSizes) << "block boundaries kept";
    }
}

TEST_F(Exchange, DisconnectB3DeliversWhatWasSentFirst)
{
    Line line;
    line.connect(true);
    const Bytes block = bytesOf("last words");
    ASSERT_EQ(line.a.put(line.a.request(capisim::DataB3).set("NCCI", line.ncciA).set("DataHandle", 5), &block), 0u);
    line.a.put(line.a.request(capisim::DisconnectB3).set("NCCI", line.ncciA));
    EXPECT_EQ(line.a.expect("DATA_B3_CONF").message.value("DataHandle"), 5u);
    EXPECT_EQ(line.a.expect("DISCONNECT_B3_CONF").message.value("Info"), 0u);
    Received data = line.b.expect("DATA_B3_IND");
    EXPECT_EQ(data.data, block);
    const Received b3 = line.b.expect("DISCONNECT_B3_IND");
    EXPECT_EQ(b3.message.value("ReasonB3"), 0u);
    line.b.put(line.b.response(capisim::DisconnectB3, b3));
    line.a.put(line.a.response(capisim::DisconnectB3, line.a.expect("DISCONNECT_B3_IND")));

    line.a.put(line.a.request(capisim::Disconnect).set("PLCI", line.plciA));
    EXPECT_EQ(line.a.expect("DISCONNECT_CONF").message.value("Info"), 0u);
    const Received own = line.a.expect("DISCONNECT_IND");
    EXPECT_EQ(own.message.value("Reason"), 0u);
    const Received remote = line.b.expect("DISCONNECT_IND");
    EXPECT_EQ(remote.message.value("Reason"), 0x3490u);
    line.a.put(line.a.response(capisim::Disconnect, own));
    line.b.put(line.b.response(capisim::Disconnect, remote));
    EXPECT_TRUE(line.a.quiet());
    EXPECT_TRUE(line.b.quiet());
    // The identifiers are gone.
    line.a.put(line.a.request(capisim::Disconnect).set("PLCI", line.plciA));
    EXPECT_EQ(line.a.expect("DISCONNECT_CONF").message.value("Info"), 0x2002u);
}

TEST_F(Exchange, DisconnectFromTheCalledSideEndsB3ConnectionsFirst)
{
    Line line;
    line.connect(true);
    line.b.put(line.b.request(capisim::Disconnect).set("PLCI", line.plciB));
    EXPECT_EQ(line.b.expect("DISCONNECT_CONF").message.value("Info"), 0u);
    line.b.put(line.b.response(capisim::DisconnectB3, line.b.expect("DISCONNECT_B3_IND")));
    EXPECT_EQ(line.b.expect("DISCONNECT_IND").message.value("Reason"), 0u);
    line.a.put(line.a.response(capisim::DisconnectB3, line.a.expect("DISCONNECT_B3_IND")));
    EXPECT_EQ(line.a.expect("DISCONNECT_IND").message.value("Reason"), 0x3490u);
}

struct FailedCall
{
    const char *label;
    unsigned reject; // CONNECT_RESP reject value, 0: none sent
    bool alert;
    const char *fault; // number with a network fault
    unsigned faultReason;
    const char *dialled;
    unsigned reason; // what the caller hears
};

TEST_F(Exchange, FailedCallsGiveTheNetworksReasons)
{
    const FailedCall cases[] = {
        {"busy", 3, false, nullptr, 0, "200", 0x3491},
        {"rejected", 2, false, nullptr, 0, "200", 0x3490},
        {"incompatible", 7, false, nullptr, 0, "200", 0x34D8},
        {"no answer after alerting", 0, true, nullptr, 0, "200", 0x3493},
        {"nobody responds", 0, false, nullptr, 0, "200", 0x3492},
        {"ignored", 1, false, nullptr, 0, "200", 0x3492},
        {"unknown number", 0, false, nullptr, 0, "999", 0x3481},
        {"network rejects", 0, false, "200", 0x3495, "200", 0x3495},
    };
    for (const FailedCall &c : cases) {
        SCOPED_TRACE(c.label);
        // The network gives up on an unanswered call soon; one that is answered has all the time it needs.
        capisim_set_answer_timeout(c.reason == 0x3492 || c.reason == 0x3493 ? 200 : 30000);
        capisim_set_call_fault("200", 0);
        if (c.fault)
            capisim_set_call_fault(c.fault, c.faultReason);
        Line line;
        line.listen(line.b, 0x4);
        line.dial(c.dialled);
        if (!c.fault && std::string(c.dialled) == "200") {
            Received ind = line.b.expect("CONNECT_IND");
            if (c.alert) {
                line.b.put(line.b.request(capisim::Alert).set("PLCI", ind.message.address()));
                EXPECT_EQ(line.b.expect("ALERT_CONF").message.value("Info"), 0u);
                line.b.put(line.b.request(capisim::Alert).set("PLCI", ind.message.address()));
                EXPECT_EQ(line.b.expect("ALERT_CONF").message.value("Info"), 0u) << "a repeated alert";
            }
            if (c.reject)
                line.b.put(line.b.response(capisim::Connect, ind).set("Reject", c.reject));
        }
        const Received ind = line.a.expect("DISCONNECT_IND", 3000);
        EXPECT_EQ(ind.message.address(), line.plciA);
        EXPECT_EQ(ind.message.value("Reason"), c.reason);
        line.a.put(line.a.response(capisim::Disconnect, ind));
    }
}

TEST_F(Exchange, BothChannelsInUseIsBusy)
{
    Station callee("300");
    callee.put(callee.request(capisim::Listen).set("Controller", 1).set("CIPMask", 1));
    callee.expect("LISTEN_CONF");
    std::vector<std::unique_ptr<Line>> lines;
    for (int i = 0; i < 3; ++i) {
        lines.push_back(std::make_unique<Line>());
        lines.back()->dial("300");
    }
    callee.expect("CONNECT_IND");
    callee.expect("CONNECT_IND");
    EXPECT_EQ(lines[2]->a.expect("DISCONNECT_IND").message.value("Reason"), 0x3491u);
}

TEST_F(Exchange, DroppedLineReachesBothSides)
{
    Line line;
    line.connect(true);
    EXPECT_EQ(capisim_drop_line(line.a.applId(), 0x3305), 1u);
    for (Station *s : {&line.a, &line.b}) {
        const Received b3 = s->expect("DISCONNECT_B3_IND");
        EXPECT_EQ(b3.message.value("ReasonB3"), 0x3308u);
        EXPECT_EQ(s->expect("DISCONNECT_IND").message.value("Reason"), 0x3305u);
    }
}

TEST_F(Exchange, WrongStatesAndUnknownIdentifiers)
{
    Line line;
    line.connect(false);
    struct Case
    {
        const char *label;
        Message request;
        const char *confirmation;
        unsigned info;
    };
    const Bytes big(2049, 'x');
    Station &a = line.a;
    const Case cases[] = {
        {"ALERT_REQ on PLCI 0 (wakes a waiting thread)", a.request(capisim::Alert), "ALERT_CONF", 0x2002},
        {"ALERT_REQ on an outgoing call", a.request(capisim::Alert).set("PLCI", line.plciA), "ALERT_CONF", 0x2001},
        {"DATA_B3_REQ without a B3 connection", a.request(capisim::DataB3).set("NCCI", line.plciA | 0x10000u),
         "DATA_B3_CONF", 0x2002},
        {"CONNECT_B3_REQ on an unknown PLCI", a.request(capisim::ConnectB3).set("PLCI", 0x7701), "CONNECT_B3_CONF",
         0x2002},
        {"DISCONNECT_B3_REQ on an unknown NCCI", a.request(capisim::DisconnectB3).set("NCCI", 0x10101),
         "DISCONNECT_B3_CONF", 0x2002},
        {"CONNECT_REQ on controller 2", a.request(capisim::Connect).set("Controller", 2), "CONNECT_CONF", 0x2002},
        {"CONNECT_REQ with B1 protocol 4",
         a.request(capisim::Connect).set("Controller", 1).set("BProtocol", bProtocol(4, 0, 0)), "CONNECT_CONF", 0x3001},
        {"SELECT_B_PROTOCOL_REQ with B3 protocol 4",
         a.request(capisim::SelectBProtocol).set("PLCI", line.plciA).set("BProtocol", bProtocol(0, 0, 4)),
         "SELECT_B_PROTOCOL_CONF", 0x3003},
        {"DTMF without the facility",
         a.request(capisim::Facility).set("Address", line.plciA).set("FacilitySelector", 1), "FACILITY_CONF", 0x300B},
        {"LISTEN_REQ on controller 3", a.request(capisim::Listen).set("Controller", 3), "LISTEN_CONF", 0x2002},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(a.put(c.request), 0u);
        const Received conf = a.expect(c.confirmation);
        EXPECT_EQ(conf.message.value("Info"), c.info);
        EXPECT_EQ(conf.message.number, c.request.number);
    }
    // A block longer than the sender registered for.
    line.connect(true);
    ASSERT_EQ(a.put(a.request(capisim::DataB3).set("NCCI", line.ncciA), &big), 0u);
    EXPECT_EQ(a.expect("DATA_B3_CONF").message.value("Info"), 0x300Cu);
}

TEST_F(Exchange, BlockLongerThanTheReceiverRegisteredForIsRefused)
{
    Line line(1024);
    line.connect(true);
    const Bytes fits(1024, 'f');
    const Bytes tooLong(1025, 'x');
    ASSERT_EQ(line.a.put(line.a.request(capisim::DataB3).set("NCCI", line.ncciA), &tooLong), 0u);
    EXPECT_EQ(line.a.expect("DATA_B3_CONF").message.value("Info"), 0x300Cu);
    ASSERT_EQ(line.a.put(line.a.request(capisim::DataB3).set("NCCI", line.ncciA), &fits), 0u);
    EXPECT_EQ(line.a.expect("DATA_B3_CONF").message.value("Info"), 0u);
    EXPECT_EQ(line.b.expect("DATA_B3_IND").data, fits) << "the refused block never arrives";
}

TEST_F(Exchange, ResetB3GivesUpBlocksOnTheirWayAndTellsBothSides)
{
    Line line;
    line.connect(true);
    EXPECT_EQ(capisim_reset_b3(line.a.applId(), line.ncciB), 0x2002u) << "not a's NCCI";
    // b answers nothing: seven blocks reach it, two wait in the exchange.
    for (uint16_t handle = 0; handle < 9; ++handle) {
        const Bytes block(10, char('0' + handle));
        ASSERT_EQ(line.a.put(line.a.request(capisim::DataB3).set("NCCI", line.ncciA).set("DataHandle", handle), &block),
                  0u);
    }
    std::vector<Received> held;
    for (int i = 0; i < 7; ++i)
        held.push_back(line.b.expect("DATA_B3_IND"));
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(line.a.expect("DATA_B3_CONF").message.value("Info"), 0u);
    EXPECT_EQ(capisim_reset_b3(line.a.applId(), line.ncciA), 0u);
    for (uint16_t handle : {7, 8}) {
        const Received conf = line.a.expect("DATA_B3_CONF");
        EXPECT_EQ(conf.message.value("DataHandle"), handle);
        EXPECT_EQ(conf.message.value("Info"), 0x2001u) << "given up";
    }
    for (auto [station, ncci] : {std::pair{&line.a, line.ncciA}, std::pair{&line.b, line.ncciB}}) {
        const Received reset = station->expect("RESET_B3_IND");
        EXPECT_EQ(reset.message.address(), ncci);
        station->put(station->response(capisim::ResetB3, reset));
    }
    for (const Received &ind : held)
        line.b.put(line.b.response(capisim::DataB3, ind).set("DataHandle", ind.message.value("DataHandle")));
    // The connection goes on.
    const Bytes after = bytesOf("after the reset");
    ASSERT_EQ(line.a.put(line.a.request(capisim::DataB3).set("NCCI", line.ncciA), &after), 0u);
    EXPECT_EQ(line.b.expect("DATA_B3_IND").data, after);
}

TEST_F(Exchange, InjectedInfoOnlyWhenTheInfoMaskSelectsIt)
{
    Line line;
    const Bytes display = bytesOf("Hallo");
    EXPECT_EQ(capisim_inject_info(line.b.applId(), 0x28, display.data(), unsigned(display.size())), 0u) << "no call";
    line.b.put(line.b.request(capisim::Listen).set("Controller", 1).set("CIPMask", 0x4).set("InfoMask", 0x44));
    line.b.expect("LISTEN_CONF");
    line.dial("200");
    line.b.expect("CONNECT_IND");
    struct Case
    {
        unsigned number;
        bool selected;
    };
    for (const Case c : {Case{0x28, true}, Case{0x08, false}, Case{0x4000, true}, Case{0x8001, false}}) {
        SCOPED_TRACE(c.number);
        EXPECT_EQ(capisim_inject_info(line.b.applId(), c.number, display.data(), unsigned(display.size())),
                  c.selected ? 1u : 0u);
        if (!c.selected) {
            line.b.quiet();
            continue;
        }
        const Received ind = line.b.expect("INFO_IND");
        EXPECT_EQ(ind.message.value("InfoNumber"), c.number);
        EXPECT_EQ(ind.message.content("InfoElement"), display);
    }
}

TEST_F(Exchange, RegistrationAndMessageInfoValues)
{
    unsigned appl = 0;
    EXPECT_EQ(CAPI_REGISTER(10240, 0, 4, 2048, &appl), 0x1005u);
    EXPECT_EQ(CAPI_REGISTER(10240, 4, 4, 100, &appl), 0x1002u);
    EXPECT_EQ(CAPI_REGISTER(512, 4, 4, 2048, &appl), 0x1004u);
    capisim_refuse_register(0x1001);
    EXPECT_EQ(CAPI_REGISTER(10240, 4, 4, 2048, &appl), 0x1001u);
    capisim_refuse_register(0);
    capisim_set_installed(0x1009);
    EXPECT_EQ(CAPI_INSTALLED(), 0x1009u);
    EXPECT_EQ(CAPI_REGISTER(10240, 4, 4, 2048, &appl), 0x1009u);
    capisim_set_installed(0);
    EXPECT_EQ(CAPI_INSTALLED(), 0u);

    Station s("");
    ASSERT_EQ(s.registerInfo(), 0u);
    void *msg = nullptr;
    EXPECT_EQ(CAPI_GET_MESSAGE(s.applId(), &msg), 0x1104u);
    EXPECT_EQ(CAPI_GET_MESSAGE(s.applId() + 100, &msg), 0x1101u);
    EXPECT_EQ(CAPI_RELEASE(s.applId() + 100), 0x1101u);
    uint8_t shortMessage[8] = {8, 0, uint8_t(s.applId()), 0, 0x02, 0x80, 0, 0};
    EXPECT_EQ(CAPI_PUT_MESSAGE(s.applId(), shortMessage), 0x1102u);
    uint8_t unknown[12] = {12, 0, uint8_t(s.applId()), 0, 0x77, 0x80, 0, 0, 1, 0, 0, 0};
    EXPECT_EQ(CAPI_PUT_MESSAGE(s.applId(), unknown), 0x1102u);
    Bytes other = capisim::encode(Message::make(uint16_t(s.applId() + 1), capisim::Listen, Req, 0));
    EXPECT_EQ(CAPI_PUT_MESSAGE(s.applId(), other.data()), 0x1101u);

    uint8_t profile[64];
    ASSERT_EQ(CAPI_GET_PROFILE(profile, 0), 0u);
    EXPECT_EQ(profile[0], 1);
    ASSERT_EQ(CAPI_GET_PROFILE(profile, 1), 0u);
    EXPECT_EQ(profile[2], 2) << "two B channels";
    EXPECT_EQ(profile[4] & 0x8, 0) << "no DTMF unless asked";
    capisim_set_dtmf(1);
    ASSERT_EQ(CAPI_GET_PROFILE(profile, 1), 0u);
    EXPECT_EQ(profile[4] & 0x8, 0x8);
    EXPECT_EQ(CAPI_GET_PROFILE(profile, 2), 0x2002u);
}

TEST_F(Exchange, NumberFromTheEnvironment)
{
    setenv("TARVOS_CAPI_NUMBER", "4711", 1);
    Station callee("");
    unsetenv("TARVOS_CAPI_NUMBER");
    callee.put(callee.request(capisim::Listen).set("Controller", 1).set("CIPMask", 1));
    callee.expect("LISTEN_CONF");
    Line line;
    line.dial("4711");
    EXPECT_EQ(capisim::partyDigits(callee.expect("CONNECT_IND").message.content("CalledPartyNumber")), "4711");
}

TEST_F(Exchange, ReleaseWakesAWaitingThread)
{
    unsigned appl = 0;
    ASSERT_EQ(CAPI_REGISTER(10240, 4, 4, 2048, &appl), 0u);
    std::atomic<unsigned> result{0xFFFF};
    std::atomic<pid_t> waiterId{0};
    std::thread waiter([&] {
        waiterId = ::gettid();
        result = CAPI_WAIT_FOR_SIGNAL(appl);
    });
    ASSERT_TRUE(testenv::waitUntil([&] { return waiterId && testenv::threadBlocked(waiterId); }));
    EXPECT_EQ(result.load(), 0xFFFFu) << "the waiter still waits";
    EXPECT_EQ(CAPI_RELEASE(appl), 0u);
    waiter.join();
    EXPECT_EQ(result.load(), 0x1101u);
}

TEST_F(Exchange, DtmfFacilityWhenOffered)
{
    capisim_set_dtmf(1);
    Line line;
    line.connect(true);
    const Bytes listen{1, 0, 40, 0, 40, 0, 0, 0};
    line.b.put(line.b.request(capisim::Facility)
                   .set("Address", line.ncciB)
                   .set("FacilitySelector", 1)
                   .set("FacilityRequestParameter", listen));
    EXPECT_EQ(line.b.expect("FACILITY_CONF").message.value("Info"), 0u);
    const Bytes send{3, 0, 40, 0, 40, 0, 3, '1', '2', '#', 0};
    line.a.put(line.a.request(capisim::Facility)
                   .set("Address", line.ncciA)
                   .set("FacilitySelector", 1)
                   .set("FacilityRequestParameter", send));
    EXPECT_EQ(line.a.expect("FACILITY_CONF").message.content("FacilityConfirmationParameter"), (Bytes{0, 0}));
    const Received ind = line.b.expect("FACILITY_IND");
    EXPECT_EQ(ind.message.address(), line.ncciB);
    EXPECT_EQ(ind.message.content("FacilityIndicationParameter"), bytesOf("12#"));
}

TEST_F(Exchange, LineRateAndLatencyDelayDelivery)
{
    Line line;
    line.connect(true);
    capisim_set_line_rate(64000);
    capisim_set_latency(20);
    const Bytes block(2000, 'x'); // 250 ms at 64 kbit/s
    const auto start = std::chrono::steady_clock::now();
    ASSERT_EQ(line.a.put(line.a.request(capisim::DataB3).set("NCCI", line.ncciA), &block), 0u);
    EXPECT_EQ(line.b.expect("DATA_B3_IND").data, block);
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(240));
}

TEST_F(Exchange, TraceShowsEveryMessageDecoded)
{
    capisim_clear_trace();
    Line line;
    line.connect(false);
    char text[8192];
    const unsigned size = capisim_trace(text, sizeof text);
    ASSERT_LT(size, sizeof text);
    const std::string trace(text);
    EXPECT_NE(trace.find("> " + std::to_string(line.a.applId()) +
                         " CONNECT_REQ #0 Controller=0x1 CIPValue=0x2 "
                         "CalledPartyNumber=[80 32 30 30]"),
              std::string::npos)
        << trace;
    EXPECT_NE(trace.find("< " + std::to_string(line.b.applId()) + " CONNECT_IND"), std::string::npos);
    EXPECT_NE(trace.find("CONNECT_ACTIVE_RESP"), std::string::npos);
}

} // namespace
