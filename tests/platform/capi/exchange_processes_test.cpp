// The simulated driver between processes through the local exchange: a call to a peer process, 1 MB echoed
// back with flow control, clearing; and the line going down when the peer process dies.
#include "tests/platform/capi/station.h"

#include "tests/support/testenv.h"

#include <QFile>
#include <QProcess>

using namespace capitest;

namespace {

class ExchangeProcesses : public ::testing::Test
{
protected:
    void SetUp() override
    {
        qputenv("TARVOS_CAPI_EXCHANGE", QFile::encodeName(testenv::root() + QStringLiteral("/capi.sock")));
        m_station = std::make_unique<Station>("100"); // this process hosts the exchange
        ASSERT_EQ(m_station->registerInfo(), 0u);
        m_peer.start(QStringLiteral(CAPI_PEER), {QStringLiteral("200")});
        ASSERT_TRUE(m_peer.waitForStarted());
        ASSERT_TRUE(m_peer.waitForReadyRead(10000));
        ASSERT_EQ(m_peer.readLine().trimmed(), "ready");
    }
    void TearDown() override
    {
        m_peer.kill();
        m_peer.waitForFinished();
        m_station.reset();
        qunsetenv("TARVOS_CAPI_EXCHANGE");
    }

    // Calls the peer and opens a B3 connection; returns a's PLCI and NCCI.
    std::pair<uint32_t, uint32_t> connect()
    {
        Station &a = *m_station;
        a.put(a.request(capisim::Connect)
                  .set("Controller", 1)
                  .set("CIPValue", 2)
                  .set("CalledPartyNumber", calledNumber("200"))
                  .set("BProtocol", bProtocol(0, 0, 2)));
        const uint32_t plci = a.expect("CONNECT_CONF").message.address();
        a.put(a.response(capisim::ConnectActive, a.expect("CONNECT_ACTIVE_IND")));
        a.put(a.request(capisim::ConnectB3).set("PLCI", plci));
        const uint32_t ncci = a.expect("CONNECT_B3_CONF").message.address();
        a.put(a.response(capisim::ConnectB3Active, a.expect("CONNECT_B3_ACTIVE_IND")));
        return {plci, ncci};
    }

    std::unique_ptr<Station> m_station;
    QProcess m_peer;
};

TEST_F(ExchangeProcesses, OneMegabyteEchoedByAnotherProcess)
{
    Station &a = *m_station;
    const auto [plci, ncci] = connect();
    Flow echo{a, a, ncci, ncci, pattern(1 << 20, 3)};
    int idleRounds = 0;
    while (!echo.done() && idleRounds < 5000 && !::testing::Test::HasFailure()) {
        echo.send();
        const bool moved = drain(a, echo, echo);
        idleRounds = moved ? 0 : idleRounds + 1;
        answer(echo, !moved);
        if (!moved)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(echo.done()) << echo.received.size() << " of " << echo.payload.size() << " bytes came back";
    EXPECT_EQ(echo.received, echo.payload);
    EXPECT_EQ(echo.receivedSizes, echo.sentSizes);

    a.put(a.request(capisim::DisconnectB3).set("NCCI", ncci));
    EXPECT_EQ(a.expect("DISCONNECT_B3_CONF").message.value("Info"), 0u);
    a.put(a.response(capisim::DisconnectB3, a.expect("DISCONNECT_B3_IND")));
    a.put(a.request(capisim::Disconnect).set("PLCI", plci));
    EXPECT_EQ(a.expect("DISCONNECT_CONF").message.value("Info"), 0u);
    a.put(a.response(capisim::Disconnect, a.expect("DISCONNECT_IND")));
    ASSERT_TRUE(m_peer.waitForFinished(10000));
    EXPECT_EQ(m_peer.exitCode(), 0);
    EXPECT_EQ(m_peer.readAll().trimmed(), "done");
}

TEST_F(ExchangeProcesses, LineGoesDownWhenThePeerProcessEnds)
{
    Station &a = *m_station;
    const auto [plci, ncci] = connect();
    m_peer.kill();
    m_peer.waitForFinished();
    EXPECT_EQ(a.expect("DISCONNECT_B3_IND").message.address(), ncci);
    const Received down = a.expect("DISCONNECT_IND");
    EXPECT_EQ(down.message.address(), plci);
    EXPECT_EQ(down.message.value("Reason"), 0x3490u);
}

} // namespace
