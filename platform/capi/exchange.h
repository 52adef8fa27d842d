// The exchange of the simulated CAPI 2.0 driver: registrations, calls between them and the B3 connections on
// those calls, with the behaviour of a CAPI 2.0 controller on one ISDN line per registration.
//
// Invariants:
//  1. Every request gets exactly one confirmation, put in the requester's queue before anything the request
//     causes elsewhere; no call into an application ever happens from here (messages are only queued).
//  2. A queue is first in, first out; a message becomes visible when it is due (latency, line rate), and a
//     message that is not due yet holds back those behind it, so no order ever changes.
//  3. Data blocks: per NCCI and direction at most the receiver's maxBDataBlocks DATA_B3_IND are unanswered;
//     further blocks wait in order and their sender's DATA_B3_CONF waits with them (back-pressure). A block is
//     delivered whole, once, with the sender's length and flags; nothing is merged, split or dropped while the
//     connection stands and is not reset. A block longer than the sender's or the receiver's registered
//     maximum is refused with 0x300C. DISCONNECT_B3_REQ delivers what its side has sent before the B3
//     connection ends.
//  4. PLCIs and NCCIs live until their DISCONNECT(_B3)_RESP; the peer of a cleared one is unlinked at once.
//
// PLCI = controller | n << 8, NCCI = PLCI | m << 16; there is one controller (1) with two B channels.
#pragma once

#include "platform/capi/line.h"

#include <condition_variable>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <string>

namespace capisim {

class Exchange : public Line
{
public:
    Exchange();
    ~Exchange() override;
    Exchange(const Exchange &) = delete;
    Exchange &operator=(const Exchange &) = delete;

    unsigned registerApplication(unsigned messageBufferSize, unsigned maxLogicalConnection, unsigned maxBDataBlocks,
                                 unsigned maxBDataLen, unsigned *applId) override;
    unsigned release(unsigned applId) override;
    // Reads the message (0x1102 when it cannot be read) and acts on it.
    unsigned putRaw(unsigned applId, const Bytes &raw, Bytes data) override;
    // A decoded message of applId; `data` is the block of a DATA_B3_REQ.
    unsigned put(unsigned applId, const Message &message, Bytes data);
    // The next due message of applId: 0, 0x1104 (none due) or 0x1101 (unknown ApplID).
    unsigned take(unsigned applId, Delivery &out) override;
    // Blocks until a message of applId is due (0) or applId is unknown or released (0x1101).
    unsigned wait(unsigned applId) override;
    // Waits at most until `deadline`; 0x1104 when nothing came.
    unsigned waitUntil(unsigned applId, Clock::time_point deadline);

    unsigned installed() override;
    bool profile(unsigned controller, uint8_t *buffer64) override;
    unsigned control(Control what, unsigned a, unsigned b, const std::string &text) override;
    std::string trace() override;

    // Test interface.
    void reset();
    unsigned setNumber(unsigned applId, const std::string &number);
    void setLatency(unsigned ms);
    void setLineRate(unsigned bitsPerSecond);
    void setAnswerTimeout(unsigned ms);
    void setCallFault(const std::string &number, unsigned reason);
    unsigned dropLine(unsigned applId, unsigned reason);
    unsigned resetB3(unsigned applId, uint32_t ncci);
    unsigned injectInfo(unsigned applId, unsigned infoNumber, const Bytes &element);
    void refuseRegister(unsigned info);
    void setInstalled(unsigned info);
    void setDtmf(bool enabled);
    void clearTrace();

private:
    struct Application;
    struct Plci;
    struct Ncci;
    struct Block
    {
        Bytes data;
        uint32_t senderNcci;
        uint16_t senderHandle;
        uint16_t flags;
    };

    Application *application(unsigned applId);
    Plci *plci(uint32_t id);
    Ncci *ncci(uint32_t id);
    Plci *ownPlci(unsigned applId, uint32_t id);
    Ncci *ownNcci(unsigned applId, uint32_t id);

    void send(unsigned applId, const Message &m, bool crossesLine, Bytes data = {});
    void confirm(unsigned applId, const Message &request, uint32_t address, unsigned info);

    void request(Application &app, const Message &m, Bytes data);
    void response(Application &app, const Message &m);

    void connectRequest(Application &app, const Message &m);
    void connectResponse(Application &app, const Message &m);
    void connectB3Request(Application &app, const Message &m);
    void connectB3Response(Application &app, const Message &m);
    void dataRequest(Application &app, const Message &m, Bytes data);
    void dataResponse(Application &app, const Message &m);
    void disconnectB3Request(Application &app, const Message &m);
    void facilityRequest(Application &app, const Message &m);

    uint32_t newPlci(unsigned applId);
    uint32_t newNcci(Plci &owner);
    void pump(Ncci &receiver);
    void giveUpPending(Ncci &n);
    void endB3(Ncci &n, unsigned reason, const Bytes &ncpi, bool crossesLine);
    void clearCall(Plci &p, unsigned ownReason, unsigned peerReason, bool notifyOwn);
    void refuseCall(Plci &caller, unsigned reason);
    void tick(Clock::time_point now);
    Clock::time_point nextTimer() const;
    void traceLine(char direction, const Message &m);

    mutable std::mutex m_mutex;
    std::condition_variable m_signal;
    std::map<unsigned, std::unique_ptr<Application>> m_apps;
    std::map<uint32_t, std::unique_ptr<Plci>> m_plcis;
    std::map<uint32_t, std::unique_ptr<Ncci>> m_nccis;
    unsigned m_nextApplId = 1;

    std::chrono::milliseconds m_latency{0};
    unsigned m_lineRate = 0;
    std::chrono::milliseconds m_answerTimeout{30000};
    std::map<std::string, unsigned> m_callFaults;
    unsigned m_refuseRegister = 0;
    unsigned m_installed = 0;
    bool m_dtmf = false;
    std::string m_trace;
};

} // namespace capisim
