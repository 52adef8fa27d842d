// Eurofile benchmark. On the simulated ISDN line at 64000 bit/s, times in the same run:
//   1. raw blocks: one call handler writes the bytes in blocks of 1024 bytes to another, which reads them;
//   2. the engine: a client stores a file of the same size on a server (from SaveFile to FileSend(0));
//   3. the ISDN connections: a calling connection sends the file to a waiting one, with the pause per data
//      message of the settings' default (40 ms) in place on both sides (from the start of the file to its end).
// Prints the times and each throughput as a share of the line rate and of the raw blocks (goal: at least 0.95
// of each). The size is the first argument (default 2 MB: about four and a half minutes a run).
#include "general/foundation/qorallg.h"
#include "general/foundation/qorinfo.h"
#include "general/foundation/qorprogramm.h"
#include "platform/win/winpath.h"
#include "tests/support/testenv.h"
#include "transfer/capiconnection.h"
#include "transfer/eurofile/eftprotokoll.h"
#include "transfer/isdn/dllutil.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>

#include <dlfcn.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <functional>

namespace {

constexpr unsigned LineRate = 64000;

template <typename F> F simulator(const char *name)
{
    void *lib = dlopen(QFile::encodeName(FindDll(QStringLiteral("CAPI2032.DLL"))).constData(), RTLD_NOW | RTLD_NOLOAD);
    F entry = lib ? reinterpret_cast<F>(dlsym(lib, name)) : nullptr;
    if (lib)
        dlclose(lib);
    if (!entry) {
        std::fprintf(stderr, "the simulated driver has no %s\n", name);
        std::exit(2);
    }
    return entry;
}

void setNumber(TCapi20Handler &h, const char *number)
{
    simulator<unsigned (*)(unsigned, const char *)>("capisim_set_number")(h.applicationId(), number);
}

bool waitUntil(const std::function<bool()> &done, int seconds)
{
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
        if (timer.elapsed() > seconds * 1000LL)
            return false;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
    }
    return true;
}

void prepare(TCapi20Handler &h, const char *number)
{
    h.setB3Protokol(ISO8208);
    h.setBufferSize(1024);
    h.Register();
    setNumber(h, number);
}

// Raw blocks of 1024 bytes from one handler to another: the seconds until the last byte was read.
double rawSeconds(qint64 bytes)
{
    TCapi20Handler sender;
    TCapi20Handler receiver;
    prepare(sender, "100");
    prepare(receiver, "200");
    std::atomic<qint64> received{0};
    std::atomic<uint32_t> senderNcci{TCapi20Handler::None};
    receiver.OnRing = [](TCapi20Handler *, const TCallDaten &) { return 0u; };
    receiver.OnReceive = [&](TCapi20Handler *h, uint32_t ncci, uint32_t) {
        char buffer[4096];
        while (const uint32_t n = h->Read(ncci, buffer, sizeof buffer))
            received += n;
    };
    sender.OnBConnect = [&](TCapi20Handler *, uint32_t ncci) { senderNcci = ncci; };
    receiver.Listen({6});
    if (!sender.Dial(QStringLiteral("200"), {}, 6) ||
        !waitUntil([&] { return senderNcci != TCapi20Handler::None; }, 10)) {
        std::fprintf(stderr, "raw: no B3 connection\n");
        std::exit(1);
    }
    const QByteArray data(bytes, 'r');
    QElapsedTimer timer;
    timer.start();
    if (sender.Write(senderNcci, data.constData(), uint32_t(data.size())) != uint32_t(data.size())) {
        std::fprintf(stderr, "raw: the B3 connection went\n");
        std::exit(1);
    }
    if (!waitUntil([&] { return received == bytes; }, 3600)) {
        std::fprintf(stderr, "raw: %lld of %lld bytes arrived\n", qint64(received), bytes);
        std::exit(1);
    }
    const double seconds = timer.nsecsElapsed() / 1e9;
    (void)sender.Hangup(); // measured already; the call goes with the handler in any case
    return seconds;
}

// The engine storing a file of `bytes`: the seconds from SaveFile to FileSend(0).
double engineSeconds(qint64 bytes, const QString &root)
{
    testenv::mapDrive(QLatin1Char('s'), root + QStringLiteral("/server"));
    testenv::mapDrive(QLatin1Char('k'), root + QStringLiteral("/client"));
    QFile file(root + QStringLiteral("/client/INST.SAR"));
    if (!file.open(QIODevice::WriteOnly) || file.write(QByteArray(bytes, 'e')) != bytes) {
        std::fprintf(stderr, "engine: cannot write the file\n");
        std::exit(1);
    }
    file.close();

    TEFTProtokoll clientEngine;
    TEFTProtokoll serverEngine;
    TCapi20Handler client;
    TCapi20Handler server;
    clientEngine.setHandler(&client);
    serverEngine.setHandler(&server);
    prepare(client, "100");
    prepare(server, "200");
    server.OnRing = [](TCapi20Handler *, const TCallDaten &) { return 0u; };
    server.Listen({6});
    serverEngine.setReceiveDirectory(QStringLiteral("s:\\"));
    serverEngine.ReqConnect = [](QObject *, const QString &name, const QString &password) {
        return name == QLatin1String("BENCH") && password == QLatin1String("bench");
    };
    clientEngine.setUserName(QStringLiteral("BENCH"));
    clientEngine.setPassword(QStringLiteral("bench"));
    bool connected = false;
    int32_t sent = -1;
    clientEngine.Connect = [&](QObject *) { connected = true; };
    clientEngine.FileSend = [&](QObject *, int32_t result) { sent = result; };
    if (!client.Dial(QStringLiteral("200"), {}, 6) || !waitUntil([&] { return connected; }, 10)) {
        std::fprintf(stderr, "engine: no association\n");
        std::exit(1);
    }
    QElapsedTimer timer;
    timer.start();
    if (clientEngine.SaveFile(QStringLiteral("k:\\INST.SAR")) != 0 || !waitUntil([&] { return sent >= 0; }, 3600) ||
        sent != 0) {
        std::fprintf(stderr, "engine: the store failed (%d)\n", sent);
        std::exit(1);
    }
    const double seconds = timer.nsecsElapsed() / 1e9;
    if (QFileInfo(root + QStringLiteral("/server/INST.SAR")).size() != bytes) {
        std::fprintf(stderr, "engine: the stored file has the wrong size\n");
        std::exit(1);
    }
    (void)client.Hangup(); // measured already; the call goes with the handler in any case
    return seconds;
}

// Two ISDN connections storing a file of `bytes`: the seconds from the start of the file to its end.
double connectionSeconds(qint64 bytes, const QString &root)
{
    // One settings file serves both sides: its TRANSFER directory is the sender's, the receiver writes elsewhere.
    testenv::writeFile(testenv::driveC() + QStringLiteral("/temlor.ini"),
                       "[dir]\r\nTRANSFER=c:\\TRANSFER\r\n[PARAMETER]\r\nKUNDENNR=BENCH\r\n");
    testenv::mapDrive(QLatin1Char('r'), root + QStringLiteral("/received"));
    QDir().mkpath(root + QStringLiteral("/received"));
    QFile file(testenv::driveC() + QStringLiteral("/TRANSFER/INST.SAR"));
    QDir().mkpath(testenv::driveC() + QStringLiteral("/TRANSFER"));
    if (!file.open(QIODevice::WriteOnly) || file.write(QByteArray(bytes, 'c')) != bytes) {
        std::fprintf(stderr, "connection: cannot write the file\n");
        std::exit(1);
    }
    file.close();
    startMessageService();
    SystemParameterLesen();
    PrgClassInitialize();

    TCapiConnection receiver;
    receiver.CallDirection = 2;
    receiver.PartnerParams.SetCommaText(QStringLiteral("Passwd=bench"));
    receiver.OnReceiveFilename = [](QObject *, QString &name) { name = QStringLiteral("r:\\INST.SAR"); };
    TCapiConnection sender;
    sender.CallDirection = 1;
    sender.SendMasks = {QStringLiteral("INST.*")};
    sender.OwnParams.SetCommaText(QStringLiteral("Timeout=10,Pause=0,NumberOfTrials=1"));
    sender.PartnerParams.SetCommaText(QStringLiteral("Number=200,Passwd=bench"));
    QElapsedTimer timer;
    double seconds = -1;
    bool failed = false;
    bool ended = false;
    sender.OnStartSend = [&](QObject *, const QString &) { timer.start(); };
    sender.OnEndSend = [&](QObject *) { seconds = timer.nsecsElapsed() / 1e9; };
    sender.OnError = [&](QObject *, const QString &text) {
        std::fprintf(stderr, "connection: %s\n", text.toUtf8().constData());
        failed = true;
    };
    sender.OnTerminate = [&](QObject *) { ended = true; };
    if (receiver.Settings().DataPause != 40 || sender.Settings().DataPause != 40) {
        std::fprintf(stderr, "connection: the pause per data message is not the default\n");
        std::exit(1);
    }
    receiver.Transfer();
    setNumber(*receiver.Handler(), "200");
    sender.Transfer();
    if (!waitUntil([&] { return ended; }, 3600) || failed || seconds < 0 ||
        QFileInfo(root + QStringLiteral("/received/INST.SAR")).size() != bytes) {
        std::fprintf(stderr, "connection: the file did not arrive\n");
        std::exit(1);
    }
    return seconds;
}

} // namespace

int main(int argc, char **argv)
{
    testenv::isolate();
    QCoreApplication app(argc, argv);
    const qint64 bytes = argc > 1 ? std::atoll(argv[1]) : 2 * 1024 * 1024;
    TCapi20Handler keeper; // binds the driver library for the simulator's entries
    simulator<void (*)()>("capisim_reset")();
    simulator<void (*)(unsigned)>("capisim_set_line_rate")(LineRate);

    const double line = double(bytes) * 8 / LineRate;
    std::printf("%lld bytes at %u bit/s: %.1f s on a full line\n", bytes, LineRate, line);
    std::fflush(stdout);
    const double raw = rawSeconds(bytes);
    std::printf("raw blocks of 1024 bytes: %.1f s\n", raw);
    std::fflush(stdout);
    const double engine = engineSeconds(bytes, testenv::root());
    std::printf("Eurofile store:            %.1f s\n", engine);
    std::printf("share of the line rate: %.3f (goal >= 0.95)\n", line / engine);
    std::printf("share of raw blocks:    %.3f (goal >= 0.95)\n", raw / engine);
    std::fflush(stdout);
    const double connection = connectionSeconds(bytes, testenv::root());
    std::printf("ISDN connections, 40 ms per data message: %.1f s\n", connection);
    std::printf("share of the line rate: %.3f (goal >= 0.95)\n", line / connection);
    std::printf("share of raw blocks:    %.3f (goal >= 0.95)\n", raw / connection);
    return 0;
}
