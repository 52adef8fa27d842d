// Reaching the X display through the X protocol library that the class library's X platform uses itself,
// loaded at run time: a program that never uses the X display needs none of it.
#include "platform/vcl/display.h"

#include <QtGlobal>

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

// Whether the application will open its windows on the X display: Qt's platform here is "xcb" unless another is
// chosen.
bool usesXDisplay()
{
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    return platform.isEmpty() || platform.startsWith("xcb");
}

} // namespace

DisplayHold::~DisplayHold()
{
    release();
}

bool DisplayHold::waitForDisplay(std::chrono::milliseconds patience)
{
    release();
    if (!usesXDisplay())
        return true;
    const Xcb *x = xcb();
    if (!x)
        return true;
    if (displayName().isEmpty())
        return false;
    const auto deadline = std::chrono::steady_clock::now() + patience;
    for (;;) {
        {
            const PipeSignalHeldBack heldBack;
            void *connection = x->connect(nullptr, nullptr);
            if (!x->hasError(connection)) {
                m_connection = connection;
                return true;
            }
            x->disconnect(connection);
        }
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
}

void DisplayHold::release()
{
    if (!m_connection)
        return;
    xcb()->disconnect(m_connection);
    m_connection = nullptr;
}

QString DisplayHold::displayName()
{
    return qEnvironmentVariable("DISPLAY");
}

} // namespace vcl
