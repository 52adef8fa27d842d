// The record-file engine behind the C entries: position blocks, handles, and one function per operation.
// Internal to the engine library.
#pragma once

#include "platform/btrieve/btrieveapi.h"
#include "platform/btrieve/recordfile.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace btrieve {

// What one position block stands for.
struct Handle
{
    std::uint32_t serial = 0; // also stored in the position block
    std::shared_ptr<RecordFile> file;
    bool readOnly = false;
    // Logical position: where Get Next / Get Previous go on from.
    int logicalKey = -1; // -1: none
    std::string logicalIndex;
    std::int64_t logicalPosition = 0;
    // Physical position: the current record of Update, Delete, Get Position and Update Chunk; 0 = none.
    std::int64_t current = 0;
    // Where the last chunk operation ended, for the next-in-record subfunction.
    std::int64_t chunkRecord = 0;
    std::uint32_t chunkEnd = 0;
};

// The arguments of one call, after the lock bias is taken off the operation.
struct Call
{
    std::uint16_t operation = 0;
    std::uint8_t *positionBlock = nullptr;
    std::uint8_t *data = nullptr;
    std::uint32_t *dataLength = nullptr;
    std::uint8_t *key = nullptr;
    std::uint8_t keyLength = 0; // the bytes of the key buffer the caller lets the engine use
    std::uint8_t keyNumber = 0;
};

class Engine
{
public:
    static Engine &instance();
    [[nodiscard]] BtrStatus call(const Call &c);

private:
    Handle *handleOf(const std::uint8_t *positionBlock);
    [[nodiscard]] BtrStatus open(const Call &c);
    [[nodiscard]] BtrStatus close(const Call &c);
    [[nodiscard]] BtrStatus create(const Call &c);
    [[nodiscard]] BtrStatus stat(Handle &h, const Call &c);
    [[nodiscard]] BtrStatus insert(Handle &h, const Call &c);
    [[nodiscard]] BtrStatus update(Handle &h, const Call &c);
    [[nodiscard]] BtrStatus remove(Handle &h, const Call &c);
    [[nodiscard]] BtrStatus get(Handle &h, const Call &c);
    [[nodiscard]] BtrStatus getNextOrPrevious(Handle &h, const Call &c);
    [[nodiscard]] BtrStatus getPosition(Handle &h, const Call &c);
    [[nodiscard]] BtrStatus getDirect(Handle &h, const Call &c);
    [[nodiscard]] BtrStatus getChunk(Handle &h, const Call &c);
    [[nodiscard]] BtrStatus updateChunk(Handle &h, const Call &c);
    [[nodiscard]] BtrStatus version(const Call &c);
    [[nodiscard]] BtrStatus deliver(Handle &h, const Call &c, bool withData);
    [[nodiscard]] BtrStatus checkKeyNumber(const Handle &h, const Call &c) const;
    // A key buffer that is given must hold the key of the key number: KeyBufferTooShort when its length is less.
    [[nodiscard]] BtrStatus checkKeyBuffer(const Handle &h, const Call &c) const;
    // What Insert and Update need: a writable handle, a key number of the file, at least the fixed part.
    [[nodiscard]] BtrStatus checkWrite(const Handle &h, const Call &c) const;
    void setLogicalPosition(Handle &h, const Call &c, const std::uint8_t *record, std::int64_t position);
    void writeKey(const Handle &h, const Call &c, const std::uint8_t *record);

    std::vector<std::unique_ptr<Handle>> m_handles; // slot i is handle id i + 1
    std::uint32_t m_nextSerial = 1;
    Row m_row; // scratch of the current call
    std::string m_index;
    std::string m_key;
};

} // namespace btrieve
