// A folder's table of places: each place found by its tag for as long as it is held, and no other, whether the
// table lies in memory or in the slot file, through its growth, the move from one part to many, take-outs and
// places moved; a slot file that fails is told, and what the table held stays found.
#include "platform/win/nametable.h"

#include "tests/support/testenv.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <vector>

namespace {

using Tags = quint32 (*)(std::mt19937 &);

constexpr quint32 TagMask = (quint32(1) << win::NameTable::TagBits) - 1;

struct TableCase
{
    const char *name;
    Tags tag;
    int spillAfter; // names held before the table goes to the slot file; -1: never
};

// Tags spread at random; tags that share their low bits, so that their slots make long runs from the same home,
// which the top slots of a part wrap round from its end to its start.
quint32 anyTag(std::mt19937 &random)
{
    return random() & TagMask;
}
quint32 sharedHome(std::mt19937 &random)
{
    return (random() & TagMask) | 0x3FF;
}

const TableCase TableCases[] = {
    {"InMemory", anyTag, -1},
    {"InMemorySharedHome", sharedHome, -1},
    {"InTheFileFromTheStart", anyTag, 0},
    {"InTheFileSharedHome", sharedHome, 0},
    {"InTheFileWhenGrown", anyTag, 3000},
    {"InTheFileWhenGrownSharedHome", sharedHome, 3000},
};

class NameTableHolds : public testing::TestWithParam<TableCase>
{
};

// Whether `table` gives for each tag of `held` exactly its places.
testing::AssertionResult givesExactly(const win::NameTable &table, const std::multimap<quint32, quint64> &held)
{
    for (auto it = held.begin(); it != held.end(); it = held.upper_bound(it->first)) {
        std::multiset<quint64> expected, given;
        for (auto same = held.equal_range(it->first); same.first != same.second; ++same.first)
            expected.insert(same.first->second);
        if (!table.forEach(it->first, [&](quint64 place) {
                given.insert(place);
                return false;
            }))
            return testing::AssertionFailure() << "the slots of tag " << it->first << " cannot be read";
        if (given != expected)
            return testing::AssertionFailure()
                   << "tag " << it->first << ": " << given.size() << " places given, " << expected.size() << " held";
    }
    return testing::AssertionSuccess();
}

} // namespace

TEST_P(NameTableHolds, EveryPlaceByItsTagAndNoOther)
{
    const TableCase &row = GetParam();
    const QByteArray folder = QFile::encodeName(testenv::root());
    win::SlotFile file;
    win::NameTable table(file);
    std::multimap<quint32, quint64> held;
    std::mt19937 random(7);
    quint64 next = 0;
    for (int step = 0; step < 12000; ++step) {
        if (int(held.size()) == row.spillAfter) {
            ASSERT_TRUE(table.spill(folder.constData()));
        }
        if (held.empty() || random() % 3 != 0) {
            const quint32 tag = row.tag(random);
            ASSERT_TRUE(table.insert(tag, next, folder.constData()));
            held.emplace(tag, next++);
        } else {
            auto gone = held.begin();
            std::advance(gone, random() % held.size());
            ASSERT_TRUE(table.erase(gone->first, gone->second));
            held.erase(gone);
        }
        if (step % 1000 == 999) {
            ASSERT_TRUE(givesExactly(table, held)) << "step " << step;
        }
    }
    EXPECT_EQ(table.size(), held.size());
    // A tag that none holds gives nothing.
    constexpr quint32 Absent = 0x2AAAAAA;
    int given = 0;
    EXPECT_TRUE(table.forEach(Absent, [&](quint64) { return ++given, false; }));
    EXPECT_EQ(given, int(held.count(Absent)));
    if (row.spillAfter >= 0) {
        EXPECT_TRUE(table.spilled());
        EXPECT_LT(table.memoryBytes(), 4096u); // the parts' records alone
    }

    // Places moved, as to a new log.
    ASSERT_TRUE(table.movePlaces([](quint64 place) { return std::optional<quint64>(place + 1000000); }));
    std::multimap<quint32, quint64> moved;
    for (const auto &[tag, place] : held)
        moved.emplace(tag, place + 1000000);
    EXPECT_TRUE(givesExactly(table, moved));
}

INSTANTIATE_TEST_SUITE_P(NameTable, NameTableHolds, testing::ValuesIn(TableCases),
                         [](const testing::TestParamInfo<TableCase> &row) { return std::string(row.param.name); });

TEST(NameTable, ASlotFileThatFailsIsToldAndWhatWasHeldStaysFound)
{
    // The file fills: the table that grows there fails to, and every place it held is still found.
    const QByteArray folder = QFile::encodeName(testenv::root());
    win::SlotFile file;
    win::NameTable table(file);
    std::multimap<quint32, quint64> held;
    std::mt19937 random(11);
    ASSERT_TRUE(table.spill(folder.constData()));
    int refused = 0;
    {
        const testenv::FilesAtMost limit(64 * 1024);
        for (quint64 place = 0; place < 20000; ++place) {
            const quint32 tag = anyTag(random);
            if (table.insert(tag, place, folder.constData()))
                held.emplace(tag, place);
            else
                ++refused;
        }
    }
    EXPECT_GT(refused, 0);
    EXPECT_GT(held.size(), 0u);
    EXPECT_TRUE(givesExactly(table, held));
    // A table in memory that cannot go to the file stays in memory, whole.
    win::SlotFile full;
    win::NameTable inMemory(full);
    std::multimap<quint32, quint64> kept;
    for (quint64 place = 0; place < 5000; ++place) {
        const quint32 tag = anyTag(random);
        ASSERT_TRUE(inMemory.insert(tag, place, folder.constData()));
        kept.emplace(tag, place);
    }
    {
        const testenv::FilesAtMost limit(1024);
        EXPECT_FALSE(inMemory.spill(folder.constData()));
    }
    EXPECT_FALSE(inMemory.spilled());
    EXPECT_TRUE(givesExactly(inMemory, kept));
}

TEST(SlotFile, RegionsGivenBackServeAgain)
{
    // Regions given back and taken again, round after round: the file serves from those of their size, and what
    // their lists take of memory does not grow with the rounds.
    const QByteArray folder = QFile::encodeName(testenv::root());
    win::SlotFile file;
    const std::vector<quint64> slots(8, 42);
    std::set<std::uint64_t> made;
    std::vector<std::uint64_t> held;
    for (int i = 0; i < 4; ++i) {
        held.push_back(file.store(slots.data(), slots.size(), folder.constData()).value());
        made.insert(held.back());
    }
    std::size_t memory = 0; // after the first round
    for (int round = 0; round < 1000; ++round) {
        for (const std::uint64_t region : held)
            file.release(region, slots.size());
        held.clear();
        for (int i = 0; i < 3; ++i) {
            held.push_back(file.store(slots.data(), slots.size(), folder.constData()).value());
            ASSERT_TRUE(made.count(held.back())) << "round " << round;
        }
        std::vector<quint64> back(8);
        ASSERT_TRUE(file.read(held.front(), 0, back.data(), back.size()));
        EXPECT_EQ(back, slots);
        if (round == 0)
            memory = file.memoryBytes();
        ASSERT_EQ(file.memoryBytes(), memory) << "round " << round;
    }
}
