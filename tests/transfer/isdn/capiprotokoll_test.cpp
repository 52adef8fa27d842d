// TCapiProtokoll: hooking a handler's two B-protocol events and passing on what a protocol leaves.
#include "transfer/isdn/capiprotokoll.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// A protocol that answers with a fixed result and notes every call.
class Recorder : public TCapiProtokoll
{
public:
    Recorder(std::string name, int result, std::string &log) : m_name(std::move(name)), m_result(result), m_log(log) {}

protected:
    int DoSetBProtokoll(CapiBProtocolType &ProtokollParam) override
    {
        m_log += m_name + ".set ";
        if (m_result != -1)
            ProtokollParam.b3Protocol = ISO8208;
        return m_result;
    }
    int DoGetBProtokoll(const CapiParameterType &NCPI) override
    {
        m_log += m_name + ".get(" + NCPI.bytes().toStdString() + ") ";
        return m_result;
    }

private:
    std::string m_name;
    int m_result;
    std::string &m_log;
};

struct Chain
{
    TCapi20Handler handler;
    std::string log;

    Chain()
    {
        handler.OnSetBProtokollEvent = [this](TCapi20Handler *sender, CapiBProtocolType &) {
            log += sender == &handler ? "owner.set " : "wrong sender ";
        };
        handler.OnGetBProtokollEvent = [this](TCapi20Handler *, const CapiParameterType &) { log += "owner.get "; };
    }
    void raise()
    {
        CapiBProtocolType protocol;
        handler.OnSetBProtokollEvent(&handler, protocol);
        handler.OnGetBProtokollEvent(&handler, CapiParameterType::fromBytes("N"));
    }
};

TEST(TCapiProtokoll, PassesOnWhatItDoesNotHandle)
{
    Chain chain;
    Recorder protocol("p", -1, chain.log);
    protocol.setHandler(&chain.handler);
    EXPECT_EQ(protocol.handler(), &chain.handler);
    chain.raise();
    EXPECT_EQ(chain.log, "p.set owner.set p.get(N) owner.get ");
}

TEST(TCapiProtokoll, HandledEventsStopAtTheProtocol)
{
    Chain chain;
    Recorder protocol("p", 0, chain.log);
    protocol.setHandler(&chain.handler);
    CapiBProtocolType built;
    chain.handler.OnSetBProtokollEvent(&chain.handler, built);
    EXPECT_EQ(built.b3Protocol, ISO8208) << "the protocol completed the record";
    chain.handler.OnGetBProtokollEvent(&chain.handler, CapiParameterType::fromBytes("N"));
    EXPECT_EQ(chain.log, "p.set p.get(N) ");
}

TEST(TCapiProtokoll, TwoProtocolsChain)
{
    Chain chain;
    Recorder first("first", -1, chain.log);
    Recorder second("second", -1, chain.log);
    first.setHandler(&chain.handler);
    second.setHandler(&chain.handler);
    chain.raise();
    EXPECT_EQ(chain.log, "second.set first.set owner.set second.get(N) first.get(N) owner.get ");
}

TEST(TCapiProtokoll, NoHandlerChangesNothingAtTheOldOne)
{
    Chain chain;
    Recorder protocol("p", -1, chain.log);
    protocol.setHandler(&chain.handler);
    protocol.setHandler(nullptr);
    EXPECT_EQ(protocol.handler(), nullptr);
    chain.raise();
    EXPECT_EQ(chain.log, "p.set owner.set p.get(N) owner.get ") << "the old handler still calls the protocol";
    EXPECT_EQ(protocol.version(), QStringLiteral("2.10"));
    protocol.setVersion(QStringLiteral("9.99"));
    EXPECT_EQ(protocol.version(), QStringLiteral("2.10"));
}

// A protocol that goes takes its hooks with it, wherever they stand in a chain: the handler calls nothing of
// it afterwards, and what was chained behind it is reached as before.
TEST(TCapiProtokoll, AProtocolThatGoesLeavesTheChainWhole)
{
    Chain chain;
    auto first = std::make_unique<Recorder>("first", -1, chain.log);
    Recorder second("second", -1, chain.log);
    first->setHandler(&chain.handler);
    second.setHandler(&chain.handler);
    first.reset(); // below another hook
    chain.raise();
    EXPECT_EQ(chain.log, "second.set owner.set second.get(N) owner.get ");
    chain.log.clear();
    {
        Recorder third("third", -1, chain.log);
        third.setHandler(&chain.handler);
    } // at the top
    chain.raise();
    EXPECT_EQ(chain.log, "second.set owner.set second.get(N) owner.get ");
}

// Attached to a second handler, a protocol keeps the first one's chain: each hook passes on to what it
// stood in front of at its own handler.
TEST(TCapiProtokoll, OnTwoHandlersEachKeepsItsOwnChain)
{
    Chain one;
    Chain two;
    std::string log;
    Recorder protocol("p", -1, log);
    protocol.setHandler(&one.handler);
    protocol.setHandler(&two.handler);
    protocol.setHandler(&two.handler); // a second time changes nothing
    EXPECT_EQ(protocol.handler(), &two.handler);
    one.raise();
    two.raise();
    EXPECT_EQ(log, "p.set p.get(N) p.set p.get(N) ");
    EXPECT_EQ(one.log, "owner.set owner.get ");
    EXPECT_EQ(two.log, "owner.set owner.get ");
}

// The handler may go first: the protocol's hooks then have nothing to take out.
TEST(TCapiProtokoll, TheHandlerMayGoFirst)
{
    std::string log;
    Recorder protocol("p", -1, log);
    {
        TCapi20Handler handler;
        protocol.setHandler(&handler);
    }
    EXPECT_EQ(protocol.handler(), nullptr);
}

TEST(TCapiProtokoll, WithoutAnEarlierHandler)
{
    TCapi20Handler handler;
    std::string log;
    Recorder protocol("p", -1, log);
    protocol.setHandler(&handler);
    CapiBProtocolType built;
    handler.OnSetBProtokollEvent(&handler, built);
    handler.OnGetBProtokollEvent(&handler, {});
    EXPECT_EQ(log, "p.set p.get() ");
}

} // namespace
