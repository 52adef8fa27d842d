// Eurofile engines and a scripted partner on the simulated driver, shared by the engine's tests.
//
// An EftSide is a registered call handler with its own number and a TEFTProtokoll attached to it, whose events
// are noted as text ("connect", "fileSend 0", "transferAbort 75" ...). A RawPeer is a handler that speaks raw
// PDUs: it logs in to an engine, or answers an engine's log-in, and reads every block into a queue.
// EftLine gives each test two drives of its station: "s:" for the server side, "k:" for the client side.
#pragma once

#include "platform/win/winpath.h"
#include "tests/support/testenv.h"
#include "tests/transfer/isdn/capisimulator.h"
#include "transfer/eurofile/eftprotokoll.h"

#include <QCoreApplication>
#include <QDir>
#include <gtest/gtest.h>

#include <chrono>
#include <deque>
#include <functional>
#include <mutex>
#include <sstream>
#include <thread>

namespace efttest {

using capitest::randomBytes;
using capitest::simulator;
using capitest::waitUntil;

inline std::string hexOf(const QByteArray &bytes)
{
    return bytes.toHex(' ').toUpper().toStdString();
}

inline std::string hexOf(uint32_t value)
{
    std::ostringstream out;
    out << std::hex << std::uppercase << value;
    return out.str();
}

// The trace lines of the messages `message` ("DATA_B3_REQ") that registration applId put.
inline std::vector<std::string> requestsOf(unsigned applId, const std::string &message)
{
    std::vector<std::string> lines;
    std::istringstream in(capitest::trace());
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("> " + std::to_string(applId) + " " + message + " ", 0) == 0)
            lines.push_back(line);
    }
    return lines;
}

// The Linux path of a Windows-form path that must exist on a mapped drive.
inline QString linuxPath(const QString &windowsPath)
{
    return win::toLinuxPath(windowsPath).value_or(QString());
}

constexpr const char *User = "KUNDE01";
constexpr const char *Password = "geheim";

// A handler and the engine attached to it, with the engine's events noted.
struct EftSide
{
    mutable std::mutex mutex;
    std::vector<std::string> events;
    int blocks = 0;
    TEFTProtokoll engine;
    TCapi20Handler handler; // after the engine: released before the engine goes

    explicit EftSide(const char *number)
    {
        handler.setB3Protokol(ISO8208);
        handler.setBufferSize(1024);
        engine.setHandler(&handler);
        engine.Connect = [this](QObject *) { note("connect"); };
        engine.Disconnect = [this](QObject *) { note("disconnect"); };
        engine.DirReceived = [this](QObject *) { note("dirReceived"); };
        engine.FileSend = [this](QObject *, int32_t r) { note("fileSend " + hexOf(uint32_t(r))); };
        engine.FileReceived = [this](QObject *, int32_t r) { note("fileReceived " + hexOf(uint32_t(r))); };
        engine.TransferAbort = [this](QObject *, uint32_t r) { note("transferAbort " + hexOf(r)); };
        engine.BlockTransfer = [this](QObject *) { ++blocks; };
        handler.Register();
        EXPECT_TRUE(handler.isRegistered());
        capitest::setNumber(handler.applicationId(), number);
    }

    // Takes calls; accepts the log-in of User with Password.
    void serve(const QString &base, const QString &receive)
    {
        engine.setBaseDirectory(base);
        engine.setReceiveDirectory(receive);
        engine.ReqConnect = [](QObject *, const QString &name, const QString &password) {
            return name == QLatin1String(User) && password == QLatin1String(Password);
        };
        handler.OnRing = [](TCapi20Handler *, const TCallDaten &) { return 0u; };
        handler.Listen({6});
    }

    void note(const std::string &event)
    {
        const std::lock_guard lock(mutex);
        events.push_back(event);
    }
    int count(const std::string &event) const
    {
        const std::lock_guard lock(mutex);
        return int(std::count(events.begin(), events.end(), event));
    }
    bool saw(const std::string &event) const { return count(event) > 0; }
    bool waitFor(const std::string &event, int ms = 10000) const
    {
        return waitUntil([&] { return saw(event); }, ms);
    }
    std::vector<std::string> eventList() const
    {
        const std::lock_guard lock(mutex);
        return events;
    }
    void clearEvents()
    {
        const std::lock_guard lock(mutex);
        events.clear();
    }
    unsigned applId() const { return handler.applicationId(); }
};

// A partner that speaks raw PDUs.
struct RawPeer
{
    mutable std::mutex mutex;
    std::deque<QByteArray> blocks;
    std::atomic<uint32_t> ncci{TCapi20Handler::None};
    std::atomic<bool> b3Ended{false};
    TCapi20Handler h;

    explicit RawPeer(const char *number)
    {
        h.setB3Protokol(ISO8208);
        h.setBufferSize(1024);
        h.OnRing = [](TCapi20Handler *, const TCallDaten &) { return 0u; };
        h.OnRequestBConnect = [](TCapi20Handler *, const CapiParameterType &, CapiParameterType &ncpi) {
            ncpi = CapiParameterType::fromBytes(eft::ncpiConnect());
            return true;
        };
        h.OnBConnect = [this](TCapi20Handler *, uint32_t n) { ncci = n; };
        h.OnBDisconnect = [this](TCapi20Handler *, uint32_t, uint32_t) { b3Ended = true; };
        h.OnReceive = [this](TCapi20Handler *, uint32_t n, uint32_t) {
            char buffer[4096];
            while (const uint32_t got = h.Read(n, buffer, sizeof buffer)) {
                const std::lock_guard lock(mutex);
                blocks.emplace_back(buffer, qsizetype(got));
            }
        };
        h.Register();
        EXPECT_TRUE(h.isRegistered());
        capitest::setNumber(h.applicationId(), number);
    }

    void send(const QByteArray &pdu, uint16_t flags = 0)
    {
        EXPECT_EQ(h.WriteWithFlags(ncci, pdu.constData(), uint32_t(pdu.size()), flags), uint32_t(pdu.size()));
    }
    // The next block that arrives within `ms`, or an empty one.
    QByteArray next(int ms = 5000)
    {
        QByteArray block;
        waitUntil(
            [&] {
                const std::lock_guard lock(mutex);
                if (blocks.empty())
                    return false;
                block = blocks.front();
                blocks.pop_front();
                return true;
            },
            ms);
        return block;
    }
    // Sends `pdu` and returns the answer.
    QByteArray ask(const QByteArray &pdu, int ms = 5000)
    {
        send(pdu);
        return next(ms);
    }
    bool quiet(int ms = 200)
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
        QCoreApplication::processEvents();
        const std::lock_guard lock(mutex);
        return blocks.empty();
    }

    // Calls `number`, sets up the B3 connection and starts the link; the server answers.
    void link(const char *number)
    {
        h.setAutoBConnect(false);
        ASSERT_TRUE(h.Dial(QString::fromLatin1(number), {}, 6));
        ASSERT_TRUE(waitUntil([&] { return h.callState() == TCallState::Connected; }));
        ASSERT_TRUE(h.ConnectB3(CapiParameterType::fromBytes(eft::ncpiConnect())));
        ASSERT_TRUE(waitUntil([&] { return ncci != TCapi20Handler::None; }));
        send(eft::linkStartRequest(), eft::QualifierFlag);
        ASSERT_EQ(hexOf(next()), hexOf(eft::linkStartAnswer()));
    }
    // ... and logs in.
    void logIn(const char *number, const QByteArray &identification = QByteArray(User) + '/' + Password)
    {
        ASSERT_NO_FATAL_FAILURE(link(number));
        const QByteArray answer = ask(eft::associationRequest("PEER", identification));
        ASSERT_EQ(answer.left(1), "\x32") << hexOf(answer);
    }
    // Answers the log-in of an engine that called.
    void answerLogIn()
    {
        ASSERT_TRUE(waitUntil([&] { return ncci != TCapi20Handler::None; }));
        ASSERT_EQ(hexOf(next()), hexOf(eft::linkStartRequest()));
        send(eft::linkStartAnswer(), eft::QualifierFlag);
        ASSERT_EQ(next().left(1), "\x20");
        send(eft::associationAnswer({}, {}, "PEER", 10));
        ASSERT_EQ(hexOf(next()), hexOf(eft::accessRequest()));
        send(eft::accessAnswer(0xD8));
    }
};

class EftLine : public ::testing::Test
{
protected:
    void SetUp() override
    {
        simulator<void (*)()>("capisim_reset")();
        for (const char *dir : {"s:\\base", "s:\\in", "k:\\out", "k:\\in"})
            win::createDirectories(QString::fromLatin1(dir));
    }
    void TearDown() override { simulator<void (*)()>("capisim_reset")(); }

    // Writes a file of the Windows-form path, dated `modified` when given.
    static QByteArray put(const QString &path, const QByteArray &contents, const QDateTime &modified = {})
    {
        EXPECT_TRUE(testenv::writeFile(linuxPath(path), contents)) << path.toStdString();
        if (modified.isValid()) {
            QFile file(linuxPath(path));
            EXPECT_TRUE(file.open(QIODevice::ReadWrite));
            EXPECT_TRUE(file.setFileTime(modified, QFileDevice::FileModificationTime));
        }
        return contents;
    }
    static QByteArray read(const QString &path) { return testenv::readFile(linuxPath(path)); }
    static bool exists(const QString &path) { return QFileInfo::exists(linuxPath(path)); }

    TCapi20Handler m_keeper; // keeps the driver library bound
    const QString m_server = testenv::station().declareDrive(QLatin1Char('s'), QStringLiteral("server"), "");
    const QString m_client = testenv::station().declareDrive(QLatin1Char('k'), QStringLiteral("client"), "");
};

} // namespace efttest
