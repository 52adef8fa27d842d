// The far end of a line for the exchange tests between processes: registers under the number given as its
// argument, takes every call and B3 connection, sends every data block back as it came (holding its response
// until the echo is on its way), answers the clearing and ends. Prints "ready" once it listens.
#include "platform/capi/capi20.h"
#include "platform/capi/capimessage.h"
#include "platform/capi/capisim.h"

#include <cstdio>
#include <deque>

using namespace capisim;

namespace {

unsigned applId = 0;
uint16_t number = 0;

unsigned put(Message m, const Bytes *data = nullptr)
{
    m.applId = uint16_t(applId);
    if (data) {
        m.set("Data64", uint64_t(uintptr_t(data->data())));
        m.set("DataLength", data->size());
    }
    Bytes raw = encode(m);
    return CAPI_PUT_MESSAGE(applId, raw.data());
}

Message answer(uint8_t command, const Message &indication)
{
    Message m = Message::make(uint16_t(applId), command, Resp, indication.number);
    m.params.front().value = indication.address();
    return m;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 2)
        return 2;
    if (CAPI_REGISTER(2048 * 5, 4, 7, 2048, &applId) != 0 || capisim_set_number(applId, argv[1]) != 0)
        return 3;
    put(Message::make(0, Listen, Req, number++).set("Controller", 1).set("CIPMask", 0x4));

    struct Pending
    {
        Message indication;
        Bytes data;
    };
    std::deque<Pending> echo;
    unsigned unconfirmed = 0;
    bool listening = false;
    for (;;) {
        if (CAPI_WAIT_FOR_SIGNAL(applId) != 0)
            return 4;
        void *raw = nullptr;
        while (CAPI_GET_MESSAGE(applId, &raw) == 0) {
            const auto *bytes = static_cast<const uint8_t *>(raw);
            const DecodeResult d = decode(bytes, size_t(bytes[0] | bytes[1] << 8));
            if (!d.message)
                return 5;
            const Message &m = *d.message;
            const std::string name = messageName(m.command, m.subcommand);
            if (name == "LISTEN_CONF" && !listening) {
                listening = true;
                std::printf("ready\n");
                std::fflush(stdout);
            } else if (name == "CONNECT_IND") {
                Bytes protocol{0, 0, 0, 0, 2, 0, 0, 0, 0};
                put(answer(Connect, m).set("BProtocol", protocol));
            } else if (name == "CONNECT_ACTIVE_IND") {
                put(answer(ConnectActive, m));
            } else if (name == "CONNECT_B3_IND") {
                put(answer(ConnectB3, m));
            } else if (name == "CONNECT_B3_ACTIVE_IND") {
                put(answer(ConnectB3Active, m));
            } else if (name == "DATA_B3_IND") {
                const auto *block = reinterpret_cast<const uint8_t *>(uintptr_t(m.value("Data64")));
                echo.push_back({m, Bytes(block, block + m.value("DataLength"))});
            } else if (name == "DATA_B3_CONF") {
                if (m.value("Info") != 0)
                    return 6;
                --unconfirmed;
            } else if (name == "DISCONNECT_B3_IND") {
                put(answer(DisconnectB3, m));
            } else if (name == "DISCONNECT_IND") {
                put(answer(Disconnect, m));
                CAPI_RELEASE(applId);
                std::printf("done\n");
                return 0;
            }
            while (unconfirmed < 7 && !echo.empty()) {
                Pending &p = echo.front();
                if (put(Message::make(0, DataB3, Req, number++)
                            .set("NCCI", p.indication.address())
                            .set("DataHandle", 1),
                        &p.data) != 0)
                    return 7;
                ++unconfirmed;
                put(answer(DataB3, p.indication).set("DataHandle", p.indication.value("DataHandle")));
                echo.pop_front();
            }
        }
    }
}
