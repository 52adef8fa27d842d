// TCapi20Base: the program's registration with the CAPI 2.0 driver library ("CAPI2032.DLL", loaded at run
// time). It binds the driver, registers and releases the application, builds every message the stack sends
// from a CapiSendType record, reads every received message into a ReceiveDatenType area and hands each
// confirmation and indication to HandleConfirmation / HandleIndication on its wait thread (TCapiThread).
//
// Failures are reported, never raised: ReportError keeps the last error (TakeLastError) and passes it to
// OnError while events are enabled. Events are enabled by a successful Register and disabled first thing by
// Release; while disabled, drained messages are dropped.
//
// A derived class calls Release() in its own destructor, so that no message reaches it half destroyed.
#pragma once

#include "transfer/isdn/capi2typ.h"

#include <QObject>

#include <atomic>
#include <functional>
#include <memory>
#include <thread>

class TCapi20Base;

using TCapiDumpEvent =
    std::function<void(TCapi20Base *Sender, uint32_t CommandID, uint32_t SubCommand, ReceiveDatenType &Daten)>;
using TCapiErrorEvent =
    std::function<void(TCapi20Base *Sender, uint32_t CommandID, uint32_t SubCommand, uint32_t ErrorNumber)>;

// The wait thread of one registration: blocks in CAPI_WAIT_FOR_SIGNAL and drains the queue.
class TCapiThread
{
public:
    explicit TCapiThread(TCapi20Base *owner);
    // Waits for the thread to end; on the main thread it meanwhile runs what the thread hands over with
    // Synchronize, so that a release never waits for a thread that waits for it. Freed on the thread itself
    // (a release from one of its own event handlers), it lets the thread end by itself.
    ~TCapiThread();
    TCapiThread(const TCapiThread &) = delete;
    TCapiThread &operator=(const TCapiThread &) = delete;

    void Terminate() { m_flags->terminated = true; }

private:
    // Shared with the running thread, which may outlive this object.
    struct Flags
    {
        std::atomic<bool> terminated{false};
        std::atomic<bool> finished{false};
    };
    static void Execute(TCapi20Base *owner, const std::shared_ptr<Flags> &flags);

    std::shared_ptr<Flags> m_flags = std::make_shared<Flags>();
    std::thread m_thread;
};

class TCapi20Base : public QObject
{
    Q_OBJECT
public:
    explicit TCapi20Base(QObject *Owner = nullptr);
    ~TCapi20Base() override;

    // Binds the driver library once per instance; registers when AutoRegister is set.
    virtual void Loaded();
    void AssignTo(TCapi20Base *Dest) const;

    void Register();
    void Release();
    bool isRegistered() const { return m_registered; }
    bool isLoaded() const { return m_loaded; }
    unsigned applicationId() const { return m_applId; }
    uint32_t controllerCount() const { return m_controllers; }

    bool IsInstalled() const;
    bool SupportsDTMF() const;
    void GetProfile(uint32_t Controller, uint8_t (&Buffer)[64]) const;
    uint32_t GetGlobalOptions(uint32_t Controller) const;

    bool PutRequest(uint8_t Command, const CapiSendType &Params);
    bool PutResponse(uint8_t Command, uint16_t MessageNumber, const CapiSendType &Params);
    unsigned GetMessage(uint32_t &Command, uint32_t &SubCommand, uint16_t &MessageNumber, ReceiveDatenType &Daten);
    void DrainMessages();
    // On the wait thread: drains at once. Elsewhere: lets the application's pending events through.
    void ProcessMessages();
    // On the wait thread: runs `Method` on the main thread and waits for it; an exception it throws comes back
    // to the wait thread's caller. Elsewhere: a plain call.
    void Synchronize(const std::function<void()> &Method);
    bool isWaitThread() const;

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

protected:
    virtual void BeforeRelease() {}
    virtual void HandleIndication(uint32_t Command, uint16_t MessageNumber, IndicationDatenType &Daten) = 0;
    virtual void HandleConfirmation(uint32_t Command, uint16_t MessageNumber, ConfirmDatenType &Daten) = 0;
    bool isDestroying() const { return m_destroying; }

private:
    friend class TCapiThread;
    bool put(uint8_t Command, uint8_t SubCommand, uint16_t MessageNumber, const CapiSendType &Params);
    void registerAgainWhenLoaded();

    std::atomic<bool> m_eventsEnabled{false};
    std::atomic<bool> m_registered{false};
    bool m_loaded = false;
    std::atomic<bool> m_destroying{false};
    bool m_bound = false;
    uint32_t m_controllers = 0;
    std::atomic<uint32_t> m_lastError{0};
    std::atomic<uint16_t> m_messageNumber{0};
    unsigned m_applId = 0;
    uint32_t m_bDataBlocks = 4;
    uint32_t m_bDataBlockSize = 2048;
    uint32_t m_logicalConnection = 4;
    uint32_t m_controller = 1;
    TCapiDumpEvent m_messageDump;
    TCapiErrorEvent m_onError;
    bool m_autoRegister = false;
    std::unique_ptr<TCapiThread> m_thread;
    std::atomic<std::thread::id> m_waitThreadId{};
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
