// TCapi20Base: its messages against Debian's libcapi20 byte for byte, the reading of received messages, the
// texts, and registration, dispatch and reasons against the simulated driver library.
#include "transfer/isdn/capi20base.h"

#include "general/foundation/qorinfo.h"
#include "platform/win/library.h"
#include "tests/support/testenv.h"
#include "tests/transfer/isdn/capisimulator.h"
#include "transfer/isdn/dllutil.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <capiutils.h>
#include <gtest/gtest.h>

#include <deque>
#include <optional>
#include <thread>

#include <pthread.h>

namespace {

using capitest::setNumber;
using capitest::simulator;
using capitest::waitUntil;

// ---- libcapi20 -------------------------------------------------------------------------------------------------

// Length-prefixed structs for _cmsg, alive as long as the store.
struct StructStore
{
    std::deque<QByteArray> kept;
    unsigned char *add(const QByteArray &content)
    {
        kept.push_back(char(content.size()) + content);
        return reinterpret_cast<unsigned char *>(kept.back().data());
    }
};

QByteArray words(std::initializer_list<uint16_t> values)
{
    QByteArray b;
    for (uint16_t v : values)
        b += char(v & 0xFF), b += char(v >> 8);
    return b;
}

QByteArray lp(const QByteArray &content)
{
    return char(content.size()) + content;
}

const QByteArray Block("hello");

// One record with every parameter set, so that each message takes a distinct value for each of its own.
CapiSendType sampleParams(uint16_t b3Protocol)
{
    CapiSendType p;
    p.address = 0x00010201;
    p.cipValue = 2;
    p.calledPartyNumber = CapiParameterType::fromBytes("\x80"
                                                       "123");
    p.callingPartyNumber = CapiParameterType::fromBytes(QByteArray("\x00\x80"
                                                                   "45",
                                                                   4));
    p.calledPartySubaddress = CapiParameterType::fromBytes("\x80"
                                                           "7");
    p.callingPartySubaddress = CapiParameterType::fromBytes("\x80"
                                                            "8");
    CapiBProtocolType &b = p.bProtocol;
    b.b1Protocol = 1;
    b.b2Protocol = 1;
    b.b3Protocol = b3Protocol;
    b.b1Configuration = CapiParameterType::fromBytes("\x11\x22");
    b.b2ConfigurationGiven = true;
    b.addressA = 3;
    b.addressB = 1;
    b.b2ModuloMode = 8;
    b.b2WindowSize = 7;
    b.xid = CapiParameterType::fromBytes("\x55");
    b.b3ConfigurationGiven = true;
    b.lic = 1, b.hic = 2, b.ltc = 3, b.htc = 4, b.loc = 5, b.hoc = 6, b.b3ModuloMode = 8, b.b3WindowSize = 2;
    b.t30Resolution = 1;
    b.t30Format = 0;
    b.stationId = "+49 30 1234";
    b.headLine = "Tarvos";
    p.bc = CapiParameterType::fromBytes("\x88\x90");
    p.llc = CapiParameterType::fromBytes("\x88");
    p.hlc = CapiParameterType::fromBytes("\x91\x81");
    p.infoMask = 0x1FF;
    p.cipMask = 0x4;
    p.cipMask2 = 0x10;
    p.ncpi = CapiParameterType::fromBytes("EUROSFT92");
    p.facilitySelector = 1;
    p.facilityParameter = CapiParameterType::fromBytes(QByteArray("\x01\x00\x28\x00\x28\x00\x00\x00", 8));
    p.data = Block.constData();
    p.dataLength = uint16_t(Block.size());
    p.dataHandle = 0x1234;
    p.flags = 4;
    p.reject = 3;
    p.connectedNumber = CapiParameterType::fromBytes(QByteArray("\x00\x80"
                                                                "9",
                                                                3));
    p.connectedSubaddress = CapiParameterType::fromBytes("\x80"
                                                         "1");
    // MANUFACTURER_REQ: controller, manufacturer id, class, function, manufacturer data
    p.manufacturerData = words({0x0201, 0x0001, 0x4954, 0x5241, 2, 0, 3, 0}) + lp("xy");
    return p;
}

// The same values in libcapi20's _cmsg; libcapi20 writes the ones that belong to the message.
void fillCmsg(_cmsg &c, StructStore &s, uint8_t command, uint8_t subcommand, const CapiSendType &p)
{
    std::memset(&c, 0, sizeof c);
    capi_cmsg_header(&c, 3, command, subcommand, 0x0102, p.address);
    c.CIPValue = p.cipValue;
    c.CalledPartyNumber = s.add(p.calledPartyNumber.bytes());
    c.CallingPartyNumber = s.add(p.callingPartyNumber.bytes());
    c.CalledPartySubaddress = s.add(p.calledPartySubaddress.bytes());
    c.CallingPartySubaddress = s.add(p.callingPartySubaddress.bytes());
    const CapiBProtocolType &b = p.bProtocol;
    c.BProtocol = CAPI_COMPOSE;
    c.B1protocol = b.b1Protocol;
    c.B2protocol = b.b2Protocol;
    c.B3protocol = b.b3Protocol;
    c.B1configuration = s.add(b.b1Configuration.bytes());
    c.B2configuration = s.add(QByteArray(1, char(b.addressA)) + char(b.addressB) + char(b.b2ModuloMode) +
                              char(b.b2WindowSize) + lp(b.xid.bytes()));
    if (b.b3Protocol == 4)
        c.B3configuration = s.add(words({b.t30Resolution, b.t30Format}) + lp(b.stationId) + lp(b.headLine));
    else
        c.B3configuration = s.add(words({b.lic, b.hic, b.ltc, b.htc, b.loc, b.hoc, b.b3ModuloMode, b.b3WindowSize}));
    c.BC = s.add(p.bc.bytes());
    c.LLC = s.add(p.llc.bytes());
    c.HLC = s.add(p.hlc.bytes());
    c.AdditionalInfo = CAPI_COMPOSE;
    c.InfoMask = p.infoMask;
    c.CIPmask = p.cipMask;
    c.CIPmask2 = p.cipMask2;
    c.NCPI = s.add(p.ncpi.bytes());
    c.FacilitySelector = p.facilitySelector;
    c.FacilityRequestParameter = s.add(p.facilityParameter.bytes());
    c.FacilityResponseParameters = s.add(p.facilityParameter.bytes());
    c.Data = reinterpret_cast<unsigned char *>(const_cast<void *>(p.data));
    c.DataLength = p.dataLength;
    c.DataHandle = p.dataHandle;
    c.Flags = p.flags;
    c.Reject = p.reject;
    c.ConnectedNumber = s.add(p.connectedNumber.bytes());
    c.ConnectedSubaddress = s.add(p.connectedSubaddress.bytes());
    c.ManuID = 0x52414954;
    c.Class = 2;
    c.Function = 3;
    c.ManuData = s.add("xy");
}

// libcapi20 always writes two later additions of the standard as empty structs: Global Configuration at the
// end of B Protocol and Sending Complete at the end of Additional Info. Our messages leave them out; this
// removes them from libcapi20's message, finding them with libcapi20's own reader.
QByteArray withoutLaterAdditions(QByteArray message)
{
    _cmsg c;
    std::memset(&c, 0, sizeof c);
    if (capi_message2cmsg(&c, reinterpret_cast<unsigned char *>(message.data())) != 0)
        return {};
    const auto offsetOf = [&](const unsigned char *p) {
        return qsizetype(p - reinterpret_cast<unsigned char *>(message.data()));
    };
    std::vector<std::pair<qsizetype, qsizetype>> cuts; // struct position to remove, enclosing length byte
    if (c.BProtocol == CAPI_COMPOSE && c.Globalconfiguration)
        cuts.emplace_back(offsetOf(c.Globalconfiguration), offsetOf(c.B1configuration) - 7);
    if (c.AdditionalInfo == CAPI_COMPOSE && c.SendingComplete)
        cuts.emplace_back(offsetOf(c.SendingComplete), offsetOf(c.BChannelinformation) - 1);
    std::sort(cuts.rbegin(), cuts.rend());
    for (const auto &[at, lengthByte] : cuts) {
        EXPECT_EQ(message[at], 0) << "libcapi20 wrote a non-empty later addition";
        message.remove(at, 1);
        message[lengthByte] = char(message[lengthByte] - 1);
    }
    message[0] = char(message.size() & 0xFF);
    message[1] = char(message.size() >> 8);
    return message;
}

struct CodecCase
{
    uint8_t command;
    uint8_t subcommand;
    uint16_t b3Protocol = 2;
};

TEST(Capi20Base, MessagesAgreeWithLibcapi20ByteForByte)
{
    using namespace capi;
    const CodecCase cases[] = {
        {ALERT, REQ},       {CONNECT, REQ},      {CONNECT, REQ, 4},         {DISCONNECT, REQ},
        {LISTEN, REQ},      {INFO, REQ},         {SELECT_B_PROTOCOL, REQ},  {SELECT_B_PROTOCOL, REQ, 4},
        {FACILITY, REQ},    {CONNECT_B3, REQ},   {DISCONNECT_B3, REQ},      {DATA_B3, REQ},
        {RESET_B3, REQ},    {MANUFACTURER, REQ}, {CONNECT, RESP},           {CONNECT_ACTIVE, RESP},
        {DISCONNECT, RESP}, {INFO, RESP},        {CONNECT_B3_ACTIVE, RESP}, {DISCONNECT_B3, RESP},
        {RESET_B3, RESP},   {FACILITY, RESP},    {CONNECT_B3, RESP},        {DATA_B3, RESP},
    };
    for (const CodecCase &k : cases) {
        SCOPED_TRACE(TCapi20Base::MessageName(k.command, k.subcommand).toStdString() + " B3 " +
                     std::to_string(k.b3Protocol));
        const CapiSendType params = sampleParams(k.b3Protocol);
        const QByteArray ours = buildMessage(3, k.command, k.subcommand, 0x0102, params);
        _cmsg c;
        StructStore store;
        fillCmsg(c, store, k.command, k.subcommand, params);
        unsigned char raw[2048];
        ASSERT_EQ(capi_cmsg2message(&c, raw), 0u);
        const QByteArray theirs =
            withoutLaterAdditions(QByteArray(reinterpret_cast<char *>(raw), raw[0] | raw[1] << 8));
        EXPECT_EQ(ours.toHex(' ').toStdString(), theirs.toHex(' ').toStdString());
        EXPECT_LE(ours.size(), MaxMessageSize);
    }
}

TEST(Capi20Base, EmptyRecordSendsEveryParameterEmpty)
{
    const QByteArray m = capi::buildMessage(1, capi::CONNECT, capi::REQ, 0, CapiSendType{});
    // header, controller 0, CIP 0, four empty numbers, B protocol 0/0/0 with empty configurations, BC, LLC,
    // HLC, Additional Info of four empty structs
    EXPECT_EQ(m.mid(8), QByteArray(10, '\0') + '\x09' + QByteArray(9, '\0') + QByteArray(3, '\0') +
                            QByteArray("\x04\0\0\0\0", 5));
    EXPECT_EQ(capi::buildMessage(1, 0x77, capi::REQ, 0, CapiSendType{}).size(), 8) << "unknown command: header alone";
}

// ---- reading received messages -------------------------------------------------------------------------------

QByteArray message(uint8_t command, uint8_t subcommand, const QByteArray &params)
{
    QByteArray m = words({uint16_t(8 + params.size()), 1}) + char(command) + char(subcommand) + words({7}) + params;
    return m;
}

TEST(Capi20Base, ConnectIndIsUnpackedIntoFixedPlaces)
{
    const QByteArray calling = QByteArray("\x00\x80", 2) + QByteArray(48, '5'); // 50 bytes: longer than its room
    const QByteArray params = words({0x0201, 0}) + words({2}) +
                              lp("\x80"
                                 "123") +
                              lp(calling) +
                              lp("\x80"
                                 "7") +
                              lp("") + lp("\x88\x90") + lp("") + lp("\x91\x81") + lp(QByteArray(4, '\0'));
    const QByteArray m = message(capi::CONNECT, capi::IND, params);
    ReceiveDatenType d;
    capi::readParameters(reinterpret_cast<const uint8_t *>(m.constData()), d);
    EXPECT_EQ(d.dword(ConnectInd::Plci), 0x0201u);
    EXPECT_EQ(d.word(ConnectInd::CipValue), 2);
    EXPECT_EQ(d.structAt(ConnectInd::CalledPartyNumber), QByteArray("\x80"
                                                                    "123"));
    EXPECT_EQ(d.structAt(ConnectInd::CallingPartyNumber), calling.left(40)) << "cut to its room";
    EXPECT_EQ(d.structAt(ConnectInd::CalledPartySubaddress), QByteArray("\x80"
                                                                        "7"))
        << "the next place intact";
    EXPECT_EQ(d.structAt(ConnectInd::CallingPartySubaddress), QByteArray());
    EXPECT_EQ(d.structAt(ConnectInd::Bc), QByteArray("\x88\x90"));
    EXPECT_EQ(d.structAt(ConnectInd::Hlc), QByteArray("\x91\x81"));
    EXPECT_EQ(d.byte(ConnectInd::End), 0) << "Additional Info is not kept";
}

TEST(Capi20Base, ConnectIndThatEndsEarlyLeavesTheMissingPlacesEmpty)
{
    // The message ends before the structs it should hold: whatever is missing reads as empty.
    const QByteArray full = words({0x0201, 0}) + words({2}) +
                            lp("\x80"
                               "123") +
                            lp("\x80"
                               "4");
    const struct
    {
        const char *name;
        int length; // parameter bytes of `full` the message holds
        QByteArray called, calling;
    } cases[] = {
        {"no parameters", 0, "", ""},
        {"the PLCI cut", 3, "", ""},
        {"no structs", 6, "", ""},
        {"a struct cut", 9,
         "\x80"
         "1",
         ""},
        {"one struct", 11,
         "\x80"
         "123",
         ""},
        {"two structs", int(full.size()),
         "\x80"
         "123",
         "\x80"
         "4"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray m = message(capi::CONNECT, capi::IND, full.left(c.length));
        ReceiveDatenType d;
        capi::readParameters(reinterpret_cast<const uint8_t *>(m.constData()), d);
        EXPECT_EQ(d.structAt(ConnectInd::CalledPartyNumber), c.called);
        EXPECT_EQ(d.structAt(ConnectInd::CallingPartyNumber), c.calling);
        for (const int place : {ConnectInd::CalledPartySubaddress, ConnectInd::CallingPartySubaddress, ConnectInd::Bc,
                                ConnectInd::Llc, ConnectInd::Hlc})
            EXPECT_EQ(d.structAt(place), QByteArray());
    }
}

TEST(Capi20Base, OtherMessagesKeepTheirParameterBytes)
{
    const QByteArray params = words({0x0101, 1}) + words({0x3490});
    const QByteArray m = message(capi::DISCONNECT, capi::IND, params);
    ReceiveDatenType d;
    capi::readParameters(reinterpret_cast<const uint8_t *>(m.constData()), d);
    EXPECT_EQ(QByteArray(reinterpret_cast<const char *>(d.bytes.data()), 6), params);
    EXPECT_EQ(d.byte(6), 0);

    // Parameters longer than the area: cut to it, nothing written behind it.
    const QByteArray big = message(capi::MANUFACTURER, capi::IND, QByteArray(1000, 'm'));
    capi::readParameters(reinterpret_cast<const uint8_t *>(big.constData()), d);
    EXPECT_EQ(d.byte(capi::ReceiveAreaSize - 1), 'm');
}

// ---- texts ---------------------------------------------------------------------------------------------------

TEST(Capi20Base, MessageNames)
{
    const std::pair<std::pair<uint32_t, uint32_t>, const char *> cases[] = {
        {{0x86, 0x82}, "DATA_B3_IND"},
        {{0x99, 0x80}, "COMMAND_99_REQ"},
        {{0x02, 0x55}, "CONNECT_SUBCOMMAND_0x55"},
        {{0x00, 0x80}, ""},
        {{0x88, 0x83}, "CONNECT_B3_T90_ACTIVE_RESP"},
        {{0x41, 0x81}, "SELECT_B_PROTOCOL_CONF"},
        {{0xFF, 0x80}, "MANUFACTURER_REQ"},
        {{0x0A, 0x82}, "COMMAND_0A_IND"},
    };
    for (const auto &[message, name] : cases)
        EXPECT_EQ(TCapi20Base::MessageName(message.first, message.second), QString::fromLatin1(name));
}

TEST(Capi20Base, InfoTexts)
{
    const std::pair<uint32_t, const char *> cases[] = {
        {0x0000, "Kein Fehler"},
        {0x3490, "Abbruch durch das Netzwerk, Cause 0x90"},
        {0x34A2, "Abbruch durch das Netzwerk, Cause 0xA2"},
        {0x1107, "CAPI ist nicht bereit, die Nachricht anzunehmen"},
        {0x1007, "CAPI ist nicht bereit, die Nachricht anzunehmen"},
        {0x6003, "Fehler 0x6003"},
        {0x12, "Fehler 0x0012"},
        {0x123456, "Fehler 0x123456"},
        {0x300A, "Flags not unterstützt"},
        {0x4101, "V110 : Verlust der Frame-Synchronisation"},
        {0x6001, "CAPI2032.DLL nicht vorhanden"},
        {0x6008, "Zeitüberschreitung bei Anrufweiterleitung"},
    };
    for (const auto &[info, text] : cases)
        EXPECT_EQ(TCapi20Base::InfoText(info), QString::fromUtf8(text)) << std::hex << info;
}

// ---- against the simulated driver ----------------------------------------------------------------------------

struct Event
{
    uint32_t command;
    uint32_t subcommand;
    uint16_t number;
    ReceiveDatenType daten;
    std::thread::id thread;
};

// Notes every message it is handed, with the thread that handled it.
class TestCapi : public TCapi20Base
{
public:
    using TCapi20Base::TCapi20Base;
    ~TestCapi() override { Release(); }

    // The next message handled within `timeoutMs` (events are processed meanwhile).
    std::optional<Event> next(int timeoutMs = 5000)
    {
        std::optional<Event> e;
        waitUntil(
            [&] {
                if (m_events.empty())
                    return false;
                e = m_events.front();
                m_events.pop_front();
                return true;
            },
            timeoutMs);
        return e;
    }

    Event expect(uint32_t command, uint32_t subcommand)
    {
        std::optional<Event> e = next();
        if (!e) {
            ADD_FAILURE() << "nothing came, expected " << MessageName(command, subcommand).toStdString();
            return {};
        }
        EXPECT_EQ(MessageName(e->command, e->subcommand), MessageName(command, subcommand));
        return *e;
    }
    bool nothingCame() { return !next(200); }

    std::function<void(Event &)> onEvent;

protected:
    void HandleIndication(uint32_t Command, uint16_t MessageNumber, IndicationDatenType &Daten) override
    {
        push({Command, capi::IND, MessageNumber, Daten, std::this_thread::get_id()});
    }
    void HandleConfirmation(uint32_t Command, uint16_t MessageNumber, ConfirmDatenType &Daten) override
    {
        push({Command, capi::CONF, MessageNumber, Daten, std::this_thread::get_id()});
    }

private:
    void push(Event e)
    {
        if (onEvent)
            onEvent(e);
        m_events.push_back(std::move(e));
    }

    std::deque<Event> m_events;
};

class Capi20BaseDriver : public ::testing::Test
{
protected:
    // A loaded component keeps the driver library bound for the test's calls of the test interface.
    void SetUp() override
    {
        ASSERT_FALSE(FindDll(QStringLiteral("CAPI2032.DLL")).isEmpty()) << "libcapi2032.so beside the program";
        m_keeper.Loaded();
        simulator<void (*)()>("capisim_reset")();
    }
    void TearDown() override { simulator<void (*)()>("capisim_reset")(); }

    TestCapi m_keeper;
};

TEST_F(Capi20BaseDriver, RegistrationLifecycle)
{
    TestCapi capi;
    EXPECT_FALSE(capi.isRegistered());
    capi.Loaded();
    EXPECT_TRUE(capi.isLoaded());
    EXPECT_EQ(capi.TakeLastError(), 0u);
    EXPECT_EQ(capi.controllerCount(), 1u);
    EXPECT_TRUE(capi.IsInstalled());
    EXPECT_FALSE(capi.SupportsDTMF());
    capi.Release(); // not registered: nothing happens
    capi.Register();
    ASSERT_TRUE(capi.isRegistered());
    const unsigned first = capi.applicationId();
    EXPECT_TRUE(capi.PutRequest(capi::ALERT, {}));
    EXPECT_EQ(capi.expect(capi::ALERT, capi::CONF).number, 0);
    capi.Register(); // registered: released first, message number 0 again
    EXPECT_NE(capi.applicationId(), first);
    EXPECT_TRUE(capi.PutRequest(capi::ALERT, {}));
    const Event conf = capi.expect(capi::ALERT, capi::CONF);
    EXPECT_EQ(conf.number, 0);
    EXPECT_EQ(conf.daten.word(4), 0x2002) << "PLCI 0";
    capi.setBDataBlocks(7); // a change registers anew
    EXPECT_TRUE(capi.isRegistered());
    capi.Release();
    EXPECT_FALSE(capi.isRegistered());
    EXPECT_FALSE(capi.PutRequest(capi::ALERT, {}));
    EXPECT_EQ(capi.TakeLastError(), 0x6004u);
    EXPECT_EQ(capi.TakeLastError(), 0u) << "taken";
}

TEST_F(Capi20BaseDriver, FailuresAreReportedNotRaised)
{
    TestCapi capi;
    std::vector<uint32_t> reported;
    capi.setOnError([&](TCapi20Base *, uint32_t, uint32_t, uint32_t error) { reported.push_back(error); });
    capi.Loaded();
    simulator<void (*)(unsigned)>("capisim_refuse_register")(0x1001);
    capi.Register();
    EXPECT_FALSE(capi.isRegistered());
    EXPECT_EQ(capi.TakeLastError(), 0x1001u);
    EXPECT_TRUE(reported.empty()) << "events are enabled only by a registration";
    simulator<void (*)(unsigned)>("capisim_refuse_register")(0);
    simulator<void (*)(unsigned)>("capisim_set_installed")(0x1009);
    capi.Register();
    EXPECT_EQ(capi.TakeLastError(), 0x6002u);
    EXPECT_FALSE(capi.IsInstalled());
    simulator<void (*)(unsigned)>("capisim_set_installed")(0);
    capi.Register();
    ASSERT_TRUE(capi.isRegistered());
    EXPECT_FALSE(capi.PutRequest(0x77, {})); // the driver refuses a message it does not know
    EXPECT_EQ(capi.TakeLastError(), 0x1102u);
    EXPECT_EQ(reported, std::vector<uint32_t>{0x1102});
}

TEST_F(Capi20BaseDriver, MessageNumberWrapsAfter65536Requests)
{
    TestCapi capi;
    capi.Loaded();
    capi.Register();
    uint32_t dumped = 0;
    capi.setMessageDump([&](TCapi20Base *, uint32_t, uint32_t, ReceiveDatenType &) { ++dumped; });
    int confirmations = 0;
    int lastNumber = -1;
    capi.onEvent = [&](Event &e) {
        ++confirmations;
        lastNumber = e.number;
    };
    for (int i = 0; i <= 65536; ++i) {
        ASSERT_TRUE(capi.PutRequest(capi::ALERT, {}));
        if (i % 1024 == 0)
            QCoreApplication::processEvents();
    }
    EXPECT_TRUE(waitUntil([&] { return confirmations == 65537; }, 60000)) << confirmations;
    EXPECT_EQ(lastNumber, 0);
    EXPECT_EQ(dumped, 65537u) << "the dump sees every message first";
}

// Every message, the dump and the events that follow run on the component's own thread, also when a
// handler registers anew (which ends the wait thread that took the message) and then throws.
TEST_F(Capi20BaseDriver, MessagesAreHandledOnTheComponentsThread)
{
    startMessageService();
    TestCapi capi;
    capi.Loaded();
    capi.Register();
    std::vector<std::thread::id> dumpedOn;
    capi.setMessageDump(
        [&](TCapi20Base *, uint32_t, uint32_t, ReceiveDatenType &) { dumpedOn.push_back(std::this_thread::get_id()); });
    bool first = true;
    capi.onEvent = [&](Event &) {
        if (std::exchange(first, false)) {
            capi.setBDataBlocks(5); // registers anew from inside the handling of a message
            return;
        }
        throw Exception(QStringLiteral("Fehler im Ereignis"));
    };
    ASSERT_TRUE(capi.PutRequest(capi::ALERT, {}));
    EXPECT_EQ(capi.expect(capi::ALERT, capi::CONF).thread, std::this_thread::get_id());
    ASSERT_TRUE(capi.isRegistered());
    ASSERT_TRUE(capi.PutRequest(capi::ALERT, {}));
    EXPECT_TRUE(waitUntil([] { return !GlobalInfo->IsEmpty(); }));
    EXPECT_TRUE(GlobalInfo->Trace().join(QLatin1Char('\n')).contains(QStringLiteral("TCapi20Base.DrainMessages")));
    GlobalInfo->Clear();
    EXPECT_EQ(dumpedOn, std::vector<std::thread::id>(2, std::this_thread::get_id()));
    EXPECT_TRUE(capi.nothingCame()) << "each message once";
    stopMessageService();
}

// A message the wait thread has taken when the registration ends is never handled, and the release does not
// wait for anything of the program.
TEST_F(Capi20BaseDriver, ReleaseWhileTheWaitThreadHoldsAMessage)
{
    TestCapi capi;
    capi.Loaded();
    capi.Register();
    capitest::hold(capi.applicationId(), capi::ALERT, capi::CONF);
    ASSERT_TRUE(capi.PutRequest(capi::ALERT, {}));
    ASSERT_TRUE(capitest::held());
    capi.Release();
    EXPECT_FALSE(capi.isRegistered());
    EXPECT_TRUE(capi.nothingCame());
    capi.Register(); // and a new registration works as before
    ASSERT_TRUE(capi.PutRequest(capi::ALERT, {}));
    EXPECT_EQ(capi.expect(capi::ALERT, capi::CONF).number, 0);
}

TEST_F(Capi20BaseDriver, ReleaseFromAnEventHandler)
{
    TestCapi capi;
    capi.Loaded();
    capi.Register();
    bool released = false;
    capi.onEvent = [&](Event &) {
        capi.Release();
        released = true;
    };
    ASSERT_TRUE(capi.PutRequest(capi::ALERT, {}));
    EXPECT_TRUE(waitUntil([&] { return released; }, 5000));
    EXPECT_FALSE(capi.isRegistered());
    capi.Register(); // and a new registration works as before
    EXPECT_TRUE(capi.isRegistered());
}

// A driver that does not end a wait when its ApplID is released: Release wakes the wait thread with the
// confirmation of a request of its own, after which the thread must not wait again. The driver holds that request
// until the thread has gone round, so a thread that had not been told to stop would be back in its wait.
TEST_F(Capi20BaseDriver, ReleaseEndsTheWaitThreadOfADriverThatDoesNotWakeOnRelease)
{
    TestCapi capi;
    capi.Loaded();
    capi.Register();
    ASSERT_TRUE(capi.isRegistered());
    simulator<void (*)(unsigned)>("capisim_set_release_wake_delay")(10000);
    simulator<void (*)(unsigned, unsigned, unsigned)>("capisim_hold_put")(capi.applicationId(), capi::ALERT, 300);
    capi.Release();
    EXPECT_FALSE(capi.isRegistered());
    EXPECT_EQ(simulator<unsigned (*)()>("capisim_late_wakes")(), 0u) << "the release waited for the driver";
}

int openFiles()
{
    return int(
        QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot).size());
}

// A registration that cannot start its wait thread (no room for its stack) is reported and gives back what it
// took: the ApplID and the event counter.
TEST_F(Capi20BaseDriver, ARegistrationWithoutItsThreadGivesBackWhatItTook)
{
    TestCapi capi;
    capi.Loaded();
    const int files = openFiles();
    simulator<void (*)()>("capisim_clear_trace")();
    pthread_attr_t standard;
    pthread_attr_t huge;
    ASSERT_EQ(pthread_getattr_default_np(&standard), 0);
    pthread_attr_init(&huge);
    ASSERT_EQ(pthread_attr_setstacksize(&huge, size_t(1) << 50), 0);
    ASSERT_EQ(pthread_setattr_default_np(&huge), 0);
    capi.Register();
    EXPECT_EQ(pthread_setattr_default_np(&standard), 0);
    pthread_attr_destroy(&huge);
    pthread_attr_destroy(&standard);

    EXPECT_FALSE(capi.isRegistered());
    EXPECT_EQ(capi.TakeLastError(), 0x1008u);
    const std::string trace = capitest::trace();
    const size_t at = trace.find(" registered:");
    ASSERT_NE(at, std::string::npos) << trace;
    const std::string applId = trace.substr(2, at - 2); // "= <ApplID> registered: ..."
    EXPECT_NE(trace.find("= " + applId + " released"), std::string::npos) << trace;
    EXPECT_EQ(openFiles(), files);
    capi.Register();
    EXPECT_TRUE(capi.isRegistered());
}

// Two registrations with numbers: "100" calls "200".
struct Pair
{
    TestCapi a;
    TestCapi b;
    Pair()
    {
        a.Loaded();
        b.Loaded();
        a.Register();
        b.Register();
        setNumber(a.applicationId(), "100");
        setNumber(b.applicationId(), "200");
        CapiSendType listen;
        listen.address = 1;
        listen.cipMask = 0x4;
        EXPECT_TRUE(b.PutRequest(capi::LISTEN, listen));
        b.expect(capi::LISTEN, capi::CONF);
    }
    uint32_t dial()
    {
        CapiSendType call;
        call.address = 1;
        call.cipValue = 2;
        call.calledPartyNumber = CapiParameterType::fromBytes("\x80"
                                                              "200");
        call.bProtocol.b3Protocol = 2;
        EXPECT_TRUE(a.PutRequest(capi::CONNECT, call));
        const Event conf = a.expect(capi::CONNECT, capi::CONF);
        EXPECT_EQ(conf.daten.word(4), 0);
        return conf.daten.dword(0);
    }
};

struct ReasonCase
{
    const char *label;
    int reject;       // -1: no answer at all
    const char *text; // what the caller's reason says
};

TEST_F(Capi20BaseDriver, CallsThatFailGiveReasonsAndTexts)
{
    const ReasonCase cases[] = {
        {"busy", 3, "Abbruch durch das Netzwerk, Cause 0x91"},
        {"rejected", 2, "Abbruch durch das Netzwerk, Cause 0x90"},
        {"no answer", -1, "Abbruch durch das Netzwerk, Cause 0x92"},
    };
    for (const ReasonCase &c : cases) {
        SCOPED_TRACE(c.label);
        // The network gives up on an unanswered call soon; one that is answered has all the time it needs.
        simulator<void (*)(unsigned)>("capisim_set_answer_timeout")(c.reject < 0 ? 300 : 30000);
        Pair pair;
        const uint32_t plci = pair.dial();
        const Event ring = pair.b.expect(capi::CONNECT, capi::IND);
        EXPECT_EQ(ring.daten.word(ConnectInd::CipValue), 2);
        EXPECT_EQ(ring.daten.structAt(ConnectInd::CallingPartyNumber), QByteArray("\x00\x80"
                                                                                  "100",
                                                                                  5));
        EXPECT_EQ(ring.daten.structAt(ConnectInd::CalledPartyNumber), QByteArray("\x80"
                                                                                 "200"));
        if (c.reject >= 0) {
            CapiSendType answer;
            answer.address = ring.daten.dword(ConnectInd::Plci);
            answer.reject = uint16_t(c.reject);
            EXPECT_TRUE(pair.b.PutResponse(capi::CONNECT, ring.number, answer));
        }
        const Event down = pair.a.expect(capi::DISCONNECT, capi::IND);
        EXPECT_EQ(down.daten.dword(0), plci);
        EXPECT_EQ(TCapi20Base::InfoText(down.daten.word(4)), QString::fromUtf8(c.text));
    }
}

TEST_F(Capi20BaseDriver, DroppedLineGivesItsReasonOnBothSides)
{
    Pair pair;
    pair.dial();
    const Event ring = pair.b.expect(capi::CONNECT, capi::IND);
    CapiSendType answer;
    answer.address = ring.daten.dword(ConnectInd::Plci);
    answer.bProtocol.b3Protocol = 2;
    EXPECT_TRUE(pair.b.PutResponse(capi::CONNECT, ring.number, answer));
    pair.a.expect(capi::CONNECT_ACTIVE, capi::IND);
    pair.b.expect(capi::CONNECT_ACTIVE, capi::IND);
    EXPECT_EQ(simulator<unsigned (*)(unsigned, unsigned)>("capisim_drop_line")(pair.a.applicationId(), 0x3305), 1u);
    for (TestCapi *side : {&pair.a, &pair.b}) {
        const Event down = side->expect(capi::DISCONNECT, capi::IND);
        EXPECT_EQ(TCapi20Base::InfoText(down.daten.word(4)), QStringLiteral("Abbruch D-Kanal Ebene 1"));
    }
}

TEST(FindDll, ProgramFolderCurrentFolderAndNowhere)
{
    EXPECT_EQ(FindDll(QStringLiteral("CAPI2032.DLL")), win::programDir() + QStringLiteral("/libcapi2032.so"));
    const QString here = testenv::root() + QStringLiteral("/work");
    QDir().mkpath(here);
    ASSERT_TRUE(QDir::setCurrent(here));
    EXPECT_TRUE(FindDll(QStringLiteral("ONLYHERE.DLL")).isEmpty());
    ASSERT_TRUE(testenv::writeFile(here + QStringLiteral("/libonlyhere.so"), "x"));
    EXPECT_EQ(FindDll(QStringLiteral("ONLYHERE.DLL")), QDir::currentPath() + QStringLiteral("/libonlyhere.so"));
    testenv::writeFile(testenv::driveC() + QStringLiteral("/Treiber/x.dll"), "x");
    EXPECT_FALSE(FindDll(QStringLiteral("c:\\treiber\\X.DLL")).isEmpty());
    EXPECT_TRUE(FindDll(QStringLiteral("c:\\treiber\\Y.DLL")).isEmpty());
}

} // namespace
