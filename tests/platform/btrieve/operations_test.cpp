// The engine's operations and statuses through the C entry: one table of short call scripts, each on a
// fresh file of four records; plus open, create, close, stat, version and two handles on one file.
#include "tests/platform/btrieve/btrtest.h"

#include "tests/support/testenv.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>

#include <unistd.h>

using namespace btrtest;

namespace {

// Record (8 bytes): name (4, key 0: unique, not modifiable), group (uint16 little-endian, key 1: unsigned
// binary, duplicates, modifiable), tag (2, key 2: unique, modifiable).
constexpr std::uint16_t RecordLength = 8;
// Bytes of keys 0, 1 and 2 in each record, indexed by key number; they add up to RecordLength (4 +
// 2 + 2 = 8). They bound the part of the key buffer a call may write, and they give the length of
// the key compared against the record.
constexpr int KeyLengths[] = {4, 2, 2};

// The key positions are 1-based, so name sits at position 1 (offset 0), group at 5 (offset 4) and
// tag at 7 (offset 6); keyStart further down holds the same offsets 0-based.
QByteArray opsSpec()
{
    return makeSpec(RecordLength, 512, 0,
                    {{{1, 4, btrieve::KeyExtendedType, btrieve::TypeString}},
                     {{5, 2, btrieve::KeyExtendedType | btrieve::KeyDuplicates | btrieve::KeyModifiable,
                       btrieve::TypeUnsignedBinary}},
                     {{7, 2, btrieve::KeyExtendedType | btrieve::KeyModifiable, btrieve::TypeString}}});
}

// "NAME:g:tg" -> record bytes.
QByteArray record(const QByteArray &text)
{
    // The group and the tag are optional: an absent group parses to 0 and an absent tag becomes
    // "__". "BBBB:2:b1" gives "BBBB", the two group bytes for 2 and "b1", which is 8 bytes. The
    // name is not padded, so it must have exactly four characters.
    const QList<QByteArray> parts = text.split(':');
    return parts[0] + le(parts.value(1).toUInt(), 2) + parts.value(2, "__");
}

// Key buffer bytes of key `keyNumber` written as text: a name, a group number or a tag.
QByteArray keyOf(std::uint8_t keyNumber, const QByteArray &text)
{
    // Key 1 is the binary group, so its text "2" is turned into its two group bytes. Every other
    // key number, including the invalid 3, 7 and 255 used by the scripts, takes the text bytes as
    // they are.
    return keyNumber == 1 ? le(text.toUInt(), 2) : text;
}

// Equal to 0 modulo 100, but it is caught before any step is classified by its base operation, so
// it never reaches the engine.
constexpr std::uint16_t ReopenReadOnly = 1000; // pseudo operation of the scripts

// One call of a script and the outcome it must give. Only the first four fields are required; the
// defaults pass a whole record and a full key buffer.
struct Step
{
    // May carry an added multiple of 100 (105, 206, 412, 323) or be a number with no operation
    // (99, 499). The raw value goes to the engine, and the value modulo 100 chooses how the
    // buffers are filled and checked.
    std::uint16_t op;
    std::uint8_t keyNumber;
    const char *arg; // record "NAME:g:tg" (Insert, Update), key text (gets), "@NAME" or "@n" (Get Direct)
    BtrStatus status;
    const char *found = nullptr;         // name of the record expected in the data buffer (and its key in the key
                                         // buffer); for Insert and key-only reads only the key buffer is checked
    std::uint32_t buffer = RecordLength; // data length passed
    // The buffer itself always has 255 bytes. Smaller values (3, 1, 0) lie below the key's length
    // and trigger KeyBufferTooShort.
    std::uint8_t keyLength = 255;        // key length passed: the bytes of the key buffer that may be used
};

// Each script runs on its own freshly created file holding the same four records, so no script
// depends on another.
struct Script
{
    const char *name;
    std::vector<Step> steps;
};

constexpr auto Ok = BtrStatus::Ok;
// Converts an operation to its code, so that BtrOp values and raw numbers can share the op field
// of Step.
constexpr std::uint16_t op(BtrOp o)
{
    return std::uint16_t(o);
}

// clang-format off
const Script Scripts[] = {
    {"GetEqualThenNext",
     {{op(BtrOp::GetEqual), 0, "CCCC", Ok, "CCCC"},
      {op(BtrOp::GetNext), 0, "", Ok, "DDDD"},
      {op(BtrOp::GetNext), 0, "", BtrStatus::EndOfFile}}},
    {"GetEqualMissingSetsNoPosition",
     {{op(BtrOp::GetEqual), 0, "BBBA", BtrStatus::KeyNotFound},
      {op(BtrOp::GetNext), 0, "", BtrStatus::InvalidPositioning}}},
    {"GreaterAndLess",
     {{op(BtrOp::GetGreater), 0, "BBBB", Ok, "CCCC"},
      {op(BtrOp::GetGreaterOrEqual), 0, "BBBB", Ok, "BBBB"},
      {op(BtrOp::GetGreaterOrEqual), 0, "BBBC", Ok, "CCCC"},
      {op(BtrOp::GetLess), 0, "BBBB", Ok, "AAAA"},
      {op(BtrOp::GetLessOrEqual), 0, "BBBC", Ok, "BBBB"},
      {op(BtrOp::GetLess), 0, "AAAA", BtrStatus::EndOfFile},
      {op(BtrOp::GetGreater), 0, "DDDD", BtrStatus::EndOfFile}}},
    {"FirstLastAndEnds",
     {{op(BtrOp::GetFirst), 0, "", Ok, "AAAA"},
      {op(BtrOp::GetPrevious), 0, "", BtrStatus::EndOfFile},
      {op(BtrOp::GetLast), 0, "", Ok, "DDDD"},
      {op(BtrOp::GetNext), 0, "", BtrStatus::EndOfFile},
      {op(BtrOp::GetLast), 1, "", Ok, "DDDD"},
      {op(BtrOp::GetPrevious), 1, "", Ok, "CCCC"},
      {op(BtrOp::GetPrevious), 1, "", Ok, "BBBB"},
      {op(BtrOp::GetPrevious), 1, "", Ok, "AAAA"}}},
    {"DuplicatesByInsertion",
     {{op(BtrOp::GetEqual), 1, "2", Ok, "BBBB"},
      {op(BtrOp::GetNext), 1, "", Ok, "CCCC"},
      {op(BtrOp::GetLessOrEqual), 1, "2", Ok, "CCCC"},
      {op(BtrOp::GetLess), 1, "2", Ok, "AAAA"},
      {op(BtrOp::GetGreater), 1, "1", Ok, "BBBB"},
      {op(BtrOp::GetGreater), 1, "2", Ok, "DDDD"}}},
    {"NextNeedsTheSameKey",
     {{op(BtrOp::GetEqual), 0, "BBBB", Ok, "BBBB"},
      {op(BtrOp::GetNext), 1, "", BtrStatus::DifferentKeyNumber},
      {op(BtrOp::GetNext), 0, "", Ok, "CCCC"}}},
    {"InvalidKeyNumber",
     {{op(BtrOp::GetEqual), 3, "AAAA", BtrStatus::InvalidKeyNumber},
      {op(BtrOp::GetFirst), 255, "", BtrStatus::InvalidKeyNumber},
      {op(BtrOp::Insert), 7, "EEEE:1:e1", BtrStatus::InvalidKeyNumber},
      {op(BtrOp::GetEqual), 0, "EEEE", BtrStatus::KeyNotFound}}},
    {"LockBiasIgnored",
     {{105, 0, "AAAA", Ok, "AAAA"},
      {206, 0, "", Ok, "BBBB"},
      {412, 1, "", Ok, "AAAA"},
      {323, 0, "@DDDD", Ok, "DDDD"}}},
    {"InsertChecksUniqueKeysAndBecomesCurrent",
     {{op(BtrOp::Insert), 0, "AAAA:9:z9", BtrStatus::DuplicateKey},
      {op(BtrOp::Insert), 1, "EEEE:9:a1", BtrStatus::DuplicateKey},
      {op(BtrOp::Insert), 0, "BBBC:2:b2", Ok, "BBBC"},
      {op(BtrOp::GetPosition), 0, "", Ok, "BBBC"},
      {op(BtrOp::GetNext), 0, "", Ok, "CCCC"},
      {op(BtrOp::GetEqual), 1, "2", Ok, "BBBB"},
      {op(BtrOp::GetNext), 1, "", Ok, "CCCC"},
      {op(BtrOp::GetNext), 1, "", Ok, "BBBC"}}},
    {"InsertNeedsTheFixedLength",
     {{op(BtrOp::Insert), 0, "EEEE:1:e1", BtrStatus::DataBufferTooShort, nullptr, 7},
      {op(BtrOp::GetEqual), 0, "EEEE", BtrStatus::KeyNotFound}}},
    {"UpdateRules",
     {{op(BtrOp::Update), 0, "BBBB:2:b1", BtrStatus::InvalidPositioning},
      {op(BtrOp::GetEqual), 0, "BBBB", Ok, "BBBB"},
      {op(BtrOp::Update), 0, "BBBX:2:b1", BtrStatus::KeyNotModifiable},
      {op(BtrOp::Update), 0, "BBBB:2:c1", BtrStatus::DuplicateKey},
      {op(BtrOp::Update), 0, "BBBB:7:b7", Ok},
      {op(BtrOp::GetEqual), 1, "7", Ok, "BBBB"},
      {op(BtrOp::GetEqual), 2, "b7", Ok, "BBBB"},
      {op(BtrOp::GetEqual), 2, "b1", BtrStatus::KeyNotFound},
      {op(BtrOp::GetPrevious), 1, "", BtrStatus::DifferentKeyNumber}}},
    // Duplicates keep the order of their positions, also after a key change (AAAA was inserted before DDDD).
    {"UpdateMovesTheLogicalPosition",
     {{op(BtrOp::GetEqual), 1, "1", Ok, "AAAA"},
      {op(BtrOp::Update), 1, "AAAA:3:a1", Ok},
      {op(BtrOp::GetPrevious), 1, "", Ok, "CCCC"},
      {op(BtrOp::GetNext), 1, "", Ok, "AAAA"},
      {op(BtrOp::GetNext), 1, "", Ok, "DDDD"},
      {op(BtrOp::GetNext), 1, "", BtrStatus::EndOfFile}}},
    {"DeleteKeepsTheLogicalPosition",
     {{op(BtrOp::Delete), 0, "", BtrStatus::InvalidPositioning},
      {op(BtrOp::GetEqual), 0, "BBBB", Ok, "BBBB"},
      {op(BtrOp::Delete), 0, "", Ok},
      {op(BtrOp::GetPosition), 0, "", BtrStatus::InvalidPositioning},
      {op(BtrOp::Update), 0, "BBBB:2:b1", BtrStatus::InvalidPositioning},
      {op(BtrOp::Delete), 0, "", BtrStatus::InvalidPositioning},
      {op(BtrOp::GetNext), 0, "", Ok, "CCCC"},
      {op(BtrOp::Delete), 0, "", Ok},
      {op(BtrOp::GetPrevious), 0, "", Ok, "AAAA"},
      {op(BtrOp::GetEqual), 0, "BBBB", BtrStatus::KeyNotFound},
      {op(BtrOp::GetDirect), 0, "@CCCC", BtrStatus::InvalidRecordAddress}}},
    {"PositionAndDirect",
     {{op(BtrOp::GetPosition), 0, "", BtrStatus::InvalidPositioning},
      {op(BtrOp::GetEqual), 0, "CCCC", Ok, "CCCC"},
      {op(BtrOp::GetPosition), 0, "", Ok, "CCCC"},
      {op(BtrOp::GetPosition), 0, "", BtrStatus::DataBufferTooShort, nullptr, 3},
      {op(BtrOp::GetDirect), 1, "@BBBB", Ok, "BBBB"},
      {op(BtrOp::GetNext), 1, "", Ok, "CCCC"},
      {op(BtrOp::GetDirect), 0, "@0", BtrStatus::InvalidRecordAddress},
      {op(BtrOp::GetDirect), 0, "@99999", BtrStatus::InvalidRecordAddress},
      {op(BtrOp::GetDirect), 0, "@CCCC", BtrStatus::DataBufferTooShort, nullptr, 3},
      {op(BtrOp::GetDirect), 4, "@CCCC", BtrStatus::InvalidKeyNumber}}},
    {"KeyOnlyGetEqual",
     {{op(BtrOp::GetEqualKeyOnly), 0, "CCCC", Ok, "CCCC"},
      {op(BtrOp::GetPosition), 0, "", BtrStatus::InvalidPositioning},
      {op(BtrOp::GetNext), 0, "", Ok, "DDDD"},
      {op(BtrOp::GetEqualKeyOnly), 0, "XXXX", BtrStatus::KeyNotFound}}},
    {"ShortDataBuffer",
     {{op(BtrOp::GetEqual), 0, "AAAA", BtrStatus::DataBufferTooShort, "AAAA", 5},
      {op(BtrOp::GetPosition), 0, "", Ok, "AAAA"},
      {op(BtrOp::GetNext), 0, "", BtrStatus::DataBufferTooShort, "BBBB", 4},
      {op(BtrOp::GetNext), 0, "", BtrStatus::DataBufferTooShort, nullptr, 0}}},
    {"ClosedBlock",
     {{op(BtrOp::Close), 0, "", Ok},
      {op(BtrOp::GetEqual), 0, "AAAA", BtrStatus::FileNotOpen},
      {op(BtrOp::Insert), 0, "EEEE:1:e1", BtrStatus::FileNotOpen},
      {op(BtrOp::Close), 0, "", BtrStatus::FileNotOpen}}},
    {"ReadOnlyHandle",
     {{ReopenReadOnly, 0, "", Ok},
      {op(BtrOp::Insert), 0, "EEEE:1:e1", BtrStatus::AccessDenied},
      {op(BtrOp::GetEqual), 0, "AAAA", Ok, "AAAA"},
      {op(BtrOp::Update), 0, "AAAA:1:a2", BtrStatus::AccessDenied},
      {op(BtrOp::Delete), 0, "", BtrStatus::AccessDenied},
      {op(BtrOp::GetEqual), 2, "a1", Ok, "AAAA"}}},
    {"UnknownOperation", {{99, 0, "", BtrStatus::InvalidOperation}, {499, 0, "", BtrStatus::InvalidOperation}}},
    // A key buffer shorter than the key is neither read nor written, and nothing else happens.
    {"ShortKeyBuffer",
     {{op(BtrOp::Insert), 0, "EEEE:1:e1", BtrStatus::KeyBufferTooShort, nullptr, RecordLength, 3},
      {op(BtrOp::GetEqual), 0, "EEEE", BtrStatus::KeyNotFound},
      {op(BtrOp::GetEqual), 0, "BBBB", BtrStatus::KeyBufferTooShort, nullptr, RecordLength, 3},
      {op(BtrOp::GetFirst), 0, "", BtrStatus::KeyBufferTooShort, nullptr, RecordLength, 0},
      {op(BtrOp::GetNext), 0, "", BtrStatus::InvalidPositioning},
      {op(BtrOp::GetEqual), 0, "BBBB", Ok, "BBBB", RecordLength, 4},
      {op(BtrOp::GetNext), 0, "", BtrStatus::KeyBufferTooShort, nullptr, RecordLength, 3},
      {op(BtrOp::GetNext), 0, "", Ok, "CCCC"},
      {op(BtrOp::GetDirect), 1, "@AAAA", BtrStatus::KeyBufferTooShort, nullptr, RecordLength, 1},
      {op(BtrOp::GetEqualKeyOnly), 2, "c1", BtrStatus::KeyBufferTooShort, nullptr, RecordLength, 1},
      {op(BtrOp::GetPosition), 0, "", Ok, "CCCC"}}},
};
// clang-format on

class OperationsTest : public ::testing::Test
{
protected:
    // Scripts and most tests use paths under c:\ops, so the folder has to exist under the test
    // drive. mkpath also succeeds when the folder is already there.
    void SetUp() override { QDir().mkpath(testenv::driveC() + QStringLiteral("/ops")); }
};

// For each script: create a file, insert four records and note each record's position, then close
// and reopen. Every step then goes through the C entry with buffers full of marker bytes, and the
// test checks the status, the bytes that must stay untouched and, where found is given, the
// returned record and key.
TEST_F(OperationsTest, ScriptsGiveTheirStatusesAndRecords)
{
    // Both buffers are filled with this byte, so any write past the allowed length shows up as a
    // changed byte.
    constexpr char Canary = '#';
    for (const Script &script : Scripts) {
        SCOPED_TRACE(script.name);
        // Each script gets a file named after it, e.g. c:\ops\UpdateRules.bt, so the runs share no
        // state.
        const QByteArray path = QByteArray("c:\\ops\\") + script.name + ".bt";
        ASSERT_EQ(createFile(path, opsSpec()), 0);
        Block block;
        ASSERT_EQ(openFile(block, path), 0);
        // Maps a record name to its 4-byte position. It is filled for the four initial records and
        // for every successful script Insert, and it serves "@NAME" Get Direct arguments and
        // GetPosition checks.
        std::map<QByteArray, std::uint32_t> positions;
        // The insertion order matters. Group 2 holds BBBB and then CCCC in the order they were
        // inserted, which DuplicatesByInsertion expects. AAAA, inserted before DDDD, is what
        // UpdateMovesTheLogicalPosition relies on.
        for (const char *initial : {"BBBB:2:b1", "AAAA:1:a1", "CCCC:2:c1", "DDDD:3:d1"}) {
            ASSERT_EQ(insertRecord(block, record(initial)), 0);
            std::uint8_t pos[4];
            std::uint32_t length = 4;
            // An insert leaves the new record current (InsertChecksUniqueKeysAndBecomesCurrent
            // checks this), so GetPosition right after it returns that record's position.
            ASSERT_EQ(call(BtrOp::GetPosition, block, pos, length, nullptr, 0), 0);
            // Assembles the four returned bytes little-endian; bytes 05 00 00 00 give 5.
            positions[QByteArray(initial).left(4)] = std::uint32_t(pos[0] | pos[1] << 8 | pos[2] << 16 | pos[3] << 24);
        }
        // Every script starts without a position.
        ASSERT_EQ(closeFile(block), 0);
        // Reopening drops the position left by the last insert. Without it, steps such as GetNext
        // or Delete would not start from "no position" and would not get InvalidPositioning.
        ASSERT_EQ(openFile(block, path), 0);
        // 1-based step counter, so a failure trace names the same step number as a reader counting
        // down the script.
        int n = 0;
        for (const Step &step : script.steps) {
            SCOPED_TRACE(testing::Message() << "step " << ++n);
            // Reopening read-only also drops the position. ReadOnlyHandle therefore repositions
            // with GetEqual before its Update and Delete.
            if (step.op == ReopenReadOnly) {
                ASSERT_EQ(closeFile(block), 0);
                ASSERT_EQ(openFile(block, path, btrieve::OpenReadOnly), 0);
                continue;
            }
            // Removes any added multiple of 100. 323 is handled like 23 and 412 like 12, and 499
            // becomes 99, the same unknown number as the step before it.
            const auto base = BtrOp(step.op % 100);
            // 1024 bytes, more than any data length passed, so bytes past the given length exist
            // and can be compared with the snapshot taken below.
            QByteArray data(1024, Canary);
            QByteArray key(255, Canary);
            std::uint32_t length = step.buffer;
            const QByteArray arg(step.arg);
            // Insert and Update carry the record in the data buffer and leave the key buffer as
            // marker bytes.
            if (base == BtrOp::Insert || base == BtrOp::Update) {
                data.replace(0, RecordLength, record(arg));
            } else if (base == BtrOp::GetDirect && arg.startsWith('@')) {
                const QByteArray target = arg.mid(1);
                data.replace(0, 4, le(positions.count(target) ? positions[target] : target.toUInt(), 4));
            } else {
                // An empty key text replaces nothing for keys 0 and 2. For key 1 it still writes
                // two bytes, since "" parses as group 0.
                key.replace(0, keyOf(step.keyNumber, arg).size(), keyOf(step.keyNumber, arg));
            }
            // Snapshots taken before the call, compared afterwards to prove that nothing past the
            // permitted lengths changed.
            const QByteArray keyBefore = key;
            const QByteArray dataBefore = data;
            const std::uint32_t lengthIn = length;
            auto id = clientId();
            // Calls the entry directly, so that biased or unknown operation numbers and the exact
            // key length of the step reach the engine unchanged.
            EXPECT_EQ(BTRCALLID(step.op, block.bytes.data(), data.data(), &length, key.data(), step.keyLength,
                                step.keyNumber, id.data()),
                      status(step.status));
            // Records the new record's position, so a later "@NAME" step or a GetPosition check
            // for the inserted name can find it.
            if (base == BtrOp::Insert && step.status == Ok) {
                std::uint8_t pos[4];
                std::uint32_t posLength = 4;
                ASSERT_EQ(call(BtrOp::GetPosition, block, pos, posLength, nullptr, 0), 0);
                positions[arg.left(4)] = std::uint32_t(pos[0] | pos[1] << 8 | pos[2] << 16 | pos[3] << 24);
            }
            // Never past the data length given, nor past the key or the key length given.
            EXPECT_EQ(data.mid(int(lengthIn)), dataBefore.mid(int(lengthIn)));
            // Only valid key numbers have a known key length. For key 0 with key length 3, keyEnd
            // is 3; with the default 255 it is 4, the key's own length.
            if (step.keyNumber < 3) {
                const int keyEnd = std::min<int>(KeyLengths[step.keyNumber], step.keyLength);
                EXPECT_EQ(key.mid(keyEnd), keyBefore.mid(keyEnd));
            }
            // Steps without an expected record check only the status and the untouched bytes.
            if (!step.found)
                continue;
            const QByteArray found(step.found);
            // A successful GetPosition returns just the four position bytes, never the record. An
            // unknown name is compared with position 0.
            if (base == BtrOp::GetPosition) {
                EXPECT_EQ(length, 4u);
                EXPECT_EQ(data.left(4), le(positions.count(found) ? positions[found] : 0, 4));
                continue;
            }
            // Insert checks only that the inserted record's first four bytes came back in the key
            // buffer; with the scripts' key 0 that is the name. A key-only read must return the
            // key and write nothing at all to the data buffer.
            if (base == BtrOp::GetEqualKeyOnly || base == BtrOp::Insert) {
                EXPECT_EQ(key.left(4), found);
                if (base == BtrOp::GetEqualKeyOnly) {
                    EXPECT_EQ(data, dataBefore);
                }
                continue;
            }
            // A short buffer still receives the start of the record. With a data length of 5,
            // ShortDataBuffer's GetEqual must return "AAAA" in the first four bytes.
            EXPECT_EQ(data.left(4), found.left(int(std::min<std::uint32_t>(4, lengthIn))));
            // 22: the buffer is filled to its length.
            EXPECT_EQ(length, step.status == Ok ? RecordLength : lengthIn);
            // Offsets of keys 0, 1 and 2 in the record: one less than the positions 1, 5 and 7 in
            // opsSpec.
            const int keyStart[] = {0, 4, 6};
            // Only when the whole record fitted must the key buffer equal the key read from it.
            // For key 1, key bytes 0 and 1 must match data bytes 4 and 5.
            if (step.keyNumber < 3 && lengthIn >= RecordLength) {
                EXPECT_EQ(key.left(KeyLengths[step.keyNumber]),
                          data.mid(keyStart[step.keyNumber], KeyLengths[step.keyNumber]));
            }
        }
        // The status is not checked, because ClosedBlock has already closed the handle and a
        // second close gives FileNotOpen.
        closeFile(block);
    }
}

// Paths written with backslashes or slashes, in any letter case and with doubled separators, reach
// one file. A name that does not exist, cannot be resolved or uses an unmapped drive letter gives
// FileNotFound.
TEST_F(OperationsTest, OpenFindsFilesByTheirWindowsName)
{
    testenv::station().dataDir();
    ASSERT_EQ(createFile("c:\\stadata\\Matfile.bt", opsSpec()), 0);
    // The create named the folder "stadata", yet the file sits under STADATA with the file name
    // kept as written, so folder names are matched to existing ones regardless of case.
    EXPECT_TRUE(QFileInfo::exists(testenv::driveC() + QStringLiteral("/STADATA/Matfile.bt")));
    Block a, b, c;
    EXPECT_EQ(openFile(a, "c:\\STADATA\\MATFILE.BT"), 0);
    // b opens the same file as a while a is still open, in a different open mode and with a
    // slash-written, differently cased path.
    EXPECT_EQ(openFile(b, "C:/stadata//matfile.bt", btrieve::OpenAccelerated), 0);
    EXPECT_EQ(openFile(c, "c:\\STADATA\\missing.bt"), status(BtrStatus::FileNotFound));
    EXPECT_EQ(openFile(c, "???"), status(BtrStatus::FileNotFound));
    EXPECT_EQ(openFile(c, "q:\\STADATA\\Matfile.bt"), status(BtrStatus::FileNotFound));
    // None of c's opens succeeded, so c holds no handle and closing it fails.
    EXPECT_EQ(closeFile(c), status(BtrStatus::FileNotOpen));
    EXPECT_EQ(closeFile(a), 0);
    EXPECT_EQ(closeFile(b), 0);
    // A successful close leaves a closed, so closing it again gives FileNotOpen.
    EXPECT_EQ(closeFile(a), status(BtrStatus::FileNotOpen));
}

// Text content and an empty file are both refused as not being engine files, and a folder is not
// found. The refused file's bytes stay as written, as the last check shows.
TEST_F(OperationsTest, OpenRefusesWhatIsNoRecordFile)
{
    ASSERT_TRUE(testenv::writeFile(testenv::driveC() + QStringLiteral("/ops/text.bt"), "not a record file\n"));
    ASSERT_TRUE(testenv::writeFile(testenv::driveC() + QStringLiteral("/ops/empty.bt"), ""));
    Block block;
    EXPECT_EQ(openFile(block, "c:\\ops\\text.bt"), status(BtrStatus::NotAnEngineFile));
    EXPECT_EQ(openFile(block, "c:\\ops\\empty.bt"), status(BtrStatus::NotAnEngineFile));
    EXPECT_EQ(openFile(block, "c:\\ops"), status(BtrStatus::FileNotFound));
    EXPECT_EQ(testenv::readFile(testenv::driveC() + QStringLiteral("/ops/text.bt")), "not a record file\n");
}

// The cases run in order and share c:\mk\new.bt: "Good" creates it, CreateNew then gives
// FileExists, and CreateReplace succeeds on the existing file. All later failures target x.bt,
// which must never appear.
TEST_F(OperationsTest, CreateChecksPathAndSpecification)
{
    struct Case
    {
        const char *name;
        const char *path;
        QByteArray spec;
        std::uint8_t mode;
        BtrStatus status;
    };
    QDir().mkpath(testenv::driveC() + QStringLiteral("/mk"));
    const QByteArray good = opsSpec();
    QByteArray badPage = good;
    // Bytes 2 and 3 of a specification hold the page size little-endian (0x0200 is 512 in the Stat
    // test), so this sets a page size of 100.
    badPage[2] = char(100);
    badPage[3] = 0;
    // A segment at position 6 with 4 bytes covers offsets 5 to 8, one byte past the 8-byte record.
    QByteArray outside = makeSpec(8, 512, 0, {{{6, 4, btrieve::KeyExtendedType, btrieve::TypeString}}});
    QByteArray zeroLength = makeSpec(8, 512, 0, {{{1, 0, btrieve::KeyExtendedType, btrieve::TypeString}}});
    QByteArray badType = makeSpec(8, 512, 0, {{{1, 4, btrieve::KeyExtendedType, 5}}});
    // Adds a key flag bit outside those opsSpec uses; create refuses it with InconsistentKeyFlags.
    QByteArray descending = makeSpec(8, 512, 0, {{{1, 4, btrieve::KeyExtendedType | 0x0008, btrieve::TypeString}}});
    // The two segments of one key differ in the duplicates flag, which create reports as
    // InconsistentKeyFlags.
    QByteArray mixedDuplicates =
        makeSpec(8, 512, 0,
                 {{{1, 2, btrieve::KeyExtendedType, btrieve::TypeString},
                   {3, 2, btrieve::KeyExtendedType | btrieve::KeyDuplicates, btrieve::TypeString}}});
    QByteArray zeroRecord = makeSpec(0, 512, 0, {});
    const Case cases[] = {
        {"Good", "c:\\mk\\new.bt", good, btrieve::CreateNew, BtrStatus::Ok},
        {"ExistsAndOnlyIfMissing", "c:\\mk\\new.bt", good, btrieve::CreateNew, BtrStatus::FileExists},
        {"ExistsAndReplace", "c:\\mk\\new.bt", good, btrieve::CreateReplace, BtrStatus::Ok},
        {"UnmappedDrive", "q:\\ops\\x.bt", good, btrieve::CreateReplace, BtrStatus::FileNotFound},
        {"Unresolved", "???", good, btrieve::CreateReplace, BtrStatus::FileNotFound},
        {"MissingFolder", "c:\\nowhere\\x.bt", good, btrieve::CreateReplace, BtrStatus::FileNotFound},
        {"Folder", "c:\\mk", good, btrieve::CreateReplace, BtrStatus::CreateIoError},
        {"EmptyPath", "", good, btrieve::CreateReplace, BtrStatus::InvalidFileName},
        {"ShortSpec", "c:\\mk\\x.bt", good.left(20), btrieve::CreateReplace, BtrStatus::DataBufferTooShort},
        {"PageSize", "c:\\mk\\x.bt", badPage, btrieve::CreateReplace, BtrStatus::PageSizeError},
        {"SegmentOutsideRecord", "c:\\mk\\x.bt", outside, btrieve::CreateReplace, BtrStatus::InvalidKeyPosition},
        {"SegmentWithoutBytes", "c:\\mk\\x.bt", zeroLength, btrieve::CreateReplace, BtrStatus::InvalidKeyLength},
        {"UnknownType", "c:\\mk\\x.bt", badType, btrieve::CreateReplace, BtrStatus::ExtendedTypeError},
        {"UnkeptFlag", "c:\\mk\\x.bt", descending, btrieve::CreateReplace, BtrStatus::InconsistentKeyFlags},
        {"SegmentsDisagree", "c:\\mk\\x.bt", mixedDuplicates, btrieve::CreateReplace, BtrStatus::InconsistentKeyFlags},
        {"NoRecordLength", "c:\\mk\\x.bt", zeroRecord, btrieve::CreateReplace, BtrStatus::InvalidRecordLength},
        {"OtherMode", "c:\\mk\\x.bt", good, 3, BtrStatus::InvalidKeyNumber},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(createFile(c.path, c.spec, c.mode), status(c.status));
    }
    // Nothing was made for the failures.
    EXPECT_FALSE(QFileInfo::exists(testenv::driveC() + QStringLiteral("/mk/x.bt")));
    EXPECT_FALSE(QFileInfo::exists(testenv::driveC() + QStringLiteral("/nowhere")));
    EXPECT_EQ(QDir(testenv::driveC() + QStringLiteral("/mk")).entryList(QDir::Files),
              QStringList{QStringLiteral("new.bt")});
}

// Creating over a file that a handle has open fails with FileInUse. After the close, a create with
// a different specification replaces the file, drops its records and changes its layout.
TEST_F(OperationsTest, CreateReplacesContentsButNotAnOpenFile)
{
    ASSERT_EQ(createFile("c:\\ops\\r.bt", opsSpec()), 0);
    Block block;
    ASSERT_EQ(openFile(block, "c:\\ops\\r.bt"), 0);
    ASSERT_EQ(insertRecord(block, record("AAAA:1:a1")), 0);
    EXPECT_EQ(createFile("c:\\ops\\r.bt", opsSpec()), status(BtrStatus::FileInUse));
    ASSERT_EQ(closeFile(block), 0);

    // 12-byte records with a single 6-byte key at position 1, so the 12-letter insert below fits
    // and "abcdef" finds it.
    const QByteArray other = makeSpec(12, 1024, 1, {{{1, 6, btrieve::KeyExtendedType, btrieve::TypeString}}});
    ASSERT_EQ(createFile("c:\\ops\\r.bt", other), 0);
    ASSERT_EQ(openFile(block, "c:\\ops\\r.bt"), 0);
    // The record inserted before the replacement is gone, so the fresh file starts empty.
    EXPECT_EQ(getRecord(block, BtrOp::GetFirst, 0).status, status(BtrStatus::EndOfFile));
    Read stat = getRecord(block, BtrOp::Stat, 0, {}, 4096);
    EXPECT_EQ(stat.status, 0);
    // Stat returns the specification the file was last created with, not the previous one.
    EXPECT_EQ(stat.record, other);
    EXPECT_EQ(insertRecord(block, "abcdefghijkl"), 0);
    EXPECT_EQ(getRecord(block, BtrOp::GetEqual, 0, "abcdef").status, 0);

    // A foreign file at the path is replaced whole.
    ASSERT_TRUE(testenv::writeFile(testenv::driveC() + QStringLiteral("/ops/foreign.bt"), "junk"));
    EXPECT_EQ(createFile("c:\\ops\\foreign.bt", opsSpec()), 0);
    Block second;
    EXPECT_EQ(openFile(second, "c:\\ops\\foreign.bt"), 0);
    closeFile(second);
    closeFile(block);
}

// Hard links to a file outside the drive are planted at every name "neu.bt.new-<process id>-<n>"
// for n from 1 to 4096. Create must succeed and write none of them, so the outside file's content
// stays unchanged after the create and after a record is written.
TEST_F(OperationsTest, CreateWritesOnlyAFileOfItsOwnUnderANameNoOneForesaw)
{
    // Another user put second names of a file outside the drive at every name beside the new file that he
    // could foresee (by the process and a count).
    const QString outside = testenv::root() + QStringLiteral("/draussen.dat");
    ASSERT_TRUE(testenv::writeFile(outside, "draussen"));
    const QString beside = testenv::driveC() + QStringLiteral("/ops/neu.bt.new-") + QString::number(::getpid());
    // Each planted name gets its own link, counting n from 1 to 4096.
    for (int n = 1; n <= 4096; ++n)
        ASSERT_TRUE(testenv::plant(testenv::Planted::HardLink, beside + u'-' + QString::number(n), outside));
    ASSERT_EQ(createFile("c:\\ops\\neu.bt", opsSpec()), 0);
    // Checked right after the create and again after an insert and close, since both write to the
    // new file.
    EXPECT_EQ(testenv::readFile(outside), "draussen");
    Block block;
    ASSERT_EQ(openFile(block, "c:\\ops\\neu.bt"), 0);
    EXPECT_EQ(insertRecord(block, record("AAAA:1:a1")), 0);
    EXPECT_EQ(closeFile(block), 0);
    EXPECT_EQ(testenv::readFile(outside), "draussen");
}

// The create specification comes back byte for byte, with its length.
TEST_F(OperationsTest, StatReturnsTheCreateSpecification)
{
    // clang-format off
    const QByteArray fixedOneKey = QByteArray::fromHex(
        "2300"           // record length 35
        "0002"           // page size 512
        "0100"           // 1 key
        "00000000"       // 0
        "0000"           // file flags: fixed length
        "0000"           // 0
        "0100"           // preallocation 1
        "0100" "0300" "0001" "00000000" "00" "0000000000");   // key 1: position 1, length 3, 0x100, string
    // 16 header bytes followed by four 16-byte segment entries, three for key 1 and one for key 2,
    // 80 bytes in all.
    const QByteArray variableThreeSegments = QByteArray::fromHex(
        "6400"           // record length 100 (fixed part)
        "000a"           // page size 2560
        "0200"           // 2 keys
        "00000000"
        "0700"           // variable length, blank truncation, preallocation
        "0000"
        "1400"           // preallocation 20
        "0b00" "0400" "1301" "00000000" "0e" "0000000000"     // key 1 seg 1: position 11, 4 bytes, 0x113, binary
        "0100" "0700" "1301" "00000000" "00" "0000000000"     // key 1 seg 2: position 1, 7 bytes, 0x113, string
        "1500" "0200" "0301" "00000000" "0e" "0000000000"     // key 1 seg 3: position 21, 2 bytes, 0x103, binary
        "1e00" "0500" "0205" "00000000" "00" "0000000000");   // key 2: position 30, 5 bytes, 0x502 (no case)
    // clang-format on
    for (const QByteArray &spec : {fixedOneKey, variableThreeSegments}) {
        // The hex of the specification names the failing case.
        SCOPED_TRACE(spec.toHex().constData());
        ASSERT_EQ(createFile("c:\\ops\\stat.bt", spec), 0);
        Block block;
        ASSERT_EQ(openFile(block, "c:\\ops\\stat.bt"), 0);
        // The buffer is zero-filled, so every byte after the returned length must still be zero.
        QByteArray data(4096, '\0');
        QByteArray key(256, '\0');
        std::uint32_t length = 4096;
        // A key length of 0 is passed with the key buffer.
        EXPECT_EQ(call(BtrOp::Stat, block, data.data(), length, key.data(), 0), 0);
        EXPECT_EQ(length, std::uint32_t(spec.size()));
        EXPECT_EQ(data.left(int(length)), spec);
        EXPECT_EQ(data.mid(int(length)), QByteArray(4096 - int(length), '\0'));
        // A buffer shorter than the specification is filled to its length.
        QByteArray small(40, '#');
        // 20 is shorter than either specification (32 or 80 bytes). The first 20 bytes are copied,
        // the status is DataBufferTooShort, and the '#' bytes from 20 on stay.
        length = 20;
        EXPECT_EQ(call(BtrOp::Stat, block, small.data(), length, key.data(), 0), status(BtrStatus::DataBufferTooShort));
        EXPECT_EQ(small.left(20), spec.left(20));
        EXPECT_EQ(small.mid(20), QByteArray(20, '#'));
        closeFile(block);
    }
}

// a writes and b reads the same file through a second, read-only handle opened under a differently
// cased name. Each of a's inserts, updates and deletes is seen by b's next read.
TEST_F(OperationsTest, TwoHandlesSeeEachOthersChanges)
{
    ASSERT_EQ(createFile("c:\\ops\\two.bt", opsSpec()), 0);
    Block a, b;
    ASSERT_EQ(openFile(a, "c:\\ops\\two.bt"), 0);
    // Opening read-only with a writer already open is accepted.
    ASSERT_EQ(openFile(b, "c:\\OPS\\TWO.BT", btrieve::OpenReadOnly), 0);
    ASSERT_EQ(insertRecord(a, record("AAAA:1:a1")), 0);
    ASSERT_EQ(insertRecord(a, record("CCCC:1:c1")), 0);
    Read r = getRecord(b, BtrOp::GetEqual, 0, "AAAA");
    ASSERT_EQ(r.status, 0);
    EXPECT_EQ(r.record, record("AAAA:1:a1"));
    // An insert between b's reads is found by b's next read.
    ASSERT_EQ(insertRecord(a, record("BBBB:1:b1")), 0);
    // b stood on AAAA when a inserted BBBB. b's next read moves to BBBB and does not skip to CCCC.
    r = getRecord(b, BtrOp::GetNext, 0);
    ASSERT_EQ(r.status, 0);
    EXPECT_EQ(r.record.left(4), "BBBB");
    // b's current record changed and deleted through a.
    ASSERT_EQ(getRecord(a, BtrOp::GetEqual, 0, "BBBB").status, 0);
    std::uint32_t length = RecordLength;
    QByteArray changed = record("BBBB:5:b5");
    std::uint8_t key[255] = {};
    ASSERT_EQ(call(BtrOp::Update, a, changed.data(), length, key, 0), 0);
    r = getRecord(b, BtrOp::GetDirect, 0, {}, RecordLength);
    // b reads the changed record, group 5 and tag b5, through a fresh GetEqual.
    ASSERT_EQ(getRecord(b, BtrOp::GetEqual, 0, "BBBB").record, changed);
    // Deletes BBBB, the record b last read. b's next read still continues from there and reaches
    // CCCC.
    ASSERT_EQ(call(BtrOp::Delete, a, changed.data(), length, key, 0), 0);
    r = getRecord(b, BtrOp::GetNext, 0);
    ASSERT_EQ(r.status, 0);
    EXPECT_EQ(r.record.left(4), "CCCC");
    // Closing a leaves b open and able to read the file from its start.
    EXPECT_EQ(closeFile(a), 0);
    r = getRecord(b, BtrOp::GetFirst, 0);
    EXPECT_EQ(r.record.left(4), "AAAA");
    EXPECT_EQ(closeFile(b), 0);
}

// A walk of three steps (its next step reads on from where the last one left), a change, then the rest of the
// walk: what changed in between is seen as a fresh search would see it.
TEST_F(OperationsTest, WalksSeeWhatChangesBetweenTheirSteps)
{
    using Change = std::function<void(Block & other, Block & walker)>;
    // The text is captured by value, so the Change stays valid after the case table is built. The
    // insert goes through other and does not move the walker.
    const auto insert = [](const char *text) -> Change {
        return [=](Block &other, Block &) { ASSERT_EQ(insertRecord(other, record(text)), 0); };
    };
    // Update acts on the current record of the handle it is called on, so other first stands on
    // the named record through key 0.
    const auto update = [](const char *name, const char *text) -> Change {
        return [=](Block &other, Block &) {
            ASSERT_EQ(getRecord(other, BtrOp::GetEqual, 0, name).status, 0);
            QByteArray changed = record(text);
            std::uint32_t length = RecordLength;
            std::uint8_t key[255] = {};
            ASSERT_EQ(call(BtrOp::Update, other, changed.data(), length, key, 0), 0);
        };
    };
    // With byWalker the walker deletes its own current record, EEEE, without moving. Otherwise
    // other first finds the named record. The name is unused when byWalker is set.
    const auto remove = [](bool byWalker, const char *name) -> Change {
        return [=](Block &other, Block &walker) {
            Block &block = byWalker ? walker : other;
            if (!byWalker) {
                ASSERT_EQ(getRecord(other, BtrOp::GetEqual, 0, name).status, 0);
            }
            std::uint32_t length = RecordLength;
            std::uint8_t key[255] = {};
            ASSERT_EQ(call(BtrOp::Delete, block, nullptr, length, key, 0), 0);
        };
    };
    struct WalkCase
    {
        const char *name;
        std::uint8_t keyNumber;
        bool backwards;
        Change change;
        // The records the rest of the walk must return, in order, after the change.
        std::vector<QByteArray> rest; // names
    };
    // Walked to EEEE: forwards AAAA CCCC EEEE, backwards IIII GGGG EEEE.
    const WalkCase cases[] = {
        {"InsertAhead", 0, false, insert("FFFF:2:f1"), {"FFFF", "GGGG", "IIII"}},
        {"InsertBehind", 0, false, insert("DDDD:2:d1"), {"GGGG", "IIII"}},
        {"InsertAheadBackwards", 0, true, insert("DDDD:2:d1"), {"DDDD", "CCCC", "AAAA"}},
        {"DeleteAhead", 0, false, remove(false, "GGGG"), {"IIII"}},
        {"DeleteAheadBackwards", 0, true, remove(false, "CCCC"), {"AAAA"}},
        {"WalkerDeletesItsRecord", 0, false, remove(true, ""), {"GGGG", "IIII"}},
        {"DuplicateAhead", 1, false, insert("KKKK:2:k1"), {"GGGG", "KKKK", "IIII"}},
        {"DuplicateBehind", 1, false, insert("BBBB:1:b1"), {"GGGG", "IIII"}},
        {"DuplicateAheadBackwards", 1, true, insert("BBBB:1:b1"), {"BBBB", "CCCC", "AAAA"}},
        {"KeyMovedAhead", 2, false, update("AAAA", "AAAA:1:f1"), {"AAAA", "GGGG", "IIII"}},
        {"KeyMovedBehind", 2, false, update("GGGG", "GGGG:2:b1"), {"IIII"}},
    };
    // Numbers the files walk1.bt, walk2.bt and so on, so every case starts on a fresh file.
    int file = 0;
    for (const WalkCase &c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray path = "c:\\ops\\walk" + QByteArray::number(++file) + ".bt";
        ASSERT_EQ(createFile(path, opsSpec()), 0);
        Block walker, other;
        ASSERT_EQ(openFile(walker, path), 0);
        // Both handles open the same file for writing. other makes the changes, walker walks.
        ASSERT_EQ(openFile(other, path), 0);
        // On keys 0 and 2 these sort AAAA, CCCC, EEEE, GGGG, IIII. On key 1 the groups 1, 1, 2, 2,
        // 3 give the same order, so three steps end on EEEE for every key.
        for (const char *r : {"AAAA:1:a1", "CCCC:1:c1", "EEEE:2:e1", "GGGG:2:g1", "IIII:3:i1"})
            ASSERT_EQ(insertRecord(other, record(r)), 0);
        const BtrOp step = c.backwards ? BtrOp::GetPrevious : BtrOp::GetNext;
        ASSERT_EQ(getRecord(walker, c.backwards ? BtrOp::GetLast : BtrOp::GetFirst, c.keyNumber).status, 0);
        ASSERT_EQ(getRecord(walker, step, c.keyNumber).status, 0);
        ASSERT_EQ(getRecord(walker, step, c.keyNumber).record.left(4), "EEEE");
        // The change falls between the third step of the walk and the rest of it.
        c.change(other, walker);
        std::vector<QByteArray> rest;
        // Reads until the first non-zero status, usually EndOfFile, collecting the names.
        for (Read r = getRecord(walker, step, c.keyNumber); r.status == 0; r = getRecord(walker, step, c.keyNumber))
            rest.push_back(r.record.left(4));
        EXPECT_EQ(rest, c.rest);
        EXPECT_EQ(closeFile(walker), 0);
        EXPECT_EQ(closeFile(other), 0);
    }
}

// A change of direction steps from the current record. After EEEE, GetPrevious gives CCCC, and
// after AAAA, GetNext gives CCCC again.
TEST_F(OperationsTest, WalksTurnAround)
{
    ASSERT_EQ(createFile("c:\\ops\\turn.bt", opsSpec()), 0);
    Block block;
    ASSERT_EQ(openFile(block, "c:\\ops\\turn.bt"), 0);
    for (const char *r : {"AAAA:1:a1", "CCCC:1:c1", "EEEE:2:e1", "GGGG:2:g1"})
        ASSERT_EQ(insertRecord(block, record(r)), 0);
    const std::pair<BtrOp, const char *> steps[] = {
        {BtrOp::GetFirst, "AAAA"},    {BtrOp::GetNext, "CCCC"}, {BtrOp::GetNext, "EEEE"}, {BtrOp::GetPrevious, "CCCC"},
        {BtrOp::GetPrevious, "AAAA"}, {BtrOp::GetNext, "CCCC"}, {BtrOp::GetNext, "EEEE"}, {BtrOp::GetNext, "GGGG"}};
    for (const auto &[operation, name] : steps)
        EXPECT_EQ(getRecord(block, operation, 0).record.left(4), name);
    // The fourth record, GGGG, was the last; one more GetNext ends the walk.
    EXPECT_EQ(getRecord(block, BtrOp::GetNext, 0).status, status(BtrStatus::EndOfFile));
    EXPECT_EQ(closeFile(block), 0);
}

// A block never opened, one filled with bytes, or a copy of a block that has since been closed
// gives FileNotOpen.
TEST_F(OperationsTest, ForeignOrStaleBlocksAreNotOpen)
{
    ASSERT_EQ(createFile("c:\\ops\\blocks.bt", opsSpec()), 0);
    Block block;
    ASSERT_EQ(openFile(block, "c:\\ops\\blocks.bt"), 0);
    ASSERT_EQ(insertRecord(block, record("AAAA:1:a1")), 0);
    // The copy is taken while the handle is open; it is used again only after that handle is
    // closed.
    Block copy = block;
    Block garbage;
    garbage.bytes.fill(0x5a);
    EXPECT_EQ(getRecord(garbage, BtrOp::GetFirst, 0).status, status(BtrStatus::FileNotOpen));
    ASSERT_EQ(closeFile(block), 0);
    // A successful close resets the block's bytes to those of a newly made Block.
    EXPECT_EQ(block.bytes, Block().bytes);
    // The copy names the closed handle; a handle opened since in the same slot is not reached through it.
    ASSERT_EQ(openFile(block, "c:\\ops\\blocks.bt"), 0);
    // block was reopened, but the copy taken earlier still reaches nothing.
    EXPECT_EQ(getRecord(copy, BtrOp::GetFirst, 0).status, status(BtrStatus::FileNotOpen));
    EXPECT_EQ(getRecord(block, BtrOp::GetFirst, 0).status, 0);
    EXPECT_EQ(closeFile(block), 0);
}

// The block is zero and never opened, yet Version answers with it. length is set to
// VersionDataSize, and data[5] stays '#', so the sixth byte is not written.
TEST_F(OperationsTest, VersionFillsFiveBytes)
{
    std::uint8_t block[128] = {};
    std::uint8_t data[15];
    std::memset(data, '#', sizeof data);
    std::uint8_t key[255] = {};
    std::uint32_t length = 15;
    EXPECT_EQ(BTRCALL(std::uint16_t(BtrOp::Version), block, data, &length, key, 0, 0), 0);
    EXPECT_EQ(length, std::uint32_t(btrieve::VersionDataSize));
    EXPECT_EQ(data[0] | data[1] << 8, 1); // version
    EXPECT_EQ(data[2] | data[3] << 8, 0); // revision
    EXPECT_EQ(data[5], '#');
    std::memset(data, '#', sizeof data);
    // With room for only four bytes the call fails and data[0] is still '#'. Unlike Stat, a short
    // buffer receives nothing here.
    length = 4;
    EXPECT_EQ(BTRCALL(std::uint16_t(BtrOp::Version), block, data, &length, key, 0, 0),
              status(BtrStatus::DataBufferTooShort));
    EXPECT_EQ(data[0], '#');
}

// After Stop the block gives FileNotOpen, so its handle is gone, and the same block can open the
// file again afterwards.
TEST_F(OperationsTest, StopForgetsEveryHandle)
{
    ASSERT_EQ(createFile("c:\\ops\\stop.bt", opsSpec()), 0);
    Block block;
    ASSERT_EQ(openFile(block, "c:\\ops\\stop.bt"), 0);
    std::uint8_t data[2] = {};
    std::uint32_t length = 0;
    // A data length of 0 is passed; the call succeeds anyway.
    EXPECT_EQ(call(BtrOp::Stop, block, data, length, data, 0), 0);
    EXPECT_EQ(getRecord(block, BtrOp::GetFirst, 0).status, status(BtrStatus::FileNotOpen));
    EXPECT_EQ(openFile(block, "c:\\ops\\stop.bt"), 0);
    EXPECT_EQ(closeFile(block), 0);
}

} // namespace
