// CAPI messages as the simulated driver reads them and as the CAPI access layer reads them. Two applications
// are registered with the driver ("11" and "22"); the input's messages are put by one or the other, in turn
// decoded by the driver's table (and encoded again: the same message comes back), read by the access layer,
// and handed to the driver, after which everything the driver has for either application is taken and read
// by the access layer. What the driver hands out is always a message its own table reads.
//
// Input, per message: a byte of flags (bit 0: the second application puts it; bit 1: its ApplID stays as
// given instead of the putting application's), two bytes of length and the message. The message's length
// field says how long it is; the data block of a DATA_B3_REQ has the length the message gives it.
#include "fuzz/fuzzing.h"
#include "platform/capi/capi20.h"
#include "platform/capi/capimessage.h"
#include "platform/capi/capisim.h"
#include "platform/capi/remoteline.h"
#include "transfer/isdn/capi20base.h"

#include <cstring>
#include <memory>
#include <vector>

namespace {

using capisim::Message;

bool same(const Message &a, const Message &b)
{
    if (a.applId != b.applId || a.command != b.command || a.subcommand != b.subcommand || a.number != b.number ||
        a.params.size() != b.params.size())
        return false;
    for (std::size_t i = 0; i < a.params.size(); ++i) {
        if (a.params[i].value != b.params[i].value || a.params[i].content != b.params[i].content)
            return false;
    }
    return true;
}

// Both readers on one message of `size` bytes (its length field says so).
void read(const std::uint8_t *message, std::size_t size)
{
    const capisim::DecodeResult decoded = capisim::decode(message, size);
    if (decoded.message) {
        (void)capisim::describe(*decoded.message);
        const capisim::Bytes again = capisim::encode(*decoded.message);
        const capisim::DecodeResult back = capisim::decode(again.data(), again.size());
        if (!back.message || !same(*back.message, *decoded.message))
            fuzzing::finding("a message does not read back as it was written:",
                             QString::fromStdString(capisim::describe(*decoded.message)));
        (void)capisim::readBProtocol(decoded.message->content("BProtocol"));
        (void)capisim::partyDigits(decoded.message->content("CalledPartyNumber"));
    }
    ReceiveDatenType daten;
    capi::readParameters(message, daten);
    (void)daten.structAt(ConnectInd::Hlc);
}

// Takes everything the driver has for `applId` and reads it.
void drain(unsigned applId)
{
    void *message = nullptr;
    while (CAPI_GET_MESSAGE(applId, &message) == 0) {
        const auto *bytes = static_cast<const std::uint8_t *>(message);
        const std::size_t size = bytes[0] | bytes[1] << 8;
        if (!capisim::decode(bytes, size).message)
            fuzzing::finding("the driver handed out a message its table does not read");
        read(bytes, size);
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    // The driver keeps the last message it handed out to each registration for good (a wait thread may still
    // be reading it after the release), so every input leaves two small blocks behind, reachable: a leak check
    // after every input would only cost time. (A flag given on the command line still wins.)
    static std::vector<char *> args(*argv, *argv + *argc);
    static char noLeakChecks[] = "-detect_leaks=0";
    args.insert(args.begin() + 1, noLeakChecks);
    args.push_back(nullptr);
    *argc = int(args.size()) - 1;
    *argv = args.data();
    qunsetenv(capisim::ExchangeEnvironment);
    qunsetenv(capisim::NumberEnvironment);
    fuzzing::start(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    unsigned applIds[2] = {0, 0};
    for (unsigned &id : applIds) {
        if (CAPI_REGISTER(3072, 2, 7, 2048, &id) != 0)
            fuzzing::finding("the driver refused a registration");
    }
    capisim_set_number(applIds[0], "11");
    capisim_set_number(applIds[1], "22");

    fuzzing::Reader in(data, size);
    for (int count = 0; count < 16 && !in.atEnd(); ++count) {
        const std::uint8_t flags = in.u8();
        const QByteArray bytes = in.run(4096);
        const std::size_t length = std::max<std::size_t>(std::size_t(bytes.size()), 8);
        auto message = std::make_unique<std::uint8_t[]>(length); // zeros where the input ends
        std::memcpy(message.get(), bytes.constData(), std::size_t(bytes.size()));
        message[0] = std::uint8_t(length);
        message[1] = std::uint8_t(length >> 8);
        const unsigned sender = applIds[flags & 1];
        if (!(flags & 2)) {
            message[2] = std::uint8_t(sender);
            message[3] = std::uint8_t(sender >> 8);
        }
        // The block of a DATA_B3_REQ: where its 64-bit address says, of the length the message gives.
        std::vector<std::uint8_t> block;
        if (length >= 30 && message[4] == capisim::DataB3 && message[5] == capisim::Req) {
            block.assign(std::size_t(message[16] | message[17] << 8), 0x42);
            const auto address = std::uint64_t(reinterpret_cast<std::uintptr_t>(block.data()));
            for (int i = 0; i < 8; ++i)
                message[22 + i] = std::uint8_t(address >> (8 * i));
        }
        read(message.get(), length);
        (void)CAPI_PUT_MESSAGE(sender, message.get());
        drain(applIds[0]);
        drain(applIds[1]);
    }
    for (const unsigned id : applIds)
        CAPI_RELEASE(id);
    capisim_reset();
    return 0;
}
