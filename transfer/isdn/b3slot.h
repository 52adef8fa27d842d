// B3Slot: one B3 connection of the call handler (an NCCI slot): the ring of received blocks that Read
// empties, the send entries that Write fills and the handler puts as DATA_B3_REQ, the counts that the flow
// control needs, and the connection's software DTMF detector. It sends and answers nothing itself: the
// handler talks to the driver and asks the slot what to answer and what to send.
//
// Invariants:
//  1. No block that was answered is lost: a ring of N entries holds N blocks; a block that finds the ring full
//     is held, in order, and is answered only when Read frees an entry for it, so that the driver's block
//     limit stops the sender. A block longer than an entry is refused, neither kept nor held.
//  2. Entries go out in the order Write queued them; the data handle of a sent entry is its index (0 to 7),
//     and the entry keeps its bytes until a confirmation names that handle.
#pragma once

#include "transfer/isdn/dtmfdetector.h"

#include <QByteArray>
#include <QByteArrayView>

#include <array>
#include <cstdint>
#include <deque>
#include <optional>
#include <vector>

class B3Slot
{
public:
    static constexpr int MaxBuffers = 8;
    static constexpr uint32_t NoNcci = 0xFFFFFFFF;

    // A received block that waits for a free entry; it is answered when it gets one.
    struct HeldBlock
    {
        uint16_t messageNumber; // of its DATA_B3_IND
        uint16_t handle;
        uint16_t flags;
        QByteArray data;
    };
    // A queued entry on its way out: the bytes stay in the entry until their confirmation.
    struct Outgoing
    {
        const uint8_t *data;
        uint16_t length;
        uint16_t handle;
        uint16_t flags;
    };
    enum class Stored { Kept, Held, TooLong };

    bool inUse() const { return m_inUse; }
    uint32_t ncci() const { return m_ncci; }
    void setNcci(uint32_t ncci) { m_ncci = ncci; }
    bool has(uint32_t ncci) const { return m_inUse && m_ncci == ncci; }

    // In use without an NCCI, with `count` (1 to MaxBuffers) entries each way: send entries of `sendSize`
    // bytes and receive entries of `receiveSize`.
    void take(uint32_t sendSize, uint32_t receiveSize, uint32_t count);
    // Not in use; the buffers are freed.
    void free();
    // Counts, indexes and entries back to the start, the detector reset. The held blocks are dropped and
    // returned, to be answered.
    std::vector<HeldBlock> reset();

    // ---- receiving ----
    Stored store(uint16_t messageNumber, uint16_t handle, uint16_t flags, QByteArrayView data);
    // Up to `count` bytes of the oldest block, never more than one block. A held block that takes the entry
    // this frees is returned in `answer`.
    uint32_t read(void *buffer, uint32_t count, std::optional<HeldBlock> &answer);
    // Received and not read (ring and held blocks).
    uint32_t receivedBytes() const { return m_receivedBytes; }
    TDTMFDetector &detector() { return m_detector; }

    // ---- sending ----
    // Whether the entry that Write fills next is free.
    bool canQueue() const;
    // Copies a chunk of at most one entry from `data` into the next entry; returns its length (0 when the entry
    // is not free).
    uint32_t queue(const uint8_t *data, uint32_t count, uint16_t flags);
    // The next queued entry, marked sent, while fewer than `limit` are unconfirmed.
    std::optional<Outgoing> nextToSend(uint32_t limit);
    // A sent entry that the driver did not take: free again, its bytes no longer queued.
    void unsent(uint16_t handle);
    // The confirmation of the entry `handle`; false when no sent entry has it.
    bool confirmed(uint16_t handle);
    // Handed to Write and not confirmed.
    uint32_t queuedBytes() const { return m_queuedBytes; }
    uint32_t unconfirmed() const { return m_unconfirmed; }

private:
    enum class SendState : uint8_t { Free, Queued, Sent };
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
        uint32_t length = 0;
        SendState state = SendState::Free;
        uint16_t flags = 0;
        std::vector<uint8_t> buffer;
    };

    void keep(uint16_t handle, uint16_t flags, QByteArrayView data);
    void freeEntry(SendEntry &entry);

    bool m_inUse = false;
    uint32_t m_ncci = NoNcci;
    uint32_t m_count = 0;
    uint32_t m_sendSize = 0;
    uint32_t m_receiveSize = 0;
    uint32_t m_unconfirmed = 0;
    uint32_t m_receivedBytes = 0;
    uint32_t m_queuedBytes = 0;
    uint32_t m_receiveWrite = 0;
    uint32_t m_receiveRead = 0;
    uint32_t m_stored = 0; // blocks in the ring
    std::deque<HeldBlock> m_held;
    uint32_t m_sendWrite = 0;
    uint32_t m_sendRead = 0;
    std::array<ReceiveEntry, MaxBuffers> m_receive;
    std::array<SendEntry, MaxBuffers> m_send;
    TDTMFDetector m_detector;
};
