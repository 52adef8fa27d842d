// TCapi20Handler, DTMF: listening through the CAPI DTMF facility, the facility indications, and the software
// detection on a bit-transparent B channel.
#include "transfer/isdn/capi20handler.h"
#include "transfer/isdn/capihandler_p.h"

using namespace capihandler;

namespace {

constexpr uint16_t FacilityDtmf = 1;
constexpr uint16_t DtmfStartListening = 1;
constexpr uint16_t DtmfStopListening = 2;
constexpr int MaxDtmfDigits = 80;

} // namespace

// Without driver support the flag is forced to false, so detectDtmf will use the software
// detector. Otherwise a request goes out only when the value really changes and an NCCI is known.
// Setting the same value twice sends nothing.
void TCapi20Handler::setCapiDTMF(bool value)
{
    if (!SupportsDTMF()) {
        m_capiDTMF = false;
        return;
    }
    // std::exchange stores the new value before comparing it. The flag is therefore updated even
    // when no NCCI exists yet; in that case no request is sent.
    if (std::exchange(m_capiDTMF, value) == value || m_lastNcci == None)
        return;
    if (value)
        startDtmf(m_lastNcci);
    else
        stopDtmf(m_lastNcci);
}

// Follows assignments to OnReceiveDTMF. While a B3 connection is active, listening in the driver
// is started when a handler exists and stopped when it was cleared.
void TCapi20Handler::receiveDtmfChanged()
{
    if (m_activeB3 == 0 || m_lastNcci == None)
        return;
    if (OnReceiveDTMF.assigned())
        startDtmf(m_lastNcci);
    else
        stopDtmf(m_lastNcci);
}

bool TCapi20Handler::dtmfProtocols() const
{
    // Only with transparent 64 kbit/s B1, bit-transparent B2 and transparent B3 do startDtmf and
    // stopDtmf send anything; any other combination makes them no-ops.
    return m_b1InForce == TRANS_64K && m_b2InForce == BITTRANS && m_b3InForce == B3_TRANSPARENT;
}

void TCapi20Handler::putDtmfFacility(uint32_t ncci, uint16_t function)
{
    CapiSendType p;
    p.address = ncci;
    p.facilitySelector = FacilityDtmf;
    // function, tone duration and gap duration (0: the driver's defaults), empty DTMF digits
    const char parameter[7] = {char(function), char(function >> 8), 0, 0, 0, 0, 0};
    p.facilityParameter = CapiParameterType::fromBytes(QByteArrayView(parameter, 7));
    // A refused request is reported; keys are then not heard, which nothing else depends on.
    (void)PutRequest(capi::FACILITY, p);
}

void TCapi20Handler::startDtmf(uint32_t ncci)
{
    // Unlike stopDtmf, this also requires m_capiDTMF. When setCapiDTMF has just stored false, the
    // stop request still goes through.
    if (SupportsDTMF() && m_capiDTMF && dtmfProtocols())
        putDtmfFacility(ncci, DtmfStartListening);
}

void TCapi20Handler::stopDtmf(uint32_t ncci)
{
    if (SupportsDTMF() && dtmfProtocols())
        putDtmfFacility(ncci, DtmfStopListening);
}

void TCapi20Handler::detectDtmf(B3Slot &slot, QByteArrayView block)
{
    // Software detection runs only when the driver facility is off, B2 is bit-transparent and
    // someone listens. Each byte is A-law decoded and fed to the slot's own detector.
    if (m_capiDTMF || m_b2InForce != BITTRANS || !OnReceiveDTMF.assigned())
        return;
    for (const char byte : block) {
        // A zero result means no key, and each nonzero one is raised once.
        if (const char key = slot.detector().Detect(ALawDecode(uint8_t(byte))))
            guarded(IndicationContext, [&] { OnReceiveDTMF(this, key); });
    }
}

void TCapi20Handler::facility(uint16_t MessageNumber, const IndicationDatenType &Daten)
{
    const uint32_t address = Daten.dword(0);
    const uint16_t selector = Daten.word(FacilitySelector);
    const CapiParameterType parameter = parameterAt(Daten, FacilityParameter);
    // Every facility indication reaches OnFacility first; only the DTMF selector then yields keys.
    guarded(IndicationContext, [&] { OnFacility(this, address, selector, parameter); });
    if (selector == FacilityDtmf) {
        // Each parameter byte is one key, capped at 80. For example, a 3-byte parameter gives
        // three OnReceiveDTMF calls, and a 100-byte one gives 80.
        for (int i = 0; i < std::min<int>(parameter.length, MaxDtmfDigits); ++i)
            guarded(IndicationContext, [&] { OnReceiveDTMF(this, char(parameter.data[size_t(i)])); });
    }
    CapiSendType p;
    p.address = address;
    p.facilitySelector = selector;
    // The response carries the indication's address and selector, and it is sent for every
    // selector, not only DTMF.
    answer(capi::FACILITY, MessageNumber, p);
}
