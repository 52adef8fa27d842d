// TCapi20Handler, the call: listening, dialling, answering and hanging up, and the indications and
// confirmations that move the call through its states.
#include "transfer/isdn/capi20handler.h"
#include "transfer/isdn/capihandler_p.h"

#include "platform/win/codec.h"

using namespace capihandler;

namespace {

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

QByteArray bytesOf(const QString &text)
{
    return win::toWin1252(text);
}

QByteArray structBytes(const ReceiveDatenType &daten, int offset)
{
    return daten.structAt(offset).left(MaxNumberLength);
}

// The connected or calling party number the handler sends: no type of number, presented.
CapiParameterType ownPartyNumber(const QString &number)
{
    return CapiParameterType::fromBytes(QByteArray("\x00\x80", 2) + bytesOf(number));
}

CapiParameterType subaddress(const QString &text)
{
    return CapiParameterType::fromBytes("\x80" + bytesOf(text));
}

} // namespace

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
    // A refused request is reported (OnError, the last error), and so is an error in its confirmation.
    (void)PutRequest(capi::LISTEN, p);
}

bool TCapi20Handler::Dial(const QString &Number, const QString &SubAddress, TCapiService Service)
{
    if (!isRegistered()) {
        ReportError(capi::CONNECT, capi::REQ, capi::ErrorNotRegistered);
        return false;
    }
    if (m_state != TCallState::NoCall) {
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
        called = (m_amtNr + number).left(MaxNumberLength);
    p.calledPartyNumber = CapiParameterType::fromBytes("\x80" + bytesOf(called));
    p.callingPartyNumber =
        m_ownNumber.isEmpty() ? CapiParameterType::fromBytes(QByteArray("\x00\xA0", 2)) : ownPartyNumber(m_ownNumber);
    if (!SubAddress.isEmpty())
        p.calledPartySubaddress = subaddress(SubAddress.left(MaxNumberLength));
    if (!m_ownSubAdr.isEmpty())
        p.callingPartySubaddress = subaddress(m_ownSubAdr);

    m_plci = None;
    m_connectConf = false;
    m_confirmedPlci = None;
    m_dialledNumber = bytesOf(number);
    if (!PutRequest(capi::CONNECT, p))
        return false;
    m_direction = TCallDirection::Outgoing;
    m_dialling = true;
    waitFor([this] { return m_connectConf; }, DialTimeoutMs);
    m_dialling = false;
    // What the confirmation brought: the call may be over already, its PLCI gone with it.
    if (m_confirmedPlci != None)
        return true;
    if (m_state == TCallState::NoCall)
        m_direction = TCallDirection::None;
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
        if (!m_ownNumber.isEmpty())
            p.connectedNumber = ownPartyNumber(m_ownNumber);
        if (!m_ownSubAdr.isEmpty())
            p.connectedSubaddress = subaddress(m_ownSubAdr);
    }
    return PutResponse(capi::CONNECT, MessageNumber, p);
}

bool TCapi20Handler::AcceptWaitingCall(uint16_t Reject)
{
    const int32_t waiting = std::exchange(m_waitingMessage, -1);
    if (waiting < 0 || m_plci == None) {
        ReportError(capi::CONNECT, capi::RESP, capi::ErrorNoWaitingCall);
        return false;
    }
    if (Reject == 0 && m_state > TCallState::SettingUp) {
        ReportError(capi::CONNECT, capi::RESP, capi::ErrorCallExists);
        // The waiting call is turned away as busy; a refused answer is reported as well.
        (void)ConnectResponse(3, m_plci, uint16_t(waiting));
        return false;
    }
    return ConnectResponse(Reject, m_plci, uint16_t(waiting));
}

bool TCapi20Handler::Hangup()
{
    if (m_state == TCallState::NoCall)
        return true;
    for (B3Slot &slot : m_slots) {
        // Each B3 connection goes with the call, cleared in time or not.
        if (slot.ncci() != None)
            (void)DisconnectB3(slot.ncci(), {});
    }
    if (m_plci == None) {
        m_state = TCallState::NoCall;
        return true;
    }
    m_state = TCallState::CallClearing;
    CapiSendType p;
    p.address = m_plci;
    if (!PutRequest(capi::DISCONNECT, p))
        return false;
    return waitFor([this] { return m_state == TCallState::NoCall; }, ClearTimeoutMs);
}

// ---- indications -----------------------------------------------------------------------------------------------

void TCapi20Handler::ringing(uint16_t MessageNumber, const IndicationDatenType &Daten)
{
    const uint32_t plci = Daten.dword(ConnectInd::Plci);
    const uint32_t cip = Daten.word(ConnectInd::CipValue);
    m_callingNumber = structBytes(Daten, ConnectInd::CallingPartyNumber);
    uint32_t decision = 1;
    if (OnRing.assigned()) {
        TCallDaten call;
        call.Service = serviceOfCip(cip);
        call.CIPValue = cip;
        call.CallingPartyNumber = m_callingNumber;
        call.CallingPartySubaddress = structBytes(Daten, ConnectInd::CallingPartySubaddress);
        call.CalledPartyNumber = structBytes(Daten, ConnectInd::CalledPartyNumber);
        call.CalledPartySubaddress = structBytes(Daten, ConnectInd::CalledPartySubaddress);
        uint32_t answer = 1;
        if (guarded(IndicationContext, [&] { answer = OnRing(this, call); }))
            decision = answer;
    }
    const bool takes = decision == 0 || decision == 0xF000 || decision == 0xF001;
    if (takes && m_state != TCallState::NoCall) {
        decision = 3; // user busy: the call there is stays
    } else if (takes) {
        m_plci = plci;
        m_bProtocolMark = false;
        m_direction = TCallDirection::Incoming;
        m_state = TCallState::SettingUp;
        m_service = serviceOfCip(cip);
        if (decision == 0xF000) {
            m_waitingMessage = MessageNumber;
            CapiSendType alert;
            alert.address = plci;
            // A refused alert is reported; the call still waits for AcceptWaitingCall.
            (void)PutRequest(capi::ALERT, alert);
        } else if (decision == 0) {
            // A refused answer is reported; the caller's side ends the call then.
            (void)ConnectResponse(0, plci, MessageNumber);
        }
        return;
    }
    (void)ConnectResponse(uint16_t(decision), plci, MessageNumber); // as above
}

void TCapi20Handler::callConnected(uint16_t MessageNumber, const IndicationDatenType &Daten)
{
    const uint32_t plci = Daten.dword(0);
    CapiSendType p;
    p.address = plci;
    answer(capi::CONNECT_ACTIVE, MessageNumber, p);
    if (plci != m_plci)
        return; // a call that Dial gave up on, being cleared
    m_slotQueue.Clear();
    m_state = TCallState::Connected;
    m_remoteNumber = structBytes(Daten, ConnectedNumber);
    if (m_remoteNumber.isEmpty())
        m_remoteNumber = m_direction == TCallDirection::Outgoing ? m_dialledNumber : m_callingNumber;
    guarded(IndicationContext, [&] { OnConnect(this); });
    // The call may have ended in the event; a refused B3 connection is reported by ConnectB3's requests.
    if (m_autoBConnect && m_direction == TCallDirection::Outgoing && m_state == TCallState::Connected)
        (void)ConnectB3({});
}

void TCapi20Handler::callEnded(uint16_t MessageNumber, const IndicationDatenType &Daten)
{
    const uint32_t plci = Daten.dword(0);
    if (plci == m_plci) {
        m_plci = None;
        m_lastNcci = None;
        for (B3Slot &slot : m_slots) {
            const uint32_t ncci = slot.ncci();
            if (ncci == None)
                continue;
            guarded(IndicationContext, [&] { OnBDisconnect(this, ncci, 0); });
            slot.free();
        }
        // A slot still waiting for its CONNECT_B3_CONF has no call left either.
        freeAllSlots();
        guarded(IndicationContext, [&] { OnDisconnect(this, Daten.word(DisconnectReason)); });
        m_activeB3 = 0;
        m_direction = TCallDirection::None;
        m_state = TCallState::NoCall;
    }
    CapiSendType p;
    p.address = plci;
    answer(capi::DISCONNECT, MessageNumber, p);
}

void TCapi20Handler::information(uint16_t MessageNumber, const IndicationDatenType &Daten)
{
    CapiParameterType element = parameterAt(Daten, InfoElement);
    guarded(IndicationContext, [&] { OnInfo(this, Daten.word(InfoNumber), element); });
    CapiSendType p;
    p.address = Daten.dword(0);
    answer(capi::INFO, MessageNumber, p);
}

// ---- confirmations ---------------------------------------------------------------------------------------------

void TCapi20Handler::alertConfirmed(uint32_t info)
{
    if (info != InfoAlertedElsewhere || m_state != TCallState::SettingUp)
        return;
    // Another application alerted first: the call is given up.
    guarded("TCapi20Handler.HandleConfirmation", [&] { OnDisconnect(this, 0); });
    m_direction = TCallDirection::None;
    m_state = TCallState::NoCall;
    m_activeB3 = 0;
    m_plci = None;
}

void TCapi20Handler::callConfirmed(uint32_t info, const ConfirmDatenType &Daten)
{
    m_connectConf = true;
    if (info != 0)
        return;
    const uint32_t plci = Daten.dword(0);
    if (!m_dialling) {
        // Dial has given up on this call and reported so: it is cleared, never taken. A refused request is
        // reported; the network ends the call then.
        CapiSendType p;
        p.address = plci;
        (void)PutRequest(capi::DISCONNECT, p);
        return;
    }
    m_plci = plci;
    m_confirmedPlci = plci;
    m_state = TCallState::SettingUp;
}

void TCapi20Handler::disconnectConfirmed(const ConfirmDatenType &Daten)
{
    if (Daten.dword(0) == m_plci)
        freeAllSlots();
}
