// TCapi20Handler, the B3 connections: their slots, setting them up and clearing them, and the data they carry
// (Read, Write, the send queue, received blocks and their confirmations).
#include "transfer/isdn/capi20handler.h"
#include "transfer/isdn/capihandler_p.h"

#include <QScopeGuard>

#include <chrono>
#include <thread>

using namespace capihandler;

// ---- slots -----------------------------------------------------------------------------------------------------

int TCapi20Handler::takeSlot()
{
    for (int i = 0; i < SlotCount; ++i) {
        B3Slot &slot = m_slots[size_t(i)];
        if (slot.inUse())
            continue;
        // Received blocks may be as long as the driver allows, sent ones as BufferSize says.
        slot.take(m_bufferSize, bDataBlockSize(), m_buffers);
        return i;
    }
    return -1;
}

void TCapi20Handler::freeSlot(int slot)
{
    m_slots[size_t(slot)].free();
}

void TCapi20Handler::freeAllSlots()
{
    for (B3Slot &slot : m_slots)
        slot.free();
    m_slotQueue.Clear();
}

int TCapi20Handler::slotOf(uint32_t ncci) const
{
    if (ncci == None)
        return -1;
    for (int i = 0; i < SlotCount; ++i) {
        if (m_slots[size_t(i)].has(ncci))
            return i;
    }
    return -1;
}

void TCapi20Handler::leaveSlotQueue(int slot)
{
    std::vector<int> kept;
    for (int number = m_slotQueue.Get(); number >= 0; number = m_slotQueue.Get()) {
        if (number != slot + 1)
            kept.push_back(number);
    }
    for (int number : kept)
        m_slotQueue.Put(number);
}

// ---- setting up and clearing -----------------------------------------------------------------------------------

bool TCapi20Handler::ConnectB3(const CapiParameterType &NCPI)
{
    if (m_state == TCallState::NoCall || m_state == TCallState::SettingUp)
        return false;
    const int slot = takeSlot();
    if (slot < 0)
        return false;
    m_slotQueue.Put(slot + 1);
    const auto giveBack = [&] {
        leaveSlotQueue(slot);
        freeSlot(slot);
        return false;
    };
    if (protocolsDifferFromProperties()) {
        const uint32_t plci = m_plci;
        const bool selected = selectProtocols();
        if (m_plci != plci)
            return false; // the call ended meanwhile, and its slots with it
        if (!selected)
            return giveBack();
    }
    CapiSendType p;
    p.address = m_plci;
    p.ncpi = NCPI;
    if (!PutRequest(capi::CONNECT_B3, p))
        return giveBack();
    m_state = TCallState::B3Requested;
    return true;
}

// Selects the protocols of the properties for the call and waits for the confirmation: the protocols in force
// become the properties only when the driver took them.
bool TCapi20Handler::selectProtocols()
{
    m_bProtocolMark = false;
    CapiSendType select;
    select.address = m_plci;
    select.bProtocol = buildBProtocol();
    m_selectInfo.reset();
    if (!PutRequest(capi::SELECT_B_PROTOCOL, select))
        return false;
    waitFor([this] { return m_selectInfo.has_value(); }, DialTimeoutMs);
    if (m_selectInfo != 0u)
        return false; // refused (reported with the confirmation) or not confirmed in time
    protocolsInForceFromProperties();
    return true;
}

bool TCapi20Handler::DisconnectB3(uint32_t NCCI, const CapiParameterType &NCPI)
{
    const int index = slotOf(NCCI);
    if (index < 0)
        return true;
    const B3Slot &slot = m_slots[size_t(index)];
    const TCallState before = std::exchange(m_state, TCallState::B3Clearing);
    // A B3 connection that did not go (the request refused, or no end within the time) is as it was: Write
    // goes on working on it.
    const auto stillThere = qScopeGuard([&] {
        if (slot.has(NCCI) && m_state == TCallState::B3Clearing)
            m_state = before;
    });
    // What Write queued goes out before the B3 connection is cleared.
    waitFor([&] { return !slot.has(NCCI) || slot.queuedBytes() == 0; }, ClearTimeoutMs);
    CapiSendType p;
    p.address = NCCI;
    p.ncpi = NCPI;
    if (!PutRequest(capi::DISCONNECT_B3, p))
        return false;
    return waitFor([&] { return !slot.has(NCCI); }, ClearTimeoutMs);
}

void TCapi20Handler::b3Confirmed(const ConfirmDatenType &Daten)
{
    const int number = m_slotQueue.Get();
    if (number < 1 || number > SlotCount)
        return;
    B3Slot &slot = m_slots[size_t(number - 1)];
    if (Daten.word(InfoOffset) < 0x1000) {
        slot.setNcci(Daten.dword(0));
        return;
    }
    slot.free();
    // The B3 connection did not come: the call is as it was before ConnectB3.
    if (m_state == TCallState::B3Requested)
        m_state = m_activeB3 > 0 ? TCallState::B3Active : TCallState::Connected;
}

void TCapi20Handler::b3Requested(uint16_t MessageNumber, const IndicationDatenType &Daten)
{
    const uint32_t ncci = Daten.dword(0);
    const CapiParameterType destNcpi = parameterAt(Daten, B3Ncpi);
    CapiParameterType ncpi;
    // A B3 connection of a call that is not the handler's (one Dial gave up on) is refused unasked.
    bool accept = plciOf(ncci) == m_plci;
    if (accept && OnRequestBConnect.assigned()) {
        bool answer = true;
        if (guarded(IndicationContext, [&] { answer = OnRequestBConnect(this, destNcpi, ncpi); }))
            accept = answer;
        else
            ncpi = {};
    }
    const int slot = accept ? takeSlot() : -1;
    CapiSendType p;
    p.address = ncci;
    if (slot >= 0) {
        m_slots[size_t(slot)].setNcci(ncci);
        p.ncpi = ncpi;
    } else {
        p.reject = 1;
    }
    answer(capi::CONNECT_B3, MessageNumber, p);
}

void TCapi20Handler::b3Active(uint16_t MessageNumber, const IndicationDatenType &Daten)
{
    const uint32_t ncci = Daten.dword(0);
    ++m_activeB3;
    m_lastNcci = ncci;
    m_state = TCallState::B3Active;
    protocolsInForceFromProperties();
    const CapiParameterType ncpi = parameterAt(Daten, B3Ncpi);
    guarded(IndicationContext, [&] { OnGetBProtokollEvent(this, ncpi); });
    if (SupportsDTMF())
        startDtmf(ncci);
    else
        m_capiDTMF = false;
    CapiSendType p;
    p.address = ncci;
    answer(capi::CONNECT_B3_ACTIVE, MessageNumber, p);
    if (slotOf(ncci) >= 0)
        guarded(IndicationContext, [&] { OnBConnect(this, ncci); });
}

void TCapi20Handler::b3Reset(uint16_t MessageNumber, const IndicationDatenType &Daten)
{
    const uint32_t ncci = Daten.dword(0);
    if (const int index = slotOf(ncci); index >= 0) {
        for (const B3Slot::HeldBlock &block : m_slots[size_t(index)].reset())
            answerData(ncci, block);
        guarded(IndicationContext, [&] { OnBReset(this, ncci); });
    }
    CapiSendType p;
    p.address = ncci;
    answer(capi::RESET_B3, MessageNumber, p);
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
    m_activeB3 = std::max(0, m_activeB3 - 1);
    if (m_activeB3 == 0 && m_state > TCallState::Connected)
        m_state = TCallState::Connected;
    CapiSendType p;
    p.address = ncci;
    answer(capi::DISCONNECT_B3, MessageNumber, p);
}

// ---- data ------------------------------------------------------------------------------------------------------

uint32_t TCapi20Handler::Read(uint32_t NCCI, void *Buffer, uint32_t Count)
{
    const int index = slotOf(NCCI);
    if (index < 0 || !Buffer || Count == 0)
        return 0;
    std::optional<B3Slot::HeldBlock> freed;
    const uint32_t n = m_slots[size_t(index)].read(Buffer, Count, freed);
    if (freed)
        answerData(NCCI, *freed);
    return n;
}

uint32_t TCapi20Handler::Write(uint32_t NCCI, const void *Data, uint32_t Count)
{
    return WriteWithFlags(NCCI, Data, Count, 0);
}

uint32_t TCapi20Handler::WriteWithFlags(uint32_t NCCI, const void *Data, uint32_t Count, uint16_t Flags)
{
    const int index = slotOf(NCCI);
    if (index < 0 || !Data)
        return 0;
    B3Slot &slot = m_slots[size_t(index)];
    const auto *bytes = static_cast<const uint8_t *>(Data);
    const auto going = [&] { return m_state == TCallState::B3Active && isRegistered() && slot.has(NCCI); };
    uint32_t queued = 0;
    while (queued < Count) {
        while (going() && !slot.canQueue()) {
            ProcessMessages();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        if (!going())
            break;
        queued += slot.queue(bytes + queued, Count - queued, Flags);
        workSendQueue(index);
    }
    return queued;
}

// Puts the queued entries of the slot in order while fewer than max(BDataBlocks - 1, 1) are unconfirmed.
void TCapi20Handler::workSendQueue(int index)
{
    B3Slot &slot = m_slots[size_t(index)];
    const uint32_t limit = std::max<uint32_t>(bDataBlocks(), 2) - 1;
    while (const std::optional<B3Slot::Outgoing> out = slot.nextToSend(limit)) {
        CapiSendType p;
        p.address = slot.ncci();
        p.data = out->data;
        p.dataLength = out->length;
        p.dataHandle = out->handle;
        p.flags = out->flags;
        // A block the driver did not take is reported and given up; its entry is free again, also when the
        // report throws back to the caller.
        bool taken = false;
        const auto givenUp = qScopeGuard([&] {
            if (!taken)
                slot.unsent(out->handle);
        });
        taken = PutRequest(capi::DATA_B3, p);
    }
}

void TCapi20Handler::answerData(uint32_t ncci, const B3Slot::HeldBlock &block)
{
    CapiSendType p;
    p.address = ncci;
    p.dataHandle = block.handle;
    answer(capi::DATA_B3, block.messageNumber, p);
}

void TCapi20Handler::dataReceived(uint16_t MessageNumber, const IndicationDatenType &Daten)
{
    const uint32_t ncci = Daten.dword(capi::DataB3Ind::Ncci);
    const uint16_t length = Daten.word(capi::DataB3Ind::Length);
    const B3Slot::HeldBlock block{
        MessageNumber, Daten.word(capi::DataB3Ind::Handle), Daten.word(capi::DataB3Ind::Flags), {}};
    // The block lies in the copy of the message that is being handled.
    const auto *data = reinterpret_cast<const char *>(uintptr_t(Daten.qword(capi::DataB3Ind::Data64)));
    bool answerNow = true;
    if (const int index = slotOf(ncci); index >= 0) {
        B3Slot &slot = m_slots[size_t(index)];
        uint32_t refused = 0;
        if (length > 0 && !data) {
            refused = InfoIllegalParameter;
        } else if (length > 0) {
            const QByteArrayView bytes(data, length);
            switch (slot.store(MessageNumber, block.handle, block.flags, bytes)) {
            case B3Slot::Stored::TooLong:
                refused = InfoDataLengthNotSupported;
                break;
            case B3Slot::Stored::Held:
                answerNow = false;
                [[fallthrough]];
            case B3Slot::Stored::Kept:
                detectDtmf(slot, bytes);
                break;
            }
        }
        if (refused)
            ReportError(capi::DATA_B3, capi::IND, refused);
        guarded(IndicationContext, [&] { OnReceive(this, ncci, slot.receivedBytes()); });
    }
    if (answerNow)
        answerData(ncci, block);
}

void TCapi20Handler::dataConfirmed(const ConfirmDatenType &Daten)
{
    const uint32_t ncci = Daten.dword(0);
    const int index = slotOf(ncci);
    if (index < 0)
        return;
    if (!m_slots[size_t(index)].confirmed(Daten.word(DataConfHandle))) {
        ReportError(capi::DATA_B3, capi::CONF, InfoIllegalParameter);
        return;
    }
    guarded("TCapi20Handler.HandleConfirmation", [&] { OnSend(this, ncci); });
    // The event may have ended the B3 connection.
    if (m_slots[size_t(index)].has(ncci))
        workSendQueue(index);
}
