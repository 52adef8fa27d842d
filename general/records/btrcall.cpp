// BtrCall, the client identifier and the chunk descriptors.
#include "general/records/btrcall.h"

#include "general/foundation/qorinfo.h"

#include <cstring>

namespace {

BtrCallEntry g_entry = nullptr; // nullptr: the engine's BTRCALLID
int g_btrieveUseCount = 0;      // raised by nothing in this program
int g_cobUseCount = 0;          // the same for the run-time library handles
void *g_cobHandles[2] = {nullptr, nullptr};

void put32(std::uint8_t *at, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        at[i] = std::uint8_t(v >> (8 * i));
}

void put64(std::uint8_t *at, std::uint64_t v)
{
    for (int i = 0; i < 8; ++i)
        at[i] = std::uint8_t(v >> (8 * i));
}

TBtrClientId makeClientId()
{
    TBtrClientId id{};
    id[12] = 0x4D; // application identifier 21581, little-endian
    id[13] = 0x54;
    return id;
}

} // namespace

const TBtrClientId &BtrClientId()
{
    static const TBtrClientId id = makeClientId();
    return id;
}

BtrCallEntry setBtrCallEntry(BtrCallEntry entry)
{
    BtrCallEntry previous = g_entry ? g_entry : &BTRCALLID;
    g_entry = entry;
    return previous;
}

std::int16_t BtrCall(std::int16_t operation, void *positionBlock, void *dataBuffer, std::uint16_t &dataLength,
                     void *keyBuffer, std::int16_t keyNumber, const TBtrClientId &clientId)
{
    std::uint32_t length = dataLength;
    TBtrClientId id = clientId; // the entry takes a writable block
    const BtrCallEntry entry = g_entry ? g_entry : &BTRCALLID;
    const std::int16_t status = entry(std::uint16_t(operation), positionBlock, dataBuffer, &length, keyBuffer,
                                      /*keyLength=*/255, std::uint8_t(keyNumber & 0xFF), id.data());
    dataLength = std::uint16_t(length & 0xFFFF);
    return status;
}

void TBtrReadChunkDescriptor::set(std::uint32_t position, std::uint32_t subfunction, std::uint32_t offset,
                                  std::uint32_t length, void *address)
{
    bytes.fill(0);
    put32(&bytes[0], position);
    put32(&bytes[4], subfunction);
    put32(&bytes[8], 1);
    put32(&bytes[12], subfunction == btrieve::ChunkNextInRecord ? 0 : offset);
    put32(&bytes[16], length);
    put64(&bytes[20], std::uint64_t(reinterpret_cast<std::uintptr_t>(address)));
}

void TBtrWriteChunkDescriptor::set(std::uint32_t subfunction, std::uint32_t offset, std::uint32_t length,
                                   const void *address)
{
    bytes.fill(0);
    put32(&bytes[0], subfunction);
    put32(&bytes[4], 1);
    put32(&bytes[8], subfunction == btrieve::ChunkNextInRecord ? 0 : offset);
    put32(&bytes[12], length);
    put64(&bytes[16], std::uint64_t(reinterpret_cast<std::uintptr_t>(address)));
}

void TBtrWriteChunkDescriptor::setTruncate(std::uint32_t offset)
{
    bytes.fill(0);
    put32(&bytes[0], btrieve::ChunkTruncate);
    put32(&bytes[4], offset);
}

void BtrieveStop()
{
    if (g_btrieveUseCount <= 0)
        return;
    if (--g_btrieveUseCount > 0)
        return;
    std::uint8_t data[2] = {0, 0};
    std::uint8_t key[2] = {0, 0};
    std::uint8_t block[btrieve::PositionBlockSize] = {};
    std::uint16_t length = 0;
    (void)BtrCall(std::int16_t(btrieve::BtrOp::Stop), block, data, length, key, 0);
}

void UnloadCob()
{
    if (g_cobUseCount == 1) {
        for (void *&handle : g_cobHandles) {
            withContextNoRaise("UnloadCob", [&] { handle = nullptr; });
        }
    }
    if (g_cobUseCount > 0)
        --g_cobUseCount;
}
