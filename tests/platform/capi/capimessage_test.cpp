// The driver's message table against Debian's libcapi20: every message kind that libcapi20 encodes is decoded
// by the driver parameter for parameter, and everything the driver sends is read back by libcapi20.
#include "tests/platform/capi/capicmsg.h"

#include <gtest/gtest.h>

#include <deque>

using namespace capitest;
using capisim::Bytes;
using capisim::ParamKind;

namespace {

// A distinct value per parameter position and message kind.
uint64_t sampleValue(const capisim::MessageSpec &spec, size_t i, ParamKind kind)
{
    const uint64_t v = 0x01020304u * (i + 1) + spec.command * 7 + spec.subcommand;
    return kind == ParamKind::Word ? (v & 0xFFFF) : (v & 0xFFFFFFFF);
}

Bytes sampleStruct(const capisim::MessageSpec &spec, size_t i)
{
    return {uint8_t(i + 1), uint8_t(spec.command), uint8_t(0x30 + i)};
}

// Length-prefixed copies that stay alive as long as the _cmsg that points at them.
struct StructStore
{
    std::deque<Bytes> kept;
    unsigned char *add(const Bytes &content)
    {
        Bytes b{uint8_t(content.size())};
        b.insert(b.end(), content.begin(), content.end());
        kept.push_back(std::move(b));
        return kept.back().data();
    }
};

const Bytes B1Config{0x11, 0x22, 0x33};
const Bytes KeypadDigits{'1', '2'};

// The B Protocol and Additional Info contents that libcapi20 writes for the fields set below (with the later
// additions Global Configuration and Sending Complete as empty structs).
const Bytes ComposedBProtocol{1, 0, 0, 0, 2, 0, 3, 0x11, 0x22, 0x33, 0, 0, 0};
const Bytes ComposedAdditionalInfo{0, 2, '1', '2', 0, 0, 0};

void fillCmsg(_cmsg &c, const capisim::MessageSpec &spec, StructStore &store, const Bytes &block)
{
    std::memset(&c, 0, sizeof c);
    capi_cmsg_header(&c, 7, spec.command, spec.subcommand, 0x1234, 0);
    for (size_t i = 0; i < spec.params.size(); ++i) {
        const capisim::ParamSpec &p = spec.params[i];
        const std::string name = p.name;
        if (name == "BProtocol") {
            c.BProtocol = CAPI_COMPOSE;
            c.B1protocol = 1;
            c.B3protocol = 2;
            c.B1configuration = store.add(B1Config);
        } else if (name == "AdditionalInfo") {
            c.AdditionalInfo = CAPI_COMPOSE;
            c.Keypadfacility = store.add(KeypadDigits);
        } else if (name == "Data64") {
            c.Data = const_cast<unsigned char *>(block.data());
        } else if (const CmsgField *f = cmsgField(name)) {
            if (f->kind == ParamKind::Struct)
                cmsgStruct(c, *f) = store.add(sampleStruct(spec, i));
            else
                setCmsgInteger(c, *f, sampleValue(spec, i, p.kind));
        } else {
            ADD_FAILURE() << "no libcapi20 field for " << name;
        }
    }
}

TEST(CapiMessage, DecodesEveryKindThatLibcapi20Encodes)
{
    const Bytes block(16, 0xAB);
    for (const capisim::MessageSpec &spec : capisim::allSpecs()) {
        SCOPED_TRACE(capisim::messageName(spec.command, spec.subcommand));
        _cmsg c;
        StructStore store;
        fillCmsg(c, spec, store, block);
        unsigned char raw[2048];
        ASSERT_EQ(capi_cmsg2message(&c, raw), 0u);
        const capisim::DecodeResult d = capisim::decode(raw, sizeof raw);
        ASSERT_TRUE(d.message.has_value()) << std::hex << d.info;
        const capisim::Message &m = *d.message;
        EXPECT_EQ(m.applId, 7);
        EXPECT_EQ(m.number, 0x1234);
        for (size_t i = 0; i < spec.params.size(); ++i) {
            const capisim::ParamSpec &p = spec.params[i];
            const std::string name = p.name;
            SCOPED_TRACE(name);
            if (name == "BProtocol") {
                EXPECT_EQ(m.content(name), ComposedBProtocol);
                const capisim::BProtocol b = capisim::readBProtocol(m.content(name));
                EXPECT_EQ(b.b1, 1);
                EXPECT_EQ(b.b3, 2);
            } else if (name == "AdditionalInfo") {
                EXPECT_EQ(m.content(name), ComposedAdditionalInfo);
            } else if (name == "Data64") {
                EXPECT_EQ(m.value(name), uint64_t(uintptr_t(block.data())));
            } else if (name == "Data") {
                EXPECT_EQ(m.value(name), 0u) << "libcapi20 addresses the block through Data64 alone";
            } else if (p.kind == ParamKind::Struct) {
                EXPECT_EQ(m.content(name), sampleStruct(spec, i));
            } else {
                EXPECT_EQ(m.value(name), sampleValue(spec, i, p.kind));
            }
        }
    }
}

TEST(CapiMessage, Libcapi20ReadsWhatTheDriverSends)
{
    for (const capisim::MessageSpec &spec : capisim::allSpecs()) {
        if (spec.subcommand != capisim::Conf && spec.subcommand != capisim::Ind)
            continue;
        SCOPED_TRACE(capisim::messageName(spec.command, spec.subcommand));
        capisim::Message m = capisim::Message::make(9, spec.command, spec.subcommand, 0x4321);
        for (size_t i = 0; i < m.params.size(); ++i) {
            capisim::Param &p = m.params[i];
            if (std::string(p.name) == "AdditionalInfo")
                p.content = ComposedAdditionalInfo;
            else if (p.kind == ParamKind::Struct)
                p.content = sampleStruct(spec, i);
            else if (p.kind == ParamKind::Qword)
                p.value = 0x1122334455667788ull;
            else if (std::string(p.name) != "Data")
                p.value = sampleValue(spec, i, p.kind);
        }
        Bytes raw = capisim::encode(m);
        _cmsg c;
        std::memset(&c, 0, sizeof c);
        ASSERT_EQ(capi_message2cmsg(&c, raw.data()), 0u);
        EXPECT_EQ(c.ApplId, 9);
        EXPECT_EQ(c.Command, spec.command);
        EXPECT_EQ(c.Subcommand, spec.subcommand);
        EXPECT_EQ(c.Messagenumber, 0x4321);
        for (size_t i = 0; i < m.params.size(); ++i) {
            const capisim::Param &p = m.params[i];
            const std::string name = p.name;
            SCOPED_TRACE(name);
            if (name == "AdditionalInfo") {
                EXPECT_EQ(structContent(c.Keypadfacility), KeypadDigits);
            } else if (name == "Data64") {
                EXPECT_EQ(uint64_t(c.Data64), p.value);
            } else if (const CmsgField *f = cmsgField(name)) {
                if (p.kind == ParamKind::Struct)
                    EXPECT_EQ(structContent(cmsgStruct(c, *f)), p.content);
                else
                    EXPECT_EQ(cmsgInteger(c, *f), p.value);
            }
        }
    }
}

TEST(CapiMessage, StructsMayBeLongOrMissingAtTheEnd)
{
    capisim::Message m = capisim::Message::make(1, capisim::Facility, capisim::Ind, 0);
    m.set("FacilityIndicationParameter", Bytes(300, 'x'));
    const Bytes raw = capisim::encode(m);
    EXPECT_EQ(raw.size(), 8u + 4 + 2 + 3 + 300);
    const capisim::DecodeResult d = capisim::decode(raw.data(), raw.size());
    ASSERT_TRUE(d.message);
    EXPECT_EQ(d.message->content("FacilityIndicationParameter").size(), 300u);

    // A CONNECT_IND that ends after the HLC: Additional Info counts as empty.
    Bytes shortInd = capisim::encode(capisim::Message::make(1, capisim::Connect, capisim::Ind, 0));
    shortInd.pop_back();
    shortInd[0] = uint8_t(shortInd.size());
    EXPECT_TRUE(capisim::decode(shortInd.data(), shortInd.size()).message);
    // A struct running past the end, or a missing integer, is not a message.
    Bytes cut = raw;
    cut.resize(raw.size() - 1);
    cut[0] = uint8_t(cut.size());
    cut[1] = uint8_t(cut.size() >> 8);
    EXPECT_EQ(capisim::decode(cut.data(), cut.size()).info, 0x1102u);
    Bytes noInfo = capisim::encode(capisim::Message::make(1, capisim::Connect, capisim::Conf, 0));
    noInfo.resize(10);
    noInfo[0] = 10;
    EXPECT_EQ(capisim::decode(noInfo.data(), noInfo.size()).info, 0x1102u);
}

} // namespace
