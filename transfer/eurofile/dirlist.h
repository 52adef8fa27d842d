// TDirList: the directory entries that the Eurofile engine fills and reads (the partner's filestores and files
// after a directory request, or the local files before they are listed for the partner). A growable array of
// fixed-size entries that keeps itself ordered on every insertion, directories first.
//
// Invariants:
//  1. Add puts a new entry before the entries that compare equal to it, so with sort key 0 (the only key the
//     system uses) the list holds every directory before every file, each group newest first.
//  2. The array holds at most MaxEntries entries; Add and Insert on a full list raise EStringListError and
//     change nothing.
//  3. Capacity grows by a quarter above 64 entries, by 16 above 8, else by 4; Clear frees the array.
#pragma once

#include "general/foundation/exception.h"

#include <QString>

#include <cstdint>
#include <memory>

// The list error of the class library ("Listenindex überschreitet das Maximum (%d)").
class EStringListError : public Exception
{
public:
    using Exception::Exception;
    QString className() const override { return QStringLiteral("EStringListError"); }
};

struct TDirEntry
{
    static constexpr int MaxNameLength = 128;
    QString Name;     // as shown to the user; the list keeps at most MaxNameLength characters
    int32_t Size = 0; // bytes; -1 marks a directory or a filestore
    int32_t Attr = 0; // file attribute bits (0x10 directory); 0 when the listing had none
    int32_t Time = 0; // MS-DOS packed date and time; 0 when the listing had none

    bool isDirectory() const { return Size == -1; }
};

class TDirList
{
public:
    static constexpr int MaxEntries = 2049;

    TDirList();
    ~TDirList();
    TDirList(const TDirList &) = delete;
    TDirList &operator=(const TDirList &) = delete;

    int32_t Count() const { return m_count; }
    int32_t Capacity() const { return m_capacity; }
    // Copies entry Index out; EStringListError for an index outside 0 .. Count - 1.
    void Get(int32_t Index, TDirEntry &Entry) const;
    // Inserts a copy where it keeps the order and returns that index.
    int32_t Add(const TDirEntry &Entry);
    // Inserts a copy at Index (a position from FindInsertPosition), growing the array when it is full.
    void Insert(int32_t Index, const TDirEntry &Entry);
    // Empties the list and frees the array; an empty list keeps its capacity.
    void Clear();
    int32_t FindInsertPosition(const TDirEntry &Entry) const;
    // -1, 0 or 1: by the sort key (1 names, 3 sizes, 4 times; any other key: no order).
    int CompareItems(const TDirEntry &A, const TDirEntry &B) const;
    // Directories before files, else CompareItems.
    int CompareDirFirst(const TDirEntry &A, const TDirEntry &B) const;
    // Reallocates the array to N entries (entries from N on are dropped).
    void SetCapacity(int32_t N);
    void Grow();

    const QString &Path() const { return m_path; }
    void setPath(const QString &path) { m_path = path; }
    uint8_t SortKey() const { return m_sortKey; }
    void setSortKey(uint8_t key) { m_sortKey = key; }

private:
    [[noreturn]] static void raiseIndexError(int32_t index);

    std::unique_ptr<TDirEntry[]> m_entries;
    int32_t m_count = 0;
    int32_t m_capacity = 0;
    QString m_path;
    uint8_t m_sortKey = 0;
};
