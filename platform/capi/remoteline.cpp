// The client and the host side of the local exchange (see remoteline.h). Every call is one request frame and
// one reply frame on the calling thread's connection:
//   request: length (u32, of what follows), operation (u8), four arguments (u32), two blobs (u32 length, bytes)
//   reply:   length (u32), result (u32), out (u32), two blobs
// The first request of every connection is Hello with the process id.
#include "platform/capi/remoteline.h"

#include "platform/capi/exchange.h"

#include <cerrno>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <thread>

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace capisim {

namespace {

enum class Op : uint8_t { Hello = 1, Register, Release, Put, Take, Wait, Installed, Profile, Control, Trace };

constexpr unsigned LineBroken = 0x1101; // what a call hears when the exchange has gone
constexpr uint32_t MaxFrame = 64u << 20;

bool writeAll(int fd, const uint8_t *data, size_t size)
{
    while (size > 0) {
        const ssize_t n = ::send(fd, data, size, MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        data += n;
        size -= size_t(n);
    }
    return true;
}

bool readAll(int fd, uint8_t *data, size_t size)
{
    while (size > 0) {
        const ssize_t n = ::recv(fd, data, size, 0);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        data += n;
        size -= size_t(n);
    }
    return true;
}

void putU32(Bytes &b, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        b.push_back(uint8_t(v >> (8 * i)));
}

uint32_t getU32(const uint8_t *p)
{
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

void putBlob(Bytes &b, const Bytes &blob)
{
    putU32(b, uint32_t(blob.size()));
    b.insert(b.end(), blob.begin(), blob.end());
}

// Reads one frame body (after its length) into `body`.
bool readFrame(int fd, Bytes &body)
{
    uint8_t head[4];
    if (!readAll(fd, head, 4))
        return false;
    const uint32_t length = getU32(head);
    if (length > MaxFrame)
        return false;
    body.resize(length);
    return readAll(fd, body.data(), length);
}

bool writeFrame(int fd, const Bytes &body)
{
    Bytes frame;
    frame.reserve(body.size() + 4);
    putU32(frame, uint32_t(body.size()));
    frame.insert(frame.end(), body.begin(), body.end());
    return writeAll(fd, frame.data(), frame.size());
}

// Reads the two blobs that start at `pos`.
bool readBlobs(const Bytes &body, size_t pos, Bytes &first, Bytes &second)
{
    for (Bytes *blob : {&first, &second}) {
        if (pos + 4 > body.size())
            return false;
        const uint32_t n = getU32(body.data() + pos);
        pos += 4;
        if (n > body.size() - pos)
            return false;
        blob->assign(body.begin() + long(pos), body.begin() + long(pos + n));
        pos += n;
    }
    return true;
}

sockaddr_un socketAddress(const std::string &path)
{
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
    return address;
}

int connectTo(const std::string &path)
{
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return -1;
    const sockaddr_un address = socketAddress(path);
    if (::connect(fd, reinterpret_cast<const sockaddr *>(&address), sizeof address) == 0)
        return fd;
    ::close(fd);
    return -1;
}

// ---- host --------------------------------------------------------------------------------------------------

class Host
{
public:
    explicit Host(int listener) : m_listener(listener) {}

    void run()
    {
        for (;;) {
            const int fd = ::accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC);
            if (fd < 0) {
                if (errno == EINTR || errno == ECONNABORTED)
                    continue;
                return;
            }
            std::thread([this, fd] { serve(fd); }).detach();
        }
    }

private:
    void serve(int fd)
    {
        long pid = -1;
        Bytes body;
        while (readFrame(fd, body)) {
            if (body.size() < 17)
                break;
            const auto op = Op(body[0]);
            const uint32_t a = getU32(&body[1]), b = getU32(&body[5]), c = getU32(&body[9]), d = getU32(&body[13]);
            Bytes first, second;
            if (!readBlobs(body, 17, first, second))
                break;
            uint32_t result = 0;
            uint32_t out = 0;
            Bytes replyFirst, replySecond;
            switch (op) {
            case Op::Hello: {
                pid = long(a);
                const std::lock_guard lock(m_mutex);
                ++m_connections[pid];
                break;
            }
            case Op::Register: {
                unsigned applId = 0;
                result = m_exchange.registerApplication(a, b, c, d, &applId);
                out = applId;
                if (result == 0) {
                    const std::lock_guard lock(m_mutex);
                    m_owner[applId] = pid;
                }
                break;
            }
            case Op::Release: {
                result = m_exchange.release(a);
                const std::lock_guard lock(m_mutex);
                m_owner.erase(a);
                break;
            }
            case Op::Put:
                result = m_exchange.putRaw(a, first, std::move(second));
                break;
            case Op::Take: {
                Delivery delivery;
                result = m_exchange.take(a, delivery);
                replyFirst = std::move(delivery.message);
                replySecond = std::move(delivery.data);
                break;
            }
            case Op::Wait:
                // Waits in short steps, so that a caller that went away is noticed.
                do {
                    result = m_exchange.waitUntil(a, Clock::now() + std::chrono::milliseconds(100));
                } while (result == 0x1104 && !hungUp(fd));
                break;
            case Op::Installed:
                result = m_exchange.installed();
                break;
            case Op::Profile:
                replyFirst.assign(64, 0);
                result = m_exchange.profile(a, replyFirst.data()) ? 1 : 0;
                break;
            case Op::Control:
                result = m_exchange.control(Control(b), a, c, std::string(first.begin(), first.end()));
                break;
            case Op::Trace: {
                const std::string text = m_exchange.trace();
                replyFirst.assign(text.begin(), text.end());
                break;
            }
            }
            Bytes reply;
            putU32(reply, result);
            putU32(reply, out);
            putBlob(reply, replyFirst);
            putBlob(reply, replySecond);
            if (!writeFrame(fd, reply))
                break;
        }
        ::close(fd);
        closed(pid);
    }

    static bool hungUp(int fd)
    {
        pollfd p{fd, POLLRDHUP, 0};
        return ::poll(&p, 1, 0) > 0 && (p.revents & (POLLRDHUP | POLLHUP | POLLERR));
    }

    // The last connection of a process closed: its registrations go as if released.
    void closed(long pid)
    {
        std::vector<unsigned> orphans;
        {
            const std::lock_guard lock(m_mutex);
            if (pid < 0 || --m_connections[pid] > 0)
                return;
            m_connections.erase(pid);
            for (auto it = m_owner.begin(); it != m_owner.end();) {
                if (it->second == pid) {
                    orphans.push_back(it->first);
                    it = m_owner.erase(it);
                } else {
                    ++it;
                }
            }
        }
        for (unsigned applId : orphans)
            m_exchange.release(applId);
    }

    int m_listener;
    Exchange m_exchange;
    std::mutex m_mutex;
    std::map<long, int> m_connections;
    std::map<unsigned, long> m_owner;
};

// Serves `path` from this process when nobody does; false when another process does (or just began to).
bool hostIfVacant(const std::string &path)
{
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    const sockaddr_un address = socketAddress(path);
    if (::bind(fd, reinterpret_cast<const sockaddr *>(&address), sizeof address) != 0) {
        // A socket file without a server behind it is left from an ended host: take its place.
        if (errno != EADDRINUSE || connectTo(path) >= 0) {
            ::close(fd);
            return false;
        }
        ::unlink(path.c_str());
        if (::bind(fd, reinterpret_cast<const sockaddr *>(&address), sizeof address) != 0) {
            ::close(fd);
            return false;
        }
    }
    if (::listen(fd, 64) != 0) {
        ::close(fd);
        return false;
    }
    auto *host = new Host(fd); // serves until the process ends
    std::thread([host] { host->run(); }).detach();
    return true;
}

// ---- client ------------------------------------------------------------------------------------------------

class RemoteLine : public Line
{
public:
    explicit RemoteLine(std::string path) : m_path(std::move(path)) {}

    unsigned registerApplication(unsigned messageBufferSize, unsigned maxLogicalConnection, unsigned maxBDataBlocks,
                                 unsigned maxBDataLen, unsigned *applId) override
    {
        Reply r = call(Op::Register, {messageBufferSize, maxLogicalConnection, maxBDataBlocks, maxBDataLen});
        if (r.ok && r.result == 0 && applId)
            *applId = r.out;
        return r.ok ? r.result : 0x1009;
    }
    unsigned release(unsigned applId) override { return call(Op::Release, {applId}).result; }
    unsigned putRaw(unsigned applId, const Bytes &raw, Bytes data) override
    {
        return call(Op::Put, {applId}, raw, data).result;
    }
    unsigned take(unsigned applId, Delivery &out) override
    {
        Reply r = call(Op::Take, {applId});
        if (r.ok && r.result == 0) {
            out.message = std::move(r.first);
            out.data = std::move(r.second);
        }
        return r.result;
    }
    unsigned wait(unsigned applId) override { return call(Op::Wait, {applId}).result; }
    unsigned installed() override
    {
        const Reply r = call(Op::Installed, {});
        return r.ok ? r.result : 0x1009;
    }
    bool profile(unsigned controller, uint8_t *buffer64) override
    {
        const Reply r = call(Op::Profile, {controller});
        if (!r.ok || r.result == 0 || r.first.size() != 64)
            return false;
        std::memcpy(buffer64, r.first.data(), 64);
        return true;
    }
    unsigned control(Control what, unsigned a, unsigned b, const std::string &text) override
    {
        return call(Op::Control, {a, unsigned(what), b}, Bytes(text.begin(), text.end())).result;
    }
    std::string trace() override
    {
        const Reply r = call(Op::Trace, {});
        return std::string(r.first.begin(), r.first.end());
    }

private:
    struct Reply
    {
        bool ok = false;
        uint32_t result = LineBroken;
        uint32_t out = 0;
        Bytes first, second;
    };

    // The calling thread's connection, opened on first use (hosting the exchange when nobody does).
    struct Connection
    {
        int fd = -1;
        ~Connection()
        {
            if (fd >= 0)
                ::close(fd);
        }
    };

    int connection()
    {
        thread_local std::map<std::string, std::unique_ptr<Connection>> connections;
        std::unique_ptr<Connection> &c = connections[m_path];
        if (c && c->fd >= 0)
            return c->fd;
        c = std::make_unique<Connection>();
        for (int attempt = 0; attempt < 50 && c->fd < 0; ++attempt) {
            c->fd = connectTo(m_path);
            if (c->fd < 0 && !hostIfVacant(m_path))
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        if (c->fd < 0)
            return -1;
        Bytes hello{uint8_t(Op::Hello)};
        putU32(hello, uint32_t(::getpid()));
        for (int i = 0; i < 3; ++i)
            putU32(hello, 0);
        putBlob(hello, {});
        putBlob(hello, {});
        Bytes reply;
        if (!writeFrame(c->fd, hello) || !readFrame(c->fd, reply)) {
            ::close(c->fd);
            c->fd = -1;
        }
        return c->fd;
    }

    Reply call(Op op, std::initializer_list<uint32_t> args, const Bytes &first = {}, const Bytes &second = {})
    {
        Reply r;
        const int fd = connection();
        if (fd < 0)
            return r;
        Bytes body{uint8_t(op)};
        auto arg = args.begin();
        for (int i = 0; i < 4; ++i)
            putU32(body, arg != args.end() ? *arg++ : 0);
        putBlob(body, first);
        putBlob(body, second);
        Bytes reply;
        if (!writeFrame(fd, body) || !readFrame(fd, reply) || reply.size() < 8)
            return r;
        r.result = getU32(reply.data());
        r.out = getU32(reply.data() + 4);
        r.ok = readBlobs(reply, 8, r.first, r.second);
        if (!r.ok)
            r.result = LineBroken;
        return r;
    }

    std::string m_path;
};

} // namespace

Line &remoteLine(const std::string &socketPath)
{
    static std::mutex mutex;
    static auto *lines = new std::map<std::string, std::unique_ptr<RemoteLine>>; // alive until the process ends
    const std::lock_guard lock(mutex);
    std::unique_ptr<RemoteLine> &line = (*lines)[socketPath];
    if (!line)
        line = std::make_unique<RemoteLine>(socketPath);
    return *line;
}

} // namespace capisim
