// The call and data logic of the simulated CAPI 2.0 controller (see exchange.h for its invariants).
#include "platform/capi/exchange.h"

#include <algorithm>
#include <cstring>

namespace capisim {

namespace {

// Info values of confirmations and of the entries.
constexpr unsigned InfoOk = 0;
constexpr unsigned InfoTooManyApplications = 0x1001;
constexpr unsigned InfoBlockSizeTooSmall = 0x1002;
constexpr unsigned InfoMessageBufferTooSmall = 0x1004;
constexpr unsigned InfoMaxConnectionsNotSupported = 0x1005;
constexpr unsigned InfoNotInstalled = 0x1009;
constexpr unsigned InfoIllegalApplId = 0x1101;
constexpr unsigned InfoBadMessage = 0x1102;
constexpr unsigned InfoQueueEmpty = 0x1104;
constexpr unsigned InfoWrongState = 0x2001;
constexpr unsigned InfoIllegalIdentifier = 0x2002;
constexpr unsigned InfoNoPlci = 0x2003;
constexpr unsigned InfoNoNcci = 0x2004;
constexpr unsigned InfoIllegalParameter = 0x2007;
constexpr unsigned InfoB1NotSupported = 0x3001;
constexpr unsigned InfoB2NotSupported = 0x3002;
constexpr unsigned InfoB3NotSupported = 0x3003;
constexpr unsigned InfoCombinationNotSupported = 0x3007;
constexpr unsigned InfoFacilityNotSupported = 0x300B;
constexpr unsigned InfoDataLengthNotSupported = 0x300C;
constexpr unsigned InfoResetNotSupported = 0x300D;

// Disconnect reasons (0x34xx: the network's cause with bit 7 set).
constexpr unsigned ReasonNormal = 0;
constexpr unsigned ReasonUnallocatedNumber = 0x3481;
constexpr unsigned ReasonNormalClearing = 0x3490;
constexpr unsigned ReasonUserBusy = 0x3491;
constexpr unsigned ReasonNoUserResponding = 0x3492;
constexpr unsigned ReasonNoAnswer = 0x3493;
constexpr unsigned ReasonIncompatibleDestination = 0x34D8;
constexpr unsigned ReasonB1Setup = 0x3303;
constexpr unsigned ReasonB2Setup = 0x3304;
constexpr unsigned ReasonB3Abort = 0x330A;
constexpr unsigned ReasonB1Abort = 0x3308;

constexpr unsigned Controller = 1;
constexpr unsigned BChannels = 2;
constexpr uint16_t FacilityDtmf = 1;
constexpr uint16_t FlagDeliveryConfirmation = 0x04;
constexpr auto PollInterval = std::chrono::milliseconds(50);

bool supportedB1(uint16_t v)
{
    return v == 0 || v == 1;
} // 64 kbit/s HDLC, 64 kbit/s transparent
bool supportedB2(uint16_t v)
{
    return v == 0 || v == 1;
} // X.75 SLP, transparent
bool supportedB3(uint16_t v)
{
    return v == 0 || v == 2;
} // transparent, ISO 8208

unsigned checkProtocols(const BProtocol &b)
{
    if (!supportedB1(b.b1))
        return InfoB1NotSupported;
    if (!supportedB2(b.b2))
        return InfoB2NotSupported;
    if (!supportedB3(b.b3))
        return InfoB3NotSupported;
    return InfoOk;
}

// The cause the caller hears for each reject value of CONNECT_RESP (2 to 8).
unsigned rejectReason(unsigned reject)
{
    switch (reject) {
    case 3:
        return ReasonUserBusy;
    case 4:
        return 0x34AC; // requested circuit or channel not available
    case 5:
        return 0x349D; // facility rejected
    case 6:
        return 0x3486; // channel unacceptable
    case 7:
        return ReasonIncompatibleDestination;
    case 8:
        return 0x349B; // destination out of order
    default:
        return ReasonNormalClearing;
    }
}

Bytes partyNumber(const std::string &digits, bool calling)
{
    std::string octets;
    octets += char(calling ? 0x00 : 0x80); // type of number and numbering plan unknown
    if (calling)
        octets += char(digits.empty() ? 0xA0 : 0x80); // presentation allowed / number not available
    octets += digits;
    return Bytes(octets.begin(), octets.end());
}

// The bit of the info mask that selects an info number: a message type (bit 15 set) is call progression,
// supplementary information (bit 14 set) is charging, otherwise the info element identifier decides.
uint32_t infoMaskBit(unsigned infoNumber)
{
    if (infoNumber & 0x8000)
        return 0x10;
    if (infoNumber & 0x4000)
        return 0x40;
    switch (infoNumber & 0xFF) {
    case 0x08: // cause
        return 0x01;
    case 0x29: // date and time
        return 0x02;
    case 0x28: // display
        return 0x04;
    case 0x7E: // user-user information
        return 0x08;
    case 0x1E: // progress indicator
        return 0x10;
    case 0x1C: // facility
        return 0x20;
    case 0x70: // called party number
        return 0x80;
    case 0x18: // channel identification
        return 0x100;
    case 0x74: // redirecting number
    case 0x76: // redirection number
        return 0x400;
    default:
        return 0;
    }
}

void putLittle(uint8_t *p, uint64_t v, int width)
{
    for (int i = 0; i < width; ++i)
        p[i] = uint8_t(v >> (8 * i));
}

} // namespace

struct Exchange::Application
{
    unsigned id;
    unsigned maxLogical;
    unsigned maxBlocks;
    unsigned maxLen;
    std::string number;
    uint32_t cipMask = 0;
    uint32_t infoMask = 0;
    std::deque<Delivery> queue;
};

struct Exchange::Plci
{
    enum State { Dialing, Ringing, Active, Clearing };
    uint32_t id;
    unsigned app;
    State state = Dialing;
    uint32_t peer = 0;
    BProtocol protocol;
    bool alerted = false; // (caller side) the callee alerted
    bool dtmfListening = false;
    Clock::time_point answerDeadline{};
    std::vector<uint32_t> nccis;
};

struct Exchange::Ncci
{
    enum State { Requested, Offered, Active, Clearing };
    uint32_t id;
    unsigned app;
    uint32_t plci;
    State state = Requested;
    uint32_t peer = 0;
    Bytes ncpi;                           // what the requester sent with CONNECT_B3_REQ
    std::deque<Block> pending;            // blocks to this NCCI not delivered yet
    std::map<uint16_t, Block> unanswered; // DATA_B3_IND without DATA_B3_RESP, by handle
    uint16_t nextHandle = 1;
    bool endAfterDrain = false; // the peer asked to end the B3 connection
    Bytes endNcpi;
    Clock::time_point lineFree{};
};

Exchange::Exchange() = default;
Exchange::~Exchange() = default;

// ---- lookup ------------------------------------------------------------------------------------------------

Exchange::Application *Exchange::application(unsigned applId)
{
    const auto it = m_apps.find(applId);
    return it == m_apps.end() ? nullptr : it->second.get();
}

Exchange::Plci *Exchange::plci(uint32_t id)
{
    const auto it = m_plcis.find(id & 0xFFFF);
    return it == m_plcis.end() ? nullptr : it->second.get();
}

Exchange::Ncci *Exchange::ncci(uint32_t id)
{
    const auto it = m_nccis.find(id);
    return it == m_nccis.end() ? nullptr : it->second.get();
}

Exchange::Plci *Exchange::ownPlci(unsigned applId, uint32_t id)
{
    Plci *p = (id & 0xFFFF0000) ? nullptr : plci(id);
    return p && p->app == applId ? p : nullptr;
}

Exchange::Ncci *Exchange::ownNcci(unsigned applId, uint32_t id)
{
    Ncci *n = ncci(id);
    return n && n->app == applId ? n : nullptr;
}

// ---- queues --------------------------------------------------------------------------------------------------

void Exchange::traceLine(char direction, const Message &m)
{
    constexpr size_t MaxTrace = 16u << 20;
    if (m_trace.size() > MaxTrace)
        return;
    m_trace += direction;
    m_trace += ' ';
    m_trace += describe(m);
    m_trace += '\n';
}

unsigned Exchange::putRaw(unsigned applId, const Bytes &raw, Bytes data)
{
    const DecodeResult decoded = decode(raw.data(), raw.size());
    if (decoded.message)
        return put(applId, *decoded.message, std::move(data));
    const std::lock_guard lock(m_mutex);
    char buf[64];
    std::snprintf(buf, sizeof buf, "> %u unreadable message: 0x%04X\n", applId, decoded.info);
    m_trace += buf;
    return decoded.info;
}

void Exchange::send(unsigned applId, const Message &m, bool crossesLine, Bytes data)
{
    Application *app = application(applId);
    if (!app)
        return;
    Message copy = m;
    copy.applId = uint16_t(applId);
    traceLine('<', copy);
    Clock::time_point due = Clock::now();
    if (crossesLine)
        due += m_latency;
    if (m.command == DataB3 && m_lineRate > 0) {
        if (Ncci *n = ncci(uint32_t(m.address()))) {
            const auto transfer = std::chrono::microseconds(uint64_t(data.size()) * 8 * 1000000 / m_lineRate);
            n->lineFree = std::max(n->lineFree, Clock::now()) + transfer;
            due = std::max(due, n->lineFree);
        }
    }
    app->queue.push_back({encode(copy), std::move(data), due});
    m_signal.notify_all();
}

void Exchange::confirm(unsigned applId, const Message &request, uint32_t address, unsigned info)
{
    Message c = Message::make(uint16_t(applId), request.command, Conf, request.number);
    c.params.front().value = address;
    c.set("Info", info);
    if (request.command == DataB3)
        c.set("DataHandle", request.value("DataHandle"));
    if (request.command == Facility)
        c.set("FacilitySelector", request.value("FacilitySelector"));
    if (request.command == Manufacturer)
        c.params = request.params;
    send(applId, c, false);
}

// ---- registration ------------------------------------------------------------------------------------------

unsigned Exchange::registerApplication(unsigned messageBufferSize, unsigned maxLogicalConnection,
                                       unsigned maxBDataBlocks, unsigned maxBDataLen, unsigned *applId)
{
    const std::lock_guard lock(m_mutex);
    if (m_installed != 0)
        return InfoNotInstalled;
    if (m_refuseRegister != 0)
        return m_refuseRegister;
    if (!applId)
        return InfoIllegalParameter;
    if (maxLogicalConnection == 0)
        return InfoMaxConnectionsNotSupported;
    if (maxBDataLen < 128)
        return InfoBlockSizeTooSmall;
    if (messageBufferSize < 1024)
        return InfoMessageBufferTooSmall;
    if (m_apps.size() >= 240)
        return InfoTooManyApplications;
    unsigned id = m_nextApplId;
    while (id == 0 || m_apps.count(id))
        id = (id + 1) & 0xFFFF;
    m_nextApplId = (id + 1) & 0xFFFF;
    auto app = std::make_unique<Application>();
    app->id = id;
    app->maxLogical = maxLogicalConnection;
    app->maxBlocks = std::clamp(maxBDataBlocks, 1u, 7u);
    app->maxLen = maxBDataLen;
    m_apps[id] = std::move(app);
    *applId = id;
    char buf[96];
    std::snprintf(buf, sizeof buf, "= %u registered: %u connections, %u blocks of %u bytes\n", id, maxLogicalConnection,
                  maxBDataBlocks, maxBDataLen);
    m_trace += buf;
    return InfoOk;
}

unsigned Exchange::release(unsigned applId)
{
    const std::lock_guard lock(m_mutex);
    Application *app = application(applId);
    if (!app)
        return InfoIllegalApplId;
    std::vector<uint32_t> own;
    for (const auto &[id, p] : m_plcis) {
        if (p->app == applId)
            own.push_back(id);
    }
    for (uint32_t id : own) {
        Plci *p = plci(id);
        if (p && p->state != Plci::Clearing)
            clearCall(*p, ReasonNormal, ReasonNormalClearing, false);
    }
    for (uint32_t id : own) {
        if (Plci *p = plci(id)) {
            for (uint32_t n : p->nccis)
                m_nccis.erase(n);
            m_plcis.erase(id);
        }
    }
    m_apps.erase(applId);
    char buf[48];
    std::snprintf(buf, sizeof buf, "= %u released\n", applId);
    m_trace += buf;
    m_signal.notify_all();
    return InfoOk;
}

// ---- queue access ------------------------------------------------------------------------------------------

unsigned Exchange::take(unsigned applId, Delivery &out)
{
    const std::lock_guard lock(m_mutex);
    const Clock::time_point now = Clock::now();
    tick(now);
    Application *app = application(applId);
    if (!app)
        return InfoIllegalApplId;
    if (app->queue.empty() || app->queue.front().due > now)
        return InfoQueueEmpty;
    out = std::move(app->queue.front());
    app->queue.pop_front();
    return InfoOk;
}

unsigned Exchange::wait(unsigned applId)
{
    for (;;) {
        const unsigned info = waitUntil(applId, Clock::now() + std::chrono::hours(1));
        if (info != InfoQueueEmpty)
            return info;
    }
}

unsigned Exchange::waitUntil(unsigned applId, Clock::time_point deadline)
{
    std::unique_lock lock(m_mutex);
    for (;;) {
        const Clock::time_point now = Clock::now();
        tick(now);
        Application *app = application(applId);
        if (!app)
            return InfoIllegalApplId;
        if (!app->queue.empty() && app->queue.front().due <= now)
            return InfoOk;
        if (now >= deadline)
            return InfoQueueEmpty;
        Clock::time_point wake = std::min({deadline, nextTimer(), now + PollInterval});
        if (!app->queue.empty())
            wake = std::min(wake, app->queue.front().due);
        m_signal.wait_until(lock, wake);
    }
}

Clock::time_point Exchange::nextTimer() const
{
    Clock::time_point next = Clock::time_point::max();
    for (const auto &[id, p] : m_plcis) {
        if (p->state == Plci::Dialing && p->answerDeadline != Clock::time_point{})
            next = std::min(next, p->answerDeadline);
    }
    return next;
}

void Exchange::tick(Clock::time_point now)
{
    std::vector<uint32_t> expired;
    for (const auto &[id, p] : m_plcis) {
        if (p->state == Plci::Dialing && p->answerDeadline != Clock::time_point{} && p->answerDeadline <= now)
            expired.push_back(id);
    }
    for (uint32_t id : expired) {
        Plci *caller = plci(id);
        if (!caller || caller->state != Plci::Dialing)
            continue;
        const unsigned reason = caller->alerted ? ReasonNoAnswer : ReasonNoUserResponding;
        if (caller->peer) {
            clearCall(*caller, reason, ReasonNormalClearing, true);
        } else {
            refuseCall(*caller, reason);
        }
    }
}

// ---- messages from applications ------------------------------------------------------------------------------

unsigned Exchange::put(unsigned applId, const Message &message, Bytes data)
{
    const std::lock_guard lock(m_mutex);
    tick(Clock::now());
    Application *app = application(applId);
    if (!app || message.applId != applId)
        return InfoIllegalApplId;
    traceLine('>', message);
    if (message.subcommand == Req)
        request(*app, message, std::move(data));
    else if (message.subcommand == Resp)
        response(*app, message);
    else
        return InfoBadMessage;
    return InfoOk;
}

void Exchange::request(Application &app, const Message &m, Bytes data)
{
    switch (m.command) {
    case Listen: {
        if ((m.address() & 0x7F) != Controller) {
            confirm(app.id, m, m.address(), InfoIllegalIdentifier);
            return;
        }
        app.infoMask = uint32_t(m.value("InfoMask"));
        app.cipMask = uint32_t(m.value("CIPMask"));
        confirm(app.id, m, m.address(), InfoOk);
        return;
    }
    case Connect:
        connectRequest(app, m);
        return;
    case Alert: {
        Plci *p = ownPlci(app.id, m.address());
        if (!p) {
            confirm(app.id, m, m.address(), InfoIllegalIdentifier);
            return;
        }
        if (p->state != Plci::Ringing) {
            confirm(app.id, m, m.address(), InfoWrongState);
            return;
        }
        // Each number has one registration, so no other application can have alerted first (0x0003); a
        // repeated alert changes nothing.
        if (Plci *caller = plci(p->peer))
            caller->alerted = true;
        confirm(app.id, m, m.address(), InfoOk);
        return;
    }
    case SelectBProtocol: {
        Plci *p = ownPlci(app.id, m.address());
        if (!p) {
            confirm(app.id, m, m.address(), InfoIllegalIdentifier);
            return;
        }
        if (p->state != Plci::Active || !p->nccis.empty()) {
            confirm(app.id, m, m.address(), InfoWrongState);
            return;
        }
        const BProtocol b = readBProtocol(m.content("BProtocol"));
        const unsigned info = checkProtocols(b);
        if (info == InfoOk)
            p->protocol = b;
        confirm(app.id, m, m.address(), info);
        return;
    }
    case ConnectB3:
        connectB3Request(app, m);
        return;
    case DataB3:
        dataRequest(app, m, std::move(data));
        return;
    case DisconnectB3:
        disconnectB3Request(app, m);
        return;
    case Disconnect: {
        Plci *p = ownPlci(app.id, m.address());
        if (!p) {
            confirm(app.id, m, m.address(), InfoIllegalIdentifier);
            return;
        }
        if (p->state == Plci::Clearing) {
            confirm(app.id, m, m.address(), InfoWrongState);
            return;
        }
        confirm(app.id, m, m.address(), InfoOk);
        clearCall(*p, ReasonNormal, ReasonNormalClearing, true);
        return;
    }
    case Facility:
        facilityRequest(app, m);
        return;
    case ResetB3: {
        Ncci *n = ownNcci(app.id, m.address());
        confirm(app.id, m, m.address(), n ? InfoResetNotSupported : InfoIllegalIdentifier);
        return;
    }
    case Info: {
        Plci *p = ownPlci(app.id, m.address());
        confirm(app.id, m, m.address(), p ? InfoWrongState : InfoIllegalIdentifier);
        return;
    }
    case Manufacturer:
        confirm(app.id, m, m.address(), InfoOk);
        return;
    default:
        return;
    }
}

void Exchange::response(Application &app, const Message &m)
{
    switch (m.command) {
    case Connect:
        connectResponse(app, m);
        return;
    case ConnectB3:
        connectB3Response(app, m);
        return;
    case DataB3:
        dataResponse(app, m);
        return;
    case Disconnect: {
        Plci *p = ownPlci(app.id, m.address());
        if (!p || p->state != Plci::Clearing)
            return;
        for (uint32_t n : p->nccis)
            m_nccis.erase(n);
        m_plcis.erase(p->id & 0xFFFF);
        return;
    }
    case DisconnectB3: {
        Ncci *n = ownNcci(app.id, m.address());
        if (!n || n->state != Ncci::Clearing)
            return;
        if (Plci *p = plci(n->plci))
            p->nccis.erase(std::remove(p->nccis.begin(), p->nccis.end(), n->id), p->nccis.end());
        m_nccis.erase(n->id);
        return;
    }
    default:
        return; // CONNECT_ACTIVE, CONNECT_B3_ACTIVE, INFO, FACILITY, RESET_B3: nothing to keep
    }
}

// ---- calls -------------------------------------------------------------------------------------------------

uint32_t Exchange::newPlci(unsigned applId)
{
    for (uint32_t n = 1; n <= 0xFF; ++n) {
        const uint32_t id = Controller | n << 8;
        if (m_plcis.count(id))
            continue;
        auto p = std::make_unique<Plci>();
        p->id = id;
        p->app = applId;
        m_plcis[id] = std::move(p);
        return id;
    }
    return 0;
}

uint32_t Exchange::newNcci(Plci &owner)
{
    for (uint32_t n = 1; n <= 0xFFFF; ++n) {
        const uint32_t id = (owner.id & 0xFFFF) | n << 16;
        if (m_nccis.count(id))
            continue;
        auto c = std::make_unique<Ncci>();
        c->id = id;
        c->app = owner.app;
        c->plci = owner.id;
        m_nccis[id] = std::move(c);
        owner.nccis.push_back(id);
        return id;
    }
    return 0;
}

void Exchange::connectRequest(Application &app, const Message &m)
{
    if ((m.address() & 0x7F) != Controller) {
        confirm(app.id, m, m.address(), InfoIllegalIdentifier);
        return;
    }
    const BProtocol protocol = readBProtocol(m.content("BProtocol"));
    if (const unsigned info = checkProtocols(protocol)) {
        confirm(app.id, m, m.address(), info);
        return;
    }
    const uint32_t id = newPlci(app.id);
    if (!id) {
        confirm(app.id, m, m.address(), InfoNoPlci);
        return;
    }
    Plci &caller = *plci(id);
    caller.state = Plci::Dialing;
    caller.protocol = protocol;
    confirm(app.id, m, id, InfoOk);

    const std::string number = partyDigits(m.content("CalledPartyNumber"));
    const unsigned cip = unsigned(m.value("CIPValue"));
    if (const auto fault = m_callFaults.find(number); fault != m_callFaults.end()) {
        refuseCall(caller, fault->second);
        return;
    }
    Application *callee = nullptr;
    for (const auto &[appId, a] : m_apps) {
        if (!number.empty() && a->number == number)
            callee = a.get();
    }
    if (!callee) {
        refuseCall(caller, ReasonUnallocatedNumber);
        return;
    }
    if (!(callee->cipMask & 1u) && !(cip < 32 && (callee->cipMask & (1u << cip)))) {
        refuseCall(caller, ReasonIncompatibleDestination);
        return;
    }
    const auto busyChannels =
        std::count_if(m_plcis.begin(), m_plcis.end(), [&](const auto &e) { return e.second->app == callee->id; });
    const uint32_t calleeId = unsigned(busyChannels) < BChannels ? newPlci(callee->id) : 0;
    if (!calleeId) {
        refuseCall(caller, ReasonUserBusy);
        return;
    }
    Plci &ringing = *plci(calleeId);
    ringing.state = Plci::Ringing;
    ringing.peer = caller.id;
    caller.peer = ringing.id;
    caller.answerDeadline = Clock::now() + m_latency + m_answerTimeout;

    Message ind = Message::make(uint16_t(callee->id), Connect, Ind, 0);
    ind.set("PLCI", ringing.id)
        .set("CIPValue", cip)
        .set("CalledPartyNumber", m.content("CalledPartyNumber"))
        .set("CallingPartyNumber", partyNumber(app.number, true))
        .set("CalledPartySubaddress", m.content("CalledPartySubaddress"))
        .set("CallingPartySubaddress", m.content("CallingPartySubaddress"))
        .set("BC", m.content("BC"))
        .set("LLC", m.content("LLC"))
        .set("HLC", m.content("HLC"));
    send(callee->id, ind, true);
}

// Ends an outgoing call that reached nobody.
void Exchange::refuseCall(Plci &caller, unsigned reason)
{
    caller.state = Plci::Clearing;
    caller.peer = 0;
    Message ind = Message::make(uint16_t(caller.app), Disconnect, Ind, 0);
    ind.set("PLCI", caller.id).set("Reason", reason);
    send(caller.app, ind, true);
}

void Exchange::connectResponse(Application &app, const Message &m)
{
    Plci *callee = ownPlci(app.id, m.address());
    if (!callee || callee->state != Plci::Ringing)
        return;
    Plci *caller = plci(callee->peer);
    const unsigned reject = unsigned(m.value("Reject"));
    if (!caller) {
        callee->state = Plci::Clearing;
        Message ind = Message::make(uint16_t(app.id), Disconnect, Ind, 0);
        ind.set("PLCI", callee->id).set("Reason", ReasonNormalClearing);
        send(app.id, ind, false);
        return;
    }
    if (reject == 1) {
        // Ignored: this registration lets the call go; the caller keeps ringing until nobody answers.
        caller->peer = 0;
        callee->peer = 0;
        callee->state = Plci::Clearing;
        Message ind = Message::make(uint16_t(app.id), Disconnect, Ind, 0);
        ind.set("PLCI", callee->id).set("Reason", ReasonNormal);
        send(app.id, ind, false);
        return;
    }
    if (reject != 0) {
        clearCall(*callee, ReasonNormal, rejectReason(reject), true);
        return;
    }
    callee->protocol = readBProtocol(m.content("BProtocol"));
    const BProtocol &a = caller->protocol;
    const BProtocol &b = callee->protocol;
    if (checkProtocols(b) != InfoOk || a.b1 != b.b1) {
        clearCall(*callee, ReasonB1Setup, ReasonB1Setup, true);
        return;
    }
    if (a.b2 != b.b2) {
        clearCall(*callee, ReasonB2Setup, ReasonB2Setup, true);
        return;
    }
    if (a.b3 != b.b3) {
        clearCall(*callee, ReasonB3Abort, ReasonB3Abort, true);
        return;
    }
    callee->state = Plci::Active;
    caller->state = Plci::Active;
    caller->answerDeadline = {};
    Message own = Message::make(uint16_t(app.id), ConnectActive, Ind, 0);
    own.set("PLCI", callee->id);
    send(app.id, own, false);
    Message remote = Message::make(uint16_t(caller->app), ConnectActive, Ind, 0);
    remote.set("PLCI", caller->id).set("ConnectedNumber", partyNumber(app.number, true));
    send(caller->app, remote, true);
}

// Ends the call of `p` and of its peer: B3 connections first, then the call itself. `notifyOwn` is false when
// p's registration is going away and hears nothing more.
void Exchange::clearCall(Plci &p, unsigned ownReason, unsigned peerReason, bool notifyOwn)
{
    Plci *peer = plci(p.peer);
    for (Plci *side : {&p, peer}) {
        if (!side)
            continue;
        const bool own = side == &p;
        for (uint32_t id : side->nccis) {
            Ncci *n = ncci(id);
            if (!n || n->state == Ncci::Clearing)
                continue;
            if (own && !notifyOwn) {
                n->state = Ncci::Clearing;
                continue;
            }
            endB3(*n, ReasonNormal, {}, !own);
        }
    }
    p.state = Plci::Clearing;
    p.peer = 0;
    if (notifyOwn) {
        Message ind = Message::make(uint16_t(p.app), Disconnect, Ind, 0);
        ind.set("PLCI", p.id).set("Reason", ownReason);
        send(p.app, ind, false);
    }
    if (peer) {
        peer->state = Plci::Clearing;
        peer->peer = 0;
        Message ind = Message::make(uint16_t(peer->app), Disconnect, Ind, 0);
        ind.set("PLCI", peer->id).set("Reason", peerReason);
        send(peer->app, ind, true);
    }
}

unsigned Exchange::dropLine(unsigned applId, unsigned reason)
{
    const std::lock_guard lock(m_mutex);
    std::vector<uint32_t> calls;
    for (const auto &[id, p] : m_plcis) {
        if ((applId == 0 || p->app == applId) && p->state != Plci::Clearing)
            calls.push_back(id);
    }
    unsigned dropped = 0;
    for (uint32_t id : calls) {
        Plci *p = plci(id);
        if (!p || p->state == Plci::Clearing)
            continue;
        for (uint32_t n : p->nccis) {
            if (Ncci *c = ncci(n); c && c->state != Ncci::Clearing) {
                endB3(*c, ReasonB1Abort, {}, false);
                if (Ncci *other = ncci(c->peer); other && other->state != Ncci::Clearing)
                    endB3(*other, ReasonB1Abort, {}, true);
            }
        }
        clearCall(*p, reason, reason, true);
        ++dropped;
    }
    return dropped;
}

unsigned Exchange::resetB3(unsigned applId, uint32_t id)
{
    const std::lock_guard lock(m_mutex);
    Ncci *n = ownNcci(applId, id);
    if (!n || n->state != Ncci::Active)
        return InfoIllegalIdentifier;
    Ncci *peer = ncci(n->peer);
    // What is still on its way is lost in both directions; blocks already delivered stay to be answered.
    for (Ncci *side : {n, peer}) {
        if (side)
            giveUpPending(*side);
    }
    for (Ncci *side : {n, peer}) {
        if (!side || side->state != Ncci::Active)
            continue;
        Message ind = Message::make(uint16_t(side->app), ResetB3, Ind, 0);
        ind.set("NCCI", side->id);
        send(side->app, ind, side != n);
    }
    return InfoOk;
}

unsigned Exchange::injectInfo(unsigned applId, unsigned infoNumber, const Bytes &element)
{
    const std::lock_guard lock(m_mutex);
    Application *app = application(applId);
    if (!app || !(app->infoMask & infoMaskBit(infoNumber)))
        return 0;
    for (const auto &[id, p] : m_plcis) {
        if (p->app != applId || p->state == Plci::Clearing)
            continue;
        Message ind = Message::make(uint16_t(applId), Info, Ind, 0);
        ind.set("PLCI", p->id).set("InfoNumber", infoNumber).set("InfoElement", element);
        send(applId, ind, true);
        return 1;
    }
    return 0;
}

// ---- B3 connections ------------------------------------------------------------------------------------------

void Exchange::connectB3Request(Application &app, const Message &m)
{
    Plci *p = ownPlci(app.id, m.address());
    if (!p) {
        confirm(app.id, m, m.address(), InfoIllegalIdentifier);
        return;
    }
    Plci *peer = plci(p->peer);
    if (p->state != Plci::Active || !peer) {
        confirm(app.id, m, m.address(), InfoWrongState);
        return;
    }
    const BProtocol &a = p->protocol;
    const BProtocol &b = peer->protocol;
    if (a.b1 != b.b1 || a.b2 != b.b2 || a.b3 != b.b3) {
        confirm(app.id, m, m.address(), InfoCombinationNotSupported);
        return;
    }
    const auto open =
        std::count_if(m_nccis.begin(), m_nccis.end(), [&](const auto &e) { return e.second->app == app.id; });
    const uint32_t id = unsigned(open) < app.maxLogical ? newNcci(*p) : 0;
    const uint32_t peerId = id ? newNcci(*peer) : 0;
    if (!id || !peerId) {
        if (id) {
            p->nccis.pop_back();
            m_nccis.erase(id);
        }
        confirm(app.id, m, m.address(), InfoNoNcci);
        return;
    }
    Ncci &requester = *ncci(id);
    Ncci &responder = *ncci(peerId);
    requester.state = Ncci::Requested;
    responder.state = Ncci::Offered;
    requester.peer = peerId;
    responder.peer = id;
    requester.ncpi = m.content("NCPI");
    confirm(app.id, m, id, InfoOk);
    Message ind = Message::make(uint16_t(responder.app), ConnectB3, Ind, 0);
    ind.set("NCCI", peerId).set("NCPI", m.content("NCPI"));
    send(responder.app, ind, true);
}

void Exchange::connectB3Response(Application &app, const Message &m)
{
    Ncci *responder = ownNcci(app.id, m.address());
    if (!responder || responder->state != Ncci::Offered)
        return;
    Ncci *requester = ncci(responder->peer);
    if (m.value("Reject") != 0 || !requester) {
        Plci *p = plci(responder->plci);
        if (p)
            p->nccis.erase(std::remove(p->nccis.begin(), p->nccis.end(), responder->id), p->nccis.end());
        m_nccis.erase(responder->id);
        if (requester) {
            requester->peer = 0;
            endB3(*requester, ReasonNormal, {}, true);
        }
        return;
    }
    responder->state = Ncci::Active;
    requester->state = Ncci::Active;
    Message own = Message::make(uint16_t(app.id), ConnectB3Active, Ind, 0);
    own.set("NCCI", responder->id).set("NCPI", requester->ncpi);
    send(app.id, own, false);
    Message remote = Message::make(uint16_t(requester->app), ConnectB3Active, Ind, 0);
    remote.set("NCCI", requester->id).set("NCPI", m.content("NCPI"));
    send(requester->app, remote, true);
}

void Exchange::dataRequest(Application &app, const Message &m, Bytes data)
{
    Ncci *n = ownNcci(app.id, m.address());
    if (!n) {
        confirm(app.id, m, m.address(), InfoIllegalIdentifier);
        return;
    }
    Ncci *receiver = ncci(n->peer);
    if (n->state != Ncci::Active || !receiver || receiver->state != Ncci::Active || receiver->endAfterDrain) {
        confirm(app.id, m, m.address(), InfoWrongState);
        return;
    }
    const size_t length = size_t(m.value("DataLength"));
    const Application *receiving = application(receiver->app);
    if (length > app.maxLen || (receiving && length > receiving->maxLen)) {
        confirm(app.id, m, m.address(), InfoDataLengthNotSupported);
        return;
    }
    if (data.size() != length) {
        confirm(app.id, m, m.address(), InfoIllegalParameter);
        return;
    }
    receiver->pending.push_back({std::move(data), n->id, uint16_t(m.value("DataHandle")), uint16_t(m.value("Flags"))});
    pump(*receiver);
}

// Hands waiting blocks to `receiver` while its registration has room for unanswered ones.
void Exchange::pump(Ncci &receiver)
{
    Application *app = application(receiver.app);
    while (app && !receiver.pending.empty() && receiver.unanswered.size() < app->maxBlocks) {
        Block block = std::move(receiver.pending.front());
        receiver.pending.pop_front();
        uint16_t handle = receiver.nextHandle;
        while (handle == 0 || receiver.unanswered.count(handle))
            ++handle;
        receiver.nextHandle = uint16_t(handle + 1);
        Message ind = Message::make(uint16_t(receiver.app), DataB3, Ind, 0);
        ind.set("NCCI", receiver.id)
            .set("DataLength", block.data.size())
            .set("DataHandle", handle)
            .set("Flags", block.flags);
        Bytes data = block.data;
        const bool confirmLater = block.flags & FlagDeliveryConfirmation;
        const uint32_t senderNcci = block.senderNcci;
        const uint16_t senderHandle = block.senderHandle;
        receiver.unanswered.emplace(handle, std::move(block));
        send(receiver.app, ind, true, std::move(data));
        if (!confirmLater) {
            if (Ncci *sender = ncci(senderNcci)) {
                Message conf = Message::make(uint16_t(sender->app), DataB3, Conf, 0);
                conf.set("NCCI", sender->id).set("DataHandle", senderHandle).set("Info", InfoOk);
                send(sender->app, conf, false);
            }
        }
    }
    if (receiver.pending.empty() && receiver.endAfterDrain && receiver.state == Ncci::Active) {
        receiver.endAfterDrain = false;
        Ncci *requester = ncci(receiver.peer);
        const Bytes ncpi = receiver.endNcpi;
        endB3(receiver, ReasonNormal, ncpi, true);
        if (requester && requester->state != Ncci::Clearing)
            endB3(*requester, ReasonNormal, ncpi, false);
    }
}

void Exchange::dataResponse(Application &app, const Message &m)
{
    Ncci *n = ownNcci(app.id, m.address());
    if (!n)
        return;
    const auto it = n->unanswered.find(uint16_t(m.value("DataHandle")));
    if (it == n->unanswered.end())
        return;
    const Block block = std::move(it->second);
    n->unanswered.erase(it);
    if (block.flags & FlagDeliveryConfirmation) {
        if (Ncci *sender = ncci(block.senderNcci)) {
            Message conf = Message::make(uint16_t(sender->app), DataB3, Conf, 0);
            conf.set("NCCI", sender->id).set("DataHandle", block.senderHandle).set("Info", InfoOk);
            send(sender->app, conf, true);
        }
    }
    pump(*n);
}

void Exchange::disconnectB3Request(Application &app, const Message &m)
{
    Ncci *n = ownNcci(app.id, m.address());
    if (!n) {
        confirm(app.id, m, m.address(), InfoIllegalIdentifier);
        return;
    }
    if (n->state == Ncci::Clearing || n->state == Ncci::Offered) {
        confirm(app.id, m, m.address(), InfoWrongState);
        return;
    }
    confirm(app.id, m, m.address(), InfoOk);
    Ncci *peer = ncci(n->peer);
    if (!peer || peer->state != Ncci::Active) {
        if (peer) {
            peer->peer = 0;
            endB3(*peer, ReasonNormal, m.content("NCPI"), true);
        }
        endB3(*n, ReasonNormal, m.content("NCPI"), false);
        return;
    }
    // What this side sent is delivered first; the B3 connection ends when the peer has it all.
    peer->endAfterDrain = true;
    peer->endNcpi = m.content("NCPI");
    pump(*peer);
}

// Blocks on their way to `n` that did not reach it are given up: their sender hears 0x2001.
void Exchange::giveUpPending(Ncci &n)
{
    for (Block &block : n.pending) {
        if (Ncci *sender = ncci(block.senderNcci)) {
            Message conf = Message::make(uint16_t(sender->app), DataB3, Conf, 0);
            conf.set("NCCI", sender->id).set("DataHandle", block.senderHandle).set("Info", InfoWrongState);
            send(sender->app, conf, false);
        }
    }
    n.pending.clear();
}

// Ends one side of a B3 connection: blocks that did not reach it are given up, and DISCONNECT_B3_IND tells its
// registration.
void Exchange::endB3(Ncci &n, unsigned reason, const Bytes &ncpi, bool crossesLine)
{
    giveUpPending(n);
    n.unanswered.clear();
    n.state = Ncci::Clearing;
    n.endAfterDrain = false;
    Message ind = Message::make(uint16_t(n.app), DisconnectB3, Ind, 0);
    ind.set("NCCI", n.id).set("ReasonB3", reason).set("NCPI", ncpi);
    send(n.app, ind, crossesLine);
}

// ---- facilities --------------------------------------------------------------------------------------------

void Exchange::facilityRequest(Application &app, const Message &m)
{
    const uint32_t address = m.address();
    Plci *p = ownPlci(app.id, address);
    if (!p) {
        if (Ncci *n = ownNcci(app.id, address))
            p = plci(n->plci);
    }
    if (m.value("FacilitySelector") != FacilityDtmf || !m_dtmf) {
        confirm(app.id, m, address, InfoFacilityNotSupported);
        return;
    }
    if (!p) {
        confirm(app.id, m, address, InfoIllegalIdentifier);
        return;
    }
    const Bytes &param = m.content("FacilityRequestParameter");
    const unsigned function = param.size() >= 2 ? unsigned(param[0] | param[1] << 8) : 0;
    Message c = Message::make(uint16_t(app.id), Facility, Conf, m.number);
    c.set("Address", address).set("Info", InfoOk).set("FacilitySelector", FacilityDtmf);
    uint16_t dtmfInfo = 0;
    Bytes digits;
    if (param.size() >= 7 && param[6] <= param.size() - 7)
        digits.assign(param.begin() + 7, param.begin() + 7 + param[6]);
    switch (function) {
    case 1:
        p->dtmfListening = true;
        break;
    case 2:
        p->dtmfListening = false;
        break;
    case 3:
        if (p->state != Plci::Active)
            dtmfInfo = 2;
        break;
    default:
        dtmfInfo = 2;
        break; // unknown DTMF request
    }
    c.set("FacilityConfirmationParameter", Bytes{uint8_t(dtmfInfo), 0});
    send(app.id, c, false);
    if (function != 3 || dtmfInfo != 0)
        return;
    Plci *peer = plci(p->peer);
    if (!peer || !peer->dtmfListening || digits.empty())
        return;
    uint32_t peerAddress = peer->id;
    if (!peer->nccis.empty())
        peerAddress = peer->nccis.front();
    Message ind = Message::make(uint16_t(peer->app), Facility, Ind, 0);
    ind.set("Address", peerAddress).set("FacilitySelector", FacilityDtmf).set("FacilityIndicationParameter", digits);
    send(peer->app, ind, true);
}

// ---- profile and settings ------------------------------------------------------------------------------------

unsigned Exchange::installed()
{
    const std::lock_guard lock(m_mutex);
    return m_installed;
}

bool Exchange::profile(unsigned controller, uint8_t *buffer)
{
    const std::lock_guard lock(m_mutex);
    if (controller > Controller)
        return false;
    std::memset(buffer, 0, 64);
    putLittle(buffer, 1, 2); // number of controllers
    if (controller == 0)
        return true;
    putLittle(buffer + 2, BChannels, 2);
    putLittle(buffer + 4, 0x1 | (m_dtmf ? 0x8 : 0), 4); // internal controller, DTMF
    putLittle(buffer + 8, 0x3, 4);                      // B1: 64 kbit/s HDLC, 64 kbit/s transparent
    putLittle(buffer + 12, 0x3, 4);                     // B2: X.75 SLP, transparent
    putLittle(buffer + 16, 0x5, 4);                     // B3: transparent, ISO 8208
    return true;
}

void Exchange::reset()
{
    const std::lock_guard lock(m_mutex);
    m_latency = std::chrono::milliseconds(0);
    m_lineRate = 0;
    m_answerTimeout = std::chrono::milliseconds(30000);
    m_callFaults.clear();
    m_refuseRegister = 0;
    m_installed = 0;
    m_dtmf = false;
    m_trace.clear();
}

unsigned Exchange::setNumber(unsigned applId, const std::string &number)
{
    const std::lock_guard lock(m_mutex);
    Application *app = application(applId);
    if (!app)
        return InfoIllegalApplId;
    app->number = number;
    return InfoOk;
}

void Exchange::setLatency(unsigned ms)
{
    const std::lock_guard lock(m_mutex);
    m_latency = std::chrono::milliseconds(ms);
}

void Exchange::setLineRate(unsigned bitsPerSecond)
{
    const std::lock_guard lock(m_mutex);
    m_lineRate = bitsPerSecond;
}

void Exchange::setAnswerTimeout(unsigned ms)
{
    const std::lock_guard lock(m_mutex);
    m_answerTimeout = std::chrono::milliseconds(ms);
}

void Exchange::setCallFault(const std::string &number, unsigned reason)
{
    const std::lock_guard lock(m_mutex);
    if (reason)
        m_callFaults[number] = reason;
    else
        m_callFaults.erase(number);
}

void Exchange::refuseRegister(unsigned info)
{
    const std::lock_guard lock(m_mutex);
    m_refuseRegister = info;
}

void Exchange::setInstalled(unsigned info)
{
    const std::lock_guard lock(m_mutex);
    m_installed = info;
}

void Exchange::setDtmf(bool enabled)
{
    const std::lock_guard lock(m_mutex);
    m_dtmf = enabled;
}

std::string Exchange::trace()
{
    const std::lock_guard lock(m_mutex);
    return m_trace;
}

unsigned Exchange::control(Control what, unsigned a, unsigned b, const std::string &text)
{
    switch (what) {
    case Control::Reset:
        reset();
        return 0;
    case Control::SetNumber:
        return setNumber(a, text);
    case Control::Latency:
        setLatency(a);
        return 0;
    case Control::LineRate:
        setLineRate(a);
        return 0;
    case Control::AnswerTimeout:
        setAnswerTimeout(a);
        return 0;
    case Control::CallFault:
        setCallFault(text, a);
        return 0;
    case Control::DropLine:
        return dropLine(a, b);
    case Control::ResetB3Connection:
        return resetB3(a, b);
    case Control::InjectInfo:
        return injectInfo(a, b, Bytes(text.begin(), text.end()));
    case Control::RefuseRegister:
        refuseRegister(a);
        return 0;
    case Control::SetInstalled:
        setInstalled(a);
        return 0;
    case Control::Dtmf:
        setDtmf(a != 0);
        return 0;
    case Control::ClearTrace:
        clearTrace();
        return 0;
    }
    return 0;
}

void Exchange::clearTrace()
{
    const std::lock_guard lock(m_mutex);
    m_trace.clear();
}

} // namespace capisim
