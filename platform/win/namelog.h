// Names kept out of memory: each appended to an unnamed file of the process's own and read back by its place when
// asked for, so that a great many names cost the process's memory nothing.
//
// The file lies among the temporary files; where none can be made or written there (no temporary folder, a full or
// read-only one), in a folder that the owner names, which takes one as it takes the folders and files the names
// stand for. Where neither can be written, the names are kept in memory, within the room that the owner grants.
// Nothing written is lost: a file that fails part way keeps what it holds readable, and the names go on in the next
// place. A name that cannot be read back is reported as such, never answered wrongly.
#pragma once

#include <QByteArray>
#include <QByteArrayView>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace win {

// An unnamed file of the process's own, to write and read back: at `place` 0 among the temporary files, at 1 in
// `folder` (relative to the folder open at `at`, or to the current directory: AT_FDCWD). Its descriptor (-1 where
// it cannot be made there, errno saying why), and where it lies in a folder, that folder opened as a path only:
// the file keeps a folder that is removed from being reported deleted, and its owner looks at it instead.
struct UnnamedFile
{
    int fd = -1;
    int folder = -1;
};
UnnamedFile makeUnnamedFile(int place, int at, const char *folder);
// Writes `size` bytes at `offset` of `fd`, taking up a write cut short again, so that the next one says why it was
// (a full disk, a file at its limit); 0, or the system's error number.
int writeWhole(int fd, const char *data, std::size_t size, std::uint64_t offset);

class NameLog
{
public:
    // Whether the names that no file takes may take `more` bytes of memory.
    using MemoryFits = std::function<bool(std::size_t more)>;

    // `gathered`: the bytes of names gathered in memory before they go to the file together (0: each name goes
    // there at once). The file is made when names first go there, so that a log of a few names costs none.
    // `places`: where the places end; beyond them no name is kept.
    explicit NameLog(std::size_t gathered = 0, std::uint64_t places = UINT64_MAX);
    ~NameLog() { clear(); }
    NameLog(const NameLog &) = delete;
    NameLog &operator=(const NameLog &) = delete;

    // Where `name` (1 to NAME_MAX bytes, a name on a disk) is kept from now on. `folder`, relative to the folder
    // open at `at` (or to the current directory: AT_FDCWD), is where a file may lie when none can among the
    // temporary files; each place is tried once. Nothing where the name cannot be kept: beyond the places, or in
    // memory beyond what `memoryFits` grants; `error` then says why (EFBIG beyond the places, else why the last
    // file could not be made or written).
    std::optional<std::uint64_t> add(QByteArrayView name, int at, const char *folder, const MemoryFits &memoryFits,
                                     int &error);
    // The name kept at `place`; where the file does not give it back, nothing, with the system's error number.
    std::optional<QByteArray> at(std::uint64_t place, int &error) const;
    // The place of the next name: what the names take, and took, of the places.
    std::uint64_t end() const { return m_end; }
    // The memory the names take: the gathered ones, and those no file takes.
    std::size_t memoryBytes() const;
    // The folder, opened as a path only, that a file of the log lies in where none could among the temporary files;
    // -1 where there is none.
    int folderHeld() const { return m_folder; }
    // Whether the names go to a file now.
    bool writesToFile() const { return m_writing; }
    // What names of `bytes` in all (records, as end() counts them) take of memory at most where no file takes them,
    // in a log that gathers `gathered` bytes.
    static std::size_t memoryFor(std::uint64_t bytes, std::size_t gathered);
    // Forgets every name, and closes the files.
    void clear();

private:
    // Names gathered in memory before a file, or those that no file takes, up to this many bytes a block.
    static constexpr std::size_t MemoryBlock = 16 * 1024;

    // The places from `begin` on, up to the next segment's: in the unnamed file `fd` from its start (`size`
    // bytes written), or (fd -1) in memory.
    struct Segment
    {
        std::uint64_t begin;
        int fd;
        std::uint64_t size;
        std::vector<char> bytes;
    };

    // Writes `size` bytes to the file being written, or to a new one when there is none or it fails: among the
    // temporary files, then in `folder`, each tried once. Their places begin where the segments end. False when
    // no file takes them.
    bool toFile(const char *data, std::size_t size, int at, const char *folder);
    bool write(int fd, const char *data, std::size_t size, std::uint64_t offset)
    {
        m_error = writeWhole(fd, data, size, offset);
        return m_error == 0;
    }
    std::uint64_t segmentsEnd() const
    {
        return m_segments.empty() ? 0 : m_segments.back().begin + m_segments.back().size;
    }

    const std::size_t m_gathered;
    const std::uint64_t m_places;
    std::vector<Segment> m_segments; // by their first place
    std::vector<char> m_gather;      // names gathered, from where the segments end on
    std::size_t m_memoryBlocks = 0;  // what the segments in memory take
    std::uint64_t m_end = 0;
    bool m_writing = false; // the last segment is a file that takes names
    int m_tried = 0;        // the files tried: among the temporary files, then in the folder
    int m_folder = -1;      // the folder of the file made there
    int m_error = 0;        // why the last file tried could not be made or written
};

} // namespace win
