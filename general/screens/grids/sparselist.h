// Sparse lists: storage for the framework grid's cells, rows and columns that costs memory only for the
// indexes that hold something.
//
//  - TSparsePointerArray: pointers by a non-negative index in two levels, a directory of sections of 16
//    (small quantum) or 256 (large quantum) slots. A section is allocated on the first non-null store into its
//    range and lives until the array is destroyed. The last lookup is cached.
//  - TSparseList: a list with a count over such an array; Insert, Delete and Move shift the items behind the
//    index. Indexes below the count may hold null.
//  - TStringSparseList: a string list over a TSparseList; each occupied index holds an item of text, an
//    associated object (not owned) and a cell style (owned).
//
// Invariants:
//  1. Reading never allocates; storing null into a slot that does not exist allocates nothing.
//  2. The high bound is the highest index ever made, or after storing null the highest index holding a
//     pointer; -1 when empty. A TSparseList's count is never below its array's high bound + 1.
//  3. An index beyond the quantum's highest usable index (65,535 small, 1,048,575 large) is never stored: the
//     write raises ERangeError. Every list operation checks its indexes before it changes anything, so a
//     refused operation leaves the items and the count as they were.
#pragma once

#include "general/foundation/exception.h"
#include "platform/vcl/stringlist.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class ComponentReader;
class ComponentWriter;
class TGridStyle;

// The platform's list-index error: "Listenindex überschreitet das Maximum (<index>)".
class EListError : public Exception
{
public:
    using Exception::Exception;
    QString className() const override { return QStringLiteral("EListError"); }
};

class EStringSparseListError : public Exception
{
public:
    using Exception::Exception;
    QString className() const override { return QStringLiteral("EStringSparseListError"); }
};

enum class SparseQuantum : std::uint8_t { Small = 0, Large = 1 };

// Called for every non-null slot in ascending order; a non-zero answer stops the walk and is its result.
using SparseApply = std::function<int(int index, void *item)>;

class TSparsePointerArray
{
public:
    explicit TSparsePointerArray(SparseQuantum quantum);
    TSparsePointerArray(const TSparsePointerArray &) = delete;
    TSparsePointerArray &operator=(const TSparsePointerArray &) = delete;
    ~TSparsePointerArray();

    // Null when nothing was stored there; a negative index raises ERangeError.
    void *Items(int index) const;
    // Raises ERangeError for a negative index or one beyond the highest usable index (unless the value is null
    // and the slot does not exist: that changes nothing).
    void setItems(int index, void *item);
    int ForAll(const SparseApply &apply) const;
    void ResetHighBound();

    int HighBound() const { return m_highBound; }
    int SectionSize() const { return m_sectionSize; }
    int MaxIndex() const { return m_maxIndex; }
    // Entries of the section directory, and how many of them hold an allocated section.
    int DirectorySlots() const { return int(m_directory.size()); }
    int AllocatedSections() const;

private:
    void **slot(int index) const;
    void **makeSlot(int index);

    std::vector<std::unique_ptr<void *[]>> m_directory;
    int m_sectionShift;
    int m_indexMask;
    int m_sectionSize;
    int m_maxIndex;
    int m_highBound = -1;
    mutable int m_cachedIndex = -1;
    mutable void *m_cachedItem = nullptr;
};

class TSparseList
{
public:
    explicit TSparseList(SparseQuantum quantum);
    TSparseList(const TSparseList &) = delete;
    TSparseList &operator=(const TSparseList &) = delete;
    virtual ~TSparseList() = default;

    int Count() const { return m_count; }
    SparseQuantum Quantum() const { return m_quantum; }
    // The highest index the list can hold.
    int MaxIndex() const { return m_array->MaxIndex(); }
    const TSparsePointerArray &Array() const { return *m_array; }

    // The items are not freed.
    void Clear();
    void *Get(int index) const;
    // Stores the item; the count becomes the array's high bound + 1.
    void Put(int index, void *item);
    // Moves the items from the index on one place up and stores the item there; an index beyond the count
    // first extends the count to it. Refused (ERangeError, nothing changed) when the index or the last item
    // would move beyond MaxIndex().
    void Insert(int index, void *item);
    // An index outside 0..Count()-1 is ignored.
    void Delete(int index);
    void Exchange(int index1, int index2);
    void Move(int curIndex, int newIndex);
    int ForAll(const SparseApply &apply) const { return m_array->ForAll(apply); }

    // Raises EListError "Listenindex überschreitet das Maximum (<index>)".
    [[noreturn]] virtual void Error(int index) const;

private:
    void shiftUp(int from);
    void shiftDown(int from);

    SparseQuantum m_quantum;
    std::unique_ptr<TSparsePointerArray> m_array;
    int m_count = 0;
};

// One occupied index of a TStringSparseList. The list owns the item and its style, never the object.
struct TStrItem
{
    TStrItem(const QString &itemText, QObject *itemObject);
    ~TStrItem();

    std::unique_ptr<TGridStyle> style;
    QObject *object;
    QString text;
};

// Makes a new cell style of the grid's cell-style class.
using TGridStyleFactory = std::function<std::unique_ptr<TGridStyle>()>;

class TStringSparseList : public vcl::StringList
{
public:
    TStringSparseList(SparseQuantum quantum, TGridStyleFactory cellStyleClass);
    ~TStringSparseList() override;

    int Count() const override { return m_list->Count(); }
    // Empty and null where no item is.
    QString Strings(int index) const override;
    QObject *Objects(int index) const override;
    // A text that leaves text, object and style all empty removes the item.
    void setStrings(int index, const QString &text) override;
    // Without an item only a non-null object makes one.
    void setObjects(int index, QObject *object) override;
    TGridStyle *CellStyle(int index) const;
    // Whether any item has a cell style: a row without one is re-indexed without visiting its items.
    bool HasCellStyles() const { return m_styledItems > 0; }
    // Copies `source` into the item's own style (made from the cell-style class, with an item, when missing);
    // null frees the item's style.
    void setCellStyle(int index, const TGridStyle *source);

    void Insert(int index, const QString &text) override;
    void Delete(int index) override;
    void Exchange(int index1, int index2) override;
    void Move(int curIndex, int newIndex) override;
    void Clear() override;

    const TSparseList &List() const { return *m_list; }

    // The stored property "List": the number of items, then index and text of each in ascending order.
    // Reading inserts every pair with InsertObject(index, text, nullptr); a damaged stream raises EReadError
    // (items read so far stay).
    void WriteList(ComponentWriter &writer) const;
    void ReadList(ComponentReader &reader);

    // Fires OnChange.
    virtual void Changed();
    // Raises EStringSparseListError "PutObject auf undefiniertes Element"; for descendants.
    [[noreturn]] virtual void Error() const;
    std::function<void(TStringSparseList *sender)> OnChange;

private:
    TStrItem *item(int index) const { return static_cast<TStrItem *>(m_list->Get(index)); }
    void freeItems();

    std::unique_ptr<TSparseList> m_list;
    TGridStyleFactory m_cellStyleClass;
    int m_styledItems = 0; // items that have a cell style
};
