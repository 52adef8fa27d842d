/*
 * Keeps names as length-prefixed records at consecutive places. The segments, each an unnamed file
 * or an in-memory block, cover places from 0 to where they end, and the gather buffer holds the
 * places from there up to end(). add() appends to the gather buffer, the file being written or a
 * memory block. toFile() moves to a new file when writing fails, trying the temporary folder and
 * then the caller's folder once each. at() finds the segment that holds a place and reads its
 * record back.
 */
#include "platform/win/namelog.h"

#include <QDir>
#include <QFile>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>

#include <fcntl.h>
#include <unistd.h>

namespace win {

UnnamedFile makeUnnamedFile(int place, int at, const char *folder)
{
    // With O_TMPFILE the file has no name and goes when its last descriptor closes; O_EXCL keeps
    // it from ever being linked into a folder.
    constexpr int Flags = O_TMPFILE | O_RDWR | O_EXCL | O_CLOEXEC;
    if (place == 0)
        return {::open(QFile::encodeName(QDir::tempPath()).constData(), Flags, 0600)};
    const int held = ::openat(at, folder, O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (held < 0)
        return {};
    const int fd = ::openat(held, ".", Flags, 0600);
    if (fd < 0) {
        // close() may change errno, which the caller reads to learn why no file could be made.
        const int error = errno;
        ::close(held);
        errno = error;
        return {};
    }
    return {fd, held};
}

int writeWhole(int fd, const char *data, std::size_t size, std::uint64_t offset)
{
    while (size > 0) {
        const ssize_t written = ::pwrite(fd, data, size, off_t(offset));
        // A pwrite that returns 0 sets no errno, so it is reported as a full disk; a short
        // positive write is taken up by the next turn.
        if (written <= 0)
            return written < 0 ? errno : ENOSPC;
        data += written;
        size -= std::size_t(written);
        offset += std::uint64_t(written);
    }
    return 0;
}

// A name is kept as a record: a byte of its length, then its bytes.

NameLog::NameLog(std::size_t gathered, std::uint64_t places) : m_gathered(gathered), m_places(places)
{
    // A record takes at most 1 + NAME_MAX bytes, so a gather buffer larger than that always holds
    // at least one.
    Q_ASSERT(gathered == 0 || gathered > 1 + NAME_MAX);
}

std::optional<std::uint64_t> NameLog::add(QByteArrayView name, int at, const char *folder, const MemoryFits &memoryFits,
                                          int &error)
{
    const std::size_t size = 1 + std::size_t(name.size());
    // The length is kept in one byte, so a name must be 1 to NAME_MAX bytes.
    if (name.isEmpty() || name.size() > NAME_MAX || m_end + size > m_places) {
        error = EFBIG;
        return std::nullopt;
    }
    char record[1 + NAME_MAX];
    record[0] = char(quint8(name.size()));
    std::memcpy(record + 1, name.data(), std::size_t(name.size()));
    if (m_gathered > 0) {
        // The buffer goes out only when this record would overflow it, so each batch holds whole
        // records and at most m_gathered bytes.
        if (!m_gather.empty() && m_gather.size() + size > m_gathered) {
            // The gathered names go to the file together; where none takes them, they stay in memory as they are.
            if (toFile(m_gather.data(), m_gather.size(), at, folder)) {
                m_gather.clear();
            } else {
                // The buffer's capacity, not its size, is counted, since the moved vector keeps
                // all of it.
                m_memoryBlocks += m_gather.capacity();
                m_segments.push_back({segmentsEnd(), -1, m_gather.size(), std::move(m_gather)});
                m_gather = {};
            }
        }
        if (m_gather.capacity() < m_gather.size() + size) {
            // Names gathered while no file takes them any more are memory that must be granted.
            const bool filesFailed = !m_writing && m_tried >= 2;
            if (filesFailed && !memoryFits(m_gathered)) {
                error = m_error;
                return std::nullopt;
            }
            // While a file may still take names, the buffer grows by doubling up to m_gathered;
            // once none can, it takes a full block at once.
            m_gather.reserve(filesFailed
                                 ? m_gathered
                                 : std::min(m_gathered, std::max(2 * m_gather.capacity(), m_gather.size() + size)));
        }
        m_gather.insert(m_gather.end(), record, record + size);
    } else if (!toFile(record, size, at, folder)) {
        // `error` keeps the file's reason, for the case where memory is then refused.
        error = m_error;
        // In memory: a record never spans two blocks.
        if (m_segments.empty() || m_segments.back().fd >= 0 || m_segments.back().size + size > MemoryBlock) {
            if (!memoryFits(MemoryBlock))
                return std::nullopt;
            // Without gathering, m_end equals where the segments end, so the block begins at this
            // name's place.
            m_segments.push_back({m_end, -1, 0, {}});
            m_segments.back().bytes.reserve(MemoryBlock);
            m_memoryBlocks += MemoryBlock;
        }
        Segment &block = m_segments.back();
        block.bytes.insert(block.bytes.end(), record, record + size);
        block.size += size;
    }
    // "Foo" becomes the 4 bytes 3, 'F', 'o', 'o'; added at m_end 10 it gets place 10, and the next
    // name gets 14.
    const std::uint64_t place = m_end;
    m_end += size;
    return place;
}

std::optional<QByteArray> NameLog::at(std::uint64_t place, int &error) const
{
    // `place` must be one that add() returned: any other offset would be read as a length byte.
    if (place >= m_end) {
        error = EINVAL;
        return std::nullopt;
    }
    const std::uint64_t stored = segmentsEnd();
    const char *record = nullptr;
    std::uint64_t available = 0;
    char read[1 + NAME_MAX]; // a name on a disk: at most NAME_MAX bytes, one read
    if (place >= stored) {
        record = m_gather.data() + (place - stored);
        available = m_gather.size() - (place - stored);
    } else {
        // Segments are ordered by begin, and the first begins at 0: upper_bound finds the first
        // one beginning after `place`, and the one before it holds it.
        const auto segment =
            std::prev(std::upper_bound(m_segments.begin(), m_segments.end(), place,
                                       [](std::uint64_t at, const Segment &s) { return at < s.begin; }));
        const std::uint64_t offset = place - segment->begin;
        if (segment->fd < 0) {
            record = segment->bytes.data() + offset;
            available = segment->size - offset;
        } else {
            // One read of 1 + NAME_MAX bytes, bounded by what the segment holds, takes any whole
            // record.
            const ssize_t got =
                ::pread(segment->fd, read, std::min<std::uint64_t>(sizeof read, segment->size - offset), off_t(offset));
            if (got < 0) {
                error = errno;
                return std::nullopt;
            }
            record = read;
            available = std::uint64_t(got);
        }
    }
    const std::size_t size = available > 0 ? quint8(record[0]) : 0;
    if (size == 0 || available < 1 + size) {
        error = EIO; // a file cut short gives back less than was written
        return std::nullopt;
    }
    return QByteArray(record + 1, qsizetype(size));
}

std::size_t NameLog::memoryBytes() const
{
    return m_memoryBlocks + m_gather.capacity();
}

std::size_t NameLog::memoryFor(std::uint64_t bytes, std::size_t gathered)
{
    // A block goes on to the next one only when the next record does not fit: each holds all but at most a record's
    // bytes, and the last one may have just begun.
    const std::size_t block = gathered > 0 ? gathered : MemoryBlock;
    // With block 16384 and NAME_MAX 255, each closed block holds more than 16128 bytes: 100000
    // bytes fill at most 6, plus 2, which gives 8 blocks or 131072 bytes.
    return std::size_t(bytes / (block - 1 - NAME_MAX) + 2) * block;
}

void NameLog::clear()
{
    for (const Segment &segment : m_segments) {
        if (segment.fd >= 0)
            ::close(segment.fd);
    }
    // Swapping with an empty vector frees its capacity, which clear() on it would keep.
    std::vector<Segment>().swap(m_segments);
    if (m_folder >= 0)
        ::close(m_folder);
    m_folder = -1;
    std::vector<char>().swap(m_gather);
    m_memoryBlocks = 0;
    m_end = 0;
    m_writing = false;
    // With m_tried at 0, the next add() tries the temporary folder and then the given folder
    // again.
    m_tried = 0;
    m_error = 0;
}

bool NameLog::toFile(const char *data, std::size_t size, int at, const char *folder)
{
    if (m_writing) {
        Segment &file = m_segments.back();
        if (write(file.fd, data, size, file.size)) {
            file.size += size;
            return true;
        }
        // The segment keeps its counted size, so its records stay readable and the whole batch
        // goes again to the next file; bytes the failed write left past that size are never read.
        m_writing = false; // what the file holds stays readable
    }
    while (m_tried < 2) {
        // m_tried grows on every attempt, whether it succeeds or not, so each place is tried once
        // until clear().
        const UnnamedFile made = makeUnnamedFile(m_tried++, at, folder);
        const int fd = made.fd;
        if (fd < 0) {
            m_error = errno;
            continue;
        }
        if (!write(fd, data, size, 0)) {
            ::close(fd);
            if (made.folder >= 0)
                ::close(made.folder);
            continue;
        }
        // Only a file made in the given folder has a held folder; one among the temporary files
        // leaves -1.
        m_folder = made.folder;
        m_segments.push_back({segmentsEnd(), fd, size, {}});
        m_writing = true;
        return true;
    }
    return false;
}

} // namespace win
