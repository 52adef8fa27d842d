// Reaching the X display before the application is made: a display that turns connections away for a while
// (an X server starting afresh) is waited for, and the connection that it takes is held until released; only
// the X display of the platform the class library chooses counts, and a server that never answers is given up.
#include "platform/vcl/display.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstddef>
#include <cstring>
#include <functional>
#include <thread>
#include <utility>
#include <vector>

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// An X server of its own display number, on the abstract socket where X clients look first (no file appears):
// it closes the first `turnAway` connections at once, as a server that is starting afresh does, and answers every
// later one with a successful connection set-up of a server without screens, keeping it open until the client
// closes it. A silent one takes every connection and never answers.
class FakeDisplay
{
public:
    enum Answer { SetUp, Never };
    explicit FakeDisplay(int turnAway, Answer answer = SetUp) : m_turnAway(turnAway), m_answer(answer)
    {
        m_listener = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        for (int number = 600; number < 700 && m_name.isEmpty(); ++number) {
            sockaddr_un address{};
            address.sun_family = AF_UNIX;
            const QByteArray path = "/tmp/.X11-unix/X" + QByteArray::number(number);
            std::memcpy(address.sun_path + 1, path.constData(), size_t(path.size())); // abstract: a leading NUL
            if (::bind(m_listener, reinterpret_cast<sockaddr *>(&address),
                       socklen_t(offsetof(sockaddr_un, sun_path) + 1 + path.size())) == 0)
                m_name = QLatin1Char(':') + QString::number(number);
        }
        EXPECT_FALSE(m_name.isEmpty());
        EXPECT_EQ(::listen(m_listener, 8), 0);
        m_thread = std::thread([this] { serve(); });
    }
    ~FakeDisplay()
    {
        m_stop = true;
        m_thread.join();
        ::close(m_listener);
    }

    QString name() const { return m_name; }
    int connections() const { return m_connections; } // accepted so far
    int open() const { return m_open; }               // taken and not yet closed by the client

private:
    void serve()
    {
        std::vector<int> clients;
        while (!m_stop) {
            std::vector<pollfd> fds{{m_listener, POLLIN, 0}};
            for (int c : clients)
                fds.push_back({c, POLLIN, 0});
            if (::poll(fds.data(), fds.size(), 20) <= 0)
                continue;
            for (std::size_t i = 1; i < fds.size(); ++i) {
                char byte;
                if (fds[i].revents && ::read(fds[i].fd, &byte, 1) <= 0) { // the client has gone
                    ::close(fds[i].fd);
                    std::erase(clients, fds[i].fd);
                    --m_open;
                }
            }
            if (!(fds[0].revents & POLLIN))
                continue;
            const int client = ::accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC);
            if (client < 0)
                continue;
            if (++m_connections <= m_turnAway) {
                ::close(client);
                continue;
            }
            if (m_answer == SetUp)
                answerSetup(client);
            clients.push_back(client);
            ++m_open;
        }
        for (int c : clients)
            ::close(c);
    }

    // Reads the client's connection set-up and answers that it succeeded.
    static void answerSetup(int client)
    {
        unsigned char request[12];
        ASSERT_EQ(::read(client, request, sizeof request), ssize_t(sizeof request));
        const auto padded = [](unsigned length) { return (length + 3) & ~3u; };
        const unsigned nameLength = request[6] | request[7] << 8, dataLength = request[8] | request[9] << 8;
        std::vector<unsigned char> authorization(padded(nameLength) + padded(dataLength));
        if (!authorization.empty()) {
            ASSERT_EQ(::read(client, authorization.data(), authorization.size()), ssize_t(authorization.size()));
        }
        const unsigned char reply[40] = {
            1,    0,                      // success
            11,   0,    0,    0,          // protocol 11.0
            8,    0,                      // 8 words follow
            0,    0,    0,    0,          // release
            0,    0,    0x20, 0,          // resource id base
            0xff, 0xff, 0x1f, 0,          // resource id mask
            0,    0,    0,    0,          // motion buffer size
            0,    0,                      // vendor: none
            0xff, 0xff,                   // maximum request length
            0,    0,                      // no screens, no pixmap formats
            0,    0,    32,   32, 8, 255, // byte and bit order, scanline unit and pad, keycodes
            0,    0,    0,    0,
        };
        ASSERT_EQ(::write(client, reply, sizeof reply), ssize_t(sizeof reply));
    }

    int m_turnAway;
    Answer m_answer;
    QString m_name;
    int m_listener = -1;
    std::atomic<bool> m_stop{false};
    std::atomic<int> m_connections{0};
    std::atomic<int> m_open{0};
    std::thread m_thread;
};

bool eventually(const std::function<bool()> &done)
{
    for (int i = 0; i < 250 && !done(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    return done();
}

// The variables that decide the platform and the display, unset for each test and put back after it.
class DisplayHold : public ::testing::Test
{
protected:
    static constexpr const char *Variables[] = {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XDG_SESSION_TYPE"};

    void SetUp() override
    {
        for (const char *name : Variables) {
            if (qEnvironmentVariableIsSet(name))
                m_saved.emplace_back(name, qgetenv(name));
            qunsetenv(name);
        }
    }
    void TearDown() override
    {
        for (const char *name : Variables)
            qunsetenv(name);
        for (const auto &[name, value] : m_saved)
            qputenv(name, value);
    }

private:
    std::vector<std::pair<const char *, QByteArray>> m_saved;
};

TEST_F(DisplayHold, WaitsForADisplayThatTurnsConnectionsAwayAndHoldsTheOneItTakes)
{
    FakeDisplay display(/*turnAway=*/3);
    qputenv("DISPLAY", display.name().toLatin1());
    vcl::DisplayHold hold;
    ASSERT_TRUE(hold.waitForDisplay({QStringLiteral("tarvos")}, std::chrono::seconds(10)));
    EXPECT_EQ(display.connections(), 4);
    EXPECT_TRUE(eventually([&] { return display.open() == 1; })); // held while the application is made
    hold.release();
    EXPECT_TRUE(eventually([&] { return display.open() == 0; }));
}

// The class library's choice of platform and display stands: only an X display that it will use is waited for
// and held, and one that is not reached within the patience is given up (also a server that never answers).
TEST_F(DisplayHold, WaitsOnlyForTheXDisplayTheApplicationWillUse)
{
    FakeDisplay answering(/*turnAway=*/0);
    FakeDisplay refusing(/*turnAway=*/1000);
    FakeDisplay silent(/*turnAway=*/0, FakeDisplay::Never);
    enum Tried { None, Answering, Refusing, Silent };
    const struct
    {
        const char *name;
        QStringList arguments;                                     // after the program's name
        std::vector<std::pair<const char *, QString>> environment; // ":A", ":R", ":S" name the fake displays
        bool found;
        Tried tried; // the display connected to
        QString displayName;
    } rows[] = {
        {"PlatformOnTheCommandLine", {"-platform", "offscreen"}, {}, true, None, ""},
        {"PlatformWithTwoDashes", {"--platform", "offscreen"}, {{"DISPLAY", ":R"}}, true, None, ""},
        {"PlatformFromTheEnvironment", {}, {{"QT_QPA_PLATFORM", "offscreen"}, {"DISPLAY", ":R"}}, true, None, ""},
        {"CommandLineBeforeEnvironment",
         {"-platform", "xcb"},
         {{"QT_QPA_PLATFORM", "offscreen"}, {"DISPLAY", ":A"}},
         true,
         Answering,
         ":A"},
        {"DisplayOnTheCommandLine", {"-display", ":A"}, {}, true, Answering, ":A"},
        {"CommandLineDisplayBeforeDISPLAY", {"--display", ":A"}, {{"DISPLAY", ":R"}}, true, Answering, ":A"},
        {"WaylandDisplay", {}, {{"WAYLAND_DISPLAY", "wayland-0"}}, true, None, ""},
        {"WaylandSession", {}, {{"XDG_SESSION_TYPE", "wayland"}, {"DISPLAY", ":R"}}, true, None, ""},
        {"XChosenInAWaylandSession",
         {},
         {{"WAYLAND_DISPLAY", "wayland-0"}, {"QT_QPA_PLATFORM", "xcb"}, {"DISPLAY", ":A"}},
         true,
         Answering,
         ":A"},
        {"NoDisplayNamed", {}, {}, false, None, ""},
        {"DisplayTurnsAllAway", {}, {{"DISPLAY", ":R"}}, false, Refusing, ":R"},
        {"ServerNeverAnswers", {}, {{"DISPLAY", ":S"}}, false, Silent, ":S"},
    };
    const auto named = [&](QString text) {
        return text.replace(QLatin1String(":A"), answering.name())
            .replace(QLatin1String(":R"), refusing.name())
            .replace(QLatin1String(":S"), silent.name());
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        for (const char *name : Variables)
            qunsetenv(name);
        for (const auto &[name, value] : row.environment)
            qputenv(name, named(value).toLatin1());
        QStringList arguments{QStringLiteral("tarvos")};
        for (const QString &argument : row.arguments)
            arguments.append(named(argument));
        const int before[] = {answering.connections(), refusing.connections(), silent.connections()};

        vcl::DisplayHold hold;
        EXPECT_EQ(hold.waitForDisplay(arguments, std::chrono::milliseconds(300)), row.found);
        EXPECT_EQ(hold.displayName(), named(row.displayName));
        const int tries[] = {answering.connections() - before[0], refusing.connections() - before[1],
                             silent.connections() - before[2]};
        EXPECT_EQ(tries[0], row.tried == Answering ? 1 : 0);
        EXPECT_EQ(tries[1] >= 2, row.tried == Refusing) << "tried again until the patience ran out";
        EXPECT_EQ(tries[2] > 0, row.tried == Silent);
        if (row.tried == Answering) {
            EXPECT_TRUE(eventually([&] { return answering.open() == 1; }));
            hold.release();
            EXPECT_TRUE(eventually([&] { return answering.open() == 0; }));
        }
    }
}

} // namespace
