// Variable-length records and the chunk operations on their variable part (8-byte addresses).
#include "tests/platform/btrieve/btrtest.h"

#include "tests/support/testenv.h"

#include <QDir>
#include <gtest/gtest.h>

using namespace btrtest;

namespace {

constexpr std::uint16_t FixedLength = 10;

// Read descriptor of 28 bytes, all little-endian: position 4, subfunction 4, chunk count 1 in 4
// bytes, offset 4, length 4, then the target address in 8. The 28 bytes match the default
// descriptorLength of readChunk.
QByteArray readDescriptor(std::uint32_t position, std::uint32_t subfunction, std::uint32_t offset, std::uint32_t length,
                          const void *address)
{
    // The engine copies the chunk to the memory at this address, not into the descriptor.
    return le(position, 4) + le(subfunction, 4) + le(1, 4) + le(offset, 4) + le(length, 4) +
           le(reinterpret_cast<std::uintptr_t>(address), 8);
}

// Write descriptor: the same layout without the position, 24 bytes, which matches the default
// length of writeChunk.
QByteArray writeDescriptor(std::uint32_t subfunction, std::uint32_t offset, std::uint32_t length, const void *address)
{
    return le(subfunction, 4) + le(1, 4) + le(offset, 4) + le(length, 4) +
           le(reinterpret_cast<std::uintptr_t>(address), 8);
}

class ChunksTest : public ::testing::Test
{
protected:
    // Creates the var directory under the test drive C for the files that make creates.
    void SetUp() override { QDir().mkpath(testenv::driveC() + QStringLiteral("/var")); }
    void TearDown() override { closeFile(block); }

    // c:\var\<name>.bt: a fixed part of 10 bytes whose first 4 are the unique, unmodifiable key.
    void make(const char *name, std::uint16_t fileFlags)
    {
        const QByteArray path = QByteArray("c:\\var\\") + name + ".bt";
        // Key 0 is one four-byte string segment at position 1 without KeyDuplicates. The
        // chunk-write cases show it cannot be modified.
        ASSERT_EQ(createFile(path, makeSpec(FixedLength, 1024, fileFlags,
                                            {{{1, 4, btrieve::KeyExtendedType, btrieve::TypeString}}})),
                  0);
        ASSERT_EQ(openFile(block, path), 0);
    }

    // GetPosition returns the current record's 4-byte little-endian address. Read descriptors and
    // current() use it.
    std::uint32_t position()
    {
        std::uint8_t pos[4] = {};
        std::uint32_t length = 4;
        EXPECT_EQ(call(BtrOp::GetPosition, block, pos, length, nullptr, 0), 0);
        return std::uint32_t(pos[0] | pos[1] << 8 | pos[2] << 16 | pos[3] << 24);
    }

    // Get Direct/Chunk; returns the status, `copied` the returned length.
    std::int16_t readChunk(QByteArray descriptor, std::uint32_t &copied, std::uint32_t descriptorLength = 28)
    {
        std::uint8_t key[255] = {};
        // `copied` goes in as the descriptor length and comes back as the length returned.
        // ShortDescriptor passes 27 to get InvalidDescriptor.
        copied = descriptorLength;
        return call(BtrOp::GetDirect, block, descriptor.data(), copied, key, btrieve::GetDirectChunk);
    }

    std::int16_t writeChunk(QByteArray descriptor, std::uint32_t length = 24, std::uint8_t keyNumber = 0)
    {
        std::uint8_t key[255] = {};
        // `length` is a copy, so the length the engine returns is dropped.
        return call(BtrOp::UpdateChunk, block, descriptor.data(), length, key, keyNumber);
    }

    QByteArray current()
    {
        std::uint32_t pos = position();
        // Plain GetDirect (key number 0) expects the position in the first 4 bytes. 200000 bytes
        // leave room for the 70010-byte record of LongVariablePartInPieces.
        QByteArray data = le(pos, 4) + QByteArray(200000, '\0');
        std::uint8_t key[255] = {};
        std::uint32_t length = std::uint32_t(data.size());
        EXPECT_EQ(call(BtrOp::GetDirect, block, data.data(), length, key, 0), 0);
        return data.left(int(length));
    }

    Block block;
};

TEST_F(ChunksTest, VariableRecordsKeepTheirLength)
{
    make("len", btrieve::FileVariableLength);
    const QByteArray fixed = "AAAA123456";
    ASSERT_EQ(insertRecord(block, fixed + QByteArray(30, 'v')), 0);
    ASSERT_EQ(insertRecord(block, "BBBB123456"), 0); // no variable part
    // Nine bytes are shorter than the 10-byte fixed part, so the insert is refused.
    EXPECT_EQ(insertRecord(block, "CCCC12345"), status(BtrStatus::DataBufferTooShort));

    Read r = getRecord(block, BtrOp::GetEqual, 0, "AAAA");
    ASSERT_EQ(r.status, 0);
    EXPECT_EQ(r.record, fixed + QByteArray(30, 'v'));
    EXPECT_EQ(getRecord(block, BtrOp::GetNext, 0).record, "BBBB123456");

    // A buffer as long as the fixed part: 22, filled to its length, nothing written behind it.
    QByteArray data(64, '#');
    QByteArray key(255, '\0');
    key.replace(0, 4, "AAAA");
    std::uint32_t length = FixedLength;
    // A buffer of 10 bytes for the 40-byte record: status DataBufferTooShort, length stays 10, and
    // only the fixed part is copied, so the '#' bytes after it remain.
    EXPECT_EQ(call(BtrOp::GetEqual, block, data.data(), length, key.data(), 0), status(BtrStatus::DataBufferTooShort));
    EXPECT_EQ(length, FixedLength);
    EXPECT_EQ(data.left(FixedLength), fixed);
    EXPECT_EQ(data.mid(FixedLength), QByteArray(64 - FixedLength, '#'));

    // Update stores the new length, longer or shorter.
    QByteArray longer = fixed + QByteArray(100, 'w');
    length = std::uint32_t(longer.size());
    // The update changes AAAA, so the GetEqual that returned DataBufferTooShort still made AAAA
    // the current record.
    ASSERT_EQ(call(BtrOp::Update, block, longer.data(), length, key.data(), 0), 0);
    EXPECT_EQ(getRecord(block, BtrOp::GetEqual, 0, "AAAA").record, longer);
    QByteArray shorter = fixed + "x";
    length = std::uint32_t(shorter.size());
    ASSERT_EQ(call(BtrOp::Update, block, shorter.data(), length, key.data(), 0), 0);
    EXPECT_EQ(getRecord(block, BtrOp::GetEqual, 0, "AAAA").record, shorter);
    length = FixedLength - 1;
    // Nine bytes, less than the fixed part, are refused for an update as for an insert.
    EXPECT_EQ(call(BtrOp::Update, block, shorter.data(), length, key.data(), 0), status(BtrStatus::DataBufferTooShort));
}

TEST_F(ChunksTest, BlankTruncatedRecordsComeBackAsStored)
{
    make("blank", btrieve::FileVariableLength | btrieve::FileBlankTruncation | btrieve::FilePreallocation);
    ASSERT_EQ(insertRecord(block, "AAAA123456abc"), 0);
    EXPECT_EQ(getRecord(block, BtrOp::GetFirst, 0, {}, 100).record, "AAAA123456abc");
}

TEST_F(ChunksTest, FixedLengthFilesStoreTheFixedPart)
{
    make("fixed", 0);
    ASSERT_EQ(insertRecord(block, "AAAA123456tail"), 0);
    // In a fixed-length file the insert keeps only 10 bytes, so "tail" is dropped.
    EXPECT_EQ(getRecord(block, BtrOp::GetFirst, 0, {}, 100).record, "AAAA123456");
    // A chunk cannot grow a fixed-length record.
    const QByteArray more = "zz";
    // Offset 9 plus 2 bytes would end at 11, past the fixed length of 10, so it is refused. Offset
    // 8 ends at exactly 10 and replaces "56" with "zz".
    EXPECT_EQ(writeChunk(writeDescriptor(btrieve::ChunkRandomIndirect, 9, 2, more.constData())),
              status(BtrStatus::ChunkOffsetTooBig));
    EXPECT_EQ(writeChunk(writeDescriptor(btrieve::ChunkRandomIndirect, 8, 2, more.constData())), 0);
    EXPECT_EQ(current(), "AAAA1234zz");
}

TEST_F(ChunksTest, ChunkReads)
{
    make("read", btrieve::FileVariableLength);
    QByteArray rec = "AAAA123456";
    // rec is 80 bytes: the fixed part, then 70 letters cycling from A to Z.
    for (int i = 0; i < 70; ++i)
        rec.append(char('A' + i % 26));
    ASSERT_EQ(insertRecord(block, rec), 0);
    const std::uint32_t pos = position();
    struct Case
    {
        const char *name;
        std::uint32_t position, subfunction, offset, length;
        BtrStatus status;
        int from, copied; // expected bytes: rec.mid(from, copied)
        std::uint32_t descriptorLength = 28;
    };
    // The cases run in order. Next-in-record continues where the previous chunk ended and ignores
    // the offset (10+5 gives 15, then 20). ShortAtTheEnd asks for 32767 bytes at 75 and gets the 5
    // that are left. After that, NextAtTheEnd starts at 80 and fails. Random offsets count from
    // the record's start, fixed part included.
    const Case cases[] = {
        {"Random", pos, btrieve::ChunkRandomIndirect, 10, 5, BtrStatus::Ok, 10, 5},
        {"NextInRecord", pos, btrieve::ChunkNextInRecord, 0, 5, BtrStatus::Ok, 15, 5},
        {"NextAgain", pos, btrieve::ChunkNextInRecord, 999, 3, BtrStatus::Ok, 20, 3},
        {"ShortAtTheEnd", pos, btrieve::ChunkRandomIndirect, 75, 32767, BtrStatus::Ok, 75, 5},
        {"NextAtTheEnd", pos, btrieve::ChunkNextInRecord, 0, 1, BtrStatus::ChunkOffsetTooBig, 0, 0},
        {"FromTheStart", pos, btrieve::ChunkRandomIndirect, 0, 4, BtrStatus::Ok, 0, 4},
        {"AtTheEnd", pos, btrieve::ChunkRandomIndirect, 80, 1, BtrStatus::ChunkOffsetTooBig, 0, 0},
        {"BeyondTheEnd", pos, btrieve::ChunkRandomIndirect, 5000, 1, BtrStatus::ChunkOffsetTooBig, 0, 0},
        {"NoSuchRecord", pos + 1, btrieve::ChunkRandomIndirect, 0, 1, BtrStatus::InvalidRecordAddress, 0, 0},
        {"NoPosition", 0, btrieve::ChunkRandomIndirect, 0, 1, BtrStatus::InvalidRecordAddress, 0, 0},
        {"DirectSubfunction", pos, 0x80000000u, 0, 1, BtrStatus::InvalidDescriptor, 0, 0},
        {"ShortDescriptor", pos, btrieve::ChunkRandomIndirect, 0, 1, BtrStatus::InvalidDescriptor, 0, 0, 27},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Filling with '#' shows that nothing is written past the copied bytes, including on
        // failure.
        QByteArray target(100, '#');
        std::uint32_t copied = 0;
        EXPECT_EQ(readChunk(readDescriptor(c.position, c.subfunction, c.offset, c.length, target.data()), copied,
                            c.descriptorLength),
                  status(c.status));
        EXPECT_EQ(target.left(c.copied), rec.mid(c.from, c.copied));
        EXPECT_EQ(target.mid(c.copied), QByteArray(100 - c.copied, '#'));
        if (c.status == BtrStatus::Ok) {
            EXPECT_EQ(copied, std::uint32_t(c.copied));
        }
    }
    // No chunks at all.
    QByteArray none = le(pos, 4) + le(btrieve::ChunkRandomIndirect, 4) + le(0, 4) + QByteArray(16, '\0');
    std::uint32_t copied = 0;
    EXPECT_EQ(readChunk(none, copied), status(BtrStatus::InvalidDescriptor));
}

TEST_F(ChunksTest, ChunkWritesAndTruncation)
{
    make("write", btrieve::FileVariableLength);
    const QByteArray fixed = "AAAA123456";
    ASSERT_EQ(insertRecord(block, "BBBB123456"), 0);
    // The AAAA record is inserted last, so it is current. Each case acts on it and reads it back
    // through current().
    ASSERT_EQ(insertRecord(block, fixed + "0123456789"), 0);
    const QByteArray a = "abcde";
    struct Case
    {
        const char *name;
        QByteArray descriptor;
        BtrStatus status;
        QByteArray after; // the record afterwards
        std::uint8_t keyNumber = 0;
    };
    // Each case starts from the previous case's result. Overwrite puts "abc" over "234" at 12.
    // NextInRecord continues at 15. AppendAtTheEnd writes at 20, the record's length.
    // GrowOverTheEnd overwrites 2 bytes and grows the record to 28, so offset 29 fails. A
    // truncation offset may equal the length but not exceed it, and may not go below the fixed
    // part of 10.
    const Case cases[] = {
        {"Overwrite", writeDescriptor(btrieve::ChunkRandomIndirect, 12, 3, a.constData()), BtrStatus::Ok,
         fixed + "01abc56789"},
        {"NextInRecord", writeDescriptor(btrieve::ChunkNextInRecord, 0, 2, a.constData()), BtrStatus::Ok,
         fixed + "01abcab789"},
        {"AppendAtTheEnd", writeDescriptor(btrieve::ChunkRandomIndirect, 20, 5, a.constData()), BtrStatus::Ok,
         fixed + "01abcab789abcde"},
        {"GrowOverTheEnd", writeDescriptor(btrieve::ChunkRandomIndirect, 23, 5, a.constData()), BtrStatus::Ok,
         fixed + "01abcab789abcabcde"},
        {"PastTheEnd", writeDescriptor(btrieve::ChunkRandomIndirect, 29, 1, a.constData()),
         BtrStatus::ChunkOffsetTooBig, fixed + "01abcab789abcabcde"},
        {"Truncate", le(btrieve::ChunkTruncate, 4) + le(15, 4), BtrStatus::Ok, fixed + "01abc"},
        {"TruncateAtTheEnd", le(btrieve::ChunkTruncate, 4) + le(15, 4), BtrStatus::Ok, fixed + "01abc"},
        {"TruncatePastTheEnd", le(btrieve::ChunkTruncate, 4) + le(16, 4), BtrStatus::ChunkOffsetTooBig,
         fixed + "01abc"},
        {"TruncateIntoTheFixedPart", le(btrieve::ChunkTruncate, 4) + le(9, 4), BtrStatus::ChunkOffsetTooBig,
         fixed + "01abc"},
        {"TruncateToTheFixedPart", le(btrieve::ChunkTruncate, 4) + le(10, 4), BtrStatus::Ok, fixed},
        {"IntoAnUnmodifiableKey", writeDescriptor(btrieve::ChunkRandomIndirect, 0, 1, a.constData()),
         BtrStatus::KeyNotModifiable, fixed},
        {"FixedPartOutsideTheKey", writeDescriptor(btrieve::ChunkRandomIndirect, 4, 2, "zz"), BtrStatus::Ok,
         "AAAAzz3456"},
        {"UnknownSubfunction", writeDescriptor(0x80000002u, 10, 1, a.constData()), BtrStatus::InvalidDescriptor,
         "AAAAzz3456"},
        {"NoAddress", writeDescriptor(btrieve::ChunkRandomIndirect, 10, 1, nullptr), BtrStatus::InvalidDescriptor,
         "AAAAzz3456"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each descriptor is passed with its own size: 24 bytes for writes, 8 for truncations.
        const std::uint32_t length = std::uint32_t(c.descriptor.size());
        EXPECT_EQ(writeChunk(c.descriptor, length, c.keyNumber), status(c.status));
        EXPECT_EQ(current(), c.after);
    }
    // The other record is untouched.
    EXPECT_EQ(getRecord(block, BtrOp::GetEqual, 0, "BBBB").record, "BBBB123456");
}

TEST_F(ChunksTest, ChunkWritesNeedACurrentRecordAndAWritableHandle)
{
    make("rules", btrieve::FileVariableLength);
    ASSERT_EQ(insertRecord(block, "AAAA123456"), 0);
    const QByteArray a = "abc";
    ASSERT_EQ(closeFile(block), 0);
    // After reopening there is no current record, so the chunk write fails on positioning.
    ASSERT_EQ(openFile(block, "c:\\var\\rules.bt"), 0);
    EXPECT_EQ(writeChunk(writeDescriptor(btrieve::ChunkRandomIndirect, 10, 3, a.constData())),
              status(BtrStatus::InvalidPositioning));
    ASSERT_EQ(closeFile(block), 0);
    // A read-only handle with a current record still refuses the write.
    ASSERT_EQ(openFile(block, "c:\\var\\rules.bt", btrieve::OpenReadOnly), 0);
    ASSERT_EQ(getRecord(block, BtrOp::GetFirst, 0).status, 0);
    EXPECT_EQ(writeChunk(writeDescriptor(btrieve::ChunkRandomIndirect, 10, 3, a.constData())),
              status(BtrStatus::AccessDenied));
}

// The way a stream over the variable part uses the chunks: write 70000 bytes in pieces of 32767 with the
// next-in-record bias after positioning with a one-byte read, then read them back the same way.
TEST_F(ChunksTest, LongVariablePartInPieces)
{
    make("long", btrieve::FileVariableLength);
    ASSERT_EQ(insertRecord(block, "AAAA123456"), 0);
    const std::uint32_t pos = position();
    QByteArray payload(70000, '\0');
    // The pattern varies across the payload, so a misplaced or repeated piece shows up in the
    // comparison.
    for (int i = 0; i < payload.size(); ++i)
        payload[i] = char((i * 7 + i / 251) & 0xff);

    QByteArray one(1, '\0');
    std::uint32_t copied = 0;
    // A one-byte read of the last fixed byte at offset 9 sets the next-in-record point to 10, so
    // the first write starts the variable part. The pieces add up to 32767+32767+4466 = 70000.
    ASSERT_EQ(readChunk(readDescriptor(pos, btrieve::ChunkRandomIndirect, FixedLength - 1, 1, one.data()), copied), 0);
    int done = 0;
    for (int piece : {32767, 32767, 4466}) {
        ASSERT_EQ(writeChunk(
                      writeDescriptor(btrieve::ChunkNextInRecord, 0, std::uint32_t(piece), payload.constData() + done)),
                  0);
        done += piece;
    }
    EXPECT_EQ(current(), "AAAA123456" + payload);

    // The same one-byte read resets the point to 10 before reading back.
    ASSERT_EQ(readChunk(readDescriptor(pos, btrieve::ChunkRandomIndirect, FixedLength - 1, 1, one.data()), copied), 0);
    QByteArray back(70000, '#');
    done = 0;
    for (std::uint32_t piece : {32767u, 32767u, 4466u}) {
        ASSERT_EQ(readChunk(readDescriptor(pos, btrieve::ChunkNextInRecord, 0, piece, back.data() + done), copied), 0);
        // Each read returns its whole piece, so `done` steps exactly as in the writes.
        EXPECT_EQ(copied, piece);
        done += int(copied);
    }
    EXPECT_EQ(back, payload);
    // Past the end: 103, the position of the stream does not move.
    EXPECT_EQ(readChunk(readDescriptor(pos, btrieve::ChunkNextInRecord, 0, 1, one.data()), copied),
              status(BtrStatus::ChunkOffsetTooBig));
}

} // namespace
