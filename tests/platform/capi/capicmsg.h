// Filling and reading Debian libcapi20's _cmsg by the parameter names of the driver's message table, so that
// tests can compare the two codecs parameter by parameter.
#pragma once

#include "platform/capi/capimessage.h"

#include <capiutils.h>

#include <cstddef>
#include <cstring>
#include <string>

namespace capitest {

struct CmsgField
{
    const char *name;
    capisim::ParamKind kind;
    size_t offset;
};

// Every parameter of the table except the composed ones (BProtocol, AdditionalInfo) and Data64.
inline const CmsgField *cmsgField(const std::string &name)
{
    using K = capisim::ParamKind;
    static const CmsgField fields[] = {
        {"Controller", K::Dword, offsetof(_cmsg, adr)},
        {"PLCI", K::Dword, offsetof(_cmsg, adr)},
        {"NCCI", K::Dword, offsetof(_cmsg, adr)},
        {"Address", K::Dword, offsetof(_cmsg, adr)},
        {"CIPValue", K::Word, offsetof(_cmsg, CIPValue)},
        {"CalledPartyNumber", K::Struct, offsetof(_cmsg, CalledPartyNumber)},
        {"CallingPartyNumber", K::Struct, offsetof(_cmsg, CallingPartyNumber)},
        {"CalledPartySubaddress", K::Struct, offsetof(_cmsg, CalledPartySubaddress)},
        {"CallingPartySubaddress", K::Struct, offsetof(_cmsg, CallingPartySubaddress)},
        {"BC", K::Struct, offsetof(_cmsg, BC)},
        {"LLC", K::Struct, offsetof(_cmsg, LLC)},
        {"HLC", K::Struct, offsetof(_cmsg, HLC)},
        {"Info", K::Word, offsetof(_cmsg, Info)},
        {"Reject", K::Word, offsetof(_cmsg, Reject)},
        {"ConnectedNumber", K::Struct, offsetof(_cmsg, ConnectedNumber)},
        {"ConnectedSubaddress", K::Struct, offsetof(_cmsg, ConnectedSubaddress)},
        {"Reason", K::Word, offsetof(_cmsg, Reason)},
        {"ReasonB3", K::Word, offsetof(_cmsg, Reason_B3)},
        {"InfoMask", K::Dword, offsetof(_cmsg, InfoMask)},
        {"CIPMask", K::Dword, offsetof(_cmsg, CIPmask)},
        {"CIPMask2", K::Dword, offsetof(_cmsg, CIPmask2)},
        {"InfoNumber", K::Word, offsetof(_cmsg, InfoNumber)},
        {"InfoElement", K::Struct, offsetof(_cmsg, InfoElement)},
        {"FacilitySelector", K::Word, offsetof(_cmsg, FacilitySelector)},
        {"FacilityRequestParameter", K::Struct, offsetof(_cmsg, FacilityRequestParameter)},
        {"FacilityConfirmationParameter", K::Struct, offsetof(_cmsg, FacilityConfirmationParameter)},
        {"FacilityIndicationParameter", K::Struct, offsetof(_cmsg, FacilityIndicationParameter)},
        {"FacilityResponseParameter", K::Struct, offsetof(_cmsg, FacilityResponseParameters)},
        {"NCPI", K::Struct, offsetof(_cmsg, NCPI)},
        {"Data", K::Dword, offsetof(_cmsg, Data32)},
        {"DataLength", K::Word, offsetof(_cmsg, DataLength)},
        {"DataHandle", K::Word, offsetof(_cmsg, DataHandle)},
        {"Flags", K::Word, offsetof(_cmsg, Flags)},
        {"ManuID", K::Dword, offsetof(_cmsg, ManuID)},
        {"Class", K::Dword, offsetof(_cmsg, Class)},
        {"Function", K::Dword, offsetof(_cmsg, Function)},
        {"ManuData", K::Struct, offsetof(_cmsg, ManuData)},
    };
    for (const CmsgField &f : fields) {
        if (name == f.name)
            return &f;
    }
    return nullptr;
}

inline void setCmsgInteger(_cmsg &c, const CmsgField &f, uint64_t v)
{
    char *p = reinterpret_cast<char *>(&c) + f.offset;
    switch (f.kind) {
    case capisim::ParamKind::Word:
        *reinterpret_cast<_cword *>(p) = _cword(v);
        break;
    case capisim::ParamKind::Dword:
        *reinterpret_cast<_cdword *>(p) = _cdword(v);
        break;
    default:
        break;
    }
}

inline uint64_t cmsgInteger(const _cmsg &c, const CmsgField &f)
{
    const char *p = reinterpret_cast<const char *>(&c) + f.offset;
    return f.kind == capisim::ParamKind::Word ? *reinterpret_cast<const _cword *>(p)
                                              : *reinterpret_cast<const _cdword *>(p);
}

inline _cstruct &cmsgStruct(_cmsg &c, const CmsgField &f)
{
    return *reinterpret_cast<_cstruct *>(reinterpret_cast<char *>(&c) + f.offset);
}

// Struct content behind a libcapi20 struct pointer (length byte first); empty for a null pointer.
inline capisim::Bytes structContent(const unsigned char *s)
{
    if (!s)
        return {};
    return capisim::Bytes(s + 1, s + 1 + s[0]);
}

} // namespace capitest
