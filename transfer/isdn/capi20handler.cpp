// TCapi20Handler: construction, the properties, the dispatch of confirmations and indications, the release,
// and the helpers that the handler's parts share (see capi20handler.h for the invariants and the states).
#include "transfer/isdn/capi20handler.h"

#include "general/foundation/qorinfo.h"
#include "transfer/isdn/capihandler_p.h"

#include <QCoreApplication>
#include <QScopeGuard>

#include <chrono>
#include <thread>

namespace {

using capihandler::IndicationContext;
// These context names go to postFailure, which hands them to the message service with the
// exception, so a failure shows whether a confirmation or the release raised it.
constexpr const char *ConfirmationContext = "TCapi20Handler.HandleConfirmation";
constexpr const char *ReleaseContext = "TCapi20Handler.BeforeRelease";

// The info mask bit of each TCapiInfo, in declaration order.
constexpr uint32_t InfoMaskBits[] = {0x40, 0x02, 0x04, 0x08, 0x20, 0x01, 0x10, 0x80, 0x100, 0x200, 0x400};

// Posts a failure of an event handler to the message service, after the message that raised it is handled.
void postFailure(const char *context, std::exception_ptr failure)
{
    // Without an application object there is no event loop to queue on, so the failure is dropped.
    QCoreApplication *app = QCoreApplication::instance();
    if (!app)
        return;
    // Queued on the application object, the lambda runs from the event loop only after the current
    // message handling returns, so the message that raised the failure is first handled to its
    // end; the context is copied into a QString.
    QMetaObject::invokeMethod(
        app,
        [text = QString::fromUtf8(context), failure] {
            // GlobalInfo is checked because it may be unset when the queued call runs.
            if (GlobalInfo)
                GlobalInfo->HandleException(text, failure, /*reraise=*/false);
        },
        Qt::QueuedConnection);
}

} // namespace

// ---- TFiFoBuffer -----------------------------------------------------------------------------------------------

TFiFoBuffer::TFiFoBuffer(int Size) : m_size(std::clamp(Size, 1, MaxSize)) {}

// Equal indices mean empty; the stored values stay but can no longer be read.
void TFiFoBuffer::Clear()
{
    m_write = 0;
    m_read = 0;
}

// When the write index catches the read index the ring was full, so the oldest value is skipped.
// Example with Size 4: Put 1, 2, 3, 4 leaves write 0 and read 0, so read moves to 1 and Get
// returns 2, 3, 4, which is Size - 1 values.
void TFiFoBuffer::Put(int Value)
{
    m_values[size_t(m_write)] = Value;
    m_write = (m_write + 1) % m_size;
    if (m_write == m_read)
        m_read = (m_read + 1) % m_size;
}

// Returns -1 when read equals write, which is the empty state.
int TFiFoBuffer::Get()
{
    if (m_read == m_write)
        return -1;
    const int value = m_values[size_t(m_read)];
    m_read = (m_read + 1) % m_size;
    return value;
}

// ---- construction ----------------------------------------------------------------------------------------------

TCapi20Handler::TCapi20Handler(QObject *Owner) : TCapi20Base(Owner)
{
    // Nothing is loaded from a stream here, so the driver library is bound at once (not registered).
    Loaded();
}

// m_closing is set before Release so that BeforeRelease only resets the state and raises no
// disconnect events into a handler being destroyed.
TCapi20Handler::~TCapi20Handler()
{
    m_closing = true;
    Release();
}

// The properties go through Dest's setters, so their rules apply: Buffers outside 1 to MaxBuffers
// is not taken, BufferSize is capped by Dest's BDataBlockSize, and setInfos rebuilds Dest's info
// mask and listens again when Dest is registered.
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
    Dest->setOwnNumber(m_ownNumber);
    Dest->setAutoBConnect(m_autoBConnect);
    Dest->setNebenStelle(m_nebenStelle);
    Dest->setAmtNr(m_amtNr);
    Dest->setExternLen(m_externLen);
    Dest->setCapiDTMF(m_capiDTMF);
    Dest->setOwnSubAdr(m_ownSubAdr);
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
    // std::exchange yields the old value, so only a real change clears the mark, and the next
    // buildBProtocol raises OnSetBProtokollEvent again.
    if (std::exchange(m_b1, value) != value)
        m_bProtocolMark = false;
}

void TCapi20Handler::setB2Protokol(TProtokolB2 value)
{
    if (std::exchange(m_b2, value) != value)
        m_bProtocolMark = false;
}

void TCapi20Handler::setB3Protokol(TProtokolB3 value)
{
    if (std::exchange(m_b3, value) != value)
        m_bProtocolMark = false;
}

void TCapi20Handler::setBuffers(uint32_t value)
{
    if (value >= 1 && value <= MaxBuffers)
        m_buffers = value;
}

// Example: with BDataBlockSize 2048, a value of 4096 becomes 2048.
void TCapi20Handler::setBufferSize(uint32_t value)
{
    // A chunk of 0 bytes would never move a byte.
    if (value > 0)
        m_bufferSize = std::min(value, bDataBlockSize());
}

// Each enum position selects its bit from InfoMaskBits: {Display, DisconnectCause} gives 0x04 |
// 0x01 = 0x05. An unchanged set returns early, and when registered the stored services are
// listened for again so that the driver gets the new mask.
void TCapi20Handler::setInfos(TInfoSet value)
{
    if (value.bits() == m_infos)
        return;
    m_infos = value.bits();
    m_infoMask = 0;
    for (size_t i = 0; i < std::size(InfoMaskBits); ++i) {
        if (value.contains(TCapiInfo(i)))
            m_infoMask |= InfoMaskBits[i];
    }
    if (isRegistered())
        Listen(TServiceSet::fromBits(m_listenServices));
}

// left() keeps at most MaxNumberLength characters; a shorter string is kept whole.
void TCapi20Handler::setOwnNumber(const QString &value)
{
    m_ownNumber = value.left(capihandler::MaxNumberLength);
}

void TCapi20Handler::setAmtNr(const QString &value)
{
    m_amtNr = value.left(capihandler::MaxNumberLength);
}

void TCapi20Handler::setOwnSubAdr(const QString &value)
{
    m_ownSubAdr = value.left(capihandler::MaxNumberLength);
}

// ---- shared helpers --------------------------------------------------------------------------------------------

bool TCapi20Handler::waitFor(const std::function<bool()> &done, int ms)
{
    // The deadline uses the steady clock. Each turn lets ProcessMessages handle the messages that
    // have arrived, which may set `done`, and it sleeps 1 ms only when still not done. At the
    // deadline `done` is checked once more. With ms 0 no message is processed: the result is
    // `done` as it stands.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (!done()) {
        if (std::chrono::steady_clock::now() >= deadline)
            return done();
        ProcessMessages();
        if (!done())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

// Outside message handling, and without `always`, the handler runs bare, so its exception reaches
// the application call that raised it. Inside, the exception is posted and false tells the caller
// to ignore the handler's Done.
bool TCapi20Handler::guarded(const char *context, const std::function<void()> &call, bool always)
{
    if (m_handling == 0 && !always) {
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

void TCapi20Handler::answer(uint8_t Command, uint16_t MessageNumber, const CapiSendType &Params)
{
    // A refused answer is reported; the indication counts as handled all the same.
    (void)PutResponse(Command, MessageNumber, Params);
}

// The mark is set before the event is raised, so OnSetBProtokollEvent comes only on the first
// build after a protocol property changed; the handler may edit `protocol` before it is returned.
CapiBProtocolType TCapi20Handler::buildBProtocol()
{
    CapiBProtocolType protocol;
    protocol.b1Protocol = m_b1;
    protocol.b2Protocol = m_b2;
    protocol.b3Protocol = m_b3;
    if (!std::exchange(m_bProtocolMark, true))
        guarded(IndicationContext, [&] { OnSetBProtokollEvent(this, protocol); });
    return protocol;
}

// Called when the driver has taken the property protocols (invariant 5).
void TCapi20Handler::protocolsInForceFromProperties()
{
    m_b1InForce = m_b1;
    m_b2InForce = m_b2;
    m_b3InForce = m_b3;
}

// True means ConnectB3 has to select the protocols before it asks for a B3 connection.
bool TCapi20Handler::protocolsDifferFromProperties() const
{
    return m_b1InForce != m_b1 || m_b2InForce != m_b2 || m_b3InForce != m_b3;
}

// ---- dispatch --------------------------------------------------------------------------------------------------

void TCapi20Handler::HandleIndication(uint32_t Command, uint16_t MessageNumber, IndicationDatenType &Daten)
{
    // m_handling counts the messages being handled, nested waits included; the scope guard
    // decrements it on every return path.
    ++m_handling;
    const auto handled = qScopeGuard([this] { --m_handling; });
    // Only a handler that set Done and did not throw skips the default handling below.
    if (OnIndication.assigned()) {
        bool done = false;
        if (guarded(IndicationContext, [&] { OnIndication(this, Command, MessageNumber, Daten, done); }) && done)
            return;
    }
    switch (Command) {
    case capi::CONNECT:
        return ringing(MessageNumber, Daten);
    case capi::CONNECT_ACTIVE:
        return callConnected(MessageNumber, Daten);
    case capi::CONNECT_B3:
        return b3Requested(MessageNumber, Daten);
    case capi::CONNECT_B3_ACTIVE:
        return b3Active(MessageNumber, Daten);
    case capi::DATA_B3:
        return dataReceived(MessageNumber, Daten);
    case capi::RESET_B3:
        return b3Reset(MessageNumber, Daten);
    case capi::DISCONNECT_B3:
        return b3Ended(MessageNumber, Daten);
    case capi::DISCONNECT:
        return callEnded(MessageNumber, Daten);
    case capi::INFO:
        return information(MessageNumber, Daten);
    case capi::FACILITY:
        return facility(MessageNumber, Daten);
    default:
        return; // not answered
    }
}

void TCapi20Handler::HandleConfirmation(uint32_t Command, uint16_t MessageNumber, ConfirmDatenType &Daten)
{
    Q_UNUSED(MessageNumber);
    ++m_handling;
    const auto handled = qScopeGuard([this] { --m_handling; });
    // A DATA_B3_CONF carries its info at its own offset, and MANUFACTURER has no info field, so it
    // counts as 0.
    const uint32_t info = Command == capi::DATA_B3        ? Daten.word(capihandler::DataConfInfo)
                          : Command == capi::MANUFACTURER ? 0
                                                          : Daten.word(capihandler::InfoOffset);
    uint32_t error = info;
    bool done = false;
    if (OnConfirm.assigned()) {
        // A throw sets done to false, so error is also reset to info below and whatever the
        // handler wrote is discarded.
        if (!guarded(ConfirmationContext, [&] { OnConfirm(this, Command, Daten, error, done); }))
            done = false;
    }
    if (!done) {
        error = info;
        // These two infos are not reported (error 0) but still reach the switch below.
        if (Command == capi::ALERT && info == capihandler::InfoAlertedElsewhere)
            error = 0;
        if (Command == capi::DATA_B3 && info == capihandler::InfoWrongState && m_state != TCallState::B3Active)
            error = 0;
    }
    // Reported first: a wait that ends on what follows may report an error of its own, which must stay last.
    if (error != 0)
        ReportError(Command, capi::CONF, error);
    if (done)
        return;
    switch (Command) {
    case capi::ALERT:
        return alertConfirmed(info);
    case capi::CONNECT:
        return callConfirmed(info, Daten);
    case capi::DISCONNECT:
        return disconnectConfirmed(Daten);
    case capi::SELECT_B_PROTOCOL:
        // Stored for ConnectB3, which waits for m_selectInfo after selecting the protocols.
        m_selectInfo = info;
        return;
    case capi::CONNECT_B3:
        return b3Confirmed(Daten);
    case capi::DATA_B3:
        return dataConfirmed(Daten);
    default:
        return;
    }
}

// ---- release ---------------------------------------------------------------------------------------------------

void TCapi20Handler::BeforeRelease()
{
    // Events are raised only for a live call outside destruction. `always` catches a throw because
    // a release may happen outside message handling. m_activeB3 is kept from going below 0.
    if (m_state != TCallState::NoCall && !m_closing) {
        for (int i = 0; i < SlotCount; ++i) {
            const uint32_t ncci = m_slots[size_t(i)].ncci();
            if (ncci == None)
                continue;
            guarded(
                ReleaseContext, [&] { OnBDisconnect(this, ncci, ReasonReleased); }, /*always=*/true);
            m_activeB3 = std::max(0, m_activeB3 - 1);
            freeSlot(i);
        }
        // Set to Connected before OnDisconnect; the full reset to NoCall follows below.
        m_state = TCallState::Connected;
        guarded(
            ReleaseContext, [&] { OnDisconnect(this, ReasonReleased); }, /*always=*/true);
    }
    // Runs on every release, the destructor's included, so no slot, PLCI or NCCI outlives the
    // registration.
    freeAllSlots();
    m_plci = None;
    m_lastNcci = None;
    m_activeB3 = 0;
    m_direction = TCallDirection::None;
    m_state = TCallState::NoCall;
}
