// A registration at the simulated driver for tests: puts messages built with the driver's table and reads what
// comes back, decoded, with the data block of a DATA_B3_IND copied out.
#pragma once

#include "platform/capi/capi20.h"
#include "platform/capi/capimessage.h"
#include "platform/capi/capisim.h"

#include <gtest/gtest.h>

#include <chrono>
#include <deque>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace capitest {

using capisim::Bytes;
using capisim::Message;

struct Received
{
    Message message;
    Bytes data;
    std::string name() const { return capisim::messageName(message.command, message.subcommand); }
};

inline Bytes bytesOf(const std::string &s)
{
    return Bytes(s.begin(), s.end());
}

// B protocol struct content: B1, B2, B3 and three empty configurations.
inline Bytes bProtocol(uint16_t b1, uint16_t b2, uint16_t b3)
{
    return {uint8_t(b1), uint8_t(b1 >> 8), uint8_t(b2), uint8_t(b2 >> 8), uint8_t(b3), uint8_t(b3 >> 8), 0, 0, 0};
}

class Station
{
public:
    explicit Station(const std::string &number, unsigned maxBlocks = 7, unsigned maxLen = 2048)
    {
        m_info = CAPI_REGISTER(maxLen * 5, 4, maxBlocks, maxLen, &m_applId);
        if (m_info == 0 && !number.empty())
            capisim_set_number(m_applId, number.c_str());
    }
    ~Station()
    {
        if (m_info == 0)
            CAPI_RELEASE(m_applId);
    }
    Station(const Station &) = delete;
    Station &operator=(const Station &) = delete;

    unsigned applId() const { return m_applId; }
    unsigned registerInfo() const { return m_info; }

    Message request(uint8_t command) { return Message::make(uint16_t(m_applId), command, capisim::Req, m_number++); }
    Message response(uint8_t command, const Received &indication) const
    {
        Message m = Message::make(uint16_t(m_applId), command, capisim::Resp, indication.message.number);
        m.params.front().value = indication.message.address();
        return m;
    }

    unsigned put(Message m, const Bytes *data = nullptr)
    {
        m.applId = uint16_t(m_applId);
        if (data) {
            m.set("Data64", uint64_t(uintptr_t(data->data())));
            m.set("DataLength", data->size());
        }
        Bytes raw = capisim::encode(m);
        return CAPI_PUT_MESSAGE(m_applId, raw.data());
    }

    // The next message, waiting at most `timeoutMs`.
    std::optional<Received> next(int timeoutMs = 5000)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        for (;;) {
            void *raw = nullptr;
            const unsigned info = CAPI_GET_MESSAGE(m_applId, &raw);
            if (info == 0) {
                const auto *bytes = static_cast<const uint8_t *>(raw);
                capisim::DecodeResult d = capisim::decode(bytes, size_t(bytes[0] | bytes[1] << 8));
                if (!d.message) {
                    ADD_FAILURE() << "the driver sent an unreadable message";
                    return std::nullopt;
                }
                Received r{*d.message, {}};
                if (r.message.command == capisim::DataB3 && r.message.subcommand == capisim::Ind) {
                    const auto *block = reinterpret_cast<const uint8_t *>(uintptr_t(r.message.value("Data64")));
                    if (block)
                        r.data.assign(block, block + r.message.value("DataLength"));
                }
                return r;
            }
            if (info != 0x1104 || std::chrono::steady_clock::now() >= deadline)
                return std::nullopt;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

    // The next message, which must be `name`.
    Received expect(const std::string &name, int timeoutMs = 5000)
    {
        std::optional<Received> r = next(timeoutMs);
        if (!r) {
            ADD_FAILURE() << "no message, expected " << name;
            return {};
        }
        EXPECT_EQ(r->name(), name) << capisim::describe(r->message);
        return *r;
    }

    bool quiet(int ms = 50)
    {
        std::optional<Received> r = next(ms);
        if (r)
            ADD_FAILURE() << "unexpected " << capisim::describe(r->message);
        return !r;
    }

private:
    unsigned m_applId = 0;
    unsigned m_info = 0;
    uint16_t m_number = 0;
};

// Called party number struct content for `digits`.
inline Bytes calledNumber(const std::string &digits)
{
    const std::string octets = "\x80" + digits;
    return Bytes(octets.begin(), octets.end());
}

// One direction of a data exchange: the sender keeps up to 7 blocks unconfirmed, the receiver holds back its
// responses until it holds all it may (or nothing else moves).
struct Flow
{
    Station &sender;
    Station &receiver;
    uint32_t sendNcci;
    uint32_t receiveNcci;
    Bytes payload;
    size_t offset = 0;
    uint16_t nextHandle = 0;
    std::deque<std::pair<uint16_t, size_t>> unconfirmed{}; // handle, block length
    std::vector<size_t> sentSizes{};
    Bytes received{};
    std::vector<size_t> receivedSizes{};
    std::vector<Received> held{};

    bool done() const { return offset == payload.size() && unconfirmed.empty() && received.size() == payload.size(); }

    void send()
    {
        while (unconfirmed.size() < 7 && offset < payload.size()) {
            const size_t n = std::min<size_t>(payload.size() - offset, 1 + (sentSizes.size() * 7919) % 2048);
            const Bytes block(payload.begin() + offset, payload.begin() + offset + n);
            ASSERT_EQ(
                sender.put(sender.request(capisim::DataB3).set("NCCI", sendNcci).set("DataHandle", nextHandle), &block),
                0u);
            unconfirmed.emplace_back(nextHandle++, n);
            sentSizes.push_back(n);
            offset += n;
        }
    }
};

// Reads everything waiting at `s`, feeding both flows; returns whether anything came.
inline bool drain(Station &s, Flow &outgoing, Flow &incoming)
{
    bool moved = false;
    while (std::optional<Received> r = s.next(0)) {
        moved = true;
        if (r->name() == "DATA_B3_CONF") {
            EXPECT_EQ(r->message.value("Info"), 0u);
            EXPECT_EQ(r->message.address(), outgoing.sendNcci);
            if (outgoing.unconfirmed.empty()) {
                ADD_FAILURE() << "confirmation of nothing";
                continue;
            }
            EXPECT_EQ(r->message.value("DataHandle"), outgoing.unconfirmed.front().first) << "confirmations in order";
            outgoing.unconfirmed.pop_front();
        } else if (r->name() == "DATA_B3_IND") {
            EXPECT_EQ(r->message.address(), incoming.receiveNcci);
            EXPECT_EQ(r->data.size(), r->message.value("DataLength"));
            incoming.received.insert(incoming.received.end(), r->data.begin(), r->data.end());
            incoming.receivedSizes.push_back(r->data.size());
            incoming.held.push_back(*r);
            EXPECT_LE(incoming.held.size(), 7u) << "more unanswered blocks than the receiver registered for";
        } else {
            ADD_FAILURE() << "unexpected " << capisim::describe(r->message);
        }
    }
    return moved;
}

inline void answer(Flow &f, bool force)
{
    if (f.held.empty() || (!force && f.held.size() < 7))
        return;
    for (auto it = f.held.rbegin(); it != f.held.rend(); ++it) // answered out of order on purpose
        f.receiver.put(f.receiver.response(capisim::DataB3, *it).set("DataHandle", it->message.value("DataHandle")));
    f.held.clear();
}

inline Bytes pattern(size_t size, uint32_t seed)
{
    Bytes b(size);
    for (size_t i = 0; i < size; ++i) {
        seed = seed * 1103515245 + 12345;
        b[i] = uint8_t(seed >> 16);
    }
    return b;
}

} // namespace capitest
