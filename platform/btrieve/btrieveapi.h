// The call interface of the record-file engine (libwbtrv32.so): the two C entries, the operation numbers,
// the statuses and the byte layouts that travel through the data buffer. The record layer and the support
// library include this header; nothing here knows how the engine stores its files.
//
// Every number below is part of the call interface between separately built libraries and of what callers
// store and compare: none of them may change.
#pragma once

#include <cstdint>

extern "C" {

// One engine call. `positionBlock` is 128 caller-owned bytes, zero before the first Open, in which the engine
// keeps its handle. `dataLength` is in/out: the bytes the data buffer holds on entry, the bytes returned on
// exit. `keyLength` is the length of the key buffer: the engine reads and writes there only the key it uses,
// and an operation on a key longer than `keyLength` gives KeyBufferTooShort and does nothing else (Open,
// Create and Close read a zero-terminated Windows-form path instead). `keyNumber` travels as a byte (-1 as 255).
// `clientId` is 16 bytes that select the caller's session; one session per process is kept.
// Returns the status; no exception ever leaves it.
std::int16_t BTRCALLID(std::uint16_t operation, void *positionBlock, void *dataBuffer, std::uint32_t *dataLength,
                       void *keyBuffer, std::uint8_t keyLength, std::uint8_t keyNumber, void *clientId);

// The same call without a client identifier (used for the version query).
std::int16_t BTRCALL(std::uint16_t operation, void *positionBlock, void *dataBuffer, std::uint32_t *dataLength,
                     void *keyBuffer, std::uint8_t keyLength, std::uint8_t keyNumber);

} // extern "C"

namespace btrieve {

// Size of a position block in bytes.
constexpr int PositionBlockSize = 128;
// Size of a client identifier in bytes.
constexpr int ClientIdSize = 16;

// Operations. A lock bias (+100, +200, +300, +400) may be added to any of them; it is accepted and has no
// effect, since one process never conflicts with itself.
enum class BtrOp : std::uint16_t {
    Open = 0, // key: path; key number: open mode (below)
    Close = 1,
    Insert = 2,
    Update = 3,
    Delete = 4,
    GetEqual = 5,
    GetNext = 6,
    GetPrevious = 7,
    GetGreater = 8,
    GetGreaterOrEqual = 9,
    GetLess = 10,
    GetLessOrEqual = 11,
    GetFirst = 12,
    GetLast = 13,
    Create = 14,      // data: create specification; key: path; key number: CreateReplace / CreateNew
    Stat = 15,        // data: receives the create specification as stored
    GetPosition = 22, // data: receives the 4-byte position of the current record
    GetDirect = 23,   // data: first 4 bytes hold the position; key number GetDirectChunk reads chunks
    Stop = 25,
    Version = 26, // data: version (int16), revision (int16), engine kind (one byte)
    UpdateChunk = 53,
    GetEqualKeyOnly = 55, // like GetEqual, but only the key buffer and the logical position change
};

// Lock biases are whole hundreds added to the operation.
constexpr std::uint16_t LockBiasUnit = 100;
constexpr std::uint16_t LockBiasMax = 400;

// Open modes (key number of Open).
constexpr std::uint8_t OpenNormal = 0;
constexpr std::uint8_t OpenAccelerated = 255; // -1: the same as normal here
constexpr std::uint8_t OpenReadOnly = 254;    // -2: writes give AccessDenied

// Key numbers of Create.
constexpr std::uint8_t CreateReplace = 0; // an existing file is replaced
constexpr std::uint8_t CreateNew = 255;   // -1: an existing file gives FileExists

// Key number of GetDirect that selects the chunk read.
constexpr std::uint8_t GetDirectChunk = 254; // -2

// Statuses (returned by the entries; callers store and compare them).
enum class BtrStatus : std::int16_t {
    Ok = 0,
    InvalidOperation = 1,
    IoError = 2, // the file could not be read or written, or was replaced by another process
    FileNotOpen = 3,
    KeyNotFound = 4,
    DuplicateKey = 5, // a unique key would repeat
    InvalidKeyNumber = 6,
    DifferentKeyNumber = 7, // Get Next / Previous with another key than the one that set the position
    InvalidPositioning = 8, // no current record
    EndOfFile = 9,
    KeyNotModifiable = 10,
    InvalidFileName = 11,
    FileNotFound = 12,
    DiskFull = 18,
    KeyBufferTooShort = 21,  // the key length given is less than the key
    DataBufferTooShort = 22, // the data buffer was filled to its length
    PageSizeError = 24,
    CreateIoError = 25, // the file could not be made in its (existing) folder
    NumberOfKeysError = 26,
    InvalidKeyPosition = 27, // a key segment lies outside the fixed part of the record
    InvalidRecordLength = 28,
    InvalidKeyLength = 29,
    NotAnEngineFile = 30, // the file at the path is not a record file of this engine
    InvalidRecordAddress = 43,
    InconsistentKeyFlags = 45, // a key flag or file flag this engine does not keep, or segments that disagree
    AccessDenied = 46,         // write through a handle opened read-only
    ExtendedTypeError = 49,    // an extended key type other than string and unsigned binary
    FileExists = 59,
    InvalidDescriptor = 62, // chunk descriptor: unknown subfunction, no chunks, buffer too short
    FileInUse = 85,         // locked by another process for longer than the engine waits (10 s), or Create
                            // asked to replace a file this process holds open
    ChunkOffsetTooBig = 103,
};

// Get Direct/Chunk data buffer (read descriptor), little-endian. Addresses are 8 bytes wide.
//   0  uint32  position of the record
//   4  uint32  subfunction
//   8  uint32  number of chunks (n)
//  12  n x { uint32 offset, uint32 length, uint64 address }
// Data length sent: 12 + 16 x n. Returned: the bytes copied to the addresses.
constexpr int ChunkReadHeaderSize = 12;
// Update Chunk data buffer (write descriptor), little-endian.
//   0  uint32  subfunction
//   4  uint32  number of chunks (n); for ChunkTruncate: the offset at which the record ends
//   8  n x { uint32 offset, uint32 length, uint64 address }   (none for ChunkTruncate)
// Data length sent: 8 + 16 x n, and 8 for ChunkTruncate.
constexpr int ChunkWriteHeaderSize = 8;
constexpr int ChunkEntrySize = 16;

// Subfunctions.
constexpr std::uint32_t ChunkRandomIndirect = 0x80000001u; // each chunk at its offset, data at its address
constexpr std::uint32_t ChunkNextInRecord = 0xC0000001u;   // starts where the last chunk operation on the
                                                           // record ended; the offset is not used
constexpr std::uint32_t ChunkTruncate = 0x80000004u;       // Update Chunk only

// Create specification (data of Create, returned by Stat), little-endian.
// File part, 16 bytes:
//   0 uint16 record length (fixed part)   2 uint16 page size (512..4096, a multiple of 512)
//   4 uint16 number of keys               6 4 bytes 0
//  10 uint16 file flags                  12 2 bytes 0       14 uint16 preallocated pages
// Then one 16-byte block per key segment, key after key:
//   0 uint16 position (1-based)   2 uint16 length   4 uint16 key flags   6 4 bytes 0
//  10 uint8 extended type        11 5 bytes 0
constexpr int SpecFileSize = 16;
constexpr int SpecSegmentSize = 16;

// File flags.
constexpr std::uint16_t FileVariableLength = 0x0001;
constexpr std::uint16_t FileBlankTruncation = 0x0002;
constexpr std::uint16_t FilePreallocation = 0x0004;

// Key flags.
constexpr std::uint16_t KeyDuplicates = 0x0001;
constexpr std::uint16_t KeyModifiable = 0x0002;
constexpr std::uint16_t KeyBinary = 0x0004;    // without KeyExtendedType: unsigned binary
constexpr std::uint16_t KeySegmented = 0x0010; // another segment of the same key follows
constexpr std::uint16_t KeyExtendedType = 0x0100;
constexpr std::uint16_t KeyCaseInsensitive = 0x0400;

// Extended key types.
constexpr std::uint8_t TypeString = 0;
constexpr std::uint8_t TypeUnsignedBinary = 14;

// Version data: int16 version at 0, int16 revision at 2, engine kind at 4.
constexpr int VersionDataSize = 5;

} // namespace btrieve
