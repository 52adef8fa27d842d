// Reaching the X display through the X protocol library that the class library's X platform uses itself,
// loaded at run time: a program that never uses the X display needs none of it.
#include "platform/vcl/display.h"

#include <QScopeGuard>
#include <QtGlobal>

#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

#include <csignal>

#include <dlfcn.h>
#include <pthread.h>

namespace vcl {

namespace {

// The three entries of libxcb that are needed here.
struct Xcb
{
    void *(*connect)(const char *displayName, int *screen) = nullptr;
    int (*hasError)(void *connection) = nullptr;
    void (*disconnect)(void *connection) = nullptr;
};

// The entries, or nullptr when the library or one of them is missing. Loaded once, kept until the process ends.
const Xcb *xcb()
{
    static const Xcb *entries = [] {
        void *library = ::dlopen("libxcb.so.1", RTLD_NOW | RTLD_LOCAL);
        if (!library)
            return static_cast<Xcb *>(nullptr);
        auto *found = new Xcb;
        found->connect = reinterpret_cast<decltype(Xcb::connect)>(::dlsym(library, "xcb_connect"));
        found->hasError = reinterpret_cast<decltype(Xcb::hasError)>(::dlsym(library, "xcb_connection_has_error"));
        found->disconnect = reinterpret_cast<decltype(Xcb::disconnect)>(::dlsym(library, "xcb_disconnect"));
        if (!found->connect || !found->hasError || !found->disconnect) {
            delete found;
            return static_cast<Xcb *>(nullptr);
        }
        return found;
    }();
    return entries;
}

// A server that closes a connection before the client has written its set-up makes that write raise SIGPIPE,
// which would end the program: held back for this thread while it tries, and taken out of the way afterwards.
class PipeSignalHeldBack
{
public:
    PipeSignalHeldBack()
    {
        sigemptyset(&m_pipe);
        sigaddset(&m_pipe, SIGPIPE);
        ::pthread_sigmask(SIG_BLOCK, &m_pipe, &m_before);
    }
    ~PipeSignalHeldBack()
    {
        const timespec none{};
        while (::sigtimedwait(&m_pipe, nullptr, &none) > 0) {
        }
        ::pthread_sigmask(SIG_SETMASK, &m_before, nullptr);
    }
    PipeSignalHeldBack(const PipeSignalHeldBack &) = delete;
    PipeSignalHeldBack &operator=(const PipeSignalHeldBack &) = delete;

private:
    sigset_t m_pipe;
    sigset_t m_before;
};

// What the class library reads from its command line here: the platform and the X display it names. An option
// may be written with one dash or two and takes the next argument as its value; the last one counts.
struct CommandLine
{
    std::optional<QString> platform;
    std::optional<QString> display;
};

CommandLine readCommandLine(const QStringList &arguments)
{
    CommandLine line;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        QStringView option = arguments[i];
        if (option.startsWith(QLatin1String("--")))
            option = option.mid(1);
        std::optional<QString> *value = option == QLatin1String("-platform")  ? &line.platform
                                        : option == QLatin1String("-display") ? &line.display
                                                                              : nullptr;
        if (value && i + 1 < arguments.size())
            *value = arguments[++i];
    }
    return line;
}

// The platforms the class library tries, in order ("wayland;xcb"), each with its arguments after a colon.
QString platformChoice(const CommandLine &line)
{
    if (line.platform)
        return *line.platform;
    const QString chosen = qEnvironmentVariable("QT_QPA_PLATFORM");
    if (!chosen.isEmpty())
        return chosen;
    if (qEnvironmentVariableIsSet("WAYLAND_DISPLAY") || qgetenv("XDG_SESSION_TYPE") == "wayland")
        return QStringLiteral("wayland;xcb");
    return QStringLiteral("xcb");
}

bool xComesFirst(const QString &platforms)
{
    const QString first = platforms.section(QLatin1Char(';'), 0, 0, QString::SectionSkipEmpty);
    return first.section(QLatin1Char(':'), 0, 0, QString::SectionSkipEmpty).toLower() == QLatin1String("xcb");
}

// One wait for a display, shared by the caller and the thread that tries. The caller gives up at the deadline;
// the thread may still be inside a try then (a server that took the connection and never answers), and closes
// what that try brings when it ends.
struct Attempt
{
    std::mutex mutex;
    std::condition_variable ended;
    bool done = false;      // the thread has its answer
    bool abandoned = false; // the caller has stopped waiting
    void *connection = nullptr;
};

// The turns of the process's tries, each until its deadline at most.
class Turns
{
public:
    bool take(std::chrono::steady_clock::time_point deadline)
    {
        std::unique_lock lock(m_mutex);
        if (!m_free.wait_until(lock, deadline, [this] { return !m_taken; }))
            return false;
        m_taken = true;
        return true;
    }
    void give()
    {
        {
            const std::lock_guard lock(m_mutex);
            m_taken = false;
        }
        m_free.notify_one();
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_free;
    bool m_taken = false;
};

// One try: the connection, or nullptr. The X authority library, which a try asks for the authority file's name,
// keeps that name in a buffer of its own, so the process tries once at a time; a try whose turn would come only
// after the deadline is not made.
void *connectOnce(const Xcb *x, const QByteArray &display, std::chrono::steady_clock::time_point deadline)
{
    static Turns &turns = *new Turns; // kept until the process ends: a thread left trying may outlive main()
    if (!turns.take(deadline))
        return nullptr;
    const auto done = qScopeGuard([] { turns.give(); });
    const PipeSignalHeldBack heldBack;
    void *connection = x->connect(display.constData(), nullptr);
    if (!x->hasError(connection))
        return connection;
    x->disconnect(connection);
    return nullptr;
}

void tryToConnect(const Xcb *x, const std::shared_ptr<Attempt> &attempt, const QByteArray &display,
                  std::chrono::steady_clock::time_point deadline)
{
    ::pthread_setname_np(::pthread_self(), "display wait");
    for (;;) {
        void *connection = connectOnce(x, display, deadline);
        {
            const std::lock_guard lock(attempt->mutex);
            if (attempt->abandoned) {
                if (connection)
                    x->disconnect(connection);
                return;
            }
            if (connection || std::chrono::steady_clock::now() >= deadline) {
                attempt->connection = connection;
                attempt->done = true;
                attempt->ended.notify_one();
                return;
            }
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
}

} // namespace

DisplayHold::~DisplayHold()
{
    release();
}

bool DisplayHold::waitForDisplay(const QStringList &arguments, std::chrono::milliseconds patience)
{
    release();
    m_name.clear();
    const CommandLine line = readCommandLine(arguments);
    if (!xComesFirst(platformChoice(line)))
        return true;
    m_name = line.display.value_or(qEnvironmentVariable("DISPLAY"));
    const Xcb *x = xcb();
    if (!x)
        return true;
    if (m_name.isEmpty())
        return false;
    // The tries run on a thread of their own: a server that takes the connection and never answers keeps a
    // try waiting for good, and the program is to hear within its patience all the same.
    const auto deadline = std::chrono::steady_clock::now() + patience;
    auto attempt = std::make_shared<Attempt>();
    std::thread(tryToConnect, x, attempt, m_name.toLocal8Bit(), deadline).detach();
    std::unique_lock lock(attempt->mutex);
    if (!attempt->ended.wait_until(lock, deadline, [&] { return attempt->done; })) {
        attempt->abandoned = true;
        return false;
    }
    m_connection = attempt->connection;
    return m_connection != nullptr;
}

void DisplayHold::release()
{
    if (!m_connection)
        return;
    xcb()->disconnect(m_connection);
    m_connection = nullptr;
}

} // namespace vcl
