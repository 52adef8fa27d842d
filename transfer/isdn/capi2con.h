// CAPI 2.0 constants of the ISDN stack: commands, subcommands, the info values it tests for and the stack's own
// error codes. Commands, subcommands and info values are those of the CAPI 2.0 standard and go over the wire.
#pragma once

#include <cstdint>

namespace capi {

// Commands.
constexpr uint8_t ALERT = 0x01;
constexpr uint8_t CONNECT = 0x02;
constexpr uint8_t CONNECT_ACTIVE = 0x03;
constexpr uint8_t DISCONNECT = 0x04;
constexpr uint8_t LISTEN = 0x05;
constexpr uint8_t INFO = 0x08;
constexpr uint8_t SELECT_B_PROTOCOL = 0x41;
constexpr uint8_t FACILITY = 0x80;
constexpr uint8_t CONNECT_B3 = 0x82;
constexpr uint8_t CONNECT_B3_ACTIVE = 0x83;
constexpr uint8_t DISCONNECT_B3 = 0x84;
constexpr uint8_t DATA_B3 = 0x86;
constexpr uint8_t RESET_B3 = 0x87;
constexpr uint8_t CONNECT_B3_T90_ACTIVE = 0x88;
constexpr uint8_t MANUFACTURER = 0xFF;

// Subcommands.
constexpr uint8_t REQ = 0x80;
constexpr uint8_t CONF = 0x81;
constexpr uint8_t IND = 0x82;
constexpr uint8_t RESP = 0x83;

// Info values.
constexpr uint32_t InfoNoResources = 0x1008; // the operating system's resources are exhausted
constexpr uint32_t InfoQueueEmpty = 0x1104;

// The stack's own error codes (reported like info values, with texts of their own).
constexpr uint32_t ErrorNoDriverLibrary = 0x6001;
constexpr uint32_t ErrorDriverNotInstalled = 0x6002;
constexpr uint32_t ErrorNotRegistered = 0x6004;
constexpr uint32_t ErrorReleasing = 0x6005;
constexpr uint32_t ErrorCallExists = 0x6006;
constexpr uint32_t ErrorNoWaitingCall = 0x6007;
constexpr uint32_t ErrorCallForwardTimeout = 0x6008;

// B3 protocols whose configuration is the T.30 one.
constexpr uint16_t B3ProtocolT30 = 4;
constexpr uint16_t B3ProtocolT30Extended = 5;

// Sizes: a message the stack builds, and the parameter area of a received one.
constexpr int MaxMessageSize = 1032;
constexpr int MaxParameterBytes = 1024;
constexpr int ReceiveAreaSize = 626;

} // namespace capi
