// What the parts of the call handler share: where the parameters of the messages they read lie, the info
// values they test for, and the limits of numbers and waits.
#pragma once

#include "transfer/isdn/capi20handler.h"

namespace capihandler {

// Places in the parameter area.
constexpr int InfoOffset = 4;        // Info of every confirmation the handler reads, behind the address
constexpr int DataConfHandle = 4;    // DATA_B3_CONF: NCCI, data handle, info
constexpr int DataConfInfo = 6;      //
constexpr int ConnectedNumber = 4;   // CONNECT_ACTIVE_IND: PLCI, connected number
constexpr int DisconnectReason = 4;  // DISCONNECT_IND: PLCI, reason
constexpr int B3Ncpi = 4;            // CONNECT_B3_IND, CONNECT_B3_ACTIVE_IND: NCCI, NCPI
constexpr int B3EndReason = 4;       // DISCONNECT_B3_IND: NCCI, reason, NCPI
constexpr int B3EndNcpi = 6;         //
constexpr int InfoNumber = 4;        // INFO_IND: PLCI, info number, info element
constexpr int InfoElement = 6;       //
constexpr int FacilitySelector = 4;  // FACILITY_IND: address, selector, parameter
constexpr int FacilityParameter = 6; //

// Info values.
constexpr uint32_t InfoAlertedElsewhere = 0x0003;
constexpr uint32_t InfoWrongState = 0x2001;
constexpr uint32_t InfoIllegalParameter = 0x2007;
constexpr uint32_t InfoDataLengthNotSupported = 0x300C;

constexpr int MaxNumberLength = 32;
constexpr int DialTimeoutMs = 5000;
constexpr int ClearTimeoutMs = 10000;

constexpr const char *IndicationContext = "TCapi20Handler.HandleIndication";

// The PLCI that an NCCI belongs to.
constexpr uint32_t plciOf(uint32_t ncci)
{
    return ncci & 0xFFFF;
}

inline CapiParameterType parameterAt(const ReceiveDatenType &daten, int offset)
{
    return CapiParameterType::fromBytes(daten.structAt(offset));
}

} // namespace capihandler
