// The one road from the record layer to the record-file engine: BtrCall and the program's client
// identifier, the chunk descriptors of the variable part of long records, and the two clean-up calls of
// program end. Every engine call of the program goes through BtrCall.
#pragma once

#include "platform/btrieve/btrieveapi.h"

#include <array>
#include <cstdint>

// The client identifier shared by every file of the program: 12 bytes 0, the application identifier
// 0x544D ("M", "T" in memory), thread 0.
using TBtrClientId = std::array<std::uint8_t, btrieve::ClientIdSize>;
const TBtrClientId &BtrClientId();

// One engine call. The 32-bit length of the entry starts from `dataLength`; its low 16 bits come back.
// The key length is always sent as 255 and the key number as its low 8 bits (-1 as 255, -2 as 254).
[[nodiscard]] std::int16_t BtrCall(std::int16_t operation, void *positionBlock, void *dataBuffer,
                                   std::uint16_t &dataLength, void *keyBuffer, std::int16_t keyNumber,
                                   const TBtrClientId &clientId = BtrClientId());

// The record layer keeps the engine's statuses as the 16-bit numbers BtrCall returns.
constexpr std::int16_t toStatus(btrieve::BtrStatus status)
{
    return std::int16_t(status);
}

// The engine entry BtrCall uses; tests may put a recording entry in front of the engine's. Returns the
// previous entry; nullptr restores the engine's.
using BtrCallEntry = std::int16_t (*)(std::uint16_t, void *, void *, std::uint32_t *, void *, std::uint8_t,
                                      std::uint8_t, void *);
BtrCallEntry setBtrCallEntry(BtrCallEntry entry);

// The largest chunk the record layer reads or writes in one call.
constexpr int BtrMaxChunk = 0x7FFF;

// Get Direct/Chunk data buffer for one chunk (addresses are 8 bytes wide, see btrieveapi.h).
struct TBtrReadChunkDescriptor
{
    std::array<std::uint8_t, btrieve::ChunkReadHeaderSize + btrieve::ChunkEntrySize> bytes{};
    // Fills position, subfunction, one chunk with offset (0 for next-in-record), length and address.
    void set(std::uint32_t position, std::uint32_t subfunction, std::uint32_t offset, std::uint32_t length,
             void *address);
    // Data length to send: 12 + 16 per chunk.
    static constexpr std::uint16_t Length = btrieve::ChunkReadHeaderSize + btrieve::ChunkEntrySize;
};

// Update Chunk data buffer for one chunk or a truncation.
struct TBtrWriteChunkDescriptor
{
    std::array<std::uint8_t, btrieve::ChunkWriteHeaderSize + btrieve::ChunkEntrySize> bytes{};
    void set(std::uint32_t subfunction, std::uint32_t offset, std::uint32_t length, const void *address);
    // The record ends at `offset`.
    void setTruncate(std::uint32_t offset);
    // Data length to send: 8 + 16 per chunk.
    static constexpr std::uint16_t Length = btrieve::ChunkWriteHeaderSize + btrieve::ChunkEntrySize;
    static constexpr std::uint16_t TruncateLength = btrieve::ChunkWriteHeaderSize;
};

// Program end. BtrieveStop lowers the engine's use count when it is above 0 and sends Stop when it
// reaches 0; nothing in the program raises the count, so no Stop is sent. UnloadCob frees the two run-time
// library handles when its use count is exactly 1; they are never loaded in this program.
void BtrieveStop();
void UnloadCob();
