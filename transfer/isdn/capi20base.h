// TCapi20Base: the program's registration with the CAPI 2.0 driver library ("CAPI2032.DLL", loaded at run
// time). It binds the driver, registers and releases the application, builds every message the stack sends
// from a CapiSendType record, reads every received message into a ReceiveDatenType area and hands each
// confirmation and indication to HandleConfirmation / HandleIndication.
//
// Threads. The component belongs to the thread that created it (the main thread), and everything it does
// happens there: registering, sending, the dump, the handling of every message and every event. A
// registration has one wait thread that does only what has to happen on a thread of its own, because the
// driver works that way: it blocks in CAPI_WAIT_FOR_SIGNAL until messages wait, takes them with
// CAPI_GET_MESSAGE and copies each at once (the driver keeps a message, and the data block of a DATA_B3_IND,
// only until the next one is taken), and rests for the data pause after each data message, which paces the
// driver's queue. It queues the copies for the owner's thread and wakes that thread's event loop;
// DrainMessages (called on that wake and by ProcessMessages) handles them there, in order. The registration
// is an owned object: Release ends it, waiting for its thread, so no message of it is handled afterwards.
//
// Failures are reported, never raised: ReportError keeps the last error (TakeLastError) and passes it to
// OnError while events are enabled. Events are enabled by a successful Register and disabled first thing by
// Release; while disabled, taken messages are dropped.
#pragma once

#include "transfer/isdn/capi2typ.h"

#include <QObject>

#include <functional>
#include <memory>

class TCapi20Base;

using TCapiDumpEvent =
    std::function<void(TCapi20Base *Sender, uint32_t CommandID, uint32_t SubCommand, ReceiveDatenType &Daten)>;
using TCapiErrorEvent =
    std::function<void(TCapi20Base *Sender, uint32_t CommandID, uint32_t SubCommand, uint32_t ErrorNumber)>;

class TCapi20Base : public QObject
{
    Q_OBJECT
public:
    explicit TCapi20Base(QObject *Owner = nullptr);
    // A derived class calls Release() in its own destructor, so that no message reaches it half destroyed.
    ~TCapi20Base() override;

    // Binds the driver library once per instance; registers when AutoRegister is set.
    virtual void Loaded();
    void AssignTo(TCapi20Base *Dest) const;

    void Register();
    void Release();
    bool isRegistered() const { return m_registration != nullptr; }
    bool isLoaded() const { return m_loaded; }
    unsigned applicationId() const { return m_applId; }
    uint32_t controllerCount() const { return m_controllers; }

    bool IsInstalled() const;
    bool SupportsDTMF() const;
    void GetProfile(uint32_t Controller, uint8_t (&Buffer)[64]) const;
    uint32_t GetGlobalOptions(uint32_t Controller) const;

    // Build and put one message; false (and reported) when the driver refuses it or nothing is registered.
    [[nodiscard]] bool PutRequest(uint8_t Command, const CapiSendType &Params);
    [[nodiscard]] bool PutResponse(uint8_t Command, uint16_t MessageNumber, const CapiSendType &Params);
    // Handles the messages that the wait thread has taken, in order: each goes to MessageDump, then to
    // HandleConfirmation or HandleIndication. A handler that waits inside drains the later ones nested.
    void DrainMessages();
    // Lets the events of the program through, the taken CAPI messages among them.
    void ProcessMessages();
    // A plain call: every event runs on the component's thread already.
    void Synchronize(const std::function<void()> &Method);

    void ReportError(uint32_t Command, uint32_t SubCommand, uint32_t Error);
    uint32_t TakeLastError();

    static QString MessageName(uint32_t Command, uint32_t SubCommand);
    static QString InfoText(uint32_t Info);

    uint32_t controller() const { return m_controller; }
    void setController(uint32_t value) { m_controller = value; }
    uint32_t logicalConnection() const { return m_logicalConnection; }
    void setLogicalConnection(uint32_t value);
    uint32_t bDataBlocks() const { return m_bDataBlocks; }
    void setBDataBlocks(uint32_t value);
    uint32_t bDataBlockSize() const { return m_bDataBlockSize; }
    void setBDataBlockSize(uint32_t value);
    bool autoRegister() const { return m_autoRegister; }
    void setAutoRegister(bool value) { m_autoRegister = value; }
    const TCapiDumpEvent &messageDump() const { return m_messageDump; }
    void setMessageDump(TCapiDumpEvent handler) { m_messageDump = std::move(handler); }
    const TCapiErrorEvent &onError() const { return m_onError; }
    void setOnError(TCapiErrorEvent handler) { m_onError = std::move(handler); }
    // Milliseconds the wait thread rests after each DATA_B3 message it takes (0, the default: none).
    int dataPause() const { return m_dataPause; }
    void setDataPause(int ms);

protected:
    virtual void BeforeRelease() {}
    virtual void HandleIndication(uint32_t Command, uint16_t MessageNumber, IndicationDatenType &Daten) = 0;
    virtual void HandleConfirmation(uint32_t Command, uint16_t MessageNumber, ConfirmDatenType &Daten) = 0;
    bool isDestroying() const { return m_destroying; }

private:
    class Registration;
    struct Message;

    bool put(uint8_t Command, uint8_t SubCommand, uint16_t MessageNumber, const CapiSendType &Params);
    void dispatch(Message &message);
    void registerAgainWhenLoaded();

    bool m_eventsEnabled = false;
    bool m_loaded = false;
    bool m_destroying = false;
    bool m_releasing = false;
    bool m_bound = false;
    uint32_t m_controllers = 0;
    uint32_t m_lastError = 0;
    uint16_t m_messageNumber = 0;
    unsigned m_applId = 0;
    uint32_t m_bDataBlocks = 4;
    uint32_t m_bDataBlockSize = 2048;
    uint32_t m_logicalConnection = 4;
    uint32_t m_controller = 1;
    TCapiDumpEvent m_messageDump;
    TCapiErrorEvent m_onError;
    bool m_autoRegister = false;
    int m_dataPause = 0;
    std::unique_ptr<Registration> m_registration;
};

namespace capi {

// The message a request (subcommand 0x80) or response (0x83) of `Command` is made of.
QByteArray buildMessage(uint16_t applId, uint8_t Command, uint8_t SubCommand, uint16_t MessageNumber,
                        const CapiSendType &Params);
// The B protocol struct content (without its length byte).
QByteArray bProtocolContent(const CapiBProtocolType &protocol);
// Reads the parameters of the message at `message` (its total length first) into `Daten`.
void readParameters(const uint8_t *message, ReceiveDatenType &Daten);

} // namespace capi
