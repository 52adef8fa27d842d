// Sparse lists: allocation only where something is stored, the quantum limits, the count semantics of the
// list operations, refused operations that change nothing, the string list's items and its stream.
#include "general/screens/grids/componentstream.h"
#include "general/screens/grids/gridstyle.h"
#include "general/screens/grids/sparselist.h"

#include <QBuffer>
#include <QDataStream>
#include <gtest/gtest.h>

#include <functional>
#include <map>

namespace {

void *item(std::intptr_t n)
{
    return reinterpret_cast<void *>(n);
}

// The list's items by index.
std::map<int, std::intptr_t> contents(const TSparseList &list)
{
    std::map<int, std::intptr_t> result;
    list.ForAll([&](int index, void *p) {
        result[index] = reinterpret_cast<std::intptr_t>(p);
        return 0;
    });
    return result;
}

} // namespace

TEST(TSparsePointerArray, StoresOnlyWhereSomethingIsWritten)
{
    TSparsePointerArray array(SparseQuantum::Small);
    EXPECT_EQ(array.HighBound(), -1);
    EXPECT_EQ(array.Items(0), nullptr);
    EXPECT_EQ(array.Items(65535), nullptr);
    EXPECT_EQ(array.Items(1000000), nullptr);
    array.setItems(500, nullptr);
    EXPECT_EQ(array.DirectorySlots(), 0) << "reads and null writes allocate nothing";
    EXPECT_EQ(array.HighBound(), -1);

    array.setItems(300, item(7));
    EXPECT_EQ(array.DirectorySlots(), 19);
    EXPECT_EQ(array.AllocatedSections(), 1);
    EXPECT_EQ(array.HighBound(), 300);
    EXPECT_EQ(array.Items(300), item(7));
    EXPECT_EQ(array.Items(301), nullptr);

    array.setItems(3, item(1));
    array.setItems(300, nullptr);
    EXPECT_EQ(array.HighBound(), 3) << "storing null finds the highest index still in use";
    EXPECT_EQ(array.Items(300), nullptr) << "the cache follows the write";
    EXPECT_EQ(array.AllocatedSections(), 2) << "sections stay until the array goes";
}

TEST(TSparsePointerArray, QuantumLimitsAreRangeErrors)
{
    struct Row
    {
        SparseQuantum quantum;
        int index;
        bool stored;
    };
    const Row rows[] = {
        {SparseQuantum::Small, 65535, true},   {SparseQuantum::Small, 65536, false},
        {SparseQuantum::Large, 1048575, true}, {SparseQuantum::Large, 1048576, false},
        {SparseQuantum::Small, -1, false},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.index);
        TSparsePointerArray array(row.quantum);
        if (row.stored) {
            array.setItems(row.index, item(1));
            EXPECT_EQ(array.Items(row.index), item(1));
        } else {
            EXPECT_THROW(array.setItems(row.index, item(1)), ERangeError);
            EXPECT_EQ(array.HighBound(), -1);
        }
    }
    TSparsePointerArray large(SparseQuantum::Large);
    large.setItems(300, item(1));
    EXPECT_EQ(large.SectionSize(), 256);
    EXPECT_EQ(large.DirectorySlots(), 2);
}

TEST(TSparseList, CountsFollowTheOperations)
{
    using Items = std::map<int, std::intptr_t>;
    struct Row
    {
        const char *name;
        std::function<void(TSparseList &)> change;
        int count;
        Items items;
    };
    // Every row starts from items 1..5 at indexes 0..4 (count 5).
    const Row rows[] = {
        {"put null on the last", [](TSparseList &l) { l.Put(4, nullptr); }, 4, {{0, 1}, {1, 2}, {2, 3}, {3, 4}}},
        {"put beyond",
         [](TSparseList &l) { l.Put(9, item(10)); },
         10,
         {{0, 1}, {1, 2}, {2, 3}, {3, 4}, {4, 5}, {9, 10}}},
        {"insert inside",
         [](TSparseList &l) { l.Insert(1, item(9)); },
         6,
         {{0, 1}, {1, 9}, {2, 2}, {3, 3}, {4, 4}, {5, 5}}},
        {"insert beyond",
         [](TSparseList &l) { l.Insert(7, item(9)); },
         8,
         {{0, 1}, {1, 2}, {2, 3}, {3, 4}, {4, 5}, {7, 9}}},
        {"delete", [](TSparseList &l) { l.Delete(1); }, 4, {{0, 1}, {1, 3}, {2, 4}, {3, 5}}},
        {"delete outside is ignored", [](TSparseList &l) { l.Delete(5); }, 5, {{0, 1}, {1, 2}, {2, 3}, {3, 4}, {4, 5}}},
        {"move up", [](TSparseList &l) { l.Move(0, 3); }, 5, {{0, 2}, {1, 3}, {2, 4}, {3, 1}, {4, 5}}},
        {"move down", [](TSparseList &l) { l.Move(4, 1); }, 5, {{0, 1}, {1, 5}, {2, 2}, {3, 3}, {4, 4}}},
        {"exchange", [](TSparseList &l) { l.Exchange(0, 4); }, 5, {{0, 5}, {1, 2}, {2, 3}, {3, 4}, {4, 1}}},
        {"clear", [](TSparseList &l) { l.Clear(); }, 0, {}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        TSparseList list(SparseQuantum::Small);
        for (int i = 0; i < 5; ++i)
            list.Put(i, item(i + 1));
        row.change(list);
        EXPECT_EQ(list.Count(), row.count);
        EXPECT_EQ(contents(list), row.items);
    }
}

TEST(TSparseList, RefusedOperationsChangeNothing)
{
    struct Row
    {
        const char *name;
        std::function<void(TSparseList &)> change;
        const char *exception;
        QString message;
    };
    const Row rows[] = {
        {"insert into a full list", [](TSparseList &l) { l.Insert(0, item(9)); }, "ERangeError",
         QStringLiteral("Fehler bei Bereichsprüfung")},
        {"insert past the highest index", [](TSparseList &l) { l.Insert(65536, item(9)); }, "ERangeError",
         QStringLiteral("Fehler bei Bereichsprüfung")},
        {"move past the highest index", [](TSparseList &l) { l.Move(0, 70000); }, "ERangeError",
         QStringLiteral("Fehler bei Bereichsprüfung")},
        {"negative get", [](TSparseList &l) { l.Get(-3); }, "EListError",
         QStringLiteral("Listenindex überschreitet das Maximum (-3)")},
        {"negative insert", [](TSparseList &l) { l.Insert(-1, item(9)); }, "EListError",
         QStringLiteral("Listenindex überschreitet das Maximum (-1)")},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        TSparseList list(SparseQuantum::Small);
        list.Put(0, item(1));
        list.Put(65535, item(2)); // the last usable index: the list is full
        try {
            row.change(list);
            ADD_FAILURE() << "no exception";
        } catch (const Exception &e) {
            EXPECT_EQ(e.className(), QString::fromLatin1(row.exception));
            EXPECT_EQ(e.message(), row.message);
        }
        EXPECT_EQ(list.Count(), 65536);
        EXPECT_EQ(contents(list), (std::map<int, std::intptr_t>{{0, 1}, {65535, 2}}));
    }
}

TEST(TStringSparseList, ItemsComeAndGoWithTheirContents)
{
    TStringSparseList list(SparseQuantum::Small, GridStyleClass<TGridStyle>);
    int changes = 0;
    list.OnChange = [&](TStringSparseList *) { ++changes; };
    QObject object;

    list.setStrings(3, QString());
    EXPECT_EQ(list.Count(), 0) << "an empty text on a missing index makes no item";
    list.setStrings(3, QStringLiteral("drei"));
    EXPECT_EQ(list.Count(), 4);
    EXPECT_EQ(list.Strings(3), QStringLiteral("drei"));
    list.setStrings(3, QString());
    EXPECT_EQ(list.Count(), 0) << "emptying the text removes the item";

    list.setObjects(5, &object);
    EXPECT_EQ(list.Objects(5), &object);
    list.setStrings(5, QStringLiteral("fünf"));
    list.setStrings(5, QString());
    EXPECT_EQ(list.Count(), 6) << "an item with an object stays";
    EXPECT_EQ(list.Objects(5), &object);

    TGridStyle source;
    source.setAlignment(taCenter);
    list.setCellStyle(7, &source);
    ASSERT_NE(list.CellStyle(7), nullptr);
    EXPECT_EQ(list.CellStyle(7)->Alignment(), taCenter);
    EXPECT_NE(list.CellStyle(7), &source) << "the item has its own style";
    list.setCellStyle(7, &source);
    EXPECT_TRUE(list.HasCellStyles());
    list.setStrings(7, QString());
    EXPECT_NE(list.CellStyle(7), nullptr) << "an item with a style stays";
    list.setCellStyle(7, nullptr);
    EXPECT_EQ(list.CellStyle(7), nullptr);
    EXPECT_FALSE(list.HasCellStyles()) << "a style set twice is one style";

    list.Insert(0, QStringLiteral("null"));
    EXPECT_EQ(list.Strings(0), QStringLiteral("null"));
    EXPECT_EQ(list.Objects(6), &object) << "inserting moves the later items up";
    list.Delete(0);
    EXPECT_EQ(list.Objects(5), &object);
    EXPECT_GT(changes, 0);

    // Whether any item has a style follows the items that take and lose one.
    list.setCellStyle(1, &source);
    list.setCellStyle(2, &source);
    list.Delete(1);
    EXPECT_TRUE(list.HasCellStyles());
    list.Delete(1);
    EXPECT_FALSE(list.HasCellStyles());
    list.setCellStyle(4, &source);
    list.Clear();
    EXPECT_FALSE(list.HasCellStyles());
}

TEST(TStringSparseList, StreamRoundTripAndDamagedStreams)
{
    TStringSparseList written(SparseQuantum::Small, GridStyleClass<TGridStyle>);
    written.setStrings(2, QStringLiteral("zwei"));
    written.setStrings(40, QStringLiteral("vierzig äöü"));
    QByteArray bytes;
    {
        QDataStream out(&bytes, QIODevice::WriteOnly);
        ComponentWriter writer(out);
        written.WriteList(writer);
    }

    auto read = [](const QByteArray &data, TStringSparseList &list) {
        QDataStream in(data);
        ComponentReader reader(in);
        list.ReadList(reader);
    };
    TStringSparseList copy(SparseQuantum::Small, GridStyleClass<TGridStyle>);
    read(bytes, copy);
    EXPECT_EQ(copy.Count(), 41);
    EXPECT_EQ(copy.Strings(2), QStringLiteral("zwei"));
    EXPECT_EQ(copy.Strings(40), QStringLiteral("vierzig äöü"));
    EXPECT_EQ(copy.Strings(3), QString());

    for (int cut = 1; cut < bytes.size(); ++cut) {
        SCOPED_TRACE(cut);
        TStringSparseList damaged(SparseQuantum::Small, GridStyleClass<TGridStyle>);
        EXPECT_THROW(read(bytes.left(cut), damaged), EReadError);
    }
    QByteArray hugeCount = bytes;
    hugeCount[1] = char(0x7F); // the high byte of the item count (after its tag)
    TStringSparseList damaged(SparseQuantum::Small, GridStyleClass<TGridStyle>);
    EXPECT_THROW(read(hugeCount, damaged), EReadError);
    EXPECT_EQ(damaged.Count(), 0) << "a count the stream cannot hold is refused before anything is read";
}
