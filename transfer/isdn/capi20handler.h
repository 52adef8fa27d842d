// TCapi20Handler: one ISDN call with up to four B3 (logical data) connections over CAPI 2.0. It listens for
// calls, dials, accepts or rejects them, sets up and clears B3 connections with the chosen B1/B2/B3 protocols,
// moves data through a receive ring and a send queue per B3 connection (a B3Slot), and answers every
// indication that has to be answered. What happens reaches its owner and the attached protocols
// (TCapiProtokoll) through sixteen single-handler events.
//
// Threads. The handler lives on the thread that owns it (see TCapi20Base): its requests, its waits, the
// handling of every message and every event happen there, one after the other, so its state needs no lock.
// Its waits (Dial, ConnectB3 when it selects new protocols, DisconnectB3, Hangup, and Write while the send
// entries are full) call ProcessMessages, which handles the messages that arrive meanwhile, nested.
//
// Its jobs, one place each: the properties, the dispatch of messages and the release (capi20handler.cpp); the
// call: listening, dialling, answering, hanging up (capicall.cpp); the B3 connections, their slots and their
// data (capib3.cpp, with B3Slot holding the rings); DTMF (capidtmf.cpp); the reason texts (capitexts.cpp).
//
// Invariants:
//  1. No block that the driver was told arrived (DATA_B3_RESP) is lost (B3Slot). A block longer than an entry
//     (BDataBlockSize) is refused: answered, not stored, reported as 0x300C.
//  2. At most max(BDataBlocks - 1, 1) DATA_B3_REQ per NCCI are unconfirmed; DATA_B3_REQs leave in the order
//     Write queued their chunks. A DATA_B3_CONF whose handle names no sent entry is reported and ignored.
//  3. Write returns the bytes it queued: fewer than asked when the B3 connection ends or changes meanwhile.
//  4. Each CONNECT_B3_CONF fills the slot that its CONNECT_B3_REQ reserved: a request that fails, or a
//     confirmation with an error, frees its slot, leaves the slot queue and takes the call state back.
//  5. The protocols in force change only when the driver has taken them: with the call's CONNECT (dialled or
//     answered) and with a SELECT_B_PROTOCOL that was confirmed without error, which ConnectB3 awaits before it
//     asks for the B3 connection.
//  6. A call that Dial gave up on (no CONNECT_CONF within 5000 ms) never becomes the handler's call: when its
//     confirmation comes late, the call is cleared at once.
//  7. An exception escaping an event while a message is handled goes to the message service (context
//     "TCapi20Handler.HandleIndication" or "TCapi20Handler.HandleConfirmation"); the message is handled and
//     answered as without that handler. An event raised by a call of the application throws back to it.
//
// Call states (callState()), entered by:
//   NoCall        start, DISCONNECT_IND of the own PLCI, Hangup, ALERT_CONF info 3 in SettingUp, release
//   SettingUp     CONNECT_CONF info 0 (outgoing), a call accepted or kept by OnRing (incoming)
//   Connected     CONNECT_ACTIVE_IND, DISCONNECT_B3_IND of the last B3 connection, a failed CONNECT_B3
//   B3Requested   ConnectB3
//   B3Active      CONNECT_B3_ACTIVE_IND
//   B3Clearing    DisconnectB3 (left for the state before when the B3 connection does not go)
//   CallClearing  Hangup with a PLCI
#pragma once

#include "transfer/isdn/b3slot.h"
#include "transfer/isdn/capi20base.h"
#include "transfer/isdn/capievent.h"

#include <QByteArray>
#include <QString>

#include <array>
#include <functional>
#include <initializer_list>
#include <optional>

// The protocols of the three B channel layers; each value is the CAPI 2.0 protocol number.
enum TProtokolB1 : uint16_t {
    HDLC_64K = 0,
    TRANS_64K = 1,
    V110_ASYNCH = 2,
    V110_SYNCH = 3,
    T30_B1 = 4,
    INV_HDLC_64K = 5,
    ADD_56K = 6,
    MODEM = 7,
    ASYNCH_MODEM = 8,
    SYNCH_MODEM = 9,
    B1_None = 10,
};
enum TProtokolB2 : uint16_t {
    X75 = 0,
    BITTRANS = 1,
    SDLC = 2,
    LAPD = 3,
    T30_B2 = 4,
    PPP = 5,
    B2_TRANSPARENT = 6,
    B2_MODEM = 7,
    X75_V42 = 8,
    V120_ASYNCH = 9,
    V120_V42 = 10,
    V120_TRANSPARENT = 11,
    B2_None = 12,
};
enum TProtokolB3 : uint16_t {
    B3_TRANSPARENT = 0,
    T90NL = 1,
    ISO8208 = 2,
    X25 = 3,
    T30_B3 = 4,
    T30_EXT = 5,
    B3_RESERVE = 6,
    B3_MODEM = 7,
    B3_None = 8,
};

// The kinds of call information that INFO_IND brings when selected (scoped: "Display" and friends are common
// names elsewhere).
enum class TCapiInfo : uint8_t {
    Gebuehren,       // charging, info mask 0x40
    DatumZeit,       // date and time, 0x02
    Display,         // 0x04
    UserToUser,      // user-user information, 0x08
    Facilities,      // facility, 0x20
    DisconnectCause, // cause, 0x01
    RufStatus,       // call progression, 0x10
    CalledNumber,    // called party number, 0x80
    CannelID,        // channel identification, 0x100
    EarlyB3,         // 0x200
    Redirecting,     // 0x400
};

// The service of a call, 0 to 9 (dialled as a CIP value; an incoming CIP value maps back, 9 for any other).
using TCapiService = uint8_t;

// A small set of enumeration values (0 to 31).
template <typename E> class TCapiSet
{
public:
    constexpr TCapiSet() = default;
    constexpr TCapiSet(std::initializer_list<E> items)
    {
        for (E item : items)
            m_bits |= bit(item);
    }
    static constexpr TCapiSet fromBits(uint32_t bits)
    {
        TCapiSet set;
        set.m_bits = bits;
        return set;
    }
    constexpr bool contains(E item) const { return m_bits & bit(item); }
    constexpr bool empty() const { return m_bits == 0; }
    constexpr uint32_t bits() const { return m_bits; }
    constexpr bool operator==(const TCapiSet &) const = default;

private:
    static constexpr uint32_t bit(E item) { return 1u << (unsigned(item) & 31); }
    uint32_t m_bits = 0;
};
using TInfoSet = TCapiSet<TCapiInfo>;
using TServiceSet = TCapiSet<TCapiService>;

// What OnRing learns of an incoming call. The numbers and subaddresses hold the content of their CAPI struct,
// at most 32 bytes: a calling party number starts with its octets of type and presentation, a called party
// number and a subaddress with their type octet.
struct TCallDaten
{
    uint8_t Service = 9;
    uint32_t CIPValue = 0;
    QByteArray CallingPartyNumber;
    QByteArray CallingPartySubaddress;
    QByteArray CalledPartyNumber;
    QByteArray CalledPartySubaddress;
};

// A ring of at most 128 integers: Put drops the oldest value when the ring is full (Size - 1 values fit),
// Get returns -1 when it is empty.
class TFiFoBuffer
{
public:
    static constexpr int MaxSize = 128;
    explicit TFiFoBuffer(int Size);
    void Clear();
    void Put(int Value);
    int Get();

private:
    std::array<int, MaxSize> m_values{};
    int m_size;
    int m_write = 0;
    int m_read = 0;
};

// The call states (see the table above); each has its number of the handler's state table (0 to 6).
enum class TCallState : uint8_t {
    NoCall = 0,
    SettingUp = 1,    // call being set up
    Connected = 2,    // call connected, no B3 connection
    B3Requested = 3,  // B3 connection requested
    B3Active = 4,     // B3 connection active
    B3Clearing = 5,   // B3 connection being cleared
    CallClearing = 6, // call being cleared
};

// Who placed the call.
enum class TCallDirection : uint8_t { None = 0, Outgoing = 1, Incoming = 2 };

class TCapi20Handler : public TCapi20Base
{
    Q_OBJECT
public:
    // "No PLCI" and "no NCCI".
    static constexpr uint32_t None = B3Slot::NoNcci;
    static constexpr int SlotCount = 4;
    static constexpr int MaxBuffers = B3Slot::MaxBuffers;
    // Disconnect reason of calls and B3 connections ended by the release of the registration.
    static constexpr uint32_t ReasonReleased = 0x8005;

    explicit TCapi20Handler(QObject *Owner = nullptr);
    ~TCapi20Handler() override;

    using TCapi20Base::AssignTo;
    // Copies the settings and event handlers of both classes (not Version) into Dest.
    void AssignTo(TCapi20Handler *Dest) const;

    // LISTEN_REQ for the calls of these services; the empty set stops incoming calls.
    void Listen(TServiceSet Services);
    // CONNECT_REQ; true when CAPI gave the call a PLCI within 5000 ms. Own errors: 0x6004 not registered,
    // 0x6006 a call exists, 0x6008 no PLCI.
    [[nodiscard]] bool Dial(const QString &Number, const QString &SubAddress, TCapiService Service);
    [[nodiscard]] bool ConnectResponse(uint16_t Reject, uint32_t PLCI, uint16_t MessageNumber);
    // Answers the call that OnRing kept with 0xF000 (0 accepts); 0x6007 without one.
    [[nodiscard]] bool AcceptWaitingCall(uint16_t Reject);
    // Asks for a B3 connection, after selecting new protocols when the properties changed; false when the call
    // is not connected, no slot is free, or a request failed or was refused.
    [[nodiscard]] bool ConnectB3(const CapiParameterType &NCPI);
    // Clears the B3 connection after its data went out; true when it is gone within 10000 ms.
    [[nodiscard]] bool DisconnectB3(uint32_t NCCI, const CapiParameterType &NCPI);
    // Clears the B3 connections and the call; true when the call is gone within 10000 ms.
    [[nodiscard]] bool Hangup();
    // Up to Count bytes of the oldest received block (never more than one block).
    [[nodiscard]] uint32_t Read(uint32_t NCCI, void *Buffer, uint32_t Count);
    // Queues Count bytes in chunks of BufferSize and returns the bytes queued (see the invariants).
    [[nodiscard]] uint32_t Write(uint32_t NCCI, const void *Data, uint32_t Count);
    [[nodiscard]] uint32_t WriteWithFlags(uint32_t NCCI, const void *Data, uint32_t Count, uint16_t Flags);

    static QString ReasonText(uint32_t Reason);

    // State, for the ISDN connection and the attached protocols.
    TCallState callState() const { return m_state; }
    TCallDirection callDirection() const { return m_direction; }
    uint32_t plci() const { return m_plci; }
    uint32_t activeNcci() const { return m_lastNcci; } // the NCCI that became active last
    int activeB3Connections() const { return m_activeB3; }
    TCapiService callService() const { return m_service; }
    QByteArray remoteNumber() const { return m_remoteNumber; }
    bool hasWaitingCall() const { return m_waitingMessage >= 0; }

    // Properties.
    TVersionStr version() const { return QStringLiteral("2.10"); }
    void setVersion(const TVersionStr &) {}
    TProtokolB1 b1Protokol() const { return m_b1; }
    void setB1Protokol(TProtokolB1 value);
    TProtokolB2 b2Protokol() const { return m_b2; }
    void setB2Protokol(TProtokolB2 value);
    TProtokolB3 b3Protokol() const { return m_b3; }
    void setB3Protokol(TProtokolB3 value);
    uint32_t buffers() const { return m_buffers; }
    void setBuffers(uint32_t value); // 1 to 8; other values are ignored
    uint32_t bufferSize() const { return m_bufferSize; }
    void setBufferSize(uint32_t value); // at most BDataBlockSize; 0 is ignored
    TInfoSet infos() const { return TInfoSet::fromBits(m_infos); }
    void setInfos(TInfoSet value); // listens again when registered
    QString ownNumber() const { return m_ownNumber; }
    void setOwnNumber(const QString &value); // 32 characters
    bool autoBConnect() const { return m_autoBConnect; }
    void setAutoBConnect(bool value) { m_autoBConnect = value; }
    bool nebenStelle() const { return m_nebenStelle; }
    void setNebenStelle(bool value) { m_nebenStelle = value; }
    QString amtNr() const { return m_amtNr; }
    void setAmtNr(const QString &value); // 32 characters
    uint32_t externLen() const { return m_externLen; }
    void setExternLen(uint32_t value) { m_externLen = value; }
    bool capiDTMF() const { return m_capiDTMF; }
    void setCapiDTMF(bool value); // stays false while the controller offers no DTMF
    QString ownSubAdr() const { return m_ownSubAdr; }
    void setOwnSubAdr(const QString &value); // 32 characters

    // Events, in published order.
    CapiEvent<void(TCapi20Handler *Sender, uint32_t CommandID, ConfirmDatenType &Daten, uint32_t &ErrorCode,
                   bool &Done)>
        OnConfirm{this};
    CapiEvent<void(TCapi20Handler *Sender, uint32_t CommandID, uint16_t MsgID, IndicationDatenType &Daten, bool &Done)>
        OnIndication{this};
    CapiEvent<void(TCapi20Handler *Sender, uint32_t Grund)> OnDisconnect{this};
    CapiEvent<void(TCapi20Handler *Sender, uint32_t NCCI, uint32_t Grund)> OnBDisconnect{this};
    // 0 accepts, 0xF000 keeps the call for AcceptWaitingCall, 0xF001 takes it unanswered, any other value
    // rejects it with that reject value (1 ignore, 2 normal call clearing, 3 user busy ...).
    CapiEvent<uint32_t(TCapi20Handler *Sender, const TCallDaten &CallDaten)> OnRing{this};
    CapiEvent<void(TCapi20Handler *Sender)> OnConnect{this};
    CapiEvent<bool(TCapi20Handler *Sender, const CapiParameterType &DestNCPI, CapiParameterType &NCPI)>
        OnRequestBConnect{this};
    CapiEvent<void(TCapi20Handler *Sender, uint32_t NCCI)> OnBConnect{this};
    CapiEvent<void(TCapi20Handler *Sender, uint32_t NCCI)> OnBReset{this};
    // Count: the bytes received on NCCI and not read yet.
    CapiEvent<void(TCapi20Handler *Sender, uint32_t NCCI, uint32_t Count)> OnReceive{this};
    CapiEvent<void(TCapi20Handler *Sender, uint32_t NCCI)> OnSend{this};
    CapiEvent<void(TCapi20Handler *Sender, uint32_t Info, CapiParameterType &InfoDaten)> OnInfo{this};
    CapiEvent<void(TCapi20Handler *Sender, CapiBProtocolType &ProtokollParam)> OnSetBProtokollEvent{this};
    CapiEvent<void(TCapi20Handler *Sender, const CapiParameterType &NCPI)> OnGetBProtokollEvent{this};
    CapiEvent<void(TCapi20Handler *Sender, uint32_t NCCI, uint16_t Selector, const CapiParameterType &Parameter)>
        OnFacility{this};
    CapiEvent<void(TCapi20Handler *Sender, char Taste)> OnReceiveDTMF{this, [this] { receiveDtmfChanged(); }};

protected:
    void BeforeRelease() override;
    void HandleIndication(uint32_t Command, uint16_t MessageNumber, IndicationDatenType &Daten) override;
    void HandleConfirmation(uint32_t Command, uint16_t MessageNumber, ConfirmDatenType &Daten) override;

private:
    // ---- the call (capicall.cpp) ----
    void ringing(uint16_t MessageNumber, const IndicationDatenType &Daten);
    void callConnected(uint16_t MessageNumber, const IndicationDatenType &Daten);
    void callEnded(uint16_t MessageNumber, const IndicationDatenType &Daten);
    void information(uint16_t MessageNumber, const IndicationDatenType &Daten);
    void alertConfirmed(uint32_t info);
    void callConfirmed(uint32_t info, const ConfirmDatenType &Daten);
    void disconnectConfirmed(const ConfirmDatenType &Daten);

    // ---- B3 connections, slots and data (capib3.cpp) ----
    int takeSlot();
    void freeSlot(int slot);
    void freeAllSlots();
    int slotOf(uint32_t ncci) const;
    void leaveSlotQueue(int slot);
    bool selectProtocols();
    void b3Requested(uint16_t MessageNumber, const IndicationDatenType &Daten);
    void b3Active(uint16_t MessageNumber, const IndicationDatenType &Daten);
    void dataReceived(uint16_t MessageNumber, const IndicationDatenType &Daten);
    void b3Reset(uint16_t MessageNumber, const IndicationDatenType &Daten);
    void b3Ended(uint16_t MessageNumber, const IndicationDatenType &Daten);
    void b3Confirmed(const ConfirmDatenType &Daten);
    void dataConfirmed(const ConfirmDatenType &Daten);
    void workSendQueue(int slot);
    void answerData(uint32_t ncci, const B3Slot::HeldBlock &block);

    // ---- DTMF (capidtmf.cpp) ----
    void startDtmf(uint32_t ncci);
    void stopDtmf(uint32_t ncci);
    bool dtmfProtocols() const;
    void putDtmfFacility(uint32_t ncci, uint16_t function);
    void receiveDtmfChanged();
    void detectDtmf(B3Slot &slot, QByteArrayView block);
    void facility(uint16_t MessageNumber, const IndicationDatenType &Daten);

    // ---- shared ----
    CapiBProtocolType buildBProtocol();
    void protocolsInForceFromProperties();
    bool protocolsDifferFromProperties() const;
    // Calls ProcessMessages until `done` or `ms` have passed; returns `done`.
    bool waitFor(const std::function<bool()> &done, int ms);
    // Runs an event handler; see invariant 7. `always` catches also outside the handling of a message. False
    // when it threw.
    bool guarded(const char *context, const std::function<void()> &call, bool always = false);
    // Puts an answer whose failure only the report tells about: the indication it answers is handled.
    void answer(uint8_t Command, uint16_t MessageNumber, const CapiSendType &Params);

    // Properties.
    TProtokolB1 m_b1 = HDLC_64K;
    TProtokolB2 m_b2 = X75;
    TProtokolB3 m_b3 = B3_TRANSPARENT;
    uint32_t m_buffers = 4;
    uint32_t m_bufferSize = 2048;
    uint32_t m_infos = 0;
    bool m_autoBConnect = true;
    bool m_nebenStelle = false;
    uint32_t m_externLen = 3;
    bool m_capiDTMF = false;
    QString m_ownNumber;
    QString m_amtNr;
    QString m_ownSubAdr;

    // B3 connections: the slots, and the queue of those whose CONNECT_B3_CONF is awaited.
    TFiFoBuffer m_slotQueue{TFiFoBuffer::MaxSize};
    std::array<B3Slot, SlotCount> m_slots;
    std::optional<uint32_t> m_selectInfo; // the info of the SELECT_B_PROTOCOL_CONF that ConnectB3 awaits

    // The call.
    bool m_dialling = false; // Dial waits for its CONNECT_CONF
    bool m_connectConf = false;
    uint32_t m_confirmedPlci = None; // the PLCI of the CONNECT_CONF that Dial awaited
    int32_t m_waitingMessage = -1;
    uint32_t m_listenServices = 0;
    bool m_bProtocolMark = false;
    TCallState m_state = TCallState::NoCall;
    int m_activeB3 = 0;
    uint32_t m_infoMask = 0;
    TCallDirection m_direction = TCallDirection::None;
    uint32_t m_plci = None;
    uint32_t m_lastNcci = None;
    QByteArray m_dialledNumber;
    QByteArray m_callingNumber;
    QByteArray m_remoteNumber;
    TCapiService m_service = 9;
    TProtokolB1 m_b1InForce = B1_None;
    TProtokolB2 m_b2InForce = B2_None;
    TProtokolB3 m_b3InForce = B3_None;
    int m_handling = 0;     // messages being handled (nested waits handle more)
    bool m_closing = false; // being destroyed: the release raises no events
};
