// TDirList: ordered insertion, growth and the list error.
#include "transfer/eurofile/dirlist.h"

#include "general/foundation/format.h"
#include "platform/win/codec.h"

#include <algorithm>
#include <cstring>

namespace {

template <typename T> int sign(T a, T b)
{
    return a < b ? -1 : (a > b ? 1 : 0);
}

// Upper case by the locale's rules, compared as the bytes the system stores names in.
int compareNames(const QString &a, const QString &b)
{
    // Both names are upper-cased, converted to Windows-1252 bytes and compared byte by byte. When
    // the common prefix is equal, the shorter name sorts first, so "AB" comes before "ABC".
    const QByteArray x = win::toWin1252(a.toUpper());
    const QByteArray y = win::toWin1252(b.toUpper());
    const int common = int(std::min(x.size(), y.size()));
    const int c = std::memcmp(x.constData(), y.constData(), size_t(common));
    if (c != 0)
        return c < 0 ? -1 : 1;
    return sign(x.size(), y.size());
}

} // namespace

TDirList::TDirList() = default;
TDirList::~TDirList() = default;

void TDirList::raiseIndexError(int32_t index)
{
    throw EStringListError(Format(QStringLiteral("Listenindex überschreitet das Maximum (%d)"), {index}));
}

void TDirList::Get(int32_t Index, TDirEntry &Entry) const
{
    if (Index < 0 || Index >= m_count)
        raiseIndexError(Index);
    Entry = m_entries[size_t(Index)];
}

int32_t TDirList::Add(const TDirEntry &Entry)
{
    // The full-list check runs before anything is moved, so a throw leaves the list unchanged.
    if (m_count >= MaxEntries)
        raiseIndexError(m_count);
    // The scan stops at the first entry that is not smaller, so the new entry lands before any
    // equal entries. With sort key 0 that is the start of its group: index 0 for a directory, the
    // first file's index for a file.
    const int32_t index = FindInsertPosition(Entry);
    Insert(index, Entry);
    return index;
}

void TDirList::Insert(int32_t Index, const TDirEntry &Entry)
{
    if (m_count >= MaxEntries || Index < 0 || Index > m_count)
        raiseIndexError(Index);
    // The array grows before the tail is shifted one place up, working from the end down to Index.
    if (m_count == m_capacity)
        Grow();
    for (int32_t i = m_count; i > Index; --i)
        m_entries[size_t(i)] = std::move(m_entries[size_t(i - 1)]);
    m_entries[size_t(Index)] = Entry;
    // Only the stored copy is cut to MaxNameLength; the caller's entry keeps its full name.
    m_entries[size_t(Index)].Name.truncate(TDirEntry::MaxNameLength);
    ++m_count;
}

void TDirList::Clear()
{
    if (m_count == 0)
        return;
    // SetCapacity(0) frees the array and sets the capacity to 0. An empty list returns early above
    // with its capacity unchanged.
    m_count = 0;
    SetCapacity(0);
}

int32_t TDirList::FindInsertPosition(const TDirEntry &Entry) const
{
    int32_t index = 0;
    while (index < m_count && CompareDirFirst(Entry, m_entries[size_t(index)]) > 0)
        ++index;
    return index;
}

int TDirList::CompareItems(const TDirEntry &A, const TDirEntry &B) const
{
    switch (m_sortKey) {
    case 1:
        return compareNames(A.Name, B.Name);
    case 3:
        return sign(A.Size, B.Size);
    case 4:
        return sign(A.Time, B.Time);
    default:
        return 0;
    }
}

int TDirList::CompareDirFirst(const TDirEntry &A, const TDirEntry &B) const
{
    if (A.isDirectory() == B.isDirectory())
        return CompareItems(A, B);
    // Mixed pairs never reach the sort key: the directory always sorts first.
    return A.isDirectory() ? -1 : 1;
}

void TDirList::SetCapacity(int32_t N)
{
    N = std::max(N, 0);
    std::unique_ptr<TDirEntry[]> entries = N > 0 ? std::make_unique<TDirEntry[]>(size_t(N)) : nullptr;
    // Shrinking drops the entries from N on; the rest are moved into the new array.
    m_count = std::min(m_count, N);
    for (int32_t i = 0; i < m_count; ++i)
        entries[size_t(i)] = std::move(m_entries[size_t(i)]);
    m_entries = std::move(entries);
    m_capacity = N;
}

void TDirList::Grow()
{
    // Capacities run 0, 4, 8, 12, then 28, 44, 60, 76, then 95 (76 + 76/4).
    int32_t step = 4;
    if (m_capacity > 64)
        step = m_capacity / 4;
    else if (m_capacity > 8)
        step = 16;
    SetCapacity(m_capacity + step);
}
