// B3Slot: the receive ring with its held blocks, the send entries, and their counts.
#include "transfer/isdn/b3slot.h"

#include <algorithm>
#include <cstring>

void B3Slot::take(uint32_t sendSize, uint32_t receiveSize, uint32_t count)
{
    m_inUse = true;
    m_ncci = NoNcci;
    m_sendSize = sendSize;
    m_receiveSize = receiveSize;
    m_count = std::clamp<uint32_t>(count, 1, MaxBuffers);
    for (uint32_t e = 0; e < m_count; ++e) {
        m_receive[e] = {};
        m_receive[e].buffer.resize(m_receiveSize);
        m_send[e] = {};
        m_send[e].buffer.resize(m_sendSize);
    }
    reset();
}

void B3Slot::free()
{
    m_inUse = false;
    m_ncci = NoNcci;
    m_held.clear();
    for (auto &e : m_receive)
        e = {};
    for (auto &e : m_send)
        e = {};
}

std::vector<B3Slot::HeldBlock> B3Slot::reset()
{
    m_unconfirmed = 0;
    m_receivedBytes = 0;
    m_queuedBytes = 0;
    m_receiveWrite = m_receiveRead = m_stored = 0;
    m_sendWrite = m_sendRead = 0;
    for (uint32_t e = 0; e < m_count; ++e) {
        m_receive[e].length = 0;
        m_send[e].length = 0;
        m_send[e].state = SendState::Free;
    }
    std::vector<HeldBlock> answer(std::make_move_iterator(m_held.begin()), std::make_move_iterator(m_held.end()));
    m_held.clear();
    m_detector.Reset();
    return answer;
}

// ---- receiving -------------------------------------------------------------------------------------------------

B3Slot::Stored B3Slot::store(uint16_t messageNumber, uint16_t handle, uint16_t flags, QByteArrayView data)
{
    if (uint32_t(data.size()) > m_receiveSize)
        return Stored::TooLong;
    m_receivedBytes += uint32_t(data.size());
    if (!m_held.empty() || m_stored == m_count) {
        m_held.push_back({messageNumber, handle, flags, data.toByteArray()});
        return Stored::Held;
    }
    keep(handle, flags, data);
    return Stored::Kept;
}

void B3Slot::keep(uint16_t handle, uint16_t flags, QByteArrayView data)
{
    ReceiveEntry &entry = m_receive[m_receiveWrite];
    std::memcpy(entry.buffer.data(), data.data(), size_t(data.size()));
    entry.length = uint32_t(data.size());
    entry.readPosition = 0;
    entry.handle = handle;
    entry.flags = flags;
    m_receiveWrite = (m_receiveWrite + 1) % m_count;
    ++m_stored;
}

uint32_t B3Slot::read(void *buffer, uint32_t count, std::optional<HeldBlock> &answer)
{
    answer.reset();
    if (!m_inUse || m_stored == 0)
        return 0;
    ReceiveEntry &entry = m_receive[m_receiveRead];
    const uint32_t n = std::min(count, entry.length);
    std::memcpy(buffer, entry.buffer.data() + entry.readPosition, n);
    entry.length -= n;
    entry.readPosition += n;
    m_receivedBytes -= n;
    if (entry.length == 0) {
        m_receiveRead = (m_receiveRead + 1) % m_count;
        --m_stored;
        // The oldest held block takes the freed entry and is answered now.
        if (!m_held.empty()) {
            answer = std::move(m_held.front());
            m_held.pop_front();
            keep(answer->handle, answer->flags, answer->data);
            answer->data.clear();
        }
    }
    return n;
}

// ---- sending ---------------------------------------------------------------------------------------------------

bool B3Slot::canQueue() const
{
    return m_inUse && m_send[m_sendWrite].state == SendState::Free;
}

uint32_t B3Slot::queue(const uint8_t *data, uint32_t count, uint16_t flags)
{
    if (!canQueue())
        return 0;
    SendEntry &entry = m_send[m_sendWrite];
    const uint32_t chunk = std::min(m_sendSize, count);
    std::memcpy(entry.buffer.data(), data, chunk);
    entry.length = chunk;
    entry.flags = flags;
    entry.state = SendState::Queued;
    m_sendWrite = (m_sendWrite + 1) % m_count;
    m_queuedBytes += chunk;
    return chunk;
}

std::optional<B3Slot::Outgoing> B3Slot::nextToSend(uint32_t limit)
{
    if (!m_inUse || m_unconfirmed >= limit)
        return std::nullopt;
    SendEntry &entry = m_send[m_sendRead];
    if (entry.state != SendState::Queued)
        return std::nullopt;
    const Outgoing out{entry.buffer.data(), uint16_t(entry.length), uint16_t(m_sendRead), entry.flags};
    entry.state = SendState::Sent;
    ++m_unconfirmed;
    m_sendRead = (m_sendRead + 1) % m_count;
    return out;
}

void B3Slot::freeEntry(SendEntry &entry)
{
    --m_unconfirmed;
    m_queuedBytes -= entry.length;
    entry.length = 0;
    entry.state = SendState::Free;
}

void B3Slot::unsent(uint16_t handle)
{
    if (m_inUse && handle < m_count && m_send[handle].state == SendState::Sent)
        freeEntry(m_send[handle]);
}

bool B3Slot::confirmed(uint16_t handle)
{
    if (!m_inUse || handle >= m_count || m_send[handle].state != SendState::Sent)
        return false;
    freeEntry(m_send[handle]);
    return true;
}
