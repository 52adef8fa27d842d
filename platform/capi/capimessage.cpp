// The parameter table of CAPI 2.0 messages and the driver's decoder, encoder and trace lines.
#include "platform/capi/capimessage.h"

#include <algorithm>
#include <cstdio>

namespace capisim {

namespace {

constexpr ParamKind W = ParamKind::Word, D = ParamKind::Dword, Q = ParamKind::Qword, S = ParamKind::Struct;

}

// Never destroyed: the local exchange's threads decode messages until the process has ended.
const std::vector<MessageSpec> &allSpecs()
{
    static const auto *const table = new std::vector<MessageSpec>{
        {Alert, Req, {{"PLCI", D}, {"AdditionalInfo", S}}},
        {Alert, Conf, {{"PLCI", D}, {"Info", W}}},
        {Connect,
         Req,
         {{"Controller", D},
          {"CIPValue", W},
          {"CalledPartyNumber", S},
          {"CallingPartyNumber", S},
          {"CalledPartySubaddress", S},
          {"CallingPartySubaddress", S},
          {"BProtocol", S},
          {"BC", S},
          {"LLC", S},
          {"HLC", S},
          {"AdditionalInfo", S}}},
        {Connect, Conf, {{"PLCI", D}, {"Info", W}}},
        {Connect,
         Ind,
         {{"PLCI", D},
          {"CIPValue", W},
          {"CalledPartyNumber", S},
          {"CallingPartyNumber", S},
          {"CalledPartySubaddress", S},
          {"CallingPartySubaddress", S},
          {"BC", S},
          {"LLC", S},
          {"HLC", S},
          {"AdditionalInfo", S}}},
        {Connect,
         Resp,
         {{"PLCI", D},
          {"Reject", W},
          {"BProtocol", S},
          {"ConnectedNumber", S},
          {"ConnectedSubaddress", S},
          {"LLC", S},
          {"AdditionalInfo", S}}},
        {ConnectActive, Ind, {{"PLCI", D}, {"ConnectedNumber", S}, {"ConnectedSubaddress", S}, {"LLC", S}}},
        {ConnectActive, Resp, {{"PLCI", D}}},
        {Disconnect, Req, {{"PLCI", D}, {"AdditionalInfo", S}}},
        {Disconnect, Conf, {{"PLCI", D}, {"Info", W}}},
        {Disconnect, Ind, {{"PLCI", D}, {"Reason", W}}},
        {Disconnect, Resp, {{"PLCI", D}}},
        {Listen,
         Req,
         {{"Controller", D},
          {"InfoMask", D},
          {"CIPMask", D},
          {"CIPMask2", D},
          {"CallingPartyNumber", S},
          {"CallingPartySubaddress", S}}},
        {Listen, Conf, {{"Controller", D}, {"Info", W}}},
        {Info, Req, {{"PLCI", D}, {"CalledPartyNumber", S}, {"AdditionalInfo", S}}},
        {Info, Conf, {{"PLCI", D}, {"Info", W}}},
        {Info, Ind, {{"PLCI", D}, {"InfoNumber", W}, {"InfoElement", S}}},
        {Info, Resp, {{"PLCI", D}}},
        {SelectBProtocol, Req, {{"PLCI", D}, {"BProtocol", S}}},
        {SelectBProtocol, Conf, {{"PLCI", D}, {"Info", W}}},
        {Facility, Req, {{"Address", D}, {"FacilitySelector", W}, {"FacilityRequestParameter", S}}},
        {Facility, Conf, {{"Address", D}, {"Info", W}, {"FacilitySelector", W}, {"FacilityConfirmationParameter", S}}},
        {Facility, Ind, {{"Address", D}, {"FacilitySelector", W}, {"FacilityIndicationParameter", S}}},
        {Facility, Resp, {{"Address", D}, {"FacilitySelector", W}, {"FacilityResponseParameter", S}}},
        {ConnectB3, Req, {{"PLCI", D}, {"NCPI", S}}},
        {ConnectB3, Conf, {{"NCCI", D}, {"Info", W}}},
        {ConnectB3, Ind, {{"NCCI", D}, {"NCPI", S}}},
        {ConnectB3, Resp, {{"NCCI", D}, {"Reject", W}, {"NCPI", S}}},
        {ConnectB3Active, Ind, {{"NCCI", D}, {"NCPI", S}}},
        {ConnectB3Active, Resp, {{"NCCI", D}}},
        {ConnectB3T90Active, Ind, {{"NCCI", D}, {"NCPI", S}}},
        {ConnectB3T90Active, Resp, {{"NCCI", D}}},
        {DisconnectB3, Req, {{"NCCI", D}, {"NCPI", S}}},
        {DisconnectB3, Conf, {{"NCCI", D}, {"Info", W}}},
        {DisconnectB3, Ind, {{"NCCI", D}, {"ReasonB3", W}, {"NCPI", S}}},
        {DisconnectB3, Resp, {{"NCCI", D}}},
        {DataB3, Req, {{"NCCI", D}, {"Data", D}, {"DataLength", W}, {"DataHandle", W}, {"Flags", W}, {"Data64", Q}}},
        {DataB3, Conf, {{"NCCI", D}, {"DataHandle", W}, {"Info", W}}},
        {DataB3, Ind, {{"NCCI", D}, {"Data", D}, {"DataLength", W}, {"DataHandle", W}, {"Flags", W}, {"Data64", Q}}},
        {DataB3, Resp, {{"NCCI", D}, {"DataHandle", W}}},
        {ResetB3, Req, {{"NCCI", D}, {"NCPI", S}}},
        {ResetB3, Conf, {{"NCCI", D}, {"Info", W}}},
        {ResetB3, Ind, {{"NCCI", D}, {"NCPI", S}}},
        {ResetB3, Resp, {{"NCCI", D}}},
        {Manufacturer, Req, {{"Controller", D}, {"ManuID", D}, {"Class", D}, {"Function", D}, {"ManuData", S}}},
        {Manufacturer, Conf, {{"Controller", D}, {"ManuID", D}, {"Class", D}, {"Function", D}, {"ManuData", S}}},
        {Manufacturer, Ind, {{"Controller", D}, {"ManuID", D}, {"Class", D}, {"Function", D}, {"ManuData", S}}},
        {Manufacturer, Resp, {{"Controller", D}, {"ManuID", D}, {"Class", D}, {"Function", D}, {"ManuData", S}}},
    };
    return *table;
}

namespace {

int widthOf(ParamKind kind)
{
    switch (kind) {
    case ParamKind::Word:
        return 2;
    case ParamKind::Dword:
        return 4;
    case ParamKind::Qword:
        return 8;
    case ParamKind::Struct:
        return 0;
    }
    return 0;
}

uint64_t readLittle(const uint8_t *p, int width)
{
    uint64_t v = 0;
    for (int i = width - 1; i >= 0; --i)
        v = v << 8 | p[i];
    return v;
}

void appendLittle(Bytes &out, uint64_t v, int width)
{
    for (int i = 0; i < width; ++i)
        out.push_back(uint8_t(v >> (8 * i)));
}

const Param *findParam(const std::vector<Param> &params, std::string_view name)
{
    for (const Param &p : params) {
        if (name == p.name)
            return &p;
    }
    return nullptr;
}

} // namespace

const MessageSpec *findSpec(uint8_t command, uint8_t subcommand)
{
    for (const MessageSpec &s : allSpecs()) {
        if (s.command == command && s.subcommand == subcommand)
            return &s;
    }
    return nullptr;
}

std::string messageName(uint8_t command, uint8_t subcommand)
{
    static const std::pair<uint8_t, const char *> names[] = {{Alert, "ALERT"},
                                                             {Connect, "CONNECT"},
                                                             {ConnectActive, "CONNECT_ACTIVE"},
                                                             {Disconnect, "DISCONNECT"},
                                                             {Listen, "LISTEN"},
                                                             {Info, "INFO"},
                                                             {SelectBProtocol, "SELECT_B_PROTOCOL"},
                                                             {Facility, "FACILITY"},
                                                             {ConnectB3, "CONNECT_B3"},
                                                             {ConnectB3Active, "CONNECT_B3_ACTIVE"},
                                                             {DisconnectB3, "DISCONNECT_B3"},
                                                             {DataB3, "DATA_B3"},
                                                             {ResetB3, "RESET_B3"},
                                                             {ConnectB3T90Active, "CONNECT_B3_T90_ACTIVE"},
                                                             {Manufacturer, "MANUFACTURER"}};
    std::string name;
    for (const auto &[c, n] : names) {
        if (c == command)
            name = n;
    }
    if (name.empty()) {
        char buf[16];
        std::snprintf(buf, sizeof buf, "0x%02X", command);
        name = buf;
    }
    switch (subcommand) {
    case Req:
        return name + "_REQ";
    case Conf:
        return name + "_CONF";
    case Ind:
        return name + "_IND";
    case Resp:
        return name + "_RESP";
    default: {
        char buf[16];
        std::snprintf(buf, sizeof buf, "_0x%02X", subcommand);
        return name + buf;
    }
    }
}

Message Message::make(uint16_t applId, uint8_t command, uint8_t subcommand, uint16_t number)
{
    Message m;
    m.applId = applId;
    m.command = command;
    m.subcommand = subcommand;
    m.number = number;
    if (const MessageSpec *spec = findSpec(command, subcommand)) {
        for (const ParamSpec &p : spec->params)
            m.params.push_back({p.name, p.kind, 0, {}});
    }
    return m;
}

uint64_t Message::value(std::string_view name) const
{
    const Param *p = findParam(params, name);
    return p ? p->value : 0;
}

const Bytes &Message::content(std::string_view name) const
{
    static const Bytes empty;
    const Param *p = findParam(params, name);
    return p ? p->content : empty;
}

Message &Message::set(std::string_view name, uint64_t value)
{
    if (Param *p = const_cast<Param *>(findParam(params, name)))
        p->value = value;
    return *this;
}

Message &Message::set(std::string_view name, Bytes content)
{
    if (Param *p = const_cast<Param *>(findParam(params, name)))
        p->content = std::move(content);
    return *this;
}

DecodeResult decode(const uint8_t *data, size_t available)
{
    constexpr unsigned BadMessage = 0x1102;
    if (!data || available < 8)
        return {std::nullopt, BadMessage};
    const size_t length = readLittle(data, 2);
    if (length < 8 || length > available)
        return {std::nullopt, BadMessage};
    const MessageSpec *spec = findSpec(data[4], data[5]);
    if (!spec)
        return {std::nullopt, BadMessage};
    Message m = Message::make(uint16_t(readLittle(data + 2, 2)), data[4], data[5], uint16_t(readLittle(data + 6, 2)));
    size_t pos = 8;
    for (Param &p : m.params) {
        if (p.kind != ParamKind::Struct) {
            const int w = widthOf(p.kind);
            if (pos + w > length) {
                if (p.kind == ParamKind::Qword && pos == length)
                    continue; // Data64 may be missing from a message of a 32-bit application
                return {std::nullopt, BadMessage};
            }
            p.value = readLittle(data + pos, w);
            pos += w;
            continue;
        }
        if (pos >= length)
            continue; // a struct missing at the end is empty
        size_t n = data[pos++];
        if (n == 0xFF) {
            if (pos + 2 > length)
                return {std::nullopt, BadMessage};
            n = readLittle(data + pos, 2);
            pos += 2;
        }
        if (pos + n > length)
            return {std::nullopt, BadMessage};
        p.content.assign(data + pos, data + pos + n);
        pos += n;
    }
    return {std::move(m), 0};
}

Bytes encode(const Message &message)
{
    Bytes out(8, 0);
    for (const Param &p : message.params) {
        if (p.kind != ParamKind::Struct) {
            appendLittle(out, p.value, widthOf(p.kind));
            continue;
        }
        if (p.content.size() < 0xFF) {
            out.push_back(uint8_t(p.content.size()));
        } else {
            out.push_back(0xFF);
            appendLittle(out, p.content.size(), 2);
        }
        out.insert(out.end(), p.content.begin(), p.content.end());
    }
    out[0] = uint8_t(out.size());
    out[1] = uint8_t(out.size() >> 8);
    out[2] = uint8_t(message.applId);
    out[3] = uint8_t(message.applId >> 8);
    out[4] = message.command;
    out[5] = message.subcommand;
    out[6] = uint8_t(message.number);
    out[7] = uint8_t(message.number >> 8);
    return out;
}

std::string describe(const Message &message)
{
    char head[96];
    std::snprintf(head, sizeof head, "%u %s #%u", unsigned(message.applId),
                  messageName(message.command, message.subcommand).c_str(), unsigned(message.number));
    std::string line = head;
    for (const Param &p : message.params) {
        char buf[40];
        line += ' ';
        line += p.name;
        line += '=';
        if (p.kind != ParamKind::Struct) {
            std::snprintf(buf, sizeof buf, "0x%llX", static_cast<unsigned long long>(p.value));
            line += buf;
            continue;
        }
        line += '[';
        for (size_t i = 0; i < p.content.size() && i < 32; ++i) {
            std::snprintf(buf, sizeof buf, i ? " %02X" : "%02X", p.content[i]);
            line += buf;
        }
        if (p.content.size() > 32)
            line += " ...";
        line += ']';
    }
    return line;
}

BProtocol readBProtocol(const Bytes &content)
{
    BProtocol b;
    if (content.size() >= 6) {
        b.b1 = uint16_t(readLittle(content.data(), 2));
        b.b2 = uint16_t(readLittle(content.data() + 2, 2));
        b.b3 = uint16_t(readLittle(content.data() + 4, 2));
    }
    return b;
}

std::string partyDigits(const Bytes &content)
{
    size_t i = 0;
    while (i < content.size() && !(content[i] & 0x80))
        ++i;
    if (i < content.size())
        ++i;
    else
        i = std::min<size_t>(content.size(), 1);
    return std::string(content.begin() + i, content.end());
}

} // namespace capisim
