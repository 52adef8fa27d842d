// The entries of the driver library, over the exchange of this process, or over the local exchange of the
// machine when $TARVOS_CAPI_EXCHANGE names its socket. The message that CAPI_GET_MESSAGE hands out, with its
// data block, is kept per ApplID until the next CAPI_GET_MESSAGE of that ApplID.
#include "platform/capi/capi20.h"
#include "platform/capi/capisim.h"
#include "platform/capi/exchange.h"
#include "platform/capi/remoteline.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>
#include <optional>
#include <utility>

namespace {

// Both stay alive until the process ends: a wait thread may still be blocked in them while it exits.
capisim::Line &exchange()
{
    const char *path = std::getenv(capisim::ExchangeEnvironment);
    if (path && *path)
        return capisim::remoteLine(path);
    static auto *local = new capisim::Exchange;
    return *local;
}

struct HandedOut
{
    std::mutex mutex;
    std::map<unsigned, capisim::Delivery> byApplication;
};

HandedOut &handedOut()
{
    static auto *instance = new HandedOut;
    return *instance;
}

// The hold of the test interface: where a thread that takes messages is stopped, and whether one is.
struct Hold
{
    std::mutex mutex;
    std::condition_variable changed;
    bool armed = false;
    unsigned applId = 0;
    unsigned command = 0;
    unsigned subcommand = 0;
    bool holding = false;
    bool letGo = false;

    // In CAPI_GET_MESSAGE, with the message of ApplID taken.
    void at(unsigned ApplID, uint8_t messageCommand, uint8_t messageSubcommand)
    {
        std::unique_lock lock(mutex);
        if (!armed || ApplID != applId || messageCommand != command || messageSubcommand != subcommand)
            return;
        armed = false;
        holding = true;
        letGo = false;
        changed.notify_all();
        changed.wait(lock, [this] { return letGo; });
        holding = false;
        changed.notify_all();
    }
    void release(bool onlyOf, unsigned ApplID = 0)
    {
        const std::lock_guard lock(mutex);
        if (onlyOf && ApplID != applId)
            return;
        armed = false; // a released ApplID takes no more messages to hold
        letGo = true;
        changed.notify_all();
    }
};

Hold &hold()
{
    static auto *instance = new Hold;
    return *instance;
}

// The rest of the test interface at the entries: a request refused or lost, a put held until the thread that
// waits for its ApplID has gone round, and the waits that a release ends late.
class Waits
{
public:
    // The waits of CAPI_WAIT_FOR_SIGNAL: enter() returns what leave() needs.
    unsigned enter(unsigned applId)
    {
        const std::lock_guard lock(m_mutex);
        Activity &a = m_activity[applId];
        a.waiting = true;
        m_changed.notify_all();
        return a.releases;
    }
    void leave(unsigned applId, unsigned info, unsigned releasesAtEntry)
    {
        std::unique_lock lock(m_mutex);
        Activity &a = m_activity[applId];
        if (info == ApplIdReleased && a.releases != releasesAtEntry && m_releaseWakeDelay > 0) {
            const unsigned resets = m_resets;
            m_changed.wait_for(lock, std::chrono::milliseconds(m_releaseWakeDelay), [&] { return m_resets != resets; });
            ++m_lateWakes;
        }
        a.waiting = false;
        ++a.returned;
        m_changed.notify_all();
    }
    // Before the exchange releases applId (and so wakes its waiter).
    void released(unsigned applId)
    {
        const std::lock_guard lock(m_mutex);
        ++m_activity[applId].releases;
    }

    // The info to return instead of putting the request `command` of applId, if it is to be refused.
    std::optional<unsigned> refusal(unsigned applId, uint8_t command)
    {
        const std::lock_guard lock(m_mutex);
        if (!m_refusal || m_refusal->applId != applId || m_refusal->command != command)
            return std::nullopt;
        return std::exchange(m_refusal, std::nullopt)->value;
    }
    // After the request `command` of applId was put.
    void afterPut(unsigned applId, uint8_t command)
    {
        std::unique_lock lock(m_mutex);
        if (!m_putHold || m_putHold->applId != applId || m_putHold->command != command)
            return;
        const unsigned ms = std::exchange(m_putHold, std::nullopt)->value;
        const Activity &a = m_activity[applId]; // a map's elements stay where they are
        const unsigned returned = a.returned;
        const unsigned resets = m_resets;
        if (!m_changed.wait_for(lock, std::chrono::seconds(5),
                                [&] { return a.returned != returned || m_resets != resets; }))
            return;
        m_changed.wait_for(lock, std::chrono::milliseconds(ms), [&] { return a.waiting || m_resets != resets; });
    }

    void refuse(unsigned applId, unsigned command, unsigned info)
    {
        const std::lock_guard lock(m_mutex);
        m_refusal = Mark{applId, command, info};
    }
    void holdPut(unsigned applId, unsigned command, unsigned ms)
    {
        const std::lock_guard lock(m_mutex);
        m_putHold = Mark{applId, command, ms};
    }
    void setReleaseWakeDelay(unsigned ms)
    {
        const std::lock_guard lock(m_mutex);
        m_releaseWakeDelay = ms;
    }
    unsigned lateWakes()
    {
        const std::lock_guard lock(m_mutex);
        return m_lateWakes;
    }
    // Forgets the settings and lets every thread that is held here go.
    void reset()
    {
        const std::lock_guard lock(m_mutex);
        m_refusal.reset();
        m_putHold.reset();
        m_releaseWakeDelay = 0;
        m_lateWakes = 0;
        ++m_resets;
        m_changed.notify_all();
    }

private:
    static constexpr unsigned ApplIdReleased = 0x1101;
    struct Activity
    {
        unsigned releases = 0;
        unsigned returned = 0; // waits that have returned
        bool waiting = false;
    };
    struct Mark
    {
        unsigned applId;
        unsigned command;
        unsigned value;
    };

    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::map<unsigned, Activity> m_activity;
    std::optional<Mark> m_refusal;
    std::optional<Mark> m_putHold;
    unsigned m_releaseWakeDelay = 0;
    unsigned m_lateWakes = 0;
    unsigned m_resets = 0;
};

Waits &waits()
{
    static auto *instance = new Waits;
    return *instance;
}

constexpr size_t DataB3Data64Offset = 22; // header 8, NCCI 4, Data 4, length 2, handle 2, flags 2

uint64_t readLittle(const uint8_t *p, int width)
{
    uint64_t v = 0;
    for (int i = width - 1; i >= 0; --i)
        v = v << 8 | p[i];
    return v;
}

} // namespace

unsigned CAPI_REGISTER(unsigned MessageBufferSize, unsigned maxLogicalConnection, unsigned maxBDataBlocks,
                       unsigned maxBDataLen, unsigned *pApplID)
{
    const unsigned info =
        exchange().registerApplication(MessageBufferSize, maxLogicalConnection, maxBDataBlocks, maxBDataLen, pApplID);
    const char *number = std::getenv(capisim::NumberEnvironment);
    if (info == 0 && number && *number)
        exchange().control(capisim::Control::SetNumber, *pApplID, 0, number);
    return info;
}

// The last message handed out stays where it is: a wait thread may still be reading it while another thread
// releases. It goes with the next CAPI_GET_MESSAGE of the same ApplID.
unsigned CAPI_RELEASE(unsigned ApplID)
{
    hold().release(/*onlyOf=*/true, ApplID);
    waits().released(ApplID);
    return exchange().release(ApplID);
}

unsigned CAPI_PUT_MESSAGE(unsigned ApplID, void *pCAPIMessage)
{
    const auto *bytes = static_cast<const uint8_t *>(pCAPIMessage);
    if (!bytes)
        return 0x1102;
    const capisim::Bytes raw(bytes, bytes + std::max<size_t>(readLittle(bytes, 2), 8));
    const bool request = raw[5] == capisim::Req;
    if (request) {
        if (const std::optional<unsigned> info = waits().refusal(ApplID, raw[4]))
            return *info;
    }
    capisim::Bytes data;
    const capisim::DecodeResult decoded = capisim::decode(raw.data(), raw.size());
    if (decoded.message && decoded.message->command == capisim::DataB3 && decoded.message->subcommand == capisim::Req) {
        const auto *block = reinterpret_cast<const uint8_t *>(uintptr_t(decoded.message->value("Data64")));
        const size_t length = size_t(decoded.message->value("DataLength"));
        if (block && length)
            data.assign(block, block + length);
        else if (length)
            data.assign(length + 1, 0); // no block where one should be: refused as a bad parameter
    }
    const unsigned info = exchange().putRaw(ApplID, raw, std::move(data));
    if (request)
        waits().afterPut(ApplID, raw[4]);
    return info;
}

unsigned CAPI_GET_MESSAGE(unsigned ApplID, void **ppCAPIMessage)
{
    capisim::Delivery next;
    const unsigned info = exchange().take(ApplID, next);
    if (info != 0)
        return info;
    if (next.message.size() >= 6)
        hold().at(ApplID, next.message[4], next.message[5]);
    const std::lock_guard lock(handedOut().mutex);
    capisim::Delivery &kept = handedOut().byApplication[ApplID];
    kept = std::move(next);
    if (kept.message.size() >= DataB3Data64Offset + 8 && kept.message[4] == capisim::DataB3 &&
        kept.message[5] == capisim::Ind) {
        const uint64_t address = kept.data.empty() ? 0 : uint64_t(uintptr_t(kept.data.data()));
        for (int i = 0; i < 8; ++i)
            kept.message[DataB3Data64Offset + i] = uint8_t(address >> (8 * i));
    }
    if (ppCAPIMessage)
        *ppCAPIMessage = kept.message.data();
    return 0;
}

unsigned CAPI_WAIT_FOR_SIGNAL(unsigned ApplID)
{
    const unsigned releases = waits().enter(ApplID);
    const unsigned info = exchange().wait(ApplID);
    waits().leave(ApplID, info, releases);
    return info;
}

void CAPI_GET_MANUFACTURER(char *SzBuffer)
{
    if (SzBuffer)
        std::strncpy(SzBuffer, "Tarvos simulated CAPI", 64);
}

unsigned CAPI_GET_VERSION(unsigned *pCAPIMajor, unsigned *pCAPIMinor, unsigned *pManufacturerMajor,
                          unsigned *pManufacturerMinor)
{
    if (pCAPIMajor)
        *pCAPIMajor = 2;
    if (pCAPIMinor)
        *pCAPIMinor = 0;
    if (pManufacturerMajor)
        *pManufacturerMajor = 1;
    if (pManufacturerMinor)
        *pManufacturerMinor = 0;
    return 0;
}

unsigned CAPI_GET_SERIAL_NUMBER(char *SzBuffer)
{
    if (SzBuffer)
        std::strncpy(SzBuffer, "0000001", 8);
    return 0;
}

unsigned CAPI_GET_PROFILE(void *SzBuffer, unsigned CtrlNr)
{
    if (!SzBuffer)
        return 0x1102;
    return exchange().profile(CtrlNr, static_cast<uint8_t *>(SzBuffer)) ? 0 : 0x2002;
}

unsigned CAPI_INSTALLED(void)
{
    return exchange().installed();
}

// ---- test interface --------------------------------------------------------------------------------------------

using capisim::Control;

void capisim_reset(void)
{
    hold().release(/*onlyOf=*/false);
    waits().reset();
    exchange().control(Control::Reset, 0, 0, {});
}
unsigned capisim_set_number(unsigned ApplID, const char *number)
{
    return exchange().control(Control::SetNumber, ApplID, 0, number ? number : "");
}
void capisim_set_latency(unsigned milliseconds)
{
    exchange().control(Control::Latency, milliseconds, 0, {});
}
void capisim_set_line_rate(unsigned bitsPerSecond)
{
    exchange().control(Control::LineRate, bitsPerSecond, 0, {});
}
void capisim_set_answer_timeout(unsigned milliseconds)
{
    exchange().control(Control::AnswerTimeout, milliseconds, 0, {});
}
void capisim_set_call_fault(const char *number, unsigned reason)
{
    exchange().control(Control::CallFault, reason, 0, number ? number : "");
}
unsigned capisim_drop_line(unsigned ApplID, unsigned reason)
{
    return exchange().control(Control::DropLine, ApplID, reason, {});
}
unsigned capisim_reset_b3(unsigned ApplID, unsigned NCCI)
{
    return exchange().control(Control::ResetB3Connection, ApplID, NCCI, {});
}
unsigned capisim_inject_info(unsigned ApplID, unsigned infoNumber, const unsigned char *element, unsigned length)
{
    const std::string bytes = element ? std::string(reinterpret_cast<const char *>(element), length) : std::string();
    return exchange().control(Control::InjectInfo, ApplID, infoNumber, bytes);
}
void capisim_refuse_register(unsigned info)
{
    exchange().control(Control::RefuseRegister, info, 0, {});
}
void capisim_set_installed(unsigned info)
{
    exchange().control(Control::SetInstalled, info, 0, {});
}
void capisim_set_dtmf(int enabled)
{
    exchange().control(Control::Dtmf, enabled != 0, 0, {});
}

void capisim_hold(unsigned ApplID, unsigned command, unsigned subcommand)
{
    const std::lock_guard lock(hold().mutex);
    hold().armed = true;
    hold().applId = ApplID;
    hold().command = command;
    hold().subcommand = subcommand;
}

int capisim_held(unsigned milliseconds)
{
    std::unique_lock lock(hold().mutex);
    return hold().changed.wait_for(lock, std::chrono::milliseconds(milliseconds), [] { return hold().holding; });
}

void capisim_release_held(void)
{
    hold().release(/*onlyOf=*/false);
}

void capisim_hold_put(unsigned ApplID, unsigned command, unsigned milliseconds)
{
    waits().holdPut(ApplID, command, milliseconds);
}

void capisim_refuse_request(unsigned ApplID, unsigned command, unsigned info)
{
    waits().refuse(ApplID, command, info);
}

void capisim_set_release_wake_delay(unsigned milliseconds)
{
    waits().setReleaseWakeDelay(milliseconds);
}

unsigned capisim_late_wakes(void)
{
    return waits().lateWakes();
}

unsigned capisim_trace(char *buffer, unsigned size)
{
    const std::string text = exchange().trace();
    if (buffer && size > 0) {
        const size_t n = std::min<size_t>(text.size(), size - 1);
        std::memcpy(buffer, text.data(), n);
        buffer[n] = 0;
    }
    return unsigned(text.size());
}

void capisim_clear_trace(void)
{
    exchange().control(Control::ClearTrace, 0, 0, {});
}
