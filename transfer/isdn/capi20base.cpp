// TCapi20Base: driver binding, registration, the wait thread, message building and reading, and the texts.
#include "transfer/isdn/capi20base.h"

#include "platform/capi/capi20.h"
#include "platform/vcl/system.h"
#include "platform/win/library.h"
#include "transfer/isdn/dllutil.h"

#include <QCoreApplication>
#include <QThread>

#include <mutex>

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

// ---- TCapiThread -----------------------------------------------------------------------------------------------

TCapiThread::TCapiThread(TCapi20Base *owner) : m_thread([owner, flags = m_flags] { Execute(owner, flags); }) {}

TCapiThread::~TCapiThread()
{
    Terminate();
    if (!m_thread.joinable())
        return;
    if (m_thread.get_id() == std::this_thread::get_id()) {
        m_thread.detach(); // released from its own event handler: it ends when the handler returns
        return;
    }
    QCoreApplication *app = QCoreApplication::instance();
    if (app && QThread::currentThread() == app->thread()) {
        while (!m_flags->finished) {
            QCoreApplication::sendPostedEvents(app, QEvent::MetaCall);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    m_thread.join();
}

void TCapiThread::Execute(TCapi20Base *owner, const std::shared_ptr<Flags> &flags)
{
    owner->m_waitThreadId = std::this_thread::get_id();
    while (!flags->terminated) {
        if (owner->isDestroying() || !owner->isRegistered()) {
            std::this_thread::yield();
            continue;
        }
        driver().waitForSignal(owner->applicationId());
        if (flags->terminated)
            break;
        if (owner->isDestroying() || !owner->isRegistered())
            continue;
        owner->DrainMessages();
    }
    flags->finished = true;
}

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
    if (m_registered)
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
    m_applId = applId;
    m_messageNumber = 0;
    m_lastError = 0;
    m_registered = true;
    m_eventsEnabled = true;
    m_thread = std::make_unique<TCapiThread>(this);
}

void TCapi20Base::Release()
{
    if (!m_registered)
        return;
    m_eventsEnabled = false;
    if (!m_destroying)
        BeforeRelease();
    m_thread->Terminate();
    PutRequest(capi::ALERT, CapiSendType{}); // PLCI 0: its confirmation wakes the wait thread
    m_registered = false;
    driver().release(m_applId);
    m_thread.reset();
    m_waitThreadId = std::thread::id();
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
    if (!m_registered) {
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
    if (!m_registered)
        return put(Command, capi::REQ, 0, Params);
    const uint16_t number = m_messageNumber.fetch_add(1); // from 0xFFFF back to 0
    return put(Command, capi::REQ, number, Params);
}

bool TCapi20Base::PutResponse(uint8_t Command, uint16_t MessageNumber, const CapiSendType &Params)
{
    return put(Command, capi::RESP, MessageNumber, Params);
}

unsigned TCapi20Base::GetMessage(uint32_t &Command, uint32_t &SubCommand, uint16_t &MessageNumber,
                                 ReceiveDatenType &Daten)
{
    Daten = {};
    if (!m_registered) {
        ReportError(0, 0, capi::ErrorNotRegistered);
        return capi::ErrorNotRegistered;
    }
    void *raw = nullptr;
    const unsigned result = driver().getMessage(m_applId, &raw);
    if (result != 0)
        return result;
    const auto *message = static_cast<const uint8_t *>(raw);
    Command = message[4];
    SubCommand = message[5];
    MessageNumber = uint16_t(message[6] | message[7] << 8);
    capi::readParameters(message, Daten);
    return 0;
}

void TCapi20Base::DrainMessages()
{
    if (m_destroying)
        return;
    while (m_registered) {
        uint32_t command = 0;
        uint32_t subCommand = 0;
        uint16_t number = 0;
        ReceiveDatenType daten;
        if (GetMessage(command, subCommand, number, daten) != 0)
            break;
        if (!m_eventsEnabled)
            continue;
        if (m_messageDump)
            m_messageDump(this, command, subCommand, daten);
        if (subCommand == capi::CONF)
            HandleConfirmation(command, number, daten);
        else
            HandleIndication(command, number, daten);
    }
}

bool TCapi20Base::isWaitThread() const
{
    return m_waitThreadId.load() == std::this_thread::get_id();
}

void TCapi20Base::ProcessMessages()
{
    if (isWaitThread()) {
        DrainMessages();
        return;
    }
    QCoreApplication::processEvents();
    // A wait nested in the handling of a posted event may not see newer posted events through the event
    // dispatcher (GLib's does not always dispatch them again): what the wait thread hands over with Synchronize
    // is served here all the same, or both threads would wait for each other.
    if (QCoreApplication *app = QCoreApplication::instance(); app && QThread::currentThread() == app->thread())
        QCoreApplication::sendPostedEvents(app, QEvent::MetaCall);
}

void TCapi20Base::Synchronize(const std::function<void()> &Method)
{
    if (isWaitThread())
        vcl::synchronize(Method);
    else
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
    return m_lastError.exchange(0);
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

// ---- texts -------------------------------------------------------------------------------------------------------

QString TCapi20Base::MessageName(uint32_t Command, uint32_t SubCommand)
{
    if (Command == 0)
        return {};
    static const std::pair<uint32_t, const char *> names[] = {{capi::ALERT, "ALERT"},
                                                              {capi::CONNECT, "CONNECT"},
                                                              {capi::CONNECT_ACTIVE, "CONNECT_ACTIVE"},
                                                              {capi::DISCONNECT, "DISCONNECT"},
                                                              {capi::LISTEN, "LISTEN"},
                                                              {capi::INFO, "INFO"},
                                                              {capi::SELECT_B_PROTOCOL, "SELECT_B_PROTOCOL"},
                                                              {capi::FACILITY, "FACILITY"},
                                                              {capi::CONNECT_B3, "CONNECT_B3"},
                                                              {capi::CONNECT_B3_ACTIVE, "CONNECT_B3_ACTIVE"},
                                                              {capi::DISCONNECT_B3, "DISCONNECT_B3"},
                                                              {capi::DATA_B3, "DATA_B3"},
                                                              {capi::RESET_B3, "RESET_B3"},
                                                              {capi::CONNECT_B3_T90_ACTIVE, "CONNECT_B3_T90_ACTIVE"},
                                                              {capi::MANUFACTURER, "MANUFACTURER"}};
    QString name = QStringLiteral("COMMAND_%1").arg(Command & 0xFF, 2, 16, QLatin1Char('0')).toUpper();
    for (const auto &[command, text] : names) {
        if (command == Command)
            name = QString::fromLatin1(text);
    }
    switch (SubCommand) {
    case capi::REQ:
        return name + QStringLiteral("_REQ");
    case capi::CONF:
        return name + QStringLiteral("_CONF");
    case capi::IND:
        return name + QStringLiteral("_IND");
    case capi::RESP:
        return name + QStringLiteral("_RESP");
    default:
        return name + QStringLiteral("_SUBCOMMAND_0x") +
               QStringLiteral("%1").arg(SubCommand & 0xFF, 2, 16, QLatin1Char('0')).toUpper();
    }
}

QString TCapi20Base::InfoText(uint32_t Info)
{
    if (Info >= 0x3400 && Info <= 0x34FF)
        return QStringLiteral("Abbruch durch das Netzwerk, Cause 0x") +
               QStringLiteral("%1").arg(Info & 0xFF, 2, 16, QLatin1Char('0')).toUpper();
    static const std::pair<uint32_t, const char *> texts[] = {
        {0x0000, "Kein Fehler"},
        {0x0003, "Es wartet bereits eine andere Anwendung auf die Rufübername"},
        {0x1001, "Zu viele Applikationen registrieren"},
        {0x1002, "Logische Blockgröße zu klein, min. 128 Bytes"},
        {0x1003, "Buffer wird größer als 64kByte"},
        {0x1004, "Messagepuffer zu klein, min. 1024 Bytes"},
        {0x1005, "Die max. Anzahl logischer Verbindungen wird nicht unterstützt"},
        {0x1007, "CAPI ist nicht bereit, die Nachricht anzunehmen"},
        {0x1107, "CAPI ist nicht bereit, die Nachricht anzunehmen"},
        {0x1008, "Betriebssystem Resourcen ausgeschöpft"},
        {0x1108, "Betriebssystem Resourcen ausgeschöpft"},
        {0x1009, "CAPI nicht installiert"},
        {0x1109, "CAPI nicht installiert"},
        {0x100A, "Der ISDN-Kontroller unterstützt keine externen Einrichtungen"},
        {0x110A, "Der ISDN-Kontroller unterstützt keine externen Einrichtungen"},
        {0x100B, "Der ISDN-Kontroller unterstützt nur externen Einrichtungen"},
        {0x110B, "Der ISDN-Kontroller unterstützt nur externen Einrichtungen"},
        {0x1101, "Applikationsnummer falsch"},
        {0x1102, "Message zu klein oder Messagenummer falsch kodiert"},
        {0x1103, "Message-Queue voll"},
        {0x1104, "Message-Queue war leer"},
        {0x1105, "Mindestens eine Message an die Applikation ist verlorengegangen, da die Message-Queue voll war"},
        {0x1106, "Unbekannte Parameter"},
        {0x2001, "Die Nachricht wird im aktuellen Zustand nicht unterstützt"},
        {0x2002, "Ungültige Angabe von Kontroller/PLCI/NCCI"},
        {0x2003, "Kein PLCI mehr frei"},
        {0x2004, "Kein NCCI mehr frei"},
        {0x2005, "Keine LISTEN-Resourcen mehr"},
        {0x2006, "Keine FAX-Resourcen mehr"},
        {0x2007, "Falsche Message-Parameter"},
        {0x3001, "B1-Protokoll nicht unterstützt"},
        {0x3002, "B2-Protokoll nicht unterstützt"},
        {0x3003, "B3-Protokoll nicht unterstützt"},
        {0x3004, "Parameter des B1-Protokoll nicht unterstützt"},
        {0x3005, "Parameter des B2-Protokoll nicht unterstützt"},
        {0x3006, "Parameter des B3-Protokoll nicht unterstützt"},
        {0x3007, "Protokoll-Kombination nicht unterstützt"},
        {0x3008, "NCPI nicht unterstützt"},
        {0x3009, "CPI nicht unterstützt"},
        {0x300A, "Flags not unterstützt"},
        {0x300B, "Facility nicht unterstützt"},
        {0x300C, "Die Datenlänge wird von dem gewählten Protokoll nicht unterstützt"},
        {0x300D, "Reset ist beim gewählten Protokoll nicht möglich"},
        {0x3102, "Info-Mask falsch kodiert"},
        {0x3103, "Serviced-EAZ-Mask falsch kodiert"},
        {0x3104, "Serviced-SI-Mask falsch kodiert"},
        {0x3105, "B2-Protocol falsch"},
        {0x3106, "DLPD falsch"},
        {0x3107, "B3-Protocol falsch"},
        {0x3108, "NCPD falsch"},
        {0x3109, "NCPI falsch"},
        {0x310A, "Flags falsch kodiert"},
        {0x3202, "Konflikt zwischen Anmeldungen"},
        {0x3203, "Funktion wird nicht unterstützt"},
        {0x3204, "PLCI nicht aktiv"},
        {0x3205, "NCCI nicht aktiv"},
        {0x3206, "B2-Protokoll wird nicht unterstützt"},
        {0x3207, "Umschalten des B2-Protokolls in diesem Zustand nicht möglich"},
        {0x3208, "B3-Protokoll wird nicht unterstützt"},
        {0x3209, "Umschalten des B3-Protokolls in diesem Zustand nicht möglich"},
        {0x320A, "Verwendete Parameter im DLPD werden nicht unterstützt"},
        {0x320B, "Verwendete Parameter im NCPD werden nicht unterstützt"},
        {0x320C, "Verwendete Parameter im MCPI werden nicht unterstützt"},
        {0x320D, "Nicht unterstützte Data-Length"},
        {0x3301, "Fehler beim Aufbau D-Kanal Ebene 1"},
        {0x3302, "Fehler beim Aufbau D-Kanal Ebene 2"},
        {0x3303, "Fehler beim Aufbau B-Kanal Ebene 1"},
        {0x3304, "Fehler beim Aufbau B-Kanal Ebene 2"},
        {0x3305, "Abbruch D-Kanal Ebene 1"},
        {0x3306, "Abbruch D-Kanal Ebene 2"},
        {0x3307, "Abbruch D-Kanal Ebene 3"},
        {0x3308, "Abbruch B-Kanal Ebene 1"},
        {0x3309, "Abbruch B-Kanal Ebene 2"},
        {0x330A, "Abbruch B-Kanal Ebene 3"},
        {0x330C, "Reestablish B-Kanal Ebene 3"},
        {0x4101, "V110 : Verlust der Frame-Synchronisation"},
        {0x6001, "CAPI2032.DLL nicht vorhanden"},
        {0x6002, "CAPI-Treiber nicht installiert"},
        {0x6004, "Applikation ist nicht angemeldet"},
        {0x6005, "Applikation wird abgemeldet"},
        {0x6006, "Es ist bereits eine Verbindung aufgebaut"},
        {0x6007, "Keine wartende Verbindung vorhanden"},
        {0x6008, "Zeitüberschreitung bei Anrufweiterleitung"},
    };
    for (const auto &[info, text] : texts) {
        if (info == Info)
            return QString::fromUtf8(text);
    }
    return QStringLiteral("Fehler 0x") + QStringLiteral("%1").arg(Info, 4, 16, QLatin1Char('0')).toUpper();
}
