// The CAPI record types of the ISDN stack: CAPI structs, the B protocol, the record a request or response is
// built from, and the parameter area of a received message.
#pragma once

#include "transfer/isdn/capi2con.h"

#include <QByteArray>
#include <QString>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

// The version texts of the CAPI components (at most 32 characters).
using TVersionStr = QString;

// A CAPI struct: a length byte and up to 80 bytes.
struct CapiParameterType
{
    static constexpr int MaxLength = 80;
    uint8_t length = 0;
    std::array<uint8_t, MaxLength> data{};

    // Content from `bytes`, cut to 80 bytes.
    static CapiParameterType fromBytes(QByteArrayView bytes)
    {
        CapiParameterType p;
        p.length = uint8_t(std::min<qsizetype>(bytes.size(), MaxLength));
        std::memcpy(p.data.data(), bytes.data(), p.length);
        return p;
    }
    QByteArray bytes() const { return QByteArray(reinterpret_cast<const char *>(data.data()), length); }
};

// The B protocol of a call or B3 connection (how it is written into a message: see capi20base.cpp).
struct CapiBProtocolType
{
    uint16_t b1Protocol = 0;
    uint16_t b2Protocol = 0;
    uint16_t b3Protocol = 0;
    CapiParameterType b1Configuration; // empty when there is none
    bool b2ConfigurationGiven = false;
    uint8_t addressA = 0;
    uint8_t addressB = 0;
    uint8_t b2ModuloMode = 0;
    uint8_t b2WindowSize = 0;
    CapiParameterType xid;
    bool b3ConfigurationGiven = false;
    uint16_t lic = 0, hic = 0, ltc = 0, htc = 0, loc = 0, hoc = 0;
    uint16_t b3ModuloMode = 0;
    uint16_t b3WindowSize = 0;
    uint16_t t30Resolution = 0;
    uint16_t t30Format = 0;
    QByteArray stationId; // up to 40 characters
    QByteArray headLine;  // up to 80 characters
};

// The parameters a request or response is built from. Each message takes the ones its command carries
// (capi20base.cpp); a cleared record sends every parameter empty.
struct CapiSendType
{
    uint32_t address = 0; // Controller, PLCI or NCCI, as the command says
    uint16_t cipValue = 0;
    CapiParameterType calledPartyNumber;
    CapiParameterType callingPartyNumber;
    CapiParameterType calledPartySubaddress;
    CapiParameterType callingPartySubaddress;
    CapiBProtocolType bProtocol;
    CapiParameterType bc;
    CapiParameterType llc;
    CapiParameterType hlc;
    uint32_t infoMask = 0;
    uint32_t cipMask = 0;
    uint32_t cipMask2 = 0;
    CapiParameterType ncpi;
    uint16_t facilitySelector = 0;
    CapiParameterType facilityParameter;
    const void *data = nullptr; // DATA_B3_REQ: the block, addressed through the 64-bit pointer
    uint16_t dataLength = 0;
    uint16_t dataHandle = 0;
    uint16_t flags = 0;
    uint16_t reject = 0;
    CapiParameterType connectedNumber;
    CapiParameterType connectedSubaddress;
    QByteArray manufacturerData; // MANUFACTURER_REQ: the parameter bytes as they stand
};

// The parameter area of one received message: the bytes behind the 8-byte header, or for CONNECT_IND the
// unpacked form with fixed places (ConnectInd offsets). Numbers are little-endian.
struct ReceiveDatenType
{
    std::array<uint8_t, capi::ReceiveAreaSize> bytes{};

    uint8_t byte(int offset) const { return bytes[size_t(offset)]; }
    uint16_t word(int offset) const { return uint16_t(bytes[size_t(offset)] | bytes[size_t(offset) + 1] << 8); }
    uint32_t dword(int offset) const { return uint32_t(word(offset)) | uint32_t(word(offset + 2)) << 16; }
    uint64_t qword(int offset) const { return uint64_t(dword(offset)) | uint64_t(dword(offset + 4)) << 32; }
    // The content of the struct at `offset` (its length byte first).
    QByteArray structAt(int offset) const
    {
        const int n = std::min<int>(bytes[size_t(offset)], capi::ReceiveAreaSize - offset - 1);
        return QByteArray(reinterpret_cast<const char *>(bytes.data()) + offset + 1, n);
    }
};

// The same bytes seen as the parameters of a confirmation or an indication.
using ConfirmDatenType = ReceiveDatenType;
using IndicationDatenType = ReceiveDatenType;

// The fixed places of an unpacked CONNECT_IND, each struct with its length byte and its room.
namespace ConnectInd {
constexpr int Plci = 0;
constexpr int CipValue = 4;
constexpr int CalledPartyNumber = 6;        // 41 bytes
constexpr int CallingPartyNumber = 47;      // 41
constexpr int CalledPartySubaddress = 88;   // 21
constexpr int CallingPartySubaddress = 109; // 21
constexpr int Bc = 130;                     // 81
constexpr int Llc = 211;                    // 81
constexpr int Hlc = 292;                    // 81
constexpr int End = 373;
} // namespace ConnectInd

namespace capi {
// The parameters of a DATA_B3_IND: NCCI, data (32-bit), length, handle, flags, data (64-bit).
namespace DataB3Ind {
constexpr int Ncci = 0;
constexpr int Length = 8;
constexpr int Handle = 10;
constexpr int Flags = 12;
constexpr int Data64 = 14;
} // namespace DataB3Ind
} // namespace capi
