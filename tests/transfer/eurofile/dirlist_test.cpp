// TDirList: the order Add keeps for each sort key, growth of the array, the bound of 2049 entries and the
// list error of Get.
#include "transfer/eurofile/dirlist.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The four fields are name, size, attribute and time; file() leaves the attribute 0, while dir()
// below uses size -1 and attribute 0x10, and the cases expect entries built by dir() to sort as
// directories.
TDirEntry file(const char *name, int32_t size = 10, int32_t time = 0)
{
    return {QString::fromUtf8(name), size, 0, time};
}

TDirEntry dir(const char *name)
{
    return {QString::fromUtf8(name), -1, 0x10, 0};
}

// Joins the names with single blanks in index order, so each expected string reads the list front
// to back.
std::string names(const TDirList &list)
{
    std::string text;
    for (int32_t i = 0; i < list.Count(); ++i) {
        TDirEntry e;
        list.Get(i, e);
        text += (i ? " " : "") + e.Name.toStdString();
    }
    return text;
}

struct OrderCase
{
    const char *label;
    uint8_t sortKey;
    std::vector<TDirEntry> added;
    const char *expected;
};

TEST(TDirList, AddKeepsTheOrderOfItsKey)
{
    // "Newest first" means a later Add goes ahead of an entry it ties with. For key 0, X is added
    // after SUB and .., yet it leads. Key 2 keeps no order, but each new entry still lands at the
    // front ("b a"). A byte-wise comparison puts ü after z, because the bytes for ü are above 'z'.
    const OrderCase cases[] = {
        {"key 0: directories first, each group newest first",
         0,
         {dir(".."), file("a.txt"), dir("SUB"), file("b.txt"), dir("X")},
         "X SUB .. b.txt a.txt"},
        {"key 1: names without regard to case, an equal name newest first",
         1,
         {file("b.txt"), file("A.TXT"), file("a.txt"), dir("Z"), dir("m")},
         "m Z a.txt A.TXT b.txt"},
        {"key 1: umlauts sort by their byte", 1, {file("ü.txt"), file("z.txt")}, "z.txt ü.txt"},
        {"key 3: sizes; directories compare equal",
         3,
         {file("big", 100), file("empty", 0), dir("D1"), dir("D2"), file("mid", 50)},
         "D2 D1 empty mid big"},
        {"key 4: times", 4, {file("new", 0, 300), file("old", 0, 100), file("mid", 0, 200)}, "old mid new"},
        {"key 2: no order", 2, {file("a"), file("b")}, "b a"},
    };
    for (const OrderCase &c : cases) {
        // All cases share one loop, so the trace tags any failure with its label.
        SCOPED_TRACE(c.label);
        TDirList list;
        list.setSortKey(c.sortKey);
        for (const TDirEntry &e : c.added)
            list.Add(e);
        EXPECT_EQ(names(list), c.expected);
    }
}

TEST(TDirList, EmptyListAndClear)
{
    TDirList list;
    EXPECT_EQ(list.Count(), 0);
    // A new list allocates nothing, and Clear on an empty list keeps it that way.
    EXPECT_EQ(list.Capacity(), 0);
    EXPECT_EQ(list.SortKey(), 0);
    list.Clear();
    EXPECT_EQ(list.Capacity(), 0);
    // Add returns the index where the entry landed. Under key 0 the directory takes index 0 ahead
    // of "a". "b" is newer than "a", so it goes ahead of "a" but behind the directory, at index 1.
    EXPECT_EQ(list.Add(file("a")), 0);
    EXPECT_EQ(list.Add(dir("d")), 0) << "a directory goes before the file";
    EXPECT_EQ(list.Add(file("b")), 1);
    list.Clear();
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(list.Capacity(), 0) << "the array is freed";
}

TEST(TDirList, GrowthSteps)
{
    TDirList list;
    // Records the count and capacity after each add, to see where the capacity jumps.
    std::vector<std::pair<int, int>> capacities; // count after the add, capacity
    for (int i = 0; i < 13; ++i) {
        list.Add(file("f"));
        capacities.emplace_back(list.Count(), list.Capacity());
    }
    // The capacity is 4 after the first add, 8 after the fifth and 12 after the ninth, since it
    // grows in steps of 4 while it is at most 8. The thirteenth add needs more than 12, so it goes
    // to 12 + 16 = 28.
    EXPECT_EQ(capacities[0], std::make_pair(1, 4));
    EXPECT_EQ(capacities[4], std::make_pair(5, 8));
    EXPECT_EQ(capacities[8], std::make_pair(9, 12)) << "step 4 up to a capacity of 8";
    EXPECT_EQ(capacities[12], std::make_pair(13, 28)) << "step 16 above 8";
    list.SetCapacity(80);
    // 80 is above 64, so Grow adds 80 / 4 = 20, giving 100. The count is left alone.
    list.Grow();
    EXPECT_EQ(list.Capacity(), 100) << "a quarter above 64";
    EXPECT_EQ(list.Count(), 13);
}

TEST(TDirList, BoundAndListErrors)
{
    TDirList list;
    // Fills the list to exactly MaxEntries. The next Add must throw and leave the count as it was.
    for (int i = 0; i < TDirList::MaxEntries; ++i)
        list.Add(file("f"));
    EXPECT_EQ(list.Count(), 2049);
    try {
        list.Add(file("one too many"));
        FAIL() << "no error";
    } catch (const EStringListError &e) {
        EXPECT_EQ(e.message(), QStringLiteral("Listenindex überschreitet das Maximum (2049)"));
    }
    EXPECT_EQ(list.Count(), 2049) << "nothing added";

    TDirList small;
    small.Add(file("a"));
    TDirEntry e;
    // An index one past the end and a negative one raise the same error class. Its message carries
    // the bad index rather than the maximum.
    for (int32_t index : {1, -1}) {
        try {
            small.Get(index, e);
            FAIL() << "no error for " << index;
        } catch (const EStringListError &error) {
            EXPECT_EQ(error.message(), QStringLiteral("Listenindex überschreitet das Maximum (%1)").arg(index));
            EXPECT_EQ(error.className(), QStringLiteral("EStringListError"));
        }
    }
}

TEST(TDirList, EntriesAreCopiesAndNamesKeep128Characters)
{
    TDirList list;
    // original is changed after Add, but Get still returns 7, so the list holds its own copy. The
    // 200-character name comes back as its first 128 characters.
    TDirEntry original = file("x", 7, 0x2A3B4C5D);
    original.Attr = 0x20;
    original.Name = QString(200, QLatin1Char('n'));
    list.Add(original);
    original.Size = 99;
    TDirEntry copy;
    list.Get(0, copy);
    EXPECT_EQ(copy.Size, 7);
    EXPECT_EQ(copy.Attr, 0x20);
    EXPECT_EQ(copy.Time, 0x2A3B4C5D);
    EXPECT_EQ(copy.Name, QString(128, QLatin1Char('n')));
}

} // namespace
