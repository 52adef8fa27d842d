// The driver's own reading and writing of CAPI 2.0 messages: one table of the parameters of every message
// kind, in the order of the standard, used to decode what applications put, to encode what the driver sends
// and to describe both in the trace. Structs are read by their length byte, so the later additions of the
// standard (Global Configuration in B Protocol, Sending Complete in Additional Info, Second Calling Party
// Number in CONNECT_IND) may be present or absent; a struct missing at the end of a message counts as empty.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace capisim {

using Bytes = std::vector<uint8_t>;

enum class ParamKind : uint8_t { Word, Dword, Qword, Struct };

struct ParamSpec
{
    const char *name;
    ParamKind kind;
};

struct MessageSpec
{
    uint8_t command;
    uint8_t subcommand;
    std::vector<ParamSpec> params;
};

// Subcommands.
constexpr uint8_t Req = 0x80;
constexpr uint8_t Conf = 0x81;
constexpr uint8_t Ind = 0x82;
constexpr uint8_t Resp = 0x83;

// Commands.
constexpr uint8_t Alert = 0x01, Connect = 0x02, ConnectActive = 0x03, Disconnect = 0x04, Listen = 0x05, Info = 0x08,
                  SelectBProtocol = 0x41, Facility = 0x80, ConnectB3 = 0x82, ConnectB3Active = 0x83,
                  DisconnectB3 = 0x84, DataB3 = 0x86, ResetB3 = 0x87, ConnectB3T90Active = 0x88, Manufacturer = 0xFF;

const std::vector<MessageSpec> &allSpecs();
const MessageSpec *findSpec(uint8_t command, uint8_t subcommand);
std::string messageName(uint8_t command, uint8_t subcommand);

struct Param
{
    const char *name;
    ParamKind kind;
    uint64_t value = 0; // integers
    Bytes content;      // structs (without the length byte)
};

struct Message
{
    uint16_t applId = 0;
    uint8_t command = 0;
    uint8_t subcommand = 0;
    uint16_t number = 0;
    std::vector<Param> params;

    // A message with every parameter of its kind 0 or empty (no parameters for an unknown kind).
    static Message make(uint16_t applId, uint8_t command, uint8_t subcommand, uint16_t number);

    uint64_t value(std::string_view name) const;
    const Bytes &content(std::string_view name) const;
    Message &set(std::string_view name, uint64_t value);
    Message &set(std::string_view name, Bytes content);
    // The first parameter: Controller, PLCI or NCCI.
    uint32_t address() const { return params.empty() ? 0 : uint32_t(params.front().value); }
};

// Reads one message. Fails with 0x1102 when it is shorter than its header or its parameters, longer than
// `available`, or of an unknown kind.
struct DecodeResult
{
    std::optional<Message> message;
    unsigned info = 0;
};
DecodeResult decode(const uint8_t *data, size_t available);
Bytes encode(const Message &message);

// One line: the message name, ApplID, number and every parameter (integers in hexadecimal, structs as bytes).
std::string describe(const Message &message);

// Parts of structs.
struct BProtocol
{
    uint16_t b1 = 0, b2 = 0, b3 = 0;
};
BProtocol readBProtocol(const Bytes &content); // an empty struct is the default 0/0/0
// The digits of a party number: the octets up to and including the first with bit 7 set are dropped.
std::string partyDigits(const Bytes &content);

} // namespace capisim
