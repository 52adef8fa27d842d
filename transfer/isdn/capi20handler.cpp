// TCapi20Handler: calls, B3 connections, the receive rings and send queues of the NCCI slots, DTMF, and the
// reason texts (see capi20handler.h for the invariants and the call states).
#include "transfer/isdn/capi20handler.h"

#include "general/foundation/qorinfo.h"
#include "platform/win/codec.h"

#include <QCoreApplication>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <deque>
#include <thread>

namespace {

// Where the parameters of the messages the handler reads lie in the parameter area.
constexpr int InfoOffset = 4;        // Info of every confirmation the handler reads, behind the address
constexpr int DataConfHandle = 4;    // DATA_B3_CONF: NCCI, data handle, info
constexpr int DataConfInfo = 6;      //
constexpr int DataIndLength = 8;     // DATA_B3_IND: NCCI, data (32-bit), length, handle, flags, data (64-bit)
constexpr int DataIndHandle = 10;    //
constexpr int DataIndFlags = 12;     //
constexpr int DataIndPointer = 14;   //
constexpr int ConnectedNumber = 4;   // CONNECT_ACTIVE_IND: PLCI, connected number
constexpr int DisconnectReason = 4;  // DISCONNECT_IND: PLCI, reason
constexpr int B3Ncpi = 4;            // CONNECT_B3_IND, CONNECT_B3_ACTIVE_IND: NCCI, NCPI
constexpr int B3EndReason = 4;       // DISCONNECT_B3_IND: NCCI, reason, NCPI
constexpr int B3EndNcpi = 6;         //
constexpr int InfoNumber = 4;        // INFO_IND: PLCI, info number, info element
constexpr int InfoElement = 6;       //
constexpr int FacilitySelector = 4;  // FACILITY_IND: address, selector, parameter
constexpr int FacilityParameter = 6; //

constexpr uint32_t InfoAlertedElsewhere = 0x0003;
constexpr uint32_t InfoWrongState = 0x2001;
constexpr uint32_t InfoIllegalParameter = 0x2007;
constexpr uint32_t InfoDataLengthNotSupported = 0x300C;
constexpr uint16_t FacilityDtmf = 1;
constexpr uint16_t DtmfStartListening = 1;
constexpr uint16_t DtmfStopListening = 2;
constexpr int MaxDtmfDigits = 80;
constexpr int MaxNumberLength = 32;

constexpr int DialTimeoutMs = 5000;
constexpr int ClearTimeoutMs = 10000;

constexpr const char *IndicationContext = "TCapi20Handler.HandleIndication";
constexpr const char *ConfirmationContext = "TCapi20Handler.HandleConfirmation";
constexpr const char *ReleaseContext = "TCapi20Handler.BeforeRelease";

// The CIP value each service dials, and the CIP mask bit it listens with.
struct ServiceCoding
{
    uint16_t cip;
    uint32_t mask;
};
constexpr ServiceCoding ServiceCodings[10] = {
    {0, 0x1FFF03FF}, {1, 0x2}, {4, 0x10},  {16, 0x10000}, {17, 0x20000},
    {18, 0x40000},   {2, 0x4}, {8, 0x100}, {7, 0x80},     {0, 0},
};

TCapiService serviceOfCip(uint32_t cip)
{
    if (cip > 28)
        return 9;
    for (TCapiService s = 0; s < 9; ++s) {
        if (ServiceCodings[s].cip == cip)
            return s;
    }
    return 9;
}

// The info mask bit of each TCapiInfo, in declaration order.
constexpr uint32_t InfoMaskBits[] = {0x40, 0x02, 0x04, 0x08, 0x20, 0x01, 0x10, 0x80, 0x100, 0x200, 0x400};

QByteArray bytesOf(const QString &text)
{
    return win::toWin1252(text);
}

QByteArray structBytes(const ReceiveDatenType &daten, int offset, int max = MaxNumberLength)
{
    return daten.structAt(offset).left(max);
}

CapiParameterType parameterAt(const ReceiveDatenType &daten, int offset)
{
    return CapiParameterType::fromBytes(daten.structAt(offset));
}

// Posts a failure of an event handler to the message service, which lives on the main thread.
void postFailure(const char *context, std::exception_ptr failure)
{
    QCoreApplication *app = QCoreApplication::instance();
    if (!app)
        return;
    QMetaObject::invokeMethod(
        app,
        [text = QString::fromUtf8(context), failure] {
            if (GlobalInfo)
                GlobalInfo->HandleException(text, failure, /*reraise=*/false);
        },
        Qt::QueuedConnection);
}

void decreaseNotBelowZero(std::atomic<int> &counter)
{
    int value = counter.load();
    while (value > 0 && !counter.compare_exchange_weak(value, value - 1)) {
    }
}

} // namespace

// ---- TFiFoBuffer -----------------------------------------------------------------------------------------------

TFiFoBuffer::TFiFoBuffer(int Size) : m_size(std::clamp(Size, 1, MaxSize)) {}

void TFiFoBuffer::Clear()
{
    m_write = 0;
    m_read = 0;
}

void TFiFoBuffer::Put(int Value)
{
    m_values[size_t(m_write)] = Value;
    m_write = (m_write + 1) % m_size;
    if (m_write == m_read)
        m_read = (m_read + 1) % m_size;
}

int TFiFoBuffer::Get()
{
    if (m_read == m_write)
        return -1;
    const int value = m_values[size_t(m_read)];
    m_read = (m_read + 1) % m_size;
    return value;
}

// ---- slots -----------------------------------------------------------------------------------------------------

struct TCapi20Handler::HeldBlock
{
    uint16_t messageNumber; // of its DATA_B3_IND, for the answer
    uint16_t handle;
    uint16_t flags;
    QByteArray data;
};

// One B3 connection. Entries are used in ring order; the data handle of a sent entry is its index (0 to 7).
struct TCapi20Handler::Slot
{
    enum SendState : uint8_t { Free = 0, Queued = 1, Sent = 2 };
    struct ReceiveEntry
    {
        uint16_t handle = 0;
        uint32_t length = 0; // bytes left to read
        uint32_t readPosition = 0;
        uint16_t flags = 0;
        std::vector<uint8_t> buffer;
    };
    struct SendEntry
    {
        uint16_t handle = 0;
        uint32_t length = 0;
        SendState state = Free;
        uint16_t flags = 0;
        std::vector<uint8_t> buffer;
    };

    std::atomic<bool> inUse{false};
    std::atomic<uint32_t> ncci{None};
    std::atomic<uint32_t> unconfirmed{0};   // DATA_B3_REQ put and not confirmed
    std::atomic<uint32_t> receivedBytes{0}; // received and not read (ring and held blocks)
    std::atomic<uint32_t> queuedBytes{0};   // handed to Write and not confirmed
    uint32_t bufferSize = 0;                // of a send entry
    uint32_t receiveSize = 0;               // of a receive entry
    uint32_t bufferCount = 0;
    // Receive side, under the "Read" lock.
    uint32_t receiveWrite = 0;
    uint32_t receiveRead = 0;
    uint32_t stored = 0; // blocks in the ring
    std::deque<HeldBlock> held;
    // Send side, under the "Write" lock.
    uint32_t sendWrite = 0;
    uint32_t sendRead = 0;
    bool sending = false; // a thread is putting the queued entries; others leave it to that thread
    std::array<ReceiveEntry, MaxBuffers> receive;
    std::array<SendEntry, MaxBuffers> send;
    TDTMFDetector detector; // fed on the wait thread only
};

int TCapi20Handler::takeSlot()
{
    const std::scoped_lock lock(m_readLock, m_writeLock);
    for (int i = 0; i < SlotCount; ++i) {
        Slot &slot = *m_slots[size_t(i)];
        if (slot.inUse)
            continue;
        slot.ncci = None;
        slot.bufferSize = m_bufferSize;
        slot.receiveSize = bDataBlockSize();
        slot.bufferCount = m_buffers;
        slot.unconfirmed = 0;
        slot.receivedBytes = 0;
        slot.queuedBytes = 0;
        slot.receiveWrite = slot.receiveRead = slot.stored = 0;
        slot.sendWrite = slot.sendRead = 0;
        slot.held.clear();
        for (uint32_t e = 0; e < slot.bufferCount; ++e) {
            slot.receive[e] = {};
            slot.receive[e].buffer.resize(slot.receiveSize);
            slot.send[e] = {};
            slot.send[e].buffer.resize(slot.bufferSize);
        }
        slot.detector.Reset();
        slot.inUse = true;
        return i;
    }
    return -1;
}

void TCapi20Handler::setSlotNcci(int slot, uint32_t ncci)
{
    const std::scoped_lock lock(m_readLock, m_writeLock);
    m_slots[size_t(slot)]->ncci = ncci;
}

void TCapi20Handler::freeSlot(int slot)
{
    const std::scoped_lock lock(m_readLock, m_writeLock);
    Slot &s = *m_slots[size_t(slot)];
    if (!s.inUse)
        return;
    s.ncci = None;
    s.inUse = false;
    s.held.clear();
    for (auto &e : s.receive)
        e = {};
    for (auto &e : s.send)
        e = {};
}

void TCapi20Handler::freeAllSlots()
{
    for (int i = 0; i < SlotCount; ++i)
        freeSlot(i);
}

int TCapi20Handler::slotOf(uint32_t ncci) const
{
    if (ncci == None)
        return -1;
    for (int i = 0; i < SlotCount; ++i) {
        const Slot &slot = *m_slots[size_t(i)];
        if (slot.inUse && slot.ncci == ncci)
            return i;
    }
    return -1;
}

bool TCapi20Handler::slotHas(int slot, uint32_t ncci) const
{
    const Slot &s = *m_slots[size_t(slot)];
    return s.inUse && s.ncci == ncci;
}

// Both locks held: counters to 0, indexes to the start, every entry empty and free, the detector reset. Held
// blocks are dropped and handed back to be answered.
void TCapi20Handler::resetSlot(Slot &slot, std::vector<HeldBlock> &answer)
{
    slot.unconfirmed = 0;
    slot.receivedBytes = 0;
    slot.queuedBytes = 0;
    slot.receiveWrite = slot.receiveRead = slot.stored = 0;
    slot.sendWrite = slot.sendRead = 0;
    for (uint32_t e = 0; e < slot.bufferCount; ++e) {
        slot.receive[e].length = 0;
        slot.send[e].length = 0;
        slot.send[e].state = Slot::Free;
    }
    answer.assign(slot.held.begin(), slot.held.end());
    slot.held.clear();
    slot.detector.Reset();
}

void TCapi20Handler::enqueueSlot(int slot)
{
    const std::lock_guard lock(m_queueLock);
    m_slotQueue.Put(slot + 1);
}

int TCapi20Handler::dequeueSlot()
{
    const std::lock_guard lock(m_queueLock);
    const int number = m_slotQueue.Get();
    return number >= 1 && number <= SlotCount ? number - 1 : -1;
}

void TCapi20Handler::leaveSlotQueue(int slot)
{
    const std::lock_guard lock(m_queueLock);
    std::vector<int> kept;
    for (int number = m_slotQueue.Get(); number >= 0; number = m_slotQueue.Get()) {
        if (number != slot + 1)
            kept.push_back(number);
    }
    for (int number : kept)
        m_slotQueue.Put(number);
}

void TCapi20Handler::clearSlotQueue()
{
    const std::lock_guard lock(m_queueLock);
    m_slotQueue.Clear();
}

// ---- construction ----------------------------------------------------------------------------------------------

TCapi20Handler::TCapi20Handler(QObject *Owner) : TCapi20Base(Owner)
{
    for (auto &slot : m_slots)
        slot = std::make_unique<Slot>();
    // Nothing is loaded from a stream here, so the driver library is bound at once (not registered).
    Loaded();
}

TCapi20Handler::~TCapi20Handler()
{
    m_closing = true;
    Release();
}

void TCapi20Handler::AssignTo(TCapi20Handler *Dest) const
{
    if (!Dest)
        return;
    TCapi20Base::AssignTo(Dest);
    Dest->setB1Protokol(m_b1);
    Dest->setB2Protokol(m_b2);
    Dest->setB3Protokol(m_b3);
    Dest->setBuffers(m_buffers);
    Dest->setBufferSize(m_bufferSize);
    Dest->setInfos(infos());
    Dest->setOwnNumber(ownNumber());
    Dest->setAutoBConnect(m_autoBConnect);
    Dest->setNebenStelle(m_nebenStelle);
    Dest->setAmtNr(amtNr());
    Dest->setExternLen(m_externLen);
    Dest->setCapiDTMF(m_capiDTMF);
    Dest->setOwnSubAdr(ownSubAdr());
    Dest->OnConfirm = OnConfirm.handler();
    Dest->OnIndication = OnIndication.handler();
    Dest->OnDisconnect = OnDisconnect.handler();
    Dest->OnBDisconnect = OnBDisconnect.handler();
    Dest->OnRing = OnRing.handler();
    Dest->OnConnect = OnConnect.handler();
    Dest->OnRequestBConnect = OnRequestBConnect.handler();
    Dest->OnBConnect = OnBConnect.handler();
    Dest->OnBReset = OnBReset.handler();
    Dest->OnReceive = OnReceive.handler();
    Dest->OnSend = OnSend.handler();
    Dest->OnInfo = OnInfo.handler();
    Dest->OnSetBProtokollEvent = OnSetBProtokollEvent.handler();
    Dest->OnGetBProtokollEvent = OnGetBProtokollEvent.handler();
    Dest->OnFacility = OnFacility.handler();
    Dest->OnReceiveDTMF = OnReceiveDTMF.handler();
}

// ---- properties ------------------------------------------------------------------------------------------------

void TCapi20Handler::setB1Protokol(TProtokolB1 value)
{
    if (m_b1.exchange(value) != value)
        m_bProtocolMark = false;
}

void TCapi20Handler::setB2Protokol(TProtokolB2 value)
{
    if (m_b2.exchange(value) != value)
        m_bProtocolMark = false;
}

void TCapi20Handler::setB3Protokol(TProtokolB3 value)
{
    if (m_b3.exchange(value) != value)
        m_bProtocolMark = false;
}

void TCapi20Handler::setBuffers(uint32_t value)
{
    if (value >= 1 && value <= MaxBuffers)
        m_buffers = value;
}

void TCapi20Handler::setBufferSize(uint32_t value)
{
    m_bufferSize = std::min(value, bDataBlockSize());
}

void TCapi20Handler::setInfos(TInfoSet value)
{
    if (value.bits() == m_infos)
        return;
    m_infos = value.bits();
    uint32_t mask = 0;
    for (size_t i = 0; i < std::size(InfoMaskBits); ++i) {
        if (value.contains(TCapiInfo(i)))
            mask |= InfoMaskBits[i];
    }
    m_infoMask = mask;
    if (isRegistered())
        Listen(TServiceSet::fromBits(m_listenServices));
}

QString TCapi20Handler::ownNumber() const
{
    const std::lock_guard lock(m_textLock);
    return m_ownNumber;
}

void TCapi20Handler::setOwnNumber(const QString &value)
{
    const std::lock_guard lock(m_textLock);
    m_ownNumber = value.left(MaxNumberLength);
}

QString TCapi20Handler::amtNr() const
{
    const std::lock_guard lock(m_textLock);
    return m_amtNr;
}

void TCapi20Handler::setAmtNr(const QString &value)
{
    const std::lock_guard lock(m_textLock);
    m_amtNr = value.left(MaxNumberLength);
}

QString TCapi20Handler::ownSubAdr() const
{
    const std::lock_guard lock(m_textLock);
    return m_ownSubAdr;
}

void TCapi20Handler::setOwnSubAdr(const QString &value)
{
    const std::lock_guard lock(m_textLock);
    m_ownSubAdr = value.left(MaxNumberLength);
}

QByteArray TCapi20Handler::remoteNumber() const
{
    const std::lock_guard lock(m_textLock);
    return m_remoteNumber;
}

void TCapi20Handler::setCapiDTMF(bool value)
{
    if (!SupportsDTMF()) {
        m_capiDTMF = false;
        return;
    }
    if (m_capiDTMF.exchange(value) == value || m_lastNcci == None)
        return;
    if (value)
        startDtmf(m_lastNcci);
    else
        stopDtmf(m_lastNcci);
}

void TCapi20Handler::receiveDtmfChanged()
{
    if (m_activeB3 == 0 || m_lastNcci == None)
        return;
    if (OnReceiveDTMF.assigned())
        startDtmf(m_lastNcci);
    else
        stopDtmf(m_lastNcci);
}

// ---- helpers ---------------------------------------------------------------------------------------------------

bool TCapi20Handler::waitFor(const std::function<bool()> &done, int ms)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (!done()) {
        if (std::chrono::steady_clock::now() >= deadline)
            return done();
        ProcessMessages();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

bool TCapi20Handler::guarded(const char *context, const std::function<void()> &call, bool anyThread)
{
    if (!anyThread && !isWaitThread()) {
        call();
        return true;
    }
    try {
        call();
        return true;
    } catch (...) {
        postFailure(context, std::current_exception());
        return false;
    }
}

CapiBProtocolType TCapi20Handler::buildBProtocol()
{
    CapiBProtocolType protocol;
    protocol.b1Protocol = m_b1;
    protocol.b2Protocol = m_b2;
    protocol.b3Protocol = m_b3;
    if (!m_bProtocolMark.exchange(true))
        OnSetBProtokollEvent(this, protocol);
    return protocol;
}

void TCapi20Handler::protocolsInForceFromProperties()
{
    m_b1InForce = m_b1.load();
    m_b2InForce = m_b2.load();
    m_b3InForce = m_b3.load();
}

bool TCapi20Handler::protocolsDifferFromProperties() const
{
    return m_b1InForce != m_b1 || m_b2InForce != m_b2 || m_b3InForce != m_b3;
}

// ---- DTMF ------------------------------------------------------------------------------------------------------

bool TCapi20Handler::dtmfProtocols() const
{
    return m_b1InForce == TRANS_64K && m_b2InForce == BITTRANS && m_b3InForce == B3_TRANSPARENT;
}

void TCapi20Handler::putDtmfFacility(uint32_t ncci, uint16_t function)
{
    CapiSendType p;
    p.address = ncci;
    p.facilitySelector = FacilityDtmf;
    // function, tone duration and gap duration (0: the driver's defaults), empty DTMF digits
    const char parameter[7] = {char(function), char(function >> 8), 0, 0, 0, 0, 0};
    p.facilityParameter = CapiParameterType::fromBytes(QByteArrayView(parameter, 7));
    PutRequest(capi::FACILITY, p);
}

void TCapi20Handler::startDtmf(uint32_t ncci)
{
    if (SupportsDTMF() && m_capiDTMF && dtmfProtocols())
        putDtmfFacility(ncci, DtmfStartListening);
}

void TCapi20Handler::stopDtmf(uint32_t ncci)
{
    if (SupportsDTMF() && dtmfProtocols())
        putDtmfFacility(ncci, DtmfStopListening);
}

// ---- requests --------------------------------------------------------------------------------------------------

void TCapi20Handler::Listen(TServiceSet Services)
{
    m_listenServices = Services.bits();
    CapiSendType p;
    p.address = controller();
    p.infoMask = m_infoMask;
    for (TCapiService s = 0; s < 10; ++s) {
        if (Services.contains(s))
            p.cipMask |= ServiceCodings[s].mask;
    }
    PutRequest(capi::LISTEN, p);
}

bool TCapi20Handler::Dial(const QString &Number, const QString &SubAddress, TCapiService Service)
{
    if (!isRegistered()) {
        ReportError(capi::CONNECT, capi::REQ, capi::ErrorNotRegistered);
        return false;
    }
    if (m_state != 0) {
        ReportError(capi::CONNECT, capi::REQ, capi::ErrorCallExists);
        return false;
    }
    m_bProtocolMark = false;
    protocolsInForceFromProperties();

    CapiSendType p;
    p.address = controller();
    p.cipValue = ServiceCodings[std::min<TCapiService>(Service, 9)].cip;
    p.bProtocol = buildBProtocol();
    const QString number = Number.left(MaxNumberLength);
    QString called = number;
    if (m_nebenStelle && uint32_t(number.size()) >= m_externLen)
        called = (amtNr() + number).left(MaxNumberLength);
    p.calledPartyNumber = CapiParameterType::fromBytes("\x80" + bytesOf(called));
    const QString own = ownNumber();
    p.callingPartyNumber = CapiParameterType::fromBytes(own.isEmpty() ? QByteArray("\x00\xA0", 2)
                                                                      : QByteArray("\x00\x80", 2) + bytesOf(own));
    if (!SubAddress.isEmpty())
        p.calledPartySubaddress = CapiParameterType::fromBytes("\x80" + bytesOf(SubAddress.left(MaxNumberLength)));
    const QString ownSub = ownSubAdr();
    if (!ownSub.isEmpty())
        p.callingPartySubaddress = CapiParameterType::fromBytes("\x80" + bytesOf(ownSub));

    m_plci = None;
    m_direction = 1;
    m_connectConf = false;
    m_confirmedPlci = None;
    {
        const std::lock_guard lock(m_textLock);
        m_dialledNumber = bytesOf(number);
    }
    if (!PutRequest(capi::CONNECT, p))
        return false;
    waitFor([this] { return m_connectConf.load(); }, DialTimeoutMs);
    // What the confirmation brought: the call may be over already, its PLCI gone with it.
    if (m_confirmedPlci != None)
        return true;
    ReportError(capi::CONNECT, capi::REQ, capi::ErrorCallForwardTimeout);
    return false;
}

bool TCapi20Handler::ConnectResponse(uint16_t Reject, uint32_t PLCI, uint16_t MessageNumber)
{
    CapiSendType p;
    p.address = PLCI;
    p.reject = Reject;
    if (Reject == 0) {
        protocolsInForceFromProperties();
        p.bProtocol = buildBProtocol();
        const QString own = ownNumber();
        if (!own.isEmpty())
            p.connectedNumber = CapiParameterType::fromBytes(QByteArray("\x00\x80", 2) + bytesOf(own));
        const QString ownSub = ownSubAdr();
        if (!ownSub.isEmpty())
            p.connectedSubaddress = CapiParameterType::fromBytes("\x80" + bytesOf(ownSub));
    }
    return PutResponse(capi::CONNECT, MessageNumber, p);
}

bool TCapi20Handler::AcceptWaitingCall(uint16_t Reject)
{
    const int32_t waiting = m_waitingMessage.exchange(-1);
    if (waiting < 0 || m_plci == None) {
        ReportError(capi::CONNECT, capi::RESP, capi::ErrorNoWaitingCall);
        return false;
    }
    if (Reject == 0 && m_state > 1) {
        ReportError(capi::CONNECT, capi::RESP, capi::ErrorCallExists);
        ConnectResponse(3, m_plci, uint16_t(waiting));
        return false;
    }
    return ConnectResponse(Reject, m_plci, uint16_t(waiting));
}

bool TCapi20Handler::ConnectB3(const CapiParameterType &NCPI)
{
    const int previous = m_state;
    if (previous == 0 || previous == 1)
        return false;
    const int slot = takeSlot();
    if (slot < 0)
        return false;
    enqueueSlot(slot);
    const auto fail = [&] {
        leaveSlotQueue(slot);
        freeSlot(slot);
        return false;
    };
    if (protocolsDifferFromProperties()) {
        protocolsInForceFromProperties();
        m_bProtocolMark = false;
        m_selectBProtocolConf = false;
        CapiSendType select;
        select.address = m_plci;
        select.bProtocol = buildBProtocol();
        if (!PutRequest(capi::SELECT_B_PROTOCOL, select))
            return fail();
    }
    CapiSendType p;
    p.address = m_plci;
    p.ncpi = NCPI;
    // The state changes before the request: its answer may come back on the wait thread at once.
    m_state = 3;
    if (!PutRequest(capi::CONNECT_B3, p)) {
        int expected = 3;
        m_state.compare_exchange_strong(expected, previous);
        return fail();
    }
    return true;
}

bool TCapi20Handler::DisconnectB3(uint32_t NCCI, const CapiParameterType &NCPI)
{
    const int slot = slotOf(NCCI);
    if (slot < 0)
        return true;
    m_state = 5;
    // What Write queued goes out before the B3 connection is cleared.
    const Slot &s = *m_slots[size_t(slot)];
    waitFor([&] { return !slotHas(slot, NCCI) || s.queuedBytes == 0; }, ClearTimeoutMs);
    CapiSendType p;
    p.address = NCCI;
    p.ncpi = NCPI;
    if (!PutRequest(capi::DISCONNECT_B3, p))
        return false;
    return waitFor([&] { return !slotHas(slot, NCCI); }, ClearTimeoutMs);
}

bool TCapi20Handler::Hangup()
{
    if (m_state == 0)
        return true;
    for (int i = 0; i < SlotCount; ++i) {
        const uint32_t ncci = m_slots[size_t(i)]->ncci;
        if (ncci != None)
            DisconnectB3(ncci, {});
    }
    if (m_plci == None) {
        m_state = 0;
        return true;
    }
    m_state = 6;
    CapiSendType p;
    p.address = m_plci;
    if (!PutRequest(capi::DISCONNECT, p))
        return false;
    return waitFor([this] { return m_state == 0; }, ClearTimeoutMs);
}

// ---- data ------------------------------------------------------------------------------------------------------

uint32_t TCapi20Handler::Read(uint32_t NCCI, void *Buffer, uint32_t Count)
{
    const int index = slotOf(NCCI);
    if (index < 0 || !Buffer || Count == 0)
        return 0;
    Slot &slot = *m_slots[size_t(index)];
    std::vector<HeldBlock> answer;
    uint32_t n = 0;
    {
        const std::lock_guard lock(m_readLock);
        if (!slotHas(index, NCCI) || slot.stored == 0)
            return 0;
        Slot::ReceiveEntry &entry = slot.receive[slot.receiveRead];
        n = std::min(Count, entry.length);
        std::memcpy(Buffer, entry.buffer.data() + entry.readPosition, n);
        entry.length -= n;
        entry.readPosition += n;
        slot.receivedBytes -= n;
        if (entry.length == 0) {
            slot.receiveRead = (slot.receiveRead + 1) % slot.bufferCount;
            --slot.stored;
            // The oldest held block takes the freed entry and is answered now.
            if (!slot.held.empty()) {
                HeldBlock block = std::move(slot.held.front());
                slot.held.pop_front();
                Slot::ReceiveEntry &freed = slot.receive[slot.receiveWrite];
                std::memcpy(freed.buffer.data(), block.data.constData(), size_t(block.data.size()));
                freed.length = uint32_t(block.data.size());
                freed.readPosition = 0;
                freed.handle = block.handle;
                freed.flags = block.flags;
                slot.receiveWrite = (slot.receiveWrite + 1) % slot.bufferCount;
                ++slot.stored;
                block.data.clear();
                answer.push_back(std::move(block));
            }
        }
    }
    answerHeld(NCCI, answer);
    return n;
}

void TCapi20Handler::answerHeld(uint32_t ncci, const std::vector<HeldBlock> &blocks)
{
    for (const HeldBlock &block : blocks) {
        CapiSendType p;
        p.address = ncci;
        p.dataHandle = block.handle;
        PutResponse(capi::DATA_B3, block.messageNumber, p);
    }
}

uint32_t TCapi20Handler::Write(uint32_t NCCI, const void *Data, uint32_t Count)
{
    return WriteWithFlags(NCCI, Data, Count, 0);
}

bool TCapi20Handler::sendEntryFree(int slot, uint32_t ncci)
{
    const std::lock_guard lock(m_writeLock);
    const Slot &s = *m_slots[size_t(slot)];
    return slotHas(slot, ncci) && s.send[s.sendWrite].state == Slot::Free;
}

uint32_t TCapi20Handler::WriteWithFlags(uint32_t NCCI, const void *Data, uint32_t Count, uint16_t Flags)
{
    const int index = slotOf(NCCI);
    if (index < 0 || !Data)
        return 0;
    Slot &slot = *m_slots[size_t(index)];
    const auto *bytes = static_cast<const uint8_t *>(Data);
    uint32_t queued = 0;
    while (queued < Count) {
        const auto going = [&] { return m_state == 4 && isRegistered() && slotHas(index, NCCI); };
        while (going() && !sendEntryFree(index, NCCI)) {
            ProcessMessages();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        if (!going())
            break;
        {
            const std::lock_guard lock(m_writeLock);
            if (!slotHas(index, NCCI))
                break;
            Slot::SendEntry &entry = slot.send[slot.sendWrite];
            if (entry.state != Slot::Free)
                continue;
            const uint32_t chunk = std::min(slot.bufferSize, Count - queued);
            std::memcpy(entry.buffer.data(), bytes + queued, chunk);
            entry.length = chunk;
            entry.flags = Flags;
            entry.state = Slot::Queued;
            slot.sendWrite = (slot.sendWrite + 1) % slot.bufferCount;
            slot.queuedBytes += chunk;
            queued += chunk;
        }
        workSendQueue(index, NCCI);
    }
    return queued;
}

// Puts the queued entries of the slot in order while fewer than max(BDataBlocks - 1, 1) are unconfirmed. One
// thread at a time does it; a thread that finds another at work leaves the entries to it, which looks again
// before it stops.
void TCapi20Handler::workSendQueue(int index, uint32_t ncci)
{
    Slot &slot = *m_slots[size_t(index)];
    const uint32_t limit = std::max<uint32_t>(bDataBlocks(), 2) - 1;
    {
        const std::lock_guard lock(m_writeLock);
        if (slot.sending)
            return;
        slot.sending = true;
    }
    std::vector<uint8_t> block;
    for (;;) {
        CapiSendType p;
        Slot::SendEntry *entry = nullptr;
        {
            const std::lock_guard lock(m_writeLock);
            Slot::SendEntry &next = slot.send[slot.sendRead];
            if (!slotHas(index, ncci) || slot.unconfirmed >= limit || next.state != Slot::Queued) {
                slot.sending = false;
                return;
            }
            entry = &next;
            // The driver reads the block after the lock is gone, while the wait thread may free the slot
            // (DISCONNECT_B3) and with it the entry's buffer: it reads a copy.
            block.assign(next.buffer.begin(), next.buffer.begin() + next.length);
            p.address = ncci;
            p.data = block.data();
            p.dataLength = uint16_t(next.length);
            p.dataHandle = uint16_t(slot.sendRead);
            p.flags = next.flags;
            next.handle = p.dataHandle;
            next.state = Slot::Sent;
            ++slot.unconfirmed;
            slot.sendRead = (slot.sendRead + 1) % slot.bufferCount;
        }
        // The entry stays as it is until its confirmation.
        if (PutRequest(capi::DATA_B3, p))
            continue;
        const std::lock_guard lock(m_writeLock);
        if (slotHas(index, ncci) && entry->state == Slot::Sent) {
            entry->state = Slot::Free;
            slot.queuedBytes -= entry->length;
            entry->length = 0;
            --slot.unconfirmed;
        }
    }
}

// ---- indications -----------------------------------------------------------------------------------------------

void TCapi20Handler::HandleIndication(uint32_t Command, uint16_t MessageNumber, IndicationDatenType &Daten)
{
    if (const auto onIndication = OnIndication.handler()) {
        bool done = false;
        if (guarded(IndicationContext, [&] { onIndication(this, Command, MessageNumber, Daten, done); }) && done)
            return;
    }
    switch (Command) {
    case capi::CONNECT:
        ringing(MessageNumber, Daten);
        return;
    case capi::CONNECT_ACTIVE:
        callConnected(MessageNumber, Daten);
        return;
    case capi::CONNECT_B3:
        b3Requested(MessageNumber, Daten);
        return;
    case capi::CONNECT_B3_ACTIVE:
        b3Active(MessageNumber, Daten);
        return;
    case capi::DATA_B3:
        dataReceived(MessageNumber, Daten);
        return;
    case capi::RESET_B3:
        b3Reset(MessageNumber, Daten);
        return;
    case capi::DISCONNECT_B3:
        b3Ended(MessageNumber, Daten);
        return;
    case capi::DISCONNECT:
        callEnded(MessageNumber, Daten);
        return;
    case capi::INFO: {
        CapiParameterType element = parameterAt(Daten, InfoElement);
        guarded(IndicationContext, [&] { OnInfo(this, Daten.word(InfoNumber), element); });
        CapiSendType p;
        p.address = Daten.dword(0);
        PutResponse(capi::INFO, MessageNumber, p);
        return;
    }
    case capi::FACILITY:
        facility(MessageNumber, Daten);
        return;
    default:
        return; // not answered
    }
}

void TCapi20Handler::ringing(uint16_t MessageNumber, const IndicationDatenType &Daten)
{
    const uint32_t plci = Daten.dword(ConnectInd::Plci);
    const uint32_t cip = Daten.word(ConnectInd::CipValue);
    {
        const std::lock_guard lock(m_textLock);
        m_callingNumber = structBytes(Daten, ConnectInd::CallingPartyNumber);
    }
    uint32_t decision = 1;
    if (const auto onRing = OnRing.handler()) {
        TCallDaten call;
        call.Service = serviceOfCip(cip);
        call.CIPValue = cip;
        call.CallingPartyNumber = structBytes(Daten, ConnectInd::CallingPartyNumber);
        call.CallingPartySubaddress = structBytes(Daten, ConnectInd::CallingPartySubaddress);
        call.CalledPartyNumber = structBytes(Daten, ConnectInd::CalledPartyNumber);
        call.CalledPartySubaddress = structBytes(Daten, ConnectInd::CalledPartySubaddress);
        uint32_t answer = 1;
        if (guarded(IndicationContext, [&] { answer = onRing(this, call); }))
            decision = answer;
    }
    const bool takes = decision == 0 || decision == 0xF000 || decision == 0xF001;
    if (takes && m_state != 0)
        decision = 3; // user busy: the call there is stays
    else if (takes) {
        m_plci = plci;
        m_bProtocolMark = false;
        m_direction = 2;
        m_state = 1;
        m_service = serviceOfCip(cip);
        if (decision == 0xF000) {
            m_waitingMessage = MessageNumber;
            CapiSendType alert;
            alert.address = plci;
            PutRequest(capi::ALERT, alert);
        } else if (decision == 0) {
            ConnectResponse(0, plci, MessageNumber);
        }
        return;
    }
    ConnectResponse(uint16_t(decision), plci, MessageNumber);
}

void TCapi20Handler::callConnected(uint16_t MessageNumber, const IndicationDatenType &Daten)
{
    clearSlotQueue();
    m_state = 2;
    m_plci = Daten.dword(0);
    {
        const std::lock_guard lock(m_textLock);
        m_remoteNumber = structBytes(Daten, ConnectedNumber);
        if (m_remoteNumber.isEmpty())
            m_remoteNumber = m_direction == 1 ? m_dialledNumber : m_callingNumber;
    }
    CapiSendType p;
    p.address = m_plci;
    PutResponse(capi::CONNECT_ACTIVE, MessageNumber, p);
    guarded(IndicationContext, [&] { OnConnect(this); });
    if (m_autoBConnect && m_direction == 1 && m_state == 2)
        ConnectB3({});
}

void TCapi20Handler::b3Requested(uint16_t MessageNumber, const IndicationDatenType &Daten)
{
    const uint32_t ncci = Daten.dword(0);
    const CapiParameterType destNcpi = parameterAt(Daten, B3Ncpi);
    CapiParameterType ncpi;
    bool accept = true;
    if (const auto onRequest = OnRequestBConnect.handler()) {
        bool answer = true;
        if (guarded(IndicationContext, [&] { answer = onRequest(this, destNcpi, ncpi); }))
            accept = answer;
        else
            ncpi = {};
    }
    const int slot = accept ? takeSlot() : -1;
    CapiSendType p;
    p.address = ncci;
    if (slot >= 0) {
        setSlotNcci(slot, ncci);
        p.ncpi = ncpi;
    } else {
        p.reject = 1;
    }
    PutResponse(capi::CONNECT_B3, MessageNumber, p);
}

void TCapi20Handler::b3Active(uint16_t MessageNumber, const IndicationDatenType &Daten)
{
    const uint32_t ncci = Daten.dword(0);
    ++m_activeB3;
    m_lastNcci = ncci;
    m_state = 4;
    protocolsInForceFromProperties();
    const CapiParameterType ncpi = parameterAt(Daten, B3Ncpi);
    guarded(IndicationContext, [&] { OnGetBProtokollEvent(this, ncpi); });
    if (SupportsDTMF())
        startDtmf(ncci);
    else
        m_capiDTMF = false;
    CapiSendType p;
    p.address = ncci;
    PutResponse(capi::CONNECT_B3_ACTIVE, MessageNumber, p);
    if (slotOf(ncci) >= 0)
        guarded(IndicationContext, [&] { OnBConnect(this, ncci); });
}

void TCapi20Handler::dataReceived(uint16_t MessageNumber, const IndicationDatenType &Daten)
{
    const uint32_t ncci = Daten.dword(0);
    const uint16_t length = Daten.word(DataIndLength);
    const uint16_t handle = Daten.word(DataIndHandle);
    const uint16_t flags = Daten.word(DataIndFlags);
    const auto *data = reinterpret_cast<const uint8_t *>(uintptr_t(Daten.qword(DataIndPointer)));
    bool answer = true;
    const int index = slotOf(ncci);
    if (index >= 0) {
        // The driver's copy lasts only until its next message; events may fetch that.
        const QByteArray block = data ? QByteArray(reinterpret_cast<const char *>(data), length) : QByteArray();
        uint32_t refused = 0;
        Slot &slot = *m_slots[size_t(index)];
        {
            const std::lock_guard lock(m_readLock);
            if (!slotHas(index, ncci) || length == 0) {
                // nothing to keep
            } else if (!data) {
                refused = InfoIllegalParameter;
            } else if (length > slot.receiveSize) {
                refused = InfoDataLengthNotSupported;
            } else if (!slot.held.empty() || slot.stored == slot.bufferCount) {
                slot.held.push_back({MessageNumber, handle, flags, block});
                slot.receivedBytes += length;
                answer = false;
            } else {
                Slot::ReceiveEntry &entry = slot.receive[slot.receiveWrite];
                std::memcpy(entry.buffer.data(), block.constData(), length);
                entry.length = length;
                entry.readPosition = 0;
                entry.handle = handle;
                entry.flags = flags;
                slot.receiveWrite = (slot.receiveWrite + 1) % slot.bufferCount;
                ++slot.stored;
                slot.receivedBytes += length;
            }
        }
        if (refused)
            ReportError(capi::DATA_B3, capi::IND, refused);
        if (!refused && !m_capiDTMF && m_b2InForce == BITTRANS && OnReceiveDTMF.assigned()) {
            for (const char byte : block) {
                if (const char key = slot.detector.Detect(ALawDecode(uint8_t(byte))))
                    guarded(IndicationContext, [&] { OnReceiveDTMF(this, key); });
            }
        }
        guarded(IndicationContext, [&] { OnReceive(this, ncci, slot.receivedBytes); });
    }
    if (!answer)
        return;
    CapiSendType p;
    p.address = ncci;
    p.dataHandle = handle;
    PutResponse(capi::DATA_B3, MessageNumber, p);
}

void TCapi20Handler::b3Reset(uint16_t MessageNumber, const IndicationDatenType &Daten)
{
    const uint32_t ncci = Daten.dword(0);
    const int index = slotOf(ncci);
    if (index >= 0) {
        std::vector<HeldBlock> answer;
        {
            const std::scoped_lock lock(m_readLock, m_writeLock);
            if (slotHas(index, ncci))
                resetSlot(*m_slots[size_t(index)], answer);
        }
        answerHeld(ncci, answer);
        guarded(IndicationContext, [&] { OnBReset(this, ncci); });
    }
    CapiSendType p;
    p.address = ncci;
    PutResponse(capi::RESET_B3, MessageNumber, p);
}

void TCapi20Handler::b3Ended(uint16_t MessageNumber, const IndicationDatenType &Daten)
{
    const uint32_t ncci = Daten.dword(0);
    const uint32_t reason = Daten.word(B3EndReason);
    const CapiParameterType ncpi = parameterAt(Daten, B3EndNcpi);
    guarded(IndicationContext, [&] { OnGetBProtokollEvent(this, ncpi); });
    guarded(IndicationContext, [&] { OnBDisconnect(this, ncci, reason); });
    if (const int index = slotOf(ncci); index >= 0)
        freeSlot(index);
    decreaseNotBelowZero(m_activeB3);
    int state = m_state;
    while (m_activeB3 == 0 && state > 2 && !m_state.compare_exchange_weak(state, 2)) {
    }
    CapiSendType p;
    p.address = ncci;
    PutResponse(capi::DISCONNECT_B3, MessageNumber, p);
}

void TCapi20Handler::callEnded(uint16_t MessageNumber, const IndicationDatenType &Daten)
{
    const uint32_t plci = Daten.dword(0);
    if (plci == m_plci) {
        m_plci = None;
        m_lastNcci = None;
        for (int i = 0; i < SlotCount; ++i) {
            const uint32_t ncci = m_slots[size_t(i)]->ncci;
            if (ncci == None)
                continue;
            guarded(IndicationContext, [&] { OnBDisconnect(this, ncci, 0); });
            freeSlot(i);
        }
        // A slot still waiting for its CONNECT_B3_CONF has no call left either.
        freeAllSlots();
        clearSlotQueue();
        guarded(IndicationContext, [&] { OnDisconnect(this, Daten.word(DisconnectReason)); });
        m_activeB3 = 0;
        m_direction = 0;
        m_state = 0;
    }
    CapiSendType p;
    p.address = plci;
    PutResponse(capi::DISCONNECT, MessageNumber, p);
}

void TCapi20Handler::facility(uint16_t MessageNumber, const IndicationDatenType &Daten)
{
    const uint32_t address = Daten.dword(0);
    const uint16_t selector = Daten.word(FacilitySelector);
    const CapiParameterType parameter = parameterAt(Daten, FacilityParameter);
    guarded(IndicationContext, [&] { OnFacility(this, address, selector, parameter); });
    if (selector == FacilityDtmf) {
        for (int i = 0; i < std::min<int>(parameter.length, MaxDtmfDigits); ++i)
            guarded(IndicationContext, [&] { OnReceiveDTMF(this, char(parameter.data[size_t(i)])); });
    }
    CapiSendType p;
    p.address = address;
    p.facilitySelector = selector;
    PutResponse(capi::FACILITY, MessageNumber, p);
}

// ---- confirmations ---------------------------------------------------------------------------------------------

void TCapi20Handler::HandleConfirmation(uint32_t Command, uint16_t MessageNumber, ConfirmDatenType &Daten)
{
    Q_UNUSED(MessageNumber);
    const uint32_t info = Command == capi::DATA_B3        ? Daten.word(DataConfInfo)
                          : Command == capi::MANUFACTURER ? 0
                                                          : Daten.word(InfoOffset);
    uint32_t error = info;
    bool done = false;
    if (const auto onConfirm = OnConfirm.handler()) {
        if (!guarded(ConfirmationContext, [&] { onConfirm(this, Command, Daten, error, done); }))
            done = false;
    }
    if (!done) {
        error = info;
        if (Command == capi::ALERT && info == InfoAlertedElsewhere)
            error = 0;
        if (Command == capi::DATA_B3 && info == InfoWrongState && m_state != 4)
            error = 0;
    }
    // Reported first: a wait that ends on what follows may report an error of its own, which must stay last.
    if (error != 0)
        ReportError(Command, capi::CONF, error);
    if (done)
        return;
    switch (Command) {
    case capi::ALERT:
        if (info == InfoAlertedElsewhere && m_state == 1) {
            guarded(ConfirmationContext, [&] { OnDisconnect(this, 0); });
            m_direction = 0;
            m_state = 0;
            m_activeB3 = 0;
            m_plci = None;
        }
        return;
    case capi::CONNECT:
        if (info == 0) {
            m_plci = Daten.dword(0);
            m_confirmedPlci = Daten.dword(0);
            m_state = 1;
        }
        m_connectConf = true;
        return;
    case capi::DISCONNECT:
        freeAllSlots();
        return;
    case capi::SELECT_B_PROTOCOL:
        m_selectBProtocolConf = true;
        return;
    case capi::CONNECT_B3:
        b3Confirmed(Daten);
        return;
    case capi::DATA_B3:
        dataConfirmed(Daten);
        return;
    default:
        return;
    }
}

void TCapi20Handler::b3Confirmed(const ConfirmDatenType &Daten)
{
    const int slot = dequeueSlot();
    if (slot < 0)
        return;
    if (Daten.word(InfoOffset) < 0x1000)
        setSlotNcci(slot, Daten.dword(0));
    else
        freeSlot(slot);
}

void TCapi20Handler::dataConfirmed(const ConfirmDatenType &Daten)
{
    const uint32_t ncci = Daten.dword(0);
    const uint16_t handle = Daten.word(DataConfHandle);
    const int index = slotOf(ncci);
    if (index < 0)
        return;
    Slot &slot = *m_slots[size_t(index)];
    bool known = false;
    {
        const std::lock_guard lock(m_writeLock);
        if (!slotHas(index, ncci))
            return;
        if (handle < slot.bufferCount && slot.send[handle].state == Slot::Sent) {
            Slot::SendEntry &entry = slot.send[handle];
            known = true;
            --slot.unconfirmed;
            slot.queuedBytes -= entry.length;
            entry.length = 0;
            entry.state = Slot::Free;
        }
    }
    if (!known) {
        ReportError(capi::DATA_B3, capi::CONF, InfoIllegalParameter);
        return;
    }
    guarded(ConfirmationContext, [&] { OnSend(this, ncci); });
    workSendQueue(index, ncci);
}

// ---- release ---------------------------------------------------------------------------------------------------

void TCapi20Handler::BeforeRelease()
{
    if (m_state != 0 && !m_closing) {
        for (int i = 0; i < SlotCount; ++i) {
            const uint32_t ncci = m_slots[size_t(i)]->ncci;
            if (ncci == None)
                continue;
            guarded(
                ReleaseContext, [&] { OnBDisconnect(this, ncci, ReasonReleased); }, /*anyThread=*/true);
            decreaseNotBelowZero(m_activeB3);
            freeSlot(i);
        }
        m_state = 2;
        guarded(
            ReleaseContext, [&] { OnDisconnect(this, ReasonReleased); }, /*anyThread=*/true);
    }
    freeAllSlots();
    clearSlotQueue();
    m_plci = None;
    m_lastNcci = None;
    m_activeB3 = 0;
    m_direction = 0;
    m_state = 0;
}

// ---- reason texts ----------------------------------------------------------------------------------------------

QString TCapi20Handler::ReasonText(uint32_t Reason)
{
    static const std::pair<uint32_t, const char *> t30[] = {
        {0x3311, "T.30:Die Gegenstelle ist kein G3-Faxgerät"},
        {0x3312, "T.30:Fehler beim Verbindungsabgleich"},
        {0x3313, "T.30:Die Gegenstelle unterstützt den Transfermode nicht"},
        {0x3314, "T.30:Die Gegenstelle hat die Verbindung vorzeitig abgebrochen"},
        {0x3315, "T.30:Verbindungsabbruch wegen Datenfehler"},
        {0x3316, "T.30:Sendepuffer leer"},
        {0x3317, "T.30:Empfangspuffer übergelaufen"},
        {0x3318, "T.30:Verbindung abgebrochen"},
        {0x3319, "T.30:Fehler im Fax-Format-File"},
    };
    // Causes of ITU-T Q.850, reported as 0x3480 + cause.
    static const std::pair<uint32_t, const char *> causes[] = {
        {1, "Unallocated (unassigned) number"},
        {2, "No route to specified transit network"},
        {3, "No route to destination"},
        {6, "Channel unacceptable"},
        {7, "Call awarded and being delivered in an established channel"},
        {16, "Normal call clearing"},
        {17, "User busy"},
        {18, "No user responding"},
        {19, "No answer from user (user alerted)"},
        {21, "Call rejected"},
        {22, "Number changed"},
        {26, "Non-selected user clearing"},
        {27, "Destination out of order"},
        {28, "Invalid number format"},
        {29, "Facility rejected"},
        {30, "Response to STATUS ENQUIRY"},
        {31, "Normal, unspecified"},
        {34, "No circuit / channel available"},
        {38, "Network out of order"},
        {41, "Temporary failure"},
        {42, "Switching equipment congestion"},
        {43, "Access information discarded"},
        {44, "Requested circuit / channel not available"},
        {47, "Resources unavailable, unspecified"},
        {49, "Quality of service unavailable"},
        {50, "Requested facility not subscribed"},
        {57, "Bearer capability not authorized"},
        {58, "Bearer capability not presently available"},
        {63, "Service or option not available, unspecified"},
        {65, "Bearer capability not implemented"},
        {66, "Channel type not implemented"},
        {69, "Requested facility not implemented"},
        {70, "Only restricted digital information bearer capability is available"},
        {79, "Service or option not implemented, unspecified"},
        {81, "Invalid call reference value"},
        {82, "Identified channel does not exist"},
        {83, "A suspended call exists, but this call identity does not"},
        {84, "Call identity in use"},
        {85, "No call suspended"},
        {86, "Call having the requested call identity has been cleared"},
        {88, "Incompatible destination"},
        {91, "Invalid transit network selection"},
        {95, "Invalid message, unspecified"},
        {96, "Mandatory information element is missing"},
        {97, "Message type non-existent or not implemented"},
        {98, "Message not compatible with call state or message type non-existent or not implemented"},
        {99, "Information element non-existent or not implemented"},
        {100, "Invalid information element contents"},
        {101, "Message not compatible with call state"},
        {102, "Recovery on timer expiry"},
        {111, "Protocol error, unspecified"},
        {127, "Interworking, unspecified"},
    };
    for (const auto &[reason, text] : t30) {
        if (reason == Reason)
            return QString::fromUtf8(text);
    }
    if (Reason >= 0x3480 && Reason <= 0x34FF) {
        for (const auto &[cause, text] : causes) {
            if (0x3480 + cause == Reason)
                return QString::fromUtf8(text);
        }
    }
    return QStringLiteral("Unknown reason ") + QStringLiteral("%1").arg(Reason, 4, 16, QLatin1Char('0')).toUpper();
}
