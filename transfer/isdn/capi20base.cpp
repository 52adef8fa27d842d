// TCapi20Base: driver binding, the registration with its wait thread, the handing of messages to the owner's
// thread, and message building and reading.
#include "transfer/isdn/capi20base.h"

#include "general/foundation/qorinfo.h"
#include "platform/capi/capi20.h"
#include "platform/win/library.h"
#include "transfer/isdn/dllutil.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>
#include <system_error>
#include <thread>

#include <sys/eventfd.h>
#include <unistd.h>

namespace {

// One binding of the driver library serves the whole program; it is freed with its last user.
struct DriverBinding
{
    std::mutex mutex;
    int users = 0;
    std::unique_ptr<win::Library> library;
    decltype(&CAPI_REGISTER) registerApplication = nullptr;
    decltype(&CAPI_RELEASE) release = nullptr;
    decltype(&CAPI_PUT_MESSAGE) putMessage = nullptr;
    decltype(&CAPI_GET_MESSAGE) getMessage = nullptr;
    decltype(&CAPI_WAIT_FOR_SIGNAL) waitForSignal = nullptr;
    decltype(&CAPI_GET_PROFILE) getProfile = nullptr;
    decltype(&CAPI_GET_MANUFACTURER) getManufacturer = nullptr;
    decltype(&CAPI_GET_VERSION) getVersion = nullptr;
    decltype(&CAPI_GET_SERIAL_NUMBER) getSerialNumber = nullptr;
    decltype(&CAPI_INSTALLED) installed = nullptr;

    bool present() const { return library != nullptr; }

    template <typename F> void resolve(F &entry, const char *name)
    {
        entry = reinterpret_cast<F>(library->resolve(name));
    }

    bool acquire()
    {
        const std::lock_guard lock(mutex);
        if (users++ > 0)
            return present();
        const QString path = FindDll(QStringLiteral("CAPI2032.DLL"));
        if (path.isEmpty())
            return false;
        library = std::make_unique<win::Library>();
        if (!library->loadFile(path)) {
            library.reset();
            return false;
        }
        resolve(registerApplication, "CAPI_REGISTER");
        resolve(release, "CAPI_RELEASE");
        resolve(putMessage, "CAPI_PUT_MESSAGE");
        resolve(getMessage, "CAPI_GET_MESSAGE");
        resolve(waitForSignal, "CAPI_WAIT_FOR_SIGNAL");
        resolve(getProfile, "CAPI_GET_PROFILE");
        resolve(getManufacturer, "CAPI_GET_MANUFACTURER");
        resolve(getVersion, "CAPI_GET_VERSION");
        resolve(getSerialNumber, "CAPI_GET_SERIAL_NUMBER");
        resolve(installed, "CAPI_INSTALLED");
        // A library without the entries the stack calls is no CAPI driver (CAPI_GET_PROFILE may be missing).
        if (!registerApplication || !release || !putMessage || !getMessage || !waitForSignal || !installed)
            library.reset();
        return present();
    }

    void releaseOne()
    {
        const std::lock_guard lock(mutex);
        if (users > 0 && --users == 0)
            library.reset();
    }
};

DriverBinding &driver()
{
    static DriverBinding binding;
    return binding;
}

// ---- message building ----------------------------------------------------------------------------------------

class MessageWriter
{
public:
    void byte(uint8_t v) { m_bytes.append(char(v)); }
    void word(uint16_t v)
    {
        byte(uint8_t(v));
        byte(uint8_t(v >> 8));
    }
    void dword(uint32_t v)
    {
        word(uint16_t(v));
        word(uint16_t(v >> 16));
    }
    void qword(uint64_t v)
    {
        dword(uint32_t(v));
        dword(uint32_t(v >> 32));
    }
    void structOf(QByteArrayView content)
    {
        byte(uint8_t(content.size()));
        m_bytes.append(content);
    }
    void structOf(const CapiParameterType &p) { structOf(QByteArrayView(p.bytes())); }
    void raw(QByteArrayView bytes) { m_bytes.append(bytes); }
    QByteArray take() { return std::move(m_bytes); }

private:
    QByteArray m_bytes;
};

// Additional Info: B channel information, keypad facility, user-user data and facility data array, all empty.
const QByteArray EmptyAdditionalInfo("\x04\x00\x00\x00\x00", 5);

void appendRequest(MessageWriter &w, uint8_t command, const CapiSendType &p)
{
    switch (command) {
    case capi::ALERT:
        w.dword(p.address);
        w.raw(EmptyAdditionalInfo);
        break;
    case capi::CONNECT:
        w.dword(p.address);
        w.word(p.cipValue);
        w.structOf(p.calledPartyNumber);
        w.structOf(p.callingPartyNumber);
        w.structOf(p.calledPartySubaddress);
        w.structOf(p.callingPartySubaddress);
        w.structOf(capi::bProtocolContent(p.bProtocol));
        w.structOf(p.bc);
        w.structOf(p.llc);
        w.structOf(p.hlc);
        w.raw(EmptyAdditionalInfo);
        break;
    case capi::DISCONNECT:
        w.dword(p.address);
        w.raw(EmptyAdditionalInfo);
        break;
    case capi::LISTEN:
        w.dword(p.address);
        w.dword(p.infoMask);
        w.dword(p.cipMask);
        w.dword(p.cipMask2);
        w.structOf(p.callingPartyNumber);
        w.structOf(p.callingPartySubaddress);
        break;
    case capi::INFO:
        w.dword(p.address);
        w.structOf(p.calledPartyNumber);
        w.raw(EmptyAdditionalInfo);
        break;
    case capi::SELECT_B_PROTOCOL:
        w.dword(p.address);
        w.structOf(capi::bProtocolContent(p.bProtocol));
        break;
    case capi::FACILITY:
        w.dword(p.address);
        w.word(p.facilitySelector);
        w.structOf(p.facilityParameter);
        break;
    case capi::CONNECT_B3:
    case capi::DISCONNECT_B3:
    case capi::RESET_B3:
        w.dword(p.address);
        w.structOf(p.ncpi);
        break;
    case capi::DATA_B3:
        w.dword(p.address);
        w.dword(0); // the 32-bit data pointer: the block travels through the 64-bit one
        w.word(p.dataLength);
        w.word(p.dataHandle);
        w.word(p.flags);
        w.qword(uint64_t(uintptr_t(p.data)));
        break;
    case capi::MANUFACTURER:
        w.raw(QByteArrayView(p.manufacturerData)
                  .first(std::min<qsizetype>(p.manufacturerData.size(), capi::MaxParameterBytes)));
        break;
    default:
        break;
    }
}

void appendResponse(MessageWriter &w, uint8_t command, const CapiSendType &p)
{
    switch (command) {
    case capi::CONNECT:
        w.dword(p.address);
        w.word(p.reject);
        w.structOf(capi::bProtocolContent(p.bProtocol));
        w.structOf(p.connectedNumber);
        w.structOf(p.connectedSubaddress);
        w.structOf(p.llc);
        w.raw(EmptyAdditionalInfo);
        break;
    case capi::CONNECT_ACTIVE:
    case capi::DISCONNECT:
    case capi::INFO:
    case capi::CONNECT_B3_ACTIVE:
    case capi::DISCONNECT_B3:
    case capi::RESET_B3:
        w.dword(p.address);
        break;
    case capi::FACILITY:
        w.dword(p.address);
        w.word(p.facilitySelector);
        w.structOf(p.facilityParameter);
        break;
    case capi::CONNECT_B3:
        w.dword(p.address);
        w.word(p.reject);
        w.structOf(p.ncpi);
        break;
    case capi::DATA_B3:
        w.dword(p.address);
        w.word(p.dataHandle);
        break;
    default:
        break;
    }
}

// Reads the struct at `pos` (short or long length form) without passing `end`; returns its content.
QByteArrayView readStruct(const uint8_t *message, int &pos, int end)
{
    if (pos >= end)
        return {};
    int length = message[pos];
    int header = 1;
    if (length == 0xFF && pos + 3 <= end) {
        length = message[pos + 1] | message[pos + 2] << 8;
        header = 3;
    }
    const int start = std::min(pos + header, end);
    const int stop = std::min(start + length, end);
    pos = stop;
    return QByteArrayView(reinterpret_cast<const char *>(message) + start, stop - start);
}

// Stores `content` with its length byte at `offset`, cut to the room of the place.
void storeStruct(ReceiveDatenType &daten, int offset, int room, QByteArrayView content)
{
    const int n = std::min<int>(content.size(), room - 1);
    daten.bytes[size_t(offset)] = uint8_t(n);
    if (n > 0) // a struct the message ends before has no bytes at all
        std::memcpy(daten.bytes.data() + offset + 1, content.data(), size_t(n));
}

} // namespace

namespace capi {

QByteArray bProtocolContent(const CapiBProtocolType &b)
{
    MessageWriter w;
    w.word(b.b1Protocol);
    w.word(b.b2Protocol);
    w.word(b.b3Protocol);
    w.structOf(b.b1Configuration);
    if (b.b2ConfigurationGiven) {
        MessageWriter c;
        c.byte(b.addressA);
        c.byte(b.addressB);
        c.byte(b.b2ModuloMode);
        c.byte(b.b2WindowSize);
        c.structOf(b.xid);
        w.structOf(c.take());
    } else {
        w.byte(0);
    }
    if (b.b3Protocol == B3ProtocolT30 || b.b3Protocol == B3ProtocolT30Extended) {
        MessageWriter c;
        c.word(b.t30Resolution);
        c.word(b.t30Format);
        c.structOf(QByteArrayView(b.stationId).first(std::min<qsizetype>(b.stationId.size(), 40)));
        c.structOf(QByteArrayView(b.headLine).first(std::min<qsizetype>(b.headLine.size(), 80)));
        w.structOf(c.take());
    } else if (b.b3ConfigurationGiven) {
        MessageWriter c;
        for (uint16_t v : {b.lic, b.hic, b.ltc, b.htc, b.loc, b.hoc, b.b3ModuloMode, b.b3WindowSize})
            c.word(v);
        w.structOf(c.take());
    } else {
        w.byte(0);
    }
    return w.take();
}

QByteArray buildMessage(uint16_t applId, uint8_t Command, uint8_t SubCommand, uint16_t MessageNumber,
                        const CapiSendType &Params)
{
    MessageWriter w;
    w.word(8);
    w.word(applId);
    w.byte(Command);
    w.byte(SubCommand);
    w.word(MessageNumber);
    if (SubCommand == REQ)
        appendRequest(w, Command, Params);
    else if (SubCommand == RESP)
        appendResponse(w, Command, Params);
    QByteArray message = w.take();
    message[0] = char(uint8_t(message.size()));
    message[1] = char(uint8_t(message.size() >> 8));
    return message;
}

void readParameters(const uint8_t *message, ReceiveDatenType &Daten)
{
    Daten = {};
    const int total = message[0] | message[1] << 8;
    const int end = 8 + std::clamp(total - 8, 0, MaxParameterBytes);
    if (message[4] != CONNECT || message[5] != IND) {
        // Longer parameters than the area holds are cut to it.
        std::memcpy(Daten.bytes.data(), message + 8, size_t(std::min(end - 8, ReceiveAreaSize)));
        return;
    }
    int pos = 8;
    if (pos + 6 <= end) {
        std::memcpy(Daten.bytes.data() + ConnectInd::Plci, message + pos, 6); // PLCI and CIP value
        pos += 6;
    } else {
        pos = end;
    }
    const std::pair<int, int> places[] = {{ConnectInd::CalledPartyNumber, 41},
                                          {ConnectInd::CallingPartyNumber, 41},
                                          {ConnectInd::CalledPartySubaddress, 21},
                                          {ConnectInd::CallingPartySubaddress, 21},
                                          {ConnectInd::Bc, 81},
                                          {ConnectInd::Llc, 81},
                                          {ConnectInd::Hlc, 81}};
    for (const auto &[offset, room] : places)
        storeStruct(Daten, offset, room, readStruct(message, pos, end));
}

} // namespace capi

// ---- the registration ------------------------------------------------------------------------------------------

// One message as the wait thread took it: the header's fields, the parameters and, of a DATA_B3_IND, a copy
// of its data block (none when the message carried no address).
struct TCapi20Base::Message
{
    uint32_t command = 0;
    uint32_t subCommand = 0;
    uint16_t number = 0;
    ReceiveDatenType daten;
    std::optional<QByteArray> data;
};

namespace {

// An ApplID that goes back to the driver when its owner goes, or earlier with giveBack().
class OwnedApplication
{
public:
    explicit OwnedApplication(unsigned id) : m_id(id) {}
    OwnedApplication(OwnedApplication &&other) noexcept : m_id(other.m_id), m_owned(std::exchange(other.m_owned, false))
    {
    }
    OwnedApplication &operator=(OwnedApplication &&) = delete;
    ~OwnedApplication() { giveBack(); }

    unsigned id() const { return m_id; }
    void giveBack()
    {
        if (std::exchange(m_owned, false))
            driver().release(m_id);
    }

private:
    const unsigned m_id;
    bool m_owned = true;
};

// The counter (an eventfd) through which the wait thread wakes the owner's event loop.
class EventCounter
{
public:
    EventCounter() : m_fd(::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC))
    {
        if (m_fd < 0)
            throw std::system_error(errno, std::generic_category(), "eventfd");
    }
    EventCounter(const EventCounter &) = delete;
    EventCounter &operator=(const EventCounter &) = delete;
    ~EventCounter() { ::close(m_fd); }

    int fd() const { return m_fd; }
    void add()
    {
        const uint64_t one = 1;
        (void)::write(m_fd, &one, sizeof one); // cannot fail short of 2^64 - 2 wakes not taken
    }
    // Only resets the count: the queue says what came.
    void clear()
    {
        uint64_t count = 0;
        (void)::read(m_fd, &count, sizeof count);
    }

private:
    const int m_fd;
};

} // namespace

// One registration with the driver: the ApplID and the wait thread that takes its messages (see the header).
// The thread wakes the owner's thread through an event counter that the owner's event loop watches: nothing
// but the count crosses between the threads outside the queue's lock. Ending the registration tells the
// thread to stop, gives the ApplID back, which wakes the thread, and waits for the thread to end. A
// registration that cannot be set up (no event counter, no thread) has given its ApplID back when the failure
// leaves the constructor.
class TCapi20Base::Registration
{
public:
    Registration(TCapi20Base *owner, OwnedApplication application, int dataPause)
        : m_application(std::move(application)), m_dataPause(dataPause), m_notifier(m_wake.fd(), QSocketNotifier::Read),
          m_thread([this] { run(); })
    {
        QObject::connect(&m_notifier, &QSocketNotifier::activated, owner, [this, owner] {
            m_wake.clear();
            owner->DrainMessages();
        });
    }
    ~Registration()
    {
        stop();
        m_application.giveBack();
        m_thread.join();
        m_notifier.setEnabled(false);
    }
    Registration(const Registration &) = delete;
    Registration &operator=(const Registration &) = delete;

    // From now on the thread takes no more messages and ends at its next look.
    void stop()
    {
        {
            const std::lock_guard lock(m_mutex);
            m_stop = true;
        }
        m_rest.notify_all();
    }

    void setDataPause(int ms) { m_dataPause = ms; }

    // The oldest message not handled yet (owner's thread).
    std::optional<Message> take()
    {
        const std::lock_guard lock(m_mutex);
        if (m_queue.empty()) {
            m_wakePosted = false; // the next message wakes the owner again
            return std::nullopt;
        }
        Message message = std::move(m_queue.front());
        m_queue.pop_front();
        return message;
    }

private:
    void run()
    {
        const unsigned applId = m_application.id();
        while (!stopping()) {
            // Returns when messages wait, or with an error once the ApplID is released.
            if (driver().waitForSignal(applId) != 0)
                return;
            for (;;) {
                void *raw = nullptr;
                if (stopping() || driver().getMessage(applId, &raw) != 0)
                    break; // 0x1104: the queue is empty
                const bool data = queue(static_cast<const uint8_t *>(raw));
                if (data && m_dataPause > 0) {
                    std::unique_lock lock(m_mutex);
                    m_rest.wait_for(lock, std::chrono::milliseconds(m_dataPause.load()), [this] { return m_stop; });
                }
            }
        }
    }

    bool stopping()
    {
        const std::lock_guard lock(m_mutex);
        return m_stop;
    }

    // Copies the message and wakes the owner; true for a DATA_B3 message.
    bool queue(const uint8_t *raw)
    {
        Message message;
        message.command = raw[4];
        message.subCommand = raw[5];
        message.number = uint16_t(raw[6] | raw[7] << 8);
        capi::readParameters(raw, message.daten);
        if (message.command == capi::DATA_B3 && message.subCommand == capi::IND) {
            const ReceiveDatenType &daten = message.daten;
            if (const auto *block = reinterpret_cast<const char *>(uintptr_t(daten.qword(capi::DataB3Ind::Data64))))
                message.data = QByteArray(block, daten.word(capi::DataB3Ind::Length));
        }
        bool wake = false;
        {
            const std::lock_guard lock(m_mutex);
            m_queue.push_back(std::move(message));
            wake = !std::exchange(m_wakePosted, true);
        }
        if (wake)
            m_wake.add();
        return raw[4] == capi::DATA_B3;
    }

    OwnedApplication m_application; // first: a constructor that fails gives it back after the rest
    std::atomic<int> m_dataPause;
    EventCounter m_wake;        // a message waits
    QSocketNotifier m_notifier; // on the owner's thread
    std::mutex m_mutex;         // the fields below
    std::condition_variable m_rest;
    bool m_stop = false;
    bool m_wakePosted = false;
    std::deque<Message> m_queue;
    std::thread m_thread; // last: it starts once the rest is there
};

// ---- TCapi20Base -----------------------------------------------------------------------------------------------

TCapi20Base::TCapi20Base(QObject *Owner) : QObject(Owner) {}

TCapi20Base::~TCapi20Base()
{
    m_destroying = true;
    Release();
    m_loaded = false;
    if (m_bound)
        driver().releaseOne();
}

void TCapi20Base::Loaded()
{
    if (m_loaded)
        return;
    m_bound = true;
    const bool present = driver().acquire();
    if (!present)
        ReportError(0, 0, capi::ErrorNoDriverLibrary);
    m_loaded = true;
    if (!present)
        return;
    if (driver().installed() != 0) {
        ReportError(0, 0, capi::ErrorDriverNotInstalled);
        return;
    }
    uint8_t profile[64];
    GetProfile(0, profile);
    m_controllers = uint32_t(profile[0] | profile[1] << 8);
    if (m_autoRegister)
        Register();
}

void TCapi20Base::AssignTo(TCapi20Base *Dest) const
{
    if (!Dest)
        return;
    Dest->m_bDataBlocks = m_bDataBlocks;
    Dest->m_bDataBlockSize = m_bDataBlockSize;
    Dest->m_logicalConnection = m_logicalConnection;
    Dest->m_controller = m_controller;
    Dest->m_messageDump = m_messageDump;
    Dest->m_onError = m_onError;
    Dest->m_autoRegister = m_autoRegister;
}

void TCapi20Base::Register()
{
    if (isRegistered())
        Release();
    if (!m_bound || !driver().present()) {
        ReportError(0, 0, capi::ErrorNoDriverLibrary);
        return;
    }
    if (driver().installed() != 0) {
        ReportError(0, 0, capi::ErrorDriverNotInstalled);
        return;
    }
    unsigned applId = 0;
    const unsigned result = driver().registerApplication(m_bDataBlockSize * (m_logicalConnection + 1),
                                                         m_logicalConnection, m_bDataBlocks, m_bDataBlockSize, &applId);
    if (result != 0) {
        ReportError(0, 0, result);
        return;
    }
    OwnedApplication application(applId);
    try {
        m_registration = std::make_unique<Registration>(this, std::move(application), m_dataPause);
    } catch (const std::exception &) {
        // No event counter or no thread: the ApplID goes back to the driver.
        ReportError(0, 0, capi::InfoNoResources);
        return;
    }
    m_applId = applId;
    m_messageNumber = 0;
    m_lastError = 0;
    m_eventsEnabled = true;
}

void TCapi20Base::Release()
{
    if (!m_registration || m_releasing)
        return;
    m_releasing = true;
    m_eventsEnabled = false;
    if (!m_destroying)
        BeforeRelease();
    // The wait thread is told to stop before it is woken: the confirmation of an ALERT_REQ without a PLCI wakes
    // it where the driver does not end its wait on the release itself, and it must not wait once more then. A
    // refused request changes nothing.
    if (m_registration)
        m_registration->stop();
    (void)PutRequest(capi::ALERT, CapiSendType{});
    m_registration.reset();
    m_releasing = false;
}

bool TCapi20Base::IsInstalled() const
{
    return m_bound && driver().present() && driver().installed() == 0;
}

bool TCapi20Base::SupportsDTMF() const
{
    return IsInstalled() && (GetGlobalOptions(m_controller) & 0x8);
}

void TCapi20Base::GetProfile(uint32_t Controller, uint8_t (&Buffer)[64]) const
{
    if (!m_bound || !driver().present() || !driver().getProfile) {
        std::memset(Buffer, 9, sizeof Buffer);
        return;
    }
    driver().getProfile(Buffer, Controller);
}

uint32_t TCapi20Base::GetGlobalOptions(uint32_t Controller) const
{
    uint8_t profile[64];
    GetProfile(Controller, profile);
    return uint32_t(profile[4]) | uint32_t(profile[5]) << 8 | uint32_t(profile[6]) << 16 | uint32_t(profile[7]) << 24;
}

bool TCapi20Base::put(uint8_t Command, uint8_t SubCommand, uint16_t MessageNumber, const CapiSendType &Params)
{
    if (!isRegistered()) {
        ReportError(Command, SubCommand, capi::ErrorNotRegistered);
        return false;
    }
    QByteArray message = capi::buildMessage(uint16_t(m_applId), Command, SubCommand, MessageNumber, Params);
    const unsigned result = driver().putMessage(m_applId, message.data());
    if (result != 0) {
        ReportError(Command, SubCommand, result);
        return false;
    }
    return true;
}

bool TCapi20Base::PutRequest(uint8_t Command, const CapiSendType &Params)
{
    if (!isRegistered())
        return put(Command, capi::REQ, 0, Params);
    return put(Command, capi::REQ, m_messageNumber++, Params); // from 0xFFFF back to 0
}

bool TCapi20Base::PutResponse(uint8_t Command, uint16_t MessageNumber, const CapiSendType &Params)
{
    return put(Command, capi::RESP, MessageNumber, Params);
}

void TCapi20Base::DrainMessages()
{
    if (m_destroying)
        return;
    // A handler may release or register anew meanwhile: each round asks the registration there is then.
    while (m_registration) {
        std::optional<Message> message = m_registration->take();
        if (!message)
            return;
        if (m_eventsEnabled)
            dispatch(*message);
    }
}

void TCapi20Base::dispatch(Message &message)
{
    ReceiveDatenType &daten = message.daten;
    if (message.command == capi::DATA_B3 && message.subCommand == capi::IND) {
        // The block now lies in the message's copy.
        const uint64_t address = message.data ? uint64_t(uintptr_t(message.data->constData())) : 0;
        for (int i = 0; i < 8; ++i)
            daten.bytes[size_t(capi::DataB3Ind::Data64 + i)] = uint8_t(address >> (8 * i));
    }
    if (m_messageDump)
        withContextNoRaise("TCapi20Base.MessageDump",
                           [&] { m_messageDump(this, message.command, message.subCommand, daten); });
    withContextNoRaise("TCapi20Base.DrainMessages", [&] {
        if (message.subCommand == capi::CONF)
            HandleConfirmation(message.command, message.number, daten);
        else
            HandleIndication(message.command, message.number, daten);
    });
}

void TCapi20Base::ProcessMessages()
{
    QCoreApplication::processEvents();
    // A wait nested in the handling of a posted event may not see newer posted events through the event
    // dispatcher: the messages taken meanwhile are handled here all the same.
    DrainMessages();
}

void TCapi20Base::Synchronize(const std::function<void()> &Method)
{
    Method();
}

void TCapi20Base::ReportError(uint32_t Command, uint32_t SubCommand, uint32_t Error)
{
    m_lastError = Error;
    if (m_eventsEnabled && m_onError)
        m_onError(this, Command, SubCommand, Error);
}

uint32_t TCapi20Base::TakeLastError()
{
    return std::exchange(m_lastError, 0);
}

void TCapi20Base::setDataPause(int ms)
{
    m_dataPause = std::max(0, ms);
    if (m_registration)
        m_registration->setDataPause(m_dataPause);
}

void TCapi20Base::registerAgainWhenLoaded()
{
    if (m_loaded)
        Register();
}

void TCapi20Base::setLogicalConnection(uint32_t value)
{
    if (value == m_logicalConnection)
        return;
    m_logicalConnection = value;
    registerAgainWhenLoaded();
}

void TCapi20Base::setBDataBlocks(uint32_t value)
{
    if (value == m_bDataBlocks)
        return;
    m_bDataBlocks = value;
    registerAgainWhenLoaded();
}

void TCapi20Base::setBDataBlockSize(uint32_t value)
{
    if (value == m_bDataBlockSize)
        return;
    m_bDataBlockSize = value;
    registerAgainWhenLoaded();
}
