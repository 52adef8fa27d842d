// The create specification of a record file, checked and taken apart into keys and segments, and the two
// byte forms of a key: as the caller's key buffer holds it, and as the index stores it (sortable by memcmp).
// Internal to the engine library.
#pragma once

#include "platform/btrieve/btrieveapi.h"

#include <cstdint>
#include <string>
#include <vector>

namespace btrieve {

struct Segment
{
    std::uint16_t offset = 0; // in the record, from 0
    std::uint16_t length = 0;
    bool caseInsensitive = false; // string segment compared after upper-casing
    bool unsignedBinary = false;  // little-endian unsigned number of any length
};

struct Key
{
    std::vector<Segment> segments;
    std::uint32_t length = 0; // sum of the segment lengths: the bytes of the key buffer used
    bool duplicates = false;
    bool modifiable = false;
};

struct FileSpec
{
    std::uint16_t recordLength = 0; // fixed part
    std::uint16_t flags = 0;
    std::vector<Key> keys;
    std::string bytes; // the specification as created: 16 + 16 x segments

    bool variableLength() const { return flags & FileVariableLength; }

    // Checks `length` bytes of a create specification and fills `out`. Ok, or the status that names the
    // first fault.
    [[nodiscard]] static BtrStatus parse(const std::uint8_t *data, std::uint32_t length, FileSpec &out);
};

// The key as the caller's key buffer holds it: the segments' record bytes, one after the other.
// `record` holds at least the fixed part.
void recordKey(const Key &key, const std::uint8_t *record, std::string &out);

// The index form of key-buffer bytes (`key.length` of them): per segment, unsigned binary reversed
// (most significant byte first), case-insensitive strings upper-cased, other strings as they are.
void indexKey(const Key &key, const std::uint8_t *keyBytes, std::string &out);

// The upper-case form of one Windows-1252 byte, as the system upper-cases typed text: "a" to "z" and
// "ä", "ö", "ü" change, every other byte stays.
std::uint8_t upperCase(std::uint8_t c);

} // namespace btrieve
