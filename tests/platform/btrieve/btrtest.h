// Helpers of the engine tests: every call goes through the C entry, the way the record layer calls it.
#pragma once

#include "platform/btrieve/btrieveapi.h"

#include <QByteArray>

#include <array>
#include <cstdint>
#include <initializer_list>
#include <vector>

namespace btrtest {

using btrieve::BtrOp;
using btrieve::BtrStatus;

inline constexpr std::int16_t status(BtrStatus s)
{
    return std::int16_t(s);
}

struct Block
{
    std::array<std::uint8_t, btrieve::PositionBlockSize> bytes{};
};

// The client identifier of the record layer: 12 zero bytes, "MT", thread 0.
inline std::array<std::uint8_t, btrieve::ClientIdSize> clientId()
{
    std::array<std::uint8_t, btrieve::ClientIdSize> id{};
    id[12] = 'M';
    id[13] = 'T';
    return id;
}

// One call as the record layer makes it: key length always 255.
inline std::int16_t call(std::uint16_t op, Block &block, void *data, std::uint32_t &length, void *key,
                         std::uint8_t keyNumber)
{
    auto id = clientId();
    return BTRCALLID(op, block.bytes.data(), data, &length, key, 255, keyNumber, id.data());
}

inline std::int16_t call(BtrOp op, Block &block, void *data, std::uint32_t &length, void *key, std::uint8_t keyNumber)
{
    return call(std::uint16_t(op), block, data, length, key, keyNumber);
}

struct SegmentDef
{
    std::uint16_t position; // 1-based
    std::uint16_t length;
    std::uint16_t flags; // without KeySegmented: set by makeSpec on all but a key's last segment
    std::uint8_t type;
};

// A create specification: record length, page size, file flags and the keys as lists of segments.
inline QByteArray makeSpec(std::uint16_t recordLength, std::uint16_t pageSize, std::uint16_t fileFlags,
                           const std::vector<std::vector<SegmentDef>> &keys)
{
    QByteArray spec(btrieve::SpecFileSize, '\0');
    const auto put16 = [&spec](int at, std::uint16_t v) {
        spec[at] = char(v & 0xff);
        spec[at + 1] = char(v >> 8);
    };
    put16(0, recordLength);
    put16(2, pageSize);
    put16(4, std::uint16_t(keys.size()));
    put16(10, fileFlags);
    put16(14, 1);
    for (const auto &key : keys) {
        for (std::size_t s = 0; s < key.size(); ++s) {
            const int at = int(spec.size());
            spec.append(btrieve::SpecSegmentSize, '\0');
            put16(at, key[s].position);
            put16(at + 2, key[s].length);
            put16(at + 4, std::uint16_t(key[s].flags | (s + 1 < key.size() ? btrieve::KeySegmented : 0)));
            spec[at + 10] = char(key[s].type);
        }
    }
    return spec;
}

inline std::int16_t createFile(const QByteArray &path, QByteArray spec, std::uint8_t mode = btrieve::CreateReplace)
{
    Block unused;
    QByteArray key(path);
    key.append('\0');
    std::uint32_t length = std::uint32_t(spec.size());
    return call(BtrOp::Create, unused, spec.data(), length, key.data(), mode);
}

inline std::int16_t openFile(Block &block, const QByteArray &path, std::uint8_t mode = btrieve::OpenNormal)
{
    QByteArray key(path);
    key.append('\0');
    std::uint8_t data[2] = {0, 0};
    std::uint32_t length = 0;
    return call(BtrOp::Open, block, data, length, key.data(), mode);
}

inline std::int16_t closeFile(Block &block)
{
    std::uint8_t data[2] = {0, 0};
    std::uint8_t key[256] = {};
    std::uint32_t length = 0;
    return call(BtrOp::Close, block, data, length, key, 0);
}

inline std::int16_t insertRecord(Block &block, QByteArray record, std::uint8_t keyNumber = 0)
{
    std::uint8_t key[256] = {};
    std::uint32_t length = std::uint32_t(record.size());
    return call(BtrOp::Insert, block, record.data(), length, key, keyNumber);
}

// A read into a buffer of `bufferLength` bytes; `record` receives what the engine returned.
struct Read
{
    std::int16_t status = -1;
    QByteArray record;
    QByteArray key; // the whole 255-byte key buffer after the call
};

inline Read getRecord(Block &block, std::uint16_t op, std::uint8_t keyNumber, const QByteArray &keyIn = {},
                      std::uint32_t bufferLength = 1024)
{
    Read r;
    QByteArray data(int(bufferLength), '\0');
    QByteArray key(255, '\0');
    key.replace(0, keyIn.size(), keyIn);
    std::uint32_t length = bufferLength;
    r.status = call(op, block, data.data(), length, key.data(), keyNumber);
    if (r.status == 0 || r.status == status(BtrStatus::DataBufferTooShort))
        r.record = data.left(int(length));
    r.key = key;
    return r;
}

inline Read getRecord(Block &block, BtrOp op, std::uint8_t keyNumber, const QByteArray &keyIn = {},
                      std::uint32_t bufferLength = 1024)
{
    return getRecord(block, std::uint16_t(op), keyNumber, keyIn, bufferLength);
}

// Walks key `keyNumber` from Get First with Get Next (or from Get Last with Get Previous) and returns the
// records in the order found. Stops at the first status other than 0 and keeps it in `end`.
inline std::vector<QByteArray> walk(Block &block, std::uint8_t keyNumber, bool backwards = false,
                                    std::int16_t *end = nullptr, std::uint32_t bufferLength = 4096)
{
    std::vector<QByteArray> records;
    Read r = getRecord(block, backwards ? BtrOp::GetLast : BtrOp::GetFirst, keyNumber, {}, bufferLength);
    while (r.status == 0) {
        records.push_back(r.record);
        r = getRecord(block, backwards ? BtrOp::GetPrevious : BtrOp::GetNext, keyNumber, {}, bufferLength);
    }
    if (end)
        *end = r.status;
    return records;
}

inline QByteArray le(std::uint64_t value, int bytes)
{
    QByteArray out;
    for (int i = 0; i < bytes; ++i)
        out.append(char((value >> (8 * i)) & 0xff));
    return out;
}

} // namespace btrtest
