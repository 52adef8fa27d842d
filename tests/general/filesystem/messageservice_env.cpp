// Every test of this layer runs with the message service started; what a test leaves pending is cleared so
// that the end of the service shows nothing.
#include "general/foundation/qorinfo.h"

#include <gtest/gtest.h>

namespace {

class MessageServiceEnvironment : public ::testing::Environment
{
public:
    void SetUp() override { startMessageService(); }
    void TearDown() override
    {
        GlobalInfo->Clear();
        stopMessageService();
    }
};

const auto *const environment = ::testing::AddGlobalTestEnvironment(new MessageServiceEnvironment);

} // namespace
