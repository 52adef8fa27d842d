// What the driver entries need from the exchange that carries their calls: the exchange of this process
// (Exchange) or the local exchange shared by the processes of the machine (RemoteLine).
#pragma once

#include "platform/capi/capimessage.h"

#include <chrono>
#include <string>

namespace capisim {

using Clock = std::chrono::steady_clock;

// One message on its way to an application, with the data block of a DATA_B3_IND.
struct Delivery
{
    Bytes message;
    Bytes data;
    Clock::time_point due;
};

// The settings of the test interface.
enum class Control : uint8_t {
    Reset = 1,
    SetNumber,         // a = ApplID, text = number
    Latency,           // a = ms
    LineRate,          // a = bit/s
    AnswerTimeout,     // a = ms
    CallFault,         // text = number, a = reason
    DropLine,          // a = ApplID, b = reason
    ResetB3Connection, // a = ApplID, b = NCCI
    InjectInfo,        // a = ApplID, b = info number, text = info element
    RefuseRegister,    // a = info
    SetInstalled,      // a = info
    Dtmf,              // a = on
    ClearTrace,
};

class Line
{
public:
    virtual ~Line() = default;
    virtual unsigned registerApplication(unsigned messageBufferSize, unsigned maxLogicalConnection,
                                         unsigned maxBDataBlocks, unsigned maxBDataLen, unsigned *applId) = 0;
    virtual unsigned release(unsigned applId) = 0;
    // A raw message of applId (`raw` holds exactly its total length) and the block of a DATA_B3_REQ.
    virtual unsigned putRaw(unsigned applId, const Bytes &raw, Bytes data) = 0;
    virtual unsigned take(unsigned applId, Delivery &out) = 0;
    virtual unsigned wait(unsigned applId) = 0;
    virtual unsigned installed() = 0;
    virtual bool profile(unsigned controller, uint8_t *buffer64) = 0;
    virtual unsigned control(Control what, unsigned a, unsigned b, const std::string &text) = 0;
    virtual std::string trace() = 0;
};

} // namespace capisim
