// Key order of the engine: strings with and without case folding, unsigned binary of several lengths,
// segments in another order than in the record, and duplicates in both directions.
#include "tests/platform/btrieve/btrtest.h"

#include "tests/support/testenv.h"

#include <QDir>
#include <gtest/gtest.h>

#include <algorithm>

using namespace btrtest;

namespace {

class KeyOrderTest : public ::testing::Test
{
protected:
    void SetUp() override { QDir().mkpath(testenv::driveC() + QStringLiteral("/keys")); }

    // Creates and opens c:\keys\<name>.bt.
    void make(const char *name, const QByteArray &spec)
    {
        const QByteArray path = QByteArray("c:\\keys\\") + name + ".bt";
        ASSERT_EQ(createFile(path, spec), 0);
        ASSERT_EQ(openFile(block, path), 0);
    }
    void TearDown() override { closeFile(block); }

    Block block;
};

// Windows-1252 text.
QByteArray cp(const char *latin1Escaped)
{
    return QByteArray(latin1Escaped);
}

TEST_F(KeyOrderTest, StringsBytewiseAndCaseInsensitive)
{
    // Record: name (6 bytes) and a sequence byte. Key 0: the name as bytes; key 1: the same bytes without
    // regard to case. Both allow duplicates.
    make("names", makeSpec(7, 512, 0,
                           {{{1, 6, btrieve::KeyExtendedType | btrieve::KeyDuplicates, btrieve::TypeString}},
                            {{1, 6, btrieve::KeyExtendedType | btrieve::KeyDuplicates | btrieve::KeyCaseInsensitive,
                              btrieve::TypeString}}}));
    // clang-format off
    const QByteArray names[] = {
        cp("apfel "), cp("Apfel "), cp("\xe4pfel "),   // äpfel
        cp("Zebra "), cp("\xc4pfel "),                 // Äpfel
        cp("zebra "), cp("\xd6lbad "),                 // Ölbad
        cp("\xf6lbad "), cp("\xfc" "ber  "),           // ölbad, über
        cp("\xdf" "e    "), cp("\xe9t\xe9   "),         // ße, été
    };
    char seq = 'a';
    for (const QByteArray &n : names)
        ASSERT_EQ(insertRecord(block, n + QByteArray(1, seq++)), 0);

    // Bytewise: upper-case ASCII, lower-case ASCII, then the Windows-1252 letters by code.
    const std::vector<QByteArray> bytewise = {
        cp("Apfel b"), cp("Zebra d"), cp("apfel a"), cp("zebra f"), cp("\xc4pfel e"), cp("\xd6lbad g"),
        cp("\xdf" "e    j"), cp("\xe4pfel c"), cp("\xe9t\xe9   k"), cp("\xf6lbad h"), cp("\xfc" "ber  i"),
    };
    EXPECT_EQ(walk(block, 0), bytewise);
    // Folded: "a".."z" and "ä", "ö", "ü" compare as their capitals; equal names keep their insertion order;
    // "ß" and "é" have no capital and compare as they are.
    const std::vector<QByteArray> folded = {
        cp("apfel a"), cp("Apfel b"), cp("Zebra d"), cp("zebra f"), cp("\xe4pfel c"), cp("\xc4pfel e"),
        cp("\xd6lbad g"), cp("\xf6lbad h"), cp("\xfc" "ber  i"), cp("\xdf" "e    j"), cp("\xe9t\xe9   k"),
    };
    // clang-format on
    EXPECT_EQ(walk(block, 1), folded);

    // Searching finds either case; the key buffer receives the record's own spelling.
    Read r = getRecord(block, BtrOp::GetEqual, 1, cp("\xc4PFEL "));
    ASSERT_EQ(r.status, 0);
    EXPECT_EQ(r.record, cp("\xe4pfel c"));
    EXPECT_EQ(r.key.left(6), cp("\xe4pfel "));
    EXPECT_EQ(getRecord(block, BtrOp::GetEqual, 0, cp("\xc4PFEL ")).status, status(BtrStatus::KeyNotFound));
    r = getRecord(block, BtrOp::GetGreaterOrEqual, 1, cp("ZEBRA "));
    EXPECT_EQ(r.record, cp("Zebra d"));
    // A key buffer of 0xFF still lies above every name, 0x00 below.
    r = getRecord(block, BtrOp::GetLessOrEqual, 1, QByteArray(6, '\xff'));
    EXPECT_EQ(r.record, cp("\xe9t\xe9   k"));
    r = getRecord(block, BtrOp::GetGreaterOrEqual, 1, QByteArray(6, '\0'));
    EXPECT_EQ(r.record, cp("apfel a"));
}

TEST_F(KeyOrderTest, UnsignedBinaryOfAnyLengthComparesAsANumber)
{
    for (int length : {2, 4, 6, 8}) {
        SCOPED_TRACE(length);
        const QByteArray name = "bin" + QByteArray::number(length);
        make(name.constData(),
             makeSpec(std::uint16_t(length + 1), 512, 0,
                      {{{2, std::uint16_t(length), btrieve::KeyExtendedType, btrieve::TypeUnsignedBinary}}}));
        const std::uint64_t top = length == 8 ? ~std::uint64_t(0) : (std::uint64_t(1) << (8 * length)) - 1;
        const std::uint64_t values[] = {0x0100, 0x00FF, top, 0, 1, 0x8000, 0x7FFF, top - 1, 0x010000 & top};
        std::vector<std::uint64_t> sorted;
        for (std::uint64_t v : values) {
            if (std::find(sorted.begin(), sorted.end(), v) != sorted.end())
                continue;
            sorted.push_back(v);
            ASSERT_EQ(insertRecord(block, "x" + le(v, length)), 0) << v;
        }
        std::sort(sorted.begin(), sorted.end());
        std::vector<QByteArray> expected;
        for (std::uint64_t v : sorted)
            expected.push_back("x" + le(v, length));
        EXPECT_EQ(walk(block, 0), expected);
        std::reverse(expected.begin(), expected.end());
        EXPECT_EQ(walk(block, 0, /*backwards=*/true), expected);
        // 0x0100 sorts right after 0x00FF.
        Read r = getRecord(block, BtrOp::GetGreater, 0, le(0x00FF, length));
        EXPECT_EQ(r.record, "x" + le(0x0100, length));
        EXPECT_EQ(r.key.left(length), le(0x0100, length));
        closeFile(block);
    }
}

TEST_F(KeyOrderTest, SegmentsInAnotherOrderThanTheRecord)
{
    // Record: A (string, 3 bytes) at 0, B (uint16 little-endian) at 3. The key is B, then A.
    make("reverse", makeSpec(5, 512, 0,
                             {{{4, 2, btrieve::KeyExtendedType, btrieve::TypeUnsignedBinary},
                               {1, 3, btrieve::KeyExtendedType, btrieve::TypeString}}}));
    const QByteArray records[] = {"zzz" + le(1, 2), "aaa" + le(2, 2), "mmm" + le(1, 2), "aaa" + le(0x100, 2),
                                  "bbb" + le(2, 2)};
    for (const QByteArray &r : records)
        ASSERT_EQ(insertRecord(block, r), 0);
    const std::vector<QByteArray> expected = {"mmm" + le(1, 2), "zzz" + le(1, 2), "aaa" + le(2, 2), "bbb" + le(2, 2),
                                              "aaa" + le(0x100, 2)};
    EXPECT_EQ(walk(block, 0), expected);
    // The key buffer holds the segments in key order, packed.
    Read r = getRecord(block, BtrOp::GetEqual, 0, le(2, 2) + "bbb");
    ASSERT_EQ(r.status, 0);
    EXPECT_EQ(r.record, "bbb" + le(2, 2));
    EXPECT_EQ(r.key.left(5), le(2, 2) + "bbb");
    r = getRecord(block, BtrOp::GetLess, 0, le(2, 2) + "aaa");
    EXPECT_EQ(r.record, "zzz" + le(1, 2));
}

TEST_F(KeyOrderTest, DuplicatesWalkInInsertionOrderBothWays)
{
    // Record: group (1 byte, duplicates), number (1 byte).
    make("dups",
         makeSpec(2, 512, 0, {{{1, 1, btrieve::KeyExtendedType | btrieve::KeyDuplicates, btrieve::TypeString}}}));
    const char *inserted[] = {"b1", "a1", "b2", "c1", "b3", "a2", "b4"};
    for (const char *r : inserted)
        ASSERT_EQ(insertRecord(block, r), 0);
    const std::vector<QByteArray> forwards = {"a1", "a2", "b1", "b2", "b3", "b4", "c1"};
    std::int16_t end = 0;
    EXPECT_EQ(walk(block, 0, false, &end), forwards);
    EXPECT_EQ(end, status(BtrStatus::EndOfFile));
    const std::vector<QByteArray> backwards = {"c1", "b4", "b3", "b2", "b1", "a2", "a1"};
    EXPECT_EQ(walk(block, 0, true, &end), backwards);
    EXPECT_EQ(end, status(BtrStatus::EndOfFile));
    // Equal and greater-or-equal find the first duplicate, less-or-equal the last.
    EXPECT_EQ(getRecord(block, BtrOp::GetEqual, 0, "b").record, "b1");
    EXPECT_EQ(getRecord(block, BtrOp::GetGreaterOrEqual, 0, "b").record, "b1");
    EXPECT_EQ(getRecord(block, BtrOp::GetLessOrEqual, 0, "b").record, "b4");
    // From the middle of a run, both ways.
    ASSERT_EQ(getRecord(block, BtrOp::GetEqual, 0, "b").status, 0);
    EXPECT_EQ(getRecord(block, BtrOp::GetNext, 0).record, "b2");
    EXPECT_EQ(getRecord(block, BtrOp::GetNext, 0).record, "b3");
    EXPECT_EQ(getRecord(block, BtrOp::GetPrevious, 0).record, "b2");
    EXPECT_EQ(getRecord(block, BtrOp::GetPrevious, 0).record, "b1");
    EXPECT_EQ(getRecord(block, BtrOp::GetPrevious, 0).record, "a2");
}

} // namespace
