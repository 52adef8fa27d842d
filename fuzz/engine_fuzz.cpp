// The record-file engine through its C entries, driven by a script of calls decoded from the input. Every
// buffer has the length the script gives it: the four position blocks between the 12 bytes the engine uses
// and the 128 a caller gives, the data buffer the data length passed in, every chunk the length its
// descriptor names; the address sanitizer sees any access past them. The key buffer lies in front of a guard zone (a
// key is read for its own length and a path up to its closing zero), whose bytes must be the same after every call:
// nothing is written past the key length passed in. A call never reports more data than the length it was given.
//
// Input: four bytes with the lengths of the position blocks; per call: the operation (one of the table, else the byte
// itself), a byte of flags (position block, entry with or without client, lock bias, no data buffer at all), the key
// number, the key length, two bytes of data length, then the data buffer's and the key buffer's bytes. Open and Create
// take one of a few paths (or the key bytes); the chunk descriptors get a buffer of their own for each address that is
// not zero.
#include "fuzz/fuzzing.h"
#include "platform/btrieve/btrieveapi.h"
#include "tests/support/testenv.h"

#include <QDir>

#include <array>
#include <cstring>
#include <memory>
#include <vector>

using namespace btrieve;

namespace {

// The bytes of a position block the engine uses (of the 128 a caller gives it).
constexpr std::size_t UsedBlockBytes = 12;
constexpr std::size_t GuardSize = 300;
constexpr std::uint8_t GuardByte = 0xA5;
constexpr std::uint32_t MaxDataLength = 8192;

const std::uint16_t Operations[] = {
    0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 22, 23, 26, 53, 55,
};

const char *const Paths[] = {"c:\\f0.btr", "c:\\f1.btr", "c:\\ordner\\f2.btr", "c:\\fehlt\\f3.btr"};

std::uint32_t le32(const std::uint8_t *p)
{
    return std::uint32_t(p[0] | p[1] << 8 | p[2] << 16) | std::uint32_t(p[3]) << 24;
}

void putLe32(std::uint8_t *p, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        p[i] = std::uint8_t(v >> (8 * i));
}

// Gives every chunk of the descriptor in `data` that names an address a buffer of the chunk's length (cut to
// 16 bits).
void placeChunks(std::uint8_t *data, std::uint32_t length, std::size_t header,
                 std::vector<std::unique_ptr<std::uint8_t[]>> &chunks)
{
    for (std::size_t at = header; at + 16 <= length && chunks.size() < 16; at += 16) {
        std::uint8_t *entry = data + at;
        const std::uint32_t chunkLength = le32(entry + 4) & 0xFFFF;
        putLe32(entry + 4, chunkLength);
        if (le32(entry + 8) == 0 && le32(entry + 12) == 0)
            continue;
        chunks.push_back(std::make_unique<std::uint8_t[]>(chunkLength ? chunkLength : 1));
        std::memset(chunks.back().get(), 0x5A, chunkLength);
        const auto address = std::uint64_t(reinterpret_cast<std::uintptr_t>(chunks.back().get()));
        putLe32(entry + 8, std::uint32_t(address));
        putLe32(entry + 12, std::uint32_t(address >> 32));
    }
}

void removeFiles()
{
    for (const QString &dir : {testenv::driveC(), testenv::driveC() + QStringLiteral("/ordner")}) {
        for (const QString &name : QDir(dir).entryList({QStringLiteral("*.btr*")}, QDir::Files))
            QFile::remove(dir + QLatin1Char('/') + name);
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    fuzzing::start(argc, argv);
    QDir().mkpath(testenv::driveC() + QStringLiteral("/ordner"));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    fuzzing::Reader in(data, size);
    std::array<std::unique_ptr<std::uint8_t[]>, 4> blocks;
    for (auto &block : blocks) {
        const std::size_t length = UsedBlockBytes + in.u8() % (PositionBlockSize - UsedBlockBytes + 1);
        block = std::make_unique<std::uint8_t[]>(length); // zeros
    }
    auto clientId = std::make_unique<std::uint8_t[]>(ClientIdSize);
    std::memset(clientId.get(), 0, ClientIdSize);

    for (int step = 0; step < 24 && !in.atEnd(); ++step) {
        const std::uint8_t choice = in.u8();
        std::uint16_t operation = choice < std::size(Operations) ? Operations[choice] : choice;
        const std::uint8_t flags = in.u8();
        operation += std::uint16_t((flags >> 3) % 5 * LockBiasUnit);
        const std::uint8_t keyNumber = in.u8();
        const std::uint8_t keyLength = in.u8();
        const std::uint32_t given = in.u16() % (MaxDataLength + 1);

        auto dataBuffer = std::make_unique<std::uint8_t[]>(given); // zeros where the input ends
        const QByteArray dataBytes = in.bytes(given);
        std::memcpy(dataBuffer.get(), dataBytes.constData(), std::size_t(dataBytes.size()));
        std::uint8_t *const dataArgument = flags & 0x80 ? nullptr : dataBuffer.get();

        std::vector<std::uint8_t> key(keyLength + GuardSize, GuardByte);
        const QByteArray keyBytes = in.bytes(keyLength);
        std::memcpy(key.data(), keyBytes.constData(), std::size_t(keyBytes.size()));
        const std::uint16_t base = operation % LockBiasUnit;
        if (base == std::uint16_t(BtrOp::Open) || base == std::uint16_t(BtrOp::Create)) {
            const std::uint8_t path = in.u8();
            if (path < std::size(Paths)) {
                const std::size_t n = std::strlen(Paths[path]) + 1;
                std::memcpy(key.data(), Paths[path], std::min<std::size_t>(n, keyLength));
            }
        }
        std::vector<std::unique_ptr<std::uint8_t[]>> chunks;
        if (base == std::uint16_t(BtrOp::GetDirect) && keyNumber == GetDirectChunk)
            placeChunks(dataBuffer.get(), given, ChunkReadHeaderSize, chunks);
        else if (base == std::uint16_t(BtrOp::UpdateChunk))
            placeChunks(dataBuffer.get(), given, ChunkWriteHeaderSize, chunks);
        const std::vector<std::uint8_t> guard(key.begin() + keyLength, key.end());

        std::uint8_t *block = blocks[flags & 3].get();
        std::uint32_t length = given;
        if (flags & 4)
            (void)BTRCALL(operation, block, dataArgument, &length, key.data(), keyLength, keyNumber);
        else
            (void)BTRCALLID(operation, block, dataArgument, &length, key.data(), keyLength, keyNumber, clientId.get());

        if (!std::equal(guard.begin(), guard.end(), key.begin() + keyLength))
            fuzzing::finding("the engine wrote past the key length:",
                             QStringLiteral("operation %1, key length %2").arg(operation).arg(keyLength));
        const bool chunkRead = base == std::uint16_t(BtrOp::GetDirect) && keyNumber == GetDirectChunk;
        if (length > given && !chunkRead)
            fuzzing::finding("the engine reported more data than the buffer holds:",
                             QStringLiteral("operation %1, %2 of %3").arg(operation).arg(length).arg(given));
    }
    std::uint32_t none = 0;
    (void)BTRCALL(std::uint16_t(BtrOp::Stop), blocks[0].get(), nullptr, &none, nullptr, 0, 0);
    removeFiles();
    return 0;
}
